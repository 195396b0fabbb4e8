// Drawing laid-out text: what each code does to the pixels, the hyperlinks' hit regions, reaching
// the top line by seeking or reading, and the counts a text window scrolls by.
#include "text/formatted_text_drawing.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/archive.h"
#include "store/host_path.h"
#include "tests/support/case_name.h"
#include "text/layout_text_file.h"

namespace folvane {
namespace {

namespace fs = std::filesystem;

// The font every drawing starts in; the fixture's canvas and each Reference image are set to it.
const FontSpec kFont = FontSpec::FromPointSize("Arial", 10);
// Lies inside the 300 by 200 image, leaving white round it; its width is 280.
constexpr Rect kRect{10, 10, 290, 190};
// 10 for the rectangle's left plus a 6 pixel margin; right alignment likewise ends 6 pixels before
// 290.
constexpr int kOrigin = 16;    // the rectangle's left and the margin
// A header "^Z020016" reads as height 020 and ascent 016, so the first baseline is 10 + 16.
constexpr int kBaseline = 26;  // the first line's top and its ascent (every header says 16)
// A ColorRef keeps red in its low byte, so 0x800000 is blue 0x80 and 0x0000FF is red.
constexpr ColorRef kNavy = 0x800000;
constexpr ColorRef kRed = 0x0000FF;

// Lines padded to one length, each ending in a space and CR LF, as the layout writes them.
std::string LaidOut(const std::vector<std::string>& lines) {
  // Each line is padded to the longest length plus one, so every line, CR LF included, has the
  // first line's length, which is what the drawing takes as its line length.
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  std::string text;
  for (const std::string& line : lines)
    text += line + std::string(longest + 1 - line.size(), ' ') + "\r\n";
  return text;
}

// Only the rectangle, flags and top line are set; scrolling and other fields keep their defaults.
FormattedTextDrawing Drawing(int flags = 0, int32_t topLine = 0) {
  FormattedTextDrawing drawing;
  drawing.rectangle = kRect;
  drawing.flags = flags;
  drawing.topLine = topLine;
  return drawing;
}

// Where anything but white was drawn, and how much of it.
struct Ink {
  // Box and count are compared together, so two drawings match only if the ink covers the same box
  // with the same number of pixels.
  Rect box;
  int pixels = 0;
  bool operator==(const Ink&) const = default;
};

// Lets gtest print an Ink in failure messages.
void PrintTo(const Ink& ink, std::ostream* os) {
  *os << ink.pixels << " pixels in (" << ink.box.left << ", " << ink.box.top << ", "
      << ink.box.right << ", " << ink.box.bottom << ")";
}

Ink InkOf(const QImage& image, Rect within = {0, 0, 300, 200}) {
  // Starts inverted, so the first inked pixel sets all four edges.
  Ink ink{{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN}, 0};
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x) {
      // Any colour but pure white counts, so anti-aliased edges are ink too; the top byte of the
      // pixel is masked off.
      if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) continue;
      ++ink.pixels;
      ink.box = {std::min(ink.box.left, x), std::min(ink.box.top, y),
                 std::max(ink.box.right, x + 1), std::max(ink.box.bottom, y + 1)};
    }
  // With no ink the inverted box would not compare equal to an empty one, so an empty Ink{} is
  // returned instead.
  return ink.pixels ? ink : Ink{};
}

int CountColour(const QImage& image, ColorRef colour, Rect within = {0, 0, 300, 200}) {
  // Turns the red-low ColorRef into Qt's red, green, blue order; only exact matches are counted,
  // so blended edge pixels of a colour are not.
  const QRgb wanted = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  int count = 0;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      count += (image.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF);
  return count;
}

int Width(const FontSpec& font, const char* text) {
  // A 1 by 1 scratch image is enough to measure text in the font.
  QImage image(1, 1, QImage::Format_RGB32);
  Canvas canvas(image);
  canvas.SetFont(font);
  return canvas.GetTextExtent(text).cx;
}

