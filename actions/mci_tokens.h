// The words of a media-control command string, read as the platform reads them: spaces separate
// words, a word that starts with a double quote runs to the next one (quotes removed), keywords
// match in any letter case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace folvane {

// Splits text into words; 0 or mci::kNoClosingQuote.
int SplitMciWords(std::string_view text, std::vector<std::string>& words);

// Reads the words of one command from left to right.
class MciWords {
 public:
  explicit MciWords(std::vector<std::string> words) : words_(std::move(words)) {}

  bool AtEnd() const { return next_ >= words_.size(); }
  // Takes the next word ("" at the end).
  std::string Take();
  // Takes the next words when they are the phrase's words ("time format") in any letter case.
  bool Accept(std::string_view phrase);
  // Takes the first phrase of the list that the next words match; false when none does.
  template <size_t N>
  bool AcceptOneOf(const char* const (&phrases)[N]) {
    for (const char* phrase : phrases)
      if (Accept(phrase)) return true;
    return false;
  }
  // Takes a decimal number (a leading '-' only when signed): 0, or mci::kBadInteger when it is not
  // a number, is missing or does not fit 32 bits.
  int TakeNumber(int64_t& value, bool isSigned = false);

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
};

}  // namespace folvane
