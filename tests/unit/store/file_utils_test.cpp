// File utilities: directories, deletion, copying and unique names.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "store/file_utils.h"
#include "store/io_errors.h"
#include "tests/unit/store/store_test_support.h"
#include "tests/unit/store/text_file_test_support.h"

namespace folvane {
namespace {

using testing::Exists;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

TEST(FileUtils, DirectoryExists) {
  TempDir dir;
  WriteFile(dir / "file.txt", "");
  EXPECT_TRUE(DirectoryExists(dir.path()));
  EXPECT_TRUE(DirectoryExists(dir.path() + "/"));
  EXPECT_TRUE(DirectoryExists(dir / "*.txt"));
  EXPECT_TRUE(DirectoryExists("C:\\"));
  EXPECT_FALSE(DirectoryExists(dir / "file.txt"));
  EXPECT_FALSE(DirectoryExists(dir / "none"));
  EXPECT_FALSE(DirectoryExists(""));
}

TEST(FileUtils, CreateDirectoryTreeMakesEveryLevel) {
  TempDir dir;
  // A trailing slash is accepted, and asking again for a tree that exists still returns 0.
  EXPECT_EQ(CreateDirectoryTree(dir / "a/bc/d/"), 0);  // short names are directories too
  EXPECT_TRUE(DirectoryExists(dir / "a/bc/d"));
  EXPECT_EQ(CreateDirectoryTree(dir / "a/bc/d"), 0);  // already there

  WriteFile(dir / "plain", "");
  // A plain file in the way fails the call, and nothing is created below it.
  EXPECT_NE(CreateDirectoryTree(dir / "plain/sub/leaf"), 0);
  EXPECT_FALSE(Exists(dir / "plain/sub"));
}

// A missing file gives kErrFileNotFound. A read-only file is still deleted when the flag is true.
// A folder with something in it is not removed, and its contents stay, until it is empty.
TEST(FileUtils, DeleteAndRemove) {
  TempDir dir;
  EXPECT_EQ(DeleteFileRetry(dir / "none", true), kErrFileNotFound);
  WriteFile(dir / "f", "");
  chmod((dir / "f").c_str(), 0444);
  EXPECT_EQ(DeleteFileRetry(dir / "f", true), 0);
  EXPECT_FALSE(Exists(dir / "f"));

  ASSERT_EQ(mkdir((dir / "d").c_str(), 0777), 0);
  WriteFile(dir / "d/keep", "");
  EXPECT_NE(RemoveDirectoryRetry(dir / "d"), 0);
  EXPECT_TRUE(Exists(dir / "d/keep"));
  ASSERT_EQ(DeleteFileRetry(dir / "d/keep", false), 0);
  EXPECT_EQ(RemoveDirectoryRetry(dir / "d"), 0);
  EXPECT_FALSE(Exists(dir / "d"));
}

TEST(FileUtils, CopyFileKeepsContentTimeAndPermissions) {
  TempDir dir;
  // 200,000 bytes needs four blocks, since three cover 196,584. The check also covers the last
  // partial block.
  std::string content(200000, 'q');  // several 65,528-byte blocks
  WriteFile(dir / "src", content);
  chmod((dir / "src").c_str(), 0640);
  // Both the access and modification times are set to 1,000,000,000 seconds, so the copy's mtime
  // can be compared exactly.
  const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (dir / "src").c_str(), times, 0), 0);

  ASSERT_EQ(CopyFile(dir / "src", dir / "dst"), 0);
  EXPECT_EQ(ReadFile(dir / "dst"), content);
  struct stat st;
  ASSERT_EQ(stat((dir / "dst").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  WriteFile(dir / "empty", "");
  // An empty source still produces a destination file.
  EXPECT_EQ(CopyFile(dir / "empty", dir / "empty2"), 0);
  EXPECT_TRUE(Exists(dir / "empty2"));
}

TEST(FileUtils, CopyFileFailures) {
  TempDir dir;
  WriteFile(dir / "src", "data");
  ASSERT_EQ(mkdir((dir / "folder").c_str(), 0777), 0);
  // The error expected for a missing destination folder is the same kErrFileNotFound as for a
  // missing source. A folder as the source fails without leaving a destination behind.
  EXPECT_EQ(CopyFile(dir / "none", dir / "dst"), kErrFileNotFound);
  EXPECT_EQ(CopyFile(dir / "src", dir / "src"), 10003);
  // Another spelling of the same file must not truncate it.
  EXPECT_EQ(CopyFile(dir / "src", dir / "./src"), 10003);
  EXPECT_EQ(ReadFile(dir / "src"), "data");
  EXPECT_EQ(CopyFile(dir / "src", dir / "missing/dst"), kErrFileNotFound);
  EXPECT_NE(CopyFile(dir / "folder", dir / "dst"), 0);
  EXPECT_FALSE(Exists(dir / "dst"));
}

// The destination is replaced only by a whole copy, and never by the source itself.
TEST(FileUtils, CopyFileLeavesTheDestinationWhenItFails) {
  TempDir dir;
  const std::string content(5000, 's');
  WriteFile(dir / "src", content);
  WriteFile(dir / "dst", "old");
  // A relative link to src counts as the same file, so kErrSamePath comes back before anything is
  // opened for writing.
  ASSERT_EQ(symlink("src", (dir / "link").c_str()), 0);
  EXPECT_EQ(CopyFile(dir / "src", dir / "link"), kErrSamePath);
  EXPECT_EQ(ReadFile(dir / "src"), content);
  // Runs the copy in a child limited to 1,000-byte files, so the 5,000-byte copy fails part way
  // while "old" stays in place.
  const int code = testing::RunInChild([&] {
    testing::LimitFileSize(1000);
    return CopyFile(dir / "src", dir / "dst");
  });
  EXPECT_EQ(code, 101);  // "The disk is full!"
  EXPECT_EQ(ReadFile(dir / "dst"), "old");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
  EXPECT_EQ(CopyFile(dir / "fifo", dir / "dst"), kErrAccessDenied);  // and does not block
  // Four entries: src, dst, link and fifo, so no partly written or temporary file is left behind.
  EXPECT_EQ(testing::EntriesIn(dir.path()), 4u);
}

TEST(FileUtils, UniqueFileNameTakesTheFirstFreeNumber) {
  TempDir dir;
  std::string path;
  // Names are eight-digit numbers counted from 1, and each name is created as a file, so the next
  // call moves on to the next number.
  ASSERT_TRUE(UniqueFileName(dir.path(), "TMP", path));
  EXPECT_EQ(path, dir / "00000001.TMP");
  EXPECT_TRUE(Exists(path));
  ASSERT_TRUE(UniqueFileName(dir.path(), "TMP", path));
  EXPECT_EQ(path, dir / "00000002.TMP");
  EXPECT_FALSE(UniqueFileName(dir / "missing", "TMP", path));
}

}  // namespace
}  // namespace folvane
