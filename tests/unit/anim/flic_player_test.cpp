/*
 * Checks the FLIC player against a page of the tests' own. Files made by the Python writer are
 * packed once per suite into the process archive. Each test has MakeFlicPlayer build a player on a
 * TestPage surface, starts it and joins it. It then checks the page's pixels, the rectangles
 * shown, and the frame count the callback last reported.
 */
#include "anim/flic_player.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "player_test_support.h"

namespace folvane {
namespace {

using testing::TestPage;

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// Solid(41, 21, 1) gives "(bytes([1]) * 861)", a frame of one colour index.
std::string Solid(int width, int height, int index) {
  return "(bytes([" + std::to_string(index) + "]) * " + std::to_string(width * height) + ")";
}

// 41 x 21 frames in red, blue, then green: three frames a play, ending green. Odd sizes show how
// the centred place is rounded.
std::string ThreeFrames(int speed) {
  // Only the first frame carries kTestPalette. The later frames pass None and draw indexes 3 then
  // 2 with the same colours.
  return "m.animation([(" + Solid(41, 21, 1) + ", " + testing::kTestPalette + "), (" +
         Solid(41, 21, 3) + ", None), (" + Solid(41, 21, 2) +
         ", None)], 41, 21, flc=True, speed=" + std::to_string(speed) + ")";
}

class FlicPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Names are stored in capitals, and the tests ask for them in lower case. SLOW's speed of
    // 60000 is a 60-second frame time. CYCLE's second frame only recolours index 1. EMPTY has no
    // frames, and NOTFLIC is text.
    archive_ = std::make_unique<testing::ArchiveOfFiles>(testing::MakeFlics({
        {"THREE.FLC", ThreeFrames(2)},
        {"SLOW.FLC", ThreeFrames(60000)},
        // The second frame only changes colour 1 from red to blue.
        {"CYCLE.FLC", "m.flic(4, 2, [m.frame_bytes([m.colour_map(" +
                          std::string(testing::kTestPalette) + "), m.copy_frame(" + Solid(4, 2, 1) +
                          ")]), m.frame_bytes([m.colour_map([(0, 0, 255)], first=1)])], flc=True, "
                          "speed=2)"},
        {"EMPTY.FLC", "m.flic(4, 2, [], flc=True, speed=2)"},
        {"NOTFLIC.FLC", "b'not a flic' * 20"},
    }));
  }
  // Closes the process archive through the archive's destructor.
  static void TearDownTestSuite() { archive_.reset(); }

  // Plays to the end and returns the frames the player reported.
  int Play(const AnimationRequest& request) {
    std::unique_ptr<PlayerThread> player = MakeFlicPlayer(request, page_.Surface());
    // Stays -1 if the player never reports; otherwise it holds the last count of frames shown.
    int frames = -1;
    player->Start([&](int shown, const Rect&) { frames = shown; });
    // Join waits for the end, so page_ is read afterwards only by this thread.
    player->Join();
    return frames;
  }

  static AnimationRequest Flic(const std::string& file, int count = 1) {
    AnimationRequest request;
    request.file = file;
    request.count = count;
    return request;
  }

  static std::unique_ptr<testing::ArchiveOfFiles> archive_;
  TestPage page_;
};
std::unique_ptr<testing::ArchiveOfFiles> FlicPlayerTest::archive_;

TEST_F(FlicPlayerTest, DefaultsDrawTheFlicAtItsOwnSizeCentredOnThePage) {
  EXPECT_EQ(Play(Flic("three.flc")), 3);
  // x = 320 / 2 - 41 / 2 = 140, y = 240 / 2 - 21 / 2 = 110.
  EXPECT_EQ(page_.Pixel(140, 110), kGreen);
  // The last pixel of the frame: 140 + 41 - 1 and 110 + 21 - 1.
  EXPECT_EQ(page_.Pixel(180, 130), kGreen);
  // One step outside each edge stays grey.
  for (auto [x, y] : {std::pair{139, 110}, {140, 109}, {181, 130}, {180, 131}})
    EXPECT_EQ(page_.Pixel(x, y), TestPage::kGrey) << x << "," << y;
  const std::vector<Rect> shown = page_.Shown();
  // One shown rectangle for each frame.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.back(), Rect::FromSize(140, 110, 41, 21));
}

