// Writing, inserting and deleting one line of a text file, or appending a line to it: the routine
// the three line-editing commands share.
//
// The file is opened for reading and writing (made empty when it does not exist) and holds an
// open-file-description write lock (fcntl F_OFD_SETLK) while it is edited, so that another
// process's conflicting lock (fcntl, lockf or OFD) keeps it from being edited meanwhile. Such a
// lock is waited for: the attempts are repeated, apart by the retry interval, before the edit
// gives up with "access denied" (error code 5, as for any file that cannot be opened).
//
// Nothing is lost: a changed file is written whole to a new file beside it, flushed and renamed
// over it with its permissions (ReplaceFileWith), and an appended line that cannot be written
// whole is cut off again. Rewritten lines all end in CR LF.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace folvane {

enum class LineEdit { Write, Insert, Delete };

// How often and how far apart a file locked by another process is tried. The product always uses
// the defaults; tests make them short.
struct FileLockRetry {
  int Attempts = 26;
  int IntervalMs = 250;
};

// Files above this size show the busy pointer while they are edited.
constexpr int64_t kBusyEditSize = 5120;

struct LineEditHooks {
  FileLockRetry Retry;
  // Waits between attempts; the caller keeps the window painted meanwhile.
  std::function<void(int ms)> Pause;
  // The busy pointer is due: the file is locked and is retried, or it is larger than
  // kBusyEditSize. May be called more than once.
  std::function<void()> ShowBusy;
};

// Edits line n (from 1) of the file at the host path: Write replaces it with text, Insert puts an
// empty line before it, Delete removes it; lines missing up to n are added empty first (Delete
// changes nothing then). With n < 1 or an empty or new file, text (empty for Insert and Delete)
// and CR LF are appended instead. 0 or an error code (io_errors.h).
int EditTextFileLine(const std::string& path, LineEdit edit, int64_t n, std::string_view text,
                     const LineEditHooks& hooks = {});

}  // namespace folvane
