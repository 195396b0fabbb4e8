// The publication archive appended to a program file:
//   executable image | entry data | directory records | 32-bit offset of the directory
// A directory record is: name length (u8), name, kind (u8), offset, size, width, height (u32 LE).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/replace_file.h"
#include "store/run_folder.h"

namespace folvane {

// Entry kinds as the packer stores them. The player keeps the kind but takes no decision on it.
enum EntryKind : uint8_t {
  kKindPublication = 0,
  kKindText = 1,
  kKindPicture = 2,
  kKindSound = 3,
  kKindCartoon = 4,
  kKindFont = 5,
  kKindLibrary = 7,
};

// One directory entry in memory.
struct LibRec {
  std::string Name;  // as stored: upper case, no directory part
  uint8_t Kind = 0;
  int32_t Offset = 0;
  int32_t Size = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  bool Extracted = false;  // this run wrote the entry out to a file
};

// ExtractOp flag bits of the publication file.
enum ExtractOpFlags : uint8_t {
  kExtractToWindowsDir = 2,
  kExtractToTempDir = 4,
  kExtractToExtractDir = 8,
  kDeleteExtractedOnExit = 128,
};

struct ExtractResult {
  int Result = 0;  // 0 failed, 1 written by this call, 2 usable without writing
  std::string Path;
  int Error = 0;
};

// Where the archive lies in a file, found by the directory check (see ValidateArchive).
struct ArchiveLayout {
  uint64_t ImageSize = 0;  // bytes before the first entry (or before the directory)
  uint64_t DirectoryOffset = 0;
  std::vector<LibRec> Records;  // in directory order
};

// Checks that the file's last four bytes point at a directory whose records end exactly at
// size - 4 and whose entries lie inside the file before the directory. Returns 0 and fills
// layout, or an error code (106 for a damaged or missing directory, an I/O code otherwise).
int ValidateArchive(std::FILE* file, ArchiveLayout& layout);
int ValidateArchive(const std::string& path, ArchiveLayout& layout);
// Same check on bytes in memory (the fuzz target's entry).
int ValidateArchiveBytes(const uint8_t* data, size_t size, ArchiveLayout& layout);

class Archive {
 public:
  Archive() = default;
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // OpenArchive: opens the program file and reads its directory. 0 or an error code.
  int Open(const std::string& programPath);
  // CloseArchive: closes the file; when DeleteExtractedOnExit is set, deletes the files this run
  // extracted (when they are still the files it wrote) and then every directory this run created
  // for the extraction directory that is empty, deepest first; removes the run folder.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Names are matched by their file-name part, upper-cased; a later record wins.
  const LibRec* FindEntry(std::string_view name) const;
  // Bytes read; 0 at or beyond the end; -2 not in the archive; -code on an I/O error.
  int ReadEntryPart(std::string_view name, int64_t position, void* buffer, int count);
  // The whole entry; false when missing or unreadable.
  bool ReadEntry(std::string_view name, std::vector<uint8_t>& bytes);
  // Writes the entry to a file in the extraction directory under its name (or with newExtension),
  // creating it afresh and never through a link. A file already there is used instead only when
  // it is a regular file of the running user with the entry's size; anything else there is left
  // as it is and the entry goes to the run folder, as it does when the extraction directory
  // refuses the file.
  ExtractResult ExtractEntry(std::string_view name, std::string_view newExtension = {});
  bool GetEntryPictureSize(std::string_view name, int32_t& width, int32_t& height) const;

  // Entries in directory order.
  const std::vector<LibRec>& Entries() const { return entries_; }
  const std::string& Path() const { return path_; }

  // The extraction directory, resolved after the publication file has been read.
  // windowsDir and tempDir are the values of the WindowsDir and TempDir publication variables.
  // extractDir is a publication's name (ResolveDiskPathForWriting): it stays inside the program
  // file's folder or its overlay, links included.
  void ResolveExtractionDirectory(uint8_t extractOp, const std::string& extractDir,
                                  const std::string& windowsDir, const std::string& tempDir);
  const std::string& ExtractionDirectory() const { return extractDir_; }
  // The run's own folder, made on first use and removed with everything in it at Close: for files
  // the run makes for itself (laid-out texts). "" when it cannot be made.
  const std::string& RunFolderPath() { return runFolder_.Path(); }
  bool CreatedExtractionDirectory() const { return !createdDirs_.empty(); }
  uint8_t ExtractOp() const { return extractOp_; }

 private:
  // A file this run wrote: deleted at exit on request while it is still that file.
  struct WrittenFile {
    std::string Path;
    dev_t Device = 0;
    ino_t Inode = 0;
  };
  // ExtractEntry in one directory; refused is set when something else holds the name or the
  // directory does not take the file, so that the entry must go elsewhere.
  ExtractResult ExtractInto(const std::string& dir, LibRec& entry, std::string_view newExtension,
                            bool& refused);

  // The index of the entry a request names (the later record wins), or -1.
  int FindIndex(std::string_view name) const;

  std::FILE* file_ = nullptr;
  std::string path_;
  std::vector<LibRec> entries_;
  std::unordered_map<std::string, size_t> byName_;  // upper-case name: its entry
  std::string extractDir_;
  std::vector<std::string> createdDirs_;  // parents first
  std::vector<WrittenFile> extractedFiles_;
  // Entries the extraction directory cannot take, and the list of what is to go at exit in case
  // the run is killed before (DeleteExtractedOnExit).
  RunFolder runFolder_;
  uint8_t extractOp_ = 0;
};

// The process's archive: the running program file's.
Archive& TheArchive();

// Writes archives: the packer and test fixtures use it.
class ArchiveWriter {
 public:
  // Starts with the executable image (may be empty).
  explicit ArchiveWriter(std::vector<uint8_t> image = {});
  // Adds an entry; name is stored as given (the packer upper-cases it).
  void Add(const std::string& name, uint8_t kind, const std::vector<uint8_t>& data,
           uint32_t width = 0, uint32_t height = 0);
  std::vector<uint8_t> Finish() const;
  // Writes Finish() to path as a whole or not at all (an existing file stays as it was when
  // writing fails); 0 or an error code. mode: as for ReplaceFileContents.
  int WriteTo(const std::string& path, mode_t mode = kKeepFileMode) const;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<LibRec> records_;
};

}  // namespace folvane
