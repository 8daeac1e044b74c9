/*
 * A dialog that updates a device over Ethernet. The user enters its IPv4 address in four octet
 * boxes and picks an update option; Update then checks the address, pings the device, writes the
 * updater's command, checks that the files exist and runs the updater. FormShow rebuilds the
 * layout at each show, keeping only the Ethernet panels, and restores Last_IP_Address,
 * Last_Update_Option and Last_Read_Back. Btn_UpdateClick stores them again once the device has
 * answered. Set_Lang must run before that restore, because it refills the option list and resets
 * its selection.
 */
#include "gateway/UBoot.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UStartProgram.h"
#include "app/Validators.h"
#include "gateway/BootTexts.h"
#include "gateway/GatewayLook.h"
#include "gateway/GatewayShell.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"

#include <algorithm>

// The destructor clears it when it points at the form being destroyed, so it does not keep
// pointing at a freed form.
TWindowRef<TFBoot> FBoot;

namespace {

using namespace GatewayLook;

constexpr int Client_Width = 449;
// Number of entries Set_Lang puts in the option list; a stored option outside 0 to 2 falls back to
// 0.
constexpr int Update_Option_Count = 3;
// Repaint_Showing_Forms repaints at most once per this many milliseconds.
constexpr std::int64_t Repaint_Interval_Ms = 100;

// A decimal octet as a person writes it: "0", or 1 to 3 digits without a leading zero, at most 255.
std::optional<int> Octet_Value(const std::string& text) {
  // The length is checked before stoi, so the value stays at most 999 and cannot overflow.
  if (text.empty() || text.size() > 3) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  // Leading zeros are refused: "0" is accepted, "07" and "00" are not. "256" passes the digit
  // tests and fails the range test.
  if (text.size() > 1 && text[0] == '0') return std::nullopt;
  const int value = std::stoi(text);
  if (value > 255) return std::nullopt;
  return value;
}

// The stored address part as an octet: plain digits, leading zeros dropped.
std::optional<std::string> Normalised_Octet(const std::string& part) {
  // Unlike Octet_Value, leading zeros pass here and are dropped, so "007" becomes "7". The range
  // is left to Octet_Value when Update is clicked.
  if (part.empty() || part.size() > 3 ||
      !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::to_string(std::stoi(part));
}

// Keeps the windows painted while the updater runs; input stays blocked.
void Repaint_Showing_Forms() {
  // last keeps the previous repaint time across calls; starting at 0, the first call repaints once
  // the clock reads 100 or more.
  static std::int64_t last = 0;
  const std::int64_t now = Clock().NowMs();
  if (now - last < Repaint_Interval_Ms) return;
  last = now;
  for (int i = 0; i < Screen->FormCount(); ++i)
    if (TForm* form = Screen->Forms(i); form && form->Showing()) form->Repaint();
}

class TBusyCursor {
public:
  // Sets the hourglass for the object's lifetime. The destructor restores the previous cursor,
  // also when the scope is left by an exception; copying is deleted so the restore happens once.
  TBusyCursor() : Previous(Screen->Cursor()) { Screen->SetCursor(crHourGlass); }
  ~TBusyCursor() { Screen->SetCursor(Previous); }
  TBusyCursor(const TBusyCursor&) = delete;
  TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
  TCursor Previous;
};

} // namespace

// Builds every control once; their texts are set at each show by Set_Lang.
TFBoot::TFBoot(TComponent* AOwner) : TForm(AOwner) {
  SetName("FBoot");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetClientWidth(Client_Width);
  SetClientHeight(230);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetShowHint(true);
  Create_Controls();
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFBoot::~TFBoot() {
  if (FBoot == this) FBoot = nullptr;
}

void TFBoot::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);

