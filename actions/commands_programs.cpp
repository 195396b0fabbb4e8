// Starting programs and documents, and opening web addresses. Not carried out yet: their
// arguments are checked and substituted and the call is recorded in the trace.
#include "actions/command_call.h"
#include "actions/command_handlers.h"

namespace folvane {

void CmdDOSCommand(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdInternetLink(const CommandCall& call) {
  TraceUnsupported(call);
}

}  // namespace folvane
