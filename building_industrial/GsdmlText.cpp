/*
 * Builds a GSDML device description as an XML element tree and writes it with a byte-order mark,
 * the XML declaration and CR LF line ends. GSDML_Text checks the station name and turns the two
 * lengths into text. It then adds the profile header and the body, whose ApplicationProcess is
 * filled by Device_Access_Points, Modules, Values_And_Categories and Texts in that order, which is
 * their order in the file. Everything is fixed except the station name, used twice in the access
 * point, and the two lengths in the module's data items. Every TextId the elements use is defined
 * in External_Texts, so a new one needs an entry there.
 */
#include "building_industrial/GsdmlText.h"

#include "building_industrial/XmlTextOut.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

using TAttributes = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Sets the attributes one by one in the listed order and answers the new child, so callers can
// nest further elements under it.
TXmlOutElement& Add(TXmlOutElement& parent, std::string_view name, TAttributes attributes = {}) {
  TXmlOutElement& element = parent.Add(name);
  for (const auto& [attribute, value] : attributes)
    element.Attribute(attribute, value);
  return element;
}

// Fixed profile header made only of text elements, with no attributes.
void Profile_Header(TXmlOutElement& root) {
  TXmlOutElement& header = root.Add("ProfileHeader");
  header.Add("ProfileIdentification").Text("PROFINET Device Profile");
  header.Add("ProfileRevision").Text("1.00");
  header.Add("ProfileName").Text("Device Profile for PROFINET Devices");
  header.Add("ProfileSource").Text("PROFIBUS Nutzerorganisation e. V. (PNO)");
  header.Add("ProfileClassID").Text("Device");
  TXmlOutElement& reference = header.Add("ISO15745Reference");
  reference.Add("ISO15745Part").Text("4");
  reference.Add("ISO15745Edition").Text("1");
  reference.Add("ProfileTechnology").Text("GSDML");
}

