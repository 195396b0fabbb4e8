// Reading text files by lines: where lines end, lines that cross the reading blocks, files too
// large to keep, and files changed between reads.
#include "store/text_file_lines.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::TempDir;
using testing::WriteFile;

std::vector<std::string> AllLines(const std::string& path) {
  std::vector<std::string> lines;
  const int64_t count = CountTextFileLines(path);
  for (int64_t n = 1; n <= count; ++n) lines.push_back(ReadTextFileLine(path, n).value_or("?"));
  EXPECT_FALSE(ReadTextFileLine(path, count + 1).has_value());
  return lines;
}

TEST(TextFileLines, OnlyCrLfEndsALine) {
  TempDir dir;
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\r", {"a\rb\r"}},
      {"a\nb\n", {"a\nb\n"}},
      {"a\r\r\nb\n\r\n", {"a\r", "b\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = dir / "f.txt";
    WriteFile(path, std::string(c.text));
    ForgetTextFileLines();
    EXPECT_EQ(AllLines(path), c.lines);
  }
  WriteFile(dir / "nul.txt", std::string("a\0b\r\nc", 6));
  EXPECT_EQ(ReadTextFileLine(dir / "nul.txt", 1), std::string("a\0b", 3));
  EXPECT_EQ(CountTextFileLines(dir.path()), 0);  // a folder
  EXPECT_FALSE(ReadTextFileLine(dir / "missing", 1).has_value());
}

// Files above 16 MiB are read in 64 KiB blocks each time: a line end split between two blocks
// still ends its line, and nothing else does.
TEST(TextFileLines, AFileTooLargeToKeepReadsTheSame) {
  TempDir dir;
  const std::string path = dir / "large.txt";
  const size_t block = 64 * 1024;
  std::string text(17 << 20, 'x');
  // A CR LF across the first block boundary, a CR alone at the end of the second block, a CR LF
  // that starts the fourth.
  text.replace(block - 1, 2, "\r\n");
  text.replace(2 * block - 1, 1, "\r");
  text.replace(3 * block, 2, "\r\n");
  text += "\r\nlast";
  WriteFile(path, text);
  EXPECT_EQ(CountTextFileLines(path), 4);
  EXPECT_EQ(ReadTextFileLine(path, 1), std::string(block - 1, 'x'));
  EXPECT_EQ(ReadTextFileLine(path, 2)->size(), 3 * block - (block + 1));
  EXPECT_EQ(ReadTextFileLine(path, 2)->at(block - 2), '\r');
  EXPECT_EQ(ReadTextFileLine(path, 4), "last");
  EXPECT_FALSE(ReadTextFileLine(path, 5).has_value());

  // Many lines: each is found from the place of every 64th line, kept after the first read.
  const std::string many = dir / "many.txt";
  std::string lines;
  for (int n = 1; n <= 180000; ++n) {
    std::string line = std::to_string(n);
    line.resize(98, '.');
    lines += line + "\r\n";
  }
  WriteFile(many, lines);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(CountTextFileLines(many), 180000);
    for (int n : {1, 64, 65, 66, 129, 179999, 180000})
      EXPECT_EQ(ReadTextFileLine(many, n)->substr(0, std::to_string(n).size() + 1),
                std::to_string(n) + ".")
          << n;
    EXPECT_FALSE(ReadTextFileLine(many, 180001).has_value());
    usleep(50000);  // the file's stamps settle: what was read is kept
  }
}

TEST(TextFileLines, AChangedFileIsReadAgain) {
  TempDir dir;
  const std::string path = dir / "f.txt";
  WriteFile(path, "a\r\nb\r\n");
  // Stamps a while in the past make what was read worth keeping.
  const struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  usleep(50000);
  EXPECT_EQ(ReadTextFileLine(path, 2), "b");
  // The same size and modification time: the change time still tells.
  WriteFile(path, "a\r\nc\r\n");
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  EXPECT_EQ(ReadTextFileLine(path, 2), "c");
  // Another file renamed over it.
  WriteFile(dir / "g.txt", "d\r\n");
  ASSERT_EQ(rename((dir / "g.txt").c_str(), path.c_str()), 0);
  EXPECT_EQ(CountTextFileLines(path), 1);
  ASSERT_EQ(unlink(path.c_str()), 0);
  EXPECT_EQ(CountTextFileLines(path), 0);
}

}  // namespace
}  // namespace folvane
