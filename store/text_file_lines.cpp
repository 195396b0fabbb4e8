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

// Files up to this size are kept whole; of larger ones, where every kMarkEvery-th line begins.
constexpr off_t kKeptFileLimit = 16 << 20;
constexpr int64_t kMarkEvery = 64;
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
  bool Whole = false;  // Text holds the file
  std::string Text;
  std::vector<uint32_t> Starts;  // where each line begins in Text
  std::vector<int64_t> Marks;    // a larger file: where lines 1, 1 + kMarkEvery, ... begin
  int64_t Count = 0;             // lines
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

// Reads the lines of the file open as fd into kept (a large file's marks only); false on a read
// error. Kept stays valid only when the file did not change while it was read and its stamps lie
// a tick before the read began.
bool Fill(KeptLines& kept, const std::string& path, int fd, const struct stat& st) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  kept.Valid = false;
  kept.Path = path;
  kept.Id = IdentityOf(st);
  kept.Whole = st.st_size <= kKeptFileLimit;
  kept.Text.clear();
  kept.Starts.clear();
  kept.Marks.clear();
  kept.Count = 0;
  if (kept.Whole) {
    if (!ReadUpTo(fd, static_cast<size_t>(st.st_size), kept.Text)) return false;
    const std::string_view text = kept.Text;
    for (size_t pos = 0; pos < text.size();) {
      kept.Starts.push_back(static_cast<uint32_t>(pos));
      const size_t end = FindLineEnd(text, pos);
      if (end == std::string_view::npos) break;
      pos = end + 2;
    }
    kept.Count = static_cast<int64_t>(kept.Starts.size());
  } else {
    const int code = ForEachLine(fd, 0, [&](int64_t start, int64_t, int64_t) {
      if (kept.Count++ % kMarkEvery == 0) kept.Marks.push_back(start);
      return false;
    });
    if (code != 0) return false;
  }
  struct stat after;
  const bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
  const int64_t settled = Nanoseconds(now) - (coarse ? kCoarseStampTickNs : kStampTickNs);
  kept.Valid = fstat(fd, &after) == 0 && IdentityOf(after) == kept.Id &&
               (!kept.Whole || kept.Text.size() == static_cast<size_t>(st.st_size)) &&
               std::max(kept.Id.Modified, kept.Id.Changed) < settled;
  return true;
}

// The kept lines of the file at path, read now when they are not kept; nullptr when the file
// cannot be read. For a file too large to keep whole, fd is left open on it (-1 otherwise).
const KeptLines* LinesOf(const std::string& path, int& fd) {
  fd = -1;
  KeptLines& kept = Kept();
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return nullptr;
  bool known = kept.Valid && kept.Path == path && kept.Id == IdentityOf(st);
  if (!known || !kept.Whole) {
    fd = OpenRegularFile(path, st);
    if (fd < 0) return nullptr;
    known = known && kept.Id == IdentityOf(st);  // still the file the marks are of
  }
  if (!known && !Fill(kept, path, fd, st)) {
    close(fd);
    fd = -1;
    return nullptr;
  }
  if (kept.Whole && fd >= 0) {
    close(fd);
    fd = -1;
  }
  return &kept;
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
  int fd;
  const KeptLines* kept = LinesOf(path, fd);
  if (!kept || n > kept->Count) {
    if (fd >= 0) close(fd);
    return std::nullopt;
  }
  if (kept->Whole) return std::string(LineOf(*kept, static_cast<size_t>(n - 1)));
  // From the mark before the line.
  LineScan scan;
  const int64_t index = n - 1;
  const int code = ScanLines(fd, index % kMarkEvery + 1, true, scan,
                             kept->Marks[static_cast<size_t>(index / kMarkEvery)]);
  close(fd);
  if (code != 0 || !scan.Found) return std::nullopt;
  return std::move(scan.Text);
}

int64_t CountTextFileLines(const std::string& path) {
  int fd;
  const KeptLines* kept = LinesOf(path, fd);
  if (fd >= 0) close(fd);
  return kept ? kept->Count : 0;
}

void ForgetTextFileLines() {
  KeptLines& kept = Kept();
  kept.Valid = false;
  kept.Text = {};
  kept.Starts = {};
  kept.Marks = {};
}

}  // namespace folvane
