// Saves of one dictionary at the same moment, in processes of their own as
// two windows or two programs make them: they take turns, so the folder
// always ends with one save's whole pair and nothing else, no save fails
// because of another, a killed save is put right by the one that waited,
// and a load never takes a running save for an interrupted one. And saves
// beside files that others put there: a journal not the pair's own, a link
// of another user's in a shared folder.
#include "dictionary/dic_file.h"

#include "common/file.h"
#include "common/file_pair.h"
#include "common/long_job.h"
#include "tests/test_support/killed_save.h"
#include "tests/test_support/saves_together.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Two pairs unlike each other: A in ISO8859-1 with its own flags, B in
// UTF-8 with another .aff. A's words under B's .aff (or the other way)
// would be another dictionary.
std::string pair_a_dic() {
  std::string dic = "3000\n";
  for (int i = 0; i < 3000; ++i) dic += "caf\xE9" + std::to_string(i) + "/A\n";
  return dic;
}
std::string pair_b_dic() {
  std::string dic = "2001\n";
  for (int i = 0; i < 2001; ++i) dic += "\xCE\xBB\xCE\xAD\xCE\xBE\xCE\xB7" + std::to_string(i) + "/B\n";
  return dic;
}

class DicSaveTurnsTest : public test_support::temp_folder_test {
 protected:
  DicSaveTurnsTest() : temp_folder_test("vx_dic_turns_test") {}
  void SetUp() override {
    temp_folder_test::SetUp();
    write_bytes("a.aff", "SET ISO8859-1\nSFX A Y 1\nSFX A 0 s .\n");
    write_bytes("a.dic", pair_a_dic());
    write_bytes("b.aff", "SET UTF-8\nSFX B Y 1\nSFX B 0 \xCF\x82 .\n");
    write_bytes("b.dic", pair_b_dic());
    ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
  }
  void load(const std::string& name, list_document& doc, text_t& aff) {
    headless_long_job_host host;
    ASSERT_EQ(load_dictionary_pair(tpath(name), host, doc, aff).status, dic_file_status::ok) << name;
  }
  // Pairs A and B, loaded.
  list_document a, b;
  text_t aff_a, aff_b;
  void load_both() {
    load("a.dic", a, aff_a);
    load("b.dic", b, aff_b);
  }
  // The pair a save of doc writes, as bytes (.aff then .dic).
  std::pair<std::string, std::string> saved_alone(const list_document& loaded, const text_t& aff,
                                                  const std::string& name) {
    list_document doc = loaded;
    headless_long_job_host host;
    EXPECT_EQ(save_dictionary_pair(tpath("ref_" + name + ".dic"), doc, aff, host).status, dic_file_status::ok);
    return {read_bytes("ref_" + name + ".aff"), read_bytes("ref_" + name + ".dic")};
  }
  std::pair<std::string, std::string> out_pair() const { return {read_bytes("out/x.aff"), read_bytes("out/x.dic")}; }
};

// A save in a child: 0 when it said OK, the status otherwise; 10 more for
// each question over files changed on disk.
int save_in_child(list_document doc, const text_t& aff, const text_t& target) {
  headless_long_job_host host;
  const dic_file_result r = save_dictionary_pair(target, doc, aff, host);
  if (r.status != dic_file_status::ok) return static_cast<int>(r.status);
  int asked = 0;
  for (const text_t& m : host.messages) asked += to_utf8(m).find("changed on disk") != std::string::npos ? 10 : 0;
  return asked;
}

