/*
 * Implements the table editors' row operations for two grid families: the column grid, whose
 * check-box columns hold "Y"/"N" text, and the string grid, whose check-box cells carry a state.
 * Delete and insert shift every data column, hidden ones included, one row at a time. Copy fills
 * the shared Row_Clipboard, and paste checks its width against the target grid. The key checks
 * find the first blank key row and use Grid_Row_Has_Values to decide whether rows would be lost.
 * Show_Grid_Cell then leads the user to that row.
 */
#include "app/GridRowRoutines.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "grid/ProCGrid.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/SysUtils.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Forms.h"

#include <algorithm>
#include <string>

namespace {

constexpr int Text_Row_Used = 1100;
constexpr int Text_Copy_Mismatch = 1101;
constexpr int Text_Nothing_Copied = 1102;

// Hidden columns follow the shown ones, so with 5 shown and 2 hidden columns the data columns are
// 1..6.
int DataColumnEnd(const TProStringGrid* Grid) {
  return Grid->ColCount() + Grid->NumHiddenColumns();
}

// Header rows and rows outside the table are never touched.
bool IsDataRow(const TProStringGrid* Grid, int Row) {
  // A null grid counts as having no data row, so the routines that start with this test do nothing
  // on null.
  return Grid && Row >= Grid->FixedRows() && Row < Grid->RowCount();
}

bool IsCheckBoxColumn(TProColumnGrid* Grid, int Col) {
  return Col < Grid->Columns().Count() && Grid->Columns().Items(Col)->Editor() == edDataCheckBox;
}

// The paste's test of a used row: a text column that holds more than blanks.
bool ColumnRowUsed(TProColumnGrid* Grid, int Row) {
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    if (!IsCheckBoxColumn(Grid, c) && !IsBlank(Grid->Cells(c, Row))) return true;
  return false;
}

bool IsCheckBoxCell(TProStringGrid* Grid, int Col, int Row) {
  bool state = false;
  // Only whether the grid reports a check box matters; the state that is read is discarded.
  return Grid->GetCheckBoxState(Col, Row, state);
}

// The check-box family counts blanks as text.
bool CheckBoxRowUsed(TProStringGrid* Grid, int Row) {
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    if (!IsCheckBoxCell(Grid, c, Row) && !Grid->Cells(c, Row).empty()) return true;
  return false;
}

bool RefuseFullTable() {
  MessageDlg(Lang_Text(Text_Table_Full), mtError, mbOK);
  return false;
}

bool PasteAllowed(bool Copied, int Columns, bool RowUsed) {
  if (!Copied) {
    MessageDlg(Lang_Text(Text_Nothing_Copied), mtError, mbOK);
    return false;
  }
  // The clipboard holds one entry for each column 1..end-1, so its size plus one must equal the
  // target's column end; e.g. a grid whose end is 7 needs 6 copied cells.
  if (static_cast<int>(Row_Clipboard.size()) + 1 != Columns) {
    MessageDlg(Lang_Text(Text_Copy_Mismatch), mtError, mbOK);
    return false;
  }
  // Pasting over a used row needs a Yes; an empty row is overwritten without asking.
  return !RowUsed || MessageDlg(Lang_Text(Text_Row_Used), mtConfirmation, mbYesNo) == mrYes;
}

void MoveColumnRow(TProColumnGrid* Grid, int From, int To) {
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    Grid->SetCells(c, To, Grid->Cells(c, From));
}

void MoveCheckBoxRow(TProStringGrid* Grid, int From, int To) {
  for (int c = 1; c < DataColumnEnd(Grid); ++c) {
    bool state = false;
    if (Grid->GetCheckBoxState(c, From, state))
      Grid->SetCheckBoxState(c, To, state);
    else
      Grid->SetCells(c, To, Grid->Cells(c, From));
    // The read-only mark moves with the cell, so a locked cell stays locked in its new row.
    Grid->SetReadOnly(c, To, Grid->ReadOnly(c, From));
  }
}

void ResetCheckBoxRow(TProStringGrid* Grid, int Row, bool CheckFirst, bool ReadOnly) {
  for (int c = 1; c < DataColumnEnd(Grid); ++c) {
    if (IsCheckBoxCell(Grid, c, Row))
      Grid->SetCheckBoxState(c, Row, c == 1 && CheckFirst);
    else
      Grid->SetCells(c, Row, "");
    Grid->SetReadOnly(c, Row, ReadOnly);
  }
}

} // namespace

