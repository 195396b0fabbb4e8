// The Find dialog's buttons and what a match does on the pages: the page changes to the match,
// the buttons are enabled as a search stands, the not-found message comes once, and closing
// forgets the search.
#include "text/find_controller.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "page/page_view.h"
#include "platform/services.h"

namespace folvane {
namespace {

// Builds two pages and shows page One. One holds the text "apples and pears"; Two holds two texts
// that both contain "pears". The controller's dialog factory records each title and keeps a
// pointer to the dialog it made, so the tests press the dialog's buttons by calling its handlers
// directly.
class FindControllerTest : public ::testing::Test {
 protected:
  FindControllerTest()
      : services({.Ui = &ui, .Screen = &screen, .Waiter = &waiter, .Timers = &timers}),
        view(pub, screen, edit) {
    // mkdtemp fills in the XXXXXX of this writable array; the folder goes to the controller and is
    // removed in the destructor.
    char pattern[] = "/tmp/folvane_find_controller.XXXXXX";
    folder = mkdtemp(pattern);
    pub.Settings.Language[L_FINDTITLE] = "Find";
    pub.Settings.Language[L_FINDERROR] = "Not found.";
    one = pub.CreatePage("One");
    two = pub.CreatePage("Two");
    Text(*one, "apples and pears");
    Text(*two, "pears only");
    Text(*two, "more pears");
    // Installed before the controller exists and uninstalled in the destructor only after the
    // controller has been reset.
    InstallPageControl(&view);
    ClearScriptState();
    ClearVars();
    view.Start({200, 200});
    view.ShowPage(one);
    // The factory runs each time the controller needs a dialog, not once; after Close it runs
    // again, which the second test counts through titles.
    controller = std::make_unique<FindController>(
        pub, view, nullptr, folder, [this](const FindDialogTexts& texts) {
          titles.push_back(texts.title);
          auto made = std::make_unique<RecordingFindDialog>();
          dialog = made.get();
          return made;
        });
  }
  ~FindControllerTest() override {
    controller.reset();
    InstallPageControl(nullptr);
    ClearScriptState();
    ClearVars();
    std::filesystem::remove_all(folder);
  }
  void Text(Page_Rec& page, const std::string& text) {
    Object_Rec* object = pub.CreateObject(page, kTypeText);
    object->X1 = 10, object->Y1 = 10, object->X2 = 100, object->Y2 = 30;
    object->AsText()->Text = text;
  }
  // Sets the text and then calls OnTextEdited, as an edit would, so the controller updates the
  // buttons' states.
  void Type(const std::string& text) {
    dialog->text = text;
    dialog->OnTextEdited();
  }
  // Counts the messages the null UI recorded that carry the L_FINDERROR text set in the
  // constructor.
  int NotFoundMessages() const {
    int count = 0;
    for (const auto& d : ui.dialogs) count += d.message == "Not found.";
    return count;
  }

  NullUiService ui;
  NullScreen screen;
  NullWaiter waiter;
  ManualTimers timers;
  // Declared after ui, screen, waiter and timers, whose addresses it takes; members are built in
  // declaration order, as view is after pub, screen and edit.
  ScopedServices services;
  NullEditBox edit;
  Publication pub;
  PageView view;
  std::string folder;
  Page_Rec *one = nullptr, *two = nullptr;
  std::unique_ptr<FindController> controller;
  // Owned by the controller; the factory overwrites it with each new dialog.
  RecordingFindDialog* dialog = nullptr;
  std::vector<std::string> titles;
};

TEST_F(FindControllerTest, MatchesChangeThePageAndTheEndSaysNotFoundOnce) {
  controller->Show("ALL");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->shown);
  EXPECT_EQ(titles, std::vector<std::string>{"Find"});
  EXPECT_FALSE(dialog->findFirstEnabled);  // nothing typed yet
  Type("Pears");
  EXPECT_TRUE(dialog->findFirstEnabled);
  EXPECT_FALSE(dialog->findNextEnabled);  // no search under way

  // Typed "Pears" matches the lower-case text. Presses go to One's text, then Two's first and
  // second texts, and the fourth press has nothing left and shows the message once.
  dialog->OnFindFirst();
  EXPECT_EQ(view.CurrentPage(), one);
  EXPECT_TRUE(dialog->findNextEnabled);
  dialog->OnFindNext();
  EXPECT_EQ(view.CurrentPage(), two);
  dialog->OnFindNext();
  EXPECT_EQ(view.CurrentPage(), two);
  EXPECT_EQ(NotFoundMessages(), 0);
  dialog->OnFindNext();
  EXPECT_EQ(NotFoundMessages(), 1);
  EXPECT_EQ(dialog->selections, 1);
  EXPECT_FALSE(dialog->findNextEnabled);
  // The next search starts from the beginning again.
  dialog->OnFindNext();
  EXPECT_EQ(view.CurrentPage(), one);
}

TEST_F(FindControllerTest, TheLastTextComesBackUntilFindIsClosed) {
  controller->Show("");
  Type("apples");
  dialog->OnFindFirst();
  dialog->OnClose();
  EXPECT_FALSE(dialog->shown);  // Close only hides
  // Text left in the edit without a search is replaced when Find is shown again.
  dialog->text = "typed but not searched";
  controller->Show("");
  EXPECT_EQ(dialog->text, "APPLES");  // the last search text, in upper case
  EXPECT_TRUE(dialog->findNextEnabled);
  // Close, unlike the dialog's OnClose, forgets the search, so the next Show makes a new dialog
  // with empty text.
  controller->Close();
  EXPECT_FALSE(controller->IsOpen());
  controller->Show("");
  EXPECT_EQ(dialog->text, "");
  EXPECT_EQ(titles.size(), 2u);  // made again after Close
}

TEST_F(FindControllerTest, AListedPageThatDoesNotExistSaysNotFoundOnce) {
  // The first listed name is no page, so the search ends at once with the message and the view
  // stays on page One.
  controller->Show("Nowhere|Two");
  Type("pears");
  dialog->OnFindFirst();
  EXPECT_EQ(NotFoundMessages(), 1);
  EXPECT_EQ(view.CurrentPage(), one);
}

}  // namespace
}  // namespace folvane
