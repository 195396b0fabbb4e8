// The main window as the script interpreter sees it: the publication, page changes, the event
// loop, dialogs and menus.
#pragma once

#include "actions/script_host.h"

namespace folvane {

class TMainForm;

class MainFormScriptHost : public ScriptHost {
 public:
  explicit MainFormScriptHost(TMainForm& form) : form_(form) {}

  Publication& Pub() override;
  Page_Rec* CurrentPage() override;
  void GoToPage(Page_Rec* target) override;
  void ShowPage(Page_Rec* page) override;
  void ProcessMessages() override;
  void WaitMsPumping(int ms) override;
  void NoteInput() override;
  void Beep() override;
  void SetApplicationCursor() override;
  void CloseMainWindow() override;
  int ShowPopupMenu(int x, int y, const std::vector<std::string>& items) override;
  HostSize PageAreaSize() override;
  HostSize ScreenSize() override;
  int ScreenColorCount() override;
  std::string Caption() override;
  std::string ProgramDir() override;
  std::string TempDir() override;

 private:
  TMainForm& form_;
};

}  // namespace folvane
