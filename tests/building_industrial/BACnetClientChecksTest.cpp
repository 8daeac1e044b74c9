/*
 * Checks the BACnet client rule functions with no window. The classifiers each map one cell's text
 * to a code, a limit or a hint. Check_BACnet_Client_Tables reads two tables through a cell
 * callback and returns the first failure, with its table, row, column, text number and value.
 * TTable stands in for the grids, filled from a known good read row and a known good write row.
 */
#include "building_industrial/BACnetClientChecks.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// Read accepts the fifteen named types and numbers 128 to 1023. Write refuses Accumulator and
// every Input type with -1. Names are trimmed and case-insensitive but must be spelled with their
// hyphens, and "$80" reads as 128.
TEST(BACnetClassifiers, ObjectTypesByTable) {
  struct TCase {
    const char* Text;
    int Read, Write;
  } cases[] = {
      {"Accumulator", 1, -1},
      {"Multi-State Input", 2, -1},
      {"Multi-State Output", 3, 3},
      {"Analog Input", 4, -1},
      {"Analog Output", 5, 5},
      {"Binary Input", 6, -1},
      {"Binary Output", 7, 7},
      {"Integer Value", 8, 8},
      {"Large Analog Value", 9, 9},
      {"Positive Integer Value", 10, 10},
      {"Multi-State Value", 11, 11},
      {"Analog Value", 12, 12},
      {"Binary Value", 13, 13},
      {"Life Safety Point", 14, 14},
      {"Life Safety Zone", 15, 15},
      {"  analog input ", 4, -1},
      {"300", 300, 300},
      {"128", 128, 128},
      {"1023", 1023, 1023},
      {"127", -1, -1},
      {"1024", -1, -1},
      {"$80", 128, 128},
      {"", -1, -1},
      {"Multi State Value", -1, -1},
      {"Analog", -1, -1},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Check_Object_Type(c.Text, false), c.Read) << c.Text;
    EXPECT_EQ(Check_Object_Type(c.Text, true), c.Write) << c.Text;
  }
}

// Check_Property takes the property text, the table and the object number. It returns
// Property_Present_Value for Present Value on any object and Property_Proprietary for numbers from
// 512 to 4194303. Other properties return a byte count only on the objects listed here as passing,
// and -1 elsewhere or in the write table where refused.
TEST(BACnetClassifiers, PropertiesWithTheirByteCounts) {
  struct TCase {
    const char* Text;
    bool Write;
    int Object, Result;
  } cases[] = {
      {"Present Value (85)", false, 4, Property_Present_Value},
      {"present value (85) ", true, 13, Property_Present_Value},
      {"Object Identifier (75)", false, 4, 4},
      {"Object Identifier (75)", true, 4, -1},
      {"Units (117)", false, 4, 4},
      {"Units (117)", false, 2, -1},
      {"Units (117)", false, 3, -1},
      {"Units (117)", false, 6, -1},
      {"Units (117)", false, 7, -1},
      {"Units (117)", false, 11, -1},
      {"Units (117)", false, 13, -1},
      {"Scale (187)", false, 1, 1},
      {"Scale (187)", false, 4, -1},
      {"PreScale (185)", false, 1, 5},
      {"PreScale (185)", false, 2, -1},
      {"Polarity (84)", false, 6, 1},
      {"Polarity (84)", false, 7, 1},
      {"Polarity (84)", false, 13, 1},
      {"Polarity (84)", false, 4, -1},
      {"Event State (36)", false, 9, 4},
      {"Status Flags (111)", false, 9, 1},
      {"Object Type (79)", false, 9, 2},
      {"Number of States (74)", false, 2, 4},
      {"Number of States (74)", false, 3, 4},
      {"Number of States (74)", false, 11, 4},
      {"Number of States (74)", false, 4, -1},
      {"512", false, 4, Property_Proprietary},
      {"4194303", true, 4, Property_Proprietary},
      {"511", false, 4, -1},
      {"4194304", true, 4, -1},
      {"Event State (36)", true, 4, -1},
      {"", false, 4, -1},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Check_Property(c.Text, c.Write, c.Object), c.Result) << c.Text << " on " << c.Object;
}

