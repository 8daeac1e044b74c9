/*
 * Builds the communication parameters form: the constructor makes the frame and the three fixed
 * panels, then builds the remaining panels of the model, or all of them. Each showing loads
 * ParGen.xml into the controls, lays the panels out and recomputes the payload size. Values move
 * between the file record and the controls through Values_From_Controls and Values_To_Controls. OK
 * checks that record, leads the user to the first failing field through Field and Lead_To, and
 * only then writes the file. Shared handlers send list changes and check-box clicks to the
 * relayout and to the LoRaWAN data-rate and payload lists, and all texts come from the language
 * table by number.
 */
#include "gateway/UParGen.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "gateway/GatewayLook.h"
#include "gateway/LoRaWANRadio.h"
#include "gateway/ParGenChecks.h"
#include "gateway/ParGenTexts.h"
#include "gateway/UParGenRows.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"

using namespace ParGenRows;

TWindowRef<TFParGen> FParGen;

namespace {

using namespace GatewayLook;
// Used as both the base and the end colour of the gradient, so the category headers draw in one
// flat colour.
const TColor Header_Gradient = RGB(231, 216, 216);

// ItemIndex is -1 when nothing is selected; that case, and only that case, gives an empty string.
std::string List_Text(const TComboBox* list) {
  const int index = list->ItemIndex();
  return index < 0 ? std::string() : list->Items().Strings(index);
}

// Selects the first item equal to the text ignoring case; nothing when none is.
void Select_Item(TComboBox* list, const std::string& text) {
  list->SetItemIndex(list->Items().IndexOf(text));
}

// Index 0 is the first octet; the texts are copied as typed, with no check of their range or
// digits.
std::array<std::string, 4> Octet_Texts(const TOctetEdits& edits) {
  std::array<std::string, 4> texts;
  for (std::size_t i = 0; i < 4; ++i)
    texts[i] = edits[i]->Text();
  return texts;
}

void Set_Octet_Texts(const TOctetEdits& edits, const std::array<std::string, 4>& texts) {
  for (std::size_t i = 0; i < 4; ++i)
    edits[i]->SetText(texts[i]);
}

// Only the ASCII digits and the letters A to F in either case pass; any other character, however
// hex-like, fails.
bool Is_Ascii_Hex(WideChar key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'F') || (key >= 'a' && key <= 'f');
}

} // namespace

TFParGen::TFParGen(TComponent* AOwner) : TFParGen(AOwner, ParGen_Build_Model()) {}

// FModel keeps only the address of the model it is given, so that model has to stay alive as long
// as the form does.
TFParGen::TFParGen(TComponent* AOwner, const TParGenModel& model, bool allPanels)
    : TForm(AOwner), FModel(&model) {
  SetName("FParGen");
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(ParGen_Client_Width);
  SetClientHeight(ParGen_Client_Height);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  // A negative height sets the character height in pixels rather than the cell height.
  Font().SetHeight(-11);
  SetShowHint(true);

  // Create_Frame must run first: it makes CPG and the three empty category panels that the next
  // three calls fill.
  Create_Frame();
  Create_Ethernet_Connection();
  Create_LoRa();
  Create_Ethernet();
  // The other panels cost start-up time: only those of the model are built.
  if (allPanels) {
    // With allPanels, every panel kind from 0 to ParGen_Panel_Count - 1 is built, whatever the
    // model's own set is.
    for (std::size_t i = 0; i < ParGen_Panel_Count; ++i)
      Build_Panel(static_cast<TParGenPanel>(i));
  } else {
    for (TParGenPanel panel : model.Panels)
      Build_Panel(panel);
  }

  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
  OnResize = [this](TObject* s) { FormResize(s); };
  OnMouseWheel = [this](TObject* s, TShiftState shift, int delta, TPoint pos, bool& handled) {
    FormMouseWheel(s, shift, delta, pos, handled);
  };
}

TFParGen::~TFParGen() {
  // The global reference is cleared only when it points at this form, so destroying another
  // instance leaves it untouched.
  if (FParGen == this) FParGen = nullptr;
}

