// Any bytes as a program file: once its directory is accepted, every entry is found under the
// Windows names a publication may give it (any letter case, a directory or drive before it; a
// later record wins), reads back the bytes the directory points at, whole and in parts, and
// extracts into the extraction folder and nowhere else, holding those bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/temp_folder.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/host_path.h"
#include "store/run_folder.h"

using fuzzing::Require;

namespace {

// At most this many entries are looked at, so one input stays quick.
constexpr size_t kMaxEntries = 32;

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The index of the record a request names: the last whose name is the request's file-name part
// upper-cased; -1 when none.
int Expected(const std::vector<folvane::LibRec>& entries, const std::string& request) {
  const std::string wanted = folvane::UpperAnsi(folvane::FileNamePart(request));
  for (size_t i = entries.size(); i-- > 0;)
    if (entries[i].Name == wanted) return static_cast<int>(i);
  return -1;
}

std::string Lower(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace folvane;
  const std::string program = fuzzing::TempPath("prog.exe");
  const std::string extractTo = fuzzing::TempPath("x");
  SetProgramPath(program);
  {
    std::ofstream out(program, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Require(out.good());
  }
  Archive archive;
  if (archive.Open(program) != 0) return 0;
  std::filesystem::remove_all(extractTo);
  std::filesystem::create_directory(extractTo);
  archive.ResolveExtractionDirectory(kExtractToTempDir | kDeleteExtractedOnExit, "", "", extractTo);
  const std::string& folder = archive.ExtractionDirectory();

  const std::vector<LibRec> entries = archive.Entries();
  for (size_t i = 0; i < entries.size() && i < kMaxEntries; ++i) {
    const std::string& name = entries[i].Name;
    const int found = Expected(entries, name);
    for (const std::string& request : {name, Lower(name), "C:\\Dir\\" + name, "dir/" + Lower(name)})
      Require(archive.FindEntry(request) == (Expected(entries, request) < 0
                                                 ? nullptr
                                                 : &archive.Entries()[Expected(entries, request)]));
    if (found < 0) continue;  // a stored name no request reaches (a separator, a lower-case letter)
    const LibRec& rec = entries[static_cast<size_t>(found)];
    const uint8_t* stored = data + rec.Offset;

    std::vector<uint8_t> bytes;
    Require(archive.ReadEntry(name, bytes));
    Require(bytes.size() == static_cast<size_t>(rec.Size) &&
            std::equal(bytes.begin(), bytes.end(), stored));
    uint8_t part[64];
    for (int64_t at : {int64_t{0}, int64_t{rec.Size} / 2, int64_t{rec.Size} - 1}) {
      const int got = archive.ReadEntryPart(name, at, part, sizeof part);
      const int64_t want = at < 0 || at >= rec.Size ? 0 : std::min<int64_t>(64, rec.Size - at);
      Require(got == want && std::memcmp(part, stored + std::max<int64_t>(at, 0), got) == 0);
    }
    int32_t width = -1, height = -1;
    Require(archive.GetEntryPictureSize(name, width, height) && width == rec.Width &&
            height == rec.Height);

    const ExtractResult result = archive.ExtractEntry(name, i % 2 ? ".CUR" : "");
    // What extraction hands out is always a regular file, in the extraction folder or, when
    // something else holds the name there, in the run's own folder.
    if (result.Result != 0)
      Require((DirectoryPart(result.Path) == folder ||
               result.Path.rfind(RunFoldersBase() + "/", 0) == 0) &&
              std::filesystem::is_regular_file(result.Path));
    if (result.Result == 1) Require(FileBytes(result.Path) == bytes);
  }
  archive.Close();
  return 0;
}
