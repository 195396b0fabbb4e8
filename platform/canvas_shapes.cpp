// Closed figures: Rectangle, RoundRect, Ellipse, Polygon; FillRect, FrameRect and InvertRect.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/canvas_raster.h"

namespace folvane {

namespace {

// A rectangle with corners rounded by quarter ellipses, over pixels x0..x1, y0..y1 (inclusive).
// Corner sizes of the whole width and height give an ellipse; sizes up to 1 a plain rectangle.
struct RoundedBox {
  int x0, y0, x1, y1, cornerWidth, cornerHeight;

  bool IsEmpty() const { return x1 < x0 || y1 < y0; }
  bool Inside(int x, int y) const {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    int ew = std::min(cornerWidth, x1 - x0 + 1), eh = std::min(cornerHeight, y1 - y0 + 1);
    if (ew <= 1 || eh <= 1) return true;
    double leftCentre = x0 + (ew - 1) / 2.0, rightCentre = x1 - (ew - 1) / 2.0;
    double topCentre = y0 + (eh - 1) / 2.0, bottomCentre = y1 - (eh - 1) / 2.0;
    double dx = x < leftCentre ? x - leftCentre : x > rightCentre ? x - rightCentre : 0.0;
    double dy = y < topCentre ? y - topCentre : y > bottomCentre ? y - bottomCentre : 0.0;
    if (dx == 0.0 || dy == 0.0) return true;
    double a = ew / 2.0, b = eh / 2.0;
    return (dx / a) * (dx / a) + (dy / b) * (dy / b) <= 1.0;
  }
  // The pixels of row y inside the figure, left..right; false when there are none. The figure is
  // convex and symmetric, so a row's inside pixels are one run that holds its middle column.
  bool RowSpan(int y, int& left, int& right) const {
    if (IsEmpty() || y < y0 || y > y1) return false;
    int mid = x0 + (x1 - x0) / 2;
    if (!Inside(mid, y)) {
      left = x0;
      while (left <= x1 && !Inside(left, y)) ++left;
      if (left > x1) return false;
      right = left;
      while (right < x1 && Inside(right + 1, y)) ++right;
      return true;
    }
    int lo = x0, hi = mid;  // the first inside column lies in lo..hi
    while (lo < hi) {
      int m = lo + (hi - lo) / 2;
      if (Inside(m, y))
        hi = m;
      else
        lo = m + 1;
    }
    left = lo;
    lo = mid, hi = x1;  // the last inside column lies in lo..hi
    while (lo < hi) {
      int m = lo + (hi - lo + 1) / 2;
      if (Inside(m, y))
        lo = m;
      else
        hi = m - 1;
    }
    right = lo;
    return true;
  }
  RoundedBox Shrunk(int by) const {
    return {x0 + by, y0 + by, x1 - by, y1 - by, cornerWidth - 2 * by, cornerHeight - 2 * by};
  }
  Rect Bounds() const { return {x0, y0, x1 + 1, y1 + 1}; }
};

struct Normalized {
  int left, top, right, bottom;
};

Normalized Normalize(int l, int t, int r, int b) {
  l = ClampCoord(l), t = ClampCoord(t), r = ClampCoord(r), b = ClampCoord(b);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  return {l, t, r, b};
}

// The one-pixel outline of a figure: its pixels with a side neighbour outside. A dashed style is
// laid along the outline counter-clockwise from the rightmost point.
void MarkThinOutline(CoverageMask& pen, const RoundedBox& box, PenStyle style) {
  const Rect& area = pen.Box();
  std::vector<Point> outline;
  // Row spans from the row above the area to the row below it.
  struct Span {
    bool any;
    int left, right;
  };
  std::vector<Span> spans;
  for (int y = area.top - 1; y <= area.bottom; ++y) {
    Span span{};
    span.any = box.RowSpan(y, span.left, span.right);
    spans.push_back(span);
  }
  for (int y = area.top; y < area.bottom; ++y) {
    const Span& row = spans[static_cast<size_t>(y - area.top + 1)];
    if (!row.any) continue;
    const Span& above = spans[static_cast<size_t>(y - area.top)];
    const Span& below = spans[static_cast<size_t>(y - area.top + 2)];
    // Pixels whose four neighbours are all inside are not on the outline.
    int innerLeft = row.left + 1, innerRight = row.right - 1;
    if (above.any && below.any) {
      innerLeft = std::max({innerLeft, above.left, below.left});
      innerRight = std::min({innerRight, above.right, below.right});
    } else {
      innerLeft = 1, innerRight = 0;
    }
    for (int x = std::max(row.left, area.left); x <= std::min(row.right, area.right - 1); ++x)
      if (x < innerLeft || x > innerRight) outline.push_back({x, y});
  }
  if (!IsDashed(style)) {
    for (const Point& p : outline) pen.Set(p.x, p.y, CoverageMask::kOn);
    return;
  }
  double cx = (box.x0 + box.x1) / 2.0, cy = (box.y0 + box.y1) / 2.0;
  auto angle = [&](const Point& p) {
    double a = std::atan2(cy - p.y, p.x - cx);
    return a < 0 ? a + 2 * std::numbers::pi : a;
  };
  std::stable_sort(outline.begin(), outline.end(),
                   [&](const Point& a, const Point& b) { return angle(a) < angle(b); });
  for (size_t i = 0; i < outline.size(); ++i)
    pen.Set(outline[i].x, outline[i].y,
            DashOn(style, static_cast<int>(i)) ? CoverageMask::kOn : CoverageMask::kGap);
}

// Rectangle, RoundRect and Ellipse: the brush fills the inside, the pen draws the outline.
void DrawFigure(Canvas& canvas, int l, int t, int r, int b, int cornerWidth, int cornerHeight) {
  CanvasRaster raster(canvas);
  const Pen& pen = raster.State().pen;
  Rect image = raster.ImageRect();
  Normalized n = Normalize(l, t, r, b);
  if (pen.style == PenStyle::kNull) {
    // Without a pen the figure is one pixel smaller on the right and bottom.
    RoundedBox fill{n.left, n.top, n.right - 2, n.bottom - 2, cornerWidth, cornerHeight};
    if (fill.IsEmpty()) return;
    CoverageMask mask(Rect::Intersect(fill.Bounds(), image));
    for (int y = mask.Box().top, l, r; y < mask.Box().bottom; ++y)
      if (fill.RowSpan(y, l, r)) mask.SetSpan(y, l, r, CoverageMask::kOn);
    raster.PaintBrush(mask);
    return;
  }
  int width = std::max(1, pen.width);
  RoundedBox outer{n.left, n.top, n.right - 1, n.bottom - 1, cornerWidth, cornerHeight};
  if (width > 1 && pen.style != PenStyle::kInsideFrame) {
    // A wide pen is centred on the one-pixel outline.
    int half = width / 2;
    outer = {
        outer.x0 - half, outer.y0 - half, outer.x1 - half + width - 1, outer.y1 - half + width - 1,
        cornerWidth,     cornerHeight};
  }
  if (outer.IsEmpty()) return;
  Rect area = Rect::Intersect(outer.Bounds(), image);
  CoverageMask penMask(area), brushMask(area);
  if (width == 1) {
    MarkThinOutline(penMask, outer, pen.style);
    for (int y = area.top, l, r; y < area.bottom; ++y)
      if (outer.RowSpan(y, l, r))
        for (int x = std::max(l, area.left); x <= std::min(r, area.right - 1); ++x)
          if (penMask.Get(x, y) == CoverageMask::kNone) brushMask.Set(x, y, CoverageMask::kOn);
  } else {
    RoundedBox inner = outer.Shrunk(width);
    for (int y = area.top, l, r; y < area.bottom; ++y) {
      if (!outer.RowSpan(y, l, r)) continue;
      int il, ir;
      if (inner.RowSpan(y, il, ir)) {
        brushMask.SetSpan(y, il, ir, CoverageMask::kOn);
        penMask.SetSpan(y, l, il - 1, CoverageMask::kOn);
        penMask.SetSpan(y, ir + 1, r, CoverageMask::kOn);
      } else {
        penMask.SetSpan(y, l, r, CoverageMask::kOn);
      }
    }
  }
  raster.PaintBrush(brushMask);
  raster.PaintPen(penMask);
}

}  // namespace

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  const Pen& pen = state_.pen;
  if (pen.width > 1 || !IsDashed(pen.style)) {
    DrawFigure(*this, left, top, right, bottom, 0, 0);
    return;
  }
  // A dashed frame follows the outline from the bottom-right corner: left along the bottom, up
  // the left side, right along the top and down the right side.
  CanvasRaster raster(*this);
  Normalized n = Normalize(left, top, right, bottom);
  if (n.right <= n.left || n.bottom <= n.top) return;
  raster.PaintBrushRect({n.left + 1, n.top + 1, n.right - 1, n.bottom - 1}, state_.brush, true);
  CoverageMask mask(Rect::Intersect({n.left, n.top, n.right, n.bottom}, raster.ImageRect()));
  Point corners[] = {{n.right - 1, n.bottom - 1},
                     {n.left, n.bottom - 1},
                     {n.left, n.top},
                     {n.right - 1, n.top},
                     {n.right - 1, n.bottom - 1}};
  int phase = 0;
  for (int i = 1; i < 5; ++i) RasterThinLine(mask, corners[i - 1], corners[i], pen.style, phase);
  if (n.right - n.left == 1 && n.bottom - n.top == 1) mask.Mark(n.left, n.top, CoverageMask::kOn);
  raster.PaintPen(mask);
}

