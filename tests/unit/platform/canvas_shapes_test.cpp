// Rectangles, ellipses, polygons and lines: the pixels that tell the classic rules apart.
#include <gtest/gtest.h>

#include "canvas_test_support.h"

namespace folvane {
namespace {

using test::Filled;
using test::Picture;
using test::Px;

// A width-one pen covers the left and top edges and the pixels just inside right and bottom, so
// Rectangle(1, 1, 6, 5) frames columns 1 to 5 and rows 1 to 4. The brush fills what lies inside
// the frame, columns 2 to 4 and rows 2 to 3.
TEST(CanvasRectangle, ThinPenFramesOuterPixelsAndBrushFillsInside) {
  QImage image = Filled(8, 6, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kSolid, 1, kBlack});
  c.SetBrush(Brush::Solid(test::kRedRef));
  c.Rectangle(1, 1, 6, 5);  // right and bottom just outside
  EXPECT_EQ(Picture(image, {0, 0, 8, 6}, test::kBlackRgb),
            "........\n"
            ".#####..\n"
            ".#...#..\n"
            ".#...#..\n"
            ".#####..\n"
            "........\n");
  EXPECT_EQ(Px(image, 2, 2), test::kRed);
  EXPECT_EQ(Px(image, 4, 3), test::kRed);
}

// With no pen only the brush draws, and it covers left to right - 1 and top to bottom - 1. The
// same call therefore fills columns 1 to 4 and rows 1 to 3, one pixel short on the right and
// bottom of where the thin pen's frame reached.
TEST(CanvasRectangle, NullPenFillsOnePixelLessOnRightAndBottom) {
  QImage image = Filled(8, 6, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kNull, 1, kBlack});
  c.SetBrush(Brush::Solid(test::kRedRef));
  c.Rectangle(1, 1, 6, 5);
  EXPECT_EQ(Picture(image, {0, 0, 8, 6}, test::kRed),
            "........\n"
            ".####...\n"
            ".####...\n"
            ".####...\n"
            "........\n"
            "........\n");
}

// A width-3 pen on the box 1,1 to 9,9. An inside-frame pen keeps its whole band inside the box,
// columns and rows 1 to 8, leaving a 2 by 2 hole at 4 to 5. A solid pen is centred on the
// one-pixel outline at 1 and 8, so it reaches 0 and 9 and leaves a 4 by 4 hole at 3 to 6.
TEST(CanvasRectangle, WidePensInsideFrameStayInsideCentredOnesStraddle) {
  struct Case {
    PenStyle style;
    const char* picture;
  } cases[] = {
      {PenStyle::kInsideFrame,
       "..........\n"
       ".########.\n"
       ".########.\n"
       ".########.\n"
       ".###..###.\n"
       ".###..###.\n"
       ".########.\n"
       ".########.\n"
       ".########.\n"
       "..........\n"},
      {PenStyle::kSolid,  // a wide pen of another style is centred on the one-pixel outline
       "##########\n"
       "##########\n"
       "##########\n"
       "###....###\n"
       "###....###\n"
       "###....###\n"
       "###....###\n"
       "##########\n"
       "##########\n"
       "##########\n"},
  };
  for (const Case& tc : cases) {
    QImage image = Filled(10, 10, test::kWhiteRgb);
    Canvas c(image);
    c.SetPen({tc.style, 3, kBlack});
    // A hollow brush leaves the inside white, so every '#' in the picture comes from the pen.
    c.SetBrush(Brush::Hollow());
    c.Rectangle(1, 1, 9, 9);
    EXPECT_EQ(Picture(image, {0, 0, 10, 10}, test::kBlackRgb), tc.picture)
        << static_cast<int>(tc.style);
  }
}