QImage WhiteImage() {
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

class DrawingTest : public ::testing::Test {
 protected:
  // canvas_ draws into image_, which is declared before it, so the image exists when the canvas is
  // built.
  DrawingTest() : image_(WhiteImage()), canvas_(image_) { canvas_.SetFont(kFont); }

  FormattedTextDrawn Draw(const std::string& text, const FormattedTextDrawing& drawing = Drawing(),
                          HyperLinks* links = nullptr, int32_t* lineLength = nullptr) {
    Reader_Rec reader;
    OpenMemoryReader(reader, text);
    // Without a lineLength from the caller each drawing starts from 0, as if no line length were
    // known.
    int32_t unknown = 0;
    return DrawFormattedText(canvas_, reader, drawing, lineLength ? *lineLength : unknown, links);
  }

  // What plain canvas calls draw, in the default font with the baseline at y.
  static QImage Reference(const std::function<void(Canvas&)>& draw) {
    // Baseline alignment and a transparent background make TextOut's y the baseline, so references
    // can use kBaseline directly and paint no cell behind the text.
    QImage image = WhiteImage();
    Canvas canvas(image);
    canvas.SetFont(kFont);
    canvas.SetTextAlign(TA_BASELINE | TA_LEFT);
    canvas.SetBkMode(BackgroundMode::kTransparent);
    draw(canvas);
    return image;
  }

  QImage image_;
  Canvas canvas_;
};

// ---- Each code's effect, against the same text drawn by plain canvas calls ----------------------

struct CodeCase {
  const char* name;
  const char* line;  // after its header "^Z020016"
  // Draws the expected text with plain canvas calls; the case's name becomes the test name.
  std::function<void(Canvas&)> reference;
};

FontSpec Styled(FontSpec font, bool bold, bool italic = false, bool underline = false,
                bool strikeOut = false) {
  // Takes the font by value and sets every style flag, so unnamed flags are switched off.
  font.bold = bold;
  font.italic = italic;
  font.underline = underline;
  font.strikeOut = strikeOut;
  return font;
}

// Each line gets the header "^Z020016" in the test, so references use kBaseline as the baseline.
const CodeCase kCodeCases[] = {
    {"LineWithoutCodesInOneCall", "plain words of text",
     [](Canvas& c) { c.TextOut(kOrigin, kBaseline, "plain words of text"); }},
    {"FontSizeInPoints", "^F20~Big",
     [](Canvas& c) {
       c.SetFont(FontSpec::FromPointSize("Arial", 20));
       c.TextOut(kOrigin, kBaseline, "Big");
     }},
    {"FixedPitchWithoutDigits", "^Fiiii",
     [](Canvas& c) {
       // "^F" without digits switches to the fixed-pitch face at the current size; "iiii" shows
       // the difference because i is narrow in Arial.
       c.SetFont(FontSpec::FromPointSize(kFixedPitchFace, 10));
       c.TextOut(kOrigin, kBaseline, "iiii");
     }},
    {"LowerFRestoresPitchAndSize", "^F^F20~ii^fii",
     [](Canvas& c) {
       // The second "^F20~" keeps the fixed face the first set, and "^f" restores both face and
       // size. The second "ii" therefore starts after the big fixed-pitch width.
       const FontSpec big = FontSpec::FromPointSize(kFixedPitchFace, 20);
       c.SetFont(big);
       c.TextOut(kOrigin, kBaseline, "ii");
       c.SetFont(kFont);
       c.TextOut(kOrigin + Width(big, "ii"), kBaseline, "ii");
     }},
    {"BoldOnAndOff", "^BBold^b thin",
     [](Canvas& c) {
       // " thin" starts where the bold word ends, measured in the bold font, not the plain one.
       const FontSpec bold = Styled(kFont, true);
       c.SetFont(bold);
       c.TextOut(kOrigin, kBaseline, "Bold");
       c.SetFont(kFont);
       c.TextOut(kOrigin + Width(bold, "Bold"), kBaseline, " thin");
     }},
    {"ItalicUnderlineStrikeout", "^I^U^Xmark",
     [](Canvas& c) {
       // The three codes add up into one font with italic, underline and strike-out all set.
       c.SetFont(Styled(kFont, false, true, true, true));
       c.TextOut(kOrigin, kBaseline, "mark");
     }},
    {"CentringLeavesOutTheIndent", "^O1440~^C50~H",
     // (280 - 12 - 96) / 2 - 50 / 2 right of the rectangle's left
     [](Canvas& c) { c.TextOut(10 + 86 - 25, kBaseline, "H"); }},
    {"RightAlignmentEndsAtTheMargin", "^G40~H",
     [](Canvas& c) { c.TextOut(290 - 40 - 6, kBaseline, "H"); }},
    {"IndentMovesThePen", "^O720~H", [](Canvas& c) { c.TextOut(kOrigin + 48, kBaseline, "H"); }},
    {"TabStopInTwipsFromTheOrigin", "a^A1440~H",
     [](Canvas& c) {
       // 1440 twips are 96 pixels at 96 ppi, and the tab stop counts from kOrigin, not from where
       // "a" ends.
       c.TextOut(kOrigin, kBaseline, "a");
       c.TextOut(kOrigin + 96, kBaseline, "H");
     }},
    {"TabStopInMWidthsFromTheOrigin", "a^T10~H",
     [](Canvas& c) {
       // "^T10~" is ten widths of "M" from kOrigin in the current font.
       c.TextOut(kOrigin, kBaseline, "a");
       c.TextOut(kOrigin + 10 * Width(kFont, "M"), kBaseline, "H");
     }},
    {"SpaceInMWidths", "a^S2~H",
     [](Canvas& c) {
       // "^S2~" adds two "M" widths after the text already drawn, unlike the tab codes.
       c.TextOut(kOrigin, kBaseline, "a");
       c.TextOut(kOrigin + Width(kFont, "a") + 2 * Width(kFont, "M"), kBaseline, "H");
     }},
    {"HiddenTextNeitherDrawnNorAdvanced", "a^Mhidden words^mH",
     [](Canvas& c) {
       // The hidden words take no width, so "H" follows "a" directly.
       c.TextOut(kOrigin, kBaseline, "a");
       c.TextOut(kOrigin + Width(kFont, "a"), kBaseline, "H");
     }},
    {"CaretAtTheEndIsText", "abc^", [](Canvas& c) { c.TextOut(kOrigin, kBaseline, "abc^"); }},
    {"DoubledCaretIsOneCaret", "a^^b", [](Canvas& c) { c.TextOut(kOrigin, kBaseline, "a^b"); }},
    {"UnknownLettersAreSkipped", "a^Qb^Z1",
     [](Canvas& c) { c.TextOut(kOrigin, kBaseline, "ab1"); }},
    {"CodesWithoutTheirNumberDoNothing", "a^A^G^Cb",
     [](Canvas& c) {
       // Each code is followed by a letter, not a digit, so none has a number and none moves or
       // colours anything.
       c.TextOut(kOrigin, kBaseline, "a");
       c.TextOut(kOrigin + Width(kFont, "a"), kBaseline, "b");
     }},
};

class CodeEffects : public DrawingTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(CodeEffects, DrawAsPlainCanvasCallsWould) {
  const CodeCase& c = GetParam();
  Draw(LaidOut({std::string("^Z020016") + c.line}));
  // Comparing box and pixel count tolerates no shift or size difference, but does not check where
  // each pixel lies inside the box.
  EXPECT_EQ(InkOf(image_), InkOf(Reference(c.reference)));
  // The drawing changes font and alignment as it goes, and the test requires both to be as they
  // were before.
  EXPECT_EQ(canvas_.GetFont(), kFont) << "the surface's state is given back";
  EXPECT_EQ(canvas_.GetTextAlign(), TA_TOP);
}

INSTANTIATE_TEST_SUITE_P(Codes, CodeEffects, ::testing::ValuesIn(kCodeCases),
                         [](const ::testing::TestParamInfo<CodeCase>& info) {
                           return std::string(info.param.name);
                         });

// ---- Colours
// -------------------------------------------------------------------------------------

struct ColourCase {
  const char* line;
  // Colours in present are counted only in the first line's band; colours in absent are counted
  // over the whole image.
  std::vector<ColorRef> present;
  std::vector<ColorRef> absent;
};

// ^P255 is above 15, so it is taken as a colour reference, which is red; ^P-1 gives colour 0,
// black.
const ColourCase kColourCases[] = {
    {"^P4navy", {kNavy}, {kBlack}},
    {"^P255red", {kRed}, {kBlack}},
    {"^Rreverse", {kBlack}, {}},                // an opaque cell in the text colour
    {"^R^P4reverse", {kNavy}, {kBlack}},        // P colours the background while reversed
    {"^P4navy^pblack", {kNavy, kBlack}, {}},    // p gives the default text colour back
    {"^R^P4navy^pblack", {kNavy, kBlack}, {}},  // and the default background while reversed
    {"^Rreverse^rplain", {kBlack}, {}},
    {"^P-1negative", {kBlack}, {}},
};

class Colours : public DrawingTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(Colours, ColourTheTextOrItsBackground) {
  const ColourCase& c = GetParam();
  Draw(LaidOut({std::string("^Z020016") + c.line}));
  // The band is 20 high, the height the line's header gives.
  const Rect line{kRect.left, kRect.top, kRect.right, kRect.top + 20};
  for (ColorRef colour : c.present)
    EXPECT_GT(CountColour(image_, colour, line), 0) << std::hex << colour;
  for (ColorRef colour : c.absent) EXPECT_EQ(CountColour(image_, colour), 0) << std::hex << colour;
  EXPECT_EQ(InkOf(image_, {0, kRect.top + 20, 300, 200}), Ink{}) << "nothing below the line";
}

INSTANTIATE_TEST_SUITE_P(Codes, Colours, ::testing::ValuesIn(kColourCases),
                         [](const ::testing::TestParamInfo<ColourCase>& info) {
                           return testing::CaseName(info.param.line);
                         });

TEST_F(DrawingTest, EveryLineStartsInTheDefaultsAgain) {
  // The first line turns on reverse, navy and bold. The second must show no navy and the same ink
  // as plain text.
  Draw(LaidOut({"^Z020016^R^P4^Bnavy", "^Z020016plain"}));
  const Rect second{0, kRect.top + 20, 300, kRect.top + 40};
  EXPECT_EQ(CountColour(image_, kNavy, second), 0);
  EXPECT_EQ(
      InkOf(image_, second),
      InkOf(Reference([](Canvas& c) { c.TextOut(kOrigin, kBaseline + 20, "plain"); }), second));
}

TEST_F(DrawingTest, LineHeaderGivesHeightAndAscentAndDefaultsStandInForBadFields) {
  canvas_.SetFont(kFont);
  const TextMetrics metrics = canvas_.GetTextMetrics();
  // A line without a header, a header whose height has a letter, then a header of 30 and 25, and
  // headers cut short (the line is the header alone).
  const FormattedTextDrawn drawn =
      Draw(LaidOut({"first", "^Z0x0016second", "^Z030025third", "^Z030025", "^Z12", "^Z"}));
  EXPECT_EQ(drawn.linesShown, 6);
  // The first line has no header, so its height is the canvas font's.
  EXPECT_EQ(drawn.firstLineHeight, metrics.height);
  const int secondTop = kRect.top + metrics.height;
  const int thirdTop = secondTop + metrics.height;
  const QImage expected = Reference([&](Canvas& c) {
    c.TextOut(kOrigin, kRect.top + metrics.ascent, "first");
    c.TextOut(kOrigin, secondTop + 16, "second");
    c.TextOut(kOrigin, thirdTop + 25, "third");
  });
  EXPECT_EQ(InkOf(image_), InkOf(expected));
}

// ---- Fonts carried by the layout ----------------------------------------------------------------

class DrawingFromLayout : public DrawingTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/folvane_drawing_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    // Disk names are read from the program's folder.
    SetProgramPath(folder_ + "/program.exe");
  }
  void TearDown() override { fs::remove_all(folder_); }

  // The laid-out file of source at width, made with the canvas's measurements.
  std::string Layout(const std::string& source, int width) {
    // Measuring with the fixture's canvas makes the layout's wrap widths agree with what the
    // drawing measures.
    CanvasLayoutSurface surface(canvas_);
    Reader_Rec reader;
    OpenMemoryReader(reader, source);
    LayoutRequest request;
    request.wrapWidth = width;
    request.directory = folder_;
    const LayoutResult result = LayoutTextFile(surface, reader, request);
    EXPECT_TRUE(result.success);
    // Only the file name is returned; with kFromDisk the drawing looks for it in folder_, the
    // program's folder.
    return fs::path(result.outputFileName).filename().string();
  }

  std::string folder_;
};