void Canvas::RoundRect(int left, int top, int right, int bottom, int ellipseWidth,
                       int ellipseHeight) {
  DrawFigure(*this, left, top, right, bottom, std::max(0, ellipseWidth),
             std::max(0, ellipseHeight));
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  Normalized n = Normalize(left, top, right, bottom);
  // Corners as large as the figure make it an ellipse; the null-pen case shrinks them with it.
  int w = n.right - n.left, h = n.bottom - n.top;
  if (state_.pen.style == PenStyle::kNull) --w, --h;
  if (state_.pen.width > 1 && state_.pen.style != PenStyle::kInsideFrame &&
      state_.pen.style != PenStyle::kNull)
    w += state_.pen.width - 1, h += state_.pen.width - 1;
  DrawFigure(*this, n.left, n.top, n.right, n.bottom, std::max(w, 2), std::max(h, 2));
}

void Canvas::Polygon(std::span<const Point> input) {
  if (input.size() < 2) return;
  std::vector<Point> points;
  for (const Point& p : input) points.push_back({ClampCoord(p.x), ClampCoord(p.y)});
  CanvasRaster raster(*this);
  int width = std::max(1, state_.pen.width);
  Rect area = PointsBox(points, width, raster.ImageRect());
  CoverageMask penMask(area), brushMask(area);
  if (state_.pen.style != PenStyle::kNull) {
    std::vector<Point> closed = points;
    closed.push_back(points.front());
    int phase = 0;
    for (size_t i = 1; i < closed.size(); ++i) {
      if (width == 1)
        RasterThinLine(penMask, closed[i - 1], closed[i], state_.pen.style, phase);
      else
        RasterWideLine(penMask, closed[i - 1], closed[i], width);
    }
  }
  // Alternate filling sampled at pixel centres.
  std::vector<double> crossings;
  for (int y = area.top; y < area.bottom; ++y) {
    double yc = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const Point& a = points[i];
      const Point& b = points[(i + 1) % points.size()];
      if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
        crossings.push_back(a.x + (yc - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      int from = std::max(area.left, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      int to = std::min(area.right, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)));
      for (int x = from; x < to; ++x)
        if (penMask.Get(x, y) == CoverageMask::kNone) brushMask.Set(x, y, CoverageMask::kOn);
    }
  }
  raster.PaintBrush(brushMask);
  raster.PaintPen(penMask);
}

void Canvas::FillRect(const Rect& r, const Brush& brush) {
  CanvasRaster(*this).PaintBrushRect(r, brush, false);
}

void Canvas::FrameRect(const Rect& r, const Brush& brush) {
  if (r.IsEmpty()) return;
  CanvasRaster raster(*this);
  raster.PaintBrushRect({r.left, r.top, r.right, r.top + 1}, brush, false);
  raster.PaintBrushRect({r.left, r.bottom - 1, r.right, r.bottom}, brush, false);
  raster.PaintBrushRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush, false);
  raster.PaintBrushRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush, false);
}

void Canvas::InvertRect(const Rect& r) {
  CanvasRaster raster(*this);
  raster.ForEachSpan(r, [&](int y, int x0, int x1) {
    uint32_t* row = raster.Row(y);
    for (int x = x0; x < x1; ++x) row[x] ^= kRgbMask;
  });
}

}  // namespace folvane