// For Present Value, each data type passes only with its listed objects among 1 to 15, and
// Boolean, Null, Character String and Date pass with none of them. For any other property every
// type passes.
TEST(BACnetClassifiers, DataTypePairsOfPresentValue) {
  const std::map<std::string, std::vector<int>> valid = {
      {"Unsigned Int", {3, 10, 11}},
      {"Signed Int", {8}},
      {"Real", {5, 12}},
      {"Double", {9}},
      {"Enumerated", {7, 13}},
      {"Boolean", {}},
      {"Null", {}},
      {"Character String", {}},
      {"Date", {}},
  };
  for (const auto& [type, objects] : valid)
    for (int object = 1; object <= 15; ++object) {
      const bool expected = std::find(objects.begin(), objects.end(), object) != objects.end();
      EXPECT_EQ(Check_Data_Type(type, object, Property_Present_Value), expected) << type << " on " << object;
      EXPECT_TRUE(Check_Data_Type(type, object, Property_Proprietary)) << type << " on another property";
    }
  // Object 300 is outside 1 to 15, so any data type passes for it.
  EXPECT_TRUE(Check_Data_Type("Boolean", 300, Property_Present_Value));
  EXPECT_TRUE(Check_Data_Type(" real ", 5, Property_Present_Value));

  // Aspected_Data_Type_Value names the one type allowed on each object and "" where none is. For
  // example, objects 1, 2, 4 and 6 get "".
  const std::map<int, std::string> expected = {
      {3, "Unsigned Int"}, {10, "Unsigned Int"}, {11, "Unsigned Int"}, {5, "Real"},  {12, "Real"},
      {7, "Enumerated"},   {13, "Enumerated"},   {8, "Signed Int"},    {9, "Double"}};
  for (int object = 1; object <= 15; ++object) {
    const auto it = expected.find(object);
    EXPECT_EQ(Aspected_Data_Type_Value(object), it == expected.end() ? "" : it->second) << object;
  }
}

// Each data type has a byte limit. Text is trimmed and case-insensitive, and an empty or unknown
// type such as "Float" gets 255.
TEST(BACnetClassifiers, NByteLimitsOfTheDataTypes) {
  const std::pair<const char*, int> cases[] = {
      {"Null", 0},
      {"Boolean", 1},
      {"Unsigned Int", 4},
      {"Signed Int", 4},
      {"Real", 4},
      {"Double", 8},
      {"Octet String", 255},
      {"Character String", 255},
      {"Bit String", 120},
      {"Enumerated", 4},
      {"Date", 4},
      {"Time", 4},
      {"Object ID", 4},
      {" boolean ", 1},
      {"", 255},
      {"Float", 255},
  };
  for (auto [type, limit] : cases)
    EXPECT_EQ(Check_Num_Byte_Max(type), limit) << type;
}

// The hint is the byte count of the object and property pair as text, or "" when either is empty
// or not recognised, or the pair has no fixed size. Proprietary object 300 still hints 1 for
// Status Flags, while proprietary property 600 hints nothing.
TEST(BACnetClassifiers, ReadHintGivesTheBytesOfObjectAndProperty) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Analog Input", "Present Value (85)", "4"},
      {"Binary Input", "Present Value (85)", "1"},
      {"Large Analog Value", "Present Value (85)", "8"},
      {"Analog Value", "Present Value (85)", ""},
      {"Accumulator", "PreScale (185)", "5"},
      {"Binary Input", "Units (117)", ""},
      {"Analog Input", "", ""},
      {"", "Present Value (85)", ""},
      {"300", "Status Flags (111)", "1"},
      {"Analog Input", "600", ""},
  };
  for (auto [object, property, hint] : cases)
    EXPECT_EQ(Read_Property_Bytes(object, property), hint) << object << " / " << property;
}

// The address is comma-separated bytes from 0 to 255, and their count must equal Bytes; a zero
// result passes. Read and write report consecutive numbers. Too few bytes, or an empty or blank
// text, gives 1388/1389; too many gives 1384/1385; an empty field, a value over 255, a negative
// value or non-numeric text gives 1382/1383.
TEST(BACnetClassifiers, DestinationAddressBytes) {
  struct TCase {
    const char* Text;
    int Bytes, Read, Write;
  } cases[] = {
      {"1,2,3", 3, 0, 0},         {" 1 , 2 , 3 ", 3, 0, 0},   {"1,2", 3, 1388, 1389},
      {"1,2,3,4", 3, 1384, 1385}, {"1,256,3", 3, 1382, 1383}, {"", 3, 1388, 1389},
      {"   ", 1, 1388, 1389},     {"1,,3", 3, 1382, 1383},    {"1,2,", 3, 1382, 1383},
      {"x", 1, 1382, 1383},       {"255", 1, 0, 0},           {"0,0,0,0,0,0,0,0", 8, 0, 0},
      {"-1", 1, 1382, 1383},      {"$FF", 1, 0, 0},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(Check_Dest_Add(c.Text, c.Bytes, true), c.Read) << c.Text;
    EXPECT_EQ(Check_Dest_Add(c.Text, c.Bytes, false), c.Write) << c.Text;
  }
}

