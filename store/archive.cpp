#include "store/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Reads exactly count bytes at offset: 0, or the I/O code (100 when the file ends early).
int ReadAt(std::FILE* file, int64_t offset, void* buffer, size_t count) {
  if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return ErrnoToIoCode(errno);
  if (std::fread(buffer, 1, count, file) != count)
    return std::ferror(file) ? ErrnoToIoCode(errno) : kErrDiskRead;
  return 0;
}

// An existing file at an extraction target is used only when it cannot be someone else's
// substitute: a regular file (not a link) of the running user with the entry's size.
bool IsTrustedCopy(const struct stat& st, int32_t size) {
  return S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_size == size;
}

int WriteAll(int fd, const uint8_t* bytes, size_t count) {
  while (count > 0) {
    ssize_t n = write(fd, bytes, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return ErrnoToIoCode(n < 0 ? errno : ENOSPC);
    bytes += n;
    count -= static_cast<size_t>(n);
  }
  return 0;
}

// The host directory a publication names with ExtractDir, made with its missing parents (added to
// created). It stays inside the program file's folder or the overlay, whatever links lie on the
// way: "" when it cannot be made there.
std::string PublicationDirectory(const std::string& name, std::vector<std::string>& created) {
  std::string dir = ResolveDiskPathForWriting(name);
  while (dir.size() > 1 && IsSeparator(dir.back())) dir.pop_back();
  const std::string overlay = OverlayDir();
  const bool inOverlay = !overlay.empty() &&
                         (dir == overlay || dir.compare(0, overlay.size() + 1, overlay + "/") == 0);
  const std::string root = inOverlay ? overlay : ProgramDir();
  if (inOverlay && CreateDirectoryTree(root, &created) != 0) return {};
  // The deepest level that exists must already be inside, or making the rest would write outside.
  std::string existing = dir;
  while (!DirectoryExists(existing) && existing.size() > root.size())
    existing = DirectoryPart(existing);
  if (!LiesInside(existing, root)) return {};
  if (!DirectoryExists(dir) && CreateDirectoryTree(dir, &created) != 0) return {};
  return LiesInside(dir, root) ? dir : std::string();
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
  byName_.clear();
  byName_.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) byName_[entries_[i].Name] = i;  // the later wins
  return 0;
}

void Archive::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (extractOp_ & kDeleteExtractedOnExit) {
    // Exactly the files this run wrote, under the names it wrote them (a new extension included),
    // and only while they are still those files.
    for (const WrittenFile& written : extractedFiles_) {
      struct stat st;
      if (lstat(written.Path.c_str(), &st) == 0 && st.st_dev == written.Device &&
          st.st_ino == written.Inode)
        DeleteFileRetry(written.Path, false);
    }
    // Deepest first, so that a parent is empty when its turn comes; a folder that holds
    // something else stays.
    for (auto dir = createdDirs_.rbegin(); dir != createdDirs_.rend(); ++dir)
      RemoveDirectoryRetry(*dir);
  }
  runFolder_.Remove();
  extractedFiles_.clear();
  entries_.clear();
  byName_.clear();
  path_.clear();
  extractDir_.clear();
  createdDirs_.clear();
  extractOp_ = 0;
}

int Archive::FindIndex(std::string_view name) const {
  const auto found = byName_.find(UpperAnsi(FileNamePart(name)));
  return found == byName_.end() ? -1 : static_cast<int>(found->second);
}

const LibRec* Archive::FindEntry(std::string_view name) const {
  int i = FindIndex(name);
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
  int index = FindIndex(name);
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
  bool refused = false;
  result =
      ExtractInto(extractDir_.empty() ? ProgramDir() : extractDir_, entry, newExtension, refused);
  if (result.Result == 1 && (extractOp_ & kDeleteExtractedOnExit))
    runFolder_.NoteForRemoval(result.Path);  // gone at the next start should this run be killed
  if (!refused) return result;
  // What holds the name stays as it is; the run's own folder takes the entry instead.
  const std::string& own = runFolder_.Path();
  if (own.empty()) return result;
  bool ownRefused = false;
  ExtractResult inOwn = ExtractInto(own, entry, newExtension, ownRefused);
  return inOwn.Result != 0 ? inOwn : result;
}

ExtractResult Archive::ExtractInto(const std::string& dir, LibRec& entry,
                                   std::string_view newExtension, bool& refused) {
  refused = false;
  std::string target = JoinPath(dir, entry.Name);
  if (!newExtension.empty()) target = ChangeExtension(target, newExtension);
  std::string existing = FindPathIgnoringCase(target);
  struct stat st;
  if (lstat(existing.c_str(), &st) == 0) {
    if (IsTrustedCopy(st, entry.Size)) return {2, existing, 0};
    refused = true;
    return {0, existing, kErrAccessDenied};
  }

  // Created afresh: a name that appeared since the test, a link included, makes this fail.
  int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int error = errno;
    refused = error == EEXIST || error == EACCES || error == EPERM || error == EROFS;
    return {0, target, ErrnoToIoCode(error)};
  }
  uint8_t block[kTransferBlock];
  int code = 0;
  for (int32_t copied = 0; copied < entry.Size && code == 0;) {
    size_t n = static_cast<size_t>(std::min<int32_t>(kTransferBlock, entry.Size - copied));
    code = ReadAt(file_, static_cast<int64_t>(entry.Offset) + copied, block, n);
    if (code == 0) code = WriteAll(fd, block, n);
    copied += static_cast<int32_t>(n);
  }
  struct stat written {};
  if (fstat(fd, &written) != 0 && code == 0) code = ErrnoToIoCode(errno);
  if (close(fd) != 0 && code == 0) code = ErrnoToIoCode(errno);
  if (code != 0) {
    struct stat now;
    if (lstat(target.c_str(), &now) == 0 && now.st_dev == written.st_dev &&
        now.st_ino == written.st_ino)
      DeleteFileRetry(target, false);
    return {0, target, code};
  }
  entry.Extracted = true;
  extractedFiles_.push_back({target, written.st_dev, written.st_ino});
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
  createdDirs_.clear();
  std::string dir;
  if (extractOp & kExtractToWindowsDir) {
    dir = windowsDir;
  } else if (extractOp & kExtractToTempDir) {
    dir = tempDir;
  } else if ((extractOp & kExtractToExtractDir) && !extractDir.empty()) {
    dir = PublicationDirectory(extractDir, createdDirs_);
    if (extractOp & kDeleteExtractedOnExit)
      for (const std::string& created : createdDirs_) runFolder_.NoteForRemoval(created);
  }
  if (dir.empty() || dir == "Error") dir = ProgramDir();
  extractDir_ = dir;
}

Archive& TheArchive() {
  static Archive archive;
  return archive;
}

}  // namespace folvane
