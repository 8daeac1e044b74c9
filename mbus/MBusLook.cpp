/*
 * Builds the common controls of the M-Bus windows: each helper creates a named control through
 * Make on the form and parent, then applies its bounds, text or click handler. Buttons also
 * receive Style_Button, and Set_Form_Look sets the form's colour, font and client size.
 */
#include "mbus/MBusLook.h"

namespace MBusLook {

TLbButton* Make_Button(TForm* form, TWinControl* parent, std::string_view name, TRect bounds,
                       TNotifyEvent click) {
  auto* b = Make<TLbButton>(form, parent, name);
  // The rectangle's corners are turned into the width and height that SetBounds expects.
  b->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  b->OnClick = std::move(click);
  Style_Button(b);
  return b;
}

TLabel* Make_Label(TForm* form, TWinControl* parent, std::string_view name, int left, int top) {
  auto* l = Make<TLabel>(form, parent, name);
  l->SetLeft(left);
  l->SetTop(top);
  return l;
}

TEdit* Make_Edit(TForm* form, TWinControl* parent, std::string_view name, TRect bounds,
                 const std::string& text) {
  auto* e = Make<TEdit>(form, parent, name);
  e->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  e->SetText(text);
  return e;
}

void Set_Form_Look(TForm* form, int width, int height) {
  form->SetColor(Form_Color);
  form->Font().SetName("Verdana");
  // A negative font height gives the character height in pixels rather than the cell height.
  form->Font().SetHeight(-11);
  form->SetClientWidth(width);
  form->SetClientHeight(height);
}

} // namespace MBusLook
