/*
 * Builds a drop-down of one of five kinds, filled with the given item texts, and lets callers read
 * or set its chosen item and reach its OnSelect event without knowing its kind. Each kind takes
 * its items its own way, and the two table kinds share Table_Kind. The accessors go through
 * As_Kind, which finds the concrete type by dynamic_cast and runs a generic lambda on it.
 */
#include "ListDropDowns.h"

#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "grid/ProCustomGridDropDown.h"

#include <cstddef>

using ProCustomGridDropDown::TCustomProGridDropDown;
using ProMultiColumnDropDown::TProMultiColumnDropDown;

std::string ListKindName(TListKind kind) {
  constexpr const char* names[] = {"Detail", "MultiColumn", "ImagePicker", "ColorPicker", "GridDropDown"};
  // Indexed by the kind's underlying value, so the order must follow TListKind and the value must
  // be 0 to 4.
  return names[static_cast<int>(kind)];
}

namespace {

// The table kinds take their items the same way.
template <class T> T* Table_Kind(TComponent* owner, const std::vector<std::string>& items) {
  auto* d = new T(owner);
  d->Columns().Add()->SetHeader("Item");
  for (const std::string& item : items)
    d->Items().Add()->Text() = {item};
  d->EndUpdate();
  return d;
}

// Calls `f` with the kind's own type.
template <class F> decltype(auto) As_Kind(TProCustomDropDown& dd, F&& f) {
  // Tried in turn; the last cast is to a reference, so a drop-down of none of the five kinds
  // throws std::bad_cast.
  if (auto* d = dynamic_cast<TProDetailDropDown*>(&dd)) return f(*d);
  if (auto* d = dynamic_cast<TProMultiColumnDropDown*>(&dd)) return f(*d);
  if (auto* d = dynamic_cast<TProImagePickerDropDown*>(&dd)) return f(*d);
  if (auto* d = dynamic_cast<TProColorPickerDropDown*>(&dd)) return f(*d);
  return f(dynamic_cast<TCustomProGridDropDown&>(dd));
}

} // namespace

TProCustomDropDown* Make_List_Drop_Down(TListKind kind, TComponent* owner,
                                        const std::vector<std::string>& items) {
  switch (kind) {
  case TListKind::Detail: {
    auto* d = new TProDetailDropDown(owner);
    for (const std::string& item : items)
      d->Items().Add()->SetCaption(item);
    d->SetDropDownHeight(160);
    return d;
  }
  case TListKind::MultiColumn:
    return Table_Kind<TProMultiColumnDropDown>(owner, items);
  case TListKind::ImagePicker: {
    auto* d = new TProImagePickerDropDown(owner);
    for (const std::string& item : items) {
      TImageItem* i = d->Items().Add();
      i->SetCaption(item);
      i->SetImage(TBitmap());
    }
    return d;
  }
  case TListKind::ColorPicker: {
    auto* d = new TProColorPickerDropDown(owner);
    d->SetColorSelectionStyle(csList);
    // Colours repeat by index modulo six: with eight items, items 6 and 7 get the first two
    // colours again.
    const TColor colours[] = {0x0000FF, 0x00FFFF, 0x800080, 0x008000, 0xFF0000, 0x808080};
    for (std::size_t i = 0; i < items.size(); ++i) {
      TColorItem* item = d->Colors().Add();
      item->SetCaption(items[i]);
      item->SetColor(colours[i % std::size(colours)]);
    }
    return d;
  }
  case TListKind::GridDropDown:
    return Table_Kind<TCustomProGridDropDown>(owner, items);
  }
  // Reached only when `kind` matches no case.
  return nullptr;
}

int Chosen_Item(const TProCustomDropDown& dd) {
  // As_Kind takes a non-const drop-down; the lambda only reads.
  return As_Kind(const_cast<TProCustomDropDown&>(dd), [](auto& d) { return d.ItemIndex(); });
}

void Choose_Item(TProCustomDropDown& dd, int item) {
  As_Kind(dd, [item](auto& d) { d.SetItemIndex(item); });
}

TNotifyEvent& Select_Event(TProCustomDropDown& dd) {
  // The explicit reference return lets decltype(auto) hand back the kind's own OnSelect, so
  // callers can assign a handler to it.
  return As_Kind(dd, [](auto& d) -> TNotifyEvent& { return d.OnSelect; });
}
