// The commands the interpreter carries out itself, and the argument reader they share.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "actions/command_table.h"
#include "actions/expression.h"
#include "actions/interpreter.h"
#include "actions/random_number.h"
#include "actions/script_host.h"
#include "actions/string_commands.h"
#include "actions/substitution.h"
#include "actions/system_info.h"
#include "model/publication.h"
#include "platform/clock.h"
#include "platform/trace.h"

namespace folvane {

// Reads the line's quoted arguments and requires exactly entry.Args of them. It then substitutes
// variables in every argument that holds '[', except the name argument. On a wrong count it
// reports a script error and returns false.
bool Interpreter::ParseArgs(TActionScriptRec& rec, int command, QuotedArgs& args) {
  const CommandEntry& entry = CommandAt(command);
  args = ReadQuotedArgs(rec.CurrentLine);
  // Extra arguments also fail the check, and the message uses "parameter" in the singular when the
  // command takes one argument.
  if (args.count != entry.Args) {
    ScriptError(std::string(entry.Name) + "\r\rThis action requires " + std::to_string(entry.Args) +
                " parameter" + (entry.Args == 1 ? "" : "s") + "!");
    return false;
  }
  bool haveNow = false;
  // Now() is read lazily and only once, so every argument of a line sees the same time, and a line
  // without '[' never reads the clock.
  DateTime now;  // taken once for all arguments
  for (int i = 1; i <= args.count; ++i) {
    std::string& arg = args.arg[i - 1];
    if (i == entry.NameArg || arg.find('[') == std::string::npos) continue;
    // SystemInfo searches its item as written: "[PubDir]" still finds PubDir.
    if (command == cmdSystemInfo) continue;
    if (!haveNow) {
      now = Now();
      haveNow = true;
    }
    // The numeric flag is true only for the command's NumericArg position.
    arg = SubstituteVars(*vars_, arg, i == entry.NumericArg, now, host_->CurrentPage());
  }
  return true;
}

void Interpreter::Execute(TActionScriptRec& rec, int command) {
  const CommandEntry& entry = CommandAt(command);
  QuotedArgs a;
  // Commands without arguments skip reading, so a stays empty with count 0.
  if (entry.Args > 0 && !ParseArgs(rec, command, a)) return;
  const Publication& pub = host_->Pub();
  switch (command) {
    case cmdAlertBox:
      host_->ShowQueryDialog(a.arg[0], a.arg[1], pub.Text(L_OK), "message");
      break;
    case cmdDelay: {
      // llabs on 64 bits turns a negative delay into its magnitude, and the loop splits it into
      // waits of at most INT_MAX ms. For example, -2147483648 gives waits of 2147483647 and 1.
      int64_t ms = std::llabs(static_cast<int64_t>(ScriptToInt(a.arg[0])));
      for (; ms > 0; ms -= std::numeric_limits<int>::max())
        host_->WaitMsPumping(
            static_cast<int>(std::min<int64_t>(ms, std::numeric_limits<int>::max())));
      break;
    }
    case cmdExit:
      Exit(a);
      break;
    case cmdGotoPage:
    case cmdGotoFirstPage:
    case cmdGotoLastPage:
    case cmdGotoPrevPage:
    case cmdGotoNextPage:
    case cmdReturnToPage:
      PageCommand(rec, command, a);
      break;
    case cmdGotoLine:
      GotoLine(rec, a.arg[0]);
      break;
    case cmdIf:
      // A false condition switches the record into skipping mode; a true one simply goes on with
      // the next line.
      if (!EvaluateCondition(a.arg[0], a.arg[1], a.arg[2])) rec.Mode = ScriptMode::SkippingIf;
      break;
    case cmdWhile:
      if (!EvaluateCondition(a.arg[0], a.arg[1], a.arg[2])) rec.Mode = ScriptMode::SkippingWhile;
      break;
    case cmdMath:
      // Argument 1 is the expression, argument 2 is read as a number for it, and argument 3 names
      // the result variable.
      SetResult(a.arg[2], EvaluateExpression(a.arg[0], ScriptToInt(a.arg[1])));
      break;
    case cmdMenu:
      ShowMenu(rec, a, false);
      break;
    case cmdMenuEx:
      ShowMenu(rec, a, true);
      break;
    case cmdMessageBox:
      SetResult(a.arg[3],
                std::to_string(host_->ShowQueryDialog(a.arg[0], a.arg[1], a.arg[2], "message")));
      break;
    case cmdRandom:
      SetResult(a.arg[1], std::to_string(RandomNumber(ScriptToInt(a.arg[0]), Now())));
      break;
    case cmdSearchStr:
      SetResult(a.arg[2], std::to_string(SearchStr(a.arg[0], a.arg[1])));
      break;
    case cmdSetFont:
      textFont_ = {a.arg[0], ScriptToInt(a.arg[1]), ParseFontStyle(a.arg[2])};
      break;
    case cmdSetVar:
      SetResult(a.arg[0], a.arg[1]);
      break;
    case cmdStrDel:
      SetResult(a.arg[3], StrDel(a.arg[0], ScriptToInt(a.arg[1]), ScriptToInt(a.arg[2])));
      break;
    case cmdStrIns:
      SetResult(a.arg[3], StrIns(a.arg[0], a.arg[1], ScriptToInt(a.arg[2])));
      break;
    case cmdStrLen:
      // This is the length in bytes of the substituted text.
      SetResult(a.arg[1], std::to_string(a.arg[0].size()));
      break;
    case cmdSubStr:
      SetResult(a.arg[3], SubStr(a.arg[0], ScriptToInt(a.arg[1]), ScriptToInt(a.arg[2])));
      break;
    case cmdSystemInfo:
      SetResult(a.arg[1], SystemInfoValue(a.arg[0], *host_));
      break;
    default:
      // Media, files and programs, windows, find, popups, printing, cartoons and FLIC: their
      // arguments are checked and substituted, and the call is recorded.
      TraceEvent("unsupported", {{"command", entry.Name}});
      break;
  }
}

void Interpreter::Exit(const QuotedArgs& a) {
  // With two empty texts the window closes without asking; otherwise it closes only when the first
  // button (Yes) is pressed.
  if (a.arg[0].empty() && a.arg[1].empty()) {
    host_->CloseMainWindow();
    return;
  }
  const Publication& pub = host_->Pub();
  if (host_->ShowQueryDialog(a.arg[0], a.arg[1], pub.Text(L_YES) + "|" + pub.Text(L_NO),
                             "message") == 1)
    host_->CloseMainWindow();
}

// Menu: the n lines after the Menu line are the items' actions; the chosen one runs, then the
// script goes on after all n. MenuEx stores the choice instead.
void Interpreter::ShowMenu(TActionScriptRec& rec, const QuotedArgs& a, bool storeResult) {
  const HostSize area = host_->PageAreaSize();
  int x = ScriptToInt(a.arg[0]), y = ScriptToInt(a.arg[1]);
  // A value of -1 means the centre of the page area on that axis.
  if (x == -1) x = area.Width / 2;
  if (y == -1) y = area.Height / 2;
  const std::vector<std::string> items = SplitListItems(a.arg[2]);
  const int64_t n = static_cast<int64_t>(items.size());
  int choice = host_->ShowPopupMenu(x, y, items);
  // A host answer outside 0..n counts as dismissed.
  if (choice < 0 || choice > n) choice = 0;
  TraceEvent("menu", {{"items", items}, {"result", choice}});
  if (storeResult) {
    SetResult(a.arg[3], std::to_string(choice));
  } else if (choice > 0) {
    // LineNo moves forward choice - 1 lines and SkipLines takes the remaining item lines. For
    // example, LineNo 10, n 3 and choice 2 give LineNo 11 and SkipLines 1. The clamp keeps LineNo
    // below INT32_MAX.
    rec.LineNo = static_cast<int32_t>(std::min<int64_t>(
        static_cast<int64_t>(rec.LineNo) + choice - 1, std::numeric_limits<int32_t>::max() - 1));
    rec.SkipLines = static_cast<int32_t>(n - choice);
  } else {
    // When the menu is dismissed, LineNo moves past all n item lines, so none of them runs.
    rec.LineNo = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(rec.LineNo) + n,
                                                        std::numeric_limits<int32_t>::max() - 1));
  }
}

}  // namespace folvane
