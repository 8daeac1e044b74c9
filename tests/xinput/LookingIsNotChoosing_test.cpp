// Looking through an open list is not choosing it, in the boxes of the program's forms whose change
// handler sets other fields: Set Communication's RF band (the data-rate list and the payload), the
// M-Bus network editor's dimension (Convert in Float, the length) and type of data (the ASCII VIF),
// the BACnet engineering units' group (the unit list), the OPC UA server dialog's security type
// (the policy) and authentication (the rows it asks for), and Scan & Decode's options (each lays
// the window out anew). Each key that moves the open list's
// choice, left by Esc or by a press outside the list, leaves every field as it was, and what the
// window then keeps (the file OK writes, the unit Select hands back) is what it kept before; while
// the list is open nothing but the box may change. Each road that keeps the choice takes the item
// once, as the window's handler says. Seven looks and a keep fire the change events once. By the
// test driver and through the X server.
#include "LookedList.h"
#include "ProgramBothWays.h"

#include "building_industrial/UBACnet_Eng_Unit.h"
#include "energy_it/UOPC_UA_Add_Server.h"
#include "gateway/ParGenFile.h"
#include "gateway/UParGen.h"
#include "mbus/NetworkFile.h"
#include "mbus/UMeter_Bus.h"
#include "mbus/UScanDecode.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A window with a list whose change handler sets other fields; the box has the keyboard.
class TLookedWindow : public TListWindow {
public:
  virtual TComboBox& Box() = 0;
  TComboBox* List() override { return &Box(); }
  // What the window keeps once the person confirms.
  virtual std::string Kept(TPerson& hands) = 0;

protected:
  void Ready() override { Box().SetFocus(); }
};

// EU868 at data rate 5 and its payload 222: OK writes ParGen.xml.
class TBandWindow : public TLookedWindow {
public:
  TBandWindow() {
    TParGen values = New_ParGen();
    values.LoRa_RF_Band = "EU868";
    values.LoRa_DataRate = "5 -\tLoRa: SF7/125kHz 5470 [bit/s]";
    values.LoRa_Payload_Size = "222";
    EXPECT_TRUE(Save_ParGen(FileName_ParGen, values));
    Before = Bytes(FileName_ParGen);
    F.reset(NewForm<TFParGen>(nullptr));
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_LoRa_RF_Band; }
  TControl& Outside() override { return *F->P_Title; }
  void Shown() override { F->CPG->ScrollInView(F->CB_LoRa_RF_Band); }
  std::string Kept(TPerson& hands) override {
    Press(hands, *F->Btn_OK);
    return Bytes(FileName_ParGen);
  }
  TOwned<TFParGen> F;
};

// A variable of dimension "32" with Convert in Float ticked, chosen in the tree: MODIFY VARIABLE
// and OK write M_Bus.xml.
class TDimensionWindow : public TLookedWindow {
public:
  explicit TDimensionWindow(int type = 0) {
    TVariabile v;
    v.Type_Of_Data = type;
    v.Enable = true;
    v.Description = "Energy";
    v.PositionData = 100;
    v.Dimension = 2;
    v.Conv_Float = true;
    v.Position = 1;
    TNodo n;
    n.Enable = 1;
    n.MBus_Type = 1;
    n.Description = "Heat";
    n.Node_Pri = 5;
    n.Var_List = {v};
    EXPECT_TRUE(Write_MBus_Network(FileName_M_Bus, {n}));
    Before = Bytes(FileName_M_Bus);
    F.reset(NewForm<TFMeter_Bus>(nullptr));
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_Var_Dim; }
  TControl& Outside() override { return *F->P_Title; }
  void Shown() override {
    if (F->NODE_ORIG->Count() > 0 && F->NODE_ORIG->Item(0)->Count() > 0)
      F->TW->SetSelected(F->NODE_ORIG->Item(0)->Item(0));
    EXPECT_EQ(F->btn_Add_Var->Caption(), "MODIFY VARIABLE") << "the variable is chosen";
  }
  std::string Kept(TPerson& hands) override {
    Press(hands, *F->btn_Add_Var);
    Press(hands, *F->Btn_OK);
    return Bytes(FileName_M_Bus);
  }
  TOwned<TFMeter_Bus> F;
};

