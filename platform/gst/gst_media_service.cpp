#include "platform/gst/gst_media_service.h"

#include <QMetaObject>
#include <algorithm>

#include "platform/gst/gst_clip.h"

namespace folvane {

struct GstMediaService::Entry {
  std::unique_ptr<GstClip> clip;
  ClipState state = ClipState::Stopped;
  bool atEnd = false;       // the last play ran to the clip's end
  bool stopSet = false;     // the current segment ends before the clip does
  bool endPending = false;  // the end came while paused: Resume reports it
  bool endSuccess = true;
};

GstMediaService::GstMediaService(bool mute)
    : receiver_(std::make_unique<QObject>()), output_(mute), tone_(output_) {}

GstMediaService::~GstMediaService() {
  // The pipelines stop (their threads joined) before the receiver of their calls goes.
  clips_.clear();
  tone_.Stop();
}

GstMediaService::Entry* GstMediaService::Find(ClipId clip) {
  auto it = clips_.find(clip);
  return it == clips_.end() ? nullptr : it->second.get();
}

ClipId GstMediaService::Open(const std::string& path, OpenFailure* failure) {
  OpenFailure why = OpenFailure::CannotPlay;
  if (failure) *failure = why;
  if (!EnsureGstReady()) return 0;
  const ClipId id = next_++;
  auto link = std::make_shared<ClipLink>();
  link->id = id;
  QObject* receiver = receiver_.get();
  link->postEnd = [this, receiver](ClipId clip, uint32_t generation, bool success) {
    QMetaObject::invokeMethod(
        receiver, [this, clip, generation, success] { EndArrived(clip, generation, success); },
        Qt::QueuedConnection);
  };
  link->postFrame = [this, receiver](ClipId clip) {
    QMetaObject::invokeMethod(
        receiver, [this, clip] { FrameArrived(clip); }, Qt::QueuedConnection);
  };
  auto clip = GstClip::Open(path, output_.MakeSink(), link, &why);
  if (failure) *failure = why;
  if (!clip) return 0;
  auto entry = std::make_unique<Entry>();
  entry->clip = std::move(clip);
  clips_[id] = std::move(entry);
  return id;
}

void GstMediaService::Close(ClipId clip) {
  auto it = clips_.find(clip);
  if (it == clips_.end()) return;
  auto entry = std::move(it->second);
  clips_.erase(it);
  entry.reset();  // NULL state: the streaming threads are gone when this returns
}

bool GstMediaService::HasVideo(ClipId clip) {
  Entry* entry = Find(clip);
  return entry && entry->clip->HasVideo();
}

bool GstMediaService::VideoSize(ClipId clip, Size& size) {
  Entry* entry = Find(clip);
  if (!entry || !entry->clip->HasVideo()) return false;
  size = entry->clip->VideoSize();
  return true;
}

double GstMediaService::FrameRate(ClipId clip) {
  Entry* entry = Find(clip);
  return entry ? entry->clip->FrameRate() : 0;
}

int64_t GstMediaService::LengthMs(ClipId clip) {
  Entry* entry = Find(clip);
  return entry ? entry->clip->LengthMs() : -1;
}

int64_t GstMediaService::PositionMs(ClipId clip) {
  Entry* entry = Find(clip);
  return entry ? entry->clip->PositionMs() : -1;
}

ClipState GstMediaService::State(ClipId clip) {
  Entry* entry = Find(clip);
  return entry ? entry->state : ClipState::NotReady;
}

// Whatever the streaming threads still report of the play before is dropped from here on.
void GstMediaService::NewPlay(Entry& entry) {
  entry.clip->Link().generation.fetch_add(1);
  entry.endPending = false;
}

bool GstMediaService::Play(ClipId clip, int64_t fromMs, int64_t toMs) {
  Entry* entry = Find(clip);
  if (!entry) return false;
  GstClip& c = *entry->clip;
  const int64_t length = c.KnownLengthMs();  // asking the pipeline would delay the sound
  int64_t start = fromMs;
  if (start < 0) {
    const int64_t position = c.PositionMs();
    const bool reachedEnd = c.Link().reachedEnd.load();
    const bool atClipEnd =
        (length >= 0 && position >= length) || (!entry->stopSet && (entry->atEnd || reachedEnd));
    if (entry->state == ClipState::Playing && toMs < 0) {
      // Playing on as it plays is the same play: its end, maybe already on its way, is kept.
      return true;
    }
    if (entry->state == ClipState::Paused && toMs < 0) return Resume(clip);
    if (atClipEnd) {
      start = 0;
    } else if (toMs >= 0 || entry->stopSet || reachedEnd) {
      start = std::max<int64_t>(position, 0);  // a new end from where the clip stands
    }
  }
  if (length >= 0) start = std::min(start, length);
  if (start >= 0 || toMs >= 0) {
    // The old play's end cannot come after a flushing seek; the seek comes first, then the
    // new generation, so that an end posted meanwhile is dropped.
    if (!c.SeekTo(std::max<int64_t>(start, 0), toMs, false)) return false;
  }
  NewPlay(*entry);
  WatchFirstAudioBuffer(*entry);
  if (!c.SetState(GST_STATE_PLAYING)) {
    entry->state = ClipState::Stopped;
    return false;
  }
  entry->state = ClipState::Playing;
  entry->atEnd = false;
  entry->stopSet = toMs >= 0;
  return true;
}

bool GstMediaService::Pause(ClipId clip) {
  Entry* entry = Find(clip);
  if (!entry) return false;
  if (entry->state == ClipState::Paused) return true;
  if (entry->state != ClipState::Playing) return false;
  if (!entry->clip->SetState(GST_STATE_PAUSED)) return false;
  entry->state = ClipState::Paused;
  return true;
}

bool GstMediaService::Resume(ClipId clip) {
  Entry* entry = Find(clip);
  if (!entry || entry->state != ClipState::Paused) return false;
  if (!entry->clip->SetState(GST_STATE_PLAYING)) return false;
  entry->state = ClipState::Playing;
  if (entry->endPending) {
    // The end arrived while paused: the pipeline will not report it again.
    entry->endPending = false;
    const uint32_t generation = entry->clip->Link().generation.load();
    const bool success = entry->endSuccess;
    QMetaObject::invokeMethod(
        receiver_.get(),
        [this, clip, generation, success] { EndArrived(clip, generation, success); },
        Qt::QueuedConnection);
  }
  return true;
}

bool GstMediaService::Stop(ClipId clip) {
  Entry* entry = Find(clip);
  if (!entry) return false;
  NewPlay(*entry);
  entry->clip->SetState(GST_STATE_PAUSED);
  entry->state = ClipState::Stopped;
  return true;
}

bool GstMediaService::Seek(ClipId clip, int64_t ms) {
  Entry* entry = Find(clip);
  if (!entry) return false;
  GstClip& c = *entry->clip;
  NewPlay(*entry);
  c.SetState(GST_STATE_PAUSED);
  entry->state = ClipState::Stopped;
  const int64_t length = c.LengthMs();
  ms = std::max<int64_t>(ms, 0);
  if (length >= 0) ms = std::min(ms, length);
  if (!c.SeekTo(ms, -1, true)) return false;
  entry->atEnd = false;
  entry->stopSet = false;
  return true;
}

void GstMediaService::SetAudible(ClipId clip, bool on) {
  if (Entry* entry = Find(clip)) entry->clip->SetMuted(!on);
}

void GstMediaService::StartTone(int frequencyHz) {
  tone_.Start(frequencyHz);
}

void GstMediaService::StopTone() {
  tone_.Stop();
}

void GstMediaService::EndArrived(ClipId clip, uint32_t generation, bool success) {
  Entry* entry = Find(clip);
  if (!entry || entry->clip->Link().generation.load() != generation) return;
  if (entry->state == ClipState::Paused) {
    entry->endPending = true;
    entry->endSuccess = success;
    return;
  }
  if (entry->state != ClipState::Playing) return;
  entry->state = ClipState::Stopped;
  entry->atEnd = success && !entry->stopSet;
  // A second report of the same play (an error after the end, say) is not passed on.
  NewPlay(*entry);
  if (!success) entry->clip->SetState(GST_STATE_PAUSED);
  if (listener_) listener_->ClipEnded(clip, success);
}

void GstMediaService::FrameArrived(ClipId clip) {
  Entry* entry = Find(clip);
  if (!entry) return;
  ClipLink& link = entry->clip->Link();
  QImage frame;
  {
    std::lock_guard lock(link.frameMutex);
    frame = std::move(link.pendingFrame);
    link.pendingFrame = QImage();
    link.framePosted = false;
  }
  if (!frame.isNull() && listener_) listener_->ClipFrame(clip, frame);
}

namespace {

struct FirstBufferWatch {
  std::function<void(ClipId)> hook;
  ClipId clip;
};

GstPadProbeReturn OnFirstBuffer(GstPad*, GstPadProbeInfo*, gpointer data) {
  auto* watch = static_cast<FirstBufferWatch*>(data);
  watch->hook(watch->clip);
  return GST_PAD_PROBE_REMOVE;
}

void DeleteWatch(gpointer data) {
  delete static_cast<FirstBufferWatch*>(data);
}

}  // namespace

void GstMediaService::WatchFirstAudioBuffer(Entry& entry) {
  if (!firstAudioHook_) return;
  GstPad* pad = gst_element_get_static_pad(entry.clip->AudioSink(), "sink");
  if (!pad) return;
  const ClipId id = entry.clip->Link().id;
  gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, OnFirstBuffer,
                    new FirstBufferWatch{firstAudioHook_, id}, DeleteWatch);
  gst_object_unref(pad);
}

}  // namespace folvane
