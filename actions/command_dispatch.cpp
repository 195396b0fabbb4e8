// Carrying out one command line: its arguments are read, counted and substituted, then the
// command's handler from the table runs.
#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/command_table.h"
#include "actions/interpreter.h"
#include "actions/page_control.h"
#include "actions/substitution.h"
#include "actions/value_limit.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "platform/ui_services.h"
#include "store/io_errors.h"

namespace folvane {

bool Interpreter::ParseArgs(TActionScriptRec& rec, int command, QuotedArgs& args) {
  const CommandEntry& entry = CommandAt(command);
  args = ReadQuotedArgs(rec.CurrentLine);
  if (args.count != entry.Args) {
    ScriptError(std::string(entry.Name) + "\r\rThis action requires " + std::to_string(entry.Args) +
                " parameter" + (entry.Args == 1 ? "" : "s") + "!");
    return false;
  }
  bool haveNow = false;
  DateTime now;  // taken once for all arguments
  for (int i = 1; i <= args.count; ++i) {
    std::string& arg = args.arg[i - 1];
    if (i == entry.NameArg || arg.find('[') == std::string::npos) continue;
    // SystemInfo searches its item as written: "[PubDir]" still finds PubDir.
    if (command == cmdSystemInfo) continue;
    if (!haveNow) {
      now = TheServices().Clock->Now();
      haveNow = true;
    }
    arg = SubstituteVars(*vars_, arg, i == entry.NumericArg, now, pages_->CurrentPage());
  }
  return true;
}

void Interpreter::Execute(TActionScriptRec& rec, int command) {
  const CommandEntry& entry = CommandAt(command);
  try {
    QuotedArgs args;
    if (entry.Args > 0 && !ParseArgs(rec, command, args)) return;
    entry.Handler(CommandCall{*this, rec, args, command});
  } catch (const std::bad_alloc&) {
    // A value over its limit, or memory exhausted anywhere in the command: the message of an
    // exhausted memory, every running script stops, the player goes on.
    ShowErrorMessage(IoErrorText(kErrNoMemory));
    abortScripts_ = true;
  }
}

void Interpreter::SetResult(const std::string& name, const std::string& value) {
  CheckValueLength(value.size());
  vars_->SetVar(name, value);
}

void TraceUnsupported(const CommandCall& call) {
  TraceEvent("unsupported", {{"command", CommandAt(call.Command).Name}});
}

}  // namespace folvane
