#include "store/write_path.h"

#include <sys/stat.h>

#include <string_view>

#include "store/file_utils.h"
#include "store/host_path.h"

namespace folvane {

namespace {

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int PrepareWritePath(std::string_view name, bool keepContents, std::string& path) {
  path = ResolveDiskPathForWriting(name);
  const std::string overlay = OverlayDir();
  if (overlay.empty() || path.compare(0, overlay.size() + 1, overlay + "/") != 0) return 0;
  const std::string folder = DirectoryPart(path);
  if (!DirectoryExists(folder)) {
    // The levels the overlay lacks are made as the program's folder spells them, and only when
    // the program's folder has them: elsewhere the write fails as it would there.
    std::string inOverlay = overlay, inProgram = ProgramDir();
    const std::string relativeFolder = DirectoryPart(DriveRelativePath(name));
    std::string_view levels = relativeFolder;
    while (!levels.empty()) {
      const size_t slash = levels.find('/');
      const std::string level(levels.substr(0, slash));
      levels = slash == std::string_view::npos ? "" : levels.substr(slash + 1);
      inProgram = FindPathIgnoringCase(JoinPath(inProgram, level));
      const std::string existing = FindPathIgnoringCase(JoinPath(inOverlay, level));
      inOverlay =
          DirectoryExists(existing) ? existing : JoinPath(inOverlay, FileNamePart(inProgram));
    }
    if (!DirectoryExists(inOverlay) && !DirectoryExists(inProgram)) return 0;
    if (int code = CreateDirectoryTree(inOverlay)) return code;
    path = JoinPath(inOverlay, FileNamePart(path));
  }
  if (!FileExists(path)) {
    // A file the program's folder has keeps its spelling, and an edit starts from its lines.
    const std::string read = ResolveDiskPath(name);
    if (read != path && IsRegularFile(read)) {
      path = JoinPath(DirectoryPart(path), FileNamePart(read));
      if (keepContents) return CopyFile(read, path);
    }
  }
  return 0;
}

bool IsProgramFile(const std::string& path) {
  struct stat file, program;
  return stat(path.c_str(), &file) == 0 && stat(ProgramPath().c_str(), &program) == 0 &&
         file.st_dev == program.st_dev && file.st_ino == program.st_ino;
}

}  // namespace folvane