void TFParGen::Create_Frame() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);

  // The 40-pixel button strip docks at the bottom; buttons anchored to the top right keep their
  // distance from the right edge if the width changes.
  P_Button = Make_Panel(this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  Btn_OK = Make<TLbButton>(this, P_Button, "Btn_OK");
  Btn_OK->SetBounds(217, 6, 110, 28);
  Btn_OK->SetAnchors(akTop | akRight);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = Make<TLbButton>(this, P_Button, "Btn_Cancel");
  Btn_Cancel->SetBounds(335, 6, 110, 28);
  Btn_Cancel->SetAnchors(akTop | akRight);
  // Cancel closes through its modal result alone. OK instead has a handler, so the values can be
  // checked and saved before the form closes.
  Btn_Cancel->SetModalResult(mrCancel);
  Style_Button(Btn_OK);
  Style_Button(Btn_Cancel);

  // Client alignment gives the category group all the space left above the bottom-docked button
  // strip.
  CPG = Make<TCategoryPanelGroup>(this, this, "CPG");
  CPG->SetAlign(alClient);
  CPG->SetColor(Form_Color);
  CPG->SetHeaderHeight(24);
  CPG->HeaderFont().SetName("Verdana");
  CPG->HeaderFont().SetHeight(-15);
  CPG->HeaderFont().SetStyle(fsBold);
  CPG->HeaderFont().SetColor(clGray);
  CPG->SetGradientBaseColor(Header_Gradient);
  CPG->SetGradientColor(Header_Gradient);
  CPG->SetChevronHotColor(clRed);
  // These panels are created empty here; Create_Ethernet_Connection, Create_LoRa and
  // Create_Ethernet put their rows in later.
  CP_Ethernet_Connection = New_Panel(TParGenPanel::Ethernet_Connection);
  CP_LoRa = New_Panel(TParGenPanel::LoRa);
  CP_Ethernet = New_Panel(TParGenPanel::Ethernet);
}

void TFParGen::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(ParGen_Client_Width);
  SetClientHeight(ParGen_Client_Height);
  // Every panel starts hidden, so only those that the ordering step shows afterwards appear.
  for (int i = 0; i < CPG->PanelCount(); ++i)
    CPG->Panels(i)->Hide();
  Order_TAB_Panels();
  Move_GroupBoxs();
  // The texts are set last, once every panel is built and laid out.
  Set_Lang();
}

void TFParGen::FormShow(TObject*) {
  // Every showing starts at the first panel, wherever the last one was left.
  CPG->SetVertScrollPosition(0);
  TParGenLoad load = Load_ParGen(FileName_ParGen);
  // A damaged file is reported; the defaults are shown, never what an earlier showing left.
  Damaged_File.Opened(load.State == TXmlFileState::Unreadable);
  // Damaged_File keeps the unreadable state; Btn_OKClick asks it before the file may be
  // overwritten.
  if (load.State == TXmlFileState::Unreadable) MessageDlg(load.Message, mtError, mbOK);
  Values_To_Controls(load.Values);
  // The layout runs after the values are in, because the rows shown follow the loaded choices.
  // Set_Max_Payload_Size then replaces the loaded payload size with the maximum for the band and
  // data rate.
  Move_GroupBoxs();
  Set_Max_Payload_Size();
}

void TFParGen::FormResize(TObject*) {
  // Only the width is pinned to ParGen_Client_Width; the user may still change the height.
  if (ClientWidth() != ParGen_Client_Width) SetClientWidth(ParGen_Client_Width);
}

void TFParGen::FormMouseWheel(TObject*, TShiftState, int WheelDelta, TPoint MousePos, bool& Handled) {
  // Over the panels or the group's scroll bar beside them.
  Handled = Rect(0, 0, CPG->Width(), CPG->Height()).Contains(CPG->ScreenToClient(MousePos));
  if (!Handled) return;
  const int lines = WheelScrollLines();
  // Only the sign of the delta counts: each event scrolls as many lines as the system wheel
  // setting, one line step and one end-of-scroll per line. For example, with 3 lines and a
  // positive delta, three SB_LINEUP steps are sent.
  for (int i = 0; i < lines; ++i) {
    CPG->Perform(WM_VSCROLL, WheelDelta > 0 ? SB_LINEUP : SB_LINEDOWN);
    CPG->Perform(WM_VSCROLL, SB_ENDSCROLL);
  }
}

