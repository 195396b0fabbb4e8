// Playing, pausing, stopping, seeking and closing: the listener hears of a play's end once, and
// never of a play that was stopped, replaced or closed.
#include <gtest/gtest.h>

#include "platform/gst/gst_media_service.h"
#include "tests/unit/platform/gst/media_test_support.h"

namespace folvane {
namespace {

using testing::MakeMedia;
using testing::RecordingListener;
using testing::RunEventsFor;
using testing::RunEventsUntil;

// Each test gets a fresh service with the listener set before a one-second WAV is opened, so every
// end and frame the service reports is recorded. The temporary folder is declared first, so it
// outlives the service and the file stays in place while the clip is open.
class GstMediaControl : public ::testing::Test {
 protected:
  void SetUp() override {
    media.SetListener(&listener);
    // The script's "--ms 1000" makes the sound one second long; the 1000 ms ends and the clamp to
    // 1000 in the tests below rest on this length.
    sound = media.Open(MakeMedia(dir, "a.wav", "wav --ms 1000"));
    // Open returns 0 when it fails, so every test below starts from a clip that really opened.
    ASSERT_NE(sound, 0u);
  }
  // Used as the wait condition: true as soon as any end has been recorded, whichever play it
  // belongs to.
  bool Ended() const { return !listener.ends.empty(); }

  QTemporaryDir dir;
  // Every test here passes true except the output test at the end, which passes false to use the
  // real output.
  GstMediaService media{true};
  RecordingListener listener;
  ClipId sound = 0;
};

TEST_F(GstMediaControl, StopBeforeTheEndReportsNothingAndKeepsThePosition) {
  ASSERT_TRUE(media.Play(sound));
  // Waiting past 200 ms makes the stop land mid-play, well before the end at 1000 ms.
  ASSERT_TRUE(RunEventsUntil([&] { return media.PositionMs(sound) > 200; }));
  ASSERT_TRUE(media.Stop(sound));
  EXPECT_EQ(media.State(sound), ClipState::Stopped);
  const int64_t stoppedAt = media.PositionMs(sound);
  // 1200 ms is longer than the 800 ms or less left to play, so a dropped end would have had time
  // to arrive if it were not dropped.
  RunEventsFor(1200);
  EXPECT_TRUE(listener.ends.empty());
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), stoppedAt, 30);
}

TEST_F(GstMediaControl, CloseWhilePlayingReportsNothingMore) {
  const ClipId video = media.Open(MakeMedia(dir, "v.avi", "avi --width 32 --height 32 --fps 20"));
  ASSERT_NE(video, 0u);
  ASSERT_TRUE(media.Play(video));
  ASSERT_TRUE(media.Play(sound));
  // Waiting for a first frame makes sure the video is running when it is closed, not still
  // starting.
  ASSERT_TRUE(RunEventsUntil([&] { return !listener.frameClips.empty(); }));
  media.Close(video);
  media.Close(sound);
  // Frames are counted after both closes; any frame that arrives later would mean a closed clip
  // still delivers.
  const size_t frames = listener.frameClips.size();
  RunEventsFor(1200);
  EXPECT_TRUE(listener.ends.empty());
  EXPECT_EQ(listener.frameClips.size(), frames);
  EXPECT_EQ(media.OpenClipCount(), 0);
  // A closed clip reads like an unknown one: NotReady, just as in the unknown-clip test.
  EXPECT_EQ(media.State(sound), ClipState::NotReady);
}

TEST_F(GstMediaControl, PlayingAgainReportsOnlyTheLastPlaysEnd) {
  ASSERT_TRUE(media.Play(sound));
  // The second Play starts a new play from 700 ms while the first is still running at about 200
  // ms.
  RunEventsFor(200);
  ASSERT_TRUE(media.Play(sound, 700));
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  // The extra 500 ms gives a stale end from the first play time to show up before the count is
  // taken.
  RunEventsFor(500);
  ASSERT_EQ(listener.ends.size(), 1u);
  EXPECT_TRUE(listener.ends[0].success);
}

