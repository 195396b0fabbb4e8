/*
 * Classifies DOSCommand arguments and filters InternetLink addresses as pure text functions.
 * Apostrophes become quotes, interpreter words are matched against a fixed list, and the file
 * extension decides between a document and a program. ProgramStartMessage maps the codes of failed
 * starts to fixed messages.
 */
#include "actions/program_start.h"

#include <array>

#include "store/ansi_text.h"
#include "store/host_path.h"

namespace folvane {

namespace {

// The command is compared whole and untrimmed after upper-casing, so "dir" matches but " dir" and
// "DIR C:" do not.
constexpr std::array<std::string_view, 19> kInterpreterCommands = {
    "DIR",  "COPY",  "DEL", "TYPE",   "VER", "ERASE", "TREE", "CHCP", "CHDIR", "CD",
    "DATE", "MKDIR", "MD",  "RENAME", "REN", "RMDIR", "RD",   "TIME", "VOL"};

// The extensions of programs; anything else names a document.
constexpr std::string_view kProgramExtensions = ".EXE.COM.BAT.LNK.";

std::string WithoutQuotes(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

bool IsSchemeChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '-' || c == '.';
}

}  // namespace

std::string ApostrophesToQuotes(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\'') c = '"';
  return out;
}

bool IsInterpreterCommand(std::string_view command) {
  const std::string upper = UpperAnsi(command);
  for (std::string_view word : kInterpreterCommands)
    if (upper == word) return true;
  return false;
}

ProgramCommand ReadProgramCommand(std::string_view command, std::string_view parameters) {
  ProgramCommand out;
  const std::string quoted = ApostrophesToQuotes(command);
  out.parameters = ApostrophesToQuotes(parameters);
  // Apostrophes were already turned into quotes, so both are stripped from the name before it is
  // trimmed.
  out.name = TrimSpaces(WithoutQuotes(quoted));
  if (IsInterpreterCommand(quoted)) {
    out.kind = CommandKind::Interpreter;
    return out;
  }
  // When FileNamePart is empty, kind stays Nothing and the parameters are still returned.
  if (FileNamePart(out.name).empty()) return out;
  const std::string extension = UpperAnsi(ExtensionPart(out.name));
  // The extension with a dot appended is looked up in the dot-separated list. An empty extension
  // becomes ".", which the list always contains, so it gives Program rather than Document.
  if (kProgramExtensions.find(extension + ".") == std::string_view::npos)
    out.kind = CommandKind::Document;
  else
    out.kind = extension.empty() ? CommandKind::Program : CommandKind::WindowsProgram;
  return out;
}

// Any code without its own case gets the general "Unable to load" message.
const char* ProgramStartMessage(int code) {
  switch (code) {
    case 0:
      return "You do not have enough memory or the\rprogram is corrupt or invalid.";
    case 2:
      return "File does not exist.";
    case 3:
      return "Path does not exist.";
    case 5:
      return "An attempt was made to dynamically link to a task,\ror there was a sharing or "
             "network-protection error.";
    case 6:
    case 8:
      return "There is insufficient memory to start this application.";
    case 10:
      return "This application requires a different version of Windows.";
    case 11:
      return "The application's executable file is invalid. Either\rit is not a Windows "
             "application or the file is corrupt.";
    case 12:
    case 13:
    case 14:
    case 15:
      return "This application was designed for a different operating system.";
    case 16:
      return "This application is already running and cannot be loaded twice.";
    case 19:
      return "This application is compressed. The file must\rbe decompressed before it can be "
             "loaded.";
    case 20:
      return "A dynamic-link library (DLL) required by this application was invalid.";
    case 21:
      return "This application requires Windows 32-bit extensions.";
    case 31:
      return "No application is associated with this file!";
    default:
      return "Unable to load this application.";
  }
}

std::string AddressForBrowser(std::string_view address) {
  const std::string trimmed = TrimSpaces(address);
  // Any control character or DEL rejects the whole address before any scheme check.
  for (char c : trimmed)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
  if (EqualsIgnoreCase(std::string_view(trimmed).substr(0, 4), "www.")) return "http://" + trimmed;
  const size_t colon = trimmed.find(':');
  // With no colon, or a colon as the first character, there is no scheme and the result is "".
  if (colon == std::string::npos || colon == 0) return {};
  // Only letters, digits, '+', '-' and '.' may come before the colon. "c:\x" passes this test with
  // scheme "C", but that scheme is not one of the four accepted.
  for (size_t i = 0; i < colon; ++i)
    if (!IsSchemeChar(trimmed[i])) return {};
  const std::string scheme = UpperAnsi(std::string_view(trimmed).substr(0, colon));
  // The scheme is compared after upper-casing, but the address is returned as written.
  if (scheme == "HTTP" || scheme == "HTTPS" || scheme == "FTP" || scheme == "MAILTO")
    return trimmed;
  return {};
}

}  // namespace folvane
