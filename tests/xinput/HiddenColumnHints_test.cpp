// Hints of tables with a hidden column under a person's mouse: the mouse resting on a cell of a
// column that stands behind a hidden one shows that column's own hint, as it does with the column
// shown. Every window that hides a column and hints its cells. By the test driver and through the
// X server.
#include "ProgramBothWays.h"

#include "app/TableEditor.h"
#include "building_industrial/BACnetClientChecks.h"
#include "building_industrial/UBACnetAccess.h"
#include "energy_it/UMQTT_Set_Topic.h"
#include "fieldbus/UModbus_TCP_Master_Set_Access.h"
#include "fieldbus/USetAccess.h"
#include "gateway/ULoRa_Set_Access.h"
#include "grid/ProCGrid.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// A window's table, brought to the front.
struct TTable {
  TForm* Form = nullptr;
  TProColumnGrid* Grid = nullptr;
  std::function<void()> To_Front;
};

TTable Rule_Editor(bool uplink) {
  auto* f = NewForm<TFLoRa_Set_Access>(nullptr);
  return {f, uplink ? f->ACG_LoRa_Uplink : f->ACG_LoRa_Downlink,
          [f, uplink] { f->PC_LoRa->SetActivePage(uplink ? f->TS_LoRa_Uplink : f->TS_LoRa_Downlink); }};
}

template <class T> TTable Table_Editor(int g) {
  TTableEditorForm* f = NewForm<T>(nullptr);
  return {f, f->Grid(g), [f, g] {
            if (f->Page_Control) f->Page_Control->SetActivePage(f->Sheet(g));
          }};
}

constexpr int Last_Column = -1;
constexpr const char* FPort_Variable = "<Par_Gen><LoRa_FPort>Variable</LoRa_FPort></Par_Gen>";

struct THintRow {
  const char* Name;
  const char* ParGen; // the configuration's ParGen.xml; nullptr: none
  TTable (*Make)();
  int Col; // real column; Last_Column: the table's last
  int Row;
  const char* Hint;
  // The cells the hint is made of, put in after the window shows.
  void (*Fill)(TProColumnGrid& grid) = nullptr;
};

// The rule editor's FPort column is hidden with Port Field "Fixed" (no ParGen.xml says otherwise)
// and shown with "Variable"; the Modbus masters keep their Topic column hidden, the MQTT topics a
// run of columns before their Mnemonic. The BACnet client hides its Address column unless its
// type is 0 or 1, and hints the bytes of a row's object and property in its Num. Byte cell.
const THintRow Rows[] = {
    {"RuleEditorUplinkFPortHidden", nullptr, [] { return Rule_Editor(true); }, Last_Column, 0,
     "Insert a description of the LoRaWAN Uplink Rule"},
    {"RuleEditorDownlinkFPortHidden", nullptr, [] { return Rule_Editor(false); }, Last_Column, 0,
     "Insert a description of the LoRaWAN Downlink Rule"},
    {"RuleEditorUplinkFPortShown", FPort_Variable, [] { return Rule_Editor(true); }, Last_Column, 0,
     "Insert a description of the LoRaWAN Uplink Rule"},
    {"RuleEditorDownlinkFPortShown", FPort_Variable, [] { return Rule_Editor(false); }, Last_Column, 0,
     "Insert a description of the LoRaWAN Downlink Rule"},
    {"RuleEditorUplinkFPortHeader", FPort_Variable, [] { return Rule_Editor(true); }, 8, 0,
     "Port Field (1-223)"},
    {"RuleEditorDownlinkFPortHeader", FPort_Variable, [] { return Rule_Editor(false); }, LoRa_Down_Col_FPort,
     0, "Port Field (1-223)"},
    {"ModbusRtuMasterMnemonic", nullptr, [] { return Table_Editor<TFSetAccess>(0); }, Last_Column, 0,
     "Insert the Description of Modbus Rule"},
    {"ModbusTcpMasterMnemonic", nullptr, [] { return Table_Editor<TFModbus_TCP_Master_Set_Access>(0); },
     Last_Column, 0, "Insert the Description of Modbus Rule"},
    {"MqttPublishMnemonic", nullptr, [] { return Table_Editor<TFMQTT_Set_Topic>(0); }, Last_Column, 0,
     "Mnemonic (description) of the Topic"},
    {"MqttSubscribeMnemonic", nullptr, [] { return Table_Editor<TFMQTT_Set_Topic>(1); }, Last_Column, 0,
     "Mnemonic (description) of the Topic"},
    {"BACnetClientBytesAddressHidden", "<Par_Gen><BACnet_Master_Type>2</BACnet_Master_Type></Par_Gen>",
     [] { return Table_Editor<TFBACnetAccess>(0); }, BACnetRead::NByte, 2, "1",
     [](TProColumnGrid& grid) {
       grid.SetCells(BACnetRead::Object_Type, 2, "Binary Input");
       grid.SetCells(BACnetRead::Property, 2, "Present Value (85)");
     }},
};

std::string HintRowName(THintRow row) {
  return row.Name;
}
void PrintTo(const THintRow& row, std::ostream* os) {
  *os << row.Name;
}

using HiddenColumnHints = TProgramRowsTest<THintRow>;

TEST_P(HiddenColumnHints, ACellBehindAHiddenColumnShowsItsOwnHint) {
  if (Row().ParGen) Dir.Write("ParGen.xml", Row().ParGen);
  const TTable t = Row().Make();
  TOwned<TForm> owned(t.Form);
  t.Form->Show();
  Hands.Active(*t.Form);
  t.To_Front();
  Application->ProcessMessages();
  if (Row().Fill) Row().Fill(*t.Grid);
  TProColumnGrid& grid = *t.Grid;
  const int col = Row().Col == Last_Column ? grid.ColCount() + grid.NumHiddenColumns() - 1 : Row().Col;
  ASSERT_FALSE(grid.IsHiddenColumn(col));
  const TRect cell = grid.CellRect(grid.RealToDisplCol(col), Row().Row);
  ASSERT_FALSE(cell.IsEmpty()) << "the cell is in view";
  EXPECT_EQ(Hands.RestAt(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2}), Row().Hint);
}

INSTANTIATE_TEST_SUITE_P(BothWays, HiddenColumnHints,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Rows)),
                         TRowAndWayNames<THintRow>{HintRowName});

} // namespace
