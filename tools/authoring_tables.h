// The tables of the authoring guide (docs/authoring.md) that the code already holds: the command
// table of the script language and the key table of the publication file. The guide keeps them
// between marker comments, and a test compares them with these texts so that they cannot drift.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace folvane {

// The command table as Markdown: number, name, two-letter code, number of arguments, the
// argument that names the result variable and the argument substituted as a number.
std::string CommandTableMarkdown();

// The key table of the publication file as Markdown, in matching order: key, what it acts on and
// the object types that take it.
std::string KeyTableMarkdown();

struct GeneratedBlock {
  std::string_view Name;  // as in "<!-- generated: NAME -->"
  std::string Text;       // the block's lines, each ending in '\n'
};

// Every generated block of the authoring guide.
std::vector<GeneratedBlock> AuthoringGuideBlocks();

}  // namespace folvane
