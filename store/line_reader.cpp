#include "store/line_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>

#include "store/archive.h"
#include "store/host_path.h"
#include "store/io_errors.h"

namespace folvane {

namespace {

constexpr size_t kBlock = 2048;
// How much of an archive entry one file access reads ahead.
constexpr size_t kReadAhead = 64 * 1024;
// Disk files are read through a stdio buffer of this size.
constexpr size_t kDiskBuffer = 64 * 1024;
constexpr size_t kBufferLimit = 32768;
// Consumed text is dropped from the front of Buffer once this much has gathered, so reading a
// long source costs time in proportion to its length.
constexpr size_t kCompactAt = 32768;

size_t Pending(const Reader_Rec& r) {
  return r.Buffer.size() - r.BufferStart;
}

void ClearBuffer(Reader_Rec& r) {
  r.Buffer.clear();
  r.BufferStart = 0;
  r.CutAt = std::string::npos;
  r.Line.clear();
}

void KeepFirstError(Reader_Rec& r, int32_t code) {
  if (r.Error == 0) r.Error = code;
}

void DropReadAhead(Reader_Rec& r) {
  r.CacheStart = 0;
  r.CacheLength = 0;
  r.CacheReachesEnd = false;
}

// The 2,048-byte archive block at Position, exactly as ReadEntryPart(FileName, Position, block,
// 2048) gives it: returns the bytes read and points data at them, 0 at the end of the entry, or
// the negative read result. The bytes come from the read-ahead, refilled when it does not hold
// the whole block.
int ReadArchiveBlock(Reader_Rec& r, Archive& source, const char*& data) {
  // A closed archive drops the read-ahead, so the read fails as the archive says.
  if (!source.IsOpen()) DropReadAhead(r);
  int64_t offset = r.Position - r.CacheStart;
  bool cached =
      offset >= 0 && (static_cast<size_t>(offset) + kBlock <= r.CacheLength ||
                      (r.CacheReachesEnd && static_cast<size_t>(offset) <= r.CacheLength));
  if (!cached) {
    if (!r.Cache) r.Cache = std::make_unique_for_overwrite<char[]>(kReadAhead);
    r.CacheStart = r.Position;
    r.CacheLength = 0;
    r.CacheReachesEnd = false;
    size_t wanted = kReadAhead;
    int result =
        source.ReadEntryPart(r.FileName, r.Position, r.Cache.get(), static_cast<int>(wanted));
    if (result < 0) {
      // The failure may lie beyond this block: the block alone may still be readable.
      wanted = kBlock;
      result =
          source.ReadEntryPart(r.FileName, r.Position, r.Cache.get(), static_cast<int>(wanted));
    }
    if (result <= 0) return result;
    r.CacheLength = static_cast<size_t>(result);
    r.CacheReachesEnd = r.CacheLength < wanted;  // a short read means the entry ends there
    offset = 0;
  }
  size_t n = std::min(kBlock, r.CacheLength - static_cast<size_t>(offset));
  data = r.Cache.get() + offset;
  return static_cast<int>(n);
}

// Reads the next block of the source; returns its bytes, empty when the source is exhausted or
// failed (Error tells which).
std::string_view ReadBlock(Reader_Rec& r, char* diskBlock) {
  // Position is a 32-bit source offset; a source beyond it is treated as ended.
  if (r.Position > std::numeric_limits<int32_t>::max() - static_cast<int32_t>(kBlock)) {
    r.AtEnd = true;
    return {};
  }
  if (r.FromDisk) {
    size_t n = std::fread(diskBlock, 1, kBlock, r.DiskFile);
    if (std::ferror(r.DiskFile)) KeepFirstError(r, ErrnoToIoCode(errno));
    r.Position += static_cast<int32_t>(n);
    return {diskBlock, n};
  }
  if (r.FromMemory) {
    if (static_cast<size_t>(r.Position) >= r.Memory.size()) {
      r.AtEnd = true;  // as an archive entry read to its end
      return {};
    }
    std::string_view block = r.Memory.substr(static_cast<size_t>(r.Position), kBlock);
    r.Position += static_cast<int32_t>(block.size());
    return block;
  }
  const char* data = nullptr;
  int result = ReadArchiveBlock(r, r.Source ? *r.Source : TheArchive(), data);
  if (result > 0) {
    r.Position += result;
    return {data, static_cast<size_t>(result)};
  }
  if (result == 0)
    r.AtEnd = true;
  else
    KeepFirstError(r, result);
  return {};
}

bool SourceExhausted(const Reader_Rec& r) {
  if (r.FromDisk) return !r.DiskFile || std::feof(r.DiskFile) || std::ferror(r.DiskFile);
  return r.AtEnd;
}

}  // namespace

Reader_Rec::~Reader_Rec() {
  if (DiskFile) std::fclose(DiskFile);
}

namespace {

void ResetReader(Reader_Rec& reader) {
  if (reader.DiskFile) std::fclose(reader.DiskFile);
  reader.DiskFile = nullptr;
  ClearBuffer(reader);
  DropReadAhead(reader);
  reader.Position = 0;
  reader.FileName.clear();
  reader.AtEnd = false;
  reader.Error = 0;
  reader.NulCuts = 0;
  reader.FromDisk = false;
  reader.FromMemory = false;
  reader.Memory = {};
  reader.Source = nullptr;
}

}  // namespace

namespace {

void OpenDiskFile(Reader_Rec& reader, const std::string& path) {
  reader.FromDisk = true;
  reader.DiskFile = std::fopen(path.c_str(), "rb");
  if (!reader.DiskFile)
    reader.Error = ErrnoToIoCode(errno);
  else
    std::setvbuf(reader.DiskFile, nullptr, _IOFBF, kDiskBuffer);
}

}  // namespace

size_t FindLineEnd(std::string_view text, size_t from) {
  if (from + 2 > text.size()) return std::string_view::npos;
  const char* data = text.data();
  const char* last = data + text.size() - 1;  // a CR here has no LF after it
  for (const char* p = data + from; p < last;) {
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(last - p)));
    if (!cr) break;
    if (cr[1] == '\n') return static_cast<size_t>(cr - data);
    p = cr + 1;
  }
  return std::string_view::npos;
}

