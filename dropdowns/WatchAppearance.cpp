/*
 * Sets up an appearance's defaults and copies one appearance into another. The constructor gives
 * both fonts a face and a size, and it routes the picture's change notice into Changed. Reset
 * builds a fresh default appearance and copies it over this one through Assign. Assign holds
 * OnChange aside while it copies, so the whole copy sends a single notice.
 */
#include "dropdowns/WatchAppearance.h"

namespace {
TFont DefaultFont(int Size) {
  TFont font;
  font.SetName("Tahoma");
  font.SetSize(Size);
  return font;
}
} // namespace

TWatchAppearance::TWatchAppearance() {
  FHourFont = DefaultFont(8);
  FAMPMFont = DefaultFont(10);
  // Captures this. The class forbids copies, so no copy can carry a lambda that points at a
  // different appearance.
  FPicture.OnChange = [this] { Changed(); };
}

void TWatchAppearance::SetPicture(const TBitmap& v) {
  FPicture.Assign(v);
  Changed();
}

void TWatchAppearance::SetHourFont(const TFont& v) {
  FHourFont = v;
  Changed();
}

void TWatchAppearance::SetAMPMFont(const TFont& v) {
  FAMPMFont = v;
  Changed();
}

void TWatchAppearance::Reset() {
  const TWatchAppearance defaults;
  Assign(&defaults);
}

void TWatchAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TWatchAppearance*>(Source);
  if (!s) {
    // A source of any other type goes to the base class's Assign.
    TPersistent::Assign(Source);
    return;
  }
  // Assigning an appearance to itself returns early and fires nothing.
  if (s == this) return;
  // One notice for the whole copy.
  auto notify = std::move(OnChange);
  // A moved-from std::function is left in an unspecified state, so it is emptied here. Any Changed
  // reached through the picture's notice during the copy then calls nothing.
  OnChange = nullptr;
  FSize = s->FSize;
  FShape = s->FShape;
  FBackgroundColor = s->FBackgroundColor;
  FBackgroundColorTo = s->FBackgroundColorTo;
  FBackgroundGradient = s->FBackgroundGradient;
  FBorderColor = s->FBorderColor;
  FBorderWidth = s->FBorderWidth;
  // An empty source picture clears this one instead of assigning its bitmap.
  if (s->FPicture.Empty())
    FPicture.Clear();
  else
    FPicture.Assign(s->FPicture.Bitmap());
  FHourFont = s->FHourFont;
  FHourColor = s->FHourColor;
  FHourMarkLength = s->FHourMarkLength;
  FHourMarkWidth = s->FHourMarkWidth;
  FHourMarkStyle = s->FHourMarkStyle;
  FMinuteColor = s->FMinuteColor;
  FMinuteMarkLength = s->FMinuteMarkLength;
  FMinuteMarkWidth = s->FMinuteMarkWidth;
  FTickMarks = s->FTickMarks;
  FHourPointer = s->FHourPointer;
  FHourPointerShadow = s->FHourPointerShadow;
  FHourPointerSize = s->FHourPointerSize;
  FMinutePointer = s->FMinutePointer;
  FMinutePointerShadow = s->FMinutePointerShadow;
  FMinutePointerSize = s->FMinutePointerSize;
  FSecondPointer = s->FSecondPointer;
  FSecondPointerSize = s->FSecondPointerSize;
  FPointerStyle = s->FPointerStyle;
  FCenterPointSize = s->FCenterPointSize;
  FCenterPointColor = s->FCenterPointColor;
  FCenterPointBorderColor = s->FCenterPointBorderColor;
  FCenterPointOuterBorderColor = s->FCenterPointOuterBorderColor;
  FAMPMFont = s->FAMPMFont;
  FAMPMColor = s->FAMPMColor;
  FAMPMBorderColor = s->FAMPMBorderColor;
  FAMPMFrame = s->FAMPMFrame;
  OnChange = std::move(notify);
  // Fires once, even when no field differed.
  Changed();
}
