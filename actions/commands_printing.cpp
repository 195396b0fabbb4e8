// Printing. Not carried out yet: their arguments are checked and substituted and the call is
// recorded in the trace.
#include "actions/command_call.h"
#include "actions/command_handlers.h"

namespace folvane {

void CmdPrintTextFile(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPrintDataFile(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPrintImageFile(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPrintPage(const CommandCall& call) {
  TraceUnsupported(call);
}

}  // namespace folvane
