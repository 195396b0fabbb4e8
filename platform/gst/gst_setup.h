// GStreamer's one-time set-up for the media service: initialisation, the choice of MIDI
// synthesiser and of the audio output.
#pragma once

#include <gst/gst.h>

#include <string>

namespace folvane {

// Initialises GStreamer once (any thread may call it) and ranks the MIDI decoders: the General
// MIDI sound font of the system is played by fluidsynth; without a sound font no MIDI decoder is
// left, so MIDI files cannot be opened. Returns false when GStreamer cannot start.
bool EnsureGstReady();

// The sound font fluidsynth is given, or "" when the system has none.
const std::string& MidiSoundFont();

// Where a service's sound goes: the first real output that answers, or the silent sink.
class AudioOutput {
 public:
  explicit AudioOutput(bool mute) : mute_(mute) {}
  // A new sink element (floating reference). The real output is tried once, on first use: when
  // no output reaches READY (no sound server, no device), the silent sink is used from then on.
  GstElement* MakeSink();
  // True once the silent sink was chosen (muted, or no device answered).
  bool Silent();

 private:
  void Decide();
  bool mute_;
  bool decided_ = false;
  std::string factory_;  // "" = the silent sink
};

// A sink that keeps real time and outputs nothing.
GstElement* MakeSilentAudioSink();

}  // namespace folvane
