// The handlers of the script commands, by family. Each gets the command's checked and substituted
// arguments (actions/command_call.h).
#pragma once

namespace folvane {

struct CommandCall;

// Flow: conditions, loops, jumps and waits (commands_flow.cpp)
void CmdIf(const CommandCall& call);
void CmdWhile(const CommandCall& call);
void CmdGotoLine(const CommandCall& call);
void CmdDelay(const CommandCall& call);

// Variables and strings (commands_variables.cpp)
void CmdSetVar(const CommandCall& call);
void CmdMath(const CommandCall& call);
void CmdRandom(const CommandCall& call);
void CmdSearchStr(const CommandCall& call);
void CmdStrDel(const CommandCall& call);
void CmdStrIns(const CommandCall& call);
void CmdStrLen(const CommandCall& call);
void CmdSubStr(const CommandCall& call);
void CmdSystemInfo(const CommandCall& call);

// Pages (commands_pages.cpp)
void CmdGotoPage(const CommandCall& call);
void CmdGotoFirstPage(const CommandCall& call);
void CmdGotoLastPage(const CommandCall& call);
void CmdGotoPrevPage(const CommandCall& call);
void CmdGotoNextPage(const CommandCall& call);
void CmdReturnToPage(const CommandCall& call);

// Dialogs, menus and settings (commands_dialogs.cpp)
void CmdAlertBox(const CommandCall& call);
void CmdMessageBox(const CommandCall& call);
void CmdMenu(const CommandCall& call);
void CmdMenuEx(const CommandCall& call);
void CmdExit(const CommandCall& call);
void CmdSetFont(const CommandCall& call);

// Media (commands_media.cpp)
void CmdPlaySoundFile(const CommandCall& call);
void CmdPlayVideoFile(const CommandCall& call);
void CmdStopMedia(const CommandCall& call);
void CmdMCICommand(const CommandCall& call);
void CmdPlayTone(const CommandCall& call);
void CmdSoundBuzzer(const CommandCall& call);
void CmdPlayCartoonFile(const CommandCall& call);
void CmdPlayFlicFile(const CommandCall& call);

// Text files and files (commands_files.cpp)
void CmdFileRead(const CommandCall& call);
void CmdFileWrite(const CommandCall& call);
void CmdFileInsLine(const CommandCall& call);
void CmdFileDelLine(const CommandCall& call);
void CmdFileLen(const CommandCall& call);
void CmdFileErase(const CommandCall& call);
void CmdFileCopy(const CommandCall& call);

// Programs, documents and web addresses (commands_programs.cpp)
void CmdDOSCommand(const CommandCall& call);
void CmdInternetLink(const CommandCall& call);

// Windows and find (commands_windows.cpp)
void CmdTextWindow(const CommandCall& call);
void CmdImageWindow(const CommandCall& call);
void CmdCloseWindow(const CommandCall& call);
void CmdFind(const CommandCall& call);

// Popups (commands_popups.cpp)
void CmdBalloon(const CommandCall& call);
void CmdStickyNote(const CommandCall& call);
void CmdPopupImage(const CommandCall& call);

// Printing (commands_printing.cpp)
void CmdPrintTextFile(const CommandCall& call);
void CmdPrintDataFile(const CommandCall& call);
void CmdPrintImageFile(const CommandCall& call);
void CmdPrintPage(const CommandCall& call);

// Commands not carried out yet: the call is recorded in the trace as "unsupported".
void TraceUnsupported(const CommandCall& call);

}  // namespace folvane
