// Any bytes as the parameters of a program to start: splitting never gives more text than it was
// given, a text without quotes splits at its blanks alone, and the arguments written back in the
// quoting Windows programs read split into the very same arguments.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "store/command_line.h"

using fuzzing::Require;

namespace {

// The argument quoted so that the splitting gives it back unchanged.
std::string Quote(const std::string& arg) {
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  return out + "\"";
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c != ' ' && c != '\t') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> args = folvane::SplitCommandLine(text);

  size_t total = 0;
  for (const std::string& arg : args) total += arg.size();
  Require(total <= size);  // never more text than given
  if (text.find('"') == std::string_view::npos) Require(args == SplitAtBlanks(text));

  std::string written;
  for (const std::string& arg : args) written += (written.empty() ? "" : " ") + Quote(arg);
  Require(folvane::SplitCommandLine(written) == args);
  return 0;
}
