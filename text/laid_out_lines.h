// Reading laid-out text files: each line's "^Z" header (its height and ascent), and the heights
// of a run of lines reached by the fixed line length. Drawing, Find and the windows that show a
// found line all read headers this one way.
#pragma once

#include <cstdint>
#include <string_view>

#include "store/line_reader.h"

namespace folvane {

struct LaidOutLine {
  int height = 0, ascent = 0;
  std::string_view text;  // after the header
};

// A line opened by "^Z" gives its first eight characters to the header, whatever they hold; a
// field that is not three digits takes the default, as a line without a header does.
LaidOutLine ReadLaidOutLine(std::string_view line, int defaultHeight, int defaultAscent);

// The heights of count lines from line first (from 0) of a reader just opened added up, reached
// by seeking with the length of the file's first line; lines without a header count fallbackHeight.
// Stops once the sum passes limit: beyond it the exact sum does not matter to a caller fitting
// lines into an area.
int64_t HeightOfLines(Reader_Rec& reader, int32_t first, int32_t count, int fallbackHeight,
                      int64_t limit);

}  // namespace folvane
