// TFloatingWindowForm: a floating window beside the main window, stay-on-top and sizeable. A text
// window hosts a FloatingTextView (its surface painted, mouse, keys and sizes handed to it); a
// picture window shows its picture at the top-left corner of a client area of the picture's size.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "text/floating_text_view.h"

namespace folvane {

class TFloatingWindowForm : public QWidget {
  Q_OBJECT
 public:
  enum WindowKind { kImageWindow = 0, kTextWindow = 1 };

  // owner: the main window (none in tests); title: Windows-1252.
  TFloatingWindowForm(QWidget* owner, const std::string& title,
                      std::unique_ptr<FloatingTextView> view);
  TFloatingWindowForm(QWidget* owner, const std::string& title, QImage picture);
  ~TFloatingWindowForm() override;

  WindowKind Kind() const { return view_ ? kTextWindow : kImageWindow; }
  // The text window's view (none for a picture window).
  FloatingTextView* View() { return view_.get(); }
  const QImage& Picture() const { return picture_; }

  // Called once when the window goes by any way but Dismiss: closed by the reader, or destroyed
  // with its owner.
  std::function<void(TFloatingWindowForm&)> OnGone;
  // Closes the window for the commands: its laid-out file goes at once, the window is hidden
  // and deleted once control is back in the event loop (a link's script that closes the window
  // it was clicked in returns into it), and OnGone is not called.
  void Dismiss();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetUp(const std::string& title);
  void Gone();

  std::unique_ptr<FloatingTextView> view_;
  QImage picture_;
  QTimer repeat_;  // steps a held scroll-bar part
};

}  // namespace folvane
