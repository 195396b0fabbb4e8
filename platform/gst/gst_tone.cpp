#include "platform/gst/gst_tone.h"

#include "platform/gst/gst_setup.h"

namespace folvane {

namespace {

// A square wave at full scale is harsh; the old speaker beeps were quiet.
constexpr double kToneVolume = 0.15;
// Above what the outputs carry a tone is silence anyway; this keeps the generator sane.
constexpr int kHighestHz = 20000;

}  // namespace

GstTone::~GstTone() {
  if (!pipeline_) return;
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  gst_object_unref(pipeline_);
}

bool GstTone::Build() {
  if (pipeline_) return true;
  if (!EnsureGstReady()) return false;
  GstElement* pipeline = gst_pipeline_new("tone");
  GstElement* source = gst_element_factory_make("audiotestsrc", nullptr);
  GstElement* convert = gst_element_factory_make("audioconvert", nullptr);
  GstElement* sink = output_.MakeSink();
  if (!pipeline || !source || !convert || !sink) {
    for (GstElement* e : {pipeline, source, convert, sink}) {
      if (e) gst_object_unref(gst_object_ref_sink(e));
    }
    return false;
  }
  g_object_set(source, "wave", 1 /* square */, "volume", kToneVolume, "is-live", TRUE, nullptr);
  gst_bin_add_many(GST_BIN(pipeline), source, convert, sink, nullptr);
  if (!gst_element_link_many(source, convert, sink, nullptr)) {
    gst_object_unref(pipeline);
    return false;
  }
  pipeline_ = GST_ELEMENT(gst_object_ref_sink(pipeline));
  source_ = source;
  return true;
}

void GstTone::Start(int frequencyHz) {
  if (frequencyHz <= 0) {
    Stop();
    return;
  }
  if (!Build()) return;
  if (frequencyHz > kHighestHz) frequencyHz = kHighestHz;
  g_object_set(source_, "freq", static_cast<double>(frequencyHz), nullptr);
  frequencyHz_ = frequencyHz;
  gst_element_set_state(pipeline_, GST_STATE_PLAYING);
}

void GstTone::Stop() {
  frequencyHz_ = 0;
  // NULL rather than PAUSED: the output device is let go between tones.
  if (pipeline_) gst_element_set_state(pipeline_, GST_STATE_NULL);
}

}  // namespace folvane
