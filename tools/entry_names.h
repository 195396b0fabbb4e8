// Entry names of the archive as the packer makes and shows them.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

// A font's face name made fit to be an entry name: no control characters, no '\', '/' or ':',
// no leading dots or spaces, no trailing spaces. "" when nothing is left.
std::string CleanFaceName(std::string_view face);

// A stored name for a terminal: Windows-1252 shown as UTF-8, control characters as \xNN.
std::string EscapedName(std::string_view name);

}  // namespace folvane
