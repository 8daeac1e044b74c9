/*
 * Builds the OPC UA server dialog in code and keeps its layout in step with the chosen
 * authorization. Create_Controls makes every label, input and pick list, and gives fixed tops only
 * to the rows that always show. Change_Fields shows the username/password rows or the
 * certificate/key rows, stacks the security and mnemonic rows below them and sizes the window to
 * fit. FormShow blanks the fields for an add, keeps what the caller filled in for a modify, then
 * lays out again and syncs the policy lock. OK closes with mrOk only when Controlla_Dati finds no
 * required value blank.
 */
#include "energy_it/UOPC_UA_Add_Server.h"

#include "app/CodeTables.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "energy_it/OpcUaAddServerTexts.h"
#include "platform/Dialogs.h"
#include "platform/SysUtils.h"

TWindowRef<TFOPC_UA_Add_Server> FOPC_UA_Add_Server;

namespace {

using namespace WindowLook;

// Shared positions and sizes; Change_Fields stacks one-line rows 32 pixels apart and puts the next
// row 100 pixels below the top of a memo row.
constexpr int Label_Left = 16;
constexpr int Input_Left = 140;
constexpr int Input_Width = 251;
constexpr int Input_Height = 21;
constexpr int Memo_Height = 89;
constexpr int Button_Panel_Height = 40;

// Label tops sit 3 pixels below their inputs.
void Place(TLabel* label, TControl* input, int top, int height = Input_Height) {
  // The input's height is set here too, so one call turns a row into either a one-line row or a
  // memo row.
  label->SetTop(top + 3);
  input->SetTop(top);
  input->SetHeight(height);
}

void Show_Row(TLabel* label, TControl* input, bool shown) {
  label->SetVisible(shown);
  input->SetVisible(shown);
}

// Pick-only lists of fixed words.
TComboBox* Make_List(TForm* form, std::string_view name, std::initializer_list<std::string_view> items) {
  auto* box = Make<TComboBox>(form, form, name);
  box->SetStyle(csDropDownList);
  for (std::string_view item : items)
    box->Items().Add(std::string(item));
  return box;
}

} // namespace

TFOPC_UA_Add_Server::TFOPC_UA_Add_Server(TComponent* AOwner) : TForm(AOwner) {
  SetName("FOPC_UA_Add_Server");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetShowHint(true);
  Create_Controls();
  OnShow = [this](TObject* s) { FormShow(s); };
  // FormCreate
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(407);
  Set_Lang();
  // Lays the window out for authorization 0, which Create_Controls selected, and gives it its
  // first height; the width set above never changes.
  Change_Fields();
}

TFOPC_UA_Add_Server::~TFOPC_UA_Add_Server() {
  if (FOPC_UA_Add_Server == this) FOPC_UA_Add_Server = nullptr;
}