TEST_F(DrawingFromLayout, BoldCarriesOnToTheNextLine) {
  // The width fits "Bold" in bold plus 20 pixels but not " words", so the text wraps into two
  // lines. The second line is expected in bold too, because the layout carries the state over the
  // break.
  const std::string file = Layout("^BBold words", Width(Styled(kFont, true), "Bold") + 20);
  int32_t lineLength = 0;
  const FormattedTextDrawn drawn =
      DrawFormattedText(canvas_, file, Drawing(kFromDisk), lineLength, nullptr);
  EXPECT_EQ(drawn.linesShown, 2);
  const int height = drawn.firstLineHeight;
  const QImage expected = Reference([&](Canvas& c) {
    c.SetFont(Styled(kFont, true));
    const int ascent = c.GetTextMetrics().ascent;
    c.TextOut(kOrigin, kRect.top + ascent, "Bold");
    c.TextOut(kOrigin, kRect.top + height + ascent, "words");
  });
  EXPECT_EQ(InkOf(image_), InkOf(expected));
}

// ---- Hyperlinks
// ----------------------------------------------------------------------------------

TEST_F(DrawingFromLayout, WrappedLinkLabelGivesOneLinkOfTwoRectangles) {
  const std::string file =
      Layout("^Lwrapped label=GotoPage Two^l after", Width(kFont, "wrapped") + 20);
  // A stale entry is put in first to show the collected list replaces it.
  HyperLinks links{HyperLink_Rec{QRegion(0, 0, 5, 5), "stale"}};
  int32_t lineLength = 0;
  const FormattedTextDrawn drawn =
      DrawFormattedText(canvas_, file, Drawing(kCollectLinks | kFromDisk), lineLength, &links);
  ASSERT_EQ(links.size(), 1u) << "the old list is freed";
  EXPECT_EQ(links[0].Target, "GotoPage Two");
  const int h = drawn.firstLineHeight;
  // Regions are in the rectangle's coordinates: x 6 is the margin, not kOrigin, and the second
  // piece starts one line height down.
  const QRegion expected =
      QRegion(6, 0, Width(kFont, "wrapped"), h) + QRegion(6, h, Width(kFont, "label"), h);
  EXPECT_EQ(links[0].Region, expected);
  EXPECT_EQ(links[0].Region.rectCount(), 2);
  // (8, h + 1) lies in the second piece; 2 pixels past "label" lies in no link.
  EXPECT_EQ(FindHyperLink(links, 8, h + 1), &links[0]);
  EXPECT_EQ(FindHyperLink(links, 8 + Width(kFont, "label") + 2, h + 1), nullptr);
  // Underlined by the link pattern on the last row of each line, under the label only.
  const int underlineRow = kRect.top + h - 1;
  // The link underline is looked for in the first 20 pixels of row 29, the first line's last row,
  // and must be absent after "wrapped".
  EXPECT_GT(CountColour(image_, kBlack, {kOrigin, underlineRow, kOrigin + 20, underlineRow + 1}),
            0);
  EXPECT_EQ(
      CountColour(image_, kBlack,
                  {kOrigin + Width(kFont, "wrapped") + 1, underlineRow, 300, underlineRow + 1}),
      0);
}

