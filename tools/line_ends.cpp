/*
 * Copies the text byte by byte and puts a CR before each LF that lacks one, so "a\r\nb\nc" gains
 * exactly one CR.
 */
#include "tools/line_ends.h"

namespace folvane {

std::string WithCrLfLineEnds(std::string_view text, size_t& converted) {
  converted = 0;
  std::string out;
  out.reserve(text.size() + text.size() / 32);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
      out += '\r';
      ++converted;
    }
    out += text[i];
  }
  return out;
}

}  // namespace folvane
