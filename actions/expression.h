// Arithmetic expressions of the Math command and the comparisons of If and While.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

// The value of the expression in fixed-point notation with decimals digits after the '.' (at most
// 18 significant digits; more than 18 digits before the point gives scientific notation), or
// "Error" after a syntax error, a division by zero or a function or power out of its range.
std::string EvaluateExpression(std::string_view text, int decimals);

// a op b. Operators (searched in op): ">=", "<=", "<>", ">", "<", "="; none found: false.
// Equality compares the texts ignoring letter case; the orderings compare numbers when both
// texts consist of blanks, digits, '+', '-' and '.', otherwise their lengths.
bool EvaluateCondition(std::string_view a, std::string_view op, std::string_view b);

// The real-number conversion used by expressions and conditions ("5", "-1.5", ".5", "2E3", "+4").
// False when the whole text is not such a number.
bool ParseReal(std::string_view text, long double& value);
// value in fixed-point notation as EvaluateExpression gives it; decimals is kept within 0..18.
std::string FormatFixed(long double value, int decimals);

}  // namespace folvane
