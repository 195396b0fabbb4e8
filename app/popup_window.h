// A popup's window: borderless, shown without taking the focus, painting its picture (the
// balloon, the note or the popup image) over its whole client area. A click on it (press and
// release inside) is reported; everything else a popup does is its showing loop's
// (app/popup_windows.h).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

namespace folvane {

class TPopupWindow : public QWidget {
  Q_OBJECT
 public:
  // title: how the automation addresses the window ("Balloon", "Sticky note", "Popup image");
  // stayOnTop: above other applications' windows too.
  TPopupWindow(QWidget* owner, const QString& title, QImage picture, bool stayOnTop);

  // The picture shown; drawing into it shows once the window is repainted.
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }

  // A click on the popup.
  std::function<void()> OnClick;
  // Asks its showing loop to end as an action elsewhere would.
  std::function<void()> OnDismiss;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  bool pressed_ = false;
};

}  // namespace folvane
