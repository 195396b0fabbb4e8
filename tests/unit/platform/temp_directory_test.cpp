/*
 * Checks TempDirectory's order of choice: a TEMP variable spelt in any letter case, then TMPDIR,
 * each taken only if its directory exists, and otherwise the program directory passed in, with
 * trailing slashes dropped. ScopedEnv sets each variable for one case and puts the old value back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/system_facts.h"

namespace folvane {
namespace {

// Sets an environment variable for a scope (unset when value is empty) and restores it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into old_ before setenv or unsetenv can change the environment under
    // the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value.empty()) {
      unsetenv(name);
    } else {
      setenv(name, value.c_str(), 1);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(TempDirectory, TempInAnyCaseThenTmpdirThenTheProgramDirectory) {
  const std::string temp = ::testing::TempDir() + "folvane_temp_dir_test";
  const std::string tmpdir = temp + "/tmpdir";
  std::filesystem::create_directories(tmpdir);
  const std::string missing = temp + "/missing";
  struct Case {
    const char* name;
    const char* tempName;  // TEMP as the environment spells it
    std::string tempValue, tmpdirValue;
    std::string expected;
  };
  const Case cases[] = {
      {"TEMP", "TEMP", temp, tmpdir, temp},
      {"Temp in another case, trailing slash", "Temp", temp + "/", tmpdir, temp},
      {"TEMP missing: TMPDIR", "TEMP", missing, tmpdir + "/", tmpdir},
      {"neither exists", "TEMP", missing, missing, "/opt/prog"},
      {"neither set", "TEMP", "", "", "/opt/prog"},
  };
  // All three spellings of TEMP are cleared first, so a value inherited from the test run cannot
  // win over a case.
  ScopedEnv noTemp("TEMP", ""), noTemp2("Temp", ""), noTemp3("temp", "");
  for (const Case& c : cases) {
    // Destroyed at the end of each pass, so one case's variables never leak into the next.
    ScopedEnv tempVar(c.tempName, c.tempValue), tmpdirVar("TMPDIR", c.tmpdirValue);
    EXPECT_EQ(TempDirectory("/opt/prog/"), c.expected) << c.name;
  }
  std::filesystem::remove_all(temp);
}

}  // namespace
}  // namespace folvane
