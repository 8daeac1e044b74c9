// The engineering-unit picker of the BACnet server tables: a unit chosen by group and name, or a
// number typed into the box.
#pragma once

#include "app/WindowRef.h"
#include "controls/LbButton.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <optional>
#include <string>

constexpr int Eng_Unit_Client_Width = 548;
constexpr int Eng_Unit_Client_Height = 306;

class TFBACnet_Eng_Unit : public TForm {
public:
  explicit TFBACnet_Eng_Unit(TComponent* AOwner);
  ~TFBACnet_Eng_Unit() override;

  TPanel* P_Title = nullptr;
  TLabel* L_SW_Code = nullptr;
  TLabel* L_SW_Desc = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* E_Selected_EU = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TComboBox* CB_Select_Type = nullptr;
  TLabel* Label4 = nullptr;
  TComboBox* CB_Select_Unit = nullptr;
  TLbButton* Btn_Select_Eng_Unit = nullptr;
  TPanel* P_Button = nullptr;
  TLbButton* Btn_OK = nullptr;
  TLbButton* Btn_Cancel = nullptr;

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void Set_Lang();
  void CB_Select_TypeSelect(TObject* Sender);
  void Btn_Select_Eng_UnitClick(TObject* Sender);

  // The caller's protocol: shows `cell` and its unit's name, and answers the text to store when
  // the window closes with OK.
  std::optional<std::string> Pick(const std::string& cell);

private:
  void Create_Controls();
};

extern TWindowRef<TFBACnet_Eng_Unit> FBACnet_Eng_Unit;
