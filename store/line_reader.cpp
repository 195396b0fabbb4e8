#include "store/line_reader.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "store/archive.h"
#include "store/host_path.h"
#include "store/io_errors.h"

namespace folvane {

namespace {

constexpr size_t kBlock = 2048;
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
  r.Line.clear();
}

void KeepFirstError(Reader_Rec& r, int32_t code) {
  if (r.Error == 0) r.Error = code;
}

// Reads the next block of the source; returns the bytes read, 0 when the source is exhausted or
// failed (Error tells which).
size_t ReadBlock(Reader_Rec& r, char* block) {
  // Position is a 32-bit source offset; a source beyond it is treated as ended.
  if (r.Position > std::numeric_limits<int32_t>::max() - static_cast<int32_t>(kBlock)) {
    r.AtEnd = true;
    return 0;
  }
  if (r.FromDisk) {
    size_t n = std::fread(block, 1, kBlock, r.DiskFile);
    if (std::ferror(r.DiskFile)) KeepFirstError(r, ErrnoToIoCode(errno));
    r.Position += static_cast<int32_t>(n);
    return n;
  }
  Archive& source = r.Source ? *r.Source : TheArchive();
  int result = source.ReadEntryPart(r.FileName, r.Position, block, static_cast<int>(kBlock));
  if (result > 0) {
    r.Position += result;
    return static_cast<size_t>(result);
  }
  if (result == 0)
    r.AtEnd = true;
  else
    KeepFirstError(r, result);
  return 0;
}

bool SourceExhausted(const Reader_Rec& r) {
  if (r.FromDisk) return !r.DiskFile || std::feof(r.DiskFile) || std::ferror(r.DiskFile);
  return r.AtEnd;
}

}  // namespace

Reader_Rec::~Reader_Rec() {
  if (DiskFile) std::fclose(DiskFile);
}

bool OpenReader(Reader_Rec& reader, std::string_view name, bool fromDisk, Archive* source) {
  if (reader.DiskFile) std::fclose(reader.DiskFile);
  reader.DiskFile = nullptr;
  ClearBuffer(reader);
  reader.Position = 0;
  reader.FileName = FileNamePart(name);
  reader.AtEnd = false;
  reader.Error = 0;
  reader.FromDisk = fromDisk;
  reader.Source = source;
  if (fromDisk) {
    reader.DiskFile = std::fopen(ResolveDiskPath(name).c_str(), "rb");
    if (!reader.DiskFile) reader.Error = ErrnoToIoCode(errno);
  }
  return reader.Error == 0;
}

bool ReadNextLine(Reader_Rec& reader) {
  if (reader.BufferStart >= kCompactAt) {
    reader.Buffer.erase(0, reader.BufferStart);
    reader.BufferStart = 0;
  }

  size_t lineEnd = reader.Buffer.find("\r\n", reader.BufferStart);
  char block[kBlock];
  while (lineEnd == std::string::npos && !SourceExhausted(reader) &&
         Pending(reader) + kBlock <= kBufferLimit) {
    size_t n = ReadBlock(reader, block);
    if (n > 0) {
      // Text after a NUL byte in a block is not text.
      const void* nul = std::memchr(block, 0, n);
      if (nul) n = static_cast<size_t>(static_cast<const char*>(nul) - block);
      // A CR at the end of the old text may meet the LF at the start of the new.
      size_t searchFrom =
          reader.Buffer.size() > reader.BufferStart ? reader.Buffer.size() - 1 : reader.BufferStart;
      reader.Buffer.append(block, n);
      lineEnd = reader.Buffer.find("\r\n", searchFrom);
    } else {
      break;  // the end of the source, or a failed read, ends the filling
    }
  }

  if (Pending(reader) == 0) return false;  // Line keeps the last line returned
  if (lineEnd != std::string::npos) {
    reader.Line.assign(reader.Buffer, reader.BufferStart, lineEnd - reader.BufferStart);
    reader.BufferStart = lineEnd + 2;
  } else {
    reader.Line.assign(reader.Buffer, reader.BufferStart);
    reader.Buffer.clear();
    reader.BufferStart = 0;
  }
  return true;
}

bool SeekReader(Reader_Rec& reader, int32_t position) {
  ClearBuffer(reader);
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
}

}  // namespace folvane
