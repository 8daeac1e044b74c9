/*
 * Validates the two BACnet client tables before they are saved, and answers the byte counts and
 * data types the tables use. Text cells are matched against fixed names after trimming and ASCII
 * upper-casing, and map to the window's object codes 1..15 or to numbered proprietary ones.
 * Check_BACnet_Client_Tables walks each table and builds a TRowCheck for every enabled row.
 * TRowCheck runs the checks in a fixed order and stops at the first one that fails, storing the
 * table, row, column and text number. The single checks are exported as well.
 */
#include "building_industrial/BACnetClientChecks.h"

#include "app/Validators.h"
#include "platform/StrToInt.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Only ASCII letters are upper-cased and other bytes pass unchanged, so names match regardless of
// case and surrounding blanks.
std::string Upper_Trim(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool In(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

struct TNamedCode {
  std::string_view Name;
  int Code;
  bool Write;
};

// The names are already upper-case so that Upper_Trim output compares directly; Write marks the
// types a write row may name.
constexpr TNamedCode Object_Types[] = {
    {"ACCUMULATOR", 1, false},       {"MULTI-STATE INPUT", 2, false},
    {"MULTI-STATE OUTPUT", 3, true}, {"ANALOG INPUT", 4, false},
    {"ANALOG OUTPUT", 5, true},      {"BINARY INPUT", 6, false},
    {"BINARY OUTPUT", 7, true},      {"INTEGER VALUE", 8, true},
    {"LARGE ANALOG VALUE", 9, true}, {"POSITIVE INTEGER VALUE", 10, true},
    {"MULTI-STATE VALUE", 11, true}, {"ANALOG VALUE", 12, true},
    {"BINARY VALUE", 13, true},      {"LIFE SAFETY POINT", 14, true},
    {"LIFE SAFETY ZONE", 15, true},
};

// A text that is not a number gives -1, which fails any range starting at 0 or above.
bool In_Range(std::string_view text, int low, int high) {
  const int v = Str_To_Int_Def(text);
  return v >= low && v <= high;
}

// Bytes of Present Value by object; -1 where the count is not known.
int Present_Value_Bytes(int objectCode) {
  // Worked: Binary Output (7) gives 1 byte, Large Analog Value (9) gives 8, and Multi-State Value
  // (11) falls through to -1.
  if (In(objectCode, {1, 2, 3, 4, 5, 8, 10})) return 4;
  if (In(objectCode, {6, 7})) return 1;
  if (objectCode == 9) return 8;
  return -1;
}

// The texts of one table: read and write differ only in their numbers.
struct TTexts {
  // One text number per kind of failure; Read_Texts and Write_Texts fill the fields in this same
  // order.
  int Ip, Slave, Object, Instance, Property, NByte, D_Net, D_Len_Number, D_Add_1, D_Add_2, D_Add_6, D_Len,
      Byte_Range, Too_Many, Too_Few, Poll, Max_Err;
};
constexpr TTexts Read_Texts{1338, 1339, 1340, 1341, 1342, 1343, 1370, 1371, 1372,
                            1373, 1374, 1386, 1382, 1384, 1388, 1344, 1345};
constexpr TTexts Write_Texts{1347, 1348, 1349, 1350, 1351, 1354, 1375, 1376, 1377,
                             1378, 1379, 1387, 1383, 1385, 1389, 1355, 1356};

// Cells, Row and Write identify the row, T supplies its messages, and Failure keeps the first
// failure found.
struct TRowCheck {
  const TBACnetCells& Cells;
  int Row;
  bool Write;
  const TTexts& T;
  std::optional<TBACnetClientFailure> Failure;

  std::string Cell(int col) const { return Cells(col, Row); }
  // Always returns false, so checks chain as "ok || Fail(...)"; value carries extra text such as a
  // limit.
  bool Fail(int col, int text, std::string value = {}) {
    Failure = TBACnetClientFailure{Write, Row, col, text, std::move(value)};
    return false;
  }
  bool Range(int col, int low, int high, int text) {
    return In_Range(Cell(col), low, high) || Fail(col, text);
  }

  // Mode 0 wants an IP address and mode 1 a slave number 0..254; other modes have no address to
  // check. BACnetRead::Address serves both tables because both enums place Address at index 2.
  bool Address(int mode) {
    if (mode == 0) {
      std::uint8_t b[4];
      if (IP_Text_To_Bytes(Cell(BACnetRead::Address), b[0], b[1], b[2], b[3]))
        return Fail(BACnetRead::Address, T.Ip);
    } else if (mode == 1) {
      return Range(BACnetRead::Address, 0, 254, T.Slave);
    }
    return true;
  }

  bool Instance(int col) {
    const std::int64_t v = Str_To_Int64_Def(Cell(col));
    // Accepts 0..4294967295, the unsigned 32-bit range, hence the 64-bit parse; the -1 returned
    // for a non-number fails.
    return (v >= 0 && v <= 4294967295LL) || Fail(col, T.Instance);
  }

  // En Dest set: network, length and address of the destination.
  bool Destination(int enDest, int dNet, int dLen, int dAdd) {
    // Routing fields are checked only when the En Dest cell, trimmed and upper-cased, is "Y".
    if (Upper_Trim(Cell(enDest)) != "Y") return true;
    if (!Range(dNet, 1, 65535, T.D_Net)) return false;
    const std::string len = Cell(dLen);
    int n = 0;
    // A numeric length selects the address form: 1 needs 0..255, 2 needs 1..65535, and 6 needs an
    // IP address with a port; any other number fails the length.
    if (TryStrToInt(len, n)) {
      if (n == 1) return Range(dAdd, 0, 255, T.D_Add_1);
      if (n == 2) return Range(dAdd, 1, 65535, T.D_Add_2);
      if (n == 6) {
        std::uint8_t b[4];
        std::uint16_t port;
        return Split_IP_Port(Trim(Cell(dAdd)), b[0], b[1], b[2], b[3], port) || Fail(dAdd, T.D_Add_6);
      }
      return Fail(dLen, T.D_Len_Number);
    }
    // Otherwise the length must be M1..M8, ignoring case and blanks, and the address must hold
    // exactly that many bytes; for example "m3" with "10,20,30" passes.
    const std::string m = Upper_Trim(len);
    if (m.size() != 2 || m[0] != 'M' || m[1] < '1' || m[1] > '8') return Fail(dLen, T.D_Len);
    const int text = Check_Dest_Add(Cell(dAdd), m[1] - '0', !Write);
    return text == 0 || Fail(dAdd, text);
  }

  // Order is address, object type, instance, property, NByte 0..255, routing, poll time and then
  // max errors, so the failure reported is the first bad cell in that sequence.
  bool Read_Row(int mode) {
    using namespace BACnetRead;
    if (!Address(mode)) return false;
    const int object = Check_Object_Type(Cell(Object_Type), false);
    if (object < 0) return Fail(Object_Type, T.Object);
    if (!Instance(BACnetRead::Instance)) return false;
    // Check_Property also tests that the property suits the object; for example, Units on Binary
    // Input (6) fails.
    if (Check_Property(Cell(Property), false, object) < 0) return Fail(Property, T.Property);
    return Range(NByte, 0, 255, T.NByte) && Destination(En_Dest, D_Net, D_Len, D_Add) &&
           Range(Poll_Time, 0, 100000000, T.Poll) && Range(Max_Err, 0, 65535, T.Max_Err);
  }

  bool Write_Row(int mode) {
    using namespace BACnetWrite;
    if (!Address(mode)) return false;
    const int object = Check_Object_Type(Cell(Object_Type), true);
    if (object < 0) return Fail(Object_Type, T.Object);
    if (!Instance(BACnetWrite::Instance)) return false;
    const int property = Check_Property(Cell(Property), true, object);
    if (property < 0) return Fail(Property, T.Property);
    const std::string dataType = Cell(Data_Type);
    // When the object has a single expected Present Value type, text 1358 is reported with that
    // name; otherwise text 1352 is reported alone.
    if (!Check_Data_Type(dataType, object, property)) {
      const std::string_view expected = Aspected_Data_Type_Value(object);
      return expected.empty() ? Fail(Data_Type, 1352) : Fail(Data_Type, 1358, std::string(expected));
    }
    if (!Range(Priority, 0, 16, 1353)) return false;
    // The NByte limit follows the data type cell, for example 0..4 for Real and 0..8 for Double,
    // and the limit goes with the failure as its Value.
    const int limit = Check_Num_Byte_Max(dataType);
    if (!In_Range(Cell(NByte), 0, limit)) return Fail(NByte, T.NByte, std::to_string(limit));
    if (!Destination(En_Dest, D_Net, D_Len, D_Add)) return false;
    // Timer is upper-cased but not trimmed, and the poll time is required only when the flag is
    // then exactly "Y".
    std::string timer = Cell(Timer);
    std::transform(timer.begin(), timer.end(), timer.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    if (timer == "Y" && !Range(Poll_Time, 0, 100000000, T.Poll)) return false;
    return Range(Max_Err, 0, 65535, T.Max_Err);
  }
};

} // namespace

// Gives -1 when TryStrToInt refuses the text, so the text "-1" cannot be told apart from a
// non-number.
int Str_To_Int_Def(std::string_view text) {
  int v = 0;
  return TryStrToInt(text, v) ? v : -1;
}

// Takes an optional sign, then decimal, "$" hex or "0x" hex digits: "$FF" and "0xff" give 255,
// "-12" gives -12. It returns -1 when no digit follows, a digit is invalid, or the value passes 64
// bits.
std::int64_t Str_To_Int64_Def(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (!text.empty() && text[0] == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return -1;
  std::uint64_t v = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : 99;
    if (d >= base) return -1;
    // Stops before v * base + d would wrap an unsigned 64-bit value.
    if (v > (std::numeric_limits<std::uint64_t>::max() - d) / base) return -1;
    v = v * base + d;
  }
  // Decimal values must also fit a signed 64-bit value.
  if (base == 10 && v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return -1;
  const std::int64_t s = static_cast<std::int64_t>(v);
  return negative ? -s : s;
}

// Named types are tried first; failing those, a bare number 128..1023 is a proprietary type. For
// example, "200" gives 200 and "5" gives -1.
int Check_Object_Type(std::string_view text, bool write) {
  const std::string upper = Upper_Trim(text);
  for (const TNamedCode& t : Object_Types)
    if (upper == t.Name) return !write || t.Write ? t.Code : -1;
  const int n = Str_To_Int_Def(upper);
  return n >= 128 && n <= 1023 ? n : -1;
}

// For reads, a named property answers its byte count, some only on certain objects (Scale and
// PreScale only on Accumulator, 1). Write rows know only Present Value and proprietary numbers
// 512..4194303.
int Check_Property(std::string_view text, bool write, int objectCode) {
  const std::string p = Upper_Trim(text);
  if (p == "PRESENT VALUE (85)") return Property_Present_Value;
  if (!write) {
    if (p == "OBJECT IDENTIFIER (75)") return 4;
    if (p == "UNITS (117)") return In(objectCode, {2, 3, 6, 7, 11, 13}) ? -1 : 4;
    if (p == "SCALE (187)" && objectCode == 1) return 1;
    if (p == "PRESCALE (185)" && objectCode == 1) return 5;
    if (p == "POLARITY (84)" && In(objectCode, {6, 7, 13})) return 1;
    if (p == "EVENT STATE (36)") return 4;
    if (p == "STATUS FLAGS (111)") return 1;
    if (p == "OBJECT TYPE (79)") return 2;
    if (p == "NUMBER OF STATES (74)" && In(objectCode, {2, 3, 11})) return 4;
  }
  const int n = Str_To_Int_Def(p);
  return n >= 512 && n <= 4194303 ? Property_Proprietary : -1;
}

// Only Present Value on a listed object is restricted: Analog Value (12) takes only "Real", and
// the Life Safety objects (14, 15) take none.
bool Check_Data_Type(std::string_view dataType, int objectCode, int propertyCode) {
  if (propertyCode != Property_Present_Value) return true;
  if (objectCode >= 128 && objectCode <= 1023) return true;
  const std::string d = Upper_Trim(dataType);
  if (d == "UNSIGNED INT") return In(objectCode, {3, 10, 11});
  if (d == "SIGNED INT") return objectCode == 8;
  if (d == "REAL") return In(objectCode, {5, 12});
  if (d == "DOUBLE") return objectCode == 9;
  if (d == "ENUMERATED") return In(objectCode, {7, 13});
  return false;
}

std::string_view Aspected_Data_Type_Value(int objectCode) {
  if (In(objectCode, {3, 10, 11})) return "Unsigned Int";
  if (In(objectCode, {5, 12})) return "Real";
  if (In(objectCode, {7, 13})) return "Enumerated";
  if (objectCode == 8) return "Signed Int";
  if (objectCode == 9) return "Double";
  return {};
}

// Blank and unknown data types, including the string types, allow up to 255 bytes.
int Check_Num_Byte_Max(std::string_view dataType) {
  const std::string d = Upper_Trim(dataType);
  if (d == "NULL") return 0;
  if (d == "BOOLEAN") return 1;
  if (d == "DOUBLE") return 8;
  if (d == "BIT STRING") return 120;
  for (std::string_view four :
       {"UNSIGNED INT", "SIGNED INT", "REAL", "ENUMERATED", "DATE", "TIME", "OBJECT ID"})
    if (d == four) return 4;
  return 255;
}

// The sentinels 100 and 200, and -1, fall outside 1..49 and give an empty text. For example,
// Binary Input with Present Value gives "1", and Accumulator with PreScale gives "5".
std::string Read_Property_Bytes(std::string_view objectType, std::string_view property) {
  if (IsBlank(objectType) || IsBlank(property)) return {};
  const int object = Check_Object_Type(objectType, false);
  if (object < 0) return {};
  int bytes = Check_Property(property, false, object);
  if (bytes == Property_Present_Value) bytes = Present_Value_Bytes(object);
  return bytes >= 1 && bytes <= 49 ? std::to_string(bytes) : std::string();
}

// These text numbers equal the byte range, too many and too few fields of Read_Texts or
// Write_Texts.
int Check_Dest_Add(std::string_view text, int bytes, bool readTable) {
  const int byteRange = readTable ? 1382 : 1383, tooMany = readTable ? 1384 : 1385,
            tooFew = readTable ? 1388 : 1389;
  text = Trim(text);
  // An empty address holds no byte at all: too few, so OK never fails without a word.
  if (text.empty()) return tooFew;
  int count = 0;
  for (;;) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = Trim(text.substr(0, comma));
    // Each piece must be a number 0..255; an empty piece, as in "1,,2" or after a trailing comma,
    // fails the range.
    if (!In_Range(piece, 0, 255) || piece.empty()) return byteRange;
    // Too many is reported as soon as the count passes bytes: with bytes 2, "1,2,3" fails on the
    // third piece.
    if (++count > bytes) return tooMany;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return count < bytes ? tooFew : 0;
}

// Without an address mode, Object Type is the key column, and it has the same index in both enums.
int BACnet_Key_Column(int mode) {
  return mode == 0 || mode == 1 ? BACnetRead::Address : BACnetRead::Object_Type;
}

std::optional<TBACnetClientFailure> Check_BACnet_Client_Tables(const TBACnetCells& read, int readRows,
                                                               const TBACnetCells& write, int writeRows,
                                                               int mode) {
  const int key = BACnet_Key_Column(mode);
  // The read table is checked first, then the write table, each from row 1 until its first blank
  // key cell or its row count.
  for (int pass = 0; pass < 2; ++pass) {
    const bool isWrite = pass == 1;
    const TBACnetCells& cells = isWrite ? write : read;
    const int rows = isWrite ? writeRows : readRows;
    for (int row = 1; row <= rows && !IsBlank(cells(key, row)); ++row) {
      // Only an exact "Y" counts as enabled. BACnetRead::Enable also indexes the write table
      // because both enums place Enable at 1.
      if (cells(BACnetRead::Enable, row) != "Y") continue;
      TRowCheck check{cells, row, isWrite, isWrite ? Write_Texts : Read_Texts, std::nullopt};
      if (!(isWrite ? check.Write_Row(mode) : check.Read_Row(mode))) return check.Failure;
    }
  }
  return std::nullopt;
}
