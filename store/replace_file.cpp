#include "store/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "store/io_errors.h"

namespace folvane {

namespace {

mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

int ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode) {
  std::string dir = ".", name = path;
  if (size_t slash = path.rfind('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  struct stat old;
  bool exists = stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return ErrnoToIoCode(EISDIR);
  mode_t permissions = mode == kKeepFileMode
                           ? (exists ? old.st_mode & 07777 : 0666 & ~CurrentUmask())
                           : mode & ~CurrentUmask();

  std::string temp = (dir == "/" ? "" : dir) + "/." + name + ".XXXXXX";
  std::vector<char> templ(temp.begin(), temp.end());
  templ.push_back('\0');
  int fd = mkstemp(templ.data());
  if (fd < 0) return ErrnoToIoCode(errno);
  temp = templ.data();
  bool ok = WriteAll(fd, bytes) && fchmod(fd, permissions) == 0 && fsync(fd) == 0;
  int err = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    unlink(temp.c_str());
    return ErrnoToIoCode(err);
  }
  return 0;
}

}  // namespace folvane
