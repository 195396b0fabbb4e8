// Replacing [name] references in texts by the values of variables and built-in names.
#pragma once

#include <string>
#include <string_view>

#include "platform/clock.h"

namespace folvane {

class VariableStore;
struct Page_Rec;

// Replaces every [name] reference in text: a '[' starts a reference unless the character just
// before it is '[' too (a later '[' restarts it, leaving the earlier one as text); ']' or the end
// of the text ends it. The value is the variable's, else the built-in name's (Time, DateShort,
// PageTitle...), else "" ("0" when numeric). Values are not scanned again. Finally every run of
// '[' and every run of ']' collapses to one bracket. currentPage is null when no page is shown.
std::string SubstituteVars(const VariableStore& vars, std::string_view text, bool numeric,
                           const DateTime& now, const Page_Rec* currentPage);
// Throws ValueTooLong (actions/value_limit.h) when the result would pass the value limit.
// The same for a text shown on a page: a text whose values would pass the value limit is shown
// as written.
std::string SubstituteVarsForDisplay(const VariableStore& vars, std::string_view text,
                                     const DateTime& now, const Page_Rec* currentPage);
// The same with the process's variables and the installed pages' current page.
std::string SubstituteVars(std::string_view text, bool numeric, const DateTime& now);

// The value of a built-in name (compared upper-cased, exactly), or "" when name is none of them.
std::string BuiltInVariable(std::string_view name, const DateTime& now, const Page_Rec* page);

// US English date and time texts of the built-in names.
std::string TimeText(const DateTime& t);       // "3:07:09 PM"
std::string ShortDateText(const DateTime& t);  // "3/5/2024"
std::string LongDateText(const DateTime& t);   // "Tuesday, March 5, 2024"
const char* MonthName(int month);              // 1..12
const char* DayName(int dayOfWeek);            // 0 Sunday .. 6 Saturday

}  // namespace folvane
