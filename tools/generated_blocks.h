// Blocks of a Markdown page that a program writes: the lines between "<!-- generated: NAME -->"
// and the next "<!-- end generated -->", each marker on a line of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// The names of the page's generated blocks, in page order.
std::vector<std::string> GeneratedBlockNames(std::string_view page);

// The lines of block NAME (each ending in '\n'); none when the page lacks the block or its end.
std::optional<std::string> GeneratedBlockText(std::string_view page, std::string_view name);

// Puts text in place of block NAME's lines; false (page unchanged) when there is no such block.
bool ReplaceGeneratedBlock(std::string& page, std::string_view name, std::string_view text);

// The page without its generated blocks (markers included): the hand-written part.
std::string WithoutGeneratedBlocks(std::string_view page);

}  // namespace folvane
