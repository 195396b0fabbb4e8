/*
 * Maps publication file names, which may carry drive letters, backslashes and any letter case,
 * onto host paths. SetProgramPath records the program's absolute path, which anchors ProgramDir
 * and the overlay folder named after the program file. DriveRelativePath reduces a name to a
 * relative path, and ResolveDiskPath and ResolveDiskPathForWriting choose between the overlay and
 * the program's folder. FindPathIgnoringCase then spells the result as the disk does, component by
 * component.
 */
#include "store/host_path.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "store/ansi_text.h"

namespace folvane {

namespace {

std::string& ProgramPathStorage() {
  // Held in a function-local static, so it exists before first use whatever the initialisation
  // order.
  static std::string path;
  return path;
}

std::string& ProgramDirStorage() {
  static std::string dir;
  return dir;
}

bool PathExists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The position of the last '\', '/' or ':' (npos when there is none).
size_t LastDelimiter(std::string_view name) {
  return name.find_last_of("\\/:");
}

bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// The entry of directory dir whose name equals name but for letter case; "" when none does.
// Several candidates (possible on a case-sensitive disk) are resolved by taking the smallest, so
// the choice does not depend on the order the directory lists them in.
std::string FindEntryIgnoringCase(const std::string& dir, const std::string& name) {
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return {};
  const std::string wanted = UpperAnsi(name);
  std::string best;
  while (dirent* e = readdir(d)) {
    std::string candidate = e->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (UpperAnsi(candidate) == wanted && (best.empty() || candidate < best)) best = candidate;
  }
  closedir(d);
  return best;
}

}  // namespace

void SetProgramPath(const std::string& hostPath) {
  std::string absolute = hostPath;
  // realpath resolves links but needs an existing file; otherwise the path is made absolute
  // against the current directory and normalised without touching the disk.
  if (char* real = realpath(hostPath.c_str(), nullptr)) {
    absolute = real;
    std::free(real);
  } else if (!hostPath.empty()) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(hostPath, ec);
    if (!ec) absolute = p.lexically_normal().string();
  }
  ProgramPathStorage() = absolute;
  ProgramDirStorage() = DirectoryPart(absolute);
}

const std::string& ProgramPath() {
  return ProgramPathStorage();
}
const std::string& ProgramDir() {
  return ProgramDirStorage();
}

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

std::string FileNamePart(std::string_view name) {
  size_t p = LastDelimiter(name);
  return std::string(p == std::string_view::npos ? name : name.substr(p + 1));
}

std::string DirectoryPart(std::string_view name) {
  size_t p = LastDelimiter(name);
  if (p == std::string_view::npos) return {};
  if (name[p] == ':') return std::string(name.substr(0, p + 1));  // "C:X.TXT" -> "C:"
  // A root keeps its separator: "/X" -> "/", "C:\X" -> "C:\".
  if (p == 0 || (p == 2 && HasDriveLetter(name))) return std::string(name.substr(0, p + 1));
  // Otherwise the separator is dropped: "C:\A\B.TXT" gives "C:\A".
  return std::string(name.substr(0, p));
}

std::string ExtensionPart(std::string_view name) {
  size_t start = LastDelimiter(name);
  start = start == std::string_view::npos ? 0 : start + 1;
  size_t dot = name.rfind('.');
  // A dot in a directory part is no extension: "A.D\NAME" gives "", while "A.B.TXT" gives ".TXT"
  // with its dot.
  if (dot == std::string_view::npos || dot < start) return {};
  return std::string(name.substr(dot));
}

std::string ChangeExtension(std::string_view name, std::string_view newExtension) {
  std::string ext = ExtensionPart(name);
  std::string out(name.substr(0, name.size() - ext.size()));
  // newExtension replaces the old extension, dot included, so "X.TXT" with ".BMP" gives "X.BMP".
  out += newExtension;
  return out;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  std::string out(directory);
  // Adds '/' only when the directory does not already end in either separator.
  if (!IsSeparator(out.back())) out += '/';
  out += name;
  return out;
}

std::string DriveRelativePath(std::string_view name) {
  std::string_view rest = name;
  // The drive letter is dropped and levels are resolved: "C:\A\..\..\B.TXT" gives "B.TXT", so a
  // name never climbs above the drive root.
  if (HasDriveLetter(rest)) rest.remove_prefix(2);
  std::vector<std::string_view> levels;
  while (!rest.empty()) {
    size_t end = 0;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view level = rest.substr(0, end);
    rest.remove_prefix(end < rest.size() ? end + 1 : end);
    if (level.empty() || level == ".") continue;
    if (level == "..") {
      if (!levels.empty()) levels.pop_back();  // at the root, ".." is the root
      continue;
    }
    levels.push_back(level);
  }
  std::string out;
  for (std::string_view level : levels) {
    if (!out.empty()) out += '/';
    out += level;
  }
  return out;
}

