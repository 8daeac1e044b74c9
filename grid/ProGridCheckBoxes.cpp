// Check-box and radio-button cells: adding them, reading and changing their states.
#include "grid/ProGrid.h"
#include "grid/UndoRedo.h"

namespace {

// Any alignment other than centre or bottom becomes top.
TCellVAlign CheckVAlign(TVAlignment a) {
  switch (a) {
  case vtaCenter:
    return vaCenter;
  case vtaBottom:
    return vaBottom;
  default:
    return vaTop;
  }
}

// These are the five check-box kinds. Radio buttons are not among them.
bool IsCheckKind(TCellType t) {
  return t == ctCheckBox || t == ctDataCheckBox || t == ctVirtCheckBox || t == ctRowCheckBox ||
         t == ctTriStateCheckBox;
}

} // namespace

// Negative indexes are refused as well: they would reach the cell store.
#define CHECK_CELL(ACol, ARow)                                                                               \
  if ((ACol) < 0 || (ARow) < 0 || (ACol) >= TotalColCount() || (ARow) >= TotalRowCount())                    \
    throw EProGridError("Invalid cell");

// Indexes outside the total column and row counts throw EProGridError. For a data box, text that
// is already CheckTrue or CheckFalse is kept over State. For example, "x" with State true becomes
// CheckTrue, while text equal to CheckFalse stays false.
void TProStringGrid::AddCheckBox(int ACol, int ARow, bool State, bool Data) {
  CHECK_CELL(ACol, ARow)
  if (Data) {
    std::string t = Cells(ACol, ARow);
    if (t != CheckTrue() && t != CheckFalse()) SetCells(ACol, ARow, State ? CheckTrue() : CheckFalse());
  }
  if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
    g->SetCheckBox(State, Data, true, haBeforeText, CheckVAlign(VAlignment()));
}

void TProStringGrid::AddCheckBox(int ACol, int ARow, TCheckBoxState State) {
  CHECK_CELL(ACol, ARow)
  if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
    g->SetCheckBox(State, true, haBeforeText, CheckVAlign(VAlignment()));
}

void TProStringGrid::AddRadioButton(int ACol, int ARow, bool State) {
  CHECK_CELL(ACol, ARow)
  if (TCellGraphic* g = CreateCellGraphic(ACol, ARow))
    g->SetRadioButton(State, true, haBeforeText, CheckVAlign(VAlignment()));
}

#undef CHECK_CELL

void TProStringGrid::AddCheckBoxColumn(int ACol, bool DefaultState, bool DataCheckBox) {
  // With CheckAllCheck the fixed rows get boxes too, starting at row 0. Otherwise filling starts
  // at the first non-fixed row.
  int first = MouseActions().CheckAllCheck() ? 0 : FixedRows();
  // In a grouped grid the node rows get a tri-state box their rows can set; summaries get none.
  for (int r = first; r < RowCount(); ++r)
    if (IsSummary(r))
      continue;
    else if (IsNode(r))
      AddCheckBox(ACol, r, cbUnchecked);
    else
      AddCheckBox(ACol, r, DefaultState, DataCheckBox);
}

void TProStringGrid::AddTriStateCheckBoxColumn(int ACol, TCheckBoxState State) {
  // Unlike AddCheckBoxColumn, node and summary rows are treated like any other row.
  int first = MouseActions().CheckAllCheck() ? 0 : FixedRows();
  for (int r = first; r < RowCount(); ++r)
    AddCheckBox(ACol, r, State);
}

void TProStringGrid::RemoveCheckBox(int ACol, int ARow) {
  TCellType t = GetCellType(ACol, ARow);
  // Only these three kinds are removed. Virtual and row check boxes stay.
  if (t == ctCheckBox || t == ctDataCheckBox || t == ctTriStateCheckBox) RemoveCellGraphic(ACol, ARow);
}

void TProStringGrid::RemoveCheckBoxColumn(int ACol) {
  int first = MouseActions().CheckAllCheck() ? 0 : FixedRows();
  // HasCheckBox matches five kinds, but RemoveCheckBox acts only on its three.
  for (int r = first; r < RowCount(); ++r)
    if (HasCheckBox(ACol, r)) RemoveCheckBox(ACol, r);
}

void TProStringGrid::AddRadioButtonColumn(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    AddRadioButton(ACol, r, false);
}

