// Decompression bombs and pictures at the edge of the picture limits: a picture beyond them shows
// as a missing picture whatever its format, refused from its header; one within them decodes.
#include "platform/picture_limits.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/picture_cache.h"
#include "imaging_test_support.h"
#include "store/archive.h"
#include "tests/support/case_name.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using Bytes = std::vector<uint8_t>;

void Put16(Bytes& f, size_t at, uint32_t v) {
  f[at] = static_cast<uint8_t>(v);
  f[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Put32(Bytes& f, size_t at, uint32_t v) {
  Put16(f, at, v & 0xFFFF);
  Put16(f, at + 2, v >> 16);
}

// A picture as Qt writes it, compressed where the format can be: one colour compresses to almost
// nothing, the shape of a decompression bomb.
Bytes Written(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (std::string_view(format) == "tiff") writer.setCompression(1);  // LZW
  EXPECT_TRUE(writer.write(image)) << format << " " << writer.errorString().toStdString();
  return Bytes(bytes.begin(), bytes.end());
}

// One colour, one bit a pixel: 8192 x 8192 takes 8 MB to write and a few KB as a PNG.
QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_Mono);
  image.fill(0);
  return image;
}

QImage Grey(int width, int height) {
  QImage image(width, height, QImage::Format_Grayscale8);
  image.fill(128);
  return image;
}

// An 8-bit PCX of one colour, run-length encoded.
Bytes Pcx(int width, int height) {
  Bytes f(128, 0);
  f[0] = 0x0A;
  f[1] = 5;
  f[2] = 1;
  f[3] = 8;
  Put16(f, 8, width - 1);
  Put16(f, 10, height - 1);
  f[65] = 1;
  Put16(f, 66, width);
  for (int64_t left = int64_t{width} * height; left > 0; left -= 63) {
    f.push_back(static_cast<uint8_t>(0xC0 | std::min<int64_t>(left, 63)));
    f.push_back(7);
  }
  return f;
}

// The 14-byte file header and 40-byte information header of a BMP claiming width x height at 24
// bits a pixel, followed by only a few bytes of pixels.
Bytes BmpClaiming(int32_t width, int32_t height, uint16_t bitsPerPixel = 24) {
  Bytes f(54 + 64, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<uint32_t>(f.size()));
  Put32(f, 10, 54);
  Put32(f, 14, 40);
  Put32(f, 18, static_cast<uint32_t>(width));
  Put32(f, 22, static_cast<uint32_t>(height));
  Put16(f, 26, 1);
  Put16(f, 28, bitsPerPixel);
  return f;
}

// An icon file with one image: the given bytes (a BMP without its file header, or a PNG).
Bytes Icon(const Bytes& image, uint8_t directoryWidth = 0, uint8_t directoryHeight = 0) {
  constexpr size_t kDirectory = 6 + 16;
  Bytes f(kDirectory + image.size(), 0);
  Put16(f, 2, 1);
  Put16(f, 4, 1);
  f[6] = directoryWidth;
  f[7] = directoryHeight;
  Put16(f, 10, 1);
  Put16(f, 12, 32);
  Put32(f, 14, static_cast<uint32_t>(image.size()));
  Put32(f, 18, kDirectory);
  std::copy(image.begin(), image.end(), f.begin() + kDirectory);
  return f;
}

// An icon whose bitmap claims width x height (its height counts the mask too) over a few bytes.
Bytes IconClaiming(int32_t width, int32_t height) {
  Bytes bmp = BmpClaiming(width, height * 2, 32);
  return Icon(Bytes(bmp.begin() + 14, bmp.end()));
}

struct Bomb {
  const char* what;
  const char* extension;
  std::function<Bytes()> file;
};

const Bomb kBombs[] = {
    {"PNG 8192 x 8192", ".PNG", [] { return Written(Blank(8192, 8192), "png"); }},
    {"PNG 20000 x 10", ".PNG", [] { return Written(Blank(20000, 10), "png"); }},
    {"TIFF 8192 x 8192", ".TIF", [] { return Written(Blank(8192, 8192), "tiff"); }},
    {"TIFF 20000 x 10", ".TIF", [] { return Written(Blank(20000, 10), "tiff"); }},
    {"BMP 20000 x 10", ".BMP", [] { return Written(Blank(20000, 10), "bmp"); }},
    {"JPEG 20000 x 8", ".JPG", [] { return Written(Grey(20000, 8), "jpeg"); }},
    {"PCX 8192 x 8192", ".PCX", [] { return Pcx(8192, 8192); }},
    {"PCX 20000 x 10", ".PCX", [] { return Pcx(20000, 10); }},
    {"BMP header claiming 30000 x 30000", ".BMP", [] { return BmpClaiming(30000, 30000); }},
    {"BMP header claiming 8192 x 8192", ".BMP", [] { return BmpClaiming(8192, 8192); }},
    {"BMP of 16-bit pixels claiming 30000 x 30000", ".BMP",
     [] { return BmpClaiming(30000, -30000, 16); }},
    {"icon claiming 30000 x 30000", ".ICO", [] { return IconClaiming(30000, 30000); }},
    {"icon holding a PNG of 8192 x 8192", ".ICO",
     [] { return Icon(Written(Blank(8192, 8192), "png")); }},
};

