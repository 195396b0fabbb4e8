// The start page, the command-line switches and the settings that change the window at once.
#include <gtest/gtest.h>

#include <vector>

#include "load_text.h"
#include "tests/support/case_name.h"

namespace folvane {
namespace {

using testing_model::Load;
using testing_model::Loaded;
using testing_model::WithArgs;

// Each test puts a page named First before these, so First is the page that file order picks.
constexpr const char* kPages = "NewPage=Intro\r\nNewPage=Config\r\nNewPage=Main\r\n";

struct StartCase {
  std::vector<std::string> args;
  int runMode;
  const char* expected;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << a << ' ';
  *os << "mode " << c.runMode;
}

class StartPage : public ::testing::TestWithParam<StartCase> {};

// The table shows the order: run mode 2 picks Config even against /K, then the last /K switch
// naming a page in any case, then the first page of the file.
TEST_P(StartPage, IsChosenByRunModeThenSwitchKThenFileOrder) {
  const StartCase& c = GetParam();
  LoadOptions options;
  options.RunMode = c.runMode;
  options.Switches.args = c.args;
  Loaded l = Load(std::string("NewPage=First\r\n") + kPages, options);
  ASSERT_EQ(l.Error, 0);
  ASSERT_NE(l.Pub->StartPage, nullptr);
  EXPECT_EQ(l.Pub->StartPage->Name, c.expected);
}

// An unknown or empty /K name falls back to First, run mode 1 alone chooses nothing, and a switch
// value may hold a space and name the master page.
const StartCase kStartCases[] = {StartCase{{}, 0, "First"},
                                 StartCase{{"/Kintro"}, 0, "Intro"},
                                 StartCase{{"-kMAIN"}, 0, "Main"},
                                 StartCase{{"/KMissing"}, 0, "First"},
                                 StartCase{{"/K"}, 0, "First"},
                                 StartCase{{"/Kintro", "/kmain"}, 0, "Main"},
                                 StartCase{{"Kintro", "intro"}, 0, "First"},  // not switches
                                 StartCase{{}, 2, "Config"},
                                 StartCase{{"/Kmain"}, 2, "Config"},
                                 StartCase{{"/Kconfig"}, 1, "Config"},
                                 StartCase{{}, 1, "First"},
                                 StartCase{{"/KMaster Page"}, 0, "Master Page"}};

// Each instance is named from its arguments and run mode, through testing::NameOfCase.
INSTANTIATE_TEST_SUITE_P(Table, StartPage, ::testing::ValuesIn(kStartCases),
                         [](const ::testing::TestParamInfo<StartCase>& info) {
                           return testing::NameOfCase(
                               kStartCases, info.index, [](const StartCase& c) {
                                 std::string text;
                                 for (const std::string& a : c.args) text += a + ' ';
                                 return text + "mode " + std::to_string(c.runMode);
                               });
                         });

// With run mode 2 and no Config page, the /K switch decides; b matches page B despite the case.
TEST(StartPage, ConfigModeWithoutAConfigPageFallsBackToSwitchK) {
  Loaded l = Load("NewPage=A\r\nNewPage=B\r\n", WithArgs({"/Kb"}, 2));
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(l.Pub->StartPage, &l.Page(1));
}

// The master page does not count as a page, even when /K names it.
TEST(StartPage, APublicationWithoutPagesCannotStart) {
  EXPECT_EQ(Load("").Error, kErrNoPages);
  EXPECT_EQ(Load("Title=T\r\nMasterPage\r\nObjectType=5\r\n", WithArgs({"/KMaster Page"})).Error,
            kErrNoPages);
}

// A switch is / or - followed by its letter in any case; Value returns the rest of the last such
// argument upper-cased, and "" when the switch has no text or is absent.
TEST(Switches, LetterIgnoresCaseAndTheLastArgumentGivesTheValue) {
  CommandLineSwitches s;
  s.args = {"/b", "-kabc", "x", "/kdef", "-", "/"};
  EXPECT_TRUE(s.Has('B'));
  EXPECT_TRUE(s.Has('k'));
  EXPECT_FALSE(s.Has('X'));
  EXPECT_EQ(s.Value('K'), "DEF");
  EXPECT_EQ(s.Value('b'), "");
  EXPECT_EQ(s.Value('Z'), "");
}

TEST(Switches, SwitchBPrintsWithoutSetup) {
  EXPECT_TRUE(Load("NewPage=A\r\n", WithArgs({"-B"})).Pub->PrintWithoutSetup);
  // In /Kb the b is the value of K, not a B switch.
  EXPECT_FALSE(Load("NewPage=A\r\n", WithArgs({"/Kb"})).Pub->PrintWithoutSetup);
}

struct WindowCase {
  const char* lines;
  int runMode;
  bool fullScreen, stayOnTop;
  WindowFrame frame;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
  *os << c.lines << " mode " << c.runMode;
}

class WindowSettings : public ::testing::TestWithParam<WindowCase> {};

// Lines are applied in file order, so a later line acts on the state that earlier lines left.
TEST_P(WindowSettings, FollowTheOrderOfTheLines) {
  const WindowCase& c = GetParam();
  LoadOptions options;
  options.RunMode = c.runMode;
  Loaded l = Load(std::string("NewPage=A\r\n") + c.lines, options);
  ASSERT_EQ(l.Error, 0);
  const PublicationSettings& s = l.Pub->Settings;
  EXPECT_EQ(s.FullScreen, c.fullScreen) << c.lines;
  EXPECT_EQ(s.StayOnTop, c.stayOnTop) << c.lines;
  EXPECT_EQ(s.Frame, c.frame) << c.lines;
}

// Sizeable=yes gives no frame when full screen is already on, Sizeable=no gives a fixed one, and a
// later FullScreen line leaves the frame alone. Run mode 3 gives full screen and stay-on-top
// whatever the lines say, and StayOnTop=no does not clear an earlier yes.
const WindowCase kWindowCases[] = {
    WindowCase{"", 0, false, false, WindowFrame::Sizeable},
    WindowCase{"FullScreen=yes\r\nSizeable=yes", 0, true, false, WindowFrame::None},
    WindowCase{"FullScreen=no\r\nSizeable=no", 0, false, false, WindowFrame::Fixed},
    WindowCase{"Sizeable=yes", 0, false, false, WindowFrame::Sizeable},
    WindowCase{"Sizeable=no\r\nFullScreen=yes", 0, true, false, WindowFrame::Fixed},
    WindowCase{"FullScreen=no\r\nStayOnTop=no\r\nSizeable=yes", 3, true, true, WindowFrame::None},
    WindowCase{"StayOnTop=yes\r\nStayOnTop=no", 0, false, true, WindowFrame::Sizeable}};

INSTANTIATE_TEST_SUITE_P(Table, WindowSettings, ::testing::ValuesIn(kWindowCases),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                           return testing::NameOfCase(
                               kWindowCases, info.index, [](const WindowCase& c) {
                                 return std::string(c.lines) + " mode " + std::to_string(c.runMode);
                               });
                         });

// OnTitle fires for each Title line while loading, also after a page has begun, with the text
// after = kept as it is, leading space included.
TEST(WindowSettings, TitleIsHandedOnAsSoonAsItIsRead) {
  std::vector<std::string> seen;
  LoadOptions options;
  options.OnTitle = [&](const std::string& title) { seen.push_back(title); };
  Loaded l = Load("Title=One\r\nNewPage=A\r\nTitle= Two\r\n", options);
  ASSERT_EQ(l.Error, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"One", " Two"}));
}

}  // namespace
}  // namespace folvane
