// Where a publication's file is written: the place ResolveDiskPathForWriting names, made ready.
// When that lies in the overlay (the program file's folder cannot be written), the overlay gets
// the folders the program file's folder has, and a file changed there starts from the file a read
// finds, so that what the publication reads back has its old lines too.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

// The host path to write the publication's name to: 0, or an error code when the overlay's
// folder or its copy of the file cannot be made. keepContents: the write changes the file (an
// edit) instead of replacing it (a copy).
int PrepareWritePath(std::string_view name, bool keepContents, std::string& path);

// True when the host path is the running program file (by device and inode), which the file
// commands neither change nor erase: it holds the publication.
bool IsProgramFile(const std::string& path);

}  // namespace folvane
