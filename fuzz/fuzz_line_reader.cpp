// Any bytes as a text the player reads line by line (the publication file, text files): read from
// memory, from an archive entry and from a disk file, the reader must give the same lines and
// NUL cuts, never a line holding a CR LF or longer than its buffer, never more text than it was
// given; a seek must start again the same way in memory and in the archive.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/temp_folder.h"
#include "store/archive.h"
#include "store/host_path.h"
#include "store/line_reader.h"

using fuzzing::Require;

namespace {

struct Read {
  std::vector<std::string> Lines;
  std::vector<uint32_t> Cuts;
  bool operator==(const Read&) const = default;
};

// Reads at most limit lines.
Read ReadLines(folvane::Reader_Rec& reader, size_t limit = SIZE_MAX) {
  Read read;
  while (read.Lines.size() < limit && folvane::ReadNextLine(reader)) {
    read.Lines.push_back(reader.Line);
    read.Cuts.push_back(reader.NulCuts);
  }
  return read;
}

// Written plainly: the player's whole-file writing syncs the disk, which would cost more than the
// rest of a run.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  Require(file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
          std::fclose(file) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  Reader_Rec memory;
  OpenMemoryReader(memory, text);
  const Read fromMemory = ReadLines(memory);
  Require(memory.Error == 0);
  size_t total = 0;
  for (const std::string& line : fromMemory.Lines) {
    Require(line.find("\r\n") == std::string::npos);
    Require(line.size() <= 32768);
    total += line.size();
  }
  Require(total <= size);

  const std::string program = fuzzing::TempPath("prog.exe");
  SetProgramPath(program);
  ArchiveWriter writer;
  writer.Add("TEXT.TXT", kKindText, std::vector<uint8_t>(data, data + size));
  WriteFile(program, writer.Finish());
  Archive archive;
  Require(archive.Open(program) == 0);
  Reader_Rec entry;
  Require(OpenReader(entry, "c:\\any\\Text.txt", false, &archive));
  Require(ReadLines(entry) == fromMemory);
  Require(entry.Error == 0);

  WriteFile(fuzzing::TempPath("TEXT.TXT"), std::vector<uint8_t>(data, data + size));
  Reader_Rec disk;
  Require(OpenReader(disk, "text.txt", true));
  Require(ReadLines(disk) == fromMemory);
  CloseReader(disk);
  Require(disk.Error == 0);

  // A seek after a few lines, to a place the text chooses.
  const int32_t position = size < 4 ? 0 : static_cast<int32_t>((data[0] | data[1] << 8) % size);
  OpenMemoryReader(memory, text);
  Require(OpenReader(entry, "TEXT.TXT", false, &archive));
  const size_t before = size % 5;
  Require(ReadLines(memory, before) == ReadLines(entry, before));
  Require(SeekReader(memory, position) && SeekReader(entry, position));
  Require(ReadLines(memory) == ReadLines(entry));
  return 0;
}
