// The media commands: the media list's entries, play modes, stops, failures, video placement and
// tones, on a media service that plays nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <fstream>

#include "actions/mci_devices.h"
#include "actions/media_list.h"
#include "interpreter_fixture.h"
#include "store/host_path.h"

namespace folvane {
namespace {

// Tests the media commands against a NullMediaService that plays nothing, so each test drives a
// script through Run and then reads back the global media list, the fake clips and log in media,
// and the rectangles that pages records. The constructor points the program path at a temporary
// folder holding a.wav, b.mid, c.avi and bad.wav, so script names resolve there. It also stops
// everything left on the shared media list before the test. The destructor stops everything again
// before withMedia_ is destroyed, while media is still the installed service.
class MediaCommandsTest : public InterpreterTest {
 protected:
  // media is declared before withMedia_, so it is built before WithMedia takes its address.
  MediaCommandsTest() : withMedia_(WithMedia(media)) {
    pub.Settings.PubWidth = 640;
    pub.Settings.PubHeight = 480;
    previousProgram_ = ProgramPath();
    // The program path is restored in the destructor, because other tests resolve names against
    // it.
    SetProgramPath(dir_.path().toStdString() + "/pub.exe");
    for (const char* name : {"a.wav", "b.mid", "c.avi", "bad.wav"}) Touch(name);
    // c.avi is a 160 by 120 video, which the placement cases below centre on the 640 by 480
    // publication.
    FakeClip("c.avi", true, {160, 120});
    media.unplayable.insert(Path("bad.wav"));
    InstallPageControl(&pages);
    // The media list is global, so entries left by an earlier test would show up in Playing() and
    // the counts.
    StopAllMedia();  // what other tests left playing
  }
  ~MediaCommandsTest() override {
    // This runs before the members are destroyed, so the stop still reaches this fixture's media
    // service.
    StopAllMedia();
    InstallPageControl(nullptr);
    SetProgramPath(previousProgram_);
  }
  // Copies whatever services are current and replaces only Media, so the other fakes stay in
  // place.
  static Services WithMedia(NullMediaService& media) {
    Services s = TheServices();
    s.Media = &media;
    return s;
  }

  std::string Path(const std::string& name) const { return JoinPath(ProgramDir(), name); }
  void Touch(const std::string& name) { std::ofstream(Path(name)) << "x"; }
  // Only video, size and fps are set, and fps is fixed at 10; the clip is registered under its
  // host path, so only an open of that exact path gets these properties.
  void FakeClip(const std::string& name, bool video, Size size) {
    NullMediaService::FakeClip clip;
    clip.video = video;
    clip.size = size;
    clip.fps = 10;
    media.templates[Path(name)] = clip;
  }
  // The clip the media list plays for a file name, or 0.
  ClipId ClipOf(const std::string& name) const {
    // Matches on the exact host path. The first test below finds a.wav after a play of "A.WAV",
    // which shows the list resolves names to the file on disk.
    for (const auto& [id, clip] : media.clips)
      if (clip.path == Path(name)) return id;
    return 0;
  }
  // Returns the names as the list stores them: upper-cased and newest first, for example {"C.AVI",
  // "B.MID", "A.WAV"} after a.wav, b.mid and c.avi were played.
  std::vector<std::string> Playing() const {
    std::vector<std::string> names;
    for (const MediaRec& e : TheMediaList().Entries()) names.push_back(e.FileName);
    return names;
  }

  NullMediaService media;

