// Windows names on a Linux disk. Publications name files with '\', drive letters and any letter
// case; these functions map such names to host paths.
//
// Paths handed around inside the player are host paths ('/' separated). Names that come from a
// publication may use '\' or '/' and any letter case; ResolveDiskPath turns them into a host path
// that exists on disk whatever its letter case (or, when nothing matches, the path as spelled).
#pragma once

#include <string>
#include <string_view>

namespace folvane {

// The running program file (the publication program file, or the FILE given to the bare player).
// Set once at start-up; ProgramDir() ends without a separator.
void SetProgramPath(const std::string& hostPath);
const std::string& ProgramPath();
const std::string& ProgramDir();

bool IsSeparator(char c);  // '\\' or '/'
// The file-name part: everything after the last '\', '/' or ':'.
std::string FileNamePart(std::string_view name);
// The directory part without its trailing separator ("" when there is none).
std::string DirectoryPart(std::string_view name);
// The extension including its dot, as written ("" when there is none).
std::string ExtensionPart(std::string_view name);
std::string ChangeExtension(std::string_view name, std::string_view newExtension);

// An empty directory yields the name alone; a directory ending in a separator is followed
// directly by the name; otherwise a single '/' is put between them.
std::string JoinPath(std::string_view directory, std::string_view name);

// The place below its drive's root that a publication's name stands for, '/'-separated and
// without a leading '/' ("" for the root itself): '\' and '/' both separate, a drive letter and
// leading separators are dropped (so "/tmp/x" and "C:\TMP\X" name the same folder), "." and
// empty levels go, and ".." removes the level before it but never climbs above the root.
std::string DriveRelativePath(std::string_view name);

// The folder of its own a publication writes to when the program file's folder cannot be written:
// $XDG_DATA_HOME/folvane/NAME ($HOME/.local/share when XDG_DATA_HOME is unset or relative), NAME
// being the program file's name. "" when there is no home to put it in.
std::string OverlayDir();

// A publication's name for a disk file, read from the program file's folder as the root of its
// drive: a name without a directory part lies beside the program file, "\DATA\X.TXT",
// "C:\DATA\X.TXT" and "/DATA/X.TXT" all become <ProgramDir>/DATA/X.TXT (see DriveRelativePath).
// What the overlay holds is read first. Each level is matched on disk without regard to letter
// case.
std::string ResolveDiskPath(std::string_view name);
// The same name for writing: in the overlay when the program file's folder cannot be written or
// the overlay already holds the name or one of its folders, else below the program file's folder.
std::string ResolveDiskPathForWriting(std::string_view name);

// True when path lies in root or below it once links are followed (both must exist).
bool LiesInside(const std::string& path, const std::string& root);

// Finds an existing file or directory whose path equals hostPath but for letter case; returns
// hostPath unchanged when none exists.
std::string FindPathIgnoringCase(const std::string& hostPath);

}  // namespace folvane
