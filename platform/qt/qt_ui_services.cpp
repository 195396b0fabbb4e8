#include "platform/qt/qt_ui_services.h"

#include "platform/qt/query_form.h"

namespace folvane {

int QtUiServices::ShowQueryDialog(const std::string& title, const std::string& message,
                                  const std::string& buttons, const char* kind) {
  return RunQueryDialog(title, message, buttons, kind, stayOnTop_);
}

}  // namespace folvane
