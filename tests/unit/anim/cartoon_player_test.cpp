#include "anim/cartoon_player.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QImage>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/archive.h"
#include "tests/support/case_name.h"
#include "tests/unit/anim/cartoon_test_support.h"

namespace folvane {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr QRgb kKey = 0xffff00ff;  // the strip's transparent colour
constexpr int kFrames = 3, kFrameSide = 10;

// Frame i is a red of 60 * (i + 1) with transparent pixels on every third diagonal (its
// bottom-left pixel among them, which makes the key the strip's transparent colour).
QImage Strip(int frames, int frameSide) {
  QImage image(frames * frameSide, frameSide, QImage::Format_RGB32);
  for (int y = 0; y < frameSide; ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, (x + y) % 3 == 0 ? kKey : qRgb(60 * (x / frameSide + 1), 0, 0));
  return image;
}

using testing::CartoonBytes;
using testing::PngBytes;

// A page of 800 x 600 whose every pixel differs from its neighbours.
QImage Page() {
  QImage page(800, 600, QImage::Format_RGB32);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      page.setPixel(x, y, qRgb(x & 255, y & 255, (x * 7 + y * 13) & 255));
  return page;
}

AnimationRequest Request(int x1, int y1, int x2, int y2, int cycles = 1, bool loop = false,
                         int delayMs = 0, const std::string& file = "walk.car") {
  AnimationRequest request;
  request.file = file;
  request.x1 = x1, request.y1 = y1, request.x2 = x2, request.y2 = y2;
  request.cycles = cycles;
  request.loop = loop;
  request.delayMs = delayMs;
  return request;
}

class CartoonPlayerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/folvane_cartoon_player_test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    ArchiveWriter writer(Bytes(64, 'M'));
    writer.Add("WALK.CAR", kKindCartoon,
               CartoonBytes(PngBytes(Strip(kFrames, kFrameSide)), kFrames));
    // Two pixels wide for three frames: frames of no width.
    writer.Add("THIN.CAR", kKindCartoon, CartoonBytes(PngBytes(Strip(1, 2)), kFrames));
    writer.Add("PLAIN.PNG", kKindCartoon, PngBytes(Strip(kFrames, kFrameSide)));
    ASSERT_EQ(writer.WriteTo(folder_ + "/program"), 0);
    archive_ = new Archive;
    ASSERT_EQ(archive_->Open(folder_ + "/program"), 0);
  }
  static void TearDownTestSuite() {
    delete archive_;
    archive_ = nullptr;
    std::filesystem::remove_all(folder_);
  }

  struct Played {
    int frames = -1;
    std::vector<Rect> shown;       // every rectangle shown, in order
    std::vector<Rect> drawn;       // the rectangles frames were drawn into
    std::vector<int> drawnFrames;  // which frame of the strip each shows
    int bareShows = 0;             // shows after which no sprite stood on the page
  };

  // Plays request over page_ to its end; stopAtFrame > 0 asks the player to stop once it has
  // drawn that many frames.
  Played Play(AnimationRequest request, int stopAtFrame = 0, bool withPage = true) {
    request.kind = AnimationRequest::Kind::Cartoon;
    Played played;
    PlayerThread* player = nullptr;
    AnimationSurface surface;
    surface.image = [this, withPage]() { return withPage ? &page_ : nullptr; };
    // A drawn frame changes the page to exactly one frame of the strip over the page as it was;
    // erasing restores the page, or changes nothing when the sprite stays in place.
    QImage before = page_;
    surface.show = [&](const Rect& r) {
      played.shown.push_back(r);
      if (page_ == original_) ++played.bareShows;
      const int frame = Differs(r, before) ? FrameShownIn(r) : -1;
      before = page_.copy();
      if (frame < 0) return;
      played.drawn.push_back(r);
      played.drawnFrames.push_back(frame);
      if (stopAtFrame > 0 && static_cast<int>(played.drawn.size()) == stopAtFrame)
        player->RequestStop();
    };
    auto owned = MakeCartoonPlayer(request, surface, *archive_);
    player = owned.get();
    owned->Start([&](int frames, const Rect&) { played.frames = frames; });
    owned->Join();
    EXPECT_TRUE(owned->Ended());
    return played;
  }

  bool Differs(const Rect& r, const QImage& other) const {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (other.valid(x, y) && page_.pixel(x, y) != other.pixel(x, y)) return true;
    return false;
  }

  // The frame that r shows over the original page, its transparent pixels showing the page; -1
  // when it shows none.
  int FrameShownIn(const Rect& r) const {
    if (r.Width() != kFrameSide || r.Height() != kFrameSide) return -1;
    for (int f = 0; f < kFrames; ++f) {
      bool all = true;
      for (int y = 0; y < kFrameSide && all; ++y)
        for (int x = 0; x < kFrameSide && all; ++x) {
          if (!page_.valid(r.left + x, r.top + y)) continue;
          const QRgb pixel = strip_.pixel(f * kFrameSide + x, y);
          all = page_.pixel(r.left + x, r.top + y) ==
                (pixel == kKey ? original_.pixel(r.left + x, r.top + y) : pixel);
        }
      if (all) return f;
    }
    return -1;
  }

  static Rect SpriteAt(int x, int y) {
    return Rect::FromSize(x - kFrameSide / 2, y - kFrameSide / 2, kFrameSide, kFrameSide);
  }

  const QImage strip_ = Strip(kFrames, kFrameSide);
  const QImage original_ = Page();
  QImage page_ = Page();
  static inline std::string folder_;
  static inline Archive* archive_ = nullptr;
};

