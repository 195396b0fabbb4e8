// Reading a text file by its lines, numbered from 1. Lines end at CR LF as everywhere else the
// player reads text (FindLineEnd); a last line without a line end counts; no line is cut, however
// long, and every byte but the line ends is kept.
//
// A script reads a whole file with FileLen and then FileRead of line 1, 2, ... n: the lines of the
// last file read are kept (a file up to 16 MiB whole, a larger one as the places where every
// 64th line begins), so that each call costs a look at the file's identity instead of a read from
// its start. What is kept is used only while the file has the same device, inode, size,
// modification and change time (to the nanosecond), and only when those times lay clearly before
// the moment it was read, so that a change within one tick of the file system's clock is seen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace folvane {

// Line n of the file at the host path; nullopt when n < 1, the file cannot be read (missing, not
// a regular file, a read error) or has fewer than n lines.
std::optional<std::string> ReadTextFileLine(const std::string& path, int64_t n);

// The number of lines of the file at the host path; 0 when it cannot be read.
int64_t CountTextFileLines(const std::string& path);

// Drops the lines kept of the last file read (called after the player changes a file itself).
void ForgetTextFileLines();

}  // namespace folvane
