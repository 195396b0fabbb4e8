/*
 * Runs action scripts line by line for the publication. RunActionScript keeps the nesting depth
 * and re-runs its loop when a page change has deferred a script into pendingScript_; RunLines
 * fetches each line, handles pending input, skips If, Else and While bodies by Mode and depth
 * counters, and hands commands to Execute and other lines to HandleNonCommand. ScriptError and
 * StopScripts end every running level through abortScripts_ or a zero depth, which ShouldStop
 * checks before and after each line. One interpreter per process is bound to the installed
 * PageControl, or to a window-less StillPages.
 */
#include "actions/interpreter.h"

#include <limits>

#include "actions/command_table.h"
#include "actions/page_control.h"
#include "model/publication.h"
#include "platform/services.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
constexpr const char* CR = "\r";

// Sums are capped one below INT32_MAX, so a huge GotoLine or Menu skip cannot wrap the line number
// negative; 2147483646 plus 1 stays 2147483646.
int32_t AddClamped(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max() - 1) return std::numeric_limits<int32_t>::max() - 1;
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// True when the trimmed line starts with the upper-case keyword, in any letter case.
bool StartsWithKeyword(std::string_view trimmed, std::string_view keyword) {
  if (trimmed.size() < keyword.size()) return false;
  for (size_t i = 0; i < keyword.size(); ++i)
    if (UpperAnsiChar(trimmed[i]) != keyword[i]) return false;
  return true;
}

bool IsEndWhileLine(std::string_view line) {
  return StartsWithKeyword(TrimBlanks(line), "ENDWHILE");
}

