// What the OPC UA client editor does with its servers beside showing them: the check on OK, the
// automatic positions, the variables a scan adds, and a variable grid's rows stored back.
#pragma once

#include "energy_it/OpcUaClientModel.h"
#include "energy_it/OpcUaScan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The highest Position the data array takes.
constexpr int OPC_UA_Position_Max = 1499;

// The first failure of the check: its text and its numbers (server, variable and the limit).
struct TOPC_UA_Check_Failure {
  int Text = 0;
  std::vector<std::int64_t> Args; // the server and the row (from 1), and for a range its top
  bool Write = false;             // a write variable's, else a read variable's
  bool Position = false;          // its Position, else its Time
};
// The grid column of the cell a failure names.
int Failure_Column(const TOPC_UA_Check_Failure& Failure);

// Every server in order, its enabled read variables, then its enabled write variables.
std::optional<TOPC_UA_Check_Failure> Check_OPC_UA_Client(const TOPC_UA_Server_List& List);

// Where the automatic positions of server Index start: after the largest end of the positions of
// every earlier server, read and write apart.
int Start_Position(const TOPC_UA_Server_List& List, std::size_t Index, bool Write);
// Places the variables of server Index one after the other, read and write apart, from after the
// largest end of the positions of every earlier server.
void Auto_Positions(TOPC_UA_Server_List& List, std::size_t Index);

// Appends the scanned variables ticked in Ticks (one "Y" per variable) to List, enabled, with
// empty triggers, time, position and mnemonic. A variable without a display name takes its node
// identifier as name.
void Add_Scanned_Variables(std::vector<TOPC_UA_Variable>& List,
                           const std::vector<TOPC_UA_Found_Variable>& Found,
                           const std::vector<std::string>& Ticks);

// A variable grid's row, by the read grid's or the write grid's columns.
struct TOPC_UA_Var_Row {
  std::vector<std::string> Cells; // columns 0 .. last
};
// The variable of a grid row (Write: the grid with the three trigger columns).
TOPC_UA_Variable Variable_Of_Row(const std::vector<std::string>& Cells, bool Write);
// The cells of a variable in a grid row, column 0 left empty.
std::vector<std::string> Row_Of_Variable(const TOPC_UA_Variable& Var, bool Write);
// Columns of the two grids.
constexpr int OPC_UA_Var_R_Columns = 10;
constexpr int OPC_UA_Var_W_Columns = 13;