// Group "Electrical" and its fourth unit, amperes-per-square-meter (168): Select hands it back.
class TGroupWindow : public TLookedWindow {
public:
  TGroupWindow() {
    Before = "168";
    F.reset(NewForm<TFBACnet_Eng_Unit>(nullptr));
    F->CB_Select_Type->SetItemIndex(3);
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_Select_Type; }
  TControl& Outside() override { return *F->P_Title; }
  void Shown() override { F->CB_Select_Unit->SetItemIndex(3); }
  std::string Kept(TPerson& hands) override {
    Press(hands, *F->Btn_Select_Eng_Unit);
    return F->E_Selected_EU->Text();
  }
  TOwned<TFBACnet_Eng_Unit> F;
};

// A server modified: security "Sign", policy "Basic 256". OK hands both to the client table.
class TSecurityWindow : public TLookedWindow {
public:
  TSecurityWindow() {
    Before = "Sign / Basic 256";
    F.reset(NewForm<TFOPC_UA_Add_Server>(nullptr));
    F->FormType = OPC_UA_Form_Modify;
    F->E_Server_Add->SetText("opc.tcp://10.0.0.5:4840");
    F->CB_Sec_Type->SetItemIndex(1);
    F->CB_Sec_Policy->SetItemIndex(2);
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *F->CB_Sec_Type; }
  TControl& Outside() override { return *F->P_Title; }
  std::string Kept(TPerson& hands) override {
    Press(hands, *F->Btn_OK);
    EXPECT_EQ(F->ModalResult(), mrOk);
    return F->CB_Sec_Type->Text() + " / " + F->CB_Sec_Policy->Text();
  }
  TOwned<TFOPC_UA_Add_Server> F;
};

// The same server signed in by certificate: its authentication list shows the rows the kind asks
// for. OK hands the authentication back.
class TAuthWindow : public TSecurityWindow {
public:
  TAuthWindow() {
    Before = "Certificate";
    F->CB_Auth->SetItemIndex(2);
    F->RE_Certificate->SetText("-----BEGIN CERTIFICATE-----");
    F->RE_Priv_Key->SetText("-----BEGIN PRIVATE KEY-----");
  }
  TComboBox& Box() override { return *F->CB_Auth; }
  std::string Kept(TPerson& hands) override {
    TSecurityWindow::Kept(hands);
    return F->CB_Auth->Text();
  }
};

// The variable of the dimension rows, of type "Time Point": its type list decides the ASCII VIF
// edit and the time point's fields.
class TTypeOfDataWindow : public TDimensionWindow {
public:
  // The whole list shows at once, so that a click can name any row of it.
  TTypeOfDataWindow() : TDimensionWindow(Type_Of_Data_Time_Point) {
    F->CB_Var_ToD->SetDropDownCount(F->CB_Var_ToD->Items().Count());
  }
  TComboBox& Box() override { return *F->CB_Var_ToD; }
};

// The Scan & Decode window as the main window's scan button shows it (wired face, or the choice
// face with its scan method), one of its option lists in hand. Each list's change handler lays the
// whole panel out anew, hiding every control (the open box too) and showing those of the layout.
// What a scan would take from the options is what the window keeps.
class TScanWindow : public TLookedWindow {
public:
  // `start`: the item the list shows first, as a person picked it; -1 keeps the window's own.
  TScanWindow(TComboBox* TFScanDecode::*box, int formType, int start = -1) : FBox(box), FStart(start) {
    F.reset(NewForm<TFScanDecode>(nullptr));
    F->Form_Type = formType;
  }
  TForm& Form() override { return *F; }
  TComboBox& Box() override { return *(F.get()->*FBox); }
  TControl& Outside() override { return *F->P_Title; }
  void Shown() override {
    if (FStart >= 0) {
      Box().SetItemIndex(FStart);
      Box().OnChange(&Box());
    }
    Before = Options();
  }
  std::string Kept(TPerson&) override { return Options(); }
  std::string Options() const {
    return F->CB_ScanMethod->Text() + " / " + F->CB_ScanBy->Text() + " / " + F->CB_MBus_Baud->Text() + " / " +
           F->CB_MBus_Parity->Text();
  }
  TComboBox* TFScanDecode::*FBox;
  int FStart;
  TOwned<TFScanDecode> F;
};

