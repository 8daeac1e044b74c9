// The rules the Modbus RTU and TCP master tables share: bit or register rows, the points a request
// may hold and the bytes a row takes in the gateway's data array.
#pragma once

#include "app/TableCheck.h"
#include "fieldbus/ModbusMasterLayouts.h"

#include <cstdint>
#include <string_view>

// The Type text trimmed and upper-cased: "COIL STATUS" and (read table only) "INPUT STATUS" are
// bit types, one point one bit; every other text is a register type, one point two bytes.
bool Modbus_Bit_Type(std::string_view type, bool write);
// Points a request may hold: read 2000 bits or 125 registers, write 1968 coils or 123 registers.
int Modbus_NPoint_Limit(std::string_view type, bool write);
// The last byte of the data array the row occupies: P + 2N - 1 for registers, P + (N + B - 1) div 8
// for bits (a Start Bit that is not a number counts as 0).
std::int64_t Modbus_Last_Byte(const TCheckRow& row, const TModbusColumns& cols, bool write);

// NPoint from 1 to the type's limit, the limit appended to the text.
TRowRule Modbus_NPoint_Rule(const TModbusColumns& cols, bool write, int text);
// Position from 0 to bytes - 1 of the array, that limit appended; `bytes` is read when checked.
TRowRule Modbus_Position_Rule(const TModbusColumns& cols, const int& bytes, int text);
// A bit row needs a Start Bit (only emptiness is checked).
TRowRule Modbus_Bit_Rule(const TModbusColumns& cols, bool write, int text);
// The row must end inside the array.
TRowRule Modbus_Last_Byte_Rule(const TModbusColumns& cols, bool write, const int& bytes, int text);
