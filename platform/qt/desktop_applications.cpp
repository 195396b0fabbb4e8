/*
 * Finds the desktop entry that opens a file type and turns its Exec value into an argument list.
 * FromEnvironment builds the config and data directory lists from the XDG variables. Lookup reads
 * every mimeapps.list, defaults.list and mimeinfo.cache once, then For searches their Default
 * Applications, Added Associations and cache groups in that order. An id counts only when its
 * entry is found in a data directory and DesktopEntryCommand gives it a program that can be run.
 * ExpandExecLine splits the unescaped Exec value into words and puts the target in place of a file
 * or address field code.
 */
#include "platform/qt/desktop_applications.h"

#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

namespace folvane {

namespace {

// A key file's groups: group name -> key -> value, as written (no escapes undone).
using KeyFile = std::map<std::string, std::map<std::string, std::string>>;

// Strips spaces, tabs and CRs from both ends; stripping the CR lets files with CRLF line ends
// parse like the others.
std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t' || text[b] == '\r')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t' || text[e - 1] == '\r')) --e;
  return std::string(text.substr(b, e - b));
}

// A missing or unreadable file gives an empty map, because the first getline fails. Lines before
// any group header are skipped, and a group that appears twice fills the same map.
KeyFile ReadKeyFile(const std::string& path) {
  KeyFile file;
  std::ifstream in(path);
  std::string line, group;
  while (std::getline(in, line)) {
    const std::string text = Trim(line);
    if (text.empty() || text[0] == '#') continue;
    // A "[]" header makes the group empty, so the keys under it are skipped until the next header.
    if (text.front() == '[' && text.back() == ']') {
      group = text.substr(1, text.size() - 2);
      continue;
    }
    const size_t eq = text.find('=');
    if (eq == std::string::npos || group.empty()) continue;
    auto& keys = file[group];
    // With duplicate keys in a group, emplace leaves the first value in place.
    keys.emplace(Trim(text.substr(0, eq)), Trim(text.substr(eq + 1)));  // the first one counts
  }
  return file;
}

// Splits on ';', trims each item and drops empty ones: "a.desktop;;b.desktop;" gives two items.
// The <= condition also reads the piece after a trailing ';', which is empty and dropped.
std::vector<std::string> SplitList(const std::string& value) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(';', start);
    if (end == std::string::npos) end = value.size();
    if (std::string item = Trim(std::string_view(value).substr(start, end - start)); !item.empty())
      items.push_back(item);
    start = end + 1;
  }
  return items;
}

// An empty list when the group or the type's key is absent.
std::vector<std::string> ListOf(const KeyFile& file, const char* group, const std::string& type) {
  const auto g = file.find(group);
  if (g == file.end()) return {};
  const auto k = g->second.find(type);
  return k == g->second.end() ? std::vector<std::string>{} : SplitList(k->second);
}

// A string value's escapes: \s \n \t \r \\ (others stay for the Exec line's quoting).
std::string Unescape(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char c = value[++i];
    if (c == 's' || c == 'n' || c == 't' || c == 'r' || c == '\\')
      out += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : '\\';
    else
      out.append({'\\', c});  // not an escape of the file: left to the Exec line's quoting
  }
  return out;
}

// A name with a slash is checked as a path for execute permission; a bare name is searched for on
// the program search path.
bool IsRunnableProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
  return !QStandardPaths::findExecutable(QString::fromStdString(name)).isEmpty();
}

// An unset or empty variable uses the fallback. Only absolute entries are kept: "rel:/usr/share::"
// gives just "/usr/share".
std::vector<std::string> SplitPath(const char* value, const std::string& fallback) {
  std::vector<std::string> dirs;
  const std::string text = value && *value ? value : fallback;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(':', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[start] == '/') dirs.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return dirs;
}

