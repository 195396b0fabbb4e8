/*
 * Checks the password dialog: ComputePasswordLayout's geometry, the OK button's default role and
 * enabling, and how closing through OK or otherwise ends the dialog. The fixture installs a
 * recording NullUiService and a NullWaiter as the process's services. The form shows its
 * wrong-password error through the installed UI service and pauses through the installed waiter;
 * TearDown removes both.
 */
#include "platform/qt/password_entry_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "platform/services.h"
#include "platform/ui_services.h"

namespace folvane {
namespace {

// The width is the widest of three rows: lock plus message plus 32; prompt plus 4 plus box plus
// 24; and two buttons, each the widest caption plus 16, plus 24. The top row's height is the
// taller of the lock and the message, and the client adds 87 to it. In the first case the 185-wide
// prompt group centres at 39 in 264, and the 56-wide buttons sit 8 apart around 132. In the second
// case B is 166, so OK starts at 8 and Cancel at 8 + 166 + 8.
TEST(PasswordLayout, FollowsTheWidestPartAndCentresTheGroups) {
  // The message row is the widest: 32 + 200 + 32.
  PasswordLayout l = ComputePasswordLayout({32, 32}, {200, 30}, {60, 15}, {121, 22}, 20, 40);
  EXPECT_EQ(l.client, QSize(264, 32 + 30 + 33 + 24));
  EXPECT_EQ(l.lock, QRect(12, 8, 32, 32));
  EXPECT_EQ(l.message, QRect(52, 9, 200, 30));
  EXPECT_EQ(l.prompt, QRect(39, 44 + 7, 60, 15));  // group 60 + 4 + 121 centred
  EXPECT_EQ(l.box, QRect(103, 44 + 4, 121, 22));
  EXPECT_EQ(l.ok, QRect(132 - 56 - 4, 82, 56, 25));  // B = 40 + 16
  EXPECT_EQ(l.cancel, QRect(136, 82, 56, 25));

  // The buttons are the widest (2 B + 24), and a tall message makes the lock as tall.
  l = ComputePasswordLayout({32, 32}, {50, 50}, {40, 15}, {121, 22}, 150, 30);
  EXPECT_EQ(l.client, QSize(2 * 166 + 24, 50 + 30 + 33 + 24));
  EXPECT_EQ(l.lock, QRect(12, 8, 32, 50));
  EXPECT_EQ(l.ok.left(), 8);
  EXPECT_EQ(l.cancel.left(), 182);

  // The password row is the widest: 80 + 121 + 28.
  l = ComputePasswordLayout({32, 32}, {50, 15}, {80, 15}, {121, 22}, 20, 40);
  EXPECT_EQ(l.client.width(), 229);
  EXPECT_EQ(l.prompt.left(), 12);
  EXPECT_EQ(l.box.right() + 1, 229 - 12);
}

class PasswordDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallServices({.Ui = &ui_, .Waiter = &waiter_});
    request_.Password = "secret";
    request_.Title = "Password";
    request_.Message = "This publication is protected.|Enter the password to leave.";
    request_.Prompt = "Password:";
    request_.Ok = "OK";
    request_.Cancel = "Cancel";
    request_.ErrorMessage = "Wrong password!";
  }
  void TearDown() override { InstallServices({}); }
  NullUiService ui_;
  NullWaiter waiter_;
  PasswordRequest request_;
};

// The message's '|' becomes a line break, and the form takes exactly the computed client size.
TEST_F(PasswordDialogTest, OkIsTheDefaultAndOnlyEnabledWithAPassword) {
  TPasswordEntryForm form(request_);
  EXPECT_TRUE(form.OkButton()->isDefault());
  EXPECT_FALSE(form.OkButton()->isEnabled());
  form.PasswordBox()->setText("s");
  EXPECT_TRUE(form.OkButton()->isEnabled());
  form.PasswordBox()->clear();
  EXPECT_FALSE(form.OkButton()->isEnabled());
  EXPECT_EQ(form.PasswordBox()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(form.MessageText(),
            QStringLiteral("This publication is protected.\nEnter the password to leave."));
  EXPECT_EQ(form.size(), form.Layout().client);
}

// OK checks the password letter case aside. The dialog tells the request how it closed before a
// wrong password's error is shown through the installed service.
TEST_F(PasswordDialogTest, OkChecksThePassword) {
  struct Case {
    const char* typed;
    int expected;
    bool opensLock;
  };
  const Case cases[] = {
      {"sECRET", kPasswordRight, true},
      {"nope", kPasswordWrong, false},
  };
  for (const Case& c : cases) {
    // Reset by assignment, so the pointers installed in SetUp stay valid.
    ui_ = NullUiService{};
    waiter_ = NullWaiter{};
    std::vector<std::string> events;
    // Counting the shown messages at close time proves that the close is reported before any error
    // message.
    request_.OnClosed = [&](int result) {
      events.push_back("closed " + std::to_string(result) + " after " +
                       std::to_string(ui_.dialogs.size()) + " messages");
    };
    TPasswordEntryForm form(request_);
    form.PasswordBox()->setText(c.typed);
    form.OkButton()->click();
    EXPECT_EQ(form.result(), c.expected) << c.typed;
    EXPECT_EQ(form.ShowsOpenLock(), c.opensLock) << c.typed;
    EXPECT_EQ(events, std::vector<std::string>{"closed " + std::to_string(c.expected) +
                                               " after 0 messages"})
        << c.typed;
    if (c.opensLock) {
      // The opened lock stays a moment, the events handled meanwhile.
      EXPECT_EQ(waiter_.waits, std::vector<int>{kPasswordAcceptedPauseMs});
      EXPECT_TRUE(ui_.dialogs.empty());
    } else {
      ASSERT_EQ(ui_.dialogs.size(), 1u);
      EXPECT_EQ(ui_.dialogs[0].title, "Password");
      EXPECT_EQ(ui_.dialogs[0].message, "Wrong password!");
      EXPECT_EQ(ui_.dialogs[0].buttons, "OK");
      EXPECT_EQ(ui_.dialogs[0].kind, "error");
    }
  }
}

TEST_F(PasswordDialogTest, ClosingOtherwiseCancels) {
  int closedWith = -1;
  request_.OnClosed = [&](int result) { closedWith = result; };
  TPasswordEntryForm form(request_);
  form.PasswordBox()->setText("secret");
  // Text that would be right still cancels when the dialog is closed other than by OK.
  form.reject();
  EXPECT_EQ(form.result(), kPasswordCancelled);
  EXPECT_EQ(closedWith, kPasswordCancelled);
}

}  // namespace
}  // namespace folvane