// Two and four saves of two different pairs into one target, started
// together, round after round (the target's old pair is the last round's):
// every round leaves one save's whole pair, no save fails, nothing else is
// left, and the next load says nothing.
TEST_F(DicSaveTurnsTest, SavesStartedTogetherLeaveOneSavesWholePair) {
  load_both();
  const auto saved_a = saved_alone(a, aff_a, "a");
  const auto saved_b = saved_alone(b, aff_b, "b");
  ASSERT_NE(saved_a.first, saved_b.first);
  const text_t target = tpath("out/x.dic");
  for (const size_t savers : {2u, 4u}) {
    for (int round = 0; round < (savers == 2 ? 120 : 60); ++round) {
      SCOPED_TRACE(std::to_string(savers) + " saves, round " + std::to_string(round));
      std::vector<std::function<int()>> saves;
      for (size_t i = 0; i < savers; ++i)
        saves.push_back([&, i] { return i % 2 ? save_in_child(b, aff_b, target) : save_in_child(a, aff_a, target); });
      const std::vector<int> codes = test_support::run_together(saves);
      for (int code : codes) ASSERT_EQ(code, 0);
      const auto on_disk = out_pair();
      ASSERT_TRUE(on_disk == saved_a || on_disk == saved_b);
      ASSERT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"x.aff", "x.dic"}));
      list_document doc;
      text_t aff;
      headless_long_job_host host;
      ASSERT_EQ(load_dictionary_pair(target, host, doc, aff).status, dic_file_status::ok);
      ASSERT_TRUE(host.messages.empty());
    }
  }
}

// Saves of the pair each opened: the second to take its turn finds the pair
// changed on disk since it was opened and asks (Yes here), once.
TEST_F(DicSaveTurnsTest, TheSaveThatWaitedAsksOverThePairChangedOnDisk) {
  list_document a;
  text_t aff_a;
  load("a.dic", a, aff_a);
  headless_long_job_host host;
  ASSERT_EQ(save_dictionary_pair(tpath("out/x.dic"), a, aff_a, host).status, dic_file_status::ok);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    list_document opened;
    text_t aff;
    load("out/x.dic", opened, aff);
    std::vector<std::function<int()>> saves;
    for (const char* word : {"first", "second"}) {
      saves.push_back([&, word] {
        list_document doc = opened;
        doc.append(from_utf8(word));
        return save_in_child(doc, aff, tpath("out/x.dic"));
      });
    }
    const std::vector<int> codes = test_support::run_together(saves);
    ASSERT_EQ(codes.size(), 2u);
    // One said OK at once, the other after one question.
    EXPECT_TRUE((codes[0] == 0 && codes[1] == 10) || (codes[0] == 10 && codes[1] == 0)) << codes[0] << " " << codes[1];
    ASSERT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"x.aff", "x.dic"}));
  }
}

// A save held between its two renames and killed while another save or a
// load waits for its turn: the one that waited puts the pair right first
// (the held save had written both files: it is finished), and says so.
TEST_F(DicSaveTurnsTest, ASaveKilledWhileAnotherWaitsIsPutRightByTheOneThatWaited) {
  load_both();
  const auto saved_a = saved_alone(a, aff_a, "a");
  const auto saved_b = saved_alone(b, aff_b, "b");
  const text_t target = tpath("out/x.dic");
  for (const bool then_load : {false, true}) {
    SCOPED_TRACE(then_load ? "a load waits" : "a save waits");
    headless_long_job_host host;
    ASSERT_EQ(save_dictionary_pair(target, a, aff_a, host).status, dic_file_status::ok);
    test_support::watched_child held, waiting;
    ASSERT_TRUE(held.start_held_at(commit_point::first_replaced, [&] { return save_in_child(b, aff_b, target); }));
    ASSERT_TRUE(waiting.start_told_at_first_step([&] {
      headless_long_job_host child_host;
      list_document doc = a;
      text_t aff;
      if (then_load) {
        if (load_dictionary_pair(target, child_host, doc, aff).status != dic_file_status::ok) return 1;
        // The load read B's pair, whole, and told once that the save was finished.
        if (doc.count() != b.count() || child_host.messages.size() != 1) return 2;
        return to_utf8(child_host.messages[0]).find("the save is finished now") != std::string::npos ? 0 : 3;
      }
      if (save_dictionary_pair(target, doc, aff_a, child_host).status != dic_file_status::ok) return 1;
      // Told that the save was finished, then asked over the pair it left.
      return !child_host.messages.empty() &&
                     to_utf8(child_host.messages[0]).find("the save is finished now") != std::string::npos
                 ? 0
                 : 3;
    }));
    held.kill_it();
    EXPECT_EQ(waiting.wait(), 0);
    EXPECT_EQ(out_pair(), then_load ? saved_b : saved_a);
    EXPECT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"x.aff", "x.dic"}));
  }
}

