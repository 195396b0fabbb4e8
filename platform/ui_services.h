// The user interface as the rest of the player asks for it: the program's message dialog, popup
// menus, the exit-password dialog and the beep. The window host installs the real implementation
// behind the automation wrapper (platform/automated_ui.h); tests and tools use the null one, which
// records what was asked.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace folvane {

// Results of the exit-password dialog (the platform's "yes", "no" and "cancel" results).
constexpr int kPasswordRight = 6;
constexpr int kPasswordWrong = 7;
constexpr int kPasswordCancelled = 2;
// How long the opened lock stays on screen after the right password; the player goes on handling
// its events meanwhile.
constexpr int kPasswordAcceptedPauseMs = 400;

// What the exit-password dialog shows and checks (Windows-1252).
struct PasswordRequest {
  std::string Password;  // compared without regard to letter case
  std::string Title, Message, Prompt, Ok, Cancel;
  std::string ErrorMessage;  // shown after a wrong password, titled Title
  bool StayOnTop = false;
  // Called with the result as the dialog closes, before a wrong password's error is shown (the
  // automation wrapper traces the dialog there, so that it comes before the error message).
  std::function<void(int result)> OnClosed;
};

class UiService {
 public:
  virtual ~UiService() = default;
  // The program's message dialog: returns the number (from 1) of the button pressed, 0 when it
  // was closed otherwise. Texts are Windows-1252; buttons is a '|'-separated list.
  // kind is "message" or "error" (for the trace).
  virtual int ShowQueryDialog(const std::string& title, const std::string& message,
                              const std::string& buttons, const char* kind) = 0;
  // A popup menu at the screen position: the number (from 1) of the item chosen, 0 when it was
  // dismissed.
  virtual int ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) = 0;
  // The exit-password dialog: kPasswordRight, kPasswordWrong (the error has been shown) or
  // kPasswordCancelled.
  virtual int AskPassword(const PasswordRequest& request) = 0;
  // The default system beep.
  virtual void Beep() = 0;
};

// Records the dialogs, menus and passwords asked for and answers them with queued results
// (0, dismissed, cancelled when none is queued).
class NullUiService : public UiService {
 public:
  struct Dialog {
    std::string title, message, buttons, kind;
  };
  struct Menu {
    int x, y;
    std::vector<std::string> items;
  };
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;
  int ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) override;
  int AskPassword(const PasswordRequest& request) override;
  void Beep() override { ++beeps; }

  std::vector<Dialog> dialogs;
  std::vector<int> answers;
  std::vector<Menu> menus;
  std::vector<int> menuAnswers;
  std::vector<PasswordRequest> passwords;
  std::vector<int> passwordAnswers;
  int beeps = 0;
};

// The installed implementation (TheServices().Ui).
UiService& Ui();

// The application title: the caption of start-up and error messages and the publication title.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

// A message of the program in its message dialog, titled with the application title, one OK
// button, traced as an "error".
void ShowErrorMessage(const std::string& text);
// Shows the user's message for an exception caught at the boundary of an operation.
void ShowException(const std::exception& e);

}  // namespace folvane
