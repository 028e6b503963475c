// A command that runs out of memory ends with a message; the program and the
// command around it go on. Out of memory is injected by throwing what an
// allocation throws, so the tests hold under the sanitizers too.
#include "common/command_guard.h"

#include "common/file.h"
#include "common/long_job.h"

#include "tests/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class CommandGuardTest : public test_support::temp_folder_test {
 protected:
  CommandGuardTest() : temp_folder_test("vx_command_guard_test") {}
  void SetUp() override {
    temp_folder_test::SetUp();
    set_out_of_memory_reporter([this](text_view m) { messages_.emplace_back(m); });
  }
  void TearDown() override {
    set_out_of_memory_reporter(nullptr);
    long_job::step_hook = nullptr;
    file_close(-1);
    temp_folder_test::TearDown();
  }
  std::vector<text_t> messages_;
};

TEST_F(CommandGuardTest, OutOfMemoryEndsTheCommandWithTheMessage) {
  struct guard_case {
    const char* what;
    std::function<void()> command;
    bool finished;
  };
  const guard_case cases[] = {
      {"a command that finishes", [] {}, true},
      {"std::bad_alloc", [] { throw std::bad_alloc(); }, false},
      {"a size no container holds", [] { std::vector<int>().reserve(std::vector<int>().max_size() + 1); }, false},
      {"std::bad_array_new_length", [] { throw std::bad_array_new_length(); }, false},
  };
  for (const guard_case& c : cases) {
    SCOPED_TRACE(c.what);
    messages_.clear();
    EXPECT_EQ(run_guarded(c.command), c.finished);
    if (c.finished) {
      EXPECT_TRUE(messages_.empty());
    } else {
      ASSERT_EQ(messages_.size(), 1u);
      EXPECT_EQ(messages_[0], out_of_memory_message(u""));
      EXPECT_EQ(messages_[0].rfind(u"Not enough memory", 0), 0u);
    }
  }
}

TEST_F(CommandGuardTest, OtherFailuresAreNotTakenForOutOfMemory) {
  EXPECT_THROW(run_guarded([] { throw std::runtime_error("not memory"); }), std::runtime_error);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CommandGuardTest, TheMessageNamesTheFileTheCommandWasReading) {
  write_bytes("words.txt", "a\nb\n");
  EXPECT_FALSE(run_guarded([this] {
    ASSERT_EQ(file_open_read(1, tpath("words.txt")), 1);
    throw std::bad_alloc();
  }));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find(tpath("words.txt")), text_t::npos) << to_utf8(messages_[0]);
  // A later command that opens nothing does not name the old file.
  EXPECT_FALSE(run_guarded([] { throw std::bad_alloc(); }));
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].find(tpath("words.txt")), text_t::npos);
}

// A guarded step inside a guarded command (a button of a tool window) ends
// alone: the outer command goes on.
TEST_F(CommandGuardTest, AnInnerCommandEndsAloneAndTheOuterGoesOn) {
  bool outer_went_on = false;
  EXPECT_TRUE(run_guarded([&] {
    EXPECT_FALSE(run_guarded([] { throw std::bad_alloc(); }));
    outer_went_on = true;
  }));
  EXPECT_TRUE(outer_went_on);
  EXPECT_EQ(messages_.size(), 1u);
}

// A job left by out of memory ends as an abort: its timer goes and the
// status says "Aborted.".
TEST_F(CommandGuardTest, AJobLeftByOutOfMemoryEndsAborted) {
  headless_long_job_host host;
  int64_t steps = 0;
  long_job::step_hook = [&steps] {
    if (++steps == 3) throw std::bad_alloc();
  };
  EXPECT_FALSE(run_guarded([&host] {
    long_job job(host, u"Working...", 10, true);
    for (int i = 1; i <= 10; ++i) job.step(i);
    job.finish(u"");
  }));
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(host.running);
  EXPECT_EQ(host.ends, 1);
  EXPECT_EQ(host.status, T(LONG_JOB_ABORTED));
}

}  // namespace