TEST_F(DrawingTest, LinkOpenAtTheBottomIsReadToItsEndAndDrawsNothingBelow) {
  FormattedTextDrawing drawing = Drawing(kCollectLinks);
  // The bottom is 40 in the image: the first line ends at 30 and the second is cut at 40.
  drawing.rectangle.bottom = kRect.top + 30;  // the first line and half of the second
  HyperLinks links;
  const FormattedTextDrawn drawn =
      Draw(LaidOut({"^Z020016^Lopen", "^Z020016^Lmore", "^Z020016^Lstill=Go", "^Z020016on^l after",
                    "^Z020016^Lnext=never"}),
           drawing, &links);
  ASSERT_EQ(links.size(), 1u);
  // "Go" on line three and "on" on line four are joined, so lines past the bottom are read until
  // the link closes. The fifth line's link is never collected.
  EXPECT_EQ(links[0].Target, "Goon") << "the target is gathered over the lines";
  EXPECT_EQ(links[0].Region.boundingRect().bottom() + 1, 40) << "pieces above the bottom only";
  // Nothing is drawn from y 50 down, past the cut second line.
  EXPECT_EQ(InkOf(image_, {0, kRect.top + 40, 300, 200}), Ink{});
  EXPECT_EQ(drawn.linesShown, 1);
}

