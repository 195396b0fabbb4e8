// The window host's user-interface services: the program's message dialog and popup menu.
#pragma once

#include "platform/ui_services.h"

namespace folvane {

class QtUiServices : public UiService {
 public:
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;
  // A queued automation answer is taken without showing the menu; a headless run without one
  // dismisses it.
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
