/*
 * Adapts the main window to the script interpreter's host interface: each call reads or acts on
 * the form. Page changes go through GoToPage, which runs the old page's exit script first, and
 * through ShowPage, which moves focus, fires the one-time first-page callback and then runs the
 * new page's script. Both do nothing once the form is closing.
 */
#include "app/main_form_script_host.h"

#include <QApplication>
#include <QScrollBar>

#include "actions/interpreter.h"
#include "app/main_form.h"
#include "imaging/palette.h"
#include "platform/services.h"
#include "platform/ui_services.h"
#include "store/ansi_text.h"
#include "store/host_path.h"

namespace folvane {

Publication& MainFormScriptHost::Pub() {
  return form_.Pub;
}

Page_Rec* MainFormScriptHost::CurrentPage() {
  return form_.CurrentPage;
}

void MainFormScriptHost::GoToPage(Page_Rec* target) {
  // Ignores a null target, the page already shown, and any call after closing has begun.
  if (!target || target == form_.CurrentPage || form_.Closing) return;
  Page_Rec* current = form_.CurrentPage;
  // The exit script receives the target and shows it when it ends, so the page is not shown here.
  if (current && !current->ExitAction.empty())
    RunActionScript(current->ExitAction, target);  // the target is shown when it ends
  else
    ShowPage(target);
}

void MainFormScriptHost::ShowPage(Page_Rec* page) {
  if (form_.Closing) return;
  if (page) {
    // The focus leaves with the old page and goes to the new page's first eligible object.
    form_.SetFocusObject(nullptr, false);
    // Records the page left behind, so the new page can return to it.
    page->ReturnPage = form_.CurrentPage;
    form_.ShowPage(page);
    form_.FocusNext(true);
    // The automation starts once the start page is on screen, while its script may still run.
    if (form_.OnFirstPageShown) {
      // The callback is moved out and cleared before it is called, so it fires only once even if
      // it leads to another page change.
      auto started = std::move(form_.OnFirstPageShown);
      form_.OnFirstPageShown = nullptr;
      started();
    }
    if (!page->PageAction.empty()) {
      // The page is on the screen before its script starts.
      if (form_.isVisible()) form_.Work->viewport()->repaint();
      RunActionScript(page->PageAction);
    }
  }
  // Called even when the page is null, so every call counts as input.
  form_.NoteInput();
}

void MainFormScriptHost::ProcessMessages() {
  QApplication::processEvents(QEventLoop::AllEvents);
}

void MainFormScriptHost::WaitMsPumping(int ms) {
  TheServices().Waiter->WaitHandlingEvents(ms);
}

void MainFormScriptHost::NoteInput() {
  form_.NoteInput();
}

void MainFormScriptHost::Beep() {
  QApplication::beep();
}

void MainFormScriptHost::SetApplicationCursor() {
  form_.Work->viewport()->setCursor(form_.ApplicationCursor);
}

void MainFormScriptHost::CloseMainWindow() {
  form_.close();
}

int MainFormScriptHost::ShowPopupMenu(int x, int y, const std::vector<std::string>& items) {
  // Page coordinates are turned into screen coordinates through the page origin, so the menu
  // follows scrolling.
  QPoint screen = form_.Work->viewport()->mapToGlobal(form_.PageOrigin() + QPoint(x, y));
  int result = Ui().ShowPopupMenu(screen.x(), screen.y(), items);
  // Pending events are handled before the choice is returned to the script.
  QApplication::processEvents(QEventLoop::AllEvents);
  return result;
}

HostSize MainFormScriptHost::PageAreaSize() {
  return {form_.PageSize.width(), form_.PageSize.height()};
}

HostSize MainFormScriptHost::ScreenSize() {
  return {form_.Screen.width, form_.Screen.height};
}

int MainFormScriptHost::ScreenColorCount() {
  return static_cast<int>(folvane::ScreenColorCount());
}

std::string MainFormScriptHost::Caption() {
  return Utf8ToCp1252(form_.windowTitle().toStdString());
}

std::string MainFormScriptHost::ProgramDir() {
  return folvane::ProgramDir();
}

std::string MainFormScriptHost::TempDir() {
  std::string dir = form_.TempDir;
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace folvane
