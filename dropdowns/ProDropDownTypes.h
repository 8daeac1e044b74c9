// The kinds and events the drop-down edits and their pop-up parts share.
#pragma once

#include "controls/LabelPlace.h"
#include "platform/ui/Classes.h"

#include <functional>
#include <string>
#include <utility>

class TCanvas;
struct TRect;

enum TDropPosition { dpAuto, dpDown, dpUp };
enum TButtonStyle { bsButton, bsDropDown };
enum TGradientDirection { gdHorizontal, gdVertical };
enum TSelectionColorStyle : int { scCustom, scOffice2007, scWindowsVista, scWindows7 };
enum TDropDownEditType {
  etString,
  etNumeric,
  etFloat,
  etUppercase,
  etMixedCase,
  etLowerCase,
  etPassword,
  etMoney,
  etRange,
  etHex,
  etAlphaNumeric,
  etValidChars
};
enum TButtonAlignment { baLeft, baRight };

using TDropDown = std::function<void(TObject* Sender, bool& acceptdrop)>;
using TDropUp = std::function<void(TObject* Sender, bool Cancelled)>;
using TDrawBackGroundEvent = std::function<void(TObject* Sender, TCanvas& ACanvas, TRect ARect)>;
using TGetTextEvent = std::function<void(TObject* Sender, std::string& Text)>;
using TClipboardEvent = std::function<void(TObject* Sender, const std::string& value, bool& allow)>;
using TDropDownButtonItemClick = std::function<void(TObject* Sender, int ButtonIndex)>;

// Holds a flag set for as long as it lives, then gives it back the value it had.
class THeld {
public:
  explicit THeld(bool& Flag) : FFlag(Flag), FWas(std::exchange(Flag, true)) {}
  ~THeld() { FFlag = FWas; }
  THeld(const THeld&) = delete;
  THeld& operator=(const THeld&) = delete;

private:
  bool& FFlag;
  bool FWas;
};
