// The paint box: back buffer, canvas hand-out and painting.
#include "platform/qt/folvane_paint_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace folvane {

namespace {

// A function-local static, so the single source exists on first use whatever the order of static
// initialisation. It is shared by every paint box.
TFolvanePaintBox::PaletteSource& PaletteSourceSlot() {
  static TFolvanePaintBox::PaletteSource source;
  return source;
}

}  // namespace

void TFolvanePaintBox::SetGlobalPaletteSource(PaletteSource source) {
  PaletteSourceSlot() = std::move(source);
}

// Empty until a source is set.
std::vector<Rgb> TFolvanePaintBox::GlobalPalette() {
  return PaletteSourceSlot() ? PaletteSourceSlot()() : std::vector<Rgb>{};
}

TFolvanePaintBox::TFolvanePaintBox(QWidget* parent) : QWidget(parent) {
  resize(105, 105);
  // No background erase: the owner paints every pixel.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFolvanePaintBox::SetColor(ColorRef color) {
  color_ = color;
  update();
}

void TFolvanePaintBox::SetFont(const FontSpec& font) {
  font_ = font;
  update();
}

// Reallocates only when the size changes. The new image is filled with the brush colour and the
// old pixels are copied to its top left, so growing keeps what was drawn and shrinking crops it.
void TFolvanePaintBox::EnsureBuffer() {
  QSize size = this->size().expandedTo(QSize(1, 1));
  if (buffer_.size() == size) return;
  QImage resized(size, QImage::Format_RGB32);
  resized.fill(ToArgb(ColorRefToRgb(color_, GlobalPalette())));
  if (!buffer_.isNull()) {
    QPainter p(&resized);
    p.drawImage(0, 0, buffer_);
  }
  buffer_ = std::move(resized);
}

QImage& TFolvanePaintBox::BackBuffer() {
  EnsureBuffer();
  return buffer_;
}

// The palette is selected only when the source gives a non-empty one.
Canvas TFolvanePaintBox::GetCanvas() {
  Canvas canvas(BackBuffer());
  std::vector<Rgb> palette = GlobalPalette();
  if (!palette.empty()) canvas.SetPalette(palette);
  canvas.SetFont(font_);
  canvas.SetBrush(Brush::Solid(color_));
  return canvas;
}

// Drawing outside a paint covers the whole buffer; update() then schedules showing it.
void TFolvanePaintBox::Paint() {
  if (OnPaint) {
    Canvas canvas = GetCanvas();
    OnPaint(*this, canvas);
  }
  update();
}

// OnPaint redraws only the damaged rectangle, clipped, and that rectangle of the buffer is then
// copied to the screen. Without OnPaint, the buffer is shown as it is.
void TFolvanePaintBox::paintEvent(QPaintEvent* event) {
  if (OnPaint) {
    Canvas canvas = GetCanvas();
    QRect r = event->rect();
    canvas.SetClipRect(Rect::FromSize(r.x(), r.y(), r.width(), r.height()));
    OnPaint(*this, canvas);
  }
  QPainter painter(this);
  painter.drawImage(event->rect(), BackBuffer(), event->rect());
}

void TFolvanePaintBox::resizeEvent(QResizeEvent* event) {
  EnsureBuffer();
  QWidget::resizeEvent(event);
}

}  // namespace folvane
