// A value past the value limit stops the scripts with the memory message; the next script runs.
#include <gtest/gtest.h>

#include "actions/value_limit.h"
#include "interpreter_fixture.h"

namespace folvane {
namespace {

class ValueLimit : public InterpreterTest {
 protected:
  ValueLimit() { vars.SetVar("BIG", std::string(kMaxValueLength / 2 + 1, 'x')); }
};

TEST_F(ValueLimit, StopsEveryScriptThatWouldPassIt) {
  const char* scripts[] = {
      // A value that keeps doubling.
      "SetVar \"A\" \"0123456789\"|While \"1\" \"=\" \"1\"|SetVar \"A\" \"[A][A]\"|EndWhile|"
      "SetVar \"NEVER\" \"1\"",
      // A string command's result.
      "StrIns \"[BIG]\" \"[BIG]\" \"1\" \"R\"|SetVar \"NEVER\" \"1\"",
      // A condition's argument.
      "If \"[BIG][BIG]\" \"=\" \"x\"|EndIf|SetVar \"NEVER\" \"1\"",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    ui.dialogs.clear();
    Run(script);
    EXPECT_EQ(LastError(), "Not enough memory!");
    EXPECT_EQ(vars.GetVar("NEVER"), "");
    EXPECT_EQ(vars.GetVar("R"), "");
    EXPECT_LE(vars.GetVar("A").size(), kMaxValueLength);
    // The player goes on: the next script runs.
    Run("SetVar \"AFTER\" \"yes\"");
    EXPECT_EQ(vars.GetVar("AFTER"), "yes");
    vars.SetVar("AFTER", "");
  }
}

}  // namespace
}  // namespace folvane
