// Saves of one thesaurus at the same moment, in processes of their own:
// they take turns, so the .idx on disk is always the one of the .dat beside
// it; a save killed between its renames while another waits is put right by
// the one that waited. And the files a load or save of a thesaurus makes
// stay beside it: the index of any name, never created through a link.
#include "editors/thesaurus/thesaurus_file.h"

#include "common/file.h"
#include "common/long_job.h"
#include "tests/test_support/saves_together.h"
#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

class ThesaurusSaveTurnsTest : public test_support::temp_folder_test {
 protected:
  ThesaurusSaveTurnsTest() : temp_folder_test("vx_thesaurus_turns_test") {}
  // A thesaurus of n entries whose head words start with stem.
  static list_document thesaurus_of(const std::string& stem, int n) {
    std::vector<text_t> entries;
    for (int i = 0; i < n; ++i) entries.push_back(from_utf8(stem + std::to_string(i) + "|1\n-|" + stem));
    list_document doc;
    doc.replace_all(std::move(entries), u"");
    return doc;
  }
  std::pair<std::string, std::string> saved_alone(const list_document& loaded, const std::string& name) {
    list_document doc = loaded;
    text_t encoding;
    headless_long_job_host host;
    EXPECT_EQ(save_thesaurus_pair(tpath(name + ".dat"), doc, encoding, host).status, thesaurus_file_status::ok);
    return {read_bytes(name + ".idx"), read_bytes(name + ".dat")};
  }
  std::pair<std::string, std::string> out_pair() const { return {read_bytes("out/t.idx"), read_bytes("out/t.dat")}; }
};

int save_in_child(list_document doc, const text_t& target) {
  text_t encoding;
  headless_long_job_host host;
  return static_cast<int>(save_thesaurus_pair(target, doc, encoding, host).status);
}

TEST_F(ThesaurusSaveTurnsTest, SavesStartedTogetherLeaveOneSavesWholePair) {
  ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
  const list_document a = thesaurus_of("alpha", 2000), b = thesaurus_of("b", 3001);
  const auto saved_a = saved_alone(a, "a"), saved_b = saved_alone(b, "b");
  const text_t target = tpath("out/t.dat");
  for (int round = 0; round < 80; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::vector<int> codes = test_support::run_together(
        {[&] { return save_in_child(a, target); }, [&] { return save_in_child(b, target); }});
    for (int code : codes) ASSERT_EQ(code, 0);
    const auto on_disk = out_pair();
    ASSERT_TRUE(on_disk == saved_a || on_disk == saved_b);
    ASSERT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"t.dat", "t.idx"}));
  }
}

TEST_F(ThesaurusSaveTurnsTest, ASaveKilledWhileAnotherWaitsIsPutRightByTheOneThatWaited) {
  ASSERT_EQ(mkdir(path("out").c_str(), 0700), 0);
  const list_document a = thesaurus_of("alpha", 200), b = thesaurus_of("b", 301);
  const auto saved_a = saved_alone(a, "a");
  const text_t target = tpath("out/t.dat");
  test_support::watched_child held, waiting;
  ASSERT_TRUE(held.start_held_at(commit_point::first_replaced, [&] { return save_in_child(b, target); }));
  ASSERT_TRUE(waiting.start_told_at_first_step([&] {
    list_document doc = a;
    text_t encoding;
    headless_long_job_host host;
    if (save_thesaurus_pair(target, doc, encoding, host).status != thesaurus_file_status::ok) return 1;
    return !host.messages.empty() && to_utf8(host.messages[0]).find("the save is finished now") != std::string::npos
               ? 0
               : 2;
  }));
  held.kill_it();
  EXPECT_EQ(waiting.wait(), 0);
  EXPECT_EQ(out_pair(), saved_a);
  EXPECT_EQ(test_support::folder_names(path("out")), (std::vector<std::string>{"t.dat", "t.idx"}));
}

// The index a load makes where there is none lies beside the .dat, and is
// never made through a link: a link to nothing at its name stays so.
TEST_F(ThesaurusSaveTurnsTest, TheIndexIsMadeBesideTheDatAndNeverThroughALink) {
  ASSERT_EQ(mkdir(path("th").c_str(), 0700), 0);
  write_bytes("th/v2", "UTF-8\nship|1\n-|boat\n");
  list_document doc;
  text_t encoding;
  headless_long_job_host host;
  ASSERT_EQ(load_thesaurus_pair(tpath("th/v2"), host, doc, encoding).status, thesaurus_file_status::ok);
  EXPECT_EQ(test_support::folder_names(path("th")), (std::vector<std::string>{"v2", "v2.idx"}));
  EXPECT_EQ(test_support::folder_names(dir_), std::vector<std::string>{"th"});
  ASSERT_EQ(save_thesaurus_pair(tpath("th/v2"), doc, encoding, host).status, thesaurus_file_status::ok);
  EXPECT_EQ(read_bytes("th/v2.idx"), "UTF-8\n1\nship|9\n");
  EXPECT_EQ(test_support::folder_names(dir_), std::vector<std::string>{"th"});

  write_bytes("w.dat", "UTF-8\nship|1\n-|boat\n");
  ASSERT_EQ(symlink(path("made-by-the-load").c_str(), path("w.idx").c_str()), 0);
  ASSERT_EQ(load_thesaurus_pair(tpath("w.dat"), host, doc, encoding).status, thesaurus_file_status::ok);
  struct stat st;
  EXPECT_NE(lstat(path("made-by-the-load").c_str(), &st), 0);
  ASSERT_EQ(lstat(path("w.idx").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

}  // namespace
