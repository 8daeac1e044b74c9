// The column tables of the table editors: what each column of a grid is, how it is shown, reset,
// stored in the table file and checked, and the file layout that gathers the grids. Plain constant
// data, so a window, the file code and the fuzz target read the same table. See TableEditor.h for
// how a window uses them.
#pragma once

#include "grid/GridTypes.h"
#include "platform/Colors.h"
#include "platform/ui/Controls.h"

#include <span>
#include <string_view>

// What the reader does when a row lacks a column's attribute.
enum class TMissingValue {
  Required, // the cell stays empty, reading goes on, and the load warns once (text 1109)
  Default,  // the column's Default text
  Empty,    // an empty cell, no warning
};

// The value a column gets when the grid is reset on show and in rows that are not loaded.
enum class TResetValue { Empty, RowNumber, Yes, Zero };

// A numeric check that the check runner applies on its own: the cell text read as a number
// (StrToInt: a text that does not convert is -1) within [Low, High], or a cell with some text.
enum class TCheckKind { None, IntRange, NotEmpty };

struct TColumnCheck {
  TCheckKind Kind = TCheckKind::None;
  int Low = 0;
  int High = 0;
  int Text = 0;              // the rule's message, after the row prefix and the row number
  bool Append_Limit = false; // High is appended to the message ("... between 1 and " + "125")
};

constexpr TColumnCheck Int_Range(int low, int high, int text, bool appendLimit = false) {
  return {TCheckKind::IntRange, low, high, text, appendLimit};
}
constexpr TColumnCheck Not_Empty(int text) {
  return {TCheckKind::NotEmpty, 0, 0, text, false};
}

// Drop-down items refilled on every showing: an optional leading text, then From .. To in decimal.
// A window may move To at show time (Combo_Range_To of the editor).
struct TComboRange {
  std::string_view Lead{};
  int From = 0;
  int To = -1; // To < From: no range
};

struct TTableColumn {
  int Header = 0;                // text number of the header; 0: Caption
  std::string_view Caption{};    // a fixed header that no language changes
  int Hint = 0;                  // text number of the header hint; 0: none
  TEditorType Editor = edNormal; // edNormal, edComboList, edComboEdit, edDataCheckBox ("Y"/"N")
  int Width = 64;
  TColor Color = clWindow;
  TAlignment Alignment = taLeftJustify;
  bool Read_Only = false;
  bool Hidden_On_Show = false;  // hidden on every showing (other columns are shown)
  std::string_view Attribute{}; // the row's attribute in the table file; empty: not stored
  bool Legacy = false;          // an older file's attribute: read, never written
  TMissingValue Missing = TMissingValue::Required;
  std::string_view Default{}; // for TMissingValue::Default
  TResetValue Reset = TResetValue::Empty;
  std::span<const std::string_view> Combo_Fixed{}; // drop-down items as they stand
  std::span<const int> Combo_Texts{};              // drop-down items by text number (follow the language)
  TComboRange Combo_Range{};
  TColumnCheck Check{};
};

// Column 0 of a table grid: the row number, 40 pixels wide, refilled on every reset.
constexpr TTableColumn Row_Number_Column(int header) {
  return {.Header = header, .Width = 40, .Reset = TResetValue::RowNumber};
}

// Where a grid's table ends for the check and the writer: at the first row whose key cell is
// blank after trimming, or holds no text at all; None: every row counts.
enum class TKeyStop { None, Blank, Empty };
// When a row takes part in the check: always, when its enable cell trimmed is exactly "Y", or
// trimmed and upper-cased.
enum class TEnableTest { None, Trimmed_Y, Trimmed_Upper_Y };

struct TTableGrid {
  std::string_view Name{};                 // the grid component ("ACG_Modbus_Read")
  std::string_view Page{};                 // its tab page ("TS_Modbus_Read"); empty for a window of one grid
  int Page_Caption = 0;                    // text number of the page's caption
  std::string_view Section{};              // the file's section element; empty: the rows sit under the root
  std::span<const TTableColumn> Columns{}; // column 0, the row numbers, first
  int Rows = 512;                          // table rows below the header
  int Row_Height = 22;
  int Key_Column = -1;
  TKeyStop Key_Stop = TKeyStop::None;
  int Enable_Column = -1;
  TEnableTest Enable_Test = TEnableTest::None;
  int Row_Prefix = 0;      // text number of "Error row "
  int Delete_Question = 0; // text number of "Are you sure to delete the Row number "
};

// A table file and the grids it holds, in file order: root element, the comment
// "SW_VERSION = " + Version after it, one section per grid (or rows under the root), one row
// element per table row with the grid's attributes in column order.
struct TTableLayout {
  std::string_view Name{}; // the file's name in the configuration ("ModbusM_SetAccess.xml")
  std::string_view Root{};
  std::string_view Version{};
  std::string_view Row_Element = "row";
  bool Check_Root_Name = false; // a reader that refuses another root name
  std::span<const TTableGrid> Grids{};
};
