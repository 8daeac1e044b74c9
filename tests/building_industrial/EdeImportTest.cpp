/*
 * Tests the EDE text parser, its decoding of raw file bytes, the per-object-type lookups of name,
 * data type and byte count, and the import of parsed objects into a client's read and write
 * tables. Parser tests append object lines to a fixed header and compare the kept objects. Import
 * tests give Import_EDE_Objects two views over map-backed TTable tables, then read cells back by
 * column and row. Var builds objects marked for import, and Names reduces results to name/type
 * pairs.
 */
#include "building_industrial/BACnetClientChecks.h"
#include "building_industrial/BACnetEdeImport.h"
#include "building_industrial/BACnetEdeParser.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// "# mandatory" is on line six, so the two-lines-after rule starts objects on line eight, right
// after the "# keyname" line.
const char* const Header =
    "PROJECT_NAME; Ormida-DIR9I81-P;;;;;;\r\nVERSION_OF_REFERENCEFILE;1.0;;;;;;\r\n"
    "TIMESTAMP_OF_LAST_CHANGE;10:30:05 12/12/2026;;;;;;\r\nAUTHOR_OF_LAST_CHANGE;Ormida;;;;;;\r\n"
    "VERSION_OF_LAYOUT;2;;;;;;\r\n# mandatory;mandatory;mandatory;mandatory;mandatory;optional;optional;\r\n"
    "# keyname;device obj.-instance;object-name;object-type;object-instance;description;unit-code;\r\n";

// Reduces each object to its name and type so a whole result list compares in one EXPECT_EQ, and a
// mismatch prints readable pairs.
std::vector<std::pair<std::string, int>> Names(const std::vector<TBACnet_Var>& vars) {
  std::vector<std::pair<std::string, int>> out;
  for (const TBACnet_Var& v : vars)
    out.emplace_back(v.object_name, v.object_type);
  return out;
}

// Blanks around fields are trimmed (" 12 " gives 12, " y " gives true), and lower- and upper-case
// y both read as true.
TEST(EdeParser, SixteenFieldsOfAnObjectLine) {
  const auto vars = Parse_EDE_Text(std::string(Header) +
                                   " key ; 12 ; Name ;0; 7 ;Desc;1.5;0;100; y ;Y;90;10;st;62;vendor;x;\r\n");
  ASSERT_EQ(vars.size(), 1u);
  const TBACnet_Var& v = vars[0];
  EXPECT_EQ(v.keyname, "key");
  EXPECT_EQ(v.device_obj_instance, 12);
  EXPECT_EQ(v.object_name, "Name");
  EXPECT_EQ(v.object_type, 0);
  EXPECT_EQ(v.object_instance, 7);
  EXPECT_EQ(v.description, "Desc");
  EXPECT_EQ(v.present_value_default, "1.5");
  EXPECT_EQ(v.min_present_value, "0");
  EXPECT_EQ(v.max_present_value, "100");
  EXPECT_TRUE(v.commandable);
  EXPECT_TRUE(v.support_COV);
  EXPECT_EQ(v.hi_limit, "90");
  EXPECT_EQ(v.low_limit, "10");
  EXPECT_EQ(v.stete_text_reference, "st");
  EXPECT_EQ(v.unit_code, "62");
  EXPECT_EQ(v.vendor_specific_address, "vendor;x")
      << "the sixteenth field keeps what follows, less one final \";\"";
  // write is set here, where commandable is Y; the next test shows it false when that field is
  // absent.
  EXPECT_TRUE(v.import && v.read && v.write);
}

