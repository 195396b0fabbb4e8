#include "model/key_values.h"

#include <cstring>

#include "store/ansi_text.h"

namespace folvane {

namespace {

// Walks the characters of a text as they appear in the matching copy: spaces skipped,
// upper-cased.
class MatchingCursor {
 public:
  explicit MatchingCursor(std::string_view text) : text_(text) { Skip(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return UpperAnsiChar(text_[pos_]); }
  void Next() {
    ++pos_;
    Skip();
  }

 private:
  void Skip() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  std::string_view text_;
  size_t pos_ = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view AfterEquals(std::string_view line) {
  const void* eq = std::memchr(line.data(), '=', line.size());
  if (!eq) return {};
  size_t pos = static_cast<size_t>(static_cast<const char*>(eq) - line.data());
  return line.substr(pos + 1);
}

}  // namespace

std::string_view TextValue(std::string_view line) {
  return AfterEquals(line);
}

int32_t ReadInteger(std::string_view text, bool* wholeText) {
  MatchingCursor cursor(text);
  bool negative = false;
  if (!cursor.AtEnd() && (cursor.Peek() == '-' || cursor.Peek() == '+')) {
    negative = cursor.Peek() == '-';
    cursor.Next();
  }
  int base = 10;
  if (!cursor.AtEnd() && cursor.Peek() == '$') {
    base = 16;
    cursor.Next();
  }
  // Unsigned arithmetic keeps the wrap-around well defined.
  uint32_t value = 0;
  bool digits = false;
  for (; !cursor.AtEnd(); cursor.Next()) {
    int d = HexDigit(cursor.Peek());
    if (d < 0 || d >= base) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    digits = true;
  }
  if (wholeText) *wholeText = digits && cursor.AtEnd();
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

int32_t IntegerValue(std::string_view line) {
  return ReadInteger(AfterEquals(line));
}

bool YesNoValue(std::string_view line) {
  MatchingCursor cursor(AfterEquals(line));
  for (char expected : {'Y', 'E', 'S'}) {
    if (cursor.AtEnd() || cursor.Peek() != expected) return false;
    cursor.Next();
  }
  return cursor.AtEnd();
}

}  // namespace folvane
