// Balloons, sticky notes and popup pictures. Not carried out yet: their arguments are checked and
// substituted and the call is recorded in the trace.
#include "actions/command_call.h"
#include "actions/command_handlers.h"

namespace folvane {

void CmdBalloon(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdStickyNote(const CommandCall& call) {
  TraceUnsupported(call);
}

void CmdPopupImage(const CommandCall& call) {
  TraceUnsupported(call);
}

}  // namespace folvane
