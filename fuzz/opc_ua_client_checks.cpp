// The OPC UA client editor's check on OK over the servers of any OPC_UA_Client.xml: a failure
// names an enabled variable of a server of the list, its message takes its numbers and its column
// is one of the grid's; the rows as the variable grids show and hand them back get the same verdict.
#include "app/ULanguage.h"
#include "energy_it/OpcUaClientFile.h"
#include "energy_it/OpcUaClientRules.h"
#include "platform/Format.h"
#include "support/FuzzSupport.h"

namespace {

void Check_Failure(const TOPC_UA_Server_List& list, const TOPC_UA_Check_Failure& f) {
  FuzzCheck(f.Args.size() >= 2 && f.Args[0] >= 1 && f.Args[0] <= static_cast<std::int64_t>(list.size()),
            "a failure names a server of the list");
  const TOPC_UA_Server& server = *list[static_cast<std::size_t>(f.Args[0] - 1)];
  const auto& vars = f.Write ? server.Var_List_W : server.Var_List_R;
  FuzzCheck(f.Args[1] >= 1 && f.Args[1] <= static_cast<std::int64_t>(vars.size()), "a failure names a row");
  FuzzCheck(vars[static_cast<std::size_t>(f.Args[1] - 1)].Enable, "only an enabled variable fails");
  const int columns = f.Write ? OPC_UA_Var_W_Columns : OPC_UA_Var_R_Columns;
  FuzzCheck(Failure_Column(f) >= 1 && Failure_Column(f) < columns, "a failure's cell is in its grid");
  std::string message;
  const bool formatted = f.Args.size() == 2
                             ? TryFormat(Lang_Text(f.Text), {f.Args[0], f.Args[1]}, message)
                             : TryFormat(Lang_Text(f.Text), {f.Args[0], f.Args[1], f.Args[2]}, message);
  FuzzCheck(formatted && !message.empty(), "a failure's message takes its numbers", Lang_Text(f.Text));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    LoadProgramTexts();
    return true;
  }();
  (void)ready;
  TOPC_UA_Server_List list;
  if (Read_OPC_UA_Client(AsText(data, size), list).State == TOPC_UA_Client_File_State::Unreadable) return 0;
  const auto failure = Check_OPC_UA_Client(list);
  if (failure) Check_Failure(list, *failure);
  // Every variable through its grid row and back, as the editor shows and stores it.
  for (auto& server : list)
    for (bool write : {false, true})
      for (TOPC_UA_Variable& v : write ? server->Var_List_W : server->Var_List_R) {
        const std::vector<std::string> row = Row_Of_Variable(v, write);
        FuzzCheck(row.size() == static_cast<std::size_t>(write ? OPC_UA_Var_W_Columns : OPC_UA_Var_R_Columns),
                  "a row has its grid's columns");
        v = Variable_Of_Row(row, write);
      }
  const auto again = Check_OPC_UA_Client(list);
  FuzzCheck(again.has_value() == failure.has_value() &&
                (!failure || (again->Text == failure->Text && again->Args == failure->Args)),
            "the rows the grids hand back get the same verdict");
  return 0;
}