bool Delete_Grid_Row(int Row, TProColumnGrid* Grid) {
  if (!IsDataRow(Grid, Row)) return false;
  const int last = Grid->RowCount() - 1;
  // Walks down so each row is read before it is overwritten; the old last row moves up one, and
  // the last row is then blanked.
  for (int r = Row; r < last; ++r)
    MoveColumnRow(Grid, r + 1, r);
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    Grid->SetCells(c, last, "");
  return true;
}

bool Insert_Grid_Row(int Row, TProColumnGrid* Grid, bool SetEnable) {
  if (!IsDataRow(Grid, Row)) return false;
  const int last = Grid->RowCount() - 1;
  // A used last row would be pushed out of the table, so the insert is refused instead.
  if (ColumnRowUsed(Grid, last)) return RefuseFullTable();
  // Walks up so no row is overwritten before it has moved; with RowCount 10, inserting at row 3
  // moves 8 to 9 down to 3 to 4, then blanks row 3.
  for (int r = last; r > Row; --r)
    MoveColumnRow(Grid, r - 1, r);
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    Grid->SetCells(c, Row, "");
  if (SetEnable && DataColumnEnd(Grid) > 1) Grid->SetCells(1, Row, "Y");
  return true;
}

bool Copy_Grid_Row(TProColumnGrid* Grid, int Row) {
  if (!IsDataRow(Grid, Row)) return false;
  Row_Clipboard.clear();
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    Row_Clipboard.push_back(Grid->Cells(c, Row));
  return true;
}

bool Paste_Grid_Row(TProColumnGrid* Grid, int Row, bool Copied) {
  if (!IsDataRow(Grid, Row)) return false;
  if (!PasteAllowed(Copied, DataColumnEnd(Grid), Copied && ColumnRowUsed(Grid, Row))) return false;
  for (int c = 1; c < DataColumnEnd(Grid); ++c)
    Grid->SetCells(c, Row, Row_Clipboard[c - 1]);
  return true;
}

void Grid_DblClick_AutoSize(TProStringGrid* Grid, int ARow, int ACol) {
  // Only a double click in the header row sizes a column, and only while the option is on.
  if (Grid && Opt_Double_Click_Auto_Size && ARow == 0) Grid->AutoSizeCol(ACol, 0);
}

void Grid_Enter_Next_Cell(TProStringGrid* Grid, WideChar& Key) {
  if (!Grid || !Opt_Jump_Field_Tables || Key != 13) return;
  if (Grid->Col() > 0 && Grid->Row() > 0) {
    if (Grid->Col() < Grid->ColCount() - 1) {
      Grid->SetCol(Grid->Col() + 1);
    } else {
      // From the last column, Enter goes to column 1 of the next row; from the last row it wraps
      // to row 1.
      const int next = Grid->Row() < Grid->RowCount() - 1 ? Grid->Row() + 1 : 1;
      // The cell it goes to may lie outside the view: going there scrolls.
      Grid->MoveCurrentCell(1, next);
    }
  }
  // Enter is consumed even on a fixed cell, where the current cell does not move.
  Key = 0;
}

bool Grid_Row_Used(TProColumnGrid* Grid, int Row) {
  return IsDataRow(Grid, Row) && ColumnRowUsed(Grid, Row);
}

namespace {

// A cell that is a check box: the column grid's "Y"/"N" columns, the string grid's check-box cells.
bool CheckBoxCell(TProStringGrid* Grid, int Col, int Row, bool& Checked) {
  if (auto* columns = dynamic_cast<TProColumnGrid*>(Grid); columns && IsCheckBoxColumn(columns, Col)) {
    // The column grid keeps check boxes as text, so only a trimmed "Y" is checked; "N", blank or
    // other text is unchecked.
    Checked = Trim(Grid->Cells(Col, Row)) == "Y";
    return true;
  }
  return Grid->GetCheckBoxState(Col, Row, Checked);
}

} // namespace

