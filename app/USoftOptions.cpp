/*
 * Runs the options window, which has three tab pages. The language page lists the .lng files of
 * Language_Dir six to a page and lets the user preview a language by clicking a slot. The other
 * two pages are check boxes mirrored from the Opt_ globals. FormShow copies the globals into
 * Language_In_Use and the check boxes, builds SL_Languages and shows page 1. Show_Page and
 * FHot_Slot drive the slot highlighting. Btn_OKClick is the only code here that writes the choices
 * back into Language_Name and the Opt_ globals.
 */
#include "app/USoftOptions.h"

#include "app/ShellTexts.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "app/UVelmariceFirmWare.h"
#include "app/UVelmariceFirmWareLook.h"
#include "app/UVersionCheck.h"
#include "app/Windows.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Its length, taken below as sizeof minus the terminating zero, is 4.
constexpr char Language_Extension[] = ".lng";

// Both points are in tab-page coordinates; the constructor converts them to positions inside each
// slot's entry.
struct TSlotPlace {
  TPoint Flag;
  TPoint Name;
};
// Size of each entry. An entry's origin is its flag point less (4,2), so slot 1 sits at (20,38),
// with its flag at (4,2) and its name at (60,18) inside it.
constexpr int Slot_Width = 220, Slot_Height = 52;
// Two columns of three, filled top to bottom, in the slot order 1 to 6 used by the tags.
const TSlotPlace Slot_Places[Languages_Per_Page] = {
    {{24, 40}, {80, 56}},   {{26, 94}, {80, 110}},   {{24, 148}, {80, 164}},
    {{254, 40}, {310, 56}}, {{254, 94}, {310, 110}}, {{254, 148}, {310, 164}},
};

// Requires at least one character before the extension, so a file named only ".lng" is refused and
// Language_Of never returns an empty name. The match is case-sensitive.
bool Ends_With_Extension(const std::string& name) {
  const std::size_t n = sizeof(Language_Extension) - 1;
  return name.size() > n && name.compare(name.size() - n, n, Language_Extension) == 0;
}

// Precondition: the name ends with the extension, as Ends_With_Extension checks. For example,
// "French.lng" gives "French".
std::string Language_Of(const std::string& fileName) {
  return fileName.substr(0, fileName.size() - (sizeof(Language_Extension) - 1));
}

} // namespace

