// The calculator's keypad: a collection of keys, their look, and the control that lays them out,
// draws them as the theme's push buttons and reports clicks.
#pragma once

#include "dropdowns/ProDropDownTypes.h"
#include "dropdowns/ProItemLayout.h"
#include "platform/Collection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

#include <functional>
#include <string>

class TImageList;
class TProCustomDropDown;

// plCalculator gets the 28 keys from CreateButtons and the grid from ArrangeButtons. plCustom gets
// neither, so its keys and their rectangles come from the owner.
enum TButtonPanelType { plCalculator, plCustom };

using TCalculatorButtonClickEvent = std::function<void(TObject* Sender, int Index)>;

class TButtonItem : public TCollectionItem {
public:
  explicit TButtonItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) {
    if (FCaption != Value) FCaption = Value;
  }
  TColor CaptionColor() const { return FCaptionColor; }
  void SetCaptionColor(TColor Value) { FCaptionColor = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  const TBitmap& Image() const { return FImage; }
  void SetImage(const TBitmap& Value) { FImage.Assign(Value); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  bool Special() const { return FSpecial; }
  void SetSpecial(bool Value) { FSpecial = Value; }
  // Right and bottom are Left + Width and Top + Height; ButtonAt treats both as exclusive.
  TRect GetRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }
  void SetRect(int Left, int Top, int Width, int Height) {
    FLeft = Left;
    FTop = Top;
    FWidth = Width;
    FHeight = Height;
  }
  // A key with zero width or height is unplaced: DrawButton skips it and ButtonAt never returns
  // it.
  bool HasRect() const { return FWidth > 0 && FHeight > 0; }

private:
  std::string FCaption;
  TColor FCaptionColor = 0xFFFFFF;
  // -1 means no picture from the panel's image list.
  int FImageIndex = -1;
  // When not empty, this bitmap is used instead of the image list.
  TBitmap FImage;
  bool FEnabled = true;
  int FTag = 0;
  // All zero until ArrangeButtons or the owner calls SetRect.
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  std::string FName;
  // Makes DrawButton use SpecialTextColor instead of TextColor.
  bool FSpecial = false;
};

class TButtonItems : public TCollectionOf<TButtonItem> {
public:
  explicit TButtonItems(TPersistent* AOwner) : TCollectionOf<TButtonItem>(AOwner) {}
  TNotifyEvent OnChange; // kept for callers; the collection itself never raises it
};

// Colours and font of the keys. The CALC_COLOR setters raise OnChange, which a standalone panel
// uses to repaint.
class TButtonAppearance : public TPersistent {
public:
  TButtonAppearance();
  void Assign(const TPersistent* Source) override;

// Declares a getter, a setter and a defaulted field for one colour. The setter ignores an equal
// value and otherwise raises OnChange when it is set. The trailing private keeps the next member
// private.
#define CALC_COLOR(Name, Default)                                                                            \
public:                                                                                                      \
  TColor Name() const {                                                                                      \
    return F##Name;                                                                                          \
  }                                                                                                          \
  void Set##Name(TColor Value) {                                                                             \
    if (F##Name == Value) return;                                                                            \
    F##Name = Value;                                                                                         \
    if (OnChange) OnChange(this);                                                                            \
  }                                                                                                          \
                                                                                                             \
private:                                                                                                     \
  TColor F##Name = Default;
  CALC_COLOR(BorderColor, 0)
  CALC_COLOR(BorderColorHot, 0)
  CALC_COLOR(BorderColorDown, 0)
  CALC_COLOR(Color, 0x9A915F)
  CALC_COLOR(ColorTo, 0xB0A170)
  CALC_COLOR(ColorDown, 0x4B2F08)
  CALC_COLOR(ColorDownTo, 0xADB514)
  CALC_COLOR(ColorHot, 0x9F6F1C)
  CALC_COLOR(ColorHotTo, 0xD5C244)
  CALC_COLOR(TextColor, 0)
  CALC_COLOR(SpecialTextColor, 0x000080)
  CALC_COLOR(ColorChecked, clNone)
  CALC_COLOR(ColorCheckedTo, clNone)
  CALC_COLOR(ColorDisabled, clNone)
  CALC_COLOR(ColorDisabledTo, clNone)
  CALC_COLOR(BorderColorChecked, 0xFF0000)
#undef CALC_COLOR

public:
  // The glow and shine setters raise no OnChange, so on their own they do not repaint the panel.
  TColor GlowColorHot() const {
    return FGlowColorHot;
  }
  void SetGlowColorHot(TColor Value) {
    FGlowColorHot = Value;
  }
  TColor GlowColorDown() const {
    return FGlowColorDown;
  }
  void SetGlowColorDown(TColor Value) {
    FGlowColorDown = Value;
  }
  TColor ShineColor() const {
    return FShineColor;
  }
  void SetShineColor(TColor Value) {
    FShineColor = Value;
  }
  // Changes made through this reference raise no OnChange.
  TFont& Font() {
    return FFont;
  }
  const TFont& Font() const {
    return FFont;
  }
  void SetFont(const TFont& Value) {
    FFont.Assign(Value);
  }
  // The panel's constructor sets this; replacing it stops the panel from repainting on colour
  // changes.
  TNotifyEvent OnChange;

private:
  TColor FGlowColorHot = 0xD5C244, FGlowColorDown = 0xD5C244, FShineColor = 0xFFFFFF;
  TFont FFont;
};

