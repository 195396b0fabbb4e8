// Nested scripts, interruption and bad input.
#include <gtest/gtest.h>

#include "interpreter_fixture.h"

namespace folvane {
namespace {

// The wait callback starts a second script while Delay waits. It runs nested and finishes before
// the outer script goes on, so "inner" is shown at depth 2 and then "after" at depth 1.
TEST_F(InterpreterTest, InputDuringDelayRunsNested) {
  waiter.onWait = [&](int) { interp.RunActionScript(R"(AB "inner" "")"); };
  Run(R"(Delay "100"|AB "after" "")");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"inner@2", "after@1"}));
}

// An unknown command in the nested script shows one error dialog, from depth 2, and also ends the
// outer script, so "after" is never shown.
TEST_F(InterpreterTest, ErrorInNestedScriptStopsTheOuterOne) {
  waiter.onWait = [&](int) { interp.RunActionScript("nonsense"); };
  Run(R"(Delay "100"|AB "after" "")");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"Error@2"}));
}

// StopScripts answers true while a script runs, but the Delay still waits its full 10000 ms. The
// stop takes effect after the wait and before the next line, with a single beep.
TEST_F(InterpreterTest, EscapeDuringDelayStopsAfterTheWait) {
  waiter.onWait = [&](int) { EXPECT_TRUE(interp.StopScripts()); };
  Run(R"(Delay "10000"|AB "after" "")");
  EXPECT_EQ(waiter.waits, (std::vector<int>{10000}));
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_FALSE(interp.StopScripts());  // nothing running: the key is not consumed
  EXPECT_EQ(ui.beeps, 1);
}

TEST_F(InterpreterTest, EscapeWhileEventsAreHandledStopsBeforeTheNextLine) {
  int calls = 0;
  waiter.onHandleEvents = [&] {
    if (++calls == 2) interp.StopScripts();
  };
  Run(R"(AB "1" ""|AB "2" "")");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"1@1"}));
}

// Neither loop can end by itself. Each handled line counts, so stopping on the 5000th call ends
// the run with the depth back at 0.
TEST_F(InterpreterTest, EndlessLoopStoppedByEscape) {
  int lines = 0;
  waiter.onHandleEvents = [&] {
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

TEST_F(InterpreterTest, BadInputHasDefinedResults) {
  // 100,000 lines.
  std::string many;
  // The unset n reads as 0 in the expression, so each of the 100,000 lines adds 1 and the total is
  // 100000.
  for (int i = 0; i < 100000; ++i) many += R"(Math "[n]+1" "0" "n"|)";
  Run(many);
  EXPECT_EQ(vars.GetVar("n"), "100000");

  // 10,000 nested Ifs, false and true.
  std::string opened, closed;
  // The false Ifs skip "never", and the closing EndIfs balance them, so "after" still runs.
  for (int i = 0; i < 10000; ++i) opened += R"(If "1" "=" "2"|)", closed += "EndIf|";
  Run(opened + R"(AB "never" ""|)" + closed + R"(AB "after" "")");
  std::string trueOpened;
  for (int i = 0; i < 10000; ++i) trueOpened += R"(If "1" "=" "1"|)";
  Run(trueOpened + R"(AB "inside" ""|)" + closed + R"(AB "end" "")");
  EXPECT_EQ(Titles(), "after,inside,end");

  // A 60 KB argument, with and without references.
  ui.dialogs.clear();
  // The message is a reference to a variable named by 60000 x's. That variable is unset, so it
  // expands to an empty message.
  const std::string big(60000, 'x');
  Run("AB \"" + big + "\" \"[" + big + "]\"");
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, big);
  EXPECT_EQ(ui.dialogs[0].message, "");
  // 60000 separators split the list into 60001 items, empty ones included.
  Run("Menu \"1\" \"1\" \"" + std::string(60000, '|') + "\"|AB \"after\" \"\"");
  EXPECT_EQ(ui.menus.back().items.size(), 60001u);

  // Unbalanced quotes: the rest of the script is one line.
  ui.dialogs.clear();
  // The quote before a runs to the quote before b, so the title is "a|AB ". The text between the
  // quotes around the space becomes the message " ".
  Run(R"(AB "a|AB "b" "c")");
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].title, "a|AB ");
  EXPECT_EQ(ui.dialogs[0].message, " ");

  // Expressions of 10,000 characters.
  std::string sum = "1";
  while (sum.size() < 10000) sum += "+1";
  // The sum grows from 1 by 2 characters at a time up to 10001 characters, which is 5001 ones.
  // 10000 unclosed parentheses make Math store "Error".
  Run("Math \"" + sum + "\" \"0\" \"s\"|Math \"" + std::string(10000, '(') + "\" \"0\" \"t\"");
  EXPECT_EQ(vars.GetVar("s"), std::to_string((sum.size() + 1) / 2));
  EXPECT_EQ(vars.GetVar("t"), "Error");
}

}  // namespace
}  // namespace folvane
