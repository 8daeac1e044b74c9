// Row operations every table editor offers on its grid: delete, insert, copy and paste a row, Enter to
// the next cell and a double click on a header that sizes its column. The copied row lives in the
// shared Row_Clipboard; each window keeps its own "copied" flag and its own delete confirmation.
//
// Two families: the column grid (check-box columns hold "Y"/"N" texts) and the plain string grid whose
// check-box cells carry a state. Row 0 and column 0 are never touched; the data columns are
// 1 .. ColCount + NumHiddenColumns - 1. Every routine does nothing unless FixedRows <= Row < RowCount.
// The routines answer true when they changed the table.
#pragma once

#include "platform/ui/Controls.h"

class TProColumnGrid;
class TProStringGrid;

// The shared row-message block (1100 .. 1199) beside the paste texts 1100 .. 1102.
// Shown when an insert would push a used last row out of the table.
constexpr int Text_Table_Full = 1106;
// The table editors' file messages: "%s" the file, then the reader's or writer's reason.
constexpr int Text_Table_File_Unreadable = 1107;
constexpr int Text_Table_Too_Many_Rows = 1108;  // "%s" the file, "%d" the rows the table shows
constexpr int Text_Table_Values_Missing = 1109; // "%s" the file, "%d" the row, "%s" the attribute
constexpr int Text_Table_File_Not_Written = 1110;
// "%d": a row with a blank key cell above rows that hold values.
constexpr int Text_Table_Key_Gap = 1111;

bool Delete_Grid_Row(int Row, TProColumnGrid* Grid);
bool Insert_Grid_Row(int Row, TProColumnGrid* Grid, bool SetEnable);
bool Copy_Grid_Row(TProColumnGrid* Grid, int Row);
bool Paste_Grid_Row(TProColumnGrid* Grid, int Row, bool Copied);
void Grid_DblClick_AutoSize(TProStringGrid* Grid, int ARow, int ACol);
void Grid_Enter_Next_Cell(TProStringGrid* Grid, WideChar& Key);

// A row holds values when a cell of a column that is not a check box holds more than blanks.
bool Grid_Row_Used(TProColumnGrid* Grid, int Row);
// Tables end at their first row whose key cell is blank (after trimming, or with no text at all
// when KeyTrimmed is off), so the rows under it would be dropped without a word at the next save:
// the number of that row when a row below it holds values, else 0.
int Grid_Key_Gap(TProColumnGrid* Grid, int KeyCol, bool KeyTrimmed = true);
// Shows text 1111 for such a row, makes it the current one and answers false; true without a gap.
bool Check_Grid_Key_Gap(TProColumnGrid* Grid, int KeyCol, bool KeyTrimmed = true);

bool Delete_Grid_Row_CheckBox(int Row, TProStringGrid* Grid, bool CheckFirst);
bool Insert_Grid_Row_CheckBox(int Row, TProStringGrid* Grid, bool CheckFirst);
bool Copy_Grid_Row_CheckBox(TProStringGrid* Grid, int Row);
bool Paste_Grid_Row_CheckBox(TProStringGrid* Grid, int Row, bool Copied);
