// The drop-down edits whose pop-up is a list, made alike for the rows that take every kind: the
// same items in each, and the kind's own chosen item and OnSelect reached through the base.
#pragma once

#include "dropdowns/ProDropDown.h"

#include <string>
#include <vector>

enum class TListKind { Detail, MultiColumn, ImagePicker, ColorPicker, GridDropDown };

std::string ListKindName(TListKind kind);

// The kind, owned by `owner`, with `items` as its items: an image item with an empty picture, a
// colour item with a colour of its own.
TProCustomDropDown* Make_List_Drop_Down(TListKind kind, TComponent* owner,
                                        const std::vector<std::string>& items);

int Chosen_Item(const TProCustomDropDown& dd);
void Choose_Item(TProCustomDropDown& dd, int item);
TNotifyEvent& Select_Event(TProCustomDropDown& dd);
