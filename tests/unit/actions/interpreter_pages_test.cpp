// Page changes (deferral of the new page's scripts), nesting and interruption.
#include <gtest/gtest.h>

#include "interpreter_fixture.h"

namespace folvane {
namespace {

struct PageCase {
  const char* exitAction;  // of P1, where every case starts
  const char* script;
  std::vector<std::string> shown;  // dialog titles with the depth they ran at
  const char* finalPage;
};

TEST_F(InterpreterTest, PageChangesDeferOrNest) {
  p2->PageAction = R"(AB "p2" "")";
  const PageCase cases[] = {
      // The last command: page 2's script replaces the caller instead of nesting in it.
      {"", R"(AB "start" ""|GotoPage "P2")", {"start@1", "p2@1"}, "P2"},
      {"", R"(If "1" "=" "1"|GotoPage "p2"|EndIf|:x|.c)", {"p2@1"}, "P2"},
      // More commands follow: page 2's script runs nested, then the caller goes on.
      {"", R"(GotoPage "P2"|AB "back" "")", {"p2@2", "back@1"}, "P2"},
      // The exit script runs with P2 as its target; P2 is shown when it ends.
      {R"(AB "exit" "")", R"(GotoPage "P2")", {"exit@1", "p2@1"}, "P2"},
      {R"(AB "exit" "")", R"(GotoPage "P2"|AB "back" "")", {"exit@2", "p2@2", "back@1"}, "P2"},
      // The menu's action line is followed by a command after the menu block: nested.
      {"",
       R"(Menu "1" "1" "A|B"|GotoPage "P2"|AB "b" ""|AB "after" "")",
       {"p2@2", "after@1"},
       "P2"},
      // No page change for the current page or a missing neighbour.
      {"", R"(GotoPage "P1"|AB "same" "")", {"same@1"}, "P1"},
      {"", R"(GotoPrevPage|AB "prev" "")", {"prev@1"}, "P1"},
      {"", R"(GotoLastPage|GotoFirstPage)", {}, "P1"},
      {"", R"(GotoNextPage|GotoNextPage)", {"p2@2"}, "P3"},
      {"", R"(GotoPage "master page")", {}, "Master Page"},
  };
  pub.MasterPage.Name = "Master Page";
  for (const PageCase& c : cases) {
    host.shown.clear();
    host.menuAnswers = {1};
    host.current = p1;
    p1->ExitAction = c.exitAction;
    Run(c.script);
    EXPECT_EQ(host.shown, c.shown) << c.script;
    ASSERT_NE(host.current, nullptr);
    EXPECT_EQ(host.current->Name, c.finalPage) << c.script;
    EXPECT_EQ(interp.ScriptDepth(), 0);
    EXPECT_TRUE(interp.PendingScript().empty());
  }
}

TEST_F(InterpreterTest, ReturnToPageAlternates) {
  host.current = p1;
  Run(R"(GotoPage "P3")");
  Run("ReturnToPage");
  EXPECT_EQ(host.current, p1);
  Run("RP");
  EXPECT_EQ(host.current, p3);
  host.current = p2;
  p2->ReturnPage = nullptr;
  Run("ReturnToPage");
  EXPECT_EQ(host.current, p2);
}

TEST_F(InterpreterTest, PageCommandInExitScriptFails) {
  p1->ExitAction = R"(AB "exit" ""|GotoPage "P3"|AB "x" "")";
  p2->PageAction = R"(AB "p2" "")";
  Run(R"(GotoPage "P2"|AB "caller" "")");
  EXPECT_EQ(LastError(), "GotoPage \"P3\"\r\rCannot use GotoPage actions in page exit script.");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"exit@2", "Error@2"}));
  EXPECT_EQ(host.current, p1);  // the page change is dropped, and every script stopped
}

TEST_F(InterpreterTest, TailGotoWithoutScriptDefersTheNextCall) {
  // P3 has no scripts: the flag set for the page change stays, so a script started by input
  // while this one still runs takes its place.
  int calls = 0;
  host.onProcessMessages = [&] {
    if (++calls == 2) interp.RunActionScript(R"(AB "input" "")");
  };
  Run(R"(GotoPage "P3"|:label|.c)");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"input@1"}));
  EXPECT_EQ(host.current, p3);
}

TEST_F(InterpreterTest, InputDuringDelayRunsNested) {
  host.onWait = [&](int) { interp.RunActionScript(R"(AB "inner" "")"); };
  Run(R"(Delay "100"|AB "after" "")");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"inner@2", "after@1"}));
}

TEST_F(InterpreterTest, ErrorInNestedScriptStopsTheOuterOne) {
  host.onWait = [&](int) { interp.RunActionScript("nonsense"); };
  Run(R"(Delay "100"|AB "after" "")");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"Error@2"}));
}

