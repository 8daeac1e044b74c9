// What a table window saved, read back without indexing past it: an expectation that failed
// before must never crash the test binary.
#pragma once

#include "app/TableFile.h"
#include "support/LoadedTable.h"

#include <string>

// Section g of a loaded file; one without rows when the file holds fewer sections.
inline const TTableSection& Loaded_Section(const TTableLoad& load, std::size_t g) {
  static const TTableSection none;
  return g < load.Data.Sections.size() ? load.Data.Sections[g] : none;
}

// A cell of a loaded section; a text naming the missing cell when the section has no such cell.
inline std::string Loaded_Cell(const TTableSection& section, int row, int col) {
  if (row < 0 || row >= section.Rows() || col < 0 || col >= section.Columns)
    return "(no cell " + std::to_string(row) + "," + std::to_string(col) + ")";
  return section.Cell(row, col);
}
