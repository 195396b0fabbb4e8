// The commands of floating windows and Find hand their arguments to the window service.
#include <gtest/gtest.h>

#include "interpreter_fixture.h"

namespace folvane {
namespace {

class WindowCommandsTest : public InterpreterTest {
 protected:
  // withWindows_ is declared after windows, so windows is built before its address goes into the
  // services; WithWindows copies TheServices and replaces only Windows.
  WindowCommandsTest() : withWindows_(WithWindows(windows)) {}
  static Services WithWindows(NullWindowService& windows) {
    Services s = TheServices();
    s.Windows = &windows;
    return s;
  }
  NullWindowService windows;

 private:
  ScopedServices withWindows_;
};

TEST_F(WindowCommandsTest, TextWindowConvertsItsNumbersAndItsOption) {
  vars.SetVar("W", "300");
  Run(R"(TextWindow "Help [W]" " 1 0" "-1" "[W]" "x" "help.txt" "WordWrap")");
  // TW is accepted in place of TextWindow, and any option other than WordWrap turns wrapping off.
  Run(R"(TW "t" "-1" "-1" "-1" "-1" "b.txt" "no")");
  ASSERT_EQ(windows.texts.size(), 2u);
  const TextWindowRequest& a = windows.texts[0];
  EXPECT_EQ(a.title, "Help 300");
  EXPECT_EQ(a.x, 10);  // spaces removed
  EXPECT_EQ(a.y, -1);
  EXPECT_EQ(a.width, 300);
  EXPECT_EQ(a.height, 0);  // not a number
  EXPECT_EQ(a.file, "help.txt");
  EXPECT_TRUE(a.wrap);
  EXPECT_FALSE(windows.texts[1].wrap);
}

TEST_F(WindowCommandsTest, CloseWindowClosesFindAWindowsFileOrEverything) {
  struct Case {
    const char* script;
    std::vector<std::string> closed;
  };
  // "find" is matched ignoring case and outer spaces and closed as FIND; an empty argument closes
  // everything ("*") and then Find; other text passes on unchanged as a file name.
  const Case cases[] = {
      {R"(CloseWindow "find")", {"FIND"}},
      {R"(CloseWindow " Find ")", {"FIND"}},
      {R"(CloseWindow "")", {"*", "FIND"}},
      {R"(CloseWindow "c:\docs\help.txt")", {"c:\\docs\\help.txt"}},
  };
  for (const Case& c : cases) {
    // closed collects across runs, so it is emptied before each case.
    windows.closed.clear();
    Run(c.script);
    EXPECT_EQ(windows.closed, c.closed) << c.script;
  }
  Run(R"(Find "ALL")");
  Run(R"(ImageWindow "Map" "5" "6" "map.bmp")");
  EXPECT_EQ(windows.findScopes, std::vector<std::string>{"ALL"});
  EXPECT_EQ(windows.images, std::vector<std::string>{"map.bmp"});
}

}  // namespace
}  // namespace folvane
