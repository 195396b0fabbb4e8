#include "actions/command_table.h"

#include <cassert>

#include "store/ansi_text.h"

namespace folvane {

namespace {
// Index 0 is a placeholder so that entries are numbered as in the table.
constexpr CommandEntry kCommands[kCommandCount + 1] = {
    {"", "", "", 0, 0, 0},
    {"AlertBox", "AB", "B", 2, 0, 0},
    {"Balloon", "BA", "B", 1, 0, 0},
    {"CloseWindow", "CW", "B", 1, 0, 0},
    {"Delay", "DE", "B", 1, 0, 0},
    {"DOSCommand", "DC", "B", 2, 0, 0},
    {"Exit", "EX", "B", 2, 0, 0},
    {"FileCopy", "FC", "A", 2, 0, 0},
    {"FileDelLine", "FD", "A", 2, 0, 0},
    {"FileErase", "FE", "A", 1, 0, 0},
    {"FileInsLine", "FL", "A", 2, 0, 0},
    {"FileRead", "FR", "A", 3, 3, 0},
    {"FileLen", "FN", "A", 2, 2, 0},
    {"FileWrite", "FW", "A", 3, 0, 0},
    {"Find", "FI", "B", 1, 0, 0},
    {"GotoPage", "GO", "B", 1, 0, 0},
    {"GotoFirstPage", "GF", "B", 0, 0, 0},
    {"GotoLastPage", "GL", "B", 0, 0, 0},
    {"GotoPrevPage", "GP", "B", 0, 0, 0},
    {"GotoNextPage", "GN", "B", 0, 0, 0},
    {"GotoLine", "GE", "A", 1, 0, 0},
    {"If", "IF", "A", 3, 0, 0},
    {"ImageWindow", "IW", "B", 4, 0, 0},
    {"InternetLink", "IL", "B", 1, 0, 0},
    {"Math", "MA", "A", 3, 3, 1},
    {"MCICommand", "MC", "A", 1, 0, 0},
    {"Menu", "MN", "B", 3, 0, 0},
    {"MenuEx", "ME", "A", 4, 4, 0},
    {"MessageBox", "MB", "A", 4, 4, 0},
    {"PlayCartoonFile", "PC", "B", 8, 0, 0},
    {"PlayFlicFile", "PF", "B", 7, 0, 0},
    {"PlaySoundFile", "PS", "B", 2, 0, 0},
    {"PlayTone", "PT", "B", 1, 0, 0},
    {"PlayVideoFile", "PV", "B", 6, 0, 0},
    {"PopupImage", "PI", "B", 6, 0, 0},
    {"PrintDataFile", "PD", "A", 3, 0, 0},
    {"PrintImageFile", "PM", "B", 2, 0, 0},
    {"PrintPage", "PP", "B", 1, 0, 0},
    {"PrintTextFile", "PX", "B", 4, 0, 0},
    {"Random", "RN", "A", 2, 2, 1},
    {"ReturnToPage", "RP", "B", 0, 0, 0},
    {"SearchStr", "SE", "A", 3, 3, 0},
    {"SetFont", "SF", "A", 3, 0, 0},
    {"SetVar", "SV", "A", 2, 1, 0},
    {"SoundBuzzer", "SB", "B", 0, 0, 0},
    {"StickyNote", "SN", "B", 4, 0, 0},
    {"StopMedia", "SM", "B", 1, 0, 0},
    {"StrDel", "SD", "A", 4, 4, 0},
    {"StrIns", "SS", "A", 4, 4, 0},
    {"StrLen", "SL", "A", 2, 2, 0},
    {"SubStr", "SU", "A", 4, 4, 0},
    {"SystemInfo", "SI", "A", 2, 2, 0},
    {"TextWindow", "TW", "B", 7, 0, 0},
    {"While", "WI", "A", 3, 0, 0},
};

// True when text starts with word (any letter case) and the word is not followed by a letter.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (UpperAnsiChar(text[i]) != UpperAnsiChar(word[i])) return false;
  if (text.size() == word.size()) return true;
  const char next = UpperAnsiChar(text[word.size()]);
  return next < 'A' || next > 'Z';
}
}  // namespace

const CommandEntry& CommandAt(int k) {
  assert(k >= 1 && k <= kCommandCount);
  return kCommands[k];
}

int FindCommand(std::string_view line) {
  size_t start = 0;
  while (start < line.size() && line[start] == ' ') ++start;
  const std::string_view text = line.substr(start);
  // No name or code is shorter than two characters, and every one starts with a letter.
  if (text.size() < 2) return cmdNone;
  const char first = UpperAnsiChar(text[0]);
  if (first < 'A' || first > 'Z') return cmdNone;
  for (int k = 1; k <= kCommandCount; ++k) {
    const CommandEntry& e = kCommands[k];
    if (first != e.Code[0]) continue;  // every name starts with the first letter of its code
    if (StartsWithWord(text, e.Name) || StartsWithWord(text, e.Code)) return k;
  }
  return cmdNone;
}

}  // namespace folvane
