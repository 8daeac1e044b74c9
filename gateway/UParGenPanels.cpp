// The three panels of this model: their rows, their order and their relayout.
#include "app/ULanguage.h"
#include "gateway/LoRaWANRadio.h"
#include "gateway/OneLineEdit.h"
#include "gateway/UParGen.h"
#include "gateway/UParGenRows.h"

using namespace ParGenRows;

namespace {

// Places a row's label at `y` and its control 3 px higher, shown.
void Place_Row(TControl* label, TControl* control, int y) {
  label->SetTop(y);
  label->Show();
  control->SetTop(y - Label_Below_Control);
  control->Show();
}

// Only hides the row; its tops stay as they were. The caller keeps the space free by not advancing
// its y for a hidden row.
void Hide_Row(TControl* label, TControl* control) {
  label->Hide();
  control->Hide();
}

// A panel is as tall as its lowest control plus the margin and its header.
void Fit_Panel(TCategoryPanel* panel, const TControl* lowest, int headerHeight) {
  panel->SetHeight(lowest->Top() + lowest->Height() + Panel_Bottom_Margin + headerHeight);
}

} // namespace

// Unlike the octets in Build_Panel, the edits here are not put in FControls, and the dots sit
// Label_Below_Control below `top`, on the label line. The four edits come back in order for the
// caller's field.
TOctetEdits TFParGen::Create_Octets(TCategoryPanel* panel, const std::string& prefix, int top) {
  TOctetEdits edits{};
  for (std::size_t i = 0; i < 4; ++i) {
    TEdit* e = Make<TEdit>(this, panel, prefix + std::to_string(i + 1));
    e->SetBounds(Octet_Lefts[i], top, Octet_Width, Edit_Height);
    e->OnKeyPress = [this](TObject* s, WideChar& key) { Octet_KeyPress(s, key); };
    e->OnChange = [this](TObject* s) { On_Change(s); };
    edits[i] = e;
    if (i < 3) {
      auto* dot = Make<TLabel>(this, panel, prefix + "_Dot" + std::to_string(i + 1));
      dot->SetBounds(Dot_Lefts[i], top + Label_Below_Control, 4, 13);
      dot->SetCaption(".");
    }
  }
  return edits;
}

// A paste longer than maxLength is passed to Paste_Too_Long together with the paste's length and
// `head`, the label of the row.
TOneLineEdit* TFParGen::Limited_Edit(TWinControl* parent, std::string_view name, int labelTop, int maxLength,
                                     const TControl* head) {
  auto* box = Row_Edit<TOneLineEdit>(this, parent, name, labelTop);
  box->SetMaxLength(maxLength);
  box->OnPasteTooLong = [this, head](TOneLineEdit& edit, int length) { Paste_Too_Long(edit, head, length); };
  return box;
}

void TFParGen::Create_Ethernet_Connection() {
  TCategoryPanel* p = CP_Ethernet_Connection;
  // Rows are 28 px apart: at 12, 40, 68, 96, 124 and 152. Each octet group sits
  // Label_Below_Control above its label.
  L_EthConn_Device_Name = Row_Label(this, p, "L_EthConn_Device_Name", 12);
  // A name copied from a table or a text of several lines stays on one line.
  E_EthConn_Device_Name = Limited_Edit(p, "E_EthConn_Device_Name", 12, 31, L_EthConn_Device_Name);
  E_EthConn_Device_Name->OnChange = [this](TObject* s) { On_Change(s); };
  CB_EthConn_En_DHCP_Cable = Row_Check(this, p, "CB_EthConn_En_DHCP_Cable", 40);
  CB_EthConn_En_DHCP_WiFi = Row_Check(this, p, "CB_EthConn_En_DHCP_WiFi", 68);
  CB_EthConn_Enable_DNS = Row_Check(this, p, "CB_EthConn_Enable_DNS", 96);
  for (TCheckBox* c : {CB_EthConn_En_DHCP_Cable, CB_EthConn_En_DHCP_WiFi, CB_EthConn_Enable_DNS})
    c->OnClick = [this](TObject* s) { On_Click(s); };
  L_EthConn_Primary_DNS = Row_Label(this, p, "L_EthConn_Primary_DNS", 124);
  E_EthConn_Pri_DNS_IP = Create_Octets(p, "E_EthConn_Pri_DNS_IP", 124 - Label_Below_Control);
  L_EthConn_Secondary_DNS = Row_Label(this, p, "L_EthConn_Secondary_DNS", 152);
  E_EthConn_Sec_DNS_IP = Create_Octets(p, "E_EthConn_Sec_DNS_IP", 152 - Label_Below_Control);
}

