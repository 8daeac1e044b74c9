// The table editors' window: title, button row, one column grid or one grid per tab page, a table
// file read on show and written on OK, a check that stops at its first failure, the shared row
// tools and the texts, all driven by the window's column tables.
//
// How a window is built on it (fieldbus/UDMXDefVal and fieldbus/USetAccess are examples):
//  1. State the columns and the file in constant tables (app/TableColumns.h):
//       constexpr TTableColumn Read_Columns[] = {
//           {.Header = 3016, .Width = 40, .Reset = TResetValue::RowNumber},
//           {.Header = 3017, .Hint = 3043, .Editor = edDataCheckBox, .Width = 50, .Color = RGB(...),
//            .Attribute = "Enable", .Missing = TMissingValue::Default, .Default = "Y", .Reset =
//            TResetValue::Yes},
//           {.Header = 3018, .Hint = 3044, .Width = 60, .Attribute = "Slave_ID", .Check = Int_Range(1, 247,
//           3069)},
//           ...};
//       constexpr TTableGrid Grids[] = {{.Name = "ACG_Modbus_Read", .Page = "TS_Modbus_Read",
//           .Page_Caption = 3014, .Section = "Modbus_Read", .Columns = Read_Columns, .Rows = 512,
//           .Key_Column = 2, .Key_Stop = TKeyStop::Blank, .Enable_Column = 1,
//           .Enable_Test = TEnableTest::Trimmed_Y, .Row_Prefix = 3068, .Delete_Question = 3088}, ...};
//       extern const TTableLayout My_Layout{.Name = "X.xml", .Root = "Root", .Version = "1.000", .Grids =
//       Grids};
//     and add `&My_Layout` to the Table_Layouts of program/Composition.cpp (the fuzz target reads
//     every layout from there).
//  2. The window derives from TTableEditorForm, passing a TTableShape (name, client size, caption
//     texts, buttons in their order from x = 16 in steps of 118, the layout). Its constructor may
//     bind its Part's handler names (OnShow -> FormShow -> Table_Show(), Btn_OK -> Table_OK(), ...)
//     and fills `Checks`: per grid the rules in the Part's order, Column_Rule(c) for a column's own
//     check from the table and {c, lambda} for the window's own rules (TableCheck.h). Left empty,
//     every column check of every grid runs in column order.
//  3. Hooks, all optional: Table_File() (the path, required), Prepare_Show() before the reset (size
//     a grid with Set_Grid_Rows), Row_Loaded() after each row is put into the grid (rules across
//     attributes, given the row as the file holds it), After_Load(), Before_Save() (values that are
//     not the cell text), Read_File() and Write_File() (a file with a layout of its own, or data kept
//     in model objects), Copied_Flag() and Hint_List() to keep the Part's field names,
//     Combo_Range_To() for ranges known at show.
//  4. Set_Lang() calls Set_Table_Texts() and sets the window's own texts after it.
// What it does: Show resets the rows (Reset values, hidden columns), refills the drop-down lists,
// clears the copied flags and loads the file (1107 unreadable, 1108 too many rows, 1109 missing
// values); OK commits an open cell edit, checks (the failing cell becomes current), refuses a blank
// key row above used rows (1111) and a last row with values but no key (1112), asks before it
// replaces a file that could not be read (1113), writes the file whole (1110 on failure) and closes
// with OK; Cancel writes nothing.
#pragma once

#include "app/DamagedFile.h"
#include "app/GridRowRoutines.h"
#include "app/TableCheck.h"
#include "app/TableColumns.h"
#include "app/TableFile.h"
#include "controls/LbButton.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class TTableButtonKind { OK, Cancel, Delete_Row, Insert_Row, Copy_Row, Paste_Row, Extra };

struct TTableButton {
  TTableButtonKind Kind = TTableButtonKind::Extra;
  std::string_view Name{}; // "Btn_OK"
  int Caption = 0;         // text number; 0: Fixed_Caption in every language
  std::string_view Fixed_Caption{};
  int Hint = 0;
};

struct TTableShape {
  std::string_view Name{}; // the instance's name ("FSetAccess")
  int Client_Width = 800;
  int Client_Height = 337;
  int Caption = 0;     // text number of the window caption
  int Description = 0; // text number of L_SW_Desc
  std::string_view Pages = "PageControl1";
  std::span<const TTableButton> Buttons{};
  const TTableLayout* Layout = nullptr;
};

class TTableEditorForm : public TForm {
public:
  TTableEditorForm(TComponent* AOwner, const TTableShape& Shape);
  ~TTableEditorForm() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TPanel* P_Button = nullptr;
  TPageControl* Page_Control = nullptr; // none for a window of one grid

  const TTableShape& Shape() const { return FShape; }
  const TTableLayout& Layout() const { return *FShape.Layout; }
  int Grid_Count() const { return static_cast<int>(FGrids.size()); }
  TProColumnGrid* Grid(int g) const { return FGrids[static_cast<std::size_t>(g)]; }
  TTabSheet* Sheet(int g) const { return FSheets.empty() ? nullptr : FSheets[static_cast<std::size_t>(g)]; }
  // The button of that kind (the first Extra one for Extra); null when the window has none.
  TLbButton* Button(TTableButtonKind Kind) const;
  TLbButton* Button_At(int i) const { return FButtons[static_cast<std::size_t>(i)]; }
  int Grid_Index(const TObject* Sender) const; // -1 when not one of the grids

