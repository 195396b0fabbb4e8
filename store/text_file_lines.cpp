#include "store/text_file_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <vector>

#include "store/line_reader.h"
#include "store/text_line_scan.h"

namespace folvane {

namespace {

// Files up to this size are kept whole; larger ones are read from their start at every call.
constexpr off_t kKeptFileLimit = 16 << 20;
// How long after a file's time stamps its lines must have been read to be kept: file systems
// stamp files with a clock that ticks in milliseconds, or in whole seconds where the stamps have
// no fraction at all.
constexpr int64_t kStampTickNs = 20'000'000;
constexpr int64_t kCoarseStampTickNs = 2'000'000'000;

int64_t Nanoseconds(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct Identity {
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  int64_t Modified = 0, Changed = 0;  // nanoseconds
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

struct KeptLines {
  bool Valid = false;
  std::string Path;
  Identity Id;
  std::string Text;
  std::vector<uint32_t> Starts;  // where each line begins in Text
};

KeptLines& Kept() {
  static KeptLines kept;
  return kept;
}

// Opens a regular file for reading (a FIFO must not block the open): -1 otherwise.
int OpenRegularFile(const std::string& path, struct stat& st) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reads up to size bytes: what a file grows by while it is read waits for the next read.
bool ReadUpTo(int fd, size_t size, std::string& text) {
  text.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, text.data() + done, size - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  text.resize(done);
  return true;
}

// Reads the file open as fd into kept; false on a read error. Kept stays valid only when the file
// did not change while it was read and its stamps lie a tick before the read began.
bool Fill(KeptLines& kept, const std::string& path, int fd, const struct stat& st) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  kept.Valid = false;
  kept.Path = path;
  kept.Id = IdentityOf(st);
  kept.Starts.clear();
  if (!ReadUpTo(fd, static_cast<size_t>(st.st_size), kept.Text)) return false;
  const std::string_view text = kept.Text;
  for (size_t pos = 0; pos < text.size();) {
    kept.Starts.push_back(static_cast<uint32_t>(pos));
    const size_t end = FindLineEnd(text, pos);
    if (end == std::string_view::npos) break;
    pos = end + 2;
  }
  struct stat after;
  const bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
  const int64_t settled = Nanoseconds(now) - (coarse ? kCoarseStampTickNs : kStampTickNs);
  kept.Valid = fstat(fd, &after) == 0 && IdentityOf(after) == kept.Id &&
               kept.Text.size() == static_cast<size_t>(st.st_size) &&
               std::max(kept.Id.Modified, kept.Id.Changed) < settled;
  return true;
}

// The kept lines of the file at path, read now when they are not kept; nullptr when the file
// cannot be read. fd is left open for a file too large to keep (-1 otherwise).
const KeptLines* LinesOf(const std::string& path, int& largeFd) {
  largeFd = -1;
  KeptLines& kept = Kept();
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return nullptr;
  if (kept.Valid && kept.Path == path && kept.Id == IdentityOf(st)) return &kept;
  const int fd = OpenRegularFile(path, st);
  if (fd < 0) return nullptr;
  if (st.st_size > kKeptFileLimit) {
    largeFd = fd;
    return nullptr;
  }
  const bool read = Fill(kept, path, fd, st);
  close(fd);
  return read ? &kept : nullptr;
}

std::string_view LineOf(const KeptLines& kept, size_t index) {
  const std::string_view text = kept.Text;
  const size_t start = kept.Starts[index];
  const size_t end = FindLineEnd(text, start);
  return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

}  // namespace

std::optional<std::string> ReadTextFileLine(const std::string& path, int64_t n) {
  if (n < 1) return std::nullopt;
  int largeFd;
  if (const KeptLines* kept = LinesOf(path, largeFd)) {
    if (static_cast<uint64_t>(n) > kept->Starts.size()) return std::nullopt;
    return std::string(LineOf(*kept, static_cast<size_t>(n - 1)));
  }
  if (largeFd < 0) return std::nullopt;
  LineScan scan;
  const int code = ScanLines(largeFd, n, true, scan);
  close(largeFd);
  if (code != 0 || !scan.Found) return std::nullopt;
  return std::move(scan.Text);
}

int64_t CountTextFileLines(const std::string& path) {
  int largeFd;
  if (const KeptLines* kept = LinesOf(path, largeFd))
    return static_cast<int64_t>(kept->Starts.size());
  if (largeFd < 0) return 0;
  LineScan scan;
  const int code = ScanLines(largeFd, 0, false, scan);
  close(largeFd);
  return code == 0 ? scan.Lines : 0;
}

void ForgetTextFileLines() {
  KeptLines& kept = Kept();
  kept.Valid = false;
  kept.Text = {};
  kept.Starts = {};
}

}  // namespace folvane
