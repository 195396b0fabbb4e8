// The window host's user-interface services: the program's message dialog.
#pragma once

#include "platform/ui_services.h"

namespace folvane {

class QtUiServices : public UiServices {
 public:
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;

  // The dialogs take the main window's stay-on-top setting; the main window passes it on.
  void SetStayOnTop(bool stayOnTop) { stayOnTop_ = stayOnTop; }
  bool StayOnTop() const { return stayOnTop_; }

 private:
  bool stayOnTop_ = false;
};

}  // namespace folvane
