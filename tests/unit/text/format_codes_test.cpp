// Reading codes, twips, the colours of "^P" and the state codes.
#include <gtest/gtest.h>

#include "text/format_codes.h"

namespace folvane {
namespace {

struct ScanCase {
  const char* line;
  size_t at;  // just after the caret
  char letter;
  bool hasNumber;
  int32_t number;
  size_t end;
};

TEST(ScanCode, ReadsLetterNumberAndTilde) {
  const ScanCase cases[] = {
      {"^B", 1, 'B', false, 0, 2},
      {"^", 1, 0, false, 0, 1},              // a caret at the end of the line is text
      {"^^x", 1, '^', false, 0, 2},          // a literal caret
      {"^C120~word", 1, 'C', true, 120, 6},  // the tilde belongs to the code
      {"^C120word", 1, 'C', true, 120, 5},
      {"^A-300~", 1, 'A', true, -300, 7},
      {"^F~", 1, 'F', false, 0, 2},            // no digit: no number, the tilde is text
      {"^F-", 1, 'F', true, 0, 3},             // a lone minus converts to nothing: 0
      {"^P1-2x", 1, 'P', true, 0, 5},          // does not convert: 0
      {"^S99999999999", 1, 'S', true, 0, 13},  // beyond 32 bits: 0
      {"^B12", 1, 'B', false, 0, 2},           // bold takes no number: the digits are text
      {"^Z012010", 1, 'Z', false, 0, 2},       // a stray header: its digits stay text
  };
  for (const ScanCase& c : cases) {
    const FormatCode code = ScanCode(c.line, c.at);
    EXPECT_EQ(code.letter, c.letter) << c.line;
    EXPECT_EQ(code.hasNumber, c.hasNumber) << c.line;
    EXPECT_EQ(code.number, c.number) << c.line;
    EXPECT_EQ(code.end, c.end) << c.line;
  }
}

TEST(TwipsToPixels, RoundsHalvesToEven) {
  const struct {
    int64_t twips;
    int ppi;
    int64_t pixels;
  } cases[] = {
      {1440, 96, 96}, {15, 96, 1},    {7, 96, 0},
      {8, 96, 1},     {22, 96, 1},  // 1.4666
      {5, 144, 0},                  // 0.5: to the even 0
      {15, 144, 2},                 // 1.5: to the even 2
      {25, 144, 2},                 // 2.5: to the even 2
      {-5, 144, 0},   {-15, 144, -2}, {-2000000000, 96, -133333333},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TwipsToPixels(c.twips, c.ppi), c.pixels) << c.twips << " at " << c.ppi;
}

TEST(CodeColour, TakesTheTableUpTo15AndColourReferencesAbove) {
  EXPECT_EQ(CodeColour(0), 0x000000u);
  EXPECT_EQ(CodeColour(4), 0x800000u);  // navy
  EXPECT_EQ(CodeColour(9), 0x0000FFu);  // red
  EXPECT_EQ(CodeColour(15), 0xFFFFFFu);
  EXPECT_EQ(CodeColour(16), 16u);
  EXPECT_EQ(CodeColour(255), 0x0000FFu);  // red as a colour reference
  EXPECT_EQ(CodeColour(-1), 0u);
}

TEST(AppendStateCodes, WritesEveryStateInItsOrder) {
  FormatState all;
  all.indentTwips = 720;
  all.indentPixels = 48;
  all.bold = all.underline = all.italic = all.strikeOut = all.fixedPitch = true;
  all.centre = all.right = all.reverse = all.colourOn = all.inLinkLabel = true;
  all.colour = 4;
  all.size = 14;
  std::string codes;
  AppendStateCodes(all, 10, codes);
  EXPECT_EQ(codes, "^O720~^B^U^I^X^F^C^G^R^P4~^F14~^L");

  FormatState plain;
  plain.size = 10;
  plain.indentTwips = -720;  // a negative indent is no indent
  plain.indentPixels = -48;
  codes.clear();
  AppendStateCodes(plain, 10, codes);
  EXPECT_EQ(codes, "");
}

}  // namespace
}  // namespace folvane
