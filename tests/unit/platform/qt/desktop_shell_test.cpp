// The desktop shell starts a program straight from its argument list, in its working directory,
// or hands the whole command line to the launcher.
#include "platform/qt/desktop_shell.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace folvane {
namespace {

class DesktopShellTest : public ::testing::Test {
 protected:
  DesktopShellTest() {
    // Writes its working directory and then each argument on a line of its own.
    std::ofstream(Path("record"))
        << "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"$a\"; done; } "
           "> \"$RECORD_TO.tmp\" && mv \"$RECORD_TO.tmp\" \"$RECORD_TO\"\n";
    chmod(Path("record").c_str(), 0755);
    setenv("RECORD_TO", Path("out").c_str(), 1);
  }
  ~DesktopShellTest() override { unsetenv("RECORD_TO"); }
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  // What the started program wrote, once it has (detached: it is not waited for).
  std::string Recorded() const {
    for (int i = 0; i < 100; ++i) {
      std::ifstream in(Path("out"));
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "(nothing)";
  }

  QTemporaryDir dir_;
};

TEST_F(DesktopShellTest, StartsTheArgumentListAsItIs) {
  DesktopShell shell;
  EXPECT_GT(shell.Start({Path("record"), "a b", "$(id);`id`", ""}, "/"), 32);
  EXPECT_EQ(Recorded(), "/\na b\n$(id);`id`\n\n");
  EXPECT_EQ(shell.Start({Path("missing")}, "/"), kStartFailed);
}

TEST_F(DesktopShellTest, TheLauncherGetsTheCommandLine) {
  DesktopShell shell(Path("record"));
  EXPECT_GT(shell.Start({"viewer", "/a/file.txt"}, dir_.path().toStdString()), 32);
  EXPECT_EQ(Recorded(), dir_.path().toStdString() + "\nviewer\n/a/file.txt\n");
}

}  // namespace
}  // namespace folvane
