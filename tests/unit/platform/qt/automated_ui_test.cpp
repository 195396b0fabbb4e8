/*
 * Checks that AutomatedUi answers query dialogs, popup menus and password requests from the
 * automation queues, and that it falls back to the wrapped service only in an interactive run with
 * nothing queued. It also checks that it writes one JSON trace line per dialog or menu. The
 * fixture installs the wrapper as the process's UI service around a recording NullUiService and
 * opens a trace file of its own. TakeTrace closes that file, reads it back and reopens it, so each
 * case sees only the lines it produced. The queues are reset before and after every test so that
 * no queued answer leaks from one test into another.
 */
#include "platform/automated_ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <fstream>
#include <optional>
#include <string>

#include "platform/automation_queues.h"
#include "platform/qt/password_entry_form.h"
#include "platform/qt/qt_ui_service.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {
namespace {

class AutomatedUiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Automation() is one shared instance, so anything left queued elsewhere is cleared before
    // this test queues its own.
    Automation() = AutomationQueues{};
    InstallServices({.Ui = &ui_});
    // Test processes run side by side: each writes a trace of its own.
    tracePath_ = ::testing::TempDir() + "automated_ui_trace." + std::to_string(getpid()) + ".jsonl";
    ASSERT_TRUE(OpenTrace(tracePath_));
  }
  void TearDown() override {
    CloseTrace();
    std::remove(tracePath_.c_str());
    // Uninstalling keeps the installed pointer to ui_ from outliving the fixture.
    InstallServices({});
    Automation() = AutomationQueues{};
  }
  // The trace written so far, one string a line; starts a new trace.
  std::vector<std::string> TakeTrace() {
    CloseTrace();
    std::ifstream in(tracePath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    EXPECT_TRUE(OpenTrace(tracePath_));
    return lines;
  }
  static bool EndsWith(const std::string& text, const std::string& end) {
    // The size check must come first: without it the unsigned subtraction would wrap whenever end
    // is longer than text.
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
  }

  // Records what reaches the wrapped service and replays its answer lists. It is declared before
  // ui_ so that it exists when ui_ is built around it, and the loops reset it by assignment so it
  // stays the object ui_ wraps.
  NullUiService shown_;
  AutomatedUi ui_{shown_};
  std::string tracePath_;
};

// Results count buttons from 1, and 0 means closed. A queued answer outside 0 to the button count
// (4 of three buttons, -1, or anything with no buttons) becomes 0. A queued answer wins even in an
// interactive run. Only an interactive run with an empty queue shows the wrapped dialog, whose
// scripted 3 is returned; a headless run with an empty queue closes with 0.
TEST_F(AutomatedUiTest, QueryDialogTakesTheQueuedAnswerOrClosesOrAsks) {
  struct Case {
    const char* name;
    std::optional<int> queued;
    bool headless;
    const char* buttons;
    int expected;
    bool asks;  // the wrapped dialog is shown
  };
  const Case cases[] = {
      {"queued in range", 2, true, "Red|Green|Blue", 2, false},
      {"queued 0", 0, true, "Red|Green|Blue", 0, false},
      {"queued last button", 3, true, "Red|Green|Blue", 3, false},
      {"queued beyond the buttons", 4, true, "Red|Green|Blue", 0, false},
      {"queued without buttons", 1, true, "", 0, false},
      {"queued negative", -1, true, "OK", 0, false},
      {"queued in an interactive run", 1, false, "Red|Green|Blue", 1, false},
      {"headless, none queued", std::nullopt, true, "Red|Green|Blue", 0, false},
      {"interactive, none queued", std::nullopt, false, "Red|Green|Blue", 3, true},
  };
  for (const Case& c : cases) {
    shown_ = NullUiService{};
    // The wrapped dialog's scripted answer, which only the last case reaches.
    shown_.answers = {3};
    Automation().Headless = c.headless;
    // Left empty otherwise: the check below proves that the previous case consumed its answer.
    if (c.queued) Automation().Answers = {*c.queued};
    EXPECT_EQ(ui_.ShowQueryDialog("Quiz", "Pick one", c.buttons, "message"), c.expected) << c.name;
    EXPECT_TRUE(Automation().Answers.empty()) << c.name;
    ASSERT_EQ(shown_.dialogs.size(), c.asks ? 1u : 0u) << c.name;
    if (c.asks) {
      // The button text reaches the wrapped service as one string, separators included.
      EXPECT_EQ(shown_.dialogs[0].buttons, c.buttons);
    }
    const std::vector<std::string> trace = TakeTrace();
    ASSERT_EQ(trace.size(), 1u) << c.name;
    // Whichever path produced it, the traced result equals the returned one.
    EXPECT_TRUE(EndsWith(trace[0], ",\"result\":" + std::to_string(c.expected) + "}")) << c.name;
  }
}

