// Variables and strings: setting variables, arithmetic, random numbers, string functions and the
// publication's system information.
#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/expression.h"
#include "actions/random_number.h"
#include "actions/string_commands.h"
#include "actions/system_info.h"
#include "platform/services.h"

namespace folvane {

void CmdSetVar(const CommandCall& call) {
  call.SetResult(call.Arg(1), call.Arg(2));
}

void CmdMath(const CommandCall& call) {
  call.SetResult(call.Arg(3), EvaluateExpression(call.Arg(1), ScriptToInt(call.Arg(2))));
}

void CmdRandom(const CommandCall& call) {
  call.SetResult(call.Arg(2), std::to_string(RandomNumber(ScriptToInt(call.Arg(1)),
                                                          TheServices().Clock->Now())));
}

void CmdSearchStr(const CommandCall& call) {
  call.SetResult(call.Arg(3), std::to_string(SearchStr(call.Arg(1), call.Arg(2))));
}

void CmdStrDel(const CommandCall& call) {
  call.SetResult(call.Arg(4),
                 StrDel(call.Arg(1), ScriptToInt(call.Arg(2)), ScriptToInt(call.Arg(3))));
}

void CmdStrIns(const CommandCall& call) {
  call.SetResult(call.Arg(4), StrIns(call.Arg(1), call.Arg(2), ScriptToInt(call.Arg(3))));
}

void CmdStrLen(const CommandCall& call) {
  call.SetResult(call.Arg(2), std::to_string(call.Arg(1).size()));
}

void CmdSubStr(const CommandCall& call) {
  call.SetResult(call.Arg(4),
                 SubStr(call.Arg(1), ScriptToInt(call.Arg(2)), ScriptToInt(call.Arg(3))));
}

void CmdSystemInfo(const CommandCall& call) {
  call.SetResult(call.Arg(2), SystemInfoValue(call.Arg(1), call.Pages()));
}

}  // namespace folvane
