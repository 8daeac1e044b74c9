// Text typed into the drop-downs that read what is typed: the calculator (its display read as a
// number at each operator and at "="), the time picker, the date picker, the colour picker, the
// detail list and the multi-column list. The first byte picks the drop-down and whether its pop-up
// is open, the text set first and the keys typed follow, then a closing key. Nothing escapes, and
// each keeps a value it can hold: a number or "Error", a time of day, an item of its list or none.
#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDateTimePicker.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/ProTimePickerDropDown.h"
#include "platform/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/FuzzSupport.h"

#include <cmath>

using ProMultiColumnDropDown::TProMultiColumnDropDown;

namespace {

struct TPlace {
  TForm* Form = nullptr;
  TProCalculatorDropdown* Calc = nullptr;
  TProTimePickerDropDown* Time = nullptr;
  TProDateTimePicker* Date = nullptr;
  TProColorPickerDropDown* Color = nullptr;
  TProDetailDropDown* Detail = nullptr;
  TProMultiColumnDropDown* List = nullptr;
};

template <class T> T* Put(TForm* form, int top) {
  auto* c = new T(form);
  c->SetParent(form);
  c->SetBounds(10, top, 160, 24);
  return c;
}

TPlace& Place() {
  static TPlace place = [] {
    EnsureFuzzGui();
    Application->Initialize();
    Headless::SetFailureReporter([](const std::string&) {});
    SetMessageHandler([](const TMessageRequest&) { return mrOk; });
    TPlace p;
    p.Form = new TForm(nullptr);
    p.Form->SetClientWidth(300);
    p.Form->SetClientHeight(260);
    p.Calc = Put<TProCalculatorDropdown>(p.Form, 10);
    p.Time = Put<TProTimePickerDropDown>(p.Form, 40);
    p.Date = Put<TProDateTimePicker>(p.Form, 70);
    p.Color = Put<TProColorPickerDropDown>(p.Form, 100);
    p.Detail = Put<TProDetailDropDown>(p.Form, 130);
    for (const char* caption : {"Alpha", "Beta", "Gamma", "alphabet"})
      p.Detail->Items().Add()->SetCaption(caption);
    p.List = Put<TProMultiColumnDropDown>(p.Form, 160);
    p.List->Columns().Add()->SetHeader("Code");
    p.List->Columns().Add()->SetHeader("Name");
    for (auto [code, name] : {std::pair{"A1", "Anna"}, {"B2", "Bert"}, {"B3", "Berta"}, {"C3", "Cleo"}})
      p.List->Items().Add()->Text() = {code, name};
    p.List->SetLookupColumn(1);
    p.Form->Show();
    Application->ProcessMessages();
    return p;
  }();
  return place;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPlace& p = Place();
  FuzzedDataProvider in(data, size);
  const unsigned pick = in.ConsumeIntegral<std::uint8_t>();
  const std::string set = in.ConsumeRandomLengthString(24);
  const std::string typed = TypedKeys(in.ConsumeRemainingBytesAsString(), '0', 10);
  TWinControl* controls[] = {p.Calc, p.Time, p.Date, p.Color, p.Detail, p.List};
  const unsigned which = pick % 6;
  TWinControl& control = *controls[which];
  static constexpr std::uint16_t kClosing[] = {VK_RETURN, VK_ESCAPE, VK_TAB};
  const std::uint16_t closing = kClosing[(pick / 6) % 3];
  const bool popup = (pick / 18) % 2 && which != 2;

  if (auto* edit = dynamic_cast<TProCustomDropDown*>(&control)) edit->SetText(set);
  control.SetFocus();
  Application->ProcessMessages();
  if (popup) Headless::PressKey(control, VK_DOWN, ssAlt);
  Headless::TypeText(*p.Form, typed);
  Headless::PressKey(*p.Form, closing);
  if (auto* edit = dynamic_cast<TProCustomDropDown*>(&control); edit && edit->DroppedDown())
    edit->HideDropDown(false);
  Application->ProcessMessages();

  switch (which) {
  case 0:
    FuzzCheck(p.Calc->Text() == "Error" || std::isfinite(static_cast<double>(p.Calc->Value())),
              "the calculator shows a number or Error", p.Calc->Text());
    break;
  case 1:
    FuzzCheck(p.Time->Time() >= 0 && p.Time->Time() < 1, "the time picker holds a time of day",
              p.Time->Text());
    break;
  case 2:
    FuzzCheck(std::isfinite(p.Date->DateTime()), "the date picker holds a date");
    break;
  case 3:
    FuzzCheck(p.Color->ItemIndex() >= -1 && p.Color->ItemIndex() < p.Color->Colors().Count(),
              "the colour picker selects one of its colours or none");
    break;
  case 4:
    FuzzCheck(p.Detail->ItemIndex() >= -1 && p.Detail->ItemIndex() < p.Detail->Items().Count(),
              "the detail list selects one of its items or none");
    break;
  default:
    FuzzCheck(p.List->ItemIndex() >= -1 && p.List->ItemIndex() < p.List->Items().Count(),
              "the list selects one of its items or none");
  }
  // The next input starts from a calculator with no pending operation.
  Headless::PressKey(*p.Calc, VK_ESCAPE);
  p.Form->SetFocus();
  Application->ProcessMessages();
  return 0;
}
