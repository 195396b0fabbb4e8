/*
 * Evaluates arithmetic text with a table-driven LR parser and compares values for conditions.
 * Lexer turns the upper-cased text into tokens; Evaluate looks up ActionFor for the top state and
 * the current token, shifts onto a fixed 20-entry stack, or reduces by a kRules entry, with
 * RuleValue and ApplyFunction computing each reduced value and GotoState choosing the next state.
 * A domain error only sets a flag, so the parse still finishes, and any failure ends as "Error" in
 * EvaluateExpression. FormatFixed turns the long double into fixed or scientific text.
 * EvaluateCondition compares upper-cased texts, numerically or by length.
 */
#include "actions/expression.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "store/ansi_text.h"

namespace folvane {

namespace {

// Codes are what ActionFor switches on; tBad gets no Shift or Accept in any state, so an unknown
// character such as '%' always ends in a syntax error.
enum TokenCode : uint8_t {
  tPlus = 0,
  tMinus = 1,
  tTimes = 2,
  tDivide = 3,
  tPower = 4,
  tOpen = 5,
  tClose = 6,
  tNumber = 7,
  tFunction = 9,
  tEnd = 10,
  tBad = 11,
};

// Entry i is function number i+1 for ApplyFunction; SQRT comes before SQR, so in "SQRT(4)" SQRT
// matches first and SQR is then compared with "(4)" and fails.
constexpr const char* kFunctions[] = {"ABS", "ATAN", "COS", "EXP",   "LN",  "ROUND",
                                      "SIN", "SQRT", "SQR", "TRUNC", "FRAC"};
constexpr int kFunctionCount = 11;

struct Token {
  TokenCode code = tEnd;
  // Filled only for tNumber tokens; function only for tFunction tokens.
  long double value = 0;
  int function = 0;  // 1..11
};

// Reads tokens from the front of the upper-cased expression.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  Token Next() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    Token t;
    // Past the end the default token is tEnd, which only state 1 accepts.
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    if ((c >= '0' && c <= '9') || c == '.') return Number();
    // Letters are only upper case because EvaluateExpression upper-cases the text, so "sqrt" works
    // too.
    if (c >= 'A' && c <= 'Z') return Function();
    ++pos_;
    switch (c) {
      case '+':
        t.code = tPlus;
        break;
      case '-':
        t.code = tMinus;
        break;
      case '*':
        t.code = tTimes;
        break;
      case '/':
        t.code = tDivide;
        break;
      case '^':
        t.code = tPower;
        break;
      case '(':
        t.code = tOpen;
        break;
      case ')':
        t.code = tClose;
        break;
      default:
        t.code = tBad;
        break;
    }
    return t;
  }

 private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Digits with at most one '.', then an optional exponent: 'E', a sign, at most 3 digits.
  Token Number() {
    Token t;
    const size_t start = pos_;
    bool dot = false, digit = false;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (IsDigit(c)) {
        digit = true;
      } else if (c == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++pos_;
    }
    if (pos_ < text_.size() && text_[pos_] == 'E') {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
      // "1E1234" reads "1E123" and leaves "4" as a second number token, which the parser rejects.
      for (int n = 0; n < 3 && pos_ < text_.size() && IsDigit(text_[pos_]); ++n) ++pos_;
    }
    t.code = tBad;  // a lone '.'; a number the conversion rejects ("2E", "2E+") fails the same way
    if (!digit) return t;
    std::string number(text_.substr(start, pos_ - start));
    // ".5" is converted as "0.5".
    if (number[0] == '.') number.insert(number.begin(), '0');
    if (ParseReal(number, t.value)) t.code = tNumber;
    return t;
  }

