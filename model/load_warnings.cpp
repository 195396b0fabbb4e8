/*
 * Collects load warnings so that each cause is reported once. Add folds every repeat of a kind
 * into the first entry of that kind. Has asks whether a kind was seen, and Lines formats each
 * entry for a terminal with the file name, the first line and how many more lines shared the
 * cause.
 */
#include "model/load_warnings.h"

#include <algorithm>

namespace folvane {

void LoadWarnings::Add(LoadWarningKind kind, int line, std::string text) {
  auto same = [kind](const LoadWarning& w) { return w.Kind == kind; };
  // Entries are matched by kind alone, so a later warning of the same kind keeps the first line
  // and text and only raises Count.
  if (auto it = std::find_if(list_.begin(), list_.end(), same); it != list_.end()) {
    ++it->Count;
    return;
  }
  list_.push_back({kind, line, std::move(text), 1});
}

bool LoadWarnings::Has(LoadWarningKind kind) const {
  return std::any_of(list_.begin(), list_.end(),
                     [kind](const LoadWarning& w) { return w.Kind == kind; });
}

std::vector<std::string> LoadWarnings::Lines(const std::string& fileName) const {
  std::vector<std::string> lines;
  for (const LoadWarning& w : list_) {
    std::string line = fileName;
    if (w.Line > 0) line += " line " + std::to_string(w.Line);
    line += ": " + w.Text;
    // Count 3 gives "(2 more lines like it)"; Count 2 gives "(1 more line like it)".
    if (w.Count > 1)
      line += " (" + std::to_string(w.Count - 1) + " more line" + (w.Count > 2 ? "s" : "") +
              " like it)";
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace folvane
