// The window host's user interface: the program's message dialog, the popup menu, the
// exit-password dialog and the beep, shown to the person at the screen. Automation and the trace
// are the business of the wrapper installed around it (platform/automated_ui.h).
#pragma once

#include "platform/ui_services.h"

namespace folvane {

class QtUiService : public UiService {
 public:
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;
  int ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) override;
  int AskPassword(const PasswordRequest& request) override;
  void Beep() override;

  // The dialogs take the main window's stay-on-top setting; the main window passes it on.
  void SetStayOnTop(bool stayOnTop) { stayOnTop_ = stayOnTop; }
  bool StayOnTop() const { return stayOnTop_; }

 private:
  bool stayOnTop_ = false;
};

}  // namespace folvane
