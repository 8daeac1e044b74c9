// Column streams from any bytes loaded into a column grid: a refused stream raises EReadError and
// leaves the columns as they were; an accepted one saves as a stream that loads back to the same
// columns (saved again, the same bytes).
#include "grid/ProCGrid.h"
#include "platform/Streams.h"
#include "platform/ui/Forms.h"
#include "support/FuzzSupport.h"

#include <string>

namespace {

TProColumnGrid& Grid() {
  static TProColumnGrid* grid = [] {
    EnsureFuzzGui();
    auto* form = new TForm(nullptr);
    auto* g = new TProColumnGrid(form);
    g->SetParent(form);
    g->SetColCount(3);
    return g;
  }();
  return *grid;
}

std::string Save(TProColumnGrid& grid) {
  TMemoryStream s;
  grid.SaveColumnsToStream(s);
  return s.Bytes();
}

void Load(TProColumnGrid& grid, std::string_view bytes) {
  TMemoryStream s;
  s.WriteBuffer(bytes);
  s.SetPosition(0);
  grid.LoadColumnsFromStream(s);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TProColumnGrid& grid = Grid();
  // Three plain columns before each input, the middle one named.
  static const std::string plain = [&] {
    grid.Columns().Items(1)->SetName("keep");
    return Save(grid);
  }();
  Load(grid, plain);
  try {
    Load(grid, AsText(data, size));
  } catch (const EReadError&) {
    FuzzCheck(Save(grid) == plain, "a refused stream leaves the columns as they were");
    return 0;
  }
  const std::string once = Save(grid);
  try {
    Load(grid, once);
  } catch (const EReadError&) {
    FuzzCheck(false, "a saved stream loads back");
  }
  FuzzCheck(Save(grid) == once, "a saved stream loads back to the same columns");
  return 0;
}
