// Drop-down images from any bytes, read into a drop-down edit of every kind: a refused image
// raises EReadError and leaves the control as it was; an accepted one is written as an image that
// reads back to the same control (written again, the same bytes).
#include "dropdowns/DropDownStream.h"
#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMemoDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/ProTimePickerDropDown.h"
#include "dropdowns/ProTrackBarDropDown.h"
#include "grid/ProCustomGridDropDown.h"
#include "platform/Streams.h"
#include "platform/ui/Forms.h"
#include "support/FuzzSupport.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using TMake = std::function<TProCustomDropDown*(TComponent*)>;

const std::vector<TMake>& Kinds() {
  static const std::vector<TMake> kinds{
      [](TComponent* o) { return new TProTrackBarDropDown(o); },
      [](TComponent* o) { return new TProMemoDropDown(o); },
      [](TComponent* o) { return new TProCalculatorDropdown(o); },
      [](TComponent* o) { return new TProTimePickerDropDown(o); },
      [](TComponent* o) { return new TProColorPickerDropDown(o); },
      [](TComponent* o) { return new TProImagePickerDropDown(o); },
      [](TComponent* o) { return new TProDetailDropDown(o); },
      [](TComponent* o) { return new ProMultiColumnDropDown::TProMultiColumnDropDown(o); },
      [](TComponent* o) { return new ProCustomGridDropDown::TCustomProGridDropDown(o); },
  };
  return kinds;
}

TForm& Form() {
  static TForm* form = [] {
    EnsureFuzzGui();
    return new TForm(nullptr);
  }();
  return *form;
}

void Load(TProCustomDropDown& d, std::string_view bytes) {
  TMemoryStream s;
  s.WriteBuffer(bytes);
  s.SetPosition(0);
  ReadDropDownStream(s, d);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = AsText(data, size);
  for (const TMake& make : Kinds()) {
    // A new control each time: an accepted image would otherwise carry over to the next input.
    TProCustomDropDown* d = make(&Form());
    d->SetParent(&Form());
    const std::string before = WriteDropDownStream(*d);
    try {
      Load(*d, bytes);
    } catch (const EReadError&) {
      FuzzCheck(WriteDropDownStream(*d) == before, "a refused image leaves the control as it was");
      d->Free();
      continue;
    }
    const std::string once = WriteDropDownStream(*d);
    try {
      Load(*d, once);
    } catch (const EReadError&) {
      FuzzCheck(false, "a written image reads back");
    }
    FuzzCheck(WriteDropDownStream(*d) == once, "a written image reads back to the same control");
    d->Free();
  }
  return 0;
}
