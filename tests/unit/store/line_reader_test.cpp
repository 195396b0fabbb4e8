// The CR LF line reader over archive entries and disk files.
#include <unistd.h>

#include "store/archive.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "store/line_reader.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::Bytes;
using testing::TempDir;
using testing::WriteFile;

using Lines = std::vector<std::string>;

// Calls ReadNextLine until it returns false and keeps a copy of reader.Line after each success, so
// a line comes back even when the same call also records an error. The caller checks reader.Error.
Lines ReadAll(Reader_Rec& reader) {
  Lines lines;
  while (ReadNextLine(reader)) lines.push_back(reader.Line);
  return lines;
}

// Runs the same text through the in-memory reader, so each case in OnlyCrLfEndsALine checks that
// the memory path splits lines the same way as an archive entry.
Lines ReadMemoryLines(const std::string& text) {
  Reader_Rec reader;
  OpenMemoryReader(reader, text);
  return ReadAll(reader);
}

// Each test gets its own temporary folder, and the archive file "prog.exe" is written inside it.
class LineReaderTest : public ::testing::Test {
 protected:
  // Packs one entry and opens a reader on it.
  void OpenEntry(const std::string& content, Reader_Rec& reader) {
    // The image written before the entry is the five bytes "image". ReadErrorKeepsTheTextReadSoFar
    // adds those 5 bytes to its truncate length.
    ArchiveWriter writer(Bytes("image"));
    writer.Add("TEXT.TXT", kKindText, Bytes(content));
    EXPECT_EQ(writer.WriteTo(program), 0);
    EXPECT_EQ(archive.Open(program), 0);
    // The entry is stored as "TEXT.TXT" but opened as "C:\ANY\text.txt". The lines still come
    // back, so the folder part and the letter case play no part in finding the entry.
    EXPECT_TRUE(OpenReader(reader, "C:\\ANY\\text.txt", false, &archive));
  }

  Lines ReadEntryLines(const std::string& content, int32_t* error = nullptr) {
    Reader_Rec reader;
    OpenEntry(content, reader);
    Lines lines = ReadAll(reader);
    CloseReader(reader);
    // Error is read after CloseReader. This shows that closing keeps the error met while reading.
    if (error) *error = reader.Error;
    return lines;
  }

  TempDir dir;
  std::string program = dir / "prog.exe";
  Archive archive;
};

TEST_F(LineReaderTest, OnlyCrLfEndsALine) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    std::string content;
    Lines lines;
  } cases[] = {
      {"last line without CR LF", "one\r\ntwo", {"one", "two"}},
      {"trailing CR LF adds no line", "one\r\ntwo\r\n", {"one", "two"}},
      {"empty entry", "", {}},
      {"empty lines", "\r\n\r\nx", {"", "", "x"}},
      {"lone CR and LF stay", "a\rb\nc\r\nd\n\r", {"a\rb\nc", "d\n\r"}},
      {"NUL drops the rest of its block",
       "ab\0cd\r\nlost"s + std::string(2037, 'z') + "\r\nnext",
       {"ab", "next"}},
  };
  // In the NUL case, "ab\0cd\r\nlost" is 11 bytes, and 2037 more make exactly one 2,048-byte
  // block. Everything after the NUL in that block is dropped, including the CR LF after "cd". The
  // next block begins with CR LF, which ends "ab", and then "next" follows.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ReadEntryLines(c.content), c.lines);
    EXPECT_EQ(ReadMemoryLines(c.content), c.lines) << "in memory";
  }
}

// "one\r\ntwo\0" is 9 bytes, padded with 'z' to a full 2,048-byte block. The NUL lies inside the
// second line, "two".
TEST_F(LineReaderTest, ACutAtANulByteIsCountedByTheLineThatReachesIt) {
  std::string content = std::string("one\r\ntwo\0", 9);
  content += std::string(2048 - content.size(), 'z') + "\r\nthree\r\nfour";
  Reader_Rec reader;
  OpenEntry(content, reader);
  std::vector<uint32_t> cuts;
  while (ReadNextLine(reader)) cuts.push_back(reader.NulCuts);
  // "one" ends before the NUL and sees 0. NulCuts then stays at 1 for "two" and every later line,
  // so it is a running count and is not reset for each line.
  EXPECT_EQ(cuts, (std::vector<uint32_t>{0, 1, 1, 1}));
}

TEST_F(LineReaderTest, CrLfSplitAcrossBlocksStillEndsTheLine) {
  // 2,047 bytes put the CR at the last byte of the first block and the LF at the first byte of the
  // second block.
  std::string first(2047, 'a');
  EXPECT_EQ(ReadEntryLines(first + "\r\nsecond"), (Lines{first, "second"}));
}

