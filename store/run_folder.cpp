#include "store/run_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "store/host_path.h"

namespace folvane {

namespace {

constexpr const char* kRunPrefix = "run.";
// The list of what a run made elsewhere: records "F DEVICE INODE PATH" and "D PATH", each ended by
// a NUL byte (a path may hold any other byte).
constexpr const char* kNotedFile = ".noted";

// A folder only the running user can change, reached without following a link.
bool IsPrivateFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Deletes what a run folder holds (files, and empty folders) and then the folder; never follows a
// link inside it.
void RemoveFolderAndFiles(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  if (DIR* d = fdopendir(fd)) {
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    for (const std::string& name : names)
      if (unlinkat(fd, name.c_str(), 0) != 0) unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    closedir(d);  // closes fd
  } else {
    close(fd);
  }
  rmdir(path.c_str());
}

// Removes what an abandoned run noted: its files while they are still the ones it wrote, then its
// folders, the last made first, when they are empty.
void RemoveNoted(const std::string& folder) {
  int fd = open(JoinPath(folder, kNotedFile).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  std::string text;
  char block[4096];
  for (ssize_t n; (n = read(fd, block, sizeof block)) > 0;)
    text.append(block, static_cast<size_t>(n));
  close(fd);
  std::vector<std::string> folders;
  for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos;
       start = end + 1) {
    const std::string record = text.substr(start, end - start);
    if (record.compare(0, 2, "D ") == 0) {
      folders.push_back(record.substr(2));
      continue;
    }
    unsigned long long device = 0, inode = 0;
    int pathAt = 0;
    if (std::sscanf(record.c_str(), "F %llu %llu %n", &device, &inode, &pathAt) != 2 || pathAt == 0)
      continue;
    const std::string path = record.substr(static_cast<size_t>(pathAt));
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device &&
        st.st_ino == inode)
      unlink(path.c_str());
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) rmdir(it->c_str());
}

// The process id in a run folder's name "run.PID.XXXXXX"; 0 when the name is not one.
pid_t RunFolderProcess(const std::string& name) {
  const std::string prefix = kRunPrefix;
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  const char* digits = name.c_str() + prefix.size();
  char* end = nullptr;
  long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '.' || pid <= 0) return 0;
  return static_cast<pid_t>(pid);
}

}  // namespace

std::string RunFoldersBase() {
  std::string base;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    base = JoinPath(runtime, "folvane");
  } else {
    const char* tmp = std::getenv("TMPDIR");
    base = JoinPath(tmp && tmp[0] == '/' ? tmp : "/tmp",
                    "folvane-" + std::to_string(static_cast<unsigned long>(geteuid())));
  }
  mkdir(base.c_str(), 0700);
  return IsPrivateFolder(base) ? base : std::string();
}

const std::string& RunFolder::Path() {
  if (!path_.empty()) return path_;
  const std::string base = RunFoldersBase();
  if (base.empty()) return path_;
  std::string pattern =
      JoinPath(base, kRunPrefix + std::to_string(static_cast<long>(getpid())) + ".XXXXXX");
  if (mkdtemp(pattern.data())) path_ = pattern;
  return path_;
}

bool RunFolder::NoteForRemoval(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || Path().empty()) return false;
  std::string record = S_ISDIR(st.st_mode) ? "D " + path
                                           : "F " + std::to_string(st.st_dev) + " " +
                                                 std::to_string(st.st_ino) + " " + path;
  record += '\0';
  int fd = open(JoinPath(path_, kNotedFile).c_str(),
                O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written =
      write(fd, record.data(), record.size()) == static_cast<ssize_t>(record.size());
  close(fd);
  return written;
}

void RunFolder::Remove() {
  if (path_.empty()) return;
  RemoveFolderAndFiles(path_);
  path_.clear();
}

void RemoveAbandonedRunFolders() {
  const std::string base = RunFoldersBase();
  if (base.empty()) return;
  DIR* d = opendir(base.c_str());
  if (!d) return;
  std::vector<std::string> abandoned;
  while (dirent* e = readdir(d)) {
    pid_t pid = RunFolderProcess(e->d_name);
    if (pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
      abandoned.push_back(JoinPath(base, e->d_name));
  }
  closedir(d);
  for (const std::string& path : abandoned) {
    RemoveNoted(path);
    RemoveFolderAndFiles(path);
  }
}

}  // namespace folvane
