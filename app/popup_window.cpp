#include "app/popup_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

namespace folvane {

namespace {

// A tool window stays off the task bar. Qt raises tool windows as they show, which a platform
// without a window system (headless runs) cannot do and says so each time: there a plain window.
Qt::WindowFlags PopupFlags(bool stayOnTop) {
  const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
  Qt::WindowFlags flags = (offscreen ? Qt::Window : Qt::Tool) | Qt::FramelessWindowHint;
  if (stayOnTop) flags |= Qt::WindowStaysOnTopHint;
  return flags;
}

}  // namespace

TPopupWindow::TPopupWindow(QWidget* owner, const QString& title, QImage picture, bool stayOnTop)
    : QWidget(owner, PopupFlags(stayOnTop)), picture_(std::move(picture)) {
  setWindowTitle(title);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(picture_.size());
}

void TPopupWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TPopupWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = rect().contains(event->position().toPoint());
}

void TPopupWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click && OnClick) OnClick();
}

}  // namespace folvane