void TFParGen::Btn_OKClick(TObject*) {
  // The values are checked before the damaged-file question, so a failing value is reported
  // without asking about replacement.
  if (!Controllo_Dati()) return;
  // When May_Replace returns false, the form stays open and nothing is written.
  if (!Damaged_File.May_Replace(Txt_ParGen_Replace_Unreadable, FileName_ParGen)) return;
  // The values are read from the controls again, so what is saved is what was just checked.
  TGatewayResult saved = Save_ParGen(FileName_ParGen, Values_From_Controls());
  if (!saved) {
    MessageDlg(saved.Message, mtError, mbOK);
    return;
  }
  // Setting mrOk closes the modal form with OK.
  SetModalResult(mrOk);
}

bool TFParGen::Controllo_Dati() {
  const TParGenCheck checked = Check_ParGen_Values(Values_From_Controls());
  if (checked) return true;
  MessageDlg(checked.Message, mtError, mbOK);
  // The dialog comes first, so the focus moves only after the user has dismissed it.
  Lead_To(checked.Element, checked.Position);
  return false;
}

TWinControl* TFParGen::Field(std::string_view element) const {
  // Names of ParGen.xml elements shown by a single control. Elements not in either table, such as
  // those of the check boxes, give nullptr, and Lead_To then does nothing.
  const std::pair<std::string_view, TWinControl*> single[] = {
      {"Eth_Conn_Device_Name", E_EthConn_Device_Name},
      {"LoRa_RF_Band", CB_LoRa_RF_Band},
      {"LoRa_Network_Type", CB_LoRa_Network_Type},
      {"LoRa_DataRate", CB_LoRa_DataRate},
      {"LoRa_Transmission_Type", CB_LoRa_Transmission_Type},
      {"LoRa_Payload_Size", E_LoRa_Payload_Size},
      {"LoRa_JoinEUI", E_LoRa_JoinEUI},
      {"LoRa_Activation_Method", CB_LoRa_Activation_Method},
      {"LoRa_Device_Address", E_LoRa_Device_Address},
      {"LoRa_Network_Session_Key", E_LoRa_Network_Session_Key},
      {"LoRa_Application_Session_Key", E_LoRa_Application_Session_Key},
      {"LoRa_Application_Key", E_LoRa_Application_Key},
      {"Ethernet_TCP_Port", E_Ethernet_TCP_Port},
      {"Ethernet_UDP_Port", E_Ethernet_UDP_Port},
  };
  for (const auto& [name, control] : single)
    if (name == element) return control;
  // The four octets of an address are its elements 1 to 4.
  const std::pair<std::string_view, const TOctetEdits*> addresses[] = {
      {"Eth_Conn_Primary_DNS", &E_EthConn_Pri_DNS_IP},
      {"Eth_Conn_Secondary_DNS", &E_EthConn_Sec_DNS_IP},
      {"Ethernet_IP", &E_Ethernet_IP},
      {"Ethernet_SM", &E_Ethernet_SM},
      {"Ethernet_GAT", &E_Ethernet_GAT},
  };
  // The exact length test needs exactly one character after the prefix. For example,
  // "Ethernet_IP3" matches "Ethernet_IP", and '3' gives index 2, the third octet box;
  // "Ethernet_IP" alone and "Ethernet_IP5" match nothing.
  for (const auto& [prefix, octets] : addresses)
    if (element.size() == prefix.size() + 1 && element.starts_with(prefix) && element.back() >= '1' &&
        element.back() <= '4')
      return (*octets)[static_cast<std::size_t>(element.back() - '1')];
  return nullptr;
}

