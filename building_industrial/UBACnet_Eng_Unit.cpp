/*
 * Builds and runs a modal window for choosing a BACnet engineering unit. The constructor creates
 * every control in code; the group combo lists Unit_Groups in order, so its index also indexes
 * that list. Choosing a group refills the unit combo, and the select button writes the chosen
 * unit's number into the edit box and its name into Label5. Pick is how a caller uses the window:
 * it seeds the box with a cell's text, runs the window modally and returns the box's text on OK.
 */
#include "building_industrial/UBACnet_Eng_Unit.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/WindowLook.h"
#include "building_industrial/BACnetEngUnits.h"
#include "platform/Dialogs.h"
#include "platform/StrToInt.h"

// The destructor clears this when the instance it refers to is destroyed.
TWindowRef<TFBACnet_Eng_Unit> FBACnet_Eng_Unit;

using namespace WindowLook;

namespace {

// Used for the label beside the number box.
std::string Arrow_Name(int unit) {
  return "-> " + std::string(Desc_Unit(unit));
}

TLabel* Label_At(TForm* form, TWinControl* parent, std::string_view name, int left, int top) {
  auto* l = Make<TLabel>(form, parent, name);
  l->SetLeft(left);
  l->SetTop(top);
  return l;
}

// Every button has the same fixed height of 28 and the shared button style.
TLbButton* Button_At(TForm* form, TWinControl* parent, std::string_view name, int left, int top, int width) {
  auto* b = Make<TLbButton>(form, parent, name);
  b->SetBounds(left, top, width, 28);
  Style_Button(b);
  return b;
}

} // namespace

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(TComponent* AOwner) : TForm(AOwner) {
  SetName("FBACnet_Eng_Unit");
  SetBorderStyle(bsSingle);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);
  SetColor(Form_Color);
  Font().SetName("Verdana");
  Font().SetHeight(-11);
  SetClientWidth(Eng_Unit_Client_Width);
  SetClientHeight(Eng_Unit_Client_Height);
  // Controls exist before the handlers that use them are wired.
  Create_Controls();
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

TFBACnet_Eng_Unit::~TFBACnet_Eng_Unit() {
  if (FBACnet_Eng_Unit == this) FBACnet_Eng_Unit = nullptr;
}

void TFBACnet_Eng_Unit::Create_Controls() {
  P_Title = Make_Title(this, L_SW_Code, L_SW_Desc);
  P_Button = Make_Panel(this, this, "P_Button", 40);
  P_Button->SetAlign(alBottom);
  Btn_OK = Button_At(this, P_Button, "Btn_OK", 16, 6, 110);
  // The modal result makes the button close ShowModal with OK, which is what Pick tests.
  Btn_OK->SetModalResult(mrOk);
  Btn_Cancel = Button_At(this, P_Button, "Btn_Cancel", 134, 6, 110);
  Btn_Cancel->SetModalResult(mrCancel);

  Label1 = Label_At(this, this, "Label1", 16, 84);
  E_Selected_EU = Make<TEdit>(this, this, "E_Selected_EU");
  E_Selected_EU->SetBounds(16, 102, 110, 21);
  Label5 = Label_At(this, this, "Label5", 136, 105);
  Label2 = Label_At(this, this, "Label2", 16, 140);
  Label3 = Label_At(this, this, "Label3", 16, 164);
  CB_Select_Type = Make<TComboBox>(this, this, "CB_Select_Type");
  CB_Select_Type->SetStyle(csDropDownList);
  CB_Select_Type->SetBounds(16, 182, 240, 21);
  CB_Select_Type->SetDropDownCount(23);
  std::vector<std::string> groups;
  for (const TUnitGroup& g : Unit_Groups())
    groups.emplace_back(g.Name);
  // Items follow Unit_Groups order, so an item index is a group index for the handlers below.
  CB_Select_Type->Items().Assign(std::move(groups));
  CB_Select_Type->SetItemIndex(0);
  CB_Select_Type->OnSelect = [this](TObject* s) { CB_Select_TypeSelect(s); };
  Label4 = Label_At(this, this, "Label4", 272, 164);
  CB_Select_Unit = Make<TComboBox>(this, this, "CB_Select_Unit");
  CB_Select_Unit->SetStyle(csDropDownList);
  CB_Select_Unit->SetBounds(272, 182, 260, 21);
  CB_Select_Unit->SetDropDownCount(16);
  Btn_Select_Eng_Unit = Button_At(this, this, "Btn_Select_Eng_Unit", 16, 216, 228);
  Btn_Select_Eng_Unit->OnClick = [this](TObject* s) { Btn_Select_Eng_UnitClick(s); };
}

// The captions from Set_Lang come from language texts, not from the constructor.
void TFBACnet_Eng_Unit::FormCreate(TObject*) {
  L_SW_Code->SetCaption(SW_Code);
  SetClientWidth(Eng_Unit_Client_Width);
  SetClientHeight(Eng_Unit_Client_Height);
  Set_Lang();
}

void TFBACnet_Eng_Unit::Set_Lang() {
  SetCaption(Lang_View(1600));
  L_SW_Desc->SetCaption(Lang_View(1601));
  Btn_OK->SetCaption(Lang_View(1602));
  Btn_Cancel->SetCaption(Lang_View(1603));
  Label1->SetCaption(Lang_View(1604));
  Label2->SetCaption(Lang_View(1605));
  Label3->SetCaption(Lang_View(1606));
  Label4->SetCaption(Lang_View(1607));
  Btn_Select_Eng_Unit->SetCaption(Lang_View(1608));
}

void TFBACnet_Eng_Unit::FormShow(TObject* Sender) {
  // The group stays as the user left it; its units start from the first.
  CB_Select_TypeSelect(Sender);
}

// Any index outside Unit_Groups leaves the unit combo empty.
void TFBACnet_Eng_Unit::CB_Select_TypeSelect(TObject*) {
  const int group = CB_Select_Type->ItemIndex();
  std::vector<std::string> names;
  if (group >= 0 && group < static_cast<int>(Unit_Groups().size()))
    for (int unit : Unit_Groups()[group].Units)
      names.emplace_back(Group_Unit_Name(unit));
  CB_Select_Unit->Items().Assign(std::move(names));
  // An empty group leaves no unit selected.
  CB_Select_Unit->SetItemIndex(CB_Select_Unit->Items().Count() > 0 ? 0 : -1);
}

// With no valid group and unit pair, 0 is written into the box.
void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick(TObject*) {
  const int group = CB_Select_Type->ItemIndex();
  const int at = CB_Select_Unit->ItemIndex();
  int unit = 0;
  if (group >= 0 && group < static_cast<int>(Unit_Groups().size()) && at >= 0 &&
      at < static_cast<int>(Unit_Groups()[group].Units.size()))
    unit = Unit_Groups()[group].Units[at];
  E_Selected_EU->SetText(std::to_string(unit));
  Label5->SetCaption(Arrow_Name(unit));
}

// Text the user types into the box after choosing is returned as it stands, even if it is not a
// unit number.
std::optional<std::string> TFBACnet_Eng_Unit::Pick(const std::string& cell) {
  E_Selected_EU->SetText(cell);
  int unit = 0;
  // Text that is not an integer shows the name of -1.
  Label5->SetCaption(Arrow_Name(TryStrToInt(cell, unit) ? unit : -1));
  // Any close other than OK returns nothing, and the caller keeps its cell as it was.
  if (ShowModal() != mrOk) return std::nullopt;
  return E_Selected_EU->Text();
}