  // The names are tried in table order, each match removed: a run of names is its last name.
  Token Function() {
    Token t;
    for (int i = 0; i < kFunctionCount; ++i) {
      const std::string_view name = kFunctions[i];
      if (text_.substr(pos_, name.size()) == name) {
        pos_ += name.size();
        t.function = i + 1;
      }
    }
    t.code = t.function ? tFunction : tBad;
    return t;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

bool ApplyFunction(int function, long double x, long double& result) {
  // Range test on the argument; the functions below check it before computing.
  auto within = [x](long double limit) { return x >= -limit && x <= limit; };
  switch (function) {
    case 1:
      result = std::fabs(x);
      return true;
    case 2:
      result = std::atan(x);
      return true;
    case 3:
      result = std::cos(x);
      return true;
    case 4:
      if (!within(88)) return false;
      result = std::exp(x);
      return true;
    case 5:
      // Written as !(x > 0) so a NaN argument also fails; LN(0) gives "Error".
      if (!(x > 0)) return false;
      result = std::log(x);
      return true;
    case 6:
      if (!within(1e9L)) return false;
      // nearbyint rounds in the current rounding mode; in the default mode ties go to even, so
      // ROUND(2.5) gives 2.
      result = std::nearbyint(x);
      return true;
    case 7:
      result = std::sin(x);
      return true;
    case 8:
      if (!(x >= 0)) return false;
      result = std::sqrt(x);
      return true;
    case 9:
      if (!within(1e18L)) return false;
      result = x * x;
      return true;
    case 10:
      if (!within(1e9L)) return false;
      result = std::trunc(x);
      return true;
    case 11:
      if (!within(1e9L)) return false;
      // The fraction keeps the sign: FRAC(-2.75) gives -0.75.
      result = x - std::trunc(x);
      return true;
    default:
      return false;
  }
}

// Parser actions: shift to a state, reduce by a rule, accept, or a syntax error.
struct Action {
  enum Kind : uint8_t { Error, Shift, Reduce, Accept } kind = Error;
  uint8_t target = 0;  // the state shifted to, or the rule reduced by
};

Action Shift(int state) {
  return {Action::Shift, static_cast<uint8_t>(state)};
}
Action Reduce(int rule) {
  return {Action::Reduce, static_cast<uint8_t>(rule)};
}

// Grammar: E is E+T, E-T or T; T is T*S, T/S or S; S is F^S or F; F is -G or G; G is H; H is (E),
// a number or a function applied to (E).
Action ActionFor(int state, TokenCode token) {
  switch (state) {
    case 0:
    case 9:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 20:
      if (token == tNumber) return Shift(10);
      if (token == tFunction) return Shift(11);
      if (token == tMinus) return Shift(5);
      if (token == tOpen) return Shift(9);
      return {};
    case 1:
      if (token == tEnd) return {Action::Accept, 0};
      if (token == tPlus) return Shift(12);
      if (token == tMinus) return Shift(13);
      return {};
    case 2:
    case 21:
    case 22:
      if (token == tTimes) return Shift(14);
      if (token == tDivide) return Shift(15);
      // Without a following '*' or '/', state 2 reduces E from T, and states 21 and 22 finish E+T
      // and E-T.
      return Reduce(state == 2 ? 3 : state == 21 ? 1 : 2);
    case 3:
      return Reduce(6);
    case 4:
      // Shifting '^' from F before reducing makes powers right-associative: 2^3^2 is 2^9 = 512.
      return token == tPower ? Shift(16) : Reduce(8);
    // After a unary minus only an operand may follow, so "--2" is a syntax error.
    case 5:
      if (token == tNumber) return Shift(10);
      if (token == tFunction) return Shift(11);
      if (token == tOpen) return Shift(9);
      return {};
    case 6:
      return Reduce(10);
    case 8:
      return Reduce(12);
    case 10:
      return Reduce(15);
    case 11:
      // A function name must be followed directly by '('.
      return token == tOpen ? Shift(20) : Action{};
    case 17:
      return Reduce(9);
    case 19:
    case 28:
      if (token == tPlus) return Shift(12);
      if (token == tMinus) return Shift(13);
      if (token == tClose) return Shift(state == 19 ? 27 : 29);
      return {};
    case 23:
      return Reduce(4);
    case 24:
      return Reduce(5);
    case 25:
      return Reduce(7);
    case 27:
      return Reduce(14);
    case 29:
      return Reduce(16);
    default:
      return {};  // 7, 18 and 26 cannot be reached
  }
}

enum Symbol { symE, symT, symS, symF, symG, symH };

// Indexed by rule number: the stack entries popped and the symbol reduced to; rules 0, 11 and 13
// are never produced by ActionFor.
constexpr struct {
  uint8_t pops;
  Symbol left;
} kRules[17] = {
    {0, symE}, {3, symE}, {3, symE}, {1, symE}, {3, symT}, {3, symT},
    {1, symT}, {3, symS}, {1, symS}, {2, symF}, {1, symF}, {0, symG},
    {1, symG}, {0, symH}, {3, symH}, {1, symH}, {4, symH},
};

// The state after reducing to symbol with from on top; -1 where the table has no entry.
int GotoState(Symbol symbol, int from) {
  // States where an operand may begin: the start, after '(', after a function's '(', and after
  // each binary operator.
  const bool operandStart = from == 0 || from == 9 || from == 20 || (from >= 12 && from <= 16);
  switch (symbol) {
    case symE:
      return from == 0 ? 1 : from == 9 ? 19 : from == 20 ? 28 : -1;
    case symT:
      if (from == 0 || from == 9 || from == 20) return 2;
      return from == 12 ? 21 : from == 13 ? 22 : -1;
    case symS:
      if (from == 0 || from == 9 || from == 12 || from == 13 || from == 20) return 3;
      return from == 14 ? 23 : from == 15 ? 24 : from == 16 ? 25 : -1;
    case symF:
      return operandStart ? 4 : -1;
    case symG:
      return operandStart ? 6 : from == 5 ? 17 : -1;
    case symH:
      return operandStart || from == 5 ? 8 : -1;
  }
  return -1;
}

// The bottom entry counts, so a shift onto 20 entries, as deep parentheses or long power chains
// need, is a syntax error.
constexpr int kStackSize = 20;

struct StackEntry {
  uint8_t state;
  long double value;
  int function;
};

// Computes a rule's value from its right-hand side; false on a domain error.
bool RuleValue(int rule, const StackEntry* rhs, long double& value) {
  switch (rule) {
    case 1:
      value = rhs[0].value + rhs[2].value;
      return true;
    case 2:
      value = rhs[0].value - rhs[2].value;
      return true;
    case 4:
      value = rhs[0].value * rhs[2].value;
      return true;
    case 5:
      if (rhs[2].value == 0) return false;
      value = rhs[0].value / rhs[2].value;
      return true;
    case 7: {
      const long double left = rhs[0].value, right = rhs[2].value;
      // A left side of 0 or below fails, so (-2)^2, which -2^2 parses as, gives "Error".
      if (!(left > 0)) return false;
      const long double exponent = right * std::log(left);
      // exp(right*log(left)); 2^3 computes exp(3*log 2), which is 8.
      if (!(exponent >= -88 && exponent <= 88)) return false;
      value = std::exp(exponent);
      return true;
    }
    case 9:
      value = -rhs[1].value;
      return true;
    case 14:
      value = rhs[1].value;
      return true;
    case 16:
      // rhs[0] is the function token's entry, carrying its number from the shift.
      return ApplyFunction(rhs[0].function, rhs[2].value, value);
    default:
      value = rhs[0].value;
      return true;  // 3, 6, 8, 10, 12, 15: the value passes on
  }
}

// Parses the upper-cased text; false after any error.
bool Evaluate(std::string_view text, long double& result) {
  Lexer lexer(text);
  StackEntry stack[kStackSize];
  int count = 1;
  // State 0 at the bottom; reductions never pop it because every popped count is matched by
  // earlier shifts.
  stack[0] = {0, 0, 0};
  bool failed = false;
  Token token = lexer.Next();
  for (;;) {
    const Action action = ActionFor(stack[count - 1].state, token.code);
    switch (action.kind) {
      case Action::Error:
        return false;
      case Action::Accept:
        result = stack[count - 1].value;
        return !failed;
      case Action::Shift:
        if (count == kStackSize) return false;
        stack[count++] = {action.target, token.value, token.function};
        token = lexer.Next();
        break;
      case Action::Reduce: {
        const int rule = action.target;
        const int pops = kRules[rule].pops;
        long double value = 0;
        if (!RuleValue(rule, &stack[count - pops], value)) {
          // With value 0 the rest of the expression is still checked; "1/0+" is a syntax error,
          // "1/0" a domain error, and both give "Error".
          failed = true;  // the parse goes on; the result is "Error"
          value = 0;
        }
        count -= pops;
        // The state now on top, after the pops, decides where the reduced symbol goes.
        const int next = GotoState(kRules[rule].left, stack[count - 1].state);
        if (next < 0) return false;
        stack[count++] = {static_cast<uint8_t>(next), value, 0};
        break;
      }
    }
  }
}

bool IsNumericText(std::string_view text) {
  for (char c : text)
    if (!(c == ' ' || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) return false;
  return true;
}

long double NumberOrZero(std::string_view text) {
  long double value = 0;
  // Blanks are removed first; numeric-looking text that is not one number, such as "1-2", becomes
  // 0.
  return ParseReal(RemoveSpaces(text), value) ? value : 0;
}

}  // namespace

bool ParseReal(std::string_view text, long double& value) {
  // from_chars takes no leading '+', so one is dropped; "++4" and "+-4" are refused.
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return false;
  }
  if (text.empty()) return false;
  // Only decimal notation: from_chars would also read "inf", "nan" and hexadecimal digits.
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      return false;
  long double parsed = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

std::string FormatFixed(long double value, int decimals) {
  // Infinity and NaN give "Error".
  if (!std::isfinite(value)) return "Error";
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  const bool negative = value < 0;
  // 18 significant digits: d.ddddddddddddddddde±x
  char buf[64];
  const auto [end, ec] =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 17);
  if (ec != std::errc()) return "Error";
  std::string digits;
  const char* p = buf;
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = 0;
  if (p < end) std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, exponent);
  // Zero prints with exponent 0 whatever to_chars wrote.
  if (digits == std::string(digits.size(), '0')) exponent = 0;

