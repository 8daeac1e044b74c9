// A person taking another item of a combo box through its open list, as every keeping road does:
// the list opened by F4, moved one item (down, or up from the last item) and left by a keeping key
// (Enter, Tab, F4, Alt+Up, Alt+Down). The item it went for, and how often the box told of a change
// (OnChange and OnSelect, where the box has them) while the person took it.
#pragma once

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <cstdint>
#include <vector>

struct TListTake {
  bool Opened = false; // F4 opened the list
  int To = -1;         // the item the person went for
  int Changes = 0;
  bool Told = false; // the box has a change event to tell by
};

TListTake Take_Next_Item(TForm& form, TComboBox& box, std::uint16_t key, TShiftState shift = 0);

// The combo boxes among a form's components (its controls' too), in their order.
std::vector<TComboBox*> Combo_Boxes(const TComponent& root);
