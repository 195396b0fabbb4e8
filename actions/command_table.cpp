/*
 * Holds the fixed table of the 53 script commands, with a blank row 0 so that a row's index is its
 * ScriptCommand value, and the lookup that turns a script line into that index. FindCommand skips
 * leading blanks, then walks the rows in order, trying each row's full name and then its
 * two-letter code as a whole word in any letter case; the first row that matches wins. The
 * dispatcher then takes the row through CommandAt and reads the argument count, the positions of
 * the name and numeric arguments, and the handler from it. Rows must stay in enum order, since the
 * dispatcher also compares the index with enum values such as cmdSystemInfo.
 */
#include "actions/command_table.h"

#include <cassert>

#include "actions/command_handlers.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {
// Index 0 is a placeholder so that entries are numbered as in the table.
constexpr CommandEntry kCommands[kCommandCount + 1] = {
    {"", "", "", 0, 0, 0, nullptr},
    {"AlertBox", "AB", "B", 2, 0, 0, CmdAlertBox},
    {"Balloon", "BA", "B", 1, 0, 0, CmdBalloon},
    {"CloseWindow", "CW", "B", 1, 0, 0, CmdCloseWindow},
    {"Delay", "DE", "B", 1, 0, 0, CmdDelay},
    {"DOSCommand", "DC", "B", 2, 0, 0, CmdDOSCommand},
    {"Exit", "EX", "B", 2, 0, 0, CmdExit},
    {"FileCopy", "FC", "A", 2, 0, 0, CmdFileCopy},
    {"FileDelLine", "FD", "A", 2, 0, 0, CmdFileDelLine},
    {"FileErase", "FE", "A", 1, 0, 0, CmdFileErase},
    {"FileInsLine", "FL", "A", 2, 0, 0, CmdFileInsLine},
    {"FileRead", "FR", "A", 3, 3, 0, CmdFileRead},
    {"FileLen", "FN", "A", 2, 2, 0, CmdFileLen},
    {"FileWrite", "FW", "A", 3, 0, 0, CmdFileWrite},
    {"Find", "FI", "B", 1, 0, 0, CmdFind},
    {"GotoPage", "GO", "B", 1, 0, 0, CmdGotoPage},
    {"GotoFirstPage", "GF", "B", 0, 0, 0, CmdGotoFirstPage},
    {"GotoLastPage", "GL", "B", 0, 0, 0, CmdGotoLastPage},
    {"GotoPrevPage", "GP", "B", 0, 0, 0, CmdGotoPrevPage},
    {"GotoNextPage", "GN", "B", 0, 0, 0, CmdGotoNextPage},
    {"GotoLine", "GE", "A", 1, 0, 0, CmdGotoLine},
    {"If", "IF", "A", 3, 0, 0, CmdIf},
    {"ImageWindow", "IW", "B", 4, 0, 0, CmdImageWindow},
    {"InternetLink", "IL", "B", 1, 0, 0, CmdInternetLink},
    {"Math", "MA", "A", 3, 3, 1, CmdMath},
    {"MCICommand", "MC", "A", 1, 0, 0, CmdMCICommand},
    {"Menu", "MN", "B", 3, 0, 0, CmdMenu},
    {"MenuEx", "ME", "A", 4, 4, 0, CmdMenuEx},
    {"MessageBox", "MB", "A", 4, 4, 0, CmdMessageBox},
    {"PlayCartoonFile", "PC", "B", 8, 0, 0, CmdPlayCartoonFile},
    {"PlayFlicFile", "PF", "B", 7, 0, 0, CmdPlayFlicFile},
    {"PlaySoundFile", "PS", "B", 2, 0, 0, CmdPlaySoundFile},
    {"PlayTone", "PT", "B", 1, 0, 0, CmdPlayTone},
    {"PlayVideoFile", "PV", "B", 6, 0, 0, CmdPlayVideoFile},
    {"PopupImage", "PI", "B", 6, 0, 0, CmdPopupImage},
    {"PrintDataFile", "PD", "A", 3, 0, 0, CmdPrintDataFile},
    {"PrintImageFile", "PM", "B", 2, 0, 0, CmdPrintImageFile},
    {"PrintPage", "PP", "B", 1, 0, 0, CmdPrintPage},
    {"PrintTextFile", "PX", "B", 4, 0, 0, CmdPrintTextFile},
    {"Random", "RN", "A", 2, 2, 1, CmdRandom},
    {"ReturnToPage", "RP", "B", 0, 0, 0, CmdReturnToPage},
    {"SearchStr", "SE", "A", 3, 3, 0, CmdSearchStr},
    {"SetFont", "SF", "A", 3, 0, 0, CmdSetFont},
    {"SetVar", "SV", "A", 2, 1, 0, CmdSetVar},
    {"SoundBuzzer", "SB", "B", 0, 0, 0, CmdSoundBuzzer},
    {"StickyNote", "SN", "B", 4, 0, 0, CmdStickyNote},
    {"StopMedia", "SM", "B", 1, 0, 0, CmdStopMedia},
    {"StrDel", "SD", "A", 4, 4, 0, CmdStrDel},
    {"StrIns", "SS", "A", 4, 4, 0, CmdStrIns},
    {"StrLen", "SL", "A", 2, 2, 0, CmdStrLen},
    {"SubStr", "SU", "A", 4, 4, 0, CmdSubStr},
    {"SystemInfo", "SI", "A", 2, 2, 0, CmdSystemInfo},
    {"TextWindow", "TW", "B", 7, 0, 0, CmdTextWindow},
    {"While", "WI", "A", 3, 0, 0, CmdWhile},
};

// True when text starts with word (any letter case) and the word is not followed by a letter.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (UpperAnsiChar(text[i]) != UpperAnsiChar(word[i])) return false;
  // The word fills the whole text, so nothing follows it and it counts as a match.
  if (text.size() == word.size()) return true;
  // Only letters end the match early: "GotoPage" tried against code "GO" fails on the 't', while
  // "GO "x"" or "GO1" match, because a blank or a digit is not A-Z.
  const char next = UpperAnsiChar(text[word.size()]);
  return next < 'A' || next > 'Z';
}
}  // namespace

const CommandEntry& CommandAt(int k) {
  // Row 0 has a null handler, so callers pass a nonzero index such as one FindCommand returned;
  // the assert is left out of builds with NDEBUG.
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
  // A line that starts with a digit, a quote or any other sign is rejected here without walking
  // the table.
  if (first < 'A' || first > 'Z') return cmdNone;
  for (int k = 1; k <= kCommandCount; ++k) {
    const CommandEntry& e = kCommands[k];
    // first is upper-cased and the codes are written in capitals, so the rows of other letters are
    // passed without any string comparison.
    if (first != e.Code[0]) continue;  // every name starts with the first letter of its code
    if (StartsWithWord(text, e.Name) || StartsWithWord(text, e.Code)) return k;
  }
  // 0 is cmdNone, the blank row's index.
  return cmdNone;
}

}  // namespace folvane