// Every row is created at top 0, and only the RF band row is placed here. RePosition_Object_LoRa
// later places, shows or hides the rest, so it must run before the panel is seen laid out.
void TFParGen::Create_LoRa() {
  TCategoryPanel* p = CP_LoRa;
  auto list = [&](TLabel*& label, TComboBox*& box, const char* labelName, const char* boxName,
                  std::span<const std::string_view> items) {
    label = Row_Label(this, p, labelName, 0);
    box = Row_List(this, p, boxName, 0, items);
    box->OnChange = [this](TObject* s) { On_Change(s); };
  };
  auto key = [&](TLabel*& label, TEdit*& box, const char* labelName, const char* boxName, int maxLength) {
    label = Row_Label(this, p, labelName, 0);
    box = Limited_Edit(p, boxName, 0, maxLength, label);
    box->SetCharCase(ecUpperCase);
    // Letters are shown in upper case, and Hex_KeyPress filters what the keys may enter.
    box->OnKeyPress = [this](TObject* s, WideChar& k) { Hex_KeyPress(s, k); };
    box->OnChange = [this](TObject* s) { On_Change(s); };
  };

  // Created in Tab order; the sub-band list, reached last, is created last.
  list(L_LoRa_RF_Band, CB_LoRa_RF_Band, "L_LoRa_RF_Band", "CB_LoRa_RF_Band", LoRa_RF_Band_Items());
  L_LoRa_RF_Band->SetTop(12);
  CB_LoRa_RF_Band->SetTop(12 - Label_Below_Control);
  list(L_LoRa_Network_Type, CB_LoRa_Network_Type, "L_LoRa_Network_Type", "CB_LoRa_Network_Type",
       LoRa_Network_Type_Items());
  CB_LoRa_Adaptive_DataRate = Row_Check(this, p, "CB_LoRa_Adaptive_DataRate", 0);
  CB_LoRa_Adaptive_DataRate->OnClick = [this](TObject* s) { On_Click(s); };
  // The data-rate list starts with no items.
  list(L_LoRa_DataRate, CB_LoRa_DataRate, "L_LoRa_DataRate", "CB_LoRa_DataRate", {});
  list(L_LoRa_Transmission_Type, CB_LoRa_Transmission_Type, "L_LoRa_Transmission_Type",
       "CB_LoRa_Transmission_Type", LoRa_Transmission_Type_Items());
  key(L_LoRa_Payload_Size, E_LoRa_Payload_Size, "L_LoRa_Payload_Size", "E_LoRa_Payload_Size", 32);
  // The payload size is shown but cannot be typed in.
  E_LoRa_Payload_Size->SetReadOnly(true);
  key(L_LoRa_JoinEUI, E_LoRa_JoinEUI, "L_LoRa_JoinEUI", "E_LoRa_JoinEUI", 16);
  list(L_LoRa_Activation_Method, CB_LoRa_Activation_Method, "L_LoRa_Activation_Method",
       "CB_LoRa_Activation_Method", LoRa_Activation_Method_Items());
  key(L_LoRa_Device_Address, E_LoRa_Device_Address, "L_LoRa_Device_Address", "E_LoRa_Device_Address", 8);
  key(L_LoRa_Network_Session_Key, E_LoRa_Network_Session_Key, "L_LoRa_Network_Session_Key",
      "E_LoRa_Network_Session_Key", 32);
  key(L_LoRa_Application_Session_Key, E_LoRa_Application_Session_Key, "L_LoRa_Application_Session_Key",
      "E_LoRa_Application_Session_Key", 32);
  key(L_LoRa_Application_Key, E_LoRa_Application_Key, "L_LoRa_Application_Key", "E_LoRa_Application_Key", 32);
  list(L_LoRa_FPort, CB_LoRa_FPort, "L_LoRa_FPort", "CB_LoRa_FPort", LoRa_FPort_Items());
  list(L_LoRa_FrequencySubBand, CB_LoRa_FrequencySubBand, "L_LoRa_FrequencySubBand",
       "CB_LoRa_FrequencySubBand", LoRa_FrequencySubBand_Items());
}

