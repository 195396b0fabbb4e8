/*
 * Builds the exit-password dialog and decides its result. ComputePasswordLayout turns the measured
 * sizes of the parts into rectangles, and the constructor measures, places and fixes the dialog's
 * size from them. OK is enabled only while the box holds text. CheckPassword compares the typed
 * text with the request's password case-insensitively in Windows-1252: a wrong password closes the
 * dialog and then shows the error query, while a right one shows the open lock, pauses with events
 * handled, and closes. Every way out goes through Finish, which reports the result to the
 * request's OnClosed once and then closes the dialog with that result.
 */
#include "platform/qt/password_entry_form.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "platform/qt/dialog_icons.h"
#include "platform/qt/query_form.h"
#include "platform/services.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
constexpr int kMargin = 12;        // left and right of the lock and message
constexpr int kLockToMessage = 8;  // so that lock + message + 32 is the row's width
constexpr int kTopMargin = 8, kPanelGap = 4, kBottomMargin = 8;  // adding up to 24
constexpr int kPanelPadding = 8;  // inside the password and button panels
constexpr int kPromptToBox = 4;
constexpr int kButtonPadding = 16;
constexpr int kButtonHeight = 25;
constexpr int kBoxWidth = 121;
}  // namespace

// Example: lock 32x32, message 200x16, prompt 60x16, box 121x21, captions 20 and 45 give a button
// width of 61. The width is max(264, 209, 146) = 264, the panels are 29 and 33, and the height is
// 32 + 29 + 33 + 24 = 118.
PasswordLayout ComputePasswordLayout(QSize lockPicture, QSize message, QSize prompt, QSize box,
                                     int okCaptionWidth, int cancelCaptionWidth) {
  PasswordLayout layout;
  // The lock picture is at least as tall as the message; the message is centred against it.
  const int lockHeight = std::max(lockPicture.height(), message.height());
  const int buttonWidth = std::max(okCaptionWidth, cancelCaptionWidth) + kButtonPadding;
  // The 32 is the margins and gap of the lock row: 12 + 8 + 12.
  const int clientWidth = std::max({lockPicture.width() + message.width() + 32,
                                    prompt.width() + box.width() + 28, 2 * buttonWidth + 24});
  const int passwordPanel = std::max(prompt.height(), box.height()) + kPanelPadding;
  const int buttonPanel = kButtonHeight + kPanelPadding;
  layout.client = QSize(clientWidth, lockHeight + passwordPanel + buttonPanel + 24);

  layout.lock = QRect(kMargin, kTopMargin, lockPicture.width(), lockHeight);
  layout.message = QRect(QPoint(kMargin + lockPicture.width() + kLockToMessage,
                                kTopMargin + (lockHeight - message.height()) / 2),
                         message);

  const int panelTop = kTopMargin + lockHeight + kPanelGap;
  // Centres prompt, gap and box as one group; in the example (264 - 185) / 2 = 39.
  const int groupLeft = (clientWidth - (prompt.width() + kPromptToBox + box.width())) / 2;
  layout.prompt =
      QRect(QPoint(groupLeft, panelTop + (passwordPanel - prompt.height()) / 2), prompt);
  layout.box = QRect(QPoint(groupLeft + prompt.width() + kPromptToBox,
                            panelTop + (passwordPanel - box.height()) / 2),
                     box);

  // In the example, panelTop is 44, so the buttons sit at y = 44 + 29 + 4 + 4 = 81, with OK at x =
  // 132 - 61 - 4 = 67 and Cancel at x = 136.
  const int buttonTop = panelTop + passwordPanel + kPanelGap + kPanelPadding / 2;
  layout.ok = QRect(clientWidth / 2 - buttonWidth - 4, buttonTop, buttonWidth, kButtonHeight);
  layout.cancel = QRect(clientWidth / 2 + 4, buttonTop, buttonWidth, kButtonHeight);
  // Keeps the fixed 24 in the client height tied to the margin constants.
  static_assert(kTopMargin + 2 * kPanelGap + kBottomMargin == 24);
  return layout;
}