class PictureBombTest : public ::testing::TestWithParam<Bomb> {};

TEST_P(PictureBombTest, ShowsAsMissingPicture) {
  const Bomb& bomb = GetParam();
  const Bytes file = bomb.file();
  ASSERT_FALSE(file.empty());
  TPMultiImage picture;
  picture.SetPicture(PictureKind::Bitmap, Blank(2, 2));
  EXPECT_FALSE(DecodePicture(picture, bomb.extension, file.data(), file.size()));
  EXPECT_TRUE(picture.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bombs, PictureBombTest, ::testing::ValuesIn(kBombs),
                         [](const ::testing::TestParamInfo<Bomb>& info) {
                           return testing::NameOfCase(kBombs, info.index,
                                                      [](const Bomb& b) { return b.what; });
                         });

// Through the picture cache, as a page asks for it: not found, so the page draws its placeholder,
// and nothing is held.
TEST(PictureBombInArchive, IsNotFoundAndNotCached) {
  testing::TempDir dir;
  const std::string program = dir / "pub.exe";
  ArchiveWriter writer;
  writer.Add("BOMB.PNG", kKindPicture, Written(Blank(8192, 8192), "png"), 8192, 8192);
  writer.Add("SMALL.PNG", kKindPicture, Written(Blank(8, 8), "png"), 8, 8);
  ASSERT_EQ(writer.WriteTo(program), 0);
  Archive archive;
  ASSERT_EQ(archive.Open(program), 0);
  PictureCache cache({.Source = &archive});
  EXPECT_FALSE(cache.GetPicture("BOMB.PNG", nullptr, false).Found);
  EXPECT_FALSE(cache.GetPicture("bomb.png", nullptr, true).Found);
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_TRUE(cache.GetPicture("SMALL.PNG", nullptr, false).Found);
}

// The limits hold in every format exactly at their edge, and a caller can set smaller ones.
class SmallPictureLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { SetPictureLimits({.MaxSide = 64, .MaxPixels = 64 * 32}); }
  void TearDown() override { SetPictureLimits({}); }
};

TEST_F(SmallPictureLimitsTest, EveryFormatDecodesUpToTheLimitsAndNoFurther) {
  const struct {
    const char* extension;
    std::function<Bytes(int width, int height)> file;
  } formats[] = {
      {".PNG", [](int w, int h) { return Written(Grey(w, h), "png"); }},
      {".BMP", [](int w, int h) { return Written(Grey(w, h), "bmp"); }},
      {".TIF", [](int w, int h) { return Written(Grey(w, h), "tiff"); }},
      {".JPG", [](int w, int h) { return Written(Grey(w, h), "jpeg"); }},
      {".PCX", [](int w, int h) { return Pcx(w, h); }},
      {".ICO", [](int w, int h) { return Icon(Written(Grey(w, h), "png"), w, h); }},
  };
  const struct {
    int width, height;
    bool decodes;
  } sizes[] = {
      {64, 32, true}, {32, 64, true},  {1, 64, true},   {65, 1, false},
      {1, 65, false}, {64, 33, false}, {33, 64, false},
  };
  for (const auto& format : formats) {
    for (const auto& size : sizes) {
      SCOPED_TRACE(::testing::Message()
                   << format.extension << " " << size.width << " x " << size.height);
      const Bytes file = format.file(size.width, size.height);
      TPMultiImage picture;
      EXPECT_EQ(DecodePicture(picture, format.extension, file.data(), file.size()), size.decodes);
      EXPECT_EQ(picture.IsEmpty(), !size.decodes);
    }
  }
}

TEST(PictureLimits, QtAllocationLimitIsNeverNone) {
  // Qt takes an allocation limit of 0 (or a negative one) as no limit at all.
  for (int64_t pixels : {int64_t{0}, int64_t{1}, int64_t{1} << 62}) {
    EXPECT_GT(PictureLimits{.MaxPixels = pixels}.QtAllocationLimitMb(), 0) << pixels;
  }
}

}  // namespace
}  // namespace folvane
