// The per-cell queries: the caller's default, then the grid's settings, then the owner's event.
#include "grid/ProGrid.h"

#include "platform/SysUtils.h"

#include <algorithm>
#include <set>

void TProStringGrid::SearchFooterAction(const std::string& Value, int ACol, int ARow, TSearchAction Action) {
  if (OnSearchFooterAction) OnSearchFooterAction(this, Value, ACol, ARow, Action);
}

void TProStringGrid::ButtonClick(int ACol, int ARow) {
  if (OnButtonClick) OnButtonClick(this, ACol, ARow);
}

void TProStringGrid::ComboCloseUp(int ARow, int ACol) {
  if (OnComboCloseUp) OnComboCloseUp(this, ARow, ACol);
}

void TProStringGrid::ComboDropDown(int ARow, int ACol) {
  if (OnComboDropDown) OnComboDropDown(this, ARow, ACol);
}

void TProStringGrid::GetCellHint(int ACol, int ARow, std::string& AHint, std::string& AWideHint) {
  // The owner hears of the column as it is shown, as its click events tell it; a handler that
  // needs the column behind it counts the hidden columns in itself.
  const int shown = RealToDisplCol(ACol);
  if (OnGridHint) OnGridHint(this, ARow, shown, AHint);
  if (OnGridWideHint) {
    OnGridWideHint(this, ARow, shown, AWideHint);
    // Wide texts are kept as UTF-8 here, so the hint is the wide text itself.
    if (!AWideHint.empty()) AHint = AWideHint;
  }
}

void TProStringGrid::CellColorOf(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush, TFont& AFont) {
  // The headers of the focused cell are marked first: the last fixed column in the focused row and
  // the last fixed row above the focused column take the active-cell font and color.
  if (FActiveCellShow) {
    int dc = RealToDisplCol(ACol);
    bool rowHead = FixedCols() > 0 && dc == FixedCols() - 1 && ARow == Row();
    bool colHead = FixedRows() > 0 && ARow == FixedRows() - 1 && dc == Col();
    if (rowHead || colHead) {
      AFont.Assign(FActiveCellFont);
      ABrush.SetColor(FActiveCellColor);
    }
  }
  // Cell properties come next and may override that; clNone, 0 and an empty name mean unset and
  // leave the value as it is.
  if (const TCellProperties* props = FindCellProperties(ACol, ARow)) {
    // Cells with a graphic (check boxes, pictures ...) keep the brush they paint with.
    if (props->GraphicObject() == nullptr && props->BrushColor() != clNone)
      ABrush.SetColor(props->BrushColor());
    if (props->FontColor() != clNone) AFont.SetColor(props->FontColor());
    if (props->FontStyle() != 0) AFont.SetStyle(props->FontStyle());
    if (props->FontSize() != 0) AFont.SetSize(props->FontSize());
    if (!props->FontName().empty()) AFont.SetName(props->FontName());
  }
  // The owner's event runs last and so has the final say over brush and font; row comes before
  // column in its arguments.
  if (OnGetCellColor) OnGetCellColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TProStringGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush,
                                       TFont& AFont) {
  if (OnGetCellPrintColor) OnGetCellPrintColor(this, ARow, ACol, AState, ABrush, AFont);
}

void TProStringGrid::GetCellBorder(int ACol, int ARow, TPen& APen, TCellBorders& Borders) {
  // A group's header row is underlined and its summary row set off above; column 0 holds the
  // node buttons and stays clear.
  if (ACol > 0 && FGrouping.HeaderUnderline() && IsNode(ARow)) {
    Borders = TCellBorders{cbBottom};
    APen.SetColor(FGrouping.HeaderLineColor());
    APen.SetWidth(FGrouping.HeaderLineWidth());
  } else if (ACol > 0 && FGrouping.SummaryLine() && IsSummary(ARow)) {
    Borders = TCellBorders{cbTop};
    APen.SetColor(FGrouping.SummaryLineColor());
    APen.SetWidth(FGrouping.SummaryLineWidth());
  }
  // The event runs after the grouping lines, so it can replace or clear them.
  if (OnGetCellBorder) OnGetCellBorder(this, ARow, ACol, APen, Borders);
}