  P_IP_Address = Make_Panel(this, "P_IP_Address", 49);
  L_IP_Address = Make<TLabel>(this, P_IP_Address, "L_IP_Address");
  L_IP_Address->SetBounds(16, 17, 10, 10);
  // Boxes are 61 pixels apart: 55 for the box and 4 for a dot label placed at the box's left + 56.
  constexpr int lefts[4] = {191, 252, 313, 374};
  for (std::size_t i = 0; i < 4; ++i) {
    TEdit* e = Make<TEdit>(this, P_IP_Address, "E_IP" + std::to_string(i + 1));
    e->SetBounds(lefts[i], 14, 55, 21);
    e->SetText("0");
    e->OnKeyPress = [this](TObject* s, WideChar& key) { Octet_KeyPress(s, key); };
    E_IP[i] = e;
    if (i < 3) {
      auto* dot = Make<TLabel>(this, P_IP_Address, "L_IP_Dot" + std::to_string(i + 1));
      dot->SetBounds(lefts[i] + 56, 17, 4, 13);
      dot->SetCaption(".");
    }
  }

  // The search for devices in the network has no action in this build and stays hidden.
  P_Eth_Search = Make_Panel(this, "P_Eth_Search", 200);
  L_List_Device = Make<TLabel>(this, P_Eth_Search, "L_List_Device");
  L_List_Device->SetBounds(16, 13, 10, 10);
  Btn_Search = Make<TLbButton>(this, P_Eth_Search, "Btn_Search");
  Btn_Search->SetBounds(323, 6, 110, 28);
  Style_Button(Btn_Search);
  ACG_List_Devices = Make<TProColumnGrid>(this, P_Eth_Search, "ACG_List_Devices");
  {
    TGridLayoutHold hold(*ACG_List_Devices);
    ACG_List_Devices->SetBounds(16, 40, 417, 130);
    ACG_List_Devices->SetColCount(2);
    ACG_List_Devices->SetRowCount(2);
    ACG_List_Devices->SetFixedCols(0);
    ACG_List_Devices->SetFixedRows(1);
    ACG_List_Devices->SetColWidths(0, 200);
    ACG_List_Devices->SetColWidths(1, 200);
  }
  CB_Find_All_Qzr = Make<TCheckBox>(this, P_Eth_Search, "CB_Find_All_Qzr");
  CB_Find_All_Qzr->SetBounds(16, 176, 300, 17);
  CB_Find_All_Qzr->Hide();

  P_Options = Make_Panel(this, "P_Options", 72);
  L_Update_Option = Make<TLabel>(this, P_Options, "L_Update_Option");
  L_Update_Option->SetBounds(16, 13, 10, 10);
  CB_Update_Options = Make<TComboBox>(this, P_Options, "CB_Update_Options");
  CB_Update_Options->SetStyle(csDropDownList);
  CB_Update_Options->SetBounds(191, 10, 238, 22);
  CB_Update_Option_Read_Back = Make<TCheckBox>(this, P_Options, "CB_Update_Option_Read_Back");
  CB_Update_Option_Read_Back->SetBounds(191, 42, 238, 17);

  P_Button = Make_Panel(this, "P_Button", 40);
  // Bottom-aligned, so it stays under the other panels whatever height FormShow sets.
  P_Button->SetAlign(alBottom);
  Btn_Cancel = Make<TLbButton>(this, P_Button, "Btn_Cancel");
  Btn_Cancel->SetBounds(145, 6, 110, 28);
  Btn_Cancel->SetAnchors(akTop | akRight);
  // Cancel closes the modal dialog through its modal result; Send_Ping and Btn_UpdateClick test
  // ModalResult to stop when this happens during a ping.
  Btn_Cancel->SetModalResult(mrCancel);
  Btn_Update = Make<TLbButton>(this, P_Button, "Btn_Update");
  Btn_Update->SetBounds(263, 6, 170, 28);
  Btn_Update->SetAnchors(akTop | akRight);
  Btn_Update->OnClick = [this](TObject* s) { Btn_UpdateClick(s); };
  Style_Button(Btn_Cancel);
  Style_Button(Btn_Update);

  // All three start hidden; FormShow decides which ones to show.
  for (TPanel* p : {P_IP_Address, P_Eth_Search, P_Options})
    p->Hide();
}

