// The picture cache: the cost of a hit, and the memory 20 full-page pictures hold.
// Pictures come from a stand-in for the flic player, so no decoding is measured; the reference
// figure beside the hits is a miss (a 1024x768 picture made and cached).
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "imaging/picture_cache.h"

namespace {

using folvane::PictureCache;
using folvane::PictureKind;
using folvane::TPMultiImage;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1024, kHeight = 768;
constexpr double kMiB = 1024.0 * 1024.0;

double ResidentMiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMiB;
}

std::string Name(int i) {
  return "PAGE" + std::to_string(i) + ".FLI";
}

// The median over rounds of the time of one call, in nanoseconds.
template <typename Call>
double MedianNanoseconds(int rounds, int callsPerRound, Call call) {
  std::vector<double> perCall;
  for (int r = 0; r < rounds; ++r) {
    const auto start = Clock::now();
    for (int i = 0; i < callsPerRound; ++i) call(i);
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    perCall.push_back(elapsed.count() / callsPerRound);
  }
  std::nth_element(perCall.begin(), perCall.begin() + rounds / 2, perCall.end());
  return perCall[static_cast<size_t>(rounds / 2)];
}

}  // namespace

int main() {
  PictureCache cache;
  cache.Settings().LoadFlicFirstFrame = [](const std::string& name, TPMultiImage& image) {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    frame.fill(qRgb(static_cast<int>(name.size()) * 7 % 256, 40, 80));  // touches every page
    image.SetPicture(PictureKind::Bitmap, std::move(frame));
    return true;
  };

  const double residentBefore = ResidentMiB();
  for (int i = 0; i < static_cast<int>(PictureCache::kLimit); ++i)
    cache.GetPicture(Name(i), nullptr, false);
  const double residentGrowth = ResidentMiB() - residentBefore;
  double imageBytes = 0;
  for (const folvane::CacheRec& rec : cache.Entries())
    imageBytes += static_cast<double>(rec.Image.Image().sizeInBytes());

  // Most recently used: found at the head of the list.
  const std::string head = Name(static_cast<int>(PictureCache::kLimit) - 1);
  const double headHit =
      MedianNanoseconds(201, 10000, [&](int) { cache.GetPicture(head, nullptr, false); });
  // Asking for the pictures in turn always finds the one asked for last of all, at the tail.
  std::vector<std::string> names;
  for (int i = 0; i < static_cast<int>(PictureCache::kLimit); ++i) names.push_back(Name(i));
  const double tailHit = MedianNanoseconds(201, 10000, [&](int i) {
    cache.GetPicture(names[static_cast<size_t>(i) % names.size()], nullptr, false);
  });
  int next = 1000;
  const double miss =
      MedianNanoseconds(21, 10, [&](int) { cache.GetPicture(Name(next++), nullptr, false); });

  std::printf(
      "picture cache hit: %.0f ns (least recently used of 20: %.0f ns; a miss making a %dx%d "
      "picture: %.0f us); 20 cached %dx%d pictures hold %.1f MiB (RSS +%.1f MiB)\n",
      headHit, tailHit, kWidth, kHeight, miss / 1000, kWidth, kHeight, imageBytes / kMiB,
      residentGrowth);
  return 0;
}
