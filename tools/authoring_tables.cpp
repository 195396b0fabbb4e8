/*
 * Renders the command table and the key table as Markdown text, one row per entry, and pairs them
 * with their block names for AuthoringGuideBlocks. Rows come from CommandAt and KeyDefinition for
 * ids 1 up to the table counts. Small helpers turn argument numbers, scopes and object-type
 * bitmasks into cell text.
 */
#include "tools/authoring_tables.h"

#include <iterator>

#include "actions/command_table.h"
#include "model/key_table.h"

namespace folvane {

namespace {

// Type names as the guide uses them; types without a name are never limited to by a key.
constexpr std::string_view kTypeNames[] = {
    "", "", "text window", "button", "picture", "rectangle", "ellipse", "line", "text"};
// Types numbered at or past this count are shown by number alone.
constexpr int kNamedTypes = static_cast<int>(std::size(kTypeNames));

std::string ArgumentNumber(int n) {
  // 0 means there is no such argument, and it shows as a dash.
  return n == 0 ? "—" : std::to_string(n);
}

std::string ScopeText(KeyScope scope) {
  switch (scope) {
    case KeyScope::Setting:
      return "publication";
    case KeyScope::Page:
      return "current page";
    case KeyScope::Object:
      return "last object";
    case KeyScope::Ignored:
      return "ignored";
  }
  // Reached only by a value outside the four cases.
  return "";
}

std::string TypesText(const KeyDef& key) {
  if (key.Scope != KeyScope::Object) return "—";
  if (key.ObjectTypes == kAnyObjectType) return "all";
  std::string text;
  // Each set bit of the 32-bit mask is one type number. Example: mask 12 (bits 2 and 3) gives "2
  // text window, 3 button". Types 0 and 1 have empty names, so they show as numbers.
  for (int type = 0; type < 32; ++type) {
    if (!((key.ObjectTypes >> type) & 1u)) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(type);
    if (type < kNamedTypes && !kTypeNames[type].empty())
      text += " " + std::string(kTypeNames[type]);
  }
  return text;
}

}  // namespace

std::string CommandTableMarkdown() {
  std::string md =
      "| # | command | code | arguments | result variable in argument | numeric argument |\n"
      "|---|---|---|---|---|---|\n";
  // Commands are numbered from 1 to kCommandCount inclusive.
  for (int k = 1; k <= kCommandCount; ++k) {
    const CommandEntry& e = CommandAt(k);
    md += "| " + std::to_string(k) + " | `" + e.Name + "` | `" + e.Code + "` | " +
          std::to_string(e.Args) + " | " + ArgumentNumber(e.NameArg) + " | " +
          ArgumentNumber(e.NumericArg) + " |\n";
  }
  return md;
}

std::string KeyTableMarkdown() {
  std::string md =
      "| # | key | acts on | object types |\n"
      "|---|---|---|---|\n";
  for (int id = 1; id <= kPubKeyCount; ++id) {
    const KeyDef& key = KeyDefinition(static_cast<PubKey>(id));
    md += "| " + std::to_string(id) + " | `" + std::string(key.Text) + "` | " +
          ScopeText(key.Scope) + " | " + TypesText(key) + " |\n";
  }
  return md;
}

std::vector<GeneratedBlock> AuthoringGuideBlocks() {
  return {{"commands", CommandTableMarkdown()}, {"keys", KeyTableMarkdown()}};
}

}  // namespace folvane
