// Mapping the Windows names of publications onto the host's disk.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "store/host_path.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::ScopedEnvironment;
using testing::TempDir;
using testing::WriteFile;

// The file part follows the last backslash, slash or drive colon. The folder part keeps a root
// separator ("C:\", "/") but drops the trailing one otherwise, and a bare drive stays "C:". The
// extension is taken from the last dot of the file part only, so "DIR.D\NOEXT" has none.
TEST(HostPath, NameParts) {
  struct Case {
    const char* name;
    const char* file;
    const char* directory;
    const char* extension;
  } cases[] = {
      {"C:\\PICS\\Logo.pcx", "Logo.pcx", "C:\\PICS", ".pcx"},
      {"pics/sub/a.b.c", "a.b.c", "pics/sub", ".c"},
      {"C:FILE.TXT", "FILE.TXT", "C:", ".TXT"},
      {"C:\\FILE", "FILE", "C:\\", ""},
      {"/FILE.X", "FILE.X", "/", ".X"},
      {"DIR.D\\NOEXT", "NOEXT", "DIR.D", ""},
      {"plain", "plain", "", ""},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileNamePart(c.name), c.file);
    EXPECT_EQ(DirectoryPart(c.name), c.directory);
    EXPECT_EQ(ExtensionPart(c.name), c.extension);
  }
}

// An extension is replaced if the file part has one and appended otherwise; a dot in a folder name
// does not count.
TEST(HostPath, ChangeExtensionReplacesOrAppends) {
  EXPECT_EQ(ChangeExtension("/x/ARIAL", ".TTF"), "/x/ARIAL.TTF");
  EXPECT_EQ(ChangeExtension("/x/FONT.TTF", ".FOT"), "/x/FONT.FOT");
  EXPECT_EQ(ChangeExtension("/x.d/FONT", ".FOT"), "/x.d/FONT.FOT");
}

// An empty folder gives the bare name, and no separator is added when the folder already ends in /
// or \.
TEST(HostPath, JoinPath) {
  EXPECT_EQ(JoinPath("", "a.txt"), "a.txt");
  EXPECT_EQ(JoinPath("/dir", "a.txt"), "/dir/a.txt");
  EXPECT_EQ(JoinPath("/dir/", "a.txt"), "/dir/a.txt");
  EXPECT_EQ(JoinPath("C:\\", "a.txt"), "C:\\a.txt");
}

// The relative name is made absolute against the working folder at the time of the call, so
// restoring that folder afterwards changes nothing. The result matches realpath, so links in the
// temp path are resolved.
TEST(HostPath, ProgramPathIsMadeAbsolute) {
  TempDir dir;
  WriteFile(dir / "prog.exe", "");
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof(saved)), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  SetProgramPath("prog.exe");
  ASSERT_EQ(chdir(saved), 0);
  char* real = realpath(dir.path().c_str(), nullptr);
  EXPECT_EQ(ProgramDir(), real);
  EXPECT_EQ(ProgramPath(), std::string(real) + "/prog.exe");
  free(real);
}

class ResolveDiskPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(mkdir((dir / "Data").c_str(), 0777), 0);
    ASSERT_EQ(mkdir((dir / "Data/Sub").c_str(), 0777), 0);
    WriteFile(dir / "Data/Sub/File.txt", "x");
    WriteFile(dir / "prog.exe", "");
    SetProgramPath(dir / "prog.exe");
  }
  TempDir dir;
};

