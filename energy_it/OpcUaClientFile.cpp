#include "energy_it/OpcUaClientFile.h"

#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Xml.h"

#include <array>

namespace {

constexpr std::string_view Root_Name = "OPC_UA_Client";

constexpr std::array<std::string_view, 10> Server_Attributes{
    "Enable",      "ServerAddress", "Authorization",  "UserName", "Password",
    "Certificate", "PrivateKey",    "SecurityPolicy", "Mnemonic", "SecurityType"};
enum { sEnable, sAddress, sAuth, sUser, sPass, sCert, sKey, sPolicy, sMnemonic, sType };

constexpr std::array<std::string_view, 12> Variable_Attributes{
    "Enable",   "DisplayName", "NodeType", "NodeID", "VarType",  "NameSpaceIndex",
    "OnChange", "OnCMD",       "OnTimer",  "Time",   "Position", "Mnemonic"};
enum {
  vEnable,
  vName,
  vNodeType,
  vNodeID,
  vVarType,
  vNSI,
  vOnChange,
  vOnCMD,
  vOnTimer,
  vTime,
  vPosition,
  vMnemonic
};

// Notes the first value the file lacks.
struct TMissing {
  TOPC_UA_Client_Load& Load;
  void operator()(int Server, std::string_view Name) const {
    if (Load.Missing_Server != 0) return;
    Load.Missing_Server = Server;
    Load.Missing_Name = std::string(Name);
  }
};

// A value the file lacks reads empty; a flag that is missing reads off without a word.
std::string Required(std::string_view Value, int Server, std::string_view Name, const TMissing& Missing) {
  if (Value.data() == nullptr) Missing(Server, Name);
  return std::string(Value);
}

std::string Flag(std::string_view Value) {
  return Value == "1" ? "Y" : "N";
}

void Read_Variables(const TXmlNode& List_Node, std::vector<TOPC_UA_Variable>& List, int Server,
                    const TMissing& Missing) {
  for (TXmlNode node = List_Node.FirstChildElement(); node; node = node.NextSiblingElement()) {
    std::array<std::string_view, Variable_Attributes.size()> v{};
    node.AttributeValues(Variable_Attributes, v);
    TOPC_UA_Variable var;
    var.Enable = v[vEnable] == "1";
    var.DispalyName = Required(v[vName], Server, "DisplayName", Missing);
    var.SetNodeType(Required(v[vNodeType], Server, "NodeType", Missing));
    var.SetNodeID(Required(v[vNodeID], Server, "NodeID", Missing));
    var.SetVarType(Required(v[vVarType], Server, "VarType", Missing));
    if (auto index = Str_To_NameSpaceIndex(v[vNSI]))
      var.nameSpaceIndex = *index;
    else
      Missing(Server, "NameSpaceIndex");
    var.OnChange = Flag(v[vOnChange]);
    var.OnCMD = Flag(v[vOnCMD]);
    var.OnTimer = Flag(v[vOnTimer]);
    var.Time = Required(v[vTime], Server, "Time", Missing);
    var.Position = Required(v[vPosition], Server, "Position", Missing);
    var.Mnemonic = Required(v[vMnemonic], Server, "Mnemonic", Missing);
    List.push_back(std::move(var));
  }
}

TOPC_UA_Client_Load Read_Document(const TXmlDocument& Doc, TOPC_UA_Server_List& List) {
  TOPC_UA_Client_Load load;
  load.State = TOPC_UA_Client_File_State::Loaded;
  const TMissing missing{load};
  const TXmlNode root = Doc.DocumentElement();
  const TXmlNode server_list = root.Child("OPC_UA_Server_List");
  if (!server_list) missing(1, "OPC_UA_Server_List");
  int number = 0;
  for (TXmlNode node = server_list.FirstChildElement(); node; node = node.NextSiblingElement()) {
    ++number;
    std::array<std::string_view, Server_Attributes.size()> v{};
    node.AttributeValues(Server_Attributes, v);
    auto server = std::make_unique<TOPC_UA_Server>();
    server->Enable = v[sEnable] == "1";
    server->ServerAddress = Required(v[sAddress], number, "ServerAddress", missing);
    server->Authorization = Required(v[sAuth], number, "Authorization", missing);
    server->UserName = Required(v[sUser], number, "UserName", missing);
    server->Password = Required(v[sPass], number, "Password", missing);
    server->Certificate = Required(v[sCert], number, "Certificate", missing);
    server->PrivateKey = Required(v[sKey], number, "PrivateKey", missing);
    server->SecurityType = Required(v[sType], number, "SecurityType", missing);
    server->SecurityPolicy = Required(v[sPolicy], number, "SecurityPolicy", missing);
    server->Mnemonic = Required(v[sMnemonic], number, "Mnemonic", missing);
    const TXmlNode variables = node.Child("OPC_UA_Variables");
    if (!variables) missing(number, "OPC_UA_Variables");
    const TXmlNode read = variables.Child("OPC_UA_Read_Var");
    if (variables && !read) missing(number, "OPC_UA_Read_Var");
    Read_Variables(read, server->Var_List_R, number, missing);
    const TXmlNode write = variables.Child("OPC_UA_Write_Var");
    if (variables && !write) missing(number, "OPC_UA_Write_Var");
    Read_Variables(write, server->Var_List_W, number, missing);
    List.push_back(std::move(server));
  }
  return load;
}

const char* One_Zero(bool Value) {
  return Value ? "1" : "0";
}

} // namespace

