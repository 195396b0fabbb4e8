// Searching laid-out text for what a reader typed: each line stripped to the text a reader sees
// (codes, link targets and anchor names removed; link labels kept), compared without regard to
// case, a phrase allowed to run over a line break as one space.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "store/line_reader.h"

namespace folvane {

// Carried from line to line of one file: a link's target or hidden text may go on over a break.
struct SearchStripState {
  bool linkLabel = false;
  bool linkTarget = false;
  bool hidden = false;
};

// The line without its header, its codes, link targets and hidden text ("^^" leaves a caret;
// letters that are no code stay with their caret).
std::string StripForSearch(std::string_view line, SearchStripState& state);

// Where a search in a laid-out file stands.
struct TextSearchPosition {
  // Lines up to and including the line where the last match began; the search resumes after it.
  // 0: from the start (also after a search that reached the end without a match).
  int32_t lineIndex = 0;
  int32_t lineLength = 0;   // of the first line read, with its line end
  int matchLineHeight = 0;  // the header's height of the line being read at the match
};

// Searches the reader's lines after position.lineIndex for searchUpper (upper case). True at a
// match, with position updated; false at the end, with lineIndex 0.
bool SearchLaidOutText(Reader_Rec& reader, std::string_view searchUpper,
                       TextSearchPosition& position);

}  // namespace folvane