void TFParGen::Lead_To(std::string_view element, int position) {
  TWinControl* field = Field(element);
  if (!field) return;
  // Only the nearest enclosing category panel is expanded, found by walking up from the control's
  // parent.
  for (TWinControl* p = field->Parent(); p; p = p->Parent())
    if (auto* panel = dynamic_cast<TCategoryPanel*>(p)) {
      panel->SetCollapsed(false);
      break;
    }
  // A box greyed out by DHCP is still checked: it is shown even though it cannot take the focus.
  CPG->ScrollInView(field);
  if (!field->CanFocus()) return;
  field->SetFocus();
  // position counts from 1: position 5 gives SelStart 4 and selects the fifth character. 0 or less
  // selects nothing, and lists never get a selection.
  if (auto* edit = dynamic_cast<TEdit*>(field); edit && position > 0) {
    edit->SetSelStart(position - 1);
    edit->SetSelLength(1);
  }
}

void TFParGen::Paste_Too_Long(const TOneLineEdit& box, const TControl* head, int length) {
  // The row's caption as the user reads it.
  const std::string field = head ? head->Caption() : std::string(box.Name());
  // The three format arguments are, in order, the row's caption, the box's maximum length and the
  // length of the paste.
  MessageDlg(Format(Lang_Text(Txt_Error_Paste_Too_Long),
                    {field, std::int64_t{box.MaxLength()}, std::int64_t{length}}),
             mtError, mbOK);
}

// ---- shared handlers

void TFParGen::On_Change(TObject* Sender) {
  // The activation method only changes which rows show, so only the layout follows it.
  if (Sender == CB_LoRa_Activation_Method) {
    Move_GroupBoxs();
  } else if (Sender == CB_LoRa_RF_Band) {
    Change_LoRa_DataRate();
    Set_Max_Payload_Size();
    Move_GroupBoxs();
  } else if (Sender == CB_LoRa_DataRate) {
    Set_Max_Payload_Size();
  } else if (FLayout_Triggers.contains(Sender)) {
    Move_GroupBoxs();
  }
}

void TFParGen::On_Click(TObject* Sender) {
  // Either DHCP box, or a registered check box, relays out. Through Cable_DHCP, the layout then
  // enables or greys the other panels' address boxes from the cable box's state.
  if (Sender == CB_EthConn_En_DHCP_Cable || Sender == CB_EthConn_En_DHCP_WiFi ||
      FLayout_Triggers.contains(Sender))
    Move_GroupBoxs();
}

TEdit* TFParGen::Next_Octet(const TObject* edit) const {
  // A "." in the last octet box of one address moves to the first box of the next address in the
  // same chain. For example, the fourth box of Ethernet_SM leads to the first box of Ethernet_GAT,
  // while the fourth box of Ethernet_GAT or of the secondary DNS gives nullptr.
  const TOctetEdits* dnsChain[] = {&E_EthConn_Pri_DNS_IP, &E_EthConn_Sec_DNS_IP};
  const TOctetEdits* ethernetChain[] = {&E_Ethernet_IP, &E_Ethernet_SM, &E_Ethernet_GAT};
  auto next = [edit](std::span<const TOctetEdits* const> chain) -> TEdit* {
    for (std::size_t group = 0; group < chain.size(); ++group)
      for (std::size_t i = 0; i < 4; ++i)
        if ((*chain[group])[i] == edit) {
          if (i < 3) return (*chain[group])[i + 1];
          return group + 1 < chain.size() ? (*chain[group + 1])[0] : nullptr;
        }
    return nullptr;
  };
  if (TEdit* e = next(dnsChain)) return e;
  return next(ethernetChain);
}

void TFParGen::Octet_KeyPress(TObject* Sender, WideChar& Key) {
  if (Key != '.') return;
  TEdit* next = Next_Octet(Sender);
  if (next && next->CanFocus()) next->SetFocus();
  // The dot is dropped even when there is no next box or that box cannot take the focus.
  Key = 0;
}

void TFParGen::Hex_KeyPress(TObject*, WideChar& Key) {
  // Key values up to 32 are control keys and the blank, so keys such as backspace (8) pass; any
  // other key that is not a hex digit is cleared.
  if (Key <= 32 || Is_Ascii_Hex(Key)) return;
  Key = 0;
}

// ---- LoRaWAN lists

