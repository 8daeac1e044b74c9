// Clipboard text pasted into, and characters typed into, a drop-down edit of each edit type: the
// prefix and suffix stay where they are, and the value reads back as the content between them.
#include "support/FuzzSupport.h"

#include "dropdowns/ProDropDown.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace {

TProCustomDropDown& FuzzDropDown() {
  static TProCustomDropDown* edit = [] {
    EnsureFuzzGui();
    auto* form = new TForm(nullptr);
    auto* e = new TProCustomDropDown(form);
    e->SetParent(form);
    return e;
  }();
  return *edit;
}

// Printable ASCII only, so that positions in characters and in bytes agree.
std::string Printable(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
      c = static_cast<char>('0' + (static_cast<unsigned char>(c) % 10));
  return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  TProCustomDropDown& edit = FuzzDropDown();
  edit.SetPrefix("");
  edit.SetSuffix("");
  edit.SetEditType(etString);
  edit.SetPrecision(0);
  edit.SetEditType(static_cast<TDropDownEditType>(input.ConsumeIntegralInRange<int>(etString, etValidChars)));
  edit.SetPrecision(input.ConsumeIntegralInRange<int>(-1, 6));
  edit.SetSigned(input.ConsumeBool());
  edit.SetLengthLimit(input.ConsumeIntegralInRange<int>(0, 40));
  edit.SetValidChars("0123456789abc");
  const bool framed = input.ConsumeBool();
  const std::string prefix = framed ? "$ " : "", suffix = framed ? " kg" : "";
  edit.SetPrefix(prefix);
  edit.SetSuffix(suffix);
  edit.SetText(Printable(input.ConsumeRandomLengthString(40)));
  // A selection within the value, as the keys and the mouse leave it.
  const int prefixLength = static_cast<int>(prefix.size());
  const int valueLength =
      static_cast<int>(edit.RawText().size()) - prefixLength - static_cast<int>(suffix.size());
  const int start = input.ConsumeIntegralInRange<int>(0, std::max(0, valueLength));
  edit.SetSelStart(prefixLength + start);
  edit.SetSelLength(input.ConsumeIntegralInRange<int>(0, std::max(0, valueLength - start)));
  Clipboard()->SetAsText(Printable(input.ConsumeRandomLengthString(200)));
  edit.PasteFromClipboard();
  for (char c : input.ConsumeRemainingBytesAsString())
    edit.Perform(WM_CHAR, static_cast<unsigned char>(c), 0);
  const std::string raw = edit.RawText();
  FuzzCheck(raw.compare(0, prefix.size(), prefix) == 0, "the prefix stays in front", raw);
  FuzzCheck(raw.size() >= prefix.size() + suffix.size() &&
                raw.compare(raw.size() - suffix.size(), suffix.size(), suffix) == 0,
            "the suffix stays at the end", raw);
  FuzzCheck(prefix + edit.Text() + suffix == raw, "the value is what stands between them", raw);
  (void)edit.ValueAsFloat();
  return 0;
}
