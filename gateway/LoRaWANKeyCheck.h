// The LoRaWAN identifiers and keys a compiled image gives the device. Left empty in the form they
// are compiled as zeros, and a device with them cannot join the network (OTAA) or be heard (ABP).
#pragma once

#include "gateway/SaveBin.h"

#include <vector>

// The identifiers and keys of the image's activation method that are all zero, as the numbers of
// their captions in the communication window, in its order: JoinEUI and Application Key for OTAA;
// Device Address and the two session keys for ABP.
std::vector<int> Zero_LoRaWAN_Keys(const TDeviceImages& images);