// Each call pops one answer. The third finds the queue empty and, in a headless run, closes with
// 0.
TEST_F(AutomatedUiTest, EachDialogTakesOnlyTheNextAnswer) {
  Automation().Headless = true;
  Automation().Answers = {1, 2};
  EXPECT_EQ(ui_.ShowQueryDialog("Leave", "Close now?", "Yes|No", "message"), 1);
  EXPECT_EQ(ui_.ShowQueryDialog("Leave", "Close now?", "Yes|No", "message"), 2);
  EXPECT_EQ(ui_.ShowQueryDialog("Leave", "Close now?", "Yes|No", "message"), 0);
}

// Text goes into the trace as UTF-8 JSON strings. The title's non-ASCII byte becomes a two-byte
// sequence, the message keeps its '|' as it is, and the button string is split at '|' into an
// array. The value after "t" is not compared, so only the start and the end of the line are
// checked.
TEST_F(AutomatedUiTest, QueryDialogWritesOneTraceLineInUtf8) {
  Automation().Headless = true;
  Automation().Answers = {2};
  ui_.ShowQueryDialog("Caf\xE9", "Pick|one", "Red|Green|Blue", "error");
  const std::vector<std::string> trace = TakeTrace();
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_TRUE(trace[0].starts_with("{\"ev\":\"dialog\",\"t\":")) << trace[0];
  EXPECT_TRUE(EndsWith(trace[0],
                       ",\"kind\":\"error\",\"title\":\"Caf\xC3\xA9\",\"message\":\"Pick|one\","
                       "\"buttons\":[\"Red\",\"Green\",\"Blue\"],\"result\":2}"))
      << trace[0];
}

// Nobody sees a headless run's dialogs: its error messages go to the standard error, on one line.
TEST_F(AutomatedUiTest, HeadlessErrorsAlsoGoToTheStandardError) {
  // Only a headless error prints. In the example, the two carriage returns and the '|' each become
  // one space, the title is left out, the text is converted to UTF-8 and it is prefixed with
  // "folvane: ". A headless plain message and an interactive error print nothing.
  struct Case {
    const char* kind;
    bool headless;
    const char* printed;
  };
  const Case cases[] = {
      {"error", true, "folvane: Line one Line two caf\xC3\xA9\n"},
      {"message", true, ""},
      {"error", false, ""},
  };
  for (const Case& c : cases) {
    Automation().Headless = c.headless;
    ::testing::internal::CaptureStderr();
    // Nothing is queued here, so the headless cases close without the wrapped service while the
    // interactive one reaches it.
    ui_.ShowQueryDialog("Oops", "Line one\r\rLine two|caf\xE9", "OK", c.kind);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.printed) << c.kind << c.headless;
  }
}

