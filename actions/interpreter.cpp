#include "actions/interpreter.h"

#include "platform/trace.h"

namespace folvane {

// Scripts are not interpreted yet: the call is recorded in the trace and nothing else happens.
void RunActionScript(const std::string& script) {
  if (!script.empty()) TraceEvent("script", {{"text", script}, {"run", false}});
}

bool ScriptsRunning() {
  return false;
}

void ClearScriptState() {}

}  // namespace folvane
