// Finding a line of a text file without holding the file in memory: the text-file reading and
// editing share it. Lines end at CR LF (FindLineEnd), a last line without a line end counts.
#pragma once

#include <cstdint>
#include <string>

namespace folvane {

struct LineScan {
  int64_t Lines = 0;   // lines seen: up to the line asked for, or all of them
  bool Found = false;  // the line asked for exists
  // The line's bytes are [Start, End) without its line end; the next line begins at Next (End + 2,
  // or End for a last line without a line end).
  int64_t Start = 0, End = 0, Next = 0;
  std::string Text;  // the line's bytes, when asked for
};

// Reads the file open as fd from its start up to line n (n < 1: to its end, counting the lines).
// 0 or an error code.
int ScanLines(int fd, int64_t n, bool wantText, LineScan& scan);

}  // namespace folvane
