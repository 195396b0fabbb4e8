#include "store/text_file_edit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "store/io_errors.h"
#include "store/replace_file.h"
#include "store/text_file_lines.h"
#include "store/text_line_scan.h"

namespace folvane {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

enum class Opened { Yes, LockedElsewhere, Replaced, Failed };

class Descriptor {
 public:
  Descriptor() = default;
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

// Opens the file (made empty when it does not exist) and locks it against other writers.
Opened OpenLocked(const std::string& path, Descriptor& file) {
  file.Reset(open(path.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
  if (file.get() < 0) return Opened::Failed;
  struct stat opened;
  if (fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode)) return Opened::Failed;
  struct flock lock = {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;  // from 0 to the end, however far the file grows
  if (fcntl(file.get(), F_OFD_SETLK, &lock) != 0)
    return errno == EAGAIN || errno == EACCES ? Opened::LockedElsewhere : Opened::Failed;
  // An editor that held the lock may have renamed a new file over this one meanwhile: that one
  // is the file now.
  struct stat now;
  if (stat(path.c_str(), &now) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino)
    return Opened::Replaced;
  return Opened::Yes;
}

int WriteEmptyLines(int fd, int64_t count) {
  std::string block;
  for (int64_t i = 0; i < std::min<int64_t>(count, 32768); ++i) block += kLineEnd;
  for (; count > 0; count -= 32768) {
    const size_t lines = static_cast<size_t>(std::min<int64_t>(count, 32768));
    if (int code = WriteAllBytes(fd, std::string_view(block).substr(0, lines * 2))) return code;
  }
  return 0;
}

// Appends text and a line end in place; a line not written whole is cut off again.
int AppendLine(int fd, int64_t size, std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  if (lseek(fd, static_cast<off_t>(size), SEEK_SET) < 0) return ErrnoToIoCode(errno);
  const int code = WriteAllBytes(fd, line);
  if (code != 0 && ftruncate(fd, static_cast<off_t>(size)) != 0) return ErrnoToIoCode(errno);
  return code;
}

bool EndsWithLineEnd(int fd, int64_t size) {
  char tail[2];
  return size >= 2 && pread(fd, tail, 2, static_cast<off_t>(size - 2)) == 2 && tail[0] == '\r' &&
         tail[1] == '\n';
}

// The file changed by rewriting it whole beside itself (a link is followed to its file).
int Rewrite(const std::string& path, int fd, int64_t size, LineEdit edit, int64_t n,
            std::string_view text) {
  LineScan scan;
  if (int code = ScanLines(fd, n, false, scan)) return code;
  if (edit == LineEdit::Delete && !scan.Found) return 0;  // no line n: nothing changes
  const bool lastEnded = EndsWithLineEnd(fd, size);
  const auto writer = [&](int out) -> int {
    if (!scan.Found) {
      // Empty lines up to line n, then the text, or an empty line inserted before line n.
      const int64_t empty = edit == LineEdit::Write ? n - 1 - scan.Lines : n - scan.Lines + 1;
      if (int code = CopyBytes(fd, 0, size, out)) return code;
      // The last line gets the line end it lacked, then come the empty lines.
      if (int code = WriteEmptyLines(out, empty + (lastEnded ? 0 : 1))) return code;
      return edit == LineEdit::Write ? WriteAllBytes(out, std::string(text) + "\r\n") : 0;
    }
    if (int code = CopyBytes(fd, 0, scan.Start, out)) return code;
    if (edit != LineEdit::Delete) {
      const std::string line = edit == LineEdit::Write ? std::string(text) + "\r\n" : "\r\n";
      if (int code = WriteAllBytes(out, line)) return code;
    }
    const int64_t rest = edit == LineEdit::Insert ? scan.Start : scan.Next;
    if (int code = CopyBytes(fd, rest, size, out)) return code;
    // The last line gets the line end it lacked.
    return !lastEnded && rest < size ? WriteAllBytes(out, kLineEnd) : 0;
  };
  std::string target = path;
  if (char* real = realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  return ReplaceFileWith(target, writer);
}

}  // namespace

int EditTextFileLine(const std::string& path, LineEdit edit, int64_t n, std::string_view text,
                     const LineEditHooks& hooks) {
  Descriptor file;
  for (int attempt = 1;; ++attempt) {
    const Opened opened = OpenLocked(path, file);
    if (opened == Opened::Yes) break;
    // Only a lock held elsewhere can go away: other failures are not tried again.
    if (opened == Opened::Failed || attempt >= hooks.Retry.Attempts) return kErrAccessDenied;
    if (opened == Opened::LockedElsewhere) {
      if (hooks.ShowBusy) hooks.ShowBusy();
      if (hooks.Pause) hooks.Pause(hooks.Retry.IntervalMs);
    }
  }
  struct stat st;
  if (fstat(file.get(), &st) != 0) return ErrnoToIoCode(errno);
  if (st.st_size > kBusyEditSize && hooks.ShowBusy) hooks.ShowBusy();
  ForgetTextFileLines();
  if (n >= 1 && st.st_size > 0) return Rewrite(path, file.get(), st.st_size, edit, n, text);
  return AppendLine(file.get(), st.st_size, edit == LineEdit::Write ? text : std::string_view());
}

}  // namespace folvane
