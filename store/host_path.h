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

// A publication's name for a disk file:
// - no directory part: beside the program file;
// - a directory part (with or without a drive letter): taken from the program file's directory
//   as the root of its drive, so "\DATA\X.TXT" and "C:\DATA\X.TXT" both become
//   <ProgramDir>/DATA/X.TXT;
// - an absolute host path ("/...") is used as it is.
// Each component is then matched on disk without regard to letter case.
std::string ResolveDiskPath(std::string_view name);

// Finds an existing file or directory whose path equals hostPath but for letter case; returns
// hostPath unchanged when none exists.
std::string FindPathIgnoringCase(const std::string& hostPath);

}  // namespace folvane
