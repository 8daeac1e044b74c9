// The checks of the communication parameters before they are saved.
#pragma once

#include "gateway/GatewayResult.h"
#include "gateway/ParGenFile.h"

#include <optional>
#include <string>
#include <string_view>

// Runs the checks in the form's order and answers the first failure with its text number and
// filled-in text, or success.
TGatewayResult Check_ParGen_Values(const TParGen& values);

// The device keeps its name one byte per character, so only characters up to U+00FF fit. The first
// that does not: the character as typed and its position from 1.
struct TDeviceNameFault {
  std::string Character;
  int Position = 0;
};
std::optional<TDeviceNameFault> Device_Name_Fault(std::string_view name);
