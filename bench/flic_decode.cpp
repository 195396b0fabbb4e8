// Decoding every frame of the outside test data's FLIC files (a.fli and 2422.flc) with our decoder,
// beside Pillow decoding the same files in the same run (a Python process that only decodes and
// times its own frame loop). Then showing a frame: the frame as a picture and its stretch onto a
// page, as RGB32 against Indexed8, the format the player hands the canvas.
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "anim/flic_decoder.h"
#include "anim/flic_image.h"
#include "platform/canvas.h"

using namespace folvane;

namespace {

// Every median is taken over 21 timed runs after one untimed warm-up. Python is asked for kRuns +
// 1 runs so it can drop its first run too.
constexpr int kRuns = 21;
const std::filesystem::path kSourceDir =
    std::filesystem::path(__FILE__).parent_path().parent_path();

// A non-empty FOLVANE_TESTDATA names the test-data folder. Otherwise the folder is shared/testdata
// beside the parent of this source tree.
std::filesystem::path FlicDir() {
  const char* named = std::getenv("FOLVANE_TESTDATA");
  const std::filesystem::path data = named && *named
                                         ? std::filesystem::path(named)
                                         : kSourceDir.parent_path() / "shared" / "testdata";
  return data / "flic";
}

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file gives an empty vector, which DecodeFigure reports as a failure to open.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

double TimeMs(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// With 21 sorted times, index 10 is the median. The warm-up call keeps the first call's extra
// costs out of them.
double MedianMs(const std::function<void()>& work) {
  work();  // warm up
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) times.push_back(TimeMs(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Pillow's median time for opening the file and decoding every frame, measured inside Python; a
// negative value when Python or Pillow failed.
double PillowMs(const std::filesystem::path& file) {
  const std::string python =
      std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  // The script receives its helper module's folder as argv[1] and the FLIC path as argv[2]. It
  // times the open and the frame loop, leaving out the span between them. It then drops the first
  // run and prints the median of the rest.
  const std::string script =
      "import sys, time\n"
      "sys.path.insert(0, sys.argv[1])\n"
      "from PIL import Image\n"
      "import dump_flic_frames\n"
      "path, times = sys.argv[2], []\n"
      "for run in range(" +
      std::to_string(kRuns + 1) +
      "):\n"
      "    start = time.perf_counter()\n"
      "    image = Image.open(path)\n"
      "    opened = time.perf_counter()\n"
      "    dump_flic_frames.start_at_first_frame(image, path)  # not timed: a fix for Pillow 9\n"
      "    fixed = time.perf_counter()\n"
      "    for frame in range(image.n_frames):\n"
      "        image.seek(frame)\n"
      "        image.load()\n"
      "    times.append((opened - start + time.perf_counter() - fixed) * 1000)\n"
      "times = sorted(times[1:])\n"
      "print(times[len(times) // 2])\n";
  // The script and both paths are wrapped in single quotes for the shell, so none of them may
  // contain a single quote.
  const std::string command = python + " -c '" + script + "' '" +
                              (kSourceDir / "tests" / "support").string() + "' '" + file.string() +
                              "'";
  // pclose closes the stream when out goes out of scope. No stream, or no number read, gives -1,
  // which callers take as failure.
  std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
  double ms = -1;
  if (!out || std::fscanf(out.get(), "%lf", &ms) != 1) return -1;
  return ms;
}

int DecodeAll(FlicDecoder& decoder, const std::vector<uint8_t>& bytes) {
  int frames = 0;
  // The bytes are opened again on every call, so each call decodes from the start. It counts
  // frames until the decoder reports kEnd.
  decoder.Open(bytes);
  while (decoder.DecodeNextFrame().status != FlicFrame::kEnd) ++frames;
  return frames;
}

bool DecodeFigure(const char* name) {
  const std::filesystem::path file = FlicDir() / name;
  const std::vector<uint8_t> bytes = ReadBytes(file);
  FlicDecoder decoder;
  if (bytes.empty() || !decoder.Open(bytes)) {
    std::printf("flic decode %s: FAILED to open %s\n", name, file.c_str());
    return false;
  }
  const int frames = decoder.Header().frames;
  // One full decode is checked against the header's frame count before any timing. A decoder that
  // stops early or runs long therefore fails instead of printing a figure.
  if (DecodeAll(decoder, bytes) != frames) {
    std::printf("flic decode %s: FAILED, not every frame decoded\n", name);
    return false;
  }
  const double ours = MedianMs([&] { DecodeAll(decoder, bytes); });
  const double pillow = PillowMs(file);
  if (pillow < 0) {
    std::printf("flic decode %s %d frames: %.2f ms   Pillow FAILED\n", name, frames, ours);
    return false;
  }
  // The ratio is Pillow's time over ours. For example, Pillow at 40 ms against ours at 5 ms prints
  // 8.0x, which meets the aim of at least 5.
  std::printf(
      "flic decode %-9s %3d frames %dx%d: %7.3f ms   Pillow %7.3f ms   %.1fx faster "
      "(aim >= 5)\n",
      name, frames, decoder.Header().width, decoder.Header().height, ours, pillow, pillow / ours);
  return true;
}

// The frame made a picture and stretched to twice its size on a page, per frame shown.
void ShowFigure() {
  // Only the first frame of a.fli is decoded. Both timed loops show that same frame ten times, so
  // their medians are divided by 10 for a per-frame figure.
  const std::vector<uint8_t> bytes = ReadBytes(FlicDir() / "a.fli");
  FlicDecoder decoder;
  if (!decoder.Open(bytes)) return;
  decoder.DecodeNextFrame();
  const int w = decoder.Header().width, h = decoder.Header().height;
  QImage page(1024, 768, QImage::Format_RGB32);
  page.fill(0);
  Canvas canvas(page);
  QImage rgb;
  const double direct = MedianMs([&] {
    for (int i = 0; i < 10; ++i) {
      // The RGB32 path fills one image, rgb, declared outside the loops. The Indexed8 path builds
      // a new image for every frame.
      FlicFrameImage(decoder, rgb);
      canvas.StretchBlt(100, 100, w * 2, h * 2, &rgb, 0, 0, w, h, SRCCOPY);
    }
  });
  const double indexed = MedianMs([&] {
    for (int i = 0; i < 10; ++i) {
      const QImage frame = FlicFrameIndexedImage(decoder);
      canvas.StretchBlt(100, 100, w * 2, h * 2, &frame, 0, 0, w, h, SRCCOPY);
    }
  });
  // The ratio divides the RGB32 time by the Indexed8 time. Below 1 means the RGB32 frame is the
  // faster one to show.
  std::printf(
      "flic frame shown %dx%d stretched x2: RGB32 %.3f ms   Indexed8 %.3f ms   "
      "ratio %.2f (RGB32 chosen: aim < 1)\n",
      w, h, direct / 10, indexed / 10, direct / indexed);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Without the test data the bench prints that it was skipped and exits with 0, so the run does
  // not count as a failure.
  if (!std::filesystem::is_directory(FlicDir())) {
    std::printf("flic decode: skipped, no outside test data at %s (set FOLVANE_TESTDATA)\n",
                FlicDir().c_str());
    return 0;
  }
  bool ok = DecodeFigure("a.fli");
  // The second figure runs even if the first failed, because DecodeFigure is called before ok is
  // tested. ShowFigure never changes the exit code.
  ok = DecodeFigure("2422.flc") && ok;
  ShowFigure();
  return ok ? 0 : 1;
}
