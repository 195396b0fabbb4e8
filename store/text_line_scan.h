// Going through the lines of a text file without holding the file in memory: the text-file
// reading and editing share it. Lines end at CR LF (FindLineEnd), a last line without a line end
// counts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace folvane {

// Called for each line: its bytes are [start, end) without the line end, the next line begins at
// next (end + 2, or end for a last line without a line end). Returns true to stop.
using LineVisitor = std::function<bool(int64_t start, int64_t end, int64_t next)>;

// Visits the lines of the file open as fd, from the line that begins at offset from on. 0 or an
// error code.
int ForEachLine(int fd, int64_t from, const LineVisitor& visit);

struct LineScan {
  int64_t Lines = 0;                     // lines seen: up to the line asked for, or all of them
  bool Found = false;                    // the line asked for exists
  int64_t Start = 0, End = 0, Next = 0;  // its place, as ForEachLine gives it
  std::string Text;                      // its bytes, when asked for
};

// Goes through the file open as fd from the line that begins at offset from, up to the n-th line
// from there (n < 1: to its end, counting the lines). 0 or an error code.
int ScanLines(int fd, int64_t n, bool wantText, LineScan& scan, int64_t from = 0);

}  // namespace folvane