// The link "two" starts on the first line and ends on the second. The clip shows only the fourth
// line, yet all three regions match the unclipped drawing.
TEST_F(DrawingTest, LinksOfLinesOutsideTheClipHaveTheirRegionsAllTheSame) {
  const std::string text =
      LaidOut({"^Z020016^BBold^b words ^Lone=First^l then ^Ltwo", "^Z020016more=Second^l after",
               "^Z020016^Lthree=Third^l", "^Z020016plain"});
  HyperLinks whole, clipped;
  Draw(text, Drawing(kCollectLinks), &whole);
  canvas_.SetClipRect({0, kRect.top + 60, 300, 200});  // the last line only
  Draw(text, Drawing(kCollectLinks), &clipped);
  ASSERT_EQ(whole.size(), 3u);
  ASSERT_EQ(clipped.size(), 3u);
  for (size_t i = 0; i < whole.size(); ++i) {
    EXPECT_EQ(clipped[i].Target, whole[i].Target);
    EXPECT_EQ(clipped[i].Region, whole[i].Region) << whole[i].Target;
  }
}

TEST_F(DrawingTest, LinkStillOpenAtTheEndIsClosedAndLinksAreNewestFirst) {
  HyperLinks links;
  // "three" has no '=' and is still open at the end, so it gets an empty target. The list holds
  // the newest link first.
  Draw(LaidOut({"^Z020016^Lone=First^l ^Ltwo=Second^l ^Lthree"}), Drawing(kCollectLinks), &links);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].Target, "");
  EXPECT_EQ(links[1].Target, "Second");
  EXPECT_EQ(links[2].Target, "First");
}

