// The publication's named text variables.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// One variable: the name is stored upper-cased without '[' and ']'; the value is never empty.
struct VarRec {
  std::string Name;
  std::string Value;
};

class VariableStore {
 public:
  // The value of the variable (brackets removed, name upper-cased), or "".
  std::string GetVar(std::string_view name) const;
  const std::string* Find(std::string_view name) const;
  // An empty value removes the variable; an equal value changes nothing and notifies nobody.
  // Otherwise the change notification is called with the name (brackets removed, letter case
  // as given) — also when a new name is set to "" and nothing is stored.
  void SetVar(std::string_view name, std::string_view value);
  void ClearVars();
  // Every variable, sorted by name.
  std::vector<VarRec> Snapshot() const;
  size_t Count() const { return vars_.size(); }

  // Called after every change (see SetVar).
  std::function<void(const std::string& name)> OnChanged;
  // Called when a stored value really changed: the new value ("" when removed).
  std::function<void(const std::string& storedName, const std::string& value)> OnStored;

 private:
  std::map<std::string, std::string, std::less<>> vars_;
};

// The process's variables.
VariableStore& Variables();
inline std::string GetVar(std::string_view name) {
  return Variables().GetVar(name);
}
inline void SetVar(std::string_view name, std::string_view value) {
  Variables().SetVar(name, value);
}
inline void ClearVars() {
  Variables().ClearVars();
}

// The name as stored: brackets removed, upper-cased.
std::string VariableKey(std::string_view name);

}  // namespace folvane
