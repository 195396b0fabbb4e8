// The services of a run with a window: the Qt implementations, the dialogs behind the automation
// wrapper. Installed for the lifetime of the object; the main window adds its screen.
#pragma once

#include "anim/animation_players.h"
#include "app/floating_windows.h"
#include "app/popup_windows.h"
#include "platform/automated_ui.h"
#include "platform/gst/gst_media_service.h"
#include "platform/qt/desktop_shell.h"
#include "platform/qt/qt_main_thread.h"
#include "platform/qt/qt_system.h"
#include "platform/qt/qt_timers.h"
#include "platform/qt/qt_ui_service.h"
#include "platform/qt/qt_waiter.h"
#include "platform/services.h"

namespace folvane {

class RunServices {
 public:
  // screenSize: the screen size the player believes it has; mute: sounds play into silence;
  // launcher: the program every start runs instead ("" none).
  RunServices(Size screenSize, bool mute, const std::string& launcher = {});
  ~RunServices();
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  // The dialogs themselves (the stay-on-top setting comes from the publication).
  QtUiService& Dialogs() { return dialogs_; }
  // The floating windows (the Find dialog's owner sets its hooks).
  FloatingWindows& Windows() { return windows_; }

 private:
  QtUiService dialogs_;
  AutomatedUi ui_{dialogs_};
  QtWaiter waiter_;
  QtMainThread mainThread_;
  QtTimers timers_;
  QtSystem system_;
  FloatingWindows windows_;
  PopupWindows popups_;
  GstMediaService media_;
  AnimationPlayers players_;
  DesktopShell shell_;
  Services previous_;
};

}  // namespace folvane
