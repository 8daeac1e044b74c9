// OPC_UA_Client.xml: any file loads or is reported, and what loaded writes a file that loads back
// the same.
#include "energy_it/OpcUaClientFile.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TOPC_UA_Server_List list;
  const TOPC_UA_Client_Load load = Read_OPC_UA_Client(AsText(data, size), list);
  if (load.State == TOPC_UA_Client_File_State::Unreadable) {
    FuzzCheck(!load.Error.empty(), "an unreadable file is reported");
    FuzzCheck(list.empty(), "an unreadable file loads no server");
    return 0;
  }
  const std::string text = OPC_UA_Client_Text(list);
  TOPC_UA_Server_List back;
  const TOPC_UA_Client_Load again = Read_OPC_UA_Client(text, back);
  FuzzCheck(again.State == TOPC_UA_Client_File_State::Loaded && again.Missing_Server == 0,
            "a written file loads whole", again.Missing_Name);
  FuzzCheck(OPC_UA_Client_Text(back) == text, "write, read and write again gives the same file");
  return 0;
}
