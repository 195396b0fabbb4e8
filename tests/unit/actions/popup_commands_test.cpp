// The popup commands hand their arguments to the popup service, trace how each popup ended and
// report a picture that cannot be loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "interpreter_fixture.h"
#include "platform/trace.h"

namespace folvane {
namespace {

// Tests the popup commands against a NullPopupService that records each request, returns scripted
// results and can be told a picture is missing. TracedPopups opens a trace file, runs the script
// and closes the trace before reading it back, then keeps only the popup events. These are
// compared from their "kind" field on, so whatever the trace writes before that field is ignored.
// LastError and the script's variables show whether a failure stopped the rest of the script.
class PopupCommandsTest : public InterpreterTest {
 protected:
  PopupCommandsTest() : withPopups_(WithPopups(popups)) {}
  static Services WithPopups(NullPopupService& popups) {
    Services s = TheServices();
    s.Popups = &popups;
    return s;
  }
  // Runs the script with a trace and returns the trace's popup lines.
  std::vector<std::string> TracedPopups(const std::string& script) {
    // The trace file goes in the test framework's temporary folder and is deleted once it has been
    // read.
    const std::string path = ::testing::TempDir() + "popup_commands_trace.jsonl";
    EXPECT_TRUE(OpenTrace(path));
    Run(script);
    CloseTrace();
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (line.find(R"("ev":"popup")") == std::string::npos) continue;
      // Cuts everything before "kind", so only the kind, text or file, and result are compared.
      lines.push_back(line.substr(line.find(R"("kind")")));
    }
    std::remove(path.c_str());
    return lines;
  }
  NullPopupService popups;

 private:
  ScopedServices withPopups_;
};

// A bar in the text becomes \r for the service. " 1 0" reads as 10 because blanks are dropped from
// numbers, and [T] is replaced by the variable's 2000.
TEST_F(PopupCommandsTest, ArgumentsReachTheServiceWithBarsAsLineBreaks) {
  vars.SetVar("T", "2000");
  Run(R"(Balloon "Click here|to go on")");
  Run(R"(StickyNote " 1 0" "-1" "Remember!|Now" "-1")");
  Run(R"(PopupImage "-1" "20" "star.bmp" "[T]" "Dissolve" "5")");
  ASSERT_EQ(popups.requests.size(), 3u);
  const PopupRequest& balloon = popups.requests[0];
  EXPECT_EQ(balloon.kind, PopupKind::Balloon);
  EXPECT_EQ(balloon.text, "Click here\rto go on");
  EXPECT_EQ(balloon.displayMs, 0);
  const PopupRequest& note = popups.requests[1];
  EXPECT_EQ(note.kind, PopupKind::Note);
  EXPECT_EQ(note.x, 10);
  EXPECT_EQ(note.y, -1);
  EXPECT_EQ(note.text, "Remember!\rNow");
  EXPECT_EQ(note.displayMs, -1);
  const PopupRequest& image = popups.requests[2];
  EXPECT_EQ(image.kind, PopupKind::Image);
  EXPECT_EQ(image.x, -1);
  EXPECT_EQ(image.y, 20);
  EXPECT_EQ(image.file, "star.bmp");
  EXPECT_EQ(image.displayMs, 2000);
  EXPECT_EQ(image.effect, "Dissolve");
  EXPECT_EQ(image.effectParam, 5);
}

TEST_F(PopupCommandsTest, TheTraceNamesTheKindTheTextOrFileAndTheResult) {
  // The first two popups take results 2 and 1 in turn. The trace keeps the text as written, bar
  // included, not the \r form passed to the service.
  popups.results = {2, 1};
  const std::vector<std::string> expected = {
      R"("kind":"balloon","text":"A|B","result":2})",
      R"("kind":"note","text":"N","result":1})",
      R"("kind":"image","file":"p.bmp","result":1})",
  };
  EXPECT_EQ(TracedPopups(R"(Balloon "A|B"|StickyNote "1" "2" "N" "0"|)"
                         R"(PopupImage "1" "2" "p.bmp" "-1" "" "0")"),
            expected);
  EXPECT_EQ(LastError(), "");
}

// No popup, the error message, and the rest of the script does not run.
TEST_F(PopupCommandsTest, AMissingPictureIsReportedAndEndsTheScript) {
  // The missing picture gives no request and no trace line, and the error stops the script before
  // SetVar.
  popups.missingPictures = {"gone.bmp"};
  const std::vector<std::string> traced =
      TracedPopups(R"(PopupImage "1" "2" "gone.bmp" "0" "" "0"|SetVar "after" "1")");
  EXPECT_TRUE(traced.empty());
  EXPECT_EQ(LastError(), "\"gone.bmp\"\r\rUnable to load image file!");
  EXPECT_EQ(vars.GetVar("after"), "");
}

}  // namespace
}  // namespace folvane
