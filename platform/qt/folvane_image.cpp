// The image control's paint rules and settings.
#include "platform/qt/folvane_image.h"

#include <QPainter>

#include "platform/canvas.h"

namespace folvane {

TFolvaneImage::TFolvaneImage(QWidget* parent) : QWidget(parent) {
  resize(105, 105);
}

// Auto size applies only to a picture with positive width and height. The resize happens before
// the opaque check, so an auto-sized picture counts as covering the control, and Qt can skip
// erasing its background.
void TFolvaneImage::Changed() {
  if (autoSize_ && picture_.width() > 0 && picture_.height() > 0) resize(picture_.size());
  // Painted opaquely when the picture covers the control exactly.
  setAttribute(Qt::WA_OpaquePaintEvent, !picture_.isNull() && picture_.size() == size());
  update();
}

void TFolvaneImage::SetPicture(const QImage& picture) {
  picture_ = picture;
  Changed();
}

void TFolvaneImage::SetAutoSize(bool on) {
  autoSize_ = on;
  Changed();
}

void TFolvaneImage::SetStretch(bool on) {
  stretch_ = on;
  Changed();
}

void TFolvaneImage::SetTile(bool on) {
  tile_ = on;
  // Tile and AutoSize exclude each other. Switching Tile off does not turn AutoSize back on.
  if (on) autoSize_ = false;
  Changed();
}

void TFolvaneImage::SetTransparent(bool on) {
  transparent_ = on;
  Changed();
}

void TFolvaneImage::SetCenter(bool on) {
  center_ = on;
  Changed();
}

void TFolvaneImage::SetBackgroundColor(std::optional<ColorRef> color) {
  background_ = color;
  Changed();
}

// Uses the explicit colour if one is set; otherwise the parent's window colour, or this widget's
// own when it has no parent.
QColor TFolvaneImage::Background() const {
  if (background_) return QColor::fromRgb(ToArgb(ColorRefToRgb(*background_)));
  const QWidget* parent = parentWidget();
  return (parent ? parent : this)->palette().color(QPalette::Window);
}

void TFolvaneImage::PaintPicture(QPainter& painter) const {
  if (picture_.isNull()) return;
  // RGB32 makes each pixel a 32-bit word whose low 24 bits are its colour, which the scan below
  // relies on.
  QImage picture = picture_.convertToFormat(QImage::Format_RGB32);
  if (transparent_) {
    // Every pixel of the top-left pixel's colour takes the background colour.
    uint32_t key = picture.pixel(0, 0) & 0xFFFFFF, fill = Background().rgb() | 0xFF000000u;
    for (int y = 0; y < picture.height(); ++y) {
      auto* row = reinterpret_cast<uint32_t*>(picture.scanLine(y));
      for (int x = 0; x < picture.width(); ++x)
        if ((row[x] & 0xFFFFFF) == key) row[x] = fill;
    }
  }
  int w = picture.width(), h = picture.height();
  if (tile_) {
    // Tiles start at the top left in steps of the picture's size. The last row and column are
    // clipped by the widget.
    for (int y = 0; y < height(); y += h)
      for (int x = 0; x < width(); x += w) painter.drawImage(x, y, picture);
    return;
  }
  // Natural size at the top left, stretch fills the control, and centre may give negative offsets.
  // Example: a 200-wide picture in a 105-wide control starts at x = (105 - 200) / 2 = -47.
  QRect target(0, 0, w, h);
  if (stretch_)
    target = rect();
  else if (center_)
    target = QRect((width() - w) / 2, (height() - h) / 2, w, h);
  if (target.size() == picture.size()) {
    painter.drawImage(target.topLeft(), picture);
    return;
  }
  // A control of zero width or height has nothing to scale into.
  if (target.isEmpty()) return;
  // Stretched with the nearest-neighbour rule of the canvas.
  QImage scaled(target.size(), QImage::Format_RGB32);
  Canvas canvas(scaled);
  canvas.StretchBlt(0, 0, target.width(), target.height(), &picture, 0, 0, w, h, SRCCOPY);
  painter.drawImage(target.topLeft(), scaled);
}

QImage TFolvaneImage::Render() const {
  // At least 1 x 1 and filled with the background first, so uncovered areas show the background
  // colour.
  QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Background());
  QPainter painter(&image);
  PaintPicture(painter);
  return image;
}

void TFolvaneImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintPicture(painter);
}

}  // namespace folvane
