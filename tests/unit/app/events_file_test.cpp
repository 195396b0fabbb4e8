/*
 * Tests for the events-file parser, which turns the text of an automation script into a list of
 * AutomationEvent records. It checks that each kind of line parses, and that comment and blank
 * lines are skipped while the source line numbers are kept. It also checks that every malformed
 * line fails with an error naming its line, and that an unreadable file fails with an error naming
 * the path.
 */
#include <gtest/gtest.h>

#include "app/events_file.h"

namespace folvane {
namespace {

TEST(EventsFile, EveryKindOfLine) {
  std::vector<AutomationEvent> ev;
  std::string error;
  ASSERT_TRUE(
      ParseEventsText("# comment\n\nwait 250\nclick 10 20\ndown 1 2\nup 3 4\nmove 5 6\n"
                      "key a ctrl shift\nkey F12\nkey PgDn\ntype Hello world\nanswer 2\n"
                      "menu 0\npassword Secret word\npassword\nprint ok\nprint cancel\n"
                      "screenshot out.png\nvars v.txt\nquit\n",
                      ev, error))
      << error;
  ASSERT_EQ(ev.size(), 18u);
  EXPECT_EQ(ev[0].kind, AutomationEvent::Wait);
  EXPECT_EQ(ev[0].x, 250);
  EXPECT_EQ(ev[0].line, 3);
  EXPECT_EQ(ev[1].kind, AutomationEvent::Click);
  EXPECT_EQ(ev[1].y, 20);
  EXPECT_TRUE(ev[5].ctrl && ev[5].shift && !ev[5].alt);
  EXPECT_EQ(ev[8].text, "Hello world");
  EXPECT_EQ(ev[9].x, 2);
  EXPECT_EQ(ev[11].text, "Secret word");
  EXPECT_TRUE(ev[11].hasText);
  // hasText separates "password" with a word from "password" alone, and also "print ok" (index 13)
  // from "print cancel" (index 14).
  EXPECT_FALSE(ev[12].hasText);
  EXPECT_TRUE(ev[13].hasText);
  EXPECT_FALSE(ev[14].hasText);
  EXPECT_EQ(ev[15].text, "out.png");
  EXPECT_EQ(ev[17].kind, AutomationEvent::Quit);
}

TEST(EventsFile, BadLinesNameTheirLine) {
  const char* bad[] = {"jump 1 2",   "click 10",   "click a b",        "wait -5",
                       "key Banana", "key a meta", "answer",           "print maybe",
                       "quit now",   "type",       "wait 99999999999", "screenshot"};
  for (const char* line : bad) {
    std::vector<AutomationEvent> ev;
    std::string error;
    EXPECT_FALSE(ParseEventsText(std::string("wait 1\n") + line + "\n", ev, error)) << line;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// A line of white space the word splitter skips but the blank check does not (vertical tab, form
// feed) once crashed the parser: it is a blank line.
TEST(EventsFile, LinesOfOtherWhiteSpaceAreBlank) {
  std::vector<AutomationEvent> ev;
  std::string error;
  ASSERT_TRUE(ParseEventsText("\v\n \f \t\nwait 5\n", ev, error)) << error;
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].line, 3);
}

// "window TITLE" sends the following input to another top-level window; "window" alone back to
// the main window.
TEST(EventsFile, WindowChoosesWhereInputGoes) {
  std::vector<AutomationEvent> ev;
  std::string error;
  ASSERT_TRUE(ParseEventsText("window Help and more\nclick 1 2\nwindow\n", ev, error)) << error;
  ASSERT_EQ(ev.size(), 3u);
  EXPECT_EQ(ev[0].kind, AutomationEvent::Window);
  EXPECT_EQ(ev[0].text, "Help and more");
  EXPECT_EQ(ev[2].kind, AutomationEvent::Window);
  EXPECT_EQ(ev[2].text, "");
}

TEST(EventsFile, UnreadableFileIsAnError) {
  std::vector<AutomationEvent> ev;
  std::string error;
  // The path does not exist, so opening fails and the error must contain the path itself.
  EXPECT_FALSE(ParseEventsFile("/nonexistent/events.txt", ev, error));
  EXPECT_NE(error.find("/nonexistent/events.txt"), std::string::npos);
}

}  // namespace
}  // namespace folvane
