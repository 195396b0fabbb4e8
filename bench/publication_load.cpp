// Loading a publication at the limits (9,999 pages, 32,000 objects) from a program file, against
// the floor of reading the same RUNTIME.PUB bytes and splitting them into CR LF lines.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/publication.h"
#include "store/archive.h"
#include "store/line_reader.h"

using namespace folvane;

namespace {

constexpr int kPages = kMaxPages;
// The master page carries two objects, both of type 3.
constexpr int kMasterObjects = 2;
// With 11 runs the median is the sixth time after sorting, index 5.
constexpr int kRuns = 11;

// Each key becomes one "key=value" line ended by CR LF; this overload writes numbers and the next
// one writes strings.
void Key(std::string& out, const char* key, long long value) {
  out += key;
  out += '=';
  out += std::to_string(value);
  out += "\r\n";
}

void Key(std::string& out, const char* key, const std::string& value) {
  out += key;
  out += '=';
  out += value;
  out += "\r\n";
}

// An object with the keys the authoring side writes for its type.
void AppendObject(std::string& out, int type, int n) {
  // Every object gets the coordinate and colour keys, which vary with n so that objects differ: n
  // = 7 gives X1 = 17, Y1 = 27, X2 = 207, Y2 = 127.
  Key(out, "ObjectType", type);
  Key(out, "X1", 10 + n % 500);
  Key(out, "Y1", 20 + n % 300);
  Key(out, "X2", 200 + n % 400);
  Key(out, "Y2", 120 + n % 300);
  Key(out, "LineColor", 0);
  Key(out, "LineWidth", 1);
  Key(out, "LineStyle", 0);
  Key(out, "FillColor", 38732627);
  Key(out, "FillPattern", 0);
  switch (type) {
    case 2:
      Key(out, "Font", std::string("Times New Roman"));
      Key(out, "FontSize", 12);
      Key(out, "FileName", "CHAPTER" + std::to_string(n % 40) + ".V");
      Key(out, "WindowFlags", 3);
      Key(out, "MaxLineHeight", 0);
      break;
    case 3:
      Key(out, "Style", n % 4);
      Key(out, "Text", "Next page " + std::to_string(n));
      // Taking n modulo kPages keeps the target among the generated page names "Page 0" to "Page
      // kPages-1".
      Key(out, "Action", "PS \"CLICK.WAV\"|GotoPage \"Page " + std::to_string(n % kPages) + "\"");
      Key(out, "Font", std::string("Arial"));
      Key(out, "FontSize", 10);
      break;
    case 4:
      Key(out, "FileName", "PICTURE" + std::to_string(n % 300) + ".PCX");
      Key(out, "Scale", std::string("Yes"));
      Key(out, "AspectRatio", std::string("No"));
      Key(out, "TransImages", std::string("No"));
      break;
    // Every type without its own case, such as 5, 6 and 8 from the page table, gets these text
    // keys.
    default:
      Key(out, "TextColor", -2147483640);
      Key(out, "Font", std::string("Arial"));
      Key(out, "FontSize", 14);
      Key(out, "FontStyle", 1);
      Key(out, "Text", "Line one of text " + std::to_string(n) + "|line two with [Name]");
      break;
  }
}

std::string GeneratePublication() {
  std::string out;
  Key(out, "ScreenColors", 256);
  Key(out, "ScreenWidth", 640);
  Key(out, "ScreenHeight", 480);
  Key(out, "Title", std::string("Benchmark Publication"));
  Key(out, "Author", std::string("Bench"));
  Key(out, "AllowESC", std::string("Yes"));
  Key(out, "FullScreen", std::string("No"));
  Key(out, "Sizeable", std::string("Yes"));
  Key(out, "ExtractOp", 129);
  // The same key is written once per language element, kLanguageElementCount times in all.
  for (int i = 0; i < kLanguageElementCount; ++i) Key(out, "L_OK", std::string("Text"));
  out += "MasterPage\r\n";
  int n = 0;
  for (int i = 0; i < kMasterObjects; ++i) AppendObject(out, 3, n++);
  // Page objects continue n from the master objects, so the first page object, n = 2, takes
  // types[2] = 4, and the types then repeat every eight objects.
  const int types[] = {8, 3, 4, 5, 2, 8, 6, 3};
  for (int p = 0; p < kPages; ++p) {
    Key(out, "NewPage", "Page " + std::to_string(p));
    Key(out, "PageColor", 16777215);
    Key(out, "ShowMaster", std::string("Yes"));
    Key(out, "PageStyle", 0);
    Key(out, "PageEffect", p % 16);
    Key(out, "EffectSpeed", 5);
    Key(out, "PageAction", std::string("SetVar \"Seen\" \"1\""));
    // Pages 0, 100, 200 and so on carry a palette key whose value is 256 numbers, each followed by
    // a space.
    if (p % 100 == 0) {
      std::string palette;
      for (int c = 0; c < 256; ++c) palette += std::to_string(c * 65793) + " ";
      Key(out, "PagePalette", palette);
    }
    // 31,998 objects over 9,999 pages: three each and one more on every third page.
    int count = 3 + (p % 3 == 0 ? 1 : 0);
    // The n < kMaxObjects test caps all objects, master objects included, at kMaxObjects, so once
    // that count is reached the remaining pages get no objects.
    for (int o = 0; o < count && n < kMaxObjects; ++o) AppendObject(out, types[n % 8], n), ++n;
  }
  return out;
}

// prepare runs before each timed run, outside the time.
template <class F, class P>
double MedianMs(F&& run, P&& prepare) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    // prepare runs before the clock starts, so its cost never enters the times.
    prepare();
    auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Counts lines ended by CR LF, plus a last piece without one: "a\r\nb" gives 2, "a\rb\r\n" gives
// 1, and a text ending in a lone CR adds no line for its last piece.
size_t CountLines(const std::string& text) {
  size_t lines = 0, pos = 0;
  while (pos < text.size()) {
    const char* cr =
        static_cast<const char*>(std::memchr(text.data() + pos, '\r', text.size() - pos));
    size_t end = cr ? static_cast<size_t>(cr - text.data()) : text.size();
    if (end + 1 < text.size() && text[end + 1] == '\n') {
      ++lines;
      pos = end + 2;
    } else if (!cr) {
      ++lines;
      pos = end;
    } else {
      pos = end + 1;  // a lone CR stays inside the line
    }
  }
  return lines;
}

}  // namespace

