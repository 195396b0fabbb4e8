// The exit-password dialog: asks for the publication's password before the player may close.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <string>

#include "platform/ui_services.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace folvane {

// Where the dialog's parts go, in client coordinates.
struct PasswordLayout {
  QRect lock, message, prompt, box, ok, cancel;
  QSize client;
};

// Lays the dialog out from the sizes of its parts as drawn: the lock picture, the message, the
// prompt, the password box and the widths of the OK and Cancel captions.
PasswordLayout ComputePasswordLayout(QSize lockPicture, QSize message, QSize prompt, QSize box,
                                     int okCaptionWidth, int cancelCaptionWidth);

class TPasswordEntryForm : public QDialog {
  Q_OBJECT

 public:
  // The request's texts are Windows-1252. Laid out and centred on the screen, not yet shown.
  explicit TPasswordEntryForm(const PasswordRequest& request, QWidget* parent = nullptr);

  QLineEdit* PasswordBox() const { return box_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  bool ShowsOpenLock() const { return openLock_; }
  QString MessageText() const;
  const PasswordLayout& Layout() const { return layout_; }

  // Closing the dialog any way but OK cancels it; ignored while the accepted password is shown.
  void reject() override;

 private:
  void CheckPassword();
  void Finish(int result);  // the one way out: tells the request, then closes with result

  const PasswordRequest request_;  // a copy: the form may outlive the caller's request
  QLabel* lock_ = nullptr;
  QLabel* message_ = nullptr;
  QLabel* prompt_ = nullptr;
  QLineEdit* box_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  PasswordLayout layout_;
  bool openLock_ = false;
  bool finished_ = false;
};

}  // namespace folvane
