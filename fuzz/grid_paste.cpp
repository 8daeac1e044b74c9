// Clipboard paste into a grid: a cell block, rich text or plain text, pasted whole or into a
// selection that smart fill may spread, with the grid's paste options from the first two bytes.
// A cell block gets a valid header built from the next four bytes (its size, whether it is a whole
// grid, the grid's own stream or another's, sizes of its columns and rows or none) and the rest as
// its cells, so most blocks reach the cells; with bit 32 of the second byte it is the rest as it
// comes.
// The grid never grows past its load maximums, a refused or damaged cell block leaves its size as
// it was, and a paste that may not grow the grid keeps its size.
#include "support/FuzzGrid.h"

#include "grid/GridBinStream.h"
#include "grid/GridClipboardText.h"
#include "grid/ProGridUnit.h"
#include "platform/Streams.h"
#include "platform/ui/Clipboard.h"

namespace {

// A comma list of `count` sizes, one too many when `over`.
std::string Sizes(int count, int size, bool over) {
  std::string out;
  for (int i = 0; i < count + (over ? 1 : 0); ++i)
    out += (i ? "," : "") + std::to_string(size + i);
  return out;
}

std::string CellBlock(std::uint8_t shape, std::string_view rest, std::int32_t ownID) {
  if (shape & 32 || rest.size() < 4) return std::string(rest);
  const auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(rest[i]); };
  TGridStreamHeader h;
  h.ColCount = b(0) % 6;
  h.RowCount = b(1) % 6;
  h.FullGrid = b(2) & 1;
  h.ID = b(2) & 2 ? ownID : b(3);
  if (b(2) & 4) h.ColWidths = Sizes(h.ColCount, 20 + b(3) % 64, b(2) & 16);
  if (b(2) & 8) h.RowHeights = Sizes(h.RowCount, 16 + b(3) % 32, b(2) & 32);
  return GridStreamHeaderImage(h) + std::string(rest.substr(4));
}

void PutOnClipboard(std::uint8_t kind, const std::string& text, const std::string& block) {
  Clipboard()->Open();
  switch (kind % 4) {
  case 0:
    Clipboard()->SetBuffer(GridCellsClipboardFormat(), block);
    break;
  case 1:
    Clipboard()->SetBuffer(RichTextClipboardFormat(), text);
    break;
  case 2:
    Clipboard()->SetAsText(text);
    break;
  default: // every format at once, as a grid's own copy places them
    Clipboard()->SetAsText(text);
    Clipboard()->SetBuffer(RichTextClipboardFormat(), text);
    Clipboard()->SetBuffer(GridCellsClipboardFormat(), block);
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
  PutOnClipboard(shape, payload, CellBlock(shape, payload, FuzzStringGrid().StreamID()));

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
