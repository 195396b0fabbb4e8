// Conditions, loops, jumps and waits.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "actions/expression.h"
#include "platform/services.h"

namespace folvane {

void CmdIf(const CommandCall& call) {
  if (!EvaluateCondition(call.Arg(1), call.Arg(2), call.Arg(3)))
    call.Rec.Mode = ScriptMode::SkippingIf;
}

void CmdWhile(const CommandCall& call) {
  if (!EvaluateCondition(call.Arg(1), call.Arg(2), call.Arg(3)))
    call.Rec.Mode = ScriptMode::SkippingWhile;
}

void CmdGotoLine(const CommandCall& call) {
  call.Interp.GotoLine(call.Rec, call.Arg(1));
}

// The wait goes on handling events, so input can start nested scripts or stop them meanwhile.
void CmdDelay(const CommandCall& call) {
  int64_t ms = std::llabs(static_cast<int64_t>(ScriptToInt(call.Arg(1))));
  for (; ms > 0; ms -= std::numeric_limits<int>::max())
    TheServices().Waiter->WaitHandlingEvents(
        static_cast<int>(std::min<int64_t>(ms, std::numeric_limits<int>::max())));
}

}  // namespace folvane
