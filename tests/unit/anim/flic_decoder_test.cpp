// The FLIC decoder on files made by our own writer: the header rules, each chunk kind, the
// out-of-step chunk, and damaged files (sizes of 0 or past the end, impossible dimensions,
// deltas writing outside the frame).
#include "anim/flic_decoder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "anim/flic_image.h"
#include "flic_test_support.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

using testing::DecodeAll;
using testing::MakeFlics;

// An expected palette entry: the index into decoder.Colours() and the ARGB value it must hold
// after the last frame.
struct Colour {
  int index;
  uint32_t argb;
};

// One row of kCases. The defaults let a row for a file that fails to open give only its name, its
// file and false.
struct DecodeCase {
  const char* name;
  const char* flic;  // a Python expression: m is make_test_flic; frames are 4 x 2 unless said
  bool opens = true;
  int frameTimeMs = -1;  // -1: not checked
  // How many frames DecodeNextFrame reports before kEnd. A frame of another type still counts even
  // though its contents are skipped (the 0xF100 row). A frame size past the end stops the count
  // before that frame's successor.
  int framesRead = 1;
  // Running out of file under a declared frame count (count=9) is not damage. A short uncompressed
  // frame, a size of 0 and a sub-chunk count past the frame are damage.
  bool damaged = false;              // any frame reported damaged
  // Byte-run row: the first line's repeat of 100 sevens is cut to the 4-wide line, giving 7 7 7 7.
  // The second line's literal 5 6 and repeat of two 8s give 5 6 8 8. Its leading count of 1 does
  // not stop the second packet.
  std::vector<uint8_t> pixels = {};  // after the last frame; empty: not checked
  // 64-level row: (63, 0, 32) becomes c x 4 + 3, so 255, 3 and 131 (0x83). 256-level row: the
  // first packet skips 5 and sets colour 5. The second skips 2 to colour 8, and its count of 0
  // would run 256 entries to 263 but stops at 255.
  std::vector<Colour> colours = {};
};

// The pixels that a 4 x 2 uncompressed frame of range(1, 9) leaves, shared by the rows whose last
// decoded image is that frame.
const std::vector<uint8_t> kOneToEight = {1, 2, 3, 4, 5, 6, 7, 8};

