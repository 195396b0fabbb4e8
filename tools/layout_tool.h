// "folvane layout SOURCE -o OUT": the laid-out text file the player would make of a formatted
// source text, for authors to pack with their text windows.
#pragma once

#include <string>
#include <vector>

namespace folvane {

// Needs the Qt Gui application (fonts). Returns the process exit status; messages go to stderr.
int RunLayout(const std::vector<std::string>& args);

}  // namespace folvane