void TProStringGrid::RemoveRadioButton(int ACol, int ARow) {
  RemoveCellGraphicOfKind(ACol, ARow, ctRadioButton);
}

void TProStringGrid::RemoveRadioButtonColumn(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (HasRadioButton(ACol, r)) RemoveRadioButton(ACol, r);
}

bool TProStringGrid::HasCheckBox(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow,
                          {ctCheckBox, ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox, ctTriStateCheckBox});
}

// These are the kinds whose state is kept outside the graphic: in the cell text or in the row
// selection.
bool TProStringGrid::HasDataCheckBox(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow, {ctDataCheckBox, ctVirtCheckBox, ctRowCheckBox});
}

bool TProStringGrid::HasControlGraphic(int ACol, int ARow) {
  return HasCellGraphicOf(ACol, ARow,
                          {ctCheckBox, ctDataCheckBox, ctRadio, ctButton, ctVirtCheckBox, ctRowCheckBox,
                           ctRadioButton, ctTriStateCheckBox});
}

bool TProStringGrid::IsDataGraphicCell(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow, {ctDataCheckBox, ctDataImage, ctVirtCheckBox, ctRowCheckBox});
}

// Each kind keeps its state in a different place. A plain box uses CellBoolean. Data and virtual
// boxes compare the cell text with the check-true text. A row check box uses the row selection and
// works in column 0 only. Tri-state and other kinds return false.
bool TProStringGrid::GetCheckBoxState(int ACol, int ARow, bool& State) {
  const TCellGraphic* g = AllCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType()) {
  case ctCheckBox:
    State = g->CellBoolean();
    return true;
  case ctDataCheckBox:
  case ctVirtCheckBox: {
    std::string t;
    GetCheckTrue(ACol, ARow, t);
    State = AllCells(ACol, ARow) == t;
    return true;
  }
  case ctRowCheckBox:
    if (ACol != 0) return false;
    State = RowSelect(ARow);
    return true;
  default:
    return false;
  }
}

bool TProStringGrid::GetCheckBoxState(int ACol, int ARow, TCheckBoxState& State) {
  const TCellGraphic* g = AllCellGraphic(ACol, ARow);
  // A tri-state box reports its own state; every other kind is converted from the bool overload.
  if (g && g->CellType() == ctTriStateCheckBox) {
    State = g->CellCheckBoxState();
    return true;
  }
  bool b = false;
  if (!GetCheckBoxState(ACol, ARow, b)) return false;
  State = BoolToCheckBoxState(b);
  return true;
}

bool TProStringGrid::IsChecked(int ACol, int ARow) {
  bool b = false;
  return GetCheckBoxState(ACol, ARow, b) && b;
}

// No CheckBoxChange event is fired here. A plain box is repainted only when its row is not hidden
// and its column is shown. Data boxes write the true or false text through SetAllCells, and
// tri-state boxes return false.
bool TProStringGrid::SetCheckBoxState(int ACol, int ARow, bool State) {
  TCellGraphic* g = AllCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType()) {
  case ctCheckBox:
    g->SetCellBoolean(State);
    if (!IsHiddenRow(ARow) && RealToDisplCol(ACol) >= 0)
      RepaintCell(RealToDisplCol(ACol), RealToDisplRow(ARow));
    return true;
  case ctDataCheckBox:
  case ctVirtCheckBox: {
    std::string t;
    if (State)
      GetCheckTrue(ACol, ARow, t);
    else
      GetCheckFalse(ACol, ARow, t);
    SetAllCells(ACol, ARow, t);
    return true;
  }
  case ctRowCheckBox:
    if (ACol != 0) return false;
    SetRowSelect(ARow, State);
    return true;
  default:
    return false;
  }
}

bool TProStringGrid::SetCheckBoxState(int ACol, int ARow, TCheckBoxState State) {
  TCellGraphic* g = AllCellGraphic(ACol, ARow);
  if (!g || g->CellType() != ctTriStateCheckBox) return false;
  g->SetCellCheckBoxState(State);
  if (!IsHiddenRow(ARow) && RealToDisplCol(ACol) >= 0)
    RepaintCell(RealToDisplCol(ACol), RealToDisplRow(ARow));
  return true;
}

