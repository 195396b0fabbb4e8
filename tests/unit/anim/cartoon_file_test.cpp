/*
 * Checks ReadCartoon, which reads a cartoon file into one RGB32 strip of frames, a one-bit mask of
 * its transparent colour and the frame size. A file is a header, with a magic, the offset and size
 * of a PNG strip, and a frame count, that CartoonBytes puts in front of a strip made by Strip.
 * Good files must read with kCartoonOk; bad ones are patched or cut copies of GoodFile and must
 * leave an error code, a problem text and no pixels. Further tests cover the picture-size limit,
 * the exact mask, drawing through the mask and entries read from an archive.
 */
#include "anim/cartoon_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/picture_limits.h"
#include "store/archive.h"
#include "tests/support/case_name.h"
#include "tests/unit/anim/cartoon_test_support.h"

namespace folvane {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr QRgb kKey = 0xffff00ff;  // the transparent colour of the strips below
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kNearKey = 0xfffe00ff;  // one step from the key: not transparent

// A strip of width x height: frame i (of frames) is filled with a grey of 40 * (i + 1), and its
// bottom-left pixel has the key colour; the strip's bottom-left pixel is the key.
QImage Strip(int width, int height, int frames) {
  // Red stays wherever no frame is drawn, such as the spare column of a 31-wide strip split into
  // three frames of 10.
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(kRed);
  // frameWidth > 0 keeps a strip narrower than its frame count from drawing frames of no width.
  const int frameWidth = width / frames;
  for (int i = 0; i < frames && frameWidth > 0; ++i) {
    const int grey = 40 * (i + 1);
    for (int y = 0; y < height; ++y)
      for (int x = i * frameWidth; x < (i + 1) * frameWidth; ++x)
        image.setPixel(x, y, qRgb(grey, grey, grey));
    image.setPixel(i * frameWidth, height - 1, kKey);
  }
  // Set after the loop so the key is there even when no frame was drawn; the reader takes this
  // pixel as the transparent colour, as Transparent == kKey checks.
  image.setPixel(0, height - 1, kKey);
  return image;
}

using testing::CartoonBytes;
using testing::PngBytes;
using testing::PutLe;

struct GoodCase {
  const char* what;
  std::function<Bytes()> file;
  int frameCount, frameWidth, frameHeight;
};

// Frame width is the strip width over the frame count, rounded down: 30 / 3 = 10, 31 / 3 = 10, 2 /
// 5 = 0 and 2 / 65535 = 0; the frame height is the strip height. Frames of no width still read
// without error.
const GoodCase kGood[] = {
    {"three frames after the header", [] { return CartoonBytes(PngBytes(Strip(30, 10, 3)), 3); }, 3,
     10, 10},
    {"other data between header and strip",
     [] { return CartoonBytes(PngBytes(Strip(30, 10, 3)), 3, 17); }, 3, 10, 10},
    {"trailing bytes after the strip",
     [] {
       Bytes file = CartoonBytes(PngBytes(Strip(8, 4, 2)), 2);
       // Fifty zero bytes after the strip must not disturb reading.
       file.resize(file.size() + 50, 0);
       return file;
     },
     2, 4, 4},
    {"a width the frame count does not divide",
     [] { return CartoonBytes(PngBytes(Strip(31, 5, 3)), 3); }, 3, 10, 5},
    {"one frame", [] { return CartoonBytes(PngBytes(Strip(7, 6, 1)), 1); }, 1, 7, 6},
    {"a strip narrower than its frame count",
     [] { return CartoonBytes(PngBytes(Strip(2, 3, 1)), 5); }, 5, 0, 3},
    {"the most frames", [] { return CartoonBytes(PngBytes(Strip(2, 1, 1)), 65535); }, 65535, 0, 1},
};

class CartoonGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CartoonGoodTest, GivesFramesAndTheirMask) {
  const GoodCase& c = GetParam();
  const Bytes file = c.file();
  const CartoonFile cartoon = ReadCartoon(file.data(), file.size());
  ASSERT_EQ(cartoon.Error, kCartoonOk) << cartoon.Problem;
  EXPECT_EQ(cartoon.FrameCount, c.frameCount);
  EXPECT_EQ(cartoon.FrameWidth, c.frameWidth);
  EXPECT_EQ(cartoon.FrameHeight, c.frameHeight);
  // Across these cases HasPixels follows the frame width alone.
  EXPECT_EQ(cartoon.HasPixels(), c.frameWidth > 0);
  EXPECT_EQ(cartoon.Transparent, kKey);
  // Whatever the PNG holds, frames come back as RGB32 and the mask as one bit per pixel over the
  // whole strip.
  EXPECT_EQ(cartoon.Frames.format(), QImage::Format_RGB32);
  EXPECT_EQ(cartoon.Mask.format(), QImage::Format_Mono);
  EXPECT_EQ(cartoon.Mask.size(), cartoon.Frames.size());
}