void TFParGen::Change_LoRa_DataRate() {
  TControlItems& items = CB_LoRa_DataRate->Items();
  // Wrapping the rebuild in BeginUpdate and EndUpdate keeps the list from repainting after every
  // Add.
  items.BeginUpdate();
  items.Clear();
  for (const TLoRaDataRateItem& item : LoRa_DataRate_Items(List_Text(CB_LoRa_RF_Band)))
    items.Add(std::string(item.Text));
  items.EndUpdate();
  // The first rate is selected whenever there is one, so a band change always resets the data
  // rate; an empty list ends with nothing selected.
  CB_LoRa_DataRate->SetItemIndex(items.Count() > 0 ? 0 : -1);
}

int TFParGen::Find_Max_PayLoad() const {
  // An empty string is passed for a list with nothing selected.
  return ::Find_Max_PayLoad(List_Text(CB_LoRa_RF_Band), List_Text(CB_LoRa_DataRate));
}

void TFParGen::Set_Max_Payload_Size() {
  // Any payload size already typed or loaded is overwritten.
  E_LoRa_Payload_Size->SetText(std::to_string(Find_Max_PayLoad()));
}

// ---- values

TParGen TFParGen::Values_From_Controls() const {
  // Each field is taken as the control's text, the selected entry's text or the check state;
  // nothing is converted or checked here.
  TParGen v;
  v.Eth_Conn_Device_Name = E_EthConn_Device_Name->Text();
  v.Eth_Conn_DHCP_Cable = CB_EthConn_En_DHCP_Cable->Checked();
  v.Eth_Conn_DHCP_WiFi = CB_EthConn_En_DHCP_WiFi->Checked();
  v.Eth_Conn_Enable_DNS = CB_EthConn_Enable_DNS->Checked();
  v.Eth_Conn_Primary_DNS = Octet_Texts(E_EthConn_Pri_DNS_IP);
  v.Eth_Conn_Secondary_DNS = Octet_Texts(E_EthConn_Sec_DNS_IP);
  v.LoRa_RF_Band = List_Text(CB_LoRa_RF_Band);
  v.LoRa_Network_Type = List_Text(CB_LoRa_Network_Type);
  v.LoRa_Adaptive_DataRate = CB_LoRa_Adaptive_DataRate->Checked();
  v.LoRa_DataRate = List_Text(CB_LoRa_DataRate);
  v.LoRa_Transmission_Type = List_Text(CB_LoRa_Transmission_Type);
  v.LoRa_Payload_Size = E_LoRa_Payload_Size->Text();
  v.LoRa_Activation_Method = List_Text(CB_LoRa_Activation_Method);
  v.LoRa_Device_Address = E_LoRa_Device_Address->Text();
  v.LoRa_JoinEUI = E_LoRa_JoinEUI->Text();
  v.LoRa_Network_Session_Key = E_LoRa_Network_Session_Key->Text();
  v.LoRa_Application_Session_Key = E_LoRa_Application_Session_Key->Text();
  v.LoRa_Application_Key = E_LoRa_Application_Key->Text();
  v.LoRa_FPort = List_Text(CB_LoRa_FPort);
  v.LoRa_Frequency_SubBand = List_Text(CB_LoRa_FrequencySubBand);
  v.Ethernet_IP = Octet_Texts(E_Ethernet_IP);
  v.Ethernet_SM = Octet_Texts(E_Ethernet_SM);
  v.Ethernet_GAT = Octet_Texts(E_Ethernet_GAT);
  v.Ethernet_EN_GAT = CB_Ethernet_En_GAT->Checked();
  v.Ethernet_TCP_Port = E_Ethernet_TCP_Port->Text();
  v.Ethernet_UDP_Port = E_Ethernet_UDP_Port->Text();
  return v;
}

