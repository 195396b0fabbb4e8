#include "platform/ui_services.h"

namespace folvane {

int NullUiServices::ShowQueryDialog(const std::string& title, const std::string& message,
                                    const std::string& buttons, const char* kind) {
  dialogs.push_back({title, message, buttons, kind ? kind : ""});
  if (answers.empty()) return 0;
  int answer = answers.front();
  answers.erase(answers.begin());
  return answer;
}

int UiServices::ShowPopupMenu(int, int, const std::vector<std::string>&) {
  return 0;
}

int NullUiServices::ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) {
  menus.push_back({screenX, screenY, items});
  if (menuAnswers.empty()) return 0;
  int answer = menuAnswers.front();
  menuAnswers.erase(menuAnswers.begin());
  return answer;
}

namespace {
NullUiServices& NullUi() {
  static NullUiServices ui;
  return ui;
}
UiServices* g_ui = nullptr;
std::string& TitleStorage() {
  static std::string title = "Untitled Folvane Publication";
  return title;
}
}  // namespace

UiServices& Ui() {
  return g_ui ? *g_ui : NullUi();
}
void InstallUi(UiServices* ui) {
  g_ui = ui;
}

const std::string& ApplicationTitle() {
  return TitleStorage();
}
void SetApplicationTitle(const std::string& title) {
  TitleStorage() = title;
}

}  // namespace folvane
