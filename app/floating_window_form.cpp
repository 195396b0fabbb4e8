/*
 * A stay-on-top top-level widget that hosts either a FloatingTextView or a fixed picture. A text
 * window paints the view's surface and hands resizes, mouse input, wheel and keys to it. The
 * view's OnChanged callback repaints the rectangle it changed, and repeat_ steps a held scroll-bar
 * part. OnGone tells the owner once when the window goes by closing or destruction; Dismiss clears
 * OnGone first, so a window closed by the commands reports nothing.
 */
#include "app/floating_window_form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "app/main_form.h"
#include "platform/colors.h"
#include "platform/qt/qt_keys.h"
#include "store/ansi_text.h"
#include "text/floating_window_metrics.h"

namespace folvane {

namespace {

// Delay before a held scroll-bar part first repeats, then the interval between later repeats.
constexpr int kFirstRepeatMs = 400, kRepeatMs = 50;

}  // namespace

TFloatingWindowForm::TFloatingWindowForm(QWidget* owner, const std::string& title,
                                         std::unique_ptr<FloatingTextView> view)
    : QWidget(owner), view_(std::move(view)) {
  SetUp(title);
  view_->OnChanged = [this](const Rect& r) { update(QRect(r.left, r.top, r.Width(), r.Height())); };
  setMouseTracking(true);
  repeat_.setInterval(kFirstRepeatMs);
  connect(&repeat_, &QTimer::timeout, this, [this] {
    // The first timeout switches to the short interval. Each new press resets it to
    // kFirstRepeatMs.
    repeat_.setInterval(kRepeatMs);
    view_->Repeat();
  });
}

TFloatingWindowForm::TFloatingWindowForm(QWidget* owner, const std::string& title, QImage picture)
    : QWidget(owner), picture_(std::move(picture)) {
  SetUp(title);
}

void TFloatingWindowForm::SetUp(const std::string& title) {
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinMaxButtonsHint);
  setWindowTitle(QString::fromStdString(Cp1252ToUtf8(title)));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMaximumSize(kMaxFloatingClientSide, kMaxFloatingClientSide);
}

TFloatingWindowForm::~TFloatingWindowForm() {
  Gone();
}

void TFloatingWindowForm::Gone() {
  // OnGone is moved out and cleared before it is called, so closeEvent followed by the destructor
  // reports only once.
  if (auto gone = std::move(OnGone)) {
    OnGone = nullptr;
    gone(*this);
  }
}

void TFloatingWindowForm::Dismiss() {
  // Clearing OnGone first keeps both the later closeEvent and the destructor from calling back.
  OnGone = nullptr;
  repeat_.stop();
  if (view_) view_->Close();
  hide();
  deleteLater();
}

void TFloatingWindowForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const Rgb face = SystemColorRgb(kColorBtnFace);
  if (view_) {
    painter.drawImage(0, 0, view_->Surface());
    return;
  }
  // A picture window fills with the button-face colour first, because WA_OpaquePaintEvent stops Qt
  // from clearing the background and the client may be larger than the picture.
  painter.fillRect(rect(), QColor(face.r, face.g, face.b));
  painter.drawImage(0, 0, picture_);
}

void TFloatingWindowForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (view_) view_->Resize(width(), height());
}

void TFloatingWindowForm::mousePressEvent(QMouseEvent* event) {
  if (!view_ || event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint();
  // A press on the scroll bar starts the repeat timer, and mouseReleaseEvent stops it.
  switch (view_->Press(p.x(), p.y())) {
    case FloatingPress::kScrollBar:
      repeat_.setInterval(kFirstRepeatMs);
      repeat_.start();
      break;
    case FloatingPress::kSizeGrip:
      // The platform sizes the window from its bottom-right corner.
      if (QWindow* window = windowHandle())
        window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
      break;
    default:
      break;
  }
}

void TFloatingWindowForm::mouseMoveEvent(QMouseEvent* event) {
  if (!view_) return;
  const QPoint p = event->position().toPoint();
  view_->Move(p.x(), p.y());
  const bool overLink = !view_->TrackingScrollBar() && view_->LinkAt(p.x(), p.y());
  const TMainForm* main = MainForm();
  const QCursor wanted = !overLink ? QCursor(Qt::ArrowCursor)
                         : main    ? main->HotspotCursor
                                   : QCursor(Qt::PointingHandCursor);
  // Bitmap cursors are always set again, because comparing shapes cannot tell two bitmap cursors
  // apart. Over a link the main form's HotspotCursor is used, but not while a scroll bar is being
  // dragged.
  if (cursor().shape() != wanted.shape() || wanted.shape() == Qt::BitmapCursor) setCursor(wanted);
}

void TFloatingWindowForm::mouseReleaseEvent(QMouseEvent* event) {
  if (!view_ || event->button() != Qt::LeftButton) return;
  repeat_.stop();
  view_->Release();
}

// The wheel scrolls three lines a notch, as the arrow keys do.
void TFloatingWindowForm::wheelEvent(QWheelEvent* event) {
  // One notch is 120 units of angle delta, so a smaller delta, such as a partial notch from a
  // touchpad, gives 0 and is ignored. Each notch sends three arrow keys, up to 10 notches: a delta
  // of 240 sends 6 Up keys, and -2400 sends 30 Down keys.
  const int notches = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
  if (!view_ || notches == 0) return;
  for (int n = 0; n < 3 * std::min(std::abs(notches), 10); ++n)
    view_->Key(notches > 0 ? kVkUp : kVkDown);
  event->accept();
}

void TFloatingWindowForm::keyPressEvent(QKeyEvent* event) {
  const int vk = VirtualKeyFromQtKey(event->key(), event->modifiers() & Qt::KeypadModifier);
  // Keys the view does not take, or that have no virtual-key code, go on to QWidget's default
  // handling.
  if (view_ && vk != 0 && view_->Key(vk)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TFloatingWindowForm::closeEvent(QCloseEvent* event) {
  event->accept();
  repeat_.stop();
  // OnGone runs before the view closes. The window is deleted later, so destruction happens after
  // this handler returns, and the destructor's Gone then does nothing.
  Gone();
  if (view_) view_->Close();
  deleteLater();
}

}  // namespace folvane
