// The edit control over a page's focused edit field, in the window that shows the page.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <functional>

#include "platform/edit_box.h"
#include "platform/qt/folvane_edit.h"

namespace folvane {

class QtEditBox : public EditBox {
 public:
  // parent: the widget the page is drawn on; pageOrigin: where the page's (0, 0) lies in it now
  // (it moves as the window scrolls). The control is made hidden, as parent's child.
  QtEditBox(QWidget* parent, std::function<QPoint()> pageOrigin);
  ~QtEditBox() override;
  QtEditBox(const QtEditBox&) = delete;
  QtEditBox& operator=(const QtEditBox&) = delete;

  // Setting up the control's look and text does not call OnChange.
  void Open(const EditBoxLook& look, const Rect& pageRect, const std::string& text) override;
  void Close() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;

  // Puts the open control back over its page rectangle after the window scrolled.
  void Replace();
  TFolvaneEdit* Control() const { return control_; }

 private:
  QPointer<TFolvaneEdit> control_;
  std::function<QPoint()> pageOrigin_;
  QRect placement_;  // page coordinates
  bool open_ = false;
};

}  // namespace folvane
