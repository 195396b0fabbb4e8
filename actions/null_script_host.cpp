/*
 * Implements the windowless host: page changes run exit and page scripts through the chosen
 * interpreter and keep current and the return link up to date. Dialogs, menus, waits, message
 * pumps and close requests are recorded in public fields, and dialogs and menus are answered from
 * their queues. The page area size and the caption come from the held publication. When the
 * interpreter field is null, ScriptInterpreter() is used instead.
 */
#include "actions/null_script_host.h"

#include "actions/interpreter.h"
#include "model/publication.h"

namespace folvane {

// ownPub_ is declared before pub_, so it is initialised first and pub_ can point at the owned
// publication.
NullScriptHost::NullScriptHost() : ownPub_(std::make_unique<Publication>()), pub_(ownPub_.get()) {}

// No publication is owned here: ownPub_ stays empty and pub_ points at the caller's publication.
NullScriptHost::NullScriptHost(Publication& pub) : pub_(&pub) {}

NullScriptHost::~NullScriptHost() = default;

void NullScriptHost::GoToPage(Page_Rec* target) {
  // Every call is recorded, even a null target or the current page, before either of those is
  // ignored.
  goToCalls.push_back(target);
  if (!target || target == current) return;
  // With an exit script the target is not shown here, and current stays unchanged until the
  // interpreter shows the target.
  if (current && !current->ExitAction.empty()) {
    // The interpreter shows target when the exit script ends.
    (interpreter ? *interpreter : ScriptInterpreter()).RunActionScript(current->ExitAction, target);
    return;
  }
  ShowPage(target);
}

void NullScriptHost::ShowPage(Page_Rec* page) {
  if (!page) return;
  shownPages.push_back(page);
  // The return link is set before current changes, so it holds the page shown before (null for the
  // first page).
  page->ReturnPage = current;
  current = page;
  if (!page->PageAction.empty())
    (interpreter ? *interpreter : ScriptInterpreter()).RunActionScript(page->PageAction);
  NoteInput();
}

void NullScriptHost::ProcessMessages() {
  ++processCalls;
  if (onProcessMessages) onProcessMessages();
}

void NullScriptHost::WaitMsPumping(int ms) {
  waits.push_back(ms);
  if (onWait) onWait(ms);
}

void NullScriptHost::CloseMainWindow() {
  // Besides counting the request, this clears the interpreter's script state.
  ++closeRequests;
  (interpreter ? *interpreter : ScriptInterpreter()).ClearScriptState();
}

int NullScriptHost::ShowQueryDialog(const std::string& title, const std::string& message,
                                    const std::string& buttons, const char* kind) {
  // A null kind is stored as an empty string.
  dialogs.push_back({title, message, buttons, kind ? kind : ""});
  // With no queued answer the dialog counts as dismissed (0); otherwise the answers are used in
  // queue order, one per dialog.
  if (answers.empty()) return 0;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

int NullScriptHost::ShowPopupMenu(int x, int y, const std::vector<std::string>& items) {
  menus.push_back({x, y, items});
  if (menuAnswers.empty()) return 0;
  const int answer = menuAnswers.front();
  menuAnswers.pop_front();
  return answer;
}

HostSize NullScriptHost::PageAreaSize() {
  return {pub_->Settings.PubWidth, pub_->Settings.PubHeight};
}

std::string NullScriptHost::Caption() {
  return pub_->Settings.Title;
}

}  // namespace folvane
