// Writing a file as a whole or not at all: the bytes go to a new file beside it, which is flushed
// to the disk and then renamed over the old one. A failure at any point leaves the old file as it
// was and no new file behind.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace folvane {

// Keep the permissions of the file replaced (a new file gets 0666 less the umask).
constexpr mode_t kKeepFileMode = static_cast<mode_t>(-1);

// 0 or an error code of io_errors.h. mode: the new file's permissions (the umask applies), or
// kKeepFileMode.
int ReplaceFileContents(const std::string& path, std::string_view bytes,
                        mode_t mode = kKeepFileMode);

// Writes the new contents to the open descriptor of the file beside it: 0 or an error code.
using ContentsWriter = std::function<int(int fd)>;

struct ReplaceOptions {
  mode_t Mode = kKeepFileMode;  // as for ReplaceFileContents
  bool ApplyUmask = true;       // false: Mode exactly (a copy keeps its source's permissions)
};

// The same with contents too large to hold in memory, written by writer (which may also set the
// new file's time stamps: the permissions are set after it, the file is flushed after both).
int ReplaceFileWith(const std::string& path, const ContentsWriter& writer,
                    const ReplaceOptions& options = {});

// Helpers of writers. Writes all of bytes to fd: 0 or an error code (a write that makes no
// progress is a full disk).
int WriteAllBytes(int fd, std::string_view bytes);
// Copies the bytes of in from offset from up to offset to (to < 0: up to its end) to fd's
// position: 0 or an error code. copied, when given, gets the number of bytes copied.
int CopyBytes(int in, int64_t from, int64_t to, int fd, int64_t* copied = nullptr);

}  // namespace folvane
