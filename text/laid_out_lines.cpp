#include "text/laid_out_lines.h"

#include <climits>

namespace folvane {

namespace {

constexpr size_t kHeaderLength = 8;  // "^Z", three digits of height, three of ascent

// The three-digit field of the header at position; anything else there gives the default.
int HeaderField(std::string_view header, size_t position, int fallback) {
  if (header.size() < position + 3) return fallback;
  int value = 0;
  for (char c : header.substr(position, 3)) {
    if (c < '0' || c > '9') return fallback;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

LaidOutLine ReadLaidOutLine(std::string_view line, int defaultHeight, int defaultAscent) {
  if (line.substr(0, 2) != "^Z") return {defaultHeight, defaultAscent, line};
  const std::string_view header = line.substr(0, kHeaderLength);
  return {HeaderField(header, 2, defaultHeight), HeaderField(header, 5, defaultAscent),
          line.substr(header.size())};
}

int64_t HeightOfLines(Reader_Rec& reader, int32_t first, int32_t count, int fallbackHeight,
                      int64_t limit) {
  if (count <= 0 || first < 0 || !ReadNextLine(reader)) return 0;
  const int64_t at = (static_cast<int64_t>(reader.Line.size()) + 2) * first;
  // The reader's offsets are 32-bit: a line beyond them is past the end.
  if (first > 0 &&
      (at > INT32_MAX || !SeekReader(reader, static_cast<int32_t>(at)) || !ReadNextLine(reader)))
    return 0;
  int64_t sum = ReadLaidOutLine(reader.Line, fallbackHeight, 0).height;
  for (int32_t n = 1; n < count && sum <= limit && ReadNextLine(reader); ++n)
    sum += ReadLaidOutLine(reader.Line, fallbackHeight, 0).height;
  return sum;
}

}  // namespace folvane
