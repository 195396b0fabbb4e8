/*
 * Tests QtEditBox, a child edit control laid over a window at a page rectangle shifted by an
 * origin that the box asks for through a callback. The fixture shows and activates a real window
 * so focus can move. It counts OnChange calls so each test can tell setting up from reported
 * edits. Open places, fills and focuses the control, SetText and typing report changes only while
 * it is open, Replace reads the origin again, and Close hides the control and hands focus back.
 */
#include "platform/qt/qt_edit_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace folvane {
namespace {

class QtEditBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.resize(400, 300);
    window_.setFocusPolicy(Qt::StrongFocus);
    window_.show();
    window_.activateWindow();
    QApplication::processEvents();
    box_.OnChange = [this] { ++changes_; };
  }

  QWidget window_;
  QPoint origin_{20, 10};
  // origin_ is declared before box_, so it already exists when the box is built; the lambda reads
  // it afresh each time the box places itself.
  QtEditBox box_{&window_, [this] { return origin_; }};
  int changes_ = 0;
};

TEST_F(QtEditBoxTest, OpensOverItsPageRectangleWithTheLookAndText) {
  EXPECT_FALSE(box_.Control()->isVisible());
  for (bool multiLine : {false, true}) {
    EditBoxLook look;
    look.MultiLine = multiLine;
    look.MaxLength = 8;
    box_.Open(look, Rect{5, 6, 105, 36}, "Caf\xE9");
    TFolvaneEdit* control = box_.Control();
    EXPECT_TRUE(control->isVisible());
    // Rect{5, 6, 105, 36} is 100 by 30 at (5, 6); adding the origin (20, 10) gives (25, 16).
    EXPECT_EQ(control->geometry(), QRect(25, 16, 100, 30));
    EXPECT_EQ(control->MultiLine(), multiLine);
    EXPECT_EQ(control->MaxLength(), 8);
    EXPECT_EQ(box_.Text(), "Caf\xE9");
    EXPECT_EQ(QApplication::focusWidget(), control->Editor());
    EXPECT_EQ(changes_, 0);  // setting it up is no change
    box_.Close();
  }
}

TEST_F(QtEditBoxTest, ChangesAreReportedWhileOpen) {
  box_.Open({}, Rect{0, 0, 50, 20}, "a");
  box_.SetText("ab");
  EXPECT_EQ(changes_, 1);
  auto* line = qobject_cast<QLineEdit*>(box_.Control()->Editor());
  ASSERT_NE(line, nullptr);
  line->insert("c");  // typed
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(box_.Text(), "abc");
  box_.Close();
  box_.SetText("x");
  // Once closed, SetText no longer reports a change.
  EXPECT_EQ(changes_, 2);
}

TEST_F(QtEditBoxTest, FollowsThePageWhenReplacedAfterAScroll) {
  box_.Open({}, Rect{5, 6, 105, 36}, "");
  origin_ = QPoint(-40, 0);
  EXPECT_EQ(box_.Control()->geometry(), QRect(25, 16, 100, 30));
  box_.Replace();
  // Only Replace moves it: 5 - 40 = -35 and 6 + 0 = 6, with the size unchanged.
  EXPECT_EQ(box_.Control()->geometry(), QRect(-35, 6, 100, 30));
}

TEST_F(QtEditBoxTest, ClosingHidesItAndGivesTheFocusBackToTheWindow) {
  box_.Open({}, Rect{0, 0, 50, 20}, "");
  ASSERT_EQ(QApplication::focusWidget(), box_.Control()->Editor());
  box_.Close();
  EXPECT_FALSE(box_.Control()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), &window_);
}

}  // namespace
}  // namespace folvane