TEST_F(DrawingTest, WithoutCollectingTheListIsLeftAlone) {
  HyperLinks links{HyperLink_Rec{QRegion(0, 0, 5, 5), "kept"}};
  // Without kCollectLinks the list passed in is neither cleared nor added to.
  Draw(LaidOut({"^Z020016^Lone=First^l"}), Drawing(0), &links);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].Target, "kept");
}

TEST_F(DrawingTest, HorizontalScrollMovesTextAndLinkPiecesLeft) {
  FormattedTextDrawing drawing = Drawing(kCollectLinks);
  drawing.horizontalScroll = 5;
  HyperLinks links;
  Draw(LaidOut({"^Z020016a^Llink=Go^l"}), drawing, &links);
  // The band stops at row 29, the line's last row where the link's underline goes, which the
  // reference does not draw.
  EXPECT_EQ(InkOf(image_, {0, 0, 300, kRect.top + 19}),
            InkOf(Reference([](Canvas& c) {
                    c.TextOut(kOrigin - 5, kBaseline, "a");
                    c.TextOut(kOrigin - 5 + Width(kFont, "a"), kBaseline, "link");
                  }),
                  {0, 0, 300, kRect.top + 19}));
  ASSERT_EQ(links.size(), 1u);
  // The region moves left by the scroll too: x is 6 - 5 plus the width of "a", and its height is
  // the header's 20.
  EXPECT_EQ(links[0].Region, QRegion(6 - 5 + Width(kFont, "a"), 0, Width(kFont, "link"), 20));
}