const DecodeCase kCases[] = {
    {"FLI speed 5 is 75 ms", "m.flic(4, 2, [m.frame_bytes([])], speed=5)", true, 75},
    {"FLC speed 40 is 40 ms", "m.flic(4, 2, [m.frame_bytes([])], flc=True, speed=40)", true, 40},
    {"64-level colours: 63 is 255, 0 is 3",
     "m.flic(4, 2, [m.frame_bytes([m.colour_map([(63, 0, 32)], 'raw', first=7)])])",
     true,
     -1,
     1,
     false,
     {},
     {{7, 0xFFFF0383}, {6, 0xFF000000}}},
    {"256-level colours as stored, skips and a count of 0 past the table",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(4, struct.pack('<HBBBBBBB', 2, 5, 1, 1, 2, 3, 2, 0)"
     " + bytes([9] * 768))])])",
     true,
     -1,
     1,
     false,
     {},
     {{5, 0xFF010203}, {7, 0xFF000000}, {8, 0xFF090909}, {255, 0xFF090909}}},
    {"byte run, literal and repeat packets; runs past the line are dropped",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(15, bytes([1, 100, 7, 1, 254, 5, 6, 2, 8]))])])",
     true,
     -1,
     1,
     false,
     {7, 7, 7, 7, 5, 6, 8, 8}},
    {"uncompressed frame, then black",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9)))]),"
     " m.frame_bytes([m.black_frame()])])",
     true,
     -1,
     2,
     false,
     {0, 0, 0, 0, 0, 0, 0, 0}},
    {"short uncompressed frame keeps what it has",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes([9, 9, 9]))])])",
     true,
     -1,
     1,
     true,
     {9, 9, 9, 0, 0, 0, 0, 0}},
    {"line delta writing past the line and past the last line",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9)))]),"
     " m.frame_bytes([m.sub_chunk(12, struct.pack('<HH', 1, 3) + bytes([2, 1, 254, 6, 0, 4, 9, 9,"
     " 9, 9]) + bytes([1, 0, 252, 6]))])])",
     true,
     -1,
     2,
     false,
     {1, 2, 3, 4, 5, 6, 6, 9}},
    {"word delta: line skip, last byte of the line, a repeated word",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(7, struct.pack('<HHHHBBBB', 1, 0xFFFF, 0x8077,"
     " 1, 0, 255, 5, 6))])], flc=True)",
     true,
     -1,
     1,
     false,
     {0, 0, 0, 0, 5, 6, 0, 0x77}},
    {"word delta skipping past the last line",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(7, struct.pack('<HHHBBBB', 2, 0xFFF0, 1, 0, 255,"
     " 5, 6))])], flc=True)",
     true,
     -1,
     1,
     false,
     {0, 0, 0, 0, 0, 0, 0, 0}},
    {"word delta literal past the line",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(7, struct.pack('<HHBB', 1, 1, 3, 2) +"
     " bytes([1, 2, 3, 4]))])], flc=True)",
     true,
     -1,
     1,
     false,
     {0, 0, 0, 1, 0, 0, 0, 0}},
    {"chunk one byte out of step after an odd-sized chunk",
     "m.flic(4, 2, [m.frame_bytes([m.colour_map([(10, 20, 30)]) + b'\\0',"
     " m.sub_chunk(7, struct.pack('<HHBB', 1, 1, 0, 2) + bytes([1, 2, 3, 4]))])], flc=True)",
     true,
     -1,
     1,
     false,
     {1, 2, 3, 4, 0, 0, 0, 0},
     {{0, 0xFF0A141E}}},
    {"sub-chunk size 0 moves on by its header",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(99, b'', size=0),"
     " m.copy_frame(bytes(range(1, 9)))])])",
     true, -1, 1, true, kOneToEight},
    {"frame size 0 moves on by its header",
     "m.flic(4, 2, [m.frame_bytes([], size=0), m.frame_bytes([m.copy_frame(bytes(range(1, 9)))])])",
     true, -1, 2, true, kOneToEight},
    {"sub-chunk size past the end decodes what is there",
     "m.flic(4, 2, [m.frame_bytes([m.sub_chunk(16, bytes(range(1, 6)), size=1 << 31)])])",
     true,
     -1,
     1,
     true,
     {1, 2, 3, 4, 5, 0, 0, 0}},
    {"frame size past the end ends the animation",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9)))], size=0xFFFFFFFF),"
     " m.frame_bytes([m.black_frame()])])",
     true, -1, 1, true, kOneToEight},
    {"more frames declared than the file holds",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9)))])], count=9)", true, -1, 1,
     false, kOneToEight},
    {"more sub-chunks declared than the frame holds",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9)))], count=500)])", true, -1, 1,
     true, kOneToEight},
    {"frames of another type are skipped",
     "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9)))], kind=0xF100)])",
     true,
     -1,
     1,
     false,
     {0, 0, 0, 0, 0, 0, 0, 0}},
    {"65535 frames of 1 x 1",
     "m.flic(1, 1, [m.frame_bytes([m.black_frame()])] * 65535)",
     true,
     -1,
     65535,
     false,
     {0}},
    {"width and height 0", "m.flic(0, 0, [m.frame_bytes([])])", false},
    {"width and height 65535", "m.flic(65535, 65535, [m.frame_bytes([])])", false},
    {"width 65535 of one line", "m.flic(65535, 1, [m.frame_bytes([])])", false},
    {"another magic",
     "b'\\1\\2' + m.flic(4, 2, [m.frame_bytes([])])[2:4] + b'\\x34\\x12' +"
     " m.flic(4, 2, [m.frame_bytes([])])[6:]",
     false},
    {"shorter than the header", "m.flic(4, 2, [m.frame_bytes([])])[:127]", false},
    {"FLC first frame past the end", "bytes(m.header(4, 2, 1, flc=True, first_frame=5000))", false},
};

// Every row's file is built in one Python run before the first case, and all cases share them
// through files_.
class FlicDecodeCases : public ::testing::TestWithParam<DecodeCase> {
 public:
  static void SetUpTestSuite() {
    std::map<std::string, std::string> expressions;
    // Keyed the same way the test looks them up. Two names with the same CaseName would leave only
    // the later row's file.
    for (const DecodeCase& c : kCases) expressions[testing::CaseName(c.name)] = c.flic;
    files_ = MakeFlics(expressions);
  }
  static std::map<std::string, std::vector<uint8_t>> files_;
};
std::map<std::string, std::vector<uint8_t>> FlicDecodeCases::files_;

