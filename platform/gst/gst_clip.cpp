/*
 * Opens a file in a GStreamer playbin and prerolls it to learn its streams, length and video size.
 * It then relays what the streaming threads produce to the interface thread through a shared
 * ClipLink. Video arrives at an appsink as BGRx samples, which are wrapped into QImages without
 * copying. Only the newest frame is kept, and the interface thread is posted once until it takes
 * it. Bus end and error messages are handled on the posting thread and forwarded with the link's
 * current generation. The destructor stops the pipeline before it detaches the bus handler.
 */
#include "platform/gst/gst_clip.h"

#include <gst/app/gstappsink.h>
#include <gst/video/video.h>
#include <sys/stat.h>

#include "platform/gst/gst_setup.h"
#include "platform/gst/ima_adpcm_timing.h"

namespace folvane {

namespace {

// A broken file must never hang Open: this long at most for the streams to be known.
constexpr GstClockTime kPrerollTimeout = 5 * GST_SECOND;
// The longest SeekTo with settle waits for the pipeline to preroll at the new place.
constexpr GstClockTime kSeekTimeout = 3 * GST_SECOND;

// playbin's flags: video, audio, software volume (no subtitles, no visualisation).
constexpr guint kPlayFlags = 0x1 | 0x2 | 0x10;

// Nanoseconds per millisecond: 2,500,000,000 ns divided by it gives 2500 ms.
constexpr gint64 kNsPerMs = GST_MSECOND;

// The picture of a sample as Format_RGB32 without copying: the image keeps the sample mapped.
struct MappedSample {
  // The reference taken in WrapSample keeps the buffer, and so the pixels, alive.
  GstSample* sample;
  GstBuffer* buffer;
  GstVideoFrame frame;
};

// QImage calls this when the last copy of the image goes. It unmaps before unreffing, because the
// mapping refers to the sample's buffer.
void ReleaseMapped(void* data) {
  auto* mapped = static_cast<MappedSample*>(data);
  gst_video_frame_unmap(&mapped->frame);
  gst_sample_unref(mapped->sample);
  delete mapped;
}

QImage WrapSample(GstSample* sample) {
  GstVideoInfo info;
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  GstCaps* caps = gst_sample_get_caps(sample);
  if (!buffer || !caps || !gst_video_info_from_caps(&info, caps)) return {};
  // Takes a reference of its own, so the caller's unref of the sample does not free the pixels.
  auto* mapped = new MappedSample{gst_sample_ref(sample), buffer, {}};
  if (!gst_video_frame_map(&mapped->frame, &info, buffer, GST_MAP_READ)) {
    gst_sample_unref(mapped->sample);
    delete mapped;
    return {};
  }
  const auto* pixels = static_cast<const uchar*>(GST_VIDEO_FRAME_PLANE_DATA(&mapped->frame, 0));
  // BGRx bytes match the 0xffRRGGBB words of Format_RGB32 on a little-endian host.
  return QImage(pixels, GST_VIDEO_INFO_WIDTH(&info), GST_VIDEO_INFO_HEIGHT(&info),
                GST_VIDEO_FRAME_PLANE_STRIDE(&mapped->frame, 0), QImage::Format_RGB32,
                ReleaseMapped, mapped);
}

// Keeps only the newest frame; the interface thread is told once until it takes it.
void HandFrame(ClipLink& link, GstSample* sample) {
  // Wrapped before the lock is taken, so mapping never holds frameMutex.
  QImage frame = WrapSample(sample);
  if (frame.isNull()) return;
  bool post = false;
  {
    std::lock_guard lock(link.frameMutex);
    // Frames are dropped until Preroll sets framesWanted.
    if (!link.framesWanted) return;
    // Replaces, and so releases, any earlier frame that was not yet taken.
    link.pendingFrame = std::move(frame);
    post = !link.framePosted;
    link.framePosted = true;
  }
  // Called outside the lock, so postFrame may take frameMutex itself.
  if (post && link.postFrame) link.postFrame(link.id);
}

GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
  GstSample* sample = gst_app_sink_pull_sample(sink);
  if (!sample) return GST_FLOW_EOS;
  // data is the heap shared_ptr made in MakeVideoSink.
  HandFrame(**static_cast<std::shared_ptr<ClipLink>*>(data), sample);
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

GstFlowReturn OnPreroll(GstAppSink* sink, gpointer data) {
  GstSample* sample = gst_app_sink_pull_preroll(sink);
  if (!sample) return GST_FLOW_OK;
  HandFrame(**static_cast<std::shared_ptr<ClipLink>*>(data), sample);
  gst_sample_unref(sample);
  return GST_FLOW_OK;
}

// Destroy notify for the heap shared_ptr handed to the appsink and the bus. It drops that
// reference of the link.
void DeleteLink(gpointer data) {
  delete static_cast<std::shared_ptr<ClipLink>*>(data);
}

// On the thread that posts: ends go to the interface thread stamped with the play they belong
// to. Nothing stays on the bus, so nothing piles up there.
GstBusSyncReply OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
  ClipLink& link = **static_cast<std::shared_ptr<ClipLink>*>(data);
  const auto type = GST_MESSAGE_TYPE(message);
  // Only EOS marks the end; an error still posts, but with success false.
  if (type == GST_MESSAGE_EOS) link.reachedEnd.store(true);
  if ((type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) && link.postEnd) {
    // The generation is read at post time, so the interface thread can tell an end that belongs to
    // an earlier play.
    link.postEnd(link.id, link.generation.load(), type == GST_MESSAGE_EOS);
  }
  gst_message_unref(message);
  // Dropped messages never reach the bus queue, so the unref above is their only release.
  return GST_BUS_DROP;
}

// Runs for each element playbin creates. wavparse gets its IMA ADPCM timing corrected, and
// fluiddec gets the MIDI sound font.
void OnElementSetup(GstElement*, GstElement* element, gpointer) {
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory && g_str_equal(GST_OBJECT_NAME(factory), "wavparse")) {
    CorrectImaAdpcmTiming(element);
  }
  if (factory && g_str_equal(GST_OBJECT_NAME(factory), "fluiddec")) {
    g_object_set(element, "soundfont", MidiSoundFont().c_str(), nullptr);
  }
}

