// The publication information of the SystemInfo command.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

class ScriptHost;

// The item is upper-cased and searched for each of the 13 item names (PubAuthor, PubColors,
// PubDir, PubHeight, PubTitle, PubWidth, ScreenColors, ScreenHeight, ScreenWidth, SystemDir,
// TempDir, UserName, WindowsDir) as a substring; the last name that occurs selects the value.
// "Error" when none occurs. This system has no system or Windows directory: both give "Error".
std::string SystemInfoValue(std::string_view item, ScriptHost& host);

// The logged-on user's name, "Unknown" when it cannot be read (Windows-1252).
std::string UserNameText();

}  // namespace folvane