int main() {
  const std::string text = GeneratePublication();
  // The process id in the name keeps simultaneous runs from sharing one file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("folvane_bench_pub_" + std::to_string(getpid()) + ".bin"))
                               .string();
  // The archive holds 256 KB of filler and a 50,000-byte picture entry as well, so RUNTIME.PUB is
  // not alone in the file.
  ArchiveWriter writer(std::vector<uint8_t>(256 * 1024, 'M'));
  writer.Add("LOGO.PCX", kKindPicture, std::vector<uint8_t>(50000, 1), 320, 200);
  writer.Add("RUNTIME.PUB", kKindPublication, std::vector<uint8_t>(text.begin(), text.end()));
  // A nonzero result from WriteTo is taken as failure.
  if (writer.WriteTo(path) != 0) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return 1;
  }

  int error = 0;
  size_t pages = 0;
  int objects = 0;
  // Freeing the model is not part of loading: the last one is freed before the next run.
  std::unique_ptr<Publication> pub;
  // Besides freeing the last model outside the timing, freeModel is what first creates pub, which
  // starts empty and is dereferenced inside every timed run.
  auto freeModel = [&] { pub = std::make_unique<Publication>(); };
  double load = MedianMs(
      [&] {
        Archive archive;
        error = archive.Open(path);
        if (!error) error = LoadPublicationFile(archive, *pub, {});
        // Only the last run's page and object counts are kept for the report.
        pages = pub->Pages.size();
        objects = pub->ObjectCount;
      },
      freeModel);

  // The entry's offset is looked up once, outside the timing; the floor then reads the bytes
  // straight from the file at that offset.
  int64_t offset = 0;
  {
    Archive archive;
    archive.Open(path);
    offset = archive.FindEntry("RUNTIME.PUB")->Offset;
  }
  size_t lines = 0;
  double floor = MedianMs(
      [&] {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        // The buffer is sized from the generated text, so the read is taken as complete only if
        // exactly that many bytes come back; a short read sets -1 unless an earlier error is
        // already held.
        std::string bytes(text.size(), '\0');
        if (!f || std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0 ||
            std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
          error = error ? error : -1;
        if (f) std::fclose(f);
        // The line count from the floor later checks the line reader, which must find the same
        // number.
        lines = CountLines(bytes);
      },
      [] {});

  // Where the time goes: the line reader alone, and the parser without archive reads.
  double readerOnly = MedianMs(
      [&] {
        Archive archive;
        archive.Open(path);
        Reader_Rec reader;
        OpenReader(reader, "RUNTIME.PUB", false, &archive);
        size_t n = 0;
        while (ReadNextLine(reader)) ++n;
        // Code -3 marks a line count that differs from the floor's, again keeping any earlier
        // error.
        if (n != lines) error = error ? error : -3;
      },
      [] {});
  double bareModel = MedianMs(
      [&] {
        Page_Rec* page = nullptr;
        // All kPages pages are created, then every object goes onto the last page, cycling types 2
        // to 8 through o % 7.
        for (int p = 0; p < kPages; ++p) page = pub->CreatePage("Page " + std::to_string(p));
        for (int o = 0; o < kMaxObjects; ++o)
          pub->CreateObject(*page, static_cast<uint8_t>(2 + o % 7));
      },
      freeModel);
  double inMemory = MedianMs([&] { LoadPublicationText(text, *pub, {}); }, freeModel);
  // The file is removed before the error check, so a failed run leaves nothing behind.
  std::filesystem::remove(path);

  // An error from any stage ends the bench with exit code 1 and prints no timings.
  if (error) {
    std::fprintf(stderr, "load failed: error %d\n", error);
    return 1;
  }
  std::printf("RUNTIME.PUB: %.2f MB, %zu lines, %zu pages, %d objects\n",
              text.size() / (1024.0 * 1024.0), lines, pages, objects);
  std::printf(
      "publication load: %.1f ms   floor (read + split lines): %.1f ms   ratio %.2f (aim < 3)\n",
      load, floor, load / floor);
  std::printf("line reader alone: %.1f ms   parse from memory (no archive reads): %.1f ms\n",
              readerOnly, inMemory);
  std::printf("creating the bare model (pages and objects, no parsing): %.1f ms\n", bareModel);
  return 0;
}
