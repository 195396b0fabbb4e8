// The media service against GStreamer used bare, in the same process, on the same files: how
// soon sound reaches the output after Play, the processor time while a sound and a video play,
// and what is left alive after many clips were opened, played and closed.
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <sys/resource.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gst/gst_media_service.h"

namespace {

using Clock = std::chrono::steady_clock;
using folvane::ClipId;
using folvane::GstMediaService;

// Compares the media service with a bare GStreamer playbin on the same generated files in one
// process. It measures three things: the time from Play to the first audio buffer, the processor
// time spent playing a clip to its end, and the clips, threads and open files left after 1,000
// open, play and close cycles. Play latency is read from a steady-clock stamp. The service's
// first-buffer hook or a pad probe stores that stamp from a streaming thread, and the measuring
// thread spins until it is set. Each measured run alternates the two sides round by round. main
// warms up GStreamer first, so loading the plugin registry stays outside every figure.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // For example, 1 s 200,000 us of user time plus 0 s 300,000 us of system time gives 1,000 + 500
  // = 1,500 ms.
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Entries of a /proc/self folder: the process's threads (task) or open files (fd).
int CountEntries(const char* folder) {
  int count = 0;
  // Each directory entry is one thread or one descriptor. The iterator itself holds a descriptor
  // while it counts.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

// Runs the test media script, found through this source file's path two folders up under
// tests/support, and returns the path of the file it wrote. Paths are quoted in single quotes for
// the shell. Any failure ends the process, so no benchmark runs on a missing file.
std::string MakeMedia(const QTemporaryDir& dir, const std::string& name, const std::string& kind,
                      const std::string& options) {
  const std::string out = dir.filePath(QString::fromStdString(name)).toStdString();
  const auto script = std::filesystem::path(__FILE__).parent_path().parent_path() / "tests" /
                      "support" / "make_test_media.py";
  const std::string python =
      std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command =
      python + " '" + script.string() + "' " + kind + " '" + out + "' " + options;
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s\n", out.c_str());
    std::exit(1);
  }
  return out;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // An empty set gives 0. With 101 rounds the middle element is index 50.
  return values.empty() ? 0 : values[values.size() / 2];
}

void PrintRatio(const char* what, double ours, double bare, const char* unit, double aim) {
  // A bare figure of 0 prints a ratio of 0 rather than dividing by zero.
  std::printf("%-40s service %8.2f %s   bare GStreamer %8.2f %s   ratio %.2f (aim <= %.1f)\n", what,
              ours, unit, bare, unit, bare > 0 ? ours / bare : 0, aim);
}

// ---- the bare pipeline: playbin with a silent audio sink and, for video, an appsink -------------

class BarePlayer {
 public:
  explicit BarePlayer(const std::string& path) {
    // gst_object_ref_sink takes over the floating reference, so the one unref in the destructor
    // releases the pipeline.
    playbin_ = GST_ELEMENT(gst_object_ref_sink(gst_element_factory_make("playbin", nullptr)));
    audioSink_ = gst_element_factory_make("fakesink", nullptr);
    // With sync on, buffers are consumed at the pipeline clock's pace, as a real audio output
    // would consume them.
    g_object_set(audioSink_, "sync", TRUE, nullptr);
    GstElement* video = gst_element_factory_make("appsink", nullptr);
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
    g_object_set(video, "caps", caps, "sync", TRUE, "max-buffers", 1, nullptr);
    gst_caps_unref(caps);
    GstAppSinkCallbacks callbacks{};
    // Pulls and drops each sample. With max-buffers at 1, an appsink nobody empties would hold the
    // stream back.
    callbacks.new_sample = [](GstAppSink* sink, gpointer) {
      if (GstSample* sample = gst_app_sink_pull_sample(sink)) gst_sample_unref(sample);
      return GST_FLOW_OK;
    };
    gst_app_sink_set_callbacks(GST_APP_SINK(video), &callbacks, nullptr, nullptr);
    gchar* uri = gst_filename_to_uri(path.c_str(), nullptr);
    g_object_set(playbin_, "uri", uri, "audio-sink", audioSink_, "video-sink", video, nullptr);
    g_free(uri);
    gst_element_set_state(playbin_, GST_STATE_PAUSED);
    // Pre-rolls, waiting up to 5 s, so the player is constructed ready to play.
    gst_element_get_state(playbin_, nullptr, nullptr, 5 * GST_SECOND);
  }
  ~BarePlayer() {
    // The pipeline is brought down to NULL before its last reference goes.
    gst_element_set_state(playbin_, GST_STATE_NULL);
    gst_object_unref(playbin_);
  }
  void WatchFirstAudioBuffer(std::function<void()> seen) {
    GstPad* pad = gst_element_get_static_pad(audioSink_, "sink");
    // The probe sits on the fake sink's input pad and fires on its first buffer. Returning
    // GST_PAD_PROBE_REMOVE makes it fire once. The callable is moved to the heap and deleted by
    // the destroy notify when the probe goes. That is why each round adds a new probe.
    gst_pad_add_probe(
        pad, GST_PAD_PROBE_TYPE_BUFFER,
        [](GstPad*, GstPadProbeInfo*, gpointer data) {
          (*static_cast<std::function<void()>*>(data))();
          return GST_PAD_PROBE_REMOVE;
        },
        new std::function<void()>(std::move(seen)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
    // Only the pad reference taken above is released; the probe stays on the pad.
    gst_object_unref(pad);
  }
  void PlayFromStart() {
    // The flushing, accurate seek to 0 restarts a paused player from the beginning each round.
    gst_element_seek_simple(playbin_, GST_FORMAT_TIME,
                            static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                            0);
    gst_element_set_state(playbin_, GST_STATE_PLAYING);
  }
  void Play() { gst_element_set_state(playbin_, GST_STATE_PLAYING); }
  void Pause() { gst_element_set_state(playbin_, GST_STATE_PAUSED); }
  void WaitForEnd() {
    GstBus* bus = gst_element_get_bus(playbin_);
    // Blocks up to 30 s for end of stream or an error; either one ends the wait.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, 30 * GST_SECOND, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (message) gst_message_unref(message);
    gst_object_unref(bus);
  }

 private:
  GstElement* playbin_ = nullptr;
  GstElement* audioSink_ = nullptr;  // owned by playbin_
};

// ---- the service, waited on through the event loop as the player waits
// ---------------------------

struct EndWaiter : folvane::MediaListener {
  // Ending the clip quits the waiting loop, which returns control to RunUntilEnd's caller.
  void ClipEnded(ClipId, bool) override { loop.quit(); }
  // Reads one byte of each frame, so every frame actually reaches the listener as an image.
  void ClipFrame(ClipId, const QImage& frame) override { checksum += frame.constBits()[0]; }
  QEventLoop loop;
  unsigned checksum = 0;
};

void RunUntilEnd(EndWaiter& waiter) {
  // A 30 s guard, so a clip that never ends cannot hang the bench.
  QTimer::singleShot(30000, &waiter.loop, &QEventLoop::quit);
  waiter.loop.exec();
}

// Spins briefly: the times measured are fractions of a millisecond, and a sleeping wait would
// round them to its own granularity.
double WaitFor(const std::atomic<int64_t>& stamp, Clock::time_point start) {
  while (stamp.load() == 0) std::this_thread::yield();
  // Both values are steady-clock tick counts since the clock's epoch, scaled by 1e6 into the
  // milliseconds PrintRatio labels.
  return (stamp.load() - start.time_since_epoch().count()) / 1e6;
}

void PlayLatency(const std::string& wav) {
  // An odd count, so the median is one measured round.
  constexpr int kRounds = 101;
  std::vector<double> ours, bare;
  std::atomic<int64_t> seen{0};
  {
    GstMediaService media(true);
    media.SetFirstAudioBufferHook(
        [&](ClipId) { seen.store(Clock::now().time_since_epoch().count()); });
    // Opened once, and then played and stopped in each round, so only Play is timed.
    const ClipId clip = media.Open(wav);
    for (int i = 0; i < kRounds; ++i) {
      seen.store(0);
      const auto start = Clock::now();
      media.Play(clip, 0);
      ours.push_back(WaitFor(seen, start));
      media.Stop(clip);
    }
    media.Close(clip);
  }
  {
    // Constructed outside the loop, so the timed rounds start from a pre-rolled, paused pipeline.
    BarePlayer player(wav);
    for (int i = 0; i < kRounds; ++i) {
      seen.store(0);
      const auto start = Clock::now();
      // As the service does inside Play.
      player.WatchFirstAudioBuffer([&] { seen.store(Clock::now().time_since_epoch().count()); });
      player.PlayFromStart();
      bare.push_back(WaitFor(seen, start));
      player.Pause();
    }
  }
  PrintRatio("Play to first audio buffer (median)", Median(ours), Median(bare), "ms", 1.2);
}

// What PlaySoundFile does: open a file not played before, then play it; against a new bare
// playbin made ready and played. Rounds alternate so that both meet the same machine.
void OpenAndPlayLatency(const std::string& wav) {
  // A fresh clip and a fresh bare player each round, so opening and pre-rolling are inside both
  // figures.
  constexpr int kRounds = 41;
  std::vector<double> ours, bare;
  std::atomic<int64_t> seen{0};
  const auto stamp = [&] { seen.store(Clock::now().time_since_epoch().count()); };
  GstMediaService media(true);
  media.SetFirstAudioBufferHook([&](ClipId) { stamp(); });
  for (int i = 0; i < kRounds; ++i) {
    seen.store(0);
    auto start = Clock::now();
    const ClipId clip = media.Open(wav);
    media.Play(clip);
    ours.push_back(WaitFor(seen, start));
    media.Close(clip);

    seen.store(0);
    start = Clock::now();
    // Constructed inside the timed span, and destroyed at the end of each iteration.
    BarePlayer player(wav);
    player.WatchFirstAudioBuffer(stamp);
    player.Play();
    bare.push_back(WaitFor(seen, start));
  }
  PrintRatio("Open and play to first audio buffer", Median(ours), Median(bare), "ms", 1.2);
}

double ServiceCpu(const std::string& path) {
  GstMediaService media(true);
  EndWaiter waiter;
  media.SetListener(&waiter);
  const ClipId clip = media.Open(path);
  // Taken after Open, so the opening cost stays outside the figure, which covers playing and
  // waiting for the end.
  const double cpu0 = CpuMs();
  media.Play(clip);
  RunUntilEnd(waiter);
  const double used = CpuMs() - cpu0;
  media.Close(clip);
  return used;
}

double BareCpu(const std::string& path) {
  BarePlayer player(path);
  // The bare player's pre-roll in the constructor likewise comes before the first reading.
  const double cpu0 = CpuMs();
  player.PlayFromStart();
  player.WaitForEnd();
  return CpuMs() - cpu0;
}

// Rounds taken in turn, so that a machine busy with something else weighs on both alike.
void PlayCpu(const char* what, const std::string& path) {
  // With three rounds the median is the middle value, index 1.
  constexpr int kRounds = 3;
  std::vector<double> ours, bare;
  for (int i = 0; i < kRounds; ++i) {
    ours.push_back(ServiceCpu(path));
    bare.push_back(BareCpu(path));
  }
  PrintRatio(what, Median(ours), Median(bare), "ms", 1.2);
}

void Cycles(const std::string& wav, const std::string& avi) {
  GstMediaService media(true);
  // Warm-up opens alternate the AVI and the WAV, so GStreamer's own lasting threads exist before
  // the counts are taken.
  for (int i = 0; i < 4; ++i)
    media.Close(media.Open(i % 2 ? wav : avi));  // GStreamer's own threads
  const int threadsBefore = CountEntries("/proc/self/task");
  const int filesBefore = CountEntries("/proc/self/fd");
  const auto start = Clock::now();
  for (int i = 0; i < 1000; ++i) {
    const ClipId clip = media.Open(i % 2 ? wav : avi);
    media.Play(clip);
    media.Close(clip);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Lets queued work from the last closes run before the counts are read.
  QCoreApplication::processEvents();
  std::printf(
      "1,000 open/play/close (%.1f s)            open clips %d (aim 0)   threads %d, before %d   "
      "files %d, before %d (aim: no more)\n",
      seconds, media.OpenClipCount(), CountEntries("/proc/self/task"), threadsBefore,
      CountEntries("/proc/self/fd"), filesBefore);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir dir;
  // A 3 s WAV at 22,050 Hz, a 320x240 MJPEG AVI of 75 frames at 25 per second with sound, and a
  // small 64x48 AVI for the cycles.
  const std::string wav = MakeMedia(dir, "sound.wav", "wav", "--ms 3000 --rate 22050");
  const std::string avi = MakeMedia(dir, "video.avi", "avi",
                                    "--width 320 --height 240 --frames 75 --fps 25 --codec mjpeg "
                                    "--audio");
  const std::string small = MakeMedia(dir, "small.avi", "avi", "--width 64 --height 48 --audio");
  // Lives for the whole run.
  GstMediaService warmUp(true);  // GStreamer's start and registry, outside the figures
  warmUp.Close(warmUp.Open(wav));
  warmUp.Close(warmUp.Open(avi));

  PlayLatency(wav);
  OpenAndPlayLatency(wav);
  PlayCpu("processor, 3 s WAV playing (median of 3)", wav);
  PlayCpu("processor, 3 s 320x240 MJPEG AVI 25/s", avi);
  Cycles(wav, small);
  return 0;
}
