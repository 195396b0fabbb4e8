// The player's own controls: the edit control, the paint box and the image control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/canvas.h"
#include "platform/qt/folvane_edit.h"
#include "platform/qt/folvane_image.h"
#include "platform/qt/folvane_paint_box.h"

namespace folvane {
namespace {

// Delivers a FocusIn with the chosen reason straight to the inner editor, without moving real
// keyboard focus.
void Focus(TFolvaneEdit& edit, Qt::FocusReason reason) {
  QFocusEvent event(QEvent::FocusIn, reason);
  QApplication::sendEvent(edit.Editor(), &event);
}

// Sends one key press per character, with key code 0 and the character as its text and no release;
// the editor inserts the text as if it had been typed.
void Type(TFolvaneEdit& edit, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(edit.Editor(), &press);
  }
}

// The selection's second value is 5 when all of "hello" is selected. Selecting needs AutoSelect on
// and a single-line editor, and both a tab and another focus reason trigger it.
TEST(FolvaneEdit, AutoSelectSelectsASingleLineOnKeyboardFocus) {
  struct Case {
    bool autoSelect, multiLine;
    Qt::FocusReason reason;
    int selected;
  } cases[] = {
      {true, false, Qt::TabFocusReason, 5},
      {true, false, Qt::OtherFocusReason, 5},
      {false, false, Qt::TabFocusReason, 0},
      {true, true, Qt::TabFocusReason, 0},
  };
  for (const Case& tc : cases) {
    TFolvaneEdit edit;
    edit.SetMultiLine(tc.multiLine);
    edit.SetAutoSelect(tc.autoSelect);
    edit.SetText("hello");
    Focus(edit, tc.reason);
    EXPECT_EQ(edit.Selection().second, tc.selected) << tc.autoSelect << tc.multiLine;
  }
}

// SetText reports one change, and Ctrl+End puts the caret after "ab" so that the typed character
// is appended. Recreating the inner editor through SetHideSelection carries the text over without
// reporting a change. Modified is only required of the multi-line editor.
TEST(FolvaneEdit, OnChangeOnEveryChangeButNotOnRecreation) {
  for (bool multiLine : {false, true}) {
    TFolvaneEdit edit;
    edit.SetMultiLine(multiLine);
    int changes = 0;
    edit.OnChange = [&](TFolvaneEdit&) { ++changes; };
    edit.SetText("ab");
    EXPECT_EQ(changes, 1);
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(edit.Editor(), &end);
    Type(edit, "c");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit.Text(), "abc");
    EXPECT_TRUE(edit.Modified() || !multiLine);
    edit.SetHideSelection(false);  // recreates the inner editor with the same text
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit.Text(), "abc");
  }
}

// The limit applies to typing, so only three characters of "abcdef" land. Setting 0 lifts the
// limit without trimming, so later typing appends.
TEST(FolvaneEdit, MaxLengthLimitsTypingAndZeroMeansNoLimit) {
  for (bool multiLine : {false, true}) {
    TFolvaneEdit edit;
    edit.SetMultiLine(multiLine);
    edit.SetMaxLength(3);
    Type(edit, "abcdef");
    EXPECT_EQ(edit.Text(), "abc") << multiLine;
    edit.SetMaxLength(0);
    Type(edit, "de");
    EXPECT_EQ(edit.Text(), "abcde") << multiLine;
  }
}

// Text set with CR LF and a non-ASCII byte reads back as the same bytes. 121 x 25 is the default
// size.
TEST(FolvaneEdit, MultiLineTextUsesWindowsLineEndsAndCp1252) {
  TFolvaneEdit edit;
  edit.SetMultiLine(true);
  edit.SetText("one\r\ntwo \xE9");
  EXPECT_EQ(edit.Text(), "one\r\ntwo \xE9");
  edit.SetModified(false);
  EXPECT_FALSE(edit.Modified());
  edit.SetModified(true);
  EXPECT_TRUE(edit.Modified());
  EXPECT_EQ(edit.size(), QSize(121, 25));
}

TEST(FolvaneEdit, SingleLineTextStartsFourPixelsIn) {
  TFolvaneEdit edit;
  auto* line = dynamic_cast<QLineEdit*>(edit.Editor());
  ASSERT_NE(line, nullptr);
  // The line edit's own 2 pixels plus the left text margin.
  EXPECT_EQ(line->textMargins().left() + 2, 4);
  EXPECT_EQ(line->textMargins().right(), 0);
  EXPECT_FALSE(line->hasFrame());
}

