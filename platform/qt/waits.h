// Waiting without spinning the processor.
#pragma once

namespace folvane {

// Waits ms milliseconds without handling messages.
void WaitMs(int ms);
// Waits ms milliseconds while the application goes on handling its messages.
void WaitMsPumping(int ms);

}  // namespace folvane
