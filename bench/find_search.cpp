// Find "ALL" for a word that only the last page holds, in a publication of 9,999 pages whose
// text windows hold 10 MB of laid-out text, beside grep -c -i reading the same laid-out files
// from disk (the floor: reading the bytes and matching them, nothing else).
#include <QGuiApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/publication.h"
#include "store/archive.h"
#include "text/find_search.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

// Together these set each page's text to kTextBytes / kPages bytes, which is 10485760 / 9999 =
// 1048 in integer division. The whole publication therefore holds close to 10 MB.
constexpr int kPages = 9999;
constexpr size_t kTextBytes = 10u << 20;

// One laid-out text of about kTextBytes / kPages bytes: lines of 60 characters of prose.
std::string LaidOutText(int page, bool withWord) {
  static const char* const kWords[] = {"the",    "reader", "turns",   "a",     "page",
                                       "of",     "quiet",  "evening", "light", "through",
                                       "window", "and",    "river",   "stone", "bridge"};
  const size_t target = kTextBytes / kPages;
  std::string text;
  // The seed depends only on the page number. Every round and every run therefore builds the same
  // words for a given page.
  uint32_t seed = static_cast<uint32_t>(page) * 2654435761u + 1;
  std::string line;
  // Whole lines are appended until the target is reached, so a text can run up to one line past
  // it. Each line is at least 60 characters before its CRLF.
  while (text.size() < target) {
    line = "^Z015012";
    while (line.size() < 60) {
      // This is a linear congruential step. Bits 16 and up of the new seed pick one of the 15
      // words.
      seed = seed * 1103515245u + 12345u;
      line += kWords[(seed >> 16) % 15];
      line += ' ';
    }
    text += line + "\r\n";
  }
  // Only the page called with withWord gets the sentence holding "zebra". No word in the list
  // contains it, so no other page can match.
  if (withWord) text += "^Z015012the zebra crossing at the end   \r\n";
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  char pattern[] = "/tmp/folvane_bench_find.XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const std::string folder = pattern;
  const std::string texts = folder + "/texts";
  std::filesystem::create_directory(texts);

  ArchiveWriter writer;
  Publication pub;
  size_t bytes = 0;
  for (int page = 1; page <= kPages; ++page) {
    const std::string name = "T" + std::to_string(page) + ".TXT";
    const std::string text = LaidOutText(page, page == kPages);
    bytes += text.size();
    // Each text goes into the archive, which the search reads, and into a plain file under texts,
    // which grep reads. The page's article window names it by the same file name.
    writer.Add(name, 0, std::vector<uint8_t>(text.begin(), text.end()));
    std::ofstream(texts + "/" + name, std::ios::binary) << text;
    Page_Rec* p = pub.CreatePage("P" + std::to_string(page));
    p->ShowMaster = false;
    Object_Rec* window = pub.CreateObject(*p, kTypeArticle);
    window->AsArticle()->FileName = name;
  }
  const std::string program = folder + "/program";
  Archive archive;
  if (writer.WriteTo(program) != 0 || archive.Open(program) != 0) return 1;

  std::vector<double> ours, grep;
  std::string foundOn;
  for (int round = 0; round < 5; ++round) {
    // Each round builds a new FindSearch before timing it, so construction is not in the measured
    // span.
    FindSearch search(pub, &archive, folder);
    search.SetScope("ALL");
    FindMatch match;
    auto start = Clock::now();
    // The query has a capital Z while the text holds "zebra" in lower case. grep is given -i for
    // that reason.
    const FindOutcome outcome = search.Search("Zebra", pub.FirstPage(), match);
    ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    foundOn = outcome == FindOutcome::kFound ? match.page->Name : "nothing";

    const std::string command = "grep -r -c -i zebra " + texts + " > /dev/null";
    start = Clock::now();
    // grep exits non-zero when it matched nothing or failed, so either case ends the bench with 1.
    if (std::system(command.c_str()) != 0) return 1;
    grep.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  archive.Close();
  std::filesystem::remove_all(folder);
  std::sort(ours.begin(), ours.end());
  std::sort(grep.begin(), grep.end());
  // After sorting the five times, index 2 is the median for each side.
  const double a = ours[ours.size() / 2], b = grep[grep.size() / 2];
  std::printf(
      "find ALL over %d pages, %.1f MB of laid-out text (match on %s): %.1f ms; grep -c -i over "
      "the same files: %.1f ms; ratio %.2fx (aim <= 3x)\n",
      kPages, bytes / 1048576.0, foundOn.c_str(), a, b, a / b);
  return 0;
}
