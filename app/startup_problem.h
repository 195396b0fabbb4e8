// A publication that cannot start is named with what is wrong with it: on the standard error
// always, and in a message box as well when nobody reads the standard error (a run started from
// the desktop rather than a terminal).
#pragma once

#include <string>

namespace folvane {

// "folvane: FILE: problem". Returns the exit status of a failed start, 1.
int ReportStartupProblem(const std::string& file, const std::string& problem, bool headless,
                         int argc, char** argv);

// Only the standard error line (a window of the run shows its own message).
void PrintStartupProblem(const std::string& file, const std::string& problem);

}  // namespace folvane