TEST_F(CartoonPlayerTest, DefaultsCrossTheMiddleOfThePageFromAQuarterToThreeQuarters) {
  const Played played = Play(Request(-1, -1, -1, -1));
  // Three frames once: steps of 400 / 3, and the end point itself.
  const std::vector<Rect> expected = {SpriteAt(200, 300), SpriteAt(333, 300), SpriteAt(467, 300),
                                      SpriteAt(600, 300)};
  EXPECT_EQ(played.drawn, expected);
  EXPECT_EQ(played.frames, 4);
  EXPECT_EQ(page_, original_);
}

TEST_F(CartoonPlayerTest, PathRunsBackwardsAndDiagonally) {
  const Played played = Play(Request(500, 400, 200, 100, 2));
  ASSERT_EQ(played.drawn.size(), 7u);
  EXPECT_EQ(played.drawn.front(), SpriteAt(500, 400));
  EXPECT_EQ(played.drawn[1], SpriteAt(450, 350));
  EXPECT_EQ(played.drawn.back(), SpriteAt(200, 100));
  EXPECT_EQ(page_, original_);
}

struct InPlaceCase {
  int cycles;
  int delayMs;
  int frames;
};

class CartoonInPlaceTest : public CartoonPlayerTest,
                           public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(CartoonInPlaceTest, PlaysItsFramesCyclesTimesAndRestoresThePage) {
  const Played played =
      Play(Request(100, 120, 100, 120, GetParam().cycles, false, GetParam().delayMs));
  EXPECT_EQ(played.frames, GetParam().frames);
  EXPECT_EQ(played.drawn.size(), static_cast<size_t>(GetParam().frames));
  for (const Rect& r : played.drawn) EXPECT_EQ(r, SpriteAt(100, 120));
  EXPECT_EQ(page_, original_);
}

