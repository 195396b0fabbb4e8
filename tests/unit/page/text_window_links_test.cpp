// Clicks and pointer moves over the hyperlinks of a text window on the page: a script link runs
// its script, an anchor link scrolls the window to the anchor's line, a missing anchor or a
// window without a vertical bar beeps, and the pointer is the hotspot cursor over a link. The
// formatted text is a stand-in that reports fixed links, so only the page's side is tested.
#include <gtest/gtest.h>

#include <string>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "model/publication.h"
#include "page/object_runtime.h"
#include "page/object_scroll_bars.h"
#include "page/page_view.h"
#include "platform/services.h"
#include "store/ansi_text.h"

namespace folvane {
namespace {

// Three links, relative to the text area: a script, an anchor that exists and one that does not.
FormattedTextHooks StandInText(int* draws) {
  FormattedTextHooks hooks;
  hooks.Draw = [draws](Canvas&, const FormattedTextRequest& request) {
    ++*draws;
    FreeHyperLinks(*request.Links);
    request.Links->push_front({QRegion(10, 60, 40, 10), ":nowhere"});
    request.Links->push_front({QRegion(10, 30, 40, 10), ":Far"});
    request.Links->push_front({QRegion(10, 5, 40, 10), R"(SetVar "x" "clicked")"});
    return FormattedTextResult{8, 10, 10};
  };
  hooks.FindAnchorLine = [](const Object_Rec&, std::string_view target) {
    return EqualsIgnoreCase(target, ":far") ? 12 : -1;
  };
  return hooks;
}

class TextWindowLinksTest : public ::testing::Test {
 protected:
  TextWindowLinksTest()
      : services({.Ui = &ui, .Screen = &screen, .Waiter = &waiter, .Timers = &timers}),
        view(pub, screen, edit) {
    page = pub.CreatePage("P");
    window = pub.CreateObject(*page, kTypeArticle);
    window->X1 = 20, window->Y1 = 20, window->X2 = 220, window->Y2 = 180;
    window->LineWidth = 2;
    Article_Rec& article = *window->AsArticle();
    article.YRange = 40;
    article.MaxLineHeight = 10;
    InstallPageControl(&view);
    ClearScriptState();
    ClearVars();
    view.SetFormattedText(StandInText(&draws));
  }
  ~TextWindowLinksTest() override {
    InstallPageControl(nullptr);
    ClearScriptState();
    ClearVars();
    TheObjectRuntimes().Clear();
  }

  void Show(uint8_t windowFlags, uint8_t vScrollPos) {
    window->AsArticle()->WindowFlags = windowFlags;
    window->AsArticle()->VScrollPos = vScrollPos;
    TheObjectRuntimes().Clear();  // the bars start at the top again
    view.Start({300, 200});
    view.ShowPage(page);
  }
  void Click(Point p) {
    view.MouseDown(MouseButton::Left, p);
    view.MouseUp(MouseButton::Left, p);
  }
  TFolvaneScrollBar* Bar() {
    ObjectRuntime* runtime = TheObjectRuntimes().Find(*window);
    return runtime ? runtime->VScrollBar.get() : nullptr;
  }

  NullUiService ui;
  NullScreen screen;
  NullWaiter waiter;
  ManualTimers timers;
  ScopedServices services;
  NullEditBox edit;
  Publication pub;
  PageView view;
  Page_Rec* page = nullptr;
  Object_Rec* window = nullptr;
  int draws = 0;
};

TEST_F(TextWindowLinksTest, ClicksRunScriptsScrollToAnchorsOrBeep) {
  struct Case {
    const char* name;
    uint8_t windowFlags, vScrollPos;
    int textLeft;  // where the text area starts: after the frame, and after a bar on the left
    int linkY;     // of the link clicked, relative to the text area
    const char* x;
    int barPosition;  // -1: no bar
    int beeps;
  };
  const Case cases[] = {
      {"script link", kVerticalBarFlag, 0, 22, 8, "clicked", 0, 0},
      {"anchor found", kVerticalBarFlag, 0, 22, 33, "", 12, 0},
      {"anchor missing", kVerticalBarFlag, 0, 22, 63, "", 0, 1},
      {"anchor without a bar", 0, 0, 22, 33, "", -1, 1},
      {"script link without a bar", 0, 0, 22, 8, "clicked", -1, 0},
      // The links are where the text was drawn: beside a bar on the left, not under it.
      {"script link beside a left bar", kVerticalBarFlag, kBarOnLeft, 38, 8, "clicked", 0, 0},
      {"between links", kVerticalBarFlag, 0, 22, 20, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearVars();
    ui.beeps = 0;
    Show(c.windowFlags, c.vScrollPos);
    Click({c.textLeft + 45, 22 + c.linkY});
    EXPECT_EQ(GetVar("x"), c.x);
    EXPECT_EQ(ui.beeps, c.beeps);
    if (c.barPosition < 0) {
      EXPECT_EQ(Bar(), nullptr);
    } else {
      ASSERT_NE(Bar(), nullptr);
      EXPECT_EQ(Bar()->Position(), c.barPosition);
    }
  }
}

TEST_F(TextWindowLinksTest, ThePointerIsTheHotspotCursorOverALink) {
  Show(kVerticalBarFlag, 0);
  view.MouseMove({42, 30});
  EXPECT_EQ(screen.pointer, PointerShape::Hotspot);
  view.MouseMove({42, 42});
  EXPECT_EQ(screen.pointer, PointerShape::Application);
  view.MouseMove({42, 55});
  EXPECT_EQ(screen.pointer, PointerShape::Hotspot);
}

TEST_F(TextWindowLinksTest, AnAnchorJumpRedrawsTheWindowAtTheAnchorLine) {
  Show(kVerticalBarFlag, 0);
  const int before = draws;
  Click({42, 55});
  EXPECT_GT(draws, before);
  EXPECT_EQ(Bar()->Position(), 12);
}

}  // namespace
}  // namespace folvane