// The mimeapps.list files in the order they count, each with the desktop-specific ones first.
std::vector<std::string> AssociationFiles(const DesktopDirs& dirs) {
  // With the user config directory first and desktops {"gnome"}, the list begins with its
  // gnome-mimeapps.list, then its mimeapps.list, then the same pair for each system config
  // directory.
  std::vector<std::string> files;
  auto add = [&](const std::string& dir) {
    for (const std::string& desktop : dirs.desktops)
      files.push_back(dir + "/" + desktop + "-mimeapps.list");
    files.push_back(dir + "/mimeapps.list");
  };
  for (const std::string& dir : dirs.config) add(dir);
  for (const std::string& dir : dirs.data) add(dir + "/applications");
  // defaults.list files come after every mimeapps.list file, so they count least.
  for (const std::string& dir : dirs.data) files.push_back(dir + "/applications/defaults.list");
  return files;
}

// Holds every association and cache file in memory, so looking up several types reads each file
// only once. It keeps a reference to dirs and must not outlive them.
class Lookup {
 public:
  explicit Lookup(const DesktopDirs& dirs) : dirs_(dirs) {
    for (const std::string& path : AssociationFiles(dirs)) lists_.push_back(ReadKeyFile(path));
    for (const std::string& dir : dirs.data)
      caches_.push_back(ReadKeyFile(dir + "/applications/mimeinfo.cache"));
  }

  std::string For(const std::string& type) {
    // Removals from all lists are collected first, so a removal in any file hides the id from
    // added associations and caches. Default entries are not filtered by them.
    std::set<std::string> removed;
    for (const KeyFile& list : lists_)
      for (const std::string& id : ListOf(list, "Removed Associations", type)) removed.insert(id);
    for (const KeyFile& list : lists_)
      for (const std::string& id : ListOf(list, "Default Applications", type))
        if (std::string file = Installed(id); !file.empty()) return file;
    for (const KeyFile& list : lists_)
      for (const std::string& id : ListOf(list, "Added Associations", type))
        if (std::string file = Installed(id); !file.empty() && !removed.count(id)) return file;
    for (const KeyFile& cache : caches_)
      for (const std::string& id : ListOf(cache, "MIME Cache", type))
        if (std::string file = Installed(id); !file.empty() && !removed.count(id)) return file;
    return {};
  }

 private:
  // The entry's file when the application is installed and can be run.
  std::string Installed(const std::string& id) {
    // An id with a slash, or "..", is refused, so the joined path stays inside an applications
    // directory.
    if (id.find('/') != std::string::npos || id == "..") return {};
    for (const std::string& dir : dirs_.data) {
      const std::string file = dir + "/applications/" + id;
      // The first data directory that has a readable entry decides: if that entry cannot be run,
      // "" is returned without trying later directories.
      if (access(file.c_str(), R_OK) != 0) continue;
      // The command is built only to test that the entry names a program that can be run; its
      // words are discarded.
      const CommandLine command = DesktopEntryCommand(file, "x");
      return !command.empty() && IsRunnableProgram(command[0]) ? file : std::string();
    }
    return {};
  }

  const DesktopDirs& dirs_;
  std::vector<KeyFile> lists_, caches_;
};

}  // namespace

