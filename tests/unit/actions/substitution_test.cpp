/*
 * Checks how SubstituteVars replaces bracketed names in text with variable values or with built-in
 * time, date and page values, using the fixed clock from Afternoon so those outputs never change.
 * Every call in the Substitution fixture goes through one VariableStore that each test fills with
 * SetVar before calling Sub. Further tests cover the twelve-hour TimeText, the string helpers
 * SearchStr, StrDel, StrIns and SubStr with their one-based positions, and SystemInfoValue, which
 * reads publication settings and the system service installed by ScopedServices.
 */
#include <gtest/gtest.h>

#include "actions/page_control.h"
#include "actions/string_commands.h"
#include "actions/substitution.h"
#include "actions/system_info.h"
#include "actions/variables.h"
#include "model/publication.h"
#include "platform/services.h"
#include "platform/ui_services.h"
#include "store/host_path.h"

namespace folvane {
namespace {

// Tuesday 5 March 2024, 15:07:09.
DateTime Afternoon() {
  // Fields are set one by one and DayOfWeek is set by hand, not worked out from the date; its
  // value 2 is what the built-in day names read as Tuesday.
  DateTime t;
  t.Year = 2024, t.Month = 3, t.Day = 5, t.Hour = 15, t.Minute = 7, t.Second = 9;
  t.DayOfWeek = 2;
  return t;
}

class Substitution : public ::testing::Test {
 protected:
  // Each call passes a fresh Afternoon() as the clock, so results never depend on the real time;
  // with no page, BuiltInNames shows the page names give empty text.
  std::string Sub(std::string_view text, bool numeric = false, const Page_Rec* page = nullptr) {
    return SubstituteVars(vars, text, numeric, Afternoon(), page);
  }
  // gtest builds a new fixture for each TEST_F, so every test starts with an empty store.
  VariableStore vars;
};

TEST_F(Substitution, BracketRules) {
  vars.SetVar("x", "5");
  vars.SetVar("a", "A");
  vars.SetVar("b", "B");
  vars.SetVar("name", "Ann");
  // A value that itself looks like a reference, to show inserted values are not substituted again.
  vars.SetVar("loop", "[x]");
  struct Case {
    const char* text;
    bool numeric;
    const char* result;
  };
  // As the cases show, names ignore letter case, an unknown name gives empty text (or 0 when
  // numeric), "]]" outside a reference gives one ']', and an unclosed '[' swallows the rest of the
  // text: "[[[" restarts twice and ends as one empty name.
  const Case cases[] = {
      {"Hello [name]!", false, "Hello Ann!"},
      {"Hello [NAME]!", false, "Hello Ann!"},
      {"Hello [nobody]!", false, "Hello !"},
      {"[nobody]+1", true, "0+1"},
      {"a[b", false, "aB"},  // the reference runs to the end of the text
      {"a[c", false, "a"},
      {"[[x]]", false, "5]"},  // one reference to x, then a single ']'
      {"x]]y[", false, "x]y"},
      {"[a][b]", false, "AB"},
      {"[a[b]", false, "[aB"},   // a second '[' restarts the reference
      {"[loop]", false, "[x]"},  // values are not scanned again
      {"[loop][a]", false, "[x]A"},
      {"[[[", false, ""},
      {"[]", true, "0"},
      {"]][[x]", false, "]5"},
  };
  // The streamed text names the failing case in the gtest message.
  for (const Case& c : cases) EXPECT_EQ(Sub(c.text, c.numeric), c.result) << c.text;
}

TEST_F(Substitution, ValueEndingInBracketJoinsTheNextOne) {
  // Scanning goes on after the inserted value: its last '[' is the character before the next.
  vars.SetVar("open", "(");
  vars.SetVar("bracket", "x[");
  // Beside the next line: the same [open] reference stays literal when it follows a value ending
  // in '['.
  EXPECT_EQ(Sub("[open][open]"), "((");
  EXPECT_EQ(Sub("[bracket][open]"), "x[open]");
}

TEST_F(Substitution, BuiltInNames) {
  Publication pub;
  // The first page created gets number 1, which both [PageNumber] and [P] give.
  Page_Rec* first = pub.CreatePage("Welcome");
  struct Case {
    const char* text;
    const Page_Rec* page;
    const char* result;
  };
  const Case cases[] = {
      {"[Time]", nullptr, "3:07:09 PM"},
      {"[DateShort]", nullptr, "3/5/2024"},
      {"[DateLong]", nullptr, "Tuesday, March 5, 2024"},
      {"[Month]/[MonthNum]/[Day]/[DayNum]/[Year]", nullptr, "March/3/Tuesday/5/2024"},
      {"[PageTitle] [PageNumber] [P]", first, "Welcome 1 1"},
      {"[PageTitle][PageNumber][P]", nullptr, ""},
      {"[P]", &pub.MasterPage, "0"},
      {"[[Time]]", nullptr, "]"},  // the name "[Time" is no built-in name
  };
  for (const Case& c : cases) EXPECT_EQ(Sub(c.text, false, c.page), c.result) << c.text;
  vars.SetVar("Time", "teatime");  // a variable hides the built-in name
  // Lower case still finds the variable, since names ignore letter case.
  EXPECT_EQ(Sub("[time]"), "teatime");
}

// Hour 0 reads as 12 AM and hour 12 as 12 PM; hours below 10 get no leading zero while minutes and
// seconds keep two digits.
TEST(DateTexts, TwelveHourClock) {
  DateTime t = Afternoon();
  t.Hour = 0, t.Minute = 5, t.Second = 0;
  EXPECT_EQ(TimeText(t), "12:05:00 AM");
  t.Hour = 12;
  EXPECT_EQ(TimeText(t), "12:05:00 PM");
  t.Hour = 9;
  EXPECT_EQ(TimeText(t), "9:05:00 AM");
}

// 20000 references of three characters make 60000 characters of input; each becomes the
// two-character value, so 40000 characters come out. The second call gives 60000 '[' that each
// restart a reference and end as one empty name, hence empty text.
TEST(Substitution60K, LongArgumentsStayLinear) {
  VariableStore vars;
  vars.SetVar("v", "ab");
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "[v]";
  const std::string out = SubstituteVars(vars, text, false, Afternoon(), nullptr);
  EXPECT_EQ(out.size(), 40000u);
  EXPECT_EQ(SubstituteVars(vars, std::string(60000, '['), false, Afternoon(), nullptr), "");
}

TEST(StringCommands, Examples) {
  // Results are one-based positions, with 0 for no match or an empty needle; "na" matches the
  // first "NA" at position 3 because case is ignored.
  EXPECT_EQ(SearchStr("na", "BANANA"), 3);
  EXPECT_EQ(SearchStr("", "BANANA"), 0);
  EXPECT_EQ(SearchStr("x", "BANANA"), 0);
  EXPECT_EQ(SearchStr("\xe9", "CAF\xc9"), 4);  // Windows-1252 letters ignore case too

  struct Case {
    std::string got, expected;
  };
  // Positions count from 1: StrDel("abcdef", 2, 3) removes b, c and d, while position 0, a
  // position past the end or a count of 0 change nothing and a count past the end stops there.
  // StrIns inserts before the position, clamping to the front or the end; SubStr clamps a start
  // below 1 to 1 and gives empty text for a start past the end or a length of 0.
  const Case cases[] = {
      {StrDel("abcdef", 2, 3), "aef"},
      {StrDel("abcdef", 0, 3), "abcdef"},
      {StrDel("abcdef", 7, 1), "abcdef"},
      {StrDel("abcdef", 2, 0), "abcdef"},
      {StrDel("abcdef", 5, 100), "abcd"},
      {StrIns("XY", "abc", 2), "aXYbc"},
      {StrIns("XY", "abc", -4), "XYabc"},
      {StrIns("XY", "abc", 4), "abcXY"},
      {StrIns("XY", "abc", 99), "abcXY"},
      {SubStr("abcdef", 5, 10), "ef"},
      {SubStr("abcdef", -1, 2), "ab"},
      {SubStr("abcdef", 7, 2), ""},
      {SubStr("abcdef", 2, 0), ""},
      {SubStr("abcdef", 2, 2), "bc"},
      {SubStr("", 1, 1), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(SystemInfo, SubstringRuleLastNameWins) {
  Publication pub;
  pub.Settings.Author = "Ann Author";
  // PubColors reads this setting; the ScreenColors case also expects 256, which 2 to the power of
  // bitsPerPixel 8 gives too, so that case cannot tell the two sources apart.
  pub.Settings.ScreenColors = 256;
  pub.Settings.Title = "The Title";
  pub.Settings.PubWidth = 800;
  pub.Settings.PubHeight = 600;
  StillPages pages(pub);
  NullSystem system;
  // Given with a trailing slash; the TempDir case expects it without one.
  system.tempDir = "/var/tmp/";
  system.screen = {1280, 1024};
  system.bitsPerPixel = 8;
  system.userName = "Ann";
  ScopedServices services({.System = &system});
  // Program path and application title are global, so they are saved here and put back at the end
  // for later tests.
  const std::string programPath = ProgramPath(), title = ApplicationTitle();
  SetProgramPath("/opt/pub/pub.exe");
  SetApplicationTitle(pub.Settings.Title);
  struct Case {
    const char* item;
    std::string value;
  };
  // Items ignore letter case and may stand in brackets; SystemDir, WindowsDir and the empty item
  // give the text Error, and so does "Colors", which lies inside two table names but contains
  // none.
  const Case cases[] = {
      {"PubAuthor", "Ann Author"},   {"PubColors", "256"},
      {"PubDir", "/opt/pub/"},       {"[PubDir]", "/opt/pub/"},
      {"pubheight", "600"},          {"PubTitle", "The Title"},
      {"PubWidth", "800"},           {"ScreenColors", "256"},
      {"ScreenHeight", "1024"},      {"ScreenWidth", "1280"},
      {"SystemDir", "Error"},        {"TempDir", "/var/tmp"},
      {"UserName", "Ann"},           {"WindowsDir", "Error"},
      {"Colors", "Error"},           {"", "Error"},
      {"PubWidth PubAuthor", "800"},  // the later name of the table wins
  };
  for (const Case& c : cases) EXPECT_EQ(SystemInfoValue(c.item, pages), c.value) << c.item;
  SetProgramPath("/pub.exe");
  // A program at the root still gives "/" as its folder, not empty text.
  EXPECT_EQ(SystemInfoValue("PubDir", pages), "/");
  SetProgramPath(programPath);
  SetApplicationTitle(title);
}

}  // namespace
}  // namespace folvane