// Menu items count from 1, with 0 for dismissed, like dialog buttons. Out-of-range values become 0
// whatever their source: a queued 3 of two items, a queued -1, and also the wrapped menu's own 5
// in an interactive run. The menu's position is passed through to the wrapped service.
TEST_F(AutomatedUiTest, PopupMenuTakesTheQueuedItemOrDismissesOrAsks) {
  struct Case {
    const char* name;
    std::optional<int> queued;
    bool headless;
    int shownChoice;
    int expected;
    bool asks;
  };
  const Case cases[] = {
      {"queued in range", 2, true, 0, 2, false},
      {"queued 0", 0, true, 0, 0, false},
      {"queued beyond the items", 3, true, 0, 0, false},
      {"queued negative", -1, true, 0, 0, false},
      {"headless, none queued", std::nullopt, true, 1, 0, false},
      {"interactive, none queued", std::nullopt, false, 1, 1, true},
      {"interactive, beyond the items", std::nullopt, false, 5, 0, true},
  };
  const std::vector<std::string> items = {"Stay", "Go on"};
  for (const Case& c : cases) {
    shown_ = NullUiService{};
    // What the wrapped menu returns when it is shown.
    shown_.menuAnswers = {c.shownChoice};
    Automation().Headless = c.headless;
    if (c.queued) Automation().Menus = {*c.queued};
    EXPECT_EQ(ui_.ShowPopupMenu(30, 40, items), c.expected) << c.name;
    EXPECT_TRUE(Automation().Menus.empty()) << c.name;
    ASSERT_EQ(shown_.menus.size(), c.asks ? 1u : 0u) << c.name;
    if (c.asks) {
      EXPECT_EQ(std::pair(shown_.menus[0].x, shown_.menus[0].y), std::pair(30, 40));
    }
    const std::vector<std::string> trace = TakeTrace();
    ASSERT_EQ(trace.size(), 1u) << c.name;
    EXPECT_TRUE(trace[0].starts_with("{\"ev\":\"menu\",")) << trace[0];
    EXPECT_TRUE(EndsWith(
        trace[0], ",\"items\":[\"Stay\",\"Go on\"],\"result\":" + std::to_string(c.expected) + "}"))
        << c.name << ": " << trace[0];
  }
}

class AutomatedPasswordTest : public AutomatedUiTest {
 protected:
  AutomatedPasswordTest() {
    request_.Password = "Secret \xC9t\xC9";
    request_.Title = "Password";
    request_.Message = "This publication is protected.|Enter the password to leave.";
    request_.Prompt = "Password:";
    request_.Ok = "OK";
    request_.Cancel = "Cancel";
    request_.ErrorMessage = "Wrong password!";
  }
  PasswordRequest request_;
};

// A queued nullopt stands for pressing Cancel, and an empty string cancels too because OK cannot
// be pressed without text. Queued text is compared ignoring letter case. For a wrong queued
// password the wrapper supplies the error message itself: it is shown through the wrapped service
// in an interactive run and only traced in a headless one. When the wrapped dialog itself was
// asked, its answer is returned and the wrapper adds no error of its own.
TEST_F(AutomatedPasswordTest, QueuedPasswordsAreCheckedHeadlessOnesCancelledOthersAsked) {
  struct Case {
    const char* name;
    bool anyQueued;
    std::optional<std::string> queued;
    bool headless;
    int expected;
    bool asks;        // the wrapped password dialog is shown
    bool showsError;  // the wrapped message dialog shows the wrong password's error
  };
  const Case cases[] = {
      {"other letter case", true, "sECRET \xE9T\xE9", true, kPasswordRight, false, false},
      {"wrong, headless", true, "secret", true, kPasswordWrong, false, false},
      {"wrong, interactive", true, "secret", false, kPasswordWrong, false, true},
      {"empty text: OK stays disabled", true, "", true, kPasswordCancelled, false, false},
      {"cancel", true, std::nullopt, false, kPasswordCancelled, false, false},
      {"headless, none queued", false, std::nullopt, true, kPasswordCancelled, false, false},
      {"interactive, none queued", false, std::nullopt, false, kPasswordWrong, true, false},
  };
  for (const Case& c : cases) {
    shown_ = NullUiService{};
    // The wrapped dialog answers wrong, so the last case shows that no extra error message follows
    // a real dialog.
    shown_.passwordAnswers = {kPasswordWrong};
    Automation().Headless = c.headless;
    if (c.anyQueued) Automation().Passwords.push_back(c.queued);
    EXPECT_EQ(ui_.AskPassword(request_), c.expected) << c.name;
    EXPECT_TRUE(Automation().Passwords.empty()) << c.name;
    EXPECT_EQ(shown_.passwords.size(), c.asks ? 1u : 0u) << c.name;
    ASSERT_EQ(shown_.dialogs.size(), c.showsError ? 1u : 0u) << c.name;
    if (c.showsError) {
      EXPECT_EQ(shown_.dialogs[0].title, "Password");
      EXPECT_EQ(shown_.dialogs[0].message, "Wrong password!");
      EXPECT_EQ(shown_.dialogs[0].buttons, "OK");
      EXPECT_EQ(shown_.dialogs[0].kind, "error");
    }
    // One line for the password dialog, then the error message's when the wrapper showed it.
    const std::vector<std::string> trace = TakeTrace();
    // For example, "wrong, headless" is kPasswordWrong and was not asked, so it gives two lines.
    // "interactive, none queued" is also wrong but was asked, so it gives one.
    const bool wrapperShowsError = c.expected == kPasswordWrong && !c.asks;
    ASSERT_EQ(trace.size(), wrapperShowsError ? 2u : 1u) << c.name;
    EXPECT_TRUE(EndsWith(trace[0], "\"result\":" + std::to_string(c.expected) + "}")) << c.name;
  }
}

