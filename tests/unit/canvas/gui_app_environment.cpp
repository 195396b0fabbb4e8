// Fonts need a QGuiApplication. It is created once, before the first test, on the offscreen
// platform unless another one was asked for, and deliberately never destroyed.
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class GuiAppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QGuiApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "unit_canvas";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GuiAppEnvironment);

}  // namespace