void TFParGen::Create_Ethernet() {
  TCategoryPanel* p = CP_Ethernet;
  L_Ethernet_IP = Row_Label(this, p, "L_Ethernet_IP", 12);
  E_Ethernet_IP = Create_Octets(p, "E_Ethernet_IP", 12 - Label_Below_Control);
  L_Ethernet_SM = Row_Label(this, p, "L_Ethernet_SM", 40);
  E_Ethernet_SM = Create_Octets(p, "E_Ethernet_SM", 40 - Label_Below_Control);
  CB_Ethernet_En_GAT = Row_Check(this, p, "CB_Ethernet_En_GAT", 68);
  // Same width as Gateway_Check_Width, so the gateway octets fit to the right of the check box.
  CB_Ethernet_En_GAT->SetWidth(175);
  CB_Ethernet_En_GAT->OnClick = [this](TObject* s) { On_Click(s); };
  // The gateway octets are placed at 66 px, while the other octet groups are placed at their
  // label's top less Label_Below_Control.
  E_Ethernet_GAT = Create_Octets(p, "E_Ethernet_GAT", 66);
  L_Ethernet_TCP_Port = Row_Label(this, p, "L_Ethernet_TCP_Port", 96);
  E_Ethernet_TCP_Port = Row_Edit(this, p, "E_Ethernet_TCP_Port", 96);
  L_Ethernet_UDP_Port = Row_Label(this, p, "L_Ethernet_UDP_Port", 124);
  E_Ethernet_UDP_Port = Row_Edit(this, p, "E_Ethernet_UDP_Port", 124);
  for (TEdit* e : {E_Ethernet_TCP_Port, E_Ethernet_UDP_Port})
    e->OnChange = [this](TObject* s) { On_Change(s); };
}

// Works from FModel, so the current model must be set before this is called.
void TFParGen::Order_TAB_Panels() {
  Order_TAB_Panels_Of(*FModel);
}

void TFParGen::Order_TAB_Panels_Of(const TParGenModel& model) {
  // Tops add up from the heights: panels 150 and 200 px tall get tops 0 and 150, and a third panel
  // would get 350.
  int top = 0;
  int position = 0;
  for (TParGenPanel id : model.Panels) {
    TCategoryPanel* panel = Panel(id);
    // Placed before it shows: the group stacks its panels by their tops. The Ethernet panel of
    // the BACnet models keeps its place in the chain while hidden.
    panel->SetTop(top);
    panel->Show();
    top += panel->Height();
    ++position;
    // Numbered once, in the language of start-up.
    panel->SetCaption(std::to_string(position) + ". " + Lang_Text(ParGen_Panel_Info(id).Title));
    // Tab order is zero-based, while the caption numbers start at 1.
    panel->SetTabOrder(position - 1);
  }
  // Only models flagged this way run Ethernet_Visibility, after all their panels have been shown.
  if (model.Ethernet_Only_For_MSTP) Ethernet_Visibility(model);
}

void TFParGen::Move_GroupBoxs() {
  RePosition_Objects(*FModel);
}

void TFParGen::RePosition_Object_Ethernet_Connection() {
  // The WiFi DHCP check box is greyed on every relayout, whatever its state.
  CB_EthConn_En_DHCP_WiFi->SetEnabled(false);
  Fit_Panel(CP_Ethernet_Connection, E_EthConn_Sec_DNS_IP[3], CPG->HeaderHeight());
}

