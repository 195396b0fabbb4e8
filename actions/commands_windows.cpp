// Floating windows and find. Not carried out yet: their arguments are checked and substituted and
// the call is recorded in the trace.
#include "actions/command_call.h"
#include "actions/command_handlers.h"

namespace folvane {

void CmdTextWindow(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdImageWindow(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdCloseWindow(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFind(const CommandCall& call) {
  TraceUnsupported(call);
}

}  // namespace folvane
