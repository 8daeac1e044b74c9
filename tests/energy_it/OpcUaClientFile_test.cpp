/*
 * Checks how an OPC UA client server list is written to XML text and read back. Sample builds two
 * servers. The first has read and write variables whose texts need escaping, and the second is a
 * default server with no variables. The round-trip test looks for exact attribute fragments in the
 * written text. It confirms the text survives a load and save through TXmlDocument, then reads it
 * back and writes it again unchanged. ReadingCases feeds hand-built XML and checks the state, the
 * server count and the first missing item that is reported. FileOnDisk covers a missing file, a
 * write followed by a read, and a write that fails.
 */
#include "energy_it/OpcUaClientFile.h"

#include "platform/Xml.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

TOPC_UA_Variable Variable(std::string_view name, std::string_view type, std::string_view id) {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = std::string(name);
  v.SetNodeType(type);
  v.SetNodeID(id);
  v.SetVarType("Int32");
  v.nameSpaceIndex = 2;
  v.OnChange = "Y";
  v.OnCMD = "N";
  v.OnTimer = "N";
  v.Time = "1000";
  v.Position = "4";
  v.Mnemonic = "m & <\"q\">";
  return v;
}

TOPC_UA_Server_List Sample() {
  TOPC_UA_Server_List list;
  auto s = std::make_unique<TOPC_UA_Server>();
  s->Enable = true;
  s->ServerAddress = "opc.tcp://10.0.0.1:4840";
  s->Authorization = "Certificate";
  s->Certificate = "-----BEGIN-----\r\nAAA\r\n-----END-----";
  s->PrivateKey = "KEY";
  s->SecurityType = "Sign";
  s->SecurityPolicy = "Basic 256";
  s->Mnemonic = "plant € \t<&>";
  s->Var_List_R.push_back(Variable("Temp", "Numeric", "4294967295"));
  s->Var_List_R.push_back(Variable("Id", "Guid", "72962B91-FA75-4AE6-8D28-B404DC7DAF63"));
  s->Var_List_W.push_back(Variable("Blob", "ByteString", "AQID"));
  list.push_back(std::move(s));
  // A server without variables keeps its empty lists.
  list.push_back(std::make_unique<TOPC_UA_Server>());
  return list;
}

TEST(OpcUaClientFile, WritesTheLayoutAndReadsItBack) {
  const TOPC_UA_Server_List list = Sample();
  const std::string text = OPC_UA_Client_Text(list);
  EXPECT_TRUE(text.starts_with("<OPC_UA_Client>")) << text;
  // The written layout carries no SW_VERSION attribute.
  EXPECT_EQ(text.find("SW_VERSION"), std::string::npos);
  EXPECT_NE(text.find("<OPC_UA_Server Enable=\"1\" ServerAddress=\"opc.tcp://10.0.0.1:4840\" "
                      "Authorization=\"Certificate\" UserName=\"\" Password=\"\""),
            std::string::npos)
      << text;
  EXPECT_NE(
      text.find("<Variable Enable=\"1\" DisplayName=\"Temp\" NodeType=\"Numeric\" NodeID=\"4294967295\" "
                "VarType=\"Int32\" NameSpaceIndex=\"2\" OnChange=\"1\" OnCMD=\"0\" OnTimer=\"0\" "
                "Time=\"1000\" Position=\"4\""),
      std::string::npos)
      << text;
  // The default server is written with Enable "0". Its empty lists still appear as self-closing
  // read and write elements.
  EXPECT_NE(text.find("<OPC_UA_Server Enable=\"0\""), std::string::npos);
  EXPECT_NE(text.find("<OPC_UA_Read_Var />"), std::string::npos) << text;
  EXPECT_NE(text.find("<OPC_UA_Write_Var />"), std::string::npos) << text;

  // Laid out as the document writer lays out the same document.
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadFromString(text).Ok);
  EXPECT_EQ(doc.SaveToString(), text);
  TOPC_UA_Server_List none;
  // An empty list still writes the OPC_UA_Server_List element, using tab indentation and a newline
  // after each line.
  EXPECT_EQ(OPC_UA_Client_Text(none), "<OPC_UA_Client>\n\t<OPC_UA_Server_List />\n</OPC_UA_Client>\n");

  TOPC_UA_Server_List back;
  // Missing_Server stays 0 when every expected element and attribute was found; otherwise
  // Missing_Name is printed to show what was lacking.
  const TOPC_UA_Client_Load load = Read_OPC_UA_Client(text, back);
  EXPECT_EQ(load.State, TOPC_UA_Client_File_State::Loaded);
  EXPECT_EQ(load.Missing_Server, 0) << load.Missing_Name;
  ASSERT_EQ(back.size(), 2u);
  // Writing the read-back list reproduces the text exactly, so every written attribute is read
  // back into its field.
  EXPECT_EQ(OPC_UA_Client_Text(back), text);
  EXPECT_EQ(back[0]->Certificate, list[0]->Certificate);
  EXPECT_EQ(back[0]->Var_List_R[0].numeric, 4294967295u);
  EXPECT_EQ(back[0]->Var_List_R[1].NodeID(), "72962B91-FA75-4AE6-8D28-B404DC7DAF63");
  EXPECT_EQ(back[0]->Var_List_W[0].NodeID(), "AQID");
  EXPECT_EQ(back[0]->Var_List_W[0].Mnemonic, "m & <\"q\">");
  EXPECT_TRUE(back[1]->Var_List_R.empty());
  EXPECT_TRUE(back[1]->Var_List_W.empty());
  EXPECT_FALSE(back[1]->Enable);
}