void TFParGen::RePosition_Object_LoRa() {
  // Y starts one row below the band list. Each call to place puts a row at y and moves y down one
  // Row_Pitch, so hidden rows leave no gap.
  int y = CB_LoRa_RF_Band->Top() + Row_Pitch;
  auto place = [&y](TControl* label, TControl* control) {
    Place_Row(label, control, y);
    y += Row_Pitch;
  };

  const int band = CB_LoRa_RF_Band->ItemIndex();
  if (band == 5 || band == 6) // US915, US915-Hybrid
    place(L_LoRa_FrequencySubBand, CB_LoRa_FrequencySubBand);
  else
    Hide_Row(L_LoRa_FrequencySubBand, CB_LoRa_FrequencySubBand);

  place(L_LoRa_Network_Type, CB_LoRa_Network_Type);
  // The ADR check box has no label, so it is placed on its own and y is advanced by hand.
  CB_LoRa_Adaptive_DataRate->SetTop(y);
  CB_LoRa_Adaptive_DataRate->Show();
  y += Row_Pitch;
  place(L_LoRa_DataRate, CB_LoRa_DataRate);
  place(L_LoRa_Transmission_Type, CB_LoRa_Transmission_Type);
  place(L_LoRa_Payload_Size, E_LoRa_Payload_Size);
  place(L_LoRa_JoinEUI, E_LoRa_JoinEUI);
  place(L_LoRa_Activation_Method, CB_LoRa_Activation_Method);

  // With band 0 and ABP, ten rows follow the band (network type to application session key), so
  // FPort lands 11 pitches below the band. With any other method it lands 9 below, and a US band
  // adds one more.
  if (CB_LoRa_Activation_Method->ItemIndex() == 0) { // ABP
    place(L_LoRa_Device_Address, E_LoRa_Device_Address);
    place(L_LoRa_Network_Session_Key, E_LoRa_Network_Session_Key);
    place(L_LoRa_Application_Session_Key, E_LoRa_Application_Session_Key);
    Hide_Row(L_LoRa_Application_Key, E_LoRa_Application_Key);
  } else {
    Hide_Row(L_LoRa_Device_Address, E_LoRa_Device_Address);
    Hide_Row(L_LoRa_Network_Session_Key, E_LoRa_Network_Session_Key);
    Hide_Row(L_LoRa_Application_Session_Key, E_LoRa_Application_Session_Key);
    place(L_LoRa_Application_Key, E_LoRa_Application_Key);
  }

  // FPort takes the final y without advancing it. As the lowest row, it is what Fit_Panel
  // measures.
  Place_Row(L_LoRa_FPort, CB_LoRa_FPort, y);
  Fit_Panel(CP_LoRa, CB_LoRa_FPort, CPG->HeaderHeight());
}

void TFParGen::RePosition_Object_Ethernet() {
  // These four are shown on every relayout. The UDP edit is the lowest control, so it sets the
  // panel's height.
  for (TControl* c :
       {static_cast<TControl*>(L_Ethernet_TCP_Port), static_cast<TControl*>(E_Ethernet_TCP_Port),
        static_cast<TControl*>(L_Ethernet_UDP_Port), static_cast<TControl*>(E_Ethernet_UDP_Port)})
    c->Show();
  Fit_Panel(CP_Ethernet, E_Ethernet_UDP_Port, CPG->HeaderHeight());

  // With an address from DHCP the static address rows are greyed; they keep their values.
  const bool fixedAddress = !CB_EthConn_En_DHCP_Cable->Checked();
  for (const TOctetEdits* octets : {&E_Ethernet_IP, &E_Ethernet_SM, &E_Ethernet_GAT})
    for (TEdit* e : *octets)
      e->SetEnabled(fixedAddress);
  CB_Ethernet_En_GAT->SetEnabled(fixedAddress);
}
