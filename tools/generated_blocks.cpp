/*
 * Finds marker-delimited blocks by scanning forward with NextBlock. Every public function drives
 * it in a loop that restarts just past the previous block's end marker, so blocks never overlap
 * and a begin marker inside a block's text is not taken as a new block. BlockSpan holds the four
 * offsets that extraction, replacement and removal slice by.
 */
#include "tools/generated_blocks.h"

namespace folvane {

namespace {

constexpr std::string_view kBeginPrefix = "<!-- generated: ";
constexpr std::string_view kBeginSuffix = " -->\n";
constexpr std::string_view kEnd = "<!-- end generated -->\n";

struct BlockSpan {
  size_t Begin;      // the start of the begin marker
  size_t TextBegin;  // the first line after it
  size_t TextEnd;    // the start of the end marker
  size_t End;        // just after the end marker
};

bool StartsLine(std::string_view page, size_t pos) {
  return pos == 0 || page[pos - 1] == '\n';
}

// The next block whose begin marker starts a line at or after from; name is set to its name.
std::optional<BlockSpan> NextBlock(std::string_view page, size_t from, std::string& name) {
  for (size_t pos = page.find(kBeginPrefix, from); pos != std::string_view::npos;
       pos = page.find(kBeginPrefix, pos + 1)) {
    if (!StartsLine(page, pos)) continue;
    const size_t nameBegin = pos + kBeginPrefix.size();
    const size_t suffix = page.find(kBeginSuffix, nameBegin);
    const size_t lineEnd = page.find('\n', nameBegin);
    // The suffix must end exactly at the line's newline (suffix plus 4 is its '\n'), so "<!--
    // generated: A --> x" is skipped and a name never spans lines.
    if (suffix == std::string_view::npos || suffix + kBeginSuffix.size() - 1 != lineEnd) continue;
    size_t end = page.find(kEnd, lineEnd + 1);
    while (end != std::string_view::npos && !StartsLine(page, end)) end = page.find(kEnd, end + 1);
    if (end == std::string_view::npos) return std::nullopt;
    name.assign(page.substr(nameBegin, suffix - nameBegin));
    return BlockSpan{pos, lineEnd + 1, end, end + kEnd.size()};
  }
  return std::nullopt;
}

std::optional<BlockSpan> FindBlock(std::string_view page, std::string_view wanted) {
  std::string name;
  // When several blocks share a name, the first in the page is used.
  for (auto span = NextBlock(page, 0, name); span; span = NextBlock(page, span->End, name))
    if (name == wanted) return span;
  return std::nullopt;
}

}  // namespace

std::vector<std::string> GeneratedBlockNames(std::string_view page) {
  std::vector<std::string> names;
  std::string name;
  for (auto span = NextBlock(page, 0, name); span; span = NextBlock(page, span->End, name))
    names.push_back(name);
  return names;
}

std::optional<std::string> GeneratedBlockText(std::string_view page, std::string_view name) {
  const auto span = FindBlock(page, name);
  if (!span) return std::nullopt;
  return std::string(page.substr(span->TextBegin, span->TextEnd - span->TextBegin));
}

bool ReplaceGeneratedBlock(std::string& page, std::string_view name, std::string_view text) {
  const auto span = FindBlock(page, name);
  if (!span) return false;
  // Only the lines between the markers change, so the block can be found again. If text does not
  // end in '\n', the end marker no longer starts a line and later searches miss the block.
  page.replace(span->TextBegin, span->TextEnd - span->TextBegin, text);
  return true;
}

std::string WithoutGeneratedBlocks(std::string_view page) {
  std::string out;
  std::string name;
  size_t kept = 0;
  for (auto span = NextBlock(page, 0, name); span; span = NextBlock(page, span->End, name)) {
    // Copies what lies between the previous block's end and this block's begin marker.
    out.append(page.substr(kept, span->Begin - kept));
    kept = span->End;
  }
  out.append(page.substr(kept));
  return out;
}

}  // namespace folvane