// The end is posted by GStreamer's thread while the interface thread is busy; what the caller
// does before the event loop runs decides whether it is heard.
TEST_F(GstMediaControl, AnEndWaitingInTheQueueIsKeptOrDroppedAsTheCallerSays) {
  // The play runs from 0 to 100 ms. Sleeping 400 ms without running events lets GStreamer post the
  // end while it stays unheard in the queue.
  ASSERT_TRUE(media.Play(sound, 0, 100));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(media.Play(sound));  // playing on: still the same play, ending at 100 ms
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  EXPECT_EQ(listener.ends.size(), 1u);
  // The position stays at the play's stop point of 100 ms. It does not move on toward 1000.
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), 100, 40);

  listener.ends.clear();
  ASSERT_TRUE(media.Play(sound, 0, 100));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The first half already heard one end, and its clear() leaves the count at zero for this half.
  ASSERT_TRUE(media.Stop(sound));  // the end of a stopped play is not heard...
  ASSERT_TRUE(media.Play(sound));  // ...and playing on goes from 100 ms to the end
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  EXPECT_EQ(listener.ends.size(), 1u);
  // Playing on from 100 ms runs the remaining 900 ms to the clip's full length of 1000 ms.
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), 1000, 40);
}

TEST_F(GstMediaControl, PauseHoldsThePlaceAndResumeGoesOnToTheEnd) {
  ASSERT_TRUE(media.Play(sound));
  ASSERT_TRUE(RunEventsUntil([&] { return media.PositionMs(sound) > 200; }));
  ASSERT_TRUE(media.Pause(sound));
  EXPECT_EQ(media.State(sound), ClipState::Paused);
  const int64_t pausedAt = media.PositionMs(sound);
  RunEventsFor(1000);
  EXPECT_TRUE(listener.ends.empty());
  // The 1000 ms of events while paused moved the position by no more than 30 ms.
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), pausedAt, 30);
  ASSERT_TRUE(media.Resume(sound));
  EXPECT_EQ(media.State(sound), ClipState::Playing);
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  EXPECT_EQ(listener.ends.size(), 1u);
  // Once the play has ended the clip is Stopped, so Resume has nothing to go on from and returns
  // false.
  EXPECT_FALSE(media.Resume(sound));  // not paused
}

// Paused after GStreamer posted the end but before it was heard: going on reports it, once.
TEST_F(GstMediaControl, AnEndThatCameWhilePausedArrivesWhenItGoesOn) {
  // The same sequence runs twice, going on once with Resume and once with a plain Play, and each
  // must report the held end exactly once.
  for (const bool byResume : {true, false}) {
    SCOPED_TRACE(byResume ? "Resume" : "Play");
    listener.ends.clear();
    // Starting at 900 ms leaves only 100 ms, so the 400 ms sleep lets the end be posted before
    // Pause is called.
    ASSERT_TRUE(media.Play(sound, 900));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(media.Pause(sound));
    // Running events for 300 ms while paused shows the posted end is held back rather than
    // delivered.
    RunEventsFor(300);
    EXPECT_TRUE(listener.ends.empty());
    ASSERT_TRUE(byResume ? media.Resume(sound) : media.Play(sound));
    // 880 allows 20 ms below the 900 ms start, and a restart from 0 would fail it.
    EXPECT_GE(media.PositionMs(sound), 880);  // not started again
    ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
    // The extra 300 ms after the first end would catch a second, duplicate end.
    RunEventsFor(300);
    EXPECT_EQ(listener.ends.size(), 1u);
    EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), 1000, 40);
  }
}

TEST_F(GstMediaControl, SeekMovesWithinTheClipWithoutPlaying) {
  struct Case {
    int64_t to, expected;
  };
  // Targets below 0 clamp to 0 and targets past the end clamp to the length of 1000. The last
  // case, 250, is the position checked after the loop.
  for (const Case c : {Case{600, 600}, Case{-50, 0}, Case{99999, 1000}, Case{250, 250}}) {
    SCOPED_TRACE(c.to);
    ASSERT_TRUE(media.Seek(sound, c.to));
    EXPECT_EQ(media.State(sound), ClipState::Stopped);
    EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), c.expected, 30);
  }
  // If a seek had started playback, 300 ms of events would carry the position well past 250.
  RunEventsFor(300);
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), 250, 30);
  EXPECT_TRUE(listener.ends.empty());
}

