// BACnet EDE files: any bytes give a list of objects of the kept types, each chosen for import and
// for the write table only when commandable, and placing them never passes a table or the data
// array.
#include "building_industrial/BACnetClientChecks.h"
#include "building_industrial/BACnetEdeImport.h"
#include "building_industrial/BACnetEdeParser.h"
#include "platform/TextCodec.h"
#include "support/FuzzSupport.h"

#include <map>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Parse_EDE_File gets the input bytes as text, whatever they are.
  const std::vector<TBACnet_Var> vars = Parse_EDE_File(AsText(data, size));
  for (const TBACnet_Var& v : vars) {
    FuzzCheck(Is_Kept_EDE_Type(v.object_type), "only kept types are listed");
    // Every parsed object starts chosen for import and read, and for write only when commandable.
    FuzzCheck(v.import && v.read && v.write == v.commandable, "the starting choice");
    FuzzCheck(IsValidUtf8(v.object_name) && IsValidUtf8(v.vendor_specific_address), "fields are UTF-8");
  }
  std::map<std::pair<int, int>, std::string> read, write;
  // This builds a 512-row table over a map: an unset cell reads as an empty string, and each write
  // stores the text under its (column, row) key.
  auto table = [](std::map<std::pair<int, int>, std::string>& cells) {
    return TBACnetImportTable{[&cells](int col, int row) {
                                const auto it = cells.find({col, row});
                                return it == cells.end() ? std::string() : it->second;
                              },
                              [&cells](int col, int row, const std::string& text) {
                                cells[{col, row}] = text;
                              },
                              512};
  };
  TBACnetImportTable r = table(read), w = table(write);
  // The return value counts objects that were not placed, so it must lie between 0 and the number
  // parsed.
  const int left = Import_EDE_Objects(vars, "1.2.3.4", 0, r, w);
  FuzzCheck(left >= 0 && static_cast<std::size_t>(left) <= vars.size(), "objects left are counted once");
  for (auto* cells : {&read, &write})
    for (const auto& [at, text] : *cells) {
      FuzzCheck(at.second >= 1 && at.second <= 512, "rows stay in the table");
      const bool isRead = cells == &read;
      // For a position cell, the start plus the same row's byte count must stay within the array.
      // For example, position 10 with NByte 4 needs 14 ≤ BACnet_Client_Array_Bytes.
      if (at.first == (isRead ? int{BACnetRead::Position} : int{BACnetWrite::Position})) {
        const int nbyte =
            Str_To_Int_Def(cells->at({isRead ? int{BACnetRead::NByte} : int{BACnetWrite::NByte}, at.second}));
        FuzzCheck(Str_To_Int_Def(text) + nbyte <= BACnet_Client_Array_Bytes, "values stay in the data array");
      }
    }
  return 0;
}
