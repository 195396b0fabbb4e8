#include <gtest/gtest.h>

#include "actions/expression.h"

namespace folvane {
namespace {

struct ExprCase {
  const char* text;
  int decimals;
  const char* result;
};

TEST(Expression, Values) {
  const ExprCase cases[] = {
      {"1+2*3", 0, "7"},
      {"(1+2)*3", 2, "9.00"},
      {"10/4", 1, "2.5"},
      {"round(2.5)", 0, "2"},  // halves go to the even neighbour
      {"ROUND(3.5)", 0, "4"},
      {"ROUND(-2.5)", 0, "-2"},
      {"TRUNC(-2.7)", 0, "-2"},
      {"FRAC(-2.75)", 2, "-0.75"},
      {"2E3", 0, "2000"},
      {"2e-1", 1, "0.2"},
      {".5", 1, "0.5"},
      {"5.", 0, "5"},
      {"2^-2", 2, "0.25"},
      {"3*-2", 0, "-6"},
      {"2^3^2", 0, "512"},  // right-associative
      {"10-2-3", 0, "5"},   // left-associative
      {"-3+5", 0, "2"},
      {" 1 + 1 ", 0, "2"},
      {"ABS(-3)", 0, "3"},
      {"abs(-3)", 0, "3"},
      {"SQRT(16)", 0, "4"},
      {"SQR(3)", 0, "9"},
      {"EXP(0)", 0, "1"},
      {"LN(1)", 0, "0"},
      {"COS(0)+SIN(0)", 0, "1"},
      {"ATAN(1)*4", 5, "3.14159"},
      {"ABSCOS(0)", 0, "1"},  // a run of names counts as its last name
      {"2/3", 4, "0.6667"},
      {"-2/3", 2, "-0.67"},
      {"0.004", 2, "0.00"},
      {"-0.004", 2, "0.00"},  // no sign on a result that rounds to zero
      {"0.005", 2, "0.01"},
      {"9.999", 2, "10.00"},
      {"1/3", 18, "0.333333333333333333"},
      {"1/3", 25, "0.333333333333333333"},  // at most 18 decimals
      {"7", -3, "7"},
      {"123456789012345678", 0, "123456789012345678"},
      {"1E18", 0, "1E18"},  // 19 digits before the point: scientific
      {"-1.5E20", 0, "-1.5E20"},
      {"1E999*1E999*1E999*1E999*1E999", 0, "Error"},  // beyond the real range
  };
  for (const ExprCase& c : cases)
    EXPECT_EQ(EvaluateExpression(c.text, c.decimals), c.result) << c.text;
}

TEST(Expression, Errors) {
  const char* errors[] = {
      "1/0",
      "SQRT(-1)",
      "LN(0)",
      "0^2",
      "EXP(89)",
      "EXP(-89)",
      ".",
      "",
      "1.2.3",
      "x+1",
      "-2^2",
      "--2",
      "SQRT 4",
      "SQRT",
      "(1",
      "1)",
      "()",
      "1+",
      "*1",
      "2E",
      "2E+",
      "2E-",
      "2EXP(1)",
      "2E1234",
      "1 2",
      "ROUND(1E10)",
      "SQR(2E18)",
      "TRUNC(-1E10)",
      "FRAC(2E9)",
      "2^1000",
      "1$",
      "\xe9",
      "(1/0)+SQRT(4)",
  };
  for (const char* text : errors) EXPECT_EQ(EvaluateExpression(text, 0), "Error") << text;
}

TEST(Expression, TwentyEntryStack) {
  auto nested = [](int pairs) {
    return std::string(static_cast<size_t>(pairs), '(') + "5" +
           std::string(static_cast<size_t>(pairs), ')');
  };
  EXPECT_EQ(EvaluateExpression(nested(17), 0), "5");
  EXPECT_EQ(EvaluateExpression(nested(18), 0), "Error");
  EXPECT_EQ(EvaluateExpression(nested(5000), 0), "Error");
  // Long flat expressions reduce as they go and never fill the stack.
  std::string sum = "1";
  for (int i = 0; i < 5000; ++i) sum += "+1";
  EXPECT_EQ(sum.size(), 10001u);
  EXPECT_EQ(EvaluateExpression(sum, 0), "5001");
  // Right-associative powers keep their operands on the stack.
  std::string powers = "1";
  for (int i = 0; i < 9; ++i) powers += "^1";
  EXPECT_EQ(EvaluateExpression(powers, 0), "1");
  EXPECT_EQ(EvaluateExpression(powers + "^1", 0), "Error");
  EXPECT_EQ(EvaluateExpression(std::string(10000, '9'), 0), "Error");  // "99999..." is one number
}

TEST(Condition, Examples) {
  struct Case {
    const char *a, *op, *b;
    bool result;
  };
  const Case cases[] = {
      {"5", "<", "10", true},     // numbers
      {"abc", "<", "de", false},  // lengths
      {"Yes", "=", "YES", true}, {"10", ">", "9", true},   {"10", ">", "9a", false},
      {"abc", "=", "ABC", true}, {"1", "<>", "01", true},  {"5", "=", "5.0", false},
      {"1", "=<", "2", true},  // contains "<"
      {"1", "~", "1", false},    {"2", " >= ", "2", true}, {"2", "<=", "1", false},
      {"", "<", "1", true},       // empty counts as 0
      {"1-2", "<", "1", true},    // not a number: 0
      {" 1 0 ", ">", "9", true},  // blanks removed
      {"+3", ">", "2", true},    {"-3", "<", "-2", true},  {"x", "<>", "", true},
      {"", "=", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EvaluateCondition(c.a, c.op, c.b), c.result) << c.a << c.op << c.b;
}

TEST(Condition, OperatorSearchOrder) {
  // ">=" is found before "<=", "<>", ">" and "<" wherever it stands in the text.
  EXPECT_TRUE(EvaluateCondition("3", "<>=", "3"));
  EXPECT_FALSE(EvaluateCondition("3", "<>", "3"));
  EXPECT_TRUE(EvaluateCondition("3", "=>", "2"));
}

}  // namespace
}  // namespace folvane
