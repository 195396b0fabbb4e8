// The main window as the page view's screen: the surface is shown in the work area's viewport at
// the page origin, and the pointer is the viewport's cursor.
#pragma once

#include "platform/screen.h"

namespace folvane {

class TMainForm;

class MainWindowScreen : public ScreenService {
 public:
  explicit MainWindowScreen(TMainForm& form) : form_(form) {}
  void Present(const Rect& changed) override;
  void PresentNow(const Rect& changed) override;
  void SetPointer(PointerShape shape) override;
  void EndBusyPointer() override;
  Point PageToScreen(Point page) override;

 private:
  void Show(PointerShape shape);

  TMainForm& form_;
  bool busy_ = false;
  PointerShape asked_ = PointerShape::Application;  // the page's pointer, shown when not busy
};

}  // namespace folvane
