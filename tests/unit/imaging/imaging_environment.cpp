// Images and the font database need a QGuiApplication. It is created once, before the first
// test, on the offscreen platform unless another one was asked for, and deliberately never
// destroyed. The process gets a temporary directory of its own, so that the font tests can tell
// that preparing fonts writes no file there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <filesystem>
#include <string>

namespace {

class QtGuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "folvane-imaging-XXXXXX").string();
    if (mkdtemp(tmpl.data())) {
      tempDir_ = tmpl;
      setenv("TMPDIR", tempDir_.c_str(), 1);
    }
    if (QGuiApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "unit_imaging";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
  }

  void TearDown() override {
    std::error_code ec;
    if (!tempDir_.empty()) std::filesystem::remove_all(tempDir_, ec);
  }

 private:
  std::string tempDir_;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new QtGuiEnvironment);

}  // namespace
