// The palette facility: its tables, the global palette and the mapping of pictures on palette
// displays.
#include "imaging/palette.h"

#include <gtest/gtest.h>

#include "imaging/decode_picture.h"
#include "imaging_test_support.h"
#include "platform/system_facts.h"

namespace folvane {
namespace {

// Also requires the kNoCollapse flag, so an entry with the right colour but other flags fails the
// check.
bool Is(const PaletteEntry& e, int r, int g, int b) {
  return e.Red == r && e.Green == g && e.Blue == b && e.Flags == kNoCollapse;
}

// Sets every entry of the table to one colour and one flag byte.
PaletteTable Filled(uint8_t r, uint8_t g, uint8_t b, uint8_t flags = 0) {
  PaletteTable table;
  table.fill({r, g, b, flags});
  return table;
}

// Every test starts on a true-colour display with a fresh global palette.
class PaletteFacility : public ::testing::Test {
 protected:
  void SetUp() override { InitPalettes(24); }
  // The target palette is cleared before re-initialising, so that later tests do not map their
  // decodes to a table this test set.
  void TearDown() override {
    SetTargetPalette(nullptr);
    InitPalettes(24);
  }
};

TEST_F(PaletteFacility, ColourCountsFollowTheDisplayDepth) {
  const struct {
    int bits;
    uint32_t colours;
  } cases[] = {{1, 2}, {4, 16}, {8, 256}, {15, 16777216}, {16, 16777216}, {32, 16777216}};
  // Depths 1, 4 and 8 give 2^depth colours, while 15, 16 and 32 bits all report 2^24 = 16777216
  // rather than 2^depth.
  for (const auto& c : cases)
    EXPECT_EQ(SystemService::ColorCountForDepth(c.bits), c.colours) << c.bits;
  // After InitPalettes(8), both the screen colour count and ColorMode read 256.
  InitPalettes(8);
  EXPECT_EQ(ScreenColorCount(), 256u);
  EXPECT_EQ(ColorMode(), 256u);
}

TEST_F(PaletteFacility, TheFixedSixteenColourTable) {
  const PaletteTable& t = Fixed16ColourTable();
  EXPECT_TRUE(Is(t[0], 0, 0, 0));
  EXPECT_TRUE(Is(t[1], 0, 0, 191));
  EXPECT_TRUE(Is(t[7], 192, 192, 192));
  EXPECT_TRUE(Is(t[8], 128, 128, 128));
  EXPECT_TRUE(Is(t[14], 255, 255, 0));
  EXPECT_TRUE(Is(t[15], 255, 255, 255));
  // Only the first 16 entries are the fixed colours; entries 16 to 255 are black with kNoCollapse.
  for (int i = 16; i < 256; ++i) EXPECT_TRUE(Is(t[i], 0, 0, 0)) << i;
}

TEST_F(PaletteFacility, TheStandardTableKeepsTheStaticColoursAtBothEnds) {
  const PaletteTable& t = StandardPaletteTable();
  const int low[10][3] = {{0, 0, 0},       {128, 0, 0},    {0, 128, 0},   {128, 128, 0},
                          {0, 0, 128},     {128, 0, 128},  {0, 128, 128}, {192, 192, 192},
                          {192, 220, 192}, {166, 202, 240}};
  const int high[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
                           {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},
                           {0, 255, 255},   {255, 255, 255}};
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(Is(t[i], low[i][0], low[i][1], low[i][2])) << i;
    // The ten low static colours sit at indices 0 to 9, and the ten high ones at 246 to 255.
    EXPECT_TRUE(Is(t[246 + i], high[i][0], high[i][1], high[i][2])) << 246 + i;
  }
  EXPECT_TRUE(Is(t[10], 0, 0, 0));
  for (const PaletteEntry& e : t) EXPECT_EQ(e.Flags, kNoCollapse);
  // The middle entries spread over all colours: none is far from its nearest entry.
  for (int r = 0; r < 256; r += 15) {
    for (int g = 0; g < 256; g += 15) {
      for (int b = 0; b < 256; b += 15) {
        const PaletteEntry& e = t[NearestPaletteIndex(t, qRgb(r, g, b))];
        const int dr = e.Red - r, dg = e.Green - g, db = e.Blue - b;
        EXPECT_LE(dr * dr + dg * dg + db * db, 3 * 26 * 26) << r << "," << g << "," << b;
      }
    }
  }
}

// Mode 16 selects the fixed table and 256 the table passed in. Every other mode tried here, 0, 2
// and 2^24, selects the standard table. ColorMode records the mode in each case.
TEST_F(PaletteFacility, ApplyPaletteChoosesTheTableByMode) {
  const PaletteTable page = Filled(1, 2, 3);
  const struct {
    uint32_t mode;
    const PaletteTable& expected;
  } cases[] = {{16, Fixed16ColourTable()},
               {256, page},
               {0, StandardPaletteTable()},
               {16777216, StandardPaletteTable()},
               {2, StandardPaletteTable()}};
  for (const auto& c : cases) {
    ApplyPalette(page, c.mode);
    EXPECT_EQ(ColorMode(), c.mode);
    EXPECT_TRUE(SameAsGlobal(c.expected)) << c.mode;
  }
}

TEST_F(PaletteFacility, GlobalEntriesComeWithNoCollapseFlags) {
  ApplyPalette(Filled(9, 8, 7, 0), 256);
  PaletteTable buffer = Filled(0, 0, 0, 1);
  // The buffer starts with flags 1, and entry 100 comes back with kNoCollapse. So the flags are
  // set on the way out, not copied from the 0 given to ApplyPalette.
  GlobalPaletteEntries(buffer);
  EXPECT_TRUE(Is(buffer[100], 9, 8, 7));
}

TEST_F(PaletteFacility, RealizingReportsChangedColours) {
  // Realizes the palette once first. Re-applying colours equal to the global ones, here with flags
  // 9 against 0, then makes RealizeGlobalPalette report no change by returning false.
  RealizeGlobalPalette();
  ApplyPalette(Filled(5, 5, 5), 256);
  PaletteTable same = Filled(5, 5, 5, 9);  // flags do not count
  EXPECT_TRUE(SameAsGlobal(same));
  ApplyPalette(same, 256);
  EXPECT_FALSE(RealizeGlobalPalette());
}

TEST_F(PaletteFacility, PalettesMadeFromTablesAndCopied) {
  PaletteHandle made = CreatePaletteFrom(Filled(1, 2, 3, 0));
  ASSERT_TRUE(made);
  // The copy is a distinct handle holding the same entries; entry 255 shows that the whole table
  // was copied.
  PaletteHandle copy = CopyOfPalette(made);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy, made);
  EXPECT_TRUE(Is((*copy)[255], 1, 2, 3));
  // Without a handle the entries are the global palette's.
  PaletteTable buffer{};
  PaletteEntries(nullptr, buffer);
  EXPECT_TRUE(SameColours(buffer, StandardPaletteTable()));
  PaletteEntries(made, buffer);
  EXPECT_TRUE(Is(buffer[0], 1, 2, 3));
}