void TFBoot::FormShow(TObject*) {
  // Set_Lang resets the option selection to 0, so it must run before the stored option is restored
  // below.
  Set_Lang();
  L_SW_Code->SetCaption(SW_Code);
  for (TPanel* p : {P_IP_Address, P_Eth_Search, P_Options}) {
    p->Hide();
    p->SetAlign(alNone);
  }
  if (Form_Type != Boot_Form_Ethernet) return; // the other transports are not served by this build

  P_IP_Address->Show();
  P_Options->Show();
  SetClientWidth(Client_Width);
  // Aligned to the top in this order below the title.
  int top = P_Title->Height();
  for (TPanel* p : {P_IP_Address, P_Eth_Search, P_Options}) {
    // Distinct, increasing tops make alTop stack the panels in this order under the title.
    // P_Eth_Search stays hidden and is left out of the height.
    p->SetTop(top++);
    p->SetAlign(alTop);
  }
  SetClientHeight(P_Title->Height() + P_IP_Address->Height() + P_Options->Height() + P_Button->Height());
  int order = 0;
  for (TPanel* p : {P_Title, P_IP_Address, P_Eth_Search, P_Options, P_Button})
    p->SetTabOrder(order++);

  std::string parts[4];
  // A stored address is restored only when it splits into four parts that are each 1 to 3 digits;
  // otherwise the boxes keep their current text.
  if (!Last_IP_Address.empty() && Split_IP_Address(Last_IP_Address, parts[0], parts[1], parts[2], parts[3])) {
    std::optional<std::string> octets[4];
    for (int i = 0; i < 4; ++i)
      octets[i] = Normalised_Octet(parts[i]);
    if (std::all_of(std::begin(octets), std::end(octets), [](const auto& o) { return o.has_value(); }))
      for (std::size_t i = 0; i < 4; ++i)
        E_IP[i]->SetText(*octets[i]);
  }
  // An out-of-range stored option, such as -1, falls back to the first entry.
  const bool knownOption = Last_Update_Option >= 0 && Last_Update_Option < Update_Option_Count;
  CB_Update_Options->SetItemIndex(knownOption ? Last_Update_Option : 0);
  CB_Update_Option_Read_Back->SetChecked(Last_Read_Back);
  SetActiveControl(E_IP[0]);
}

void TFBoot::Octet_KeyPress(TObject* Sender, WideChar& Key) {
  // A dot moves focus to the next box; in the last box it is only swallowed. Setting Key to 0
  // keeps the dot out of the box in either case.
  if (Key != '.') return;
  for (std::size_t i = 0; i + 1 < E_IP.size(); ++i)
    if (Sender == E_IP[i] && E_IP[i + 1]->CanFocus()) E_IP[i + 1]->SetFocus();
  Key = 0;
}

std::optional<std::string> TFBoot::Device_Address() const {
  std::string address;
  for (std::size_t i = 0; i < E_IP.size(); ++i) {
    std::optional<int> value = Octet_Value(E_IP[i]->Text());
    if (!value) return std::nullopt;
    if (i > 0) address += '.';
    address += std::to_string(*value);
  }
  return address;
}

void TFBoot::Btn_UpdateClick(TObject*) {
  // FChecking blocks a second run while Send_Ping is processing messages.
  if (Form_Type != Boot_Form_Ethernet || FChecking) return;
  // A text that is no address is refused here: no request is sent, no name looked up.
  std::optional<std::string> address = Device_Address();
  if (!address) {
    MessageDlg(Lang_Text(Txt_Boot_Check_IP), mtError, mbOK);
    return;
  }

  // The button stays disabled during the ping, so the user cannot start another check; both are
  // reset before any return below.
  FChecking = true;
  Btn_Update->SetEnabled(false);
  const bool found = Send_Ping(*address);
  Btn_Update->SetEnabled(true);
  FChecking = false;
  if (ModalResult() != mrNone) return; // the dialog was closed during the check

  if (!found) {
    // A NoSocket failure shows the echo error. A last reply that timed out or came back empty
    // (ping_res 2) means the device was not found. Any other failure, such as another echo status,
    // asks the user to check the address.
    if (FEchoFailure && FEchoFailure->Status == TEchoStatus::NoSocket)
      MessageDlg(Format(Lang_Text(Txt_Boot_No_Echo), {FEchoFailure->Error}), mtError, mbOK);
    else if (ping_res == 2)
      MessageDlg(Lang_Text(Txt_Boot_Device_Not_Found), mtWarning, mbOK);
    else
      MessageDlg(Lang_Text(Txt_Boot_Check_IP), mtError, mbOK);
    return;
  }

  // Settings are kept only after the device answered, so a failed attempt leaves the previous ones
  // for the next show.
  Last_IP_Address = *address;
  // ItemIndex -1 (no selection) is stored as 0.
  Last_Update_Option = std::max(CB_Update_Options->ItemIndex(), 0);
  Last_Read_Back = CB_Update_Option_Read_Back->Checked();
  // Each step shows its own message when it fails and stops the update; the updater runs only
  // after the command is written and all files exist.
  if (!Compile_XML_Parameter_New_Boot(*address)) return;
  if (!Update_Files_Present()) return;
  Run_Updater();
}

