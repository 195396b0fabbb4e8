// What a file named to be started is on this disk: a program of this system, a folder, something
// else, or nothing.
#pragma once

#include <string>

namespace folvane {

enum class StartableKind {
  Missing,        // no such entry, though its folder exists
  MissingFolder,  // its folder does not exist either
  Folder,
  NativeProgram,  // an ELF executable or a "#!" script the user may execute
  NotPermitted,   // such a program, but the user may not execute it
  OtherFile,      // a file of any other kind
};

StartableKind ClassifyStartable(const std::string& hostPath);

}  // namespace folvane