// ---- Reaching the top line; the counts a window scrolls by
// ---------------------------------------

// Lines of growing heights: line i is 15 + i pixels high.
std::string Numbered(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    char header[16];
    std::snprintf(header, sizeof header, "^Z%03d%03d", 15 + i, 12);
    lines.push_back(std::string(header) + (i % 3 == 0 ? "^Bline " : "line ") + std::to_string(i));
  }
  return LaidOut(lines);
}

TEST_F(DrawingTest, SeekingToTheTopLineDrawsAsReadingUpToIt) {
  const std::string text = Numbered(40);
  for (int top : {0, 1, 7, 25}) {
    image_ = WhiteImage();
    int32_t lineLength = 0;
    const FormattedTextDrawn sought = Draw(text, Drawing(0, top), nullptr, &lineLength);
    const QImage seekImage = image_.copy();
    image_ = WhiteImage();
    // The same top line is reached once by seeking with lineLength and once by reading each line
    // up to it, and both must give the same ink.
    const FormattedTextDrawn read = Draw(text, Drawing(kReadSequentially, top));
    EXPECT_EQ(InkOf(seekImage), InkOf(image_)) << "top line " << top;
    EXPECT_EQ(sought.firstLineHeight, 15 + top);
    EXPECT_EQ(read.firstLineHeight, 15 + top);
    EXPECT_EQ(sought.heightAboveTop, top > 0 ? 15 + top - 1 : 0);
  }
}

TEST_F(DrawingTest, LineLengthIsTakenFromTheFirstLineAndGivenBack) {
  const std::string text = Numbered(10);
  int32_t lineLength = 0;
  Reader_Rec reader;
  OpenMemoryReader(reader, text);
  DrawFormattedText(canvas_, reader, Drawing(0, 3), lineLength, nullptr);
  // Starting from 0, lineLength ends as the first line's length including CR LF.
  EXPECT_EQ(static_cast<size_t>(lineLength), text.find("\r\n") + 2);
}

TEST_F(DrawingTest, LinesShownCountsLinesEndingAboveTheBottom) {
  FormattedTextDrawing drawing = Drawing();
  // The bottom is 60 in the image: lines at 10 to 30 and 30 to 50 end above it, and the third, 50
  // to 70, is cut.
  drawing.rectangle.bottom = kRect.top + 50;  // two lines of 20 and half of the third
  const std::string text = LaidOut({"^Z020016one", "^Z020016two", "^Z020016three", "^Z020016four"});
  EXPECT_EQ(Draw(text, drawing).linesShown, 2);
  EXPECT_GT(InkOf(image_, {0, kRect.top + 40, 300, 200}).pixels, 0) << "the cut line is drawn";
  EXPECT_EQ(InkOf(image_, {0, kRect.top + 60, 300, 200}), Ink{}) << "nothing after it";

  image_ = WhiteImage();
  // kWholeLinesOnly leaves out the cut third line, but the count of shown lines stays 2.
  drawing.flags = kWholeLinesOnly;
  EXPECT_EQ(Draw(text, drawing).linesShown, 2);
  EXPECT_EQ(InkOf(image_, {0, kRect.top + 40, 300, 200}), Ink{}) << "whole lines only";
  EXPECT_GT(InkOf(image_, {0, kRect.top + 20, 300, kRect.top + 40}).pixels, 0);
}