TEST_F(InterpreterTest, EscapeDuringDelayStopsAfterTheWait) {
  host.onWait = [&](int) { EXPECT_TRUE(interp.StopScripts()); };
  Run(R"(Delay "10000"|AB "after" "")");
  EXPECT_EQ(host.waits, (std::vector<int>{10000}));
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(host.beeps, 1);
  EXPECT_FALSE(interp.StopScripts());  // nothing running: the key is not consumed
  EXPECT_EQ(host.beeps, 1);
}

TEST_F(InterpreterTest, EscapeWhileEventsAreHandledStopsBeforeTheNextLine) {
  int calls = 0;
  host.onProcessMessages = [&] {
    if (++calls == 2) interp.StopScripts();
  };
  Run(R"(AB "1" ""|AB "2" "")");
  EXPECT_EQ(host.shown, (std::vector<std::string>{"1@1"}));
}

TEST_F(InterpreterTest, EscapeInExitScriptStillShowsTheTarget) {
  p1->ExitAction = R"(Delay "100"|AB "exit" "")";
  p2->PageAction = R"(AB "p2" "")";
  host.onWait = [&](int) { interp.StopScripts(); };
  Run(R"(GotoPage "P2")");
  EXPECT_EQ(host.current, p2);
  EXPECT_EQ(host.shown, (std::vector<std::string>{"p2@1"}));
}

TEST_F(InterpreterTest, EndlessLoopStoppedByEscape) {
  int lines = 0;
  host.onProcessMessages = [&] {
    if (++lines == 5000) interp.StopScripts();
  };
  Run(R"(:L|SetVar "n" "1"|GotoLine "L")");
  EXPECT_EQ(lines, 5000);
  EXPECT_EQ(interp.ScriptDepth(), 0);
  EXPECT_FALSE(interp.ScriptsRunning());

  lines = 0;
  Run(R"(While "1" "=" "1"|EndWhile)");
  EXPECT_EQ(lines, 5000);
}

TEST_F(InterpreterTest, PagesGoingToEachOtherStopAtTheNestingLimit) {
  p2->PageAction = R"(GotoPage "P3"|AB "x" "")";
  p3->PageAction = R"(GotoPage "P2"|AB "y" "")";
  Run(R"(GotoPage "P2"|AB "z" "")");
  EXPECT_EQ(LastError(), "Stack overflow");
  EXPECT_EQ(host.dialogs.size(), 1u);
  EXPECT_FALSE(interp.ScriptsRunning());
}

TEST_F(InterpreterTest, BadInputHasDefinedResults) {
  // 100,000 lines.
  std::string many;
  for (int i = 0; i < 100000; ++i) many += R"(Math "[n]+1" "0" "n"|)";
  Run(many);
  EXPECT_EQ(vars.GetVar("n"), "100000");

  // 10,000 nested Ifs, false and true.
  std::string opened, closed;
  for (int i = 0; i < 10000; ++i) opened += R"(If "1" "=" "2"|)", closed += "EndIf|";
  Run(opened + R"(AB "never" ""|)" + closed + R"(AB "after" "")");
  std::string trueOpened;
  for (int i = 0; i < 10000; ++i) trueOpened += R"(If "1" "=" "1"|)";
  Run(trueOpened + R"(AB "inside" ""|)" + closed + R"(AB "end" "")");
  EXPECT_EQ(Titles(), "after,inside,end");

  // A 60 KB argument, with and without references.
  host.dialogs.clear();
  const std::string big(60000, 'x');
  Run("AB \"" + big + "\" \"[" + big + "]\"");
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].title, big);
  EXPECT_EQ(host.dialogs[0].message, "");
  Run("Menu \"1\" \"1\" \"" + std::string(60000, '|') + "\"|AB \"after\" \"\"");
  EXPECT_EQ(host.menus.back().items.size(), 60001u);

  // Unbalanced quotes: the rest of the script is one line.
  host.dialogs.clear();
  Run(R"(AB "a|AB "b" "c")");
  ASSERT_EQ(host.dialogs.size(), 1u);
  EXPECT_EQ(host.dialogs[0].title, "a|AB ");
  EXPECT_EQ(host.dialogs[0].message, " ");

  // Expressions of 10,000 characters.
  std::string sum = "1";
  while (sum.size() < 10000) sum += "+1";
  Run("Math \"" + sum + "\" \"0\" \"s\"|Math \"" + std::string(10000, '(') + "\" \"0\" \"t\"");
  EXPECT_EQ(vars.GetVar("s"), std::to_string((sum.size() + 1) / 2));
  EXPECT_EQ(vars.GetVar("t"), "Error");
}

}  // namespace
}  // namespace folvane
