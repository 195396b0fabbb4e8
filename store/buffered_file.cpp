/*
 * Wraps one stdio stream with a 256 KiB full buffer: Create opens it emptied, Write appends,
 * Rewind returns to the start for Read, and Close ends it, each reporting through the io_errors
 * codes.
 */
#include "store/buffered_file.h"

#include <cerrno>

#include "store/io_errors.h"

namespace folvane {

namespace {

constexpr size_t kBuffer = 256 * 1024;

int Failure() {
  // A failure that left errno at 0 is still reported, as EIO, so no failure returns 0.
  return errno != 0 ? ErrnoToIoCode(errno) : ErrnoToIoCode(EIO);
}

}  // namespace

int BufferedFile::Create(const std::string& path) {
  Close();
  errno = 0;
  file_ = std::fopen(path.c_str(), "w+b");
  if (!file_) return Failure();
  std::setvbuf(file_, nullptr, _IOFBF, kBuffer);
  return 0;
}

int BufferedFile::Write(std::string_view bytes) {
  errno = 0;
  if (!file_) return ErrnoToIoCode(EBADF);
  return std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size() ? 0 : Failure();
}

int BufferedFile::Rewind() {
  errno = 0;
  if (!file_) return ErrnoToIoCode(EBADF);
  // The flush comes first so that a buffered write error is reported here before reading begins.
  return std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_SET) == 0 ? 0 : Failure();
}

int BufferedFile::Read(char* data, size_t size) {
  errno = 0;
  if (!file_) return ErrnoToIoCode(EBADF);
  return std::fread(data, 1, size, file_) == size ? 0 : Failure();
}

int BufferedFile::Close() {
  if (!file_) return 0;
  errno = 0;
  const bool ok = std::fclose(file_) == 0;
  // Cleared even when fclose fails, so a later Close or the destructor does not close the stream
  // twice.
  file_ = nullptr;
  return ok ? 0 : Failure();
}

}  // namespace folvane
