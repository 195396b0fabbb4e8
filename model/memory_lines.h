// Splits publication text held in memory into lines by the rules of the archive line reader:
// it takes the text in 2,048-byte blocks, drops the rest of a block after a NUL byte, ends lines
// only at CR LF, returns a last line without CR LF, and returns a line longer than about 30 KB
// in pieces (it stops filling once more than 30,720 bytes wait unreturned).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace folvane {

class MemoryLineReader {
 public:
  explicit MemoryLineReader(std::string_view text) : text_(text) {}
  // The next line, valid until the next call; false at the end.
  bool Next(std::string_view& line);
  // How many of the lines returned so far reached a point where a block lost its rest after a NUL
  // byte.
  size_t NulCuts() const { return nulCuts_; }

 private:
  static constexpr size_t kBlockSize = 2048;
  static constexpr size_t kBufferLimit = 32768;

  size_t FindCrLf();

  std::string_view text_;
  size_t pos_ = 0;      // the next block starts here
  std::string buffer_;  // bytes taken but not yet returned, from start_ on
  size_t start_ = 0;
  size_t nulCuts_ = 0;
  size_t cutAt_ = std::string::npos;  // where the last cut lies in buffer_, until a line reaches it
  size_t scanned_ = 0;                // no CR LF begins in [start_, scanned_)
};

}  // namespace folvane
