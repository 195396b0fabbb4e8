/*
 * Shows the same dialogs, menu, password prompt and beep, with automation woven in. In a headless
 * run, error messages are also written to standard error, and a queued menu answer replaces the
 * menu. AskPassword copies the request's texts into a language-text table and hands it to
 * AskExitPassword together with the password.
 */
#include "platform/qt/qt_ui_services.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <cstdio>
#include <string_view>

#include "platform/automation_queues.h"
#include "platform/qt/password_entry_form.h"
#include "platform/qt/query_form.h"
#include "store/ansi_text.h"

namespace folvane {

int QtUiServices::ShowQueryDialog(const std::string& title, const std::string& message,
                                  const std::string& buttons, const char* kind) {
  // Nobody sees a headless run's dialogs: its error messages also go to the standard error.
  if (Automation().Headless && kind && std::string_view(kind) == "error") {
    std::string text = Cp1252ToUtf8(message);
    // Each "\r\r" collapses to one "\r", and the loop repeats until none is left. Then every "\r"
    // and '|' becomes a space. For example, "Disk full\r\rRetry|later" prints "Disk full Retry
    // later".
    for (size_t at; (at = text.find("\r\r")) != std::string::npos;) text.erase(at, 1);
    for (char& c : text)
      if (c == '\r' || c == '|') c = ' ';
    std::fprintf(stderr, "folvane: %s\n", text.c_str());
  }
  return RunQueryDialog(title, message, buttons, kind, stayOnTop_);
}

int QtUiServices::ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) {
  AutomationQueues& q = Automation();
  // Take removes the queued answer, so each queued answer serves exactly one menu.
  if (std::optional<int> queued = AutomationQueues::Take(q.Menus)) {
    int n = *queued;
    // An answer outside 1..items.size() counts as dismissing. With three items, a queued 5 returns
    // 0.
    return n >= 1 && n <= static_cast<int>(items.size()) ? n : 0;
  }
  if (q.Headless) return 0;
  QMenu menu;
  if (stayOnTop_) menu.setWindowFlag(Qt::WindowStaysOnTopHint);
  for (size_t i = 0; i < items.size(); ++i) {
    QAction* action = menu.addAction(QString::fromStdString(Cp1252ToUtf8(items[i])));
    action->setData(static_cast<int>(i + 1));
  }
  QAction* chosen = menu.exec(QPoint(screenX, screenY));
  return chosen ? chosen->data().toInt() : 0;
}

int QtUiServices::AskPassword(const PasswordRequest& request) {
  // Only the six L_ entries set here are filled from the request; the rest of the table keeps its
  // defaults.
  LanguageElementArray texts;
  texts[L_PWORDTITLE] = request.Title;
  texts[L_PWORDMSG] = request.Message;
  texts[L_PWORDPROMPT] = request.Prompt;
  texts[L_PWORDERROR] = request.ErrorMessage;
  texts[L_OK] = request.Ok;
  texts[L_CANCEL] = request.Cancel;
  return AskExitPassword(request.Password, texts, request.StayOnTop);
}

void QtUiServices::Beep() {
  QApplication::beep();
}

}  // namespace folvane
