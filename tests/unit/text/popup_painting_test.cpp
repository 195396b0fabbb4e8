// The balloon and the sticky note drawn at known sizes: the body, the stem and its erased join,
// the note's shadow strip, the window background around them, and the text centred.
#include "text/popup_painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/colors.h"

namespace folvane {
namespace {

QRgb Argb(ColorRef color) {
  return ToArgb(ColorRefToRgb(color));
}

const QRgb kFace = Argb(SysColorRef(kColorBtnFace));
const QRgb kShadow = Argb(SysColorRef(kColorBtnShadow));
const QRgb kBlackPixel = Argb(kBlack);
const QRgb kWhitePixel = Argb(kWhite);
const QRgb kPaleYellow = Argb(0x80FFFF);

struct Probe {
  const char* what;
  int x, y;
  QRgb color;
};

void ExpectPixels(const QImage& image, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes)
    EXPECT_EQ(image.pixel(p.x, p.y), p.color) << p.what << " at " << p.x << "," << p.y;
}

// The first and last rows (or columns) of r that hold black pixels; -1 when none does.
std::pair<int, int> InkSpan(const QImage& image, const Rect& r, bool columns) {
  int first = -1, last = -1;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (image.pixel(x, y) != kBlackPixel) continue;
      const int at = columns ? x : y;
      if (first < 0 || at < first) first = at;
      last = std::max(last, at);
    }
  return {first, last};
}

// A 60 x 50 balloon with its 16-pixel stem down: the body is 60 x 34, its bottom outline row 33.
TEST(PopupPainting, BalloonWithItsStemDown) {
  const QImage image = BalloonImage({60, 50}, "", PopupBalloonStyle());
  ExpectPixels(image, {
                          {"outside the rounded corner", 0, 0, kFace},
                          {"top edge", 30, 0, kBlackPixel},
                          {"left edge", 0, 17, kBlackPixel},
                          {"inside the body", 30, 10, kWhitePixel},
                          {"bottom edge", 15, 33, kBlackPixel},
                          {"join: first base point erased", 26, 33, kWhitePixel},
                          {"join erased", 30, 33, kWhitePixel},
                          {"join: second base point kept", 34, 33, kBlackPixel},
                          {"inside the stem", 30, 40, kWhitePixel},
                          {"stem tip", 30, 49, kBlackPixel},
                          {"beside the stem", 20, 40, kFace},
                      });
}

// The stem on each side, shifted by its offset: inside it is the balloon's colour, the body's
// edge where it joins is erased, and beside it the window background shows.
TEST(PopupPainting, StemOnEachSide) {
  struct Case {
    const char* name;
    StemSide side;
    Point inside, join, beside;
  };
  // 80 x 60, stem 12 long and 8 wide, moved 5 pixels along its side.
  const Case cases[] = {
      {"left", StemSide::Left, {5, 35}, {12, 35}, {3, 10}},
      {"top", StemSide::Top, {45, 5}, {45, 12}, {10, 3}},
      {"right", StemSide::Right, {73, 35}, {67, 35}, {76, 10}},
      {"bottom", StemSide::Bottom, {45, 53}, {45, 47}, {10, 56}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BalloonStyle style;
    style.stemSide = c.side;
    style.stemOffset = 5;
    const QImage image = BalloonImage({80, 60}, "", style);
    ExpectPixels(image, {{"inside the stem", c.inside.x, c.inside.y, kWhitePixel},
                         {"join", c.join.x, c.join.y, kWhitePixel},
                         {"beside the stem", c.beside.x, c.beside.y, kFace}});
  }
}

TEST(PopupPainting, StickyNoteAndItsShadowStrip) {
  const QImage image = StickyNoteImage({60, 40}, "", PopupNoteStyle());
  ExpectPixels(image, {
                          {"note corner", 0, 0, kBlackPixel},
                          {"note bottom right", 59, 34, kBlackPixel},
                          {"inside the note", 30, 10, kPaleYellow},
                          {"shadow starts 4 in", 4, 37, kShadow},
                          {"left of the shadow", 3, 37, kFace},
                          {"shadow ends 4 in", 55, 39, kShadow},
                          {"right of the shadow", 56, 37, kFace},
                      });
}

// A line of text in a taller body is centred vertically: its ink lies in the line's cell in the
// middle of the text rectangle, as much room above as below.
TEST(PopupPainting, TextIsCentredVertically) {
  const FontSpec font = PopupFont();
  const Size line = MeasureLabel("Hello", font);
  const NoteStyle note = PopupNoteStyle();
  // The note rectangle is 120 x 80: the text rectangle 8..72 tall, 64 pixels.
  const QImage image = StickyNoteImage({200, 80 + note.shadowSize}, "Hello", note);
  const int cellTop = 8 + (64 - line.cy) / 2;
  const auto [first, last] = InkSpan(image, {1, 1, 199, 79}, false);
  ASSERT_GE(first, 0) << "no text drawn";
  EXPECT_GE(first, cellTop);
  EXPECT_LT(last, cellTop + line.cy);

  // The balloon's text is centred across as well: as much room on either side of its ink.
  const QImage balloon = BalloonImage({200, 80}, "Hello", PopupBalloonStyle());
  const auto [leftInk, rightInk] = InkSpan(balloon, {8, 8, 192, 56}, true);
  ASSERT_GE(leftInk, 0);
  EXPECT_NEAR(leftInk - 8, 191 - rightInk, 2);
}

TEST(PopupPainting, SizesFollowTheMeasuredText) {
  const FontSpec font = PopupFont();
  const Size one = MeasureLabel("Click here", font);
  const Size two = MeasureLabel("Click here\rto go on", font);
  EXPECT_GT(one.cx, 0);
  EXPECT_EQ(two.cy, 2 * one.cy);  // a line break makes a second line
  EXPECT_EQ(two.cx, one.cx);      // as wide as the wider line
  EXPECT_EQ(MeasureLabel("", font), MeasureLabel(" ", font));
  EXPECT_EQ(BalloonClientSize(one, PopupBalloonStyle()), (Size{one.cx + 16, one.cy + 32}));
  EXPECT_EQ(NoteClientSize(one, PopupNoteStyle()), (Size{one.cx + 16, one.cy + 21}));
}

}  // namespace
}  // namespace folvane
