// Display preparation of publication texts and the vertical placement of text blocks.
#include <gtest/gtest.h>

#include <QImage>

#include "page/text_block.h"

namespace folvane {
namespace {

struct PrepareCase {
  const char* text;
  const char* prepared;
};

TEST(PrepareDisplayText, DoublesAmpersandsAndTurnsCaretsIntoPrefixes) {
  const PrepareCase cases[] = {
      {"", ""},           {"Tom & Jerry", "Tom && Jerry"},  // shows one '&'
      {"^Quit", "&Quit"},                                   // Q underlined
      {"Up^", "Up^"},                                       // a final caret shows as a caret
      {"A&", "A&"},                                         // a final ampersand shows as itself
      {"&&", "&&&"},  // the walk goes on behind the doubled pair
      {"^^x", "&&x"},     {"^", "^"},
      {"&", "&"},         {"a|b^c", "a|b&c"},
  };
  for (const PrepareCase& c : cases)
    EXPECT_EQ(PrepareDisplayText(c.text, nullptr), c.prepared) << c.text;
}

TEST(PrepareDisplayText, SubstitutesOnlyTextsWithABracket) {
  int calls = 0;
  TextSubstitution substitute = [&](std::string_view text) {
    ++calls;
    return "<" + std::string(text) + ">";
  };
  EXPECT_EQ(PrepareDisplayText("no refs", substitute), "no refs");
  EXPECT_EQ(calls, 0);
  // Substitution sees the prepared text, so a value's '&' is not doubled.
  EXPECT_EQ(PrepareDisplayText("^[X]&", substitute), "<&[X]&>");
  EXPECT_EQ(calls, 1);
}

TEST(SplitTextLines, SplitsAtEveryBar) {
  EXPECT_EQ(SplitTextLines("A|B|C"), (std::vector<std::string_view>{"A", "B", "C"}));
  EXPECT_EQ(SplitTextLines("A||"), (std::vector<std::string_view>{"A", "", ""}));
  EXPECT_EQ(SplitTextLines(""), (std::vector<std::string_view>{""}));
}

// Rows of the image holding any non-white pixel.
std::pair<int, int> InkRows(const QImage& image) {
  int first = -1, last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

TEST(DrawTextBlock, CentresALowBlockAndCutsATallOneAtTheBoxBottom) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  Canvas canvas(image);
  const FontSpec font = TextBlockFont("Arial", 10, 0);
  const TextBlockSize size = MeasureTextBlock(canvas, "A|B|C", font, 100, false, nullptr);
  const int letter = canvas.GetTextExtent("M").cy;
  EXPECT_EQ(size.Height, 3 * letter);
  EXPECT_EQ(size.Width, 100);  // at least the wrap width

  DrawTextBlock(canvas, TextBlock{0, 0, 100, 200, false, kBlack, font, "A|B|C", 0}, nullptr);
  const int top = 100 - size.Height / 2;
  auto [first, last] = InkRows(image);
  EXPECT_GE(first, top);
  EXPECT_LT(last, top + size.Height);

  // Taller than its box: starts at the box top, nothing below the box.
  image.fill(Qt::white);
  DrawTextBlock(canvas, TextBlock{0, 50, 100, letter + 3, false, kBlack, font, "A|B|C", 0},
                nullptr);
  std::tie(first, last) = InkRows(image);
  EXPECT_GE(first, 50);
  EXPECT_LT(last, 50 + letter + 3);
  EXPECT_LT(first, 50 + letter);
}

TEST(DrawTextBlock, SurvivesHugeFontsAndLongTexts) {
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::white);
  Canvas canvas(image);
  const std::string longText(30000, 'W');
  for (int32_t size : {0, -5, 5000, 2000000000}) {
    DrawTextBlock(
        canvas,
        TextBlock{0, 0, 64, 64, true, kBlack, TextBlockFont("Arial", size, 0xFF), longText, 2},
        nullptr);
  }
  std::string bars(30000, '|');
  DrawTextBlock(canvas, TextBlock{0, 0, -64, -64, true, kBlack, TextBlockFont("", 10, 0), bars, 4},
                nullptr);
  SUCCEED();
}

}  // namespace
}  // namespace folvane
