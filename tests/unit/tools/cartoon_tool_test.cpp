/*
 * Tests BuildCartoonFile, which turns a PNG strip and a frame count into a 12-byte header followed
 * by the PNG bytes unchanged, or into a Problem text and no bytes at all. Encoded draws a
 * one-colour image with a single magenta pixel at its bottom left, and Le reads little-endian
 * header fields back for checking.
 */
#include "tools/cartoon_tool.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace folvane {
namespace {

using Bytes = std::string;

// The bottom-left pixel's RGB, 0xFF00FF, is the value the first test expects as build.Transparent.
Bytes Encoded(int width, int height, const char* format = "png") {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xff336699);
  image.setPixel(0, height - 1, 0xffff00ff);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes.toStdString();
}

// Reads from the highest byte down, shifting each in below the last: bytes 0C 00 00 00 at offset 2
// give 12.
uint32_t Le(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

TEST(CartoonTool, WritesTheHeaderAndThePngUnchanged) {
  const Bytes png = Encoded(40, 12);
  const CartoonBuild build = BuildCartoonFile(png, 4);
  ASSERT_EQ(build.Problem, "");
  EXPECT_EQ(build.Note, "");
  // The header holds "SN", its own length 12 at byte 2, the PNG length at byte 6 and the two-byte
  // frame count at byte 10.
  ASSERT_EQ(build.Bytes.size(), 12 + png.size());
  EXPECT_EQ(build.Bytes.substr(0, 2), "SN");
  EXPECT_EQ(Le(build.Bytes, 2, 4), 12u);
  EXPECT_EQ(Le(build.Bytes, 6, 4), png.size());
  EXPECT_EQ(Le(build.Bytes, 10, 2), 4u);
  EXPECT_EQ(build.Bytes.substr(12), png);
  EXPECT_EQ(build.Transparent, 0xFF00FFu);
}

// 10 pixels in 3 frames gives frames 3 wide, so 9 pixels are used and 1 is left over.
TEST(CartoonTool, NotesPixelsNoFrameShows) {
  const CartoonBuild build = BuildCartoonFile(Encoded(10, 5), 3);
  EXPECT_EQ(build.Problem, "");
  EXPECT_NE(build.Note.find("last 1 pixel is never shown"), std::string::npos) << build.Note;
}

struct Refusal {
  const char* what;
  Bytes strip;
  long long frames;
  const char* phrase;
};

// The frame count must be from 1 to 65535 and no more than the width (9 frames on 8 pixels fails),
// and the bytes must decode as a whole PNG.
const Refusal kRefusals[] = {
    {"no frames", Encoded(8, 2), 0, "from 1 to 65535"},
    {"negative frames", Encoded(8, 2), -3, "from 1 to 65535"},
    {"more frames than the file holds", Encoded(8, 2), 65536, "from 1 to 65535"},
    {"more frames than pixels", Encoded(8, 2), 9, "8 pixels wide"},
    {"a bitmap", Encoded(8, 2, "bmp"), 2, "not a PNG"},
    {"no bytes", Bytes{}, 2, "not a PNG"},
    {"a PNG cut short",
     [] {
       Bytes png = Encoded(8, 2);
       png.resize(png.size() / 2);
       return png;
     }(),
     2, "not a PNG"},
};

class CartoonToolRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(CartoonToolRefusalTest, SaysWhyAndMakesNothing) {
  const Refusal& r = GetParam();
  const CartoonBuild build = BuildCartoonFile(r.strip, r.frames);
  EXPECT_NE(build.Problem.find(r.phrase), std::string::npos) << build.Problem;
  EXPECT_TRUE(build.Bytes.empty());
}

// Each instance is named after its case's what field.
INSTANTIATE_TEST_SUITE_P(Strips, CartoonToolRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return testing::NameOfCase(kRefusals, info.index,
                                                      [](const Refusal& r) { return r.what; });
                         });

}  // namespace
}  // namespace folvane
