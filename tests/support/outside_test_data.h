// Test data made by other people's programs, kept outside the repository: the folder named by
// the environment variable FOLVANE_TESTDATA, else shared/testdata beside the checkout. Tests
// that read it start with FOLVANE_NEED_OUTSIDE_TEST_DATA(): without the data they are skipped
// with one line that says what is missing, or fail when FOLVANE_REQUIRE_TESTDATA is set (as
// the continuous integration does where it has the data).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace folvane::testing {

inline std::string OutsideTestDataDir() {
  const char* named = std::getenv("FOLVANE_TESTDATA");
  if (named && *named) return named;
  return std::filesystem::path(FOLVANE_TESTDATA_DIR).lexically_normal().string();
}

// Empty when the data is there, else the line that says what is missing.
inline std::string MissingOutsideTestData() {
  const std::string dir = OutsideTestDataDir();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return {};
  const char* named = std::getenv("FOLVANE_TESTDATA");
  if (named && *named)
    return "outside test data not found at " + dir + " (named by FOLVANE_TESTDATA)";
  return "outside test data not found: set FOLVANE_TESTDATA or place it at " + dir;
}

inline bool OutsideTestDataRequired() {
  const char* required = std::getenv("FOLVANE_REQUIRE_TESTDATA");
  return required && *required && std::string(required) != "0";
}

}  // namespace folvane::testing

#define FOLVANE_NEED_OUTSIDE_TEST_DATA()                                                       \
  do {                                                                                         \
    const std::string folvane_missing_data = ::folvane::testing::MissingOutsideTestData();     \
    if (!folvane_missing_data.empty()) {                                                       \
      if (::folvane::testing::OutsideTestDataRequired()) GTEST_FAIL() << folvane_missing_data; \
      GTEST_SKIP() << folvane_missing_data;                                                    \
    }                                                                                          \
  } while (false)
