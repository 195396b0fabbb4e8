// Writing a file as a whole or not at all: the bytes go to a new file beside it, which is flushed
// to the disk and then renamed over the old one. A failure at any point leaves the old file as it
// was and no new file behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace folvane {

// Keep the permissions of the file replaced (a new file gets 0666 less the umask).
constexpr mode_t kKeepFileMode = static_cast<mode_t>(-1);

// 0 or an error code of io_errors.h. mode: the new file's permissions (the umask applies), or
// kKeepFileMode.
int ReplaceFileContents(const std::string& path, std::string_view bytes,
                        mode_t mode = kKeepFileMode);

}  // namespace folvane