INSTANTIATE_TEST_SUITE_P(Files, CartoonGoodTest, ::testing::ValuesIn(kGood),
                         [](const ::testing::TestParamInfo<GoodCase>& info) {
                           // Each case's description becomes the name of its test.
                           return testing::NameOfCase(kGood, info.index,
                                                      [](const GoodCase& c) { return c.what; });
                         });

struct BadCase {
  const char* what;
  std::function<Bytes()> file;
  int error;
};

// file is taken by value, so the shared GoodFile stays as it is; size bytes at offset at are
// overwritten with value.
Bytes Patched(Bytes file, size_t at, uint64_t value, int size) {
  PutLe(file, at, value, size);
  return file;
}

const Bytes& GoodFile() {
  // Built once on first use and shared by all bad cases.
  static const Bytes file = CartoonBytes(PngBytes(Strip(30, 10, 3)), 3);
  return file;
}

// The header fields are patched at offset 0 (magic, 2 bytes), 2 (strip offset, 4), 6 (strip size,
// 4) and 10 (frame count, 2), so 11 bytes are too few. Only a wrong magic or a missing header
// gives kCartoonNotACartoon. For the 4 GB case 0xFFFFFFF0 + 0x20 = 0x100000010, which a 32-bit sum
// would wrap to 0x10.
const BadCase kBad[] = {
    {"no bytes", [] { return Bytes{}; }, kCartoonUndecodable},
    {"one byte of the magic", [] { return Bytes{'S'}; }, kCartoonUndecodable},
    {"another magic", [] { return Patched(GoodFile(), 0, 'N' | 'S' << 8, 2); },
     kCartoonNotACartoon},
    {"a picture without header", [] { return PngBytes(Strip(30, 10, 3)); }, kCartoonNotACartoon},
    {"a header cut short", [] { return Bytes(GoodFile().begin(), GoodFile().begin() + 11); },
     kCartoonUndecodable},
    {"no frames", [] { return Patched(GoodFile(), 10, 0, 2); }, kCartoonUndecodable},
    {"the strip cut short", [] { return Bytes(GoodFile().begin(), GoodFile().end() - 1); },
     kCartoonUndecodable},
    {"an offset past the end", [] { return Patched(GoodFile(), 2, GoodFile().size() + 1, 4); },
     kCartoonUndecodable},
    {"offset and size past 4 GB together",
     [] { return Patched(Patched(GoodFile(), 2, 0xFFFFFFF0u, 4), 6, 0x20, 4); },
     kCartoonUndecodable},
    {"the largest size", [] { return Patched(GoodFile(), 6, 0xFFFFFFFFu, 4); },
     kCartoonUndecodable},
    {"an empty strip", [] { return Patched(GoodFile(), 6, 0, 4); }, kCartoonUndecodable},
    {"the offset at the header", [] { return Patched(GoodFile(), 2, 0, 4); }, kCartoonUndecodable},
    {"a bitmap strip",
     [] {
       QByteArray bytes;
       QBuffer buffer(&bytes);
       buffer.open(QIODevice::WriteOnly);
       // Refused although the strip is a readable picture, because it is not PNG.
       Strip(30, 10, 3).save(&buffer, "bmp");
       return CartoonBytes(Bytes(bytes.begin(), bytes.end()), 3);
     },
     kCartoonUndecodable},
    {"a damaged strip",
     [] {
       Bytes file = GoodFile();
       // The first 40 bytes stay as they were; every third byte after them is flipped with 0x5A.
       for (size_t i = 40; i < file.size(); i += 3) file[i] ^= 0x5A;
       return file;
     },
     kCartoonUndecodable},
};

class CartoonBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CartoonBadTest, DrawsNothing) {
  const BadCase& c = GetParam();
  const Bytes file = c.file();
  const CartoonFile cartoon = ReadCartoon(file.data(), file.size());
  EXPECT_EQ(cartoon.Error, c.error);
  // Every failure must also explain itself in Problem.
  EXPECT_FALSE(cartoon.Problem.empty());
  EXPECT_FALSE(cartoon.HasPixels());
  EXPECT_TRUE(cartoon.Frames.isNull());
}

INSTANTIATE_TEST_SUITE_P(Files, CartoonBadTest, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& info) {
                           return testing::NameOfCase(kBad, info.index,
                                                      [](const BadCase& c) { return c.what; });
                         });

