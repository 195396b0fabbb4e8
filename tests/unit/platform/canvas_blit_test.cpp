// Bit-block and stretch transfers, ternary raster operations and ScrollDC.
#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace folvane {
namespace {

using test::Filled;
using test::Px;

// Each named operation against its meaning, and every operation byte against its truth table,
// with pattern, source and destination bits spread over the channels.
TEST(CanvasBlit, RasterOperationsFollowTheirTruthTable) {
  struct Named {
    uint32_t rop;
    uint32_t (*expect)(uint32_t p, uint32_t s, uint32_t d);
  } named[] = {
      {SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
      {SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
      {SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
      {SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
      {0x00AC0744, [](uint32_t p, uint32_t s, uint32_t d) { return ((s ^ d) & p) ^ s; }},
  };
  const uint32_t p = 0xF0F0F0, s = 0xCCCCCC, d = 0xAAAAAA;
  for (const Named& n : named) {
    QImage dst = Filled(1, 1, d), src = Filled(1, 1, s);
    Canvas c(dst);
    c.SetBrush(Brush::Solid(MakeColorRef(0xF0, 0xF0, 0xF0)));
    c.BitBlt(0, 0, 1, 1, &src, 0, 0, n.rop);
    EXPECT_EQ(Px(dst, 0, 0), n.expect(p, s, d) & 0xFFFFFF) << std::hex << n.rop;
  }
  for (uint32_t code = 0; code < 256; ++code) {
    QImage dst = Filled(1, 1, d), src = Filled(1, 1, s);
    Canvas c(dst);
    c.SetBrush(Brush::Solid(MakeColorRef(0xF0, 0xF0, 0xF0)));
    c.BitBlt(0, 0, 1, 1, &src, 0, 0, code << 16);
    // Bit i of the byte 0xF0F0F0/0xCCCCCC/0xAAAAAA pattern holds P,S,D = bits 2,1,0 of i.
    uint32_t want = 0;
    for (int bit = 0; bit < 24; ++bit) {
      int i = ((p >> bit) & 1) << 2 | ((s >> bit) & 1) << 1 | ((d >> bit) & 1);
      want |= ((code >> i) & 1) << bit;
    }
    EXPECT_EQ(Px(dst, 0, 0), want) << "rop byte " << code;
  }
}

TEST(CanvasBlit, MonochromeSourceTakesBackgroundForWhiteAndTextColourForBlack) {
  QImage mask(2, 1, QImage::Format_Mono);
  mask.setColorTable({0xFF000000u, 0xFFFFFFFFu});
  mask.setPixel(0, 0, 1);  // white
  mask.setPixel(1, 0, 0);  // black
  QImage dst = Filled(2, 1, 0);
  Canvas c(dst);
  c.SetBkColor(test::kGreenRef);
  c.SetTextColor(test::kRedRef);
  c.BitBlt(0, 0, 2, 1, &mask, 0, 0, SRCCOPY);
  EXPECT_EQ(Px(dst, 0, 0), test::kGreen);
  EXPECT_EQ(Px(dst, 1, 0), test::kRed);
}

// The transparent picture sequence: picture XOR, mask AND, picture XOR keeps the background
// where the mask is white and shows the picture where it is black.
TEST(CanvasBlit, MaskPassesDrawATransparentPicture) {
  QImage picture = Filled(2, 1, test::kRed);
  picture.setPixel(1, 0, 0xFF0000FF);
  QImage mask = Filled(2, 1, test::kWhiteRgb);
  mask.setPixel(1, 0, 0xFF000000);
  QImage dst = Filled(2, 1, test::kGreen);
  Canvas c(dst);
  c.StretchBlt(0, 0, 2, 1, &picture, 0, 0, 2, 1, SRCINVERT);
  c.StretchBlt(0, 0, 2, 1, &mask, 0, 0, 2, 1, SRCAND);
  c.StretchBlt(0, 0, 2, 1, &picture, 0, 0, 2, 1, SRCINVERT);
  EXPECT_EQ(Px(dst, 0, 0), test::kGreen);
  EXPECT_EQ(Px(dst, 1, 0), test::kBlue);
}

TEST(CanvasBlit, StretchTakesTheNearestSourcePixelAndMirrors) {
  QImage src(3, 1, QImage::Format_RGB32);
  src.setPixel(0, 0, 0xFF000001);
  src.setPixel(1, 0, 0xFF000002);
  src.setPixel(2, 0, 0xFF000003);
  QImage dst = Filled(7, 2, 0);
  Canvas c(dst);
  c.StretchBlt(0, 0, 6, 1, &src, 0, 0, 3, 1, SRCCOPY);
  c.StretchBlt(0, 1, 2, 1, &src, 0, 0, 3, 1, SRCCOPY);
  std::vector<uint32_t> grown, shrunk;
  for (int x = 0; x < 7; ++x) grown.push_back(Px(dst, x, 0));
  EXPECT_EQ(grown, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 0}));
  EXPECT_EQ(Px(dst, 0, 1), 1u);
  EXPECT_EQ(Px(dst, 1, 1), 2u);  // floor(1 * 3 / 2) = 1
  c.StretchBlt(3, 1, -3, 1, &src, 0, 0, 3, 1, SRCCOPY);
  EXPECT_EQ(Px(dst, 0, 1), 3u);
  EXPECT_EQ(Px(dst, 2, 1), 1u);
}

TEST(CanvasBlit, SourceOutsideItsImageAndOverlappingCopies) {
  QImage image = Filled(4, 1, 0);
  for (int x = 0; x < 4; ++x) image.setPixel(x, 0, 0xFF000000u | (x + 1));
  Canvas c(image);
  c.BitBlt(1, 0, 3, 1, &image, 0, 0, SRCCOPY);  // source is the destination, shifted right
  EXPECT_EQ(Px(image, 1, 0), 1u);
  EXPECT_EQ(Px(image, 3, 0), 3u);
  QImage small = Filled(1, 1, test::kRed);
  c.BitBlt(0, 0, 2, 1, &small, 0, 0, SRCCOPY);
  EXPECT_EQ(Px(image, 0, 0), test::kRed);
  EXPECT_EQ(Px(image, 1, 0), 1u);  // no source pixel there: unchanged
  c.PatBlt(0, 0, 4, 1, DSTINVERT);
  EXPECT_EQ(Px(image, 0, 0), 0x00FFFFu);
}

// A picture with transparent parts is scaled into its rectangle; what shows through stays, and
// nothing is drawn outside the clip.
TEST(CanvasBlit, BlendedImageLeavesTransparentPartsAndTheClipAlone) {
  QImage picture(2, 1, QImage::Format_ARGB32);
  picture.setPixel(0, 0, 0xFFFF0000u);  // opaque red
  picture.setPixel(1, 0, 0x00000000u);  // transparent
  QImage dst = Filled(6, 3, test::kWhiteRgb);
  Canvas c(dst);
  c.IntersectClipRect({0, 0, 6, 2});
  c.DrawImageBlended({1, 0, 5, 3}, picture);
  EXPECT_EQ(test::Picture(dst, {0, 0, 6, 3}, test::kRed),
            ".##...\n"
            ".##...\n"
            "......\n");
  EXPECT_EQ(Px(dst, 4, 1), test::kWhiteRgb);
}

TEST(CanvasScrollDC, MovesPixelsAndReturnsTheUncoveredStrip) {
  struct Case {
    int dx, dy;
    Rect uncovered;
  } cases[] = {
      {0, -3, {0, 7, 10, 10}},
      {0, 3, {0, 0, 10, 3}},
      {-2, 0, {8, 0, 10, 10}},
      {4, 0, {0, 0, 4, 10}},
      {0, 0, {}},
      {0, 20, {0, 0, 10, 10}},
  };
  for (const Case& tc : cases) {
    QImage image = Filled(12, 12, 0);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) image.setPixel(x, y, 0xFF000000u | (y << 8) | x);
    Canvas c(image);
    Rect scroll{0, 0, 10, 10};
    EXPECT_EQ(c.ScrollDC(tc.dx, tc.dy, scroll, &scroll), tc.uncovered) << tc.dx << "," << tc.dy;
    if (tc.dy == -3) {
      EXPECT_EQ(Px(image, 2, 0), (3u << 8) | 2);
    }
    EXPECT_EQ(Px(image, 11, 11), (11u << 8) | 11);  // outside the clip: untouched
  }
}

// Moved in place or through a copy, every pixel of the scrolled area inside the clip comes from
// where it was, and every other pixel stays.
TEST(CanvasScrollDC, EveryPixelComesFromItsPlaceWhateverTheClip) {
  const QRegion clips[] = {QRegion(), QRegion(1, 2, 8, 7),
                           QRegion(0, 0, 12, 4) + QRegion(0, 4, 5, 8)};  // two rectangles
  const Point steps[] = {{0, -3}, {0, 2}, {-2, 0}, {3, 1}, {-1, -4}};
  const Rect scroll{1, 1, 11, 11};
  auto original = [](int x, int y) { return static_cast<uint32_t>((y << 8) | x); };
  for (const QRegion& clip : clips) {
    for (const Point& step : steps) {
      QImage image = Filled(12, 12, 0);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) image.setPixel(x, y, 0xFF000000u | original(x, y));
      Canvas c(image);
      if (!clip.isEmpty()) c.SetClipRegion(clip);
      c.ScrollDC(step.x, step.y, scroll, &scroll);
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
          const bool receives = scroll.Contains(x, y) && scroll.Contains(x - step.x, y - step.y) &&
                                (clip.isEmpty() || clip.contains(QPoint(x, y)));
          EXPECT_EQ(Px(image, x, y), receives ? original(x - step.x, y - step.y) : original(x, y))
              << "pixel " << x << "," << y << " step " << step.x << "," << step.y << " clip of "
              << clip.rectCount();
        }
    }
  }
}

}  // namespace
}  // namespace folvane
