/*
 * Scans the text once, gathering characters into the current argument and acting on separators,
 * quotes and runs of backslashes.
 */
#include "store/command_line.h"

namespace folvane {

std::vector<std::string> SplitCommandLine(std::string_view text) {
  std::vector<std::string> args;
  std::string current;
  bool inArgument = false;  // an argument has begun (a quoted empty one counts)
  bool quoted = false;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      // Runs of separators give no empty arguments: only an argument that has begun is stored.
      if (inArgument) args.push_back(std::move(current));
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    inArgument = true;
    if (c == '\\') {
      // Counts the whole run first: before a quote, 3 backslashes give 1 backslash and a literal
      // quote, while 2 give 1 backslash and the quote then toggles quoting.
      size_t run = 0;
      while (i < text.size() && text[i] == '\\') ++run, ++i;
      if (i < text.size() && text[i] == '"') {
        current.append(run / 2, '\\');
        if (run % 2 == 1) {
          current += '"';
          ++i;
        }
        // An even run leaves the quote to be read as a delimiter.
      } else {
        current.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < text.size() && text[i + 1] == '"') {
        current += '"';
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    current += c;
    ++i;
  }
  // A quote left open at the end is closed here, and "" alone yields one empty argument because
  // inArgument was set.
  if (inArgument) args.push_back(std::move(current));
  return args;
}

}  // namespace folvane
