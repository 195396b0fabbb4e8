// Line layout of DrawText, apart from any font: prefix characters, line ends and word breaks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

struct LaidOutLine {
  std::string text;     // the characters shown (Windows-1252), prefix marks removed
  int underlined = -1;  // index in text of the character a prefix underlines, or -1
  int width = 0;        // measured width of text
};

// The width in pixels of a Windows-1252 text in the font being laid out.
using TextMeasure = std::function<int(std::string_view)>;

// Splits text into the lines DrawText shows for a rectangle maxWidth pixels wide under flags
// (DT_SINGLELINE, DT_WORDBREAK, DT_NOPREFIX count). An empty text has no lines; a line end at
// the very end of the text adds none. Layout stops after maxLines lines (the lines that can be
// seen, when drawing into a clipped rectangle).
std::vector<LaidOutLine> LayOutDrawText(std::string_view text, int maxWidth, uint32_t flags,
                                        const TextMeasure& measure,
                                        size_t maxLines = static_cast<size_t>(-1));

}  // namespace folvane
