// The header and footer bars of a drop-down's pop-up: their appearances with the button
// collections (published by the drop-down edit), the list of a bar's buttons and the bar controls
// themselves, which the pop-up makes on first need and binds to the edit before every show.
#pragma once

#include "dropdowns/ProDropDownTypes.h"
#include "platform/Collection.h"
#include "platform/ListError.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Forms.h"

#include <stdexcept>
#include <string>
#include <vector>

class TImageList;
class TProButton;
class TProCustomDropDown;

class THeaderButton : public TCollectionItem {
public:
  explicit THeaderButton(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }

private:
  std::string FCaption;
  int FImageIndex = -1;
  bool FEnabled = true;
  int FWidth = 0;
  int FHeight = 0;
};

class TFooterButton : public THeaderButton {
public:
  explicit TFooterButton(TCollection* Collection) : THeaderButton(Collection) {}
  void Assign(const TPersistent* Source) override;
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

private:
  TModalResult FModalResult = mrNone;
};

// A collection of bar buttons that tells its owner of every change.
template <class TItem> class TBarButtons : public TCollection {
public:
  explicit TBarButtons(TPersistent* AOwner) : TCollection(ItemClassOf<TItem>(), AOwner) {}
  TItem* Add() { return static_cast<TItem*>(TCollection::Add()); }
  TItem* Insert(int Index) { return static_cast<TItem*>(TCollection::Insert(Index)); }
  TItem* Items(int Index) const { return static_cast<TItem*>(TCollection::Items(Index)); }
  void SetItems(int Index, const TItem* Value) {
    if (TItem* item = Items(Index)) item->Assign(Value);
  }
  TNotifyEvent OnChange;

protected:
  void Update(TCollectionItem*) override {
    if (OnChange) OnChange(this);
  }
};
using THeaderButtons = TBarButtons<THeaderButton>;
using TFooterButtons = TBarButtons<TFooterButton>;

// The look of one bar. Only a change of Visible fires OnChange; a change of the buttons fires
// OnButtonsChanged.
class TBarAppearance : public TPersistent {
public:
  TColor Color() const { return FColor; }
  void SetColor(TColor Value) { FColor = Value; }
  TColor ColorTo() const { return FColorTo; }
  void SetColorTo(TColor Value) { FColorTo = Value; }
  TGradientDirection GradientDirection() const { return FGradientDirection; }
  void SetGradientDirection(TGradientDirection Value) { FGradientDirection = Value; }
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value) { FFont.Assign(Value); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  int Height() const { return FHeight; }
  void SetHeight(int Value) { FHeight = Value; }
  TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(TColor Value) { FBorderColor = Value; }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value) { FBorderWidth = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  TButtonAlignment ButtonAlignment() const { return FButtonAlignment; }
  void SetButtonAlignment(TButtonAlignment Value) { FButtonAlignment = Value; }
  // Colours, gradient direction and font only.
  virtual void AssignColors(const TPersistent* Source) = 0;

  TNotifyEvent OnChange;
  TNotifyEvent OnButtonsChanged;

protected:
  explicit TBarAppearance(TPersistent* AOwner) : FOwner(AOwner) {}
  TPersistent* GetOwner() const override { return FOwner; }
  void AssignBar(const TBarAppearance& Source);
  void AssignBarColors(const TBarAppearance& Source);

private:
  TPersistent* FOwner;
  TColor FColor = 0xC0C0C0;
  TColor FColorTo = 0xFFFFFF;
  TGradientDirection FGradientDirection = gdVertical;
  std::string FCaption;
  TFont FFont;
  bool FVisible = true;
  int FHeight = 22;
  TColor FBorderColor = 0x000000;
  int FBorderWidth = 1;
  int FImageIndex = -1;
  TButtonAlignment FButtonAlignment = baRight;
};

class THeaderAppearance : public TBarAppearance {
public:
  explicit THeaderAppearance(TPersistent* AOwner);
  void Assign(const TPersistent* Source) override;
  void AssignColors(const TPersistent* Source) override;
  THeaderButtons& Buttons() { return FButtons; }
  const THeaderButtons& Buttons() const { return FButtons; }
  void SetButtons(const THeaderButtons& Value) { FButtons.Assign(&Value); }

private:
  THeaderButtons FButtons;
};

