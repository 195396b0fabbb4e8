// Command strings and the error numbers they answer, each on a table that holds a sound "w", a
// video "v" and a recording device "rec".
#include <gtest/gtest.h>

#include "mci_fixture.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

// One row of the table. It holds a command string and the error number Send must return for it,
// where mci::kOk means success.
struct StringCase {
  const char* command;
  int result;
};

// Rows naming w, v or rec rely on the three opens made before each row. "open z.wav alias W"
// collides with w because aliases match in any case. w lasts 1000 ms, so "from 5000" is out of
// range. v has 20 frames, so frame 20 is accepted and 21 is refused. Audio-only commands such as
// setvideo or window on w answer kUnrecognizedCommand, while the recording device answers
// kUnsupportedFunction to play, record, save and pause.
const StringCase kCases[] = {
    // Reading the words.
    {"", mci::kMissingCommandString},
    {"   ", mci::kMissingCommandString},
    {"open \"c:\\my clips\\x.wav alias q", mci::kNoClosingQuote},
    {"open \"c:\\my clips\\x.wav\" alias q", mci::kOk},
    {"frobnicate w", mci::kUnrecognizedCommand},
    {"play", mci::kMissingDeviceName},
    {"play nobody", mci::kInvalidDeviceName},
    {"PLAY W FROM 10", mci::kOk},
    {"play all", mci::kCannotUseAll},
    {"status all mode", mci::kCannotUseAll},
    {"open all", mci::kCannotUseAll},
    // Opening.
    {"open x.wav", mci::kOk},
    {"open c:\\dir\\x.mid type sequencer alias m", mci::kOk},
    {"open waveaudio!x.wav alias w2", mci::kOk},
    {"open x.rmi alias r", mci::kOk},
    {"open x.mpg alias g", mci::kOk},
    {"open x.xyz", mci::kExtensionNotFound},
    {"open x.xyz type waveaudio alias t", mci::kOk},
    {"open x.wav type digitalsomething", mci::kInvalidDeviceName},
    {"open cdaudio", mci::kInvalidDeviceName},
    {"open videodisc alias disc", mci::kInvalidDeviceName},
    {"open vcr", mci::kInvalidDeviceName},
    {"open scanner", mci::kInvalidDeviceName},
    {"open cdaudio!x.wav", mci::kInvalidDeviceName},
    {"open waveaudio!", mci::kFilenameRequired},
    {"open sequencer", mci::kOk},
    {"open waveaudio", mci::kOk},
    {"open new type waveaudio", mci::kNewRequiresAlias},
    {"open new alias n", mci::kDeviceTypeRequired},
    {"open new type waveaudio alias rec2", mci::kOk},
    {"open z.wav alias W", mci::kDuplicateAlias},
    {"open missing.wav", mci::kFileNotFound},
    {"open broken.wav", mci::kInvalidFile},
    {"open", mci::kMissingDeviceName},
    {"open x.wav alias", mci::kMissingStringArgument},
    {"open x.wav type", mci::kMissingStringArgument},
    {"open x.wav shareable wait notify alias s", mci::kOk},
    {"open x.wav bogus", mci::kUnrecognizedKeyword},
    {"open x.wav style popup", mci::kUnrecognizedKeyword},
    {"open clip.avi alias v2 style popup parent 12", mci::kOk},
    {"open clip.avi alias v3 parent x", mci::kBadInteger},
    // Playing (w is one second long, v two seconds at 10 frames a second counted in frames).
    {"play w from 100 to 500 notify", mci::kOk},
    {"play w from x", mci::kBadInteger},
    {"play w from", mci::kBadInteger},
    {"play w from -5", mci::kBadInteger},
    {"play w from 99999999999", mci::kBadInteger},
    {"play w from 5000", mci::kOutOfRange},
    {"play w from 500 to 100", mci::kOutOfRange},
    {"play v from 20", mci::kOk},
    {"play v from 21", mci::kOutOfRange},
    {"play w repeat", mci::kUnrecognizedKeyword},
    {"play v repeat", mci::kOk},
    {"play w bogus", mci::kUnrecognizedKeyword},
    {"play rec", mci::kUnsupportedFunction},
    {"record rec", mci::kUnsupportedFunction},
    {"save rec c:\\take.wav", mci::kUnsupportedFunction},
    {"stop w", mci::kOk},
    {"stop all wait", mci::kOk},
    {"pause w", mci::kOk},
    {"resume w", mci::kOk},
    {"pause rec", mci::kUnsupportedFunction},
    {"stop w bogus", mci::kUnrecognizedKeyword},
    {"seek w to start", mci::kOk},
    {"seek w to end wait", mci::kOk},
    {"seek w to 300", mci::kOk},
    {"seek w to 99999", mci::kOutOfRange},
    {"seek w", mci::kMissingParameter},
    {"seek w to", mci::kBadInteger},
    {"close w", mci::kOk},
    {"close w bogus", mci::kUnrecognizedKeyword},
    {"close nobody", mci::kInvalidDeviceName},
    {"close", mci::kMissingDeviceName},
    {"close all", mci::kOk},
    // Questions and settings.
    {"status w mode", mci::kOk},
    {"status w length", mci::kOk},
    {"status w position", mci::kOk},
    {"status w ready", mci::kOk},
    {"status w number of tracks", mci::kOk},
    {"status w time format", mci::kOk},
    {"status w media present wait", mci::kOk},
    {"status w length track 1", mci::kOk},
    {"status w", mci::kMissingParameter},
    {"status w colour", mci::kUnrecognizedKeyword},
    {"status w window handle", mci::kUnrecognizedKeyword},
    {"status v window handle", mci::kOk},
    {"set w time format milliseconds", mci::kOk},
    {"set w time format ms", mci::kOk},
    {"set w time format frames", mci::kBadTimeFormat},
    {"set w time format bytes", mci::kBadTimeFormat},
    {"set w time format fortnights", mci::kBadConstant},
    {"set v time format frames", mci::kOk},
    {"set w audio all off", mci::kOk},
    {"set w audio all on", mci::kOk},
    {"set w audio all loud", mci::kBadConstant},
    {"set w door open", mci::kUnsupportedFunction},
    {"set w", mci::kMissingParameter},
    {"set w colour blue", mci::kUnrecognizedKeyword},
    {"info w product", mci::kOk},
    {"info w", mci::kMissingParameter},
    {"info w colour", mci::kUnrecognizedKeyword},
    {"capability w can play", mci::kOk},
    {"capability v has video", mci::kOk},
    {"capability w can fly", mci::kUnrecognizedKeyword},
    {"sysinfo all quantity", mci::kOk},
    {"sysinfo waveaudio name 1 open", mci::kOk},
    {"sysinfo cdaudio quantity", mci::kOk},
    {"sysinfo all", mci::kMissingParameter},
    {"sysinfo", mci::kMissingDeviceName},
    // The window commands of digital video.
    {"setvideo v palette handle to 5", mci::kOk},
    {"setvideo w palette handle to 5", mci::kUnrecognizedCommand},
    {"window v handle default", mci::kOk},
    {"window v handle 1234", mci::kOk},
    {"window v handle x", mci::kBadInteger},
    {"window v state hide", mci::kOk},
    {"window v state show min noactive", mci::kOk},
    {"window v state sideways", mci::kBadConstant},
    {"window v", mci::kMissingParameter},
    {"window w handle 5", mci::kUnrecognizedCommand},
    {"put v destination", mci::kOk},
    {"put v destination at -10 20 160 120", mci::kOk},
    {"put v destination at 10 20", mci::kBadInteger},
    {"put v window at 0 0 320 240", mci::kOk},
    {"put v", mci::kMissingParameter},
    {"where v source", mci::kOk},
    {"where v destination max", mci::kOk},
    {"where v", mci::kMissingParameter},
    {"realize v", mci::kOk},
    {"update v", mci::kOk},
    {"update v hdc 77 at 0 0 10 10", mci::kOk},
};

// Each row runs in its own fixture, so devices opened by one row are gone before the next.
class MciString : public MciTest, public ::testing::WithParamInterface<StringCase> {};

// These opens are asserted first, so a row whose command fails reports its own command and not a
// broken setup.
TEST_P(MciString, AnswersItsErrorNumber) {
  ASSERT_EQ(Send("open a.wav alias w"), 0);
  ASSERT_EQ(Send("open clip.avi alias v"), 0);
  ASSERT_EQ(Send("open new type waveaudio alias rec"), 0);
  // The command text is streamed so that a failing row can be found in the output.
  EXPECT_EQ(Send(GetParam().command), GetParam().result) << GetParam().command;
}

// Test names are made from each row's command text and index, so every one of the many rows shows
// up under a name of its own.
INSTANTIATE_TEST_SUITE_P(Table, MciString, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StringCase>& info) {
                           return testing::NameOfCase(kCases, info.index, [](const StringCase& c) {
                             return std::string(c.command);
                           });
                         });

}  // namespace
}  // namespace folvane
