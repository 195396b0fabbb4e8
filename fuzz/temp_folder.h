// A folder of the fuzz target's process for the files it hands the player, removed at exit. It
// lies in memory (/dev/shm) where the system has it: writing a file to disk for every input would
// cost more than the rest of a run.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fuzzing {

inline const char* TempFolder() {
  // A plain array: the exit handler runs after the destructors of objects made later.
  static char folder[64];
  static const bool made = [] {
    struct stat st;
    const char* base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
    std::strcpy(folder, base);
    std::strcat(folder, "/folvane_fuzz.XXXXXX");
    if (!mkdtemp(folder)) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    });
    return true;
  }();
  (void)made;
  return folder;
}

// A path in the folder.
inline std::string TempPath(const char* name) {
  return std::string(TempFolder()) + "/" + name;
}

}  // namespace fuzzing
