#include "app/main_window_screen.h"

#include <QBitmap>
#include <QPixmap>

#include "app/main_form.h"
#include "page/page_view.h"

namespace folvane {

namespace {

bool SameCursor(const QCursor& a, const QCursor& b) {
  if (a.shape() != b.shape()) return false;
  if (a.shape() != Qt::BitmapCursor) return true;
  return a.pixmap().cacheKey() == b.pixmap().cacheKey() && a.hotSpot() == b.hotSpot() &&
         a.bitmap().cacheKey() == b.bitmap().cacheKey();
}

// The viewport rectangle of a page rectangle; the whole page is the whole viewport, so that the
// background around the page is painted again too.
QRect ViewportRect(const TMainForm& form, const Rect& r) {
  const QSize page = form.View().Surface().size();
  if (r.left <= 0 && r.top <= 0 && r.right >= page.width() && r.bottom >= page.height())
    return form.Work->viewport()->rect();
  return QRect(r.left, r.top, r.Width(), r.Height()).translated(form.PageOrigin());
}

}  // namespace

void MainWindowScreen::Present(const Rect& changed) {
  form_.Work->viewport()->update(ViewportRect(form_, changed));
}

void MainWindowScreen::PresentNow(const Rect& changed) {
  if (form_.isVisible()) form_.Work->viewport()->repaint(ViewportRect(form_, changed));
}

void MainWindowScreen::SetPointer(PointerShape shape) {
  if (shape == PointerShape::Busy)
    busy_ = true;
  else
    asked_ = shape;
  Show(busy_ ? PointerShape::Busy : shape);
}

void MainWindowScreen::EndBusyPointer() {
  busy_ = false;
  Show(asked_);
}

void MainWindowScreen::Show(PointerShape shape) {
  const QCursor wanted = shape == PointerShape::Hotspot ? form_.HotspotCursor
                         : shape == PointerShape::IBeam ? QCursor(Qt::IBeamCursor)
                         : shape == PointerShape::Busy  ? QCursor(Qt::WaitCursor)
                                                        : form_.ApplicationCursor;
  // Compare with what the area shows: setting the same cursor again is not free.
  QWidget* viewport = form_.Work->viewport();
  if (!SameCursor(viewport->cursor(), wanted)) viewport->setCursor(wanted);
}

Point MainWindowScreen::PageToScreen(Point page) {
  const QPoint screen =
      form_.Work->viewport()->mapToGlobal(form_.PageOrigin() + QPoint(page.x, page.y));
  return {screen.x(), screen.y()};
}

}  // namespace folvane
