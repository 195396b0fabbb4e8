// Opening the archive, looking entries up and reading them.
#include <unistd.h>

#include "store/archive.h"
#include "store/io_errors.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::Bytes;
using testing::TempDir;
using testing::WriteFile;

class ArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The literal is split so \x7f stays one byte; joined, the hex escape would also take in the E
    // and F. The image is 10 bytes.
    ArchiveWriter writer(
        Bytes("\x7f"
              "ELF-image"));
    // DUP.TXT is added twice and EMPTY.TXT with no bytes, so that duplicates and empty entries can
    // be tested.
    writer.Add("LOGO.PCX", kKindPicture, Bytes("abcdefghij"), 32, 16);
    writer.Add("DUP.TXT", kKindText, Bytes("first"));
    writer.Add("EMPTY.TXT", kKindText, {});
    writer.Add("DUP.TXT", kKindText, Bytes("second"));
    ASSERT_EQ(writer.WriteTo(program), 0);
    ASSERT_EQ(archive.Open(program), 0);
  }

  TempDir dir;
  std::string program = dir / "prog.exe";
  Archive archive;
};

TEST_F(ArchiveTest, FindsByFileNamePartInAnyLetterCase) {
  // Lookup matches the name part after the last backslash, slash or drive colon, ignoring letter
  // case.
  for (const char* request :
       {"LOGO.PCX", "logo.pcx", "C:\\PICS\\Logo.pcx", "pics/logo.PCX", "C:logo.pcx"}) {
    SCOPED_TRACE(request);
    const LibRec* entry = archive.FindEntry(request);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name, "LOGO.PCX");
  }
  // Only whole names match, so a shorter name, an added suffix, a piece of the name and a trailing
  // separator that leaves an empty name part all fail.
  for (const char* request : {"LOGO", "LOGO.PCX.BAK", "OGO.PCX", "LOGO.PCX\\"})
    EXPECT_EQ(archive.FindEntry(request), nullptr) << request;
}

TEST_F(ArchiveTest, LaterRecordWithTheSameNameWins) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(archive.ReadEntry("dup.txt", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
  // Both DUP.TXT records stay in Entries; only lookup prefers the later one.
  EXPECT_EQ(archive.Entries().size(), 4u);
}

// A read stops at the entry's end. A position at, beyond or before the entry reads nothing and
// returns 0, while an unknown name returns kErrNotInArchive.
TEST_F(ArchiveTest, ReadEntryPartEdges) {
  struct Case {
    const char* name;
    int64_t position;
    int count;
    int result;
    const char* bytes;
  } cases[] = {
      {"LOGO.PCX", 0, 100, 10, "abcdefghij"},
      {"LOGO.PCX", 3, 2, 2, "de"},
      {"LOGO.PCX", 8, 100, 2, "ij"},
      {"LOGO.PCX", 10, 100, 0, ""},  // at the end
      {"LOGO.PCX", 11, 100, 0, ""},  // beyond the end
      {"LOGO.PCX", -1, 100, 0, ""},
      {"EMPTY.TXT", 0, 100, 0, ""},
      {"NOPE.TXT", 0, 100, kErrNotInArchive, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.position));
    // Zeroed so std::string(buffer) sees only the bytes the read copied.
    char buffer[128] = {};
    EXPECT_EQ(archive.ReadEntryPart(c.name, c.position, buffer, c.count), c.result);
    EXPECT_EQ(std::string(buffer), c.bytes);
  }
}

TEST_F(ArchiveTest, PictureSizeComesFromTheDirectory) {
  int32_t width = 0, height = 0;
  ASSERT_TRUE(archive.GetEntryPictureSize("logo.pcx", width, height));
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 16);
  EXPECT_FALSE(archive.GetEntryPictureSize("none.pcx", width, height));
}

TEST_F(ArchiveTest, ReadsOfAFileCutShortAfterOpeningFail) {
  const LibRec* logo = archive.FindEntry("LOGO.PCX");
  ASSERT_NE(logo, nullptr);
  // The file is cut 4 bytes past LOGO.PCX's start, so 6 of its 10 bytes are gone while the
  // directory is still held in memory.
  ASSERT_EQ(truncate(program.c_str(), logo->Offset + 4), 0);

  char buffer[16];
  // A disk failure comes back negated, which sets it apart from the positive not-found code.
  EXPECT_EQ(archive.ReadEntryPart("LOGO.PCX", 0, buffer, 16), -kErrDiskRead);
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(archive.ReadEntry("LOGO.PCX", bytes));
  // A failed ReadEntry leaves the output empty.
  EXPECT_TRUE(bytes.empty());
}

TEST(ArchiveOpen, FailuresLeaveTheArchiveClosed) {
  TempDir dir;
  WriteFile(dir / "plain.exe", "no archive is appended to this file");
  Archive archive;
  EXPECT_EQ(archive.Open(dir / "missing.exe"), kErrFileNotFound);
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_EQ(archive.Open(dir / "plain.exe"), kErrInvalidFormat);
  EXPECT_FALSE(archive.IsOpen());
  EXPECT_TRUE(archive.Entries().empty());
  // A closed archive answers not-found even for a null buffer and a zero count.
  EXPECT_EQ(archive.ReadEntryPart("ANY", 0, nullptr, 0), kErrNotInArchive);
}

TEST(ArchiveOpen, OpeningAgainReplacesTheDirectory) {
  TempDir dir;
  // Default-built writers; only the entry names matter here.
  ArchiveWriter one, two;
  one.Add("ONE", kKindText, Bytes("1"));
  two.Add("TWO", kKindText, Bytes("2"));
  ASSERT_EQ(one.WriteTo(dir / "one.exe"), 0);
  ASSERT_EQ(two.WriteTo(dir / "two.exe"), 0);

  Archive archive;
  ASSERT_EQ(archive.Open(dir / "one.exe"), 0);
  ASSERT_EQ(archive.Open(dir / "two.exe"), 0);
  EXPECT_EQ(archive.FindEntry("ONE"), nullptr);
  EXPECT_NE(archive.FindEntry("TWO"), nullptr);
  EXPECT_EQ(archive.Path(), dir / "two.exe");
  archive.Close();
  EXPECT_FALSE(archive.IsOpen());
  // Close also empties the directory, so lookups fail afterwards.
  EXPECT_EQ(archive.FindEntry("TWO"), nullptr);
}

}  // namespace
}  // namespace folvane
