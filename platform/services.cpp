/*
 * Holds one process-wide bundle in a function-local static and fills every unset member with a
 * static null implementation, so TheServices never hands out a null pointer. InstallServices
 * replaces the whole bundle and returns the one before it, which ScopedServices reinstalls when
 * its scope ends.
 */
#include "platform/services.h"

namespace folvane {

namespace {

Services WithNullDefaults(Services s) {
  // These statics are shared by every install, so anything recorded in them outlasts a
  // ScopedServices scope.
  static NullUiService ui;
  static NullScreen screen;
  static NullWaiter waiter;
  static DirectMainThread mainThread;
  static ClockService clock;
  static NullSystem system;
  static ManualTimers timers;
  static NullWindowService windows;
  static NullMediaService media;
  static NullAnimationService animations;
  static NullShell shell;
  static NullPopupService popups;
  if (!s.Ui) s.Ui = &ui;
  if (!s.Screen) s.Screen = &screen;
  if (!s.Waiter) s.Waiter = &waiter;
  if (!s.MainThread) s.MainThread = &mainThread;
  if (!s.Clock) s.Clock = &clock;
  if (!s.System) s.System = &system;
  if (!s.Timers) s.Timers = &timers;
  if (!s.Windows) s.Windows = &windows;
  if (!s.Media) s.Media = &media;
  if (!s.Animations) s.Animations = &animations;
  if (!s.Shell) s.Shell = &shell;
  if (!s.Popups) s.Popups = &popups;
  return s;
}

Services& Installed() {
  // Built on first use, so the bundle exists whenever it is first asked for, whatever the order of
  // static initialisation.
  static Services services = WithNullDefaults({});
  return services;
}

}  // namespace

const Services& TheServices() {
  return Installed();
}

Services InstallServices(const Services& services) {
  // Copied out before the assignment below replaces the stored bundle.
  Services previous = Installed();
  Installed() = WithNullDefaults(services);
  return previous;
}

UiService& Ui() {
  return *TheServices().Ui;
}

}  // namespace folvane