void TFParGen::Values_To_Controls(const TParGen& v) {
  E_EthConn_Device_Name->SetText(v.Eth_Conn_Device_Name);
  CB_EthConn_En_DHCP_Cable->SetChecked(v.Eth_Conn_DHCP_Cable);
  CB_EthConn_En_DHCP_WiFi->SetChecked(false); // this model cannot use it
  CB_EthConn_Enable_DNS->SetChecked(v.Eth_Conn_Enable_DNS);
  Set_Octet_Texts(E_EthConn_Pri_DNS_IP, v.Eth_Conn_Primary_DNS);
  Set_Octet_Texts(E_EthConn_Sec_DNS_IP, v.Eth_Conn_Secondary_DNS);
  // The band decides the data rates offered, so it goes first.
  Select_Item(CB_LoRa_RF_Band, v.LoRa_RF_Band);
  Change_LoRa_DataRate();
  Select_Item(CB_LoRa_Network_Type, v.LoRa_Network_Type);
  CB_LoRa_Adaptive_DataRate->SetChecked(v.LoRa_Adaptive_DataRate);
  // Unlike Select_Item, a saved rate that the rebuilt list lacks keeps the first rate selected
  // rather than clearing the selection.
  if (int index = CB_LoRa_DataRate->Items().IndexOf(v.LoRa_DataRate); index >= 0)
    CB_LoRa_DataRate->SetItemIndex(index);
  Select_Item(CB_LoRa_Transmission_Type, v.LoRa_Transmission_Type);
  E_LoRa_Payload_Size->SetText(v.LoRa_Payload_Size);
  Select_Item(CB_LoRa_Activation_Method, v.LoRa_Activation_Method);
  E_LoRa_Device_Address->SetText(v.LoRa_Device_Address);
  E_LoRa_JoinEUI->SetText(v.LoRa_JoinEUI);
  E_LoRa_Network_Session_Key->SetText(v.LoRa_Network_Session_Key);
  E_LoRa_Application_Session_Key->SetText(v.LoRa_Application_Session_Key);
  E_LoRa_Application_Key->SetText(v.LoRa_Application_Key);
  Select_Item(CB_LoRa_FPort, v.LoRa_FPort);
  Select_Item(CB_LoRa_FrequencySubBand, v.LoRa_Frequency_SubBand);
  Set_Octet_Texts(E_Ethernet_IP, v.Ethernet_IP);
  Set_Octet_Texts(E_Ethernet_SM, v.Ethernet_SM);
  Set_Octet_Texts(E_Ethernet_GAT, v.Ethernet_GAT);
  CB_Ethernet_En_GAT->SetChecked(v.Ethernet_EN_GAT);
  E_Ethernet_TCP_Port->SetText(v.Ethernet_TCP_Port);
  E_Ethernet_UDP_Port->SetText(v.Ethernet_UDP_Port);
}

// ---- texts

void TFParGen::Set_Lang() {
  // Each text is looked up by its number in the language table.
  SetCaption(Lang_View(400));
  L_SW_Desc->SetCaption(Lang_View(401));
  Btn_OK->SetCaption(Lang_View(402));
  Btn_Cancel->SetCaption(Lang_View(403));
  Btn_OK->SetHint(Lang_View(404));
  Btn_Cancel->SetHint(Lang_View(405));

  // The panels in the order of the text table's blocks.
  using P = TParGenPanel;
  for (P panel : {P::LoRa,
                  P::Modbus_Slave,
                  P::Ethernet,
                  P::BACnet_Master,
                  P::BACnet_Slave,
                  P::MBus,
                  P::wMBus,
                  P::Modbus_Master,
                  P::Modbus_TCP_Master,
                  P::Modbus_TCP_Slave,
                  P::Serial,
                  P::CAN,
                  P::CANopen,
                  P::DeviceNet_Master,
                  P::DeviceNet_Slave,
                  P::DMX,
                  P::EtherNetIP_Master,
                  P::EtherNetIP,
                  P::J1939,
                  P::KNX,
                  P::NMEA2000,
                  P::PROFIBUS,
                  P::PROFINET,
                  P::IEC61850_Client,
                  P::IEC61850_Server,
                  P::TLS_Server,
                  P::NTP,
                  P::MQTT,
                  P::WiFi,
                  P::TLS,
                  P::OPC_UA_Client,
                  P::OPC_UA_Server,
                  P::S7_Protocol,
                  P::SNMP_Manager,
                  P::SNMP_Agent,
                  P::Ethernet_Connection}) {
    // The three panels built in this file have their own text routines; every other panel goes
    // through Set_Lang_Panel.
    if (panel == P::LoRa)
      Set_Lang_LoRa();
    else if (panel == P::Ethernet)
      Set_Lang_Ethernet();
    else if (panel == P::Ethernet_Connection)
      Set_Lang_Ethernet_Connection();
    else
      Set_Lang_Panel(panel);
  }
}

