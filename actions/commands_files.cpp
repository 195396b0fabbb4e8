// Text-file and file commands. Not carried out yet: their arguments are checked and substituted and
// the call is recorded in the trace.
#include "actions/command_call.h"
#include "actions/command_handlers.h"

namespace folvane {

void CmdFileRead(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFileWrite(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFileInsLine(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFileDelLine(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFileLen(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFileErase(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdFileCopy(const CommandCall& call) {
  TraceUnsupported(call);
}

}  // namespace folvane
