// The text-file commands: a publication's loop reading a whole file (FileLen, then FileRead of
// lines 1 to n) beside one pass of the line reader over the same file, and FileWrite of one line
// in a 10 MB file beside copying that file once. Each figure is the median of several rounds.
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/file_utils.h"
#include "store/host_path.h"
#include "store/line_reader.h"
#include "store/text_file_edit.h"
#include "store/text_file_lines.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLines = 100000;

template <typename Work>
double MedianMs(int rounds, Work work) {
  std::vector<double> times;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    work();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::nth_element(times.begin(), times.begin() + rounds / 2, times.end());
  return times[static_cast<size_t>(rounds / 2)];
}

void WriteLines(const std::string& path, int lines, size_t width) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 1; i <= lines; ++i) {
    std::string line = "line " + std::to_string(i) + " ";
    line.resize(width, 'x');
    out << line << "\r\n";
  }
}

}  // namespace

int main() {
  using namespace folvane;
  char folderTemplate[] = "/tmp/folvane-bench-files-XXXXXX";
  const std::string folder = mkdtemp(folderTemplate);
  SetProgramPath(folder + "/pub.exe");
  setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);

  // Reading a whole file as publications do, each call naming the file as a script does: in the
  // file's own letter case, and in another one (which costs a look through the folder).
  WriteLines(folder + "/LINES.TXT", kLines, 30);
  size_t checksum = 0;
  const auto readAll = [&](const char* name) {
    const int64_t count = CountTextFileLines(ResolveDiskPath(name));
    for (int64_t n = 1; n <= count; ++n)
      checksum += ReadTextFileLine(ResolveDiskPath(name), n)->size();
  };
  const double loop = MedianMs(5, [&] { readAll("LINES.TXT"); });
  const double loopOtherCase = MedianMs(5, [&] { readAll("lines.txt"); });
  const double floor = MedianMs(5, [&] {
    Reader_Rec reader;
    OpenReader(reader, "LINES.TXT", true);
    while (ReadNextLine(reader)) checksum += reader.Line.size();
    CloseReader(reader);
  });
  // Seeing a change made between two calls takes a look at the file each call.
  const double stats = MedianMs(5, [&] {
    struct stat st;
    for (int n = 0; n <= kLines; ++n) checksum += stat((folder + "/LINES.TXT").c_str(), &st) == 0;
  });

  // One line changed in a 10 MB file, against a copy of the file.
  const std::string big = folder + "/BIG.TXT";
  WriteLines(big, 10 << 20 >> 6, 62);  // 64-byte lines
  int failures = 0;
  int round = 0;
  const double edit = MedianMs(7, [&] {
    failures +=
        EditTextFileLine(big, LineEdit::Write, 80000, "changed " + std::to_string(round++)) != 0;
  });
  const double copy = MedianMs(7, [&] { failures += CopyFile(big, folder + "/COPY.TXT") != 0; });

  std::printf(
      "file commands: FileLen + FileRead of lines 1..%d: %.1f ms, %.1f ms naming the file in "
      "another letter case (one pass of the line reader: %.1f ms, %.0fx; %d stat calls: %.1f "
      "ms)\n",
      kLines, loop, loopOtherCase, floor, loop / floor, kLines + 1, stats);
  std::printf(
      "file commands: FileWrite of line 80000 in a 10 MB file: %.1f ms (FileCopy of the file: "
      "%.1f ms, %.2fx)%s\n",
      edit, copy, edit / copy, failures ? " FAILED" : "");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return checksum == 0 || failures != 0;
}
