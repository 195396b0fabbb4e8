// Bit-block and stretch transfers with ternary raster operations, and ScrollDC.
#include <cstdlib>

#include "platform/canvas_raster.h"

namespace folvane {

namespace {

struct Span1D {
  int start, length;  // pixels start .. start + length - 1
  bool mirrored;
};

Span1D Normalize(int origin, int extent) {
  return extent < 0 ? Span1D{origin + extent, -extent, true} : Span1D{origin, extent, false};
}

// The source pixels of a transfer, read once (the source may be the destination itself), with
// monochrome sources turned into the destination's background and text colours.
class SourcePixels {
 public:
  SourcePixels(const QImage& src, Rect area, uint32_t background, uint32_t foreground)
      : area_(area), valid_(Rect::Intersect(area, {0, 0, src.width(), src.height()})) {
    pixels_.assign(static_cast<size_t>(area.Width()) * area.Height(), 0);
    if (valid_.IsEmpty()) return;
    QImage::Format f = src.format();
    bool mono = f == QImage::Format_Mono || f == QImage::Format_MonoLSB;
    QImage converted;
    const QImage* image = &src;
    if (!mono && f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 &&
        f != QImage::Format_ARGB32_Premultiplied) {
      converted = src.copy(valid_.left, valid_.top, valid_.Width(), valid_.Height())
                      .convertToFormat(QImage::Format_RGB32);
      image = &converted;
    }
    int ox = image == &src ? 0 : valid_.left, oy = image == &src ? 0 : valid_.top;
    QList<QRgb> table = mono ? src.colorTable() : QList<QRgb>();
    for (int y = valid_.top; y < valid_.bottom; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(image->constScanLine(y - oy));
      for (int x = valid_.left; x < valid_.right; ++x) {
        uint32_t value;
        if (mono) {
          int index = image->pixelIndex(x, y);
          bool white = table.size() == 2 ? qGray(table[index]) >= 128 : index == 1;
          value = white ? background : foreground;
        } else {
          value = row[x - ox];
        }
        pixels_[Index(x, y)] = value;
      }
    }
  }
  bool Get(int x, int y, uint32_t& out) const {
    if (!valid_.Contains(x, y)) return false;
    out = pixels_[Index(x, y)];
    return true;
  }

 private:
  size_t Index(int x, int y) const {
    return static_cast<size_t>(y - area_.top) * area_.Width() + (x - area_.left);
  }
  Rect area_, valid_;
  std::vector<uint32_t> pixels_;
};

}  // namespace

void Canvas::BitBlt(int x, int y, int width, int height, const QImage* src, int srcX, int srcY,
                    uint32_t rop) {
  StretchBlt(x, y, width, height, src, srcX, srcY, width, height, rop);
}

void Canvas::StretchBlt(int x, int y, int width, int height, const QImage* src, int srcX, int srcY,
                        int srcWidth, int srcHeight, uint32_t rop) {
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  bool usesSource = ((code >> 2) ^ code) & 0x33;
  bool usesPattern = ((code >> 4) ^ code) & 0x0F;
  x = ClampCoord(x), y = ClampCoord(y), width = ClampCoord(width), height = ClampCoord(height);
  if (width == 0 || height == 0 || image_.isNull()) return;
  if (usesSource && (!src || src->isNull() || srcWidth == 0 || srcHeight == 0)) return;
  Span1D dx = Normalize(x, width), dy = Normalize(y, height);
  Span1D sx{0, 1, false}, sy{0, 1, false};
  std::optional<SourcePixels> source;
  CanvasRaster raster(*this);
  if (usesSource) {
    sx = Normalize(ClampCoord(srcX), ClampCoord(srcWidth));
    sy = Normalize(ClampCoord(srcY), ClampCoord(srcHeight));
    source.emplace(*src, Rect::FromSize(sx.start, sy.start, sx.length, sy.length),
                   raster.Argb(state_.bkColor), raster.Argb(state_.textColor));
  }
  bool mirrorX = dx.mirrored != sx.mirrored, mirrorY = dy.mirrored != sy.mirrored;
  uint32_t background = raster.Argb(state_.bkColor);
  raster.ForEachSpan(
      Rect::FromSize(dx.start, dy.start, dx.length, dy.length), [&](int row, int x0, int x1) {
        uint32_t* line = raster.Row(row);
        int64_t j = row - dy.start;
        int64_t sj = j * sy.length / dy.length;
        int srcRow = sy.start + static_cast<int>(mirrorY ? sy.length - 1 - sj : sj);
        for (int col = x0; col < x1; ++col) {
          uint32_t s = 0, p = 0;
          if (usesSource) {
            int64_t si = int64_t(col - dx.start) * sx.length / dx.length;
            int srcCol = sx.start + static_cast<int>(mirrorX ? sx.length - 1 - si : si);
            if (!source->Get(srcCol, srcRow, s)) continue;
          }
          if (usesPattern && state_.brush.style != BrushStyle::kHollow &&
              !raster.BrushPixel(state_.brush, col, row, p))
            p = background;
          line[col] = ApplyRop3(code, p, s, line[col]);
        }
      });
}

Rect Canvas::ScrollDC(int dx, int dy, const Rect& scroll, const Rect* clip) {
  CanvasRaster raster(*this);
  dx = ClampCoord(dx), dy = ClampCoord(dy);
  Rect limit = clip ? Rect::Intersect(*clip, raster.ImageRect())
                    : Rect::Intersect(scroll, raster.ImageRect());
  Rect area = Rect::Intersect(scroll, limit);
  if (area.IsEmpty()) return {};
  Rect moved = Rect::Intersect(area.Offset(dx, dy), limit);
  if (!moved.IsEmpty()) {
    SourcePixels source(image_, area, 0, 0);
    raster.ForEachSpan(moved, [&](int row, int x0, int x1) {
      uint32_t* line = raster.Row(row);
      uint32_t s;
      for (int col = x0; col < x1; ++col)
        if (source.Get(col - dx, row - dy, s)) line[col] = s;
    });
  }
  QRegion uncovered =
      QRegion(area.left, area.top, area.Width(), area.Height())
          .subtracted(QRegion(moved.left, moved.top, moved.Width(), moved.Height()));
  QRect b = uncovered.boundingRect();
  return b.isEmpty() ? Rect{} : Rect::FromSize(b.x(), b.y(), b.width(), b.height());
}

}  // namespace folvane
