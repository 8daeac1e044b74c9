/*
 * Writes the chosen EDE objects into the read and write client tables as new rows. Free_Place
 * scans a table once for its first blank key row and the end of the data-array bytes its used rows
 * occupy. Take then hands out rows one by one and packs each value right after the previous one. A
 * read row and a write row are filled separately from the same object, with fixed defaults and
 * Present Value as property. An object counts as left out if either table refused it.
 */
#include "building_industrial/BACnetEdeImport.h"

#include "building_industrial/BACnetClientChecks.h"
#include "platform/SysUtils.h"

#include <algorithm>

namespace {

// Where the next rows go and where the next value starts.
struct TPlace {
  // Row is the next row to fill; End is the first free byte of the data array.
  int Row = 1;
  int End = 0;
};

// Row becomes the first blank key row, or Rows + 1 when there is none. End is the largest Position
// + NByte over non-blank rows whose two cells both parse; for example, used rows at 0/4 and 4/1
// give End 5.
TPlace Free_Place(const TBACnetImportTable& t, int key, int positionCol, int nbyteCol) {
  TPlace p;
  p.Row = t.Rows + 1;
  for (int row = 1; row <= t.Rows; ++row) {
    if (IsBlank(t.Get(key, row))) {
      p.Row = std::min(p.Row, row);
      continue;
    }
    const int position = Str_To_Int_Def(t.Get(positionCol, row));
    const int nbyte = Str_To_Int_Def(t.Get(nbyteCol, row));
    if (position >= 0 && nbyte >= 0) p.End = std::max(p.End, position + nbyte);
  }
  return p;
}

// Room for one more row and its value; moves the place on when there is.
bool Take(TPlace& p, const TBACnetImportTable& t, int nbyte, int& row, int& position) {
  // Refuses when the table is full or the value would pass byte 1440, for example End 1436 with
  // nbyte 8 (1444). A refused object leaves the place unchanged, so a later, smaller one may still
  // fit.
  if (p.Row > t.Rows || p.End + nbyte > BACnet_Client_Array_Bytes) return false;
  // The row after the taken one is handed out next without its key cell being checked again.
  row = p.Row++;
  position = p.End;
  p.End += nbyte;
  return true;
}

} // namespace

int Import_EDE_Objects(const std::vector<TBACnet_Var>& objects, const std::string& address, int mode,
                       TBACnetImportTable& read, TBACnetImportTable& write) {
  // The key column follows mode exactly as in the save check, so a blank row means the same in
  // both.
  const int key = BACnet_Key_Column(mode);
  TPlace readPlace = Free_Place(read, key, BACnetRead::Position, BACnetRead::NByte);
  TPlace writePlace = Free_Place(write, key, BACnetWrite::Position, BACnetWrite::NByte);
  int left = 0;
  for (const TBACnet_Var& v : objects) {
    if (!v.import) continue;
    const std::string name(Get_ObjType_EDE(v.object_type));
    const int nbyte = Get_NumByte_EDE(v.object_type);
    // The read and write rows share the mnemonic "object name - description".
    const std::string mnemonic = v.object_name + " - " + v.description;
    bool missed = false;
    int row = 0, position = 0;
    if (v.read) {
      if (Take(readPlace, read, nbyte, row, position)) {
        using namespace BACnetRead;
        const std::pair<int, std::string> cells[] = {{Enable, "Y"},
                                                     {Address, address},
                                                     {Object_Type, name},
                                                     {Instance, std::to_string(v.object_instance)},
                                                     {Property, "Present Value (85)"},
                                                     {NByte, std::to_string(nbyte)},
                                                     {En_Dest, "N"},
                                                     {D_Net, ""},
                                                     {D_Len, ""},
                                                     {D_Add, ""},
                                                     {Poll_Time, "1000"},
                                                     {Max_Err, "0"},
                                                     {Position, std::to_string(position)},
                                                     {Start_Bit, "0"},
                                                     {Swap, "N"},
                                                     {Convertion, ""},
                                                     {Mnemonic, mnemonic}};
        for (const auto& [col, text] : cells)
          read.Set(col, row, text);
      } else {
        missed = true;
      }
    }
    if (v.write) {
      if (Take(writePlace, write, nbyte, row, position)) {
        using namespace BACnetWrite;
        const std::pair<int, std::string> cells[] = {
            {Enable, "Y"},
            {Address, address},
            {Object_Type, name},
            {Data_Type, std::string(Get_DataType_EDE(v.object_type))},
            {Instance, std::to_string(v.object_instance)},
            {Property, "Present Value (85)"},
            {Priority, "0"},
            {NByte, std::to_string(nbyte)},
            {En_Dest, "N"},
            {D_Net, ""},
            {D_Len, ""},
            {D_Add, ""},
            {Change, "N"},
            {Timer, "N"},
            {Poll_Time, "1000"},
            {Max_Err, "0"},
            {Position, std::to_string(position)},
            {Start_Bit, "0"},
            {Swap, "N"},
            {Convertion, ""},
            {Mnemonic, mnemonic}};
        for (const auto& [col, text] : cells)
          write.Set(col, row, text);
      } else {
        missed = true;
      }
    }
    // An object counts once, even when both tables refused it.
    left += missed ? 1 : 0;
  }
  return left;
}
