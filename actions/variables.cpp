/*
 * Keeps text variables in a sorted map keyed by the name with brackets removed and upper-cased, so
 * lookups ignore case and brackets. SetVar never stores an empty value: setting one removes the
 * variable. A real change is reported to OnStored with the key, and OnChanged gets the
 * bracket-free name as given.
 */
#include "actions/variables.h"

#include "store/ansi_text.h"

namespace folvane {

namespace {
std::string WithoutBrackets(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name)
    if (c != '[' && c != ']') out += c;
  return out;
}
}  // namespace

std::string VariableKey(std::string_view name) {
  return UpperAnsi(WithoutBrackets(name));
}

const std::string* VariableStore::Find(std::string_view name) const {
  auto it = vars_.find(VariableKey(name));
  return it == vars_.end() ? nullptr : &it->second;
}

std::string VariableStore::GetVar(std::string_view name) const {
  const std::string* value = Find(name);
  return value ? *value : std::string();
}

void VariableStore::SetVar(std::string_view name, std::string_view value) {
  std::string bare = WithoutBrackets(name);
  // A name made only of brackets is ignored, with no notification.
  if (bare.empty()) return;
  std::string key = UpperAnsi(bare);
  auto it = vars_.find(key);
  bool stored = false;
  if (it != vars_.end()) {
    if (value.empty()) {
      vars_.erase(it);
      stored = true;
    } else if (it->second == value) {
      // An equal value returns before either notification.
      return;
    } else {
      it->second.assign(value);
      stored = true;
    }
  } else if (!value.empty()) {
    vars_.emplace(key, std::string(value));
    stored = true;
  }
  if (stored && OnStored) OnStored(key, std::string(value));
  // Also reached when an absent name is set to "": nothing is stored, but OnChanged still runs.
  if (OnChanged) OnChanged(bare);
}

void VariableStore::ClearVars() {
  vars_.clear();
}

std::vector<VarRec> VariableStore::Snapshot() const {
  std::vector<VarRec> out;
  out.reserve(vars_.size());
  // Map order makes the snapshot sorted by key.
  for (const auto& [name, value] : vars_) out.push_back({name, value});
  return out;
}

VariableStore& Variables() {
  // Function-local static: created on first use and shared by the whole process.
  static VariableStore store;
  return store;
}

}  // namespace folvane