  // Example: 1.5e20 with 2 decimals keeps "15" after dropping zeros and gives "1.5E20"; with 4
  // decimals the exponent is padded to "1.5E0020".
  if (exponent + 1 > 18) {
    // Too many digits before the point: d.dddE<exponent>, trailing zeros dropped.
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::string exp = std::to_string(exponent);
    const int minDigits = decimals > 4 ? 4 : decimals;
    if (static_cast<int>(exp.size()) < minDigits) exp.insert(0, minDigits - exp.size(), '0');
    return out + "E" + exp;
  }

  // Keep the digits down to 10^-decimals, rounding half away from zero.
  const int keep = exponent + 1 + decimals;
  std::string kept;  // the value times 10^decimals, as decimal digits
  if (keep >= static_cast<int>(digits.size())) {
    kept = digits + std::string(keep - digits.size(), '0');
  } else if (keep >= 0) {
    kept = digits.substr(0, keep);
    if (digits[keep] >= '5') {
      int i = keep - 1;
      // Carries through nines: 9.995 with 2 decimals becomes "1000", printed "10.00".
      for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
      if (i >= 0)
        ++kept[i];
      else
        kept.insert(kept.begin(), '1');
    }
  }
  size_t first = kept.find_first_not_of('0');
  kept = first == std::string::npos ? "" : kept.substr(first);
  const bool zero = kept.empty();
  if (kept.size() < static_cast<size_t>(decimals) + 1)
    kept.insert(0, decimals + 1 - kept.size(), '0');
  if (decimals > 0) kept.insert(kept.size() - decimals, ".");
  // A value that rounds to zero prints without a minus sign.
  return negative && !zero ? "-" + kept : kept;
}

