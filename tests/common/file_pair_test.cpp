#include "common/file_pair.h"

#include "common/content_hash.h"

#include "tests/test_support/killed_save.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using test_support::read_file;
using test_support::write_file;

// Every file below root (links as what they point to, "-> target"), with
// its bytes: what must stay as it is.
std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    const std::string p = it->path().string();
    if (it->is_symlink(ec)) {
      files[p] = "-> " + std::filesystem::read_symlink(it->path(), ec).string();
    } else if (it->is_regular_file(ec)) {
      files[p] = read_file(p);
    } else {
      files[p] = "(folder)";
    }
  }
  return files;
}

class FilePairTest : public test_support::temp_folder_test {
 protected:
  FilePairTest() : temp_folder_test("vx_file_pair_test") {}
  void TearDown() override {
    file_clear_faults();
    file_set_commit_hook({});
    if (!outside_.empty()) test_support::remove_folder(outside_);
    temp_folder_test::TearDown();
  }
  // The folder's names, a journal's digits shown as "*".
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (std::string n : folder_names()) {
      const size_t at = n.find(".saving");
      if (at != std::string::npos && n.size() == at + 15) n = n.substr(0, at + 7) + "*";
      out.push_back(n);
    }
    return out;
  }
  std::string journal_name() const {
    for (const std::string& n : folder_names())
      if (n.find(".saving") != std::string::npos) return n;
    return "";
  }
  // A save of stem.aff and stem.dic ("new aff", "new dic") killed between
  // its two renames; "" when it was.
  std::string save_killed_between_renames(const std::string& stem) {
    return test_support::run_killed_at({commit_point::first_replaced}, false, [&] {
      atomic_file first, second;
      first.create(tpath(stem + ".aff"));
      second.create(tpath(stem + ".dic"));
      first.write("new aff", 7);
      second.write("new dic", 7);
      commit_file_pair(first, second);
    });
  }
  pair_recovery_result recover(const std::string& first, const std::string& second) {
    pair_turn turn;
    return recover_interrupted_pair(tpath(first), tpath(second), turn);
  }
  std::string outside_;
};

// Two files replaced as one: whatever step fails, the old first file is on
// disk (in place, or under the backup name the result gives) and no
// temporary is left.
TEST_F(FilePairTest, PairCommitNeverLosesTheOldFirstFile) {
  struct Case {
    const char* name;
    file_fault fault;
    int after, times;
    bool ok;
    int failed;
    std::string first, second;  // the targets' contents afterwards
    std::vector<std::string> names;
    bool first_replaced;
  } cases[] = {
      {"no fault", file_fault::count, 0, 0, true, 0, "new a", "new b", {"a", "b"}, false},
      {"first rename fails", file_fault::rename, 0, 1, false, 1, "old a", "old b", {"a", "b"}, false},
      {"second rename fails, first put back", file_fault::rename, 1, 1, false, 2, "old a", "old b", {"a", "b"}, false},
      {"second rename and the put-back fail", file_fault::rename, 1, 2, false, 2, "new a", "old b",
       {".b.saving*", "a", "a.old", "b"}, true},
      {"no hard link: a copy is the backup", file_fault::link, 0, 1, true, 0, "new a", "new b", {"a", "b"}, false},
      {"old first file unreadable: nothing replaced", file_fault::link, 0, 1, false, 1, "old a", "old b",
       {"a", "b"}, false},
  };
  for (const Case& c : cases) {
    write_bytes("a", "old a");
    write_bytes("b", "old b");
    atomic_file first, second;
    ASSERT_TRUE(first.create(tpath("a")));
    ASSERT_TRUE(second.create(tpath("b")));
    first.write("new a", 5);
    second.write("new b", 5);
    file_clear_faults();
    if (c.fault != file_fault::count) file_inject_fault(c.fault, c.after, c.times);
    if (std::string(c.name).find("unreadable") != std::string::npos) file_inject_fault(file_fault::read, 0, 1);
    file_pair_result r = commit_file_pair(first, second);
    file_clear_faults();
    EXPECT_EQ(r.ok, c.ok) << c.name;
    EXPECT_EQ(r.failed, c.failed) << c.name;
    EXPECT_EQ(read_bytes("a"), c.first) << c.name;
    EXPECT_EQ(read_bytes("b"), c.second) << c.name;
    EXPECT_EQ(names(), c.names) << c.name;
    EXPECT_EQ(r.first_replaced, c.first_replaced) << c.name;
    if (c.first_replaced) {
      EXPECT_EQ(r.first_backup, tpath("a.old")) << c.name;
      EXPECT_EQ(read_bytes("a.old"), "old a") << c.name;
      // The journal tells the pair's next load to put the old first file back.
      const pair_recovery_result back = recover("a", "b");
      EXPECT_EQ(back.outcome, pair_recovery::undone) << c.name;
      EXPECT_TRUE(back.left_alone.empty()) << c.name;
      EXPECT_EQ(read_bytes("a"), "old a") << c.name;
      EXPECT_EQ(folder_names(), (std::vector<std::string>{"a", "b"})) << c.name;
    }
  }
  // Without an old first file, a failed second removes the new first.
  std::remove(path("a").c_str());
  atomic_file first, second;
  ASSERT_TRUE(first.create(tpath("a")));
  ASSERT_TRUE(second.create(tpath("b")));
  file_inject_fault(file_fault::rename, 1, 1);
  file_pair_result r = commit_file_pair(first, second);
  file_clear_faults();
  EXPECT_EQ(r.failed, 2);
  EXPECT_FALSE(r.first_replaced);
  EXPECT_EQ(folder_names(), std::vector<std::string>({"b"}));
}

