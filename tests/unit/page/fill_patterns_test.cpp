// Fill patterns drawn over a shape, opaque and transparent.
#include "page/fill_patterns.h"

#include <gtest/gtest.h>

#include "tests/unit/platform/canvas_test_support.h"

namespace folvane {
namespace {

TEST(FillPatterns, TableAndRange) {
  EXPECT_FALSE(FillPatternRows(1));
  EXPECT_FALSE(FillPatternRows(49));
  EXPECT_EQ(*FillPatternRows(3), (Pattern8x8{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
  EXPECT_EQ(*FillPatternRows(48), (Pattern8x8{0x03, 0x79, 0x79, 0x79, 0x79, 0x01, 0x81, 0xFF}));
  EXPECT_FALSE(PrepareFillPattern(0, 0, false));
}

// Pattern 3 transparent over a picture leaves every second pixel of the picture; opaque it
// paints the others white.
TEST(FillPatterns, TransparentPassesKeepTheBackgroundBetweenPatternPixels) {
  for (bool transparent : {true, false}) {
    QImage image = test::Filled(9, 9, 0);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) image.setPixel(x, y, 0xFF000000u | (x * 20 << 8) | y * 20);
    QImage before = image.copy();
    Canvas c(image);
    auto brushes = PrepareFillPattern(3, test::kRedRef, transparent);
    ASSERT_TRUE(brushes);
    DrawFillPatternPasses(c, *brushes, [&] { c.Rectangle(0, 0, 9, 9); });
    EXPECT_EQ(c.GetRop2(), R2_COPYPEN);
    EXPECT_EQ(c.GetBrush().style, BrushStyle::kHollow);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        bool patternPixel = (x + y) % 2 == 1;  // 0 bits of AA/55 rows
        uint32_t want = patternPixel  ? test::kRed
                        : transparent ? test::Px(before, x, y)
                                      : test::kWhiteRgb;
        EXPECT_EQ(test::Px(image, x, y), want) << x << "," << y << " " << transparent;
      }
  }
}

}  // namespace
}  // namespace folvane
