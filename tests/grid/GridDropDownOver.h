// A grid drop-down on a form over a list of texts under one column header: from its own items, or
// from the grid the application fills (the texts in the grid's first column, below its header row).
#pragma once

#include "grid/ProCustomGridDropDown.h"
#include "platform/ui/Forms.h"

#include <string>
#include <vector>

inline ProCustomGridDropDown::TCustomProGridDropDown*
Grid_DropDown_Over(TForm& form, const std::string& header, const std::vector<std::string>& texts,
                   bool gridMode) {
  auto* dd = new ProCustomGridDropDown::TCustomProGridDropDown(&form);
  dd->SetParent(&form);
  dd->SetBounds(10, 10, 160, 21);
  dd->Columns().Add()->SetHeader(header);
  if (gridMode) {
    dd->SetUseItems(false);
    ProCustomGridDropDown::TProColGrid& g = *dd->GetProColGrid();
    g.SetColCount(1);
    g.SetRowCount(static_cast<int>(texts.size()) + 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
      g.SetCells(0, static_cast<int>(i) + 1, texts[i]);
  } else {
    for (const std::string& text : texts)
      dd->Items().Add()->Text() = {text};
    dd->EndUpdate();
  }
  return dd;
}

// The first column's texts of the pop-up grid's shown data rows, top to bottom.
inline std::vector<std::string> Shown_Names(ProCustomGridDropDown::TCustomProGridDropDown& dd) {
  const ProCustomGridDropDown::TProColGrid& g = *dd.GetProColGrid();
  std::vector<std::string> names;
  for (int r = g.FixedRows(); r < g.RowCount(); ++r)
    names.push_back(g.Cells(0, r));
  return names;
}