// Numbers are trimmed, "$" and "0x" mark hex, and junk, overflow or empty text give -1. The 64-bit
// form holds 4294967296, which the instance check uses to reject values above 4294967295.
TEST(BACnetClassifiers, NumbersAsThePlatformReadsThem) {
  EXPECT_EQ(Str_To_Int64_Def("4294967295"), 4294967295LL);
  EXPECT_EQ(Str_To_Int64_Def("4294967296"), 4294967296LL);
  EXPECT_EQ(Str_To_Int64_Def(" -1 "), -1);
  EXPECT_EQ(Str_To_Int64_Def("$FFFFFFFF"), 0xFFFFFFFFLL);
  EXPECT_EQ(Str_To_Int64_Def("12a"), -1);
  EXPECT_EQ(Str_To_Int64_Def("99999999999999999999"), -1);
  EXPECT_EQ(Str_To_Int_Def("0x10"), 16);
  EXPECT_EQ(Str_To_Int_Def(""), -1);
}

// Two small tables of rows, filled by column; column 1 (Enable) is "Y" unless given.
struct TTable {
  // Keyed by (column, row); cells never set fall back to Get's defaults.
  std::map<std::pair<int, int>, std::string> Cells;
  int Rows = 0;
  std::string Get(int col, int row) const {
    const auto it = Cells.find({col, row});
    // Column 1 defaults to "Y", so every added row is enabled unless the case sets Enable.
    return it != Cells.end() ? it->second : col == 1 ? "Y" : "";
  }
  TBACnetCells Reader() const {
    // The callback captures this, so the table must outlive every call made through it.
    return [this](int col, int row) { return Get(col, row); };
  }
  // Rows are numbered from 1, each call taking the next number.
  int Add(std::map<int, std::string> row) {
    ++Rows;
    for (auto& [col, text] : row)
      Cells[{col, Rows}] = text;
    return Rows;
  }
};

// Columns not listed, such as the destination fields, read as "", which passes while En_Dest is
// "N".
std::map<int, std::string> Good_Read() {
  using namespace BACnetRead;
  return {{Address, "192.168.0.10"},
          {Object_Type, "Analog Input"},
          {Instance, "1"},
          {Property, "Present Value (85)"},
          {NByte, "4"},
          {En_Dest, "N"},
          {Poll_Time, "1000"},
          {Max_Err, "0"}};
}

std::map<int, std::string> Good_Write() {
  using namespace BACnetWrite;
  return {{Address, "192.168.0.10"},
          {Object_Type, "Analog Value"},
          {Data_Type, "Real"},
          {Instance, "1"},
          {Property, "Present Value (85)"},
          {Priority, "0"},
          {NByte, "4"},
          {En_Dest, "N"},
          {Change, "N"},
          {Timer, "N"},
          {Poll_Time, "1000"},
          {Max_Err, "0"}};
}

// Changes go into the write row when Write is set, otherwise into the read row. Text 0 means the
// tables pass, and any other value is the expected failure's text number. Value is the text the
// failure carries and Mode the addressing mode.
struct TRowCase {
  const char* Name;
  bool Write;
  std::map<int, std::string> Changes;
  int Text; // 0: passes
  std::string Value = {};
  int Mode = 0;
};

