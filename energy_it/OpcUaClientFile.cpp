/*
 * Reads and writes the OPC UA client configuration XML. Both readers first empty the server list
 * and check the root element. Read_Document then builds each server and its read and write
 * variable lists, and TMissing records the first value the file lacks. OPC_UA_Client_Text produces
 * the XML as plain text, and Write_OPC_UA_Client_File stores it atomically.
 */
#include "energy_it/OpcUaClientFile.h"

#include "app/XmlFile.h"
#include "platform/AtomicFile.h"
#include "platform/Xml.h"

#include <array>

namespace {

constexpr std::string_view Root_Name = "OPC_UA_Client";

// Positions must match the enum below, which indexes the values AttributeValues returns.
constexpr std::array<std::string_view, 10> Server_Attributes{
    "Enable",      "ServerAddress", "Authorization",  "UserName", "Password",
    "Certificate", "PrivateKey",    "SecurityPolicy", "Mnemonic", "SecurityType"};
enum { sEnable, sAddress, sAuth, sUser, sPass, sCert, sKey, sPolicy, sMnemonic, sType };

// As with the server attributes, array order and enum order must stay identical.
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
  // Servers are numbered from 1, so Missing_Server 0 means nothing has been recorded yet. Once
  // set, every later call is ignored.
  void operator()(int Server, std::string_view Name) const {
    if (Load.Missing_Server != 0) return;
    Load.Missing_Server = Server;
    Load.Missing_Name = std::string(Name);
  }
};

// A value the file lacks reads empty; a flag that is missing reads off without a word.
std::string Required(std::string_view Value, int Server, std::string_view Name, const TMissing& Missing) {
  // Depends on the value-initialised array in the callers: an entry left untouched has null data
  // and is reported. An empty view with non-null data becomes an empty string without a report.
  if (Value.data() == nullptr) Missing(Server, Name);
  return std::string(Value);
}

std::string Flag(std::string_view Value) {
  // Only "1" turns a flag on; absent, "0" or any other text gives "N". The writer turns "Y" back
  // into "1".
  return Value == "1" ? "Y" : "N";
}

void Read_Variables(const TXmlNode& List_Node, std::vector<TOPC_UA_Variable>& List, int Server,
                    const TMissing& Missing) {
  for (TXmlNode node = List_Node.FirstChildElement(); node; node = node.NextSiblingElement()) {
    // Value-initialising sets every view to null data, which is what Required uses to detect a
    // missing attribute.
    std::array<std::string_view, Variable_Attributes.size()> v{};
    node.AttributeValues(Variable_Attributes, v);
    TOPC_UA_Variable var;
    var.Enable = v[vEnable] == "1";
    var.DispalyName = Required(v[vName], Server, "DisplayName", Missing);
    var.SetNodeType(Required(v[vNodeType], Server, "NodeType", Missing));
    var.SetNodeID(Required(v[vNodeID], Server, "NodeID", Missing));
    var.SetVarType(Required(v[vVarType], Server, "VarType", Missing));
    // When the conversion yields nothing, nameSpaceIndex keeps the value TOPC_UA_Variable starts
    // with and the attribute is reported as missing.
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
  // The state is Loaded even when values were missing. Callers find gaps through Missing_Server
  // and Missing_Name instead.
  load.State = TOPC_UA_Client_File_State::Loaded;
  const TMissing missing{load};
  const TXmlNode root = Doc.DocumentElement();
  const TXmlNode server_list = root.Child("OPC_UA_Server_List");
  // A missing server list is reported against server 1, the number the first server would have
  // had.
  if (!server_list) missing(1, "OPC_UA_Server_List");
  int number = 0;
  for (TXmlNode node = server_list.FirstChildElement(); node; node = node.NextSiblingElement()) {
    // Counts from 1, so reports name servers the way a user would count them.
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
    // Testing variables first means a missing OPC_UA_Variables element is reported once, not again
    // for each of its two children.
    if (variables && !read) missing(number, "OPC_UA_Read_Var");
    Read_Variables(read, server->Var_List_R, number, missing);
    const TXmlNode write = variables.Child("OPC_UA_Write_Var");
    if (variables && !write) missing(number, "OPC_UA_Write_Var");
    Read_Variables(write, server->Var_List_W, number, missing);
    List.push_back(std::move(server));
  }
  return load;
}

// name="value" with the characters an attribute cannot hold as they are written as references.
void Attribute(std::string& out, std::string_view Name, std::string_view Value) {
  // Escapes the characters an attribute cannot hold as they are. For example, a value a"b&c is
  // written as a&quot;b&amp;c.
  out += ' ';
  out += Name;
  out += "=\"";
  for (char c : Value) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      // Control characters become two-digit references: a tab (9) is written as &#09; and a
      // newline (10) as &#10;, so they survive being read back as attribute values.
      if (static_cast<unsigned char>(c) < 32) {
        out += "&#";
        out += static_cast<char>('0' + c / 10);
        out += static_cast<char>('0' + c % 10);
        out += ';';
      } else {
        out += c;
      }
    }
  }
  out += '"';
}

const char* One_Zero(bool Value) {
  return Value ? "1" : "0";
}

} // namespace

