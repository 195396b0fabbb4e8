/*
 * Implements NullMediaService by keeping each open clip as a FakeClip in a map and appending one
 * text line per call to log. Nothing plays: the position changes only through Play, Seek and
 * Finish. The listener hears only when a test calls Finish or SendFrame, and then synchronously,
 * from inside that call. Open copies a clip from templates when its path is listed there, and the
 * test sets decide which opens and plays fail.
 */
#include "platform/media.h"

#include <algorithm>

namespace folvane {

namespace {

std::string Number(int64_t n) {
  return std::to_string(n);
}

}  // namespace

NullMediaService::FakeClip* NullMediaService::Find(ClipId clip) {
  auto it = clips.find(clip);
  return it == clips.end() ? nullptr : &it->second;
}

ClipId NullMediaService::Open(const std::string& path, OpenFailure* failure) {
  // The open is logged before any failure check. A path in both missing and unplayable reports
  // CannotPlay, because the second check overwrites the first.
  log.push_back("open " + path);
  OpenFailure why = OpenFailure::None;
  if (missing.count(path)) why = OpenFailure::NotFound;
  if (unplayable.count(path)) why = OpenFailure::CannotPlay;
  if (failure) *failure = why;
  if (why != OpenFailure::None) return 0;
  auto known = templates.find(path);
  // Only the facts come from the template: path, state and position are reset, so a template's
  // position or state never carries over.
  FakeClip clip = known == templates.end() ? FakeClip{} : known->second;
  clip.path = path;
  clip.state = ClipState::Stopped;
  clip.positionMs = 0;
  // Ids start at 1 and only grow, so a closed clip's id is not handed out again and 0 stays free
  // to mean failure.
  const ClipId id = next_++;
  clips[id] = clip;
  return id;
}

void NullMediaService::Close(ClipId clip) {
  // Only a clip that was open is logged.
  if (clips.erase(clip)) log.push_back("close " + Number(clip));
}

bool NullMediaService::HasVideo(ClipId clip) {
  FakeClip* c = Find(clip);
  return c && c->video;
}

bool NullMediaService::VideoSize(ClipId clip, Size& size) {
  FakeClip* c = Find(clip);
  if (!c || !c->video) return false;
  size = c->size;
  return true;
}

double NullMediaService::FrameRate(ClipId clip) {
  FakeClip* c = Find(clip);
  return c && c->video ? c->fps : 0;
}

int64_t NullMediaService::LengthMs(ClipId clip) {
  FakeClip* c = Find(clip);
  return c ? c->lengthMs : -1;
}

int64_t NullMediaService::PositionMs(ClipId clip) {
  FakeClip* c = Find(clip);
  return c ? c->positionMs : -1;
}

ClipState NullMediaService::State(ClipId clip) {
  FakeClip* c = Find(clip);
  return c ? c->state : ClipState::NotReady;
}

bool NullMediaService::Play(ClipId clip, int64_t fromMs, int64_t toMs) {
  FakeClip* c = Find(clip);
  if (!c) return false;
  // An unknown clip returns before logging; a refused clip is logged but left unchanged.
  log.push_back("play " + Number(clip) + " " + Number(fromMs) + " " + Number(toMs));
  if (refusePlay.count(clip)) return false;
  // A fromMs past the end is clamped: 1500 becomes 1000 for a length of 1000. From -1, a clip
  // standing at or past its length restarts at 0.
  if (fromMs >= 0)
    c->positionMs = std::min(fromMs, c->lengthMs);
  else if (c->positionMs >= c->lengthMs)
    c->positionMs = 0;
  c->toMs = toMs;
  c->state = ClipState::Playing;
  return true;
}

bool NullMediaService::Pause(ClipId clip) {
  FakeClip* c = Find(clip);
  if (!c) return false;
  log.push_back("pause " + Number(clip));
  // Pause and Resume return true even when the state does not change, as when pausing a stopped
  // clip.
  if (c->state == ClipState::Playing) c->state = ClipState::Paused;
  return true;
}

bool NullMediaService::Resume(ClipId clip) {
  FakeClip* c = Find(clip);
  if (!c) return false;
  log.push_back("resume " + Number(clip));
  if (c->state == ClipState::Paused) c->state = ClipState::Playing;
  return true;
}

bool NullMediaService::Stop(ClipId clip) {
  FakeClip* c = Find(clip);
  if (!c) return false;
  log.push_back("stop " + Number(clip));
  c->state = ClipState::Stopped;
  return true;
}

bool NullMediaService::Seek(ClipId clip, int64_t ms) {
  FakeClip* c = Find(clip);
  if (!c) return false;
  log.push_back("seek " + Number(clip) + " " + Number(ms));
  // With lengthMs -1 the upper bound is 0, so every seek lands at 0. With length 1000, -50 lands
  // at 0 and 1200 at 1000.
  c->positionMs = std::clamp<int64_t>(ms, 0, std::max<int64_t>(0, c->lengthMs));
  c->state = ClipState::Stopped;
  return true;
}

void NullMediaService::SetAudible(ClipId clip, bool on) {
  if (FakeClip* c = Find(clip)) {
    c->audible = on;
    log.push_back(std::string(on ? "audio on " : "audio off ") + Number(clip));
  }
}

void NullMediaService::StartTone(int frequencyHz) {
  toneHz = frequencyHz;
  log.push_back("tone " + Number(frequencyHz));
}

void NullMediaService::StopTone() {
  toneHz = 0;
  log.push_back("tone off");
}

void NullMediaService::Finish(ClipId clip, bool success) {
  FakeClip* c = Find(clip);
  if (!c) return;
  c->state = ClipState::Stopped;
  // A successful end moves to the bound of the last Play: toMs when one was given, else the
  // length. A failed end leaves the position.
  if (success) c->positionMs = c->toMs >= 0 ? c->toMs : c->lengthMs;
  if (listener_) listener_->ClipEnded(clip, success);
}

void NullMediaService::SendFrame(ClipId clip, QRgb colour) {
  FakeClip* c = Find(clip);
  if (!c || !c->video || !listener_) return;
  // A clip whose size is zero still yields a 1×1 frame.
  QImage frame(std::max(1, c->size.cx), std::max(1, c->size.cy), QImage::Format_RGB32);
  frame.fill(colour);
  listener_->ClipFrame(clip, frame);
}

}  // namespace folvane
