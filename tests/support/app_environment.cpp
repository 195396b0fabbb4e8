// Fonts, images and widgets need the application object. It is created once, before the first
// test, on the offscreen platform unless another one was asked for, and deliberately never
// destroyed. Test programs linked with the window host get a widget application.
#include <gtest/gtest.h>

#ifdef FOLVANE_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

namespace {

class AppEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QCoreApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "folvane-tests";
    static char* argv[] = {name, nullptr};
    new TestApplication(argc, argv);
  }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
