// The user interface as automation sees it: a wrapper around the real dialogs. Each dialog first
// takes the next answer of its kind queued by the events file; a headless run with none queued
// closes it without a choice; otherwise the wrapped service asks the person. Every dialog, menu
// and password dialog is traced here, and nowhere else.
#pragma once

#include "platform/ui_services.h"

namespace folvane {

class AutomatedUi : public UiService {
 public:
  explicit AutomatedUi(UiService& shown) : shown_(shown) {}

  // A queued answer beyond the buttons counts as 0. A headless run's error messages also go to
  // the standard error, as nobody sees its dialogs.
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;
  // A queued item beyond the items counts as 0, as does one the wrapped menu gives.
  int ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) override;
  // A queued password is typed and OK pressed: an empty one cancels (OK is disabled then); a
  // wrong one is traced, then its error is shown through this wrapper's own message dialog. A
  // queued Cancel, or none queued in a headless run, cancels.
  int AskPassword(const PasswordRequest& request) override;
  void Beep() override;

  // The printer set-up dialog will take its answers from Automation().Prints here.

 private:
  int AnswerQueuedPassword(const PasswordRequest& request, const std::string& typed);

  UiService& shown_;
};

}  // namespace folvane