// Row 9 is read left to right, but the pattern runs leftwards from the right corner. The dot pen's
// rightmost three pixels are therefore on and the next three off. A width-3 dot pen draws solid,
// like the solid pen.
TEST(CanvasRectangle, WidthOneStylesDashTheFrameAndWiderPensStaySolid) {
  struct Case {
    PenStyle style;
    int width;
    const char* bottomRow;  // the frame's bottom row, drawn from the right corner leftwards
  } cases[] = {
      {PenStyle::kSolid, 1, "##############################"},
      {PenStyle::kDot, 1, "...###...###...###...###...###"},
      {PenStyle::kDash, 1, "######......##################"},
      {PenStyle::kDashDot, 1, "######......###......#########"},
      {PenStyle::kDashDotDot, 1, "######...###...###...#########"},
      {PenStyle::kDot, 3, "##############################"},
  };
  for (const Case& tc : cases) {
    QImage image = Filled(30, 10, test::kWhiteRgb);
    Canvas c(image);
    c.SetPen({tc.style, tc.width, kBlack});
    c.SetBrush(Brush::Hollow());
    // Transparent mode leaves the gaps white, so they read as '.' rather than in a background
    // colour.
    c.SetBkMode(BackgroundMode::kTransparent);
    if (tc.width == 1)
      c.Rectangle(0, 0, 30, 10);
    else
      c.Rectangle(0, -5, 30, 10);  // a wide pen's bottom edge is a band; row 9 is inside it
    EXPECT_EQ(Picture(image, {0, 9, 30, 10}, test::kBlackRgb), std::string(tc.bottomRow) + "\n")
        << "style " << static_cast<int>(tc.style) << " width " << tc.width;
  }
}

// Opaque mode paints the gaps of a styled pen in the background colour, green here, while
// transparent mode leaves the white underneath.
TEST(CanvasRectangle, GapsOfDashedPensFollowTheBackgroundMode) {
  for (BackgroundMode mode : {BackgroundMode::kTransparent, BackgroundMode::kOpaque}) {
    QImage image = Filled(12, 4, test::kWhiteRgb);
    Canvas c(image);
    c.SetPen({PenStyle::kDot, 1, kBlack});
    c.SetBrush(Brush::Hollow());
    c.SetBkMode(mode);
    c.SetBkColor(test::kGreenRef);
    c.Rectangle(0, 0, 12, 4);
    uint32_t gap = Px(image, 7, 3);  // the 4th to 6th pixels from the right are a gap
    EXPECT_EQ(gap, mode == BackgroundMode::kOpaque ? test::kGreen : test::kWhiteRgb);
  }
}

// For the box 2,2 to 18,12 (right and bottom exclusive), the outline touches columns 2 and 17 and
// rows 2 and 11 at the middle of each side, but not at the corners. Mapping x to 19 - x swaps
// column 2 with 17, so the inner loop checks left-right symmetry over the whole box, while columns
// 1 and 18 must stay untouched.
TEST(CanvasEllipse, StaysInsideItsBoxTouchesEachSideAndIsSymmetric) {
  QImage image = Filled(20, 14, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kSolid, 1, kBlack});
  c.SetBrush(Brush::Solid(test::kRedRef));
  c.Ellipse(2, 2, 18, 12);
  std::string pic = Picture(image, {0, 0, 20, 14}, test::kWhiteRgb);
  // Corners of the box stay untouched; the middle of each side is on the outline.
  EXPECT_EQ(Px(image, 2, 2), test::kWhiteRgb);
  EXPECT_EQ(Px(image, 17, 11), test::kWhiteRgb);
  EXPECT_EQ(Px(image, 2, 7), test::kBlackRgb);
  EXPECT_EQ(Px(image, 17, 7), test::kBlackRgb);
  EXPECT_EQ(Px(image, 10, 2), test::kBlackRgb);
  EXPECT_EQ(Px(image, 10, 11), test::kBlackRgb);
  EXPECT_EQ(Px(image, 10, 7), test::kRed);
  for (int y = 0; y < 14; ++y) {
    EXPECT_EQ(Px(image, 1, y), test::kWhiteRgb);
    EXPECT_EQ(Px(image, 18, y), test::kWhiteRgb);
    for (int x = 2; x < 18; ++x) EXPECT_EQ(Px(image, x, y), Px(image, 19 - x, y)) << x << "," << y;
  }
}

