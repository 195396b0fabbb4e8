// Where the file commands write when the program file's folder cannot be written: the overlay,
// which gets the folders the program's folder has and starts a changed file from the old one.
#include "store/write_path.h"

#include <sys/stat.h>

#include <filesystem>

#include "store/host_path.h"
#include "store/text_file_edit.h"
#include "store/text_file_lines.h"
#include "tests/unit/store/store_test_support.h"
#include "tests/unit/store/text_file_test_support.h"

namespace folvane {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(WritePath, AReadOnlyProgramFolderIsWrittenInTheOverlay) {
  TempDir program, data;
  ASSERT_EQ(chmod(data.path().c_str(), 0777), 0);
  std::filesystem::create_directory(program / "Sub");
  WriteFile(program / "pub.exe", "program");
  WriteFile(program / "data.txt", "a\r\n");
  ASSERT_EQ(chmod(program.path().c_str(), 0555), 0);
  ASSERT_EQ(chmod((program / "Sub").c_str(), 0555), 0);
  testing::ScopedEnvironment overlayHome("XDG_DATA_HOME", data.path());
  const std::string previous = ProgramPath();
  SetProgramPath(program / "pub.exe");
  const std::string overlay = OverlayDir();

  // In a child that file permissions hold for: 1 + the step that failed.
  const int failed = testing::RunInChild(
      [&] {
        std::string path;
        if (PrepareWritePath("DATA.TXT", true, path) != 0 || path != overlay + "/data.txt")
          return 1;
        if (EditTextFileLine(path, LineEdit::Write, 0, "x") != 0) return 2;
        if (ResolveDiskPath("data.txt") != path) return 3;
        if (PrepareWritePath("sub\\new.txt", false, path) != 0 ||
            path != overlay + "/Sub/new.txt" || !std::filesystem::is_directory(overlay + "/Sub"))
          return 4;
        if (PrepareWritePath("none\\new.txt", false, path) != 0 ||
            std::filesystem::exists(overlay + "/none"))
          return 5;
        return 0;
      },
      true);
  SetProgramPath(previous);
  chmod(program.path().c_str(), 0755);
  chmod((program / "Sub").c_str(), 0755);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ReadFile(program / "data.txt"), "a\r\n");
  EXPECT_EQ(ReadFile(overlay + "/data.txt"), "a\r\nx\r\n");
}

TEST(WritePath, TheProgramFileIsKnownUnderAnyName) {
  TempDir dir;
  WriteFile(dir / "pub.exe", "program");
  ASSERT_EQ(symlink("pub.exe", (dir / "link").c_str()), 0);
  const std::string previous = ProgramPath();
  SetProgramPath(dir / "pub.exe");
  EXPECT_TRUE(IsProgramFile(dir / "link"));
  EXPECT_TRUE(IsProgramFile(dir.path() + "/./pub.exe"));
  EXPECT_FALSE(IsProgramFile(dir / "other"));
  SetProgramPath(previous);
}

}  // namespace
}  // namespace folvane