// Object types outside the kept list, such as 30, and non-numeric types drop the line; blank and
// whitespace-only lines give nothing.
TEST(EdeParser, ShortLinesNumbersAndTypes) {
  const auto vars = Parse_EDE_Text(std::string(Header) +
                                   "a;x;N1;3;-;D\r\n"  // field 6 has no ";" after it: empty; 16 takes it
                                   "b;1;N2;30;0;;\r\n" // type not kept
                                   "c;1;N3;x;0;;\r\n"  // type not a number
                                   "\r\n   \r\n"
                                   "d;1;N4;48;5;;;;;N;;;;;;;\r\n");
  // Only N1 and N4 survive, in file order.
  ASSERT_EQ(Names(vars), (std::vector<std::pair<std::string, int>>{{"N1", 3}, {"N4", 48}}));
  // The non-numeric "x" and "-" both come back as -1 rather than dropping the line.
  EXPECT_EQ(vars[0].device_obj_instance, -1);
  EXPECT_EQ(vars[0].object_instance, -1);
  EXPECT_EQ(vars[0].description, "");
  EXPECT_EQ(vars[0].vendor_specific_address, "D");
  // Line a has no commandable field, so write is false.
  EXPECT_FALSE(vars[0].write);
  EXPECT_EQ(vars[1].vendor_specific_address, "");
}

// Rules the cases show: a "# mandatory" line on line seven starts objects on line nine, anywhere
// else two lines after it. Blanks around "#" and a trailing ";" still match, and only the last
// such line counts. Without one, or with it as the last line, nothing is kept. A lone CR also ends
// a line, and a final line without a line end is still read.
TEST(EdeParser, WhereTheObjectsBegin) {
  struct TCase {
    const char* Name;
    std::string Text;
    std::vector<std::pair<std::string, int>> Objects;
  } cases[] = {
      {"exported layout", std::string(Header) + "k;1;A;0;0;A;62;\r\n", {{"A", 0}}},
      {"header on line seven: data from line nine",
       "1\n2\n3\n4\n5\n6\n#mandatory\nk;1;Skipped;0;0\nk;1;B;1;0\n",
       {{"B", 1}}},
      {"header elsewhere: two lines after it",
       "x\n  #  mandatory;\nskipped;1;S;0;0\nk;1;C;2;0\n",
       {{"C", 2}}},
      {"the last header counts", "# mandatory\n\nk;1;D;0;0\n# mandatory\n\nk;1;E;0;0\n", {{"E", 0}}},
      {"no header", "k;1;F;0;0\nk;1;G;0;0\n", {}},
      {"three lines", "# mandatory\n# keys\nk;1;H;5;0", {{"H", 5}}},
      {"header last", "k;1;I;0;0\n# mandatory", {}},
      {"CR lines", "# mandatory\r\rk;1;J;3;0\r", {{"J", 3}}},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Names(Parse_EDE_Text(c.Text)), c.Objects) << c.Name;
}

// Parse_EDE_File takes raw bytes: UTF-8 with or without the EF BB BF mark comes through unchanged,
// a lone byte that is not valid UTF-8 is widened to its two-byte UTF-8 form, and FF FE marks
// UTF-16 LE.
TEST(EdeParser, FileBytesThroughTheTextDecoding) {
  const std::string line = "k;1;Temp\xC3\xA9;0;0;;\r\n";
  const std::string latin = "k;1;Temp\xE9;0;0;;\r\n";
  std::string utf16 = "\xFF\xFE";
  // Each ASCII byte followed by a zero byte is its UTF-16 LE code unit.
  for (char c : std::string("# mandatory\n\nk;1;W;2;0\n")) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_EQ(Parse_EDE_File(std::string(Header) + line).at(0).object_name, "Temp\xC3\xA9");
  EXPECT_EQ(Parse_EDE_File("\xEF\xBB\xBF" + std::string(Header) + line).at(0).object_name, "Temp\xC3\xA9");
  EXPECT_EQ(Parse_EDE_File(std::string(Header) + latin).at(0).object_name, "Temp\xC3\xA9");
  EXPECT_EQ(Names(Parse_EDE_File(utf16)), (std::vector<std::pair<std::string, int>>{{"W", 2}}));
}