TOPC_UA_Client_Load Read_OPC_UA_Client(std::string_view Bytes, TOPC_UA_Server_List& List) {
  // The list is emptied first, so every failure below returns an empty list.
  List.clear();
  TXmlDocument doc;
  TXmlLoadResult loaded = doc.LoadFromBytes(Bytes);
  TOPC_UA_Client_Load load;
  if (!loaded) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = loaded.Error;
    return load;
  }
  // A well-formed document with any other root element counts as unreadable.
  if (doc.DocumentElement().Name() != Root_Name) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = "the root element is not " + std::string(Root_Name);
    return load;
  }
  return Read_Document(doc, List);
}

TOPC_UA_Client_Load Read_OPC_UA_Client_File(const std::string& Path, TOPC_UA_Server_List& List) {
  List.clear();
  const TXmlFile file = Load_Xml_File(Path);
  TOPC_UA_Client_Load load;
  // A missing file is not an error: the load is returned as default-constructed, with the list
  // empty.
  if (file.State == TXmlFileState::Missing) return load;
  if (file.State == TXmlFileState::Unreadable) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = file.Error;
    return load;
  }
  if (file.Root.Name() != Root_Name) {
    load.State = TOPC_UA_Client_File_State::Unreadable;
    load.Error = "the root element is not " + std::string(Root_Name);
    return load;
  }
  return Read_Document(file.Doc, List);
}

std::string OPC_UA_Client_Text(const TOPC_UA_Server_List& List) {
  // Written straight as text, as the document writer lays it out: tabs, one element a line.
  std::string out;
  std::size_t variables = 0;
  for (const auto& server : List)
    variables += server->Var_List_R.size() + server->Var_List_W.size();
  // Reserves room from the counts. Two servers with three variables in total reserve 256 + 2 * 512
  // + 3 * 256 = 2048 bytes.
  out.reserve(256 + List.size() * 512 + variables * 256);
  out += "<OPC_UA_Client>\n";
  // An empty list is written as a self-closing server list.
  if (List.empty()) {
    out += "\t<OPC_UA_Server_List />\n</OPC_UA_Client>\n";
    return out;
  }
  out += "\t<OPC_UA_Server_List>\n";
  for (const auto& server : List) {
    out += "\t\t<OPC_UA_Server";
    Attribute(out, "Enable", One_Zero(server->Enable));
    Attribute(out, "ServerAddress", server->ServerAddress);
    Attribute(out, "Authorization", server->Authorization);
    Attribute(out, "UserName", server->UserName);
    Attribute(out, "Password", server->Password);
    Attribute(out, "Certificate", server->Certificate);
    Attribute(out, "PrivateKey", server->PrivateKey);
    // SecurityType comes before SecurityPolicy here, the reverse of Server_Attributes. The reader
    // looks attributes up by name, so the order does not matter for round trips.
    Attribute(out, "SecurityType", server->SecurityType);
    Attribute(out, "SecurityPolicy", server->SecurityPolicy);
    Attribute(out, "Mnemonic", server->Mnemonic);
    out += ">\n\t\t\t<OPC_UA_Variables>\n";
    // The read list and then the write list. The element name is chosen by comparing the list's
    // address with the read list.
    for (const auto* list : {&server->Var_List_R, &server->Var_List_W}) {
      const std::string_view name = list == &server->Var_List_R ? "OPC_UA_Read_Var" : "OPC_UA_Write_Var";
      out += "\t\t\t\t<";
      out += name;
      // An empty variable list becomes a self-closing element, matching the empty server list
      // above.
      if (list->empty()) {
        out += " />\n";
        continue;
      }
      out += ">\n";
      for (const TOPC_UA_Variable& var : *list) {
        out += "\t\t\t\t\t<Variable";
        Attribute(out, "Enable", One_Zero(var.Enable));
        Attribute(out, "DisplayName", var.DispalyName);
        Attribute(out, "NodeType", var.NodeType());
        Attribute(out, "NodeID", var.NodeID());
        Attribute(out, "VarType", var.VarType());
        Attribute(out, "NameSpaceIndex", std::to_string(var.nameSpaceIndex));
        // The in-memory flags are "Y" or "N". Only "Y" is written as "1", and anything else as
        // "0".
        Attribute(out, "OnChange", One_Zero(var.OnChange == "Y"));
        Attribute(out, "OnCMD", One_Zero(var.OnCMD == "Y"));
        Attribute(out, "OnTimer", One_Zero(var.OnTimer == "Y"));
        Attribute(out, "Time", var.Time);
        Attribute(out, "Position", var.Position);
        Attribute(out, "Mnemonic", var.Mnemonic);
        out += " />\n";
      }
      out += "\t\t\t\t</";
      out += name;
      out += ">\n";
    }
    out += "\t\t\t</OPC_UA_Variables>\n\t\t</OPC_UA_Server>\n";
  }
  out += "\t</OPC_UA_Server_List>\n</OPC_UA_Client>\n";
  return out;
}

bool Write_OPC_UA_Client_File(const std::string& Path, const TOPC_UA_Server_List& List, std::string& Error) {
  TWriteResult written = WriteFileAtomic(Path, OPC_UA_Client_Text(List));
  // Error is written only on failure and is left unchanged when the write succeeds.
  if (!written) Error = written.Error;
  return written.Ok;
}
