// Writing a file as a whole or not at all.
#include <sys/stat.h>

#include <filesystem>

#include "store/io_errors.h"
#include "store/replace_file.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

using testing::EntriesIn;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type
// bits.
mode_t ModeOf(const std::string& path) {
  struct stat st;
  EXPECT_EQ(stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(ReplaceFile, ReplacesTheContentsAndKeepsThePermissions) {
  TempDir dir;
  std::string path = dir / "scores.txt";
  WriteFile(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  EXPECT_EQ(ReplaceFileContents(path, "new contents"), 0);
  EXPECT_EQ(ReadFile(path), "new contents");
  EXPECT_EQ(ModeOf(path), 0640u);
  // A single entry means no temporary file stayed beside the replaced file.
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplaceFile, ANewFileGetsTheModeAskedForLessTheUmask) {
  TempDir dir;
  std::string path = dir / "program";
  // The umask is set only around the call and then restored. 0777 less 022 gives 0755.
  mode_t old = umask(022);
  EXPECT_EQ(ReplaceFileContents(path, "x", 0777), 0);
  umask(old);
  EXPECT_EQ(ModeOf(path), 0755u);
}

TEST(ReplaceFile, AFailureLeavesNothingBehind) {
  TempDir dir;
  std::string folder = dir / "folder";
  std::filesystem::create_directory(folder);
  EXPECT_NE(ReplaceFileContents(folder, "x"), 0);  // a folder is never replaced
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The parent folder is missing, so the call fails.
  EXPECT_NE(ReplaceFileContents(dir / "missing/file", "x"), 0);
  // Only "folder" is left, so neither failure created a file.
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace folvane
