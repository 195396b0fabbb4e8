// The square-wave tone: one small pipeline, built on first use and kept for the next tone.
#pragma once

#include <gst/gst.h>

namespace folvane {

class AudioOutput;

class GstTone {
 public:
  explicit GstTone(AudioOutput& output) : output_(output) {}
  ~GstTone();
  GstTone(const GstTone&) = delete;
  GstTone& operator=(const GstTone&) = delete;

  // Sounds the frequency, replacing the tone sounding; 0 or less stops.
  void Start(int frequencyHz);
  void Stop();
  int Sounding() const { return frequencyHz_; }

 private:
  bool Build();
  AudioOutput& output_;
  GstElement* pipeline_ = nullptr;
  GstElement* source_ = nullptr;  // owned by the pipeline
  int frequencyHz_ = 0;
};

}  // namespace folvane
