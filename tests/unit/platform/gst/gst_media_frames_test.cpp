// Video frames reach the listener at the clip's size, with the clip's colours, and frames do
// not pile up: each arrival is the newest.
#include <gtest/gtest.h>

#include <dirent.h>

#include "platform/gst/gst_media_service.h"
#include "tests/unit/platform/gst/media_test_support.h"

namespace folvane {
namespace {

using testing::MakeMedia;
using testing::RecordingListener;
using testing::RunEventsFor;
using testing::RunEventsUntil;

// colour is the single colour every frame is drawn in, and tolerance is the per-channel difference
// allowed: 0 for the raw and rle8 codecs, 8 for mjpeg.
struct FrameCase {
  const char* name;
  const char* codec;
  int width, height;
  QRgb colour;
  int tolerance;
};

class GstMediaFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(GstMediaFrames, HaveTheClipsSizeAndColour) {
  const FrameCase& c = GetParam();
  QTemporaryDir dir;
  // Builds the script's options, with the colour as "r,g,b". qRgb(10, 200, 30), for example, gives
  // "--color 10,200,30".
  const std::string options =
      "avi --frames 4 --fps 10 --codec " + std::string(c.codec) + " --width " +
      std::to_string(c.width) + " --height " + std::to_string(c.height) + " --color " +
      std::to_string(qRed(c.colour)) + "," + std::to_string(qGreen(c.colour)) + "," +
      std::to_string(qBlue(c.colour));
  GstMediaService media(true);
  RecordingListener listener;
  media.SetListener(&listener);
  const ClipId clip = media.Open(MakeMedia(dir, "v.avi", options));
  ASSERT_NE(clip, 0u);
  // 200 ms of events after Open gives any frame Open delivered time to arrive.
  RunEventsFor(200);
  EXPECT_TRUE(listener.frameClips.empty()) << "Open shows no picture";
  ASSERT_TRUE(media.Play(clip));
  ASSERT_TRUE(RunEventsUntil([&] { return !listener.ends.empty(); }));
  ASSERT_FALSE(listener.frameClips.empty());
  // The clip has 4 frames. The limit of 5 allows one more but catches frames piling up.
  EXPECT_LE(listener.frameClips.size(), 5u);
  // The listener keeps its own copy of the newest frame, so it outlives the buffer the service
  // passed.
  const QImage& frame = listener.lastFrame;
  EXPECT_EQ(frame.format(), QImage::Format_RGB32);
  EXPECT_EQ(frame.size(), QSize(c.width, c.height));
  // Samples the centre pixel, (32, 24) for a 64×48 clip.
  const QRgb centre = frame.pixel(c.width / 2, c.height / 2);
  EXPECT_NEAR(qRed(centre), qRed(c.colour), c.tolerance);
  EXPECT_NEAR(qGreen(centre), qGreen(c.colour), c.tolerance);
  EXPECT_NEAR(qBlue(centre), qBlue(c.colour), c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Codecs, GstMediaFrames,
                         ::testing::Values(FrameCase{"Raw", "raw", 64, 48, qRgb(10, 200, 30), 0},
                                           FrameCase{"Rle8", "rle8", 80, 60, qRgb(200, 40, 90), 0},
                                           FrameCase{"Mjpeg", "mjpeg", 320, 240, qRgb(0, 128, 255),
                                                     8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GstMediaSeekFrame, ASeekShowsThePictureThere) {
  QTemporaryDir dir;
  GstMediaService media(true);
  RecordingListener listener;
  media.SetListener(&listener);
  const ClipId clip = media.Open(MakeMedia(dir, "v.avi", "avi --width 32 --height 32"));
  ASSERT_NE(clip, 0u);
  // A seek on a stopped clip must produce a frame, even though nothing plays.
  ASSERT_TRUE(media.Seek(clip, 500));
  ASSERT_TRUE(RunEventsUntil([&] { return !listener.frameClips.empty(); }));
  EXPECT_EQ(listener.lastFrame.size(), QSize(32, 32));
}

// Entries of a /proc/self folder: the process's threads (task) or open files (fd).
int CountEntries(const char* folder) {
  int count = 0;
  // A folder that cannot be opened counts as 0.
  if (DIR* entries = opendir(folder)) {
    while (dirent* entry = readdir(entries)) count += entry->d_name[0] != '.';
    closedir(entries);
  }
  return count;
}

TEST(GstMediaCycles, OpenPlayCloseLeavesNoPipelineThreadOrFileBehind) {
  QTemporaryDir dir;
  const std::string sound = MakeMedia(dir, "a.wav", "wav --ms 200");
  const std::string video = MakeMedia(dir, "v.avi", "avi --width 32 --height 32 --audio");
  GstMediaService media(true);
  RecordingListener listener;
  media.SetListener(&listener);
  // A few cycles first: GStreamer's own threads (its clock, the idle threads its pools keep)
  // start once.
  for (const std::string& path : {sound, video, sound, video}) {
    const ClipId clip = media.Open(path);
    media.Play(clip);
    RunEventsFor(50);
    media.Close(clip);
  }
  RunEventsFor(100);
  // Baselines are taken after the warm-up, so threads that start only once do not count as leaks.
  const int threadsBefore = CountEntries("/proc/self/task");
  const int filesBefore = CountEntries("/proc/self/fd");
  // 200 cycles alternate the two files, with the video on even cycles and the sound on odd ones.
  for (int i = 0; i < 200; ++i) {
    const ClipId clip = media.Open(i % 2 ? sound : video);
    ASSERT_NE(clip, 0u) << "cycle " << i;
    media.Play(clip);
    // Events run only every 20th cycle, so most closes happen while the play is still starting.
    if (i % 20 == 0) RunEventsFor(5);
    media.Close(clip);
  }
  RunEventsFor(200);
  EXPECT_EQ(media.OpenClipCount(), 0);
  // Up to two extra threads and two extra open files are tolerated.
  EXPECT_LE(CountEntries("/proc/self/task"), threadsBefore + 2)
      << "threads before: " << threadsBefore;
  EXPECT_LE(CountEntries("/proc/self/fd"), filesBefore + 2) << "files before: " << filesBefore;
  // None of the closed plays may report an end.
  EXPECT_TRUE(listener.ends.empty());
}

}  // namespace
}  // namespace folvane
