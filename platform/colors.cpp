#include "platform/colors.h"

namespace folvane {

Rgb SystemColorRgb(int index) {
  static const Rgb kClassic[] = {
      {192, 192, 192},  // scroll bar
      {0, 128, 128},    // desktop
      {0, 0, 128},      // active caption
      {128, 128, 128},  // inactive caption
      {192, 192, 192},  // menu
      {255, 255, 255},  // window
      {0, 0, 0},        // window frame
      {0, 0, 0},        // menu text
      {0, 0, 0},        // window text
      {255, 255, 255},  // caption text
      {192, 192, 192},  // active border
      {192, 192, 192},  // inactive border
      {128, 128, 128},  // application workspace
      {0, 0, 128},      // highlight
      {255, 255, 255},  // highlight text
      {192, 192, 192},  // button face
      {128, 128, 128},  // button shadow
      {128, 128, 128},  // grey text
      {0, 0, 0},        // button text
      {192, 192, 192},  // inactive caption text
      {255, 255, 255},  // button highlight
      {0, 0, 0},        // 3-D dark shadow
      {192, 192, 192},  // 3-D light
      {0, 0, 0},        // tooltip text
      {255, 255, 225},  // tooltip background
  };
  if (index < 0 || index >= static_cast<int>(sizeof kClassic / sizeof kClassic[0])) return {};
  return kClassic[index];
}

Rgb ColorRefToRgb(uint32_t colorRef) {
  if (colorRef & 0x80000000u) return SystemColorRgb(static_cast<int>(colorRef & 0xFFFFFF));
  return {static_cast<uint8_t>(colorRef & 0xFF), static_cast<uint8_t>((colorRef >> 8) & 0xFF),
          static_cast<uint8_t>((colorRef >> 16) & 0xFF)};
}

int NearestPaletteIndex(std::span<const Rgb> palette, Rgb color) {
  int best = -1;
  int bestDistance = 0;
  for (size_t i = 0; i < palette.size(); ++i) {
    int dr = palette[i].r - color.r, dg = palette[i].g - color.g, db = palette[i].b - color.b;
    int distance = dr * dr + dg * dg + db * db;
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

Rgb ColorRefToRgb(uint32_t colorRef, std::span<const Rgb> palette) {
  uint32_t kind = colorRef >> 24;
  if (kind == 0x01) {
    if (palette.empty()) return {};
    size_t index = colorRef & 0xFFFF;
    return index < palette.size() ? palette[index] : Rgb{};
  }
  Rgb rgb = ColorRefToRgb(colorRef);
  if (kind == 0x02 && !palette.empty()) return palette[NearestPaletteIndex(palette, rgb)];
  return rgb;
}

}  // namespace folvane
