// Text blocks: the texts of text objects and button captions. A block is split into lines at
// '|'; in publication text '^' marks the underlined letter and '&' shows as itself; "[name]"
// references are replaced by variable values when the block is drawn.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "page/render_context.h"
#include "platform/canvas.h"

namespace folvane {

// Align values of texts and buttons; any other value means left.
constexpr int kAlignCentre = 2;
constexpr int kAlignRight = 4;

// The text as the platform's text drawing expects it: every '&' but the last character doubled,
// every '^' but the last character turned into the underline prefix '&'; then, when the text
// holds '[', variable references substituted (no substitution when substitute is empty).
std::string PrepareDisplayText(std::string_view text, const TextSubstitution& substitute);

// The lines of a text: split at every '|' (two bars in a row give an empty line).
std::vector<std::string_view> SplitTextLines(std::string_view text);

// The font of a text block: face by name, size in points at 96 pixels per inch, style bits
// (only the low four count). Sizes are limited to what a screen can show.
FontSpec TextBlockFont(std::string_view face, int32_t size, uint8_t style);

struct TextBlockSize {
  int Width = 0;
  int Height = 0;
};

// Selects font and measures the block: the widest line (at least wrapWidth) and the sum of the
// line heights, each at least the height of "M".
TextBlockSize MeasureTextBlock(Canvas& surface, std::string_view text, const FontSpec& font,
                               int wrapWidth, bool wordWrap, const TextSubstitution& substitute);

struct TextBlock {
  int X = 0, Y = 0;  // top-left of the box (surface coordinates)
  int BoxWidth = 0, BoxHeight = 0;
  bool WordWrap = false;
  ColorRef Color = kBlack;
  FontSpec Font;
  std::string_view Text;
  int Align = 0;
};

// Draws the block in its box: centred vertically when it is lower than the box, else from the
// box top with its lines cut at the box bottom; aligned left, centred (2) or right (4).
void DrawTextBlock(Canvas& surface, const TextBlock& block, const TextSubstitution& substitute);

}  // namespace folvane
