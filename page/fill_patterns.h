// The fill patterns of page objects (numbers 2 to 48): 8 x 8 monochrome pictures drawn over a
// shape in a fill colour, opaque (background white) or transparent (background untouched).
#pragma once

#include <functional>
#include <optional>

#include "platform/canvas.h"

namespace folvane {

constexpr int kFirstFillPattern = 2;
constexpr int kLastFillPattern = 48;

// The rows of pattern number n (0 bits: pattern pixels, 1 bits: background); none outside 2..48.
std::optional<Pattern8x8> FillPatternRows(int patternNumber);

// The three pattern pictures as brushes (aligned to the canvas brush origin).
struct FillPatternBrushes {
  bool transparent = false;
  Brush pattern;  // pattern pixels black, background white
  Brush inverse;  // pattern pixels white, background black
  // Pattern pixels in the fill colour; background black when transparent, white when opaque.
  Brush colored;
};

// Prepares the brushes of a pattern in a colour; none for a number outside 2..48.
std::optional<FillPatternBrushes> PrepareFillPattern(int patternNumber, ColorRef color,
                                                     bool transparent);

// Draws the pattern over a shape. drawShape draws the shape with the canvas's current pen and
// brush (for example canvas.Rectangle(r)); it is called with no pen, once for an opaque pattern
// (the coloured brush copied) and twice for a transparent one (the pattern brush with R2_MASKPEN
// blackens the pattern pixels, then the coloured brush with R2_XORPEN colours them and leaves
// the rest unchanged). Afterwards the brush is hollow, the mix mode R2_COPYPEN and the pen null.
void DrawFillPatternPasses(Canvas& canvas, const FillPatternBrushes& brushes,
                           const std::function<void()>& drawShape);

}  // namespace folvane
