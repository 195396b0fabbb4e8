// Internal to the canvas: pixel access, mix modes and raster operations, coverage masks and the
// painting of pen and brush pixels through the clip region. Not for use outside platform/canvas*.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace folvane {

// Publication coordinates are 32-bit; the classic platform kept 27 bits at most. Clamping keeps
// loops over outlines bounded and arithmetic free of overflow.
constexpr int kMaxCoord = 1 << 17;
inline int ClampCoord(int v) {
  return std::clamp(v, -kMaxCoord, kMaxCoord);
}

// Pixels are 0xAARRGGBB words; only the low 24 bits take part in raster operations.
constexpr uint32_t kRgbMask = 0x00FFFFFF;
constexpr uint32_t kOpaque = 0xFF000000;

// The result of mix mode rop2 (R2_*) for pen (or brush) pixel p on destination d.
inline uint32_t ApplyRop2(int rop2, uint32_t p, uint32_t d) {
  switch (rop2) {
    case R2_COPYPEN:
      return p | kOpaque;
    case R2_XORPEN:
      return ((p ^ d) & kRgbMask) | kOpaque;
    case R2_MASKPEN:
      return ((p & d) & kRgbMask) | kOpaque;
    default:
      break;
  }
  // Bit (P << 1 | D) of rop2 - 1 is the result for pen bit P and destination bit D.
  unsigned table = static_cast<unsigned>(rop2 - 1) & 0xF;
  uint32_t r = 0;
  if (table & 1) r |= ~p & ~d;
  if (table & 2) r |= ~p & d;
  if (table & 4) r |= p & ~d;
  if (table & 8) r |= p & d;
  return (r & kRgbMask) | kOpaque;
}

// The result of ternary raster operation byte rop for pattern p, source s and destination d.
inline uint32_t ApplyRop3(uint8_t rop, uint32_t p, uint32_t s, uint32_t d) {
  switch (rop) {
    case 0xCC:
      return s | kOpaque;
    case 0x88:
      return (s & d) | kOpaque;
    case 0x66:
      return ((s ^ d) & kRgbMask) | kOpaque;
    case 0xEE:
      return (s | d) | kOpaque;
    case 0xF0:
      return p | kOpaque;
    default:
      break;
  }
  uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!((rop >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return (r & kRgbMask) | kOpaque;
}

// The pixels a figure touches, over a box already limited to the image: kOn pixels take the pen
// (or brush), kGap pixels are the gaps of a dashed pen.
class CoverageMask {
 public:
  static constexpr uint8_t kNone = 0, kOn = 1, kGap = 2;
  explicit CoverageMask(const Rect& box)
      : box_(box.IsEmpty() ? Rect{} : box),
        cells_(static_cast<size_t>(box_.Width()) * static_cast<size_t>(box_.Height()), kNone) {}
  const Rect& Box() const { return box_; }
  void Set(int x, int y, uint8_t v) {
    if (box_.Contains(x, y)) cells_[Index(x, y)] = v;
  }
  // Sets the pixels left..right of row y (inclusive) that lie in the box.
  void SetSpan(int y, int left, int right, uint8_t v) {
    if (y < box_.top || y >= box_.bottom) return;
    left = std::max(left, box_.left);
    right = std::min(right, box_.right - 1);
    if (left > right) return;
    std::fill_n(cells_.begin() + static_cast<std::ptrdiff_t>(Index(left, y)), right - left + 1, v);
  }
  // Sets a pixel unless it is already kOn (a gap never hides a drawn dash).
  void Mark(int x, int y, uint8_t v) {
    if (!box_.Contains(x, y)) return;
    uint8_t& cell = cells_[Index(x, y)];
    if (cell != kOn) cell = v;
  }
  uint8_t Get(int x, int y) const { return box_.Contains(x, y) ? cells_[Index(x, y)] : kNone; }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y - box_.top) * static_cast<size_t>(box_.Width()) +
           static_cast<size_t>(x - box_.left);
  }
  Rect box_;
  std::vector<uint8_t> cells_;
};

inline bool IsDashed(PenStyle style) {
  return style >= PenStyle::kDash && style <= PenStyle::kDashDotDot;
}
// Whether a one-pixel pen of the style draws at dash position phase (solid styles always do).
bool DashOn(PenStyle style, int phase);
// A one-pixel Bresenham line from a towards b without b itself; phase advances by one a pixel.
void RasterThinLine(CoverageMask& mask, Point a, Point b, PenStyle style, int& phase);
// A solid line width pixels wide with round ends (centred on the pixel centres; an even width
// puts the extra pixel above and to the left).
void RasterWideLine(CoverageMask& mask, Point a, Point b, int width);
// The box of points grown by margin, limited to limit.
Rect PointsBox(std::span<const Point> points, int margin, const Rect& limit);

class CanvasRaster {
 public:
  explicit CanvasRaster(Canvas& canvas) : c_(canvas) {}

  Rect ImageRect() const { return {0, 0, c_.image_.width(), c_.image_.height()}; }
  uint32_t Argb(ColorRef color) const { return ToArgb(c_.Resolve(color)); }
  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(c_.image_.scanLine(y)); }
  const Canvas::State& State() const { return c_.state_; }
  Canvas::State& MutableState() { return c_.state_; }

  // Calls f(y, x0, x1) for every visible run [x0, x1) of r: inside the image and the clip.
  template <class F>
  void ForEachSpan(const Rect& r, F&& f) const {
    Rect box = Rect::Intersect(r, ImageRect());
    if (box.IsEmpty()) return;
    if (!c_.state_.clip) {
      for (int y = box.top; y < box.bottom; ++y) f(y, box.left, box.right);
      return;
    }
    for (const QRect& q : *c_.state_.clip) {
      Rect part = Rect::Intersect(box, Rect::FromSize(q.x(), q.y(), q.width(), q.height()));
      if (part.IsEmpty()) continue;
      for (int y = part.top; y < part.bottom; ++y) f(y, part.left, part.right);
    }
  }

  // The brush's colour at (x, y); false where a transparent gap leaves the pixel alone.
  bool BrushPixel(const Brush& brush, int x, int y, uint32_t& out) const;
  // Paints mask pixels: kOn in the pen colour, kGap in the background colour when the background
  // mode is opaque; through the mix mode.
  void PaintPen(const CoverageMask& mask);
  // Paints the brush on kOn pixels of mask through the mix mode.
  void PaintBrush(const CoverageMask& mask);
  // Paints the brush over r, through the mix mode or as a plain copy.
  void PaintBrushRect(const Rect& r, const Brush& brush, bool useMixMode);

 private:
  Canvas& c_;
};

}  // namespace folvane