TFSoftOptions::TFSoftOptions(TComponent* AOwner) : TForm(AOwner) {
  SetName("FSoftOptions");
  Shell_Form_Look(*this);
  SetClientWidth(509);
  SetClientHeight(373);

  Make_Title_Panel(*this, P_Title, L_SW_Code, L_SW_Desc);

  Make_Button_Panel(*this, 16, P_Buttons, Btn_OK, Btn_Cancel);

  PC_Options = Make_Control<TPageControl>(*this, this, "PC_Options");
  PC_Options->SetAlign(alClient);
  // Each tab sheet takes the shell background colour and is attached to PC_Options in creation
  // order.
  auto sheet = [this](const char* name) {
    auto* s = new TTabSheet(this);
    s->SetName(name);
    s->SetPageControl(PC_Options);
    s->SetColor(Shell_Back_Color);
    return s;
  };
  TS_Language = sheet("TS_Language");
  TS_Con_Options = sheet("TS_Con_Options");
  TS_Soft_Settings = sheet("TS_Soft_Settings");

  L_Sel_Lang = Make_Label(*this, TS_Language, "L_Sel_Lang", 12, 11);
  L_Sel_Lang->Font().SetStyle(fsBold);
  // Pointers to the member fields, so the loop can store each slot's image and label into
  // I_L1..I_L6 and L_L1..L_L6.
  TImage** flags[] = {&I_L1, &I_L2, &I_L3, &I_L4, &I_L5, &I_L6};
  TLabel** names[] = {&L_L1, &L_L2, &L_L3, &L_L4, &L_L5, &L_L6};
  auto lang_click = [this](TObject* s) { LangClick(s); };
  // The entry, flag and label of a slot all carry Tag k+1, so LangClick can map a click on any of
  // them to the same slot number.
  for (int k = 0; k < Languages_Per_Page; ++k) {
    const std::string n = std::to_string(k + 1);
    // The entry holds the flag and the name, which keep their places on the page.
    const TPoint origin{Slot_Places[k].Flag.X - 4, Slot_Places[k].Flag.Y - 2};
    TLanguageSlot* entry = Make_Control<TLanguageSlot>(*this, TS_Language, "P_L" + n);
    entry->SetBounds(origin.X, origin.Y, Slot_Width, Slot_Height);
    entry->SetTag(k + 1);
    entry->SetCursor(crHandPoint);
    entry->OnClick = lang_click;
    P_L[static_cast<std::size_t>(k)] = entry;
    TImage* image = Make_Control<TImage>(*this, entry, "I_L" + n);
    image->SetBounds(Slot_Places[k].Flag.X - origin.X, Slot_Places[k].Flag.Y - origin.Y, 48, 48);
    image->SetTransparent(true);
    image->SetCursor(crHandPoint);
    image->SetTag(k + 1);
    image->OnClick = lang_click;
    *flags[k] = image;
    TLabel* label = Make_Label(*this, entry, "L_L" + n, Slot_Places[k].Name.X - origin.X,
                               Slot_Places[k].Name.Y - origin.Y);
    label->SetCursor(crHandPoint);
    label->SetTag(k + 1);
    label->OnClick = lang_click;
    *names[k] = label;
    // Hovering over any of the three marks the slot hot, and leaving any of them clears the hot
    // slot to 0.
    for (TControl* c : std::initializer_list<TControl*>{entry, image, label}) {
      c->OnMouseEnter = [this, k](TObject*) { Set_Hot_Slot(k + 1); };
      c->OnMouseLeave = [this](TObject*) { Set_Hot_Slot(0); };
    }
  }
  Btn_Prev = Make_Glow_Button(*this, TS_Language, "Btn_Prev", Bounds(12, 204, 110, 28));
  Btn_Next = Make_Glow_Button(*this, TS_Language, "Btn_Next", Bounds(379, 205, 110, 28));
  // Both buttons share one handler, which tells Prev from Next by its Sender.
  Btn_Prev->OnClick = Btn_Next->OnClick = [this](TObject* s) { Btn_NextClick(s); };
  L_Page_Lang = Make_Label(*this, TS_Language, "L_Page_Lang", 220, 212);

  auto check_box = [this](TTabSheet* page, const char* name, int left, int top) {
    auto* box = Make_Control<TCheckBox>(*this, page, name);
    box->SetBounds(left, top, 460, 17);
    box->SetTabStop(true);
    // Every check box shares this handler, which only re-derives which controls are enabled.
    box->OnClick = [this](TObject* s) { CB_En_ConClick(s); };
    return box;
  };
  CB_En_Con = check_box(TS_Con_Options, "CB_En_Con", 12, 16);
  CB_Update = check_box(TS_Con_Options, "CB_Update", 36, 47);
  Btn_Check_Update = Make_Glow_Button(*this, TS_Con_Options, "Btn_Check_Update", Bounds(36, 78, 204, 28));
  Btn_Check_Update->OnClick = [this](TObject* s) { Btn_Check_UpdateClick(s); };
  LL_Check_Update = Make_Control<TLinkLabel>(*this, TS_Con_Options, "LL_Check_Update");
  LL_Check_Update->SetBounds(40, 120, 400, 17);
  LL_Check_Update->SetVisible(false);
  LL_Check_Update->OnLinkClick = [this](TObject* s, const std::string& link, TSysLinkType type) {
    LL_Check_UpdateLinkClick(s, link, type);
  };
  CB_Soft_Set_Jump_Table = check_box(TS_Soft_Settings, "CB_Soft_Set_Jump_Table", 12, 16);
  CB_DoubleClick_Auto_Size = check_box(TS_Soft_Settings, "CB_DoubleClick_Auto_Size", 12, 39);

  Btn_OK->OnClick = [this](TObject* s) { Btn_OKClick(s); };
  OnCreate = [this](TObject* s) { FormCreate(s); };
  OnShow = [this](TObject* s) { FormShow(s); };
}

