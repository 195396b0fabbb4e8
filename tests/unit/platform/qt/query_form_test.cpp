#include "platform/qt/query_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/automation_queues.h"
#include "platform/qt/dialog_icons.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/trace.h"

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

TEST(SplitButtonCaptions, SplitsOnBars) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitButtonCaptions(""), V{});
  EXPECT_EQ(SplitButtonCaptions("OK"), V{"OK"});
  EXPECT_EQ(SplitButtonCaptions("Red|Green|Blue"), (V{"Red", "Green", "Blue"}));
  EXPECT_EQ(SplitButtonCaptions("A||\"B\""), (V{"A", "", "\"B\""}));
  EXPECT_EQ(SplitButtonCaptions("|A"), (V{"", "A"}));
  EXPECT_EQ(SplitButtonCaptions("A|"), V{"A"});
  std::string many = "x";
  for (int i = 0; i < 70; ++i) many += "|x";
  EXPECT_EQ(SplitButtonCaptions(many).size(), static_cast<size_t>(kMaxQueryButtons));
}

class QueryDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Automation() = AutomationQueues{};
    Automation().Headless = true;  // nothing may wait for a person
  }
  void TearDown() override {
    CloseTrace();
    Automation() = AutomationQueues{};
  }
};

TEST_F(QueryDialogTest, ThreeButtonsShareOneWidthUnderTheQuestionIcon) {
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

TEST_F(QueryDialogTest, OneOrNoButtonShowsTheAlertIconAndTakesStayOnTop) {
  for (const char* buttons : {"OK", ""}) {
    TQueryForm form("Note", "Text", SplitButtonCaptions(buttons), true);
    EXPECT_FALSE(form.ShowsQuestionIcon()) << buttons;
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
  }
  EXPECT_NE(QuestionIcon().toImage(), AlertIcon().toImage());
}

TEST_F(QueryDialogTest, QueuedAnswersCloseTheDialog) {
  struct Case {
    std::vector<int> queued;
    const char* buttons;
    int expected;
  };
  const Case cases[] = {
      {{2}, "Red|Green|Blue", 2},
      {{0}, "Red|Green|Blue", 0},
      {{3}, "Red|Green|Blue", 3},
      {{4}, "Red|Green|Blue", 0},
      {{1}, "", 0},
      {{}, "Red|Green|Blue", 0},
      {{-1}, "OK", 0},
  };
  for (const Case& c : cases) {
    Automation().Answers.assign(c.queued.begin(), c.queued.end());
    EXPECT_EQ(RunQueryDialog("Quiz", "Pick one", c.buttons, "message", false), c.expected)
        << c.buttons << " answer " << (c.queued.empty() ? -99 : c.queued[0]);
    EXPECT_TRUE(Automation().Answers.empty());
  }
}

TEST_F(QueryDialogTest, EachDialogTakesOnlyTheNextAnswer) {
  QtUiServices ui;
  Automation().Answers = {1, 2};
  EXPECT_EQ(ui.ShowQueryDialog("Leave", "Close now?", "Yes|No", "message"), 1);
  EXPECT_EQ(ui.ShowQueryDialog("Leave", "Close now?", "Yes|No", "message"), 2);
  EXPECT_EQ(ui.ShowQueryDialog("Leave", "Close now?", "Yes|No", "message"), 0);
}

// Without automation the dialog waits for the user: a button gives its number, closing gives 0.
TEST_F(QueryDialogTest, ModalDialogReturnsWhatTheUserDid) {
  Automation().Headless = false;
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
    EXPECT_EQ(RunQueryDialog("Quiz", "Pick one", "Red|Green|Blue", "message", false), press);
  }
}

TEST_F(QueryDialogTest, WritesOneTraceLineInUtf8) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("trace.jsonl");
  ASSERT_TRUE(OpenTrace(path.toStdString()));
  Automation().Answers = {2};
  RunQueryDialog("Caf\xE9", "Pick|one", "Red|Green|Blue", "error", false);
  CloseTrace();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 2);  // one line and the final newline
  EXPECT_TRUE(lines[0].startsWith("{\"ev\":\"dialog\",\"t\":")) << lines[0].toStdString();
  EXPECT_TRUE(
      lines[0].endsWith(",\"kind\":\"error\",\"title\":\"Caf\xC3\xA9\",\"message\":\"Pick|one\","
                        "\"buttons\":[\"Red\",\"Green\",\"Blue\"],\"result\":2}"))
      << lines[0].toStdString();
}

}  // namespace
}  // namespace folvane
