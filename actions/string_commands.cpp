/*
 * Implements the string commands on byte strings. Each one turns the 1-based start into a 0-based
 * index and cuts the count at the end of the text, so the standard call is never given a position
 * past the text.
 */
#include "actions/string_commands.h"

#include <algorithm>

#include "store/ansi_text.h"

namespace folvane {

int64_t SearchStr(std::string_view text, std::string_view in) {
  if (text.empty()) return 0;
  // Both sides are upper-cased so that letter case is ignored. A match at index 0 is reported as
  // position 1.
  const size_t pos = UpperAnsi(in).find(UpperAnsi(text));
  return pos == std::string::npos ? 0 : static_cast<int64_t>(pos) + 1;
}

std::string StrDel(std::string_view text, int64_t start, int64_t count) {
  const int64_t length = static_cast<int64_t>(text.size());
  std::string out(text);
  if (start < 1 || start > length || count <= 0) return out;
  out.erase(static_cast<size_t>(start - 1),
            static_cast<size_t>(std::min(count, length - start + 1)));
  return out;
}

std::string StrIns(std::string_view insert, std::string_view into, int64_t position) {
  const int64_t length = static_cast<int64_t>(into.size());
  // Example: on "ab", position 0 becomes 1 (inserted before 'a') and position 9 becomes 3
  // (appended).
  position = std::clamp<int64_t>(position, 1, length + 1);
  std::string out(into);
  out.insert(static_cast<size_t>(position - 1), insert);
  return out;
}

std::string SubStr(std::string_view text, int64_t start, int64_t count) {
  const int64_t length = static_cast<int64_t>(text.size());
  if (start < 1) start = 1;
  if (start > length || count <= 0) return {};
  return std::string(text.substr(static_cast<size_t>(start - 1),
                                 static_cast<size_t>(std::min(count, length - start + 1))));
}

}  // namespace folvane
