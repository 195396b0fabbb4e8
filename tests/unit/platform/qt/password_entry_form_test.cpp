#include "platform/qt/password_entry_form.h"
#include "platform/services.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/automation_queues.h"
#include "platform/qt/qt_ui_services.h"
#include "platform/trace.h"
#include "platform/ui_services.h"

namespace folvane {
namespace {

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
    Automation() = AutomationQueues{};
    Automation().Headless = true;  // nothing may wait for a person
    InstallServices({.Ui = &ui_});
    texts_[L_OK] = "OK";
    texts_[L_CANCEL] = "Cancel";
    texts_[L_PWORDTITLE] = "Password";
    texts_[L_PWORDMSG] = "This publication is protected.|Enter the password to leave.";
    texts_[L_PWORDPROMPT] = "Password:";
    texts_[L_PWORDERROR] = "Wrong password!";
  }
  void TearDown() override {
    CloseTrace();
    InstallServices({});
    Automation() = AutomationQueues{};
  }
  NullUiService ui_;
  LanguageElementArray texts_;
};

TEST_F(PasswordDialogTest, OkIsTheDefaultAndOnlyEnabledWithAPassword) {
  TPasswordEntryForm form("secret", texts_, false);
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

TEST_F(PasswordDialogTest, RightPasswordOpensTheLock) {
  TPasswordEntryForm form("Secret", texts_, false);
  form.PasswordBox()->setText("sECRET");
  form.OkButton()->click();
  EXPECT_TRUE(form.ShowsOpenLock());
  EXPECT_EQ(form.result(), kPasswordRight);
  EXPECT_TRUE(ui_.dialogs.empty());
}

TEST_F(PasswordDialogTest, QueuedPasswords) {
  struct Case {
    const char* name;
    std::optional<std::string> queued;
    bool anyQueued;
    int expected;
  };
  const Case cases[] = {
      {"other letter case", "sECRET \xE9T\xE9", true, kPasswordRight},
      {"wrong", "secret", true, kPasswordWrong},
      {"empty text: OK stays disabled", "", true, kPasswordCancelled},
      {"cancel", std::nullopt, true, kPasswordCancelled},
      {"nothing queued", std::nullopt, false, kPasswordCancelled},
  };
  for (const Case& c : cases) {
    ui_.dialogs.clear();
    if (c.anyQueued) Automation().Passwords.push_back(c.queued);
    EXPECT_EQ(AskExitPassword("Secret \xC9t\xC9", texts_, false), c.expected) << c.name;
    EXPECT_TRUE(Automation().Passwords.empty());
    if (c.expected == kPasswordWrong) {
      ASSERT_EQ(ui_.dialogs.size(), 1u) << c.name;
      EXPECT_EQ(ui_.dialogs[0].title, "Password");
      EXPECT_EQ(ui_.dialogs[0].message, "Wrong password!");
      EXPECT_EQ(ui_.dialogs[0].buttons, "OK");
      EXPECT_EQ(ui_.dialogs[0].kind, "error");
    } else {
      EXPECT_TRUE(ui_.dialogs.empty()) << c.name;
    }
  }
}

// The password dialog's line comes first: it has closed when the error message is shown.
TEST_F(PasswordDialogTest, TracesTheDialogBeforeTheErrorMessage) {
  QtUiServices qtUi;
  InstallServices({.Ui = &qtUi});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("trace.jsonl");
  ASSERT_TRUE(OpenTrace(path.toStdString()));
  Automation().Passwords.push_back("nope");
  EXPECT_EQ(AskExitPassword("Secret", texts_, false), kPasswordWrong);
  CloseTrace();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = file.readAll().split('\n');
  ASSERT_EQ(lines.size(), 3);  // two lines and the final newline
  EXPECT_TRUE(lines[0].endsWith(
      ",\"kind\":\"password\",\"title\":\"Password\",\"message\":\"This publication is "
      "protected.|Enter the password to leave.\",\"buttons\":[\"OK\",\"Cancel\"],\"result\":7}"))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].endsWith(
      ",\"kind\":\"error\",\"title\":\"Password\",\"message\":\"Wrong password!\","
      "\"buttons\":[\"OK\"],\"result\":0}"))
      << lines[1].toStdString();
}

}  // namespace
}  // namespace folvane
