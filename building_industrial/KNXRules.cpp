/*
 * Builds the KNX table's row rules. Each rule pairs a real column with a check that reads one
 * row's cells and returns nothing when they are acceptable, or a TRuleFailure with a text number
 * and, for some rules, a number for the message. The order of the list is the order the check runs
 * them, so the Length range rule comes before the rule that fits the row into the data array.
 * maxNumByte and separator are held by reference and read on every check.
 */
#include "building_industrial/KNXRules.h"

#include "app/Validators.h"
#include "building_industrial/KNXLayout.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Goes through unsigned char so bytes above 127 reach toupper as non-negative values; the rules
// use it for case-blind Y, NO, READ and WRITE.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::optional<TRuleFailure> Fail(int text) {
  return TRuleFailure{text};
}

bool In_Range(int value, int low, int high) {
  return value >= low && value <= high;
}

} // namespace

// Bit mode rounds the bits up to whole bytes. For example, Length 10 from start bit 3 gives (10 +
// 3 + 7) / 8 = 2 bytes.
int KNX_Bytes_Used(int length, int startBit, bool bitMode) {
  return bitMode ? (length + startBit + 7) / 8 : length;
}

std::vector<TRowRule> KNX_Rules(const int& maxNumByte, const char& separator) {
  return {
      {KNX_Col_Source,
       [](const TCheckRow& row) {
         return Check_KNX_Address(Trim(row.Cell(KNX_Col_Source)), false, true) == 0 ? std::nullopt
                                                                                    : Fail(4549);
       }},
      {KNX_Col_Destination,
       [](const TCheckRow& row) -> std::optional<TRuleFailure> {
         const std::string_view dest = Trim(row.Cell(KNX_Col_Destination));
         // A group address is checked as one and fails with its own text, so the message tells
         // which kind of address was wrong.
         const bool group = Is_KNX_Group_Address(dest);
         if (Check_KNX_Address(dest, group, true) == 0) return std::nullopt;
         return Fail(group ? 4551 : 4550);
       }},
      {KNX_Col_APCI,
       [](const TCheckRow& row) -> std::optional<TRuleFailure> {
         // Read and Write pass in any case; any other text must be a number from 0 to 1023.
         const std::string apci = Upper(row.Cell(KNX_Col_APCI));
         if (apci == "READ" || apci == "WRITE" || In_Range(StrToInt(row.Cell(KNX_Col_APCI)), 0, 1023))
           return std::nullopt;
         return Fail(4552);
       }},
      {KNX_Col_Priority,
       [](const TCheckRow& row) -> std::optional<TRuleFailure> {
         // The match is exact and untrimmed, so normal fails where Normal passes.
         const std::string& priority = row.Cell(KNX_Col_Priority);
         if (std::find(std::begin(KNX_Priorities), std::end(KNX_Priorities), priority) !=
             std::end(KNX_Priorities))
           return std::nullopt;
         return Fail(4553);
       }},
      {KNX_Col_Format,
       [](const TCheckRow& row) { return IsBlank(row.Cell(KNX_Col_Format)) ? Fail(4554) : std::nullopt; }},
      {KNX_Col_Factor,
       [&separator](const TCheckRow& row) -> std::optional<TRuleFailure> {
         const std::string& factor = row.Cell(KNX_Col_Factor);
         float value = 0;
         // A blank factor passes, since the column allows an empty attribute; otherwise it must
         // parse with the current check's decimal separator.
         if (IsBlank(factor) || Str_To_Float_Sep(factor, separator, value)) return std::nullopt;
         return Fail(4565);
       }},
      {KNX_Col_Poll_Time,
       [](const TCheckRow& row) -> std::optional<TRuleFailure> {
         // Poll Time is checked only when On Timer is Y in any case; then it must be 1..100000000.
         if (Upper(row.Cell(KNX_Col_OnTimer)) != "Y") return std::nullopt;
         return In_Range(StrToInt(row.Cell(KNX_Col_Poll_Time)), 1, 100000000) ? std::nullopt : Fail(4555);
       }},
      {KNX_Col_Position,
       [&maxNumByte](const TCheckRow& row) -> std::optional<TRuleFailure> {
         // With maxNumByte 1500, the position must be 0..1499, and the failure carries 1499 for
         // the message.
         if (In_Range(StrToInt(row.Cell(KNX_Col_Position)), 0, maxNumByte - 1)) return std::nullopt;
         return TRuleFailure{4556, maxNumByte - 1};
       }},
      {KNX_Col_Bit_Mode,
       [](const TCheckRow& row) -> std::optional<TRuleFailure> {
         if (Upper(row.Cell(KNX_Col_Bit_Mode)) == "NO" ||
             In_Range(StrToInt(row.Cell(KNX_Col_Bit_Mode)), 0, 7))
           return std::nullopt;
         return Fail(4557);
       }},
      {KNX_Col_Length,
       [](const TCheckRow& row) -> std::optional<TRuleFailure> {
         const bool bitMode = Upper(row.Cell(KNX_Col_Bit_Mode)) != "NO";
         const bool extended = Upper(row.Cell(KNX_Col_Extended)) == "Y";
         // The byte limit is 14, or 255 when Extended is Y, times 8 in bit mode. So an extended
         // bit-mode row may have Length up to 2040.
         const int limit = (extended ? 255 : 14) * (bitMode ? 8 : 1);
         if (In_Range(StrToInt(row.Cell(KNX_Col_Length)), 1, limit)) return std::nullopt;
         return TRuleFailure{4558, limit};
       }},
      {KNX_Col_Length,
       [&maxNumByte](const TCheckRow& row) -> std::optional<TRuleFailure> {
         const bool bitMode = Upper(row.Cell(KNX_Col_Bit_Mode)) != "NO";
         const int startBit = bitMode ? StrToInt(row.Cell(KNX_Col_Bit_Mode)) : 0;
         // The sum is taken in 64 bits so large cell values cannot overflow it. With maxNumByte
         // 1500, Position 1498 plus 2 bytes ends at 1500 and passes, while 1499 plus 2 fails.
         const std::int64_t end = std::int64_t{StrToInt(row.Cell(KNX_Col_Position))} +
                                  KNX_Bytes_Used(StrToInt(row.Cell(KNX_Col_Length)), startBit, bitMode);
         if (end <= maxNumByte) return std::nullopt;
         return TRuleFailure{4559, maxNumByte};
       }},
      {KNX_Col_TimeOut,
       [](const TCheckRow& row) {
         return In_Range(StrToInt(row.Cell(KNX_Col_TimeOut)), 0, 100000000) ? std::nullopt : Fail(4566);
       }},
  };
}
