/*
 * Checks VariableStore: names lose their brackets and are kept upper-case, setting a value to
 * empty text removes the variable, and the OnChanged and OnStored callbacks fire under the rules
 * traced in NotificationRules. Recorder hooks both callbacks to lists so tests can compare what
 * was reported.
 */
#include <gtest/gtest.h>

#include "actions/variables.h"

namespace folvane {
namespace {

struct Recorder {
  std::vector<std::string> changed;
  std::vector<std::pair<std::string, std::string>> stored;
  void Attach(VariableStore& s) {
    // Both lambdas capture this, so the Recorder must outlive every SetVar on the store it is
    // attached to.
    s.OnChanged = [this](const std::string& n) { changed.push_back(n); };
    s.OnStored = [this](const std::string& n, const std::string& v) { stored.emplace_back(n, v); };
  }
};

TEST(Variables, NamesIgnoreBracketsAndLetterCase) {
  VariableStore s;
  s.SetVar("[Name]", "Ann");
  EXPECT_EQ(s.GetVar("NAME"), "Ann");
  EXPECT_EQ(s.GetVar("na[me]"), "Ann");
  // Snapshot keeps the upper-cased name, not the spelling first given.
  EXPECT_EQ(s.Snapshot()[0].Name, "NAME");
  s.SetVar("[]", "x");  // nothing left of the name: nothing happens
  EXPECT_EQ(s.Count(), 1u);
}

TEST(Variables, NotificationRules) {
  VariableStore s;
  Recorder r;
  r.Attach(s);
  s.SetVar("Score", "1");  // created
  s.SetVar("SCORE", "1");  // same value: nothing
  s.SetVar("score", "2");  // changed
  s.SetVar("Fresh", "");   // new name set to "": notified, nothing stored
  s.SetVar("Score", "");   // removed
  // OnChanged gets the name as passed to SetVar while OnStored gets it upper-cased, and the set
  // with an unchanged value fires neither.
  EXPECT_EQ(r.changed, (std::vector<std::string>{"Score", "score", "Fresh", "Score"}));
  ASSERT_EQ(r.stored.size(), 3u);
  EXPECT_EQ(r.stored[2], (std::pair<std::string, std::string>{"SCORE", ""}));
  EXPECT_EQ(s.Count(), 0u);
}

TEST(Variables, ValuesAreCaseSensitiveAndCleared) {
  VariableStore s;
  Recorder r;
  r.Attach(s);
  s.SetVar("a", "x");
  s.SetVar("a", "X");
  // Values keep their case, so "x" then "X" are two stores.
  EXPECT_EQ(r.stored.size(), 2u);
  s.SetVar("\xe9t\xe9", "1");  // Windows-1252 letters upper-case too
  EXPECT_EQ(s.GetVar("\xc9T\xc9"), "1");
  s.ClearVars();
  EXPECT_EQ(s.GetVar("a"), "");
}

}  // namespace
}  // namespace folvane
