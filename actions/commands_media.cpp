// Media commands. Not carried out yet: their arguments are checked and substituted and the call is
// recorded in the trace.
#include "actions/command_call.h"
#include "actions/command_handlers.h"

namespace folvane {

void CmdPlaySoundFile(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPlayVideoFile(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdStopMedia(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdMCICommand(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPlayTone(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdSoundBuzzer(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPlayCartoonFile(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPlayFlicFile(const CommandCall& call) {
  TraceUnsupported(call);
}

}  // namespace folvane