// Escape while waiting for another save gives up: nothing is written, and
// the save that holds the turn is left to finish.
TEST_F(DicSaveTurnsTest, EscapeWhileWaitingGivesUp) {
  load_both();
  const text_t target = tpath("out/x.dic");
  test_support::watched_child held;
  ASSERT_TRUE(held.start_held_at(commit_point::temporaries_complete, [&] { return save_in_child(b, aff_b, target); }));
  headless_long_job_host host;
  host.escape_at_poll = 1;
  const dic_file_result r = save_dictionary_pair(target, a, aff_a, host);
  EXPECT_EQ(r.status, dic_file_status::aborted);
  EXPECT_EQ(host.status, u"Aborted.");
  held.kill_it();
  EXPECT_EQ(file_size_by_path(tpath("out/x.aff")), -1);
  EXPECT_EQ(file_size_by_path(target), -1);
}

// A Save As beside a journal that this program did not write for the pair
// saves, leaves the journal and every file it names alone, and tells once.
TEST_F(DicSaveTurnsTest, ASaveBesideAJournalNotThePairsOwnLeavesItAlone) {
  write_bytes("out/x.aff", "old aff");
  write_bytes("out/x.dic", "1\nold\n");
  write_bytes("victim", "victim");
  const std::string foreign = std::string("vocabrix pair save 2") + '\0' + path("victim") + '\0' + path("out/x.dic");
  write_bytes("out/.x.dic.saving0badf00d", foreign);
  list_document doc;
  doc.replace_all({u"new"}, u"");
  headless_long_job_host host;
  ASSERT_EQ(save_dictionary_pair(tpath("out/x.dic"), doc, u"SET UTF-8\n", host).status, dic_file_status::ok);
  EXPECT_EQ(read_bytes("out/x.dic"), "\xEF\xBB\xBF" "1\nnew\n");
  EXPECT_EQ(read_bytes("victim"), "victim");
  EXPECT_EQ(read_bytes("out/.x.dic.saving0badf00d"), foreign);
  EXPECT_EQ(test_support::folder_names(path("out")),
            (std::vector<std::string>{".x.dic.saving0badf00d", "x.aff", "x.dic"}));
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_NE(host.messages[0].find(tpath("out/.x.dic.saving0badf00d")), text_t::npos);
  EXPECT_NE(to_utf8(host.messages[0]).find("It was left alone"), std::string::npos);
}

// In a shared sticky folder, a link that another user put at the .aff's name
// is not written through: the save stops naming it, and writes nothing.
TEST_F(DicSaveTurnsTest, ALinkOfAnotherUserInASharedFolderIsNotWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "not root: no link of another user could be made";
  write_bytes("victim", "victim");
  ASSERT_EQ(mkdir(path("shared").c_str(), 01777), 0);
  ASSERT_EQ(chmod(path("shared").c_str(), 01777), 0);
  ASSERT_EQ(symlink(path("victim").c_str(), path("shared/x.aff").c_str()), 0);
  ASSERT_EQ(lchown(path("shared/x.aff").c_str(), 65534, 65534), 0);
  list_document doc;
  doc.replace_all({u"new"}, u"");
  headless_long_job_host host;
  const dic_file_result r = save_dictionary_pair(tpath("shared/x.dic"), doc, u"SET UTF-8\n", host);
  EXPECT_EQ(r.status, dic_file_status::write_failed);
  EXPECT_EQ(r.failed_path, tpath("shared/x.aff"));
  EXPECT_NE(r.message.find(tpath("shared/x.aff")), text_t::npos);
  EXPECT_NE(to_utf8(r.message).find("a link that another user put in a shared folder"), std::string::npos);
  EXPECT_EQ(read_bytes("victim"), "victim");
  EXPECT_EQ(test_support::folder_names(path("shared")), std::vector<std::string>{"x.aff"});
}

