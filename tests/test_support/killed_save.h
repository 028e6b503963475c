// Runs a save in a child process that is killed (SIGKILL) at a known point:
// a point of the commit (common/file.h's commit hook), or the n-th step of
// its long job. Nothing depends on timing: the child kills itself there.
#pragma once

#include "common/file.h"
#include "common/long_job.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

namespace test_support {

// Where a save is killed: at_step > 0 the job's step of that number, else
// the commit point.
struct kill_point {
  commit_point point = commit_point::temporaries_complete;
  int64_t at_step = 0;
};

// "" when the child was killed there; otherwise what happened. With
// named_temporaries the child's file system is taken to have no unnamed
// files, so its temporaries carry names from the start.
inline std::string run_killed_at(kill_point where, bool named_temporaries, const std::function<void()>& save) {
  pid_t child = fork();
  if (child < 0) return "cannot fork";
  if (child == 0) {
    if (named_temporaries) file_inject_fault(file_fault::unnamed, 0, 1 << 20);
    if (where.at_step > 0) {
      long_job::step_hook = [where, seen = int64_t(0)]() mutable {
        if (++seen == where.at_step) raise(SIGKILL);
      };
    } else {
      file_set_commit_hook([where](commit_point p) {
        if (p == where.point) raise(SIGKILL);
      });
    }
    save();
    _exit(3);  // never killed: the point was not reached
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "lost the child";
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return "";
  return "the child ended with " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}

}  // namespace test_support
