/*
 * Bundles one run's Qt, GStreamer and desktop service implementations and installs them together
 * as the current services for the object's lifetime, restoring whatever set was installed before
 * when it goes.
 */
#include "app/run_services.h"

#include "actions/media_list.h"

namespace folvane {

RunServices::RunServices(Size screenSize, bool mute, const std::string& launcher)
    : system_(screenSize), media_(mute), shell_(launcher) {
  previous_ = InstallServices({.Ui = &ui_,
                               .Waiter = &waiter_,
                               .MainThread = &mainThread_,
                               .System = &system_,
                               .Timers = &timers_,
                               .Windows = &windows_,
                               .Media = &media_,
                               .Animations = &players_,
                               .Shell = &shell_,
                               .Popups = &popups_});
}

RunServices::~RunServices() {
  // Nothing may play on, nor hear from the media service, once it goes.
  StopAllMedia();
  players_.StopAll();
  // Restored only after playback stops, in the destructor body while every member still exists;
  // the members are destroyed afterwards.
  InstallServices(previous_);
}

}  // namespace folvane
