// Text: the DrawText line layout (with a fixed-width measure), fonts and drawn text.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <vector>

#include "canvas_test_support.h"
#include "platform/canvas_text_layout.h"
#include "tests/unit/imaging/renamed_font.h"

namespace folvane {
namespace {

using test::Filled;
using test::Px;

// Every character 10 pixels wide.
int Fixed(std::string_view s) {
  return static_cast<int>(s.size()) * 10;
}

std::vector<std::string> Texts(const std::vector<LaidOutLine>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

// With 10 pixels per character, width 80 fits "one two" (70), but adding " three" would make 130,
// so "three" breaks to a new line, and 130 fits the whole text. Each form of line end ends a line:
// two in a row give an empty line, while one at the very end adds none. DT_SINGLELINE, or no
// DT_WORDBREAK, keeps the text whole at any width.
TEST(DrawTextLayout, WordBreakLineEndsAndSingleLine) {
  struct Case {
    const char* text;
    int width;
    uint32_t flags;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two three", 80, DT_WORDBREAK, {"one two", "three"}},
      {"one two three", 130, DT_WORDBREAK, {"one two three"}},
      {"one   two", 40, DT_WORDBREAK, {"one", "two"}},              // spaces at a break are dropped
      {"enormousword x", 30, DT_WORDBREAK, {"enormousword", "x"}},  // a long word stays whole
      {"  lead", 100, DT_WORDBREAK, {"  lead"}},
      {"a\r\nb\nc\rd", 100, 0, {"a", "b", "c", "d"}},
      {"a\n\nb", 100, DT_WORDBREAK, {"a", "", "b"}},
      {"a\r\n", 100, 0, {"a"}},
      {"one two", 10, DT_WORDBREAK | DT_SINGLELINE, {"one two"}},
      {"no wrap here", 10, 0, {"no wrap here"}},
      {"", 100, DT_WORDBREAK, {}},
  };
  for (const Case& tc : cases)
    EXPECT_EQ(Texts(LayOutDrawText(tc.text, tc.width, tc.flags, Fixed)), tc.lines) << tc.text;
}

// underlined is the index of the marked character in the shown text, or -1. "Save &As" marks the A
// at index 5, and "&&" shows one ampersand and marks nothing. In "a&&&b" the pair gives "&" and
// the third ampersand marks b at index 2. The width check shows the marks take no room.
TEST(DrawTextLayout, AmpersandPrefixes) {
  struct Case {
    const char* text;
    uint32_t flags;
    const char* shown;
    int underlined;
  } cases[] = {
      {"&Quit", 0, "Quit", 0},
      {"Save &As", 0, "Save As", 5},
      {"Tom && Jerry", 0, "Tom & Jerry", -1},
      {"end&", 0, "end&", -1},
      {"&Quit", DT_NOPREFIX, "&Quit", -1},
      {"a&&&b", 0, "a&b", 2},
  };
  for (const Case& tc : cases) {
    auto lines = LayOutDrawText(tc.text, 1000, tc.flags, Fixed);
    ASSERT_EQ(lines.size(), 1u) << tc.text;
    EXPECT_EQ(lines[0].text, tc.shown) << tc.text;
    EXPECT_EQ(lines[0].underlined, tc.underlined) << tc.text;
    EXPECT_EQ(lines[0].width, Fixed(tc.shown)) << tc.text;
  }
}

// The heights fit 96 pixels per inch: 12 pt times 96 / 72 is 16, and 10 pt gives 13.33, rounded to
// 13. Both are given as negative heights.
TEST(CanvasFonts, PointSizesAndMetricsOfTheMetricTwins) {
  EXPECT_EQ(FontSpec::FromPointSize("Arial", 12).height, -16);
  EXPECT_EQ(FontSpec::FromPointSize("Arial", 10, 1 | 4).height, -13);
  EXPECT_TRUE(FontSpec::FromPointSize("Arial", 10, 1).bold);
  // Arial and Times New Roman resolve to the Liberation families when those faces are not
  // installed.
  QFont arial = Canvas::ToQFont({.face = "Arial", .height = -16});
  EXPECT_EQ(arial.family(), "Liberation Sans");
  EXPECT_EQ(arial.pixelSize(), 16);
  EXPECT_EQ(Canvas::ToQFont({.face = "Times New Roman"}).family(), "Liberation Serif");
  QImage image = Filled(10, 10, 0);
  Canvas c(image);
  c.SetFont({.face = "Arial", .height = -16});
  TextMetrics tm = c.GetTextMetrics();
  EXPECT_EQ(tm.height, tm.ascent + tm.descent);
  EXPECT_GE(tm.height, 16);
  EXPECT_LE(tm.height, 20);
  EXPECT_EQ(c.GetTextExtent("MM").cx, 2 * c.GetTextExtent("M").cx);  // no kerning, whole pixels
  c.SetFont({.face = "Arial", .height = 18});                        // a cell height
  // A positive height counts the whole cell, so the resulting text height stays within 18.
  EXPECT_LE(c.GetTextMetrics().height, 18);
  EXPECT_GE(c.GetTextMetrics().height, 16);
}

// Faces are looked up and texts measured once, but a face the application installs later is
// drawn and measured from then on, and its twin again once it is removed.
TEST(CanvasFonts, FaceInstalledWhileRunningIsUsedFromThen) {
  const char* face = "Times New Roman";  // as long as the family it is renamed from
  // Once installed, this font answers to the face name but measures like Liberation Sans, which
  // the checks after installing rely on.
  const std::vector<uint8_t> font = folvane::testing::RenamedFont(
      "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "Liberation Sans", face);
  ASSERT_FALSE(font.empty());
  QImage image = Filled(10, 10, 0);
  auto width = [&](const char* fontFace) {  // measured by a canvas made now
    Canvas canvas(image);
    canvas.SetFont({.face = fontFace, .height = -16});
    return canvas.GetTextExtent("Wide words").cx;
  };
  // The two families must measure the text differently, or the later checks could not tell which
  // one was used.
  const int serif = width("Liberation Serif"), sans = width("Liberation Sans");
  ASSERT_NE(serif, sans);
  EXPECT_EQ(Canvas::ToQFont({.face = face}).family(), "Liberation Serif");
  EXPECT_EQ(width(face), serif);
  // madeBefore takes its font while the face still resolves to Liberation Serif.
  Canvas madeBefore(image);
  madeBefore.SetFont({.face = face, .height = -16});
  // addApplicationFontFromData returns a negative id when it rejects the data.
  const int id = QFontDatabase::addApplicationFontFromData(
      QByteArray(reinterpret_cast<const char*>(font.data()), static_cast<qsizetype>(font.size())));
  ASSERT_GE(id, 0);
  EXPECT_EQ(Canvas::ToQFont({.face = face}).family(), face);
  // A canvas whose font was made before measures as it draws, and teaches the others nothing.
  EXPECT_EQ(madeBefore.GetTextExtent("Wide words").cx, serif);
  // A canvas made after installing picks up the installed face and so measures as Liberation Sans.
  EXPECT_EQ(width(face), sans);
  // Once the font is removed, new canvases fall back to the serif twin again.
  QFontDatabase::removeApplicationFont(id);
  EXPECT_EQ(Canvas::ToQFont({.face = face}).family(), "Liberation Serif");
  EXPECT_EQ(width(face), serif);
}

// In opaque mode TextOut fills the cell of the text extent from (10,5) with the background colour
// and draws glyphs in the text colour. Every pixel outside the cell stays white, and every pixel
// inside is one of the two colours.
TEST(CanvasText, TextOutDrawsInsideItsCellAlignedAndOpaque) {
  QImage image = Filled(100, 40, test::kWhiteRgb);
  Canvas c(image);
  c.SetFont({.face = "Arial", .height = -16});
  c.SetTextColor(test::kRedRef);
  c.SetBkColor(test::kGreenRef);
  c.SetBkMode(BackgroundMode::kOpaque);
  c.TextOut(10, 5, "Hi");
  Size extent = c.GetTextExtent("Hi");
  int red = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 100; ++x) {
      uint32_t p = Px(image, x, y);
      bool inCell = x >= 10 && x < 10 + extent.cx && y >= 5 && y < 5 + extent.cy;
      if (inCell) {
        EXPECT_TRUE(p == test::kRed || p == test::kGreen) << x << "," << y;
      } else {
        EXPECT_EQ(p, test::kWhiteRgb) << x << "," << y;
      }
      red += p == test::kRed;
    }
  EXPECT_GT(red, 10);  // glyphs in the text colour only: no antialiasing shades

  // TA_BASELINE makes y the baseline, so passing 5 + ascent must give exactly the image that
  // default top alignment at y = 5 gives.
  QImage base = Filled(100, 40, test::kWhiteRgb);
  Canvas b(base);
  b.SetFont({.face = "Arial", .height = -16});
  b.SetBkMode(BackgroundMode::kTransparent);
  b.SetTextAlign(TA_BASELINE);
  b.TextOut(10, 5 + b.GetTextMetrics().ascent, "Hi");
  QImage top = Filled(100, 40, test::kWhiteRgb);
  Canvas t(top);
  t.SetFont({.face = "Arial", .height = -16});
  t.SetBkMode(BackgroundMode::kTransparent);
  t.TextOut(10, 5, "Hi");
  EXPECT_EQ(base, top);
}

// The box is just wider than two words, so the text lays out as "word word" and "word". With
// DT_CALCRECT, right becomes the widest line and bottom the total height, which is also the return
// value.
TEST(CanvasText, DrawTextCalcRectWordBreakAndPrefixUnderline) {
  QImage image = Filled(200, 100, test::kWhiteRgb);
  Canvas c(image);
  c.SetFont({.face = "Arial", .height = -13});
  int lineHeight = c.GetTextMetrics().height;
  int wordWidth = c.GetTextExtent("word").cx;
  Rect calc{0, 0, wordWidth * 2 + 5, 0};
  int height = c.DrawText("word word word", calc, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(height, 2 * lineHeight);
  EXPECT_EQ(calc.bottom, 2 * lineHeight);
  EXPECT_EQ(calc.right, c.GetTextExtent("word word").cx);

  // "&x" draws x and underlines it one pixel below the baseline, its advance less one pixel.
  c.SetBkMode(BackgroundMode::kTransparent);
  Rect r{0, 0, 200, 50};
  // DrawText returns the height of what it laid out, one line here.
  EXPECT_EQ(c.DrawText("&x", r, DT_SINGLELINE), lineHeight);
  QImage plain = Filled(200, 100, test::kWhiteRgb);
  Canvas p(plain);
  p.SetFont({.face = "Arial", .height = -13});
  p.SetBkMode(BackgroundMode::kTransparent);
  p.TextOut(0, 0, "x");
  // The underline sits on row ascent + 1 and covers columns 0 to advance - 2. Every other pixel
  // must match a plain "x" from TextOut, so the ampersand itself leaves no mark.
  int row = c.GetTextMetrics().ascent + 1, advance = c.GetTextExtent("x").cx;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      bool underline = y == row && x < advance - 1;
      EXPECT_EQ(Px(image, x, y), underline ? 0u : Px(plain, x, y)) << x << "," << y;
    }

  // An escaped "&&" must draw exactly as one ampersand through TextOut, with nothing underlined.
  QImage amp = Filled(200, 30, test::kWhiteRgb);
  Canvas a(amp);
  a.SetFont({.face = "Arial", .height = -13});
  Rect ra{0, 0, 200, 30};
  a.DrawText("A&&B", ra, DT_SINGLELINE);
  QImage ampPlain = Filled(200, 30, test::kWhiteRgb);
  Canvas ap(ampPlain);
  ap.SetFont({.face = "Arial", .height = -13});
  ap.TextOut(0, 0, "A&B");
  EXPECT_EQ(amp, ampPlain);
}

TEST(CanvasText, DrawTextAlignsAndClips) {
  QImage image = Filled(100, 20, test::kWhiteRgb);
  Canvas c(image);
  c.SetFont({.face = "Arial", .height = -13});
  c.SetBkMode(BackgroundMode::kOpaque);
  c.SetBkColor(test::kGreenRef);
  // w is the cell width of "ab", used to find where the aligned cell begins.
  int w = c.GetTextExtent("ab").cx;
  Rect r{10, 0, 90, 20};
  // DT_RIGHT puts the cell's right edge at r.right, so in opaque mode green starts at column 90 -
  // w and the column before it stays white.
  c.DrawText("ab", r, DT_RIGHT | DT_SINGLELINE);
  EXPECT_EQ(Px(image, 90 - w, 0), test::kGreen);
  EXPECT_EQ(Px(image, 89 - w, 0), test::kWhiteRgb);
  Rect centred{0, 0, 100, 20};
  QImage second = Filled(100, 20, test::kWhiteRgb);
  Canvas c2(second);
  c2.SetFont({.face = "Arial", .height = -13});
  c2.SetBkColor(test::kGreenRef);
  // c2 never sets a background mode, yet the cell shows green, so the starting mode paints
  // backgrounds. DT_CENTER starts the cell at (100 - w) / 2.
  c2.DrawText("ab", centred, DT_CENTER | DT_SINGLELINE);
  EXPECT_EQ(Px(second, (100 - w) / 2, 0), test::kGreen);
  EXPECT_EQ(Px(second, (100 - w) / 2 - 1, 0), test::kWhiteRgb);
  // Clipped to the rectangle unless DT_NOCLIP.
  QImage clipped = Filled(100, 20, test::kWhiteRgb);
  Canvas c3(clipped);
  c3.SetFont({.face = "Arial", .height = -13});
  c3.SetBkColor(test::kGreenRef);
  // Column 3 is the first column outside this 3-pixel box.
  Rect narrow{0, 0, 3, 20};
  c3.DrawText("ab", narrow, 0);
  EXPECT_EQ(Px(clipped, 3, 0), test::kWhiteRgb);
  c3.DrawText("ab", narrow, DT_NOCLIP);
  EXPECT_EQ(Px(clipped, 3, 0), test::kGreen);
}

}  // namespace
}  // namespace folvane
