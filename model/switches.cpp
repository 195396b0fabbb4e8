/*
 * Looks up command-line switches: an argument matches a letter when it starts with '-' or '/' and
 * its second character equals the letter, case aside.
 */
#include "model/publication.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

bool IsSwitch(const std::string& arg, char letter) {
  return arg.size() >= 2 && (arg[0] == '-' || arg[0] == '/') &&
         UpperAnsiChar(arg[1]) == UpperAnsiChar(letter);
}

}  // namespace

bool CommandLineSwitches::Has(char letter) const {
  for (const std::string& arg : args)
    if (IsSwitch(arg, letter)) return true;
  return false;
}

std::string CommandLineSwitches::Value(char letter) const {
  // Scans from the end, so the last repeat of a switch wins.
  for (auto it = args.rbegin(); it != args.rend(); ++it)
    if (IsSwitch(*it, letter)) return UpperAnsi(std::string_view(*it).substr(2));
  return {};
}

}  // namespace folvane
