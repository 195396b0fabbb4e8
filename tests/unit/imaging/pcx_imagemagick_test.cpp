// PCX files written by ImageMagick's encoder against ImageMagick's own PNG conversion of them.
// The pairs are made at test time (scripts/install-deps installs ImageMagick).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "imaging/decode_picture.h"
#include "imaging_test_support.h"

namespace folvane {
namespace {

struct EncoderCase {
  const char* name;
  const char* options;  // turn the source picture into the kind of PCX file wanted
  int bitsPerPixel;
  int planes;
  // ImageMagick 6.9 writes and reads 1-bit PCX files with 1 as black, the opposite of the
  // format's convention (Paintbrush, Pillow, GIMP: 0 black, 1 white); its rendering of such a
  // file is the negative of ours. pil184.pcx shows which is right.
  bool negative = false;
};

// ImageMagick writes 1-bit, 8-bit palette, 24-bit and 32-bit PCX files only.
const EncoderCase kCases[] = {
    {"OneBit", "-remap pattern:gray50", 1, 1, true},  // dithered to black and white
    {"SixteenColours", "-colors 16", 8, 1},
    {"TwoHundredColours", "-colors 200", 8, 1},
    {"TrueColour", "-type TrueColor", 8, 3},
    {"TrueColourWithAlpha", "-alpha set -channel A -evaluate set 60% +channel", 8, 4},
};

std::string ConvertProgram() {
  // The real program rather than any wrapper placed before it on the PATH.
  return std::filesystem::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
}

class ImageMagickPcx : public ::testing::TestWithParam<EncoderCase> {};

TEST_P(ImageMagickPcx, DecodesLikeImageMagick) {
  const EncoderCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string pcx = dir.filePath("picture.pcx").toStdString();
  const std::string png = dir.filePath("picture.png").toStdString();
  // An odd width gives odd bytes per line; the plasma makes photo-like colours.
  const std::string make = ConvertProgram() + " -seed 7 -size 61x23 plasma:fractal " + c.options +
                           " " + pcx + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << make;
  ASSERT_EQ(std::system((ConvertProgram() + " " + pcx + " " + png).c_str()), 0);

  std::vector<uint8_t> bytes = testing::ReadBytes(pcx);
  ASSERT_GT(bytes.size(), 128u);
  ASSERT_EQ(bytes[3], c.bitsPerPixel);
  ASSERT_EQ(bytes[65], c.planes);

  TPMultiImage picture;
  ASSERT_TRUE(testing::Decode(picture, ".PCX", bytes));
  EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
  EXPECT_EQ(picture.Palette().isEmpty(), c.planes > 1);
  QImage reference = testing::LoadReference(png);
  if (c.negative) reference.invertPixels();
  EXPECT_EQ(testing::MaxChannelDifference(picture.Image(), reference), 0);
}

INSTANTIATE_TEST_SUITE_P(EncoderKinds, ImageMagickPcx, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EncoderCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace folvane
