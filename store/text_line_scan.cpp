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

}  // namespace

int ScanLines(int fd, int64_t n, bool wantText, LineScan& scan) {
  scan = {};
  const auto buffer = std::make_unique_for_overwrite<char[]>(kChunk);
  int64_t offset = 0;      // where the chunk read last begins in the file
  int64_t lineStart = 0;   // where the line being read begins
  bool pendingCr = false;  // the last chunk ended in a CR, which an LF may complete
  const auto collecting = [&] { return wantText && scan.Lines + 1 == n; };
  // Ends the line being read at end; true when it is the line asked for.
  const auto finish = [&](int64_t end, int64_t next) {
    ++scan.Lines;
    if (scan.Lines == n) {
      scan.Found = true;
      scan.Start = lineStart;
      scan.End = end;
      scan.Next = next;
    }
    lineStart = next;
    return scan.Found;
  };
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
      if (collecting()) scan.Text.pop_back();  // the CR collected belongs to the line end
      if (finish(offset - 1, offset + 1)) return 0;
      p = 1;
    }
    for (size_t end; (end = FindLineEnd(chunk, p)) != std::string_view::npos; p = end + 2) {
      if (collecting()) scan.Text.append(chunk.substr(p, end - p));
      if (finish(offset + static_cast<int64_t>(end), offset + static_cast<int64_t>(end) + 2))
        return 0;
    }
    if (collecting()) scan.Text.append(chunk.substr(p));
    pendingCr = p < chunk.size() && chunk.back() == '\r';
    offset += got;
  }
  if (offset > lineStart) finish(offset, offset);  // a last line without a line end
  return 0;
}

}  // namespace folvane