 private:
  ScopedServices withMedia_;
  QTemporaryDir dir_;
  std::string previousProgram_;
};

// "loop" anywhere in the text, in any case, gives Loop even alongside "wait", as "xloopx" and
// "wait loop" show; text without either word, the empty string included, gives Normal.
TEST(PlayModeTest, LoopWinsOverWaitInAnyCase) {
  const std::pair<const char*, PlayMode> cases[] = {
      {"LOOP", PlayMode::Loop},     {"wait loop", PlayMode::Loop}, {"Wait", PlayMode::Wait},
      {"NORMAL", PlayMode::Normal}, {"", PlayMode::Normal},        {"xloopx", PlayMode::Loop},
  };
  for (const auto& [text, mode] : cases) EXPECT_EQ(ParsePlayMode(text), mode) << text;
}

// A second play of the same file, matched without regard to case, closes the first clip and leaves
// one entry named as the second command spelled it.
TEST_F(MediaCommandsTest, TheSameFileTwiceStopsTheFirstPlayAndStartsAgain) {
  Run(R"(PlaySoundFile "a.wav" "NORMAL")");
  const ClipId first = ClipOf("a.wav");
  Run(R"(PS "A.WAV" "NORMAL")");
  EXPECT_EQ(media.Find(first), nullptr);  // closed
  EXPECT_NE(ClipOf("a.wav"), 0u);
  EXPECT_EQ(Playing(), std::vector<std::string>{"A.WAV"});
  EXPECT_EQ(media.OpenClipCount(), 1);
}

// Each end of a looping clip is answered by a new play from position 0, so two ends still leave
// one playing entry.
TEST_F(MediaCommandsTest, ALoopRestartsFromTheStartUntilStopped) {
  Run(R"(PlaySoundFile "a.wav" "LOOP")");
  const ClipId clip = ClipOf("a.wav");
  media.Finish(clip);
  media.Finish(clip);
  EXPECT_EQ(media.State(clip), ClipState::Playing);
  EXPECT_EQ(media.log.back(), "play " + std::to_string(clip) + " 0 -1");
  EXPECT_EQ(TheMediaList().Count(), 1u);
  Run(R"(StopMedia "sound")");
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

TEST_F(MediaCommandsTest, AnEndWithoutLoopRemovesTheEntry) {
  Run(R"(PlaySoundFile "a.wav" "")");
  media.Finish(ClipOf("a.wav"));
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

// The wait handles events once per round; the clip ends in round 3, and only then does SetVar run.
TEST_F(MediaCommandsTest, WaitHoldsTheScriptUntilTheEndWhileEventsAreHandled) {
  int rounds = 0;
  waiter.onWaitForEvents = [&](int) {
    if (++rounds == 3) media.Finish(ClipOf("a.wav"));
  };
  Run(R"(PlaySoundFile "a.wav" "WAIT"|SetVar "AFTER" "yes")");
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(vars.GetVar("AFTER"), "yes");
}

// A stop of everything issued while the wait handles events ends the wait after a single round.
TEST_F(MediaCommandsTest, AStopFromInsideAWaitEndsIt) {
  waiter.onWaitForEvents = [&](int) { TheMediaList().StopMedia(""); };
  Run(R"(PlaySoundFile "a.wav" "WAIT")");
  EXPECT_EQ(waiter.eventWaits.size(), 1u);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

TEST_F(MediaCommandsTest, StopMediaChoosesSoundsVideosANameOrEverything) {
  struct Case {
    const char* what;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"SOUND", {"C.AVI"}},
      {"Video", {"B.MID", "A.WAV"}},
      {"c:\\music\\B.mid", {"C.AVI", "A.WAV"}},
      {"nothing.wav", {"C.AVI", "B.MID", "A.WAV"}},
      {"", {}},
  };
  // Each case starts from the same three entries and clears them afterwards, so the cases do not
  // affect one another. A path such as c:\music\B.mid stops the entry with that file name,
  // whatever its folder and case.
  for (const Case& c : cases) {
    Run(R"(PS "a.wav" "LOOP")");
    Run(R"(PS "b.mid" "")");
    Run(R"(PV "-1" "-1" "-1" "-1" "c.avi" "")");
    Run(std::string("StopMedia \"") + c.what + "\"");
    EXPECT_EQ(Playing(), c.left) << c.what;
    StopAllMedia();
  }
  EXPECT_EQ(media.OpenClipCount(), 0);
}

TEST_F(MediaCommandsTest, AVideoIsPlacedAsAskedAndItsPlaceRepaintedWhenStopped) {
  struct Case {
    const char* args;
    Rect where;
  };
  // With -1 -1 -1 -1 the video keeps its own 160 by 120 size and is centred: (640-160)/2 = 240 and
  // (480-120)/2 = 180. The third case gives a 320 by 60 area centred across the width at
  // (640-320)/2 = 160.
  const Case cases[] = {
      {R"("-1" "-1" "-1" "-1")", Rect::FromSize(240, 180, 160, 120)},  // own size, centred
      {R"("10" "20" "-1" "-1")", Rect::FromSize(10, 20, 160, 120)},
      {R"("-1" "0" "320" "60")", Rect::FromSize(160, 0, 320, 60)},
  };
  for (const Case& c : cases) {
    pages.drawnOver.clear();
    pages.repainted.clear();
    Run(std::string("PlayVideoFile ") + c.args + R"( "c.avi" "NORMAL")");
    ASSERT_EQ(TheMediaList().Count(), 1u) << c.args;
    EXPECT_EQ(TheMediaList().Entries().front().VideoRect, c.where) << c.args;
    // A frame draws over exactly the video's rectangle, and a stop repaints that same rectangle.
    media.SendFrame(ClipOf("c.avi"), qRgb(255, 0, 0));
    ASSERT_EQ(pages.drawnOver.size(), 1u) << c.args;
    EXPECT_EQ(pages.drawnOver[0], c.where) << c.args;
    Run(R"(StopMedia "VIDEO")");
    ASSERT_FALSE(pages.repainted.empty()) << c.args;
    EXPECT_EQ(pages.repainted.back(), c.where) << c.args;
  }
}

// A message is the file name without its folder, two \r breaks and the publication's text: the
// extract error for a missing file and the media error for one that opens but will not play.
TEST_F(MediaCommandsTest, FailuresShowTheirMessageAndLeaveNothingBehind) {
  pub.Settings.Language[L_EXTRACTERROR] = "Cannot get the file.";
  pub.Settings.Language[L_MEDIAERROR] = "Cannot play it.";
  Run(R"(PlaySoundFile "c:\sounds\missing.wav" "NORMAL")");
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "Error");
  EXPECT_EQ(ui.dialogs[0].message, "missing.wav\r\rCannot get the file.");
  Run(R"(PlaySoundFile "bad.wav" "WAIT")");
  ASSERT_EQ(ui.dialogs.size(), 2u);
  EXPECT_EQ(ui.dialogs[1].message, "bad.wav\r\rCannot play it.");
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

TEST_F(MediaCommandsTest, AClipThatCannotStartLeavesNoEntry) {
  // The service is fresh for this test, so the first clips it opens get ids 1 and 2, and both
  // refuse to start.
  media.refusePlay.insert(1);
  media.refusePlay.insert(2);
  Run(R"(PlaySoundFile "a.wav" "NORMAL")");
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

// "close all" reports 0 in MCIRESULT and also empties the media list that the play commands
// filled.
TEST_F(MediaCommandsTest, CloseAllClosesTheListsClipsToo) {
  Run(R"(PlaySoundFile "a.wav" "LOOP")");
  Run(R"(MCICommand "close all")");
  EXPECT_EQ(vars.GetVar("MCIRESULT"), "0");
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(media.OpenClipCount(), 0);
}

// Each tone logs one "tone" line and one "tone off" line with a single 150 ms wait between them.
// The sign is dropped (-440 gives 459), a non-number acts as 0, and the expected values stop
// following the argument plus 19 at higher values: 1000 gives 1020.
TEST_F(MediaCommandsTest, ToneFrequenciesFollowTheSpeakersDivisor) {
  const std::pair<const char*, const char*> cases[] = {
      {"100", "tone 119"},   {"0", "tone 19"},        {"-440", "tone 459"},
      {"1000", "tone 1020"}, {"99999", "tone 33139"}, {"x", "tone 19"},
  };
  for (const auto& [arg, expected] : cases) {
    media.log.clear();
    waiter.waits.clear();
    Run(std::string("PlayTone \"") + arg + "\"");
    ASSERT_EQ(media.log.size(), 2u) << arg;
    EXPECT_EQ(media.log[0], expected) << arg;
    EXPECT_EQ(media.log[1], "tone off") << arg;
    EXPECT_EQ(waiter.waits, std::vector<int>{150}) << arg;
  }
  media.log.clear();
  // SoundBuzzer gives the same tone as PlayTone "100".
  Run("SoundBuzzer");
  EXPECT_EQ(media.log[0], "tone 119");
}

// Adds a NullAnimationService on top of the media fixture; players is declared before
// withPlayers_, so it exists when its address is installed.
class AnimationCommandsTest : public MediaCommandsTest {
 protected:
  AnimationCommandsTest() : withPlayers_(WithPlayers(players)) {}
  static Services WithPlayers(NullAnimationService& players) {
    Services s = TheServices();
    s.Animations = &players;
    return s;
  }
  NullAnimationService players;

 private:
  ScopedServices withPlayers_;
};

TEST_F(AnimationCommandsTest, TheCommandsHandTheirArgumentsToAPlayer) {
  // The coordinates, cycles and delay reach the player unchanged, negatives included, and "wait
  // loop" sets loop.
  Run(R"(PlayCartoonFile "-1" "10" "600" "-1" "walk.car" "-3" "-100" "wait loop")");
  Run(R"(PlayFlicFile "1" "2" "-1" "-1" "spin.flc" "3" "normal")");
  ASSERT_EQ(players.players.size(), 2u);
  const AnimationRequest& cartoon = players.players[0].request;
  EXPECT_EQ(cartoon.kind, AnimationRequest::Kind::Cartoon);
  EXPECT_EQ(std::vector<int32_t>({cartoon.x1, cartoon.y1, cartoon.x2, cartoon.y2}),
            std::vector<int32_t>({-1, 10, 600, -1}));
  EXPECT_EQ(cartoon.cycles, -3);  // the player takes the absolute values
  EXPECT_EQ(cartoon.delayMs, -100);
  EXPECT_TRUE(cartoon.loop);
  const AnimationRequest& flic = players.players[1].request;
  EXPECT_EQ(flic.kind, AnimationRequest::Kind::Flic);
  EXPECT_EQ(flic.file, "spin.flc");
  EXPECT_EQ(flic.count, 3);
  EXPECT_FALSE(flic.loop);
  // The list holds animations by upper-cased file name, newest first, like the media clips.
  EXPECT_EQ(Playing(), std::vector<std::string>({"SPIN.FLC", "WALK.CAR"}));
}

TEST_F(AnimationCommandsTest, AnEndedPlayerLeavesTheListAndAFlicsAreaIsDrawnAgain) {
  Run(R"(PlayFlicFile "-1" "-1" "-1" "-1" "spin.flc" "1" "")");
  // When a flic ends, the rectangle it reports is repainted; a cartoon's end adds no repaint.
  players.End(1, 12, Rect::FromSize(10, 20, 64, 48));
  EXPECT_EQ(TheMediaList().Count(), 0u);
  EXPECT_EQ(pages.repainted, std::vector<Rect>{Rect::FromSize(10, 20, 64, 48)});
  Run(R"(PlayCartoonFile "0" "0" "9" "9" "walk.car" "1" "1" "")");
  players.End(2, 5, Rect::FromSize(0, 0, 20, 20));
  EXPECT_EQ(pages.repainted.size(), 1u);  // a cartoon restores the page itself
}

TEST_F(AnimationCommandsTest, StopsReachThePlayersAndWaitUntilTheyEnded) {
  // With endOnStop false a stopped player keeps running, so StopMedia has to handle events until
  // End is called from the wait.
  players.endOnStop = false;
  Run(R"(PlayFlicFile "-1" "-1" "-1" "-1" "spin.flc" "0" "LOOP")");
  Run(R"(PlaySoundFile "a.wav" "LOOP")");
  waiter.onWaitForEvents = [&](int) { players.End(1, 40); };
  Run(R"(StopMedia "VIDEO")");
  EXPECT_TRUE(players.players[0].stopAsked);
  EXPECT_EQ(Playing(), std::vector<std::string>{"A.WAV"});
  // The same file again stops the first play.
  players.endOnStop = true;
  Run(R"(PlayFlicFile "-1" "-1" "-1" "-1" "spin.flc" "0" "LOOP")");
  // This time the player ends on the stop; the list then holds the looping a.wav and the new flic,
  // which makes 2.
  Run(R"(PlayFlicFile "-1" "-1" "-1" "-1" "SPIN.FLC" "0" "LOOP")");
  EXPECT_TRUE(players.players[1].ended);
  EXPECT_EQ(TheMediaList().Count(), 2u);
}

// The cartoon ends in the second round of event handling, and only then does the script go on to
// SetVar.
TEST_F(AnimationCommandsTest, WaitHoldsTheScriptUntilThePlayerEnded) {
  int rounds = 0;
  waiter.onWaitForEvents = [&](int) {
    if (++rounds == 2) players.End(1, 3);
  };
  Run(R"(PlayCartoonFile "0" "0" "9" "9" "walk.car" "1" "1" "WAIT"|SetVar "AFTER" "yes")");
  EXPECT_EQ(rounds, 2);
  EXPECT_EQ(vars.GetVar("AFTER"), "yes");
  EXPECT_EQ(TheMediaList().Count(), 0u);
}

}  // namespace
}  // namespace folvane