TEST_F(DrawingTest, LinesOutsideTheClipAreNotDrawn) {
  // The clip covers only the second line, 30 to 50 in the image.
  canvas_.SetClipRect({0, kRect.top + 20, 300, kRect.top + 40});
  const FormattedTextDrawn drawn =
      Draw(LaidOut({"^Z020016one", "^Z020016two", "^Z020016three"}), Drawing());
  // All three lines count as shown even though only "two" is painted.
  EXPECT_EQ(drawn.linesShown, 3);
  EXPECT_EQ(InkOf(image_),
            InkOf(Reference([](Canvas& c) { c.TextOut(kOrigin, kBaseline + 20, "two"); })));
}

TEST_F(DrawingTest, LinesOfUnequalLengthsDrawWhateverTheSeekFinds) {
  // lineLength comes from the first line: 8 header characters, "short" and CR LF make 15. Seeks to
  // later top lines therefore land in the middle of the long line.
  const std::string text = "^Z020016short\r\n^Z020016a much longer line of text\r\n^Z020016x\r\n";
  for (int top : {1, 2, 3, 50}) {
    int32_t lineLength = 0;
    const FormattedTextDrawn drawn = Draw(text, Drawing(kCollectLinks, top), nullptr, &lineLength);
    EXPECT_EQ(lineLength, 15);
    // Only the line length and an upper bound on the lines shown are required, whatever the seek
    // finds.
    EXPECT_LE(drawn.linesShown, 3);
  }
}

TEST_F(DrawingTest, TopLineBeyondTheReadersOffsetsDrawsNothing) {
  int32_t lineLength = 1000;
  // Top line INT32_MAX with line length 1000 points far past the text, so nothing is shown.
  const FormattedTextDrawn drawn = Draw(Numbered(3), Drawing(0, INT32_MAX), nullptr, &lineLength);
  EXPECT_EQ(drawn.linesShown, 0);
  EXPECT_EQ(InkOf(image_), Ink{});
}

TEST_F(DrawingTest, ArchiveEntryIsReadWhenNotFromDisk) {
  char pattern[] = "/tmp/folvane_drawing_archive.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string program = std::string(pattern) + "/program.exe";
  const std::string text = LaidOut({"^Z020016one", "^Z020016two"});
  ArchiveWriter writer;
  // Stored as kKindText under the name the drawing is given, without kFromDisk.
  writer.Add("STORY.TXT", kKindText, std::vector<uint8_t>(text.begin(), text.end()));
  ASSERT_EQ(writer.WriteTo(program), 0);
  Archive archive;
  ASSERT_EQ(archive.Open(program), 0);
  int32_t lineLength = 0;
  const FormattedTextDrawn drawn =
      DrawFormattedText(canvas_, "STORY.TXT", Drawing(0, 1), lineLength, nullptr, &archive);
  EXPECT_EQ(lineLength, static_cast<int32_t>(text.find("\r\n") + 2));
  EXPECT_EQ(drawn.linesShown, 1);
  EXPECT_EQ(drawn.heightAboveTop, 20);
  EXPECT_EQ(InkOf(image_),
            InkOf(Reference([](Canvas& c) { c.TextOut(kOrigin, kBaseline, "two"); })));
  archive.Close();
  fs::remove_all(pattern);
}

TEST_F(DrawingTest, MissingFileDrawsNothing) {
  // The stale list is emptied even though the file cannot be opened and nothing is drawn.
  HyperLinks links{HyperLink_Rec{QRegion(0, 0, 5, 5), "stale"}};
  int32_t lineLength = 0;
  const FormattedTextDrawn drawn =
      DrawFormattedText(canvas_, "/nonexistent/folder/00000001.$$$",
                        Drawing(kCollectLinks | kFromDisk), lineLength, &links);
  EXPECT_EQ(drawn.linesShown, 0);
  EXPECT_EQ(drawn.firstLineHeight, 0);
  // lineLength stays 0 because no line was read.
  EXPECT_EQ(lineLength, 0);
  EXPECT_TRUE(links.empty());
  EXPECT_EQ(InkOf(image_), Ink{});
}

}  // namespace
}  // namespace folvane
