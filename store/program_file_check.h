// Why a file cannot run as a publication program file, in words for the person who named it.
#pragma once

#include <string>

namespace folvane {

// Empty when the file carries a readable publication archive; otherwise what is wrong, to follow
// the file's name: "is a folder, not a publication program file", "holds no publication: ...".
std::string ProgramFileProblem(const std::string& path);

}  // namespace folvane
