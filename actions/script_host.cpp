/*
 * Gives the two non-pure ScriptHost methods their defaults, which pass their arguments unchanged
 * to the Ui() dialog and popup menu.
 */
#include "actions/script_host.h"

#include "platform/ui_services.h"

namespace folvane {

int ScriptHost::ShowQueryDialog(const std::string& title, const std::string& message,
                                const std::string& buttons, const char* kind) {
  return Ui().ShowQueryDialog(title, message, buttons, kind);
}

int ScriptHost::ShowPopupMenu(int x, int y, const std::vector<std::string>& items) {
  return Ui().ShowPopupMenu(x, y, items);
}

}  // namespace folvane