enum class TWindow {
  RF_Band,
  Dimension,
  Unit_Group,
  Security,
  Authentication,
  Type_Of_Data,
  Scan_Baud,
  Scan_Parity,
  Scan_By,
  Scan_Method
};

std::unique_ptr<TLookedWindow> Make(TWindow window) {
  switch (window) {
  case TWindow::RF_Band:
    return std::make_unique<TBandWindow>();
  case TWindow::Dimension:
    return std::make_unique<TDimensionWindow>();
  case TWindow::Unit_Group:
    return std::make_unique<TGroupWindow>();
  case TWindow::Security:
    return std::make_unique<TSecurityWindow>();
  case TWindow::Authentication:
    return std::make_unique<TAuthWindow>();
  case TWindow::Type_Of_Data:
    return std::make_unique<TTypeOfDataWindow>();
  case TWindow::Scan_Baud:
    return std::make_unique<TScanWindow>(&TFScanDecode::CB_MBus_Baud, 0);
  case TWindow::Scan_Parity:
    return std::make_unique<TScanWindow>(&TFScanDecode::CB_MBus_Parity, 0);
  case TWindow::Scan_By:
    return std::make_unique<TScanWindow>(&TFScanDecode::CB_ScanBy, 0, 1);
  case TWindow::Scan_Method:
    return std::make_unique<TScanWindow>(&TFScanDecode::CB_ScanMethod, 1, 1);
  }
  return nullptr;
}

// Set Communication's bands: AS923, AU915, EU868, KR920, IN865, US915, US915-Hybrid. The
// dimensions: 8, 16, 32, 64, 24, 48, 32 Real, Variable Length; the seven looks pass over Variable
// Length twice on their way to "8", which leaves Float ticked. The 23 unit groups: Acceleration, Area,
// Currency, Electrical, Energy ... Other. The security types: None, Sign, Sign and Encrypt. The
// authentications: Anonymous, Username and Password, Certificate. The types of data: Energy (Wh) ...
// Time Point, VIF is in ASCII (the only one that takes the ASCII VIF) ... Bus Address. Scan &
// Decode's baud rates: 300, 600, 1200, 2400 (shown), 4800 ... 38400; its parities NONE, EVEN (shown),
// ODD; scan by Primary or Secondary Address (picked); the scan methods M-Bus Wired and M-Bus
// Wireless (picked: the window laid out for the radio).
const TListSpec<TWindow> Specs[] = {
    {TWindow::RF_Band,
     "RFBand",
     'i',
     TLook::Down,
     3,
     {"CB_LoRa_RF_Band: KR920", "CB_LoRa_DataRate: 0 - LoRa: SF12/125kHz 250 [bit/s]",
      "E_LoRa_Payload_Size: 51 (read-only)"},
     {"CB_LoRa_RF_Band: AS923", "CB_LoRa_DataRate: 0\t- LoRa: SF12/125kHz 250 [bit/s]",
      "E_LoRa_Payload_Size: 59 (read-only)"}},
    {TWindow::Dimension,
     "Dimension",
     '3',
     TLook::End,
     7,
     {"CB_Var_Dim: Variable Length", "CB_Float: unticked (greyed)", "E_Length: 0"},
     {"CB_Var_Dim: 8", "CB_Float: ticked", "E_Length: 0 (greyed)"}},
    {TWindow::Unit_Group,
     "UnitGroup",
     't',
     TLook::Down,
     4,
     {"CB_Select_Type: Energy", "CB_Select_Unit: joules"},
     {"CB_Select_Type: Acceleration", "CB_Select_Unit: meters-per-second-per-second"}},
    {TWindow::Security,
     "Security",
     'n',
     TLook::Up,
     0,
     {"CB_Sec_Type: None", "CB_Sec_Policy: None (greyed)"},
     {"CB_Sec_Type: None", "CB_Sec_Policy: None (greyed)"}},
    {TWindow::Authentication,
     "Authentication",
     'u',
     TLook::Up,
     1,
     {"CB_Auth: Username and Password",
      "E_User: ", "E_Pass: ", "RE_Certificate: -----BEGIN CERTIFICATE----- (hidden)"},
     {"CB_Auth: Anonymous", "E_User:  (hidden)", "E_Pass:  (hidden)",
      "RE_Certificate: -----BEGIN CERTIFICATE----- (hidden)"}},
    {TWindow::Type_Of_Data,
     "TypeOfData",
     'v',
     TLook::Down,
     21,
     {"CB_Var_ToD: VIF is in ASCII", "E_VIF_ASCII: "},
     {"CB_Var_ToD: Energy (Wh)", "E_VIF_ASCII:  (greyed)"}},
    {TWindow::Scan_Baud, "ScanBaud", '9', TLook::Down, 4, {"CB_MBus_Baud: 4800"}, {"CB_MBus_Baud: 300"}},
    {TWindow::Scan_Parity,
     "ScanParity",
     'o',
     TLook::Down,
     2,
     {"CB_MBus_Parity: ODD"},
     {"CB_MBus_Parity: NONE"}},
    {TWindow::Scan_By,
     "ScanBy",
     'p',
     TLook::Up,
     0,
     {"CB_ScanBy: Primary Address"},
     {"CB_ScanBy: Primary Address"}},
    {TWindow::Scan_Method,
     "ScanMethod",
     'm',
     TLook::Up,
     0,
     {"CB_ScanMethod: M-Bus Wired", "CB_wMBus_Mode: S (hidden)", "CB_MBus_Baud: 2400"},
     {"CB_ScanMethod: M-Bus Wired", "CB_wMBus_Mode: S (hidden)", "CB_MBus_Baud: 2400"}},
};

