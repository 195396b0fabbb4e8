#include "platform/system_facts.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "store/ansi_text.h"
#include "store/file_utils.h"

extern char** environ;

namespace folvane {

namespace {

std::string WithoutTrailingSlash(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

}  // namespace

std::string LoginName() {
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
    return Utf8ToCp1252(pw->pw_name);
  if (const char* user = std::getenv("USER"); user && *user) return Utf8ToCp1252(user);
  return "Unknown";
}

std::string TempDirectory(const std::string& programDir) {
  // TEMP in any letter case, as the system the publications come from spells it; then TMPDIR,
  // as Linux names it.
  for (char** env = environ; env && *env; ++env) {
    const std::string entry = *env;
    const size_t eq = entry.find('=');
    if (eq == std::string::npos) continue;
    if (UpperAnsi(entry.substr(0, eq)) == "TEMP" && DirectoryExists(entry.substr(eq + 1)))
      return WithoutTrailingSlash(entry.substr(eq + 1));
  }
  if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp && DirectoryExists(tmp))
    return WithoutTrailingSlash(tmp);
  return WithoutTrailingSlash(programDir);
}

}  // namespace folvane
