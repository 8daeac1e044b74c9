// The checks of the communication parameters before they are saved.
#pragma once

#include "gateway/GatewayResult.h"
#include "gateway/ParGenFile.h"

#include <optional>
#include <string>
#include <string_view>

// The answer of the checks. A failure names the field it refuses by its element of ParGen.xml,
// and the character it names there by its position from 1 (0 when it names none).
struct TParGenCheck : TGatewayResult {
  std::string Element;
  int Position = 0;
};

// Runs the checks in the form's order and answers the first failure with its text number and
// filled-in text, or success.
TParGenCheck Check_ParGen_Values(const TParGen& values);

// The device keeps its name one byte per character, so only characters up to U+00FF fit, and it
// hands the name on as its host name, which holds no control character and no blank. The first
// that does not fit: the character as a message shows it (a control character by its code,
// "U+0009"), its position from 1, and whether it is a control character or a blank (U+0020 or
// the no-break space U+00A0).
struct TDeviceNameFault {
  std::string Character;
  int Position = 0;
  bool Control = false;
  bool Blank = false;
};
std::optional<TDeviceNameFault> Device_Name_Fault(std::string_view name);
