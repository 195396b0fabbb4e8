/*
 * Builds the non-modal Find dialog. ComputeFindLayout places the prompt, the search text and three
 * equal buttons from measured sizes. TFindForm creates the widgets and forwards their signals to
 * its callbacks. QtFindDialog is the controller's handle: it forwards the form's callbacks to its
 * own, watches the form through a QPointer because Qt or a callback may destroy it, and hands it
 * to deleteLater when it goes.
 */
#include "platform/qt/find_form.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/query_form.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
constexpr int kButtonPadding = 16;
constexpr int kButtonGap = 8;
constexpr int kPromptToEdit = 4;
constexpr int kSideMargins = 16;  // beside the prompt and the search text, both sides together
constexpr int kButtonsMargins = 32;
constexpr int kTopMargin = 12, kRowGap = 12, kBottomMargin = 10;
constexpr int kButtonHeight = 25;
constexpr int kEditWidth = 200;
}  // namespace

// Example: buttons measuring 60, 70 and 40 give width 86; a prompt 80 wide and the 200-wide edit
// give a pair of 284. The client width is max(290, 300) = 300, the prompt starts at 150 - 142 = 8,
// and the first button at 150 - 137 = 13.
FindLayout ComputeFindLayout(QSize prompt, QSize edit, int findFirstWidth, int findNextWidth,
                             int closeWidth) {
  FindLayout layout;
  const int buttonWidth = std::max({findFirstWidth, findNextWidth, closeWidth}) + kButtonPadding;
  const int pairWidth = prompt.width() + edit.width() + kPromptToEdit;
  const int clientWidth = std::max(3 * buttonWidth + kButtonsMargins, pairWidth + kSideMargins);
  // The row takes the taller of the two, and the shorter one is centred vertically in it.
  const int rowHeight = std::max(prompt.height(), edit.height());
  const int promptLeft = clientWidth / 2 - pairWidth / 2;
  layout.prompt = QRect(QPoint(promptLeft, kTopMargin + (rowHeight - prompt.height()) / 2), prompt);
  // QRect::right() is left + width - 1, hence the +1 before the gap.
  layout.edit = QRect(QPoint(layout.prompt.right() + 1 + kPromptToEdit,
                             kTopMargin + (rowHeight - edit.height()) / 2),
                      edit);
  const int buttonTop = kTopMargin + rowHeight + kRowGap;
  int left = clientWidth / 2 - (3 * buttonWidth + 2 * kButtonGap) / 2;
  for (QRect* button : {&layout.findFirst, &layout.findNext, &layout.close}) {
    *button = QRect(left, buttonTop, buttonWidth, kButtonHeight);
    left += buttonWidth + kButtonGap;
  }
  layout.client = QSize(clientWidth, buttonTop + kButtonHeight + kBottomMargin);
  return layout;
}

