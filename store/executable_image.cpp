/*
 * Measures a 64-bit little-endian ELF file from its headers. The image ends at the furthest of the
 * header tables, the file bytes of every program segment, and every section that occupies file
 * bytes, so data appended after the image is not counted.
 */
#include "store/executable_image.h"

#include <elf.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace folvane {

namespace {

class File {
 public:
  explicit File(const std::string& path) : f_(std::fopen(path.c_str(), "rb")) {}
  ~File() {
    if (f_) std::fclose(f_);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  bool Open() const { return f_ != nullptr; }
  bool ReadAt(uint64_t offset, void* buffer, size_t size) {
    // Offsets beyond INT64_MAX are refused before the conversion to off_t.
    return offset <= uint64_t(INT64_MAX) && fseeko(f_, static_cast<off_t>(offset), SEEK_SET) == 0 &&
           std::fread(buffer, 1, size, f_) == size;
  }

 private:
  std::FILE* f_;
};

bool ReadElfHeader(File& f, Elf64_Ehdr& eh) {
  return f.ReadAt(0, &eh, sizeof eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
         eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_ident[EI_DATA] == ELFDATA2LSB &&
         eh.e_phentsize == sizeof(Elf64_Phdr) && eh.e_shentsize == sizeof(Elf64_Shdr);
}

// The end of the header tables, from the ELF header alone.
uint64_t HeaderTablesEnd(const Elf64_Ehdr& eh) {
  uint64_t end = std::max<uint64_t>(sizeof eh, eh.e_phoff + uint64_t(eh.e_phnum) * eh.e_phentsize);
  // For example, a section table at 5000 with 30 entries of 64 bytes ends at 6920.
  return std::max<uint64_t>(end, eh.e_shoff + uint64_t(eh.e_shnum) * eh.e_shentsize);
}

}  // namespace

uint64_t ExecutableImageSize(const std::string& path) {
  File f(path);
  Elf64_Ehdr eh;
  if (!f.Open() || !ReadElfHeader(f, eh)) return 0;
  uint64_t end = HeaderTablesEnd(eh);
  for (unsigned i = 0; i < eh.e_phnum; ++i) {
    Elf64_Phdr ph;
    // A single unreadable program or section header makes the whole answer 0.
    if (!f.ReadAt(eh.e_phoff + uint64_t(i) * sizeof ph, &ph, sizeof ph)) return 0;
    end = std::max<uint64_t>(end, ph.p_offset + ph.p_filesz);
  }
  for (unsigned i = 0; i < eh.e_shnum; ++i) {
    Elf64_Shdr sh;
    if (!f.ReadAt(eh.e_shoff + uint64_t(i) * sizeof sh, &sh, sizeof sh)) return 0;
    // SHT_NOBITS sections such as .bss take no file bytes, so their size would overstate the
    // image.
    if (sh.sh_type != SHT_NOBITS) end = std::max<uint64_t>(end, sh.sh_offset + sh.sh_size);
  }
  return end;
}

bool IsExecutableImage(const std::string& path, uint64_t* headerTablesEnd) {
  File f(path);
  Elf64_Ehdr eh;
  if (!f.Open() || !ReadElfHeader(f, eh)) return false;
  if (headerTablesEnd) *headerTablesEnd = HeaderTablesEnd(eh);
  return true;
}

}  // namespace folvane
