/*
 * Assembles what the program is made of: the windows in the order they are created, the windows
 * that take language texts and their order, the table editors' file layouts, the text blocks, and
 * the main window's buttons, each paired by name with an action. Velmaric_Composition gathers
 * these five tables into one TComposition, built on its first call. main passes it to
 * Set_Composition before Create_Windows, so the tables are whole before any window exists. The
 * creation and language lists differ: FVelmariceFirmWare, FAbout, FScanDecode, FInsertKeyWireless,
 * FScanModbusStart and FModbusStartAdd_SD are created but take no Set_Lang_Of entry, and FParGen
 * and FBoot swap places between the lists.
 */
#include "program/Composition.h"

#include "app/ShellTexts.h"
#include "app/UAbout.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "app/UVelmariceFirmWare.h"
#include "app/Windows.h"
#include "building_industrial/BACnetAccessLayout.h"
#include "building_industrial/BACnetAccessTexts.h"
#include "building_industrial/BACnetSlaveLayout.h"
#include "building_industrial/BACnetSlaveTexts.h"
#include "building_industrial/EngUnitTexts.h"
#include "building_industrial/EtherNetIPTexts.h"
#include "building_industrial/EtherNetIPLayout.h"
#include "building_industrial/ImportEDETexts.h"
#include "building_industrial/KNXLayout.h"
#include "building_industrial/KNXTexts.h"
#include "building_industrial/ProfibusGsdTexts.h"
#include "building_industrial/ProfinetFileNameTexts.h"
#include "building_industrial/S7Layout.h"
#include "building_industrial/S7Texts.h"
#include "building_industrial/UBACnetAccess.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "building_industrial/UBACnet_EDE_File.h"
#include "building_industrial/UBACnet_Eng_Unit.h"
#include "building_industrial/UEtherNetIP_EDS.h"
#include "building_industrial/UEtherNetIP_Master_Access.h"
#include "building_industrial/UKNXAccess.h"
#include "building_industrial/UImportEDEFile.h"
#include "building_industrial/UProfibus_GSD.h"
#include "building_industrial/UProfinetFileName.h"
#include "building_industrial/UProfinetXML.h"
#include "building_industrial/US7_Protocol_Set_Access.h"
#include "energy_it/OpcUaAddServerTexts.h"
#include "energy_it/OpcUaClientTexts.h"
#include "energy_it/OpcUaScanTexts.h"
#include "energy_it/OpcUaServerTexts.h"
#include "energy_it/SnmpManagerTexts.h"
#include "energy_it/SnmpTrapTexts.h"
#include "energy_it/IEC61850VariablesLayout.h"
#include "energy_it/UIEC61850_Variables.h"
#include "energy_it/UIEC61850_VariablesTexts.h"
#include "energy_it/MQTTSetTopicLayout.h"
#include "energy_it/UIEC_61850_Access.h"
#include "energy_it/UMQTT_Set_Topic.h"
#include "energy_it/UIEC_61850_AccessTexts.h"
#include "energy_it/UTLS_Server_Known_Cert.h"
#include "energy_it/UTopicTemplate.h"
#include "energy_it/UMQTT_Set_TopicTexts.h"
#include "energy_it/UTLS_Server_Known_CertTexts.h"
#include "energy_it/UTopicTemplateTexts.h"
#include "fieldbus/UEds.h"
#include "energy_it/UCreate_MIB_File.h"
#include "energy_it/SnmpManagerLayout.h"
#include "energy_it/SnmpTrapLayout.h"
#include "energy_it/USNMPManagerAccess.h"
#include "energy_it/USNMP_Trap_Access.h"
#include "energy_it/UOPC_UA_Add_Server.h"
#include "energy_it/UOPC_UA_Client_Access.h"
#include "energy_it/UOPC_UA_Scan_Server.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "energy_it/OpcUaServerLayout.h"
#include "fieldbus/DMXDefValLayout.h"
#include "fieldbus/DMXTexts.h"
#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/ModbusMasterTexts.h"
#include "fieldbus/PgnTables.h"
#include "fieldbus/PgnTexts.h"
#include "fieldbus/UDMXDefVal.h"
#include "fieldbus/UReceiveJ1939.h"
#include "fieldbus/UReceiveNMEA.h"
#include "fieldbus/UTransmitJ1939.h"
#include "fieldbus/UTransmitNMEA.h"
#include "fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "fieldbus/USetAccess.h"
#include "fieldbus/CANopenLayouts.h"
#include "fieldbus/CANopenTexts.h"
#include "fieldbus/USet_PDO_Access.h"
#include "fieldbus/USet_SDO_Client_Access.h"
#include "fieldbus/USet_SDO_Server_Access.h"
#include "fieldbus/CANFrameLayouts.h"
#include "fieldbus/CANFrameTexts.h"
#include "fieldbus/DeviceNetLayouts.h"
#include "fieldbus/DeviceNetTexts.h"
#include "fieldbus/UDNet.h"
#include "fieldbus/UDefOffset.h"
#include "fieldbus/UReceiveCAN.h"
#include "fieldbus/UTransmitCAN.h"
#include "gateway/BootTexts.h"
#include "gateway/GatewaySteps.h"
#include "gateway/LoRaWANTexts.h"
#include "gateway/ParGenTexts.h"
#include "gateway/UBoot.h"
#include "gateway/ULoRa_Set_Access.h"
#include "gateway/UParGen.h"
#include "gateway/UpdateDevice.h"
#include "mbus/MeterBusTexts.h"
#include "mbus/NetworkTexts.h"
#include "mbus/ScanTexts.h"
#include "mbus/UInsertKeyWireless.h"
#include "mbus/UMeter_Bus.h"
#include "mbus/UModbusStartAdd_SD.h"
#include "mbus/UNewIDNode.h"
#include "mbus/UScanDecode.h"
#include "mbus/UScanModbusStart.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace {

