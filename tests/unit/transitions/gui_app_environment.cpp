// A Canvas sets up its font, which needs a QGuiApplication: one is created before the first test
// on the offscreen platform (unless another was asked for) and deliberately never destroyed.
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class TransitionsGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (QGuiApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "unit_transitions";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new TransitionsGuiEnvironment);

}  // namespace
