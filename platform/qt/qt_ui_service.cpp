/*
 * Shows the message dialog, popup menu, password form and beep straight to the user through Qt,
 * with no automation step in between.
 */
#include "platform/qt/qt_ui_service.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "platform/qt/password_entry_form.h"
#include "platform/qt/query_form.h"
#include "store/ansi_text.h"

namespace folvane {

int QtUiService::ShowQueryDialog(const std::string& title, const std::string& message,
                                 const std::string& buttons, const char*) {
  // The kind is not passed on; the dialog picks its icon from the number of buttons.
  return RunQueryDialog(title, message, buttons, stayOnTop_);
}

int QtUiService::ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) {
  QMenu menu;
  if (stayOnTop_) menu.setWindowFlag(Qt::WindowStaysOnTopHint);
  for (size_t i = 0; i < items.size(); ++i) {
    QAction* action = menu.addAction(QString::fromStdString(Cp1252ToUtf8(items[i])));
    // Numbers start at 1 so that 0 can mean dismissed. With items {"Open", "Save"}, choosing Save
    // returns 2.
    action->setData(static_cast<int>(i + 1));
  }
  QAction* chosen = menu.exec(QPoint(screenX, screenY));
  return chosen ? chosen->data().toInt() : 0;
}

int QtUiService::AskPassword(const PasswordRequest& request) {
  TPasswordEntryForm form(request);
  form.exec();
  return form.result();
}

void QtUiService::Beep() {
  QApplication::beep();
}

}  // namespace folvane
