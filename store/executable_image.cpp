#include "store/executable_image.h"

#include <elf.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace folvane {

uint64_t ExecutableImageSize(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return 0;
  uint64_t end = 0;
  Elf64_Ehdr eh;
  auto readAt = [&](uint64_t offset, void* buffer, size_t size) {
    return std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(buffer, 1, size, f) == size;
  };
  if (readAt(0, &eh, sizeof eh) && std::memcmp(eh.e_ident, ELFMAG, SELFMAG) == 0 &&
      eh.e_ident[EI_CLASS] == ELFCLASS64 && eh.e_ident[EI_DATA] == ELFDATA2LSB &&
      eh.e_phentsize == sizeof(Elf64_Phdr) && eh.e_shentsize == sizeof(Elf64_Shdr)) {
    end = std::max<uint64_t>(sizeof eh, eh.e_phoff + uint64_t(eh.e_phnum) * eh.e_phentsize);
    end = std::max<uint64_t>(end, eh.e_shoff + uint64_t(eh.e_shnum) * eh.e_shentsize);
    for (unsigned i = 0; i < eh.e_phnum; ++i) {
      Elf64_Phdr ph;
      if (!readAt(eh.e_phoff + uint64_t(i) * sizeof ph, &ph, sizeof ph)) return 0;
      end = std::max<uint64_t>(end, ph.p_offset + ph.p_filesz);
    }
    for (unsigned i = 0; i < eh.e_shnum; ++i) {
      Elf64_Shdr sh;
      if (!readAt(eh.e_shoff + uint64_t(i) * sizeof sh, &sh, sizeof sh)) return 0;
      if (sh.sh_type != SHT_NOBITS) end = std::max<uint64_t>(end, sh.sh_offset + sh.sh_size);
    }
  }
  std::fclose(f);
  return end;
}

}  // namespace folvane
