// The string commands SearchStr, StrDel, StrIns and SubStr. Positions count characters (bytes of
// the Windows-1252 text) from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace folvane {

// Position of the first occurrence of text in in, ignoring letter case; 0 when none or text is "".
int64_t SearchStr(std::string_view text, std::string_view in);
// text without count characters from start; unchanged when start < 1, start > length or
// count <= 0; count is cut at the end.
std::string StrDel(std::string_view text, int64_t start, int64_t count);
// into with insert placed before position; below 1 acts as 1, beyond the end appends.
std::string StrIns(std::string_view insert, std::string_view into, int64_t position);
// count characters of text from start; start below 1 acts as 1; start beyond the end or
// count <= 0 gives ""; count is cut at the end.
std::string SubStr(std::string_view text, int64_t start, int64_t count);

}  // namespace folvane
