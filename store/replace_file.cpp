/*
 * Replaces a file in one step. ReplaceFileWith makes a hidden temporary beside the target with
 * mkstemp, lets the writer fill it, sets its permissions, syncs it and renames it over the target.
 * ReplaceFileContents wraps WriteAllBytes as the writer, and CopyBytes serves writers that copy
 * from another descriptor. Each step returns an io_errors code, and any failure unlinks the
 * temporary.
 */
#include "store/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "store/io_errors.h"

namespace folvane {

namespace {

// The umask can only be read by setting it, so it is set to 0 and put straight back.
mode_t CurrentUmask() {
  mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

int WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A write that returns 0 made no progress and is reported as ENOSPC.
    if (n <= 0) return ErrnoToIoCode(n == 0 ? ENOSPC : errno);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int CopyBytes(int in, int64_t from, int64_t to, int fd, int64_t* copied) {
  constexpr size_t kBlock = 65528;
  int64_t done = 0;
  bool inKernel = true;  // copy_file_range where the file systems allow it
  std::vector<char> block;
  int code = 0;
  // With to < 0 the loop ends only when a read returns 0. Each call asks for at most 1 GiB: from 0
  // to 3,000,000,000 the first request is 1,073,741,824 bytes.
  while (to < 0 || from + done < to) {
    const size_t want =
        to < 0 ? (1u << 30) : static_cast<size_t>(std::min<int64_t>(to - from - done, 1 << 30));
    ssize_t n;
    if (inKernel) {
      off_t offset = static_cast<off_t>(from + done);
      n = copy_file_range(in, &offset, fd, nullptr, want, 0);
      // The fallback to pread is taken only before any byte has been copied, and the continue
      // repeats the same offset.
      if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL) &&
          done == 0) {
        inKernel = false;
        continue;
      }
    } else {
      if (block.empty()) block.resize(kBlock);
      n = pread(in, block.data(), std::min(want, kBlock), static_cast<off_t>(from + done));
      if (n > 0) code = WriteAllBytes(fd, {block.data(), static_cast<size_t>(n)});
      if (code != 0) break;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      code = ErrnoToIoCode(errno);
      break;
    }
    if (n == 0) {
      // Reaching the end is success only when no end offset was given.
      if (to >= 0) code = ErrnoToIoCode(EIO);  // the source ended before to
      break;
    }
    done += n;
  }
  if (copied) *copied = done;
  return code;
}

int ReplaceFileContents(const std::string& path, std::string_view bytes, mode_t mode) {
  return ReplaceFileWith(path, [bytes](int fd) { return WriteAllBytes(fd, bytes); },
                         {.Mode = mode});
}

int ReplaceFileWith(const std::string& path, const ContentsWriter& writer,
                    const ReplaceOptions& options) {
  // "/x" gives dir "/"; a bare "x" gives dir ".".
  std::string dir = ".", name = path;
  if (size_t slash = path.rfind('/'); slash != std::string::npos) {
    dir = slash == 0 ? "/" : path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  struct stat old;
  bool exists = stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return ErrnoToIoCode(EISDIR);
  const mode_t mode = options.Mode;
  mode_t permissions = mode == kKeepFileMode
                           ? (exists ? old.st_mode & 07777 : 0666 & ~CurrentUmask())
                           : mode & (options.ApplyUmask ? ~CurrentUmask() : 07777);

  // The temporary name keeps within the 255 bytes a folder entry may have.
  std::string temp = (dir == "/" ? "" : dir) + "/." + name.substr(0, 200) + ".XXXXXX";
  // mkstemp rewrites its template in place, so it needs a writable NUL-ended copy.
  std::vector<char> templ(temp.begin(), temp.end());
  templ.push_back('\0');
  int fd = mkstemp(templ.data());
  if (fd < 0) return ErrnoToIoCode(errno);
  temp = templ.data();
  int code = writer(fd);
  // mkstemp creates the file as 0600, so permissions are set after the writer. fsync comes before
  // the rename so the new name never points at unflushed data.
  if (code == 0 && (fchmod(fd, permissions) != 0 || fsync(fd) != 0)) code = ErrnoToIoCode(errno);
  if (close(fd) != 0 && code == 0) code = ErrnoToIoCode(errno);
  if (code == 0 && rename(temp.c_str(), path.c_str()) != 0) code = ErrnoToIoCode(errno);
  if (code != 0) unlink(temp.c_str());
  return code;
}

}  // namespace folvane
