// A file written and read back in sequence through a large buffer: the work files of the layout.
// Results are the error codes of io_errors.h (0 = done).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace folvane {

class BufferedFile {
 public:
  BufferedFile() = default;
  ~BufferedFile() { Close(); }
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // Opens the file emptied for writing and reading (made when missing).
  int Create(const std::string& path);
  int Write(std::string_view bytes);
  // Back to the start, for reading what was written.
  int Rewind();
  // Exactly size bytes into data.
  int Read(char* data, size_t size);
  // Writes out what is buffered; 0 also when nothing was open.
  int Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace folvane
