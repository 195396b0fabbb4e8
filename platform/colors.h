// Colour references as publications store them.
#pragma once

#include <cstdint>
#include <span>

namespace folvane {

// 0x00BBGGRR, red in the low byte.
struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// System colour numbers of the classic desktop scheme.
enum SystemColor {
  kColorScrollBar = 0,
  kColorBackground = 1,
  kColorActiveCaption = 2,
  kColorInactiveCaption = 3,
  kColorMenu = 4,
  kColorWindow = 5,
  kColorWindowFrame = 6,
  kColorMenuText = 7,
  kColorWindowText = 8,
  kColorCaptionText = 9,
  kColorActiveBorder = 10,
  kColorInactiveBorder = 11,
  kColorAppWorkspace = 12,
  kColorHighlight = 13,
  kColorHighlightText = 14,
  kColorBtnFace = 15,
  kColorBtnShadow = 16,
  kColorGrayText = 17,
  kColorBtnText = 18,
  kColorInactiveCaptionText = 19,
  kColorBtnHighlight = 20,
  kColor3dDkShadow = 21,
  kColor3dLight = 22,
  kColorInfoText = 23,
  kColorInfoBk = 24,
};

Rgb SystemColorRgb(int index);  // black for numbers outside the table
// A colour reference to the colour drawn on a true-colour display: plain RGB; top byte 0x02
// (nearest palette colour) keeps its RGB; 0x80000000 + n is system colour n.
Rgb ColorRefToRgb(uint32_t colorRef);
// The same under a logical palette: top byte 0x02 takes the nearest entry (least squared
// distance, first of equals), top byte 0x01 the entry numbered by the low 16 bits (black when out
// of range). An empty palette behaves as the display without one: 0x02 keeps its RGB.
Rgb ColorRefToRgb(uint32_t colorRef, std::span<const Rgb> palette);
int NearestPaletteIndex(std::span<const Rgb> palette, Rgb color);  // -1 for an empty palette
inline uint32_t ToArgb(Rgb c) {
  return 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

}  // namespace folvane