// Each row gives a type number, its display name, data type and byte count. Unknown types such as
// 30 and -1 give an empty name, "Null" and 4 bytes.
TEST(EdeParser, KeptTypesWithTheirNamesDataTypesAndBytes) {
  const std::tuple<int, const char*, const char*, int> cases[] = {
      {0, "Analog Input", "Real", 4},
      {1, "Analog Output", "Real", 4},
      {2, "Analog Value", "Real", 4},
      {3, "Binary Input", "Enumerated", 1},
      {4, "Binary Output", "Enumerated", 1},
      {5, "Binary Value", "Enumerated", 1},
      {13, "Multi-State Input", "Unsigned Int", 4},
      {14, "Multi-State Output", "Unsigned Int", 4},
      {19, "Multi-State Value", "Unsigned Int", 4},
      {21, "Life Safety Point", "Enumerated", 2},
      {22, "Life Safety Zone", "Enumerated", 2},
      {23, "Accumulator", "Unsigned Int", 4},
      {45, "Integer Value", "Signed Int", 4},
      {46, "Large Analog Value", "Double", 8},
      {48, "Positive Integer Value", "Unsigned Int", 4},
      {30, "", "Null", 4},
      {-1, "", "Null", 4},
  };
  for (auto [type, name, dataType, bytes] : cases) {
    EXPECT_EQ(Get_ObjType_EDE(type), name) << type;
    EXPECT_EQ(Get_DataType_EDE(type), dataType) << type;
    EXPECT_EQ(Get_NumByte_EDE(type), bytes) << type;
    // Every name the import writes is one the client check takes for the read table.
    if (*name) {
      EXPECT_GE(Check_Object_Type(name, false), 0) << name;
    }
  }
}

// A client table held in a map, 512 rows.
struct TTable {
  // Cells are keyed by (column, row), and a cell never written reads as an empty string.
  std::map<std::pair<int, int>, std::string> Cells;
  // The getter and setter capture this, so the TTable must outlive the view; 512 is the row count
  // the import fills up to.
  TBACnetImportTable View() {
    return {[this](int col, int row) {
              const auto it = Cells.find({col, row});
              return it == Cells.end() ? std::string() : it->second;
            },
            [this](int col, int row, const std::string& text) {
              Cells[{col, row}] = text;
            },
            512};
  }
  std::string At(int col, int row) const {
    const auto it = Cells.find({col, row});
    return it == Cells.end() ? std::string() : it->second;
  }
};

// The name is "N" followed by the instance, and commandable mirrors write, so a writable object is
// also commandable.
TBACnet_Var Var(int type, int instance, bool read = true, bool write = false) {
  TBACnet_Var v;
  v.object_type = type;
  v.object_instance = instance;
  v.object_name = "N" + std::to_string(instance);
  v.description = "D";
  v.import = true;
  v.read = read;
  v.write = write;
  v.commandable = write;
  return v;
}

// Rows 1 and 2 are in use, and the last one ends at 10 + 2 = 12. So Var(0,1) takes row 3 at 12
// with 4 bytes, Var(3,2) row 4 at 16 with 1 byte, and Var(46,3) row 5 at 17 with 8 bytes.
TEST(EdeImport, RowsFollowTheUsedAreaOfEachTable) {
  TTable read, write;
  using namespace BACnetRead;
  read.Cells = {{{Address, 1}, "1.1.1.1"}, {{Position, 1}, "0"},  {{NByte, 1}, "4"},
                {{Address, 2}, "1.1.1.1"}, {{Position, 2}, "10"}, {{NByte, 2}, "2"}};
  TBACnetImportTable r = read.View(), w = write.View();
  // The return is the count of chosen objects left out; the fourth argument is the mode, and the
  // address fills each new row's Address.
  const int left = Import_EDE_Objects({Var(0, 1), Var(3, 2, true, true), Var(46, 3)}, "10.0.0.9", 0, r, w);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(read.At(Position, 3), "12");
  EXPECT_EQ(read.At(Position, 4), "16");
  EXPECT_EQ(read.At(Position, 5), "17");
  EXPECT_EQ(read.At(NByte, 5), "8");
  const std::pair<int, const char*> row4[] = {{Enable, "Y"},
                                              {Address, "10.0.0.9"},
                                              {Object_Type, "Binary Input"},
                                              {Instance, "2"},
                                              {Property, "Present Value (85)"},
                                              {NByte, "1"},
                                              {En_Dest, "N"},
                                              {D_Net, ""},
                                              {D_Len, ""},
                                              {D_Add, ""},
                                              {Poll_Time, "1000"},
                                              {Max_Err, "0"},
                                              {Start_Bit, "0"},
                                              {Swap, "N"},
                                              {Convertion, ""},
                                              {Mnemonic, "N2 - D"}};
  // Mnemonic joins name and description with " - "; poll time, error limit and flags get fixed
  // defaults.
  for (auto [col, text] : row4)
    EXPECT_EQ(read.At(col, 4), text) << col;
  // A commandable Binary Input also goes to the write table, as "Enumerated" with one byte.
  EXPECT_EQ(write.At(BACnetWrite::Object_Type, 1), "Binary Input");
  EXPECT_EQ(write.At(BACnetWrite::Data_Type, 1), "Enumerated");
  EXPECT_EQ(write.At(BACnetWrite::NByte, 1), "1");
  EXPECT_EQ(write.At(BACnetWrite::Position, 1), "0");
  EXPECT_EQ(write.At(BACnetWrite::Priority, 1), "0");
  EXPECT_EQ(write.At(BACnetWrite::Change, 1), "N");
  EXPECT_EQ(write.At(BACnetWrite::Timer, 1), "N");
  // Only Var(3,2) is writable, so the write table gets one row.
  EXPECT_TRUE(write.At(BACnetWrite::Address, 2).empty());
}

