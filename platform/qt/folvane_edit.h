// TFolvaneEdit: the edit control placed over an edit field of a page. Single-line it wraps a
// QLineEdit, multi-line a QPlainTextEdit; switching MultiLine or HideSelection recreates the
// inner editor with the same text. Texts are Windows-1252; multi-line text uses "\r\n" line ends.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas_types.h"

class QLineEdit;
class QPlainTextEdit;

namespace folvane {

class TFolvaneEdit : public QWidget {
 public:
  using ChangeEvent = std::function<void(TFolvaneEdit& sender)>;

  explicit TFolvaneEdit(QWidget* parent = nullptr);  // 121 x 25, not reached by Tab

  ChangeEvent OnChange;  // every change of the text, typed or set

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length);  // 0: no limit
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool on) { autoSelect_ = on; }
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool on);
  bool MultiLine() const { return multiLine_; }
  void SetMultiLine(bool on);
  bool Modified() const;
  void SetModified(bool modified);

  std::string Text() const;
  void SetText(std::string_view cp1252);
  void SelectAll();
  // The selected text's start and length in characters (for tests and the page code).
  std::pair<int, int> Selection() const;

  void SetFont(const FontSpec& font);
  void SetColor(ColorRef background);
  void SetTextColor(ColorRef color);

  // The inner editor (a QLineEdit or a QPlainTextEdit); it takes the focus.
  QWidget* Editor() const { return editor_; }

  // Called by the inner editor when it receives the focus.
  void EditorFocused(Qt::FocusReason reason);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Recreate();
  void ApplyLook();
  void TextChanged();

  int maxLength_ = 0;
  bool autoSelect_ = true, hideSelection_ = true, multiLine_ = false;
  bool creating_ = false;
  FontSpec font_;
  bool fontSet_ = false;
  ColorRef color_ = kWhite, textColor_ = kBlack;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  QWidget* editor_ = nullptr;
};

}  // namespace folvane
