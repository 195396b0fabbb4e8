#include "platform/qt/query_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/dialog_icons.h"

namespace folvane {
namespace {

struct LayoutCase {
  const char* name;
  QSize prompt;
  int buttons;
  int widestCaption;
  QRect image, promptRect;
  QRect firstButton, lastButton;  // ignored without buttons
  QSize client;
};

// Each case worked out by hand from the layout rules.
const LayoutCase kLayoutCases[] = {
    // A short one-line message is centred on the icon; one narrow button keeps the least width
    // (45) and is centred under the wider message.
    {"OneNarrowButton",
     {100, 15},
     1,
     12,
     {12, 16, 32, 32},
     {52, 25, 100, 15},
     {55, 72, 45, 28},
     {55, 72, 45, 28},
     {164, 116}},
    // Three buttons of the widest caption + 16; the row is wider, so icon and message move.
    {"ThreeButtonsWiderThanMessage",
     {60, 15},
     3,
     40,
     {58, 16, 32, 32},
     {98, 25, 60, 15},
     {12, 72, 56, 28},
     {140, 72, 56, 28},
     {216, 116}},
    // No buttons: a tall message moves the icon down to its middle (+16).
    {"NoButtonsTallMessage", {80, 45}, 0, 0, {12, 22, 32, 32}, {52, 14, 80, 45}, {}, {}, {144, 75}},
    // A message exactly as tall as the icon counts as "not lower": the icon is moved.
    {"MessageAsTallAsIcon",
     {100, 32},
     2,
     10,
     {12, 16, 32, 32},
     {52, 14, 100, 32},
     {29, 72, 45, 28},
     {82, 72, 45, 28},
     {164, 116}},
    // Odd differences are halved toward zero.
    {"OddDifference",
     {101, 15},
     1,
     0,
     {12, 16, 32, 32},
     {52, 25, 101, 15},
     {56, 72, 45, 28},
     {56, 72, 45, 28},
     {165, 116}},
    // Row and message of the same width: nothing moves.
    {"EqualWidths",
     {100, 15},
     2,
     46,
     {12, 16, 32, 32},
     {52, 25, 100, 15},
     {12, 72, 62, 28},
     {82, 72, 62, 28},
     {164, 116}},
    // More than 50 buttons: only 50 are placed.
    {"AtMostFiftyButtons",
     {10, 15},
     60,
     0,
     {1312, 16, 32, 32},
     {1352, 25, 10, 15},
     {12, 72, 45, 28},
     {12 + 49 * 53, 72, 45, 28},
     {12 + 50 * 53 + 12, 116}},
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class QueryLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(QueryLayoutTest, PlacesPartsAsComputedByHand) {
  const LayoutCase& c = GetParam();
  const QueryLayout layout = ComputeQueryLayout(c.prompt, c.buttons, c.widestCaption);
  EXPECT_EQ(layout.image, c.image);
  EXPECT_EQ(layout.prompt, c.promptRect);
  EXPECT_EQ(layout.client, c.client);
  ASSERT_EQ(layout.buttons.size(), static_cast<size_t>(std::min(c.buttons, kMaxQueryButtons)));
  if (layout.buttons.empty()) return;
  EXPECT_EQ(layout.buttons.front(), c.firstButton);
  EXPECT_EQ(layout.buttons.back(), c.lastButton);
  for (size_t i = 1; i < layout.buttons.size(); ++i) {
    EXPECT_EQ(layout.buttons[i].size(), layout.buttons[0].size());
    EXPECT_EQ(layout.buttons[i].left(),
              layout.buttons[i - 1].left() + layout.buttons[0].width() + 8);
  }
}

INSTANTIATE_TEST_SUITE_P(Figures, QueryLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QueryDialog, ThreeButtonsShareOneWidthUnderTheQuestionIcon) {
  TQueryForm form("Quiz", "Line one|Line two", {"Red", "Green", "Blue"}, false);
  ASSERT_EQ(form.ButtonCount(), 3);
  EXPECT_TRUE(form.ShowsQuestionIcon());
  EXPECT_EQ(form.PromptText(), QStringLiteral("Line one\nLine two"));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(form.Button(n)->geometry(), form.Layout().buttons[n - 1]);
    EXPECT_GE(form.Button(n)->width(), 45);
  }
  EXPECT_EQ(form.Button(1)->text(), QStringLiteral("Red"));
  EXPECT_EQ(form.size(), form.Layout().client);
  EXPECT_EQ(form.minimumSize(), form.maximumSize());  // not resizable
  EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(form.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(QueryDialog, OneOrNoButtonShowsTheAlertIconAndTakesStayOnTop) {
  for (const char* buttons : {"OK", ""}) {
    TQueryForm form("Note", "Text", SplitButtonCaptions(buttons), true);
    EXPECT_FALSE(form.ShowsQuestionIcon()) << buttons;
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  }
  EXPECT_NE(QuestionIcon().toImage(), AlertIcon().toImage());
}

// The dialog waits for the user: a button gives its number, closing gives 0.
TEST(QueryDialog, ModalDialogReturnsWhatTheUserDid) {
  for (int press : {2, 0}) {
    QTimer::singleShot(0, [press] {
      auto* form = qobject_cast<TQueryForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      if (press) {
        form->Button(press)->click();
      } else {
        form->close();
      }
    });
    EXPECT_EQ(RunQueryDialog("Quiz", "Pick one", "Red|Green|Blue", false), press);
  }
}

}  // namespace
}  // namespace folvane
