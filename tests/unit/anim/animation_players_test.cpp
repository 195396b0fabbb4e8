/*
 * Checks AnimationPlayers, which starts a player per AnimationRequest, hands out handles counting
 * up from 1, and calls each player's callback exactly once when it ends, with the number of frames
 * shown. The fixture builds an archive holding DOT.FLC once for the suite, installs a sleeping
 * waiter and a serial main thread through ScopedServices, and gives the players a TestPage surface
 * before each test. Tests poll Running with 1 ms sleeps, capped at 10000 tries, because players
 * end on their own.
 */
#include "anim/animation_players.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/services.h"
#include "player_test_support.h"

namespace folvane {
namespace {

using testing::TestPage;

class AnimationPlayersTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    archive_ = std::make_unique<testing::ArchiveOfFiles>(testing::MakeFlics({
        {"DOT.FLC", "m.animation([(bytes([1]), " + std::string(testing::kTestPalette) +
                        "), (bytes([2]), None)], 1, 1, flc=True, speed=2)"},
    }));
  }
  static void TearDownTestSuite() { archive_.reset(); }

  // SetUp runs after the members are built, so the page exists when its surface is handed over.
  void SetUp() override { players_.SetSurface(page_.Surface()); }

  static AnimationRequest Dot(bool loop) {
    AnimationRequest request;
    // Lower case while the archive entry is DOT.FLC; the one-shot players still show their frames,
    // so the name is found.
    request.file = "dot.flc";
    request.loop = loop;
    return request;
  }

  static Services WithServices(WaitService& waiter, MainThreadService& mainThread) {
    Services services;
    services.Waiter = &waiter;
    services.MainThread = &mainThread;
    return services;
  }

  // StopAll waits by handling events; here it sleeps instead of recording every round. Many
  // players draw on one page: one at a time, as on a real interface thread.
  SleepingWaiter waiter_;
  testing::SerialMainThread mainThread_;
  // Declared after waiter_ and mainThread_, so both exist when installed; players_ comes later and
  // is destroyed first, while these services are still in place.
  ScopedServices services_{WithServices(waiter_, mainThread_)};
  TestPage page_;
  AnimationPlayers players_;
  static std::unique_ptr<testing::ArchiveOfFiles> archive_;
};
std::unique_ptr<testing::ArchiveOfFiles> AnimationPlayersTest::archive_;

TEST_F(AnimationPlayersTest, StopAllEndsAndJoinsEveryPlayerEachReportingOnce) {
  // Even players play once, odd ones until stopped.
  std::array<std::atomic<int>, 20> frames;
  // -1 marks a player that has not reported; exchange records the count and catches a second
  // report in one step.
  for (auto& f : frames) f = -1;
  for (int i = 0; i < 20; ++i) {
    // Odd i loops, so once the ten one-shot players end, Running should settle at 10.
    const uint64_t handle = players_.Start(Dot(i % 2 == 1), [&frames, i](int shown, const Rect&) {
      EXPECT_EQ(frames[i].exchange(shown), -1) << "player " << i << " reported twice";
    });
    EXPECT_EQ(handle, static_cast<uint64_t>(i + 1));
  }
  for (int i = 0; i < 10000 && players_.Running() > 10; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(players_.Running(), 10);
  players_.StopAll();
  EXPECT_EQ(players_.Running(), 0);
  for (int i = 0; i < 20; ++i) {
    // One-shot players report 2 frames; looping ones only need to have reported, since StopAll can
    // end them at any frame.
    if (i % 2 == 0)
      EXPECT_EQ(frames[i], 2) << "player " << i;
    else
      EXPECT_GE(frames[i], 0) << "player " << i;
  }
}

TEST_F(AnimationPlayersTest, StopEndsOnlyThatPlayerAndUnknownHandlesAreIgnored) {
  std::atomic<int> firstEnded{0}, secondEnded{0};
  const uint64_t first = players_.Start(Dot(true), [&](int, const Rect&) { ++firstEnded; });
  players_.Start(Dot(true), [&](int, const Rect&) { ++secondEnded; });
  // Handle 0 and the unknown handle 99 are ignored, so only the third call stops a player.
  players_.Stop(0);
  players_.Stop(99);
  players_.Stop(first);
  for (int i = 0; i < 10000 && firstEnded == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(firstEnded, 1);
  EXPECT_EQ(secondEnded, 0);
  EXPECT_EQ(players_.Running(), 1);
  players_.Stop(first);  // reaps the ended one; asking again changes nothing
  // StopAll ends the second player, whose callback then runs for the first time.
  players_.StopAll();
  EXPECT_EQ(secondEnded, 1);
}

// A cartoon file absent from the archive and a missing flic both end with no stop request,
// reporting 0 frames.
TEST_F(AnimationPlayersTest, CartoonsAndMissingFilesEndByThemselvesWithNoFrames) {
  AnimationRequest cartoon;
  cartoon.kind = AnimationRequest::Kind::Cartoon;
  cartoon.file = "missing.car";
  AnimationRequest missing = Dot(true);
  missing.file = "missing.flc";
  std::atomic<int> ended{0}, frames{0};
  for (const AnimationRequest& request : {cartoon, missing})
    players_.Start(request, [&](int shown, const Rect&) {
      ++ended;
      frames += shown;
    });
  for (int i = 0; i < 10000 && players_.Running() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace folvane