// With a 10 by 10 corner ellipse each corner arc spans five pixels, so the straight top edge
// begins at x = 5. The pixels beside the corner (0,0) lie outside the arc and stay white, while
// the middle of every side lies on the straight outline.
TEST(CanvasRoundRect, CornersAreCutAndSidesAreStraight) {
  QImage image = Filled(40, 30, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kSolid, 1, kBlack});
  c.SetBrush(Brush::Hollow());
  c.RoundRect(0, 0, 40, 30, 10, 10);
  EXPECT_EQ(Px(image, 0, 0), test::kWhiteRgb);
  EXPECT_EQ(Px(image, 39, 29), test::kWhiteRgb);
  EXPECT_EQ(Px(image, 20, 0), test::kBlackRgb);
  EXPECT_EQ(Px(image, 0, 15), test::kBlackRgb);
  EXPECT_EQ(Px(image, 39, 15), test::kBlackRgb);
  EXPECT_EQ(Px(image, 20, 29), test::kBlackRgb);
  EXPECT_EQ(Px(image, 5, 0), test::kBlackRgb);  // where the corner arc meets the top
  EXPECT_EQ(Px(image, 0, 1), test::kWhiteRgb);
  EXPECT_EQ(Px(image, 1, 0), test::kWhiteRgb);
}

// LineTo draws from the current position up to, but not including, its end point, then makes that
// end point current. From (1,1) to (6,1) it lights columns 1 to 5.
TEST(CanvasLines, LineToLeavesItsEndPointAndMovesThePosition) {
  QImage image = Filled(10, 10, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kSolid, 1, kBlack});
  c.MoveTo(1, 1);
  c.LineTo(6, 1);
  EXPECT_EQ(Picture(image, {0, 1, 10, 2}, test::kBlackRgb), ".#####....\n");
  EXPECT_EQ(c.CurrentPosition(), (Point{6, 1}));
  c.LineTo(6, 4);  // continues from the end point, which this line draws first
  EXPECT_EQ(Px(image, 6, 1), test::kBlackRgb);
  EXPECT_EQ(Px(image, 6, 3), test::kBlackRgb);
  // Row 4 stays white because the second line also stops short of its end point.
  EXPECT_EQ(Px(image, 6, 4), test::kWhiteRgb);
}

TEST(CanvasLines, DiagonalBresenhamAndWideRoundLines) {
  QImage image = Filled(12, 12, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kSolid, 1, kBlack});
  c.MoveTo(0, 0);
  c.LineTo(8, 4);
  // Halfway points light the upper pixel.
  EXPECT_EQ(Picture(image, {0, 0, 9, 5}, test::kBlackRgb),
            "##.......\n"
            "..##.....\n"
            "....##...\n"
            "......##.\n"
            ".........\n");
  // Drawn the other way, (8,4) is the first pixel and (0,0) is left out. Halfway points still take
  // the upper pixel: at x = 7 the ideal y is 3.5, and the pixel lands on row 3.
  QImage up = Filled(12, 12, test::kWhiteRgb);
  Canvas u(up);
  u.SetPen({PenStyle::kSolid, 1, kBlack});
  u.MoveTo(8, 4);
  u.LineTo(0, 0);
  EXPECT_EQ(Picture(up, {0, 0, 9, 5}, test::kBlackRgb),
            ".#.......\n"  // the same pixels, but the other end point
            "..##.....\n"
            "....##...\n"
            "......##.\n"
            "........#\n");
  // A width-5 pen from (3,4) to (8,4) is a band two pixels either side of row 4 with round caps.
  // Rows 3 to 5 reach columns 1 to 10, while rows 2 and 6 are cut back one pixel at each end. The
  // caps reach past both end points, unlike the thin line, which stops short of its end.
  QImage wide = Filled(12, 9, test::kWhiteRgb);
  Canvas w(wide);
  w.SetPen({PenStyle::kSolid, 5, kBlack});
  w.MoveTo(3, 4);
  w.LineTo(8, 4);
  EXPECT_EQ(Picture(wide, {0, 0, 12, 9}, test::kBlackRgb),
            "............\n"
            "............\n"
            "..########..\n"
            ".##########.\n"
            ".##########.\n"
            ".##########.\n"
            "..########..\n"
            "............\n"
            "............\n");
}

