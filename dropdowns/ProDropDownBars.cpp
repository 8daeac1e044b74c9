/*
 * Implements the header and footer bars of the drop-down pop-up, together with the button items
 * and appearances a drop-down edit keeps for them. TProBar::SetProDropDown links a bar to an edit,
 * copies the edit's header or footer appearance into the bar's own copy, and builds one TProButton
 * per item of the edit's collection. ArrangeButtons lays those buttons out in the area the kind
 * reserves for them. Paint draws the background, the border, the image, the caption and, on the
 * footer, a size grip. A left press on that grip starts user sizing of the parent TDropDownForm;
 * mouse moves continue it and the release ends it.
 */
#include "dropdowns/ProDropDownBars.h"

#include "controls/AsgHTMLE.h"
#include "dropdowns/DropDownPaint.h"
#include "dropdowns/ProDropDown.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageList.h"

#include <algorithm>

// ---- button items

void THeaderButton::SetCaption(const std::string& Value) {
  // The setters return early on an equal value, so Changed(false) tells the collection only of a
  // real change.
  if (Value == FCaption) return;
  FCaption = Value;
  Changed(false);
}

void THeaderButton::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Changed(false);
}

void THeaderButton::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed(false);
}

// Any header item is accepted as source, footer items included; other sources go to
// TCollectionItem::Assign. Caption, enabled and width pass through their setters, so each
// differing value notifies the collection, while the image index is copied with no notice.
void THeaderButton::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const THeaderButton*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(s->FCaption);
  FImageIndex = s->FImageIndex;
  SetEnabled(s->FEnabled);
  SetWidth(s->FWidth);
  SetHeight(s->FHeight);
}

void TFooterButton::Assign(const TPersistent* Source) {
  THeaderButton::Assign(Source);
  // The modal result is taken only from another footer button; a plain header source leaves it as
  // it was.
  if (const auto* s = dynamic_cast<const TFooterButton*>(Source)) FModalResult = s->FModalResult;
}

// ---- appearances

void TBarAppearance::SetVisible(bool Value) {
  // A bar that follows this appearance (FollowAppearance) shows or hides itself and takes the
  // height through this OnChange.
  if (Value == FVisible) return;
  FVisible = Value;
  if (OnChange) OnChange(this);
}

// Colours, gradient direction and font only, as AssignColors needs; caption, image, sizes,
// visibility and button alignment stay.
void TBarAppearance::AssignBarColors(const TBarAppearance& Source) {
  FColor = Source.FColor;
  FColorTo = Source.FColorTo;
  FBorderColor = Source.FBorderColor;
  FGradientDirection = Source.FGradientDirection;
  FFont.Assign(Source.FFont);
}

void TBarAppearance::AssignBar(const TBarAppearance& Source) {
  AssignBarColors(Source);
  FCaption = Source.FCaption;
  FImageIndex = Source.FImageIndex;
  FBorderWidth = Source.FBorderWidth;
  FHeight = Source.FHeight;
  // Visibility is set after the height, so the OnChange it may fire lets a following bar take the
  // height just copied; an unchanged visibility fires nothing.
  SetVisible(Source.FVisible);
  FButtonAlignment = Source.FButtonAlignment;
}

THeaderAppearance::THeaderAppearance(TPersistent* AOwner) : TBarAppearance(AOwner), FButtons(AOwner) {
  // A change in the button collection reaches OnButtonsChanged with this appearance as sender.
  Font().SetName("Tahoma");
  FButtons.OnChange = [this](TObject*) {
    if (OnButtonsChanged) OnButtonsChanged(this);
  };
}

void THeaderAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const THeaderAppearance*>(Source);
  // A source of another type is ignored without calling a base Assign.
  if (!s) return;
  AssignBar(*s);
  FButtons.Assign(&s->FButtons);
}

void THeaderAppearance::AssignColors(const TPersistent* Source) {
  if (const auto* s = dynamic_cast<const THeaderAppearance*>(Source)) AssignBarColors(*s);
}

TFooterAppearance::TFooterAppearance(TPersistent* AOwner) : TBarAppearance(AOwner), FButtons(AOwner) {
  // The footer starts from a default font, where the header starts from Tahoma.
  Font().Assign(TFont());
  FButtons.OnChange = [this](TObject*) {
    if (OnButtonsChanged) OnButtonsChanged(this);
  };
}

void TFooterAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TFooterAppearance*>(Source);
  if (!s) return;
  AssignBar(*s);
  FButtons.Assign(&s->FButtons);
  // The size grip is the one field a footer adds to the shared bar copy.
  FSizeGrip = s->FSizeGrip;
}

void TFooterAppearance::AssignColors(const TPersistent* Source) {
  if (const auto* s = dynamic_cast<const TFooterAppearance*>(Source)) AssignBarColors(*s);
}

// ---- the list of a bar's buttons

TProButton* TDbgList::Items(int Index) const {
  // A negative index is as far out as one past the end.
  if (Index < 0 || Index >= Count()) throw EListError("Index out of bounds in list read access");
  return FList[static_cast<std::size_t>(Index)];
}

void TDbgList::SetItems(int Index, TProButton* Value) {
  if (Index < 0 || Index >= Count()) throw EListError("Index out of bounds in list write access");
  FList[static_cast<std::size_t>(Index)] = Value;
}

// Same bounds rule as Items; the buttons after Index move down by one.
void TDbgList::Delete(int Index) {
  if (Index < 0 || Index >= Count()) throw EListError("Index out of bounds in list read access");
  FList.erase(FList.begin() + Index);
}

// ---- bars

TProBar::TProBar(TComponent* AOwner, TBarAppearance& Appearance)
    : TCustomControl(AOwner), FBarAppearance(Appearance) {
  // The bar parents its own buttons, hence csAcceptsControls.
  SetControlStyle(ControlStyle() | csAcceptsControls | csClickEvents | csDoubleClicks);
}

// Called from the header's and footer's constructor bodies, once their appearance member exists;
// the base constructor only binds the reference.
void TProBar::FollowAppearance() {
  FBarAppearance.OnChange = [this](TObject*) {
    SetVisible(FBarAppearance.Visible());
    SetHeight(FBarAppearance.Height());
  };
}

TProBar::~TProBar() = default;

void TProBar::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  // Dropping the link keeps painting and clicks from reaching a destroyed edit.
  if (Operation == opRemove && AComponent == FProDropDown) FProDropDown = nullptr;
}

// With no edit the images are cleared and the buttons left as they are. With an edit, the bar
// takes its image list and copies its header or footer appearance, buttons and visibility
// included, so the visibility reaches the bar through the FollowAppearance handler. The buttons
// are then rebuilt.
void TProBar::SetProDropDown(TProCustomDropDown* Value) {
  if (FProDropDown && FProDropDown != Value) RemoveFreeNotification(FProDropDown);
  FProDropDown = Value;
  if (!Value) {
    FImages = nullptr;
    return;
  }
  FreeNotification(Value);
  FImages = Value->Images();
  if (TBarAppearance* edit = EditAppearance()) {
    if (IsFooter())
      static_cast<TFooterAppearance&>(FBarAppearance).Assign(edit);
    else
      static_cast<THeaderAppearance&>(FBarAppearance).Assign(edit);
  }
  CreateButtons();
}

void TProBar::ClearButtons() {
  // The bar owns its buttons: each is deleted before the list is emptied.
  for (int i = FButtonList.Count() - 1; i >= 0; --i)
    delete FButtonList.Items(i);
  FButtonList.Clear();
}

void TProBar::CreateButtons() {
  TCollection* items = EditButtons();
  // Without an edit or an item collection the old buttons stay.
  if (!FProDropDown || !items) return;
  ClearButtons();
  const TRect area = ButtonArea();
  const int maxHeight = area.Height();
  for (int i = 0; i < items->Count(); ++i) {
    auto* item = static_cast<THeaderButton*>(items->Items(i));
    auto* button = new TProButton(this);
    button->SetParent(this);
    // Buttons share the edit's button appearance; only footer items carry the edit and a modal
    // result.
    button->FAppearance = &FProDropDown->ButtonAppearance();
    button->SetCaption(item->Caption());
    button->FImages = FImages;
    button->FImageIndex = item->ImageIndex();
    button->SetEnabled(item->Enabled());
    if (auto* footerItem = dynamic_cast<TFooterButton*>(item)) {
      button->FProDropDown = FProDropDown;
      button->FModalResult = footerItem->ModalResult();
    }
    button->SizeToContent();
    int w = button->Width(), h = button->Height();
    // A positive item width or height overrides the content size, and the height is capped to the
    // button area. Example: a header 24 high gives an area from 2 to 21, 19 high, so an item
    // height of 30 becomes 19.
    if (item->Width() > 0) w = item->Width();
    if (item->Height() > 0) h = item->Height();
    h = std::min(h, maxHeight);
    button->SetBounds(button->Left(), button->Top(), w, h);
    // The tag is the item's index, which ButtonClick hands to the edit's header or footer button
    // event.
    button->SetTag(i);
    button->OnClick = [this](TObject* Sender) { ButtonClick(Sender); };
    FButtonList.Add(button);
  }
  ArrangeButtons();
}