TPasswordEntryForm::TPasswordEntryForm(const PasswordRequest& request, QWidget* parent)
    : QDialog(parent, DialogWindowFlags(request.StayOnTop)), request_(request) {
  setWindowTitle(ToQString(request.Title));
  setFont(DialogFont(12, false));

  lock_ = new QLabel(this);
  lock_->setAlignment(Qt::AlignCenter);
  lock_->setPixmap(ClosedLockPicture());
  message_ = new QLabel(this);
  message_->setTextFormat(Qt::PlainText);
  message_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // '|' in the message marks a line break; plain text keeps markup from being read.
  message_->setText(ToQString(request.Message).replace(QLatin1Char('|'), QLatin1Char('\n')));
  prompt_ = new QLabel(this);
  prompt_->setTextFormat(Qt::PlainText);
  prompt_->setText(ToQString(request.Prompt));
  box_ = new QLineEdit(this);
  box_->setEchoMode(QLineEdit::Password);
  box_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // '*'
  ok_ = new QPushButton(ToQString(request.Ok), this);
  ok_->setDefault(true);
  // Enabled by the textChanged handler below only while the box is non-empty.
  ok_->setEnabled(false);
  cancel_ = new QPushButton(ToQString(request.Cancel), this);

  connect(box_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
  connect(ok_, &QPushButton::clicked, this, &TPasswordEntryForm::CheckPassword);
  // Cancel goes through reject, so it shares the open-lock guard.
  connect(cancel_, &QPushButton::clicked, this, &TPasswordEntryForm::reject);

  const QFontMetrics metrics(font());
  layout_ = ComputePasswordLayout(
      ClosedLockPicture().size(), MeasureText(font(), message_->text()),
      MeasureText(font(), prompt_->text()), QSize(kBoxWidth, box_->sizeHint().height()),
      metrics.horizontalAdvance(ok_->text()), metrics.horizontalAdvance(cancel_->text()));
  lock_->setGeometry(layout_.lock);
  message_->setGeometry(layout_.message);
  prompt_->setGeometry(layout_.prompt);
  box_->setGeometry(layout_.box);
  ok_->setGeometry(layout_.ok);
  cancel_->setGeometry(layout_.cancel);
  setFixedSize(layout_.client);
  CentreOnScreen(*this);
  box_->setFocus();
}

QString TPasswordEntryForm::MessageText() const {
  return message_->text();
}

void TPasswordEntryForm::reject() {
  if (openLock_) return;
  Finish(kPasswordCancelled);
}

void TPasswordEntryForm::CheckPassword() {
  // Guards against a second OK after the result, and against Enter during the open-lock pause.
  if (finished_ || openLock_ || box_->text().isEmpty()) return;
  if (!EqualsIgnoreCase(Utf8ToCp1252(box_->text().toStdString()), request_.Password)) {
    // Finishing first tells the request and closes the form before the error query appears.
    Finish(kPasswordWrong);
    Ui().ShowQueryDialog(request_.Title, request_.ErrorMessage, request_.Ok, "error");
    return;
  }
  // Show the opened lock for a moment; nothing in the dialog answers meanwhile.
  openLock_ = true;
  box_->setEnabled(false);
  ok_->setEnabled(false);
  cancel_->setEnabled(false);
  lock_->setPixmap(OpenLockPicture());
  // repaint draws the open lock at once, because the wait follows before control returns.
  repaint();
  // Events are handled during the wait; the openLock_ guards keep them from closing or rechecking
  // the dialog.
  TheServices().Waiter->WaitHandlingEvents(kPasswordAcceptedPauseMs);
  Finish(kPasswordRight);
}

void TPasswordEntryForm::Finish(int result) {
  // Ensures OnClosed and done run once, whichever path arrives first.
  if (finished_) return;
  finished_ = true;
  if (request_.OnClosed) request_.OnClosed(result);
  done(result);
}

}  // namespace folvane
