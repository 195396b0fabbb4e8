// The commands of command strings beyond opening and playing, each given the device's number and
// the words after the device's name. Only the mci_*.cpp files include this.
#pragma once

#include <cstdint>

#include "actions/mci_device_table.h"
#include "actions/mci_tokens.h"

namespace folvane {

// The words left may only be "wait" and "notify": 0 or mci::kUnrecognizedKeyword.
int AcceptOnlyWaitAndNotify(MciWords& words);

// mci_command_query.cpp
int RunMciStatus(MciTable& table, uint16_t device, MciWords& words);
int RunMciSet(MciTable& table, uint16_t device, MciWords& words);
int RunMciInfo(MciTable& table, uint16_t device, MciWords& words);
int RunMciCapability(MciTable& table, uint16_t device, MciWords& words);
// "sysinfo": the words after the command word (it names a device type, not an open device).
int RunMciSysinfo(MciWords& words);

// mci_command_video.cpp
int RunMciWindow(MciTable& table, uint16_t device, MciWords& words);
int RunMciPut(MciTable& table, uint16_t device, MciWords& words);
int RunMciWhere(MciTable& table, uint16_t device, MciWords& words);
int RunMciRealize(MciTable& table, uint16_t device, MciWords& words);
int RunMciUpdate(MciTable& table, uint16_t device, MciWords& words);
// Video and audio adjustments the page area has no use for: taken and done nothing with.
int RunMciAcceptAnything(MciTable& table, uint16_t device, MciWords& words);

}  // namespace folvane
