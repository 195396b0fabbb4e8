/*
 * Finds why a file cannot serve as a publication program file. ProgramFileProblem checks, in
 * order, that the path exists, is a regular file, can be opened and is not empty, and only then
 * asks ValidateArchive. When the archive does not validate, ArchiveProblem looks at the executable
 * image to tell a truncated file, a program with nothing appended and a damaged appended archive
 * apart.
 */
#include "store/program_file_check.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "store/archive.h"
#include "store/executable_image.h"

namespace folvane {

namespace {

std::string ArchiveProblem(const std::string& path, uint64_t fileSize) {
  uint64_t tablesEnd = 0;
  if (IsExecutableImage(path, &tablesEnd)) {
    if (tablesEnd > fileSize)
      return "is cut short: the program file is damaged and its publication cannot be read";
    uint64_t image = ExecutableImageSize(path);
    // An image size of 0 proves nothing, so it falls through; an image that fills the whole file
    // leaves no room for an archive.
    if (image > 0 && image >= fileSize)
      return "holds no publication: it is a program without a publication appended";
    return "is damaged: the publication archive appended to the program cannot be read";
  }
  return "holds no publication: it is not a publication program file";
}

}  // namespace

std::string ProgramFileProblem(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR
               ? "no such file"
               : std::string("cannot be read (") + std::strerror(errno) + ")";
  if (S_ISDIR(st.st_mode)) return "is a folder, not a publication program file";
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::string("cannot be read (") + std::strerror(errno) + ")";
  std::fclose(f);
  // The open comes first, so an unreadable empty file is reported as unreadable.
  if (st.st_size == 0) return "is empty: it holds no publication";
  ArchiveLayout layout;
  if (ValidateArchive(path, layout) == 0) return {};
  return ArchiveProblem(path, static_cast<uint64_t>(st.st_size));
}

}  // namespace folvane
