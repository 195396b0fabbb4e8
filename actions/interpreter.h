// The one entry through which every action script runs.
#pragma once

#include <string>

namespace folvane {

// Runs an action script on the user-interface thread.
void RunActionScript(const std::string& script);
// True while at least one script is running (the automation waits for that before it ends).
bool ScriptsRunning();
// Clears the running-script state (the window's size is set, or the window closes).
void ClearScriptState();

}  // namespace folvane
