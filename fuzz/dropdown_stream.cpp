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

#include <string>
#include <vector>

namespace {

// One control of each kind, kept from input to input: an image decides every setting it names.
const std::vector<TProCustomDropDown*>& Controls() {
  static const std::vector<TProCustomDropDown*> controls = [] {
    EnsureFuzzGui();
    auto* form = new TForm(nullptr);
    std::vector<TProCustomDropDown*> all{new TProTrackBarDropDown(form),
                                         new TProMemoDropDown(form),
                                         new TProCalculatorDropdown(form),
                                         new TProTimePickerDropDown(form),
                                         new TProColorPickerDropDown(form),
                                         new TProImagePickerDropDown(form),
                                         new TProDetailDropDown(form),
                                         new ProMultiColumnDropDown::TProMultiColumnDropDown(form),
                                         new ProCustomGridDropDown::TCustomProGridDropDown(form)};
    for (TProCustomDropDown* d : all)
      d->SetParent(form);
    return all;
  }();
  return controls;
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
  for (TProCustomDropDown* d : Controls()) {
    const std::string before = WriteDropDownStream(*d);
    try {
      Load(*d, bytes);
    } catch (const EReadError&) {
      FuzzCheck(WriteDropDownStream(*d) == before, "a refused image leaves the control as it was");
      continue;
    }
    const std::string once = WriteDropDownStream(*d);
    try {
      Load(*d, once);
    } catch (const EReadError&) {
      FuzzCheck(false, "a written image reads back");
    }
    FuzzCheck(WriteDropDownStream(*d) == once, "a written image reads back to the same control");
  }
  return 0;
}
