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

#include <string>
#include <vector>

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
// "%d" the row, "%s" the key column's header: the last row holds values but no key.
constexpr int Text_Table_Key_Missing = 1112;
// "%s" the file: asked at the first OK after the file could not be read at show.
constexpr int Text_Table_Replace_Unreadable = 1113;

bool Delete_Grid_Row(int Row, TProColumnGrid* Grid);
bool Insert_Grid_Row(int Row, TProColumnGrid* Grid, bool SetEnable);
bool Copy_Grid_Row(TProColumnGrid* Grid, int Row);
bool Paste_Grid_Row(TProColumnGrid* Grid, int Row, bool Copied);
void Grid_DblClick_AutoSize(TProStringGrid* Grid, int ARow, int ACol);
void Grid_Enter_Next_Cell(TProStringGrid* Grid, WideChar& Key);

// A row holds values when a cell of a column that is not a check box holds more than blanks.
bool Grid_Row_Used(TProColumnGrid* Grid, int Row);

// How a blank row of a table looks, so that a row the user typed into can be told from it: the
// text a reset puts into each real column, and the text the file's reader gives a row that lacks
// the column (columns past a list: empty), and the enable column, whose "Y" or "N" is never a value
// (-1: none).
struct TBlankRow {
  std::vector<std::string> Reset;
  std::vector<std::string> Missing;
  int Enable_Column = 1;
};
// A data cell other than the enable column's differs from both texts of its column: blanks around
// a text do not count, a check box counts by its state ("N" and empty are both unchecked). For
// the column grid and the string grid with check-box cells alike.
bool Grid_Row_Has_Values(TProStringGrid* Grid, int Row, const TBlankRow& Blank);

// Tables end at their first row whose key cell is blank (after trimming, or with no text at all
// when KeyTrimmed is off), so the rows from there on would be dropped without a word at the next
// save: a row below it that holds values (Gap), or the stop row itself holding values (Half_Filled).
enum class TKeyFault { None, Gap, Half_Filled };
struct TKeyCheck {
  TKeyFault Fault = TKeyFault::None;
  int Row = 0; // the stop row
};
// A caller that has read the keys already names the first row whose key may be blank as `From`
// (the rows above hold keys); 0 looks from the first data row.
TKeyCheck Grid_Key_Fault(TProStringGrid* Grid, int KeyCol, bool KeyTrimmed, const TBlankRow& Blank,
                         int From = 0);
// Shows text 1111 or 1112 for such a row, leads the user to its key cell (Show_Grid_Cell) and
// answers false; true when the table ends cleanly.
bool Check_Grid_Key_Gap(TProStringGrid* Grid, int KeyCol, bool KeyTrimmed, const TBlankRow& Blank,
                        int From = 0);

// Leads the user to a cell a check stopped at: shows the tab page that holds the grid, makes the
// cell (a real column) current and focuses the grid with no editor open, so that the next typed
// character replaces the cell's text.
void Show_Grid_Cell(TProStringGrid* Grid, int RealCol, int Row);

// A table shown anew starts at its beginning, wherever it was left: the first data row at the top
// and current, in the first column the user can edit, the columns from the first on in view, no
// editor open and nothing selected beyond that cell. Column widths stay as they are.
void Show_Grid_From_Start(TProStringGrid* Grid);

bool Delete_Grid_Row_CheckBox(int Row, TProStringGrid* Grid, bool CheckFirst);
bool Insert_Grid_Row_CheckBox(int Row, TProStringGrid* Grid, bool CheckFirst);
bool Copy_Grid_Row_CheckBox(TProStringGrid* Grid, int Row);
bool Paste_Grid_Row_CheckBox(TProStringGrid* Grid, int Row, bool Copied);