TEST_F(FilePairTest, FolderNotSyncedAfterTheRenamesIsReported) {
  atomic_file first, second;
  ASSERT_TRUE(first.create(tpath("a")));
  ASSERT_TRUE(second.create(tpath("b")));
  file_inject_fault(file_fault::sync, 1, 1);  // after the journal's own sync
  const file_pair_result r = commit_file_pair(first, second);
  file_clear_faults();
  EXPECT_TRUE(r.ok);
  EXPECT_FALSE(r.folder_synced);
  EXPECT_EQ(folder_names(), (std::vector<std::string>{"a", "b"}));
}

// ---- Interrupted saves ------------------------------------------------------------

// A journal's fields (its tag first), and the bytes of fields.
std::vector<std::string> fields_of(const std::string& bytes) {
  std::vector<std::string> out;
  for (size_t start = 0;;) {
    const size_t end = bytes.find('\0', start);
    out.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}
std::string bytes_of(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? std::string(1, '\0') : std::string()) + fields[i];
  return out;
}

// What a journal records of the file at path, as a save records it.
std::string record_of(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "";
  const std::string bytes = read_file(path);
  content_hash h;
  h.add(bytes.data(), bytes.size());
  char out[160];
  std::snprintf(out, sizeof out, "%lld %016llx %llu %llu %lld %llu", static_cast<long long>(bytes.size()),
                static_cast<unsigned long long>(h.value()), static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino),
                static_cast<long long>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                static_cast<unsigned long long>(st.st_uid));
  return out;
}

// The names in dir that start with start.
std::vector<std::string> names_starting(const std::string& dir, const std::string& start) {
  std::vector<std::string> out;
  for (const std::string& n : test_support::folder_names(dir))
    if (n.starts_with(start)) out.push_back(n);
  return out;
}

// A save of dir/a.aff and dir/a.dic as every save makes it: the pair's turn
// taken, an interrupted save put right, both files written as one.
bool save_pair(const std::string& dir, const std::string& aff, const std::string& dic) {
  pair_turn turn;
  if (!turn.take(from_utf8(dir + "/a.dic"))) return false;
  recover_interrupted_pair(from_utf8(dir + "/a.aff"), from_utf8(dir + "/a.dic"), turn);
  atomic_file first, second;
  return first.create(from_utf8(dir + "/a.aff")) && second.create(from_utf8(dir + "/a.dic")) &&
         first.write(aff.data(), aff.size()) && second.write(dic.data(), dic.size()) &&
         commit_file_pair(first, second).ok;
}

// The same save in a child killed at point; "" when it was. usb: a file
// system with neither unnamed files nor hard links, as FAT and exFAT.
std::string save_killed_at(const std::string& dir, commit_point point, bool usb, const std::string& aff = "new aff",
                           const std::string& dic = "new dic") {
  return test_support::run_killed_at({point}, usb, [&] {
    if (usb) file_inject_fault(file_fault::link, 0, 1 << 20);
    save_pair(dir, aff, dic);
  });
}