INSTANTIATE_TEST_SUITE_P(Cycles, CartoonInPlaceTest,
                         ::testing::Values(InPlaceCase{1, 0, 3}, InPlaceCase{3, 1, 9},
                                           InPlaceCase{0, 0, 3}, InPlaceCase{-2, -1, 6}),
                         [](const ::testing::TestParamInfo<InPlaceCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

// Every frame drawn is checked pixel for pixel as it is shown (FrameShownIn).
TEST_F(CartoonPlayerTest, FramesOfTheStripFollowInTurnWhetherMovingOrInPlace) {
  const std::vector<int> twice = {0, 1, 2, 0, 1, 2};
  EXPECT_EQ(Play(Request(50, 60, 50, 60, 2)).drawnFrames, twice);
  EXPECT_EQ(Play(Request(50, 60, 350, 60, 2)).drawnFrames, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
}

// Steps shorter than the sprite: erasing leaves the part the next frame covers, so the sprite
// never vanishes until the end; positions halfway between pixels round to the even one.
TEST_F(CartoonPlayerTest, ShortStepsRoundHalvesToEvenAndRestoreThePage) {
  const Played played = Play(Request(100, 200, 103, 200, 2));
  std::vector<int> xs;
  for (const Rect& r : played.drawn) xs.push_back(r.left + kFrameSide / 2);
  EXPECT_EQ(xs, (std::vector<int>{100, 100, 101, 102, 102, 102, 103}));
  EXPECT_EQ(played.frames, 7);
  EXPECT_EQ(played.bareShows, 1);
  EXPECT_EQ(page_, original_);
}

TEST_F(CartoonPlayerTest, StopMidPathRestoresThePage) {
  const Played played = Play(Request(100, 100, 700, 500, 2), 3);
  EXPECT_EQ(played.frames, 3);
  EXPECT_EQ(page_, original_);
}

TEST_F(CartoonPlayerTest, StopEndsTheLongestDelayAndTheMostCycles) {
  const Played played = Play(Request(100, 100, 100, 100, INT_MIN, false, INT_MIN), 1);
  EXPECT_EQ(played.frames, 1);
  EXPECT_EQ(page_, original_);
}

TEST_F(CartoonPlayerTest, LoopJumpsBackToTheStartUntilStopped) {
  const Played played = Play(Request(-1, -1, -1, -1, 1, true), 10);
  EXPECT_EQ(played.frames, 10);
  const std::vector<Rect> expected = {SpriteAt(200, 300), SpriteAt(333, 300), SpriteAt(467, 300),
                                      SpriteAt(600, 300), SpriteAt(200, 300), SpriteAt(333, 300)};
  EXPECT_EQ(std::vector<Rect>(played.drawn.begin(), played.drawn.begin() + 6), expected);
  EXPECT_EQ(page_, original_);
}

TEST_F(CartoonPlayerTest, LoopInPlacePlaysOnUntilStopped) {
  const Played played = Play(Request(400, 300, 400, 300, 1, true), 25);
  EXPECT_EQ(played.frames, 25);
  for (const Rect& r : played.drawn) EXPECT_EQ(r, SpriteAt(400, 300));
  EXPECT_EQ(page_, original_);
}

// A path partly or wholly off the page draws what falls on it and leaves the page as it was.
TEST_F(CartoonPlayerTest, PathOffThePageLeavesThePageAsItWas) {
  EXPECT_EQ(Play(Request(-30, 590, 830, 610)).frames, 4);
  EXPECT_EQ(page_, original_);
  EXPECT_EQ(Play(Request(INT_MIN, INT_MIN, INT_MIN + 50, INT_MIN)).frames, 4);
  EXPECT_EQ(Play(Request(INT_MAX - 50, INT_MAX, INT_MAX, INT_MAX)).frames, 4);
  EXPECT_EQ(page_, original_);
}

struct NothingCase {
  const char* what;
  AnimationRequest request;
  bool withPage = true;
};

class CartoonDrawsNothingTest : public CartoonPlayerTest,
                                public ::testing::WithParamInterface<NothingCase> {};

TEST_P(CartoonDrawsNothingTest, EndsAtOnce) {
  const Played played = Play(GetParam().request, 0, GetParam().withPage);
  EXPECT_EQ(played.frames, 0);
  EXPECT_TRUE(played.shown.empty());
  EXPECT_EQ(page_, original_);
}

const NothingCase kNothing[] = {
    {"a name missing from the archive", Request(-1, -1, -1, -1, 1, false, 0, "run.car")},
    {"a file that is no cartoon", Request(-1, -1, -1, -1, 1, false, 0, "plain.png")},
    {"frames of no width", Request(-1, -1, -1, -1, 1, false, 0, "thin.car")},
    {"no page to draw on", Request(-1, -1, -1, -1), false},
    // Its background would be larger than any picture the player takes.
    {"a path longer than any page", Request(0, 0, INT_MAX, 0)},
    {"a path from one end of the range to the other",
     Request(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, true)},
};

INSTANTIATE_TEST_SUITE_P(Requests, CartoonDrawsNothingTest, ::testing::ValuesIn(kNothing),
                         [](const ::testing::TestParamInfo<NothingCase>& info) {
                           return testing::NameOfCase(kNothing, info.index,
                                                      [](const NothingCase& c) { return c.what; });
                         });

}  // namespace
}  // namespace folvane
