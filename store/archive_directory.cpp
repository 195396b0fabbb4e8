// The directory check: nothing in a file is trusted until its directory has passed it.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "store/archive.h"
#include "store/io_errors.h"

namespace folvane {

namespace {

// After the name: kind, offset, size, width, height. With the name length byte in front, a
// record takes 18 bytes plus its name.
constexpr size_t kFixedRecordBytes = 17;

uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Sequential bytes of the directory, from memory.
class MemoryCursor {
 public:
  MemoryCursor(const uint8_t* data, uint64_t begin, uint64_t end)
      : data_(data), pos_(begin), end_(end) {}
  // 0, or 106 when fewer than n bytes are left.
  int Read(void* out, size_t n) {
    if (end_ - pos_ < n) return kErrInvalidFormat;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return 0;
  }
  bool AtEnd() const { return pos_ == end_; }

 private:
  const uint8_t* data_;
  uint64_t pos_, end_;
};

// Sequential bytes of the directory, read from a file in blocks.
class FileCursor {
 public:
  FileCursor(std::FILE* file, uint64_t begin, uint64_t end) : file_(file), pos_(begin), end_(end) {}
  int Read(void* out, size_t n) {
    if (end_ - pos_ < n) return kErrInvalidFormat;
    auto* dst = static_cast<uint8_t*>(out);
    while (n > 0) {
      if (head_ == filled_) {
        if (int code = Fill(); code != 0) return code;
      }
      size_t take = std::min(n, filled_ - head_);
      std::memcpy(dst, block_ + head_, take);
      head_ += take, dst += take, n -= take, pos_ += take;
    }
    return 0;
  }
  bool AtEnd() const { return pos_ == end_; }

 private:
  int Fill() {
    uint64_t next = pos_;  // the buffer is empty, so the next byte to read is at pos_
    size_t want = static_cast<size_t>(std::min<uint64_t>(sizeof(block_), end_ - next));
    if (fseeko(file_, static_cast<off_t>(next), SEEK_SET) != 0) return ErrnoToIoCode(errno);
    size_t got = std::fread(block_, 1, want, file_);
    if (got != want) return std::ferror(file_) ? ErrnoToIoCode(errno) : kErrDiskRead;
    head_ = 0, filled_ = got;
    return 0;
  }

  std::FILE* file_;
  uint64_t pos_, end_;
  uint8_t block_[65536];
  size_t head_ = 0, filled_ = 0;
};

// Reads records from the directory offset up to size - 4; each entry must lie before the
// directory. Records are appended to layout only once they are complete, so memory grows with the
// bytes actually read (every record takes at least 18 of them).
template <typename Cursor>
int ParseDirectory(Cursor& cursor, uint64_t directoryOffset, ArchiveLayout& layout) {
  layout = ArchiveLayout{};
  layout.DirectoryOffset = directoryOffset;
  layout.ImageSize = directoryOffset;
  while (!cursor.AtEnd()) {
    uint8_t nameLength;
    if (int code = cursor.Read(&nameLength, 1); code != 0) return code;
    LibRec rec;
    rec.Name.resize(nameLength);
    if (int code = cursor.Read(rec.Name.data(), nameLength); code != 0) return code;
    uint8_t fixed[kFixedRecordBytes];
    if (int code = cursor.Read(fixed, sizeof(fixed)); code != 0) return code;
    rec.Kind = fixed[0];
    uint64_t offset = ReadU32(fixed + 1), size = ReadU32(fixed + 5);
    uint32_t width = ReadU32(fixed + 9), height = ReadU32(fixed + 13);
    // Entries lie before the directory; entry fields are 32-bit signed in memory.
    if (offset + size > directoryOffset) return kErrInvalidFormat;
    if (offset + size > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
      return kErrInvalidFormat;
    rec.Offset = static_cast<int32_t>(offset);
    rec.Size = static_cast<int32_t>(size);
    rec.Width = static_cast<int32_t>(width);
    rec.Height = static_cast<int32_t>(height);
    if (size > 0 && offset < layout.ImageSize) layout.ImageSize = offset;
    layout.Records.push_back(std::move(rec));
  }
  return 0;
}

// The directory offset stored in the last four bytes, when it can point at a directory.
int CheckTail(uint64_t fileSize, uint32_t storedOffset) {
  if (fileSize < 4 || storedOffset > fileSize - 4) return kErrInvalidFormat;
  return 0;
}

}  // namespace

int ValidateArchiveBytes(const uint8_t* data, size_t size, ArchiveLayout& layout) {
  layout = ArchiveLayout{};
  if (size < 4) return kErrInvalidFormat;
  uint32_t directoryOffset = ReadU32(data + size - 4);
  if (int code = CheckTail(size, directoryOffset); code != 0) return code;
  MemoryCursor cursor(data, directoryOffset, size - 4);
  int code = ParseDirectory(cursor, directoryOffset, layout);
  if (code != 0) layout = ArchiveLayout{};
  return code;
}

int ValidateArchive(std::FILE* file, ArchiveLayout& layout) {
  layout = ArchiveLayout{};
  if (fseeko(file, 0, SEEK_END) != 0) return ErrnoToIoCode(errno);
  off_t end = ftello(file);
  if (end < 0) return ErrnoToIoCode(errno);
  uint64_t size = static_cast<uint64_t>(end);
  if (size < 4) return kErrInvalidFormat;

  uint8_t tail[4];
  if (fseeko(file, static_cast<off_t>(size - 4), SEEK_SET) != 0) return ErrnoToIoCode(errno);
  if (std::fread(tail, 1, 4, file) != 4)
    return std::ferror(file) ? ErrnoToIoCode(errno) : kErrDiskRead;
  uint32_t directoryOffset = ReadU32(tail);
  if (int code = CheckTail(size, directoryOffset); code != 0) return code;

  FileCursor cursor(file, directoryOffset, size - 4);
  int code = ParseDirectory(cursor, directoryOffset, layout);
  if (code != 0) layout = ArchiveLayout{};
  return code;
}

int ValidateArchive(const std::string& path, ArchiveLayout& layout) {
  layout = ArchiveLayout{};
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return ErrnoToIoCode(errno);
  int code = ValidateArchive(file, layout);
  std::fclose(file);
  return code;
}

}  // namespace folvane
