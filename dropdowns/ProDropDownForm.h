// The borderless pop-up window of a drop-down edit: its background and border in the edit's
// colours, an optional header and footer bar, closing when a press elsewhere deactivates it, and
// sizing by the user from its footer's grip (or its own corner).
#pragma once

#include "dropdowns/DropShadow.h"
#include "platform/ui/Popup.h"

#include <cstdint>

class TProCustomDropDown;
class TProHeader;
class TProFooter;
class TScrollBox;
class TCanvas;

class TDropDownForm : public TPopupForm {
public:
  explicit TDropDownForm(TComponent* AOwner);

  TProCustomDropDown* ProDropDown() const { return FProDropDown; }
  void SetProDropDown(TProCustomDropDown* Value) { FProDropDown = Value; }
  TProHeader* Header() const { return FHeader; }
  TProFooter* Footer() const { return FFooter; }
  bool Shadow() const { return FShadow; }
  void SetShadow(bool Value) { FShadow = Value; }
  bool CancelOnDeActivate() const { return FCancelOnDeActivate; }
  void SetCancelOnDeActivate(bool Value) { FCancelOnDeActivate = Value; }
  bool Sizeable() const { return FSizeable; }
  void SetSizeable(bool Value) { FSizeable = Value; }
  bool BlockActivate() const { return FBlockActivate; }
  void SetBlockActivate(bool Value) { FBlockActivate = Value; }
  // Program clock (ms) when it last lost the activation while visible.
  std::uint32_t DeActivateTime() const { return FDeActivate; }
  TScrollBox* ScrollBox() const { return nullptr; }

  // Creates or refreshes the header and footer from the edit's appearances.
  void InitializeAndUpdate();
  virtual void UpdateSize() {}
  TRect AlignRect() const override;
  void SetBounds(int left, int top, int width, int height) override;
  // The shadow it casts while shown with Shadow on (nullptr before it first cast one).
  const TLayeredWindow* ShadowWindow() const { return FDropShadow.Window(); }

  // The user's sizing: started from the footer's grip or the corner at a screen point, followed
  // to further screen points (never below 80 x 50), ended by the release.
  void BeginUserSizing(TPoint ScreenPoint);
  void UserSizingTo(TPoint ScreenPoint);
  void EndUserSizing() { FSizingActive = false; }
  bool UserSizing() const { return FSizingActive; }
  // The user changed the size since the pop-up last opened.
  bool UserSized() const { return FUserSized; }
  void ClearUserSized() { FUserSized = false; }
  // Whether a client point lies in the sizing corner (only while Sizeable).
  bool InSizingCorner(int X, int Y) const;

  TNotifyEvent OnSizing;

  std::uint32_t FDeActivate = 0;
  bool FShadow = true;
  bool FCancelOnDeActivate = true;

protected:
  void OutsidePress() override;
  void DoShow() override;
  void DoHide() override;
  void Resize() override;
  void CMDialogKey(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

private:
  friend class TDropDownSurface;
  // Paints the background and the border under every other control of the pop-up.
  void PaintSurface(TCanvas& Canvas);
  // The shadow follows the shown pop-up's place and size.
  void UpdateShadow();
  TDropShadow FDropShadow{this};
  TControl* FSurface = nullptr;
  TProCustomDropDown* FProDropDown = nullptr;
  TProHeader* FHeader = nullptr;
  TProFooter* FFooter = nullptr;
  bool FSizeable = false;
  bool FBlockActivate = false;
  bool FSizingActive = false;
  bool FUserSized = false;
  TPoint FSizingStart;
  TSize FSizingStartSize;
};
