// The layout of source text into laid-out lines and the laid-out file it writes.
#include "text/layout_text_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "fake_surface.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder for LayoutTextFile to write into, and the folder is deleted with
// all its contents afterwards.
class LayoutFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place and creates the folder, so pattern must be a writable
    // array. On failure it returns null, and the assert stops the test before folder_ is set.
    char pattern[] = "/tmp/folvane_layout_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // remove_all deletes the folder and anything the layout left in it, so a failing test cannot
  // leave files behind.
  void TearDown() override { fs::remove_all(folder_); }

  // Lays out source from memory into the fixture's folder, with the given wrap width and wrap
  // flag. The fake surface supplies the character measurements quoted above kLayoutCases.
  LayoutResult Layout(const std::string& source, int width, bool wrap) {
    Reader_Rec reader;
    OpenMemoryReader(reader, source);
    LayoutRequest request;
    request.wrapWidth = width;
    request.wrap = wrap;
    request.directory = folder_;
    return LayoutTextFile(surface_, reader, request);
  }

  // The file's lines without their padding; every line must have the same length.
  std::vector<std::string> Lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    std::vector<std::string> lines;
    size_t length = std::string::npos;
    // Splits the file at CR LF pairs. A trailing piece without CR LF is reported and dropped, so
    // an output whose last line lacks its terminator fails.
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      if (end == std::string::npos) {
        ADD_FAILURE() << "a line without CR LF in " << path;
        break;
      }
      std::string line = text.substr(at, end - at);
      // npos marks the length as unset, so the first line fixes the length every later line is
      // checked against.
      if (length == std::string::npos) length = line.size();
      EXPECT_EQ(line.size(), length) << "line " << lines.size() << " of " << path;
      EXPECT_EQ(line.back(), ' ') << "line " << lines.size() << " ends in a space";
      // Strips the padding so that expectations compare only the text. On an all-space line npos +
      // 1 wraps to 0, which clears the line.
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
      // Steps past the two bytes of CR LF.
      at = end + 2;
    }
    return lines;
  }

  // Returns bare file names, not paths, in directory order. The tests only compare them against
  // empty or one-entry lists.
  std::vector<std::string> Entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  FakeSurface surface_;
  std::string folder_;
};

// name becomes the gtest test name, so it must be letters and digits only. lines holds the
// expected lines with their padding already stripped.
struct LayoutCase {
  const char* name;
  const char* source;
  int width;
  std::vector<std::string> lines;
};

// Combines the temporary-folder fixture with a LayoutCase parameter, so each case gets its own
// folder.
class LayoutLines : public LayoutFolder, public ::testing::WithParamInterface<LayoutCase> {};

// Characters are 12 pixels wide (13 in bold), a space 12; lines are 15 high with ascent 12.
const LayoutCase kLayoutCases[] = {
    {"WordWiderThanTheWrapWidthStandsAlone",
     "aa bbbbbbbbbb cc",
     100,
     {"^Z015012aa", "^Z015012bbbbbbbbbb", "^Z015012cc"}},
    {"EmptyParagraphIsTheHeaderAlone", "a\r\n\r\nb", 100, {"^Z015012a", "^Z015012", "^Z015012b"}},
    {"CentringWritesEachLinesOwnWidth",
     "^Caa bb cc",
     60,
     {"^Z015012^C60~aa bb", "^Z015012^C24~cc"}},
    {"CentringReplacesANumberItHad", "^C5~aa", 60, {"^Z015012^C24~aa"}},
    {"RightAlignmentWritesTheWidth", "^Gaa", 60, {"^Z015012^G24~aa"}},
    {"BoldCarriesOnThroughTheStateCodes", "^Baa bb", 40, {"^Z015012^Baa", "^Z015012^Bbb"}},
    {"FixedPitchAndSizeCarryOnUntilLowerF",
     "^F^F12aa bb^f cc",
     40,
     {"^Z019016^F^F12aa", "^Z019016^F^F12~bb^f", "^Z015012cc"}},
    {"ColourAndReverseCarryOn",
     "^P4aa ^Rbb cc",
     30,
     {"^Z015012^P4aa", "^Z015012^P4~^Rbb", "^Z015012^R^P4~cc"}},
    {"IndentCarriesOnAndCountsForTheWrap",
     "^O1440aa bb",
     150,
     {"^Z015012^O1440aa", "^Z015012^O1440~bb"}},
    {"WrappedLinkLabelRepeatsTheLinkAndKeepsItsTargetWhole",
     "^Laa bb=GotoPage X^l cc dd",
     60,
     {"^Z015012^Laa", "^Z015012^Lbb=GotoPage X^l cc", "^Z015012dd"}},
    {"AnchorStaysWithTheWordAfterIt", "aa ^Mtop^m bb", 40, {"^Z015012aa", "^Z015012^Mtop^m bb"}},
    {"AnchorAloneInItsParagraphKeepsItsLine",
     "^Mtop^m\r\nbb",
     40,
     {"^Z015012^Mtop^m", "^Z015012bb"}},
    {"CaretAtTheEndStaysACaret", "abc^", 100, {"^Z015012abc^^"}},
    {"UnknownCodesAndStrayHeadersAreLeftOut", "x^Z015012y^Qz", 1000, {"^Z015012x015012yz"}},
    {"UnknownCodeBetweenALoneCrAndALoneLfStays", "a\r^Q\nb^Q", 1000, {"^Z015012a\r^Q\nb"}},
    {"TabStopCountsFromTheLineStart", "a^A1440b c", 120, {"^Z015012a^A1440b", "^Z015012c"}},
    {"CodeAloneEndsTheLineAndStaysInForce", "aa ^B bb", 1000, {"^Z015012aa", "^Z015012^Bbb"}},
};

