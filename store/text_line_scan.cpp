#include "store/text_line_scan.h"

#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>

#include "store/io_errors.h"
#include "store/line_reader.h"

namespace folvane {

namespace {

constexpr size_t kChunk = 64 * 1024;

// Reads size bytes at offset into text: 0 or an error code (a file cut short meanwhile is a read
// error).
int ReadSpan(int fd, int64_t offset, size_t size, std::string& text) {
  text.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t got =
        pread(fd, text.data() + done, size - done, static_cast<off_t>(offset) + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return ErrnoToIoCode(got < 0 ? errno : EIO);
    done += static_cast<size_t>(got);
  }
  return 0;
}

}  // namespace

int ForEachLine(int fd, int64_t from, const LineVisitor& visit) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  int64_t offset = from;     // where the chunk read last begins in the file
  int64_t lineStart = from;  // where the line being read begins
  bool pendingCr = false;    // the last chunk ended in a CR, which an LF may complete
  for (;;) {
    const ssize_t got = pread(fd, buffer.get(), kChunk, static_cast<off_t>(offset));
    if (got < 0) {
      if (errno == EINTR) continue;
      return ErrnoToIoCode(errno);
    }
    if (got == 0) break;
    const std::string_view chunk(buffer.get(), static_cast<size_t>(got));
    size_t p = 0;
    if (pendingCr && chunk[0] == '\n') {
      if (visit(lineStart, offset - 1, offset + 1)) return 0;
      lineStart = offset + 1;
      p = 1;
    }
    for (size_t end; (end = FindLineEnd(chunk, p)) != std::string_view::npos; p = end + 2) {
      const int64_t at = offset + static_cast<int64_t>(end);
      if (visit(lineStart, at, at + 2)) return 0;
      lineStart = at + 2;
    }
    pendingCr = p < chunk.size() && chunk.back() == '\r';
    offset += got;
  }
  if (offset > lineStart) visit(lineStart, offset, offset);  // a last line without a line end
  return 0;
}

int ScanLines(int fd, int64_t n, bool wantText, LineScan& scan, int64_t from) {
  scan = {};
  const int code = ForEachLine(fd, from, [&](int64_t start, int64_t end, int64_t next) {
    if (++scan.Lines != n) return false;
    scan.Found = true;
    scan.Start = start;
    scan.End = end;
    scan.Next = next;
    return true;
  });
  if (code != 0 || !scan.Found || !wantText) return code;
  return ReadSpan(fd, scan.Start, static_cast<size_t>(scan.End - scan.Start), scan.Text);
}

}  // namespace folvane
