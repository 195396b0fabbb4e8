// The BMP suite's valid files against its reference renderings. Files without a rendering of their
// own show the same picture as another file's rendering.
#include <gtest/gtest.h>

#include "imaging/decode_picture.h"
#include "imaging_test_support.h"

namespace folvane {
namespace {

using testing::ImagesDir;

struct SuiteCase {
  const char* file;       // in bmpsuite/g
  const char* reference;  // in bmpsuite/html
  // The 8-bit renderings were made from colours rounded differently from the palette stored in
  // the files (42 for the stored 43, ...): they are off by one where the file is exact.
  int tolerance;
};

const SuiteCase kSuite[] = {
    {"pal1.bmp", "pal1.png", 0},
    {"pal1bg.bmp", "pal1bg.png", 0},
    {"pal1wb.bmp", "pal1.png", 0},
    {"pal4.bmp", "pal4.png", 0},
    {"pal4rle.bmp", "pal4.png", 0},
    {"pal8.bmp", "pal8.png", 1},
    {"pal8-0.bmp", "pal8.png", 1},
    {"pal8nonsquare.bmp", "pal8nonsquare-e.png", 1},
    {"pal8os2.bmp", "pal8.png", 1},
    {"pal8rle.bmp", "pal8.png", 1},
    {"pal8topdown.bmp", "pal8.png", 1},
    {"pal8v4.bmp", "pal8.png", 1},
    {"pal8v5.bmp", "pal8.png", 1},
    {"pal8w124.bmp", "pal8w124.png", 1},
    {"pal8w125.bmp", "pal8w125.png", 1},
    {"pal8w126.bmp", "pal8w126.png", 1},
    {"rgb16.bmp", "rgb16.png", 0},
    {"rgb16-565.bmp", "rgb16-565.png", 0},
    {"rgb16-565pal.bmp", "rgb16-565.png", 0},
    {"rgb24.bmp", "rgb24.png", 0},
    {"rgb24pal.bmp", "rgb24.png", 0},
    {"rgb32.bmp", "rgb24.png", 0},
    {"rgb32bf.bmp", "rgb24.png", 0},
};

class BmpSuite : public ::testing::TestWithParam<SuiteCase> {};

TEST_P(BmpSuite, MatchesItsReferenceRendering) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  const SuiteCase& c = GetParam();
  const std::string dir = ImagesDir() + "/bmpsuite/";
  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".BMP", testing::ReadBytes(dir + "g/" + c.file)));
  EXPECT_EQ(picture.Kind(), PictureKind::Bitmap);
  EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
  QImage reference = testing::LoadReference(dir + "html/" + c.reference);
  ASSERT_FALSE(reference.isNull());
  int difference = testing::MaxChannelDifference(picture.Image(), reference);
  EXPECT_GE(difference, 0) << "size " << picture.Width() << "x" << picture.Height();
  EXPECT_LE(difference, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(ValidFiles, BmpSuite, ::testing::ValuesIn(kSuite),
                         [](const ::testing::TestParamInfo<SuiteCase>& info) {
                           std::string name = info.param.file;
                           name = name.substr(0, name.size() - 4);
                           for (char& ch : name) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST(BmpSuiteFacts, PaletteFilesKeepTheirColourTable) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  TPMultiImage picture;
  ASSERT_TRUE(
      testing::Decode(picture, ".BMP", testing::ReadBytes(ImagesDir() + "/bmpsuite/g/pal8.bmp")));
  ASSERT_EQ(picture.Palette().size(), 252);
  EXPECT_EQ(picture.Palette()[6], qRgb(0, 43, 0));  // as stored (blue, green, red, 0)
  ASSERT_TRUE(
      testing::Decode(picture, ".BMP", testing::ReadBytes(ImagesDir() + "/bmpsuite/g/rgb24.bmp")));
  EXPECT_TRUE(picture.Palette().isEmpty());
}

}  // namespace
}  // namespace folvane
