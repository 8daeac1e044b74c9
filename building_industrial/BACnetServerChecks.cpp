/*
 * Checks the BACnet server read and write tables row by row before saving, and reports the first
 * failure as a text number with its table, row and column. Check_BACnet_Server_Tables walks the
 * read table, then the write table, each up to its first blank Data Type. It hands each row to
 * Check_Row with that table's text set, and the rows of both tables are counted against one limit.
 * BACnet_Server_Default_Length stands apart, giving the Length a write row's type starts with.
 */
#include "building_industrial/BACnetServerChecks.h"

#include "platform/StrToInt.h"
#include "platform/SysUtils.h"

#include <span>

namespace {

struct TLengthRule {
  std::string_view Type;
  int Low, High, Text;
};

// Length bounds for each read data type, with the text shown when a row's Length falls outside
// them; a type not listed here passes any length.
constexpr TLengthRule Read_Lengths[] = {
    {"Analog Input", 1, 4, 1535},       {"Positive Integer Value", 1, 4, 1536},
    {"Large Analog Value", 1, 8, 1537}, {"Analog Value", 1, 4, 1538},
    {"Multi State Input", 1, 4, 1539},  {"Multi State Value", 1, 4, 1540},
    {"Life Safety Point", 1, 2, 1541},  {"Life Safety Zone", 1, 2, 1542},
    {"Access Door", 1, 1, 1543},        {"Accumulator", 1, 4, 1544},
};
constexpr TLengthRule Write_Lengths[] = {
    {"Analog Out", 1, 4, 1549},         {"Analog Value", 1, 4, 1550},  {"Positive Integer Value", 1, 4, 1551},
    {"Large Analog Value", 1, 8, 1552}, {"Integer Value", 1, 4, 1553}, {"Multi State Output", 1, 4, 1554},
    {"Multi State Value", 1, 4, 1555},  {"Access Door", 1, 1, 1556},
};

// One table's failure text numbers, plus the two binary type names that are checked by bit instead
// of by length.
struct TTableTexts {
  int Eng_Unit, Position, Bit, Too_Many;
  std::string_view Binary1, Binary2;
  std::span<const TLengthRule> Lengths;
};
const TTableTexts Read_Texts{1533, 1534, 1545, 1546, "Binary Input", "Binary Value", Read_Lengths};
const TTableTexts Write_Texts{1547, 1548, 1557, 1558, "Binary Out", "Binary Value", Write_Lengths};

int Number(std::string_view text, int otherwise) {
  int v = 0;
  return TryStrToInt(text, v) ? v : otherwise;
}

std::optional<TBACnetServerFailure> Check_Row(const TTableSection& cells, int index, bool write,
                                              const TTableTexts& t) {
  using namespace BACnetServer;
  auto fail = [&](int col, int text, std::string value = {}) {
    return TBACnetServerFailure{write, index + 1, col, text, std::move(value)};
  };
  // A cell that is no number becomes -1, so it fails the same range check as a negative one.
  const int unit = Number(cells.Cell(index, Eng_Unit), -1);
  if (unit < 0 || unit > 65535) return fail(Eng_Unit, t.Eng_Unit);
  const int position = Number(cells.Cell(index, Position), -1);
  if (position < 0 || position > BACnet_Server_Array_Bytes - 1)
    return fail(Position, t.Position, std::to_string(BACnet_Server_Array_Bytes - 1));
  const std::string& type = cells.Cell(index, Data_Type);
  int last = position;
  if (type == t.Binary1 || type == t.Binary2) {
    // The texts promise 0 to 7, so that is what is checked.
    const int bit = Number(cells.Cell(index, Start_Bit), -1);
    if (bit < 0 || bit > 7) return fail(Start_Bit, t.Bit);
  } else {
    // An empty or non-numeric Length reads as 0, below every rule's Low of 1, so a listed type
    // fails with its rule's text.
    const int length = Number(cells.Cell(index, Length), 0);
    for (const TLengthRule& rule : t.Lengths)
      if (type == rule.Type && (length < rule.Low || length > rule.High)) return fail(Length, rule.Text);
    last = position + length - 1;
  }
  // Binary rows keep last at their position, which has already passed. For example, position 1498
  // with length 4 gives last 1501, past the 1500-byte array, so the row fails with the Too_Many
  // text.
  if (last >= BACnet_Server_Array_Bytes) return fail(Position, t.Too_Many);
  return std::nullopt;
}

} // namespace

std::string_view BACnet_Server_Default_Length(std::string_view dataType) {
  // Only ASCII letters are raised, so case is ignored. For example, "analog value" gives "4",
  // "binary out" gives "1", and the read-only "Binary Input" gives empty.
  std::string upper(dataType);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (std::string_view four : {"ANALOG OUT", "ANALOG VALUE", "POSITIVE INTEGER VALUE", "INTEGER VALUE",
                                "MULTI STATE OUTPUT", "MULTI STATE VALUE"})
    if (upper == four) return "4";
  if (upper == "LARGE ANALOG VALUE") return "8";
  for (std::string_view one : {"BINARY OUT", "BINARY VALUE", "ACCESS DOOR"})
    if (upper == one) return "1";
  return {};
}

std::optional<TBACnetServerFailure> Check_BACnet_Server_Tables(const TTableSection& read,
                                                               const TTableSection& write, int limit) {
  int used = 0;
  for (int pass = 0; pass < 2; ++pass) {
    const bool isWrite = pass == 1;
    const TTableSection& cells = isWrite ? write : read;
    // A table without every column has no rows to check.
    const int rows = cells.Columns >= BACnetServer::Count ? cells.Rows() : 0;
    // used grows only in the loop's increment, after a row passes, so a failing row returns before
    // it is counted; read and write rows share the one count.
    for (int i = 0; i < rows && !IsBlank(cells.Cell(i, BACnetServer::Data_Type)); ++i, ++used)
      if (auto failure = Check_Row(cells, i, isWrite, isWrite ? Write_Texts : Read_Texts)) return failure;
  }
  // Row 0 marks a rule over both tables; for example, limit 1000 with 600 read rows and 500 write
  // rows fails here with "1000" as the shown value.
  if (used > limit) return TBACnetServerFailure{false, 0, 0, 1559, std::to_string(limit)};
  return std::nullopt;
}
