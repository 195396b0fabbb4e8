// The desktop's default applications as freedesktop.org describes them: mimeapps.list files
// (the user's, the system's, the desktop's own), the older defaults.list and the cache of what
// installed applications declare, and the command lines of their desktop entries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/shell.h"

namespace folvane {

// Where the desktop keeps its settings and applications, most important first.
struct DesktopDirs {
  std::vector<std::string> config;    // $XDG_CONFIG_HOME, then $XDG_CONFIG_DIRS
  std::vector<std::string> data;      // $XDG_DATA_HOME, then $XDG_DATA_DIRS
  std::vector<std::string> desktops;  // $XDG_CURRENT_DESKTOP, lower case
  static DesktopDirs FromEnvironment();
};

// The desktop entry file of the application that opens the first of the types (tried in order)
// the desktop has one for; "" when it has none. An entry counts only when it can be run.
std::string DefaultApplication(const DesktopDirs& dirs, const std::vector<std::string>& types);

// The command line of a desktop entry with the target in place of its file or address field code
// (%f, %F, %u, %U standing alone), or after its words when it has none; other field codes go.
// Empty when the file is not a runnable application entry.
CommandLine DesktopEntryCommand(const std::string& desktopFile, const std::string& target);

// The same for the value of an Exec key as written in the file.
CommandLine ExpandExecLine(std::string_view exec, const std::string& target);

}  // namespace folvane