// The station name fills both ImplementationType and DNS_CompatibleName; the rest of the access
// point is fixed. Its UseableModules entry references IDM_1, the module that Modules adds, fixed
// in slot 1.
void Device_Access_Points(TXmlOutElement& process, const std::string& station) {
  TXmlOutElement& dap = Add(process.Add("DeviceAccessPointList"), "DeviceAccessPointItem",
                            {{"PNIO_Version", "V2.3"},
                             {"RequiredSchemaVersion", "V2.25"},
                             {"ID", "IDD_1"},
                             {"PhysicalSlots", "0..4"},
                             {"ModuleIdentNumber", "0x00000001"},
                             {"MinDeviceInterval", "64"},
                             {"ImplementationType", station},
                             {"DNS_CompatibleName", station},
                             {"FixedInSlots", "0"},
                             {"ObjectUUID_LocalIndex", "1"},
                             {"MultipleWriteSupported", "true"},
                             {"MaxSupportedRecordSize", "8192"},
                             {"ParameterizationSpeedupSupported", "true"},
                             {"PowerOnToCommReady", "350"},
                             {"DeviceAccessSupported", "true"},
                             {"SharedDeviceSupported", "true"},
                             {"CheckDeviceID_Allowed", "false"},
                             {"NameOfStationNotTransferable", "true"}});
  TXmlOutElement& info = dap.Add("ModuleInfo");
  Add(info, "Name", {{"TextId", "IDT_NAME_DAP1"}});
  Add(info, "InfoText", {{"TextId", "IDT_INFO_DAP1"}});
  Add(info, "VendorName", {{"Value", "Ormida"}});
  Add(info, "OrderNumber", {{"Value", "ZOZ9A80"}});

  // Subslots 32768 to 32770 are the SubslotNumber values of the interface and the two port
  // submodules below, so changing one side means changing the other.
  TXmlOutElement& subslots = dap.Add("SubslotList");
  Add(subslots, "SubslotItem", {{"SubslotNumber", "0"}, {"TextId", "IDT_SUBSLOT_1"}});
  Add(subslots, "SubslotItem", {{"SubslotNumber", "32768"}, {"TextId", "IDT_SUBSLOT_Interface"}});
  Add(subslots, "SubslotItem", {{"SubslotNumber", "32769"}, {"TextId", "IDT_SUBSLOT_Port1"}});
  Add(subslots, "SubslotItem", {{"SubslotNumber", "32770"}, {"TextId", "IDT_SUBSLOT_Port2"}});

  // These limits are fixed and are not compared with the two lengths written in Modules.
  Add(dap, "IOConfigData",
      {{"MaxInputLength", "1440"}, {"MaxOutputLength", "1440"}, {"MaxDataLength", "2880"}});
  Add(dap.Add("UseableModules"), "ModuleItemRef", {{"ModuleItemTarget", "IDM_1"}, {"FixedInSlots", "1"}});

  TXmlOutElement& virtualItem = Add(dap.Add("VirtualSubmoduleList"), "VirtualSubmoduleItem",
                                    {{"ID", "IDS_V1"}, {"SubmoduleIdentNumber", "0x00000000"}});
  Add(virtualItem, "IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
  TXmlOutElement& virtualInfo = virtualItem.Add("ModuleInfo");
  Add(virtualInfo, "Name", {{"TextId", "IDT_NAME_VS1"}});
  Add(virtualInfo, "InfoText", {{"TextId", "IDT_INFO_VS1"}});

  TXmlOutElement& system = dap.Add("SystemDefinedSubmoduleList");
  TXmlOutElement& interfaceItem = Add(system, "InterfaceSubmoduleItem",
                                      {{"ID", "IDS_I"},
                                       {"SubmoduleIdentNumber", "0x00000001"},
                                       {"SubslotNumber", "32768"},
                                       {"TextId", "IDT_NAME_IS"},
                                       {"SupportedRT_Classes", "RT_CLASS_1"},
                                       {"SupportedProtocols", "SNMP;LLDP"},
                                       {"SupportedMibs", "MIB2"}});
  Add(interfaceItem.Add("ApplicationRelations"), "TimingProperties",
      {{"SendClock", "32"}, {"ReductionRatio", "1 2 4 8 16 32 64 128 256 512"}});
  // The two ports differ only in ID, subslot and text id.
  for (const auto& [id, subslot, text] :
       {std::tuple{"IDS_P1", "32769", "IDT_NAME_PS1"}, std::tuple{"IDS_P2", "32770", "IDT_NAME_PS2"}})
    Add(system, "PortSubmoduleItem",
        {{"ID", id},
         {"SubmoduleIdentNumber", "0x00000002"},
         {"SubslotNumber", subslot},
         {"TextId", text},
         {"MaxPortRxDelay", "350"},
         {"MaxPortTxDelay", "160"}});

  dap.Comment(
      "This element tells the engineering tool that the DAP supports fieldbus integration (slot clusters).");
  dap.Comment("<FieldbusIntegrationSlots MaxSupported=\"127\" Range=\"100..9999\"/>");
}

// Adds one module IDM_1 whose virtual submodule's Input and Output data items take the two lengths
// as passed. Its parameter record 128 of 2 bytes carries one 2-bit parameter at offset 0 with
// default 2, whose values are listed under IDV_reaction_to_cpu_stop in Values_And_Categories.
void Modules(TXmlOutElement& process, const std::string& inputLength, const std::string& outputLength) {
  TXmlOutElement& list = process.Add("ModuleList");
  list.Comment("The \"normal\" module carrying the FAP.");
  TXmlOutElement& module = Add(list, "ModuleItem", {{"ID", "IDM_1"}, {"ModuleIdentNumber", "0x00000001"}});
  TXmlOutElement& info = module.Add("ModuleInfo");
  Add(info, "Name", {{"TextId", "IDT_NAME_M1"}});
  Add(info, "InfoText", {{"TextId", "IDT_INFO_M1"}});
  Add(info, "OrderNumber", {{"Value", "12345-0040-M"}});

  TXmlOutElement& item = Add(module.Add("VirtualSubmoduleList"), "VirtualSubmoduleItem",
                             {{"ID", "IDM_1"}, {"SubmoduleIdentNumber", "0x00000001"}});
  TXmlOutElement& io = Add(item, "IOData", {{"IOPS_Length", "1"}, {"IOCS_Length", "1"}});
  Add(io.Add("Input"), "DataItem",
      {{"DataType", "OctetString"}, {"Length", inputLength}, {"TextId", "IDT_Input_1"}});
  Add(io.Add("Output"), "DataItem",
      {{"DataType", "OctetString"}, {"Length", outputLength}, {"TextId", "IDT_Output_1"}});

  TXmlOutElement& record =
      Add(item.Add("RecordDataList"), "ParameterRecordDataItem", {{"Index", "128"}, {"Length", "2"}});
  Add(record, "Name", {{"TextId", "IDT_NAME_M1_IDT_REF_channel"}});
  Add(record, "Const", {{"ByteOffset", "0"}, {"Data", "0x00,0x00"}});
  Add(record, "Ref",
      {{"TextId", "IDT_REF_reaction_to_cpu_stop"},
       {"Visible", "true"},
       {"DataType", "BitArea"},
       {"ByteOffset", "0"},
       {"BitOffset", "0"},
       {"BitLength", "2"},
       {"DefaultValue", "2"},
       {"AllowedValues", "0..2"},
       {"ValueItemTarget", "IDV_reaction_to_cpu_stop"},
       {"ID", "IDT_REF_reaction_to_cpu_stop"}});
  // The channel menu points to the base-parameter menu, which lists the one parameter by the ID
  // given on the Ref above.
  TXmlOutElement& menus = record.Add("MenuList");
  TXmlOutElement& channel = Add(menus, "MenuItem", {{"ID", "IDT_NAME_M1_IDT_REF_channel"}});
  Add(channel, "Name", {{"TextId", "IDT_NAME_M1_IDT_REF_channel"}});
  Add(channel, "MenuRef", {{"MenuTarget", "IDT_NAME_M1_Base_Parameters"}});
  TXmlOutElement& base = Add(menus, "MenuItem", {{"ID", "IDT_NAME_M1_Base_Parameters"}});
  Add(base, "Name", {{"TextId", "IDT_NAME_M1_Base_Parameters"}});
  Add(base, "ParameterRef", {{"ParameterTarget", "IDT_REF_reaction_to_cpu_stop"}});

  TXmlOutElement& itemInfo = item.Add("ModuleInfo");
  Add(itemInfo, "Name", {{"TextId", "IDT_NAME_M1"}});
  Add(itemInfo, "InfoText", {{"TextId", "IDT_INFO_M1"}});
}

// The three Assign contents 0, 1 and 2 match the AllowedValues 0..2 of the Ref in Modules.
void Values_And_Categories(TXmlOutElement& process) {
  TXmlOutElement& assignments =
      Add(process.Add("ValueList"), "ValueItem", {{"ID", "IDV_reaction_to_cpu_stop"}}).Add("Assignments");
  Add(assignments, "Assign", {{"TextId", "IDT_ASSIGN_do_set_substitude_values"}, {"Content", "0"}});
  Add(assignments, "Assign", {{"TextId", "IDT_ASSIGN_do_values_will_hold"}, {"Content", "1"}});
  Add(assignments, "Assign", {{"TextId", "IDT_ASSIGN_do_continue_counting"}, {"Content", "2"}});

  TXmlOutElement& categories = process.Add("CategoryList");
  Add(Add(categories, "CategoryItem", {{"ID", "IDC_DI"}, {"TextId", "IDT_CATEGORY_DI"}}), "InfoText",
      {{"TextId", "IDT_INFO_DI"}});
  Add(Add(categories, "CategoryItem", {{"ID", "IDC_DO"}, {"TextId", "IDT_CATEGORY_DO"}}), "InfoText",
      {{"TextId", "IDT_INFO_DO"}});
}

// TextId and English text pairs, written in this order as the primary language.
constexpr std::pair<std::string_view, std::string_view> External_Texts[] = {
    {"IDT_INFO_Device", "Ormida Gateways"},
    {"IDT_NAME_DAP1", "OPCUASERVERDevice"},
    {"IDT_INFO_DAP1", "Profinet OPCUASERVER Adapter"},
    {"IDT_SUBSLOT_1", "Subslot 1"},
    {"IDT_SUBSLOT_Interface", "Interface"},
    {"IDT_SUBSLOT_Port1", "Port 1"},
    {"IDT_SUBSLOT_Port2", "Port 2"},
    {"IDT_RECORD_NAME_Head", "Parameters of head module"},
    {"IDT_REF_Power", "Percent power"},
    {"IDT_NAME_VS1", "Submodule V1"},
    {"IDT_INFO_VS1", "Description of submodule V1"},
    {"IDT_NAME_IS", "I"},
    {"IDT_NAME_PS1", "P1"},
    {"IDT_NAME_PS2", "P2"},
    {"IDT_NAME_M1", "Module"},
    {"IDT_INFO_M1", "device OPCUASERVER"},
    {"IDT_NAME_FAP", "FAP for OPCUASERVER"},
    {"IDT_INFO_FAP", "Description of FAP for OPCUASERVER"},
    {"IDT_RECORD_NAME_SlotCluster", "Parameters of the FAP"},
    {"IDT_REF_SlotClusterBegin", "Beginning of slot cluster"},
    {"IDT_NAME_M_PB1", "OPCUASERVER Device "},
    {"IDT_INFO_M_PB1", "Description of OPCUASERVER"},
    {"IDT_NAME_S_PB1", "Module of a OPCUASERVER"},
    {"IDT_INFO_S_PB1", "Description of module of a OPCUASERVER"},
    {"IDT_PB_Input", "Digital input OPCUASERVER"},
    {"IDT_PB_InputBit0", "Digital input bit OPCUASERVER"},
    {"IDT_NAME_S1", "Submodule 1"},
    {"IDT_INFO_S1", "Description of submodule 1"},
    {"IDT_Input_1", "Input byte"},
    {"IDT_Output_1", "Output word"},
    {"IDT_CATEGORY_DI", "Digital Input"},
    {"IDT_INFO_DI", "Description of digital input"},
    {"IDT_CATEGORY_DO", "Digital output"},
    {"IDT_INFO_DO", "Description of digital output"},
    {"IDT_NAME_M1_IDT_REF_channel", "Canale x"},
    {"IDT_REF_reaction_to_cpu_stop", "Reaction to CPU STOP"},
    {"IDT_NAME_M1_Base_Parameters", "Base Parameters"},
    {"IDT_ASSIGN_do_set_substitude_values", "Output substitute value"},
    {"IDT_ASSIGN_do_values_will_hold", "Keep last value"},
    {"IDT_ASSIGN_do_continue_counting", "Continue operation"},
};

void Texts(TXmlOutElement& process) {
  TXmlOutElement& primary = process.Add("ExternalTextList").Add("PrimaryLanguage");
  // Example: with 40 pairs, indexes 0 to 36 write TextId before Value, and 37 to 39, the three
  // IDT_ASSIGN texts, write Value first. Appending or moving pairs at the end changes which
  // entries are swapped.
  const std::size_t valueFirst = std::size(External_Texts) - 3; // the last three name their value first
  for (std::size_t i = 0; i < std::size(External_Texts); ++i) {
    const auto& [id, value] = External_Texts[i];
    if (i < valueFirst)
      Add(primary, "Text", {{"TextId", id}, {"Value", value}});
    else
      Add(primary, "Text", {{"Value", value}, {"TextId", id}});
  }
}

} // namespace