void TProStringGrid::GetCellPrintBorder(int ACol, int ARow, TPen& APen, TCellBorders& Borders) {
  if (OnGetCellPrintBorder) OnGetCellPrintBorder(this, ARow, ACol, APen, Borders);
}

void TProStringGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  // With HotmailRowSelect, column 0 is centered before the owner's event may change it.
  if (ACol == 0 && FMouseActions->HotmailRowSelect()) HAlign = taCenter;
  if (OnGetAlignment) OnGetAlignment(this, ARow, ACol, HAlign, VAlign);
}

void TProStringGrid::GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& APrefix,
                                     std::string& ASuffix) {
  if (OnGetFormat) OnGetFormat(this, ACol, AStyle, APrefix, ASuffix);
}

void TProStringGrid::QueryCellEditor(int ACol, int ARow, TEditorType& AEditor) {
  if (OnGetEditorType) OnGetEditorType(this, ACol, ARow, AEditor);
}

// Without a handler no cell counts as editor-less. The handler starts from edNormal, so one that
// leaves the type alone also gives false.
bool TProStringGrid::HasNoEditor(int ACol, int ARow) {
  if (!OnGetEditorType) return false;
  TEditorType editor = edNormal;
  OnGetEditorType(this, ACol, ARow, editor);
  return editor == edNone;
}

void TProStringGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed) {
  // An incoming true is kept. When FFixedRowAlways holds and the grid is down to exactly
  // FMinFixedRows rows, those rows count as fixed even if FixedRows is lower; columns follow the
  // same rule.
  IsFixed = IsFixed || ACol < FixedCols() || ARow < FixedRows() ||
            (FFixedRowAlways && RowCount() == FMinFixedRows && ARow < FMinFixedRows) ||
            (FFixedColAlways && ColCount() == FMinFixedCols && ACol < FMinFixedCols);
  // The event is asked only while the cell is not yet fixed, so it never sees a cell the rules
  // above already fixed.
  if (!IsFixed && OnIsFixedCell) OnIsFixedCell(this, ARow, ACol, IsFixed);
}

bool TProStringGrid::IsFixed(int ACol, int ARow) const {
  // A merged cell is judged by its base cell. The footer rows at the bottom and the fixed columns
  // at the right count as fixed before the other rules are asked.
  TPoint base = BaseCell(ACol, ARow);
  if (base.Y >= RowCount() - FFixedFooters && base.Y < RowCount()) return true;
  if (base.X >= ColCount() - FFixedRightCols && base.X < ColCount()) return true;
  bool fixed = false;
  // IsFixedCell is not const, hence the cast.
  const_cast<TProStringGrid*>(this)->IsFixedCell(base.X, base.Y, fixed);
  return fixed;
}

void TProStringGrid::CanEditCell(int ACol, int ARow, bool& CanEdit) {
  TPoint base = BaseCell(ACol, ARow);
  // For a cell with properties, read-only only turns a true into false. Without goEditing,
  // FEditDisable or range-select editing, such a cell is not editable at all.
  if (const TCellProperties* props = FindCellProperties(base.X, base.Y); props && CanEdit) {
    CanEdit = !props->ReadOnly();
    if ((Options() & goEditing) == 0 && !FEditDisable && !FMouseActions->RangeSelectAndEdit())
      CanEdit = false;
  }
  // Columns past TotalColCount are always editable and skip DoCanEditCell.
  if (base.X < TotalColCount())
    DoCanEditCell(base.X, base.Y, CanEdit);
  else
    CanEdit = true;
}

void TProStringGrid::IsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (OnIsPasswordCell) OnIsPasswordCell(this, ARow, ACol, IsPassword);
}

void TProStringGrid::GetCellWordWrap(int ACol, int ARow, bool& AWordWrap) {
  if (OnGetWordWrap) OnGetWordWrap(this, ACol, ARow, AWordWrap);
}

bool TProStringGrid::HasComboBox(int ACol, int ARow) {
  bool has = false;
  // A handler's answer wins outright. Without one, combo buttons show only when
  // DropDownAlwaysVisible is on and the cell's editor, starting from FDefaultEditor, is one of the
  // two combo kinds.
  if (OnHasComboBox) {
    OnHasComboBox(this, ACol, ARow, has);
    return has;
  }
  if (!FControlLook.DropDownAlwaysVisible()) return false;
  TEditorType editor = FDefaultEditor;
  GetCellEditor(ACol, ARow, editor);
  return editor == edComboEdit || editor == edComboList;
}

