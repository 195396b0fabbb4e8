// One opened clip: its playbin, prerolled, and what its streaming threads hand to the interface
// thread. The service owns the clips and calls them only from the interface thread.
#pragma once

#include <gst/gst.h>

#include <QImage>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/media.h"

namespace folvane {

// What a streaming thread may touch: the play it belongs to and the newest frame not yet taken.
struct ClipLink {
  ClipId id = 0;
  std::atomic<uint32_t> generation{0};
  // The pipeline reported its end and has not been moved since: playing on yields nothing.
  std::atomic<bool> reachedEnd{false};
  // Called on a streaming thread; each posts to the interface thread.
  std::function<void(ClipId, uint32_t generation, bool success)> postEnd;
  std::function<void(ClipId)> postFrame;

  std::mutex frameMutex;
  QImage pendingFrame;
  bool framePosted = false;
  bool framesWanted = false;  // from the end of Open: the preroll picture of Open is not shown
};

class GstClip {
 public:
  // Builds and prerolls the pipeline; nullptr with failure set when the file cannot be played.
  static std::unique_ptr<GstClip> Open(const std::string& path, GstElement* audioSink,
                                       std::shared_ptr<ClipLink> link, OpenFailure* failure);
  ~GstClip();
  GstClip(const GstClip&) = delete;
  GstClip& operator=(const GstClip&) = delete;

  ClipLink& Link() { return *link_; }
  GstElement* Pipeline() const { return pipeline_; }
  GstElement* AudioSink() const { return audioSink_; }

  bool HasVideo() const { return width_ > 0; }
  Size VideoSize() const { return {width_, height_}; }
  double FrameRate() const { return fps_; }
  int64_t LengthMs();
  // The length last asked, without asking the pipeline again (-1 when unknown).
  int64_t KnownLengthMs() const { return lengthMs_; }
  int64_t PositionMs() const;

  // A flushing, accurate seek; stopMs -1 plays to the end. With settle, waits for the pipeline
  // to preroll at the new place so that the position is right when this returns.
  bool SeekTo(int64_t startMs, int64_t stopMs, bool settle);
  bool SetState(GstState state);
  void SetMuted(bool muted);

 private:
  GstClip() = default;
  bool Preroll(OpenFailure* failure);
  void ReadVideoFacts();

  std::shared_ptr<ClipLink> link_;
  GstElement* pipeline_ = nullptr;
  GstElement* audioSink_ = nullptr;  // owned by the pipeline
  GstElement* videoSink_ = nullptr;  // owned by the pipeline
  int width_ = 0;
  int height_ = 0;
  double fps_ = 0;
  int64_t lengthMs_ = -1;
};

}  // namespace folvane
