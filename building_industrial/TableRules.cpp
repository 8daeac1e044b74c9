/*
 * Builds a rule that fails with `text` when column `col` is blank; both values are captured by
 * value.
 */
#include "building_industrial/TableRules.h"

#include "platform/SysUtils.h"

TRowRule Not_Blank_Rule(int col, int text) {
  return {col, [col, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            if (!IsBlank(row.Cell(col))) return std::nullopt;
            return TRuleFailure{text};
          }};
}
