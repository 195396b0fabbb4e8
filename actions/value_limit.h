// The longest text a variable or a command's result may hold. Publications keep names, answers,
// scores and short texts in variables; a script that keeps doubling a value would otherwise take
// all the memory there is. Exceeding the limit is reported as running out of memory.
#pragma once

#include <cstddef>
#include <new>

namespace folvane {

constexpr size_t kMaxValueLength = size_t{16} * 1024 * 1024;  // 16 MB

class ValueTooLong : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "a value longer than 16 MB"; }
};

// Throws ValueTooLong when a value of this length would pass the limit.
inline void CheckValueLength(size_t length) {
  if (length > kMaxValueLength) throw ValueTooLong();
}

}  // namespace folvane
