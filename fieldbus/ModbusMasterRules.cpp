/*
 * Implements the Modbus row checks declared in the header. Modbus_Bit_Type classifies the Type
 * cell, and the limit and last-byte helpers build on it. Each factory returns a TRowRule pairing
 * the column a failure is reported on with a lambda that reads cells through the indices in
 * TModbusColumns. The lambdas copy cols, write and text but hold bytes by reference, so the int
 * passed in must outlive the rule.
 */
#include "fieldbus/ModbusMasterRules.h"

#include "platform/SysUtils.h"

bool Modbus_Bit_Type(std::string_view type, bool write) {
  const std::string_view t = Trim(type);
  return SameText(t, "COIL STATUS") || (!write && SameText(t, "INPUT STATUS"));
}

int Modbus_NPoint_Limit(std::string_view type, bool write) {
  // These are the Modbus per-request maxima for reading coils or inputs, writing multiple coils,
  // reading registers and writing multiple registers.
  if (Modbus_Bit_Type(type, write)) return write ? 1968 : 2000;
  return write ? 123 : 125;
}

std::int64_t Modbus_Last_Byte(const TCheckRow& row, const TModbusColumns& cols, bool write) {
  const std::int64_t p = StrToInt(row.Cell(cols.Position));
  const std::int64_t n = StrToInt(row.Cell(cols.NPoint));
  // Registers take two bytes each, so P = 10 and N = 3 ends at byte 15. Bits pack eight per byte
  // from B, so P = 4, N = 10 and B = 3 ends at 4 + 12 / 8 = 5.
  if (!Modbus_Bit_Type(row.Cell(cols.Type), write)) return p + 2 * n - 1;
  const std::int64_t b = StrToIntDef(row.Cell(cols.Bit), 0);
  // Integer division truncating toward zero, as the device's firmware counts.
  return p + (n + b - 1) / 8;
}

TRowRule Modbus_NPoint_Rule(const TModbusColumns& cols, bool write, int text) {
  return {cols.NPoint, [cols, write, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            const int limit = Modbus_NPoint_Limit(row.Cell(cols.Type), write);
            const std::int32_t n = StrToInt(row.Cell(cols.NPoint));
            if (n >= 1 && n <= limit) return std::nullopt;
            return TRuleFailure{text, limit};
          }};
}

TRowRule Modbus_Position_Rule(const TModbusColumns& cols, const int& bytes, int text) {
  return {cols.Position, [cols, &bytes, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            const std::int32_t p = StrToInt(row.Cell(cols.Position));
            if (p >= 0 && p <= bytes - 1) return std::nullopt;
            return TRuleFailure{text, bytes - 1};
          }};
}

TRowRule Modbus_Bit_Rule(const TModbusColumns& cols, bool write, int text) {
  return {cols.Bit, [cols, write, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            if (!Modbus_Bit_Type(row.Cell(cols.Type), write) || !row.Cell(cols.Bit).empty())
              return std::nullopt;
            return TRuleFailure{text};
          }};
}

TRowRule Modbus_Last_Byte_Rule(const TModbusColumns& cols, bool write, const int& bytes, int text) {
  return {cols.Position, [cols, write, &bytes, text](const TCheckRow& row) -> std::optional<TRuleFailure> {
            if (Modbus_Last_Byte(row, cols, write) < bytes) return std::nullopt;
            return TRuleFailure{text};
          }};
}
