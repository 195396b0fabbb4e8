/*
 * Rescales the times on a WAV reader's source pads when the stream is IMA ADPCM.
 * CorrectImaAdpcmTiming puts four probes on each source pad, whether present now or added later,
 * and the four share one Timing. Its factor starts at 1, or at the value from the pad's current
 * caps, and is replaced whenever a caps event passes. Downstream buffers and segments are
 * multiplied by the factor, and position, duration and seeking answers are multiplied on their way
 * back. Upstream seeks are divided, so the reader receives times in its own scale; while the
 * factor is 1, every probe lets data through untouched.
 */
#include "platform/gst/ima_adpcm_timing.h"
#include <atomic>
#include <memory>

namespace folvane {

namespace {

// GST_CLOCK_TIME_NONE passes unchanged. Adding 0.5 before truncating rounds to the nearest
// nanosecond: 3 ns × 1.5 = 4.5 becomes 5.
GstClockTime Scale(GstClockTime time, double factor) {
  if (!GST_CLOCK_TIME_IS_VALID(time)) return time;
  return static_cast<GstClockTime>(static_cast<double>(time) * factor + 0.5);
}

// Negative values, such as the -1 of an unknown time or an unset seek bound, pass unchanged.
gint64 ScaleSigned(gint64 time, double factor) {
  return time < 0 ? time : static_cast<gint64>(Scale(static_cast<GstClockTime>(time), factor));
}

// What the probes of one output share: 1 until its caps say IMA ADPCM.
struct Timing {
  // Atomic because the caps probe writes it on a streaming thread while the other probes read it,
  // possibly from other threads.
  std::atomic<double> factor{1.0};
};

// data is the heap-held shared_ptr that Watch gave this probe.
double FactorOf(gpointer data) {
  return (*static_cast<std::shared_ptr<Timing>*>(data))->factor.load();
}

// Only audio/x-adpcm with layout "dvi" and with both block_align and channels present counts as
// IMA ADPCM; anything else gives 1.
double FactorOfCaps(GstCaps* caps) {
  const GstStructure* s = gst_caps_get_structure(caps, 0);
  const char* layout = gst_structure_get_string(s, "layout");
  int blockAlign = 0;
  int channels = 0;
  const bool ima = s && gst_structure_has_name(s, "audio/x-adpcm") && layout &&
                   g_str_equal(layout, "dvi") &&
                   gst_structure_get_int(s, "block_align", &blockAlign) &&
                   gst_structure_get_int(s, "channels", &channels);
  return ima ? ImaAdpcmTimeFactor(blockAlign, channels) : 1.0;
}

GstPadProbeReturn OnBuffer(GstPad*, GstPadProbeInfo* info, gpointer data) {
  GstBuffer* buffer = GST_PAD_PROBE_INFO_BUFFER(info);
  const double factor = FactorOf(data);
  if (!buffer || factor == 1.0) return GST_PAD_PROBE_OK;
  // gst_buffer_make_writable may return a copy, so the result is stored back into the probe info
  // for the pad to pass on.
  buffer = gst_buffer_make_writable(buffer);
  GST_BUFFER_PTS(buffer) = Scale(GST_BUFFER_PTS(buffer), factor);
  GST_BUFFER_DTS(buffer) = Scale(GST_BUFFER_DTS(buffer), factor);
  GST_BUFFER_DURATION(buffer) = Scale(GST_BUFFER_DURATION(buffer), factor);
  GST_PAD_PROBE_INFO_DATA(info) = buffer;
  return GST_PAD_PROBE_OK;
}

// The event goes on as `corrected`, keeping the number that ties it to what caused it.
GstPadProbeReturn Replace(GstPadProbeInfo* info, GstEvent* event, GstEvent* corrected) {
  gst_event_set_seqnum(corrected, gst_event_get_seqnum(event));
  gst_event_unref(event);
  GST_PAD_PROBE_INFO_DATA(info) = corrected;
  return GST_PAD_PROBE_OK;
}

GstPadProbeReturn OnDownstreamEvent(GstPad*, GstPadProbeInfo* info, gpointer data) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  // Caps events only update the shared factor and pass unchanged, so new caps that are not IMA
  // ADPCM set it back to 1.
  if (event && GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    if (caps) (*static_cast<std::shared_ptr<Timing>*>(data))->factor.store(FactorOfCaps(caps));
    return GST_PAD_PROBE_OK;
  }
  const double factor = FactorOf(data);
  if (!event || GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT || factor == 1.0) {
    return GST_PAD_PROBE_OK;
  }
  const GstSegment* in = nullptr;
  gst_event_parse_segment(event, &in);
  // Segments in other formats, such as bytes, hold no times and are left as they are.
  if (!in || in->format != GST_FORMAT_TIME) return GST_PAD_PROBE_OK;
  // The segment is copied and every time field is scaled, base included, so the segment matches
  // the scaled buffer times.
  GstSegment segment;
  gst_segment_copy_into(in, &segment);
  segment.start = Scale(segment.start, factor);
  segment.stop = Scale(segment.stop, factor);
  segment.time = Scale(segment.time, factor);
  segment.position = Scale(segment.position, factor);
  segment.duration = Scale(segment.duration, factor);
  segment.base = Scale(segment.base, factor);
  return Replace(info, event, gst_event_new_segment(&segment));
}

GstPadProbeReturn OnUpstreamEvent(GstPad*, GstPadProbeInfo* info, gpointer data) {
  GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
  if (!event || GST_EVENT_TYPE(event) != GST_EVENT_SEEK || FactorOf(data) == 1.0) {
    return GST_PAD_PROBE_OK;
  }
  gdouble rate;
  GstFormat format;
  GstSeekFlags flags;
  GstSeekType startType, stopType;
  gint64 start, stop;
  gst_event_parse_seek(event, &rate, &format, &flags, &startType, &start, &stopType, &stop);
  if (format != GST_FORMAT_TIME) return GST_PAD_PROBE_OK;
  // Downstream asks in true times; dividing turns them back into the reader's. With factor 2, a
  // seek to 10 s reaches the reader as 5 s.
  const double back = 1.0 / FactorOf(data);
  return Replace(info, event,
                 gst_event_new_seek(rate, format, flags, startType, ScaleSigned(start, back),
                                    stopType, ScaleSigned(stop, back)));
}

// Called once the reader answered: its times are scaled on the way back.
GstPadProbeReturn OnAnsweredQuery(GstPad*, GstPadProbeInfo* info, gpointer data) {
  // With the PULL flag the probe sees the query after the reader has filled it in. Each query type
  // is rewritten only when its answer is in TIME.
  GstQuery* query = GST_PAD_PROBE_INFO_QUERY(info);
  const double factor = FactorOf(data);
  if (!query || factor == 1.0) return GST_PAD_PROBE_OK;
  GstFormat format;
  gint64 value;
  if (GST_QUERY_TYPE(query) == GST_QUERY_DURATION) {
    gst_query_parse_duration(query, &format, &value);
    if (format == GST_FORMAT_TIME)
      gst_query_set_duration(query, format, ScaleSigned(value, factor));
  } else if (GST_QUERY_TYPE(query) == GST_QUERY_POSITION) {
    gst_query_parse_position(query, &format, &value);
    if (format == GST_FORMAT_TIME)
      gst_query_set_position(query, format, ScaleSigned(value, factor));
  } else if (GST_QUERY_TYPE(query) == GST_QUERY_SEEKING) {
    gboolean seekable;
    gint64 start, end;
    gst_query_parse_seeking(query, &format, &seekable, &start, &end);
    if (format == GST_FORMAT_TIME) {
      gst_query_set_seeking(query, format, seekable, ScaleSigned(start, factor),
                            ScaleSigned(end, factor));
    }
  }
  return GST_PAD_PROBE_OK;
}

// Called by GStreamer when a probe is removed; this drops that probe's share, and the Timing goes
// with the last one.
void DeleteTiming(gpointer data) {
  delete static_cast<std::shared_ptr<Timing>*>(data);
}

void Watch(GstPad* pad, GstPadProbeType type, GstPadProbeCallback callback,
           const std::shared_ptr<Timing>& timing) {
  // Each probe owns its own heap copy of the shared_ptr, freed through DeleteTiming.
  gst_pad_add_probe(pad, type, callback, new std::shared_ptr<Timing>(timing), DeleteTiming);
}

// Every output of the reader is watched; the times change only once its caps say IMA ADPCM.
void OnPadAdded(GstElement*, GstPad* pad, gpointer) {
  // A fresh Timing per pad. If caps are already negotiated the factor is set now; otherwise it
  // waits for the caps event.
  auto timing = std::make_shared<Timing>();
  if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
    timing->factor.store(FactorOfCaps(caps));
    gst_caps_unref(caps);
  }
  Watch(pad, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, OnDownstreamEvent, timing);
  Watch(pad, GST_PAD_PROBE_TYPE_BUFFER, OnBuffer, timing);
  Watch(pad, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, OnUpstreamEvent, timing);
  Watch(pad,
        static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_QUERY_UPSTREAM | GST_PAD_PROBE_TYPE_PULL),
        OnAnsweredQuery, timing);
}

}  // namespace

