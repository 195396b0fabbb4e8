// The action script interpreter: runs scripts line by line on the user-interface thread,
// handles control flow, page changes, nesting and interruption, and hands each command to its
// handler (actions/command_table.cpp). It reaches the pages through PageControl and everything
// else through the services (platform/services.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "actions/script_text.h"
#include "actions/variables.h"

namespace folvane {

class PageControl;
struct Page_Rec;

enum class ScriptMode : uint8_t {
  Executing = 0,
  SkippingIf = 1,     // the false branch of an If, up to its Else or EndIf
  SkippingElse = 2,   // the Else branch of a true If, up to its EndIf
  SkippingWhile = 3,  // the body of a While whose condition is false, up to its EndWhile
};

// One running script. The script is split into lines once; the command of each line is looked
// up the first time it is needed.
struct TActionScriptRec {
  TActionScriptRec(std::string script, Page_Rec* exitTarget);
  TActionScriptRec(const TActionScriptRec&) = delete;  // Lines points into Script
  TActionScriptRec& operator=(const TActionScriptRec&) = delete;

  int32_t LineNo = 0;     // the line being executed; 0 before the first
  int32_t SkipLines = 0;  // added to LineNo right after the next fetch (Menu)
  int32_t IfDepth = 0;
  int32_t WhileDepth = 0;
  ScriptMode Mode = ScriptMode::Executing;
  const std::string Script;
  std::string_view CurrentLine;  // a view into Script
  Page_Rec* ExitTarget;          // set only for a page's exit script
  const ScriptLines Lines;

  // FindCommand of line n (0 also beyond the last line).
  int CommandOfLine(int64_t n);

 private:
  std::vector<int8_t> commands_;  // -1: not looked up yet
};

// The font of text windows, the find dialog and text printing (SetFont).
struct TextFontSetting {
  std::string Name = "Arial";
  int32_t Size = 9;
  uint8_t Style = 0;  // FontStyleBits
};

class Interpreter {
 public:
  explicit Interpreter(PageControl& pages, VariableStore& vars = Variables());

  PageControl& Pages() { return *pages_; }
  void SetPages(PageControl& pages) { pages_ = &pages; }
  VariableStore& Vars() { return *vars_; }

  // Runs a script to its end, or until it is stopped; exitTarget is set only for the exit script
  // of the page being left (the page shown when it ends). May be called again while a script
  // runs: the new script runs nested, or is deferred when a page change ended the current one.
  void RunActionScript(const std::string& script, Page_Rec* exitTarget = nullptr);
  // True while a RunActionScript call has not returned.
  bool ScriptsRunning() const { return activeRuns_ > 0; }
  // At start and close of a publication: no running depth, nothing pending, font defaults.
  void ClearScriptState();
  // Escape or Pause: when a script is running, beeps, sets the depth to 0 and clears what is
  // pending; every running script stops before its next line. True when the key is consumed.
  bool StopScripts();
  int ScriptDepth() const { return scriptDepth_; }
  bool AbortScripts() const { return abortScripts_; }
  bool TailGoto() const { return tailGoto_; }
  const std::string& PendingScript() const { return pendingScript_; }
  const TextFontSetting& TextFont() const { return textFont_; }

  // The error dialog (L_ERRORTITLE, one button L_OK); then every running script stops.
  void ScriptError(const std::string& message);

  // --- For the command handlers ------------------------------------------------------------
  // Stores a command's result in a variable.
  // Stores a command's result; a value over the value limit throws ValueTooLong.
  void SetResult(const std::string& name, const std::string& value);
  // Continues the script at a line number or before a label (searched upwards).
  void GotoLine(TActionScriptRec& rec, const std::string& target);
  // A page command's change to target (none: nothing happens), with the tail-call rule.
  void PageChange(TActionScriptRec& rec, Page_Rec* target);
  void SetTextFont(const TextFontSetting& font) { textFont_ = font; }

  // Nested runs beyond this depth stop all scripts with an error instead of exhausting the stack.
  static constexpr int kMaxNestedRuns = 200;

 private:
  void RunLines(TActionScriptRec& rec);
  bool ShouldStop() const;
  void HandleNonCommand(TActionScriptRec& rec);
  void JumpBackToWhile(TActionScriptRec& rec);
  void Execute(TActionScriptRec& rec, int command);
  bool ParseArgs(TActionScriptRec& rec, int command, QuotedArgs& args);

  PageControl* pages_;
  VariableStore* vars_;
  int32_t scriptDepth_ = 0;
  bool abortScripts_ = false;
  std::string pendingScript_;
  Page_Rec* pendingTarget_ = nullptr;
  bool tailGoto_ = false;
  int activeRuns_ = 0;  // RunActionScript calls on the stack
  TextFontSetting textFont_;
};

// --- The process's interpreter, bound to the installed pages ------------------------------------

// The page view of the main window installs itself; nullptr restores pages without a window.
void InstallPageControl(PageControl* pages);
PageControl& InstalledPages();
Interpreter& ScriptInterpreter();

void RunActionScript(const std::string& script, Page_Rec* exitTarget = nullptr);
bool ScriptsRunning();
void ClearScriptState();
bool StopScripts();
int ScriptDepth();
const TextFontSetting& TextFont();

}  // namespace folvane
