// A script host without a window, for tests, tools and benchmarks. Navigation follows the page
// change rules (exit script, return link, page script) without drawing; dialogs and menus are
// recorded and answered from queues; waits are recorded but take no time.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actions/script_host.h"

namespace folvane {

class Interpreter;

class NullScriptHost : public ScriptHost {
 public:
  NullScriptHost();                           // an empty publication of its own
  explicit NullScriptHost(Publication& pub);  // pub must outlive the host
  ~NullScriptHost() override;

  Publication& Pub() override { return *pub_; }
  Page_Rec* CurrentPage() override { return current; }
  void GoToPage(Page_Rec* target) override;
  void ShowPage(Page_Rec* page) override;
  void ProcessMessages() override;
  void WaitMsPumping(int ms) override;
  void NoteInput() override {}
  void Beep() override { ++beeps; }
  void SetApplicationCursor() override {}
  void CloseMainWindow() override;
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override;
  int ShowPopupMenu(int x, int y, const std::vector<std::string>& items) override;
  HostSize PageAreaSize() override;
  HostSize ScreenSize() override { return screen; }
  int ScreenColorCount() override { return screenColors; }
  std::string Caption() override;
  std::string ProgramDir() override { return programDir; }
  std::string TempDir() override { return tempDir; }

  // Where page scripts run: this interpreter, or the process's when null.
  Interpreter* interpreter = nullptr;
  Page_Rec* current = nullptr;
  HostSize screen{1024, 768};
  int screenColors = 16777216;
  std::string programDir = "/", tempDir = "/tmp";

  // Called by ProcessMessages and WaitMsPumping (a test's stand-in for user input).
  std::function<void()> onProcessMessages;
  std::function<void(int ms)> onWait;

  struct Dialog {
    std::string title, message, buttons, kind;
  };
  struct Menu {
    int x, y;
    std::vector<std::string> items;
  };
  std::vector<Dialog> dialogs;
  std::deque<int> answers;  // dialogs: button numbers; 0 when empty
  std::vector<Menu> menus;
  std::deque<int> menuAnswers;  // menus: item numbers; 0 when empty
  std::vector<Page_Rec*> goToCalls;
  std::vector<Page_Rec*> shownPages;
  std::vector<int> waits;
  int processCalls = 0, beeps = 0, closeRequests = 0;

 private:
  std::unique_ptr<Publication> ownPub_;
  Publication* pub_;
};

}  // namespace folvane
