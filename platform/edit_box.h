// The edit control a page view shows over its focused edit field. The window that shows the page
// owns the real control; the page view places it in page coordinates.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas_types.h"

namespace folvane {

struct EditBoxLook {
  FontSpec Font;
  ColorRef TextColor = kBlack;
  ColorRef Background = kWhite;
  int MaxLength = 0;  // 0: no limit
  bool MultiLine = false;
};

class EditBox {
 public:
  virtual ~EditBox() = default;
  // Shows the control over pageRect with the text, and gives it the keyboard focus.
  virtual void Open(const EditBoxLook& look, const Rect& pageRect, const std::string& text) = 0;
  // Hides it; the focus returns to the window when the control had it.
  virtual void Close() = 0;
  // Texts are Windows-1252; multi-line text uses "\r\n" line ends.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;
  // Called on every change of the text, typed or set.
  std::function<void()> OnChange;
};

// Keeps the text; typing is a test's SetText.
class NullEditBox : public EditBox {
 public:
  void Open(const EditBoxLook& l, const Rect& r, const std::string& t) override {
    look = l, placement = r, open = true;
    SetText(t);
  }
  void Close() override { open = false; }
  std::string Text() const override { return text; }
  void SetText(const std::string& t) override {
    text = t;
    if (OnChange) OnChange();
  }

  EditBoxLook look;
  Rect placement;
  std::string text;
  bool open = false;
};

}  // namespace folvane
