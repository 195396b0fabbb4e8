// Any bytes as a Math expression, an If condition and a text with variable references: each
// must give a result, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "actions/expression.h"
#include "actions/substitution.h"
#include "actions/variables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  if (size == 0) return 0;
  const int decimals = static_cast<int8_t>(data[0]) % 24;  // some beyond 0..18 too
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string value = EvaluateExpression(text, decimals);
  if (value.empty()) __builtin_trap();  // a number or "Error", never nothing

  // "a\nop\nb" as a condition.
  const size_t first = text.find('\n');
  const size_t second = first == std::string_view::npos ? first : text.find('\n', first + 1);
  if (second != std::string_view::npos)
    (void)EvaluateCondition(text.substr(0, first), text.substr(first + 1, second - first - 1),
                            text.substr(second + 1));

  VariableStore vars;
  vars.SetVar("x", "[x]");
  vars.SetVar("a", "1[");
  (void)SubstituteVars(vars, text, decimals & 1, DateTime{}, nullptr);
  return 0;
}
