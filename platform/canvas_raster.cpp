// Painting pen and brush pixels through the clip region and the mix mode.
#include "platform/canvas_raster.h"

namespace folvane {

bool CanvasRaster::BrushPixel(const Brush& brush, int x, int y, uint32_t& out) const {
  const Canvas::State& s = c_.state_;
  // Pattern coordinates are the pixel's offset from the brush origin masked to 0..7, so patterns
  // repeat every 8 pixels and negative offsets wrap as well (x = -1 with origin 0 gives px = 7).
  int px = (x - s.brushOrigin.x) & 7, py = (y - s.brushOrigin.y) & 7;
  switch (brush.style) {
    case BrushStyle::kSolid:
      out = Argb(brush.color);
      return true;
    case BrushStyle::kHollow:
      return false;
    case BrushStyle::kColorPattern:
      out = Argb(brush.colors[py * 8 + px]);
      return true;
    case BrushStyle::kMonoPattern: {
      // A set bit in the row byte, read from its high bit (px = 0 tests 0x80), marks a background
      // pixel; a clear bit takes the text colour.
      bool background = (brush.pattern[py] >> (7 - px)) & 1;
      if (!background) {
        out = Argb(s.textColor);
        return true;
      }
      // Background pixels are skipped only when the brush opts in and the background mode is
      // transparent.
      if (brush.gapsFollowBackgroundMode && s.bkMode == BackgroundMode::kTransparent) return false;
      out = Argb(s.bkColor);
      return true;
    }
  }
  // A false result for any other style leaves the pixel untouched.
  return false;
}

void CanvasRaster::PaintPen(const CoverageMask& mask) {
  const Canvas::State& s = c_.state_;
  uint32_t pen = Argb(s.pen.color), gap = Argb(s.bkColor);
  bool opaqueGaps = s.bkMode == BackgroundMode::kOpaque;
  int rop = s.rop2;
  ForEachSpan(mask.Box(), [&](int y, int x0, int x1) {
    uint32_t* row = Row(y);
    for (int x = x0; x < x1; ++x) {
      uint8_t v = mask.Get(x, y);
      // kNone pixels are never written; kGap pixels are written only when the background mode is
      // opaque.
      if (v == CoverageMask::kOn)
        row[x] = ApplyRop2(rop, pen, row[x]);
      else if (v == CoverageMask::kGap && opaqueGaps)
        row[x] = ApplyRop2(rop, gap, row[x]);
    }
  });
}

void CanvasRaster::PaintBrush(const CoverageMask& mask) {
  const Canvas::State& s = c_.state_;
  if (s.brush.style == BrushStyle::kHollow) return;
  int rop = s.rop2;
  ForEachSpan(mask.Box(), [&](int y, int x0, int x1) {
    uint32_t* row = Row(y);
    uint32_t color;
    for (int x = x0; x < x1; ++x)
      if (mask.Get(x, y) == CoverageMask::kOn && BrushPixel(s.brush, x, y, color))
        row[x] = ApplyRop2(rop, color, row[x]);
  });
}

void CanvasRaster::PaintBrushRect(const Rect& r, const Brush& brush, bool useMixMode) {
  if (brush.style == BrushStyle::kHollow) return;
  // Without the mix mode every pixel is a plain copy, whatever rop2 holds.
  int rop = useMixMode ? c_.state_.rop2 : R2_COPYPEN;
  ForEachSpan(r, [&](int y, int x0, int x1) {
    uint32_t* row = Row(y);
    uint32_t color;
    // A solid brush copied plainly fills the whole run with one colour and skips the per-pixel
    // BrushPixel and ApplyRop2 calls.
    if (brush.style == BrushStyle::kSolid && rop == R2_COPYPEN) {
      std::fill(row + x0, row + x1, Argb(brush.color));
      return;
    }
    for (int x = x0; x < x1; ++x)
      if (BrushPixel(brush, x, y, color)) row[x] = ApplyRop2(rop, color, row[x]);
  });
}

}  // namespace folvane
