#include "text/anchor_search.h"

#include <algorithm>

#include "store/ansi_text.h"

namespace folvane {

std::optional<int32_t> FindAnchorLine(std::string_view fileName, bool fromDisk,
                                      std::string_view target, Archive* archive) {
  Reader_Rec reader;
  if (!OpenReader(reader, fileName, fromDisk, archive)) return std::nullopt;
  const std::optional<int32_t> line = FindAnchorLine(reader, target);
  CloseReader(reader);
  return line;
}

std::optional<int32_t> FindAnchorLine(Reader_Rec& reader, std::string_view target) {
  if (target.starts_with(':')) target.remove_prefix(1);
  // "^m" closes an anchor: upper-cased on both sides it matches the "^M" written here.
  const std::string wanted = "^M" + UpperAnsi(target) + "^M";
  // Each line is searched behind the end of the line before it, so that an anchor that a line
  // end cuts is found too.
  std::string previous, combined;
  for (int32_t index = 0; ReadNextLine(reader); ++index) {
    std::string line = UpperAnsi(reader.Line);
    combined.assign(previous, previous.size() - std::min(previous.size(), wanted.size()));
    combined += ' ';
    combined += line;
    if (combined.find(wanted) != std::string::npos) return index;
    if (index == INT32_MAX) break;
    previous = std::move(line);
  }
  return std::nullopt;
}

}  // namespace folvane
