// What the gateway's BACnet client supports: object types, properties and data types with the
// bytes each carries, and the check of both client tables before they are saved. Nothing here
// shows anything; the window turns a failure into its message.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The window's own object numbering (not BACnet's): 1..15 for the listed types, a proprietary type
// 128..1023 as itself, -1 for anything else or a type the write table cannot take.
int Check_Object_Type(std::string_view text, bool write);

constexpr int Property_Present_Value = 100;
constexpr int Property_Proprietary = 200;
// 1..49: the bytes the property carries; Property_Present_Value, Property_Proprietary, or -1.
int Check_Property(std::string_view text, bool write, int objectCode);
// Whether a write row may write that data type into that object's property.
bool Check_Data_Type(std::string_view dataType, int objectCode, int propertyCode);
// The data type Present Value of that object takes ("Unsigned Int" ...); empty when there is none.
std::string_view Aspected_Data_Type_Value(int objectCode);
// The largest NByte of a data type (255 for an unknown or blank one).
int Check_Num_Byte_Max(std::string_view dataType);

// The bytes a read row's object and property carry, as decimal text; empty when either is blank
// or the pair carries no known count.
std::string Read_Property_Bytes(std::string_view objectType, std::string_view property);

// The address of a routed destination whose length is "M1".."M8": `bytes` comma-separated
// numbers 0..255. 0 when it holds them, else the number of the text to show.
int Check_Dest_Add(std::string_view text, int bytes, bool readTable);

// Whole numbers as the platform reads them, -1 for a text that is not one.
int Str_To_Int_Def(std::string_view text);
std::int64_t Str_To_Int64_Def(std::string_view text);

// Columns of the read and the write table.
namespace BACnetRead {
enum : int {
  N,
  Enable,
  Address,
  Object_Type,
  Instance,
  Property,
  NByte,
  En_Dest,
  D_Net,
  D_Len,
  D_Add,
  Poll_Time,
  Max_Err,
  Position,
  Start_Bit,
  Swap,
  Convertion,
  Mnemonic,
  Count
};
}
namespace BACnetWrite {
enum : int {
  N,
  Enable,
  Address,
  Object_Type,
  Data_Type,
  Instance,
  Property,
  Priority,
  NByte,
  En_Dest,
  D_Net,
  D_Len,
  D_Add,
  Change,
  Timer,
  Poll_Time,
  Max_Err,
  Position,
  Start_Bit,
  Swap,
  Convertion,
  Mnemonic,
  Count
};
}

// The cell of a column and a row (from 1) of one table.
using TBACnetCells = std::function<std::string(int col, int row)>;

// The column whose blank cell ends a table: the address, or Object Type when there is none.
int BACnet_Key_Column(int mode);

struct TBACnetClientFailure {
  bool Write = false; // the write table (else the read table)
  int Row = 0;
  int Column = 0;
  int Text = 0;      // the message
  std::string Value; // shown after the message ("Unsigned Int", a limit), or empty
};

// Both tables, the read one first, rows up to the first blank key cell, disabled rows skipped;
// the first failure, or nothing when both pass.
std::optional<TBACnetClientFailure> Check_BACnet_Client_Tables(const TBACnetCells& read, int readRows,
                                                               const TBACnetCells& write, int writeRows,
                                                               int mode);
