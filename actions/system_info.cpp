/*
 * Answers the SystemInfo command. The item is upper-cased and every known name is searched for in
 * it as a substring; when several match, the one latest in the enum wins. The value then comes
 * from the publication's settings, the page area, the program directory or the system service,
 * always as text. Unmatched items, SystemDir and WindowsDir give "Error".
 */
#include "actions/system_info.h"

#include "actions/page_control.h"
#include "model/publication.h"
#include "platform/services.h"
#include "platform/ui_services.h"
#include "store/ansi_text.h"
#include "store/host_path.h"

namespace folvane {

namespace {
enum Item {
  None,
  PubAuthor,
  PubColors,
  PubDir,
  PubHeight,
  PubTitle,
  PubWidth,
  ScreenColors,
  ScreenHeight,
  ScreenWidth,
  SystemDir,
  TempDir,
  UserName,
  WindowsDir,
};
// Indexed by Item, so the order must match the enum; entry 0 is never searched.
constexpr const char* kItemNames[] = {
    "",          "PUBAUTHOR", "PUBCOLORS",    "PUBDIR",       "PUBHEIGHT",
    "PUBTITLE",  "PUBWIDTH",  "SCREENCOLORS", "SCREENHEIGHT", "SCREENWIDTH",
    "SYSTEMDIR", "TEMPDIR",   "USERNAME",     "WINDOWSDIR"};

std::string WithoutTrailingSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}
}  // namespace

std::string SystemInfoValue(std::string_view item, PageControl& pages) {
  const std::string upper = UpperAnsi(item);
  int selected = None;
  for (int i = PubAuthor; i <= WindowsDir; ++i)
    if (upper.find(kItemNames[i]) != std::string::npos) selected = i;
  const PublicationSettings& s = pages.Pub().Settings;
  SystemService& system = *TheServices().System;
  switch (selected) {
    case PubAuthor:
      return s.Author;
    case PubColors:
      return std::to_string(s.ScreenColors);
    case PubDir: {
      std::string dir = WithoutTrailingSeparator(Utf8ToCp1252(ProgramDir()));
      // PubDir always ends in exactly one '/'; an empty directory gives "/".
      if (dir.empty() || dir.back() != '/') dir += '/';
      return dir;
    }
    case PubHeight:
      // Width and height come from the pages' page area rather than from the settings.
      return std::to_string(pages.PageAreaSize().cy);
    case PubTitle:
      return ApplicationTitle();
    case PubWidth:
      return std::to_string(pages.PageAreaSize().cx);
    case ScreenColors:
      return std::to_string(system.ScreenColorCount());
    case ScreenHeight:
      return std::to_string(system.ScreenSize().cy);
    case ScreenWidth:
      return std::to_string(system.ScreenSize().cx);
    case TempDir:
      return WithoutTrailingSeparator(Utf8ToCp1252(system.TempDir()));
    case UserName:
      return system.UserName();
    default:
      return "Error";  // no item, SystemDir, WindowsDir
  }
}

}  // namespace folvane