GstElement* MakeVideoSink(std::shared_ptr<ClipLink> link) {
  GstElement* sink = gst_element_factory_make("appsink", nullptr);
  if (!sink) return nullptr;
  GstCaps* caps = gst_caps_from_string("video/x-raw,format=BGRx");
  // Frames come at their time; none are kept beyond the one being handed over.
  g_object_set(sink, "caps", caps, "sync", TRUE, "max-buffers", 1, "enable-last-sample", FALSE,
               nullptr);
  gst_caps_unref(caps);
  GstAppSinkCallbacks callbacks{};
  callbacks.new_sample = OnSample;
  callbacks.new_preroll = OnPreroll;
  // The appsink owns this link reference and frees it through DeleteLink.
  gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks,
                             new std::shared_ptr<ClipLink>(std::move(link)), DeleteLink);
  return sink;
}

}  // namespace

// Failure starts as CannotPlay, so every early return after the stat leaves a reason.
std::unique_ptr<GstClip> GstClip::Open(const std::string& path, GstElement* audioSink,
                                       std::shared_ptr<ClipLink> link, OpenFailure* failure) {
  *failure = OpenFailure::CannotPlay;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    *failure = OpenFailure::NotFound;
    // Sinking before unreffing disposes of the sink whether or not its reference was floating.
    if (audioSink) gst_object_unref(gst_object_ref_sink(audioSink));
    return nullptr;
  }
  std::unique_ptr<GstClip> clip(new GstClip);
  clip->link_ = link;
  clip->pipeline_ = gst_element_factory_make("playbin", nullptr);
  GstElement* videoSink = MakeVideoSink(link);
  // A path that exists but is not a regular file, such as a directory, is reported as CannotPlay.
  if (!clip->pipeline_ || !audioSink || !videoSink || !S_ISREG(info.st_mode)) {
    for (GstElement* e : {clip->pipeline_, audioSink, videoSink}) {
      if (e) gst_object_unref(gst_object_ref_sink(e));
    }
    // Cleared so the destructor does not touch the released pipeline.
    clip->pipeline_ = nullptr;
    return nullptr;
  }
  // The clip now holds a full reference, which the destructor releases.
  gst_object_ref_sink(clip->pipeline_);
  clip->audioSink_ = audioSink;
  clip->videoSink_ = videoSink;
  g_object_set(clip->pipeline_, "flags", kPlayFlags, "audio-sink", audioSink, "video-sink",
               videoSink, nullptr);
  GError* error = nullptr;
  gchar* uri = gst_filename_to_uri(path.c_str(), &error);
  g_clear_error(&error);
  // The clip's destructor disposes of the pipeline, and failure stays CannotPlay.
  if (!uri) return nullptr;
  g_object_set(clip->pipeline_, "uri", uri, nullptr);
  g_free(uri);
  // Connected before Preroll, so the elements made while prerolling are configured.
  g_signal_connect(clip->pipeline_, "element-setup", G_CALLBACK(OnElementSetup), nullptr);
  if (!clip->Preroll(failure)) return nullptr;
  *failure = OpenFailure::None;
  return clip;
}