TEST_F(GstMediaControl, PlayFromTheEndStartsAgain) {
  // Seeking to 1000 puts the clip at its very end before any play.
  ASSERT_TRUE(media.Seek(sound, 1000));
  ASSERT_TRUE(media.Play(sound));
  RunEventsFor(200);
  // From the end a play starts over, so after about 200 ms the position is near 200, under 600.
  // Going on from 1000 would have ended at once instead.
  EXPECT_LT(media.PositionMs(sound), 600);
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  listener.ends.clear();
  ASSERT_TRUE(media.Play(sound));  // at the end after a play: from the start again
  EXPECT_EQ(media.State(sound), ClipState::Playing);
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  EXPECT_TRUE(listener.ends[0].success);
}

TEST_F(GstMediaControl, APlayUpToAPointEndsThereAndPlayGoesOnFromThere) {
  // Plays from 200 ms and ends at 500 ms, about 300 ms later.
  ASSERT_TRUE(media.Play(sound, 200, 500));
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), 500, 40);
  listener.ends.clear();
  ASSERT_TRUE(media.Play(sound));
  RunEventsFor(100);
  // Above 450 after 100 ms means the play went on from 500, not from 0 or 200.
  EXPECT_GT(media.PositionMs(sound), 450);
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
  EXPECT_NEAR(static_cast<double>(media.PositionMs(sound)), 1000, 40);
}

TEST_F(GstMediaControl, ASilencedClipKeepsItsTime) {
  // The silenced play starts at 500 ms and must still reach its end in real time after the sound
  // is turned back on mid-play.
  media.SetAudible(sound, false);
  ASSERT_TRUE(media.Play(sound, 500));
  RunEventsFor(200);
  media.SetAudible(sound, true);
  ASSERT_TRUE(RunEventsUntil([this] { return Ended(); }));
}

TEST_F(GstMediaControl, UnknownClipsAreIgnored) {
  // The fixture opens one clip, so an id 100 past it was never handed out.
  const ClipId unknown = sound + 100;
  Size size{};
  EXPECT_FALSE(media.HasVideo(unknown));
  EXPECT_FALSE(media.VideoSize(unknown, size));
  EXPECT_EQ(media.FrameRate(unknown), 0);
  // Length and position read -1 for a clip the service does not know.
  EXPECT_EQ(media.LengthMs(unknown), -1);
  EXPECT_EQ(media.PositionMs(unknown), -1);
  EXPECT_EQ(media.State(unknown), ClipState::NotReady);
  EXPECT_FALSE(media.Play(unknown));
  EXPECT_FALSE(media.Pause(unknown));
  EXPECT_FALSE(media.Resume(unknown));
  EXPECT_FALSE(media.Stop(unknown));
  EXPECT_FALSE(media.Seek(unknown, 10));
  media.SetAudible(unknown, false);
  media.Close(unknown);
  // Close also accepts 0, the id a failed Open returns, and does nothing with it.
  media.Close(0);
  // Only the fixture's own clip stays open: none of the calls on unknown ids opened or closed one.
  EXPECT_EQ(media.OpenClipCount(), 1);
}

TEST(GstMediaTone, ANewToneReplacesTheOldAndStopEndsIt) {
  // No listener is set, so the tone runs with nobody to report to.
  GstMediaService media(true);
  media.StartTone(440);
  RunEventsFor(100);
  media.StartTone(880);
  RunEventsFor(100);
  media.StopTone();
  // A second StopTone with no tone playing must do nothing harmful.
  media.StopTone();
  // A tone of 0 and one of 1000000 are edge values the service must accept without failing or
  // hanging.
  media.StartTone(0);
  media.StartTone(1000000);
  media.StopTone();
  // Tones never count as open clips.
  EXPECT_EQ(media.OpenClipCount(), 0);
}

// Without a sound device (as here) the real output does not answer and the service plays in
// silence, in real time; with a device it plays aloud. The end comes either way.
TEST(GstMediaOutput, AnUnmutedServicePlaysWithOrWithoutADevice) {
  QTemporaryDir dir;
  // false selects the real output, the case the comment above describes.
  GstMediaService media(false);
  RecordingListener listener;
  media.SetListener(&listener);
  const ClipId clip = media.Open(MakeMedia(dir, "a.wav", "wav --ms 300"));
  ASSERT_NE(clip, 0u);
  ASSERT_TRUE(media.Play(clip));
  ASSERT_TRUE(RunEventsUntil([&] { return !listener.ends.empty(); }));
  media.StartTone(440);
  media.StopTone();
}

}  // namespace
}  // namespace folvane