TEST_P(FlicDecodeCases, DecodesAsFarAsTheFileGoes) {
  const DecodeCase& c = GetParam();
  auto file = files_.find(testing::CaseName(c.name));
  // MakeFlics returns no files when Python fails, so this stops the case instead of decoding
  // nothing.
  ASSERT_NE(file, files_.end());
  FlicDecoder decoder;
  ASSERT_EQ(decoder.Open(file->second), c.opens);
  // A rejected file leaves the decoder closed, and decoding from it yields kEnd at once rather
  // than a frame.
  if (!c.opens) {
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_EQ(decoder.DecodeNextFrame().status, FlicFrame::kEnd);
    return;
  }
  if (c.frameTimeMs >= 0) {
    EXPECT_EQ(decoder.Header().frameTimeMs, uint32_t(c.frameTimeMs));
  }
  // DecodeAll reads until kEnd and fails after 70000 frames, above the 65535 a header can declare.
  const std::vector<FlicFrame> frames = DecodeAll(decoder);
  EXPECT_EQ(int(frames.size()), c.framesRead);
  bool damaged = false;
  // True if any single frame was reported damaged, not only the last one.
  for (const FlicFrame& f : frames) damaged = damaged || f.damaged;
  EXPECT_EQ(damaged, c.damaged);
  if (!c.pixels.empty()) {
    // The whole frame is compared, width x height bytes: 4 x 2 gives 8.
    const size_t size = size_t(decoder.Header().width) * decoder.Header().height;
    EXPECT_EQ(std::vector<uint8_t>(decoder.Pixels(), decoder.Pixels() + size), c.pixels);
  }
  for (const Colour& colour : c.colours) {
    // Colours() is indexed by palette index and holds opaque ARGB values.
    EXPECT_EQ(decoder.Colours()[colour.index], colour.argb) << "colour " << colour.index;
  }
  EXPECT_EQ(decoder.DecodeNextFrame().status, FlicFrame::kEnd) << "the end stays the end";
}

INSTANTIATE_TEST_SUITE_P(, FlicDecodeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) {
                           return testing::NameOfCase(kCases, info.index,
                                                      [](const DecodeCase& c) { return c.name; });
                         });

// Two image chunks and a colour map in one frame, then a frame without sub-chunks.
class FlicPlayback : public ::testing::Test {
 protected:
  // Frame 0 holds, in order, an uncompressed frame of 1..8, a colour map setting colour 1 to (1,
  // 2, 3), and a black frame. At speed 40 the file is an FLC.
  void SetUp() override {
    auto made =
        MakeFlics({{"two.flc",
                    "m.flic(4, 2, [m.frame_bytes([m.copy_frame(bytes(range(1, 9))),"
                    " m.colour_map([(1, 2, 3)], first=1), m.black_frame()]), m.frame_bytes([])],"
                    " flc=True, speed=40)"}});
    ASSERT_TRUE(decoder_.Open(made["two.flc"]));
  }
  FlicDecoder decoder_;
};

TEST_F(FlicPlayback, ReportsEachImageChunkAsItIsDecoded) {
  std::vector<int> firstPixelShown;
  FlicFrameHooks hooks;
  // The hook runs after each image chunk, so pixel 0 reads 1 after the copy and 0 after the black
  // frame. The colour map between them does not call it, which leaves two entries.
  hooks.imageChanged = [&] { firstPixelShown.push_back(decoder_.Pixels()[0]); };
  FlicFrame frame = decoder_.DecodeNextFrame(hooks);
  EXPECT_EQ(frame.status, FlicFrame::kDecoded);
  // Three sub-chunks, of which two draw. The colour map counts only in subChunks and sets
  // coloursChanged.
  EXPECT_EQ(frame.subChunks, 3);
  EXPECT_EQ(frame.imageChunks, 2);
  EXPECT_TRUE(frame.coloursChanged);
  EXPECT_EQ(firstPixelShown, (std::vector<int>{1, 0}));

  frame = decoder_.DecodeNextFrame(hooks);
  EXPECT_EQ(frame.index, 1);
  EXPECT_EQ(frame.subChunks, 0) << "a frame without sub-chunks: the player only waits";
  EXPECT_EQ(frame.imageChunks, 0);
  EXPECT_EQ(decoder_.DecodeNextFrame().status, FlicFrame::kEnd);
}