bool Grid_Row_Has_Values(TProStringGrid* Grid, int Row, const TBlankRow& Blank) {
  if (!IsDataRow(Grid, Row)) return false;
  auto blank = [](const std::vector<std::string>& texts, int c) {
    return c < static_cast<int>(texts.size()) ? Trim(texts[static_cast<std::size_t>(c)]) : std::string_view{};
  };
  for (int c = 1; c < DataColumnEnd(Grid); ++c) {
    if (c == Blank.Enable_Column) continue;
    const std::string text = Grid->Cells(c, Row); // the view below reads it
    const std::string_view cell = Trim(text);
    const std::string_view reset = blank(Blank.Reset, c), missing = blank(Blank.Missing, c);
    bool checked = false;
    // A check box is a value only when its state differs from both blank texts; e.g. with reset
    // "Y" and missing "N", checked matches reset and unchecked matches missing, so neither state
    // counts.
    const bool value = CheckBoxCell(Grid, c, Row, checked)
                           ? checked != (reset == "Y") && checked != (missing == "Y")
                           : cell != reset && cell != missing;
    if (value) return true;
  }
  return false;
}

TKeyCheck Grid_Key_Fault(TProStringGrid* Grid, int KeyCol, bool KeyTrimmed, const TBlankRow& Blank,
                         int From) {
  if (!Grid || KeyCol < 1 || KeyCol >= DataColumnEnd(Grid)) return {};
  // A From below the first data row is raised to FixedRows.
  int stop = std::max(Grid->FixedRows(), From);
  for (; stop < Grid->RowCount(); ++stop) {
    const std::string& key = Grid->Cells(KeyCol, stop);
    if (KeyTrimmed ? IsBlank(key) : key.empty()) break;
  }
  if (stop >= Grid->RowCount()) return {};
  // Rows below the stop are checked before the stop row itself, so a table with both faults
  // reports Gap.
  for (int r = stop + 1; r < Grid->RowCount(); ++r)
    if (Grid_Row_Has_Values(Grid, r, Blank)) return {TKeyFault::Gap, stop};
  if (Grid_Row_Has_Values(Grid, stop, Blank)) return {TKeyFault::Half_Filled, stop};
  return {};
}

bool Check_Grid_Key_Gap(TProStringGrid* Grid, int KeyCol, bool KeyTrimmed, const TBlankRow& Blank, int From) {
  const TKeyCheck found = Grid_Key_Fault(Grid, KeyCol, KeyTrimmed, Blank, From);
  if (found.Fault == TKeyFault::None) return true;
  const std::int64_t row = found.Row;
  auto* columns = dynamic_cast<TProColumnGrid*>(Grid);
  // A column grid takes the header from its column list, and a string grid takes it from row 0.
  const std::string header = columns ? columns->Columns().Items(KeyCol)->Header() : Grid->Cells(KeyCol, 0);
  const std::string text = found.Fault == TKeyFault::Gap
                               ? Format(Lang_Text(Text_Table_Key_Gap), {row})
                               : Format(Lang_Text(Text_Table_Key_Missing), {row, header});
  MessageDlg(text, mtError, mbOK);
  Show_Grid_Cell(Grid, KeyCol, found.Row);
  return false;
}

void Show_Grid_Cell(TProStringGrid* Grid, int RealCol, int Row) {
  if (!IsDataRow(Grid, Row)) return;
  // Every tab sheet among the grid's parents, outer ones too, is made active, so a grid nested in
  // several page controls comes into view.
  for (TControl* c = Grid->Parent(); c; c = c->Parent())
    if (auto* sheet = dynamic_cast<TTabSheet*>(c); sheet && sheet->PageControl())
      sheet->PageControl()->SetActivePage(sheet);
  Grid->HideInplaceEdit(); // commits a combo or button editor too, which is no text editor
  const bool shown =
      RealCol >= Grid->FixedCols() && RealCol < DataColumnEnd(Grid) && !Grid->IsHiddenColumn(RealCol);
  // A fixed, hidden or out-of-range column cannot be displayed, so the current column is kept and
  // only the row moves.
  const int col = shown ? Grid->RealToDisplCol(RealCol) : Grid->Col();
  Grid->MoveCurrentCell(col, Row);
  if (TForm* form = GetParentForm(Grid)) form->SetActiveControl(Grid);
  if (Grid->CanFocus()) Grid->SetFocus();
}

