// The IEC 61850 client's attribute rows: the byte slice a basic type fixes, and the checks of one
// row on OK. Window-free; the editor turns a failure into its message.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Start Byte and Num Byte of a fixed-size basic type (compared upper-cased); none for types whose
// slice the user chooses (strings, octet strings, anything unknown).
struct TIEC_Byte_Size {
  std::string_view Start, Num;
};
std::optional<TIEC_Byte_Size> Fixed_Byte_Size(std::string_view bType);

// A failed rule: the text number and, for the position rule, the limit appended after it.
struct TIEC_Row_Failure {
  int Text = 0;
  std::string Limit;
  bool operator==(const TIEC_Row_Failure&) const = default;
};

// Highest Position of the internal data array an attribute may use.
inline constexpr int IEC_Client_Last_Position = 1399;

// Checks a row of the attribute grid (cells 0..18, column order), first failure only. Rows with an
// empty bType are not checked (the caller skips them).
std::optional<TIEC_Row_Failure> Check_IEC_DA_Row(const std::array<std::string, 19>& cells, char separator);
// The column (cell index) of the value a failure of Check_IEC_DA_Row names.
int IEC_DA_Failure_Column(const TIEC_Row_Failure& failure);
