// Fuzzes the directory check with arbitrary file contents: it must never crash, read outside the
// input or accept an entry that lies outside the file, and the in-memory and file readers must
// agree.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "store/archive.h"

using fuzzing::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  folvane::ArchiveLayout fromBytes;
  int code = folvane::ValidateArchiveBytes(data, size, fromBytes);
  if (code == 0) {
    Require(size >= 4 && fromBytes.DirectoryOffset <= size - 4);
    Require(fromBytes.ImageSize <= fromBytes.DirectoryOffset);
    for (const folvane::LibRec& rec : fromBytes.Records) {
      Require(rec.Offset >= 0 && rec.Size >= 0);
      Require(static_cast<uint64_t>(rec.Offset) + static_cast<uint64_t>(rec.Size) <=
              fromBytes.DirectoryOffset);
    }
  } else {
    Require(fromBytes.Records.empty());
  }

  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  folvane::ArchiveLayout fromFile;
  int fileCode = folvane::ValidateArchive(file, fromFile);
  std::fclose(file);
  Require(fileCode == code);
  Require(fromFile.Records.size() == fromBytes.Records.size());
  Require(fromFile.ImageSize == fromBytes.ImageSize);
  return 0;
}
