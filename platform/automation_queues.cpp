#include "platform/automation_queues.h"

namespace folvane {

// One instance shared by every caller, created on first use.
AutomationQueues& Automation() {
  static AutomationQueues queues;
  return queues;
}

}  // namespace folvane
