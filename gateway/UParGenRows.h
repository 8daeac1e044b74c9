// Row geometry of the communication parameters panels and the helpers that build their rows.
#pragma once

#include "gateway/GatewayLook.h"
#include "platform/ui/StdCtrls.h"

#include <span>
#include <string>
#include <string_view>

namespace ParGenRows {

// Places the labels, edits, drop-down lists and check boxes of a panel's rows at fixed
// coordinates, each made through GatewayLook::Make. Edits and lists are placed from their row's
// label top: the control sits Label_Below_Control above it in the control column, so label and
// control line up. Check boxes take their own top and start in the label column.
constexpr int Label_Left = 14;
constexpr int Control_Left = 191;
constexpr int Control_Width = 238;
constexpr int Edit_Height = 21;
constexpr int List_Height = 22;
constexpr int Check_Width = 415;
constexpr int Check_Height = 17;
constexpr int Label_Below_Control = 3; // a label's top is this far below its control's top
constexpr int Row_Pitch = 28;
constexpr int Octet_Width = 55;
// Each octet starts 61 pixels after the one before, which is Octet_Width plus a 6-pixel gap; each
// dot sits one pixel past its octet's right edge (191 + 55 = 246, dot at 247).
constexpr int Octet_Lefts[4] = {191, 252, 313, 374};
constexpr int Dot_Lefts[3] = {247, 308, 369};
constexpr int Panel_Bottom_Margin = 12;

using GatewayLook::Make;

// A row's label at its label top.
inline TLabel* Row_Label(TComponent* owner, TWinControl* parent, std::string_view name, int labelTop) {
  auto* label = Make<TLabel>(owner, parent, name);
  label->SetLeft(Label_Left);
  label->SetTop(labelTop);
  return label;
}

template <class TBox = TEdit>
TBox* Row_Edit(TComponent* owner, TWinControl* parent, std::string_view name, int labelTop) {
  auto* edit = Make<TBox>(owner, parent, name);
  // Example: labelTop 40 gives an edit at (191, 37), 238 wide and 21 high, so it ends at 58.
  edit->SetBounds(Control_Left, labelTop - Label_Below_Control, Control_Width, Edit_Height);
  return edit;
}

inline TComboBox* Row_List(TComponent* owner, TWinControl* parent, std::string_view name, int labelTop,
                           std::span<const std::string_view> items) {
  auto* list = Make<TComboBox>(owner, parent, name);
  list->SetStyle(csDropDownList);
  list->SetBounds(Control_Left, labelTop - Label_Below_Control, Control_Width, List_Height);
  list->Items().AssignStatic(items); // static tables
  return list;
}

inline TCheckBox* Row_Check(TComponent* owner, TWinControl* parent, std::string_view name, int top) {
  auto* check = Make<TCheckBox>(owner, parent, name);
  // A check box has no label, so it starts at Label_Left and spans both columns.
  check->SetBounds(Label_Left, top, Check_Width, Check_Height);
  return check;
}

} // namespace ParGenRows
