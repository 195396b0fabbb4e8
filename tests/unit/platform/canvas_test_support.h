// Small helpers for canvas tests: images of one colour and pixel reads as 0xRRGGBB.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace folvane::test {

inline QImage Filled(int width, int height, uint32_t rgb) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xFF000000u | rgb);
  return image;
}

inline uint32_t Px(const QImage& image, int x, int y) {
  return image.pixel(x, y) & 0xFFFFFF;
}

// Rows of the image area as text: '#' where the pixel equals ink, '.' elsewhere.
inline std::string Picture(const QImage& image, const Rect& r, uint32_t ink) {
  std::string out;
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) out += Px(image, x, y) == ink ? '#' : '.';
    out += '\n';
  }
  return out;
}

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;
constexpr uint32_t kWhiteRgb = 0xFFFFFF, kBlackRgb = 0;
// Colour references of the same colours (red in the low byte).
constexpr ColorRef kRedRef = 0x0000FF, kGreenRef = 0x00FF00, kBlueRef = 0xFF0000;

}  // namespace folvane::test
