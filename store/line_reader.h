// The CR LF line reader over an archive entry, a disk file or text held in memory.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace folvane {

class Archive;

struct Reader_Rec {
  std::string Buffer;  // bytes read but not yet returned as lines (from BufferStart on)
  size_t BufferStart = 0;
  std::string Line;      // the line returned by the last successful ReadNextLine
  int32_t Error = 0;     // 0, an I/O error code, or a negative archive read result
  int32_t Position = 0;  // source offset of the next read
  std::string FileName;  // the file-name part of the name opened
  bool AtEnd = false;    // the archive entry has been read to its end
  // How many lines returned so far reached a point where a block lost its rest after a NUL byte;
  // CutAt is where in Buffer the last such point lies until a line reaches it.
  uint32_t NulCuts = 0;
  size_t CutAt = std::string::npos;
  bool FromDisk = false;
  std::FILE* DiskFile = nullptr;
  // Text in memory read as an archive entry holding it would be (OpenMemoryReader); it must
  // outlive the reading.
  bool FromMemory = false;
  std::string_view Memory;
  Archive* Source = nullptr;  // the archive read from (the process's archive by default)

  // Read-ahead of an archive entry: the 2,048-byte blocks are served from one larger read, so a
  // block costs no file access of its own. Holds the entry's bytes [CacheStart, CacheStart +
  // CacheLength); CacheReachesEnd when the entry ends there.
  std::unique_ptr<char[]> Cache;
  int64_t CacheStart = 0;
  size_t CacheLength = 0;
  bool CacheReachesEnd = false;

  Reader_Rec() = default;
  ~Reader_Rec();
  Reader_Rec(const Reader_Rec&) = delete;
  Reader_Rec& operator=(const Reader_Rec&) = delete;
};

// The line-end rule of every text the player reads: only CR LF ends a line (a CR or an LF alone
// is text). Where the first CR LF at or after from begins in text, or npos.
size_t FindLineEnd(std::string_view text, size_t from);

// A disk name is resolved with ResolveDiskPath. Returns Error == 0.
bool OpenReader(Reader_Rec& reader, std::string_view name, bool fromDisk,
                Archive* source = nullptr);
// Opens a file of the player's own (a laid-out text it made in the run folder) by its host path,
// which no publication name rule applies to.
bool OpenHostFileReader(Reader_Rec& reader, const std::string& path);
// Reads text held in memory by the same rules, block by block, as if it were an archive entry:
// the publication loader and the tests cut text exactly as the player reads an entry.
void OpenMemoryReader(Reader_Rec& reader, std::string_view text);
bool ReadNextLine(Reader_Rec& reader);
bool SeekReader(Reader_Rec& reader, int32_t position);
void CloseReader(Reader_Rec& reader);

}  // namespace folvane
