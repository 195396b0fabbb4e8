#include "store/archive.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include "store/ansi_text.h"
#include "store/file_utils.h"
#include "store/host_path.h"
#include "store/io_errors.h"

namespace folvane {

namespace {

constexpr int kTransferBlock = 2048;

// The index of the entry a request names (the later record wins), or -1.
int FindIndex(const std::vector<LibRec>& entries, std::string_view name) {
  const std::string wanted = UpperAnsi(FileNamePart(name));
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i].Name == wanted) return static_cast<int>(i);
  return -1;
}

// Reads exactly count bytes at offset: 0, or the I/O code (100 when the file ends early).
int ReadAt(std::FILE* file, int64_t offset, void* buffer, size_t count) {
  if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return ErrnoToIoCode(errno);
  if (std::fread(buffer, 1, count, file) != count)
    return std::ferror(file) ? ErrnoToIoCode(errno) : kErrDiskRead;
  return 0;
}

}  // namespace

Archive::~Archive() {
  Close();
}

int Archive::Open(const std::string& programPath) {
  if (IsOpen()) Close();
  std::FILE* file = std::fopen(programPath.c_str(), "rb");
  if (!file) return ErrnoToIoCode(errno);
  ArchiveLayout layout;
  int code;
  try {
    code = ValidateArchive(file, layout);
  } catch (const std::bad_alloc&) {
    code = kErrNoMemory;
  }
  if (code != 0) {
    std::fclose(file);
    return code;
  }
  // Every read seeks first; a stdio buffer would only copy the bytes twice, and it could serve
  // bytes that are no longer in the file.
  std::setvbuf(file, nullptr, _IONBF, 0);
  file_ = file;
  path_ = programPath;
  entries_ = std::move(layout.Records);
  return 0;
}

void Archive::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  const bool deleteOnExit = (extractOp_ & kDeleteExtractedOnExit) != 0;
  // Exactly the files this run wrote, under the names it wrote them (a new extension included).
  if (deleteOnExit)
    for (const std::string& path : extractedFiles_) DeleteFileRetry(path, false);
  if (deleteOnExit && createdExtractDir_) RemoveDirectoryRetry(createdDirPath_);
  extractedFiles_.clear();
  entries_.clear();
  path_.clear();
  extractDir_.clear();
  createdDirPath_.clear();
  createdExtractDir_ = false;
  extractOp_ = 0;
}

const LibRec* Archive::FindEntry(std::string_view name) const {
  int i = FindIndex(entries_, name);
  return i < 0 ? nullptr : &entries_[static_cast<size_t>(i)];
}

int Archive::ReadEntryPart(std::string_view name, int64_t position, void* buffer, int count) {
  const LibRec* entry = FindEntry(name);
  if (!entry || !file_) return kErrNotInArchive;
  if (position < 0 || count <= 0 || position >= entry->Size) return 0;
  int64_t n = std::min<int64_t>(count, entry->Size - position);
  if (fseeko(file_, static_cast<off_t>(entry->Offset + position), SEEK_SET) != 0)
    return -ErrnoToIoCode(errno);
  size_t got = std::fread(buffer, 1, static_cast<size_t>(n), file_);
  if (got != static_cast<size_t>(n))
    return -(std::ferror(file_) ? ErrnoToIoCode(errno) : kErrDiskRead);
  return static_cast<int>(got);
}

bool Archive::ReadEntry(std::string_view name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const LibRec* entry = FindEntry(name);
  if (!entry || !file_) return false;
  try {
    bytes.resize(static_cast<size_t>(entry->Size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (ReadAt(file_, entry->Offset, bytes.data(), bytes.size()) != 0) {
    bytes.clear();
    return false;
  }
  return true;
}

ExtractResult Archive::ExtractEntry(std::string_view name, std::string_view newExtension) {
  ExtractResult result;
  int index = FindIndex(entries_, name);
  if (index < 0 || !file_) {
    // Not in the archive: a library is left to the system's search, anything else must lie
    // beside the program under its bare name.
    if (UpperAnsi(ExtensionPart(name)) == ".DLL") return {2, std::string(name), 0};
    std::string target = JoinPath(ProgramDir(), FileNamePart(name));
    if (!newExtension.empty()) target = ChangeExtension(target, newExtension);
    std::string found = FindPathIgnoringCase(target);
    if (FileExists(found)) return {2, found, 0};
    return {0, target, kErrFileNotFound};
  }

  LibRec& entry = entries_[static_cast<size_t>(index)];
  const std::string& dir = extractDir_.empty() ? ProgramDir() : extractDir_;
  std::string target = JoinPath(dir, entry.Name);
  if (!newExtension.empty()) target = ChangeExtension(target, newExtension);
  std::string existing = FindPathIgnoringCase(target);
  if (FileExists(existing)) return {2, existing, 0};

  std::FILE* out = std::fopen(target.c_str(), "wb");
  if (!out) return {0, target, ErrnoToIoCode(errno)};
  uint8_t block[kTransferBlock];
  int code = 0;
  for (int32_t copied = 0; copied < entry.Size && code == 0;) {
    size_t n = static_cast<size_t>(std::min<int32_t>(kTransferBlock, entry.Size - copied));
    code = ReadAt(file_, static_cast<int64_t>(entry.Offset) + copied, block, n);
    if (code == 0 && std::fwrite(block, 1, n, out) != n) code = ErrnoToIoCode(errno);
    copied += static_cast<int32_t>(n);
  }
  if (std::fclose(out) != 0 && code == 0) code = ErrnoToIoCode(errno);
  if (code != 0) {
    DeleteFileRetry(target, false);
    return {0, target, code};
  }
  entry.Extracted = true;
  extractedFiles_.push_back(target);
  return {1, target, 0};
}

bool Archive::GetEntryPictureSize(std::string_view name, int32_t& width, int32_t& height) const {
  const LibRec* entry = FindEntry(name);
  if (!entry) return false;
  width = entry->Width;
  height = entry->Height;
  return true;
}

void Archive::ResolveExtractionDirectory(uint8_t extractOp, const std::string& extractDir,
                                         const std::string& windowsDir,
                                         const std::string& tempDir) {
  extractOp_ = extractOp;
  createdExtractDir_ = false;
  createdDirPath_.clear();
  std::string dir;
  if (extractOp & kExtractToWindowsDir) {
    dir = windowsDir;
  } else if (extractOp & kExtractToTempDir) {
    dir = tempDir;
  } else if ((extractOp & kExtractToExtractDir) && !extractDir.empty()) {
    // A publication's name for a directory: drive letters and relative names are read from the
    // program's directory, like any other disk name.
    dir = ResolveDiskPath(extractDir);
    while (dir.size() > 1 && IsSeparator(dir.back())) dir.pop_back();
    if (!DirectoryExists(dir)) {
      if (CreateDirectoryTree(dir) != 0) {
        dir.clear();
      } else {
        createdExtractDir_ = true;
        createdDirPath_ = dir;
      }
    }
  }
  if (dir.empty() || dir == "Error") dir = ProgramDir();
  extractDir_ = dir;
}

Archive& TheArchive() {
  static Archive archive;
  return archive;
}

}  // namespace folvane
