/*
 * Checks one row of the IEC 61850 client's attribute grid and gives the fixed byte slice of basic
 * types. Check_IEC_DA_Row tests its cells in a fixed order and returns the first failed rule as a
 * text number. IEC_DA_Failure_Column then maps that number back to the cell to point at.
 */
#include "energy_it/UIEC_61850_AccessRules.h"

#include "app/Validators.h"
#include "platform/StrToInt.h"

#include <algorithm>
#include <cctype>

namespace {

std::string_view Trimmed(std::string_view text) {
  // Any byte at or below a space is trimmed; the unsigned cast keeps bytes above 127 from counting
  // as whitespace.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
    text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
    text.remove_suffix(1);
  return text;
}

std::string Upper_Trimmed(std::string_view text) {
  std::string out(Trimmed(text));
  // The unsigned char parameter keeps toupper away from negative values, which it cannot take.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

// A text that is not a whole number counts as -1 and so fails every range.
int Whole(std::string_view text) {
  int value = -1;
  return TryStrToInt(text, value) ? value : -1;
}

bool In(int value, int low, int high) {
  return value >= low && value <= high;
}

} // namespace

std::optional<TIEC_Byte_Size> Fixed_Byte_Size(std::string_view bType) {
  const std::string type = Upper_Trimmed(bType);
  // The type is compared after upper-casing and trimming, so " float32 " matches here too.
  if (type == "FLOAT32" || type == "INT32U" || type == "INT32" || type == "QUALITY")
    return TIEC_Byte_Size{"0", "4"};
  if (type == "FLOAT64" || type == "INT64") return TIEC_Byte_Size{"0", "8"};
  if (type == "INT8U" || type == "INT8" || type == "BOOLEAN" || type == "TIMESTAMP" || type == "ENUM")
    return TIEC_Byte_Size{"0", "1"};
  if (type == "INT16U" || type == "INT16") return TIEC_Byte_Size{"0", "2"};
  return std::nullopt;
}

std::optional<TIEC_Row_Failure> Check_IEC_DA_Row(const std::array<std::string, 19>& cells, char separator) {
  const std::string type = Upper_Trimmed(cells[2]);
  const int start = Whole(cells[5]), num = Whole(cells[6]);
  // A slice of a string or octet string must stay inside its value.
  auto slice = [&](int last, int firstText) -> std::optional<TIEC_Row_Failure> {
    // Example with VISSTRING255, start 250 and num 10: start is within 0..254 and num within
    // 1..255, but 260 > 255, so it fails with 4964.
    if (!In(start, 0, last - 1)) return TIEC_Row_Failure{firstText, {}};
    if (!In(num, 1, last)) return TIEC_Row_Failure{firstText + 1, {}};
    if (start + num > last) return TIEC_Row_Failure{firstText + 2, {}};
    return std::nullopt;
  };
  // Other types skip the slice rules entirely, whatever the start and num cells hold.
  if (type == "VISSTRING255")
    if (auto failed = slice(255, 4962)) return failed;
  if (type == "OCTET64")
    if (auto failed = slice(64, 4965)) return failed;
  std::string a, b, c, d;
  if (!Split_IP_Address(cells[7], a, b, c, d)) return TIEC_Row_Failure{4953, {}};
  if (!In(Whole(cells[8]), 0, 65535)) return TIEC_Row_Failure{4954, {}};
  // Only an exact, case-sensitive "Y" in cell 11 makes cell 12 checked.
  if (Trimmed(cells[11]) == "Y" && !In(Whole(cells[12]), 1, 100000000)) return TIEC_Row_Failure{4955, {}};
  if (!In(Whole(cells[13]), 0, IEC_Client_Last_Position))
    return TIEC_Row_Failure{4956, std::to_string(IEC_Client_Last_Position)};
  // "none" in any case skips the number check.
  if (Upper_Trimmed(cells[17]) != "NONE") {
    float value = 0;
    if (!Str_To_Float_Sep(cells[17], separator, value)) return TIEC_Row_Failure{4957, {}};
  }
  return std::nullopt;
}

int IEC_DA_Failure_Column(const TIEC_Row_Failure& failure) {
  switch (failure.Text) {
  case 4962:
  case 4965:
    return 5; // start byte
  case 4953:
    return 7;
  case 4954:
    return 8;
  case 4955:
    return 12;
  case 4956:
    return 13;
  case 4957:
    return 17;
  default:
    // Also catches the slice's second and third rules (4963, 4964, 4966, 4967).
    return 6; // the byte count, also of a slice past the value's end
  }
}