TEST_F(FlicPlayerTest, GivenRectangleStretchesTheFlicAndOnlyItsPageVisiblePartIsShown) {
  AnimationRequest request = Flic("three.flc");
  // x2 and y2 act as width and height. 300 + 82 = 382 is cut at the page's 320, and -10 + 42 = 32
  // ends after row 31, so only 300..319 by 0..31 is drawn.
  request.x1 = 300, request.y1 = -10, request.x2 = 82, request.y2 = 42;
  EXPECT_EQ(Play(request), 3);
  EXPECT_EQ(page_.Pixel(300, 0), kGreen);
  EXPECT_EQ(page_.Pixel(319, 31), kGreen);
  EXPECT_EQ(page_.Pixel(299, 0), TestPage::kGrey);
  EXPECT_EQ(page_.Pixel(300, 32), TestPage::kGrey);
  // The shown rectangle is the clipped part, its right and bottom just past the last pixel.
  EXPECT_EQ(page_.Shown().back(), (Rect{300, 0, 320, 32}));
}

TEST_F(FlicPlayerTest, PlaysCountTimesAndANegativeCountByItsMagnitude) {
  // Three frames a play: count 3 gives 9, and -2 is played twice, giving 6.
  EXPECT_EQ(Play(Flic("three.flc", 3)), 9);
  EXPECT_EQ(Play(Flic("three.flc", -2)), 6);
}

TEST_F(FlicPlayerTest, AFrameThatOnlyChangesColoursIsShown) {
  // The recoloured frame is drawn and shown with no pixel change. (158, 119) lies inside the 4 x 2
  // frame placed at 160 - 2, 120 - 1.
  EXPECT_EQ(Play(Flic("cycle.flc")), 2);
  EXPECT_EQ(page_.Pixel(158, 119), kBlue);
  EXPECT_EQ(page_.Shown().size(), 2u);
}

// Missing, not a flic, no frames (endless, too: it must not replay nothing forever), nothing to
// draw into: the player ends at once.
TEST_F(FlicPlayerTest, UnplayableFlicsEndAtOnceWithoutDrawing) {
  AnimationRequest empty = Flic("empty.flc");
  empty.loop = true;
  AnimationRequest flat = Flic("three.flc");
  // Zero width: the player counts the 3 frames but draws and shows none.
  flat.x2 = 0;
  for (const AnimationRequest& request : {Flic("missing.flc"), Flic("notflic.flc"), empty, flat}) {
    SCOPED_TRACE(request.file);
    const int frames = Play(request);
    EXPECT_EQ(frames, request.x2 == 0 ? 3 : 0);
    EXPECT_TRUE(page_.Shown().empty());
  }
  // The page must still be the grey it started with.
  QImage grey(320, 240, QImage::Format_RGB32);
  grey.fill(TestPage::kGrey);
  EXPECT_EQ(page_.Image(), grey);
}

TEST_F(FlicPlayerTest, StopEndsTheFrameWaitAndTheLoop) {
  for (const char* file : {"slow.flc", "three.flc"}) {
    SCOPED_TRACE(file);
    AnimationRequest request = Flic(file);
    request.loop = true;
    TestPage page;
    std::unique_ptr<PlayerThread> player = MakeFlicPlayer(request, page.Surface());
    std::atomic<int> frames{-1};
    player->Start([&](int shown, const Rect&) { frames = shown; });
    // Until it showed a frame, or (the fast one) played more than once.
    const size_t enough = std::string(file) == "slow.flc" ? 1 : 7;
    // At most 10000 waits of 1 ms each.
    for (int i = 0; i < 10000 && page.Shown().size() < enough; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    player->RequestStop();
    player->Join();
    if (enough == 1)
      EXPECT_EQ(frames, 1);  // the first frame's 60-second wait ended by the stop
    else
      EXPECT_GE(frames, 7);
  }
}

}  // namespace
}  // namespace folvane