// Right alignment walks left from area.Right, so the first item ends up rightmost; left alignment
// walks right from area.Left. Each button is centred on area.Bottom but kept below area.Top.
// Example: Top 2, Bottom 21, height 15 gives max(2, 3) = 3.
void TProBar::ArrangeButtons() {
  const TRect area = ButtonArea();
  const bool right = FBarAppearance.ButtonAlignment() == baRight;
  int x = right ? area.Right : area.Left;
  for (int i = 0; i < FButtonList.Count(); ++i) {
    TProButton* b = FButtonList.Items(i);
    const int top = std::max(area.Top, (area.Bottom - b->Height()) / 2);
    if (right) {
      x -= b->Width();
      b->SetBounds(x, top, b->Width(), b->Height());
    } else {
      b->SetBounds(x, top, b->Width(), b->Height());
      x += b->Width();
    }
  }
}

// Existing buttons are refreshed in place; none are created or deleted. Buttons beyond the item
// count keep their caption, image and state, and each is sized to its content again.
void TProBar::UpdateButtons() {
  TCollection* items = EditButtons();
  if (!FProDropDown) return;
  for (int i = 0; i < FButtonList.Count(); ++i) {
    TProButton* b = FButtonList.Items(i);
    b->FAppearance = &FProDropDown->ButtonAppearance();
    b->FImages = FImages;
    if (items && i < items->Count()) {
      auto* item = static_cast<THeaderButton*>(items->Items(i));
      b->SetCaption(item->Caption());
      b->FImageIndex = item->ImageIndex();
      b->SetEnabled(item->Enabled());
    }
    b->SizeToContent();
  }
  ArrangeButtons();
}

void TProBar::Resize() {
  TCustomControl::Resize();
  ArrangeButtons();
}

void TProBar::ButtonClick(TObject* Sender) {
  auto* button = dynamic_cast<TProButton*>(Sender);
  if (!button || !FProDropDown) return;
  const auto& handler =
      IsFooter() ? FProDropDown->OnDropDownFooterButtonClick : FProDropDown->OnDropDownHeaderButtonClick;
  if (handler) handler(FProDropDown, static_cast<int>(button->Tag()));
}

