// Canvas construction, drawing state, palette, saved states and the clip region.
#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/canvas_raster.h"

namespace folvane {

Rect Rect::Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // An overlap that is empty in either direction, e.g. a={0,0,10,10} and b={20,0,30,10} giving
  // left 20 and right 10, collapses to the all-zero Rect rather than keeping inverted coordinates.
  return r.IsEmpty() ? Rect{} : r;
}

Rect Rect::Union(const Rect& a, const Rect& b) {
  // When both are empty the result is the all-zero Rect, not b's degenerate coordinates.
  if (a.IsEmpty()) return b.IsEmpty() ? Rect{} : b;
  if (b.IsEmpty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// For example, 10 points gives 10 * 96 / 72 = 13.33, rounded to 13 and stored as -13, a character
// height in pixels.
FontSpec FontSpec::FromPointSize(const std::string& face, int points, int styleBits) {
  FontSpec f;
  f.face = face;
  // The classic MulDiv(points, 96, 72), rounded half away from zero.
  f.height = -static_cast<int>(std::lround(points * double(kScreenPixelsPerInch) / 72.0));
  f.bold = styleBits & 1;
  f.italic = styleBits & 2;
  f.underline = styleBits & 4;
  f.strikeOut = styleBits & 8;
  return f;
}

namespace {

bool Is32Bit(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
         f == QImage::Format_ARGB32_Premultiplied;
}

QRect ToQRect(const Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace

Canvas::Canvas(QImage& image) : image_(image) {
  // SetPixel and GetPixel read each pixel as one uint32_t, so any other format is first converted
  // to RGB32; a null image is left as it is.
  if (!image_.isNull() && !Is32Bit(image_.format()))
    image_ = image_.convertToFormat(QImage::Format_RGB32);
  MakeQFont();
}

void Canvas::SetFont(const FontSpec& font) {
  // An unchanged font skips rebuilding the Qt font, which costs a face lookup and metric
  // measurements.
  if (font == state_.font) return;
  state_.font = font;
  MakeQFont();
}

void Canvas::SetPalette(std::span<const Rgb> entries) {
  state_.palette.assign(entries.begin(), entries.end());
}

void Canvas::ClearPalette() {
  state_.palette.clear();
}

Rgb Canvas::Resolve(ColorRef color) const {
  return ColorRefToRgb(color, state_.palette);
}

void Canvas::SaveState() {
  saved_.push_back(state_);
}

void Canvas::RestoreState() {
  // A restore without a matching save is ignored.
  if (saved_.empty()) return;
  FontSpec previousFont = state_.font;
  state_ = std::move(saved_.back());
  saved_.pop_back();
  // The Qt font is rebuilt only when the restored font differs, keeping qfont_ in step with
  // state_.font.
  if (!(previousFont == state_.font)) MakeQFont();
}

void Canvas::ResetClip() {
  state_.clip.reset();
}

void Canvas::SetClipRect(const Rect& r) {
  SetClipRegion(QRegion(ToQRect(r)));
}

void Canvas::SetClipRegion(const QRegion& region) {
  // The stored clip is always trimmed to the image bounds, so every clip query stays inside the
  // image.
  state_.clip = region & QRegion(0, 0, image_.width(), image_.height());
}

void Canvas::IntersectClipRect(const Rect& r) {
  SetClipRegion(ClipRegion() & ToQRect(r));
}

void Canvas::ExcludeClipRect(const Rect& r) {
  SetClipRegion(ClipRegion().subtracted(QRegion(ToQRect(r))));
}

QRegion Canvas::ClipRegion() const {
  // With no clip set, the whole image is visible.
  return state_.clip ? *state_.clip : QRegion(0, 0, image_.width(), image_.height());
}

Rect Canvas::ClipBox() const {
  QRect b = ClipRegion().boundingRect();
  // QRect(5,5,10,10) becomes {5,5,15,15}: right and bottom lie just outside.
  return b.isEmpty() ? Rect{} : Rect::FromSize(b.x(), b.y(), b.width(), b.height());
}

bool Canvas::RectVisible(const Rect& r) const {
  return !r.IsEmpty() && ClipRegion().intersects(ToQRect(r));
}

bool Canvas::PtVisible(int x, int y) const {
  return ClipRegion().contains(QPoint(x, y));
}

void Canvas::SetPixel(int x, int y, ColorRef color) {
  // The clip never reaches past the image, so this test also guards the raw scanline write.
  if (!PtVisible(x, y)) return;
  reinterpret_cast<uint32_t*>(image_.scanLine(y))[x] = ToArgb(Resolve(color));
}

ColorRef Canvas::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height()) return kInvalidColor;
  uint32_t p = reinterpret_cast<const uint32_t*>(image_.constScanLine(y))[x];
  // The stored 0xAARRGGBB pixel loses its alpha, and its channels are reordered into ColorRef's
  // red-in-the-low-byte layout.
  return MakeColorRef((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace folvane