// Creation order: the windows of the other protocols would follow FLoRa_Set_Access.
const TCreateWindow Windows_In_Creation_Order[] = {
    &Create_Window<FVelmariceFirmWare>,
    &Create_Window<FNew_Project>,
    &Create_Window<FOpenConf>,
    &Create_Window<FAbout>,
    &Create_Window<FSoftOptions>,
    &Create_Window<FParGen>,
    &Create_Window<FBoot>,
    &Create_Window<FLoRa_Set_Access>,
    &Create_Window<FMeter_Bus>,
    &Create_Window<FNewIDNode>,
    &Create_Window<FScanDecode>,
    &Create_Window<FInsertKeyWireless>,
    &Create_Window<FScanModbusStart>,
    &Create_Window<FModbusStartAdd_SD>,
    &Create_Window<FSetAccess>,
    &Create_Window<FModbus_TCP_Master_Set_Access>,
    &Create_Window<FReceiveCAN>,
    &Create_Window<FTransmitCAN>,
    &Create_Window<FSet_PDO_Access>,
    &Create_Window<FSet_SDO_Client_Access>,
    &Create_Window<FSet_SDO_Server_Access>,
    &Create_Window<FDNet>,
    &Create_Window<FDefOffset>,
    &Create_Window<FDMXDefVal>,
    &Create_Window<FReceiveJ1939>,
    &Create_Window<FTransmitJ1939>,
    &Create_Window<FReceiveNMEA>,
    &Create_Window<FTransmitNMEA>,
    &Create_Window<FBACnetAccess>,
    &Create_Window<FImportEDEFile>,
    &Create_Window<FBACnet_Eng_Unit>,
    &Create_Window<FBACnetSlaveSetAccess>,
    &Create_Window<FEtherNEtIP_EDS>,
    &Create_Window<FEtherNetIP_Master_Access>,
    &Create_Window<FKNXAccess>,
    &Create_Window<FProfinetFileName>,
    &Create_Window<FIEC_61850_Access>,
    &Create_Window<FIEC61850_Variables>,
    &Create_Window<FTLS_Server_Known_Cert>,
    &Create_Window<FMQTT_Set_Topic>,
    &Create_Window<FTopicTemplate>,
    &Create_Window<FOPC_UA_Client_Access>,
    &Create_Window<FOPC_UA_Add_Server>,
    &Create_Window<FOPC_UA_Scan_Server>,
    &Create_Window<FS7_Protocol_Set_Access>,
    &Create_Window<FOPC_UA_Server_Access>,
    &Create_Window<FSNMPManagerAccess>,
    &Create_Window<FSNMP_Trap_Access>,
};

