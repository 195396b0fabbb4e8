// A folder of the run's own: files in it cannot be planted, swapped or read by anyone else, and
// it goes with the run. A run that was killed before it could clean up leaves its folder behind;
// the next start removes it once that process is gone.
#pragma once

#include <string>

namespace folvane {

// Where the run folders lie: $XDG_RUNTIME_DIR/folvane, or folvane-UID in $TMPDIR (/tmp when
// unset). Made on first use, private to the user; "" when it is not (someone else's, a link,
// open to others).
std::string RunFoldersBase();

class RunFolder {
 public:
  RunFolder() = default;
  ~RunFolder() { Remove(); }
  RunFolder(const RunFolder&) = delete;
  RunFolder& operator=(const RunFolder&) = delete;

  // The folder, made on first use as RunFoldersBase()/run.PID.XXXXXX with mode 0700; "" when it
  // cannot be made.
  const std::string& Path();
  // Writes down in the folder a file or folder the run made elsewhere that is to go at its end, so
  // that the next start removes it should the run be killed first: a file while it is still the
  // one at the path now, a folder when it is empty. False when it could not be written down.
  bool NoteForRemoval(const std::string& path);
  // Deletes the files in the folder and the folder (what it noted stays: its owner removes it).
  void Remove();

 private:
  std::string path_;
};

// Removes the run folders, with the files in them and what they noted for removal, of runs whose
// process no longer exists.
void RemoveAbandonedRunFolders();

}  // namespace folvane
