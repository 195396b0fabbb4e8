// The device table: what reaches the media service, ends and their notifications, waiting,
// pictures over the page, and many devices at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "mci_fixture.h"
#include "platform/trace.h"

namespace folvane {
namespace {

using Notes = std::vector<std::pair<uint16_t, bool>>;

// Turns a braced list into a vector that can be compared directly with media.log.
std::vector<std::string> Log(std::initializer_list<std::string> lines) {
  return lines;
}

// Driving one device through open, play, pause, resume, stop, seek, audio off and close, then
// checking that each string reached the media service in that order.
TEST_F(MciTest, StringsOpenPlayStopAndCloseThroughTheService) {
  EXPECT_EQ(Send("open c:\\dir\\x.mid alias Music"), 0);
  const ClipId clip = LastClip();
  const std::string id = std::to_string(clip);
  EXPECT_EQ(Send("play MUSIC from 200 to 700"), 0);  // aliases in any case
  EXPECT_EQ(Send("pause music"), 0);
  EXPECT_EQ(Send("resume music"), 0);
  EXPECT_EQ(Send("stop music"), 0);
  EXPECT_EQ(Send("seek music to end"), 0);
  EXPECT_EQ(Send("set music audio all off"), 0);
  EXPECT_EQ(Send("close music"), 0);
  // The open entry carries the host path, and every later entry carries the clip's number. Seeking
  // to the end is sent as a stop followed by a seek to 1000.
  EXPECT_EQ(media.log, Log({"open " + Host("c:\\dir\\x.mid"), "play " + id + " 200 700",
                            "pause " + id, "resume " + id, "stop " + id, "stop " + id,
                            "seek " + id + " 1000", "audio off " + id, "close " + id}));
  EXPECT_EQ(devices.OpenCount(), 0);
  // Once closed, the alias no longer names a device.
  EXPECT_EQ(Send("play music"), mci::kInvalidDeviceName);
}

// Without an alias, a device is named by its file as written, or by the file part after
// "waveaudio!".
TEST_F(MciTest, ADeviceIsCalledByItsFileOrItsTypeWithoutAnAlias) {
  EXPECT_EQ(Send("open c:\\dir\\x.wav"), 0);
  // Names match in any case, so the same path in capitals is already taken.
  EXPECT_EQ(Send("open C:\\DIR\\X.WAV"), mci::kDeviceOpen);  // the name is taken
  EXPECT_EQ(Send("play c:\\dir\\x.wav"), 0);
  EXPECT_EQ(Send("open waveaudio!y.wav"), 0);
  EXPECT_EQ(Send("close y.wav"), 0);
  EXPECT_EQ(Send("open waveaudio"), 0);  // no file: nothing for the service to open
  EXPECT_EQ(media.OpenClipCount(), 1);
  EXPECT_EQ(Send("close waveaudio"), 0);
  // Only c:\dir\x.wav stays open. y.wav and the fileless waveaudio device were both closed.
  EXPECT_EQ(devices.OpenCount(), 1);
}

// A video device counts in frames until its time format is changed.
TEST_F(MciTest, FramesAreCountedAtTheClipsRate) {
  ASSERT_EQ(Send("open clip.avi alias v"), 0);  // 10 frames a second
  const std::string id = std::to_string(LastClip());
  EXPECT_EQ(Send("play v from 5 to 8"), 0);
  EXPECT_EQ(Send("set v time format ms"), 0);
  EXPECT_EQ(Send("play v from 5 to 8"), 0);
  EXPECT_EQ(Send("seek v to 300"), 0);
  // At 10 frames a second, frames 5 to 8 become 500 to 800 ms for the service. After the switch to
  // ms, the numbers pass through unchanged.
  EXPECT_EQ(media.log.at(1), "play " + id + " 500 800");
  EXPECT_EQ(media.log.at(2), "play " + id + " 5 8");
  EXPECT_EQ(media.log.back(), "seek " + id + " 300");
}

// OpenElement returns a new device number, or 0 with error set.
TEST_F(MciTest, CommandMessagesOpenTheirFileUnderTheirAlias) {
  int error = -1;
  const uint16_t a = devices.OpenElement("/clips/a.wav", "VORuduv1", error);
  EXPECT_EQ(error, 0);
  const uint16_t b = devices.OpenElement(Host("clip.avi"), "VORuduv2", error);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, a);
  // Aliases compare in any case, so "voruduv1" collides with "VORuduv1".
  EXPECT_EQ(devices.OpenElement("/clips/c.wav", "voruduv1", error), 0);
  EXPECT_EQ(error, mci::kDuplicateAlias);
  EXPECT_EQ(devices.OpenElement("/clips/c.txt", "t", error), 0);
  EXPECT_EQ(error, mci::kExtensionNotFound);
  EXPECT_EQ(devices.OpenElement(Host("missing.wav"), "m", error), 0);
  EXPECT_EQ(error, mci::kFileNotFound);