// Language order: the windows of the other protocols would follow FLoRa_Set_Access;
// About and the small entry windows of the M-Bus scan keep their texts.
const TSetLangOfWindow Windows_In_Language_Order[] = {
    &Set_Lang_Of<FNew_Project>, &Set_Lang_Of<FOpenConf>,  &Set_Lang_Of<FSoftOptions>,
    &Set_Lang_Of<FBoot>,        &Set_Lang_Of<FParGen>,    &Set_Lang_Of<FLoRa_Set_Access>,
    &Set_Lang_Of<FMeter_Bus>,   &Set_Lang_Of<FNewIDNode>, &Set_Lang_Of<FSetAccess>,
    &Set_Lang_Of<FModbus_TCP_Master_Set_Access>,
    &Set_Lang_Of<FSet_PDO_Access>, &Set_Lang_Of<FSet_SDO_Client_Access>, &Set_Lang_Of<FSet_SDO_Server_Access>,
    &Set_Lang_Of<FDMXDefVal>,
    &Set_Lang_Of<FReceiveCAN>, &Set_Lang_Of<FTransmitCAN>, &Set_Lang_Of<FDNet>, &Set_Lang_Of<FDefOffset>,
    &Set_Lang_Of<FReceiveJ1939>,
    &Set_Lang_Of<FTransmitJ1939>,
    &Set_Lang_Of<FReceiveNMEA>,
    &Set_Lang_Of<FTransmitNMEA>,
    &Set_Lang_Of<FBACnetAccess>,
    &Set_Lang_Of<FImportEDEFile>,
    &Set_Lang_Of<FBACnet_Eng_Unit>,
    &Set_Lang_Of<FEtherNetIP_Master_Access>,
    &Set_Lang_Of<FBACnetSlaveSetAccess>,
    &Set_Lang_Of<FEtherNEtIP_EDS>,
    &Set_Lang_Of<FKNXAccess>,
    &Set_Lang_Of<FProfinetFileName>,
    &Set_Lang_Of<FIEC_61850_Access>, &Set_Lang_Of<FIEC61850_Variables>, &Set_Lang_Of<FTLS_Server_Known_Cert>,
    &Set_Lang_Of<FMQTT_Set_Topic>, &Set_Lang_Of<FTopicTemplate>,
    &Set_Lang_Of<FOPC_UA_Client_Access>, &Set_Lang_Of<FOPC_UA_Add_Server>, &Set_Lang_Of<FOPC_UA_Scan_Server>,
    &Set_Lang_Of<FS7_Protocol_Set_Access>,
    &Set_Lang_Of<FOPC_UA_Server_Access>, &Set_Lang_Of<FSNMPManagerAccess>, &Set_Lang_Of<FSNMP_Trap_Access>,
};

// The table editors' file layouts, one line per file.
const TTableLayout* const Table_Layouts[] = {
    &ModbusM_SetAccess_Layout,
    &ModbusTCPM_SetAccess_Layout,
    &DMX_Default_Values_Layout,
    &J1939_Rec_Frames_Layout,
    &J1939_Send_Frames_Layout,
    &NMEA_Rec_Frames_Layout,
    &NMEA_Send_Frames_Layout,
    &PDO_CANopen_Layout,
    &SDO_Client_CANopen_Layout,
    &SDO_Server_CANopen_Layout,
    &EtherNetIP_Master_Rules_Layout,
    &KNX_SetAccess_Layout,
    &S7_Protocol_Layout,
    &IEC61850_Variables_Layout,
    &MQTT_Set_Topic_Layout,
    &OPC_UA_Server_Layout,
    &SNMP_Manager_Layout,
    &SNMP_Trap_Layout,
    &BACnet_Master_Access_Layout,
    &BACnet_Slave_SetAccess_Layout,
    &CAN_Rec_Frames_Layout,
    &CAN_Send_Frames_Layout,
    &DNETM_Net_Layout,
};

