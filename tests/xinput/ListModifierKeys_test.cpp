// Only F4 pressed alone keeps an open list's item. Alt+F4 and Ctrl+F4 with a list open drop it as
// Esc does and then act as with the list closed: Alt+F4 closes the window as its frame does, saving
// nothing, and Ctrl+F4 does no more. Set Communication's RF band and data rate, and the Update
// dialog's options. Alt+Up on a closed list opens it as Alt+Down does and chooses nothing: the BACnet
// units' group and Scan & Decode's baud rate. By the test driver and through the X server.
#include "LookedList.h"
#include "ProgramBothWays.h"

#include "building_industrial/UBACnet_Eng_Unit.h"
#include "gateway/ParGenFile.h"
#include "gateway/UBoot.h"
#include "gateway/UParGen.h"
#include "mbus/UScanDecode.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

// A window shown on its values with one of its lists in hand; what it keeps is what OK would
// write, or what the window remembers for its next showing.
class TKeyWindow {
public:
  virtual ~TKeyWindow() = default;
  virtual TForm& Form() = 0;
  virtual TComboBox& Box() = 0;
  virtual std::string Kept() = 0;
  void Open(TPerson& hands) {
    Form().Show();
    Shown();
    hands.Active(Form());
    Box().SetFocus();
    Application->ProcessMessages();
  }

protected:
  virtual void Shown() {}
};

// Set Communication at EU868, data rate 5 and its payload 222, scrolled to the band.
class TParGenWindow : public TKeyWindow {
public:
  explicit TParGenWindow(bool dataRate) : FDataRate(dataRate) {
    TParGen values = New_ParGen();
    values.LoRa_RF_Band = "EU868";
    values.LoRa_DataRate = "5 -\tLoRa: SF7/125kHz 5470 [bit/s]";
    values.LoRa_Payload_Size = "222";
    EXPECT_TRUE(Save_ParGen(FileName_ParGen, values));
    F.reset(NewForm<TFParGen>(nullptr));
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return FDataRate ? *F->CB_LoRa_DataRate : *F->CB_LoRa_RF_Band; }
  std::string Kept() override { return Bytes(FileName_ParGen); }
  void Shown() override { F->CPG->ScrollInView(&Box()); }
  bool FDataRate;
  TOwned<TFParGen> F;
};

// The Update dialog remembering its second option.
class TBootWindow : public TKeyWindow {
public:
  TBootWindow() {
    Last_Update_Option = 1;
    F.reset(NewForm<TFBoot>(nullptr));
    F->Form_Type = Boot_Form_Ethernet;
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_Update_Options; }
  std::string Kept() override { return std::to_string(Last_Update_Option); }
  TOwned<TFBoot> F;
};

// The BACnet units with group "Electrical" and its fourth unit.
class TUnitWindow : public TKeyWindow {
public:
  TUnitWindow() {
    F.reset(NewForm<TFBACnet_Eng_Unit>(nullptr));
    F->CB_Select_Type->SetItemIndex(3);
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_Select_Type; }
  std::string Kept() override { return F->CB_Select_Type->Text() + " / " + F->CB_Select_Unit->Text(); }
  void Shown() override { F->CB_Select_Unit->SetItemIndex(3); }
  TOwned<TFBACnet_Eng_Unit> F;
};

// Scan & Decode in its wired face, the baud rate at 2400.
class TScanWindow : public TKeyWindow {
public:
  TScanWindow() {
    F.reset(NewForm<TFScanDecode>(nullptr));
    F->Form_Type = 0;
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_MBus_Baud; }
  std::string Kept() override { return F->CB_MBus_Baud->Text(); }
  TOwned<TFScanDecode> F;
};

enum class TWindow { RF_Band, Data_Rate, Update_Options, Unit_Group, Scan_Baud };

std::unique_ptr<TKeyWindow> Make(TWindow window) {
  switch (window) {
  case TWindow::RF_Band:
    return std::make_unique<TParGenWindow>(false);
  case TWindow::Data_Rate:
    return std::make_unique<TParGenWindow>(true);
  case TWindow::Update_Options:
    return std::make_unique<TBootWindow>();
  case TWindow::Unit_Group:
    return std::make_unique<TUnitWindow>();
  case TWindow::Scan_Baud:
    return std::make_unique<TScanWindow>();
  }
  return nullptr;
}

std::string WindowName(TWindow window) {
  constexpr const char* names[] = {"RFBand", "DataRate", "UpdateOptions", "UnitGroup", "ScanBaud"};
  return names[static_cast<int>(window)];
}

// A row: the window, whether the list is opened (and moved) first, and the key pressed then.
struct TKeyRow {
  TWindow Window;
  bool ListOpen;
  std::uint16_t Key;
  TShiftState Shift;
};