// A load paused between its .aff and its .dic while saves of the pair's
// other version land, or while a save of it is killed between its renames:
// it reads one save's whole pair, never one's .aff beside another's .dic.
TEST_F(DicSaveTurnsTest, ALoadPausedBetweenItsFilesReadsOneSavesWholePair) {
  load_both();
  const text_t target = tpath("out/x.dic");
  const struct {
    const char* name;
    int saves;         // saves landing while the load is paused, B first
    bool killed_save;  // instead, a save of B killed between its renames
  } cases[] = {{"one save", 1, false}, {"two saves", 2, false}, {"a killed save", 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    headless_long_job_host host;
    ASSERT_EQ(save_dictionary_pair(target, a, aff_a, host).status, dic_file_status::ok);
    int paused = 0;
    pair_read_set_between_files_hook([&] {
      ++paused;
      if (c.killed_save && paused == 1) {
        EXPECT_EQ(test_support::run_killed_at({commit_point::first_replaced}, false,
                                              [&] { save_in_child(b, aff_b, target); }),
                  "");
      }
      if (paused <= c.saves) {
        headless_long_job_host saver;
        EXPECT_EQ(save_dictionary_pair(target, paused % 2 ? b : a, paused % 2 ? aff_b : aff_a, saver).status,
                  dic_file_status::ok);
      }
    });
    list_document doc;
    text_t aff;
    headless_long_job_host loader;
    const dic_file_result r = load_dictionary_pair(target, loader, doc, aff);
    pair_read_set_between_files_hook({});
    ASSERT_EQ(r.status, dic_file_status::ok);
    const bool read_b = c.killed_save || c.saves % 2 == 1;
    EXPECT_NE(aff.find(read_b ? u"SFX B" : u"SFX A"), text_t::npos);
    EXPECT_EQ(doc.count(), (read_b ? b : a).count());
    EXPECT_EQ(doc.entry(0), (read_b ? b : a).entry(0));
    EXPECT_EQ(paused, (c.killed_save ? 1 : c.saves) + 1);
    // Only the killed save is told of: the load finished it.
    ASSERT_EQ(loader.messages.size(), c.killed_save ? 1u : 0u);
    if (c.killed_save) {
      EXPECT_NE(to_utf8(loader.messages[0]).find("the save is finished now"), std::string::npos);
    }
    EXPECT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"x.aff", "x.dic"}));
  }
}

// A host that gives up at once where a save would wait for a turn.
class gives_up_waiting : public headless_long_job_host {
 public:
  long_job_event poll_event() override {
    const long_job_event e = headless_long_job_host::poll_event();
    return to_utf8(status).starts_with("Waiting for another save") ? long_job_event::escape : e;
  }
};

// A host whose every question stays open: the child holding it is where a
// user has not answered yet.
class question_left_open : public headless_long_job_host {
 public:
  explicit question_left_open(const std::function<void()>& hold) : hold_(hold) {}
  int message_box(text_view title, text_view text, int flags) override {
    headless_long_job_host::message_box(title, text, flags);
    hold_();
    return BOX_ANSWER_NO;
  }

 private:
  std::function<void()> hold_;
};

// While a save of one dictionary shows its question (the pair changed on
// disk since it was opened), a save of another dictionary of the same
// folder goes on at once.
TEST_F(DicSaveTurnsTest, ASaveOfAnotherPairGoesOnWhileThisOneAsks) {
  load_both();
  headless_long_job_host host;
  ASSERT_EQ(save_dictionary_pair(tpath("out/x.dic"), a, aff_a, host).status, dic_file_status::ok);
  list_document opened;
  text_t aff;
  load("out/x.dic", opened, aff);
  write_bytes("out/x.dic", "1\nchanged by another program\n");
  test_support::watched_child asking;
  ASSERT_TRUE(asking.start_held_where([&](const std::function<void()>& hold) {
    question_left_open child_host(hold);
    list_document doc = opened;
    save_dictionary_pair(tpath("out/x.dic"), doc, aff, child_host);
    return 0;
  }));
  gives_up_waiting other;
  EXPECT_EQ(save_dictionary_pair(tpath("out/y.dic"), b, aff_b, other).status, dic_file_status::ok);
  EXPECT_EQ(out_pair(), (std::pair<std::string, std::string>{read_bytes("out/x.aff"), "1\nchanged by another program\n"}));
  asking.kill_it();
  EXPECT_EQ(read_bytes("out/y.aff"), saved_alone(b, aff_b, "b").first);
}