std::string OverlayDir() {
  std::string base;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // Only absolute values are used, and XDG_DATA_HOME takes precedence over HOME.
  if (data && data[0] == '/')
    base = data;
  else if (home && home[0] == '/')
    base = JoinPath(home, ".local/share");
  const std::string name = FileNamePart(ProgramPath());
  // With no usable base or program file name there is no overlay, and both resolvers fall back to
  // the program's folder.
  if (base.empty() || name.empty() || name == "." || name == "..") return {};
  return JoinPath(JoinPath(base, "folvane"), name);
}

std::string ResolveDiskPath(std::string_view name) {
  const std::string relative = DriveRelativePath(name);
  const std::string overlay = OverlayDir();
  // The player makes the overlay as OverlayDir spells it: without it there is nothing to find.
  if (!overlay.empty() && !relative.empty() && PathExists(overlay)) {
    std::string inOverlay = FindPathIgnoringCase(JoinPath(overlay, relative));
    if (PathExists(inOverlay)) return inOverlay;
  }
  return FindPathIgnoringCase(JoinPath(ProgramDir(), relative));
}

std::string ResolveDiskPathForWriting(std::string_view name) {
  const std::string relative = DriveRelativePath(name);
  const std::string overlay = OverlayDir();
  if (overlay.empty()) return FindPathIgnoringCase(JoinPath(ProgramDir(), relative));
  // Search permission is required too, since files are made inside the folder.
  const bool programWritable = access(ProgramDir().c_str(), W_OK | X_OK) == 0;
  // A writable program folder with no overlay yet keeps writes in the program folder.
  if (programWritable && !PathExists(overlay))
    return FindPathIgnoringCase(JoinPath(ProgramDir(), relative));
  const std::string inOverlay = FindPathIgnoringCase(JoinPath(overlay, relative));
  if (!programWritable) return inOverlay;
  // A name whose folder the overlay holds is written there, so that it is read back from there.
  for (std::string level = relative; !level.empty(); level = DirectoryPart(level))
    if (PathExists(FindPathIgnoringCase(JoinPath(overlay, level)))) return inOverlay;
  return FindPathIgnoringCase(JoinPath(ProgramDir(), relative));
}

bool LiesInside(const std::string& path, const std::string& root) {
  char* realPath = realpath(path.c_str(), nullptr);
  char* realRoot = realpath(root.c_str(), nullptr);
  bool inside = false;
  if (realPath && realRoot) {
    std::string p = realPath, r = realRoot;
    // r keeps no trailing '/' except for "/" itself, so the test below can require a '/' right
    // after it.
    if (r.size() > 1 && r.back() == '/') r.pop_back();
    // The '/' after the root keeps "/a/bc" from counting as inside "/a/b".
    inside = p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 &&
                        (r == "/" || p[r.size()] == '/'));
  }
  std::free(realPath);
  std::free(realRoot);
  return inside;
}

std::string FindPathIgnoringCase(const std::string& hostPath) {
  // An existing path is returned as given, without a directory scan.
  if (hostPath.empty() || PathExists(hostPath)) return hostPath;

  std::vector<std::string> parts;
  size_t start = 0;
  // The <= also yields the empty part after a trailing '/', so that separator survives in the
  // result.
  while (start <= hostPath.size()) {
    size_t end = hostPath.find('/', start);
    if (end == std::string::npos) end = hostPath.size();
    parts.push_back(hostPath.substr(start, end - start));
    start = end + 1;
  }

  const bool absolute = hostPath[0] == '/';
  std::string current = absolute ? "/" : "";
  for (size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    std::string spelled = JoinPath(current, part);
    // Empty, "." and ".." parts, and parts that already exist as spelled, are kept unchanged.
    if (part.empty() || part == "." || part == ".." || PathExists(spelled)) {
      current = spelled;
      continue;
    }
    std::string match = FindEntryIgnoringCase(current, part);
    if (match.empty()) {
      // Nothing on disk matches: the rest stays as it was spelled.
      for (size_t k = i + 1; k < parts.size(); ++k) spelled += "/" + parts[k];
      return spelled;
    }
    // The disk's spelling replaces the requested one, so later components are searched in the
    // right directory.
    current = JoinPath(current, match);
  }
  return current;
}

}  // namespace folvane
