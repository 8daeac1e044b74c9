// Reading and writing the table editors' files after their layout (TableColumns.h), without any
// window: the reader gives the cells of each grid's rows, the writer takes them back.
#pragma once

#include "app/TableColumns.h"
#include "app/XmlFile.h"
#include "platform/AtomicFile.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// One grid's rows as the file holds them: every row has one cell per real column of the grid
// (column 0 included, hidden ones too), cells of columns without an attribute left empty.
struct TTableSection {
  int Columns = 0;
  std::vector<std::string> Cells; // row-major
  // Reader only: 1 where the row carried the column's attribute.
  std::vector<unsigned char> Present;

  int Rows() const { return Columns > 0 ? static_cast<int>(Cells.size()) / Columns : 0; }
  std::string& Cell(int Index, int Col) { return Cells[static_cast<std::size_t>(Index * Columns + Col)]; }
  const std::string& Cell(int Index, int Col) const {
    return Cells[static_cast<std::size_t>(Index * Columns + Col)];
  }
  bool Has(int Index, int Col) const {
    return !Present.empty() && Present[static_cast<std::size_t>(Index * Columns + Col)] != 0;
  }
  // Appends an empty row and answers its index.
  int Add_Row();
};

// One row of a section as the reader meets it: a text per real column (views into the file, valid
// while the row is handed over; columns without an attribute empty) and which of them it carried.
struct TTableRow {
  int Index = 0; // from 0
  std::span<const std::string_view> Cells;
  std::span<const unsigned char> Present;

  std::string_view Cell(int Col) const {
    return Col >= 0 && static_cast<std::size_t>(Col) < Cells.size() ? Cells[static_cast<std::size_t>(Col)]
                                                                    : std::string_view{};
  }
  bool Has(int Col) const {
    return Col >= 0 && static_cast<std::size_t>(Col) < Present.size() &&
           Present[static_cast<std::size_t>(Col)] != 0;
  }
};
using TTableRowSink = std::function<void(int Grid, const TTableRow& Row)>;

// One section per grid of the layout, in its order.
struct TTableData {
  std::vector<TTableSection> Sections;
};

struct TTableLoad {
  TXmlFileState State = TXmlFileState::Missing;
  std::string Error; // why an unreadable file could not be used
  TTableData Data;   // Loaded: the rows read, at most the grid's rows per section
  // The first required value the file lacks: its row (from 1) and attribute; 0 when none.
  int Missing_Row = 0;
  std::string Missing_Attribute;
  // A section held more rows than its grid shows: the grid's rows (the first such grid).
  int Overflow_Rows = 0;
};

// `rows` gives each grid's table rows (a window may size a grid at show time); a grid not named
// there takes its layout's rows. Missing file: State Missing and no sections.
TTableLoad Read_Table_File(const TTableLayout& layout, const std::string& path,
                           std::span<const int> rows = {});
TTableLoad Read_Table_Text(const TTableLayout& layout, std::string_view bytes,
                           std::span<const int> rows = {});
// As Read_Table_File, each row handed to `sink` as it is read instead of kept: no cell is copied,
// and the sections of the result hold no rows.
TTableLoad Read_Table_Rows(const TTableLayout& layout, const std::string& path, std::span<const int> rows,
                           const TTableRowSink& sink);

// Every row of every section, each attribute the cell text unchanged, UTF-8 without declaration.
std::string Table_File_Text(const TTableLayout& layout, const TTableData& data);
// Written whole or not at all; the old file stays as it was on failure.
TWriteResult Write_Table_File(const TTableLayout& layout, const TTableData& data, const std::string& path);

// The cells a table of `grid` has, one per real column.
inline int Table_Columns(const TTableGrid& grid) {
  return static_cast<int>(grid.Columns.size());
}
