// Our PCX decoder: the known facts of third-party files and hand-made files for the cases that
// matter (planes, palettes, strides, runs, truncation, oversized headers).
#include "imaging/pcx_decoder.h"

#include <gtest/gtest.h>

#include <array>

#include "imaging_test_support.h"

namespace folvane {
namespace {

using testing::ImagesDir;
using testing::ReadBytes;

// The header fields MakePcx writes. The defaults give a 1 × 1 file of 8 bits in one plane, version
// 5, run-length encoded, one byte a line; each case sets only the fields it changes.
struct PcxLayout {
  int width = 1, height = 1, bitsPerPixel = 8, planes = 1, bytesPerLine = 1;
  int xmin = 0, ymin = 0;
  uint8_t version = 5;
  bool rle = true;
  std::array<uint8_t, 48> palette16{};  // the header's 16 colours
};

// A PCX file: the header, the scan-line bytes as given (already encoded or raw) and a tail.
std::vector<uint8_t> MakePcx(const PcxLayout& s, const std::vector<uint8_t>& data,
                             const std::vector<uint8_t>& tail = {}) {
  // The header is a fixed 128 bytes; the scan-line bytes start at offset 128 and the tail follows
  // them.
  constexpr size_t kHeader = 128;
  std::vector<uint8_t> f(kHeader + data.size() + tail.size(), 0);
  auto put16 = [&](int at, int v) {
    f[at] = static_cast<uint8_t>(v);
    f[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  // 0x0A marks a PCX file. Byte 2 is 1 for run-length encoding and 0 for raw data.
  f[0] = 0x0A;
  f[1] = s.version;
  f[2] = s.rle ? 1 : 0;
  f[3] = static_cast<uint8_t>(s.bitsPerPixel);
  put16(4, s.xmin);
  put16(6, s.ymin);
  // The far corner is inclusive: a width of 3 at xmin 100 stores 102.
  put16(8, s.xmin + s.width - 1);
  put16(10, s.ymin + s.height - 1);
  std::copy(s.palette16.begin(), s.palette16.end(), f.begin() + 16);
  f[65] = static_cast<uint8_t>(s.planes);
  // bytesPerLine counts one plane of one line, so each line takes planes × bytesPerLine bytes once
  // decoded.
  put16(66, s.bytesPerLine);
  std::copy(data.begin(), data.end(), f.begin() + kHeader);
  std::copy(tail.begin(), tail.end(), f.begin() + static_cast<ptrdiff_t>(kHeader + data.size()));
  return f;
}

// Returns a copy with one byte overwritten, for spoiling an otherwise valid file.
std::vector<uint8_t> Patched(std::vector<uint8_t> file, size_t at, uint8_t value) {
  file[at] = value;
  return file;
}

// The 0x0C marker and a palette whose entry i is (i, 255 - i, 7).
std::vector<uint8_t> Palette256() {
  // The 0x0C marker and then 768 colour bytes; entry 200, for example, is (200, 55, 7).
  std::vector<uint8_t> tail = {0x0C};
  for (int i = 0; i < 256; ++i) tail.insert(tail.end(), {uint8_t(i), uint8_t(255 - i), 7});
  return tail;
}

TEST(PcxFiles, Pil184HasAnOffsetOriginAndOnlyBlackAndWhite) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  QImage image;
  std::vector<uint8_t> bytes = ReadBytes(ImagesDir() + "/pil184.pcx");
  ASSERT_TRUE(DecodePcx(bytes.data(), bytes.size(), image));
  EXPECT_EQ(image.size(), QSize(447, 144));
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  int black = 0, white = 0, other = 0;
  for (int y = 0; y < rgb.height(); ++y) {
    for (int x = 0; x < rgb.width(); ++x) {
      QRgb c = rgb.pixel(x, y);
      black += c == qRgb(0, 0, 0);
      white += c == qRgb(255, 255, 255);
      other += c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255);
    }
  }
  // Every pixel must be pure black or pure white.
  EXPECT_EQ(other, 0);
  // A signature in black ink on white paper: set bits are white.
  EXPECT_GT(black, 0);
  // White must outnumber black more than four to one.
  EXPECT_GT(white, 4 * black);
}

TEST(PcxFiles, OddStrideIsRead) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  QImage image;
  std::vector<uint8_t> bytes = ReadBytes(ImagesDir() + "/odd_stride.pcx");
  ASSERT_TRUE(DecodePcx(bytes.data(), bytes.size(), image));
  EXPECT_EQ(image.size(), QSize(371, 150));
  EXPECT_EQ(image.colorCount(), 256);
}

TEST(PcxFiles, FourPlanesGiveAnIndexIntoTheHeaderPalette) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  QImage image;
  std::vector<uint8_t> bytes = ReadBytes(ImagesDir() + "/p_4_planes.pcx");
  ASSERT_TRUE(DecodePcx(bytes.data(), bytes.size(), image));
  // The first pixel's four plane bits make index 3, which the header palette maps to red.
  EXPECT_EQ(image.pixelIndex(0, 0), 3);
  EXPECT_EQ(image.colorCount(), 16);
  EXPECT_EQ(image.color(3), qRgb(255, 0, 0));
}

