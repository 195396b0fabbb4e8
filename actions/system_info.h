// The publication information of the SystemInfo command.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

class PageControl;

// The item is upper-cased and searched for each of the 13 item names (PubAuthor, PubColors,
// PubDir, PubHeight, PubTitle, PubWidth, ScreenColors, ScreenHeight, ScreenWidth, SystemDir,
// TempDir, UserName, WindowsDir) as a substring; the last name that occurs selects the value.
// "Error" when none occurs. This system has no system or Windows directory: both give "Error".
// The publication comes from pages, the machine's facts from the system service.
std::string SystemInfoValue(std::string_view item, PageControl& pages);

}  // namespace folvane