  // Only the video clip has a picture size, and a window cannot be set on the sound.
  EXPECT_FALSE(devices.HasVideo(a));
  EXPECT_TRUE(devices.HasVideo(b));
  Size size;
  EXPECT_FALSE(devices.SourceSize(a, size));
  ASSERT_TRUE(devices.SourceSize(b, size));
  EXPECT_EQ(size, (Size{160, 120}));
  EXPECT_EQ(devices.SetWindow(a, true), mci::kUnsupportedFunction);

  EXPECT_EQ(devices.Mode(a), MciMode::Stopped);
  EXPECT_EQ(devices.Play(a, -1, false, false), 0);
  EXPECT_EQ(devices.Mode(a), MciMode::Playing);
  EXPECT_EQ(Send("status voruduv1 mode"), 0);  // strings reach them by their alias
  EXPECT_EQ(devices.Stop(a), 0);
  EXPECT_EQ(devices.Close(a), 0);
  // After Close, the number answers kInvalidDeviceId to every call in the loop below.
  EXPECT_EQ(devices.Mode(a), MciMode::NotReady);
  for (int answer : {devices.Play(a, 0, false, false), devices.Stop(a), devices.Close(a),
                     devices.SetWindow(a, true), devices.PutDestination(a, {})})
    EXPECT_EQ(answer, mci::kInvalidDeviceId);

