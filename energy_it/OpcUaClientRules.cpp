/*
 * Checks the client servers on OK, lays out data-array positions, turns scanned variables into
 * model variables, and moves variables between grid rows and the model. Check_OPC_UA_Client stops
 * at the first bad Time or Position of an enabled variable. Failure_Column maps that failure onto
 * the columns that Row_Of_Variable and Variable_Of_Row share: the row number and six common cells,
 * then three triggers in a write grid, then Time, Position and Mnemonic. Auto positions place a
 * server's list after the largest end of the same-direction lists of all earlier servers.
 */
#include "energy_it/OpcUaClientRules.h"

#include "app/CodeTables.h"
#include "energy_it/OpcUaClientTexts.h"
#include "platform/StrToInt.h"
#include "platform/SysUtils.h"

#include <algorithm>

namespace {

// Text that does not convert gives def, so passing -1 marks an unreadable Time or Position as too
// low.
int Int_Or(std::string_view text, int def) {
  int value = def;
  return TryStrToInt(text, value) ? value : def;
}

// The first byte after the variables of a list.
int End_Of(const std::vector<TOPC_UA_Variable>& List) {
  // Example: Position "10" with "Int32" ends at 14. An unreadable Position counts as 0, and an
  // unknown type has length 0.
  int end = 0;
  for (const TOPC_UA_Variable& v : List)
    end = std::max(end, Int_Or(v.Position, 0) + GetLenVarType(v.VarType()));
  return end;
}

void Place(std::vector<TOPC_UA_Variable>& List, int Start) {
  // Each variable starts where the previous one ended. From 14, an Int16 then a Double take 14 and
  // 16, and the next one would take 24.
  for (TOPC_UA_Variable& v : List) {
    v.Position = std::to_string(Start);
    Start += GetLenVarType(v.VarType());
  }
}

// A row without a display name would end the grid's list there: a variable without one takes its
// node identifier, and one whose identifier is empty as well (an empty String or ByteString, or a
// kind OPC UA does not know) its namespace and kind as OPC UA writes a node, "ns=2;s=".
std::string Scanned_Name(const TOPC_UA_Found_Variable& f) {
  if (!f.displayName.empty()) return f.displayName;
  std::string id = OPC_UA_NodeId_To_Str(f.View());
  if (!id.empty()) return id;
  const std::uint16_t kind = f.Record.identifierType;
  const char letter = kind == 0 ? 'i' : kind == 3 ? 's' : kind == 4 ? 'g' : kind == 5 ? 'b' : 'x';
  return "ns=" + std::to_string(f.Record.nameSpaceIndex) + ";" + letter + "=";
}

} // namespace

std::optional<TOPC_UA_Check_Failure> Check_OPC_UA_Client(const TOPC_UA_Server_List& List) {
  for (std::size_t s = 0; s < List.size(); ++s) {
    const std::int64_t server = static_cast<std::int64_t>(s) + 1;
    const auto& read = List[s]->Var_List_R;
    for (std::size_t i = 0; i < read.size(); ++i) {
      const TOPC_UA_Variable& v = read[i];
      if (!v.Enable) continue;
      const std::int64_t n = static_cast<std::int64_t>(i) + 1;
      if (IsBlank(v.Time))
        return TOPC_UA_Check_Failure{Txt_OPC_UA_Read_Time_Empty, {server, n}, false, false};
      // Disabled rows are never checked. Every enabled read variable needs a Time of at least 1,
      // and a non-number reads as -1 and fails here.
      if (Int_Or(v.Time, -1) < 1)
        return TOPC_UA_Check_Failure{Txt_OPC_UA_Read_Time_Low, {server, n}, false, false};
      if (IsBlank(v.Position))
        return TOPC_UA_Check_Failure{Txt_OPC_UA_Read_Position_Empty, {server, n}, false, true};
      // Position must be 0 .. OPC_UA_Position_Max. The range failure carries the limit as its
      // third number.
      const int position = Int_Or(v.Position, -1);
      if (position < 0 || position > OPC_UA_Position_Max)
        return TOPC_UA_Check_Failure{
            Txt_OPC_UA_Read_Position_Range, {server, n, OPC_UA_Position_Max}, false, true};
    }
    const auto& write = List[s]->Var_List_W;
    for (std::size_t i = 0; i < write.size(); ++i) {
      const TOPC_UA_Variable& v = write[i];
      if (!v.Enable) continue;
      const std::int64_t n = static_cast<std::int64_t>(i) + 1;
      // A write variable needs a Time only when its timer trigger is "Y", but its Position is
      // always checked.
      if (v.OnTimer == "Y") {
        if (IsBlank(v.Time))
          return TOPC_UA_Check_Failure{Txt_OPC_UA_Write_Time_Empty, {server, n}, true, false};
        if (Int_Or(v.Time, -1) < 1)
          return TOPC_UA_Check_Failure{Txt_OPC_UA_Write_Time_Low, {server, n}, true, false};
      }
      if (IsBlank(v.Position))
        return TOPC_UA_Check_Failure{Txt_OPC_UA_Write_Position_Empty, {server, n}, true, true};
      const int position = Int_Or(v.Position, -1);
      if (position < 0 || position > OPC_UA_Position_Max)
        return TOPC_UA_Check_Failure{
            Txt_OPC_UA_Write_Position_Range, {server, n, OPC_UA_Position_Max}, true, true};
    }
  }
  return std::nullopt;
}

