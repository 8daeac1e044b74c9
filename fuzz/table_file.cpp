// Table files of every registered layout: any file loads or is reported, never more rows than a grid
// holds, and what is loaded saves and loads back the same. A seed names its layout on its first line
// ("J1939_Rec_Frames.xml" and a line feed), so seeds keep their layout however the list grows; any
// other input takes the layout its first byte picks.
#include "app/Composition.h"
#include "app/TableFile.h"
#include "platform/TextCodec.h"
#include "support/FuzzSupport.h"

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
