/*
 * Declares the SNMP manager's request table as constant data. Column builders fill TTableColumn
 * records, and Columns lists them in grid order. Grids puts them into a single grid of
 * SNMP_Manager_Rows rows, and SNMP_Manager_Layout ties that grid to SNMP_Manager.xml. The columns
 * are banded by color: enable, agent, triggers, placement, security, then the mnemonic.
 */
#include "energy_it/SnmpManagerLayout.h"

#include "energy_it/SnmpManagerTexts.h"

namespace {

// Colors of the column bands; Trigger_Color also marks every Flag column.
constexpr TColor Enable_Color = RGB(0xFF, 0xD8, 0xB0);
constexpr TColor Agent_Color = RGB(0xE0, 0xFA, 0xFE);
constexpr TColor Trigger_Color = RGB(0xA8, 0xFF, 0xA8);
constexpr TColor Place_Color = RGB(0xFC, 0xD6, 0xF4);
constexpr TColor Security_Color = RGB(0xFF, 0xFF, 0xA8);

constexpr std::string_view Versions[] = {"1", "2", "3"};
constexpr std::string_view Communities[] = {"public", "private"};
constexpr std::string_view Types[] = {"String", "Int"};
constexpr std::string_view Modes[] = {"Get", "Set", "Trap"};
constexpr std::string_view Conversions[] = {"None", "Float", "Float * 10", "Float * 100"};
constexpr std::string_view Levels[] = {"NoAuth NoPriv", "Auth NoPriv", "Auth Priv"};
constexpr std::string_view Auth_Modes[] = {"MD5", "SHA"};
constexpr std::string_view Priv_Modes[] = {"DES", "AES"};

// A text column that stays empty when a row lacks its attribute, with an optional value check.
constexpr TTableColumn Plain(int header, int hint, int width, TColor color, std::string_view attribute,
                             TColumnCheck check = {}) {
  return {.Header = header,
          .Hint = hint,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Check = check};
}
// A combo column over fixed items. The editor defaults to edComboList, and Community_String
// overrides it with edComboEdit.
constexpr TTableColumn List(int header, int hint, int width, TColor color, std::string_view attribute,
                            std::span<const std::string_view> items, TEditorType editor = edComboList) {
  return {.Header = header,
          .Hint = hint,
          .Editor = editor,
          .Width = width,
          .Color = color,
          .Attribute = attribute,
          .Missing = TMissingValue::Empty,
          .Combo_Fixed = items};
}
// Check boxes that read "N" when a row lacks them.
constexpr TTableColumn Flag(int header, int hint, std::string_view attribute) {
  return {.Header = header,
          .Hint = hint,
          .Editor = edDataCheckBox,
          .Width = 60,
          .Color = Trigger_Color,
          .Alignment = taCenter,
          .Attribute = attribute,
          .Missing = TMissingValue::Default,
          .Default = "N"};
}

// Entry order must follow TSNMPManagerColumn. The row-number column is entry 0, so smEnable (1) is
// the Enable entry, smConversion (14) is ConvertFrom and smMnemonic (22) is the last entry;
// inserting an entry shifts every later one. A row without Enable reads Y, and one without
// ConvertFrom reads None. Position offers 0 to 1439, and Number_Bytes is checked against 0 to 1024
// with Txt_SNMP_Manager_Num_Bytes as its text.
constexpr TTableColumn Columns[] = {
    {.Header = 6108, .Width = 40, .Reset = TResetValue::RowNumber},
    {.Header = 6109,
     .Hint = 6123,
     .Editor = edDataCheckBox,
     .Width = 50,
     .Color = Enable_Color,
     .Alignment = taCenter,
     .Attribute = "Enable",
     .Missing = TMissingValue::Default,
     .Default = "Y",
     .Reset = TResetValue::Yes},
    Plain(6110, 6124, 110, Agent_Color, "IP_Address"),
    List(6111, 6125, 55, Agent_Color, "Version", Versions),
    List(6112, 6126, 110, Agent_Color, "Community_String", Communities, edComboEdit),
    Plain(6113, 6127, 180, Agent_Color, "OID"),
    List(6114, 6128, 60, Agent_Color, "Type", Types),
    List(6115, 6129, 60, Agent_Color, "Mode", Modes),
    Flag(6116, 6130, "On_Change"),
    Flag(6117, 6131, "On_Command"),
    Flag(6118, 6132, "On_Timer"),
    Plain(6119, 6133, 80, Trigger_Color, "Time"),
    {.Header = 6120,
     .Hint = 6134,
     .Editor = edComboList,
     .Width = 70,
     .Color = Place_Color,
     .Attribute = "Position",
     .Missing = TMissingValue::Empty,
     .Combo_Range = {{}, 0, 1439}},
    Plain(6121, 6135, 75, Place_Color, "Number_Bytes", Int_Range(0, 1024, Txt_SNMP_Manager_Num_Bytes)),
    {.Header = 6154,
     .Hint = 6155,
     .Editor = edComboList,
     .Width = 90,
     .Color = Place_Color,
     .Attribute = "ConvertFrom",
     .Missing = TMissingValue::Default,
     .Default = "None",
     .Combo_Fixed = Conversions},
    Flag(6160, 6161, "Cancel"),
    Plain(6162, 6168, 90, Security_Color, "User"),
    Plain(6163, 6169, 90, Security_Color, "Auth_Pass"),
    Plain(6164, 6170, 90, Security_Color, "Priv_Pass"),
    List(6165, 6171, 110, Security_Color, "Security_Level", Levels),
    List(6166, 6172, 70, Security_Color, "Auth_Mode", Auth_Modes),
    List(6167, 6173, 70, Security_Color, "Priv_Mode", Priv_Modes),
    Plain(6122, 6136, 200, clWindow, "Mnemonic"),
};

// The single grid keys on smIP_Address and reads its enable from smEnable, and its row and delete
// texts come from SnmpManagerTexts. Unlike the trap grids, it names no page or section.
constexpr TTableGrid Grids[] = {{.Name = "ACG_SNMP",
                                 .Columns = Columns,
                                 .Rows = SNMP_Manager_Rows,
                                 .Key_Column = smIP_Address,
                                 .Key_Stop = TKeyStop::Blank,
                                 .Enable_Column = smEnable,
                                 .Enable_Test = TEnableTest::Trimmed_Y,
                                 .Row_Prefix = Txt_SNMP_Manager_Error_Row,
                                 .Delete_Question = Txt_SNMP_Manager_Delete_Row}};

} // namespace

const TTableLayout SNMP_Manager_Layout{
    .Name = "SNMP_Manager.xml", .Root = "SNMP_Manager_Access", .Version = "1.000", .Grids = Grids};