// An open of dir's pair: what the load's start found, its messages in told.
pair_recovery_result open_pair(const std::string& dir, std::vector<text_t>& told) {
  headless_long_job_host host;
  const pair_recovery_result r =
      begin_pair_load(from_utf8(dir + "/a.aff"), from_utf8(dir + "/a.dic"), host, u"dictionary", u".aff", u".dic");
  told = host.messages;
  return r;
}

// Real saves killed at each stage of their commit, then the folder left
// alone, renamed, renamed and saved there and named back, copied (every file
// a new inode, as a FAT disk mounted again), or cleaned of the backup and
// the temporaries by hand; then the pair is opened and saved. The open puts
// the pair right where it is (a copy within itself), never undoes a newer
// save and is never refused; where nothing can put it right it says which
// file is from which save; the save after it leaves the pair and nothing
// else, and the next open says nothing. The same on a disk with neither
// unnamed files nor hard links.
TEST_F(FilePairTest, InterruptedSavesArePutRightWhereverTheirFolderGoes) {
  enum class after { nothing, renamed, newer_save_then_named_back, copied, cleaned };
  const struct {
    const char* name;
    commit_point point;
    bool journal;   // the journal is under its name: the save is finished at the open
    bool replaced;  // the first file was replaced
  } stages[] = {
      {"both temporaries written", commit_point::temporaries_complete, false, false},
      {"journal written, not yet named", commit_point::journal_unnamed, false, false},
      {"backup copied, not yet named", commit_point::backup_unnamed, true, false},
      {"journal and backup in place", commit_point::journal_written, true, false},
      {"between the two renames", commit_point::first_replaced, true, true},
      {"after both renames", commit_point::second_replaced, true, true},
  };
  const struct {
    const char* name;
    after what;
  } afters[] = {{"nothing", after::nothing},
                {"folder renamed", after::renamed},
                {"renamed, a newer save there, named back", after::newer_save_then_named_back},
                {"folder copied", after::copied},
                {"backup and temporaries removed", after::cleaned}};
  using pair_bytes = std::pair<std::string, std::string>;
  const pair_bytes old_pair{"old aff", "old dic"}, new_pair{"new aff", "new dic"};
  for (const bool usb : {false, true}) {
    for (const auto& stage : stages) {
      if (stage.point == commit_point::backup_unnamed && !usb) continue;  // a hard link is the backup
      for (const auto& a : afters) {
        SCOPED_TRACE(std::string(stage.name) + ", then " + a.name + (usb ? ", on a USB stick" : ""));
        ASSERT_TRUE(test_support::remove_folder(dir_) && mkdir(dir_.c_str(), 0700) == 0);
        const std::string p = path("p"), q = path("q"), c = path("c");
        ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
        write_file(p + "/a.aff", "old aff");
        write_file(p + "/a.dic", "old dic");
        ASSERT_EQ(save_killed_at(p, stage.point, usb), "");
        auto pair_in = [](const std::string& dir) { return pair_bytes{read_file(dir + "/a.aff"), read_file(dir + "/a.dic")}; };
        std::string opened = p;
        std::map<std::string, std::string> original;
        if (a.what == after::renamed || a.what == after::newer_save_then_named_back) {
          ASSERT_EQ(rename(p.c_str(), q.c_str()), 0);
          opened = q;
        } else if (a.what == after::copied) {
          std::filesystem::copy(p, c, std::filesystem::copy_options::recursive);
          original = snapshot(p);
          opened = c;
        } else if (a.what == after::cleaned) {
          for (const std::string& n : test_support::folder_names(p))
            if (n.starts_with("a.aff.old") || n.find(".tmp") != std::string::npos) std::remove((p + "/" + n).c_str());
        }
        std::vector<text_t> told;
        pair_recovery_result r = open_pair(opened, told);
        ASSERT_NE(r.outcome, pair_recovery::gave_up);
        EXPECT_TRUE(r.left_alone.empty() && r.out_of_date.empty());
        const bool cleaned = a.what == after::cleaned;
        if (cleaned && stage.replaced && stage.point == commit_point::first_replaced) {
          // Nothing is left to finish or undo it: the pair opens as it stands
          // and the message names the journal and no file that is gone.
          EXPECT_EQ(r.outcome, pair_recovery::mixed);
          EXPECT_EQ(pair_in(opened), (pair_bytes{"new aff", "old dic"}));
          ASSERT_EQ(told.size(), 1u);
          const std::string text = to_utf8(told[0]);
          EXPECT_NE(text.find("cannot be put right"), std::string::npos) << text;
          EXPECT_NE(text.find(opened + "/.a.dic.saving"), std::string::npos) << text;
          EXPECT_EQ(text.find(".old"), std::string::npos) << text;
        } else {
          const bool finished = stage.journal && !(cleaned && !stage.replaced);
          EXPECT_EQ(pair_in(opened), finished ? new_pair : old_pair);
          EXPECT_EQ(r.outcome, finished ? pair_recovery::finished : pair_recovery::none);
          ASSERT_EQ(told.size(), finished ? 1u : 0u);
          if (finished) {
            EXPECT_NE(to_utf8(told[0]).find("the save is finished now"), std::string::npos);
          }
        }
        EXPECT_EQ(test_support::folder_names(opened), (std::vector<std::string>{"a.aff", "a.dic"}));
        if (a.what == after::copied) {
          EXPECT_EQ(snapshot(p), original);
        }
        if (a.what == after::newer_save_then_named_back) {
          ASSERT_TRUE(save_pair(q, "newer aff", "newer dic"));
          ASSERT_EQ(rename(q.c_str(), p.c_str()), 0);
          opened = p;
          r = open_pair(p, told);
          EXPECT_EQ(r.outcome, pair_recovery::none);
          EXPECT_TRUE(told.empty());
          EXPECT_EQ(pair_in(p), (pair_bytes{"newer aff", "newer dic"}));
        }
        // The next save leaves its pair and nothing else; then nothing is told.
        ASSERT_TRUE(save_pair(opened, "newest aff", "newest dic"));
        EXPECT_EQ(pair_in(opened), (pair_bytes{"newest aff", "newest dic"}));
        EXPECT_EQ(test_support::folder_names(opened), (std::vector<std::string>{"a.aff", "a.dic"}));
        r = open_pair(opened, told);
        EXPECT_EQ(r.outcome, pair_recovery::none);
        EXPECT_TRUE(told.empty());
        if (a.what == after::copied) {
          EXPECT_EQ(snapshot(p), original);
        }
      }
    }
  }
}

