// Saves (or loads) of one pair run at the same moment in child processes,
// as two windows or two programs run them, and a save held at a known point
// of its commit until the test kills it. Nothing waits for a time: children
// are released together by the closing of one pipe, and a held child says
// where it stands through another.
#pragma once

#include "common/file.h"
#include "common/long_job.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace test_support {

// Runs every job in a child of its own, all started at once; returns each
// child's exit code (the job's return value; -1 when it did not end so).
inline std::vector<int> run_together(const std::vector<std::function<int()>>& jobs) {
  int start[2];
  if (pipe(start) != 0) return std::vector<int>(jobs.size(), -1);
  std::vector<pid_t> children;
  for (const auto& job : jobs) {
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      char c;
      while (read(start[0], &c, 1) > 0) {
      }
      _exit(job());
    }
    children.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // every child reads its end of the file at once
  std::vector<int> codes;
  for (const pid_t child : children) {
    int status = 0;
    codes.push_back(child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

// A child of the test's whose progress the test hears of: started, it runs
// its job until it reaches the point the test names, says so, and either
// stays there until the test kills it or goes on.
class watched_child {
 public:
  // Runs job in a child that stops for good at commit point `point`; the
  // child's exit code is what job returns.
  bool start_held_at(commit_point point, const std::function<int()>& job) {
    return start(job, [point](const std::function<void()>& reach) {
      file_set_commit_hook([reach, point](commit_point p) {
        if (p == point) reach();
      });
    }, true);
  }
  // Runs job in a child that goes on after its first long-job step (the wait
  // for a pair's turn is the first step of a save or load that meets one).
  bool start_told_at_first_step(const std::function<int()>& job) {
    return start(job, [](const std::function<void()>& reach) {
      long_job::step_hook = [reach, once = true]() mutable {
        if (once) reach();
        once = false;
      };
    }, false);
  }
  // Runs job in a child that stops for good where job calls the function it
  // is given (a question its host shows, say), until the test kills it.
  bool start_held_where(const std::function<int(const std::function<void()>& hold)>& job) {
    std::function<void()> hold;
    return start([&] { return job(hold); }, [&](const std::function<void()>& reach) { hold = reach; }, true);
  }
  // Waits for the child to end by itself: its exit code (-1 when killed).
  int wait() {
    int status = 0;
    const bool ended = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void kill_it() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
  ~watched_child() { kill_it(); }

 private:
  // arrange makes reach run where the child is to say it stands; with
  // stay, reach then waits there until the child is killed.
  bool start(const std::function<int()>& job, const std::function<void(const std::function<void()>&)>& arrange,
             bool stay) {
    int told[2];
    if (pipe(told) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      close(told[0]);
      const int out = told[1];
      arrange([out, stay] {
        const char c = 'x';
        (void)!::write(out, &c, 1);
        while (stay) pause();  // until killed
      });
      _exit(job());
    }
    close(told[1]);
    char c;
    const bool reached = read(told[0], &c, 1) == 1;
    close(told[0]);
    return reached;
  }
  pid_t pid_ = -1;
};

}  // namespace test_support