// In a shared sticky folder another user locks the folder, both files of
// the pair (flock and a read lock) and a lock file of their own at the
// pair's turn, and takes every backup name .old to .old100: the save goes
// on at once, writes the pair and leaves their files as they are.
TEST_F(DicSaveTurnsTest, NoOtherUsersLocksOrNamesStopASave) {
  if (geteuid() != 0) GTEST_SKIP() << "not root: no other user's lock could be taken";
  load_both();
  ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  const std::string shared = path("shared");
  ASSERT_EQ(mkdir(shared.c_str(), 01777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  headless_long_job_host host;
  ASSERT_EQ(save_dictionary_pair(tpath("shared/x.dic"), a, aff_a, host).status, dic_file_status::ok);
  test_support::watched_child other_user;
  ASSERT_TRUE(other_user.start_held_where([&](const std::function<void()>& hold) {
    if (setgid(65534) != 0 || setuid(65534) != 0) return 1;
    std::vector<int> held;
    auto lock = [&](const std::string& name, bool read_lock) {
      const int fd = name == shared ? open(name.c_str(), O_RDONLY | O_DIRECTORY) : open(name.c_str(), O_RDONLY | O_CREAT, 0644);
      if (fd < 0 || flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
      struct flock range{};
      range.l_type = F_RDLCK;
      range.l_whence = SEEK_SET;
      if (read_lock && fcntl(fd, F_SETLK, &range) != 0) return false;
      held.push_back(fd);
      return true;
    };
    if (!lock(shared, false) || !lock(shared + "/x.aff", true) || !lock(shared + "/x.dic", true) ||
        !lock(shared + "/.x.dic.turn", true))
      return 2;
    for (int i = 1; i <= 100; ++i)
      test_support::write_file(shared + "/x.aff.old" + (i > 1 ? std::to_string(i) : std::string()), "theirs");
    hold();
    return 0;
  }));
  const auto theirs = test_support::folder_names(shared);
  ASSERT_EQ(theirs.size(), 103u);
  gives_up_waiting saver;
  list_document doc = b;
  ASSERT_EQ(save_dictionary_pair(tpath("shared/x.dic"), doc, aff_b, saver).status, dic_file_status::ok);
  const auto saved_b = saved_alone(b, aff_b, "b");
  EXPECT_EQ(std::make_pair(read_bytes("shared/x.aff"), read_bytes("shared/x.dic")), saved_b);
  EXPECT_EQ(test_support::folder_names(shared), theirs);
  EXPECT_EQ(read_bytes("shared/x.aff.old100"), "theirs");
  other_user.kill_it();
}

// Where the disk takes no locks beside the pair, saves of one user started
// together still leave one save's whole pair.
TEST_F(DicSaveTurnsTest, SavesStillTakeTurnsWhereTheDiskTakesNoLocks) {
  load_both();
  const auto saved_a = saved_alone(a, aff_a, "a");
  const auto saved_b = saved_alone(b, aff_b, "b");
  const text_t target = tpath("out/x.dic");
  for (const size_t savers : {2u, 4u}) {
    for (int round = 0; round < 30; ++round) {
      SCOPED_TRACE(std::to_string(savers) + " saves, round " + std::to_string(round));
      std::vector<std::function<int()>> saves;
      for (size_t i = 0; i < savers; ++i) {
        saves.push_back([&, i] {
          file_inject_fault(file_fault::lock, 0, 1 << 20);
          return i % 2 ? save_in_child(b, aff_b, target) : save_in_child(a, aff_a, target);
        });
      }
      for (int code : test_support::run_together(saves)) ASSERT_EQ(code, 0);
      const auto on_disk = out_pair();
      ASSERT_TRUE(on_disk == saved_a || on_disk == saved_b);
      ASSERT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"x.aff", "x.dic"}));
    }
  }
}

}  // namespace