// CheckBoxChange fires only when the state really changes. A data box still writes its text either
// way. A row check box maps the row through RealRowIndex.
bool TProStringGrid::ChangeCheckBoxState(int ACol, int ARow, bool State) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return false;
  switch (g->CellType()) {
  case ctCheckBox:
    if (State != g->CellBoolean()) {
      g->SetCellBoolean(State);
      CheckBoxChange(ACol, ARow, State);
      if (RealToDisplCol(ACol) >= 0) RepaintCell(RealToDisplCol(ACol), ARow);
    }
    return true;
  case ctDataCheckBox:
  case ctVirtCheckBox: {
    std::string yes, no;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    bool was = Cells(ACol, ARow) == yes;
    SetCells(ACol, ARow, State ? yes : no);
    if (State != was) CheckBoxChange(ACol, ARow, State);
    return true;
  }
  case ctRowCheckBox:
    if (ACol != 0) return false;
    if (State != RowSelect(RealRowIndex(ARow))) {
      SetRowSelect(RealRowIndex(ARow), State);
      CheckBoxChange(ACol, ARow, State);
    }
    return true;
  default:
    return false;
  }
}

void TProStringGrid::CheckAll(int ACol) {
  // Rows without a box return false and are passed over.
  for (int r = FixedRows(); r < RowCount(); ++r)
    ChangeCheckBoxState(ACol, r, true);
}

void TProStringGrid::UnCheckAll(int ACol) {
  for (int r = FixedRows(); r < RowCount(); ++r)
    ChangeCheckBoxState(ACol, r, false);
}

// A user click must pass CanEditCell unless check boxes are always active. The new state is
// written first, then the cell is repainted, CheckBoxChange fires, the group is updated, and
// finally the change is recorded for undo.
bool TProStringGrid::DoToggleCheck(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || !IsCheckKind(g->CellType())) return false;
  if (UserAction && !ControlLook().CheckAlwaysActive()) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  // With AutoCheckGroup a node row's box passes its state to its rows, and a row's box sets its
  // group's tri-state box from all the group's rows.
  const bool autoGroup = FGrouping.AutoCheckGroup();
  const bool node = autoGroup && IsNode(ARow);
  const int parent = autoGroup && !node ? GetParentRow(ARow) : -1;
  // A node row uses its own span and a child row uses its parent's span; otherwise span is 0. For
  // example, a node at row 5 with span 4 passes its state to offsets 1 to 3.
  const int span = node ? GetNodeSpan(ARow) : parent >= 0 ? GetNodeSpan(parent) : 0;
  // Collapsed node rows address their children as the node's real row plus the offset. Expanded
  // ones convert the display row plus the offset.
  const bool collapsed = node && GetNodeState(ARow);
  bool state = false;
  switch (g->CellType()) {
  case ctCheckBox:
    state = !g->CellBoolean();
    g->SetCellBoolean(state);
    break;
  case ctTriStateCheckBox:
    if (node) {
      // On a node row, grayed or unchecked becomes checked, and checked becomes unchecked.
      state = g->CellCheckBoxState() != cbChecked;
      g->SetCellCheckBoxState(state ? cbChecked : cbUnchecked);
      break;
    }
    // Outside node rows the box cycles unchecked, grayed, checked and reports False throughout.
    switch (g->CellCheckBoxState()) {
    case cbUnchecked:
      g->SetCellCheckBoxState(cbGrayed);
      break;
    case cbGrayed:
      g->SetCellCheckBoxState(cbChecked);
      break;
    case cbChecked:
      g->SetCellCheckBoxState(cbUnchecked);
      break;
    }
    break;
  default: {
    std::string yes, no;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    // Text-based kinds flip between the true and false texts. Any text other than the true text
    // counts as unchecked, so it becomes true.
    state = Cells(ACol, ARow) != yes;
    SetCells(ACol, ARow, state ? yes : no);
  }
  }
  if (RealToDisplCol(ACol) >= 0) RepaintCell(RealToDisplCol(ACol), ARow);
  CheckBoxChange(ACol, ARow, state);
  if (node) {
    for (int i = 1; i < span; ++i)
      SetCheckBoxState(ACol, collapsed ? DisplToRealRow(ARow) + i : DisplToRealRow(ARow + i), state);
  } else if (parent >= 0 && span > 1) {
    bool first = false, mixed = false;
    for (int i = 1; i < span; ++i) {
      bool b = false;
      GetCheckBoxState(ACol, DisplToRealRow(parent + i), b);
      if (i == 1)
        first = b;
      else
        mixed = mixed || b != first;
    }
    SetCheckBoxState(ACol, DisplToRealRow(parent), mixed ? cbGrayed : first ? cbChecked : cbUnchecked);
  }
  // The toggle is recorded as a change between the false and true texts, in the direction of the
  // new state.
  if (UndoRedo()) {
    std::string yes, no;
    GetCheckTrue(ACol, ARow, yes);
    GetCheckFalse(ACol, ARow, no);
    if (state)
      UndoRedo()->RegisterChange(ACol, ARow, no, yes);
    else
      UndoRedo()->RegisterChange(ACol, ARow, yes, no);
  }
  return true;
}

