/*
 * Builds the two row rules of the CAN frame grids as closures that capture the column and text
 * numbers they are given; each rule reads cells from the row it is handed and answers one failure
 * or nothing.
 */
#include "fieldbus/CANFrameRules.h"

#include "fieldbus/CANFrameLayouts.h"
#include "platform/SysUtils.h"

#include <algorithm>

TRowRule CobID_Rule(int typeColumn, int cobColumn, int text11, int text29) {
  return {cobColumn, [=](const TCheckRow& row) -> std::optional<TRuleFailure> {
            const bool bits11 = Trim(row.Cell(typeColumn)) == CAN_Type_11_Bits;
            const std::int32_t id = StrToInt(row.Cell(cobColumn));
            if (bits11) {
              if (id < 0 || id > 2047) return TRuleFailure{text11};
            } else if (id < 0 || id > 0x1FFFFFFF) {
              return TRuleFailure{text29};
            }
            return std::nullopt;
          }};
}

TRowRule Data_Bytes_Rule(int dimColumn, int byte1Column, int byte1Text, int byte2Text, int orNone,
                         const int* maxByte) {
  return {byte1Column, [=](const TCheckRow& row) -> std::optional<TRuleFailure> {
            // Capping the Dimension at 8 keeps the loop within the eight byte columns; a Dimension
            // of 0 or below checks no byte at all.
            const int bytes = std::min(StrToInt(row.Cell(dimColumn)), 8);
            const int last = *maxByte - 1;
            for (int k = 1; k <= bytes; ++k) {
              const std::string_view cell = Trim(row.Cell(byte1Column + k - 1));
              if (cell.empty() || cell == "None") continue;
              const std::int32_t at = StrToInt(cell);
              if (at >= 0 && at <= last) continue;
              // The text number follows the byte: with byte2Text 3340, byte 3 fails with 3341. The
              // limit passed is *maxByte - 1 as read when the check runs.
              TRuleFailure failure{k == 1 ? byte1Text : byte2Text + k - 2, last};
              failure.Suffix = orNone;
              return failure;
            }
            return std::nullopt;
          }};
}
