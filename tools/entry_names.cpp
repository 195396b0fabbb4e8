/*
 * Turns raw names into names fit for the archive or a terminal. CleanFaceName filters a face name
 * character by character and then trims it. EscapedName writes control bytes and backslashes as
 * escapes, then converts the whole name from Windows-1252 to UTF-8.
 */
#include "tools/entry_names.h"

#include <cstdio>

#include "store/ansi_text.h"

namespace folvane {

namespace {
bool IsControl(unsigned char c) {
  return c < 32 || c == 127;
}
}  // namespace

std::string CleanFaceName(std::string_view face) {
  std::string clean;
  for (char c : face)
    if (!IsControl(static_cast<unsigned char>(c)) && c != '\\' && c != '/' && c != ':') clean += c;
  // Only leading dots and spaces are cut, and only trailing spaces: "..A. " keeps "A." because
  // first is 2 and last is 3.
  size_t first = clean.find_first_not_of(". ");
  if (first == std::string::npos) return {};
  size_t last = clean.find_last_not_of(' ');
  return clean.substr(first, last - first + 1);
}

std::string EscapedName(std::string_view name) {
  std::string shown;
  for (char c : name) {
    if (IsControl(static_cast<unsigned char>(c))) {
      char code[5];
      // A control byte becomes four characters, as 0x1B gives \x1B; the five-byte buffer leaves
      // room for the terminating zero.
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
      shown += code;
    } else if (c == '\\') {
      shown += "\\\\";
    } else {
      shown += c;
    }
  }
  return Cp1252ToUtf8(shown);
}

}  // namespace folvane
