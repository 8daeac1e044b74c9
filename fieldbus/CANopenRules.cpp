/*
 * Two row rules for the CANopen grids, each a closure over its column and text numbers that
 * answers one failure or nothing.
 */
#include "fieldbus/CANopenRules.h"

#include "platform/SysUtils.h"

TRowRule Address_Bytes_Rule(int countColumn, int firstAddress, int firstText, const int* arraySize) {
  return {firstAddress, [=](const TCheckRow& row) -> std::optional<TRuleFailure> {
            // No cap applies to the count: a count of 2 with *arraySize 100 checks two address
            // cells against 0 .. 99, and a bad second cell gives firstText + 1 with limit 99.
            const int bytes = StrToInt(row.Cell(countColumn));
            const int last = *arraySize - 1;
            for (int k = 1; k <= bytes; ++k) {
              const int at = StrToInt(row.Cell(firstAddress + k - 1));
              if (at < 0 || at > last) return TRuleFailure{firstText + k - 1, last};
            }
            return std::nullopt;
          }};
}

TRowRule NByte_Rule(int column, int text) {
  return {column, [=](const TCheckRow& row) -> std::optional<TRuleFailure> {
            const int bytes = StrToInt(row.Cell(column));
            if (bytes == 1 || bytes == 2 || bytes == 4) return std::nullopt;
            return TRuleFailure{text};
          }};
}