// Paint calls OnPaint synchronously with the box itself and a canvas carrying the font that was
// set. The colour's bytes run the other way round from a QImage pixel: 0x0000FF reads back as
// 0xFF0000 where the rectangle was filled.
TEST(FolvanePaintBox, OnPaintDrawsIntoTheBackBufferWithColourAndFont) {
  TFolvanePaintBox box;
  EXPECT_EQ(box.size(), QSize(105, 105));
  box.SetColor(0x0000FF);
  box.SetFont({.face = "Arial", .height = -20});
  int calls = 0;
  box.OnPaint = [&](TFolvanePaintBox& sender, Canvas& canvas) {
    ++calls;
    EXPECT_EQ(&sender, &box);
    EXPECT_EQ(canvas.GetFont().height, -20);
    canvas.FillRect({0, 0, 10, 10});  // the brush is the control's colour
  };
  box.Paint();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(box.BackBuffer().pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
}

QImage TwoByTwo() {
  QImage picture(2, 2, QImage::Format_RGB32);
  picture.setPixel(0, 0, 0xFF00FF00);  // the top-left colour
  picture.setPixel(1, 0, 0xFFFF0000);
  picture.setPixel(0, 1, 0xFF0000FF);
  picture.setPixel(1, 1, 0xFF00FF00);
  return picture;
}

// A 2 x 2 picture in a 6 x 6 control on white. Natural draws it once at the top left. Tile repeats
// it every 2 pixels, so (3,0) matches (1,0) and (5,5) matches (1,1). Stretch scales each source
// pixel to 3 x 3, so (3,0) takes the top-right red. Centre places the picture at (2,2).
// Transparent drops the top-left colour, so (0,0) shows the background.
TEST(FolvaneImage, TileStretchCentreAndTransparent) {
  struct Case {
    const char* name;
    void (*setUp)(TFolvaneImage&);
    // Expected colours at (0,0), (1,0), (3,0), (2,2), (5,5)
    uint32_t probes[5];
  } cases[] = {
      {"natural", [](TFolvaneImage&) {}, {0x00FF00, 0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
      {"tile",
       [](TFolvaneImage& i) { i.SetTile(true); },
       {0x00FF00, 0xFF0000, 0xFF0000, 0x00FF00, 0x00FF00}},
      {"stretch",
       [](TFolvaneImage& i) { i.SetStretch(true); },
       {0x00FF00, 0x00FF00, 0xFF0000, 0x00FF00, 0x00FF00}},
      {"centre",
       [](TFolvaneImage& i) { i.SetCenter(true); },
       {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x00FF00, 0xFFFFFF}},
      {"transparent",
       [](TFolvaneImage& i) { i.SetTransparent(true); },
       {0xFFFFFF, 0xFF0000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
  };
  for (const Case& tc : cases) {
    TFolvaneImage image;
    image.resize(6, 6);
    image.SetBackgroundColor(0xFFFFFF);
    image.SetPicture(TwoByTwo());
    tc.setUp(image);
    QImage out = image.Render();
    const QPoint points[] = {{0, 0}, {1, 0}, {3, 0}, {2, 2}, {5, 5}};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(out.pixel(points[i]) & 0xFFFFFF, tc.probes[i]) << tc.name << " probe " << i;
  }
}

// AutoSize resizes the control to the picture, and turning Tile on switches AutoSize off. With an
// empty picture the render is uniform.
TEST(FolvaneImage, AutoSizeFollowsThePictureUntilTileIsOn) {
  TFolvaneImage image;
  image.SetAutoSize(true);
  image.SetPicture(TwoByTwo());
  EXPECT_EQ(image.size(), QSize(2, 2));
  EXPECT_TRUE(image.testAttribute(Qt::WA_OpaquePaintEvent));
  image.SetTile(true);
  EXPECT_FALSE(image.AutoSize());
  image.SetPicture(QImage());
  EXPECT_EQ(image.Render().pixel(0, 0), image.Render().pixel(1, 1));
}

}  // namespace
}  // namespace folvane