void TFOPC_UA_Add_Server::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  CB_OPC_UA_Server_Enable = Make<TCheckBox>(this, this, "CB_OPC_UA_Server_Enable");
  CB_OPC_UA_Server_Enable->SetBounds(Label_Left, 75, 300, 17);

  auto label = [this](std::string_view name) {
    auto* l = Make<TLabel>(this, this, name);
    l->SetLeft(Label_Left);
    return l;
  };
  // Inputs start at top 0; Place, here or in Change_Fields, gives them their real top.
  auto edit = [this](std::string_view name, bool multi = false) {
    auto* e = Make<TEdit>(this, this, name);
    e->SetBounds(Input_Left, 0, Input_Width, multi ? Memo_Height : Input_Height);
    if (multi) {
      e->SetMultiLine(true);
      e->SetMultiLineScrollBars(true);
    }
    return e;
  };
  L_Server_Add = label("L_Server_Add");
  E_Server_Add = edit("E_Server_Add");
  Place(L_Server_Add, E_Server_Add, 104);
  L_Auth = label("L_Auth");
  CB_Auth = Make_List(this, "CB_Auth", {"Anonymous", "Username and Password", "Certificate"});
  CB_Auth->SetBounds(Input_Left, 0, Input_Width, Input_Height);
  Place(L_Auth, CB_Auth, 136);
  CB_Auth->OnChange = [this](TObject* s) { CB_AuthChange(s); };
  L_User = label("L_User");
  // The user, password, certificate, key, security and mnemonic rows get no top here;
  // Change_Fields places them for the chosen authorization.
  E_User = edit("E_User");
  L_Pass = label("L_Pass");
  E_Pass = edit("E_Pass"); // shown as typed
  L_Certificate = label("L_Certificate");
  RE_Certificate = edit("RE_Certificate", true);
  L_Priv_Key = label("L_Priv_Key");
  RE_Priv_Key = edit("RE_Priv_Key", true);
  L_Sec_Type = label("L_Sec_Type");
  CB_Sec_Type = Make_List(this, "CB_Sec_Type", {"None", "Sign", "Sign and Encrypt"});
  CB_Sec_Type->SetBounds(Input_Left, 0, Input_Width, Input_Height);
  CB_Sec_Type->OnChange = [this](TObject* s) { CB_Sec_TypeChange(s); };
  L_Sec_Policy = label("L_Sec_Policy");
  CB_Sec_Policy = Make_List(this, "CB_Sec_Policy",
                            {"None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256",
                             "AES 128 SHA 256 RSA OAEP", "AES 256 SHA 256 RSA PSS"});
  CB_Sec_Policy->SetBounds(Input_Left, 0, Input_Width, Input_Height);
  L_Mnemonic = label("L_Mnemonic");
  E_Mnemonic = edit("E_Mnemonic");

  P_Button = Make_Panel(this, this, "P_Button", Button_Panel_Height);
  P_Button->SetAlign(alBottom);
  Btn_OK = Make<TLbButton>(this, P_Button, "Btn_OK");
  Btn_OK->SetBounds(16, 6, 110, 28);
  Style_Button(Btn_OK);
  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  Btn_Cancel = Make<TLbButton>(this, P_Button, "Btn_Cancel");
  Btn_Cancel->SetBounds(134, 6, 110, 28);
  Style_Button(Btn_Cancel);
  Btn_Cancel->SetModalResult(mrCancel);
  // Each list starts on its first item: no extra rows for the authorization, and a locked policy
  // for the security type.
  CB_Auth->SetItemIndex(0);
  CB_Sec_Type->SetItemIndex(0);
  CB_Sec_Policy->SetItemIndex(0);
}

void TFOPC_UA_Add_Server::Set_Lang() {
  SetCaption(Lang_Text(Txt_Add_Server_Caption));
  L_SW_Desc->SetCaption(Lang_Text(Txt_Add_Server_Subtitle));
  CB_OPC_UA_Server_Enable->SetCaption(Lang_Text(5604));
  CB_OPC_UA_Server_Enable->SetHint(Lang_Text(5605));
  const std::pair<TLabel*, TControl*> rows[] = {{L_Server_Add, E_Server_Add},
                                                {L_Auth, CB_Auth},
                                                {L_User, E_User},
                                                {L_Pass, E_Pass},
                                                {L_Certificate, RE_Certificate},
                                                {L_Priv_Key, RE_Priv_Key},
                                                {L_Sec_Type, CB_Sec_Type},
                                                {L_Sec_Policy, CB_Sec_Policy},
                                                {L_Mnemonic, E_Mnemonic}};
  // Texts come in caption/hint pairs from 5606, in the row order above. The address row takes 5606
  // and 5607, the user row 5610 and 5611 and the mnemonic 5622 and 5623, so the button texts
  // continue at 5624.
  int text = 5606;
  for (auto [label, input] : rows) {
    label->SetCaption(Lang_Text(text));
    input->SetHint(Lang_Text(text + 1));
    text += 2;
  }
  Btn_OK->SetCaption(Lang_Text(5624));
  Btn_OK->SetHint(Lang_Text(5625));
  Btn_Cancel->SetCaption(Lang_Text(5626));
  Btn_Cancel->SetHint(Lang_Text(5627));
}

