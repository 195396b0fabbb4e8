// Page changes through the page view: exit scripts with their target, page scripts replacing or
// nesting in the script that changed the page, return pages, previous and next, and the page keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "model/publication.h"
#include "page/interaction.h"
#include "page/page_view.h"
#include "page/virtual_keys.h"
#include "platform/services.h"

namespace folvane {
namespace {

// Records every dialog as "title@depth", the nesting depth it was shown at.
class RecordingUi : public NullUiService {
 public:
  int ShowQueryDialog(const std::string& title, const std::string& message,
                      const std::string& buttons, const char* kind) override {
    shown.push_back(title + "@" + std::to_string(ScriptDepth()));
    return NullUiService::ShowQueryDialog(title, message, buttons, kind);
  }
  std::vector<std::string> shown;
};

class NavigationTest : public ::testing::Test {
 protected:
  NavigationTest()
      : services({.Ui = &ui, .Screen = &screen, .Waiter = &waiter, .Timers = &timers}),
        view(pub, screen, edit) {
    pub.Settings.Language[L_OK] = "OK";
    pub.Settings.Language[L_ERRORTITLE] = "Error";
    p1 = pub.CreatePage("P1");
    p2 = pub.CreatePage("P2");
    p3 = pub.CreatePage("P3");
    InstallPageControl(&view);
    ClearScriptState();
    ClearVars();
    view.ShowPage(p1);
    p1->ReturnPage = nullptr;
  }
  ~NavigationTest() override {
    InstallPageControl(nullptr);
    ClearScriptState();
    ClearVars();
  }

  std::string LastError() const {
    for (auto it = ui.dialogs.rbegin(); it != ui.dialogs.rend(); ++it)
      if (it->kind == "error") return it->message;
    return "";
  }

  RecordingUi ui;
  NullScreen screen;
  NullWaiter waiter;
  ManualTimers timers;
  ScopedServices services;
  NullEditBox edit;
  Publication pub;
  PageView view;
  Page_Rec *p1, *p2, *p3;
};

TEST_F(NavigationTest, PageChangesDeferOrNest) {
  struct Case {
    const char* exitAction;  // of P1, where every case starts
    const char* script;
    std::vector<std::string> shown;  // dialog titles with the depth they ran at
    const char* finalPage;
  };
  p2->PageAction = R"(AB "p2" "")";
  const Case cases[] = {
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
      {"", R"(GotoNextPage|GotoNextPage|GotoPrevPage)", {"p2@2", "p2@1"}, "P2"},
      {"", R"(GotoPage "master page")", {}, "Master Page"},
  };
  for (const Case& c : cases) {
    p1->ExitAction.clear();
    view.ShowPage(p1);
    ui.shown.clear();
    ui.menuAnswers = {1};
    p1->ExitAction = c.exitAction;
    RunActionScript(c.script);
    EXPECT_EQ(ui.shown, c.shown) << c.script;
    ASSERT_NE(view.CurrentPage(), nullptr);
    EXPECT_EQ(view.CurrentPage()->Name, c.finalPage) << c.script;
    EXPECT_EQ(ScriptDepth(), 0);
    EXPECT_TRUE(ScriptInterpreter().PendingScript().empty());
  }
}

TEST_F(NavigationTest, ShownPagesRememberWhereTheyWereEnteredFrom) {
  RunActionScript(R"(GotoPage "P3")");
  EXPECT_EQ(p3->ReturnPage, p1);
  RunActionScript("ReturnToPage");
  EXPECT_EQ(view.CurrentPage(), p1);
  EXPECT_EQ(p1->ReturnPage, p3);
  RunActionScript("RP");
  EXPECT_EQ(view.CurrentPage(), p3);
  // Without a return page nothing happens.
  view.ShowPage(p2);
  p2->ReturnPage = nullptr;
  RunActionScript("ReturnToPage");
  EXPECT_EQ(view.CurrentPage(), p2);
  // Showing the current page again makes it its own return page.
  view.ShowPage(p2);
  EXPECT_EQ(p2->ReturnPage, p2);
}

TEST_F(NavigationTest, PageCommandInExitScriptFails) {
  p1->ExitAction = R"(AB "exit" ""|GotoPage "P3"|AB "x" "")";
  p2->PageAction = R"(AB "p2" "")";
  RunActionScript(R"(GotoPage "P2"|AB "caller" "")");
  EXPECT_EQ(LastError(), "GotoPage \"P3\"\r\rCannot use GotoPage actions in page exit script.");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"exit@2", "Error@2"}));
  EXPECT_EQ(view.CurrentPage(), p1);  // the page change is dropped, and every script stopped
}

