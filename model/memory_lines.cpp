#include "model/memory_lines.h"

#include <algorithm>
#include <cstring>

namespace folvane {

size_t MemoryLineReader::FindCrLf() {
  size_t p = buffer_.find("\r\n", std::max(start_, scanned_));
  if (p == std::string::npos && !buffer_.empty()) scanned_ = buffer_.size() - 1;
  return p;
}

bool MemoryLineReader::Next(std::string_view& line) {
  size_t crlf = FindCrLf();
  while (crlf == std::string::npos && pos_ < text_.size() &&
         buffer_.size() - start_ + kBlockSize <= kBufferLimit) {
    // Drop what earlier calls returned (once per block), so the buffer stays bounded.
    buffer_.erase(0, start_);
    scanned_ = scanned_ > start_ ? scanned_ - start_ : 0;
    if (cutAt_ != std::string::npos) cutAt_ -= start_;
    start_ = 0;
    std::string_view block = text_.substr(pos_, kBlockSize);
    pos_ += block.size();
    if (const void* nul = std::memchr(block.data(), '\0', block.size())) {
      block = block.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - block.data()));
      cutAt_ = buffer_.size() + block.size();
    }
    buffer_.append(block);
    crlf = FindCrLf();
  }
  if (start_ == buffer_.size()) return false;
  std::string_view rest = std::string_view(buffer_).substr(start_);
  if (crlf == std::string::npos) {
    line = rest;
    start_ = buffer_.size();
  } else {
    line = rest.substr(0, crlf - start_);
    start_ = crlf + 2;
  }
  // The line that reaches the cut is the one that lost the rest of its block.
  if (cutAt_ != std::string::npos && cutAt_ <= start_) {
    ++nulCuts_;
    cutAt_ = std::string::npos;
  }
  scanned_ = start_;
  return true;
}

}  // namespace folvane
