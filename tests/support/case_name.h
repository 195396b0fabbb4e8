// Names of parameterised test cases made from what the cases are, so that a failure names its
// case: "ScreenWidth=$1f" gives ScreenWidth_1f. Each run of characters other than letters and
// digits becomes one '_'; a case whose name an earlier case already has gets its position added
// ("ScreenWidth=" and "ScreenWidth=$" give ScreenWidth and ScreenWidth_case7).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace folvane::testing {

inline std::string CaseName(std::string_view text) {
  std::string name;
  bool gap = false;
  for (char ch : text) {
    const bool word =
        (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (!word) {
      gap = true;
      continue;
    }
    if (gap && !name.empty()) name += '_';
    gap = false;
    name += ch;
  }
  return name.empty() ? "Empty" : name;
}

// The name of cases[index], described by describe(case).
template <typename Case, std::size_t N, typename Describe>
std::string NameOfCase(const Case (&cases)[N], std::size_t index, Describe describe) {
  const std::string name = CaseName(describe(cases[index]));
  for (std::size_t i = 0; i < index; ++i) {
    if (CaseName(describe(cases[i])) == name) return name + "_case" + std::to_string(index);
  }
  return name;
}

}  // namespace folvane::testing