// Once another program wrote the pair after a save was killed (a newer
// .dic, or both files), the journal never acts: nothing is finished or
// undone, now or at a later open, and the user is told it was left alone.
TEST_F(FilePairTest, AJournalWhosePairChangedSinceNeverActs) {
  const std::string p = path("p");
  for (const bool both : {false, true}) {
    SCOPED_TRACE(both ? "both files rewritten" : "the .dic rewritten");
    ASSERT_TRUE(test_support::remove_folder(p) || true);
    ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
    write_file(p + "/a.aff", "old aff");
    write_file(p + "/a.dic", "old dic");
    ASSERT_EQ(save_killed_at(p, commit_point::first_replaced, false), "");
    write_file(p + "/a.dic", "another program's dic");
    if (both) write_file(p + "/a.aff", "another program's aff");
    auto before = snapshot(p);
    before.erase(p + "/.a.dic.turn");  // the killed save's turn, given back at the open
    for (int open = 0; open < 2; ++open) {
      std::vector<text_t> told;
      const pair_recovery_result r = open_pair(p, told);
      EXPECT_EQ(r.outcome, pair_recovery::none);
      EXPECT_EQ(r.out_of_date.size(), 1u);
      EXPECT_EQ(snapshot(p), before);
      ASSERT_EQ(told.size(), 1u);
      EXPECT_NE(to_utf8(told[0]).find("have changed since that save"), std::string::npos) << to_utf8(told[0]);
    }
    test_support::remove_folder(p);
  }
}

// A recovery whose rename fails keeps its journal and the files it needs,
// opens the pair as it stands and says it tries again; the next open
// finishes the save.
TEST_F(FilePairTest, ARecoveryThatCannotRenameTriesAgainAtTheNextOpen) {
  const std::string p = path("p");
  ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
  write_file(p + "/a.aff", "old aff");
  write_file(p + "/a.dic", "old dic");
  ASSERT_EQ(save_killed_at(p, commit_point::first_replaced, false), "");
  std::vector<text_t> told;
  file_inject_fault(file_fault::rename, 0, 1);
  pair_recovery_result r = open_pair(p, told);
  file_clear_faults();
  EXPECT_EQ(r.outcome, pair_recovery::failed);
  EXPECT_EQ(read_file(p + "/a.aff"), "new aff");
  EXPECT_EQ(read_file(p + "/a.dic"), "old dic");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(to_utf8(told[0]).find("tries again:\n" + to_utf8(r.journal)), std::string::npos) << to_utf8(told[0]);
  EXPECT_EQ(names_starting(p, ".a.dic.saving").size(), 1u);
  r = open_pair(p, told);
  EXPECT_EQ(r.outcome, pair_recovery::finished);
  EXPECT_EQ(read_file(p + "/a.dic"), "new dic");
  EXPECT_EQ(test_support::folder_names(p), (std::vector<std::string>{"a.aff", "a.dic"}));
}