bool TProStringGrid::DoToggleRadioButton(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || g->CellType() != ctRadioButton) return false;
  if (UserAction && !ControlLook().CheckAlwaysActive()) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  // Clicking a checked radio button changes nothing. Otherwise it is checked and every other
  // checked radio button in the same column is cleared, fixed rows included.
  if (g->CellBoolean()) return true;
  g->SetCellBoolean(true);
  if (RealToDisplCol(ACol) >= 0) RepaintCell(RealToDisplCol(ACol), ARow);
  for (int r = 0; r < RowCount(); ++r) {
    if (r == ARow) continue;
    TCellGraphic* o = GetCellGraphic(ACol, r);
    if (o && o->CellType() == ctRadioButton && o->CellBoolean()) {
      o->SetCellBoolean(false);
      if (RealToDisplCol(ACol) >= 0) RepaintCell(RealToDisplCol(ACol), r);
    }
  }
  return true;
}

bool TProStringGrid::IsRadioButtonChecked(int ACol, int ARow) const {
  if (!HasRadioButton(ACol, ARow)) return false;
  // A merged area reads its state from the base cell.
  TPoint b = BaseCell(ACol, ARow);
  return GetCellGraphic(b.X, b.Y)->CellBoolean();
}

int TProStringGrid::GetRadioButtonColumnIndex(int ACol) const {
  // The first checked row from the first non-fixed row is returned, or -1 when none is checked.
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (IsRadioButtonChecked(ACol, r)) return r;
  return -1;
}

bool TProStringGrid::SetRadioButtonState(int ACol, int ARow, bool State) {
  if (!HasRadioButton(ACol, ARow)) return false;
  TPoint b = BaseCell(ACol, ARow);
  TCellGraphic* g = GetCellGraphic(b.X, b.Y);
  if (g->CellBoolean() != State) {
    g->SetCellBoolean(State);
    if (RealToDisplCol(ACol) >= 0) RepaintCell(RealToDisplCol(ACol), ARow);
  }
  return true;
}

void TProStringGrid::SetRadioButtonColumnIndex(int ACol, int Index) {
  // The row Index is checked and every other row is cleared. An Index outside the rows clears them
  // all.
  for (int r = FixedRows(); r < RowCount(); ++r)
    SetRadioButtonState(ACol, r, r == Index);
}

bool TProStringGrid::IsInCheckBox(int ACol, int ARow, int XPos, int YPos) {
  const TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g || !(IsCheckKind(g->CellType()) || g->CellType() == ctRadioButton)) return false;
  // Without precise checking, any point in a box cell counts as a hit.
  if (!MouseActions().PreciseCheckBoxCheck()) return true;
  const int size = ControlLook().CheckSize();
  const TRect r = CellRect(RealToDisplCol(ACol), ARow);
  // The box is a CheckSize square with a 2-px margin, placed vertically by the graphic's
  // alignment.
  int y = r.Top + 2;
  if (g->CellVAlign() == vaBottom) y = r.Bottom - 2 - size;
  if (g->CellVAlign() == vaCenter) y = r.Top + (r.Height() - size) / 2;
  TAlignment ha = taLeftJustify;
  TVAlignment va = VAlignment();
  GetCellAlignment(ACol, ARow, ha, va);
  int x = r.Left + 2;
  // Horizontal placement follows the cell's text alignment. A right-aligned box sits left of its
  // text: with Right=100, size 15 and a text width of 30, x=53. A left-aligned one in a cell
  // starting at 0 spans x=2 to 16.
  if (ha == taRightJustify) {
    x = r.Right - 2 - size;
    const std::string t = Cells(ACol, ARow);
    if (!t.empty()) x -= Canvas().TextWidth(t);
  } else if (ha == taCenter) {
    x = r.Left + (r.Width() - size) / 2;
  }
  return XPos >= x && XPos < x + size && YPos >= y && YPos < y + size;
}
