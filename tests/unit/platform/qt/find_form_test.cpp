/*
 * Checks the find dialog in three ways. It tests ComputeFindLayout's geometry from the measured
 * sizes of the prompt, the search box and three button captions. It tests the keys that trigger
 * find and close, and it checks that the dialog may be deleted from inside its own button's
 * handler. The layout is checked by arithmetic alone, while the form tests use real widgets sent
 * key events.
 */
#include "platform/qt/find_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace folvane {
namespace {

void Press(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

// Each button is the widest caption plus 16. In the first case B is 86, the width is 290 and the
// centre is 145, so the 164-wide prompt-and-box pair starts at 63. In the second case the 310-wide
// row leaves margins of 8 pixels.
TEST(FindLayout, TheWiderRowSetsTheWidthAndBothRowsAreCentred) {
  // The buttons are wider: B = 70 + 16, client = 3 B + 32.
  FindLayout l = ComputeFindLayout({60, 15}, {100, 22}, 50, 70, 40);
  EXPECT_EQ(l.client.width(), 3 * 86 + 32);
  EXPECT_EQ(l.prompt.left(), 145 - 164 / 2);  // the pair 60 + 4 + 100 centred
  EXPECT_EQ(l.edit.left(), l.prompt.right() + 1 + 4);
  EXPECT_EQ(l.findFirst, QRect(145 - (3 * 86 + 16) / 2, 46, 86, 25));
  EXPECT_EQ(l.findNext.left(), l.findFirst.right() + 1 + 8);
  EXPECT_EQ(l.close.left(), l.findNext.right() + 1 + 8);
  EXPECT_EQ(l.prompt.top(), 12 + (22 - 15) / 2);

  // The prompt and the search text are wider: client = 90 + 200 + 4 + 16.
  l = ComputeFindLayout({90, 15}, {200, 22}, 20, 20, 20);
  EXPECT_EQ(l.client.width(), 310);
  EXPECT_EQ(l.prompt.left(), 8);
  EXPECT_EQ(l.edit.right() + 1, 302);
}

// Return in the search box fires OnFindFirst, and Escape on the form fires OnClose.
TEST(FindForm, EnterFindsEscapeClosesAndTheTextIsBounded) {
  TFindForm form({"Find", "Find what:", "Find first", "Find next", "Close"}, nullptr);
  int first = 0, closes = 0;
  form.OnFindFirst = [&] { ++first; };
  form.OnClose = [&] { ++closes; };
  form.show();
  form.SearchEdit()->setFocus();
  EXPECT_EQ(form.SearchEdit()->maxLength(), kMaxFindText);
  form.SearchEdit()->setText("word");
  Press(form.SearchEdit(), Qt::Key_Return);
  EXPECT_EQ(first, 1);
  Press(&form, Qt::Key_Escape);
  EXPECT_EQ(closes, 1);
}

TEST(FindForm, TheDialogMayBeDeletedFromItsOwnButton) {
  std::unique_ptr<FindDialog> dialog =
      MakeQtFindDialog({"Find", "Find what:", "Find first", "Find next", "Close"}, nullptr);
  dialog->OnFindFirst = [&] { dialog.reset(); };
  dialog->SetText("x");
  dialog->EnableButtons(true, false);
  dialog->ShowWithFocus();
  EXPECT_EQ(dialog->Text(), "x");
  // A press whose handler deletes the dialog: nothing is used after it is gone.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* form = qobject_cast<TFindForm*>(w); form && form->isVisible())
      form->FindBtn()->click();
  EXPECT_EQ(dialog, nullptr);
  // Delivers deletions that are still deferred, so any left by the destroyed dialog happen within
  // this test.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace folvane