void TProBar::Paint() {
  TCanvas& canvas = Canvas();
  const TRect R = ClientRect();
  // A handler replaces all painting: background, border, image, caption and grip.
  if (OnDrawBackGround) {
    OnDrawBackGround(this, canvas, R);
    return;
  }
  const TBarAppearance& a = FBarAppearance;
  // A ColorTo of clNone gives a solid fill, or nothing when Color is clNone too; otherwise 80
  // gradient bands are drawn.
  if (a.ColorTo() == clNone) {
    if (a.Color() != clNone) {
      canvas.Brush().SetColor(a.Color());
      canvas.FillRect(R);
    }
  } else {
    DrawGradientBands(canvas, a.Color(), a.ColorTo(), a.GradientDirection() == gdHorizontal, R, 80);
  }
  if (a.BorderColor() != clNone && a.BorderWidth() > 0) {
    // When the pop-up draws its own border, PaintBorder draws only the edge facing the content, so
    // the sides are not drawn twice.
    const bool popupBorder = FProDropDown && FProDropDown->DropDownBorderWidth() > 0 &&
                             FProDropDown->DropDownBorderColor() != clNone;
    canvas.Pen().SetWidth(a.BorderWidth());
    canvas.Pen().SetColor(a.BorderColor());
    PaintBorder(canvas, R, popupBorder);
    canvas.Pen().SetWidth(1);
    // A one-pixel line, the border colour blended 20 toward white, is drawn inset by the border
    // width on the side facing the content: the top for a footer, the bottom for a header.
    canvas.Pen().SetColor(BlendColor(a.BorderColor(), clWhite, 20));
    canvas.Brush().SetStyle(bsClear);
    TRect inner = R;
    if (IsFooter())
      inner.Top += a.BorderWidth();
    else
      inner.Bottom -= a.BorderWidth();
    canvas.Rectangle(inner);
    canvas.Brush().SetStyle(bsSolid);
  }
  const int bw = a.BorderWidth();
  // The image sits 4 px in from the border and the caption starts 8 px past it. Example: border 1
  // and 16-px images give an image at 5 and text from 25.
  TRect C{R.Left + bw, R.Top + bw, R.Right - bw, R.Bottom - bw};
  if (a.ImageIndex() >= 0 && FImages) {
    FImages->Draw(canvas, C.Left + 4, C.Top + (C.Height() - FImages->Height()) / 2, a.ImageIndex());
    C.Left += FImages->Width() + 8;
  }
  std::string caption = a.Caption();
  if (OnGetText) OnGetText(this, caption);
  if (!caption.empty()) {
    // The caption ends 2 px before the last listed button, which under right alignment is the
    // leftmost one.
    if (FButtonList.Count() > 0) C.Right = FButtonList.Items(FButtonList.Count() - 1)->Left() - 2;
    canvas.Font().Assign(a.Font());
    TSize extent;
    // The measuring call gives the extent used to centre shorter text vertically; the second call
    // draws it with a clear brush.
    DrawHTMLText(canvas, caption, C, extent, this, false, FImages);
    if (extent.cy < C.Height()) C.Top += (C.Height() - extent.cy) / 2;
    canvas.Brush().SetStyle(bsClear);
    DrawHTMLText(canvas, caption, C, extent, this, true, FImages);
    canvas.Brush().SetStyle(bsSolid);
  }
  PaintGrip(canvas, R);
}

// ---- header

TProHeader::TProHeader(TComponent* AOwner) : TProBar(AOwner, FAppearance), FAppearance(nullptr) {
  FollowAppearance();
  // The bar's own copy answers button changes with nothing; its buttons come from the edit's
  // collection.
  FAppearance.OnButtonsChanged = [](TObject*) {};
}

THeaderButtons* TProHeader::Buttons() const {
  return FProDropDown ? &FProDropDown->DropDownHeader().Buttons() : nullptr;
}

TRect TProHeader::ButtonArea() const {
  const TRect r = ClientRect();
  // The area keeps 3 px at the bottom, where the header's border line runs.
  return {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 3};
}

TBarAppearance* TProHeader::EditAppearance() const {
  return FProDropDown ? &FProDropDown->DropDownHeader() : nullptr;
}

TCollection* TProHeader::EditButtons() const {
  return Buttons();
}

void TProHeader::PaintBorder(TCanvas& Canvas, const TRect& R, bool PopupBorder) {
  // The line facing the content is always drawn; the other three sides are drawn only when the
  // pop-up has no border of its own.
  Canvas.MoveTo(R.Left, R.Bottom - 1);
  Canvas.LineTo(R.Right, R.Bottom - 1);
  if (PopupBorder) return;
  Canvas.MoveTo(R.Left, R.Bottom - 1);
  Canvas.LineTo(R.Left, R.Top);
  Canvas.LineTo(R.Right, R.Top);
  Canvas.MoveTo(R.Right, R.Top);
  Canvas.LineTo(R.Right, R.Bottom - 1);
}

// ---- footer

TProFooter::TProFooter(TComponent* AOwner) : TProBar(AOwner, FAppearance), FAppearance(nullptr) {
  FollowAppearance();
  // The footer captures the mouse so that moves during a grip drag keep reaching it outside its
  // bounds.
  SetControlStyle(ControlStyle() | csCaptureMouse);
}

TFooterButtons* TProFooter::Buttons() const {
  return FProDropDown ? &FProDropDown->DropDownFooter().Buttons() : nullptr;
}

bool TProFooter::GripShown() const {
  // The grip needs both the footer's SizeGrip and a sizeable drop-down, so an unlinked footer has
  // none.
  return FAppearance.SizeGrip() && FProDropDown && FProDropDown->DropDownSizeable();
}

bool TProFooter::InGripZone(int X, int Y) const {
  // A bottom-right zone: in a bar 200 by 30, X from 189 to 199 and Y from 16 to 29.
  return GripShown() && X > Width() - 12 && Y > Height() - 15;
}

