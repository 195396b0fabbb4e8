// Finding the line of an anchor ("^M" name "^m") for a link to ":name".
#include "text/anchor_search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/case_name.h"

namespace folvane {
namespace {

// One case holds the test name, the text read through a memory reader, the link target, and the
// zero-based line expected (nullopt when none).
struct AnchorCase {
  const char* name;
  const char* text;
  const char* target;
  std::optional<int32_t> line;
};

// Line numbers count from 0. In the first case the anchor is on the second line, so the answer is
// 1.
const AnchorCase kAnchorCases[] = {
    {"CapitalsFoundBySmallLetters", "^Z015012intro \r\n^Z015012^MCHAPTER^m text \r\n", ":chapter",
     1},
    {"SmallLettersFoundByCapitals", "^Z015012^Mtop^m words \r\n", ":TOP", 0},
    {"TargetWithoutColon", "a\r\nb\r\n^Z015012^Mend^m\r\n", "End", 2},
    {"AccentedLettersIgnoreCase", "^M\xE9t\xE9^m\r\n", ":\xC9T\xC9", 0},
    // Lines without headers and padding (a source text): a line end where a space was.
    {"NameCutByALineEndIsFoundOnItsSecondLine", "text ^Mtwo\r\nwords^m more\r\n", ":two words", 1},
    {"FirstOfTwoIsFound", "^Mx^m\r\n^Mx^m\r\n", ":x", 0},
    {"NotFound", "^Z015012^Mother^m\r\n", ":missing", std::nullopt},
    {"NameMustBeWhole", "^Z015012^Mchapters^m\r\n", ":chapter", std::nullopt},
    {"LinkTargetIsNoAnchor", "^Z015012^Llink=:chapter^l\r\n", ":chapter", std::nullopt},
    {"EmptyText", "", ":x", std::nullopt},
};

// Each case in kAnchorCases runs as its own test.
class AnchorSearch : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorSearch, FindsTheFirstLineHoldingTheName) {
  const AnchorCase& c = GetParam();
  Reader_Rec reader;
  OpenMemoryReader(reader, c.text);
  EXPECT_EQ(FindAnchorLine(reader, c.target), c.line);
}

// The name field of each case becomes the suffix of its test name through CaseName.
INSTANTIATE_TEST_SUITE_P(Anchors, AnchorSearch, ::testing::ValuesIn(kAnchorCases),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) {
                           return testing::CaseName(info.param.name);
                         });

TEST(AnchorSearchFile, MissingFileHasNoAnchor) {
  // This overload takes a path and a flag. A file that cannot be found gives nullopt, the same
  // answer as an anchor that is not found.
  EXPECT_EQ(FindAnchorLine("/nonexistent/folder/00000001.$$$", true, ":x"), std::nullopt);
}

}  // namespace
}  // namespace folvane
