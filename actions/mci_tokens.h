// The words of a media-control command string, read as the platform reads them: spaces separate
// words, a word that starts with a double quote runs to the next one (quotes removed), keywords
// match in any letter case.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// Splits text into words; 0 or mci::kNoClosingQuote.
int SplitMciWords(std::string_view text, std::vector<std::string>& words);

// Reads the words of one command from left to right.
class MciWords {
 public:
  explicit MciWords(std::vector<std::string> words) : words_(std::move(words)) {}

  bool AtEnd() const { return next_ >= words_.size(); }
  // The next word without taking it ("" at the end).
  const std::string& Peek() const;
  // Takes the next word ("" at the end).
  std::string Take();
  // Takes the words when the next ones are these keywords (lower case), in any letter case.
  bool Accept(std::initializer_list<const char*> keywords);
  bool Accept(const char* keyword) { return Accept({keyword}); }
  // Takes the words when the next ones are the phrase's words ("time format").
  bool AcceptPhrase(std::string_view phrase);
  // Takes the first phrase of the list that the next words match; false when none does.
  template <size_t N>
  bool AcceptOneOf(const char* const (&phrases)[N]) {
    for (const char* phrase : phrases)
      if (AcceptPhrase(phrase)) return true;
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
