// A command line's parameters cut into arguments the way Windows programs cut theirs, so that a
// program started with a parameter text receives the arguments its author meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// Spaces and tabs separate arguments outside double quotes; a double quote opens or closes a
// quoted stretch and is dropped, "" inside a quoted stretch stands for one quote; backslashes are
// literal unless they come before a double quote: 2n backslashes then give n and the quote keeps
// its meaning, 2n+1 give n and a literal quote. "" alone is an empty argument.
std::vector<std::string> SplitCommandLine(std::string_view text);

}  // namespace folvane
