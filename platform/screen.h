// The screen a page view draws for: its surface (the back buffer) is shown by the window that
// owns it. The page view draws into the surface, then asks the screen to show what changed.
#pragma once

#include <vector>

#include "platform/canvas_types.h"

namespace folvane {

// The pointer shapes a page shows; Busy while the player works (BusyPointer).
enum class PointerShape { Application, Hotspot, IBeam, Busy };

class ScreenService {
 public:
  virtual ~ScreenService() = default;
  // A rectangle of the surface (page coordinates) changed: show it when the window next paints.
  virtual void Present(const Rect& changed) = 0;
  // Show it now, before returning (steps of a transition, a page before its script runs).
  virtual void PresentNow(const Rect& changed) = 0;
  // The pointer over the page. Busy is asked for by BusyPointer and stays until it ends it: the
  // shapes the page asks for meanwhile (as the mouse moves) wait until then.
  virtual void SetPointer(PointerShape shape) = 0;
  // Ends the busy pointer: the shape the page asked for last shows again.
  virtual void EndBusyPointer() = 0;
  // Maps a page point to the screen (where popup menus open).
  virtual Point PageToScreen(Point page) = 0;
};

// Records what was presented; the page lies at the screen's origin.
class NullScreen : public ScreenService {
 public:
  void Present(const Rect& changed) override { presented.push_back(changed); }
  void PresentNow(const Rect& changed) override { presentedNow.push_back(changed); }
  void SetPointer(PointerShape shape) override {
    if (shape == PointerShape::Busy)
      busy = true;
    else
      asked = shape;
    pointer = busy ? PointerShape::Busy : shape;
  }
  void EndBusyPointer() override {
    busy = false;
    pointer = asked;
  }
  Point PageToScreen(Point page) override { return page; }

  std::vector<Rect> presented, presentedNow;
  PointerShape pointer = PointerShape::Application;  // what shows
  PointerShape asked = PointerShape::Application;    // what the page asked for last
  bool busy = false;
};

}  // namespace folvane
