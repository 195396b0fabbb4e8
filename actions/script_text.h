// How an action script is cut into lines and arguments, and how its numbers are read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// The numbered lines of a script. Segments are separated by '|' outside double quotes (every
// quote toggles the inside-quotes state for the rest of the script); empty segments and segments
// whose first character is '.' get no number. Segments are not trimmed.
class ScriptLines {
 public:
  explicit ScriptLines(std::string_view script);
  size_t Count() const { return lines_.size(); }
  // Line n (from 1), or "" when n < 1 or there are fewer lines. The view points into the script
  // given to the constructor.
  std::string_view Line(int64_t n) const;

 private:
  std::string_view script_;
  struct Span {
    uint32_t offset, length;
  };
  std::vector<Span> lines_;
};

// Line n (from 1) of script, or "" (splits the script each time; see ScriptLines).
std::string GetScriptLine(std::string_view script, int64_t n);

// Item n (from 1) of a '|'-separated list in which quotes have no meaning. An empty item between
// two bars counts, and an empty list is one empty item. False when there is no item n.
bool GetListItem(std::string_view list, int64_t n, std::string& item);
// Every item of such a list (at least one).
std::vector<std::string> SplitListItems(std::string_view list);

// Argument i (from 1): the text between the (2i-1)-th and the 2i-th double quote of the line.
// False when the closing quote is missing (the argument does not count).
bool GetQuotedArg(std::string_view line, int i, std::string& arg);

constexpr int kMaxArgs = 8;
// Arguments 1..8 of a line, as many as have their closing quote.
struct QuotedArgs {
  std::array<std::string, kMaxArgs> arg;
  int count = 0;
};
QuotedArgs ReadQuotedArgs(std::string_view line);

// A number argument: every blank removed, then a 32-bit integer with an optional sign followed by
// decimal digits or by '$' and hexadecimal digits; anything else is 0.
int32_t ScriptToInt(std::string_view text);

// The line trimmed of blanks and upper-cased (keywords and labels are matched on it).
std::string TrimUpper(std::string_view line);

}  // namespace folvane
