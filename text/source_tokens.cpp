/*
 * Hands out one token per call from a line reader: whole lines without wrapping, or with wrapping
 * each line's words followed by an empty token that ends the paragraph.
 */
#include "text/source_tokens.h"

#include <algorithm>

namespace folvane {

bool SourceTokens::Next(std::string& token) {
  token.clear();
  if (inParagraph_) {
    // Clearing inParagraph_ while handing out the empty end token makes the next call read a new
    // line.
    if (position_ >= paragraph_.size()) {
      inParagraph_ = false;  // the paragraph's end
      return true;
    }
    const size_t space = std::min(paragraph_.find(' ', position_), paragraph_.size());
    token.assign(paragraph_, position_, space - position_);
    // Skips the whole run of spaces. Example: in "ab  cd", after "ab" the position moves to 'c'.
    position_ = std::min(paragraph_.find_first_not_of(' ', space), paragraph_.size());
    return true;
  }
  if (!ReadNextLine(reader_)) return false;
  if (!wrap_) {
    token = reader_.Line;
    return true;
  }
  paragraph_ = reader_.Line;
  // NUL characters become spaces, so they separate words like spaces do.
  std::replace(paragraph_.begin(), paragraph_.end(), '\0', ' ');
  const size_t first = paragraph_.find_first_not_of(' ');
  if (first == std::string::npos) return true;  // an empty paragraph: its end alone
  paragraph_.erase(paragraph_.find_last_not_of(' ') + 1);
  position_ = first;
  inParagraph_ = true;
  // The recursive call hands out the first word right away.
  return Next(token);
}

}  // namespace folvane
