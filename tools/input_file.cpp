/*
 * Checks the path's status and size before opening it, then reads the whole stream into a string.
 * Each failure is reported as a short problem text.
 */
#include "tools/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace folvane {

bool ReadToolInput(const std::string& path, std::string& bytes, std::string& problem) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  // The comma expression sets problem and returns false; any error getting the status counts as no
  // such file.
  if (ec || !std::filesystem::exists(status)) return problem = "no such file", false;
  if (!std::filesystem::is_regular_file(status)) return problem = "not a file", false;
  if (std::filesystem::file_size(path, ec) > kMaxToolInputBytes)
    return problem = "larger than 256 MB", false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return problem = std::strerror(errno), false;
  std::ostringstream whole;
  whole << in.rdbuf();
  // Reaching end of file is not a failure; any other stream failure reports errno.
  if (!in && !in.eof()) return problem = std::strerror(errno), false;
  bytes = whole.str();
  return true;
}

}  // namespace folvane