DesktopDirs DesktopDirs::FromEnvironment() {
  DesktopDirs dirs;
  const char* home = std::getenv("HOME");
  // Without HOME there is no user directory unless the XDG home variables give one.
  const std::string homeDir = home && *home ? home : "";
  const std::vector<std::string> configHome =
      SplitPath(std::getenv("XDG_CONFIG_HOME"), homeDir.empty() ? "" : homeDir + "/.config");
  const std::vector<std::string> dataHome =
      SplitPath(std::getenv("XDG_DATA_HOME"), homeDir.empty() ? "" : homeDir + "/.local/share");
  // Only the first directory of XDG_CONFIG_HOME is used; likewise for XDG_DATA_HOME below.
  if (!configHome.empty()) dirs.config.push_back(configHome.front());
  for (const std::string& d : SplitPath(std::getenv("XDG_CONFIG_DIRS"), "/etc/xdg"))
    dirs.config.push_back(d);
  if (!dataHome.empty()) dirs.data.push_back(dataHome.front());
  for (const std::string& d :
       SplitPath(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
    dirs.data.push_back(d);
  // Split on ':' and lowered in ASCII; names holding '/' are dropped, since they become parts of
  // file names. "GNOME:Unity" gives gnome and unity.
  if (const char* desktops = std::getenv("XDG_CURRENT_DESKTOP")) {
    std::string name;
    for (const char* p = desktops;; ++p) {
      if (*p == ':' || *p == '\0') {
        if (!name.empty() && name.find('/') == std::string::npos) dirs.desktops.push_back(name);
        name.clear();
        if (*p == '\0') break;
      } else {
        name += static_cast<char>(*p >= 'A' && *p <= 'Z' ? *p - 'A' + 'a' : *p);
      }
    }
  }
  return dirs;
}

std::string DefaultApplication(const DesktopDirs& dirs, const std::vector<std::string>& types) {
  Lookup lookup(dirs);
  // The first type that has any runnable entry decides, even if a later type has a better one.
  for (const std::string& type : types)
    if (std::string file = lookup.For(type); !file.empty()) return file;
  return {};
}

CommandLine DesktopEntryCommand(const std::string& desktopFile, const std::string& target) {
  const KeyFile file = ReadKeyFile(desktopFile);
  const auto group = file.find("Desktop Entry");
  if (group == file.end()) return {};
  const auto& keys = group->second;
  auto value = [&](const char* key) {
    const auto k = keys.find(key);
    return k == keys.end() ? std::string() : Unescape(k->second);
  };
  // Type must be exactly "Application", and an entry marked Hidden is treated as absent.
  if (value("Type") != "Application" || value("Hidden") == "true") return {};
  if (const std::string tryExec = value("TryExec"); !tryExec.empty() && !IsRunnableProgram(tryExec))
    return {};
  // The raw Exec value is passed because ExpandExecLine unescapes it itself. A missing Exec yields
  // no words and so an empty command.
  return ExpandExecLine(keys.count("Exec") ? keys.at("Exec") : std::string(), target);
}

CommandLine ExpandExecLine(std::string_view exec, const std::string& target) {
  const std::string line = Unescape(exec);
  CommandLine words;
  bool placed = false;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\n') {
      ++i;
      continue;
    }
    std::string word;
    bool quotedAny = false;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\n') {
      // Inside quotes a backslash takes the next character literally, and spaces do not end the
      // word.
      if (line[i] == '"') {  // a quoted stretch: \" \` \$ \\ stand for the character
        quotedAny = true;
        for (++i; i < line.size() && line[i] != '"'; ++i) {
          if (line[i] == '\\' && i + 1 < line.size()) ++i;
          word += line[i];
        }
        // An unclosed quote runs to the end of the line.
        if (i < line.size()) ++i;
        continue;
      }
      word += line[i++];
    }
    // Only an unquoted word that is exactly one of these codes is replaced, and only once: "viewer
    // %f %U" gives {viewer, target}.
    if (!quotedAny && word.size() == 2 && word[0] == '%' &&
        std::string_view("fFuU").find(word[1]) != std::string_view::npos) {
      // A code in the first word would make the target the program, so the whole command is
      // refused.
      if (words.empty()) return {};  // the target itself would be run
      if (!placed) words.push_back(target);
      placed = true;
      continue;
    }
    // Any other field code goes; a code inside a longer word is never filled with the target, so
    // a file name cannot become part of another program's text.
    std::string kept;
    for (size_t k = 0; k < word.size(); ++k) {
      // Inside a word that had quotes, '%' is kept literally.
      if (word[k] != '%' || quotedAny) {
        kept += word[k];
      } else if (k + 1 < word.size()) {
        if (word[++k] == '%') kept += '%';
      }
    }
    // A quoted word that ends up empty ("") stays as an empty argument; an unquoted one that ends
    // up empty is dropped.
    if (!kept.empty() || quotedAny) words.push_back(kept);
  }
  if (words.empty()) return {};
  // With no field code the target goes last: "viewer" gives {viewer, target}.
  if (!placed) words.push_back(target);
  return words;
}

}  // namespace folvane