// Each case builds one good read row and one good write row, applies its changes, and expects
// either no failure or one on row 1 of the changed table. The boundaries are checked pairwise:
// slave 254 passes but 255 fails, and Max_Err 65535 passes but 65536 fails.
TEST(BACnetClientTables, OneRowAgainstEveryRule) {
  using R = std::map<int, std::string>;
  namespace Rd = BACnetRead;
  namespace Wr = BACnetWrite;
  const TRowCase cases[] = {
      {"good rows", false, {}, 0},
      {"bad IP", false, R{{Rd::Address, "192.168.0"}}, 1338},
      {"slave 254", false, R{{Rd::Address, "254"}}, 0, "", 1},
      {"slave 255", false, R{{Rd::Address, "255"}}, 1339, "", 1},
      {"slave in write", true, R{{Wr::Address, "x"}}, 1348, "", 1},
      {"no address mode", false, R{{Rd::Address, "garbage"}}, 0, "", 2},
      {"analog input any case", false, R{{Rd::Object_Type, " analog INPUT "}}, 0},
      {"analog input in write", true, R{{Wr::Object_Type, "analog input"}}, 1349},
      {"proprietary read", false, R{{Rd::Object_Type, "300"}, {Rd::Property, "Present Value (85)"}}, 0},
      {"proprietary write any type", true,
       R{{Wr::Object_Type, "300"}, {Wr::Data_Type, "Boolean"}, {Wr::NByte, "1"}}, 0},
      {"life safety write", true, R{{Wr::Object_Type, "Life Safety Point"}, {Wr::Data_Type, "Enumerated"}},
       1352},
      {"units on binary input", false, R{{Rd::Object_Type, "Binary Input"}, {Rd::Property, "Units (117)"}},
       1342},
      {"units on analog input", false, R{{Rd::Property, "Units (117)"}}, 0},
      {"positive integer as real", true, R{{Wr::Object_Type, "Positive Integer Value"}}, 1358,
       "Unsigned Int"},
      {"boolean 2 bytes", true,
       R{{Wr::Object_Type, "Binary Value"},
         {Wr::Data_Type, "Boolean"},
         {Wr::NByte, "2"},
         {Wr::Property, "600"}},
       1354, "1"},
      {"character string 255", true,
       R{{Wr::Data_Type, "Character String"}, {Wr::NByte, "255"}, {Wr::Property, "600"}}, 0},
      {"instance max", false, R{{Rd::Instance, "4294967295"}}, 0},
      {"instance past max", false, R{{Rd::Instance, "4294967296"}}, 1341},
      {"instance negative", true, R{{Wr::Instance, "-1"}}, 1350},
      {"nbyte 256", false, R{{Rd::NByte, "256"}}, 1343},
      {"priority 16", true, R{{Wr::Priority, "16"}}, 0},
      {"priority 17", true, R{{Wr::Priority, "17"}}, 1353},
      {"priority -1", true, R{{Wr::Priority, "-1"}}, 1353},
      {"M3 three bytes", false,
       R{{Rd::En_Dest, "y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "M3"}, {Rd::D_Add, "1, 2 ,3"}}, 0},
      {"M3 two bytes", false, R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "M3"}, {Rd::D_Add, "1,2"}},
       1388},
      {"M3 four bytes", true,
       R{{Wr::En_Dest, "Y"}, {Wr::D_Net, "5"}, {Wr::D_Len, "M3"}, {Wr::D_Add, "1,2,3,4"}}, 1385},
      {"M3 byte 256", false,
       R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "M3"}, {Rd::D_Add, "1,256,3"}}, 1382},
      {"M3 empty address", false, R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "M3"}, {Rd::D_Add, ""}},
       1388},
      {"M3 empty address write", true, R{{Wr::En_Dest, "Y"}, {Wr::D_Net, "5"}, {Wr::D_Len, "M3"}}, 1389},
      {"M9", false, R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "M9"}, {Rd::D_Add, "1"}}, 1386},
      {"blank length write", true, R{{Wr::En_Dest, "Y"}, {Wr::D_Net, "5"}}, 1387},
      {"length 3", false, R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "3"}}, 1371},
      {"length 6 with port", false,
       R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "6"}, {Rd::D_Add, " 192.168.0.15:47808 "}}, 0},
      {"length 6 no port", false,
       R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "6"}, {Rd::D_Add, "192.168.0.15"}}, 1374},
      {"length 6 no port write", true,
       R{{Wr::En_Dest, "Y"}, {Wr::D_Net, "5"}, {Wr::D_Len, "6"}, {Wr::D_Add, "192.168.0.15"}}, 1379},
      {"length 1 address 256", false,
       R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "5"}, {Rd::D_Len, "1"}, {Rd::D_Add, "256"}}, 1372},
      {"length 2 address 0", true,
       R{{Wr::En_Dest, "Y"}, {Wr::D_Net, "5"}, {Wr::D_Len, "2"}, {Wr::D_Add, "0"}}, 1378},
      {"network 0", false, R{{Rd::En_Dest, "Y"}, {Rd::D_Net, "0"}}, 1370},
      {"destination off ignores garbage", false, R{{Rd::En_Dest, "N"}, {Rd::D_Net, "x"}, {Rd::D_Len, "x"}},
       0},
      {"poll time read", false, R{{Rd::Poll_Time, "100000001"}}, 1344},
      {"max err 65535", false, R{{Rd::Max_Err, "65535"}}, 0},
      {"max err 65536", false, R{{Rd::Max_Err, "65536"}}, 1345},
      {"max err 65536 write", true, R{{Wr::Max_Err, "65536"}}, 1356},
      {"timer off bad poll", true, R{{Wr::Timer, "N"}, {Wr::Poll_Time, "soon"}}, 0},
      {"timer on bad poll", true, R{{Wr::Timer, "y"}, {Wr::Poll_Time, "soon"}}, 1355},
      {"disabled garbage", false, R{{Rd::Enable, "N"}, {Rd::Object_Type, "garbage"}, {Rd::NByte, "x"}}, 0},
      {"enable lower case is not enabled", true, R{{Wr::Enable, "y"}, {Wr::Object_Type, "garbage"}}, 0},
  };
  for (const TRowCase& c : cases) {
    TTable read, write;
    std::map<int, std::string> readRow = Good_Read(), writeRow = Good_Write();
    // Mode 1 expects slave numbers, so both addresses are replaced with "7" before the case's
    // changes.
    if (c.Mode == 1) readRow[BACnetRead::Address] = writeRow[BACnetWrite::Address] = "7";
    for (auto& [col, text] : c.Changes)
      (c.Write ? writeRow : readRow)[col] = text;
    read.Add(readRow);
    write.Add(writeRow);
    const auto failure = Check_BACnet_Client_Tables(read.Reader(), 512, write.Reader(), 512, c.Mode);
    if (c.Text == 0) {
      EXPECT_FALSE(failure) << c.Name << ": text " << failure->Text;
      continue;
    }
    ASSERT_TRUE(failure) << c.Name;
    EXPECT_EQ(failure->Text, c.Text) << c.Name;
    EXPECT_EQ(failure->Write, c.Write) << c.Name;
    EXPECT_EQ(failure->Row, 1) << c.Name;
    // Value carries the expected content for the failure. "positive integer as real" expects
    // "Unsigned Int", and "boolean 2 bytes" expects Boolean's limit, "1".
    EXPECT_EQ(failure->Value, c.Value) << c.Name;
  }
}

