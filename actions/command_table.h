// The 53 commands of the script language: names, two-letter codes, class letters, argument rules
// and the handler that carries each out. Adding a command is adding a row and a handler in the
// file of its family (actions/commands_*.cpp, declared in actions/command_handlers.h).
#pragma once

#include <string_view>

namespace folvane {

enum ScriptCommand : int {
  cmdNone = 0,
  cmdAlertBox = 1,
  cmdBalloon,
  cmdCloseWindow,
  cmdDelay,
  cmdDOSCommand,
  cmdExit,
  cmdFileCopy,
  cmdFileDelLine,
  cmdFileErase,
  cmdFileInsLine,
  cmdFileRead,
  cmdFileLen,
  cmdFileWrite,
  cmdFind,
  cmdGotoPage,
  cmdGotoFirstPage,
  cmdGotoLastPage,
  cmdGotoPrevPage,
  cmdGotoNextPage,
  cmdGotoLine,
  cmdIf,
  cmdImageWindow,
  cmdInternetLink,
  cmdMath,
  cmdMCICommand,
  cmdMenu,
  cmdMenuEx,
  cmdMessageBox,
  cmdPlayCartoonFile,
  cmdPlayFlicFile,
  cmdPlaySoundFile,
  cmdPlayTone,
  cmdPlayVideoFile,
  cmdPopupImage,
  cmdPrintDataFile,
  cmdPrintImageFile,
  cmdPrintPage,
  cmdPrintTextFile,
  cmdRandom,
  cmdReturnToPage,
  cmdSearchStr,
  cmdSetFont,
  cmdSetVar,
  cmdSoundBuzzer,
  cmdStickyNote,
  cmdStopMedia,
  cmdStrDel,
  cmdStrIns,
  cmdStrLen,
  cmdSubStr,
  cmdSystemInfo,
  cmdTextWindow,
  cmdWhile,
};
constexpr int kCommandCount = 53;

struct CommandCall;
using CommandHandler = void (*)(const CommandCall& call);

struct CommandEntry {
  const char* Name;
  const char* Code;
  const char* Class;  // carried with the entry; the interpreter does not consult it
  int Args;           // the exact number of arguments; 0 = quoted text is ignored
  int NameArg;        // the argument naming the result variable (not substituted), 0 = none
  int NumericArg;     // the argument substituted in numeric mode, 0 = none
  CommandHandler Handler;
};

// Entry k (1..53).
const CommandEntry& CommandAt(int k);

// The table index (1..53) of the line's command, or 0. After optional leading blanks the line
// starts with a name or code in any letter case, and the next character is not a letter A-Z
// (after upper-casing) or the line ends there. Entries are tried in table order.
int FindCommand(std::string_view line);

}  // namespace folvane
