#include "common/file_pair.h"

#include "tests/test_support/killed_save.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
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

std::string id_of(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return "0 0";
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

std::string real_folder(const std::string& dir) {
  char* real = realpath(dir.c_str(), nullptr);
  std::string out = real ? real : dir;
  std::free(real);
  return out + "/";
}

// A journal as a save writes it: its tag and fields, each after a zero byte.
std::string journal(const std::vector<std::string>& fields, const std::string& tag = "vocabrix pair save 2") {
  std::string out = tag;
  for (const std::string& f : fields) {
    out.push_back('\0');
    out += f;
  }
  return out;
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

// Journals that this program did not write for the pair being opened: each
// is left alone with every file it names, the pair opens as it stands, and
// the user is told once, naming the journal. The first case is the pair's
// own journal, made by hand the way a save makes it, which is acted on.
TEST_F(FilePairTest, AJournalThatIsNotThePairsOwnTouchesNothing) {
  outside_ = test_support::make_temp_folder("vx_file_pair_outside");
  ASSERT_FALSE(outside_.empty());
  struct Case {
    const char* name;
    // Makes the case's files and returns the journal's bytes; the journal
    // goes to journal_at (a name beside d.dic).
    std::function<std::string()> make;
    std::string journal_at = ".d.dic.saving0000beef";
    bool own = false;
  };
  const std::string here = real_folder(dir_);
  // The fields of the pair's own journal after a save killed once both new
  // files were named: both temporaries complete, the backup a link of d.aff.
  auto own_fields = [&] {
    write_bytes(".d.aff.tmp0000abcd", "new aff");
    write_bytes(".d.dic.tmp0000abcd", "new dic");
    link(path("d.aff").c_str(), path("d.aff.old").c_str());
    return std::vector<std::string>{here + "d.aff", here + "d.dic", ".d.aff.tmp0000abcd", ".d.dic.tmp0000abcd",
                                    "d.aff.old", id_of(path("d.aff")), id_of(path(".d.aff.tmp0000abcd")),
                                    id_of(path(".d.dic.tmp0000abcd"))};
  };
  // The same, with field i (0 first target ... 7 the new .dic's id) changed.
  auto own_but = [&](size_t i, std::string value) {
    std::vector<std::string> f = own_fields();
    f[i] = std::move(value);
    return journal(f);
  };
  const Case cases[] = {
      {"the pair's own journal", [&] { return journal(own_fields()); }, ".d.dic.saving0000beef", true},
      {"backup outside the folder",
       [&] {
         std::vector<std::string> f = own_fields();
         f[4] = "../" + std::filesystem::path(outside_).filename().string() + "/victim";
         f[5] = id_of(outside_ + "/victim");
         f[6] = id_of(path("d.aff"));  // so that d.aff looks new and the backup goes back over it
         return journal(f);
       }},
      {"another file of the folder as the backup",
       [&] {
         std::vector<std::string> f = own_fields();
         f[4] = "victim.txt";
         f[5] = id_of(path("victim.txt"));
         f[6] = id_of(path("d.aff"));
         return journal(f);
       }},
      {"another dictionary of the folder as the targets",
       [&] {
         std::vector<std::string> f = own_fields();
         f[0] = here + "e.aff";
         f[1] = here + "e.dic";
         return journal(f);
       }},
      {"another folder's pair as the targets",
       [&] {
         write_file(outside_ + "/.d.aff.tmp0000abcd", "theirs");
         write_file(outside_ + "/.d.dic.tmp0000abcd", "theirs");
         return journal({real_folder(outside_) + "d.aff", real_folder(outside_) + "d.dic", ".d.aff.tmp0000abcd",
                         ".d.dic.tmp0000abcd", "d.aff.old", id_of(outside_ + "/d.aff"),
                         id_of(outside_ + "/.d.aff.tmp0000abcd"), id_of(outside_ + "/.d.dic.tmp0000abcd")});
       }},
      {"a backup that is a link",
       [&] {
         std::vector<std::string> f = own_fields();
         std::remove(path("d.aff.old").c_str());
         symlink(path("victim.txt").c_str(), path("d.aff.old").c_str());
         f[5] = id_of(path("victim.txt"));
         f[6] = id_of(path("d.aff"));
         return journal(f);
       }},
      {"a temporary that is a link",
       [&] {
         std::vector<std::string> f = own_fields();
         std::remove(path(".d.dic.tmp0000abcd").c_str());
         symlink(path("e.dic").c_str(), path(".d.dic.tmp0000abcd").c_str());
         f[7] = id_of(path("e.dic"));
         return journal(f);
       }},
      {"a temporary not named as a save names it", [&] { return own_but(3, "e.dic"); }},
      {"a temporary of another file's name", [&] { return own_but(2, ".e.aff.tmp0000abcd"); }},
      {"a name with a slash", [&] { return own_but(2, "sub/.d.aff.tmp0000abcd"); }},
      {"a name with ..", [&] { return own_but(4, "../d.aff.old"); }},
      {"a backup name of another file", [&] { return own_but(4, "e.aff.old"); }},
      {"an identity that is no number", [&] { return own_but(7, "1 2x"); }},
      {"the earlier format",
       [&] {
         own_fields();
         return journal({here + "d.aff", here + "d.dic", here + ".d.aff.tmp0000abcd", here + ".d.dic.tmp0000abcd",
                         path("victim.txt"), id_of(path(".d.aff.tmp0000abcd")), id_of(path(".d.dic.tmp0000abcd"))},
                        "vocabrix pair save 1");
       },
       ".d.dic.saving"},
      {"the earlier journal's name", [&] { return journal(own_fields()); }, ".d.dic.saving"},
      {"truncated",
       [&] {
         const std::string whole = journal(own_fields());
         return whole.substr(0, whole.size() - 9);
       }},
      {"one field too many",
       [&] {
         std::vector<std::string> f = own_fields();
         f.push_back("");
         return journal(f);
       }},
      {"64 KB of junk",
       [&] {
         own_fields();
         std::mt19937 random(7);
         std::string junk(65536, '\0');
         for (char& c : junk) c = static_cast<char>(random());
         return junk;
       }},
      {"a backup that is another file now",
       [&] {
         std::vector<std::string> f = own_fields();
         std::remove(path("d.aff.old").c_str());
         write_bytes("d.aff.old", "not the backup");
         f[6] = id_of(path("d.aff"));
         return journal(f);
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
    write_file(outside_ + "/d.aff", "outside aff");
    write_file(outside_ + "/d.dic", "outside dic");
    write_bytes(c.journal_at, c.make());
    const auto before = snapshot(dir_);
    const auto outside_before = snapshot(outside_);
    headless_long_job_host host;
    const pair_recovery_result r = begin_pair_load(tpath("d.aff"), tpath("d.dic"), host, u"dictionary", u".aff", u".dic");
    EXPECT_EQ(snapshot(outside_), outside_before);
    if (c.own) {
      EXPECT_EQ(r.outcome, pair_recovery::finished);
      EXPECT_EQ(read_bytes("d.aff"), "new aff");
      EXPECT_EQ(read_bytes("d.dic"), "new dic");
      EXPECT_EQ(folder_names(), (std::vector<std::string>{"d.aff", "d.dic", "e.aff", "e.dic", "victim.txt"}));
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_NE(to_utf8(host.messages[0]).find("the save is finished now"), std::string::npos);
      continue;
    }
    EXPECT_EQ(r.outcome, pair_recovery::none);
    EXPECT_EQ(snapshot(dir_), before);
    ASSERT_EQ(host.messages.size(), 1u);
    const std::string told = to_utf8(host.messages[0]);
    EXPECT_NE(told.find(path(c.journal_at)), std::string::npos) << told;
    EXPECT_NE(told.find("It was left alone"), std::string::npos) << told;
    EXPECT_EQ(told.find("undone"), std::string::npos) << told;
    EXPECT_EQ(told.find("finished"), std::string::npos) << told;
  }
}

// A journal is this user's own, and no link: one another user put there,
// or a link to a journal of the pair's, is left alone.
TEST_F(FilePairTest, AJournalOfAnotherUserOrBehindALinkIsLeftAlone) {
  write_bytes("d.aff", "old aff");
  write_bytes("d.dic", "new dic");
  write_bytes("d.aff.old", "old aff");
  write_bytes(".d.aff.tmp0000abcd", "new aff");
  const std::string here = real_folder(dir_);
  // d.dic is the new one already: a recovery would finish the save.
  const std::string own = journal({here + "d.aff", here + "d.dic", ".d.aff.tmp0000abcd", ".d.dic.tmp0000abcd",
                                   "d.aff.old", id_of(path("d.aff.old")), id_of(path(".d.aff.tmp0000abcd")),
                                   id_of(path("d.dic"))});
  write_bytes("elsewhere", own);
  ASSERT_EQ(symlink(path("elsewhere").c_str(), path(".d.dic.saving00000001").c_str()), 0);
  const bool root = geteuid() == 0;
  if (root) {
    write_bytes(".d.dic.saving00000002", own);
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

// A folder copied after a save was killed between its renames: the copy's
// journal names the original's files, so opening the copy leaves it as it
// is (and tells), and never touches the original, whose own journal still
// puts it right.
TEST_F(FilePairTest, AFolderCopiedAfterAnInterruptedSaveNeverTouchesTheOriginal) {
  ASSERT_EQ(mkdir(path("orig").c_str(), 0700), 0);
  write_bytes("orig/x.aff", "old aff");
  write_bytes("orig/x.dic", "old dic");
  ASSERT_EQ(save_killed_between_renames("orig/x"), "");
  std::filesystem::copy(path("orig"), path("copy"), std::filesystem::copy_options::recursive);
  const auto original = snapshot(path("orig"));
  auto copy = snapshot(path("copy"));
  headless_long_job_host host;
  pair_recovery_result r =
      begin_pair_load(tpath("copy/x.aff"), tpath("copy/x.dic"), host, u"dictionary", u".aff", u".dic");
  EXPECT_EQ(r.outcome, pair_recovery::none);
  EXPECT_EQ(r.left_alone.size(), 1u);
  EXPECT_EQ(snapshot(path("orig")), original);
  EXPECT_EQ(snapshot(path("copy")), copy);
  ASSERT_EQ(host.messages.size(), 1u);
  // The original is put right from its own journal.
  r = begin_pair_load(tpath("orig/x.aff"), tpath("orig/x.dic"), host, u"dictionary", u".aff", u".dic");
  EXPECT_EQ(r.outcome, pair_recovery::finished);
  EXPECT_EQ(read_bytes("orig/x.aff"), "new aff");
  EXPECT_EQ(read_bytes("orig/x.dic"), "new dic");
  EXPECT_EQ(test_support::folder_names(path("orig")), (std::vector<std::string>{"x.aff", "x.dic"}));
  EXPECT_EQ(snapshot(path("copy")), copy);

  // A save over the copy's pair writes it, and leaves the journal and the
  // files it names as they were.
  atomic_file first, second;
  ASSERT_TRUE(first.create(tpath("copy/x.aff")));
  ASSERT_TRUE(second.create(tpath("copy/x.dic")));
  first.write("newest aff", 10);
  second.write("newest dic", 10);
  ASSERT_TRUE(commit_file_pair(first, second).ok);
  auto after = snapshot(path("copy"));
  EXPECT_EQ(after[path("copy/x.dic")], "newest dic");
  for (const char* name : {"copy/x.aff", "copy/x.dic"}) {
    after.erase(path(name));
    copy.erase(path(name));
  }
  EXPECT_EQ(after, copy);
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
  // The turn is the folder's: a link at the name leads to its file's folder.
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
