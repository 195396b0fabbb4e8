// Each kind of file the player plays opens with its facts and plays to its end; files that
// cannot be played fail to open with the reason, and never hang.
#include <gst/gst.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/gst/gst_media_service.h"
#include "platform/gst/gst_setup.h"
#include "tests/unit/platform/gst/media_test_support.h"

namespace folvane {
namespace {

using testing::MakeMedia;
using testing::RecordingListener;
using testing::RunEventsUntil;

TEST(GstMediaPlugins, EveryDecoderThePlayerNeedsIsInstalled) {
  // GStreamer must be initialised before its element factories can be looked up.
  ASSERT_TRUE(EnsureGstReady()) << "GStreamer does not start";
  std::string missing;
  // Every missing name is collected so that one run reports the whole list, not just the first
  // gap.
  for (const char* factory : {"playbin",
                              "appsink",
                              "fakesink",
                              "audiotestsrc",
                              "audioconvert",
                              "wavparse",
                              "mulawdec",
                              "avidemux",
                              "midiparse",
                              "fluiddec",
                              "mpg123audiodec",
                              "jpegdec",
                              "avdec_msrle",
                              "avdec_msvideo1",
                              "avdec_cinepak",
                              "avdec_indeo3",
                              "avdec_indeo4",
                              "avdec_indeo5",
                              "avdec_adpcm_ima_wav",
                              "avdec_adpcm_ms"}) {
    // gst_element_factory_find returns a reference that has to be released with gst_object_unref.
    GstElementFactory* found = gst_element_factory_find(factory);
    if (!found) missing += std::string(" ") + factory;
    if (found) gst_object_unref(found);
  }
  EXPECT_EQ(missing, "") << "GStreamer elements missing (scripts/install-deps installs them):"
                         << missing;
  // The test reads an empty name as no sound font found, and the MIDI case needs one to play.
  EXPECT_NE(MidiSoundFont(), "") << "no General MIDI sound font in /usr/share/sounds/sf2 "
                                    "(scripts/install-deps installs timgm6mb-soundfont)";
}

// One file kind: name labels the test instance and file is the name written in the temporary
// folder. Width and height are checked only when video is true.
struct FormatCase {
  const char* name;
  const char* file;
  const char* make;  // make_test_media.py arguments
  bool video;
  int width, height;
  int64_t lengthMs;  // 0: GStreamer's figure is not checked
};

class GstMediaFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GstMediaFormats, OpensWithItsFactsAndPlaysToItsEnd) {
  const FormatCase& c = GetParam();
  QTemporaryDir dir;
  const std::string path = MakeMedia(dir, c.file, c.make);
  GstMediaService media(true);
  RecordingListener listener;
  media.SetListener(&listener);

  // failure starts as CannotPlay so the test can see Open overwrite it with None on success.
  OpenFailure failure = OpenFailure::CannotPlay;
  const ClipId clip = media.Open(path, &failure);
  ASSERT_NE(clip, 0u) << "cannot open " << c.make;
  EXPECT_EQ(failure, OpenFailure::None);
  EXPECT_EQ(media.HasVideo(clip), c.video);
  Size size{};
  EXPECT_EQ(media.VideoSize(clip, size), c.video);
  if (c.video) {
    EXPECT_EQ(size.cx, c.width);
    EXPECT_EQ(size.cy, c.height);
    EXPECT_GT(media.FrameRate(clip), 0);
  } else {
    EXPECT_EQ(media.FrameRate(clip), 0);
  }
  if (c.lengthMs > 0) {
    // The tolerance is 20% plus 50 ms. For 400 ms that allows ±130, and for 600 ms ±170.
    EXPECT_NEAR(static_cast<double>(media.LengthMs(clip)), c.lengthMs, c.lengthMs * 0.2 + 50);
  } else {
    EXPECT_GT(media.LengthMs(clip), 0);
  }
  EXPECT_EQ(media.State(clip), ClipState::Stopped);
  // A newly opened clip is stopped at position 0.
  EXPECT_EQ(media.PositionMs(clip), 0);

