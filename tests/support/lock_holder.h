// Another process holding a lock on a file (lockf, a POSIX record lock, taken by
// /usr/bin/python3) until it is released or the holder goes.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace folvane::testing {

class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);  // made before the fork: no allocation after it
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      execl("/usr/bin/python3", "python3", "-c",
            "import fcntl,os,sys,time\n"
            "f=open(sys.argv[1],'r+')\n"
            "fcntl.lockf(f,fcntl.LOCK_EX)\n"
            "os.write(int(sys.argv[2]),b'l')\n"
            "time.sleep(300)\n",
            path.c_str(), fd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char locked = 0;
    held_ = pid_ > 0 && read(fds[0], &locked, 1) == 1;
    close(fds[0]);
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // True once the lock is held.
  bool held() const { return held_; }
  void Release() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace folvane::testing
