// The error dialog shown for an exception caught at the boundary of an operation.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

#include "platform/services.h"
#include "platform/ui_services.h"
#include "store/io_errors.h"

namespace folvane {
namespace {

class ShowExceptionTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallServices({.Ui = &ui}); }
  void TearDown() override { InstallServices({}); }
  NullUiService ui;
};

TEST_F(ShowExceptionTest, ShowsTheUsersMessageForEachKind) {
  SetApplicationTitle("My Publication");
  ShowException(IoError(5));
  ShowException(std::bad_alloc());
  ShowException(std::runtime_error("Something broke"));
  ShowException(std::runtime_error(""));  // nothing to say: nothing shown
  ASSERT_EQ(ui.dialogs.size(), 3u);
  EXPECT_EQ(ui.dialogs[0].message, "Access denied!");
  EXPECT_EQ(ui.dialogs[1].message, "Not enough memory!");
  EXPECT_EQ(ui.dialogs[2].message, "Something broke");
  EXPECT_EQ(ui.dialogs[0].title, "My Publication");
  EXPECT_EQ(ui.dialogs[0].buttons, "OK");
  EXPECT_EQ(ui.dialogs[0].kind, "error");
}

}  // namespace
}  // namespace folvane
