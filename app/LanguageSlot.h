// One entry of the options window's language list: the area holding a flag and its name. It shows
// the states of an entry as the program's other lists do: the chosen language on the selection
// colour, the entry under the mouse lightly tinted with it, and the entry that has the keyboard
// focus framed by a focus rectangle. A click or Space picks it (OnClick).
#pragma once

#include "platform/ui/Controls.h"

class TLanguageSlot : public TCustomControl {
public:
  explicit TLanguageSlot(TComponent* AOwner);
  bool Selected() const { return FSelected; }
  void SetSelected(bool selected);
  bool Hot() const { return FHot; }
  void SetHot(bool hot);
  unsigned DialogCode() const override { return DLGC_WANTCHARS; }

  // The tint of an entry under the mouse, and the colours of the chosen one.
  static TColor Hot_Color();

protected:
  void Paint() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void DoEnter() override;
  void DoExit() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  bool FSelected = false;
  bool FHot = false;
};
