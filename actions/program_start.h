// What DOSCommand and InternetLink texts ask for, worked out without touching the machine: the
// command's kind, the messages of failed starts and the addresses a browser may be given.
#pragma once

#include <string>
#include <string_view>

namespace folvane {

// Every apostrophe becomes a double quote (script arguments cannot hold double quotes).
std::string ApostrophesToQuotes(std::string_view text);

// The words the DOS command interpreter carries out itself (DIR, COPY, DEL, ...), in any case.
bool IsInterpreterCommand(std::string_view command);

enum class CommandKind {
  Nothing,         // no file name: nothing is started and nothing shown
  Interpreter,     // a command of the DOS command interpreter
  Document,        // opened with the application of its type
  WindowsProgram,  // .EXE, .COM, .BAT or .LNK
  Program,         // no extension: run directly
};

struct ProgramCommand {
  CommandKind kind = CommandKind::Nothing;
  std::string name;        // the command without double quotes, trimmed (Windows-1252)
  std::string parameters;  // apostrophes turned into double quotes
};

// Reads a DOSCommand's two arguments as written in the script.
ProgramCommand ReadProgramCommand(std::string_view command, std::string_view parameters);

// The program-start message for a code of a failed start (two-line messages joined by CR).
const char* ProgramStartMessage(int code);

// The address InternetLink hands to the browser: http, https, ftp and mailto addresses as
// written (trimmed), "www." addresses with "http://" in front; "" for any other scheme (file:,
// javascript:, ...), an address without a scheme and one holding control characters.
std::string AddressForBrowser(std::string_view address);

}  // namespace folvane