double ImaAdpcmTimeFactor(int blockAlign, int channels) {
  // Four or fewer bytes per channel leaves no data after the headers, and zero or negative
  // channels cannot be divided by; both give 1.
  if (channels <= 0 || blockAlign <= 4 * channels) return 1.0;
  // What the reader assumes a block holds, and what it holds: a first sample in the header of
  // each channel, then two samples a byte.
  const int assumed = ((blockAlign - channels * 4) / 2) * 2;
  const int held = (blockAlign - channels * 4) * 2 / channels + 1;
  // assumed is 0 when one data byte remains: blockAlign 5 and one channel give (1 / 2) × 2 = 0.
  if (assumed <= 0) return 1.0;
  // For blockAlign 1024 and one channel: assumed = (1020 / 2) × 2 = 1020 and held = 1020 × 2 / 1 +
  // 1 = 2041, a factor of about 2.001. For 2048 bytes and two channels: assumed 2040 and held
  // 2041, about 1.0005.
  return static_cast<double>(held) / assumed;
}

void CorrectImaAdpcmTiming(GstElement* wavReader) {
  // The reader may have made its output already by the time it is handed over.
  g_signal_connect(wavReader, "pad-added", G_CALLBACK(OnPadAdded), nullptr);
  GstIterator* pads = gst_element_iterate_src_pads(wavReader);
  GValue item = G_VALUE_INIT;
  // The loop ends on any result but OK, a resync included. g_value_reset releases each pad before
  // the next step.
  while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
    OnPadAdded(wavReader, GST_PAD(g_value_get_object(&item)), nullptr);
    g_value_reset(&item);
  }
  g_value_unset(&item);
  gst_iterator_free(pads);
}

}  // namespace folvane
