// The source form of formatted text cut into the tokens the layout places: one paragraph per
// line; with wrapping, the words of a paragraph (cut at runs of spaces) and then an empty token
// that ends it; without wrapping, the whole paragraph as one token. An empty paragraph gives one
// empty token.
#pragma once

#include <string>

#include "store/line_reader.h"

namespace folvane {

class SourceTokens {
 public:
  SourceTokens(Reader_Rec& reader, bool wrap) : reader_(reader), wrap_(wrap) {}
  // The next token; false when the source is exhausted.
  bool Next(std::string& token);
  // Whether a word of the current paragraph follows (not its end).
  bool MoreInParagraph() const { return inParagraph_ && position_ < paragraph_.size(); }

 private:
  Reader_Rec& reader_;
  bool wrap_;
  std::string paragraph_;
  size_t position_ = 0;
  bool inParagraph_ = false;  // its words are being handed out, its end not yet
};

}  // namespace folvane
