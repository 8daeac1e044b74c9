// Clipboard paste into a grid: a cell block, rich text or plain text, pasted whole or into a
// selection that smart fill may spread, with the grid's paste options from the first two bytes.
// The grid never grows past its load maximums, a refused or damaged cell block leaves its size as
// it was, and a paste that may not grow the grid keeps its size.
#include "support/FuzzGrid.h"

#include "grid/GridClipboardText.h"
#include "grid/ProGridUnit.h"
#include "platform/Streams.h"
#include "platform/ui/Clipboard.h"

namespace {

void PutOnClipboard(std::uint8_t kind, const std::string& payload) {
  Clipboard()->Open();
  switch (kind % 4) {
  case 0:
    Clipboard()->SetBuffer(GridCellsClipboardFormat(), payload);
    break;
  case 1:
    Clipboard()->SetBuffer(RichTextClipboardFormat(), payload);
    break;
  case 2:
    Clipboard()->SetAsText(payload);
    break;
  default: // every format at once, as a grid's own copy places them
    Clipboard()->SetAsText(payload);
    Clipboard()->SetBuffer(RichTextClipboardFormat(), payload);
    Clipboard()->SetBuffer(GridCellsClipboardFormat(), payload);
  }
  Clipboard()->Close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  static const bool memoryClipboard = [] {
    EnsureFuzzGui();
    SetClipboardBackend(NewMemoryClipboard());
    return true;
  }();
  (void)memoryClipboard;
  const std::uint8_t flags = data[0], shape = data[1];
  const std::string payload(AsText(data + 2, size - 2));
  PutOnClipboard(shape, payload);

  TNavigation& nav = FuzzStringGrid().Navigation();
  nav.SetAllowSmartClipboard(flags & 1);
  nav.SetAllowRTFClipboard(flags & 2);
  nav.SetAllowFmtClipboard(flags & 4);
  nav.SetClipboardPasteAction(flags & 8 ? paInsert : paReplace);
  nav.SetAllowClipboardRowGrow(flags & 16);
  nav.SetAllowClipboardColGrow(flags & 32);
  nav.SetAllowClipboardAlways(flags & 64);
  const bool mayGrow = (flags & (8 | 16 | 32)) != 0;

  FuzzGridLoad(size, [&](TProStringGrid& grid) {
    grid.SetOptions((grid.Options() | goEditing) & ~goRowSelect);
    if (flags & 128) grid.SetOptions(grid.Options() | goRowSelect);
    // Cells smart fill continues: a number series down the first column, dates along the first row.
    grid.SetCells(0, 0, "1");
    grid.SetCells(0, 1, "3");
    grid.SetCells(1, 0, "01.02.2024");
    grid.SetCells(2, 0, "03.02.2024");
    // The selection: one cell, a column, a row or the whole grid, from (shape / 4).
    switch ((shape / 4) % 4) {
    case 0:
      grid.SelectCells(1, 1, 1, 1);
      break;
    case 1:
      grid.SelectCells(0, 0, 0, 2);
      break;
    case 2:
      grid.SelectCells(0, 0, 2, 0);
      break;
    default:
      grid.SelectCells(0, 0, 2, 2);
    }
    try {
      if (shape & 16)
        grid.PasteFromClipboard();
      else
        grid.PasteSelectionFromClipboard();
    } catch (const EStreamError&) {
      FuzzCheck(grid.ColCount() == 3 && grid.RowCount() == 3,
                "a damaged cell block leaves the grid as it was");
      return;
    }
    if (!mayGrow)
      FuzzCheck(grid.ColCount() == 3 && grid.RowCount() == 3, "a paste that may not grow keeps the size");
  });
  // Restored so the next input starts from the defaults it does not set.
  nav.SetClipboardPasteAction(paReplace);
  return 0;
}