// Refuses before building anything, returning empty Bytes and the reason.
TGsdmlText GSDML_Text(const TProfinetParameters& values) {
  if (!Is_Xml_Text(values.PN_Name_Station))
    return {false, {}, "the station name of ParGen.xml holds characters an XML file cannot hold"};
  // Crossed as TProfinetParameters describes: the gateway's output count PN_NB_Out becomes the
  // controller's Input length, and PN_NB_In becomes its Output length. Negatives become 0.
  const std::string inputLength = std::to_string(std::max(values.PN_NB_Out, 0));
  const std::string outputLength = std::to_string(std::max(values.PN_NB_In, 0));
  // One string serves both xmlns and the start of xsi:schemaLocation, so the two always name the
  // same namespace.
  const std::string namespaceName = "http://www.profibus.com/GSDML/2003/11/DeviceProfile";

  // Attribute answers the element, so the three calls chain on the root before any child is added.
  TXmlOutElement root("ISO15745Profile");
  root.Attribute("xmlns", namespaceName)
      .Attribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance")
      .Attribute("xsi:schemaLocation", namespaceName + " ../xsd/GSDML-DeviceProfile-v2.31.xsd");
  Profile_Header(root);
  TXmlOutElement& body = root.Add("ProfileBody");
  TXmlOutElement& identity = Add(body, "DeviceIdentity", {{"VendorID", "0x3C8F"}, {"DeviceID", "0xC5A7"}});
  Add(identity, "InfoText", {{"TextId", "IDT_INFO_Device"}});
  Add(identity, "VendorName", {{"Value", "Ormida"}});
  Add(body.Add("DeviceFunction"), "Family", {{"MainFamily", "Gateway"}, {"ProductFamily", "ZOZ9A80"}});
  TXmlOutElement& process = body.Add("ApplicationProcess");
  Device_Access_Points(process, values.PN_Name_Station);
  Modules(process, inputLength, outputLength);
  Values_And_Categories(process);
  Texts(process);

  // Bytes starts with the byte-order mark and the declaration, then the top comment, then the
  // tree, which Write appends with CR LF as the line end.
  TGsdmlText text{true, "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", {}};
  text.Bytes += "<!--A fieldbus integration example.-->\r\n";
  root.Write(text.Bytes, "\r\n");
  return text;
}
