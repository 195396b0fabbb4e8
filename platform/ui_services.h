// What the plain C++ parts of the player ask of the user interface. The window host installs the
// real implementation; tests and tools use the null one, which records what was asked.
#pragma once

#include <string>
#include <vector>

namespace folvane {

class UiServices {
 public:
  virtual ~UiServices() = default;
  // The program's message dialog: returns the number (from 1) of the button pressed, 0 when it
  // was closed otherwise. Texts are Windows-1252; buttons is a '|'-separated list.
  // kind is "message" or "error" (for the trace).
  virtual int ShowQueryDialog(const std::string& title, const std::string& message,
                              const std::string& buttons, const char* kind) = 0;
  // A popup menu at the screen position: the number (from 1) of the item chosen, 0 when it was
  // dismissed. The caller traces the choice. The default shows nothing and answers 0.
  virtual int ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items);
};

// Records the dialogs and menus asked for and answers them with queued results (0 when none is
// queued).
class NullUiServices : public UiServices {
 public:
  struct Dialog {
    std::string title, message, buttons, kind;
  };
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;
  struct Menu {
    int x, y;
    std::vector<std::string> items;
  };
  int ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) override;
  std::vector<Dialog> dialogs;
  std::vector<int> answers;
  std::vector<Menu> menus;
  std::vector<int> menuAnswers;
};

// The installed implementation (a NullUiServices until the window host installs its own).
UiServices& Ui();
void InstallUi(UiServices* ui);  // nullptr restores the null implementation

// The application title: the caption of start-up and error messages.
const std::string& ApplicationTitle();
void SetApplicationTitle(const std::string& title);

}  // namespace folvane
