// The buttons of the drop-down edits: the arrow button at the edit's right end
// (TDropDownEditButton holding a TProDropDownSpeedButton) and the push buttons of the pop-up's
// header and footer (TProButton), which share one TProButtonAppearance per drop-down edit.
#pragma once

#include "controls/ProButtonStyle.h"
#include "dropdowns/ProDropDownTypes.h"
#include "platform/Persistent.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

#include <memory>

// Declares the arrow button at a drop-down edit's right end and the owner-drawn push buttons of
// its pop-up. TDropDownEditButton is a custom control that holds one TProDropDownSpeedButton
// through FButton, forwards glyph, glyph count and caption to it, and keeps the plain colour
// fields for the arrow. The speed button is declared its friend, so it reaches the edit button's
// private members. TProButtonAppearance keeps colours, a gradient direction and a font, and each
// colour setter calls Changed only when the value really differs. TProButton points at such an
// appearance without owning it and tracks its own group, down, hot and mouse state.
class TImageList;
class TProCustomDropDown;
class TDropDownEditButton;

// Pressed combines the inherited Down flag with FUp, and SetUp changes only FUp, leaving Down
// itself as it was.
class TProDropDownSpeedButton : public TSpeedButton {
public:
  explicit TProDropDownSpeedButton(TComponent* AOwner);
  TButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TButtonStyle Value);
  bool Etched() const { return FEtched; }
  void SetEtched(bool Value);
  bool Focused() const { return FFocused; }
  void SetFocused(bool Value);
  // Hot has no public setter, so only this class's own members can change FHot.
  bool Hot() const { return FHot; }
  // From now on pressed states are drawn as not pressed.
  void SetUp() { FUp = true; }
  // Down (held) and not told to look up.
  bool Pressed() const { return Down() && !FUp; }

protected:
  void Paint() override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  TDropDownEditButton* EditButton() const;
  TProCustomDropDown* DropDown() const;
  void PaintDropDown();
  void PaintButton();
  bool Themed() const;
  TButtonStyle FButtonStyle = bsButton;
  bool FEtched = false;
  bool FFocused = false;
  bool FHot = false;
  bool FUp = false;
  bool FIsWinXP = false;
};

// Custom control around the speed button, whose glyph and caption accessors all forward to
// FButton.
class TDropDownEditButton : public TCustomControl {
public:
  explicit TDropDownEditButton(TComponent* AOwner);
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void SetEnabled(bool enabled) override;

  TProDropDownSpeedButton* Button() const { return FButton; }
  // These forwarders dereference FButton without a null check, and FButton has no default
  // initializer, so it must be created before any of them runs.
  const TBitmap& Glyph() const { return FButton->Glyph(); }
  void SetGlyph(const TBitmap& Value) { FButton->SetGlyph(Value); }
  int NumGlyphs() const { return FButton->NumGlyphs(); }
  void SetNumGlyphs(int Value) { FButton->SetNumGlyphs(Value); }
  std::string ButtonCaption() const { return FButton->Caption(); }
  void SetButtonCaption(const std::string& Value);
  // The control that owns the button (the drop-down edit).
  TWinControl* FocusControl() const { return FFocusControl; }
  void SetFocusControl(TWinControl* Value);

  // Public colour fields defaulting to clNone; as plain fields, assigning one repaints nothing by
  // itself.
  TColor FButtonColor = clNone, FButtonColorHot = clNone, FButtonColorDown = clNone;
  TColor FButtonTextColor = clNone, FButtonTextColorHot = clNone, FButtonTextColorDown = clNone;
  TColor FButtonBorderColor = clNone;
  // A public plain field defaulting to 16; changing it does not by itself call SetBounds or
  // PlaceButton.
  int FBWidth = 16;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The friendship lets TProDropDownSpeedButton call PlaceButton and read FButton and
  // FFocusControl.
  friend class TProDropDownSpeedButton;
  void PlaceButton(int AHeight);
  TProDropDownSpeedButton* FButton;
  TWinControl* FFocusControl = nullptr;
};