// The drive, a leading separator, either slash and case are all ignored. Existing parts take their
// on-disk spelling, while missing parts stay as given (NEW/X.TXT). A host absolute path is read as
// a path on the drive, and ".." never climbs above the program folder.
TEST_F(ResolveDiskPathTest, WindowsNamesMapBelowTheProgramDirectory) {
  const std::string found = ProgramDir() + "/Data/Sub/File.txt";
  struct Case {
    const char* name;
    std::string expected;
  } cases[] = {
      {"\\DATA\\SUB\\FILE.TXT", found},
      {"C:\\data\\sub\\file.txt", found},
      {"d:/Data/Sub/File.txt", found},
      {"DATA\\Sub\\file.TXT", found},
      {"Data/Sub/File.txt", found},
      {"prog.EXE", ProgramDir() + "/prog.exe"},
      {"new.txt", ProgramDir() + "/new.txt"},
      {"\\DATA\\NEW\\X.TXT", ProgramDir() + "/Data/NEW/X.TXT"},
      {"/data/sub/file.txt", found},  // a host path is a name on the drive too
      {"/etc/hostname-not-here", ProgramDir() + "/etc/hostname-not-here"},
      {"..\\..\\Data\\Sub\\File.txt", found},
      {"C:\\Data\\..\\..\\..\\prog.exe", ProgramDir() + "/prog.exe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ResolveDiskPath(c.name), c.expected);
  }
}

// Traced: "C:\.." and "D:" give "", "a\..\..\..\b" gives "b", and "a/./b//c\" gives "a/b/c"
// because "." parts, empty parts and a trailing separator are dropped.
TEST(HostPath, DriveRelativePathNeverClimbsAboveTheRoot) {
  struct Case {
    const char* name;
    const char* relative;
  } cases[] = {
      {"X.TXT", "X.TXT"},
      {"C:X.TXT", "X.TXT"},
      {"C:\\DATA\\X.TXT", "DATA/X.TXT"},
      {"/tmp/x/a/b", "tmp/x/a/b"},
      {"\\\\server\\share", "server/share"},
      {"a/./b//c\\", "a/b/c"},
      {"a\\b\\..\\c", "a/c"},
      {"..\\..\\..\\root\\y", "root/y"},
      {"a\\..\\..\\..\\b", "b"},
      {"C:\\..", ""},
      {"", ""},
      {"D:", ""},
      {"...\\x", ".../x"},  // not a climb: a name of three dots
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DriveRelativePath(c.name), c.relative);
  }
}

// The overlay is XDG_DATA_HOME/folvane/ followed by the program's file name. Reading prefers a
// file found there and falls back to the program folder. Writing goes to the overlay only when it
// already holds that folder, as Saved does.
TEST_F(ResolveDiskPathTest, TheOverlayIsReadFirstAndTakesWhatGoesInItsFolders) {
  TempDir data;
  ScopedEnvironment dataVariable{"XDG_DATA_HOME", data.path()};
  const std::string overlay = data / "folvane/prog.exe";
  EXPECT_EQ(OverlayDir(), overlay);
  ASSERT_EQ(std::filesystem::create_directories(overlay + "/Data/Sub"), true);
  WriteFile(overlay + "/Data/Sub/FILE.TXT", "rewritten");
  ASSERT_EQ(mkdir((overlay + "/Saved").c_str(), 0777), 0);

  EXPECT_EQ(ResolveDiskPath("\\data\\sub\\file.txt"), overlay + "/Data/Sub/FILE.TXT");
  EXPECT_EQ(ResolveDiskPath("prog.exe"), ProgramDir() + "/prog.exe");
  EXPECT_EQ(ResolveDiskPathForWriting("saved\\new.txt"), overlay + "/Saved/new.txt");
  EXPECT_EQ(ResolveDiskPathForWriting("other\\new.txt"), ProgramDir() + "/other/new.txt");
}

// Existing parts take their on-disk spelling; from the first missing part on, the rest is kept as
// given. A path with "//" or "." comes back unchanged.
TEST_F(ResolveDiskPathTest, FindPathIgnoringCase) {
  EXPECT_EQ(FindPathIgnoringCase(ProgramDir() + "/DATA/sub/FILE.TXT"),
            ProgramDir() + "/Data/Sub/File.txt");
  EXPECT_EQ(FindPathIgnoringCase(ProgramDir() + "/DATA/none/FILE.TXT"),
            ProgramDir() + "/Data/none/FILE.TXT");
  EXPECT_EQ(FindPathIgnoringCase(ProgramDir() + "/Data//Sub/./File.txt"),
            ProgramDir() + "/Data//Sub/./File.txt");
}

}  // namespace
}  // namespace folvane