  // The shared behaviour, for the window's handlers.
  void Table_Create();
  void Table_Show();
  bool Table_Check(); // shows the first failure; Last_Failure keeps it
  // The cells the last Table_Check read: a window's own check after it reads them, not the grids.
  const TTableData& Checked_Data() const { return *FChecked; }
  // Reads the grids' cells (Table_Data) for a check of the window's own and keeps them: OK then
  // writes the cells the check read rather than reading the grids again.
  const TTableData& Check_Cells();
  void Table_OK();
  void Table_Delete_Row();
  void Table_Insert_Row();
  void Table_Copy_Row();
  void Table_Paste_Row();
  void Table_Click_Cell(TObject* Sender, int ARow, int ACol);
  void Table_Dbl_Click_Cell(TObject* Sender, int ARow, int ACol);
  void Table_Key_Press(TObject* Sender, WideChar& Key);
  void Table_Grid_Hint(TObject* Sender, int ARow, int ACol, std::string& HintStr);
  void Set_Table_Texts();
  // Fills every text of the window; a window with texts of its own adds them after Set_Table_Texts.
  virtual void Set_Lang() { Set_Table_Texts(); }

  TProColumnGrid* Active_Grid() const;
  int Active_Index() const;
  // Writes an open cell editor of any grid back into its cell, as the grid's own commit does.
  void Commit_Edits();
  // Every grid's rows up to its key stop (all rows without a key), every real column.
  TTableData Table_Data() const;
  int Grid_Rows(int g) const { return FRows[static_cast<std::size_t>(g)]; }
  // Rows of a grid from the next reset on (a window sizes a table at show time).
  void Set_Grid_Rows(int g, int rows) { FRows[static_cast<std::size_t>(g)] = rows; }

  TCheckFailure Last_Failure;

protected:
  virtual const std::string& Table_File() const = 0;
  virtual void Prepare_Show() {}
  virtual void Row_Loaded(int g, const TTableRow& row) {}
  virtual void After_Load() {}
  virtual void Before_Save(TTableData& data) {}
  virtual bool& Copied_Flag(int g) { return FCopied[static_cast<std::size_t>(g)]; }
  virtual std::vector<std::string>& Hint_List(int g) { return FHints[static_cast<std::size_t>(g)]; }
  virtual int Combo_Range_To(int g, int col, int to) const { return to; }
  // The column whose blank cell ends a grid's table; a window whose key moves with a setting says
  // which (the layout's otherwise).
  virtual int Key_Column(int g) const { return Layout().Grids[static_cast<std::size_t>(g)].Key_Column; }
  // A window whose file has a layout of its own reads and writes it here, handing each row to
  // `rows` as it is read (grid, row) and taking one section per grid; the default reads and writes
  // the layout's table file.
  virtual TTableLoad Read_File(const TTableRowSink& rows) {
    return Read_Table_Rows(Layout(), Table_File(), FRows, rows);
  }
  virtual TWriteResult Write_File(const TTableData& data) {
    return Write_Table_File(Layout(), data, Table_File());
  }
  // The check that OK runs: a window with a check of its Part's name returns it. A failure it
  // puts in Last_Failure leads the user to that cell.
  virtual bool Run_Check() { return Table_Check(); }
  // A row of grid g as the reset leaves it, which holds no value of the user's.
  TBlankRow Blank_Row(int g) const;

  // The rules of the check, per grid in the Part's order; empty: every column check.
  std::vector<TGridCheck> Checks;

private:
  void Create_Controls();
  TProColumnGrid* Create_Grid(const TTableGrid& spec, TWinControl* parent);
  // A row's texts by column on their way into grid g: the reset texts, and views of them or of
  // the file's texts; every column, and whether the file fills it.
  struct TRowTexts {
    std::vector<std::string> Reset;
    std::vector<std::string_view> Texts;
    std::vector<int> All;
    std::vector<bool> From_File;
  };
  TRowTexts Row_Texts(int g) const;
  // Every text of `row` to its column's reset text for row r.
  void Reset_Texts(int g, int r, TRowTexts& row) const;
  // Grid g with its rows, shown columns and drop-down lists, before its rows are filled.
  void Prepare_Grid(int g);
  void Fill_Combos(int g);
  // What a load tells the user, then After_Load.
  void Show_Load(const TTableLoad& load);

  TTableShape FShape;
  std::vector<TProColumnGrid*> FGrids;
  std::vector<TTabSheet*> FSheets;
  std::vector<TLbButton*> FButtons;
  std::vector<int> FRows;
  std::deque<bool> FCopied;
  std::vector<std::vector<std::string>> FHints;
  std::optional<TTableData> FChecked; // the cells the last check read, while OK runs
  TDamagedFile FDamaged;
};