bool TFBoot::Send_Ping(const std::string& address) {
  // Clears the outcome of any earlier check, so ping_res and FEchoFailure describe only this one.
  ping_res = 0;
  FEchoFailure.reset();
  const std::int64_t t0 = Clock().NowMs();
  int answered = 0;
  for (;;) {
    const std::int64_t t1 = Clock().NowMs();
    // Each request passes Ping_Timeout_Ms to the echo client. A status other than Answered or
    // TimedOut ends the check at once and is kept for the message in Btn_UpdateClick.
    TEchoReply reply = EchoClient().Echo(address, Ping_Packet_Size, Ping_Timeout_Ms);
    if (reply.Status != TEchoStatus::Answered && reply.Status != TEchoStatus::TimedOut) {
      FEchoFailure = reply;
      return false;
    }
    // PingReply sets ping_res to 1 or 2, so the wait below sleeps one step and processes messages
    // once before its test ends it.
    PingReply(reply);
    // The windows keep working between the requests.
    do {
      Clock().SleepMs(Ping_Wait_Step_Ms);
      Application->ProcessMessages();
    } while (ping_res == 0 && Clock().NowMs() - t1 <= Ping_Timeout_Ms);
    if (ping_res == 1) ++answered;
    // The check ends after two answers, after Ping_Check_Ms in all, or when the dialog is closed.
    // The result is the outcome of the last request, so an answer followed by a timeout returns
    // false.
    if (answered >= 2 || Clock().NowMs() - t0 > Ping_Check_Ms || ModalResult() != mrNone) break;
  }
  return ping_res == 1;
}

void TFBoot::PingReply(const TEchoReply& reply) {
  // Only an answer that carried bytes counts as found; a timeout or an empty answer gives 2.
  ping_res = reply.Status == TEchoStatus::Answered && reply.BytesReceived > 0 ? 1 : 2;
}

bool TFBoot::Compile_XML_Parameter_New_Boot(const std::string& address) {
  // No selection (-1) is sent as option 0, matching what Btn_UpdateClick stores.
  const int option = std::max(CB_Update_Options->ItemIndex(), 0);
  // The leading :: calls the free function of the same name, not this method.
  TGatewayResult written = ::Compile_XML_Parameter_New_Boot(
      Update_Command(address, option, CB_Update_Option_Read_Back->Checked()));
  if (!written) MessageDlg(written.Message, mtError, mbOK);
  return written.Ok;
}

bool TFBoot::Update_Files_Present() {
  // Every missing file is named at once, the firmware first: the updater would only fail on it midway.
  std::string missing;
  // Lines are joined with newlines, so one dialog lists every missing file.
  const auto add = [&](std::string line) { missing += (missing.empty() ? "" : "\n") + line; };
  // The command serves only to learn the update option and firmware path, so address and read-back
  // are left empty.
  const TUpdateCommand command = Update_Command({}, std::max(CB_Update_Options->ItemIndex(), 0), false);
  if (Updates_Firmware(command.Update_Option) && !FileExists(Firmware_Path(command)))
    add(Format(Lang_Text(Txt_Boot_Firmware_Missing), {"\"" + Firmware_Path(command) + "\""}));
  const std::string updater = JoinPath(Program_Dir, Updater_Program);
  if (!FileExists(updater)) add(Format(Lang_Text(Txt_Boot_Updater_Missing), {"\"" + updater + "\""}));
  if (missing.empty()) return true;
  MessageDlg(missing, mtError, mbOK);
  return false;
}

