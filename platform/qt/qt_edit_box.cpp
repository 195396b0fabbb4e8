/*
 * Keeps one edit control, made as a hidden child of the page's widget, and shows it over a page
 * rectangle while a field is being edited. Open styles and fills the control with its change
 * handler detached, then attaches the handler and places the control through Replace. Close
 * detaches the handler and hides the control. Replace adds the page origin read at call time, so
 * it must run again after each scroll.
 */
#include "platform/qt/qt_edit_box.h"

#include <QApplication>

namespace folvane {

QtEditBox::QtEditBox(QWidget* parent, std::function<QPoint()> pageOrigin)
    : control_(new TFolvaneEdit(parent)), pageOrigin_(std::move(pageOrigin)) {
  control_->hide();
}

QtEditBox::~QtEditBox() {
  delete control_.data();  // unless its parent has already deleted it
}

void QtEditBox::Open(const EditBoxLook& look, const Rect& pageRect, const std::string& text) {
  // With the handler detached, the SetText below cannot report the field's initial text as a
  // change.
  control_->OnChange = nullptr;
  control_->SetMultiLine(look.MultiLine);
  control_->SetFont(look.Font);
  control_->SetTextColor(look.TextColor);
  control_->SetColor(look.Background);
  control_->SetMaxLength(look.MaxLength);
  control_->SetText(text);
  placement_ = QRect(pageRect.left, pageRect.top, pageRect.Width(), pageRect.Height());
  control_->OnChange = [this](TFolvaneEdit&) {
    if (OnChange) OnChange();
  };
  // Set before Replace, which places the control only while open_ is true.
  open_ = true;
  Replace();
  control_->show();
  control_->raise();
  control_->Editor()->setFocus(Qt::OtherFocusReason);
}

void QtEditBox::Close() {
  control_->OnChange = nullptr;
  // Read before hiding, because hiding a focused widget moves focus elsewhere. If the control held
  // focus, the window takes it back so keys reach the page.
  const bool hadFocus = control_->isAncestorOf(QApplication::focusWidget());
  control_->hide();
  open_ = false;
  if (hadFocus && control_->parentWidget())
    control_->parentWidget()->window()->setFocus(Qt::OtherFocusReason);
}

std::string QtEditBox::Text() const {
  return control_->Text();
}

void QtEditBox::SetText(const std::string& text) {
  control_->SetText(text);
}

void QtEditBox::Replace() {
  // Without an origin function the rectangle is used as it stands, as if the page lay at (0, 0).
  if (open_) control_->setGeometry(placement_.translated(pageOrigin_ ? pageOrigin_() : QPoint()));
}

}  // namespace folvane
