// Reading the value of a publication-file line once its key has matched.
#pragma once

#include <cstdint>
#include <string_view>

namespace folvane {

// The line as read after its first '=' (spaces and case kept); empty without '='.
std::string_view TextValue(std::string_view line);

// The matching copy after its first '=' read as an integer: spaces are skipped, an optional sign,
// then decimal digits or '$' and hexadecimal digits, up to the first other character; no digits
// give 0. The value wraps to 32 bits, like a 32-bit reader that ignores overflow.
int32_t IntegerValue(std::string_view line);

// True exactly when the matching copy after the first '=' is "YES".
bool YesNoValue(std::string_view line);

// Reads an integer the way IntegerValue does, from the start of text. wholeText is set when
// digits were found and nothing else followed them.
int32_t ReadInteger(std::string_view text, bool* wholeText = nullptr);

}  // namespace folvane