std::string KeyRowName(TKeyRow row) {
  const std::string key =
      row.Key == VK_F4 ? (row.Shift == ssAlt ? "AltF4" : "CtrlF4") : (row.Key == VK_UP ? "AltUp" : "AltDown");
  return WindowName(row.Window) + (row.ListOpen ? "_Open_" : "_Closed_") + key;
}
void PrintTo(const TKeyRow& row, std::ostream* os) {
  *os << KeyRowName(row);
}

class ListModifierKeys : public TProgramRowsTest<TKeyRow> {
protected:
  void SetUp() override {
    TProgramRowsTest<TKeyRow>::SetUp();
    if (IsSkipped()) return;
    Window = Make(Row().Window);
    ASSERT_NE(Window, nullptr);
    Window->Open(Hands);
  }
  void TearDown() override {
    if (Window && Window->Box().DroppedDown()) Window->Box().SetDroppedDown(false);
    if (Window && Window->Form().Visible()) Window->Form().Hide();
    Window.reset();
    TProgramRowsTest<TKeyRow>::TearDown();
  }
  std::unique_ptr<TKeyWindow> Window;
};

// A window manager that takes Alt+F4 asks the window to close in its own time, after the key.
void AwaitHidden(TForm& form) {
  for (int i = 0; i < 500 && form.Visible(); ++i) {
    Application->ProcessMessages();
    if (form.Visible()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// F4 with Alt or Ctrl, the list open and moved or closed: nothing changes and nothing is told;
// Alt+F4 closes the window (under a window manager the manager takes the key of a window whose list
// is closed, and closes it so), Ctrl+F4 leaves it open.
TEST_P(ListModifierKeys, F4WithAModifierTakesNothing) {
  TKeyWindow& w = *Window;
  TForm& form = w.Form();
  TComboBox& box = w.Box();
  const std::vector<std::string> before = Fields(form);
  const std::string kept = w.Kept();
  const TChangeCount changes(box);
  if (Row().ListOpen) {
    EXPECT_TRUE(Hands.Key(form, VK_F4));
    ASSERT_TRUE(box.DroppedDown()) << "the list did not open";
    EXPECT_TRUE(Hands.Key(form, VK_DOWN));
  }
  EXPECT_TRUE(Hands.Key(form, Row().Key, Row().Shift));
  Application->ProcessMessages();
  EXPECT_FALSE(box.DroppedDown());
  EXPECT_EQ(changes.Count(), 0) << "nothing is taken";
  const bool closes = Row().Shift == ssAlt;
  if (closes) {
    AwaitHidden(form);
    EXPECT_FALSE(form.Visible()) << "Alt+F4 closes the window";
  } else {
    EXPECT_TRUE(form.Visible());
  }
  EXPECT_EQ(Changed(Fields(form), before), Unchanged) << "every field as it was";
  EXPECT_EQ(w.Kept(), kept) << "nothing saved or remembered";
}

// Alt+Up on a closed list opens it as Alt+Down does; nothing changes until a person takes an item.
class AltUpOnAClosedList : public ListModifierKeys {};

TEST_P(AltUpOnAClosedList, OpensItAsAltDownDoes) {
  TKeyWindow& w = *Window;
  TForm& form = w.Form();
  TComboBox& box = w.Box();
  const std::vector<std::string> before = Fields(form);
  const TChangeCount changes(box);
  EXPECT_TRUE(Hands.Key(form, Row().Key, Row().Shift));
  Application->ProcessMessages();
  EXPECT_TRUE(box.DroppedDown()) << "the list opens";
  EXPECT_EQ(changes.Count(), 0);
  EXPECT_EQ(Changed(Fields(form), before), Unchanged) << "opening changes nothing";
  EXPECT_TRUE(Hands.Key(form, VK_ESCAPE));
  Application->ProcessMessages();
  EXPECT_FALSE(box.DroppedDown());
  EXPECT_EQ(changes.Count(), 0);
  EXPECT_EQ(Changed(Fields(form), before), Unchanged) << "every field as it was";
}

std::vector<TKeyRow> F4Rows() {
  std::vector<TKeyRow> rows;
  for (TWindow window : {TWindow::RF_Band, TWindow::Data_Rate, TWindow::Update_Options})
    for (bool open : {true, false})
      for (TShiftState shift : {TShiftState(ssAlt), TShiftState(ssCtrl)})
        rows.push_back({window, open, VK_F4, shift});
  return rows;
}

std::vector<TKeyRow> AltUpRows() {
  std::vector<TKeyRow> rows;
  for (TWindow window : {TWindow::Unit_Group, TWindow::Scan_Baud, TWindow::RF_Band})
    for (std::uint16_t key : {VK_UP, VK_DOWN})
      rows.push_back({window, false, key, ssAlt});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(F4, ListModifierKeys,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(F4Rows())),
                         TRowAndWayNames<TKeyRow>{KeyRowName});
INSTANTIATE_TEST_SUITE_P(AltUp, AltUpOnAClosedList,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(AltUpRows())),
                         TRowAndWayNames<TKeyRow>{KeyRowName});

} // namespace
