#include "store/playable_file.h"

#include <sys/stat.h>

#include "store/archive.h"
#include "store/host_path.h"

namespace folvane {

std::string PlayableFilePath(std::string_view name) {
  if (name.empty()) return {};
  Archive& archive = TheArchive();
  if (archive.IsOpen()) {
    const ExtractResult extracted = archive.ExtractEntry(name);
    if (extracted.Result != 0) return extracted.Path;
  }
  // A name the archive does not hold may still name a disk file, with its directory.
  const std::string path = ResolveDiskPath(name);
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) return path;
  return {};
}

}  // namespace folvane