TRect TProFooter::ButtonArea() const {
  const TRect r = ClientRect();
  // With the grip shown, the buttons stop 14 px from the right and stay clear of it.
  return {r.Left + 2, r.Top + 2, r.Right - (GripShown() ? 14 : 2), r.Bottom - 2};
}

TBarAppearance* TProFooter::EditAppearance() const {
  return FProDropDown ? &FProDropDown->DropDownFooter() : nullptr;
}

TCollection* TProFooter::EditButtons() const {
  return Buttons();
}

void TProFooter::PaintBorder(TCanvas& Canvas, const TRect& R, bool PopupBorder) {
  Canvas.MoveTo(R.Left, R.Top);
  Canvas.LineTo(R.Right, R.Top);
  if (PopupBorder) return;
  Canvas.MoveTo(R.Left, R.Top);
  Canvas.LineTo(R.Left, R.Bottom);
  Canvas.LineTo(R.Right, R.Bottom);
  Canvas.LineTo(R.Right, R.Top);
}

void TProFooter::PaintGrip(TCanvas& Canvas, const TRect& R) {
  if (!GripShown()) return;
  const int bw = FAppearance.BorderWidth();
  // The grip fills the last 16 px inside the border. Its six dots form a staircase: three along
  // the bottom, two more up the right side and one inside.
  const TRect G{R.Right - bw - 16, 1, R.Right - bw - 1, R.Bottom};
  const int L = G.Left, B = G.Bottom;
  const TPoint dots[] = {{L + 5, B - 4},  {L + 9, B - 4},   {L + 13, B - 4},
                         {L + 13, B - 8}, {L + 13, B - 12}, {L + 9, B - 8}};
  Canvas.Brush().SetStyle(bsSolid);
  // The dark dots first, the white ones over them: each dot shows its white corner.
  Canvas.Brush().SetColor(FAppearance.BorderColor());
  for (const TPoint& d : dots)
    Canvas.FillRect({d.X - 1, d.Y - 1, d.X + 1, d.Y + 1});
  Canvas.Brush().SetColor(clWhite);
  for (const TPoint& d : dots)
    Canvas.FillRect({d.X, d.Y, d.X + 2, d.Y + 2});
}

void TProFooter::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProBar::MouseDown(Button, Shift, X, Y);
  // Sizing starts only on a left press inside the grip zone and only when the parent is the pop-up
  // form; the form gets screen coordinates.
  if (Button != mbLeft || !InGripZone(X, Y)) return;
  if (auto* form = dynamic_cast<TDropDownForm*>(Parent())) {
    FSizing = true;
    form->BeginUserSizing(ClientToScreen({X, Y}));
  }
}

void TProFooter::MouseMove(TShiftState Shift, int X, int Y) {
  TProBar::MouseMove(Shift, X, Y);
  // While sizing, every move goes to the form and the cursor is left alone.
  if (FSizing) {
    if (auto* form = dynamic_cast<TDropDownForm*>(Parent())) form->UserSizingTo(ClientToScreen({X, Y}));
    return;
  }
  if (!GripShown()) return;
  // Outside sizing, the cursor is the sizing cursor inside the zone and goes back to the
  // remembered one elsewhere.
  if (InGripZone(X, Y))
    Screen->SetCursor(crSizeNWSE);
  else if (Screen->Cursor() != FOldCursor)
    Screen->SetCursor(FOldCursor);
}

void TProFooter::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Sizing ends before the base MouseUp, so the form stops following the mouse first.
  if (FSizing) {
    FSizing = false;
    if (auto* form = dynamic_cast<TDropDownForm*>(Parent())) form->EndUserSizing();
  }
  TProBar::MouseUp(Button, Shift, X, Y);
  if (GripShown() && Screen->Cursor() != FOldCursor) Screen->SetCursor(FOldCursor);
}

void TProFooter::CMMouseEnter(TMessage& Message) {
  TProBar::CMMouseEnter(Message);
  // The sizing cursor is never remembered as the one to restore.
  if (Screen->Cursor() != crSizeNWSE) FOldCursor = Screen->Cursor();
}

void TProFooter::CMMouseLeave(TMessage& Message) {
  TProBar::CMMouseLeave(Message);
  if (GripShown() && Screen->Cursor() != FOldCursor) Screen->SetCursor(FOldCursor);
}