TEST(EdeImport, NothingChosenNothingImported) {
  TTable read, write;
  TBACnet_Var v = Var(0, 1);
  v.import = false;
  TBACnetImportTable r = read.View(), w = write.View();
  EXPECT_EQ(Import_EDE_Objects({v}, "1.1.1.1", 0, r, w), 0);
  EXPECT_TRUE(read.Cells.empty());
}

TEST(EdeImport, AFullTableAndTheEndOfTheDataArrayStopTheImport) {
  std::vector<TBACnet_Var> binaries;
  for (int i = 0; i < 600; ++i)
    binaries.push_back(Var(3, i));
  TTable read, write;
  TBACnetImportTable r = read.View(), w = write.View();
  // One-byte objects fill rows 1 to 512 at positions 0 to 511; 600 - 512 = 88 are left.
  EXPECT_EQ(Import_EDE_Objects(binaries, "1.1.1.1", 0, r, w), 88);
  EXPECT_EQ(read.At(BACnetRead::Instance, 512), "511");
  EXPECT_EQ(read.At(BACnetRead::Position, 512), "511");

  // 4-byte objects: 360 fit in 1440 bytes; a 1-byte object still fits after a refused 8-byte one.
  std::vector<TBACnet_Var> analog;
  // 359 four-byte objects end at 359 * 4 = 1436. The 8-byte object would reach 1444, past 1440,
  // and is refused. Var(0,1001) ends exactly at 1440 in row 360, Var(0,1002) is refused, and two
  // are left.
  for (int i = 0; i < 359; ++i)
    analog.push_back(Var(0, i));
  analog.push_back(Var(46, 1000)); // would pass 1440
  analog.push_back(Var(0, 1001));  // fills 1436..1439
  analog.push_back(Var(0, 1002));  // would pass
  TTable read2, write2;
  TBACnetImportTable r2 = read2.View(), w2 = write2.View();
  EXPECT_EQ(Import_EDE_Objects(analog, "1.1.1.1", 0, r2, w2), 2);
  EXPECT_EQ(read2.At(BACnetRead::Position, 360), "1436");
  EXPECT_EQ(read2.At(BACnetRead::Instance, 360), "1001");
  EXPECT_TRUE(read2.At(BACnetRead::Instance, 361).empty());
}

TEST(EdeImport, TheKeyColumnFollowsTheMode) {
  // Without addresses a row with an Object Type is in use even without an address.
  TTable read, write;
  read.Cells = {{{BACnetRead::Object_Type, 1}, "Analog Input"},
                {{BACnetRead::Position, 1}, "0"},
                {{BACnetRead::NByte, 1}, "4"}};
  TBACnetImportTable r = read.View(), w = write.View();
  // In mode 2 with an empty address, row 1 counts as used through its Object_Type, so the new row
  // is 2 at 0 + 4 = 4.
  Import_EDE_Objects({Var(0, 5)}, "", 2, r, w);
  EXPECT_EQ(read.At(BACnetRead::Instance, 2), "5");
  EXPECT_EQ(read.At(BACnetRead::Position, 2), "4");
}

} // namespace
