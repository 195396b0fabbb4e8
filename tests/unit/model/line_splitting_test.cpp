// In-memory text (the publication loader's) is cut into lines exactly as the line reader cuts an
// archive entry, NUL cuts counted on the same lines.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <vector>

#include "store/archive.h"
#include "store/line_reader.h"

namespace folvane {
namespace {

// Each line with the reader's count of NUL cuts after it.
using CountedLines = std::vector<std::pair<std::string, uint32_t>>;

// Reads to the end, pairing each line with the reader's NulCuts count at that point, so two
// readers agree only if they cut the same lines and count the same NUL cuts.
CountedLines ReadCounted(Reader_Rec& reader) {
  CountedLines lines;
  while (ReadNextLine(reader)) lines.emplace_back(reader.Line, reader.NulCuts);
  return lines;
}

// Lines of text through the in-memory reader; the reader's Error must still be 0 once ReadNextLine
// reports the end.
std::vector<std::string> MemoryLines(const std::string& text) {
  Reader_Rec reader;
  OpenMemoryReader(reader, text);
  std::vector<std::string> lines;
  while (ReadNextLine(reader)) lines.push_back(reader.Line);
  EXPECT_EQ(reader.Error, 0);
  return lines;
}

// Pads head with fill up to size, or cuts it to size if longer; used to put a byte exactly at a
// block edge.
std::string Padded(std::string head, size_t size, char fill = 'x') {
  head.resize(size, fill);
  return head;
}

struct SplitCase {
  const char* name;
  std::string text;
  std::vector<std::string> lines;
};

// The cases imply 2048-byte blocks and 32768-byte line pieces: 2047 x's put CR last in the first
// block and LF first in the next, and 100000 z's come as three 32768 pieces plus 1696 (100000 -
// 98304). A NUL drops the rest of its block, so 'b' and 'c' in the six-byte text vanish, while a
// line cut by a NUL carries on into the next block ('a' then 'b' gives 'ab').
std::vector<SplitCase> Cases() {
  using std::string;
  return {
      {"last line without CR LF", "a\r\nb", {"a", "b"}},
      {"no empty line after the final CR LF", "a\r\n", {"a"}},
      {"empty text", "", {}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"lone CR and LF stay in the line", "a\rb\nc\n\r", {"a\rb\nc\n\r"}},
      {"CR LF across a block boundary", Padded("", 2047) + "\r\ny", {Padded("", 2047), "y"}},
      {"NUL drops the rest of its block", string("a\0b\r\nc", 6), {"a"}},
      {"the block after a NUL is read", Padded(string("a\0", 2), 2048) + "b\r\nc", {"ab", "c"}},
      {"a long line comes in pieces",
       string(100000, 'z'),
       {string(32768, 'z'), string(32768, 'z'), string(32768, 'z'), string(1696, 'z')}},
  };
}

TEST(MemoryLines, FollowTheLineReadersRules) {
  for (const SplitCase& c : Cases()) EXPECT_EQ(MemoryLines(c.text), c.lines) << c.name;
}

// The same texts stored in an archive and read with the line reader.
TEST(MemoryLines, MatchTheLineReaderOnAnArchiveEntry) {
  // The process id in the file name keeps parallel test runs from sharing one archive file.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("model_lines_" + std::to_string(getpid()) + ".bin"))
                         .string();
  for (const SplitCase& c : Cases()) {
    ArchiveWriter writer(std::vector<uint8_t>(100, 'M'));
    writer.Add("T.TXT", kKindText, std::vector<uint8_t>(c.text.begin(), c.text.end()));
    ASSERT_EQ(writer.WriteTo(path), 0);
    Archive archive;
    ASSERT_EQ(archive.Open(path), 0) << c.name;
    Reader_Rec fromArchive;
    ASSERT_TRUE(OpenReader(fromArchive, "T.TXT", false, &archive));
    Reader_Rec fromMemory;
    OpenMemoryReader(fromMemory, c.text);
    EXPECT_EQ(ReadCounted(fromArchive), ReadCounted(fromMemory)) << c.name;
    EXPECT_EQ(fromArchive.Error, 0) << c.name;
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace folvane
