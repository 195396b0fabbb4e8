// Our FLIC decoder against Pillow's, frame by frame and pixel by pixel, on files made by other
// programs; and every damaged file of the outside test data decoded to its end.
//
// Pillow differs from the player in two documented ways, which the comparison allows for:
// 64-level colour maps become c x 4 in Pillow and c x 4 + 3 here, and Pillow keeps the colours
// of the first frame while the player follows later colour maps; pixels whose colour a later
// map changed are compared by their colour index only.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/flic_decoder.h"
#include "anim/flic_image.h"
#include "flic_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/outside_test_data.h"

namespace folvane {
namespace {

using testing::DecodeAll;
using testing::ReadFileBytes;

std::string FlicDir() {
  return testing::OutsideTestDataDir() + "/flic";
}

struct PillowCase {
  const char* file;
  bool sixtyFourLevels;  // its colour maps are 64-level ones
};

const PillowCase kFiles[] = {
    {"a.fli", true},
    {"2422.flc", false},
    {"hopper.fli", false},
    {"hopper_palette_chunk_second.fli", false},
};

void ExpectSameAsPillow(const std::string& path, bool sixtyFourLevels) {
  FlicDecoder decoder;
  ASSERT_TRUE(decoder.Open(ReadFileBytes(path))) << path;
  const std::string command =
      testing::Python() + " '" + testing::SupportDir() + "/dump_flic_frames.py' '" + path + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pillow(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pillow) << command;
  int width = 0, height = 0, frames = 0;
  ASSERT_EQ(std::fscanf(pillow.get(), "%d %d %d", &width, &height, &frames), 3);
  ASSERT_EQ(std::fgetc(pillow.get()), '\n');
  ASSERT_EQ(width, decoder.Header().width);
  ASSERT_EQ(height, decoder.Header().height);
  ASSERT_EQ(frames, decoder.Header().frames);

  const size_t pixels = size_t(width) * height;
  std::vector<uint8_t> indexes(pixels), rgb(pixels * 3);
  FlicColours firstColours{};
  const uint32_t adjust = sixtyFourLevels ? 0x030303 : 0;
  int recoloured = 0;
  for (int f = 0; f < frames; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_EQ(std::fread(indexes.data(), 1, pixels, pillow.get()), pixels);
    ASSERT_EQ(std::fread(rgb.data(), 1, rgb.size(), pillow.get()), rgb.size());
    const FlicFrame frame = decoder.DecodeNextFrame();
    ASSERT_EQ(frame.status, FlicFrame::kDecoded);
    if (f == 0) firstColours = decoder.Colours();
    ASSERT_EQ(std::vector<uint8_t>(decoder.Pixels(), decoder.Pixels() + pixels), indexes);
    const QImage ours = FlicFrameImage(decoder);
    int differing = 0;
    for (size_t i = 0; i < pixels; ++i) {
      const uint8_t index = indexes[i];
      if (decoder.Colours()[index] != firstColours[index]) {
        ++recoloured;
        continue;
      }
      const uint32_t theirs =
          0xFF000000u | (((rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2]) + adjust);
      if (ours.pixel(int(i % width), int(i / width)) != theirs) ++differing;
    }
    ASSERT_EQ(differing, 0);
  }
  EXPECT_EQ(decoder.DecodeNextFrame().status, FlicFrame::kEnd) << "the ring frame is never read";
  if (recoloured > 0)
    std::printf("%s: %d pixels of later colour maps compared by index only\n", path.c_str(),
                recoloured);
}

class FlicAgainstPillow : public ::testing::TestWithParam<PillowCase> {};

TEST_P(FlicAgainstPillow, EveryFrameMatches) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  ExpectSameAsPillow(FlicDir() + "/" + GetParam().file, GetParam().sixtyFourLevels);
}

INSTANTIATE_TEST_SUITE_P(, FlicAgainstPillow, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<PillowCase>& info) {
                           return testing::CaseName(info.param.file);
                         });

// Our writer's animations, which the sample tour and the tests use, read alike in both.
TEST(FlicWriter, AnimationsReadAlikeInPillow) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto made =
      testing::MakeFlics({{"ball.fli", "m.animation(m.demo_frames(), 64, 48)"},
                          {"ball.flc", "m.animation(m.demo_frames(), 64, 48, flc=True)"}});
  for (const auto& [name, bytes] : made) {
    SCOPED_TRACE(name);
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ExpectSameAsPillow(path, name.ends_with(".fli"));
  }
}

TEST(FlicKnownFiles, HeaderFactsAndColours) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  FlicDecoder fli;
  ASSERT_TRUE(fli.Open(ReadFileBytes(FlicDir() + "/a.fli")));
  EXPECT_EQ(fli.Header().magic, kFliMagic);
  EXPECT_EQ(fli.Header().width, 320);
  EXPECT_EQ(fli.Header().height, 200);
  EXPECT_EQ(fli.Header().frames, 384);
  // Speed 5: 5 x 15 ms, where 1/70 s units would give 71 ms.
  EXPECT_EQ(fli.Header().frameTimeMs, 75u);
  EXPECT_EQ(fli.Header().firstFrame, 128u);

  FlicDecoder flc;
  ASSERT_TRUE(flc.Open(ReadFileBytes(FlicDir() + "/2422.flc")));
  EXPECT_EQ(flc.Header().magic, kFlcMagic);
  EXPECT_EQ(flc.Header().width, 320);
  EXPECT_EQ(flc.Header().height, 200);
  EXPECT_EQ(flc.Header().frameTimeMs, 171u);
  EXPECT_GT(flc.Header().firstFrame, 128u) << "a chunk before the first frame";
  flc.DecodeNextFrame();
  EXPECT_EQ(flc.Colours()[1], 0xFFFFFFFFu);
  EXPECT_EQ(flc.Colours()[127], 0xFFCCCC0Cu);
  EXPECT_EQ(flc.Colours()[255], 0xFFFC0000u);
}

TEST(FlicDamagedFiles, DecodeToTheirEnd) {
  FOLVANE_NEED_OUTSIDE_TEST_DATA();
  int opened = 0, files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(FlicDir() + "/malformed")) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (name.ends_with("_notes") || name.ends_with("_reproducing")) continue;
    SCOPED_TRACE(name);
    ++files;
    FlicDecoder decoder;
    if (!decoder.Open(ReadFileBytes(entry.path().string()))) continue;
    ++opened;
    const size_t first = DecodeAll(decoder).size();
    EXPECT_LE(first, size_t(decoder.Header().frames));
    decoder.Rewind();
    EXPECT_EQ(DecodeAll(decoder).size(), first) << "a replay reads the same frames";
    EXPECT_FALSE(FlicFrameImage(decoder).isNull());
  }
  EXPECT_GT(files, 0);
  std::printf("damaged files: %d, %d of them open\n", files, opened);
}

}  // namespace
}  // namespace folvane
