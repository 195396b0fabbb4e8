// The services the player reaches the outside through: one bundle of small interfaces, each with
// a null implementation. The window host installs the real ones at start; tests install what
// they record with, and whatever is left unset is served by its null implementation.
#pragma once

#include "platform/animation.h"
#include "platform/clock.h"
#include "platform/floating_windows.h"
#include "platform/main_thread.h"
#include "platform/media.h"
#include "platform/popups.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "platform/system_facts.h"
#include "platform/timers.h"
#include "platform/ui_services.h"
#include "platform/waiter.h"

namespace folvane {

struct Services {
  UiService* Ui = nullptr;                  // dialogs, menus, the password dialog, the beep
  ScreenService* Screen = nullptr;          // the main window's page surface on the screen
  WaitService* Waiter = nullptr;            // sleeping and waiting while handling events
  MainThreadService* MainThread = nullptr;  // running work on the user-interface thread
  ClockService* Clock = nullptr;            // tick count, date and time
  SystemService* System = nullptr;          // user, directories, screen
  TimerService* Timers = nullptr;           // repeating timers
  WindowService* Windows = nullptr;         // floating text and picture windows, Find
  MediaService* Media = nullptr;            // sounds, video clips, tones
  AnimationService* Animations = nullptr;   // cartoons and FLIC animations over the page
  ShellService* Shell = nullptr;            // other programs, documents and web addresses
  PopupService* Popups = nullptr;           // balloons, sticky notes, popup pictures
};

// The installed bundle; every member is set (null implementations where nothing was installed).
const Services& TheServices();
// Installs a bundle; members left null get the null implementation. Returns the bundle before.
Services InstallServices(const Services& services);

// Installs a bundle for the lifetime of a scope and restores the previous one after it.
class ScopedServices {
 public:
  explicit ScopedServices(const Services& services) : previous_(InstallServices(services)) {}
  ~ScopedServices() { InstallServices(previous_); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;

 private:
  Services previous_;
};

}  // namespace folvane