// Each case is laid out with wrapping on. The line count reported must equal the number of lines
// read back from the file.
TEST_P(LayoutLines, MatchesTheLaidOutForm) {
  const LayoutCase& c = GetParam();
  const LayoutResult result = Layout(c.source, c.width, true);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(Lines(result.outputFileName), c.lines);
  EXPECT_EQ(result.lineCount, static_cast<int64_t>(c.lines.size()));
  // Comparing against a freshly built FakeSurface checks that the layout restores the surface's
  // starting font.
  EXPECT_EQ(surface_.Font(), FakeSurface().Font()) << "the surface's font is given back";
}

// The generator uses each case's own name instead of its index, so a failure names the edge case.
INSTANTIATE_TEST_SUITE_P(Edges, LayoutLines, ::testing::ValuesIn(kLayoutCases),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return std::string(info.param.name);
                         });

// With wrapping off, the width of 10 plays no part: "aa  bb " stays one line, double and trailing
// spaces included, and its 7 characters at 12 pixels give 84. ^F20 raises the second line to 30
// high, as its header 030027 shows.
TEST_F(LayoutFolder, WithoutWrappingEachParagraphIsOneLine) {
  const LayoutResult result = Layout("aa  bb \r\n^F20c", 10, false);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(Lines(result.outputFileName),
            (std::vector<std::string>{"^Z015012aa  bb", "^Z030027^F20c"}));
  EXPECT_EQ(result.maxLineWidth, 7 * 12);  // the trailing space counts
  EXPECT_EQ(result.maxLineHeight, 30);
}

// The header's height saturates at 999, written as 999999, and maxLineHeight reports the same 999.
TEST_F(LayoutFolder, HugeNumbersStayWithinTheWidthAndTheHeader) {
  // 2,000,000,000 M widths and 1,500 points (the largest size) pass what a line can hold; a
  // tab stop far to the left then moves back from the widest a line can be.
  const LayoutResult result = Layout("^C^S2000000000~x ^F99999y^A-2000000000", 10, false);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(Lines(result.outputFileName),
            std::vector<std::string>{"^Z999999^C940408491~^S2000000000~x ^F99999y^A-2000000000"});
  EXPECT_EQ(result.maxLineHeight, 999);
}

// Each line is padded to the longest, "^Z015012five six" at 16 characters, plus the one trailing
// space Lines requires and CR LF: 19 bytes. Four lines give 76 bytes.
TEST_F(LayoutFolder, WritesOneFileNamedInTheFolderAndRemovesTheTemporaryOne) {
  const LayoutResult result = Layout("one two three four five six", 100, true);
  ASSERT_TRUE(result.success);
  EXPECT_EQ(result.outputFileName, folder_ + "/00000002.$$$");
  EXPECT_EQ(Entries(), std::vector<std::string>{"00000002.$$$"});
  EXPECT_EQ(result.lineCount, 4);  // "one two", "three", "four", "five six"
  EXPECT_EQ(result.maxLineHeight, 15);
  EXPECT_EQ(result.maxLineWidth, 100);  // the wrap width
  EXPECT_EQ(fs::file_size(result.outputFileName), 4u * (8 + 8 + 1 + 2));
}

// Empty source is a success with zero lines, and no output file is created at all.
TEST_F(LayoutFolder, SourceWithoutLinesSucceedsWithoutAFile) {
  const LayoutResult result = Layout("", 100, true);
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.lineCount, 0);
  EXPECT_EQ(result.outputFileName, "");
  EXPECT_TRUE(Entries().empty());
}

// The directory does not exist, so no output can be created. The failure must leave nothing in the
// parent folder. Default wrap settings are used.
TEST_F(LayoutFolder, FolderThatCannotBeWrittenFailsLeavingNothing) {
  const std::string missing = folder_ + "/missing";
  Reader_Rec reader;
  OpenMemoryReader(reader, "some text");
  LayoutRequest request;
  request.directory = missing;
  const LayoutResult result = LayoutTextFile(surface_, reader, request);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.lineCount, 0);
  EXPECT_EQ(result.outputFileName, "");
  EXPECT_TRUE(Entries().empty());
}

// Every line is padded to the longest. The 30000-character line therefore makes each of the 20001
// lines over 30000 bytes, around 600 million bytes in all.
TEST_F(LayoutFolder, OutputBeyondTheLimitFailsLeavingNothing) {
  // One long line without wrapping makes every one of many short lines as long.
  std::string source(30000, 'x');
  source += "\r\n";
  for (int i = 0; i < 20000; ++i) source += "y\r\n";
  const LayoutResult result = Layout(source, 100, false);
  EXPECT_FALSE(result.success);
  EXPECT_EQ(result.outputFileName, "");
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace folvane