// A read Time failure is column 7 and a read Position is 8; a write Time is 10 and a write
// Position is 11, as in Row_Of_Variable.
int Failure_Column(const TOPC_UA_Check_Failure& Failure) {
  // Time and Position follow the seven common columns, and in a write grid the three triggers.
  return 7 + (Failure.Write ? 3 : 0) + (Failure.Position ? 1 : 0);
}

int Start_Position(const TOPC_UA_Server_List& List, std::size_t Index, bool Write) {
  int start = 0;
  // Only servers before Index count. If server 1's read list ends at 14 and server 2's at 30,
  // server 3's read list starts at 30.
  for (std::size_t s = 0; s < Index && s < List.size(); ++s)
    start = std::max(start, End_Of(Write ? List[s]->Var_List_W : List[s]->Var_List_R));
  return start;
}

void Auto_Positions(TOPC_UA_Server_List& List, std::size_t Index) {
  if (Index >= List.size()) return;
  Place(List[Index]->Var_List_R, Start_Position(List, Index, false));
  Place(List[Index]->Var_List_W, Start_Position(List, Index, true));
}

void Add_Scanned_Variables(std::vector<TOPC_UA_Variable>& List,
                           const std::vector<TOPC_UA_Found_Variable>& Found,
                           const std::vector<std::string>& Ticks) {
  // Found and Ticks are walked together up to the shorter one. The texts come from Found's own
  // strings, since Record's text pointers are null.
  for (std::size_t i = 0; i < Found.size() && i < Ticks.size(); ++i) {
    if (Ticks[i] != "Y") continue;
    const TOPC_UA_Found_Variable& f = Found[i];
    TOPC_UA_Variable v;
    v.Enable = true;
    v.nameSpaceIndex = f.Record.nameSpaceIndex;
    v.identifierType = f.Record.identifierType;
    v.numeric = f.Record.numeric;
    v.guide1 = f.Record.guide1;
    v.guide2 = f.Record.guide2;
    v.guide3 = f.Record.guide3;
    v.guide4 = f.Record.guide4;
    v.dataType = f.Record.dataType;
    v.stringname = f.stringname;
    v.byteString = f.byteString;
    v.DispalyName = Scanned_Name(f);
    List.push_back(std::move(v));
  }
}

TOPC_UA_Variable Variable_Of_Row(const std::vector<std::string>& Cells, bool Write) {
  // A short row reads its absent cells as empty. The static object gives a reference that outlives
  // the call.
  auto cell = [&](std::size_t c) -> const std::string& {
    static const std::string empty;
    return c < Cells.size() ? Cells[c] : empty;
  };
  TOPC_UA_Variable v;
  v.Enable = cell(1) == "Y";
  v.DispalyName = cell(2);
  // The kind is set first because SetNodeID stores the text in the field of the current kind.
  v.SetNodeType(cell(3));
  v.SetNodeID(cell(4));
  v.SetVarType(cell(5));
  // An unreadable or out-of-range index becomes 0.
  v.nameSpaceIndex = Str_To_NameSpaceIndex(cell(6)).value_or(0);
  // In a write grid, trigger columns 7 to 9 shift Time, Position and Mnemonic to 10 to 12. A read
  // variable gets "N" for each trigger.
  const std::size_t rest = Write ? 10 : 7;
  v.OnChange = Write ? cell(7) : "N";
  v.OnCMD = Write ? cell(8) : "N";
  v.OnTimer = Write ? cell(9) : "N";
  v.Time = cell(rest);
  v.Position = cell(rest + 1);
  v.Mnemonic = cell(rest + 2);
  return v;
}

std::vector<std::string> Row_Of_Variable(const TOPC_UA_Variable& Var, bool Write) {
  std::vector<std::string> cells{"",
                                 Var.Enable ? "Y" : "N",
                                 Var.DispalyName,
                                 Var.NodeType(),
                                 Var.NodeID(),
                                 Var.VarType(),
                                 std::to_string(Var.nameSpaceIndex)};
  if (Write) cells.insert(cells.end(), {Var.OnChange, Var.OnCMD, Var.OnTimer});
  cells.insert(cells.end(), {Var.Time, Var.Position, Var.Mnemonic});
  return cells;
}
