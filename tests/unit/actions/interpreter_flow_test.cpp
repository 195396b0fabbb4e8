// Line numbering, control flow, menus, arguments and the error messages of the interpreter.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "interpreter_fixture.h"
#include "platform/trace.h"
#include "store/host_path.h"

namespace folvane {
namespace {

// A script with its action lines separated by '|', and the titles Titles() should report
// afterwards.
struct FlowCase {
  const char* script;
  const char* titles;  // dialogs shown, in order
};

TEST_F(InterpreterTest, ControlFlow) {
  const FlowCase cases[] = {
      // Numbering: a comment takes no number, a blank-led comment does.
      {R"(AB "1" ""|.note|GotoLine "4"|AB "x" ""|AB "4" "")", "1,4"},
      {R"(AB "1" ""| .note|GotoLine "4"|AB "x" ""|AB "4" "")", "1,x,4"},
      {R"(AB "1" ""||GotoLine "3"|AB "3" "")", "1,3"},
      // Line numbers: 0, empty, negative, not whole and past the end end the script.
      {R"(AB "1" ""|GotoLine "0"|AB "x" "")", "1"},
      {R"(AB "1" ""|GotoLine ""|AB "x" "")", "1"},
      {R"(AB "1" ""|GotoLine "-3"|AB "x" "")", "1"},
      {R"(AB "1" ""|GotoLine "1.5"|AB "x" "")", "1"},
      {R"(AB "1" ""|GotoLine "99"|AB "x" "")", "1"},
      {R"(GotoLine " 3 "|AB "x" ""|AB "3" "")", "3"},
      // Labels: found backwards only, any letter case, with or without the colon.
      {R"(SetVar "n" "0"|:START|Math "[n]+1" "0" "n"|If "[n]" "<" "3"|GotoLine "start"|EndIf|AB "[n]" "")",
       "3"},
      {R"(SetVar "n" "0"|:Top|Math "[n]+1" "0" "n"|If "[n]" "<" "2"|GotoLine " :top "|EndIf|AB "[n]" "")",
       "2"},
      // Nested Ifs inside skipped branches.
      {R"(If "1" "=" "2"|If "1" "=" "1"|AB "a" "b"|Else|AB "c" "d"|EndIf|Else|AB "e" "f"|EndIf)",
       "e"},
      {R"(If "1" "=" "1"|AB "a" "b"|Else|If "2" "=" "2"|AB "c" "d"|Else|AB "e" "f"|EndIf|AB "g" "h"|EndIf)",
       "a"},
      {R"(If "5" "<" "10"|AB "yes" ""|EndIf|If "abc" "<" "de"|AB "no" ""|EndIf)", "yes"},
      {R"(If "1" "=" "2"|AB "x" ""|Elsewhere|AB "y" ""|EndIfs|AB "z" "")", "y,z"},  // prefixes
      {R"(AB "a" ""|Else|AB "b" ""|EndIf|AB "c" "")", "a,c"},  // a stray Else skips to EndIf
      // While loops.
      {R"(While "1" "=" "2"|AB "in" ""|EndWhile|AB "after" "")", "after"},
      {R"(AB "a" ""|EndWhile|AB "b" "")", "a,b"},  // an EndWhile without While is ignored
      {R"(SetVar "i" "0"|While "[i]" "<" "3"|Math "[i]+1" "0" "i"|AB "[i]" ""|EndWhile)", "1,2,3"},
      {R"(SetVar "i" "0"|While "[i]" "<" "2"|SetVar "j" "0"|While "[j]" "<" "2"|AB "[i][j]" ""|)"
       R"(Math "[j]+1" "0" "j"|EndWhile|Math "[i]+1" "0" "i"|EndWhile)",
       "00,01,10,11"},
      // While and If blocks are counted separately while skipping.
      {R"(While "1" "=" "0"|If "1" "=" "1"|Else|EndIf|AB "x" ""|EndWhile|AB "y" "")", "y"},
      {R"(If "1" "=" "0"|While "1" "=" "1"|EndWhile|AB "x" ""|Else|AB "y" ""|EndIf)", "y"},
      {R"(While "1" "=" "0"|While "1" "=" "1"|EndWhile|AB "x" ""|EndWhile|AB "y" "")", "y"},
      // Blank lines, labels and no-ops do nothing; quotes keep a bar inside the line.
      {R"(AB "a" ""|   |:label| .x|AB "b" "")", "a,b"},
      {R"(AB "Note" "one|two"|ab "t" "m")", "Note,t"},
      {R"(GotoNextPage "x"|AB "a" "")", "a"},  // commands without arguments ignore quoted text
      {R"(InternetLink "https://example.org/"|AB "after" "")", "Error,after"},  // no browser
  };
  for (const FlowCase& c : cases) {
    // Dialogs and variables are cleared, so each case is judged on its own titles alone.
    ui.dialogs.clear();
    vars.ClearVars();
    pages.current = p3;  // GotoNextPage does nothing on the last page
    Run(c.script);
    EXPECT_EQ(Titles(), c.titles) << c.script;
    // Depth 0 after each case shows that neither an ended script nor a jump leaves a nested run
    // behind.
    EXPECT_EQ(interp.ScriptDepth(), 0);
  }
}

// A script and the error message it must show, "" for none.
struct ErrorCase {
  const char* script;
  const char* message;
};

// Each message names the offending line or command, then "\r\r" and the reason. An AB with an
// unclosed quote still counts as having the wrong number of parameters.
TEST_F(InterpreterTest, ErrorMessagesStopTheScript) {
  const ErrorCase cases[] = {
      {R"(  Hello there|AB "x" "")", "  Hello there\r\rI don't understand this command!"},
      {R"(If "1" "=" "2"|junk|EndIf|AB "x" "")", "junk\r\rI don't understand this command!"},
      {R"(AlertBox "a" "b" "c"|AB "x" "")", "AlertBox\r\rThis action requires 2 parameters!"},
      {R"(AB "a" "b|AB "x" "")", "AlertBox\r\rThis action requires 2 parameters!"},
      {R"(AB "a" "b" "c|AB "x" "")", "AlertBox\r\rThis action requires 2 parameters!"},
      {R"(Delay "1" "2"|AB "x" "")", "Delay\r\rThis action requires 1 parameter!"},
      {R"(PS "a.wav"|AB "x" "")", "PlaySoundFile\r\rThis action requires 2 parameters!"},
      {R"(PC "1" "2" "3" "4" "5" "6" "7" "8" "9"|AB "x" "")", ""},  // 8 read: no error
      {R"(GotoLine "later"|:LATER|AB "x" "")",
       "Cannot find: \":LATER\"\r\rGotoLine command references a label that does not exist."},
      {R"(:START |GotoLine "start"|AB "x" "")",  // lines are compared untrimmed
       "Cannot find: \":START\"\r\rGotoLine command references a label that does not exist."},
      {R"(GotoPage "Nowhere"|AB "x" "")", "\"Nowhere\"\r\rUnable to locate this page!"},
  };
  for (const ErrorCase& c : cases) {
    ui.dialogs.clear();
    Run(c.script);
    EXPECT_EQ(LastError(), c.message) << c.script;
    // Rows with no expected error skip these checks.
    if (*c.message) {
      ASSERT_FALSE(ui.dialogs.empty());
      // The error dialog is the only dialog, so no line after the faulty one ran.
      EXPECT_EQ(Titles(), "Error") << c.script;  // the line after the error never runs
      EXPECT_EQ(ui.dialogs.back().buttons, "OK");
      EXPECT_TRUE(interp.AbortScripts());
    }
  }
  // The next script at level 0 runs again.
  ui.dialogs.clear();
  // Although the errors left AbortScripts() true, a new script at level 0 runs again.
  Run(R"(AB "again" "")");
  EXPECT_EQ(Titles(), "again");
}

// Answer n runs the nth action line after Menu, then continues past all of the item lines. An
// answer of 0, or one past the items such as 7, runs none of them.
TEST_F(InterpreterTest, MenuRunsTheChosenActionLine) {
  const std::string script =
      R"(Menu "-1" "-1" "A|B|C"|AB "a" ""|AB "b" ""|AB "c" ""|AB "after" "")";
  struct Case {
    int answer;
    const char* titles;
  };
  const Case cases[] = {{1, "a,after"}, {2, "b,after"}, {3, "c,after"}, {0, "after"}, {7, "after"}};
  for (const Case& c : cases) {
    ui.dialogs.clear();
    ui.menuAnswers = {c.answer};
    Run(script);
    EXPECT_EQ(Titles(), c.titles) << c.answer;
  }
  ASSERT_FALSE(ui.menus.empty());
  EXPECT_EQ(ui.menus[0].x, 320);  // the centre of the 640 x 480 page area
  EXPECT_EQ(ui.menus[0].y, 240);
  EXPECT_EQ(ui.menus[0].items, (std::vector<std::string>{"A", "B", "C"}));

  // Action lines past the end of the script end it.
  ui.dialogs.clear();
  ui.menuAnswers = {3};
  // Answer 3 points beyond the single line after Menu, so the script ends without a dialog.
  // Explicit coordinates are passed through unchanged.
  Run(R"(Menu "5" "6" "A|B|C"|AB "a" "")");
  EXPECT_EQ(Titles(), "");
  EXPECT_EQ(ui.menus.back().x, 5);
  EXPECT_EQ(ui.menus.back().y, 6);
}

TEST_F(InterpreterTest, MenuExAndMessageBoxStoreTheChoice) {
  struct Case {
    const char* script;
    std::vector<int> menuAnswers, dialogAnswers;
    const char* var;
    const char* value;
  };
  // A bracketed target such as "[m]" stores into m, as SetVar "[x]" does below. With no answer
  // queued, 0 is stored.
  const Case cases[] = {
      {R"(MenuEx "-1" "-1" "One|Two" "m")", {2}, {}, "m", "2"},
      {R"(MenuEx "-1" "-1" "One|Two" "[m]")", {}, {}, "m", "0"},
      {R"(MenuEx "1" "1" "" "m")", {1}, {}, "m", "1"},  // one item with an empty caption
      {R"(MessageBox "Quiz" "Pick one" "Red|Green|Blue" "choice")", {}, {2}, "choice", "2"},
      {R"(MessageBox "Note" "Text" "" "choice")", {}, {}, "choice", "0"},
  };
  for (const Case& c : cases) {
    vars.ClearVars();
    ui.menuAnswers = c.menuAnswers;
    ui.answers = c.dialogAnswers;
    Run(c.script);
    EXPECT_EQ(vars.GetVar(c.var), c.value) << c.script;
  }
  // The third MenuEx: an empty item text still makes one menu item, with an empty caption.
  EXPECT_EQ(ui.menus[2].items, (std::vector<std::string>{""}));
  // dialogs is never cleared in the loop, yet index 0 is the first MessageBox, so MenuEx showed no
  // dialog.
  EXPECT_EQ(ui.dialogs[0].buttons, "Red|Green|Blue");
  EXPECT_EQ(ui.dialogs[0].kind, "message");
}

TEST_F(InterpreterTest, ExitAsksWithYesAndNo) {
  // With an empty title the publication closes at once, without asking.
  Run(R"(Exit "" "")");
  EXPECT_EQ(pages.closeRequests, 1);
  EXPECT_TRUE(ui.dialogs.empty());
  ui.answers = {2};
  // Answer 2 chooses No, so no close is requested.
  Run(R"(Exit "Leave" "Close now?")");
  EXPECT_EQ(pages.closeRequests, 1);
  EXPECT_EQ(ui.dialogs.back().buttons, "Yes|No");
  ui.answers = {1};
  // Answer 1 chooses Yes. Closing runs the fixture's onClose, which clears script state, so AB
  // "after" never shows.
  Run(R"(Exit "Leave" "Close now?"|AB "after" "")");
  EXPECT_EQ(pages.closeRequests, 2);
  EXPECT_EQ(ui.dialogs.back().title, "Leave");  // closing ended the script
}

TEST_F(InterpreterTest, CommandsWithResults) {
  struct Case {
    const char* script;
    const char* var;
    const char* value;
  };
  // Worked rows: with n = 4, "[n]*[n]" is 16, and decimals " 1 " trimmed to 1 gives "16.0". "na"
  // is found in "BANANA" at 1-based position 3, ignoring case. StrDel removes 3 characters from
  // position 2, leaving "aef". SubStr past the end stops at "ef". In the SetVar "a" "[b]" row, b
  // is still unset, so a and then b become "".
  const Case cases[] = {
      {R"(Math "[count]+1" "0" "count")", "count", "1"},
      {R"(Math "(1+2)*3" "2" "r")", "r", "9.00"},
      {R"(Math "x+1" "0" "r")", "r", "Error"},
      {R"(SetVar "n" "4"|Math "[n]*[n]" " 1 " "[r]")", "r", "16.0"},
      {R"(SearchStr "na" "BANANA" "p")", "p", "3"},
      {R"(StrDel "abcdef" "2" "3" "r")", "r", "aef"},
      {R"(StrIns "XY" "abc" "2" "r")", "r", "aXYbc"},
      {R"(SubStr "abcdef" "5" "10" "r")", "r", "ef"},
      {R"(StrLen "" "n")", "n", "0"},
      {R"(StrLen "abc" "n")", "n", "3"},
      {R"(SetVar "[x]" "1")", "x", "1"},
      {R"(SetVar "name" "Ann"|SetVar "name" "")", "name", ""},
      {R"(SetVar "a" "[b]"|SetVar "b" "[a]")", "b", ""},
      {R"(SetVar "a" "x"|SetVar "b" "<[a]>")", "b", "<x>"},
      {R"(SystemInfo "PubDir" "d")", "d", "/opt/pub/"},
      {R"(SystemInfo "[PubDir]" "d")", "d", "/opt/pub/"},  // searched as written
      {R"(SystemInfo "Colors" "c")", "c", "Error"},
      {R"(Random "0" "r")", "r", "0"},
      {R"(Random "1" "r")", "r", "0"},
  };
  const std::string programPath = ProgramPath();
  // PubDir reports the program's folder with a trailing slash. The previous path is restored after
  // the loop.
  SetProgramPath("/opt/pub/pub.exe");
  for (const Case& c : cases) {
    vars.ClearVars();
    Run(c.script);
    EXPECT_EQ(vars.GetVar(c.var), c.value) << c.script;
  }
  SetProgramPath(programPath);
  // No row showed a dialog, not even those that store "Error" for a bad expression or an unknown
  // SystemInfo name.
  EXPECT_TRUE(ui.dialogs.empty());
}

TEST_F(InterpreterTest, RandomStaysInRange) {
  for (int i = 0; i < 50; ++i) {
    Run(R"(Random "10" "r"|Random "-3" "s")");
    // An empty result is read as 0, so stoi never sees an empty string.
    const int r = std::stoi(vars.GetVar("r").empty() ? "0" : vars.GetVar("r"));
    const int s = std::stoi(vars.GetVar("s").empty() ? "0" : vars.GetVar("s"));
    // Random "10" gives 0 to 9; a negative bound such as "-3" gives -2 to 0.
    EXPECT_TRUE(r >= 0 && r <= 9) << r;
    EXPECT_TRUE(s >= -2 && s <= 0) << s;
  }
}

TEST_F(InterpreterTest, DelayAndSetFont) {
  // A negative delay waits its magnitude: "-500" waits 500 ms. "-2147483648" becomes 2147483648
  // ms, more than an int holds, so it arrives as several waits. Their sum is taken in int64_t.
  Run(R"(Delay "-500"|Delay "0"|Delay "-2147483648")");
  int64_t total = 0;
  for (int ms : waiter.waits) total += ms;
  EXPECT_EQ(waiter.waits.front(), 500);
  EXPECT_EQ(total, 500 + 2147483648LL);

  // The font starts as Arial 9. The style words combine into flags.
  EXPECT_EQ(interp.TextFont().Name, "Arial");
  EXPECT_EQ(interp.TextFont().Size, 9);
  Run(R"(SetFont "Courier New" "12" "bold underline")");
  EXPECT_EQ(interp.TextFont().Name, "Courier New");
  EXPECT_EQ(interp.TextFont().Size, 12);
  EXPECT_EQ(interp.TextFont().Style, kFontBold | kFontUnderline);
  interp.ClearScriptState();  // a publication starts
  EXPECT_EQ(interp.TextFont().Name, "Arial");
  EXPECT_EQ(interp.TextFont().Style, 0);
}

TEST_F(InterpreterTest, UnsupportedCommandsAreTraced) {
  const std::string path = ::testing::TempDir() + "actions_trace.jsonl";
  // Trace events are written as JSON lines to a temporary file.
  ASSERT_TRUE(OpenTrace(path));
  ui.menuAnswers = {2};
  Run(R"(MenuEx "-1" "-1" "One|Two" "m"|PrintPage "")");
  // Closed before reading, so every event is in the file.
  CloseTrace();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // Removed before the checks, so a failing expectation does not leave the file behind.
  std::remove(path.c_str());
  EXPECT_NE(text.str().find(R"("ev":"unsupported")"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(R"("command":"PrintPage")"), std::string::npos);
}

}  // namespace
}  // namespace folvane
