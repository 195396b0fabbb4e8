// Reading the value of a publication-file line once its key has matched.
#pragma once

#include <cstdint>
#include <string_view>

namespace folvane {

// The line as read after its first '=' (spaces and case kept); empty without '='. This is a
// line's text value.
std::string_view TextAfterEquals(std::string_view line);

// An integer value: value is the text after the first '=', read as its matching copy would be
// (spaces skipped, letters upper-cased): an optional sign, then decimal digits or '$' and
// hexadecimal digits, up to the first other character; no digits give 0. The value wraps to 32
// bits, like a 32-bit reader that ignores overflow. wholeText is set when digits were found and
// nothing else followed them.
int32_t ReadInteger(std::string_view value, bool* wholeText = nullptr);

// A yes/no value: true exactly when the matching copy of value is "YES".
bool IsYes(std::string_view value);

}  // namespace folvane