// With R2_XORPEN both pen and brush are XORed into the destination. Colour references keep red in
// the low byte, so pen 0x00FF00FF is RGB 0xFF00FF and brush 0x0080FF00 is RGB 0x00FF80. Drawing
// the same rectangle a second time cancels every change.
TEST(CanvasMixModes, XorTwiceRestoresAndMaskPenAnds) {
  QImage image = Filled(10, 10, 0x123456);
  QImage before = image.copy();
  Canvas c(image);
  c.SetRop2(R2_XORPEN);
  c.SetPen({PenStyle::kSolid, 1, 0x00FF00FF});
  c.SetBrush(Brush::Solid(0x0080FF00));
  c.Rectangle(1, 1, 9, 9);
  EXPECT_EQ(Px(image, 1, 1), 0x123456u ^ 0xFF00FFu);
  EXPECT_EQ(Px(image, 4, 4), 0x123456u ^ 0x00FF80u);
  c.Rectangle(1, 1, 9, 9);
  EXPECT_EQ(image, before);

  // R2_MASKPEN ANDs the brush colour into what is already there. With the null pen only the fill
  // draws, and the 11 by 11 rectangle reaches every pixel of the 10 by 10 image.
  c.SetRop2(R2_MASKPEN);
  c.SetPen({PenStyle::kNull, 0, 0});
  c.SetBrush(Brush::Solid(0x000F0F0F));
  c.Rectangle(0, 0, 11, 11);
  EXPECT_EQ(Px(image, 5, 5), 0x123456u & 0x0F0F0Fu);
}

// Each R2 code minus one is a 4-bit table indexed by pen bit times two plus destination bit. Red
// pen over green destination puts the three pairs in separate channels: red has P=1 and D=0, green
// has P=0 and D=1, and blue has P=0 and D=0. For example, table 6 (binary 0110) gives 0xFFFF00.
TEST(CanvasMixModes, AllSixteenFollowTheirTruthTable) {
  for (int rop = R2_BLACK; rop <= R2_WHITE; ++rop) {
    QImage image = Filled(1, 1, 0x00FF00);  // destination bits 0 and 1 in different channels
    Canvas c(image);
    c.SetRop2(static_cast<Rop2>(rop));
    c.SetPen({PenStyle::kSolid, 1, 0x000000FF});  // pen red: channel bits P=1 in red
    c.MoveTo(0, 0);
    // The line from (0,0) to (1,0) touches only (0,0), since the end point is left out.
    c.LineTo(1, 0);
    uint32_t got = Px(image, 0, 0);
    unsigned table = rop - 1;
    auto bit = [&](int p, int d) { return (table >> (p << 1 | d)) & 1; };
    uint32_t want =
        (bit(1, 0) ? 0xFF0000u : 0) | (bit(0, 1) ? 0x00FF00u : 0) | (bit(0, 0) ? 0x0000FFu : 0);
    EXPECT_EQ(got, want) << "rop2 " << rop;
  }
}

// Row 0 is 0xAA, so with the leftmost pixel as bit 7 the set bits fall on even x. Clear bits draw
// in the text colour, and set bits are background, which transparent mode skips. Red therefore
// lands where x + y is odd.
TEST(CanvasBrushes, TransparentCheckerboardLeavesEverySecondPixel) {
  QImage image = Filled(8, 8, test::kBlue);
  Canvas c(image);
  c.SetPen({PenStyle::kNull, 0, 0});
  c.SetBkMode(BackgroundMode::kTransparent);
  c.SetTextColor(test::kRedRef);
  c.SetBrush(Brush::MonoPattern({0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}));
  c.Rectangle(0, 0, 9, 9);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(Px(image, x, y), (x + y) % 2 ? test::kRed : test::kBlue) << x << "," << y;

  c.SetBkMode(BackgroundMode::kOpaque);
  c.SetBkColor(test::kGreenRef);
  c.SetBrushOrigin(1, 0);  // the pattern moves one pixel right
  c.Rectangle(0, 0, 9, 9);
  // With the origin at x = 1, pixel 0 takes the pattern's last column, a clear bit, so it is red.
  // Pixel 1 takes column 0, a set bit, which opaque mode now paints green.
  EXPECT_EQ(Px(image, 0, 0), test::kRed);
  EXPECT_EQ(Px(image, 1, 0), test::kGreen);
}

// With no pen the fill is half-open: (2,2) and (7,7) are filled, but the far corner (8,8) is not.
// Adding a pen outlines all four sides, including the right and bottom ones.
TEST(CanvasPolygon, FillsByTheAlternateRuleAndOutlines) {
  QImage image = Filled(12, 12, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kNull, 0, 0});
  c.SetBrush(Brush::Solid(test::kRedRef));
  Point square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  c.Polygon(square);
  EXPECT_EQ(Px(image, 2, 2), test::kRed);
  EXPECT_EQ(Px(image, 7, 7), test::kRed);
  EXPECT_EQ(Px(image, 8, 8), test::kWhiteRgb);
  c.SetPen({PenStyle::kSolid, 1, kBlack});
  c.Polygon(square);
  EXPECT_EQ(Px(image, 8, 8), test::kBlackRgb);  // the closing outline draws every corner
  EXPECT_EQ(Px(image, 2, 8), test::kBlackRgb);
}

