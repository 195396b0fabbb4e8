#include "actions/system_info.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "actions/script_host.h"
#include "model/publication.h"
#include "store/ansi_text.h"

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
constexpr const char* kItemNames[] = {
    "",          "PUBAUTHOR", "PUBCOLORS",    "PUBDIR",       "PUBHEIGHT",
    "PUBTITLE",  "PUBWIDTH",  "SCREENCOLORS", "SCREENHEIGHT", "SCREENWIDTH",
    "SYSTEMDIR", "TEMPDIR",   "USERNAME",     "WINDOWSDIR"};

std::string WithoutTrailingSeparator(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}
}  // namespace

std::string UserNameText() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
    return Utf8ToCp1252(pw->pw_name);
  if (const char* user = std::getenv("USER"); user && *user) return Utf8ToCp1252(user);
  return "Unknown";
}

std::string SystemInfoValue(std::string_view item, ScriptHost& host) {
  const std::string upper = UpperAnsi(item);
  int selected = None;
  for (int i = PubAuthor; i <= WindowsDir; ++i)
    if (upper.find(kItemNames[i]) != std::string::npos) selected = i;
  const PublicationSettings& s = host.Pub().Settings;
  switch (selected) {
    case PubAuthor:
      return s.Author;
    case PubColors:
      return std::to_string(s.ScreenColors);
    case PubDir: {
      std::string dir = WithoutTrailingSeparator(Utf8ToCp1252(host.ProgramDir()));
      if (dir.empty() || dir.back() != '/') dir += '/';
      return dir;
    }
    case PubHeight:
      return std::to_string(host.PageAreaSize().Height);
    case PubTitle:
      return host.Caption();
    case PubWidth:
      return std::to_string(host.PageAreaSize().Width);
    case ScreenColors:
      return std::to_string(host.ScreenColorCount());
    case ScreenHeight:
      return std::to_string(host.ScreenSize().Height);
    case ScreenWidth:
      return std::to_string(host.ScreenSize().Width);
    case TempDir:
      return WithoutTrailingSeparator(Utf8ToCp1252(host.TempDir()));
    case UserName:
      return UserNameText();
    default:
      return "Error";  // no item, SystemDir, WindowsDir
  }
}

}  // namespace folvane
