#include "app/run_services.h"

namespace folvane {

RunServices::RunServices(Size screenSize) : system_(screenSize) {
  previous_ = InstallServices({.Ui = &ui_,
                               .Waiter = &waiter_,
                               .MainThread = &mainThread_,
                               .System = &system_,
                               .Timers = &timers_,
                               .Windows = &windows_});
}

RunServices::~RunServices() {
  InstallServices(previous_);
}

}  // namespace folvane