// ClipBox gives the bounding box of the clip, so the hole cut by the exclude does not shrink it
// below 2,2 to 8,8.
TEST(CanvasClip, IntersectAndExcludeLimitDrawingUntilReset) {
  QImage image = Filled(10, 10, test::kWhiteRgb);
  Canvas c(image);
  c.IntersectClipRect({2, 2, 8, 8});
  c.ExcludeClipRect({4, 4, 6, 6});
  EXPECT_EQ(c.ClipBox(), (Rect{2, 2, 8, 8}));
  c.FillRect({0, 0, 10, 10}, Brush::Solid(test::kRedRef));
  EXPECT_EQ(Px(image, 1, 1), test::kWhiteRgb);
  EXPECT_EQ(Px(image, 2, 2), test::kRed);
  EXPECT_EQ(Px(image, 4, 4), test::kWhiteRgb);
  // ResetClip drops both the intersect and the exclude, so the hole gets the green fill as well.
  c.ResetClip();
  c.FillRect({0, 0, 10, 10}, Brush::Solid(test::kGreenRef));
  EXPECT_EQ(Px(image, 4, 4), test::kGreen);
  c.InvertRect({0, 0, 1, 1});
  // Inverting green 0x00FF00 flips every channel bit, giving 0xFF00FF.
  EXPECT_EQ(Px(image, 0, 0), 0xFF00FFu);
}

// A top byte of 0x02 asks for the nearest palette entry, and 0x01 for an entry by index. Without a
// palette the 0x02 form keeps its own RGB, with red in the low byte, giving 0x030303. With the
// palette, red 0xD0 (208) is nearest to the entry with red 200, so the pixel becomes 0xC80000.
TEST(CanvasColors, PaletteRelativeAndSystemColours) {
  QImage image = Filled(3, 1, 0);
  Canvas c(image);
  c.SetPixel(0, 0, 0x02030303);  // no palette: its own RGB
  EXPECT_EQ(Px(image, 0, 0), 0x030303u);
  Rgb palette[] = {{0, 0, 0}, {200, 0, 0}, {0, 0, 250}};
  c.SetPalette(palette);
  c.SetPixel(0, 0, 0x020000D0);  // nearest entry: red 200
  c.SetPixel(1, 0, 0x01000002);  // entry 2
  c.SetPixel(2, 0, SysColorRef(kColorBtnShadow));
  EXPECT_EQ(Px(image, 0, 0), 0xC80000u);
  EXPECT_EQ(Px(image, 1, 0), 0x0000FAu);
  EXPECT_EQ(Px(image, 2, 0), 0x808080u);
  EXPECT_EQ(c.GetPixel(2, 0), 0x808080u);
  // Column 3 lies outside the 3-pixel-wide image, so GetPixel gives kInvalidColor there.
  EXPECT_EQ(c.GetPixel(3, 0), kInvalidColor);
}

// Coordinates near the int limits must finish drawing. Only the rectangle, whose corners are given
// right-to-left and bottom-to-top, can reach (8,8): the ellipse spans rows -5 to 5 and the line
// lies on row 3. So the rectangle is drawn as if its corners were swapped.
TEST(CanvasLimits, HugeAndInvertedCoordinatesDrawWithoutHanging) {
  QImage image = Filled(16, 16, test::kWhiteRgb);
  Canvas c(image);
  c.SetPen({PenStyle::kDot, 1, kBlack});
  c.SetBrush(Brush::Solid(test::kRedRef));
  c.Rectangle(2000000000, 2000000000, -2000000000, -2000000000);
  c.Ellipse(-2000000000, -5, 2000000000, 5);
  c.MoveTo(-2000000000, 3);
  c.LineTo(2000000000, 3);
  EXPECT_EQ(Px(image, 8, 8), test::kRed);
}

}  // namespace
}  // namespace folvane