TEST(OpcUaClientFile, ReadingCases) {
  struct Case {
    std::string_view Name;
    std::string_view Xml;
    TOPC_UA_Client_File_State State;
    std::size_t Servers;
    int Missing_Server;
    std::string_view Missing_Name;
  };
  // Carries every server attribute, so only what the later pieces omit can be reported missing.
  const std::string_view full_server =
      "<OPC_UA_Server Enable='1' ServerAddress='a' Authorization='Anonymous' "
      "UserName='' Password='' Certificate='' PrivateKey='' SecurityType='None' "
      "SecurityPolicy='None' Mnemonic=''>";
  const std::string with_vars = std::string(full_server) +
                                "<OPC_UA_Variables><OPC_UA_Read_Var/><OPC_UA_Write_Var/></OPC_UA_Variables>"
                                "</OPC_UA_Server>";
  const std::string no_variables = std::string(full_server) + "</OPC_UA_Server>";
  // The first variable lacks OnChange, OnCMD, OnTimer and Time, yet the expected Missing_Name is
  // "Time". The second variable has the unparsable NameSpaceIndex 'x', which is not reported as
  // missing.
  const std::string lacking_time =
      std::string(full_server) +
      "<OPC_UA_Variables><OPC_UA_Read_Var><Variable Enable='1' DisplayName='a' NodeType='Numeric' NodeID='1' "
      "VarType='Int8' NameSpaceIndex='0' Position='0' Mnemonic=''/><Variable Enable='1' DisplayName='b' "
      "NodeType='Numeric' NodeID='2' VarType='Int8' NameSpaceIndex='x' Time='5' Position='1' Mnemonic=''/>"
      "</OPC_UA_Read_Var></OPC_UA_Variables></OPC_UA_Server>";
  // Self-closing and without ServerAddress, so this server has no variables element either.
  const std::string lacking_address =
      "<OPC_UA_Server Enable='1' Authorization='Anonymous' UserName='' Password='' Certificate='' "
      "PrivateKey='' SecurityType='None' SecurityPolicy='None' Mnemonic=''/>";
  const std::string list_of = "<OPC_UA_Client><OPC_UA_Server_List>";
  const std::string end = "</OPC_UA_Server_List></OPC_UA_Client>";
  const std::string xml[] = {
      list_of + with_vars + no_variables + with_vars + end,
      list_of + with_vars + lacking_time + with_vars + end,
      list_of + lacking_address + with_vars + end,
      "<?xml version='1.0'?><!-- c --><OPC_UA_Client/>",
      "<Other>" + with_vars + "</Other>",
      "<OPC_UA_Client><OPC_UA_Server_List>",
  };
  // Missing_Server is the 1-based position of the first server lacking something. In xml[0] the
  // second server lacks OPC_UA_Variables, so it is 2. The lacking server is still kept, which is
  // why xml[0] yields 3 servers and xml[2] yields 2. With no server list at all, 1 and
  // "OPC_UA_Server_List" are reported.
  const Case cases[] = {
      {"a server without OPC_UA_Variables", xml[0], TOPC_UA_Client_File_State::Loaded, 3, 2,
       "OPC_UA_Variables"},
      {"a variable lacking Time", xml[1], TOPC_UA_Client_File_State::Loaded, 3, 2, "Time"},
      {"a server lacking its address", xml[2], TOPC_UA_Client_File_State::Loaded, 2, 1, "ServerAddress"},
      {"no server list", xml[3], TOPC_UA_Client_File_State::Loaded, 0, 1, "OPC_UA_Server_List"},
      {"another root", xml[4], TOPC_UA_Client_File_State::Unreadable, 0, 0, ""},
      {"unparsable", xml[5], TOPC_UA_Client_File_State::Unreadable, 0, 0, ""},
  };
  for (const Case& c : cases) {
    TOPC_UA_Server_List list;
    // A prefilled entry shows that reading replaces the list's content, so even an unreadable text
    // leaves it empty.
    list.push_back(std::make_unique<TOPC_UA_Server>()); // replaced, never kept
    const TOPC_UA_Client_Load load = Read_OPC_UA_Client(c.Xml, list);
    EXPECT_EQ(load.State, c.State) << c.Name;
    EXPECT_EQ(list.size(), c.Servers) << c.Name;
    EXPECT_EQ(load.Missing_Server, c.Missing_Server) << c.Name;
    EXPECT_EQ(load.Missing_Name, c.Missing_Name) << c.Name;
    // Only an Unreadable state is required to carry an error text.
    if (c.State == TOPC_UA_Client_File_State::Unreadable) {
      EXPECT_FALSE(load.Error.empty()) << c.Name;
    }
  }
  // Both variables of the server lacking a Time are kept, the missing values empty or 0.
  TOPC_UA_Server_List list;
  Read_OPC_UA_Client(xml[1], list);
  ASSERT_EQ(list[1]->Var_List_R.size(), 2u);
  EXPECT_EQ(list[1]->Var_List_R[0].Time, "");
  // A missing OnChange reads as "N", not as an empty string.
  EXPECT_EQ(list[1]->Var_List_R[0].OnChange, "N");
  // The unparsable NameSpaceIndex 'x' reads as 0.
  EXPECT_EQ(list[1]->Var_List_R[1].nameSpaceIndex, 0);
  EXPECT_EQ(list[1]->Var_List_R[1].Time, "5");
  EXPECT_EQ(list[1]->Var_List_W.size(), 0u);
}

TEST(OpcUaClientFile, FileOnDisk) {
  TTempDir dir;
  const std::string path = dir.File("OPC_UA_Client.xml");
  TOPC_UA_Server_List list = Sample();
  EXPECT_EQ(Read_OPC_UA_Client_File(path, list).State, TOPC_UA_Client_File_State::Missing);
  EXPECT_TRUE(list.empty());
  std::string error;
  ASSERT_TRUE(Write_OPC_UA_Client_File(path, Sample(), error)) << error;
  EXPECT_EQ(Read_OPC_UA_Client_File(path, list).State, TOPC_UA_Client_File_State::Loaded);
  EXPECT_EQ(list.size(), 2u);
  // A write into a folder that does not exist returns false and fills the error text.
  EXPECT_FALSE(Write_OPC_UA_Client_File(dir.File("no/such/folder/x.xml"), list, error));
  EXPECT_FALSE(error.empty());
}

} // namespace