// Both tables are filled to 512 rows and row 512 of one gets Max_Err 65536. A limit of 511 never
// reads it, while 512 reports it, so the row limit counts rows inclusively.
TEST(BACnetClientTables, TheLastRowOfAFullTableIsChecked) {
  for (const bool inWrite : {false, true}) {
    SCOPED_TRACE(inWrite ? "write" : "read");
    TTable read, write;
    for (int r = 1; r <= 512; ++r) {
      read.Add(Good_Read());
      write.Add(Good_Write());
    }
    auto bad = inWrite ? Good_Write() : Good_Read();
    // The read and write column names come from different enumerations, so each is cast to int to
    // share one expression.
    bad[inWrite ? static_cast<int>(BACnetWrite::Max_Err) : static_cast<int>(BACnetRead::Max_Err)] = "65536";
    TTable& table = inWrite ? write : read;
    for (auto& [col, text] : bad)
      table.Cells[{col, 512}] = text;
    EXPECT_FALSE(Check_BACnet_Client_Tables(read.Reader(), 511, write.Reader(), 511, 0)) << "rows 1 .. 511";
    const auto failure = Check_BACnet_Client_Tables(read.Reader(), 512, write.Reader(), 512, 0);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Write, inWrite);
    EXPECT_EQ(failure->Row, 512);
    EXPECT_EQ(failure->Text, inWrite ? 1356 : 1345);
  }
}

// In mode 0, read row 2's blank address ends the read table, so row 3's garbage is never read. The
// first failure is then write row 2's priority of 99, reported in the Priority column.
TEST(BACnetClientTables, TablesEndAtTheFirstBlankKeyAndReadComesFirst) {
  TTable read, write;
  read.Add(Good_Read());
  auto noAddress = Good_Read();
  noAddress[BACnetRead::Address] = " ";
  read.Add(noAddress); // blank address: the table ends here
  auto garbage = Good_Read();
  garbage[BACnetRead::Object_Type] = "garbage";
  read.Add(garbage);
  write.Add(Good_Write());
  auto w = Good_Write();
  w[BACnetWrite::Priority] = "99";
  write.Add(w);
  auto failure = Check_BACnet_Client_Tables(read.Reader(), 512, write.Reader(), 512, 0);
  ASSERT_TRUE(failure);
  EXPECT_TRUE(failure->Write);
  EXPECT_EQ(failure->Row, 2);
  EXPECT_EQ(failure->Column, BACnetWrite::Priority);

  // Without addresses Object Type is the key, so the row with a blank address is checked.
  failure = Check_BACnet_Client_Tables(read.Reader(), 512, write.Reader(), 512, 2);
  ASSERT_TRUE(failure);
  EXPECT_FALSE(failure->Write);
  EXPECT_EQ(failure->Row, 3);
  EXPECT_EQ(failure->Text, 1340);
  // Only the rows the table has are read.
  EXPECT_FALSE(Check_BACnet_Client_Tables(read.Reader(), 2, write.Reader(), 1, 2));
}

} // namespace
