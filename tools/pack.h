// Building publication program files and listing their archives.
#pragma once

#include <string>
#include <vector>

namespace folvane {

// "folvane pack DIR -o OUT": the running player's executable image followed by an archive of
// every regular file in DIR. Returns the process exit status; messages go to stderr.
int RunPack(const std::vector<std::string>& args);
// "folvane list FILE": prints the archive directory.
int RunList(const std::vector<std::string>& args);

// The kind stored for a file name (by extension).
unsigned char EntryKindForName(const std::string& name);

}  // namespace folvane
