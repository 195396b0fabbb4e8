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
// CopyFile's codes beyond the platform's: the destination is the source (its path, another
// spelling of it or a link to it), and the copy's size differs from the source's.
constexpr int kErrSamePath = 10003;
constexpr int kErrSizeMismatch = 10004;
// Copies a regular file with its time stamps and permissions. The destination is replaced only
// by a whole copy (ReplaceFileWith): a failure leaves it as it was.
int CopyFile(const std::string& source, const std::string& target);
// Creates the first free 00000001.EXT, 00000002.EXT, ... in directory; false when none could be
// made.
bool UniqueFileName(const std::string& directory, const std::string& extension, std::string& path);

}  // namespace folvane
