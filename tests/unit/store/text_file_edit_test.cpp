// Editing lines of a text file: what a failure leaves, locks held by other processes, the busy
// pointer's moments, long lines and links. The commands' table is in the actions tests.
#include "store/text_file_edit.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "store/io_errors.h"
#include "store/text_file_lines.h"
#include "tests/support/lock_holder.h"
#include "tests/unit/store/store_test_support.h"
#include "tests/unit/store/text_file_test_support.h"

namespace folvane {
namespace {

using testing::EntriesIn;
using testing::LockHolder;
using testing::ReadFile;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteFile;

TEST(TextFileEdit, ALockHeldElsewhereIsTriedAgainThenRefused) {
  TempDir dir;
  const std::string path = dir / "data.txt";
  WriteFile(path, "a\r\n");
  LockHolder holder(path);
  ASSERT_TRUE(holder.held());
  int pauses = 0, busy = 0;
  // Four attempts at 7 ms apart give three pauses between them. The Pause hook counts only pauses
  // of 7 ms.
  LineEditHooks hooks{.Retry = {.Attempts = 4, .IntervalMs = 7},
                      .Pause = [&](int ms) { pauses += ms == 7; },
                      .ShowBusy = [&] { ++busy; }};
  EXPECT_EQ(EditTextFileLine(path, LineEdit::Write, 1, "x", hooks), kErrAccessDenied);
  EXPECT_EQ(pauses, 3);
  EXPECT_GE(busy, 1);
  // The refused edit leaves the file as it was.
  EXPECT_EQ(ReadFile(path), "a\r\n");

  // A lock given up while it is waited for lets the edit go on.
  hooks.Pause = [&](int) { holder.Release(); };
  // The Pause hook releases the lock at the first wait, so the next attempt succeeds.
  EXPECT_EQ(EditTextFileLine(path, LineEdit::Write, 1, "x", hooks), 0);
  EXPECT_EQ(ReadFile(path), "x\r\n");
}

TEST(TextFileEdit, TheBusyPointerShowsForFilesAboveTheLimit) {
  TempDir dir;
  // 5,120 bytes is the last size without the busy pointer, and 5,121 is the first size with it.
  for (size_t size : {size_t{5120}, size_t{5121}}) {
    const std::string path = dir / ("f" + std::to_string(size));
    WriteFile(path, std::string(size, 'a'));
    int busy = 0;
    EXPECT_EQ(EditTextFileLine(path, LineEdit::Insert, 1, "", {.ShowBusy = [&] { ++busy; }}), 0);
    EXPECT_EQ(busy > 0, size > 5120) << size;
  }
}

TEST(TextFileEdit, ARewriteKeepsPermissionsAndFollowsALink) {
  TempDir dir;
  const std::string path = dir / "data.txt";
  WriteFile(path, "a\r\nb\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(symlink("data.txt", (dir / "link.txt").c_str()), 0);
  // Editing through the link rewrites its target "data.txt". The link stays a link, and the target
  // keeps mode 0640.
  EXPECT_EQ(EditTextFileLine(dir / "link.txt", LineEdit::Write, 2, "x"), 0);
  EXPECT_EQ(ReadFile(path), "a\r\nx\r\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The two entries are data.txt and link.txt, so no temporary file stays.
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST(TextFileEdit, AOneMegabyteLineStaysWhole) {
  TempDir dir;
  const std::string path = dir / "long.txt";
  const std::string line(1 << 20, 'q');
  WriteFile(path, line);
  EXPECT_EQ(EditTextFileLine(path, LineEdit::Write, 2, "x"), 0);
  EXPECT_EQ(ReadFile(path), line + "\r\nx\r\n");
  EXPECT_EQ(CountTextFileLines(path), 2);
  EXPECT_EQ(ReadTextFileLine(path, 1), line);
}

TEST(TextFileEdit, WhatCannotBeOpenedIsRefusedAtOnce) {
  TempDir dir;
  // The folder is opened to everyone because the child runs as "nobody".
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const std::string readOnly = dir / "read-only.txt";
  WriteFile(readOnly, "a\r\n");
  ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
  for (const std::string& path :
       {readOnly, dir.path(), dir / "fifo", dir / "none/x.txt", dir / std::string(10000, 'n')}) {
    SCOPED_TRACE(path.substr(0, 80));
    const int result = RunInChild(
        [&] {
          int pauses = 0;
          const int code =
              EditTextFileLine(path, LineEdit::Write, 1, "x", {.Pause = [&](int) { ++pauses; }});
          // 99 marks that a pause happened, so a retry cannot pass as kErrAccessDenied.
          return pauses > 0 ? 99 : code;  // never waited for
        },
        true);
    EXPECT_EQ(result, kErrAccessDenied);
  }
  EXPECT_EQ(ReadFile(readOnly), "a\r\n");
}

// Beyond the file-size limit (as on a full disk) nothing changes and nothing is left behind.
TEST(TextFileEdit, AWriteBeyondTheFileSizeLimitLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string path = dir / "data.txt";
  const std::string content = std::string(1000, 'a') + "\r\nb";
  WriteFile(path, content);
  struct Case {
    LineEdit edit;
    int64_t n;
  } cases[] = {
      {LineEdit::Write, 1}, {LineEdit::Insert, 2}, {LineEdit::Write, 0}, {LineEdit::Write, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    // The limit is set in a child, so the test process itself is never limited.
    const int code = RunInChild([&] {
      testing::LimitFileSize(content.size() + 3);
      return EditTextFileLine(path, c.edit, c.n, std::string(2000, 'x'));
    });
    EXPECT_EQ(code, 101);  // "The disk is full!"
    EXPECT_EQ(ReadFile(path), content);
    // A single entry means the failed write left no temporary file.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
  }
}

}  // namespace
}  // namespace folvane