// The other models' steps come with their windows and their buttons never show in this build.
const TStepAction Steps[] = {
    {"Btn_Prm_Gen", [] { Set_Communication(); }},
    {"Btn_LoRaWAN_Access", [] { Set_LoRaWAN_Access(); }},
    {"Btn_CreateBin", [] { Update_Device(); }},
    {"Btn_IEC61850_Client",
     [] {
       // Each window step tests its global pointer first, so a press while that window does not
       // exist shows nothing instead of dereferencing null. The string on the left names the
       // button this action belongs to.
       if (FIEC_61850_Access) FIEC_61850_Access->ShowModal();
     }},
    {"Btn_IEC61850_Access",
     [] {
       // Button and window names do not pair up one to one: Btn_IEC61850_Access opens
       // FIEC61850_Variables, while Btn_IEC61850_Client above opens FIEC_61850_Access.
       if (FIEC61850_Variables) FIEC61850_Variables->ShowModal();
     }},
    {"Btn_MQTT_Set_Topic",
     [] {
       // FMQTT_Set_Topic is opened from this button only; FTopicTemplate, created and given its
       // language beside it, has no step of its own in this table.
       if (FMQTT_Set_Topic) FMQTT_Set_Topic->ShowModal();
     }},
    {"Btn_TLS_List_Certificates",
     [] {
       // FTLS_Server_Known_Cert is created and takes its language like the others, yet it has no
       // entry in Table_Layouts.
       if (FTLS_Server_Known_Cert) FTLS_Server_Known_Cert->ShowModal();
     }},
    {"Btn_BACnet_SetAccess",
     [] {
       // BACnet has two steps: this one shows the access window, while Btn_BACnet_EDE_File below
       // calls a free function. FImportEDEFile, FBACnet_Eng_Unit and FBACnetSlaveSetAccess are
       // created and translated but have no button here.
       if (FBACnetAccess) FBACnetAccess->ShowModal();
     }},
    {"Btn_BACnet_EDE_File", [] { BACnet_EDE_File(); }},
    {"Btn_SNMP_MIB", [] { Create_MIB_File(); }},
    {"Btn_PROFIBUS_GSD", [] { Create_GSD_File(); }},
    {"Btn_KNX_Access",
     [] {
       // The steps that call a free function (BACnet_EDE_File, Create_MIB_File, Create_GSD_File,
       // PROFINET_XML, Update_Device, Build_EDS_File) have no guard in this table; only the window
       // steps test a pointer.
       if (FKNXAccess) FKNXAccess->ShowModal();
     }},
    {"Btn_EtherNetIP_Access",
     [] {
       // FEtherNEtIP_EDS, spelled with the capital E it is declared with, is created and
       // translated but opened by no step; only the master access window has a button.
       if (FEtherNetIP_Master_Access) FEtherNetIP_Master_Access->ShowModal();
     }},
    {"Btn_S7_Protocol_Access",
     [] {
       // FS7_Protocol_Set_Access is the one S7 window; it appears in both window lists, and
       // S7_Protocol_Layout is among the table layouts.
       if (FS7_Protocol_Set_Access) FS7_Protocol_Set_Access->ShowModal();
     }},
    {"Btn_PROFINET_XML", [] { PROFINET_XML(); }},
    {"Btn_SNMP_Manager_Access",
     [] {
       // The SNMP entries are split: manager access and trap show windows, while Btn_SNMP_MIB
       // builds its file through Create_MIB_File.
       if (FSNMPManagerAccess) FSNMPManagerAccess->ShowModal();
     }},
    {"Btn_OPC_UA_Server_Access",
     [] {
       // The OPC UA server access window has a button here; its layout is OPC_UA_Server_Layout in
       // Table_Layouts.
       if (FOPC_UA_Server_Access) FOPC_UA_Server_Access->ShowModal();
     }},
    {"Btn_SNMP_Trap",
     [] {
       if (FSNMP_Trap_Access) FSNMP_Trap_Access->ShowModal();
     }},
    {"Btn_OPC_UA_Client_Access",
     [] {
       // Of the four OPC UA windows only client access and server access have buttons;
       // FOPC_UA_Add_Server and FOPC_UA_Scan_Server are created and translated with no step here.
       if (FOPC_UA_Client_Access) FOPC_UA_Client_Access->ShowModal();
     }},
    {"Btn_MBus",
     [] {
       // Btn_MBus shows FMeter_Bus directly, without the existing-file question that
       // Btn_ScanDecode asks before its window.
       if (FMeter_Bus) FMeter_Bus->ShowModal();
     }},
    {"Btn_Modbus_Set_Access",
     [] {
       // Btn_Modbus_Set_Access opens the TCP master window, not FSetAccess; FSetAccess is created
       // and has its texts but no step in this table.
       if (FModbus_TCP_Master_Set_Access) FModbus_TCP_Master_Set_Access->ShowModal();
     }},
    {"Btn_DMX_Default",
     [] {
       if (FDMXDefVal) FDMXDefVal->ShowModal();
     }},
    {"Btn_ScanDecode",
     [] {
       // Returning here when FScanDecode is null also skips the question below, so no dialog asks
       // about a window that cannot open.
       if (!FScanDecode) return;
       // The question is asked only when the M-Bus file already exists. Any answer but Yes returns
       // before the window's fields are touched or the window opens. With no file, the window
       // opens with no question.
       if (FileExists(FileName_M_Bus) && MessageDlg(Lang_Text(35), mtWarning, mbYes | mbNo) != mrYes) return;
       // The three fields are filled on every press, before ShowModal, so the window opens with
       // the device code, file name and form type current at this press, not those of an earlier
       // one.
       FScanDecode->XML_Code_Dev = Get_XML_Code_Dev();
       FScanDecode->FileName_MBus = FileName_M_Bus;
       FScanDecode->Form_Type = Get_ScanDecode_Form_Type();
       FScanDecode->ShowModal();
     }},
    {"Btn_CANopen_EDS", [] { Build_EDS_File(); }},
    {"Btn_PDO_CANopen",
     [] {
       // The three CANopen table windows each have a step, while Btn_CANopen_EDS above builds a
       // file through Build_EDS_File.
       if (FSet_PDO_Access) FSet_PDO_Access->ShowModal();
     }},
    {"Btn_SDO_Client_CANopen",
     [] {
       if (FSet_SDO_Client_Access) FSet_SDO_Client_Access->ShowModal();
     }},
    {"Btn_SDO_Server_CANopen",
     [] {
       if (FSet_SDO_Server_Access) FSet_SDO_Server_Access->ShowModal();
     }},
    {"Btn_CAN_Rec_Frame",
     [] {
       // The CAN receive and send frame windows have steps, while the J1939 and NMEA receive and
       // transmit windows, created and translated above, have none in this table.
       if (FReceiveCAN) FReceiveCAN->ShowModal();
     }},
    {"Btn_CAN_Send_Frame",
     [] {
       if (FTransmitCAN) FTransmitCAN->ShowModal();
     }},
    {"Btn_DNet_Net",
     [] {
       // DeviceNet has two windows, network and offset, each shown by its own button;
       // DNETM_Net_Layout is among the table layouts.
       if (FDNet) FDNet->ShowModal();
     }},
    {"Btn_DNet_Offset",
     [] {
       if (FDefOffset) FDefOffset->ShowModal();
     }},
};

} // namespace

