// Helpers of the text-file tests: work done in a child process, as a user that file permissions
// hold for, or under a file-size limit.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace folvane::testing {

// Runs body in a child process and returns its result (0..255), or -1 when the child did not end
// normally. unprivileged: a child of root gives up root first (to "nobody"), so that a
// read-only file or folder is one for it too; the folders it uses must be open to everyone.
inline int RunInChild(const std::function<int()>& body, bool unprivileged = false) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      _exit(250);
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Limits the size of the files the process writes; a write beyond it fails instead of ending
// the process.
inline void LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const struct rlimit limit = {bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace folvane::testing
