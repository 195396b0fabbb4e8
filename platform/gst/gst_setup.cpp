/*
 * Prepares GStreamer once per process and chooses where sound goes. EnsureGstReady runs
 * InitialiseOnce under std::call_once: it starts GStreamer, looks for a General MIDI sound font,
 * and ranks the MIDI decoder features by whether one was found. MidiSoundFont returns the path
 * that run stored. AudioOutput tests the real output elements lazily, on the first MakeSink or
 * Silent, and remembers the first factory that reaches READY. An empty choice means every sink is
 * the real-time fakesink from MakeSilentAudioSink.
 */
#include "platform/gst/gst_setup.h"

#include <filesystem>
#include <mutex>

namespace folvane {

namespace {

// The named fonts are tried in order before any other .sf2 in the directory. The error_code
// overloads turn a missing directory into an empty result rather than an exception, so "" means no
// font.
std::string FindSoundFont() {
  // Debian's General MIDI fonts; default-GM.sf2 is the one the system chose among them.
  const std::filesystem::path dir = "/usr/share/sounds/sf2";
  std::error_code ec;
  for (const char* name : {"default-GM.sf2", "TimGM6mb.sf2", "FluidR3_GM.sf2"}) {
    if (std::filesystem::is_regular_file(dir / name, ec)) return (dir / name).string();
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".sf2" && entry.is_regular_file(ec)) {
      return entry.path().string();
    }
  }
  return {};
}

void SetRank(const char* feature, guint rank) {
  // The registry lookup returns a new reference, released below; an unknown feature name is
  // ignored.
  GstPluginFeature* found = gst_registry_lookup_feature(gst_registry_get(), feature);
  if (!found) return;
  gst_plugin_feature_set_rank(found, rank);
  gst_object_unref(found);
}

std::string g_soundFont;

bool InitialiseOnce() {
  GError* error = nullptr;
  if (!gst_init_check(nullptr, nullptr, &error)) {
    g_clear_error(&error);
    return false;
  }
  g_soundFont = FindSoundFont();
  // wildmidi is not configured on this system and would be picked before fluidsynth.
  SetRank("wildmididec", GST_RANK_NONE);
  SetRank("fluiddec", g_soundFont.empty() ? GST_RANK_NONE : GST_RANK_PRIMARY);
  return true;
}

}  // namespace

bool EnsureGstReady() {
  static std::once_flag once;
  static bool ready = false;
  // A failed start is not retried: the flag is spent, and ready stays false for every later call.
  std::call_once(once, [] { ready = InitialiseOnce(); });
  return ready;
}

const std::string& MidiSoundFont() {
  EnsureGstReady();
  return g_soundFont;
}

GstElement* MakeSilentAudioSink() {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (sink) g_object_set(sink, "sync", TRUE, "silent", TRUE, nullptr);
  return sink;
}

// Runs once per AudioOutput; with mute set nothing is tested, so factory_ stays empty. Each
// candidate is sunk to a normal reference so the unref frees it, and it is set back to NULL before
// it is dropped.
void AudioOutput::Decide() {
  if (decided_) return;
  decided_ = true;
  if (mute_) return;
  for (const char* factory : {"pulsesink", "alsasink"}) {
    GstElement* sink = gst_element_factory_make(factory, nullptr);
    if (!sink) continue;
    gst_object_ref_sink(sink);
    const bool answers = gst_element_set_state(sink, GST_STATE_READY) == GST_STATE_CHANGE_SUCCESS;
    gst_element_set_state(sink, GST_STATE_NULL);
    gst_object_unref(sink);
    if (answers) {
      factory_ = factory;
      return;
    }
  }
}

bool AudioOutput::Silent() {
  Decide();
  return factory_.empty();
}

GstElement* AudioOutput::MakeSink() {
  Decide();
  // Even after a real factory was chosen, a creation failure here still falls back to the silent
  // sink.
  if (factory_.empty()) return MakeSilentAudioSink();
  GstElement* sink = gst_element_factory_make(factory_.c_str(), nullptr);
  return sink ? sink : MakeSilentAudioSink();
}

}  // namespace folvane