// In a shared folder, another user's lock on a killed save's temporary no
// longer makes the recovery pass it by.
TEST_F(FilePairTest, AnotherUsersLockOnATemporaryDoesNotStopTheRecovery) {
  if (geteuid() != 0) GTEST_SKIP() << "not root: no other user's lock could be taken";
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  const std::string p = path("p");
  ASSERT_EQ(mkdir(p.c_str(), 0755), 0);
  write_file(p + "/a.aff", "old aff");
  write_file(p + "/a.dic", "old dic");
  ASSERT_EQ(save_killed_at(p, commit_point::first_replaced, false), "");
  const std::vector<std::string> temporaries = names_starting(p, ".a.dic.tmp");
  ASSERT_EQ(temporaries.size(), 1u);
  const std::string temporary = p + "/" + temporaries[0];
  ASSERT_EQ(chmod(temporary.c_str(), 0644), 0);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    close(done[1]);
    const int fd = setgid(65534) == 0 && setuid(65534) == 0 ? open(temporary.c_str(), O_RDONLY) : -1;
    const char c = fd >= 0 && flock(fd, LOCK_SH) == 0 ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    char end;
    while (read(done[0], &end, 1) > 0) {
    }
    _exit(0);
  }
  close(ready[1]);
  close(done[0]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  std::vector<text_t> told;
  const pair_recovery_result r = open_pair(p, told);
  close(done[1]);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(r.outcome, pair_recovery::finished);
  EXPECT_EQ(read_file(p + "/a.dic"), "new dic");
  EXPECT_EQ(test_support::folder_names(p), (std::vector<std::string>{"a.aff", "a.dic"}));
}

