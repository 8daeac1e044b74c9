// Table files of every registered layout: any file loads or is reported, never more rows than a grid
// holds, and what is loaded saves and loads back the same. A seed names its layout on its first line
// ("J1939_Rec_Frames.xml" and a line feed), so seeds keep their layout however the list grows; any
// other input takes the layout its first byte picks.
#include "app/Composition.h"
#include "app/TableFile.h"
#include "platform/TextCodec.h"
#include "support/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (Composition().Table_Layouts.empty()) LoadProgramTexts();
  const std::span<const TTableLayout* const> layouts = Composition().Table_Layouts;
  if (size == 0 || layouts.empty()) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const TTableLayout* named = nullptr;
  for (const TTableLayout* candidate : layouts)
    if (input.size() > candidate->Name.size() && input.substr(0, candidate->Name.size()) == candidate->Name &&
        input[candidate->Name.size()] == '\n')
      named = candidate;
  const TTableLayout& layout = named ? *named : *layouts[data[0] % layouts.size()];
  const std::size_t skip = named ? named->Name.size() + 1 : 1;
  const TTableLoad load = Read_Table_Text(layout, AsText(data + skip, size - skip));
  if (load.State == TXmlFileState::Unreadable) {
    FuzzCheck(!load.Error.empty(), "an unreadable file says why");
    return 0;
  }
  if (load.State != TXmlFileState::Loaded) return 0;
  FuzzCheck(load.Data.Sections.size() == layout.Grids.size(), "one section per grid");
  for (std::size_t g = 0; g < layout.Grids.size(); ++g)
    FuzzCheck(load.Data.Sections[g].Rows() <= layout.Grids[g].Rows, "no more rows than the grid");
  // The same file read row by row, as the table windows read it, hands over the rows kept above.
  std::vector<int> handed(layout.Grids.size(), 0);
  const TTableLoad streamed = Read_Table_Rows(
      layout, WriteFuzzFile("table.xml", AsText(data + skip, size - skip)), {}, [&](int g, const TTableRow& row) {
        FuzzCheck(g >= 0 && static_cast<std::size_t>(g) < handed.size(), "a row of a grid of the layout");
        const TTableSection& kept = load.Data.Sections[static_cast<std::size_t>(g)];
        FuzzCheck(row.Index == handed[static_cast<std::size_t>(g)]++ && row.Index < kept.Rows(),
                  "the rows handed over in order, each a row kept");
        for (int c = 0; c < kept.Columns; ++c)
          FuzzCheck(row.Cell(c) == kept.Cell(row.Index, c) && row.Has(c) == kept.Has(row.Index, c),
                    "a row handed over holds what is kept");
      });
  FuzzCheck(streamed.State == load.State && streamed.Missing_Row == load.Missing_Row &&
                streamed.Missing_Attribute == load.Missing_Attribute &&
                streamed.Overflow_Rows == load.Overflow_Rows,
            "read row by row, the file tells what it tells kept");
  for (std::size_t g = 0; g < layout.Grids.size(); ++g)
    FuzzCheck(handed[g] == load.Data.Sections[g].Rows(), "every row kept is handed over");
  const std::string saved = Table_File_Text(layout, load.Data);
  const TTableLoad back = Read_Table_Text(layout, saved);
  FuzzCheck(back.State == TXmlFileState::Loaded, "a saved file loads", back.Error);
  FuzzCheck(back.Missing_Row == 0 && back.Overflow_Rows == 0, "a saved file lacks nothing", saved);
  // Bytes that are no UTF-8 are saved as U+FFFD; an older file's attributes are read, never written.
  for (std::size_t g = 0; g < layout.Grids.size(); ++g) {
    const TTableSection& first = load.Data.Sections[g];
    FuzzCheck(back.Data.Sections[g].Rows() == first.Rows(), "save then load keeps the rows", saved);
    for (int r = 0; r < first.Rows(); ++r)
      for (int c = 0; c < first.Columns; ++c)
        if (!layout.Grids[g].Columns[static_cast<std::size_t>(c)].Legacy)
          FuzzCheck(back.Data.Sections[g].Cell(r, c) == Utf32ToUtf8(Utf8ToUtf32(first.Cell(r, c))),
                    "save then load keeps the cells", saved);
  }
  FuzzCheck(Table_File_Text(layout, back.Data) == saved, "a saved file saves byte-identical", saved);
  return 0;
}