// slot runs from 1 to 6; there is no range check.
TImage* TFSoftOptions::Flag(int slot) const {
  TImage* const flags[] = {I_L1, I_L2, I_L3, I_L4, I_L5, I_L6};
  return flags[slot - 1];
}

TLabel* TFSoftOptions::Name(int slot) const {
  TLabel* const names[] = {L_L1, L_L2, L_L3, L_L4, L_L5, L_L6};
  return names[slot - 1];
}

void TFSoftOptions::FormCreate(TObject*) {
  SL_Languages.clear();
  L_SW_Code->SetCaption(SW_Code);
  // FormShow later switches to the language page on every show.
  PC_Options->SetActivePage(TS_Con_Options);
  Set_Lang();
}

// Ceiling division with a floor of 1. For example, 7 languages give (7+5)/6 = 2 pages, and an
// empty list still reads as page count 1.
int TFSoftOptions::Page_Count() const {
  const int count = (static_cast<int>(SL_Languages.size()) + Languages_Per_Page - 1) / Languages_Per_Page;
  return std::max(count, 1);
}

void TFSoftOptions::Show_Page_Label() {
  L_Page_Lang->SetCaption(Lang_Text(305) + std::to_string(Show_Page) + Lang_Text(306) +
                          std::to_string(Page_Count()));
}

void TFSoftOptions::Set_Lang() {
  SetCaption(Lang_View(300));
  L_SW_Desc->SetCaption(Lang_View(301));
  TS_Language->SetCaption(Lang_View(302));
  TS_Con_Options->SetCaption(Lang_View(303));
  TS_Soft_Settings->SetCaption(Lang_View(319));
  // A language change while the window is open keeps the page and the language shown.
  L_Sel_Lang->SetCaption(Lang_Text(304) + Language_In_Use);
  Show_Page_Label();
  Btn_Prev->SetCaption(Lang_View(307));
  Btn_Next->SetCaption(Lang_View(308));
  Btn_Check_Update->SetCaption(Lang_View(311));
  Btn_OK->SetCaption(Lang_View(312));
  Btn_Cancel->SetCaption(Lang_View(313));
  CB_En_Con->SetCaption(Lang_View(309));
  CB_Update->SetCaption(Lang_View(310));
  CB_Soft_Set_Jump_Table->SetCaption(Lang_View(320));
  CB_DoubleClick_Auto_Size->SetCaption(Lang_View(321));
}

