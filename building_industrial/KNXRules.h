// The KNX table's rules, in the order its check runs them.
#pragma once

#include "app/TableCheck.h"

#include <vector>

// Size of the gateway's internal data array in bytes.
constexpr int KNX_Max_Num_Byte = 1500;

// `separator` is read when a row is checked: the decimal separator of the check in progress.
std::vector<TRowRule> KNX_Rules(const int& maxNumByte, const char& separator);

// Bytes a row takes: Length in byte mode, (Length + start bit + 7) div 8 in bit mode.
int KNX_Bytes_Used(int length, int startBit, bool bitMode);
