// The Find dialog: a prompt with the search text beside it, and Find first, Find next and Close
// below, laid out from the widths of their texts. Modeless and on top; closing only hides it.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <memory>

#include "platform/find_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace folvane {

struct FindLayout {
  QRect prompt, edit, findFirst, findNext, close;
  QSize client;
};

// Button width: the widest caption + 16; client width: room for the three buttons with their
// gaps, or for the prompt and the search text side by side, whichever is wider; the prompt and
// the search text centred as a pair, the buttons centred 8 pixels apart.
FindLayout ComputeFindLayout(QSize prompt, QSize edit, int findFirstWidth, int findNextWidth,
                             int closeWidth);

class TFindForm : public QDialog {
  Q_OBJECT

 public:
  TFindForm(const FindDialogTexts& texts, QWidget* parent);

  QLineEdit* SearchEdit() const { return edit_; }
  QPushButton* FindBtn() const { return findFirst_; }
  QPushButton* NextBtn() const { return findNext_; }
  QPushButton* CloseBtn() const { return close_; }
  const FindLayout& Layout() const { return layout_; }

  // Escape and the close box hide the dialog as Close does.
  void reject() override;

  std::function<void()> OnFindFirst, OnFindNext, OnTextEdited, OnClose;

 private:
  QLabel* prompt_ = nullptr;
  QLineEdit* edit_ = nullptr;
  QPushButton* findFirst_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* close_ = nullptr;
  FindLayout layout_;
};

// The dialog for the search controller, owned by parent's window and deleted once the event
// that closed it is handled.
std::unique_ptr<FindDialog> MakeQtFindDialog(const FindDialogTexts& texts, QWidget* parent);

}  // namespace folvane