  ASSERT_TRUE(media.Play(clip));
  EXPECT_EQ(media.State(clip), ClipState::Playing);
  // 15 s rather than the default 10 s, since the test waits for the clip's end to be reported.
  ASSERT_TRUE(RunEventsUntil([&] { return !listener.ends.empty(); }, 15000)) << "no end arrived";
  ASSERT_EQ(listener.ends.size(), 1u);
  EXPECT_EQ(listener.ends[0].clip, clip);
  EXPECT_TRUE(listener.ends[0].success);
  // A play that ran to its end leaves the clip Stopped.
  EXPECT_EQ(media.State(clip), ClipState::Stopped);
  // Frames arrive for video clips and only for them.
  EXPECT_EQ(!listener.frameClips.empty(), c.video);
  media.Close(clip);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

// The lambda names each instance after its name field, so a failure shows as, for example,
// .../Midi. The MIDI length of 600 is its 3 notes of 200 ms each.
INSTANTIATE_TEST_SUITE_P(
    Files, GstMediaFormats,
    ::testing::Values(
        FormatCase{"WavPcm", "a.wav", "wav --ms 400", false, 0, 0, 400},
        FormatCase{"WavMulaw", "a.wav", "wav --ms 400 --encoding mulaw --rate 8000", false, 0, 0,
                   400},
        FormatCase{"WavImaAdpcm", "a.wav", "wav --ms 600 --encoding adpcm", false, 0, 0, 600},
        FormatCase{"Midi", "a.mid", "midi --notes 3 --ms-per-note 200", false, 0, 0, 600},
        FormatCase{"AviRaw", "a.avi", "avi --width 64 --height 48 --frames 5 --fps 10", true, 64,
                   48, 500},
        FormatCase{"AviRle8WithSound", "a.avi",
                   "avi --width 80 --height 60 --frames 6 --fps 10 --codec rle8 --audio", true, 80,
                   60, 600},
        FormatCase{"AviMjpeg", "a.avi",
                   "avi --width 320 --height 240 --frames 5 --fps 10 --codec mjpeg", true, 320, 240,
                   500}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFileCase {
  const char* name;
  OpenFailure failure;
};

class GstMediaBadFiles : public ::testing::TestWithParam<BadFileCase> {};

// Writes the bad file of the case; "" for a file that is not there.
std::string MakeBadFile(const QTemporaryDir& dir, const std::string& name) {
  // Every bad file but the folder and the MIDI one shares the base path "bad" inside the temporary
  // folder.
  const std::string path = dir.filePath("bad").toStdString();
  // Nothing is written, so the returned path does not exist.
  if (name == "Missing") return path + ".wav";
  // The temporary folder itself is handed to Open as the file.
  if (name == "Folder") return dir.path().toStdString();
  if (name == "MidiHeaderOnly") return MakeMedia(dir, "h.mid", "midi-header-only");
  // Opening the stream creates the file. "Empty" matches neither write below, so it stays at zero
  // bytes.
  std::ofstream out(path + ".wav", std::ios::binary);
  if (name == "TextNamedWav") out << "This is not a sound.\r\nJust words.\r\n";
  // Writes only the 12-byte RIFF header and WAVE form type, with no chunks after them.
  if (name == "RiffWithoutData") out.write("RIFF\4\0\0\0WAVE", 12);
  return path + ".wav";
}

TEST_P(GstMediaBadFiles, FailToOpenWithTheReason) {
  QTemporaryDir dir;
  const std::string path = MakeBadFile(dir, GetParam().name);
  GstMediaService media(true);
  // failure starts as None so the test can see the reason Open writes.
  OpenFailure failure = OpenFailure::None;
  EXPECT_EQ(media.Open(path, &failure), 0u);
  EXPECT_EQ(failure, GetParam().failure);
  // A failed open leaves no clip behind.
  EXPECT_EQ(media.OpenClipCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, GstMediaBadFiles,
                         ::testing::Values(BadFileCase{"Missing", OpenFailure::NotFound},
                                           BadFileCase{"Folder", OpenFailure::CannotPlay},
                                           BadFileCase{"Empty", OpenFailure::CannotPlay},
                                           BadFileCase{"TextNamedWav", OpenFailure::CannotPlay},
                                           BadFileCase{"RiffWithoutData", OpenFailure::CannotPlay},
                                           BadFileCase{"MidiHeaderOnly", OpenFailure::CannotPlay}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file cut short either fails to open or plays what it has and ends; it never hangs.
TEST(GstMediaCutFiles, AviCutInHalfFailsOrPlaysToAnEnd) {
  QTemporaryDir dir;
  // Each pass keeps half the file or one twentieth of it.
  for (const char* cut : {"0.5", "0.05"}) {
    SCOPED_TRACE(cut);
    // Each pass writes the full file again under the same name before cutting it.
    const std::string path = MakeMedia(dir, "cut.avi", "avi --width 64 --height 48 --audio");
    // Truncates to size × fraction, so a 10000-byte file at 0.05 keeps 500 bytes.
    std::filesystem::resize_file(
        path, static_cast<uintmax_t>(std::filesystem::file_size(path) * std::stod(cut)));
    GstMediaService media(true);
    RecordingListener listener;
    media.SetListener(&listener);
    OpenFailure failure = OpenFailure::None;
    const ClipId clip = media.Open(path, &failure);
    // A clip id of 0 means the open failed, and then only the reason is checked.
    if (clip == 0) {
      EXPECT_EQ(failure, OpenFailure::CannotPlay);
      continue;
    }
    ASSERT_TRUE(media.Play(clip));
    // EXPECT rather than ASSERT, so a hang at one cut still lets the other run.
    EXPECT_TRUE(RunEventsUntil([&] { return !listener.ends.empty(); }, 15000));
  }
}

// GStreamer's WAV reader times IMA ADPCM at half its rate; the service corrects it, so the
// whole sound plays and seeks land where they should.
TEST(GstMediaImaAdpcm, PlaysWholeAndSeeksTrue) {
  QTemporaryDir dir;
  // The check is repeated at two sample rates.
  for (const char* rate : {"22050", "8000"}) {
    SCOPED_TRACE(rate);
    GstMediaService media(true);
    RecordingListener listener;
    media.SetListener(&listener);
    const ClipId clip = media.Open(
        MakeMedia(dir, "a.wav", std::string("wav --ms 1000 --encoding adpcm --rate ") + rate));
    ASSERT_NE(clip, 0u);
    // The length comes out near one second rather than a misreported figure.
    EXPECT_NEAR(static_cast<double>(media.LengthMs(clip)), 1000, 60);
    ASSERT_TRUE(media.Seek(clip, 700));
    // The seek must land near 700 ms, within 60 ms.
    EXPECT_NEAR(static_cast<double>(media.PositionMs(clip)), 700, 60);
    ASSERT_TRUE(media.Play(clip));
    ASSERT_TRUE(RunEventsUntil([&] { return !listener.ends.empty(); }));
    EXPECT_NEAR(static_cast<double>(media.PositionMs(clip)), 1000, 60);
    listener.ends.clear();
    QElapsedTimer played;
    played.start();
    // Plays from 0 and times the whole play. An end in under 900 ms means less than the whole
    // second sounded.
    ASSERT_TRUE(media.Play(clip, 0));
    ASSERT_TRUE(RunEventsUntil([&] { return !listener.ends.empty(); }));
    EXPECT_GE(played.elapsed(), 900) << "the sound was cut short";
  }
}

}  // namespace
}  // namespace folvane
