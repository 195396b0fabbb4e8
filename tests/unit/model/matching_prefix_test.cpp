// The matching prefix of a line, against the plain rule: spaces dropped, letters upper-cased as
// ANSI text, up to 24 characters and ending after the first '='.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "model/key_table.h"
#include "store/ansi_text.h"

namespace folvane {
namespace {

struct Expected {
  std::string Copy;
  size_t EqualsPos = std::string_view::npos;
};

Expected PlainPrefix(std::string_view line) {
  Expected e;
  for (size_t i = 0; i < line.size() && e.Copy.size() < kMatchPrefixSize; ++i) {
    if (line[i] == ' ') continue;
    e.Copy += UpperAnsiChar(line[i]);
    if (line[i] == '=') {
      e.EqualsPos = i;
      break;
    }
  }
  return e;
}

void ExpectPrefix(const std::string& line) {
  Expected e = PlainPrefix(line);
  MatchingPrefix p(line);
  std::string copy;
  for (size_t i = 0; i < p.Length; ++i) copy += static_cast<char>(p.Words[i / 8] >> (8 * (i % 8)));
  // Bytes past the prefix are zero, so equal prefixes have equal words.
  for (size_t i = p.Length; i < kMatchPrefixSize; ++i)
    ASSERT_EQ((p.Words[i / 8] >> (8 * (i % 8))) & 0xFF, 0u) << "line \"" << line << "\"";
  EXPECT_EQ(copy, e.Copy) << "line \"" << line << "\"";
  EXPECT_EQ(p.Length, e.Copy.size()) << "line \"" << line << "\"";
  EXPECT_EQ(p.LastChar, e.Copy.empty() ? 0 : e.Copy.back()) << "line \"" << line << "\"";
  EXPECT_EQ(p.EqualsPos, e.EqualsPos) << "line \"" << line << "\"";
}

TEST(MatchingPrefix, FollowsThePlainRuleAtEveryLengthAndEqualsPosition) {
  // Every line length around the word edges, with '=' (or none) at every position.
  for (size_t size = 0; size <= 34; ++size) {
    std::string base;
    for (size_t i = 0; i < size; ++i) base += static_cast<char>("aZ_1x"[i % 5]);
    ExpectPrefix(base);
    for (size_t eq = 0; eq < size; ++eq) {
      std::string line = base;
      line[eq] = '=';
      ExpectPrefix(line);
    }
  }
}

TEST(MatchingPrefix, FollowsThePlainRuleWithSpacesAndAnsiLetters) {
  std::mt19937 random(7);
  const std::string alphabet = std::string("aAzZ09_=  =\xE4\xC4\xFF\x80") + '\0';
  for (int n = 0; n < 20000; ++n) {
    std::string line(random() % 36, ' ');
    for (char& c : line) c = alphabet[random() % alphabet.size()];
    ExpectPrefix(line);
  }
}

}  // namespace
}  // namespace folvane
