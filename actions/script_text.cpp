/*
 * Cuts action scripts into numbered lines, lists into items and lines into quoted arguments, and
 * reads number arguments. ScriptLines scans once and keeps only offsets into the caller's text, so
 * that text must outlive it. GetScriptLine builds a fresh ScriptLines on each call.
 */
#include "actions/script_text.h"

#include <algorithm>
#include <limits>

#include "store/ansi_text.h"

namespace folvane {

ScriptLines::ScriptLines(std::string_view script) : script_(script) {
  // Offsets fit in 32 bits: longer scripts are cut at 4 GB, which no publication file can hold.
  const size_t size = std::min<size_t>(script.size(), std::numeric_limits<uint32_t>::max());
  bool inQuotes = false;
  size_t start = 0;
  // The loop runs one index past the end, so the last segment, which has no closing bar, is closed
  // like the others.
  for (size_t i = 0; i <= size; ++i) {
    if (i < size) {
      // A '|' inside quotes does not split, so an unmatched quote keeps the rest of the script in
      // one line.
      if (script[i] == '"') inQuotes = !inQuotes;
      if (script[i] != '|' || inQuotes) continue;
    }
    // Empty segments and segments starting with '.' get no number, so "a||.x|b" has two lines, a
    // and b.
    if (i > start && script[start] != '.')
      lines_.push_back({static_cast<uint32_t>(start), static_cast<uint32_t>(i - start)});
    start = i + 1;
  }
}

std::string_view ScriptLines::Line(int64_t n) const {
  if (n < 1 || n > static_cast<int64_t>(lines_.size())) return {};
  const Span& s = lines_[static_cast<size_t>(n - 1)];
  return script_.substr(s.offset, s.length);
}

std::string GetScriptLine(std::string_view script, int64_t n) {
  return std::string(ScriptLines(script).Line(n));
}

bool GetListItem(std::string_view list, int64_t n, std::string& item) {
  item.clear();
  if (n < 1) return false;
  size_t start = 0;
  // Walks the bars until item n: an empty list gives item 1 as "", and "a|" gives item 2 as "".
  for (int64_t k = 1;; ++k) {
    size_t bar = list.find('|', start);
    if (k == n) {
      // When there is no further bar, a count of npos takes the rest of the list.
      item.assign(list.substr(start, bar == std::string_view::npos ? bar : bar - start));
      return true;
    }
    if (bar == std::string_view::npos) return false;
    start = bar + 1;
  }
}

std::vector<std::string> SplitListItems(std::string_view list) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t bar = list.find('|', start);
    if (bar == std::string_view::npos) {
      items.emplace_back(list.substr(start));
      return items;
    }
    items.emplace_back(list.substr(start, bar - start));
    start = bar + 1;
  }
}

bool GetQuotedArg(std::string_view line, int i, std::string& arg) {
  arg.clear();
  if (i < 1) return false;
  size_t pos = 0;
  for (int k = 1;; ++k) {
    // Quotes pair strictly in order and nothing escapes them, so the line "a"b"c" gives the
    // arguments a and c.
    size_t open = line.find('"', pos);
    if (open == std::string_view::npos) return false;
    size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) return false;
    if (k == i) {
      arg.assign(line.substr(open + 1, close - open - 1));
      return true;
    }
    pos = close + 1;
  }
}

QuotedArgs ReadQuotedArgs(std::string_view line) {
  QuotedArgs out;
  size_t pos = 0;
  // Reading stops at kMaxArgs and later quoted texts are ignored, so the count never exceeds 8.
  while (out.count < kMaxArgs) {
    size_t open = line.find('"', pos);
    if (open == std::string_view::npos) break;
    size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) break;
    out.arg[out.count++].assign(line.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  return out;
}

int32_t ScriptToInt(std::string_view text) {
  // Blanks are removed first, so "1 2" reads as 12 and "- 5" as -5.
  std::string s = RemoveSpaces(text);
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const bool hex = i < s.size() && s[i] == '$';
  if (hex) ++i;
  // A sign or '$' with no digits after it gives 0.
  if (i >= s.size()) return 0;
  uint64_t value = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else
      return 0;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    // The check runs after each digit, so the 64-bit value cannot overflow, and anything above 32
    // bits gives 0.
    if (value > 0xFFFFFFFFull) return 0;
  }
  if (hex) {
    // Hexadecimal fills all 32 bits: $FFFFFFFF is -1.
    uint32_t bits = static_cast<uint32_t>(value);
    // Negation wraps modulo 2^32, so "-$1" gives -1 and "$80000000" gives INT32_MIN.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  const int64_t signedValue = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
  // A decimal value must fit the signed range: "2147483648" gives 0, but "-2147483648" gives
  // INT32_MIN.
  if (signedValue > std::numeric_limits<int32_t>::max() ||
      signedValue < std::numeric_limits<int32_t>::min())
    return 0;
  return static_cast<int32_t>(signedValue);
}

std::string TrimUpper(std::string_view line) {
  return UpperAnsi(TrimSpaces(line));
}

}  // namespace folvane
