/*
 * Splits a command string into words and reads them in order, matching keywords in any letter case
 * and parsing 32-bit numbers, with the platform's error numbers.
 */
#include "actions/mci_tokens.h"

#include "actions/mci_devices.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

int SplitMciWords(std::string_view text, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    // Only a quote at a word's start opens a quoted word: play "my clip" notify gives play, my
    // clip, notify; a quote inside an unquoted word stays part of it.
    if (text[i] == '"') {
      const size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) return mci::kNoClosingQuote;
      words.emplace_back(text.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    size_t end = i;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return mci::kOk;
}

std::string MciWords::Take() {
  return AtEnd() ? std::string() : words_[next_++];
}

bool MciWords::Accept(std::string_view phrase) {
  size_t at = next_;
  size_t i = 0;
  while (i < phrase.size()) {
    size_t end = phrase.find(' ', i);
    if (end == std::string_view::npos) end = phrase.size();
    if (at >= words_.size() || !EqualsIgnoreCase(words_[at], phrase.substr(i, end - i)))
      return false;
    ++at;
    i = end + 1;
  }
  // next_ moves only when every word of the phrase matched, so a partial match such as "time"
  // alone leaves the position for the next phrase tried.
  next_ = at;
  return true;
}

int MciWords::TakeNumber(int64_t& value, bool isSigned) {
  const std::string word = Take();
  std::string_view digits = word;
  const bool negative = isSigned && !digits.empty() && digits[0] == '-';
  if (negative) digits.remove_prefix(1);
  // Eleven or more digits are refused outright; signed input then spans -2147483647 to 2147483647,
  // unsigned input 0 to 4294967295.
  if (digits.empty() || digits.size() > 10) return mci::kBadInteger;
  value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return mci::kBadInteger;
    value = value * 10 + (c - '0');
  }
  if (value > (isSigned ? 0x7FFFFFFFLL : 0xFFFFFFFFLL)) return mci::kBadInteger;
  if (negative) value = -value;
  return mci::kOk;
}

}  // namespace folvane