TEST_F(LineReaderTest, VeryLongLineComesBackInPieces) {
  std::string content(100 * 1024, 'x');
  // A letter every seventh byte makes the pieces differ, so a lost, repeated or reordered piece
  // changes the joined text.
  for (size_t i = 0; i < content.size(); i += 7) content[i] = static_cast<char>('a' + i % 26);
  // The content has no CR LF, so every split comes from the reader. 102,400 = 3 × 32,768 + 4,096,
  // which gives three full pieces and a last piece of 4,096 bytes.
  Lines lines = ReadEntryLines(content);
  ASSERT_GT(lines.size(), 1u);
  std::string joined;
  // Filling stops once the buffer holds more than 30,720 bytes: 16 blocks of 2,048.
  for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 32768u);
  for (const std::string& piece : lines) joined += piece;
  EXPECT_EQ(joined, content);
}

TEST_F(LineReaderTest, ManyLinesOfALargeEntryAllArrive) {
  std::string content;
  Lines expected;
  for (int i = 0; i < 100000; ++i) {
    expected.push_back("line " + std::to_string(i));
    content += expected.back() + "\r\n";
  }
  EXPECT_EQ(ReadEntryLines(content), expected);
}

// The archive holds no entries. OpenReader still reports success, and the missing entry shows only
// on the first ReadNextLine, as kErrNotInArchive.
TEST_F(LineReaderTest, MissingEntryIsNoticedByTheFirstRead) {
  ArchiveWriter writer;
  ASSERT_EQ(writer.WriteTo(program), 0);
  ASSERT_EQ(archive.Open(program), 0);
  Reader_Rec reader;
  EXPECT_TRUE(OpenReader(reader, "NONE.TXT", false, &archive));
  EXPECT_FALSE(ReadNextLine(reader));
  EXPECT_EQ(reader.Error, kErrNotInArchive);
}

TEST_F(LineReaderTest, ReadErrorKeepsTheTextReadSoFar) {
  ArchiveWriter writer(Bytes("image"));
  writer.Add("TEXT.TXT", kKindText, Bytes("first\r\n" + std::string(4000, 'y')));
  ASSERT_EQ(writer.WriteTo(program), 0);
  ASSERT_EQ(archive.Open(program), 0);
  // Cutting the file to 2,505 bytes leaves the first block of the entry whole.
  ASSERT_EQ(truncate(program.c_str(), 5 + 2500), 0);  // the second block is cut off

  Reader_Rec reader;
  ASSERT_TRUE(OpenReader(reader, "TEXT.TXT", false, &archive));
  Lines lines = ReadAll(reader);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "first");
  // The first block holds "first\r\n" (7 bytes) and 2,041 'y'. The read of the second block fails,
  // but the unfinished line from the first block is still returned.
  EXPECT_EQ(lines[1], std::string(2048 - 7, 'y'));
  // Here Error holds the negated code, unlike the plain kErrNotInArchive in
  // MissingEntryIsNoticedByTheFirstRead.
  EXPECT_EQ(reader.Error, -kErrDiskRead);
}

TEST_F(LineReaderTest, SeekStartsAgainFromThePosition) {
  ArchiveWriter writer;
  writer.Add("TEXT.TXT", kKindText, Bytes("abc\r\ndef\r\n"));
  ASSERT_EQ(writer.WriteTo(program), 0);
  ASSERT_EQ(archive.Open(program), 0);
  Reader_Rec reader;
  ASSERT_TRUE(OpenReader(reader, "TEXT.TXT", false, &archive));
  ASSERT_TRUE(ReadNextLine(reader));
  // The seek position is a byte offset into the entry, not a line number. Byte 1 makes the next
  // line start at "bc".
  EXPECT_TRUE(SeekReader(reader, 1));
  EXPECT_TRUE(ReadNextLine(reader));
  EXPECT_EQ(reader.Line, "bc");
}

TEST_F(LineReaderTest, DiskFileBesideTheProgramInAnyLetterCase) {
  // The disk file is looked up in the folder of the program path, so that path must be set before
  // OpenReader.
  SetProgramPath(program);
  WriteFile(dir / "Notes.txt", "alpha\r\nbeta");
  Reader_Rec reader;
  ASSERT_TRUE(OpenReader(reader, "C:\\NOTES.TXT", true));
  // FileName is the name asked for, without its "C:\" part and with its letter case. The file on
  // disk is "Notes.txt".
  EXPECT_EQ(reader.FileName, "NOTES.TXT");
  EXPECT_EQ(ReadAll(reader), (Lines{"alpha", "beta"}));

  // 7 is the length of "alpha\r\n", so the seek lands on "beta" even after the reader has reached
  // the end.
  EXPECT_TRUE(SeekReader(reader, 7));
  EXPECT_EQ(ReadAll(reader), (Lines{"beta"}));
  CloseReader(reader);
  // Reading to the end and closing leave Error at 0, so the end of the file is not an error.
  EXPECT_EQ(reader.Error, 0);
}

TEST_F(LineReaderTest, MissingDiskFileFailsToOpen) {
  SetProgramPath(program);
  Reader_Rec reader;
  // A missing disk file fails at open, unlike a missing archive entry. Any later ReadNextLine
  // returns false.
  EXPECT_FALSE(OpenReader(reader, "absent.txt", true));
  EXPECT_EQ(reader.Error, kErrFileNotFound);
  EXPECT_FALSE(ReadNextLine(reader));
}

}  // namespace
}  // namespace folvane