class TProButtonAppearance : public TPersistent {
public:
  TProButtonAppearance();
  void Assign(const TPersistent* Source) override;

// Each expansion yields a getter, a setter and a private field F<Name> with the given default; the
// setter returns early on an equal value, so Changed runs only on a real change, and the expansion
// leaves access at private.
#define PRO_COLOR(Name, Default)                                                                             \
public:                                                                                                      \
  TColor Name() const {                                                                                      \
    return F##Name;                                                                                          \
  }                                                                                                          \
  void Set##Name(TColor Value) {                                                                             \
    if (F##Name == Value) return;                                                                            \
    F##Name = Value;                                                                                         \
    Changed();                                                                                               \
  }                                                                                                          \
                                                                                                             \
private:                                                                                                     \
  TColor F##Name = Default;
  PRO_COLOR(Color, clNone)
  PRO_COLOR(ColorTo, clNone)
  PRO_COLOR(ColorHot, 0xF5F0E1)
  PRO_COLOR(ColorHotTo, 0xF9D2B2)
  PRO_COLOR(ColorDown, 0xF5D8CA)
  PRO_COLOR(ColorDownTo, 0xF9BDA0)
  PRO_COLOR(ColorDisabled, 0xF2F2F2)
  PRO_COLOR(ColorDisabledTo, clNone)
  PRO_COLOR(BorderColor, clNone)
  PRO_COLOR(BorderColorHot, 0x808080)
  PRO_COLOR(BorderColorDown, 0x800000)
  PRO_COLOR(BorderColorDisabled, 0x808080)
  PRO_COLOR(ColorChecked, clNone)
  PRO_COLOR(ColorCheckedTo, clNone)
  PRO_COLOR(BorderColorChecked, 0xFF0000)
#undef PRO_COLOR

public:
  // The public: above is required because the last PRO_COLOR expansion ends in a private section.
  TGradientDirection Gradient() const {
    return FGradient;
  }
  void SetGradient(TGradientDirection Value);
  TFont& Font() {
    return FFont;
  }
  const TFont& Font() const {
    return FFont;
  }
  // SetFont copies into the owned FFont without calling Changed, and the non-const Font() lets
  // callers edit the font the same way.
  void SetFont(const TFont& Value) {
    FFont.Assign(Value);
  }
  TNotifyEvent OnChange;

private:
  void Changed();
  TGradientDirection FGradient = gdVertical;
  TFont FFont;
};

enum TProButtonState { absUp, absDisabled, absDown, absDropDown, absExclusive };

// The owner-drawn push button of the pop-up's header and footer.
class TProButton : public TCustomControl {
public:
  explicit TProButton(TComponent* AOwner);
  void Click() override;
  // Sizes the button to its caption (and image) in the appearance's font.
  void SizeToContent();

  TProButtonAppearance* FAppearance = nullptr; // shared, not owned
  TImageList* FImages = nullptr;
  // Defaults to -1, which is not a valid index in any image list.
  int FImageIndex = -1;
  TModalResult FModalResult = mrNone;
  TProCustomDropDown* FProDropDown = nullptr;

  int GroupIndex() const { return FGroupIndex; }
  // SetGroupIndex, SetAllowAllUp and SetStyle only store their value and repaint nothing.
  void SetGroupIndex(int Value) { FGroupIndex = Value; }
  bool Down() const { return FDown; }
  void SetDown(bool Value);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool Value) { FAllowAllUp = Value; }
  TProButtonStyle Style() const { return FStyle; }
  void SetStyle(TProButtonStyle Value) { FStyle = Value; }
  TProButtonState State() const { return FState; }
  bool Hot() const { return FHot; }
  bool MouseInControl() const { return FMouseInControl; }
  // Asking for DLGC_WANTCHARS makes dialog handling deliver character messages to the button
  // instead of using them for navigation.
  unsigned DialogCode() const override { return DLGC_WANTCHARS; }
  void WndProc(TMessage& Message) override;

  TNotifyEvent FOnMouseEnter, FOnMouseLeave;

protected:
  void Paint() override;
  virtual void DrawButton(TCanvas& ACanvas);
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMDialogChar(TMessage& Message) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;

private:
  void ButtonPressed(TProButton* Sender);
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  TProButtonStyle FStyle = tasButton;
  TProButtonState FState = absUp;
  bool FMouseInControl = false;
  bool FHot = false;
  bool FMouseDownInControl = false;
  bool FDragging = false;
  bool FInternalClick = false;
};
