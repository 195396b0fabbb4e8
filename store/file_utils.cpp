#include "store/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <new>
#include <vector>

#include "store/ansi_text.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "store/replace_file.h"

namespace folvane {

namespace {

int LastIoCode() {
  return ErrnoToIoCode(errno);
}

// "C:", "C:\" or "C:/": a publication's drive root, which maps onto the program's directory.
bool IsDriveSpec(const std::string& path) {
  if (path.size() < 2 || path.size() > 3 || path[1] != ':') return false;
  char letter = UpperAnsiChar(path[0]);
  return letter >= 'A' && letter <= 'Z' && (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

std::string WithoutTrailingSeparator(std::string path) {
  if (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  return path;
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && lstat(path.c_str(), &st) == 0;
}

bool DirectoryExists(const std::string& path) {
  std::string p = path;
  if (p.find_first_of("*?") != std::string::npos) p = DirectoryPart(p);
  if (p.empty()) return false;
  if (IsDriveSpec(p)) return true;
  p = WithoutTrailingSeparator(p);
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int CreateDirectoryTree(const std::string& path, std::vector<std::string>* created) {
  std::string p = WithoutTrailingSeparator(path);
  // Nothing to create above a root, a drive or the current directory.
  if (p.empty() || p == "/" || IsDriveSpec(p) || DirectoryExists(p)) return 0;
  std::string parent = DirectoryPart(p);
  if (!parent.empty() && parent != p) {
    int code = CreateDirectoryTree(parent, created);
    if (code != 0) return code;
  }
  if (mkdir(p.c_str(), 0777) != 0) {
    int code = LastIoCode();
    // Someone else may have made it meanwhile: what counts is that it exists now.
    if (!DirectoryExists(p)) return code;
  } else if (created) {
    created->push_back(p);
  }
  return 0;
}

int DeleteFileRetry(const std::string& path, bool clearAttributes) {
  if (unlink(path.c_str()) == 0) return 0;
  int code = LastIoCode();
  if (code == kErrAccessDenied && clearAttributes) {
    if (chmod(path.c_str(), S_IRUSR | S_IWUSR) == 0 && unlink(path.c_str()) == 0) return 0;
    code = LastIoCode();
  }
  return code;
}

// A busy directory stays: changing the whole process's current directory to free it would pull
// it from under every other part of the player.
int RemoveDirectoryRetry(const std::string& path) {
  return rmdir(path.c_str()) == 0 ? 0 : LastIoCode();
}

int CopyFile(const std::string& source, const std::string& target) {
  struct stat src;
  if (stat(source.c_str(), &src) != 0) return LastIoCode();
  if (source == target) return kErrSamePath;
  // Another spelling of the same file, or a link to it, would be replaced by an empty copy.
  struct stat dst;
  if (stat(target.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino)
    return kErrSamePath;
  // A FIFO must not block the open; only a regular file is copied.
  const int in = open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (in < 0) return LastIoCode();
  if (fstat(in, &src) != 0 || !S_ISREG(src.st_mode)) {
    close(in);
    return kErrAccessDenied;
  }
  // The copy goes to a new file beside the destination and replaces it only when it is whole:
  // with the source's time stamps, then its permissions.
  const auto writer = [&](int out) {
    int64_t copied = 0;
    if (int code = CopyBytes(in, 0, -1, out, &copied)) return code;
    if (copied != src.st_size) return kErrSizeMismatch;
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    return futimens(out, times) == 0 ? 0 : LastIoCode();
  };
  const int code =
      ReplaceFileWith(target, writer, {.Mode = src.st_mode & 07777, .ApplyUmask = false});
  close(in);
  return code;
}

bool UniqueFileName(const std::string& directory, const std::string& extension, std::string& path) {
  for (int64_t n = 1; n <= INT_MAX; ++n) {
    std::string candidate = JoinPath(directory, ZeroPad(n, 8) + "." + extension);
    if (FileExists(candidate)) continue;
    int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;  // made by someone else since the test
      return false;
    }
    close(fd);
    path = candidate;
    return true;
  }
  return false;
}

}  // namespace folvane