TEST_F(FlicPlayback, StopsBetweenSubChunks) {
  int asked = 0;
  FlicFrameHooks hooks;
  // The second ask returns true, so the copy is the only image chunk decoded and the black frame
  // is never reached.
  hooks.stopRequested = [&] { return ++asked == 2; };
  const FlicFrame frame = decoder_.DecodeNextFrame(hooks);
  EXPECT_EQ(frame.status, FlicFrame::kStopped);
  EXPECT_EQ(frame.imageChunks, 1);
  EXPECT_EQ(decoder_.Pixels()[0], 1);
  // The stopped frame is not resumed.
  EXPECT_EQ(decoder_.DecodeNextFrame().index, 1) << "the next call reads the next frame";
}

TEST_F(FlicPlayback, RewindReadsTheFirstFrameAgain) {
  EXPECT_EQ(DecodeAll(decoder_).size(), 2u);
  decoder_.Rewind();
  EXPECT_EQ(decoder_.NextFrame(), 0);
  EXPECT_EQ(decoder_.DecodeNextFrame().index, 0);
}

TEST_F(FlicPlayback, FrameImagesShowTheColours) {
  // Frame 0 is decoded once in full before the rewind so that its colour map has set colour 1.
  decoder_.DecodeNextFrame();
  decoder_.Rewind();
  FlicFrameHooks hooks;
  hooks.stopRequested = [n = 0]() mutable { return ++n == 2; };  // after the uncompressed frame
  decoder_.DecodeNextFrame(hooks);
  // Pixel (0, 0) holds index 1, shown as 0xFF010203. Pixel (1, 0) holds index 2, still black.
  const QImage rgb = FlicFrameImage(decoder_);
  ASSERT_EQ(rgb.format(), QImage::Format_RGB32);
  ASSERT_EQ(rgb.size(), QSize(4, 2));
  EXPECT_EQ(rgb.pixel(0, 0), 0xFF010203u) << "colour 1 set by the first frame's colour map";
  EXPECT_EQ(rgb.pixel(1, 0), 0xFF000000u);
  // An indexed image's pixel() resolves through its colour table, so equality shows the table
  // matches the palette.
  const QImage indexed = FlicFrameIndexedImage(decoder_);
  ASSERT_EQ(indexed.format(), QImage::Format_Indexed8);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(indexed.pixel(x, y), rgb.pixel(x, y));
    }
}

TEST(FlicFirstFrame, IsThePictureOfAFlicNamedOnAPage) {
  auto made = MakeFlics({{"ball.fli", "m.animation(m.demo_frames(), 64, 48)"},
                         {"no_frames.fli", "m.flic(4, 2, [], count=0)"},
                         {"colours_only.fli",
                          "m.flic(4, 2, [m.frame_bytes([m.colour_map([(1, 2, 3)])]),"
                          " m.frame_bytes([m.black_frame()])])"}});
  // The 64 x 48 demo animation; (0, 47) is its bottom-left pixel.
  const QImage first = FlicFirstFrameImage(made["ball.fli"]);
  ASSERT_EQ(first.size(), QSize(64, 48));
  // Stored at 64 levels and read back as c x 4 + 3: 20 / 4 = 5 gives 23 (0x17), 40 gives 43
  // (0x2B), 168 gives 171 (0xAB).
  EXPECT_EQ(first.pixel(0, 47), 0xFF172BABu) << "the floor: (20, 40, 168) through a 64-level map";
  // A file without frames, one whose first frame only sets colours, and three stray bytes each
  // give a null image rather than a black one.
  EXPECT_TRUE(FlicFirstFrameImage(made["no_frames.fli"]).isNull());
  EXPECT_TRUE(FlicFirstFrameImage(made["colours_only.fli"]).isNull())
      << "the first frame draws nothing";
  EXPECT_TRUE(FlicFirstFrameImage({1, 2, 3}).isNull());
}

}  // namespace
}  // namespace folvane
