#include "text/text_search.h"

#include <algorithm>

#include "store/ansi_text.h"
#include "text/format_codes.h"
#include "text/laid_out_lines.h"

namespace folvane {

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string StripForSearch(std::string_view line, SearchStripState& state) {
  std::string out;
  out.reserve(line.size());
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c != '^' || i + 1 >= line.size()) {
      // Inside a link's target or hidden text nothing is kept; a label's '=' starts the target.
      if (state.hidden || state.linkTarget) {
        ++i;
        continue;
      }
      if (c == '=' && state.linkLabel) {
        state.linkLabel = false;
        state.linkTarget = true;
        ++i;
        continue;
      }
      out += c;
      ++i;
      continue;
    }
    const char letter = line[i + 1];
    if (state.hidden || state.linkTarget) {
      // Skipped through the closing code.
      if (state.hidden && letter == 'm') state.hidden = false;
      if (state.linkTarget && letter == 'l') state.linkTarget = false;
      i += 2;
      continue;
    }
    switch (letter) {
      case 'Z':
      case 'z': {
        size_t end = i + 2;
        while (end < line.size() && end < i + 8 && IsDigit(line[end])) ++end;
        i = end;
        break;
      }
      case '^':
        out += '^';
        i += 2;
        break;
      case 'L':
        state.linkLabel = true;
        i += 2;
        break;
      case 'l':
        state.linkLabel = false;
        i += 2;
        break;
      case 'M':
        state.hidden = true;
        i += 2;
        break;
      case 'B':
      case 'I':
      case 'R':
      case 'U':
      case 'X':
      case 'b':
      case 'c':
      case 'f':
      case 'g':
      case 'i':
      case 'm':
      case 'o':
      case 'p':
      case 'r':
      case 'u':
      case 'x':
        i += 2;
        break;
      default:
        if (CodeTakesNumber(letter)) {
          i = ScanCode(line, i + 1).end;
        } else {
          out += '^';  // no code: the caret and the letter stay
          ++i;
        }
        break;
    }
  }
  return out;
}

bool SearchLaidOutText(Reader_Rec& reader, std::string_view searchUpper,
                       TextSearchPosition& position) {
  if (searchUpper.empty()) {
    position.lineIndex = 0;
    return false;
  }
  int64_t read = 0;
  while (read < position.lineIndex && ReadNextLine(reader)) {
    if (read == 0 && position.lineLength == 0)
      position.lineLength = static_cast<int32_t>(reader.Line.size() + 2);
    ++read;
  }
  if (read < position.lineIndex) {
    position.lineIndex = 0;
    return false;
  }
  SearchStripState state;
  std::string previous;  // the end of the previous stripped line
  std::string line, junction;
  while (ReadNextLine(reader)) {
    if (read == 0 && position.lineLength == 0)
      position.lineLength = static_cast<int32_t>(reader.Line.size() + 2);
    ++read;
    line = StripForSearch(reader.Line, state);
    // The spaces that pad every laid-out line to one length are not text: without them a phrase
    // that runs over the break meets the next line's first word after one space.
    line.erase(line.find_last_not_of(' ') + 1);
    for (char& c : line) c = UpperAnsiChar(c);
    // The previous line's end, a space for the break, and this line: a match that begins before
    // the break is the first one, and belongs to the previous line.
    bool found = false, inPrevious = false;
    if (!previous.empty()) {
      junction = previous;
      junction += ' ';
      junction.append(line, 0, searchUpper.size());
      const size_t at = junction.find(searchUpper);
      if (at != std::string::npos && at <= previous.size()) {
        found = true;
        inPrevious = at < previous.size();
      }
    }
    if (!found) found = line.find(searchUpper) != std::string::npos;
    if (found) {
      position.lineIndex = static_cast<int32_t>(std::min<int64_t>(read - inPrevious, INT32_MAX));
      position.matchLineHeight = ReadLaidOutLine(reader.Line, 0, 0).height;
      return true;
    }
    const size_t keep = std::min(line.size(), searchUpper.size());
    previous.assign(line, line.size() - keep, keep);
  }
  position.lineIndex = 0;
  return false;
}

}  // namespace folvane