TFindForm::TFindForm(const FindDialogTexts& texts, QWidget* parent)
    : QDialog(parent, DialogWindowFlags(true)) {
  // Not modal: the main window stays usable while Find is open.
  setModal(false);
  setWindowTitle(ToQString(texts.title));
  setFont(DialogFont(12, false));
  prompt_ = new QLabel(ToQString(texts.prompt), this);
  prompt_->setTextFormat(Qt::PlainText);
  edit_ = new QLineEdit(this);
  edit_->setMaxLength(kMaxFindText);
  findFirst_ = new QPushButton(ToQString(texts.findFirst), this);
  // Enter triggers Find first.
  findFirst_->setDefault(true);
  findNext_ = new QPushButton(ToQString(texts.findNext), this);
  close_ = new QPushButton(ToQString(texts.close), this);

  // A copy is called: the callback may be replaced while it runs.
  auto call = [](std::function<void()> f) {
    if (f) f();
  };
  // Each change of the search text fires OnTextEdited, including a change made by SetText.
  connect(edit_, &QLineEdit::textChanged, this, [this, call] { call(OnTextEdited); });
  connect(findFirst_, &QPushButton::clicked, this, [this, call] { call(OnFindFirst); });
  connect(findNext_, &QPushButton::clicked, this, [this, call] { call(OnFindNext); });
  connect(close_, &QPushButton::clicked, this, [this, call] { call(OnClose); });

  const QFontMetrics metrics(font());
  // The edit has a fixed width; only its height comes from the style's size hint.
  layout_ = ComputeFindLayout(
      MeasureText(font(), prompt_->text()), QSize(kEditWidth, edit_->sizeHint().height()),
      metrics.horizontalAdvance(findFirst_->text()), metrics.horizontalAdvance(findNext_->text()),
      metrics.horizontalAdvance(close_->text()));
  prompt_->setGeometry(layout_.prompt);
  edit_->setGeometry(layout_.edit);
  findFirst_->setGeometry(layout_.findFirst);
  findNext_->setGeometry(layout_.findNext);
  close_->setGeometry(layout_.close);
  // The dialog cannot be resized, since every control has a fixed position.
  setFixedSize(layout_.client);
  CentreOnScreen(*this);
}

// Esc and the window's close button go to OnClose instead of QDialog's own hiding, so the dialog
// stays open unless the callback hides it.
void TFindForm::reject() {
  if (OnClose) OnClose();
}

namespace {

// The controller's view of a TFindForm. The form may be deleted from inside one of its own
// signals (a search whose script closes Find), so it goes with deleteLater.
class QtFindDialog : public FindDialog {
 public:
  // The form is owned by the Qt parent or by deleteLater, not by this object.
  QtFindDialog(const FindDialogTexts& texts, QWidget* parent)
      : form_(new TFindForm(texts, parent)) {
    form_->OnFindFirst = [this] { Call(OnFindFirst); };
    form_->OnFindNext = [this] { Call(OnFindNext); };
    form_->OnTextEdited = [this] { Call(OnTextEdited); };
    form_->OnClose = [this] { Call(OnClose); };
  }
  ~QtFindDialog() override {
    if (!form_) return;
    // Cleared first, so no signal delivered before the deferred deletion reaches this destroyed
    // object.
    form_->OnFindFirst = form_->OnFindNext = form_->OnTextEdited = form_->OnClose = nullptr;
    form_->hide();
    form_->deleteLater();
  }

  std::string Text() const override {
    // The controller works in Windows-1252, so the edit's UTF-8 text is converted.
    return form_ ? Utf8ToCp1252(form_->SearchEdit()->text().toStdString()) : std::string();
  }
  void SetText(const std::string& text) override {
    if (form_) form_->SearchEdit()->setText(ToQString(text));
  }
  void EnableButtons(bool findFirst, bool findNext) override {
    if (!form_) return;
    form_->FindBtn()->setEnabled(findFirst);
    form_->NextBtn()->setEnabled(findNext);
  }
  void ShowWithFocus() override {
    if (!form_) return;
    form_->show();
    // The offscreen platform of headless runs has no window stacking to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) form_->raise();
    // Activating and focusing the edit lets the reader type at once.
    form_->activateWindow();
    form_->SearchEdit()->setFocus();
  }
  void SelectText() override {
    if (!form_) return;
    form_->SearchEdit()->setFocus();
    form_->SearchEdit()->selectAll();
  }
  void Hide() override {
    if (form_) form_->hide();
  }

 private:
  // A copy is called: the controller may delete this dialog while the callback runs.
  static void Call(std::function<void()> f) {
    if (f) f();
  }
  // Becomes null when the form is destroyed, which is why each method checks it first.
  QPointer<TFindForm> form_;
};

}  // namespace

// The form is created here, hidden until ShowWithFocus.
std::unique_ptr<FindDialog> MakeQtFindDialog(const FindDialogTexts& texts, QWidget* parent) {
  return std::make_unique<QtFindDialog>(texts, parent);
}

}  // namespace folvane
