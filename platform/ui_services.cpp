/*
 * Keeps the application title and sends error messages to the installed UI. The null UI records
 * each request and replies from its queues of answers.
 */
#include "platform/ui_services.h"

#include "store/io_errors.h"

namespace folvane {

namespace {

// Takes answers first in, first out; an empty queue yields none, so unscripted tests see a
// dismissed dialog or a cancelled password.
template <typename T>
int TakeFirst(std::vector<T>& queue, T none) {
  if (queue.empty()) return none;
  T value = queue.front();
  queue.erase(queue.begin());
  return value;
}

// A function-local static is made on first use, so the title is ready even for callers during
// static initialization.
std::string& TitleStorage() {
  static std::string title = "Untitled Folvane Publication";
  return title;
}

}  // namespace

int NullUiService::ShowQueryDialog(const std::string& title, const std::string& message,
                                   const std::string& buttons, const char* kind) {
  dialogs.push_back({title, message, buttons, kind ? kind : ""});
  return TakeFirst(answers, 0);
}

int NullUiService::ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) {
  menus.push_back({screenX, screenY, items});
  return TakeFirst(menuAnswers, 0);
}

int NullUiService::AskPassword(const PasswordRequest& request) {
  passwords.push_back(request);
  return TakeFirst(passwordAnswers, kPasswordCancelled);
}

const std::string& ApplicationTitle() {
  return TitleStorage();
}

void SetApplicationTitle(const std::string& title) {
  TitleStorage() = title;
}

void ShowErrorMessage(const std::string& text) {
  Ui().ShowQueryDialog(ApplicationTitle(), text, "OK", "error");
}

void ShowException(const std::exception& e) {
  const std::string text = ExceptionText(e);
  if (!text.empty()) ShowErrorMessage(text);
}

}  // namespace folvane
