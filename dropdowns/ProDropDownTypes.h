// The kinds and events the drop-down edits and their pop-up parts share.
#pragma once

#include "controls/LabelPlace.h"
#include "platform/ui/Classes.h"

#include <functional>
#include <string>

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
