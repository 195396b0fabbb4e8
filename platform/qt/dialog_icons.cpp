#include "platform/qt/dialog_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace folvane {

namespace {

QPixmap Draw(const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(kDialogIconSize, kDialogIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  return pixmap;
}

// A glyph centred in the given rectangle, in a bold face of the given pixel size.
void DrawGlyph(QPainter& p, const QRectF& rect, const QString& glyph, int pixelSize) {
  QFont font("Arial");
  font.setPixelSize(pixelSize);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(rect, Qt::AlignCenter, glyph);
}

void PaintQuestion(QPainter& p) {
  p.setPen(QPen(QColor(0, 0, 96), 1.5));
  p.setBrush(QColor(32, 64, 192));
  p.drawEllipse(QRectF(1.5, 1.5, 29, 29));
  DrawGlyph(p, QRectF(0, 0, 32, 32), QStringLiteral("?"), 22);
}

void PaintAlert(QPainter& p) {
  QPainterPath triangle;
  triangle.moveTo(16, 2);
  triangle.lineTo(30.5, 29.5);
  triangle.lineTo(1.5, 29.5);
  triangle.closeSubpath();
  p.setPen(QPen(QColor(96, 64, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(QColor(240, 192, 0));
  p.drawPath(triangle);
  // The exclamation mark: a tapering bar and a dot.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  QPainterPath bar;
  bar.moveTo(14, 10);
  bar.lineTo(18, 10);
  bar.lineTo(17, 21);
  bar.lineTo(15, 21);
  bar.closeSubpath();
  p.drawPath(bar);
  p.drawEllipse(QRectF(14.25, 23, 3.5, 3.5));
}

// The lock's body with a keyhole; the shackle is drawn by the caller.
void PaintLockBody(QPainter& p) {
  p.setPen(QPen(QColor(96, 64, 0), 1));
  p.setBrush(QColor(224, 176, 48));
  p.drawRoundedRect(QRectF(5.5, 14.5, 21, 16), 2, 2);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawEllipse(QRectF(14, 18.5, 4, 4));
  p.drawRect(QRectF(15, 21, 2, 5));
}

// A 12 px wide shackle whose arch tops out at archTop; its left leg always reaches into the body
// (y = 15), its right leg down to rightEnd.
void PaintShackle(QPainter& p, qreal archTop, qreal rightEnd) {
  QPainterPath shackle;
  shackle.moveTo(10, 15);
  shackle.lineTo(10, archTop + 6);
  shackle.arcTo(QRectF(10, archTop, 12, 12), 180, -180);
  shackle.lineTo(22, rightEnd);
  p.setPen(QPen(QColor(112, 112, 120), 3, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shackle);
}

void PaintClosedLock(QPainter& p) {
  PaintShackle(p, 4, 15);
  PaintLockBody(p);
}

// Opened: the shackle is lifted, its right leg free above the body.
void PaintOpenLock(QPainter& p) {
  PaintShackle(p, 1, 10);
  PaintLockBody(p);
}

}  // namespace

const QPixmap& QuestionIcon() {
  static const QPixmap icon = Draw(PaintQuestion);
  return icon;
}

const QPixmap& AlertIcon() {
  static const QPixmap icon = Draw(PaintAlert);
  return icon;
}

const QPixmap& ClosedLockPicture() {
  static const QPixmap picture = Draw(PaintClosedLock);
  return picture;
}

const QPixmap& OpenLockPicture() {
  static const QPixmap picture = Draw(PaintOpenLock);
  return picture;
}

}  // namespace folvane
