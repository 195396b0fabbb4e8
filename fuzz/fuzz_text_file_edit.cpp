// Any bytes as a text file the line commands read and change. The first byte chooses the edit,
// the second the line (-2 to 13). Reading must give the lines a plain split at CR LF gives, and
// the edit must leave exactly what the same edit of those lines gives: the lines, each ending in
// CR LF, or the file as it was when a line to delete is missing, or the text appended.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/temp_folder.h"
#include "store/text_file_edit.h"
#include "store/text_file_lines.h"

using fuzzing::Require;

namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(pos));
      break;
    }
    lines.emplace_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

std::string Expected(std::string_view text, folvane::LineEdit edit, int64_t n) {
  using folvane::LineEdit;
  if (n < 1 || text.empty())
    return std::string(text) + (edit == LineEdit::Write ? "new" : "") + "\r\n";
  std::vector<std::string> lines = SplitLines(text);
  const size_t at = static_cast<size_t>(n - 1);
  if (edit == LineEdit::Delete) {
    if (at >= lines.size()) return std::string(text);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
  } else {
    if (lines.size() < static_cast<size_t>(n)) lines.resize(static_cast<size_t>(n));
    if (edit == LineEdit::Write)
      lines[at] = "new";
    else
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), "");
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

std::string ReadWhole(const std::string& path) {
  std::string text;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  Require(file != nullptr);
  char block[4096];
  for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, n);
  std::fclose(file);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  if (size < 2) return 0;
  const LineEdit edit = static_cast<LineEdit>(data[0] % 3);
  const int64_t n = static_cast<int64_t>(data[1] % 16) - 2;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::string path = fuzzing::TempPath("data.txt");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file && std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
          std::fclose(file) == 0);

  ForgetTextFileLines();
  const std::vector<std::string> lines = SplitLines(text);
  Require(CountTextFileLines(path) == static_cast<int64_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i)
    Require(ReadTextFileLine(path, static_cast<int64_t>(i) + 1) == lines[i]);
  Require(!ReadTextFileLine(path, static_cast<int64_t>(lines.size()) + 1).has_value());

  Require(EditTextFileLine(path, edit, n, edit == LineEdit::Write ? "new" : "") == 0);
  Require(ReadWhole(path) == Expected(text, edit, n));
  return 0;
}
