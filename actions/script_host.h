// What the script interpreter needs from the main window. The window host implements it and
// installs it with InstallScriptHost (actions/interpreter.h); tests and tools use
// NullScriptHost (actions/null_script_host.h).
//
// Every call comes on the user-interface thread, from inside RunActionScript. Texts are
// Windows-1252, except host paths (ProgramDir, TempDir), which are UTF-8.
#pragma once

#include <string>
#include <vector>

namespace folvane {

class Publication;
struct Page_Rec;

struct HostSize {
  int Width = 0, Height = 0;
};

class ScriptHost {
 public:
  virtual ~ScriptHost() = default;

  // --- The publication and navigation -------------------------------------------------------
  // The running publication (settings, interface texts, pages).
  virtual Publication& Pub() = 0;
  // The page shown now, or nullptr before the first page.
  virtual Page_Rec* CurrentPage() = 0;
  // The page change with the exit action: nothing when target is null or the current page;
  // when the current page has an ExitAction, RunActionScript(ExitAction, target) and nothing
  // else (the interpreter shows target when that script ends); otherwise ShowPage(target).
  virtual void GoToPage(Page_Rec* target) = 0;
  // Shows the page without an exit action: its ReturnPage becomes the current page, it becomes
  // current, it is drawn and, when its PageAction is not empty, RunActionScript(PageAction)
  // runs once the page is on the screen; then NoteInput().
  virtual void ShowPage(Page_Rec* page) = 0;

  // --- The event loop --------------------------------------------------------------------------
  // Lets the application handle its pending events once (called before every script line).
  // Input handled here may call RunActionScript (nested) or StopScripts.
  virtual void ProcessMessages() = 0;
  // Waits ms milliseconds while handling events, without spinning the processor.
  virtual void WaitMsPumping(int ms) = 0;
  // Resets the idle time of the automatic return.
  virtual void NoteInput() = 0;
  // The default system beep (a script stopped by Escape or Pause).
  virtual void Beep() = 0;
  // The work area shows the application cursor (a hotspot cursor must not stay during a script).
  virtual void SetApplicationCursor() = 0;
  // Asks the main window to close, as its close box would (the exit password is asked).
  virtual void CloseMainWindow() = 0;

  // --- Dialogs and menus ---------------------------------------------------------------------
  // The message dialog: the number (from 1) of the button pressed, or 0. buttons is a
  // '|'-separated list; kind is "message" or "error". The default uses Ui().ShowQueryDialog,
  // which traces the dialog.
  virtual int ShowQueryDialog(const std::string& title, const std::string& message,
                              const std::string& buttons, const char* kind);
  // The popup menu at page position (x, y) (-1 already resolved to the centre of the page area):
  // the number (from 1) of the item chosen, or 0 when dismissed. The host adds the page area's
  // screen position, shows the menu, then handles pending events once so that the choice is
  // recorded; the default calls Ui().ShowPopupMenu(x, y, items). The interpreter writes the
  // "menu" trace event, so implementations do not.
  virtual int ShowPopupMenu(int x, int y, const std::vector<std::string>& items);

  // --- Information for SystemInfo and the menus ------------------------------------------------
  // The page area (the publication's page size).
  virtual HostSize PageAreaSize() = 0;
  virtual HostSize ScreenSize() = 0;
  // The display's colour count as determined at start-up.
  virtual int ScreenColorCount() = 0;
  // The caption of the main window (the publication title).
  virtual std::string Caption() = 0;
  // The directory of the program file, without a trailing separator (UTF-8).
  virtual std::string ProgramDir() = 0;
  // The TEMP directory when it exists, else the program directory, decided at start-up (UTF-8).
  virtual std::string TempDir() = 0;
};

}  // namespace folvane
