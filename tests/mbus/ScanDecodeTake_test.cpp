// The Scan & Decode window keeps the item a person takes from an open list, although the lists'
// change handler lays the whole panel out anew (hiding every control, the open box too): the baud
// rate, the parity and the scan-by lists in the wired face and the scan method in the choice face,
// each taken by every keeping road. The box shows the item taken, its change is told once, and the
// scan and the saved network hold it.
#include "ScanDecodeFixture.h"
#include "mbus/GatewayProtocol.h"
#include "platform/Files.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class TList { Baud, Parity, Scan_By, Scan_Method };
// The keys that leave the open list on the item it reached; the last is seven moves, then Enter.
enum class TRoad { Enter, Tab, F4, AltUp, AltDown, SevenMoves };

struct TTakeRow {
  TList List;
  TRoad Road;
};

std::string TakeRowName(const ::testing::TestParamInfo<TTakeRow>& info) {
  constexpr const char* lists[] = {"Baud", "Parity", "ScanBy", "ScanMethod"};
  constexpr const char* roads[] = {"Enter", "Tab", "F4", "AltUp", "AltDown", "SevenMoves"};
  return std::string(lists[static_cast<int>(info.param.List)]) + "_" +
         roads[static_cast<int>(info.param.Road)];
}

class ScanDecodeTake : public TScanDecodeTest, public ::testing::WithParamInterface<TTakeRow> {
protected:
  TComboBox& Box() {
    switch (GetParam().List) {
    case TList::Baud:
      return *Form->CB_MBus_Baud;
    case TList::Parity:
      return *Form->CB_MBus_Parity;
    case TList::Scan_By:
      return *Form->CB_ScanBy;
    case TList::Scan_Method:
      break;
    }
    return *Form->CB_ScanMethod;
  }
  void Key(std::uint16_t vk, TShiftState shift = 0) {
    Headless::KeyDown(*Form, vk, shift);
    Headless::KeyUp(*Form, vk, shift);
  }
  // The list opened by F4 and moved one item down from `start` (2400 to 4800, EVEN to ODD, Primary
  // to Secondary Address, M-Bus Wired to Wireless), or moved about the list first and then down to
  // the same item, then left by the road.
  void Take(int start) {
    Key(VK_F4);
    ASSERT_TRUE(Box().DroppedDown());
    if (GetParam().Road == TRoad::SevenMoves) {
      for (std::uint16_t vk : {VK_END, VK_UP, VK_NEXT, VK_PRIOR, VK_END, VK_HOME})
        Key(vk);
      for (int i = 0; i < start + 1; ++i)
        Key(VK_DOWN);
    } else {
      Key(VK_DOWN);
    }
    switch (GetParam().Road) {
    case TRoad::Enter:
    case TRoad::SevenMoves:
      Key(VK_RETURN);
      break;
    case TRoad::Tab:
      Key(VK_TAB);
      break;
    case TRoad::F4:
      Key(VK_F4);
      break;
    case TRoad::AltUp:
      Key(VK_UP, ssAlt);
      break;
    case TRoad::AltDown:
      Key(VK_DOWN, ssAlt);
      break;
    }
    Application->ProcessMessages();
  }
  // A scan on a line without meters, run to its end: the line set-up the gateway was sent.
  std::vector<std::uint8_t> Scanned_Line_Setup() {
    Gateway.SetScript(Line({}));
    Form->Btn_StartScan->Click();
    EXPECT_TRUE(Run_To_Face(3));
    const std::vector<TGatewayBytes> requests = Gateway.Requests();
    const TGatewayBytes setup = Build_Serial_Setup(2400, 1);
    const std::size_t head = setup.size() - 4;
    for (const TGatewayBytes& r : requests)
      if (r.size() == setup.size() && std::equal(setup.begin(), setup.begin() + head, r.begin())) return r;
    ADD_FAILURE() << "no line set-up was sent";
    return {};
  }
  // A finished scan of one meter saved as the device code writes it: the network file.
  std::string Saved_Network(int code) {
    TSlave_MBus s;
    s.Primary_Addresss = 5;
    s.Secondary_Addresss = "12345678";
    s.descManufacture = "ELS";
    s.List_Var = {TVariable_MBus{}};
    List_Slave_MBus().Locked([&](std::vector<TSlave_MBus>& slaves) { slaves = {s}; });
    Form->Form_Style(3);
    Form->Show_Slave_in_Tree();
    Form->XML_Code_Dev = code;
    TMessageResponder answers({mrOk});
    Form->Btn_SaveConf->Click();
    std::string file;
    EXPECT_TRUE(ReadFileBytes(FileName_M_Bus, file));
    return file;
  }
};

TEST_P(ScanDecodeTake, TheItemTakenStaysToldOnceAndTheScanHoldsIt) {
  const bool choice = GetParam().List == TList::Scan_Method;
  Open(choice ? 1 : 0);
  Application->ProcessMessages();
  TComboBox& box = Box();
  const int start = box.ItemIndex();
  int changes = 0;
  box.OnChange = [&, inner = box.OnChange](TObject* s) {
    ++changes;
    inner(s);
  };
  box.SetFocus();
  Take(start);
  EXPECT_FALSE(box.DroppedDown());
  EXPECT_EQ(box.ItemIndex(), start + 1) << "the item taken";
  EXPECT_EQ(changes, 1) << "told once";
  EXPECT_TRUE(box.Visible());
  switch (GetParam().List) {
  case TList::Baud:
    EXPECT_EQ(box.Text(), "4800");
    EXPECT_EQ(Scanned_Line_Setup(), Build_Serial_Setup(4800, 1));
    EXPECT_NE(Saved_Network(4).find("<Group Baudrate=\"4\" Parity=\"1\">"), std::string::npos);
    break;
  case TList::Parity:
    EXPECT_EQ(box.Text(), "ODD");
    EXPECT_EQ(Scanned_Line_Setup(), Build_Serial_Setup(2400, 2));
    EXPECT_NE(Saved_Network(4).find("<Group Baudrate=\"3\" Parity=\"2\">"), std::string::npos);
    break;
  case TList::Scan_By:
    EXPECT_EQ(box.Text(), "Secondary Address");
    EXPECT_NE(Saved_Network(0).find("Node_ID_Type=\"1\""), std::string::npos);
    break;
  case TList::Scan_Method:
    EXPECT_EQ(box.Text(), "M-Bus Wireless");
    EXPECT_TRUE(Form->Wireless_Method());
    EXPECT_TRUE(Form->CB_wMBus_Mode->Visible()) << "laid out for the wireless scan";
    EXPECT_FALSE(Form->CB_MBus_Baud->Visible());
    break;
  }
}

std::vector<TTakeRow> TakeRows() {
  std::vector<TTakeRow> rows;
  for (TList list : {TList::Baud, TList::Parity, TList::Scan_By, TList::Scan_Method})
    for (TRoad road : {TRoad::Enter, TRoad::Tab, TRoad::F4, TRoad::AltUp, TRoad::AltDown, TRoad::SevenMoves})
      rows.push_back({list, road});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Rows, ScanDecodeTake, ::testing::ValuesIn(TakeRows()), TakeRowName);

} // namespace
