/*
 * Reads values from publication-file lines: the raw text after the first '=', an integer and a
 * yes/no flag. ReadInteger and IsYes work on the raw text but skip every space as they go. They
 * read what the line's spaceless, upper-cased matching copy would hold without building that copy.
 */
#include "model/key_values.h"

#include <cstring>

namespace folvane {

namespace {

size_t SkipSpaces(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Digits are ASCII; upper-casing only matters for the hexadecimal letters.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string_view TextAfterEquals(std::string_view line) {
  const void* eq = std::memchr(line.data(), '=', line.size());
  if (!eq) return {};
  return line.substr(static_cast<size_t>(static_cast<const char*>(eq) - line.data()) + 1);
}

int32_t ReadInteger(std::string_view value, bool* wholeText) {
  size_t pos = SkipSpaces(value, 0);
  bool negative = false;
  if (pos < value.size() && (value[pos] == '-' || value[pos] == '+')) {
    negative = value[pos] == '-';
    pos = SkipSpaces(value, pos + 1);
  }
  uint32_t base = 10;
  // '$' is accepted after the sign, so "- $1F" reads as -31.
  if (pos < value.size() && value[pos] == '$') {
    base = 16;
    pos = SkipSpaces(value, pos + 1);
  }
  // Unsigned arithmetic keeps the wrap-around well defined.
  uint32_t result = 0;
  bool digits = false;
  // Every space from here on follows a sign, '$' or digit, so it is skipped.
  for (; pos < value.size(); ++pos) {
    char c = value[pos];
    // For decimal, subtracting '0' from an unsigned character wraps for characters below '0', so
    // one comparison with base rejects every non-digit. For hexadecimal, DigitValue's -1 becomes
    // 0xFFFFFFFF and is rejected the same way.
    uint32_t d = base == 10 ? static_cast<uint32_t>(static_cast<unsigned char>(c) - '0')
                            : static_cast<uint32_t>(DigitValue(c));
    if (d < base) {
      result = result * base + d;
      digits = true;
    } else if (c != ' ') {
      break;
    }
  }
  if (wholeText) *wholeText = digits && pos == value.size();
  // Negating in unsigned arithmetic and casting back gives the two's-complement value, so
  // "-2147483648" reads as the smallest int32_t.
  if (negative) result = 0u - result;
  return static_cast<int32_t>(result);
}

bool IsYes(std::string_view value) {
  size_t pos = 0;
  for (char expected : {'Y', 'E', 'S'}) {
    pos = SkipSpaces(value, pos);
    // expected + 32 is the ASCII lower-case letter, so "y e S" is accepted.
    if (pos >= value.size() || (value[pos] != expected && value[pos] != expected + 32))
      return false;
    ++pos;
  }
  // Only trailing spaces may follow the S; "YESS" and "YES1" are refused.
  return SkipSpaces(value, pos) == value.size();
}

}  // namespace folvane
