// GStreamer 1.22's WAV reader counts one sample a byte in an IMA ADPCM block, which holds two
// (four bits each): its times, its length and its seeks run at about half the true rate, and the
// decoder, following those times, drops part of the sound. This corrects them on the reader's
// output, where the blocks leave it.
#pragma once

#include <gst/gst.h>

namespace folvane {

// Watches a new WAV reader (wavparse): when its stream is IMA ADPCM, every time on its output
// (buffers, segments, seeks, position and length answers) is scaled to the true rate.
void CorrectImaAdpcmTiming(GstElement* wavReader);

// The true time of a GStreamer time for a block of `blockAlign` bytes and `channels` channels:
// the factor the reader's times are multiplied by (1 when not IMA ADPCM).
double ImaAdpcmTimeFactor(int blockAlign, int channels);

}  // namespace folvane