TEST_F(NavigationTest, TailGotoWithoutScriptDefersTheNextCall) {
  // P3 has no scripts: the flag set for the page change stays, so a script started by input
  // while this one still runs takes its place.
  int calls = 0;
  waiter.onHandleEvents = [&] {
    if (++calls == 2) RunActionScript(R"(AB "input" "")");
  };
  RunActionScript(R"(GotoPage "P3"|:label|.c)");
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"input@1"}));
  EXPECT_EQ(view.CurrentPage(), p3);
}

TEST_F(NavigationTest, EscapeInExitScriptStillShowsTheTarget) {
  p1->ExitAction = R"(Delay "100"|AB "exit" "")";
  p2->PageAction = R"(AB "p2" "")";
  waiter.onWait = [&](int) { StopScripts(); };
  RunActionScript(R"(GotoPage "P2")");
  EXPECT_EQ(view.CurrentPage(), p2);
  EXPECT_EQ(ui.shown, (std::vector<std::string>{"p2@1"}));
}

TEST_F(NavigationTest, PagesGoingToEachOtherStopAtTheNestingLimit) {
  p2->PageAction = R"(GotoPage "P3"|AB "x" "")";
  p3->PageAction = R"(GotoPage "P2"|AB "y" "")";
  RunActionScript(R"(GotoPage "P2"|AB "z" "")");
  EXPECT_EQ(LastError(), "Stack overflow");
  EXPECT_EQ(ui.dialogs.size(), 1u);
  EXPECT_FALSE(ScriptsRunning());
}

TEST_F(NavigationTest, PageKeysGoThroughTheExitScript) {
  pub.Settings.AllowPageUpDn = true;
  struct Case {
    Page_Rec* from;
    int key;
    Page_Rec* to;
  };
  const Case cases[] = {
      {p1, kVkNext, p2},
      {p2, kVkNext, p3},
      {p3, kVkNext, p3},  // nothing after the last
      {p3, kVkPrior, p2},
      {p1, kVkPrior, p1},
      {p2, kVkHomeKey, p1},
      {p1, kVkEndKey, p3},
      {&pub.MasterPage, kVkPrior, &pub.MasterPage},
      {&pub.MasterPage, kVkNext, &pub.MasterPage},
  };
  for (const Case& c : cases) {
    for (Page_Rec* p : {p1, p2, p3}) p->ExitAction.clear();
    view.ShowPage(c.from);
    c.from->ExitAction = R"(SetVar "left" "[PageTitle]")";
    SetVar("left", "");
    EXPECT_TRUE(view.KeyDown(c.key, 0)) << c.from->Name << " " << c.key;  // consumed either way
    EXPECT_EQ(view.CurrentPage(), c.to) << c.from->Name << " " << c.key;
    EXPECT_EQ(GetVar("left"), c.to == c.from ? "" : c.from->Name) << c.from->Name;
    if (c.to != c.from) {
      EXPECT_EQ(c.to->ReturnPage, c.from);
    }
  }
  pub.Settings.AllowPageUpDn = false;
  view.ShowPage(p1);
  EXPECT_FALSE(view.KeyDown(kVkNext, 0));
  EXPECT_EQ(view.CurrentPage(), p1);
}

TEST_F(NavigationTest, EscapeAsksTheWindowToClose) {
  int requests = 0;
  view.OnCloseRequest = [&] { ++requests; };
  pub.Settings.AllowESC = false;
  EXPECT_FALSE(view.KeyDown(kVkEscape, 0));
  pub.Settings.AllowESC = true;
  EXPECT_TRUE(view.KeyDown(kVkEscape, 0));
  RunActionScript(R"(Exit "" "")");
  EXPECT_EQ(requests, 2);
}

}  // namespace
}  // namespace folvane
