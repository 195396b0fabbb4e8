// The directory check that decides whether a file carries an archive.
#include <optional>

#include "store/archive.h"
#include "store/io_errors.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::Bytes;
using testing::TempDir;
using testing::WriteFile;

struct RawRecord {
  std::string name;
  uint32_t offset = 0;
  uint32_t size = 0;
  uint8_t kind = 0;
};

// Little-endian: 0x0A0B0C0D is written as 0D 0C 0B 0A.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// body | directory records | junk | the last four bytes (the directory offset unless overridden).
std::vector<uint8_t> MakeFile(const std::string& body, const std::vector<RawRecord>& records,
                              std::optional<uint32_t> tail = std::nullopt,
                              const std::string& junk = "") {
  std::vector<uint8_t> out = Bytes(body);
  uint32_t directory = static_cast<uint32_t>(out.size());
  // Each record is a name-length byte, the name, a kind byte, offset, size and two zero words: 1 +
  // 5 + 1 + 16 = 23 bytes for "A.TXT".
  for (const RawRecord& r : records) {
    out.push_back(static_cast<uint8_t>(r.name.size()));
    out.insert(out.end(), r.name.begin(), r.name.end());
    out.push_back(r.kind);
    PutU32(out, r.offset);
    PutU32(out, r.size);
    PutU32(out, 0);
    PutU32(out, 0);
  }
  out.insert(out.end(), junk.begin(), junk.end());
  PutU32(out, tail.value_or(directory));
  return out;
}

struct DirectoryCase {
  const char* what;
  std::vector<uint8_t> file;
  int code;
  size_t records;
  uint64_t imageSize;
};

std::vector<DirectoryCase> Cases() {
  // The entries cover bytes 10 to 20, so the image ends at 10, the lowest entry offset, and not at
  // 20 where the directory starts.
  const std::string body = "IMAGE-----ABCDEHELLO";  // image of 10 bytes, then two entries
  const std::vector<RawRecord> good = {{"A.TXT", 10, 5, 1}, {"B.TXT", 15, 5, 1}};
  std::vector<uint8_t> cut = MakeFile(body, good);
  // This drops the six bytes just before the final offset word, leaving the second record short
  // while the offset still points at the directory.
  cut.erase(cut.end() - 10, cut.end() - 4);  // the second record loses its last bytes

  // Every failing case expects no records and a zero image size. With a 20-byte body and no
  // records the file is 24 bytes, so offset 21 lands in the last four bytes. In the reaching case
  // 10 + 11 = 21 passes the directory at 20. In the far case 0xFFFFFFF0 + 0x20 wraps to 0x10 in 32
  // bits, yet it must still be refused.
  return {
      {"two entries", MakeFile(body, good), 0, 2, 10},
      {"no entries: the image alone", MakeFile("IMAGE", {}), 0, 0, 5},
      {"nothing but the offset", MakeFile("", {}), 0, 0, 0},
      {"an empty entry does not move the image end", MakeFile(body, {{"E", 0, 0}, good[0]}), 0, 2,
       10},
      {"empty file", {}, kErrInvalidFormat, 0, 0},
      {"three bytes", {1, 2, 3}, kErrInvalidFormat, 0, 0},
      {"offset beyond the file", MakeFile(body, good, 1000), kErrInvalidFormat, 0, 0},
      {"offset into the last four bytes", MakeFile(body, {}, 21), kErrInvalidFormat, 0, 0},
      {"record running past the end", cut, kErrInvalidFormat, 0, 0},
      {"bytes after the last record", MakeFile(body, good, std::nullopt, "X"), kErrInvalidFormat, 0,
       0},
      {"entry reaching into the directory", MakeFile(body, {{"A", 10, 11}}), kErrInvalidFormat, 0,
       0},
      {"entry far beyond the file", MakeFile(body, {{"A", 0xFFFFFFF0u, 0x20}}), kErrInvalidFormat,
       0, 0},
      {"garbage", Bytes("This is plainly not a publication program file."), kErrInvalidFormat, 0,
       0},
  };
}

TEST(ArchiveDirectory, ChecksEveryCaseInMemoryAndOnDisk) {
  TempDir dir;
  for (const DirectoryCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    ArchiveLayout fromBytes, fromFile;
    // The same bytes are checked in memory and through a file, so both paths must agree on the
    // code and the layout.
    EXPECT_EQ(ValidateArchiveBytes(c.file.data(), c.file.size(), fromBytes), c.code);
    WriteFile(dir / "case.bin", c.file);
    EXPECT_EQ(ValidateArchive(dir / "case.bin", fromFile), c.code);
    for (const ArchiveLayout* layout : {&fromBytes, &fromFile}) {
      EXPECT_EQ(layout->Records.size(), c.records);
      EXPECT_EQ(layout->ImageSize, c.imageSize);
    }
  }
}

TEST(ArchiveDirectory, KeepsRecordsInDirectoryOrderWithAllFields) {
  // The image "EXE" is 3 bytes, then "pcx" sits at 3 and "[pub]" at 6, so the directory starts at
  // 3 + 3 + 5 = 11.
  ArchiveWriter writer(Bytes("EXE"));
  writer.Add("LOGO.PCX", kKindPicture, Bytes("pcx"), 640, 480);
  writer.Add("RUNTIME.PUB", kKindPublication, Bytes("[pub]"));
  std::vector<uint8_t> file = writer.Finish();

  ArchiveLayout layout;
  ASSERT_EQ(ValidateArchiveBytes(file.data(), file.size(), layout), 0);
  EXPECT_EQ(layout.ImageSize, 3u);
  EXPECT_EQ(layout.DirectoryOffset, 11u);
  ASSERT_EQ(layout.Records.size(), 2u);
  const LibRec& logo = layout.Records[0];
  EXPECT_EQ(logo.Name, "LOGO.PCX");
  EXPECT_EQ(logo.Kind, kKindPicture);
  EXPECT_EQ(logo.Offset, 3);
  EXPECT_EQ(logo.Size, 3);
  EXPECT_EQ(logo.Width, 640);
  EXPECT_EQ(logo.Height, 480);
  // A record read from the directory starts as not yet extracted.
  EXPECT_FALSE(logo.Extracted);
  EXPECT_EQ(layout.Records[1].Name, "RUNTIME.PUB");
  EXPECT_EQ(layout.Records[1].Offset, 6);
}

TEST(ArchiveDirectory, MissingFileGivesItsIoCode) {
  TempDir dir;
  ArchiveLayout layout;
  // A missing file reports the I/O code, not kErrInvalidFormat.
  EXPECT_EQ(ValidateArchive(dir / "missing.exe", layout), kErrFileNotFound);
}

}  // namespace
}  // namespace folvane