TEST(PcxFiles, MalformedFilesFailCleanly) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  for (const char* file : {"ossfuzz-4836216264589312.pcx", "01r_00.pcx"}) {
    QImage image;
    std::vector<uint8_t> bytes = ReadBytes(ImagesDir() + "/" + file);
    ASSERT_FALSE(bytes.empty());
    // Each file must be refused and must leave the image null.
    EXPECT_FALSE(DecodePcx(bytes.data(), bytes.size(), image)) << file;
    EXPECT_TRUE(image.isNull());
  }
}

TEST(PcxDecoder, PaletteFormats) {
  // Only the first four colours are non-zero; the remaining 36 bytes are zero.
  const std::array<uint8_t, 48> ega = {0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  const struct {
    const char* what;
    PcxLayout layout;
    std::vector<uint8_t> data, tail;
    std::vector<int> indices;  // the first row
    int colours;
  } cases[] = {
      {"8 bits, palette at the end",
       {.width = 3, .bytesPerLine = 4},
       {0xC3, 9, 0},  // a run of three 9s, then the padding byte
       Palette256(),
       {9, 9, 9},
       256},
      {"8 bits, uncompressed",
       {.width = 3, .bytesPerLine = 4, .rle = false},
       {1, 2, 3, 0},
       Palette256(),
       {1, 2, 3},
       256},
      {"4 bits in one plane",
       {.width = 3, .bitsPerPixel = 4, .bytesPerLine = 2, .palette16 = ega},
       {0x12, 0x30},
       {},
       {1, 2, 3},
       16},
      {"2 bits in one plane",
       {.width = 5, .bitsPerPixel = 2, .bytesPerLine = 2, .palette16 = ega},
       {0x1B, 0x80},
       {},
       {0, 1, 2, 3, 2},
       4},
      {"1 bit in two planes",
       {.width = 4, .bitsPerPixel = 1, .planes = 2, .bytesPerLine = 2, .palette16 = ega},
       {0x50, 0, 0x30, 0},  // plane 0 then plane 1
       {},
       {0, 1, 2, 3},
       4},
      {"1 bit in four planes, lines wider than needed",
       {.width = 9,
        .bitsPerPixel = 1,
        .planes = 4,
        .bytesPerLine = 4,
        .rle = false,
        .palette16 = ega},
       {0xFF, 0x80, 9, 9, 0, 0, 9, 9, 0xFF, 0x80, 9, 9, 0, 0, 9, 9},  // raw
       {},
       {5, 5, 5, 5, 5, 5, 5, 5, 5},
       16},
      {"a run of zero writes nothing",
       {.width = 2, .bytesPerLine = 2},
       {0xC0, 77, 0xC1, 4, 0xC1, 5},
       Palette256(),
       {4, 5},
       256},
  };
  // Worked rows: one 4-bit plane splits into nibbles, so 0x12 0x30 give 1, 2, 3. Two bits a pixel
  // split 0x1B into 0, 1, 2, 3 and 0x80 into 2. With 1-bit planes, plane p adds 2^p, so 0x50 and
  // 0x30 give 0, 1, 2, 3. With four planes, 0xFF 0x80 in planes 0 and 2 make all nine pixels 1 + 4
  // = 5; the 9s are padding beyond the two bytes nine pixels need.
  for (const auto& c : cases) {
    std::vector<uint8_t> file = MakePcx(c.layout, c.data, c.tail);
    QImage image;
    ASSERT_TRUE(DecodePcx(file.data(), file.size(), image)) << c.what;
    EXPECT_EQ(image.format(), QImage::Format_Indexed8) << c.what;
    // The colour count follows bits × planes: 2 bits give 4 colours, 4 bits give 16 and 8 bits
    // give 256. A run count of zero (0xC0) consumes its value byte but writes nothing, so 77 never
    // shows.
    EXPECT_EQ(image.colorCount(), c.colours) << c.what;
    for (int x = 0; x < static_cast<int>(c.indices.size()); ++x) {
      EXPECT_EQ(image.pixelIndex(x, 0), c.indices[x]) << c.what << " x=" << x;
    }
  }
}

TEST(PcxDecoder, ColourTables) {
  QImage image;
  // 0xC2 repeats 200 across both bytes of the line, and index 200 in Palette256 is (200, 55, 7).
  std::vector<uint8_t> file = MakePcx({.bytesPerLine = 2}, {0xC2, 200}, Palette256());
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  EXPECT_EQ(image.pixel(0, 0), qRgb(200, 55, 7));

  // Without the 0x0C tail, index 200 comes out as the grey (200, 200, 200).
  file = MakePcx({.bytesPerLine = 2}, {0xC2, 200});  // no palette at the end: greys
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  EXPECT_EQ(image.pixel(0, 0), qRgb(200, 200, 200));

  // A monochrome picture is black on white whatever its header palette says.
  file = MakePcx({.width = 2, .bitsPerPixel = 1, .bytesPerLine = 2, .palette16 = {9, 9, 9, 9}},
                 {0x40, 0});
  // 0x40 sets only the second pixel's bit. A clear bit is black and a set bit white, whatever the
  // header's 9s say.
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(1, 0), qRgb(255, 255, 255));

  // Version 3 files carry no palette: the default 16 colours.
  file = MakePcx({.bitsPerPixel = 4, .bytesPerLine = 2, .version = 3}, {0xC2, 0xF0});
  // The high nibble of 0xF0 gives the first pixel index 15, which is white in the default table.
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(PcxDecoder, ThreeAndFourPlanesAreTrueColour) {
  const struct {
    int planes;
    std::vector<uint8_t> data;  // two lines of two pixels
    QRgb secondPixel;
  } cases[] = {
      // The run of two 40s ends the first line's blue plane and starts the second line.
      {3, {10, 11, 20, 21, 30, 0xC2, 40, 41, 50, 51, 60, 61}, qRgb(11, 21, 40)},
      {4, {10, 11, 20, 21, 30, 31, 0xC2, 99, 40, 41, 50, 51, 60, 61, 0xC2, 99}, qRgb(11, 21, 31)},
  };
  // Each line holds plane 0 (red), then plane 1 (green), then plane 2 (blue), two bytes each. A
  // fourth plane is read but takes no part in the colour, as pixel (1, 0) is (11, 21, 31) with the
  // 99s skipped.
  for (const auto& c : cases) {
    QImage image;
    std::vector<uint8_t> file =
        MakePcx({.width = 2, .height = 2, .planes = c.planes, .bytesPerLine = 2}, c.data);
    ASSERT_TRUE(DecodePcx(file.data(), file.size(), image)) << c.planes;
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.pixel(1, 0), c.secondPixel);
    // The run that crosses the line boundary must also supply the second line's first red byte.
    EXPECT_EQ(image.pixel(0, 1), qRgb(40, 50, 60));
  }
}

