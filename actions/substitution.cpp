/*
 * Expands [name] references in one left-to-right pass. Plain characters are copied to out, and the
 * position of the open reference's '[' is remembered. On ']' or at the end of the text, the name
 * is looked up in the variables and then among the built-in date, time and page names, and the
 * value is appended without being scanned again. The length limit is checked before each value is
 * added and once more at the end. The display variant catches that failure and returns the text
 * unexpanded.
 */
#include "actions/substitution.h"

#include "actions/interpreter.h"
#include "actions/page_control.h"
#include "actions/value_limit.h"
#include "actions/variables.h"
#include "model/page_model.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
constexpr const char* kMonths[12] = {"January",   "February", "March",    "April",
                                     "May",       "June",     "July",     "August",
                                     "September", "October",  "November", "December"};
constexpr const char* kDays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                  "Thursday", "Friday", "Saturday"};

std::string TwoDigits(int n) {
  return ZeroPad(n, 2);
}

// Every run of '[' and every run of ']' becomes a single bracket.
std::string CollapseBracketRuns(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Example: "[[x]]" becomes "[x]"; a '[' next to a ']' is kept.
    if ((c == '[' || c == ']') && !out.empty() && out.back() == c) continue;
    out += c;
  }
  return out;
}
}  // namespace

const char* MonthName(int month) {
  return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}
const char* DayName(int dayOfWeek) {
  return dayOfWeek >= 0 && dayOfWeek <= 6 ? kDays[dayOfWeek] : "";
}

std::string TimeText(const DateTime& t) {
  // Example: hour 0 gives "12 ... AM", hour 12 gives "12 ... PM" and hour 13 gives "1 ... PM".
  int hour = t.Hour % 12;
  if (hour == 0) hour = 12;
  return std::to_string(hour) + ":" + TwoDigits(t.Minute) + ":" + TwoDigits(t.Second) +
         (t.Hour < 12 ? " AM" : " PM");
}

std::string ShortDateText(const DateTime& t) {
  return std::to_string(t.Month) + "/" + std::to_string(t.Day) + "/" + ZeroPad(t.Year, 4);
}

std::string LongDateText(const DateTime& t) {
  return std::string(DayName(t.DayOfWeek)) + ", " + MonthName(t.Month) + " " +
         std::to_string(t.Day) + ", " + ZeroPad(t.Year, 4);
}

std::string BuiltInVariable(std::string_view name, const DateTime& now, const Page_Rec* page) {
  const std::string n = UpperAnsi(name);
  // The page names give "" when page is null.
  if (n == "PAGETITLE") return page ? page->Name : "";
  if (n == "PAGENUMBER" || n == "P") return page ? std::to_string(page->Number) : "";
  if (n == "TIME") return TimeText(now);
  if (n == "DATESHORT") return ShortDateText(now);
  if (n == "DATELONG") return LongDateText(now);
  if (n == "MONTH") return MonthName(now.Month);
  if (n == "MONTHNUM") return std::to_string(now.Month);
  if (n == "DAY") return DayName(now.DayOfWeek);
  if (n == "DAYNUM") return std::to_string(now.Day);
  if (n == "YEAR") return ZeroPad(now.Year, 4);
  return "";
}

std::string SubstituteVars(const VariableStore& vars, std::string_view text, bool numeric,
                           const DateTime& now, const Page_Rec* currentPage) {
  std::string out;  // the text before the open reference, values inserted
  out.reserve(text.size());
  bool inside = false;
  size_t start = 0;  // position of the open reference's '['
  auto closeReference = [&](size_t end) {
    // end is text.size() when the text ends inside a reference, so the name then runs to the end.
    const std::string_view name = text.substr(start + 1, end - start - 1);
    std::string value = vars.GetVar(name);
    // Stored values are never empty, so an empty result means the variable is absent and the
    // built-in names are tried.
    if (value.empty()) value = BuiltInVariable(name, now, currentPage);
    if (value.empty() && numeric) value = "0";
    // Checked before appending, so out never grows past the limit; a failure throws ValueTooLong.
    CheckValueLength(out.size() + value.size());
    out += value;
    inside = false;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Example: in "x[a[b]" the second '[' restarts the reference, so out gets "x[a" followed by
    // b's value.
    if (c == '[') {
      // The character before is the text's own inside a reference, else the last one written
      // (which may end an inserted value).
      const bool afterBracket = inside ? text[i - 1] == '[' : !out.empty() && out.back() == '[';
      if (!afterBracket) {
        if (inside) out.append(text.substr(start, i - start));  // the earlier '[' stays as text
        inside = true;
        start = i;
        continue;
      }
    } else if (c == ']' && inside) {
      closeReference(i);
      continue;
    }
    if (!inside) out += c;
  }
  // A reference still open at the end of the text is replaced as if it were closed there.
  if (inside) closeReference(text.size());
  CheckValueLength(out.size());
  // Collapsing runs after substitution, so it also merges brackets that came from inserted values.
  return CollapseBracketRuns(out);
}

std::string SubstituteVarsForDisplay(const VariableStore& vars, std::string_view text,
                                     const DateTime& now, const Page_Rec* currentPage) {
  try {
    return SubstituteVars(vars, text, false, now, currentPage);
  } catch (const ValueTooLong&) {
    return std::string(text);
  }
}

std::string SubstituteVars(std::string_view text, bool numeric, const DateTime& now) {
  return SubstituteVars(Variables(), text, numeric, now, InstalledPages().CurrentPage());
}

}  // namespace folvane