// Holds the keys and lays out the calculator keys on each resize, then paints them. It tracks the
// hot and down key from the mouse and raises OnButtonClick when a key is pressed and released over
// itself.
class TCustomButtonPanel : public TCustomControl {
public:
  explicit TCustomButtonPanel(TComponent* AOwner);
  ~TCustomButtonPanel() override;

  TButtonItems& Buttons() { return FButtons; }
  void SetButtons(const TButtonItems& Value) { FButtons.Assign(&Value); }
  TItemLayout ButtonLayout() const { return FButtonLayout; }
  void SetButtonLayout(TItemLayout Value);
  TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
  void SetItemColorStyle(TSelectionColorStyle Value) { FItemColorStyle = Value; }
  // Not owned; the owner clears it before the list goes.
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  int CaptionGap() const { return FCaptionGap; }
  void SetCaptionGap(int Value) { FCaptionGap = Value; }
  TWinControl* Edit() const { return FEdit; }
  void SetEdit(TWinControl* Value);
  TButtonPanelType ButtonPanelType() const { return FButtonPanelType; }
  void SetButtonPanelType(TButtonPanelType Value);
  TButtonAppearance& ButtonAppearance() { return FButtonAppearance; }
  void SetButtonAppearance(const TButtonAppearance& Value) { FButtonAppearance.Assign(&Value); }
  // When set, Paint draws no frame, appearance changes do not repaint, and Loaded creates no keys.
  TProCustomDropDown* ProDropDown() const { return FProDropDown; }
  void SetProDropDown(TProCustomDropDown* Value) { FProDropDown = Value; }
  // -1 when no key is hot or down.
  int ButtonHot() const { return FButtonHot; }
  int ButtonDown() const { return FButtonDown; }
  // The first key in index order whose rectangle holds the point; -1 for none.
  int ButtonAt(int X, int Y) const;

  TCalculatorButtonClickEvent OnButtonClick;

  virtual void DrawButton(int Index, TCanvas* Canvas);
  virtual void GetButtonsRect(TRect& R) const;
  virtual void GetMaxButtonSize(int& W, int& H);
  virtual void ClearButtons();
  virtual void RebuildButtons();
  virtual void CreateButtons();
  virtual void ArrangeButtons();
  virtual void InvalidateButton(int Index);
  virtual void DoButtonClick(int Index);
  virtual void Loaded();

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMMouseLeave(TMessage& Message) override;
  void Resize() override;

private:
  bool Usable(int Index) const;
  void SetHot(int Index);
  void SetDown(int Index);

  TButtonItems FButtons;
  TItemLayout FButtonLayout = ilCaptionRight;
  TSelectionColorStyle FItemColorStyle = scCustom;
  int FButtonHot = -1, FButtonDown = -1;
  // Inset of the key area from the panel's edges.
  int FOffSetX = 8, FOffSetY = 8;
  // Inset of a key's picture and caption from its rectangle; GetMaxButtonSize counts it on both
  // sides.
  int FButtonOffSetX = 4, FButtonOffSetY = 4;
  TImageList* FImages = nullptr;
  // Space between picture and caption, used only when a key has both.
  int FCaptionGap = 0;
  TWinControl* FEdit = nullptr;
  TButtonPanelType FButtonPanelType = plCalculator;
  TButtonAppearance FButtonAppearance;
  TProCustomDropDown* FProDropDown = nullptr;
  bool FIsWinXP = true;
};