TEST(CartoonFile, StripBeyondThePictureLimitsIsRefused) {
  const Bytes file = CartoonBytes(PngBytes(Strip(40, 40, 4)), 4);
  PictureLimits small;
  // 40 * 40 - 1 = 1599, one pixel short of the strip's 1600, so the whole strip must fit the
  // limit.
  small.MaxPixels = 40 * 40 - 1;
  SetPictureLimits(small);
  const CartoonFile cartoon = ReadCartoon(file.data(), file.size());
  // Limits are global, so they go back to the defaults straight away for later tests.
  SetPictureLimits(PictureLimits{});
  EXPECT_EQ(cartoon.Error, kCartoonUndecodable);
}

TEST(CartoonFile, MaskMarksExactlyTheTransparentColour) {
  QImage strip = Strip(6, 2, 2);
  // With 6 / 2 = 3, the second frame spans x 3 to 5; the key and the near key sit side by side in
  // it.
  strip.setPixel(4, 0, kKey);
  strip.setPixel(5, 0, kNearKey);
  const Bytes file = CartoonBytes(PngBytes(strip), 2);
  const CartoonFile cartoon = ReadCartoon(file.data(), file.size());
  ASSERT_EQ(cartoon.Error, kCartoonOk);
  for (int y = 0; y < strip.height(); ++y)
    for (int x = 0; x < strip.width(); ++x)
      EXPECT_EQ(cartoon.Mask.pixelIndex(x, y), strip.pixel(x, y) == kKey ? 1 : 0) << x << "," << y;
}

// The player draws a frame by XOR with the frame, AND with the mask, XOR again: the background
// must show exactly where the frame has the transparent colour.
TEST(CartoonFile, FrameDrawnThroughTheMaskKeepsTheBackground) {
  const Bytes file = CartoonBytes(PngBytes(Strip(30, 10, 3)), 3);
  const CartoonFile cartoon = ReadCartoon(file.data(), file.size());
  ASSERT_TRUE(cartoon.HasPixels());
  constexpr QRgb kBackground = 0xff123456;
  QImage work(cartoon.FrameWidth, cartoon.FrameHeight, QImage::Format_RGB32);
  work.fill(kBackground);
  Canvas canvas(work);
  // A one-bit source maps index 0 to the text colour and 1 to the background colour, so opaque
  // pixels AND with black and transparent ones with white: opaque gives ((B ^ F) & 0) ^ F = F,
  // transparent ((B ^ F) & ~0) ^ F = B.
  canvas.SetTextColor(kBlack);
  canvas.SetBkColor(kWhite);
  // left = w picks the second frame, x 10 to 19 of the 30-wide strip.
  const int w = cartoon.FrameWidth, h = cartoon.FrameHeight, left = 1 * w;
  canvas.BitBlt(0, 0, w, h, &cartoon.Frames, left, 0, SRCINVERT);
  canvas.BitBlt(0, 0, w, h, &cartoon.Mask, left, 0, SRCAND);
  canvas.BitBlt(0, 0, w, h, &cartoon.Frames, left, 0, SRCINVERT);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const QRgb frame = cartoon.Frames.pixel(left + x, y);
      EXPECT_EQ(work.pixel(x, y), frame == kKey ? kBackground : frame) << x << "," << y;
    }
  // The frame's bottom-left pixel has the key colour, so the background shows there.
  EXPECT_EQ(work.pixel(0, h - 1), kBackground);
  // The second frame's grey is 40 * 2 = 80.
  EXPECT_EQ(work.pixel(1, 0), qRgb(80, 80, 80));
}

TEST(CartoonFile, EntriesAreReadFromTheArchive) {
  // mkdtemp fills in the X characters of pattern in place, so pattern then names the folder
  // removed at the end.
  char pattern[] = "/tmp/folvane_cartoon_test.XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string program = std::string(pattern) + "/program";
  ArchiveWriter writer(Bytes(64, 'M'));
  writer.Add("WALK.CAR", kKindCartoon, GoodFile());
  ASSERT_EQ(writer.WriteTo(program), 0);
  Archive archive;
  ASSERT_EQ(archive.Open(program), 0);
  // Entry names match ignoring letter case.
  EXPECT_EQ(ReadCartoonEntry(archive, "walk.car").FrameWidth, 10);
  // A name missing from the archive gives kCartoonNotFound rather than an undecoding error.
  EXPECT_EQ(ReadCartoonEntry(archive, "RUN.CAR").Error, kCartoonNotFound);
  archive.Close();
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace folvane
