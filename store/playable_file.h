// A file a player can open for a publication's name: the archive's entry, written out to the
// extraction directory when needed, or else the disk file the name stands for.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

// The host path, or "" when neither the archive nor the disk has the file.
std::string PlayableFilePath(std::string_view name);

}  // namespace folvane