namespace {

// The caption and the hint may go to different controls: the caption to a row's label and the hint
// to its box, or both to a check box that heads its own row.
void Caption_And_Hint(TControl* captioned, int caption, TControl* hinted, int hint) {
  captioned->SetCaption(Lang_View(caption));
  hinted->SetHint(Lang_View(hint));
}

// The four boxes take consecutive numbers from first; for example, 438 gives the hints 438 to 441.
void Octet_Hints(const TOctetEdits& edits, int first) {
  for (int i = 0; i < 4; ++i)
    edits[static_cast<std::size_t>(i)]->SetHint(Lang_View(first + i));
}

} // namespace

void TFParGen::Set_Lang_LoRa() {
  auto row = Caption_And_Hint;

  row(L_LoRa_RF_Band, 407, CB_LoRa_RF_Band, 408);
  row(L_LoRa_Network_Type, 409, CB_LoRa_Network_Type, 410);
  row(L_LoRa_Activation_Method, 411, CB_LoRa_Activation_Method, 412);
  row(L_LoRa_Device_Address, 413, E_LoRa_Device_Address, 414);
  row(L_LoRa_JoinEUI, 415, E_LoRa_JoinEUI, 416);
  row(L_LoRa_Network_Session_Key, 417, E_LoRa_Network_Session_Key, 418);
  row(L_LoRa_Application_Session_Key, 419, E_LoRa_Application_Session_Key, 420);
  row(L_LoRa_Application_Key, 421, E_LoRa_Application_Key, 422);
  // The adaptive data rate check box heads its own row, so it takes both the caption and the hint.
  row(CB_LoRa_Adaptive_DataRate, 483, CB_LoRa_Adaptive_DataRate, 484);
  row(L_LoRa_DataRate, 485, CB_LoRa_DataRate, 486);
  row(L_LoRa_Transmission_Type, 487, CB_LoRa_Transmission_Type, 488);
  row(L_LoRa_Payload_Size, 489, E_LoRa_Payload_Size, 490);
  row(L_LoRa_FPort, 491, CB_LoRa_FPort, 492);
  row(L_LoRa_FrequencySubBand, 2904, CB_LoRa_FrequencySubBand, 2905);
}

void TFParGen::Set_Lang_Ethernet() {
  auto row = Caption_And_Hint;
  auto octetHints = Octet_Hints;
  // The address rows set the label caption on its own, and each octet hint block uses four
  // consecutive numbers after it.
  L_Ethernet_IP->SetCaption(Lang_View(437));
  octetHints(E_Ethernet_IP, 438);
  L_Ethernet_SM->SetCaption(Lang_View(442));
  octetHints(E_Ethernet_SM, 443);
  row(CB_Ethernet_En_GAT, 447, CB_Ethernet_En_GAT, 448);
  octetHints(E_Ethernet_GAT, 449);
  row(L_Ethernet_TCP_Port, 459, E_Ethernet_TCP_Port, 460);
  row(L_Ethernet_UDP_Port, 461, E_Ethernet_UDP_Port, 462);
}

void TFParGen::Set_Lang_Ethernet_Connection() {
  auto row = Caption_And_Hint;
  auto octetHints = Octet_Hints;
  // The three check boxes below head their own rows and take both texts.
  row(L_EthConn_Device_Name, 2907, E_EthConn_Device_Name, 2908);
  row(CB_EthConn_En_DHCP_Cable, 2909, CB_EthConn_En_DHCP_Cable, 2910);
  row(CB_EthConn_En_DHCP_WiFi, 2911, CB_EthConn_En_DHCP_WiFi, 2912);
  row(CB_EthConn_Enable_DNS, 2913, CB_EthConn_Enable_DNS, 2914);
  L_EthConn_Primary_DNS->SetCaption(Lang_View(2915));
  octetHints(E_EthConn_Pri_DNS_IP, 2916);
  L_EthConn_Secondary_DNS->SetCaption(Lang_View(2920));
  octetHints(E_EthConn_Sec_DNS_IP, 2921);
}