TEST_F(PaletteFacility, SameColoursComparesRedGreenAndBlueOnly) {
  PaletteTable a = Filled(1, 2, 3, 0), b = Filled(1, 2, 3, 4);
  EXPECT_TRUE(SameColours(a, b));
  for (int channel = 0; channel < 3; ++channel) {
    PaletteTable c = a;
    (channel == 0 ? c[255].Red : channel == 1 ? c[255].Green : c[255].Blue) = 99;
    EXPECT_FALSE(SameColours(a, c)) << channel;
  }
}

TEST_F(PaletteFacility, WithoutAGlobalPaletteNothingHappens) {
  // After DeleteGlobalPalette, ApplyPalette still records the mode. GlobalPaletteEntries leaves
  // the buffer as it was, CreatePaletteFrom yields a null handle, and SameAsGlobal and
  // RealizeGlobalPalette return false.
  DeleteGlobalPalette();
  ApplyPalette(Filled(1, 1, 1), 256);
  EXPECT_EQ(ColorMode(), 256u);  // the mode is still recorded
  PaletteTable buffer = Filled(7, 7, 7, kNoCollapse);
  GlobalPaletteEntries(buffer);
  EXPECT_TRUE(Is(buffer[0], 7, 7, 7));
  EXPECT_FALSE(CreatePaletteFrom(buffer));
  EXPECT_FALSE(SameAsGlobal(buffer));
  EXPECT_FALSE(RealizeGlobalPalette());
}

TEST_F(PaletteFacility, PaletteRelativeColours) {
  EXPECT_EQ(PaletteRelativeColour(qRgb(1, 2, 3)), qRgb(1, 2, 3));  // true colour: exact
  InitPalettes(8);
  // On an 8-bit display, (250, 1, 2) becomes its nearest standard entry, pure red.
  EXPECT_EQ(PaletteRelativeColour(qRgb(250, 1, 2)), qRgb(255, 0, 0));
  // Black sits at both index 0 and index 10 of the standard table; the lower index wins the tie.
  EXPECT_EQ(NearestPaletteIndex(StandardPaletteTable(), qRgb(0, 0, 0)), 0);  // first of equals
}

// A picture of every 16th red and green.
std::vector<uint8_t> ColourfulPng() {
  QImage image(16, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) image.setPixel(x, y, qRgb(x * 17, y * 17, 60));
  return testing::Encode(image, "png");
}

TEST_F(PaletteFacility, DisplaysOf16BitsAndMoreKeepThePicturesColours) {
  for (int bits : {16, 24, 32}) {
    InitPalettes(bits);
    TPMultiImage picture;
    ASSERT_TRUE(testing::Decode(picture, ".PNG", ColourfulPng()));
    EXPECT_EQ(picture.Image().pixel(3, 5), qRgb(51, 85, 60)) << bits;
    // At 16 bits or more the pixel keeps its exact colour, and no palette is attached to the
    // picture.
    EXPECT_TRUE(picture.Palette().isEmpty());
  }
}

TEST_F(PaletteFacility, PaletteDisplaysMapPicturesToTheTargetPalette) {
  InitPalettes(8);
  PaletteTable twoColours = Filled(0, 0, 0);
  twoColours[1] = {255, 255, 255, kNoCollapse};
  // The target is a 256-entry table that is all black except entry 1, which is white. On the 8-bit
  // display every decoded pixel must map to one of those two colours, dithered or not.
  SetTargetPalette(CreatePaletteFrom(twoColours));
  for (bool dither : {false, true}) {
    TPMultiImage picture;
    picture.ImageDither = dither;
    ASSERT_TRUE(testing::Decode(picture, ".PNG", ColourfulPng()));
    // The picture's palette takes the target's 256 entries, while its pixels stay RGB32.
    EXPECT_EQ(picture.Palette().size(), 256);
    EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        QRgb c = picture.Image().pixel(x, y);
        EXPECT_TRUE(c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255)) << x << "," << y;
      }
    }
  }
  // Sixteen-colour displays use the fixed sixteen colours.
  InitPalettes(4);
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".PNG", ColourfulPng()));
  EXPECT_EQ(picture.Palette().size(), 16);
  // The nearest fixed colour to pixel (15, 15), (255, 255, 60), is yellow (255, 255, 0).
  EXPECT_EQ(picture.Image().pixel(15, 15), qRgb(255, 255, 0));
}

}  // namespace
}  // namespace folvane
