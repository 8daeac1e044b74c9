// The control look's drop-down bars, which need the drop-down editors' bar classes.
#include "dropdowns/ProDropDownBars.h"
#include "grid/GridLookSettings.h"

// Both drop-down bar appearance objects are created here and kept for the look's lifetime; Init
// runs after they exist.
TControlLook::TControlLook()
    : FDropDownHeader(std::make_unique<THeaderAppearance>(this)),
      FDropDownFooter(std::make_unique<TFooterAppearance>(this)) {
  Init();
}

TControlLook::~TControlLook() = default;

// Only a TControlLook source is copied. Any other source, or null, leaves this look unchanged.
void TControlLook::Assign(const TPersistent* Source) {
  auto* o = dynamic_cast<const TControlLook*>(Source);
  if (!o) return;
  // These five flags stay this look's own: they are saved before the macro copies every setting
  // and put back after it.
  const bool flat = FFlatButton, xp = FProgressXP, noCheck = FNoDisabledCheckRadioLook,
             noButton = FNoDisabledButtonLook, fixedDrop = FFixedDropDownButton;
  VELMARIC_CONTROL_LOOK(VELMARIC_SETTINGS_COPY)
  FFlatButton = flat;
  FProgressXP = xp;
  FNoDisabledCheckRadioLook = noCheck;
  FNoDisabledButtonLook = noButton;
  FFixedDropDownButton = fixedDrop;
  FCheckedGlyph = o->FCheckedGlyph;
  FUnCheckedGlyph = o->FUnCheckedGlyph;
  FRadioOnGlyph = o->FRadioOnGlyph;
  FRadioOffGlyph = o->FRadioOffGlyph;
  // Header and footer are copied into the objects this look already owns, so pointers to them stay
  // valid.
  FDropDownHeader->Assign(o->FDropDownHeader.get());
  FDropDownFooter->Assign(o->FDropDownFooter.get());
}

// The setters copy Value into the owned object; the caller keeps its own.
void TControlLook::SetDropDownHeader(const THeaderAppearance& Value) {
  FDropDownHeader->Assign(&Value);
}

void TControlLook::SetDropDownFooter(const TFooterAppearance& Value) {
  FDropDownFooter->Assign(&Value);
}