// A line-number argument: blanks, digits, signs and the decimal separator only (or nothing).
bool IsLineNumberText(std::string_view text) {
  // An empty target counts as a number, so GotoLine never treats it as a label.
  for (char c : text)
    if (!(c == ' ' || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
  return true;
}
}  // namespace

// --- TActionScriptRec ---------------------------------------------------------------------------

TActionScriptRec::TActionScriptRec(std::string script, Page_Rec* exitTarget)
    : Script(std::move(script)), ExitTarget(exitTarget), Lines(Script) {
  // One cache slot per line, -1 until FindCommand has run for it.
  commands_.assign(Lines.Count(), -1);
}

int TActionScriptRec::CommandOfLine(int64_t n) {
  if (n < 1 || n > static_cast<int64_t>(commands_.size())) return cmdNone;
  int8_t& k = commands_[static_cast<size_t>(n - 1)];
  if (k < 0) k = static_cast<int8_t>(FindCommand(Lines.Line(n)));
  return k;
}

// --- Running scripts ----------------------------------------------------------------------------

Interpreter::Interpreter(PageControl& pages, VariableStore& vars) : pages_(&pages), vars_(&vars) {}

void Interpreter::RunActionScript(const std::string& script, Page_Rec* exitTarget) {
  // Only the outermost call resets the abort and tail-call flags, so an error in a nested script
  // also stops its callers.
  if (scriptDepth_ == 0) {
    abortScripts_ = false;
    tailGoto_ = false;
  } else if (tailGoto_) {
    // A page change ended the calling script: this script runs in its place once it has ended.
    if (pendingScript_.empty()) {
      // Only the first deferred script is kept; a second one while one is pending is dropped.
      pendingScript_ = script;
      pendingTarget_ = exitTarget;
    }
    tailGoto_ = false;
    return;
  }
  if (activeRuns_ >= kMaxNestedRuns) {
    // Pages whose scripts keep going to each other would otherwise exhaust the stack.
    ScriptError("Stack overflow");
    return;
  }
  ++activeRuns_;
  std::string text = script;
  Page_Rec* target = exitTarget;
  for (;;) {
    // A hotspot pointer must not stay while a script runs.
    TheServices().Screen->SetPointer(PointerShape::Application);
    ++scriptDepth_;
    // A script deferred by a page change runs instead of the requested text from the second pass
    // onward.
    if (!pendingScript_.empty()) {
      text = std::move(pendingScript_);
      target = pendingTarget_;
      pendingScript_.clear();
      pendingTarget_ = nullptr;
    }
    TActionScriptRec rec(std::move(text), target);
    RunLines(rec);
    // The check keeps the depth from going below 0 after StopScripts or ClearScriptState set it to
    // 0.
    if (scriptDepth_ > 0) --scriptDepth_;
    Page_Rec* const exitPage = rec.ExitTarget;
    // A deferred script replaces the finished one at the same nesting level.
    if (!pendingScript_.empty() && !abortScripts_) continue;
    pendingScript_.clear();
    pendingTarget_ = nullptr;
    // The exit page is shown only when no error stopped the scripts and it is not already current.
    if (!abortScripts_ && exitPage && exitPage != pages_->CurrentPage()) pages_->ShowPage(exitPage);
    break;
  }
  --activeRuns_;
}

bool Interpreter::ShouldStop() const {
  // A pending script also stops the current one, so a tail page change ends it at once.
  return scriptDepth_ == 0 || abortScripts_ || !pendingScript_.empty();
}

void Interpreter::RunLines(TActionScriptRec& rec) {
  while (!abortScripts_) {
    pages_->NoteInput();
    TheServices().Waiter->HandleEvents();
    // Input handled just now may have stopped the scripts: then the next line does not run.
    if (ShouldStop()) break;
    // The next line is fetched before SkipLines is applied, so a Menu skip moves the line after
    // this one.
    const int32_t fetched = AddClamped(rec.LineNo, 1);
    rec.LineNo = fetched;
    rec.CurrentLine = rec.Lines.Line(fetched);
    if (rec.SkipLines > 0) {
      rec.LineNo = AddClamped(rec.LineNo, rec.SkipLines);
      rec.SkipLines = 0;
    }
    // An empty line ends this script; a line holding only blanks is not empty and goes to
    // HandleNonCommand.
    if (rec.CurrentLine.empty()) break;
    const int command = rec.CommandOfLine(fetched);
    if (command == cmdNone) {
      // Non-commands are handled even in skipped branches, so Else, EndIf and EndWhile are seen
      // there, and an unrecognised line in a skipped branch still raises the error.
      HandleNonCommand(rec);
    } else if (rec.Mode == ScriptMode::SkippingIf || rec.Mode == ScriptMode::SkippingElse) {
      // Only nested If commands are counted; every other command in the skipped branch is not run.
      if (command == cmdIf) ++rec.IfDepth;
    } else if (rec.Mode == ScriptMode::SkippingWhile) {
      if (command == cmdWhile) ++rec.WhileDepth;
    } else {
      Execute(rec, command);
    }
    if (ShouldStop()) break;
  }
}

// Labels, no-ops, Else, EndIf, EndWhile, blank lines, and the unrecognised line.
void Interpreter::HandleNonCommand(TActionScriptRec& rec) {
  const std::string_view t = TrimBlanks(rec.CurrentLine);
  // Lines starting with ':' (labels) or '.' are passed over.
  if (t.empty() || t[0] == '.' || t[0] == ':') return;
  if (StartsWithKeyword(t, "ELSE")) {
    // A false If at depth 0 runs its Else branch; after a true branch, Else starts skipping to
    // EndIf.
    if (rec.Mode == ScriptMode::SkippingIf && rec.IfDepth == 0)
      rec.Mode = ScriptMode::Executing;
    else if (rec.Mode == ScriptMode::Executing)
      rec.Mode = ScriptMode::SkippingElse;
  } else if (StartsWithKeyword(t, "ENDIF")) {
    if (rec.Mode == ScriptMode::SkippingIf || rec.Mode == ScriptMode::SkippingElse) {
      if (rec.IfDepth > 0)
        --rec.IfDepth;
      else
        rec.Mode = ScriptMode::Executing;
    }
  } else if (StartsWithKeyword(t, "ENDWHILE")) {
    if (rec.Mode == ScriptMode::SkippingWhile) {
      if (rec.WhileDepth > 0)
        --rec.WhileDepth;
      else
        rec.Mode = ScriptMode::Executing;
    } else if (rec.Mode == ScriptMode::Executing) {
      // An EndWhile reached while executing sends control back to its While.
      JumpBackToWhile(rec);
    }
  } else {
    ScriptError(std::string(rec.CurrentLine) + CR + CR + "I don't understand this command!");
  }
}

// The While matching this EndWhile runs next; without one the script goes on after EndWhile.
void Interpreter::JumpBackToWhile(TActionScriptRec& rec) {
  int64_t nesting = 0;
  for (int64_t n = static_cast<int64_t>(rec.LineNo) - 1; n >= 1; --n) {
    const int command = rec.CommandOfLine(n);
    if (command == cmdWhile) {
      if (nesting > 0) {
        --nesting;
      } else {
        rec.LineNo = static_cast<int32_t>(n - 1);
        return;
      }
    } else if (command == cmdNone && IsEndWhileLine(rec.Lines.Line(n))) {
      ++nesting;
    }
  }
}

void Interpreter::GotoLine(TActionScriptRec& rec, const std::string& target) {
  if (IsLineNumberText(target)) {
    rec.LineNo = std::max<int32_t>(0, ScriptToInt(target)) - 1;
    return;
  }
  std::string label = TrimUpper(target);
  // "Start" and ":start" both look for the line ":START".
  if (label.empty() || label[0] != ':') label.insert(label.begin(), ':');
  // Only lines above the current one are searched, nearest first, so a label below the GotoLine is
  // reported as missing.
  for (int64_t n = static_cast<int64_t>(rec.LineNo) - 1; n >= 1; --n) {
    if (EqualsIgnoreCase(rec.Lines.Line(n), label)) {
      rec.LineNo = static_cast<int32_t>(n - 1);
      return;
    }
  }
  ScriptError("Cannot find: \"" + label + "\"" + CR + CR +
              "GotoLine command references a label that does not exist.");
}

// --- Page changes -------------------------------------------------------------------------------

void Interpreter::PageChange(TActionScriptRec& rec, Page_Rec* target) {
  // An exit script may not change the page; this raises the error and stops all scripts.
  if (rec.ExitTarget) {
    ScriptError(std::string(rec.CurrentLine) + CR + CR +
                "Cannot use GotoPage actions in page exit script.");
    return;
  }
  // When no command follows, the new page's scripts replace this one instead of nesting in it.
  tailGoto_ = true;
  // Any later line with a command keeps the change nested; only labels, blank lines and block ends
  // allow the tail call.
  for (int64_t n = static_cast<int64_t>(rec.LineNo) + 1;
       n <= static_cast<int64_t>(rec.Lines.Count()); ++n) {
    if (rec.CommandOfLine(n) != cmdNone) {
      tailGoto_ = false;
      break;
    }
  }
  pages_->GoToPage(target);
}

// --- State --------------------------------------------------------------------------------------

void Interpreter::ScriptError(const std::string& message) {
  const Publication& pub = pages_->Pub();
  Ui().ShowQueryDialog(pub.Text(L_ERRORTITLE), message, pub.Text(L_OK), "error");
  // RunLines stops every level before its next line, and no exit page is shown.
  abortScripts_ = true;
}

void Interpreter::ClearScriptState() {
  scriptDepth_ = 0;
  pendingScript_.clear();
  pendingTarget_ = nullptr;
  tailGoto_ = false;
  textFont_ = TextFontSetting{};
}

bool Interpreter::StopScripts() {
  // With no script running, false lets the key be handled elsewhere.
  if (scriptDepth_ <= 0) return false;
  Ui().Beep();
  scriptDepth_ = 0;
  pendingScript_.clear();
  pendingTarget_ = nullptr;
  tailGoto_ = false;
  return true;
}

// --- The process's interpreter ------------------------------------------------------------------

namespace {
StillPages& PagesWithoutWindow() {
  // Window-less pages so the interpreter always has a PageControl before one is installed.
  static StillPages pages;
  return pages;
}
}  // namespace

Interpreter& ScriptInterpreter() {
  // Created on first use, bound to the window-less pages until InstallPageControl is called.
  static Interpreter interpreter(PagesWithoutWindow());
  return interpreter;
}

void InstallPageControl(PageControl* pages) {
  // A null pointer returns to the window-less pages.
  ScriptInterpreter().SetPages(pages ? *pages : PagesWithoutWindow());
}

PageControl& InstalledPages() {
  return ScriptInterpreter().Pages();
}

void RunActionScript(const std::string& script, Page_Rec* exitTarget) {
  ScriptInterpreter().RunActionScript(script, exitTarget);
}
bool ScriptsRunning() {
  return ScriptInterpreter().ScriptsRunning();
}
void ClearScriptState() {
  ScriptInterpreter().ClearScriptState();
}
bool StopScripts() {
  return ScriptInterpreter().StopScripts();
}
int ScriptDepth() {
  return ScriptInterpreter().ScriptDepth();
}
const TextFontSetting& TextFont() {
  return ScriptInterpreter().TextFont();
}

}  // namespace folvane