std::string EvaluateExpression(std::string_view text, int decimals) {
  long double value = 0;
  if (!Evaluate(UpperAnsi(text), value)) return "Error";
  return FormatFixed(value, decimals);
}

bool EvaluateCondition(std::string_view a, std::string_view op, std::string_view b) {
  const std::string ua = UpperAnsi(a), ub = UpperAnsi(b);
  // Two-character operators are tested first, so ">=" is not taken as '>' or '='.
  enum { None, GE, LE, NE, GT, LT, EQ } test = None;
  if (op.find(">=") != std::string_view::npos)
    test = GE;
  else if (op.find("<=") != std::string_view::npos)
    test = LE;
  else if (op.find("<>") != std::string_view::npos)
    test = NE;
  else if (op.find('>') != std::string_view::npos)
    test = GT;
  else if (op.find('<') != std::string_view::npos)
    test = LT;
  else if (op.find('=') != std::string_view::npos)
    test = EQ;
  if (test == None) return false;
  // Equality compares text, not numbers: "1.0" = "1" is false, "abc" = "ABC" is true.
  if (test == EQ) return ua == ub;
  if (test == NE) return ua != ub;
  long double x, y;
  if (IsNumericText(ua) && IsNumericText(ub)) {
    x = NumberOrZero(ua);
    y = NumberOrZero(ub);
  } else {
    // Non-numeric texts compare by length: "ABC" > "Z" is true because 3 > 1.
    x = static_cast<long double>(ua.size());
    y = static_cast<long double>(ub.size());
  }
  switch (test) {
    case GE:
      return x >= y;
    case LE:
      return x <= y;
    case GT:
      return x > y;
    default:
      return x < y;
  }
}

}  // namespace folvane