void TFOPC_UA_Add_Server::FormShow(TObject*) {
  if (FormType == OPC_UA_Form_Modify) {
    SetCaption(Lang_Text(Txt_Modify_Server_Caption));
    L_SW_Desc->SetCaption(Lang_Text(Txt_Modify_Server_Subtitle));
  } else {
    SetCaption(Lang_Text(Txt_Add_Server_Caption));
    L_SW_Desc->SetCaption(Lang_Text(Txt_Add_Server_Subtitle));
    // An add starts from a blank, enabled server. The policy is not reset here, because
    // Check_Authorization below puts it back to its first item once the security type is 0.
    CB_OPC_UA_Server_Enable->SetChecked(true);
    for (TEdit* e : {E_Server_Add, E_User, E_Pass, E_Mnemonic, RE_Certificate, RE_Priv_Key})
      e->SetText("");
    CB_Auth->SetItemIndex(0);
    CB_Sec_Type->SetItemIndex(0);
  }
  // These run in both modes, so the rows and the policy lock follow whatever values the fields now
  // hold.
  Change_Fields();
  Check_Authorization();
}

void TFOPC_UA_Add_Server::CB_AuthChange(TObject*) {
  Change_Fields();
}

void TFOPC_UA_Add_Server::CB_Sec_TypeChange(TObject*) {
  Check_Authorization();
}

void TFOPC_UA_Add_Server::Change_Fields() {
  const int auth = CB_Auth->ItemIndex();
  // An index of -1, with nothing chosen, or any index past the three items leaves the layout as it
  // is.
  if (auth < 0 || auth > 2) return;
  Show_Row(L_User, E_User, auth == 1);
  Show_Row(L_Pass, E_Pass, auth == 1);
  Show_Row(L_Certificate, RE_Certificate, auth == 2);
  Show_Row(L_Priv_Key, RE_Priv_Key, auth == 2);
  // Worked tops: anonymous puts security type at 168, policy at 200 and mnemonic at 232, for a
  // client height of 40 + 232 + 21 + 15 = 308. Username and password move them to 232, 264 and 296
  // (height 372); certificate and key move them to 368, 400 and 432 (height 508).
  int top = 168;
  if (auth == 1) {
    Place(L_User, E_User, 168);
    Place(L_Pass, E_Pass, 200);
    top = 232;
  } else if (auth == 2) {
    Place(L_Certificate, RE_Certificate, 168, Memo_Height);
    Place(L_Priv_Key, RE_Priv_Key, 268, Memo_Height);
    top = 368;
  }
  Place(L_Sec_Type, CB_Sec_Type, top);
  Place(L_Sec_Policy, CB_Sec_Policy, top + 32);
  Place(L_Mnemonic, E_Mnemonic, top + 64);
  // The button panel is aligned to the bottom, so its height is added to the lowest input's bottom
  // plus a 15-pixel margin.
  SetClientHeight(Button_Panel_Height + E_Mnemonic->Top() + Input_Height + 15);
}

void TFOPC_UA_Add_Server::Check_Authorization() {
  if (CB_Sec_Type->ItemIndex() != 0) {
    CB_Sec_Policy->SetEnabled(true);
  } else {
    // The policy goes back to its first item before it is locked, so a policy chosen earlier does
    // not stay with security type None.
    CB_Sec_Policy->SetItemIndex(0);
    CB_Sec_Policy->SetEnabled(false);
  }
}

bool TFOPC_UA_Add_Server::Controlla_Dati() {
  auto fail = [](int text) {
    MessageDlg(Lang_Text(text), mtError, mbOK);
    return false;
  };
  // Checks run in field order and stop at the first blank one; fields belonging to another
  // authorization are not checked.
  if (IsBlank(E_Server_Add->Text())) return fail(Txt_Server_Address_Empty);
  if (CB_Auth->ItemIndex() == 1) {
    if (IsBlank(E_User->Text())) return fail(Txt_Username_Empty);
    if (IsBlank(E_Pass->Text())) return fail(Txt_Password_Empty);
  }
  if (CB_Auth->ItemIndex() == 2) {
    if (IsBlank(RE_Certificate->Text())) return fail(Txt_Certificate_Empty);
    if (IsBlank(RE_Priv_Key->Text())) return fail(Txt_Private_Key_Empty);
  }
  return true;
}

void TFOPC_UA_Add_Server::Btn_OKClick(TObject*) {
  // A failed check leaves the dialog open; Cancel closes it through the modal result
  // Create_Controls gave its button.
  if (Controlla_Dati()) SetModalResult(mrOk);
}
