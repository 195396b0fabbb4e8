// Error codes and the user's messages for them.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace folvane {

// Codes travel as integers: the platform's file error codes (2 file not found, 5 access denied,
// ...), 8 exhausted memory or a full model, 100 a failed publication read, 106 an invalid file
// format, 10000 the decoder library, 10001 a temporary file, negative values from archive reads
// (-2 = not in the archive).
constexpr int kErrFileNotFound = 2;
constexpr int kErrPathNotFound = 3;
constexpr int kErrAccessDenied = 5;
constexpr int kErrNoMemory = 8;
constexpr int kErrDiskRead = 100;
constexpr int kErrInvalidFormat = 106;
constexpr int kErrNotInArchive = -2;

// The text of the error table for any code ("" for 0, "Unknown Error #<code>" for unknown codes).
std::string IoErrorText(int code);

// Maps an errno value from the host to the table's code.
int ErrnoToIoCode(int err);

// An I/O failure carrying its code; ShowException shows IoErrorText(code).
class IoError : public std::runtime_error {
 public:
  explicit IoError(int code) : std::runtime_error(IoErrorText(code)), code_(code) {}
  int code() const { return code_; }

 private:
  int code_;
};

// The user's message for an exception caught at the boundary of an operation (empty: nothing is
// to be shown); ShowException (platform/ui_services.h) shows it.
std::string ExceptionText(const std::exception& e);

}  // namespace folvane