// The function-local statics are built once, on the first call, and C++11 makes that
// initialization thread-safe. Every call returns the same object, so the reference stays valid to
// the end of the program.
const TComposition& Velmaric_Composition() {
  // One line per window's block; a later block wins where two name the same number.
  static const TTextBlock Texts[] = {
      MainWindowTexts(), NewProjectTexts(),   OpenConfTexts(),         SoftOptionsTexts(), ParGenTexts(),
      BootTexts(),       RowRoutineTexts(),   LoRaWANSetAccessTexts(), MBusNetworkTexts(), MBusScanTexts(),
      MBusEditorTexts(), BACnetAccessTexts(), ImportEDETexts(),        EngUnitTexts(),     BACnetSlaveTexts(),
      OpcUaClientTexts(), OpcUaAddServerTexts(), OpcUaScanTexts(), OpcUaServerTexts(),
      SnmpManagerTexts(), SnmpTrapTexts(),
      IEC61850AccessTexts(), IEC61850VariablesTexts(), TLSKnownCertTexts(), MQTTSetTopicTexts(),
      TopicTemplateTexts(),
      ProfinetFileNameTexts(),
      ProfibusGsdTexts(),
      EtherNetIPMasterTexts(),
      EtherNetIPEdsTexts(),
      KNXAccessTexts(),
      S7ProtocolTexts(),
      SetAccessTexts(),
      ModbusTCPMasterSetAccessTexts(),
      Set_PDO_Access_Texts(), Set_SDO_Client_Access_Texts(), Set_SDO_Server_Access_Texts(),
      DMXDefValTexts(),
      ReceiveCANTexts(), TransmitCANTexts(), DNetTexts(), DefOffsetTexts(),
      ReceiveJ1939Texts(),
      TransmitJ1939Texts(),
      ReceiveNMEATexts(),
      TransmitNMEATexts(),
  };
  // Composition refers to the five tables. The four at namespace scope and Texts are all static,
  // so each outlives the composition built from them.
  static const TComposition Composition{Windows_In_Creation_Order, Windows_In_Language_Order, Texts, Steps,
                                        Table_Layouts};
  return Composition;
}
