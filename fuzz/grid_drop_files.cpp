// Files dropped on a grid from the desktop (a CF_HDROP block): either a block of one or two names
// the first bytes pick (a CSV file of the fuzzed bytes, a spreadsheet, a file of another kind, a
// file that is not there) or a block of fuzzed bytes, its header and names as they come. No
// failure escapes the drop, the grid never grows past its load maximums, and a drop that is
// refused (and shown) leaves the grid's size alone.
#include "support/FuzzGrid.h"

#include "grid/GridDropTarget.h"
#include "platform/Dialogs.h"
#include "platform/ui/Clipboard.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const unsigned flags = in.ConsumeIntegral<std::uint8_t>();
  const int x = in.ConsumeIntegralInRange(-20, 400), y = in.ConsumeIntegralInRange(-20, 300);
  const std::string rest = in.ConsumeRemainingBytesAsString();

  std::string block;
  if (flags & 1) {
    block = rest;
  } else {
    const std::string csv = WriteFuzzFile("dropped.csv", rest);
    std::vector<std::string> files;
    switch ((flags >> 1) % 5) {
    case 0:
      files = {csv};
      break;
    case 1:
      files = {WriteFuzzFile("dropped.xls", rest)};
      break;
    case 2:
      files = {WriteFuzzFile("dropped.txt", rest)};
      break;
    case 3:
      files = {csv, csv};
      break;
    default:
      files = {FuzzFolder() + "/missing.csv"};
    }
    block = DropFilesBlock(files);
  }
  auto object = std::make_shared<TDataObject>();
  object->SetGlobal(CF_HDROP, block);

  int shown = 0;
  const TMessageHandler before = SetMessageHandler([&](const TMessageRequest&) {
    ++shown;
    return mrOk;
  });
  FuzzGridLoad(size, [&](TProStringGrid& grid) {
    TDragDropSettings& dd = grid.DragDropSettings();
    if (!dd.DropTargetRegistered()) dd.SetOleDropTarget(true);
    dd.SetOleAcceptFiles(true);
    dd.SetOleInsertRows(flags & 16);
    dd.SetOleAppendRows(flags & 32);
    grid.FileOptions().JavaCSV = flags & 64;
    TGridDropTarget& target = *dd.DropTarget();
    const TPoint pt = grid.ClientToScreen({x, y});
    const int cols = grid.ColCount(), rows = grid.RowCount();
    unsigned effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target.DragEnter(object, MK_LBUTTON, pt, effect);
    effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    target.DragOver(MK_LBUTTON, pt, effect);
    if (effect == DROPEFFECT_NONE) {
      target.DragLeave();
      return;
    }
    const int shownBefore = shown;
    target.Drop(object, 0, pt, effect);
    if (shown != shownBefore)
      FuzzCheck(grid.ColCount() == cols && grid.RowCount() == rows, "a refused drop leaves the grid's size");
  });
  SetMessageHandler(before);
  return 0;
}