bool OpenReader(Reader_Rec& reader, std::string_view name, bool fromDisk, Archive* source) {
  ResetReader(reader);
  reader.FileName = FileNamePart(name);
  reader.Source = source;
  if (fromDisk) OpenDiskFile(reader, ResolveDiskPath(name));
  return reader.Error == 0;
}

bool OpenHostFileReader(Reader_Rec& reader, const std::string& path) {
  ResetReader(reader);
  reader.FileName = FileNamePart(path);
  OpenDiskFile(reader, path);
  return reader.Error == 0;
}

void OpenMemoryReader(Reader_Rec& reader, std::string_view text) {
  ResetReader(reader);
  reader.FromMemory = true;
  reader.Memory = text;
}

bool ReadNextLine(Reader_Rec& reader) {
  if (reader.BufferStart >= kCompactAt) {
    reader.Buffer.erase(0, reader.BufferStart);
    if (reader.CutAt != std::string::npos) reader.CutAt -= reader.BufferStart;
    reader.BufferStart = 0;
  }

  size_t lineEnd = FindLineEnd(reader.Buffer, reader.BufferStart);
  char diskBlock[kBlock];
  while (lineEnd == std::string::npos && !SourceExhausted(reader) &&
         Pending(reader) + kBlock <= kBufferLimit) {
    std::string_view block = ReadBlock(reader, diskBlock);
    if (block.empty()) break;  // the end of the source, or a failed read, ends the filling
    // Text after a NUL byte in a block is not text.
    if (const void* nul = std::memchr(block.data(), 0, block.size())) {
      block = block.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - block.data()));
      reader.CutAt = reader.Buffer.size() + block.size();
    }
    // A CR at the end of the old text may meet the LF at the start of the new.
    size_t searchFrom =
        reader.Buffer.size() > reader.BufferStart ? reader.Buffer.size() - 1 : reader.BufferStart;
    reader.Buffer.append(block);
    lineEnd = FindLineEnd(reader.Buffer, searchFrom);
  }

  if (Pending(reader) == 0) return false;  // Line keeps the last line returned
  size_t lineStop = lineEnd != std::string::npos ? lineEnd + 2 : reader.Buffer.size();
  if (reader.CutAt != std::string::npos && reader.CutAt <= lineStop) {
    ++reader.NulCuts;
    reader.CutAt = std::string::npos;
  }
  if (lineEnd != std::string::npos) {
    reader.Line.assign(reader.Buffer.data() + reader.BufferStart, lineEnd - reader.BufferStart);
    reader.BufferStart = lineEnd + 2;
  } else {
    reader.Line.assign(reader.Buffer.data() + reader.BufferStart, Pending(reader));
    reader.Buffer.clear();
    reader.BufferStart = 0;
  }
  return true;
}

bool SeekReader(Reader_Rec& reader, int32_t position) {
  ClearBuffer(reader);
  DropReadAhead(reader);
  reader.Position = position;
  if (reader.FromDisk && reader.DiskFile) {
    std::clearerr(reader.DiskFile);
    reader.Error = fseeko(reader.DiskFile, static_cast<off_t>(position), SEEK_SET) == 0
                       ? 0
                       : ErrnoToIoCode(errno);
  }
  return reader.Error == 0;
}

void CloseReader(Reader_Rec& reader) {
  if (reader.DiskFile && std::fclose(reader.DiskFile) != 0)
    KeepFirstError(reader, ErrnoToIoCode(errno));
  reader.DiskFile = nullptr;
  DropReadAhead(reader);
  reader.Cache.reset();
}

}  // namespace folvane