bool GstClip::Preroll(OpenFailure* failure) {
  GstBus* bus = gst_element_get_bus(pipeline_);
  bool ready = gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
  if (ready) {
    // A timeout returns null and counts as not ready.
    GstMessage* message = gst_bus_timed_pop_filtered(
        bus, kPrerollTimeout,
        static_cast<GstMessageType>(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
    ready = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE;
    if (message) gst_message_unref(message);
  }
  gint audioStreams = 0;
  gint videoStreams = 0;
  if (ready) g_object_get(pipeline_, "n-audio", &audioStreams, "n-video", &videoStreams, nullptr);
  // A file with streams but nothing in them (a MIDI file without tracks) has nothing to play.
  gint64 duration = -1;
  if (ready && gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration)) {
    lengthMs_ = duration / kNsPerMs;
  }
  // An unknown duration (-1) is accepted; only a known length of zero rejects the file.
  if (!ready || audioStreams + videoStreams == 0 || duration == 0) {
    gst_object_unref(bus);
    *failure = OpenFailure::CannotPlay;
    return false;
  }
  // From now on the streaming threads speak through the link.
  gst_bus_set_sync_handler(bus, OnBusMessage, new std::shared_ptr<ClipLink>(link_), DeleteLink);
  while (GstMessage* old = gst_bus_pop(bus)) gst_message_unref(old);
  gst_object_unref(bus);
  ReadVideoFacts();
  std::lock_guard lock(link_->frameMutex);
  // Set last, under the lock, so the first frame after Open is posted anew.
  link_->framesWanted = true;
  link_->pendingFrame = QImage();
  link_->framePosted = false;
  return true;
}

// Reads the caps negotiated on the appsink pad during preroll. Without caps, width_ stays 0 and
// HasVideo is false.
void GstClip::ReadVideoFacts() {
  GstPad* pad = gst_element_get_static_pad(videoSink_, "sink");
  if (!pad) return;
  if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
    GstVideoInfo info;
    if (gst_video_info_from_caps(&info, caps)) {
      width_ = GST_VIDEO_INFO_WIDTH(&info);
      height_ = GST_VIDEO_INFO_HEIGHT(&info);
      // Guards the division; fps_ stays 0 otherwise.
      if (GST_VIDEO_INFO_FPS_D(&info) > 0) {
        fps_ = static_cast<double>(GST_VIDEO_INFO_FPS_N(&info)) / GST_VIDEO_INFO_FPS_D(&info);
      }
    }
    gst_caps_unref(caps);
  }
  gst_object_unref(pad);
}

GstClip::~GstClip() {
  if (!pipeline_) return;
  // Moving to NULL stops the streaming threads before the bus handler and its link reference are
  // removed.
  gst_element_set_state(pipeline_, GST_STATE_NULL);
  if (GstBus* bus = gst_element_get_bus(pipeline_)) {
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
  }
  gst_object_unref(pipeline_);
}

// Asked each time: some demuxers correct their estimate once they have read the stream.
int64_t GstClip::LengthMs() {
  gint64 duration = -1;
  // A failed or negative answer keeps the last known length.
  if (gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) && duration >= 0) {
    lengthMs_ = duration / kNsPerMs;
  }
  return lengthMs_;
}

int64_t GstClip::PositionMs() const {
  gint64 position = -1;
  if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &position) || position < 0) {
    return -1;
  }
  return position / kNsPerMs;
}

bool GstClip::SeekTo(int64_t startMs, int64_t stopMs, bool settle) {
  const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
  // GST_CLOCK_TIME_NONE as the stop plays on to the end.
  const gint64 stop = stopMs >= 0 ? stopMs * kNsPerMs : static_cast<gint64>(GST_CLOCK_TIME_NONE);
  if (!gst_element_seek(pipeline_, 1.0, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                        startMs * kNsPerMs, GST_SEEK_TYPE_SET, stop)) {
    return false;
  }
  // A seek moves the pipeline away from its end, so playing on yields output again.
  link_->reachedEnd.store(false);
  // Blocks until the state change completes or kSeekTimeout passes; the result is ignored.
  if (settle) gst_element_get_state(pipeline_, nullptr, nullptr, kSeekTimeout);
  return true;
}

bool GstClip::SetState(GstState state) {
  return gst_element_set_state(pipeline_, state) != GST_STATE_CHANGE_FAILURE;
}

void GstClip::SetMuted(bool muted) {
  g_object_set(pipeline_, "mute", muted ? TRUE : FALSE, nullptr);
}

}  // namespace folvane