using LookingIsNotChoosing = TLookedRowsTest<TWindow, TLookedWindow, Make>;

TEST_P(LookingIsNotChoosing, TheRoadOutOfTheListDecidesWhatChanges) {
  TLookedWindow& w = *Window;
  TForm& form = w.Form();
  TComboBox& box = w.Box();
  const std::vector<std::string> before = Fields(form);
  const std::vector<std::string> beside = Fields(form, &box);
  const TChangeCount changes(box);
  EXPECT_TRUE(Hands.Key(form, VK_F4));
  ASSERT_TRUE(box.DroppedDown()) << "the list did not open";
  for (TLook look : Row().Looks) {
    SCOPED_TRACE(LookName(look));
    EXPECT_TRUE(PressLook(Hands, form, look, std::string(1, Row().Spec->Letter)));
    EXPECT_TRUE(box.DroppedDown()) << "the key only moves the list's choice";
    EXPECT_EQ(Changed(Fields(form, &box), beside), Unchanged) << "looking changes nothing else on the form";
    EXPECT_EQ(changes.Count(), 0) << "looking fires no change";
  }
  TakeRoad(Hands, form, box, Row().Road, Row().Spec->Keep_Item, w.Outside());
  EXPECT_FALSE(box.DroppedDown());
  if (Keeps(Row().Road)) {
    EXPECT_EQ(changes.Count(), 1) << "the item taken fires its change events once";
    ExpectLines(Fields(form), Row().Taken);
    return;
  }
  EXPECT_EQ(changes.Count(), 0) << "a dropped list fires nothing";
  EXPECT_EQ(Changed(Fields(form), before), Unchanged) << "the form is as it was when the list opened";
  EXPECT_EQ(w.Kept(Hands), w.Before) << "what the window keeps is what it kept";
}

INSTANTIATE_TEST_SUITE_P(BothWays, LookingIsNotChoosing,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(LookRows<TWindow>(Specs, false))),
                         TRowAndWayNames<TLookRow<TWindow>>{LookRowName<TWindow>});

} // namespace
