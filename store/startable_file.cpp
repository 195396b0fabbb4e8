/*
 * Classifies a host path before it is started: stat separates missing entries, folders and other
 * kinds, a regular file counts as a program only when its first bytes are an ELF header or "#!",
 * and execute permission then splits NativeProgram from NotPermitted.
 */
#include "store/startable_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "store/host_path.h"

namespace folvane {

namespace {

// Only the first bytes decide: an ELF header or an interpreter line.
bool HasProgramMagic(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[4] = {};
  // A file shorter than four bytes can still match "#!" with its first two bytes.
  const size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n >= 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') return true;
  return n >= 2 && head[0] == '#' && head[1] == '!';
}

}  // namespace

StartableKind ClassifyStartable(const std::string& hostPath) {
  struct stat st;
  // Any stat failure lands here; an empty folder part counts as Missing, as does a folder part
  // that is a directory.
  if (stat(hostPath.c_str(), &st) != 0) {
    const std::string dir = DirectoryPart(hostPath);
    struct stat dirSt;
    if (!dir.empty() && (stat(dir.c_str(), &dirSt) != 0 || !S_ISDIR(dirSt.st_mode)))
      return StartableKind::MissingFolder;
    return StartableKind::Missing;
  }
  if (S_ISDIR(st.st_mode)) return StartableKind::Folder;
  if (!S_ISREG(st.st_mode) || !HasProgramMagic(hostPath)) return StartableKind::OtherFile;
  // access checks against the process's real user and group IDs.
  return access(hostPath.c_str(), X_OK) == 0 ? StartableKind::NativeProgram
                                             : StartableKind::NotPermitted;
}

}  // namespace folvane
