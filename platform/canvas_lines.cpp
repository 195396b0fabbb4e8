// Lines: MoveTo, LineTo and Polyline; the rasterisation of thin (dashed) and wide lines.
#include <cmath>
#include <cstdlib>

#include "platform/canvas_raster.h"

namespace folvane {

bool DashOn(PenStyle style, int phase) {
  // The cosmetic dash patterns of the classic platform, in pixels: on, off, on, off...
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  std::span<const int> runs;
  switch (style) {
    case PenStyle::kDash:
      runs = kDash;
      break;
    case PenStyle::kDot:
      runs = kDot;
      break;
    case PenStyle::kDashDot:
      runs = kDashDot;
      break;
    case PenStyle::kDashDotDot:
      runs = kDashDotDot;
      break;
    default:
      return true;
  }
  int total = 0;
  for (int r : runs) total += r;
  int pos = ((phase % total) + total) % total;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (pos < runs[i]) return i % 2 == 0;
    pos -= runs[i];
  }
  return true;
}

void RasterThinLine(CoverageMask& mask, Point a, Point b, PenStyle style, int& phase) {
  int64_t dx = std::abs(int64_t(b.x) - a.x), dy = std::abs(int64_t(b.y) - a.y);
  int sx = b.x >= a.x ? 1 : -1, sy = b.y >= a.y ? 1 : -1;
  bool xMajor = dx >= dy;
  int64_t major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
  // Where the line passes halfway between two pixels the upper (or left) one is lit, whatever
  // the direction (the diamond rule of the classic platform).
  int minorSign = xMajor ? sy : sx;
  int64_t tieBias = minorSign > 0 ? major - 1 : major;
  for (int64_t i = 0; i < major; ++i) {
    int64_t m = (2 * i * minor + tieBias) / (2 * major);
    int x = static_cast<int>(xMajor ? a.x + sx * i : a.x + sx * m);
    int y = static_cast<int>(xMajor ? a.y + sy * m : a.y + sy * i);
    mask.Mark(x, y, DashOn(style, phase) ? CoverageMask::kOn : CoverageMask::kGap);
    ++phase;
  }
}

void RasterWideLine(CoverageMask& mask, Point a, Point b, int width) {
  double shift = (width % 2 == 0) ? -0.5 : 0.0;
  double ax = a.x + shift, ay = a.y + shift, bx = b.x + shift, by = b.y + shift;
  double radius = width / 2.0, r2 = radius * radius;
  double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
  int reach = width / 2 + 1;
  Rect box = Rect::Intersect(mask.Box(),
                             Rect{std::min(a.x, b.x) - reach, std::min(a.y, b.y) - reach,
                                  std::max(a.x, b.x) + reach + 1, std::max(a.y, b.y) + reach + 1});
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      double t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      double ex = x - (ax + t * vx), ey = y - (ay + t * vy);
      if (ex * ex + ey * ey < r2) mask.Set(x, y, CoverageMask::kOn);
    }
  }
}

Rect PointsBox(std::span<const Point> points, int margin, const Rect& limit) {
  if (points.empty()) return {};
  Rect box{points[0].x, points[0].y, points[0].x + 1, points[0].y + 1};
  for (const Point& p : points) box = Rect::Union(box, Rect{p.x, p.y, p.x + 1, p.y + 1});
  return Rect::Intersect(box.Inflate(margin, margin), limit);
}

namespace {

Point Clamped(Point p) {
  return {ClampCoord(p.x), ClampCoord(p.y)};
}

// Draws connected lines with the current pen, each pixel once; phase is the dash position.
void Stroke(CanvasRaster& raster, std::span<const Point> points, int& phase) {
  const Pen& pen = raster.State().pen;
  if (pen.style == PenStyle::kNull || points.size() < 2) return;
  int width = std::max(1, pen.width);
  CoverageMask mask(PointsBox(points, width, raster.ImageRect()));
  for (size_t i = 1; i < points.size(); ++i) {
    if (width == 1)
      RasterThinLine(mask, points[i - 1], points[i], pen.style, phase);
    else
      RasterWideLine(mask, points[i - 1], points[i], width);
  }
  raster.PaintPen(mask);
}

}  // namespace

void Canvas::MoveTo(int x, int y) {
  state_.position = Clamped({x, y});
  state_.dashPhase = 0;
}

// The dash pattern runs on from the previous LineTo, as on the classic platform.
void Canvas::LineTo(int x, int y) {
  Point points[] = {state_.position, Clamped({x, y})};
  CanvasRaster raster(*this);
  Stroke(raster, points, state_.dashPhase);
  state_.position = points[1];
}

void Canvas::Polyline(std::span<const Point> input) {
  std::vector<Point> points;
  points.reserve(input.size());
  for (const Point& p : input) points.push_back(Clamped(p));
  CanvasRaster raster(*this);
  int phase = 0;
  Stroke(raster, points, phase);
}

}  // namespace folvane
