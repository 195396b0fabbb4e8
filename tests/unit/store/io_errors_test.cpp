// The error texts and the host errors they stand for.
#include <cerrno>

#include "store/io_errors.h"
#include "tests/unit/store/store_test_support.h"

namespace folvane {
namespace {

// 0 gives an empty text, and any code without an entry, negative or above the table, gives
// "Unknown Error #" followed by the number.
TEST(IoErrors, TextsOfTheTable) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {
      {0, ""},
      {1, "Invalid DOS function!"},
      {2, "File not found!"},
      {5, "Access denied!"},
      {8, "Not enough memory!"},
      {16, "Cannot remove current directory."},
      {100, "Disk read error! File may be damaged."},
      {106, "Invalid file format!"},
      {162, "Hardware failure!"},
      {10001, "Unable to create temporary file!"},
      {-2, "Unknown Error #-2"},
      {7, "Unknown Error #7"},
      {10003, "Unknown Error #10003"},
  };
  for (const Case& c : cases) EXPECT_EQ(IoErrorText(c.code), c.text) << c.code;
}

// Each host errno maps to a code of the table, so IoErrorText can give a message for it.
TEST(IoErrors, HostErrorsMapOntoTheTable) {
  EXPECT_EQ(ErrnoToIoCode(ENOENT), kErrFileNotFound);
  EXPECT_EQ(ErrnoToIoCode(ENOTDIR), kErrPathNotFound);
  EXPECT_EQ(ErrnoToIoCode(EACCES), kErrAccessDenied);
  EXPECT_EQ(ErrnoToIoCode(ENOSPC), 101);
  EXPECT_EQ(ErrnoToIoCode(EROFS), 150);
  EXPECT_EQ(ErrnoToIoCode(EIO), kErrDiskRead);
}

}  // namespace
}  // namespace folvane