TEST(PcxDecoder, OffsetOriginGivesTheBoxSize) {
  QImage image;
  std::vector<uint8_t> file =
      MakePcx({.width = 3, .height = 2, .bytesPerLine = 4, .xmin = 100, .ymin = 7}, {0xC8, 1},
              Palette256());
  // The size comes from the window alone: 3 × 2, not 103 × 9. The run 0xC8 gives 8 bytes, two
  // lines of 4.
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  EXPECT_EQ(image.size(), QSize(3, 2));
}

TEST(PcxDecoder, RefusesMalformedHeaders) {
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"empty", {}},
      {"header only half there", std::vector<uint8_t>(64, 0x0A)},
      {"not a PCX file", Patched(MakePcx({.bytesPerLine = 2}, {1, 2}), 0, 0x0B)},
      {"lines shorter than the width", MakePcx({.width = 9, .bytesPerLine = 8}, {0xC9, 1})},
      {"no bytes per line", MakePcx({.bytesPerLine = 0}, {1})},
      {"8 bits in two planes", MakePcx({.planes = 2, .bytesPerLine = 2}, {0xC4, 1})},
      {"3 bits a pixel", MakePcx({.bitsPerPixel = 3, .bytesPerLine = 2}, {0xC2, 1})},
      {"2 bits in three planes",
       MakePcx({.bitsPerPixel = 2, .planes = 3, .bytesPerLine = 2}, {0xC6, 1})},
      {"unknown encoding", Patched(MakePcx({.bytesPerLine = 2}, {0xC2, 1}), 2, 2)},
      {"version 6", Patched(MakePcx({.bytesPerLine = 2}, {0xC2, 1}), 1, 6)},
      {"no planes", MakePcx({.planes = 0, .bytesPerLine = 2}, {0xC2, 1})},
  };
  // Each header is refused. For example, a width of 9 with 8 bits a pixel needs 9 bytes a line,
  // more than the 8 given.
  for (const auto& c : cases) {
    QImage image;
    EXPECT_FALSE(DecodePcx(c.file.data(), c.file.size(), image)) << c.what;
  }
}