  // A number is not given again while the run lasts.
  const uint16_t c = devices.OpenElement("/clips/a.wav", "VORuduv1", error);
  EXPECT_GT(c, b);
}

// The service refuses to start this clip. The waiting play therefore fails with kHardware before
// it enters any wait round.
TEST_F(MciTest, APlayThatCannotStartIsAnError) {
  int error = 0;
  const uint16_t a = devices.OpenElement("/clips/a.wav", "a", error);
  media.refusePlay.insert(LastClip());
  EXPECT_EQ(devices.Play(a, 0, true, true), mci::kHardware);
  EXPECT_EQ(Send("play a"), mci::kHardware);
  EXPECT_TRUE(waiter.eventWaits.empty());
}

// Only plays that asked for notify report their end. A Finish with false is reported as an
// unsuccessful end.
TEST_F(MciTest, TheEndIsToldWhenNotifyWasAsked) {
  int error = 0;
  const uint16_t a = devices.OpenElement("/clips/a.wav", "a", error);
  const ClipId clip = LastClip();
  devices.Play(a, -1, true, false);
  media.Finish(clip);
  devices.Play(a, 0, true, false);
  media.Finish(clip, false);  // an error stopped it
  devices.Play(a, 0, false, false);
  media.Finish(clip);
  EXPECT_EQ(notified, (Notes{{a, true}, {a, false}}));

  // A play again supersedes the notify still pending: only the newer play's end is told.
  devices.Play(a, 0, true, false);
  // The second play replaces the first one's pending notify, so only one more end is recorded (3,
  // not 4).
  devices.Play(a, 0, true, false);
  media.Finish(clip);
  EXPECT_EQ(notified.size(), 3u);

  // A string's notify has no window to go to.
  EXPECT_EQ(Send("play a notify"), 0);
  media.Finish(clip);
  EXPECT_EQ(notified.size(), 3u);
}

// A stop or close sent as a string ends each pending notify with success false.
TEST_F(MciTest, StoppingOrClosingByAStringAbortsThePendingNotify) {
  int error = 0;
  const uint16_t a = devices.OpenElement("/clips/a.wav", "a", error);
  const uint16_t b = devices.OpenElement("/clips/b.wav", "b", error);
  devices.Play(a, -1, true, false);
  devices.Play(b, -1, true, false);
  EXPECT_EQ(Send("stop a"), 0);
  EXPECT_EQ(Send("close b"), 0);
  EXPECT_EQ(notified, (Notes{{a, false}, {b, false}}));
  // The media commands' own stop and close tell nothing: they end the play themselves.
  devices.Play(a, -1, true, false);
  devices.Stop(a);
  devices.Play(a, -1, true, false);
  devices.Close(a);
  EXPECT_EQ(notified.size(), 2u);
}

// A waiting play loops in 50 ms event waits until the clip finishes. The callback checks that
// nothing is reported during the wait; the end is reported only after Play returns.
TEST_F(MciTest, AWaitingPlayReturnsAtTheEndAndThenTellsIt) {
  int error = 0;
  const uint16_t a = devices.OpenElement("/clips/a.wav", "a", error);
  const ClipId clip = LastClip();
  int rounds = 0;
  const size_t toldBefore = notified.size();
  waiter.onWaitForEvents = [&](int) {
    EXPECT_EQ(notified.size(), toldBefore);
    if (++rounds == 3) media.Finish(clip);
  };
  EXPECT_EQ(devices.Play(a, 0, true, true), 0);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(waiter.eventWaits, (std::vector<int>{50, 50, 50}));
  EXPECT_EQ(notified, (Notes{{a, true}}));

  // A string waits the same way.
  rounds = 0;
  notified.clear();
  EXPECT_EQ(Send("play a wait"), 0);
  EXPECT_EQ(rounds, 3);
}

TEST_F(MciTest, AStopOrCloseFromInsideTheWaitEndsIt) {
  // Each nested command, sent in the second round, ends the wait. Stop and the closes abort the
  // notify, while pause ends the wait without reporting anything.
  for (const char* nested : {"stop a", "close a", "close all", "pause a"}) {
    notified.clear();
    int error = 0;
    const uint16_t a = devices.OpenElement("/clips/a.wav", "a", error);
    ASSERT_GT(a, 0) << nested;
    int rounds = 0;
    waiter.onWaitForEvents = [&](int) {
      if (++rounds == 2) Send(nested);
      // This guards against a wait that would otherwise never end.
      ASSERT_LT(rounds, 10) << nested;  // never ends otherwise
    };
    EXPECT_EQ(devices.Play(a, 0, true, true), 0) << nested;
    EXPECT_EQ(rounds, 2) << nested;
    const bool aborted = std::string(nested) != "pause a";
    EXPECT_EQ(notified, aborted ? (Notes{{a, false}}) : Notes()) << nested;
    // Closing everything frees alias "a" for the next iteration.
    devices.CloseAll();
  }
}

// With repeat, each finish restarts the clip from 0, so the service logs "0 -1" plays and the clip
// stays Playing. After the stop, the final finish adds nothing to the log.
TEST_F(MciTest, RepeatPlaysAgainFromTheStartUntilStopped) {
  ASSERT_EQ(Send("open clip.avi alias v"), 0);
  const ClipId clip = LastClip();
  const std::string id = std::to_string(clip);
  EXPECT_EQ(Send("play v repeat"), 0);
  media.Finish(clip);
  media.Finish(clip);
  EXPECT_EQ(media.Find(clip)->state, ClipState::Playing);
  EXPECT_EQ(media.log, Log({"open " + Host("clip.avi"), "play " + id + " -1 -1",
                            "play " + id + " 0 -1", "play " + id + " 0 -1"}));
  EXPECT_EQ(Send("stop v"), 0);
  media.Finish(clip, false);
  EXPECT_EQ(media.log.back(), "stop " + id);
}

// Only a asked for notify. Its abort is reported after every device is closed, so OpenCount reads
// 0 inside the callback.
TEST_F(MciTest, CloseAllClosesEveryDeviceAndAbortsTheirNotifies) {
  int error = 0;
  const uint16_t a = devices.OpenElement("/clips/a.wav", "a", error);
  const uint16_t b = devices.OpenElement("/clips/b.wav", "b", error);
  ASSERT_EQ(Send("open x.wav alias s"), 0);
  ASSERT_EQ(Send("open waveaudio"), 0);
  devices.Play(a, -1, true, false);
  devices.Play(b, -1, false, false);
  std::vector<int> openWhenTold;
  devices.OnNotify = [&](uint16_t device, bool success) {
    notified.emplace_back(device, success);
    openWhenTold.push_back(devices.OpenCount());
  };
  EXPECT_EQ(Send("close all"), 0);
  EXPECT_EQ(devices.OpenCount(), 0);
  EXPECT_EQ(media.OpenClipCount(), 0);
  EXPECT_EQ(notified, (Notes{{a, false}}));
  EXPECT_EQ(openWhenTold, std::vector<int>{0});
  EXPECT_EQ(Send("close all"), 0);  // nothing open

  const uint16_t c = devices.OpenElement("/clips/c.wav", "c", error);
  devices.Play(c, -1, true, false);
  // CloseAll called directly also aborts c's pending notify, unlike a direct Close.
  devices.CloseAll();
  EXPECT_EQ(notified.back(), std::make_pair(c, false));
}

// Centring 160 x 120 in 640 x 480 gives (640-160)/2 = 240 and (480-120)/2 = 180. The handle puts
// the pictures at 0,0 at their own size, and put sets 10,20 at 320 x 240.
TEST_F(MciTest, PicturesGoWhereTheDevicesWindowPutsThem) {
  // The page area is 640 x 480; clip.avi's pictures are 160 x 120.
  const Rect centred = Rect::FromSize(240, 180, 160, 120);
  ASSERT_EQ(Send("open clip.avi alias v"), 0);
  const ClipId clip = LastClip();
  media.SendFrame(clip, 0xFF0000);
  EXPECT_EQ(Send("window v handle 4711"), 0);  // the main window, at its top left
  media.SendFrame(clip, 0xFF0000);
  EXPECT_EQ(Send("put v destination at 10 20 320 240"), 0);
  media.SendFrame(clip, 0xFF0000);
  EXPECT_EQ(pages.drawnOver, (std::vector<Rect>{centred, Rect::FromSize(0, 0, 160, 120),
                                                Rect::FromSize(10, 20, 320, 240)}));
  // Moving the pictures repaints where they were; closing repaints what they covered.
  EXPECT_EQ(pages.repainted, (std::vector<Rect>{Rect::FromSize(0, 0, 400, 300)}));
  // Hiding repaints where the pictures were and draws no further frames.
  EXPECT_EQ(Send("window v state hide"), 0);
  media.SendFrame(clip, 0xFF0000);
  EXPECT_EQ(pages.drawnOver.size(), 3u);
  EXPECT_EQ(pages.repainted.back(), Rect::FromSize(10, 20, 320, 240));
  EXPECT_EQ(Send("window v state show"), 0);
  media.SendFrame(clip, 0xFF0000);
  EXPECT_EQ(Send("close v"), 0);
  EXPECT_EQ(pages.repainted.back(), Rect::FromSize(10, 20, 320, 240));
  // Closing repaints the last destination again, for three repaints in all.
  EXPECT_EQ(pages.repainted.size(), 3u);
}

// A device opened by OpenElement draws nothing until SetWindow(true), and stops drawing after
// SetWindow(false).
TEST_F(MciTest, TheMediaCommandsPicturesNeedTheMainWindow) {
  int error = 0;
  const uint16_t v = devices.OpenElement(Host("clip.avi"), "v", error);
  const ClipId clip = LastClip();
  media.SendFrame(clip, 0xFF);  // no window: nothing drawn
  EXPECT_TRUE(pages.drawnOver.empty());
  EXPECT_EQ(devices.SetWindow(v, true), 0);
  EXPECT_EQ(devices.PutDestination(v, Rect::FromSize(5, 6, 70, 80)), 0);
  media.SendFrame(clip, 0xFF);
  EXPECT_EQ(devices.SetWindow(v, false), 0);
  media.SendFrame(clip, 0xFF);
  EXPECT_EQ(pages.drawnOver, std::vector<Rect>{Rect::FromSize(5, 6, 70, 80)});
  EXPECT_EQ(devices.Close(v), 0);
  EXPECT_EQ(pages.repainted, std::vector<Rect>{Rect::FromSize(5, 6, 70, 80)});

  // A device that never drew repaints nothing.
  const uint16_t w = devices.OpenElement(Host("clip.avi"), "w", error);
  devices.Close(w);
  EXPECT_EQ(pages.repainted.size(), 1u);
}

TEST_F(MciTest, ClipsOfAServiceNoLongerInstalledAreLeftAlone) {
  ASSERT_EQ(Send("open a.wav alias old"), 0);
  // The new service numbers its clips from 1 too, so old and new clips share a number.
  NullMediaService other;  // numbers its clips from 1 again
  ScopedServices swapped({.Waiter = &waiter, .Media = &other});
  ASSERT_EQ(Send("open b.wav alias new"), 0);
  ASSERT_EQ(other.clips.begin()->first, media.clips.begin()->first);
  // The old device's clip belongs to a service no longer in use. Stop and close answer 0, play
  // answers kHardware, and the new service's same-numbered clip stays open and untouched.
  EXPECT_EQ(Send("stop old"), 0);
  EXPECT_EQ(Send("play old"), mci::kHardware);
  EXPECT_EQ(Send("close old"), 0);
  EXPECT_EQ(other.OpenClipCount(), 1);
  EXPECT_EQ(Send("play new"), 0);
  other.Finish(other.clips.begin()->first);
  EXPECT_EQ(other.Find(other.clips.begin()->first)->state, ClipState::Stopped);
  EXPECT_EQ(Send("close all"), 0);
  EXPECT_EQ(other.OpenClipCount(), 0);
  other.SetListener(nullptr);
}

TEST_F(MciTest, ManyDevicesStayWithinBounds) {
  // 500 devices open, named a0 to a499.
  for (int i = 0; i < 500; ++i) ASSERT_EQ(Send("open x.wav alias a" + std::to_string(i)), 0) << i;
  EXPECT_EQ(Send("play A250 notify"), 0);
  EXPECT_EQ(Send("open x.wav alias a499"), mci::kDuplicateAlias);
  // A runaway script meets a limit.
  int refused = 0;
  for (int i = 500; i < 1100; ++i)
    if (Send("open y.wav alias a" + std::to_string(i)) == mci::kOutOfMemory) ++refused;
  // Of the 600 tries, 524 succeed and bring the total to 1024. The other 76 are refused with
  // kOutOfMemory.
  EXPECT_EQ(refused, 1100 - 1024);
  EXPECT_EQ(Send("close all"), 0);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

TEST_F(MciTest, LongAndDamagedStringsOnlyAnswerErrors) {
  // The string is built with an explicit length of 17, so the embedded zero byte and everything
  // after it stay in.
  const std::string garbage("\xFF\x01\"\x7F open \x00 play", 17);
  const std::string cases[] = {
      "open " + std::string(2000, 'x') + ".wav",
      "play " + std::string(2000, '"'),
      std::string(2000, ' '),
      "status w " + std::string(1000, 'q'),
      garbage,
      "open \"",
      "\"\"",
  };
  for (const std::string& text : cases) {
    const int result = Send(text);
    // Every case must answer success or a number from 257 to 306, whatever its content.
    EXPECT_TRUE(result == 0 || (result >= 257 && result <= 306)) << text.substr(0, 40);
  }
  // An empty quoted word is taken as a command name that matches nothing.
  EXPECT_EQ(Send("\"\""), mci::kUnrecognizedCommand);
}

// Each string is written to the trace file as a JSON line with its command and result.
TEST_F(MciTest, EveryStringIsTraced) {
  const std::string path = ::testing::TempDir() + "mci_trace.jsonl";
  ASSERT_TRUE(OpenTrace(path));
  Send("open \"my clip.wav\" alias s");
  Send("play nobody");
  CloseTrace();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::remove(path.c_str());
  EXPECT_NE(text.str().find("\"ev\":\"mci\""), std::string::npos) << text.str();
  // The quotes inside the command appear escaped in the trace.
  EXPECT_NE(text.str().find("\"command\":\"open \\\"my clip.wav\\\" alias s\",\"result\":0"),
            std::string::npos)
      << text.str();
  // The failing second string is traced with its error number.
  EXPECT_NE(text.str().find("\"result\":263"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace folvane