// Journals that this program did not write for the pair being opened, or
// that name what a save never makes: each is left alone with every file it
// names, the pair opens as it stands, and the user is told once, naming the
// journal. A journal of the pair's own that meets files its save did not
// leave acts only as its own state allows, and never on another file. The
// first case is the pair's own journal, of a save killed between its
// renames, which is finished.
TEST_F(FilePairTest, AJournalThatIsNotThePairsOwnTouchesNothing) {
  outside_ = test_support::make_temp_folder("vx_file_pair_outside");
  ASSERT_FALSE(outside_.empty());
  enum class expect { finished, left_alone, out_of_date, undone, mixed };
  struct Case {
    const char* name;
    // Changes the killed save's files and its journal's fields.
    std::function<void(std::vector<std::string>&)> make;
    expect outcome;
    std::string journal_at = ".d.dic.saving0000beef";
    std::function<std::string(const std::vector<std::string>&)> bytes = bytes_of;
  };
  auto temporary = [&](const char* start) { return path(names_starting(dir_, start).at(0)); };
  auto no_new_dic = [&] { std::remove(temporary(".d.dic.tmp").c_str()); };
  const std::vector<Case> cases = {
      {"the pair's own journal", [](auto&) {}, expect::finished},
      {"backup outside the folder",
       [&](auto& f) {
         f[5] = "../" + std::filesystem::path(outside_).filename().string() + "/victim";
         f[6] = record_of(outside_ + "/victim");
         no_new_dic();
       },
       expect::left_alone},
      {"another file of the folder as the backup",
       [&](auto& f) {
         f[5] = "victim.txt";
         f[6] = record_of(path("victim.txt"));
         no_new_dic();
       },
       expect::left_alone},
      {"another dictionary of the folder as the targets",
       [](auto& f) {
         f[1] = "e.aff";
         f[2] = "e.dic";
       },
       expect::left_alone},
      {"another folder's journal of a pair of the same names",
       [&](auto& f) {
         write_file(outside_ + "/d.aff", "outside aff");
         write_file(outside_ + "/d.dic", "outside dic");
         ASSERT_EQ(test_support::run_killed_at({commit_point::first_replaced}, false, [&] {
                     atomic_file first, second;
                     first.create(from_utf8(outside_ + "/d.aff"));
                     second.create(from_utf8(outside_ + "/d.dic"));
                     first.write("outside new", 11);
                     second.write("outside new", 11);
                     commit_file_pair(first, second);
                   }),
                   "");
         f = fields_of(read_file(outside_ + "/" + names_starting(outside_, ".d.dic.saving").at(0)));
       },
       expect::out_of_date},
      {"a backup that is a link",
       [&](auto& f) {
         std::remove(path("d.aff.old").c_str());
         ASSERT_EQ(symlink(path("victim.txt").c_str(), path("d.aff.old").c_str()), 0);
         f[6] = record_of(path("victim.txt"));
         no_new_dic();
       },
       expect::mixed},
      {"a backup that is another file now",
       [&](auto&) {
         std::remove(path("d.aff.old").c_str());
         write_bytes("d.aff.old", "not the backup");
         no_new_dic();
       },
       expect::mixed},
      {"a temporary that is a link",
       [&](auto& f) {
         const std::string t = temporary(".d.dic.tmp");
         std::remove(t.c_str());
         ASSERT_EQ(symlink(path("e.dic").c_str(), t.c_str()), 0);
         f[9] = record_of(path("e.dic"));
       },
       expect::undone},
      {"a temporary that is another file's hard link",
       [&](auto& f) {
         const std::string t = temporary(".d.dic.tmp");
         std::remove(t.c_str());
         ASSERT_EQ(link(path("e.dic").c_str(), t.c_str()), 0);
         f[9] = record_of(path("e.dic"));
       },
       expect::undone},
      {"a temporary not named as a save names it", [](auto& f) { f[4] = "e.dic"; }, expect::left_alone},
      {"a temporary of another file's name", [](auto& f) { f[3] = ".e.aff.tmp0000abcd"; }, expect::left_alone},
      {"a name with a slash", [](auto& f) { f[3] = "sub/.d.aff.tmp0000abcd"; }, expect::left_alone},
      {"a name with ..", [](auto& f) { f[5] = "../d.aff.old"; }, expect::left_alone},
      {"a backup name of another file", [](auto& f) { f[5] = "e.aff.old"; }, expect::left_alone},
      {"a record that is no number", [](auto& f) { f[9] = "1 2x"; }, expect::left_alone},
      {"the earlier format", [](auto& f) { f[0] = "vocabrix pair save 2"; f.pop_back(); }, expect::left_alone},
      {"the earlier journal's name", [](auto&) {}, expect::left_alone, ".d.dic.saving"},
      {"truncated", [](auto&) {}, expect::left_alone, ".d.dic.saving0000beef",
       [](const std::vector<std::string>& f) {
         const std::string whole = bytes_of(f);
         return whole.substr(0, whole.size() - 9);
       }},
      {"one field too many", [](auto& f) { f.push_back(""); }, expect::left_alone},
      {"64 KB of junk", [](auto&) {}, expect::left_alone, ".d.dic.saving0000beef",
       [](const std::vector<std::string>&) {
         std::mt19937 random(7);
         std::string junk(65536, '\0');
         for (char& c : junk) c = static_cast<char>(random());
         return junk;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(test_support::remove_folder(dir_) && mkdir(dir_.c_str(), 0700) == 0);
    ASSERT_TRUE(test_support::remove_folder(outside_) && mkdir(outside_.c_str(), 0700) == 0);
    write_bytes("d.aff", "old aff");
    write_bytes("d.dic", "old dic");
    write_bytes("e.aff", "another aff");
    write_bytes("e.dic", "another dic");
    write_bytes("victim.txt", "victim");
    write_file(outside_ + "/victim", "outside victim");
    ASSERT_EQ(test_support::run_killed_at({commit_point::first_replaced}, false, [&] {
                atomic_file first, second;
                first.create(tpath("d.aff"));
                second.create(tpath("d.dic"));
                first.write("new aff", 7);
                second.write("new dic", 7);
                commit_file_pair(first, second);
              }),
              "");
    const std::string real_journal = path(names_starting(dir_, ".d.dic.saving").at(0));
    std::vector<std::string> fields = fields_of(read_file(real_journal));
    ASSERT_EQ(fields.size(), 10u);
    std::remove(real_journal.c_str());
    c.make(fields);
    write_bytes(c.journal_at, c.bytes(fields));
    const auto before = snapshot(dir_);
    const auto outside_before = snapshot(outside_);
    headless_long_job_host host;
    const pair_recovery_result r = begin_pair_load(tpath("d.aff"), tpath("d.dic"), host, u"dictionary", u".aff", u".dic");
    EXPECT_EQ(snapshot(outside_), outside_before);
    for (const char* victim : {"victim.txt", "e.aff", "e.dic"}) EXPECT_EQ(read_bytes(victim), before.at(path(victim)));
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string told = to_utf8(host.messages[0]);
    switch (c.outcome) {
      case expect::finished:
        EXPECT_EQ(r.outcome, pair_recovery::finished);
        EXPECT_EQ(read_bytes("d.aff"), "new aff");
        EXPECT_EQ(read_bytes("d.dic"), "new dic");
        EXPECT_EQ(folder_names(), (std::vector<std::string>{"d.aff", "d.dic", "e.aff", "e.dic", "victim.txt"}));
        EXPECT_NE(told.find("the save is finished now"), std::string::npos);
        break;
      case expect::left_alone:
      case expect::out_of_date:
        EXPECT_EQ(r.outcome, pair_recovery::none);
        EXPECT_EQ(snapshot(dir_), before);
        EXPECT_EQ((c.outcome == expect::left_alone ? r.left_alone : r.out_of_date).size(), 1u);
        EXPECT_NE(told.find(path(c.journal_at)), std::string::npos) << told;
        EXPECT_NE(told.find("It was left alone"), std::string::npos) << told;
        break;
      case expect::undone:
        // The journal's own backup puts the old .aff back; the file at the
        // temporary's name is not taken for the new .dic.
        EXPECT_EQ(r.outcome, pair_recovery::undone);
        EXPECT_EQ(read_bytes("d.aff"), "old aff");
        EXPECT_EQ(read_bytes("d.dic"), "old dic");
        break;
      case expect::mixed:
        // Nothing is what the save left to put it right: the pair stays.
        EXPECT_EQ(r.outcome, pair_recovery::mixed);
        EXPECT_EQ(read_bytes("d.aff"), "new aff");
        EXPECT_EQ(read_bytes("d.dic"), "old dic");
        EXPECT_EQ(snapshot(dir_).at(path("d.aff.old")), before.at(path("d.aff.old")));
        break;
    }
  }
}

// A journal is this user's own, and no link: one another user put there,
// or a link to a journal of the pair's, is left alone.
TEST_F(FilePairTest, AJournalOfAnotherUserOrBehindALinkIsLeftAlone) {
  write_bytes("d.aff", "old aff");
  write_bytes("d.dic", "old dic");
  ASSERT_EQ(save_killed_between_renames("d"), "");
  const std::string journal_path = path(journal_name());
  ASSERT_EQ(rename(journal_path.c_str(), path("elsewhere").c_str()), 0);
  ASSERT_EQ(symlink(path("elsewhere").c_str(), path(".d.dic.saving00000001").c_str()), 0);
  const bool root = geteuid() == 0;
  if (root) {
    write_bytes(".d.dic.saving00000002", read_bytes("elsewhere"));
    ASSERT_EQ(chown(path(".d.dic.saving00000002").c_str(), 65534, 65534), 0);
  }
  const auto before = snapshot(dir_);
  headless_long_job_host host;
  const pair_recovery_result r = begin_pair_load(tpath("d.aff"), tpath("d.dic"), host, u"dictionary", u".aff", u".dic");
  EXPECT_EQ(r.outcome, pair_recovery::none);
  EXPECT_EQ(snapshot(dir_), before);
  EXPECT_EQ(r.left_alone.size(), root ? 2u : 1u);
  ASSERT_EQ(host.messages.size(), 1u);
}

// A save of the pair through a journal opened by another spelling of its
// folder ("sub/../") is still the pair's own.
TEST_F(FilePairTest, AnotherSpellingOfThePairsFolderIsTheSamePair) {
  ASSERT_EQ(mkdir(path("sub").c_str(), 0700), 0);
  write_bytes("x.aff", "old aff");
  write_bytes("x.dic", "old dic");
  ASSERT_EQ(save_killed_between_renames("x"), "");
  const pair_recovery_result r = recover("sub/../x.aff", "sub/../x.dic");
  EXPECT_EQ(r.outcome, pair_recovery::finished);
  EXPECT_EQ(read_bytes("x.dic"), "new dic");
}

// Turns: a second taker waits while the first holds the turn, and may give
// up; once the first is done the turn is free. A folder that cannot be
// locked gives the turn at once.
TEST_F(FilePairTest, SavesOfAPairTakeTurns) {
  pair_turn first, second;
  ASSERT_TRUE(first.take(tpath("d.dic")));
  int looks = 0;
  EXPECT_FALSE(second.take(tpath("d.dic"), [&] { return ++looks < 3; }));
  EXPECT_EQ(looks, 3);
  EXPECT_FALSE(second.taken());
  first.release();
  looks = 0;
  EXPECT_TRUE(second.take(tpath("d.dic"), [&] { return ++looks < 3; }));
  EXPECT_EQ(looks, 0);
  // The turn is the pair's: another pair of the folder takes its own at once.
  pair_turn other;
  looks = 0;
  EXPECT_TRUE(other.take(tpath("e.dic"), [&] { return ++looks < 3; }));
  EXPECT_EQ(looks, 0);
  other.release();
  // A link at the name leads to its file's pair.
  ASSERT_EQ(mkdir(path("real").c_str(), 0700), 0);
  write_bytes("real/d.dic", "x");
  ASSERT_EQ(symlink(path("real/d.dic").c_str(), path("link.dic").c_str()), 0);
  pair_turn third, fourth;
  ASSERT_TRUE(third.take(tpath("real/d.dic")));
  EXPECT_FALSE(fourth.take(tpath("link.dic"), [] { return false; }));
  // No folder to lock: the save goes on as alone.
  pair_turn nowhere;
  EXPECT_TRUE(nowhere.take(tpath("missing/d.dic"), [] { return false; }));
}

// Links at a save's target: the user's own is followed; one that another
// user put in a shared sticky folder is not (nothing is written, and the
// failure names it); a link to nothing is replaced itself, never creating
// the file it points to.
TEST_F(FilePairTest, LinksAtATargetAreFollowedOnlyWhereTheKernelWould) {
  write_bytes("victim", "victim");
  ASSERT_EQ(symlink(path("nowhere").c_str(), path("dangling.idx").c_str()), 0);
  ASSERT_TRUE(write_file_atomically(tpath("dangling.idx"), "index"));
  EXPECT_EQ(read_bytes("dangling.idx"), "index");
  struct stat st;
  ASSERT_EQ(lstat(path("dangling.idx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(lstat(path("nowhere").c_str(), &st), -1);

  if (geteuid() != 0) GTEST_SKIP() << "not root: no link of another user could be made";
  ASSERT_EQ(mkdir(path("shared").c_str(), 01777), 0);
  ASSERT_EQ(chmod(path("shared").c_str(), 01777), 0);
  ASSERT_EQ(symlink(path("victim").c_str(), path("shared/d.aff").c_str()), 0);
  ASSERT_EQ(lchown(path("shared/d.aff").c_str(), 65534, 65534), 0);
  // A link to the link: each link on the way is looked at.
  ASSERT_EQ(symlink(path("shared/d.aff").c_str(), path("mine.aff").c_str()), 0);
  for (const char* name : {"shared/d.aff", "mine.aff"}) {
    atomic_file out;
    EXPECT_FALSE(out.create(tpath(name))) << name;
    EXPECT_EQ(out.refused_link(), tpath("shared/d.aff")) << name;
    EXPECT_FALSE(write_file_atomically(tpath(name), "written")) << name;
  }
  EXPECT_EQ(read_bytes("victim"), "victim");
  EXPECT_EQ(test_support::folder_names(path("shared")), std::vector<std::string>{"d.aff"});
  // The folder's owner's link is followed, as the kernel follows it.
  ASSERT_EQ(lchown(path("shared/d.aff").c_str(), 0, 0), 0);
  EXPECT_TRUE(write_file_atomically(tpath("shared/d.aff"), "written"));
  EXPECT_EQ(read_bytes("victim"), "written");
  // Not sticky: the link is followed whoever made it.
  ASSERT_EQ(lchown(path("shared/d.aff").c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(path("shared").c_str(), 0777), 0);
  EXPECT_TRUE(write_file_atomically(tpath("shared/d.aff"), "again"));
  EXPECT_EQ(read_bytes("victim"), "again");
}

}  // namespace