void TFBoot::Run_Updater() {
  const std::string updater = JoinPath(Program_Dir, Updater_Program);
  TProcessResult run;
  {
    TBusyCursor busy;
    // Reading the current idle handler means setting one: null goes in briefly and is replaced at
    // once by the previous handler or, when there was none, the repaint function.
    TStartProgramIdle previous = Set_Start_Program_Idle(nullptr);
    Set_Start_Program_Idle(previous ? previous : Repaint_Showing_Forms);
    run = Start_Program(updater, "", false);
    // The previous handler is restored inside the block, before the busy cursor's destructor
    // restores the cursor.
    Set_Start_Program_Idle(previous);
  }
  // Only a failure to start is reported here; how the updater ended is not checked.
  if (run.Outcome == TProcessOutcome::NotStarted)
    MessageDlg(Format(Lang_Text(Txt_Boot_Updater_Not_Started), {updater, run.Error}), mtError, mbOK);
}

void TFBoot::Set_Lang() {
  // The Ethernet caption is used for any Form_Type other than serial or USB.
  int caption = Txt_Boot_Caption_Ethernet;
  if (Form_Type == Boot_Form_Serial) caption = Txt_Boot_Caption_Serial;
  if (Form_Type == Boot_Form_USB) caption = Txt_Boot_Caption_USB;
  SetCaption(Lang_View(caption));
  // Each caption's description is the text numbered right after it.
  L_SW_Desc->SetCaption(Lang_View(caption + 1));
  L_IP_Address->SetCaption(Lang_View(Txt_Boot_IP_Address));
  L_List_Device->SetCaption(Lang_View(Txt_Boot_List_Device));
  Btn_Search->SetCaption(Lang_View(Txt_Boot_Search));
  CB_Find_All_Qzr->SetCaption(Lang_View(Txt_Boot_Find_All));
  L_Update_Option->SetCaption(Lang_View(Txt_Boot_Update_Option));
  CB_Update_Options->Items().Clear();
  // Option texts are consecutive numbers from Txt_Boot_Option_First, one per entry.
  for (int i = 0; i < Update_Option_Count; ++i)
    CB_Update_Options->Items().Add(Lang_Text(Txt_Boot_Option_First + i));
  // Refilling clears the selection, so the first entry is chosen; FormShow restores the stored one
  // afterwards.
  CB_Update_Options->SetItemIndex(0);
  CB_Update_Option_Read_Back->SetCaption(Lang_View(Txt_Boot_Read_Back));
  Btn_Cancel->SetCaption(Lang_View(Txt_Boot_Cancel));
  Btn_Update->SetCaption(Lang_View(Txt_Boot_Update));
  // The hints of the four octet boxes are consecutive text numbers from Txt_Boot_Hint_IP1.
  for (std::size_t i = 0; i < E_IP.size(); ++i)
    E_IP[i]->SetHint(Lang_View(Txt_Boot_Hint_IP1 + static_cast<int>(i)));
  Btn_Search->SetHint(Lang_View(Txt_Boot_Hint_Search));
  ACG_List_Devices->Columns().Items(0)->SetHeader(Lang_Text(Txt_Boot_Device_IP));
  ACG_List_Devices->Columns().Items(1)->SetHeader(Lang_Text(Txt_Boot_Device_MAC));
  ACG_List_Devices->SetHint(Lang_View(Txt_Boot_Hint_List_Devices));
  CB_Find_All_Qzr->SetHint(Lang_View(Txt_Boot_Hint_Find_All));
  CB_Update_Options->SetHint(Lang_View(Txt_Boot_Hint_Options));
  CB_Update_Option_Read_Back->SetHint(Lang_View(Txt_Boot_Hint_Read_Back));
  Btn_Cancel->SetHint(Lang_View(Txt_Boot_Hint_Cancel));
  Btn_Update->SetHint(Lang_View(Txt_Boot_Hint_Update));
}