void TFSoftOptions::FormShow(TObject*) {
  // Each show starts from the program's language, so a preview that was not confirmed is not
  // carried into the next showing.
  Language_In_Use = Language_Name;
  Create_Lang_List();
  LL_Check_Update->Hide();
  PC_Options->SetActivePage(TS_Language);
  CB_En_Con->SetChecked(Opt_Enable_Internet);
  CB_Update->SetChecked(Opt_Enable_Update);
  CB_Soft_Set_Jump_Table->SetChecked(Opt_Jump_Field_Tables);
  CB_DoubleClick_Auto_Size->SetChecked(Opt_Double_Click_Auto_Size);
  // Run after the checks are restored so the enabled states match them.
  Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List() {
  SL_Languages.clear();
  // Writable files only; a name the loader would refuse (or not find) is not offered.
  for (std::string& file : ListFiles(Language_Dir, Language_Extension))
    if (Ends_With_Extension(file) && IsSafeFileName(Language_Of(file)))
      SL_Languages.push_back(std::move(file));
  // The built-in English texts need no file, so English can always be chosen back.
  const bool english_listed =
      std::any_of(SL_Languages.begin(), SL_Languages.end(),
                  [](const std::string& file) { return SameText(Language_Of(file), Default_Language_Name); });
  // English.lng is inserted before the first file that compares greater, ignoring case. For
  // example, with Deutsch.lng and French.lng listed, "english.lng" < "french.lng" puts it between
  // them.
  if (!english_listed) {
    const std::string english = std::string(Default_Language_Name) + Language_Extension;
    auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    auto before = std::find_if(SL_Languages.begin(), SL_Languages.end(), [&](const std::string& file) {
      return std::lexicographical_compare(english.begin(), english.end(), file.begin(), file.end(),
                                          [&](char a, char b) { return lower(a) < lower(b); });
    });
    SL_Languages.insert(before, english);
  }
  // A rebuilt list always reopens on page 1.
  Show_Page = 1;
  Update_Lang_Page(1);
}

void TFSoftOptions::Update_Lang_Page(int Num_Page) {
  L_Sel_Lang->SetCaption(Lang_Text(304) + Language_In_Use);
  Show_Page_Label();
  Btn_Prev->SetVisible(Num_Page > 1);
  Btn_Next->SetVisible(Num_Page < Page_Count());

  // For example, with 8 languages, page 2 has first = 6 and on_page = 2, so slots 3 to 6 are
  // hidden.
  const int first = (Num_Page - 1) * Languages_Per_Page;
  const int on_page = std::clamp(static_cast<int>(SL_Languages.size()) - first, 0, Languages_Per_Page);
  const std::string default_flag = JoinPath(Language_Dir, "DefaultFlag.bmp");
  for (int slot = 1; slot <= Languages_Per_Page; ++slot) {
    TImage* flag = Flag(slot);
    TLabel* name = Name(slot);
    TLanguageSlot* entry = P_L[static_cast<std::size_t>(slot - 1)];
    if (slot > on_page) {
      flag->Hide();
      name->Hide();
      entry->Hide();
      continue;
    }
    const std::string language = Language_Of(SL_Languages[first + slot - 1]);
    name->SetCaption(language);
    name->Show();
    entry->Show();
    // The language's own flag, else the default one; a picture that cannot be read counts as missing.
    flag->Picture().Clear();
    const std::string own = JoinPath(Language_Dir, language + ".bmp");
    // LoadFromFile's result is used so that an unreadable picture falls through to the default
    // flag, or leaves the flag hidden.
    bool shown = FileExists(own) && flag->Picture().LoadFromFile(own);
    if (!shown) shown = FileExists(default_flag) && flag->Picture().LoadFromFile(default_flag);
    flag->SetVisible(shown);
  }
  // Highlighting is reapplied after the captions change.
  Show_Slot_States();
}

void TFSoftOptions::Set_Hot_Slot(int slot) {
  FHot_Slot = slot;
  Show_Slot_States();
}

// Uses Show_Page, not a page argument. A slot counts as chosen when its language equals
// Language_In_Use, ignoring case; the hot highlight is set independently.
void TFSoftOptions::Show_Slot_States() {
  const int first = (Show_Page - 1) * Languages_Per_Page;
  for (int slot = 1; slot <= Languages_Per_Page; ++slot) {
    const int entry = first + slot - 1;
    const bool chosen = entry < static_cast<int>(SL_Languages.size()) &&
                        SameText(Language_Of(SL_Languages[static_cast<std::size_t>(entry)]), Language_In_Use);
    P_L[static_cast<std::size_t>(slot - 1)]->SetSelected(chosen);
    P_L[static_cast<std::size_t>(slot - 1)]->SetHot(slot == FHot_Slot);
    Name(slot)->Font().SetColor(chosen ? clHighlightText : clWindowText);
  }
}

// Next moves forward only while another page exists, and Prev only above page 1. The page is
// redrawn either way.
void TFSoftOptions::Btn_NextClick(TObject* Sender) {
  if (Sender == Btn_Next) {
    if (Page_Count() >= Show_Page + 1) ++Show_Page;
  } else if (Show_Page - 1 > 0) {
    --Show_Page;
  }
  Update_Lang_Page(Show_Page);
}

// Slot tag t on page p maps to entry (p-1)*6 + t - 1. For example, page 2, slot 3 gives entry 8. A
// tag past the list's end does nothing.
void TFSoftOptions::LangClick(TObject* Sender) {
  const auto* slot_control = dynamic_cast<const TComponent*>(Sender);
  if (!slot_control) return;
  const int entry = (Show_Page - 1) * Languages_Per_Page + static_cast<int>(slot_control->Tag()) - 1;
  if (entry < 0 || entry >= static_cast<int>(SL_Languages.size())) return;
  const std::string name = Language_Of(SL_Languages[entry]);
  // A click on the flag or the name gives its entry the focus, as one on the entry does.
  if (TLanguageSlot* slot = P_L[static_cast<std::size_t>(slot_control->Tag() - 1)]; slot->CanFocus())
    slot->SetFocus();

  // Any answer other than Yes leaves the language and all texts as they were.
  if (MessageDlg(Lang_Text(316) + Language_In_Use + Lang_Text(317) + name + Lang_Text(318), mtConfirmation,
                 mbYesNo) != mrYes)
    return;
  Language_In_Use = name;
  // The language becomes the program's only when the window is confirmed.
  const std::string former = Language_Name;
  // Load_Language reads Language_Name, so the new name is set only for the load. Whatever the
  // loader writes there, including a fall back to English, is replaced by the former name
  // afterwards.
  Language_Name = name;
  Load_Language();
  Language_Name = former;
  // With the main window present, the change goes through it; otherwise only this window's texts
  // are refreshed.
  if (FVelmariceFirmWare)
    FVelmariceFirmWare->Change_Language();
  else
    Set_Lang();
  // Reapplied after whichever refresh ran, so the caption and highlight show the previewed
  // language.
  L_Sel_Lang->SetCaption(Lang_Text(304) + Language_In_Use);
  Show_Slot_States();
}

// The update box is usable only while the connection box is checked, and the check button only
// while both are. For example, unchecking the connection disables both.
void TFSoftOptions::Update_CheckBox() {
  CB_Update->SetEnabled(CB_En_Con->Checked());
  Btn_Check_Update->SetEnabled(CB_Update->Enabled() && CB_Update->Checked());
}

void TFSoftOptions::CB_En_ConClick(TObject*) {
  Update_CheckBox();
}

void TFSoftOptions::Btn_Check_UpdateClick(TObject*) {
  // "No Update Available" only on the server's word; a check that got no answer says so.
  switch (Ask_Version()) {
  case TVersionAnswer::Newer:
    // On a newer version, the label becomes a link to the download page, which
    // LL_Check_UpdateLinkClick opens.
    LL_Check_Update->SetCaption(Link_Markup(Download_Page_Url(), Lang_Text(314)));
    break;
  case TVersionAnswer::NoNewer:
    LL_Check_Update->SetCaption(Lang_View(315));
    break;
  case TVersionAnswer::NoAnswer:
    LL_Check_Update->SetCaption(Lang_View(Text_Update_Check_Failed));
    break;
  }
  LL_Check_Update->Show();
}

void TFSoftOptions::LL_Check_UpdateLinkClick(TObject*, const std::string& Link, TSysLinkType) {
  OpenURL(Link);
}

// The previewed language becomes the program's language here, together with the four check-box
// options.
void TFSoftOptions::Btn_OKClick(TObject*) {
  Language_Name = Language_In_Use;
  Opt_Enable_Internet = CB_En_Con->Checked();
  Opt_Enable_Update = CB_Update->Checked();
  Opt_Jump_Field_Tables = CB_Soft_Set_Jump_Table->Checked();
  Opt_Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->Checked();
  SetModalResult(mrOk);
}