void Show_Grid_From_Start(TProStringGrid* Grid) {
  // A grid with no data row or no data column is left as it is.
  if (!Grid || Grid->RowCount() <= Grid->FixedRows() || Grid->ColCount() <= Grid->FixedCols()) return;
  Grid->CancelEdit();
  // A column grid's columns are read-only as a whole, a string grid's cells each by itself.
  auto* columns = dynamic_cast<TProColumnGrid*>(Grid);
  auto readOnly = [Grid, columns](int col) {
    const int real = Grid->DisplToRealCol(col);
    if (!columns) return Grid->ReadOnly(real, Grid->FixedRows());
    return real < columns->Columns().Count() && columns->Columns().Items(real)->ReadOnly();
  };
  int col = Grid->FixedCols();
  // Skips read-only columns but stops at the last column even when that one is read-only.
  while (col + 1 < Grid->ColCount() && readOnly(col))
    ++col;
  Grid->SetLeftCol(Grid->FixedCols());
  Grid->SetTopRow(Grid->FixedRows());
  Grid->MoveCurrentCell(col, Grid->FixedRows());
}

bool Delete_Grid_Row_CheckBox(int Row, TProStringGrid* Grid, bool CheckFirst) {
  if (!IsDataRow(Grid, Row)) return false;
  const int last = Grid->RowCount() - 1;
  for (int r = Row; r < last; ++r)
    MoveCheckBoxRow(Grid, r + 1, r);
  // The freed last row is cleared and made read-only, whereas an insert clears its new row and
  // leaves it editable.
  ResetCheckBoxRow(Grid, last, CheckFirst, true);
  return true;
}

bool Insert_Grid_Row_CheckBox(int Row, TProStringGrid* Grid, bool CheckFirst) {
  if (!IsDataRow(Grid, Row)) return false;
  const int last = Grid->RowCount() - 1;
  if (CheckBoxRowUsed(Grid, last)) return RefuseFullTable();
  for (int r = last; r > Row; --r)
    MoveCheckBoxRow(Grid, r - 1, r);
  ResetCheckBoxRow(Grid, Row, CheckFirst, false);
  return true;
}

bool Copy_Grid_Row_CheckBox(TProStringGrid* Grid, int Row) {
  if (!IsDataRow(Grid, Row)) return false;
  Row_Clipboard.clear();
  // One flag for each data column records which entries came from check boxes, so a paste restores
  // states rather than writing the text.
  Clipboard_CheckBox_Cols.assign(DataColumnEnd(Grid) - 1, false);
  for (int c = 1; c < DataColumnEnd(Grid); ++c) {
    bool state = false;
    if (Grid->GetCheckBoxState(c, Row, state)) {
      Row_Clipboard.push_back(state ? "Y" : "N");
      Clipboard_CheckBox_Cols[c - 1] = true;
    } else {
      Row_Clipboard.push_back(Grid->Cells(c, Row));
    }
  }
  return true;
}

bool Paste_Grid_Row_CheckBox(TProStringGrid* Grid, int Row, bool Copied) {
  if (!IsDataRow(Grid, Row)) return false;
  if (!PasteAllowed(Copied, DataColumnEnd(Grid), Copied && CheckBoxRowUsed(Grid, Row))) return false;
  for (int c = 1; c < DataColumnEnd(Grid); ++c) {
    const std::string& entry = Row_Clipboard[c - 1];
    const bool fromCheckBox =
        c - 1 < static_cast<int>(Clipboard_CheckBox_Cols.size()) && Clipboard_CheckBox_Cols[c - 1];
    if (fromCheckBox)
      Grid->SetCheckBoxState(c, Row, entry == "Y");
    else
      Grid->SetCells(c, Row, entry);
  }
  return true;
}
