// The extent of the player's own executable image, so that anything appended after it (a
// publication archive, possibly damaged) can be told from the bare player.
#pragma once

#include <cstdint>
#include <string>

namespace folvane {

// The number of bytes an ELF executable occupies (the end of its last header table, segment or
// section); 0 when the file is not a readable 64-bit little-endian ELF file.
uint64_t ExecutableImageSize(const std::string& path);
// Whether the file starts with such an ELF header; headerTablesEnd receives where its header
// tables end by the header's own word, which lies beyond the end of a program file cut short.
bool IsExecutableImage(const std::string& path, uint64_t* headerTablesEnd = nullptr);

}  // namespace folvane
