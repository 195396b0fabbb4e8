// Bit-block and stretch transfers with ternary raster operations, and ScrollDC.
#include <cstdlib>
#include <cstring>

#include "platform/canvas_raster.h"

namespace folvane {

namespace {

// A one-dimensional run of pixels with a non-negative length; mirrored records that the extent was
// given negative.
struct Span1D {
  int start, length;  // pixels start .. start + length - 1
  bool mirrored;
};

// A negative extent counts back from origin: origin 10 with extent -4 gives pixels 6..9, mirrored.
Span1D Normalize(int origin, int extent) {
  return extent < 0 ? Span1D{origin + extent, -extent, true} : Span1D{origin, extent, false};
}

// The source pixels of a transfer, read once (the source may be the destination itself), with
// monochrome sources turned into the destination's background and text colours.
class SourcePixels {
 public:
  // The buffer covers all of area, but only pixels inside valid_ count; the zeros outside it are
  // never read through Get.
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
    // Formats other than mono and the three 32-bit ones were converted from a copy of the valid
    // part only, so that copy's rows and columns are offset by valid_'s top-left; the original
    // image needs no offset.
    int ox = image == &src ? 0 : valid_.left, oy = image == &src ? 0 : valid_.top;
    if (!mono) {  // rows of 32-bit pixels are copied whole
      for (int y = valid_.top; y < valid_.bottom; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(image->constScanLine(y - oy));
        std::memcpy(&pixels_[Index(valid_.left, y)], row + (valid_.left - ox),
                    static_cast<size_t>(valid_.Width()) * sizeof(uint32_t));
      }
      return;
    }
    QList<QRgb> table = src.colorTable();
    for (int y = valid_.top; y < valid_.bottom; ++y) {
      for (int x = valid_.left; x < valid_.right; ++x) {
        int index = src.pixelIndex(x, y);
        // With a two-entry colour table, white is decided by grey level (128 or more); otherwise
        // index 1 counts as white.
        bool white = table.size() == 2 ? qGray(table[index]) >= 128 : index == 1;
        pixels_[Index(x, y)] = white ? background : foreground;
      }
    }
  }
  // The row of pixels at y, from the area's left (y within the source image and the area).
  const uint32_t* Row(int y) const { return &pixels_[Index(area_.left, y)]; }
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

// A stretch with equal sizes maps each destination pixel to the source pixel at the same offset.
void Canvas::BitBlt(int x, int y, int width, int height, const QImage* src, int srcX, int srcY,
                    uint32_t rop) {
  StretchBlt(x, y, width, height, src, srcX, srcY, width, height, rop);
}

void Canvas::StretchBlt(int x, int y, int width, int height, const QImage* src, int srcX, int srcY,
                        int srcWidth, int srcHeight, uint32_t rop) {
  // Bits 16..23 of rop are the operation code; it reads the source (or pattern) when some result
  // bit differs from the one where only that input is flipped. For example 0xCC uses the source
  // but not the pattern, and 0xF0 uses the pattern only.
  uint8_t code = static_cast<uint8_t>(rop >> 16);
  bool usesSource = ((code >> 2) ^ code) & 0x33;
  bool usesPattern = ((code >> 4) ^ code) & 0x0F;
  x = ClampCoord(x), y = ClampCoord(y), width = ClampCoord(width), height = ClampCoord(height);
  if (width == 0 || height == 0 || image_.isNull()) return;
  // An operation that reads the source draws nothing without a non-empty one; pattern-only
  // operations such as PatBlt pass nullptr.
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
  // Exactly one negative extent, on the destination or the source, mirrors; two negative extents
  // cancel out.
  bool mirrorX = dx.mirrored != sx.mirrored, mirrorY = dy.mirrored != sy.mirrored;
  uint32_t background = raster.Argb(state_.bkColor);
  raster.ForEachSpan(
      Rect::FromSize(dx.start, dy.start, dx.length, dy.length), [&](int row, int x0, int x1) {
        uint32_t* line = raster.Row(row);
        int64_t j = row - dy.start;
        // Nearest-neighbour mapping by integer division: stretching 4 source rows over 8, row j
        // reads j * 4 / 8, so rows 0 and 1 both read source row 0.
        int64_t sj = j * sy.length / dy.length;
        int srcRow = sy.start + static_cast<int>(mirrorY ? sy.length - 1 - sj : sj);
        for (int col = x0; col < x1; ++col) {
          uint32_t s = 0, p = 0;
          if (usesSource) {
            int64_t si = int64_t(col - dx.start) * sx.length / dx.length;
            int srcCol = sx.start + static_cast<int>(mirrorX ? sx.length - 1 - si : si);
            if (!source->Get(srcCol, srcRow, s)) continue;
          }
          // A hollow brush leaves the pattern pixel at 0; when BrushPixel gives no pixel, the
          // background colour stands in.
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
  // The limit is clip when given, else scroll itself, cut to the image in both cases; only pixels
  // of scroll inside the limit move, and they land only inside it.
  Rect limit = clip ? Rect::Intersect(*clip, raster.ImageRect())
                    : Rect::Intersect(scroll, raster.ImageRect());
  Rect area = Rect::Intersect(scroll, limit);
  if (area.IsEmpty()) return {};
  // Scroll (0, 0, 100, 100) with dy = -10 moves to (0, -10, 100, 90), which the limit cuts to (0,
  // 0, 100, 90).
  Rect moved = Rect::Intersect(area.Offset(dx, dy), limit);
  if (!moved.IsEmpty()) {
    // Every pixel of moved comes from inside area, which lies in the image.
    if (!state_.clip || state_.clip->rectCount() == 1) {
      // One clip rectangle: rows are moved in place, each read before any row is written over
      // it (top down when moving up, bottom up when moving down).
      Rect span = moved;
      if (state_.clip) {
        const QRect c = state_.clip->boundingRect();
        span = Rect::Intersect(span, Rect::FromSize(c.x(), c.y(), c.width(), c.height()));
      }
      const size_t bytes = static_cast<size_t>(span.Width()) * sizeof(uint32_t);
      auto moveRow = [&](int row) {
        std::memmove(raster.Row(row) + span.left, raster.Row(row - dy) + (span.left - dx), bytes);
      };
      // dy = 0 also goes top down; memmove handles the overlap within one row when dx moves pixels
      // sideways.
      if (!span.IsEmpty() && dy <= 0)
        for (int row = span.top; row < span.bottom; ++row) moveRow(row);
      else if (!span.IsEmpty())
        for (int row = span.bottom - 1; row >= span.top; --row) moveRow(row);
    } else {
      // Several clip rectangles are written span by span, so the old pixels are copied first;
      // otherwise a span could read a row already overwritten.
      SourcePixels source(image_, area, 0, 0);  // the pixels as they were
      raster.ForEachSpan(moved, [&](int row, int x0, int x1) {
        std::memcpy(raster.Row(row) + x0, source.Row(row - dy) + (x0 - dx - area.left),
                    static_cast<size_t>(x1 - x0) * sizeof(uint32_t));
      });
    }
  }
  // The part of area that received no moved pixels is returned by its bounding box: scrolling (0,
  // 0, 100, 100) up by 10 leaves (0, 90, 100, 100).
  QRegion uncovered =
      QRegion(area.left, area.top, area.Width(), area.Height())
          .subtracted(QRegion(moved.left, moved.top, moved.Width(), moved.Height()));
  QRect b = uncovered.boundingRect();
  return b.isEmpty() ? Rect{} : Rect::FromSize(b.x(), b.y(), b.width(), b.height());
}

}  // namespace folvane