TOPC_UA_Client_Load Read_OPC_UA_Client(std::string_view Bytes, TOPC_UA_Server_List& List) {
  List.clear();
  TXmlDocument doc;
  TXmlLoadResult loaded = doc.LoadFromBytes(Bytes);
  TOPC_UA_Client_Load load;
  if (!loaded) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = loaded.Error;
    return load;
  }
  if (doc.DocumentElement().Name() != Root_Name) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = "the root element is not " + std::string(Root_Name);
    return load;
  }
  return Read_Document(doc, List);
}

TOPC_UA_Client_Load Read_OPC_UA_Client_File(const std::string& Path, TOPC_UA_Server_List& List) {
  List.clear();
  if (!FileExists(Path)) return {};
  TXmlDocument doc;
  TXmlLoadResult loaded = doc.LoadFromFile(Path);
  TOPC_UA_Client_Load load;
  if (!loaded) {
    load.State =
        FileExists(Path) ? TOPC_UA_Client_File_State::Unreadable : TOPC_UA_Client_File_State::Missing;
    load.Error = loaded.Error;
    return load;
  }
  if (doc.DocumentElement().Name() != Root_Name) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = "the root element is not " + std::string(Root_Name);
    return load;
  }
  return Read_Document(doc, List);
}

std::string OPC_UA_Client_Text(const TOPC_UA_Server_List& List) {
  TXmlDocument doc;
  TXmlNode server_list = doc.CreateRoot(Root_Name).AddChild("OPC_UA_Server_List");
  for (const auto& server : List) {
    TXmlNode node = server_list.AddChild("OPC_UA_Server");
    node.SetAttribute("Enable", One_Zero(server->Enable));
    node.SetAttribute("ServerAddress", server->ServerAddress);
    node.SetAttribute("Authorization", server->Authorization);
    node.SetAttribute("UserName", server->UserName);
    node.SetAttribute("Password", server->Password);
    node.SetAttribute("Certificate", server->Certificate);
    node.SetAttribute("PrivateKey", server->PrivateKey);
    node.SetAttribute("SecurityType", server->SecurityType);
    node.SetAttribute("SecurityPolicy", server->SecurityPolicy);
    node.SetAttribute("Mnemonic", server->Mnemonic);
    TXmlNode variables = node.AddChild("OPC_UA_Variables");
    for (const auto* list : {&server->Var_List_R, &server->Var_List_W}) {
      TXmlNode list_node =
          variables.AddChild(list == &server->Var_List_R ? "OPC_UA_Read_Var" : "OPC_UA_Write_Var");
      for (const TOPC_UA_Variable& var : *list) {
        TXmlNode v = list_node.AddChild("Variable");
        v.SetAttribute("Enable", One_Zero(var.Enable));
        v.SetAttribute("DisplayName", var.DispalyName);
        v.SetAttribute("NodeType", var.NodeType());
        v.SetAttribute("NodeID", var.NodeID());
        v.SetAttribute("VarType", var.VarType());
        v.SetAttribute("NameSpaceIndex", std::to_string(var.nameSpaceIndex));
        v.SetAttribute("OnChange", One_Zero(var.OnChange == "Y"));
        v.SetAttribute("OnCMD", One_Zero(var.OnCMD == "Y"));
        v.SetAttribute("OnTimer", One_Zero(var.OnTimer == "Y"));
        v.SetAttribute("Time", var.Time);
        v.SetAttribute("Position", var.Position);
        v.SetAttribute("Mnemonic", var.Mnemonic);
      }
    }
  }
  return doc.SaveToString();
}

bool Write_OPC_UA_Client_File(const std::string& Path, const TOPC_UA_Server_List& List, std::string& Error) {
  TWriteResult written = WriteFileAtomic(Path, OPC_UA_Client_Text(List));
  if (!written) Error = written.Error;
  return written.Ok;
}
