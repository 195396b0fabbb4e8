// Runs a publication: the run mode, the window, the automation and the orderly end.
#pragma once

#include <string>
#include <vector>

#include "app/player_options.h"

namespace folvane {

// programPath: the file carrying the archive; switches: the publication's own arguments.
int RunPublication(const std::string& programPath, const std::vector<std::string>& switches,
                   const PlayerOptions& options, int argc, char** argv);

// Qt's notes go to the standard error, except the one about the runtime directory that every run
// without a desktop session would print.
void InstallQtMessageFilter();

// True when a display is there to open windows on.
bool DisplayAvailable();

}  // namespace folvane
