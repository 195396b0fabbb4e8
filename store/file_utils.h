// File utilities used across the player. Results are the error codes of io_errors.h (0 = done).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace folvane {

bool FileExists(const std::string& path);  // any kind of entry exists at the path
bool DirectoryExists(
    const std::string& path);  // an existing directory ("*" or "?": its directory part)
// Creates the directory and every missing parent; 0 when the directory exists afterwards. The
// directories this call made are added to created, parents first.
int CreateDirectoryTree(const std::string& path, std::vector<std::string>* created = nullptr);
int DeleteFileRetry(const std::string& path, bool clearAttributes);
int RemoveDirectoryRetry(const std::string& path);
// Copies a file with its time stamp and permissions: 10003 same path, 10004 sizes differ.
int CopyFile(const std::string& source, const std::string& target);
// Creates the first free 00000001.EXT, 00000002.EXT, ... in directory; false when none could be
// made.
bool UniqueFileName(const std::string& directory, const std::string& extension, std::string& path);

}  // namespace folvane