class TFooterAppearance : public TBarAppearance {
public:
  explicit TFooterAppearance(TPersistent* AOwner);
  void Assign(const TPersistent* Source) override;
  void AssignColors(const TPersistent* Source) override;
  TFooterButtons& Buttons() { return FButtons; }
  const TFooterButtons& Buttons() const { return FButtons; }
  void SetButtons(const TFooterButtons& Value) { FButtons.Assign(&Value); }
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value) { FSizeGrip = Value; }

private:
  TFooterButtons FButtons;
  bool FSizeGrip = true;
};

// The buttons of a bar, with every index checked.
class TDbgList {
public:
  int Count() const { return static_cast<int>(FList.size()); }
  TProButton* Items(int Index) const;
  void SetItems(int Index, TProButton* Value);
  void Add(TProButton* Value) { FList.push_back(Value); }
  void Delete(int Index);
  void Clear() { FList.clear(); }
  void AssignList(const TDbgList& ListA) { FList = ListA.FList; }

private:
  std::vector<TProButton*> FList;
};

// What the header and the footer share: binding to a drop-down edit, the button row, the
// gradient background with its border, image and mark-up caption.
class TProBar : public TCustomControl {
public:
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value) { FImages = Value; }
  const TDbgList& ButtonList() const { return FButtonList; }
  TProCustomDropDown* ProDropDown() const { return FProDropDown; }
  // Binds the bar to a drop-down edit (nullptr: unbinds it) and builds its buttons.
  void SetProDropDown(TProCustomDropDown* Value);

  TDrawBackGroundEvent OnDrawBackGround;
  TGetTextEvent OnGetText;

  virtual void CreateButtons();
  virtual void ClearButtons();
  virtual void ArrangeButtons();
  virtual void UpdateButtons();

protected:
  TProBar(TComponent* AOwner, TBarAppearance& Appearance);
  ~TProBar() override;
  void Paint() override;
  void Resize() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The part of the client area the buttons stand in.
  virtual TRect ButtonArea() const = 0;
  // The edit's appearance of this bar (header or footer) and its button collection.
  virtual TBarAppearance* EditAppearance() const = 0;
  virtual TCollection* EditButtons() const = 0;
  virtual bool IsFooter() const { return false; }
  virtual void PaintBorder(TCanvas& Canvas, const TRect& R, bool PopupBorder) = 0;
  virtual void PaintGrip(TCanvas& Canvas, const TRect& R) {}
  void ButtonClick(TObject* Sender);
  // The bar's Visible and Height follow its own appearance's Visible.
  void FollowAppearance();

  TProCustomDropDown* FProDropDown = nullptr;
  TDbgList FButtonList;

private:
  TBarAppearance& FBarAppearance;
  TImageList* FImages = nullptr;
};

class TProHeader : public TProBar {
public:
  explicit TProHeader(TComponent* AOwner);
  THeaderAppearance& Appearance() { return FAppearance; }
  void SetAppearance(const THeaderAppearance& Value) { FAppearance.Assign(&Value); }
  THeaderButtons* Buttons() const;

protected:
  TRect ButtonArea() const override;
  TBarAppearance* EditAppearance() const override;
  TCollection* EditButtons() const override;
  void PaintBorder(TCanvas& Canvas, const TRect& R, bool PopupBorder) override;

private:
  THeaderAppearance FAppearance;
};

class TProFooter : public TProBar {
public:
  explicit TProFooter(TComponent* AOwner);
  TFooterAppearance& Appearance() { return FAppearance; }
  void SetAppearance(const TFooterAppearance& Value) { FAppearance.Assign(&Value); }
  TFooterButtons* Buttons() const;
  // The grip shows: asked for by the appearance, the footer bound and the edit's pop-up sizeable.
  bool GripShown() const;
  // Whether a client point of the footer lies in the grip's zone.
  bool InGripZone(int X, int Y) const;

protected:
  TRect ButtonArea() const override;
  TBarAppearance* EditAppearance() const override;
  TCollection* EditButtons() const override;
  bool IsFooter() const override { return true; }
  void PaintBorder(TCanvas& Canvas, const TRect& R, bool PopupBorder) override;
  void PaintGrip(TCanvas& Canvas, const TRect& R) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;

private:
  TFooterAppearance FAppearance;
  TCursor FOldCursor = crDefault;
  bool FSizing = false;
};
