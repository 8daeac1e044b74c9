/*
 * Builds panels, title labels and button styling for windows in the WindowLook namespace, coloured
 * with Form_Color.
 */
#include "app/WindowLook.h"

namespace WindowLook {

namespace {

// Puts the labels at tops 8 and 42, where the main window has them, unlike Make_Title_Panel's 2
// and 46.
void Make_Title_Labels(TForm* form, TPanel* title, TLabel*& code, TLabel*& desc) {
  code = Make<TLabel>(form, title, "L_SW_Code");
  code->SetBounds(16, 8, 10, 10);
  code->Font().SetName("Verdana");
  code->Font().SetHeight(-32);
  code->Font().SetColor(clGray);
  desc = Make<TLabel>(form, title, "L_SW_Desc");
  desc->SetBounds(16, 42, 10, 10);
  desc->Font().SetName("Verdana");
  desc->Font().SetHeight(-11);
  desc->Font().SetStyle(fsBold);
  desc->Font().SetColor(clGray);
}

} // namespace

// Sets only the height; callers choose the alignment, as Make_Title does with alTop.
TPanel* Make_Panel(TForm* form, TWinControl* parent, std::string_view name, int height) {
  auto* panel = Make<TPanel>(form, parent, name);
  panel->SetHeight(height);
  panel->SetBevelOuter(bvNone);
  panel->SetShowCaption(false);
  panel->SetColor(Form_Color);
  return panel;
}

void Style_Button(TLbButton* button) {
  button->SetStyle(bsEncarta);
  button->SetColor(Form_Color);
  button->SetHotTrackColor(clYellow);
  button->SetColorWhenDown(RGB(255, 128, 0));
  button->SetLightColor(clGray);
}

TPanel* Make_Title(TForm* form, TLabel*& code, TLabel*& desc) {
  // The panel comes first because the labels are placed in it.
  TPanel* title = Make_Panel(form, form, "P_Title", 69);
  title->SetAlign(alTop);
  Make_Title_Labels(form, title, code, desc);
  return title;
}

} // namespace WindowLook
