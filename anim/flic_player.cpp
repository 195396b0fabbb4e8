#include "anim/flic_player.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "anim/flic_decoder.h"
#include "anim/flic_image.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "store/archive.h"

namespace folvane {

namespace {

// A damaged header may give any speed; no frame keeps the player waiting longer than this.
constexpr uint32_t kLongestFrameMs = 10000;
// Requested places and sizes are kept well inside int32 so that sums cannot overflow; nothing
// drawn that far out reaches a page anyway.
constexpr int64_t kFarthest = int64_t{1} << 28;

int Bounded(int64_t v) {
  return static_cast<int>(std::clamp(v, -kFarthest, kFarthest));
}

// -1 asks for the flic's own size and for a place centred on the page.
Rect Destination(const AnimationRequest& request, const FlicHeader& header, QSize page) {
  const int width = Bounded(request.x2 == -1 ? header.width : request.x2);
  const int height = Bounded(request.y2 == -1 ? header.height : request.y2);
  const int x = Bounded(request.x1 == -1 ? page.width() / 2 - width / 2 : request.x1);
  const int y = Bounded(request.y1 == -1 ? page.height() / 2 - height / 2 : request.y1);
  return Rect::FromSize(x, y, width, height);
}

// 0 plays until stopped; a negative count plays as often as its magnitude says.
int64_t Plays(const AnimationRequest& request) {
  return request.loop ? 0 : std::abs(static_cast<int64_t>(request.count));
}

class FlicPlayer : public PlayerThread {
 public:
  FlicPlayer(const AnimationRequest& request, AnimationSurface surface)
      : PlayerThread(std::move(surface)), request_(request) {}
  ~FlicPlayer() override {
    // Ends the thread before the members it uses go.
    RequestStop();
    Join();
  }

 protected:
  int Run() override {
    // The archive reads through one file position that the interface thread uses as well, so
    // the entry is read there.
    std::vector<uint8_t> bytes;
    bool found = false;
    QSize page;
    OnInterfaceThread([&] {
      found = TheArchive().ReadEntry(request_.file, bytes);
      if (QImage* surface = Surface()) page = surface->size();
    });
    FlicDecoder decoder;
    if (!found || !decoder.Open(std::move(bytes))) return 0;
    const Rect destination = Destination(request_, decoder.Header(), page);
    SetDrawnArea(destination);
    const uint32_t frameTime = std::min(decoder.Header().frameTimeMs, kLongestFrameMs);
    const int64_t plays = Plays(request_);

    FlicFrameHooks hooks;
    hooks.stopRequested = [this] { return StopRequested(); };
    hooks.imageChanged = [&] { ShowFrame(decoder, destination); };

    int shown = 0;
    uint32_t lastDeadline = TickCount();
    for (int64_t played = 0; (plays == 0 || played < plays) && !StopRequested(); ++played) {
      decoder.Rewind();
      int framesThisPlay = 0;
      while (!StopRequested()) {
        const FlicFrame frame = decoder.DecodeNextFrame(hooks);
        if (frame.status != FlicFrame::kDecoded) break;
        // Chunks of other kinds among the frames are no frames: they take no time.
        if (frame.type != kFlicFrameType) continue;
        // A frame that only changes colours (colour cycling) changes the picture as well.
        if (frame.coloursChanged && frame.imageChunks == 0) ShowFrame(decoder, destination);
        ++framesThisPlay;
        if (shown < std::numeric_limits<int>::max()) ++shown;  // endless plays run for days
        // The play starts when its first frame is on the page: the time that frame took to load,
        // decode and draw the first time round does not come off its own frame time.
        if (shown == 1) lastDeadline = TickCount();
        lastDeadline = NextDeadline(lastDeadline, frameTime);
        if (!WaitUntilTick(lastDeadline)) break;
      }
      // A file without a single frame would otherwise replay endlessly without ever waiting.
      if (framesThisPlay == 0) break;
    }
    return shown;
  }

 private:
  // Deadlines follow from the previous one so that frame times do not drift; when the player fell
  // behind by more than a frame (the interface thread was busy), it goes on from now instead of
  // rushing through the frames it missed.
  static uint32_t NextDeadline(uint32_t last, uint32_t frameTime) {
    const uint32_t next = last + frameTime;
    const uint32_t now = TickCount();
    return static_cast<int32_t>(now - next) > static_cast<int32_t>(frameTime) ? now + frameTime
                                                                              : next;
  }

  // The picture is made here on the worker; the interface thread only stretches it onto the page.
  void ShowFrame(const FlicDecoder& decoder, const Rect& destination) {
    if (destination.IsEmpty()) return;
    FlicFrameImage(decoder, frame_);
    OnInterfaceThread([&] {
      QImage* surface = Surface();
      if (!surface || surface->isNull()) return;
      Canvas canvas(*surface);
      canvas.StretchBlt(destination.left, destination.top, destination.Width(),
                        destination.Height(), &frame_, 0, 0, frame_.width(), frame_.height(),
                        SRCCOPY);
      const Rect changed =
          Rect::Intersect(destination, Rect::FromSize(0, 0, surface->width(), surface->height()));
      if (!changed.IsEmpty()) Show(changed);
    });
  }

  AnimationRequest request_;
  QImage frame_;  // reused from frame to frame
};

}  // namespace

std::unique_ptr<PlayerThread> MakeFlicPlayer(const AnimationRequest& request,
                                             AnimationSurface surface) {
  return std::make_unique<FlicPlayer>(request, std::move(surface));
}

}  // namespace folvane
