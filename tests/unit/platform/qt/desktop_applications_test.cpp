// The desktop's default applications: which entry opens a type, and the command line an entry's
// Exec key gives, with the file standing alone as an argument.
#include "platform/qt/desktop_applications.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

namespace folvane {
namespace {

TEST(DesktopApplications, ExecLinesPutTheTargetInAnArgumentOfItsOwn) {
  struct Case {
    const char* exec;
    CommandLine command;  // for the target "T"
  };
  const Case cases[] = {
      {"viewer %f", {"viewer", "T"}},
      {"viewer %U --new", {"viewer", "T", "--new"}},
      {"viewer", {"viewer", "T"}},  // no field code: the target comes last
      {"\"my viewer\" --x  %u", {"my viewer", "--x", "T"}},
      {"viewer %f %F", {"viewer", "T"}},  // the target comes once
      // A code inside a word or inside quotes never takes the target, so that it cannot become
      // part of a text another program reads, such as a shell's.
      {"sh -c \"viewer %f\"", {"sh", "-c", "viewer %f", "T"}},
      {"viewer --file=%f", {"viewer", "--file=", "T"}},
      {"viewer %i %c %k 100%%", {"viewer", "100%", "T"}},
      {R"("a \\"q\\" \\\\b")", {R"(a "q" \b)", "T"}},  // file escapes, then quoting
      {"viewer\\s%f", {"viewer", "T"}},                // \s is a space
      // Nothing to run.
      {"", {}},
      {"   ", {}},
      {"%f viewer", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandExecLine(c.exec, "T"), c.command) << c.exec;
}

class DefaultApplicationsTest : public ::testing::Test {
 protected:
  DefaultApplicationsTest() {
    dirs.config = {Path("config")};
    dirs.data = {Path("home"), Path("share")};
    for (const char* d : {"config", "home/applications", "share/applications"})
      std::filesystem::create_directories(Path(d));
  }
  std::string Path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(Path(name)) << text;
  }
  void Entry(const std::string& where, const std::string& id, const std::string& lines) {
    Write(where + "/applications/" + id, "[Desktop Entry]\nType=Application\nName=x\n" + lines);
  }

  QTemporaryDir dir_;
  DesktopDirs dirs;
};

TEST_F(DefaultApplicationsTest, DefaultsComeFirstThenAddedThenWhatApplicationsDeclare) {
  Entry("share", "viewer.desktop", "Exec=true %f\n");
  Entry("share", "editor.desktop", "Exec=true --edit %f\n");
  Entry("share", "browser.desktop", "Exec=true %u\n");
  Entry("share", "hidden.desktop", "Exec=true %f\nHidden=true\n");
  Entry("share", "gone.desktop", "Exec=/nonexistent/program %f\n");
  Entry("share", "tried.desktop", "Exec=true %f\nTryExec=/nonexistent/program\n");
  Entry("home", "shadow.desktop", "Exec=true %f\n");
  Entry("share", "shadow.desktop", "Exec=true %f\n");
  Write("config/mimeapps.list",
        "[Default Applications]\n"
        "text/plain=missing.desktop;gone.desktop;viewer.desktop;\n"
        "text/html=hidden.desktop\n"
        "image/png=tried.desktop\n"
        "[Added Associations]\n"
        "text/x-csrc=editor.desktop\n"
        "image/png=editor.desktop;\n"
        "[Removed Associations]\n"
        "image/png=editor.desktop\n");
  Write("share/applications/mimeapps.list",
        "[Default Applications]\ntext/plain=editor.desktop\ntext/markdown=shadow.desktop\n");
  Write("share/applications/mimeinfo.cache",
        "[MIME Cache]\nx-scheme-handler/https=browser.desktop;\nimage/png=editor.desktop;\n");
  struct Case {
    std::vector<std::string> types;
    const char* entry;  // "" for none
  };
  const Case cases[] = {
      {{"text/plain"}, "share/applications/viewer.desktop"},  // the user's default wins
      {{"text/x-csrc"}, "share/applications/editor.desktop"},
      {{"x-scheme-handler/https"}, "share/applications/browser.desktop"},
      {{"x-scheme-handler/ftp", "x-scheme-handler/https"}, "share/applications/browser.desktop"},
      {{"text/markdown"}, "home/applications/shadow.desktop"},  // the user's entry first
      {{"text/html"}, ""},                                      // hidden
      {{"image/png"}, ""},  // its program is missing, the others removed
      {{"application/x-unknown"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const std::string found = DefaultApplication(dirs, c.types);
    EXPECT_EQ(found, *c.entry ? Path(c.entry) : "") << (c.types.empty() ? "" : c.types[0]);
  }
  EXPECT_EQ(DesktopEntryCommand(Path("share/applications/editor.desktop"), "/a b.c"),
            (CommandLine{"true", "--edit", "/a b.c"}));
}

}  // namespace
}  // namespace folvane