// The password dialog's line comes first: it has closed when the error message is shown.
TEST_F(AutomatedPasswordTest, TracesTheDialogBeforeTheErrorMessage) {
  Automation().Headless = true;
  Automation().Passwords.push_back("nope");
  request_.Password = "Secret";
  EXPECT_EQ(ui_.AskPassword(request_), kPasswordWrong);
  const std::vector<std::string> trace = TakeTrace();
  ASSERT_EQ(trace.size(), 2u);
  // The dialog's line carries the request's title and message, its Ok and Cancel texts as buttons,
  // and the kind "password".
  EXPECT_TRUE(EndsWith(
      trace[0],
      ",\"kind\":\"password\",\"title\":\"Password\",\"message\":\"This publication is "
      "protected.|Enter the password to leave.\",\"buttons\":[\"OK\",\"Cancel\"],\"result\":7}"))
      << trace[0];
  // Result 0, because nothing is queued for the error message and the run is headless.
  EXPECT_TRUE(EndsWith(trace[1],
                       ",\"kind\":\"error\",\"title\":\"Password\",\"message\":\"Wrong password!\","
                       "\"buttons\":[\"OK\"],\"result\":0}"))
      << trace[1];
}

// A person types the wrong password into the real dialog: its line still comes before the error
// message, which the dialog shows through the installed (automated) service.
TEST_F(AutomatedPasswordTest, TheShownDialogIsTracedAsItCloses) {
  // The form asks the installed service for its error message, so this wrapper takes the place of
  // the fixture's ui_ for this test, and TearDown uninstalls it.
  QtUiService qtUi;
  AutomatedUi automated(qtUi);
  InstallServices({.Ui = &automated});
  Automation().Headless = false;
  // Although the run is interactive, this queued answer makes the wrapper reply to the error
  // message instead of opening a real message box that nothing would close.
  Automation().Answers = {1};  // the error message
  // Runs once AskPassword's modal loop handles events, when the form is the active modal widget. A
  // failing ASSERT inside the lambda only returns from the lambda.
  QTimer::singleShot(0, [] {
    auto* form = qobject_cast<TPasswordEntryForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    form->PasswordBox()->setText("nope");
    form->OkButton()->click();
  });
  EXPECT_EQ(automated.AskPassword(request_), kPasswordWrong);
  const std::vector<std::string> trace = TakeTrace();
  ASSERT_EQ(trace.size(), 2u);
  EXPECT_TRUE(EndsWith(trace[0], ",\"buttons\":[\"OK\",\"Cancel\"],\"result\":7}")) << trace[0];
  // Result 1 is the queued answer, so the error message went through the wrapper.
  EXPECT_TRUE(EndsWith(trace[1],
                       ",\"kind\":\"error\",\"title\":\"Password\",\"message\":"
                       "\"Wrong password!\",\"buttons\":[\"OK\"],\"result\":1}"))
      << trace[1];
}

}  // namespace
}  // namespace folvane