bool TProStringGrid::HasSpinEdit(int ACol, int ARow) {
  // Fixed cells never get spin buttons; the handler is not asked for them.
  if (ACol < FixedCols() || ARow < FixedRows()) return false;
  bool has = false;
  if (OnHasSpinEdit) {
    OnHasSpinEdit(this, ACol, ARow, has);
    return has;
  }
  if (!FControlLook.SpinButtonsAlwaysVisible()) return false;
  TEditorType editor = FDefaultEditor;
  QueryCellEditor(ACol, ARow, editor);
  return editor == edSpinEdit || editor == edFloatSpinEdit || editor == edTimeSpinEdit ||
         editor == edDateSpinEdit;
}

void TProStringGrid::GetCheckFalse(int ACol, int ARow, std::string& Value) {
  // FCheckFalse is the default, and the handler may replace it.
  Value = FCheckFalse;
  if (OnGetCheckFalse) OnGetCheckFalse(this, ACol, ARow, Value);
}

bool TProStringGrid::GetColumnFilter(int ACol) {
  FFilterList.clear();
  // The automatic list covers non-fixed columns, or all columns with fdAll. The set drops
  // duplicates and keeps the values sorted.
  if (FFilterDropDownAuto && (ACol >= FixedCols() || FFilterDropDownColumns == fdAll)) {
    std::set<std::string> values;
    auto add = [&](const std::string& v) {
      // A value with a space becomes a name=value pair of itself, quoted: New York turns into New
      // York="New York".
      values.insert(v.find(' ') != std::string::npos ? v + "=\"" + v + "\"" : v);
    };
    // Header rows and fixed footer rows are left out, and each value is trimmed.
    for (int r = FixedRows(); r <= RowCount() - FFixedFooters - 1; ++r)
      add(std::string(Trim(Cells(ACol, r))));
    // Without incremental filtering, the texts kept in FGridItems join the list too.
    if (!FFilterIncremental)
      for (const TGridItem& item : FGridItems)
        add(item.Text(ACol));
    FFilterList.assign(values.begin(), values.end());
    // The clear entry goes first, ahead of the sorted values.
    if (!FFilterDropDownClear.empty()) FFilterList.insert(FFilterList.begin(), FFilterDropDownClear);
  }
  if (OnGetColumnFilter) {
    TStringList list;
    for (const std::string& s : FFilterList)
      list.Add(s);
    // The handler sees the built list as a TStringList. Whatever it leaves there replaces
    // FFilterList entirely, even when automatic filling is off.
    OnGetColumnFilter(this, ACol, &list);
    FFilterList.clear();
    for (int i = 0; i < list.Count(); ++i)
      FFilterList.push_back(list.Strings(i));
  }
  return !FFilterList.empty();
}

void TProStringGrid::CanAddRow(bool& CanAdd) {
  if (OnCanAddRow) OnCanAddRow(this, CanAdd);
}

void TProStringGrid::CanInsertRow(int ARow, bool& CanInsert) {
  if (OnCanInsertRow) OnCanInsertRow(this, ARow, CanInsert);
}

void TProStringGrid::CheckBoxChange(int ACol, int ARow, bool State) {
  if (OnCheckBoxChange) OnCheckBoxChange(this, ACol, ARow, State);
}

bool TProStringGrid::RatingChange(int ACol, int ARow, double& NewRate) {
  bool allow = true;
  // The handler may change NewRate through the reference and may veto the change; without one,
  // every change is allowed.
  if (OnRatingChange) OnRatingChange(this, ACol, ARow, NewRate, allow);
  return allow;
}

TFont& TProStringGrid::GetCellFont(int ACol, int ARow) {
  const TCellProperties* props = FindCellProperties(ACol, ARow);
  if (!props) return Font();
  // The property values are copied as they are into the one shared FCellFont, so the reference
  // returned is rewritten by the next call for a cell with properties.
  FCellFont.SetName(props->FontName());
  FCellFont.SetSize(props->FontSize());
  FCellFont.SetStyle(props->FontStyle());
  FCellFont.SetColor(props->FontColor());
  return FCellFont;
}