TEST(PcxDecoder, RefusesHugePicturesBeforeAllocating) {
  // 60,000 x 60,000 pixels of a single run each line would take gigabytes.
  std::vector<uint8_t> file =
      MakePcx({.width = 60000, .height = 60000, .bytesPerLine = 60000}, {0xFF, 0});
  QImage image;
  // 60,000 × 60,000 is 3.6 billion pixels.
  EXPECT_FALSE(DecodePcx(file.data(), file.size(), image));
  // The limit is the decoder's parameter.
  file = MakePcx({.width = 4, .height = 4, .bytesPerLine = 4}, {0xD0, 1}, Palette256());
  // A 4 × 4 picture has 16 pixels: a limit of 15 refuses it and 16 accepts it, so a picture
  // exactly at the limit passes.
  EXPECT_FALSE(DecodePcx(file.data(), file.size(), image, 15));
  EXPECT_TRUE(DecodePcx(file.data(), file.size(), image, 16));
}

TEST(PcxDecoder, RefusesHeadersClaimingMoreThanTheDataHolds) {
  // Within the picture limits, but a run gives at most 63 bytes for two: 16,384 lines of 2,048
  // bytes need at least 1,065 bytes of runs, raw data a byte for a byte.
  const PcxLayout big = {.width = 2048, .height = 16384, .bytesPerLine = 2048};
  PcxLayout raw = big;
  raw.rle = false;
  const struct {
    const char* what;
    std::vector<uint8_t> file;
  } cases[] = {
      {"two runs", MakePcx(big, {0xFF, 1, 0xFF, 1})},
      {"a thousand runs", MakePcx(big, std::vector<uint8_t>(1000, 0xFF))},
      {"raw data a line long", MakePcx(raw, std::vector<uint8_t>(2048, 1))},
      {"three planes of two runs",
       MakePcx({.width = 2048, .height = 16384, .planes = 3, .bytesPerLine = 2048},
               {0xFF, 1, 0xFF, 1})},
  };
  for (const auto& c : cases) {
    QImage image;
    // Each case must fail and leave the image null.
    EXPECT_FALSE(DecodePcx(c.file.data(), c.file.size(), image)) << c.what;
    EXPECT_TRUE(image.isNull()) << c.what;
  }
}

TEST(PcxDecoder, TruncatedDataFails) {
  const PcxLayout layout = {.width = 4, .height = 4, .bytesPerLine = 4};
  // 0xD0 is a run of 16: exactly four lines of four bytes.
  const std::vector<uint8_t> whole = {0xD0, 1};  // one run of 16
  std::vector<uint8_t> file = MakePcx(layout, whole);
  QImage image;
  ASSERT_TRUE(DecodePcx(file.data(), file.size(), image));
  for (size_t cut = 1; cut <= whole.size(); ++cut) {
    // A cut of 1 drops the value byte, leaving a run count with nothing to repeat; a cut of 2
    // drops the whole run.
    std::vector<uint8_t> shorter(file.begin(), file.end() - cut);
    EXPECT_FALSE(DecodePcx(shorter.data(), shorter.size(), image)) << cut;
  }
  // Runs that stop short of the last line, and raw data one byte short.
  file = MakePcx(layout, {0xCF, 1});
  EXPECT_FALSE(DecodePcx(file.data(), file.size(), image));
  PcxLayout raw = layout;
  raw.rle = false;
  file = MakePcx(raw, std::vector<uint8_t>(15, 1));
  EXPECT_FALSE(DecodePcx(file.data(), file.size(), image));
}

}  // namespace
}  // namespace folvane
