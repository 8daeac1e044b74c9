/*
 * Implements the drop-down's pop-up window. A surface control fills the client area and stays
 * behind every other child. It paints the background and border through PaintSurface and passes
 * corner presses to the form's sizing methods; the form handles presses that land on itself the
 * same way. InitializeAndUpdate creates or refreshes the header and footer bars from the edit's
 * appearances and then realigns. The shadow is recast whenever the bounds change while the pop-up
 * is shown, and hidden with it. A press outside records the time and asks the edit to close the
 * pop-up, unless BlockActivate is set.
 */
#include "dropdowns/ProDropDownForm.h"

#include "dropdowns/DropDownPaint.h"
#include "dropdowns/ProDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/Display.h"

#include <algorithm>

namespace {

// Floors applied by UserSizingTo. For example, a 200 x 150 pop-up dragged 300 pixels to the left
// gives max(80, -100), so its width stays at 80.
constexpr int MinPopupWidth = 80, MinPopupHeight = 50;

} // namespace

// The pop-up's own surface, under every other control: its background and border. Presses on
// it start the corner sizing; elsewhere they do nothing.
class TDropDownSurface : public TCustomControl {
public:
  explicit TDropDownSurface(TDropDownForm* Form) : TCustomControl(Form), FForm(Form) {
    // Capturing the mouse keeps the moves and the release of a corner drag coming to the surface
    // even after the pointer leaves it.
    SetControlStyle(ControlStyle() | csCaptureMouse);
  }

protected:
  void Paint() override { FForm->PaintSurface(Canvas()); }
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // The start is kept in screen coordinates, the same frame in which UserSizingTo measures later
    // moves.
    if (Button == mbLeft && FForm->InSizingCorner(X, Y)) FForm->BeginUserSizing(ClientToScreen({X, Y}));
  }
  void MouseMove(TShiftState Shift, int X, int Y) override {
    TCustomControl::MouseMove(Shift, X, Y);
    if (FForm->UserSizing()) FForm->UserSizingTo(ClientToScreen({X, Y}));
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TCustomControl::MouseUp(Button, Shift, X, Y);
    // Any button's release ends sizing, not only the left one's.
    FForm->EndUserSizing();
  }

private:
  TDropDownForm* FForm;
};

TDropDownForm::TDropDownForm(TComponent* AOwner) : TPopupForm(AOwner) {
  SetBorderStyle(bsNone);
  auto* surface = new TDropDownSurface(this);
  surface->SetName("DropDownSurface");
  surface->SetParent(this);
  FSurface = surface;
}

TRect TDropDownForm::AlignRect() const {
  TRect r = ClientRect();
  if (!FProDropDown) return r;
  // A negative border width counts as 0. For example, width 2 on a 200 x 100 client gives {2, 2,
  // 198, 98}, and the aligned header, footer and content are laid out inside it.
  const int b = std::max(0, FProDropDown->DropDownBorderWidth());
  return {r.Left + b, r.Top + b, r.Right - b, r.Bottom - b};
}

void TDropDownForm::SetBounds(int left, int top, int width, int height) {
  TPopupForm::SetBounds(left, top, width, height);
  // Only a shown pop-up has a shadow; DoShow casts the first one.
  if (Visible()) UpdateShadow();
}

void TDropDownForm::DoShow() {
  TPopupForm::DoShow();
  UpdateShadow();
}

void TDropDownForm::DoHide() {
  TPopupForm::DoHide();
  FDropShadow.Hide();
}

void TDropDownForm::UpdateShadow() {
  // A display that does not blend windows would show the shadow as a solid black edge.
  if (FShadow && Visible() && Width() > 0 && Height() > 0 && Display_BlendsWindows())
    FDropShadow.Cast(Bounds(Left(), Top(), Width(), Height()));
  else
    FDropShadow.Hide();
}

void TDropDownForm::Resize() {
  TPopupForm::Resize();
  if (FSurface) {
    FSurface->SetBounds(0, 0, ClientWidth(), ClientHeight());
    // Sending the surface to the back keeps the header, footer and content drawn over it.
    FSurface->SendToBack();
    FSurface->Invalidate();
  }
}

void TDropDownForm::PaintSurface(TCanvas& Canvas) {
  const TRect client = ClientRect();
  if (!FProDropDown) {
    Canvas.Brush().SetColor(Color());
    Canvas.FillRect(client);
    return;
  }
  const TProCustomDropDown& d = *FProDropDown;
  const int bw = d.DropDownBorderWidth();
  // The form's own background first, as the standard painting leaves it.
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(client);
  // The fill area sits inside the border, so the border drawn later does not cover gradient bands.
  const TRect background{client.Left + bw, client.Top + bw, client.Right - bw, client.Bottom - bw};
  if (d.DropDownColor() != clNone && d.DropDownColorTo() != clNone) {
    DrawGradientBands(Canvas, d.DropDownColor(), d.DropDownColorTo(), d.DropDownGradient() == gdHorizontal,
                      background, 80);
  } else if (d.DropDownColor() != clNone) {
    Canvas.Brush().SetColor(d.DropDownColor());
    Canvas.FillRect(background);
  }
  if (bw > 0) {
    Canvas.Brush().SetStyle(bsClear);
    Canvas.Pen().SetWidth(bw);
    Canvas.Pen().SetColor(d.DropDownBorderColor());
    // The rectangle starts half the pen width in from the left and top. For example, bw = 3 starts
    // it at 1, while the right and bottom use the client edges.
    Canvas.Rectangle(client.Left + bw / 2, client.Top + bw / 2, client.Right, client.Bottom);
    // The pen and brush are reset so later painting on this canvas starts from a one-pixel pen and
    // a solid brush.
    Canvas.Pen().SetWidth(1);
    Canvas.Brush().SetStyle(bsSolid);
  }
}

void TDropDownForm::InitializeAndUpdate() {
  if (!FProDropDown) return;
  TProCustomDropDown& d = *FProDropDown;
  // An existing bar is only refreshed and shown or hidden. A bar is created the first time its
  // appearance is visible, and a hidden one is never created.
  if (FHeader) {
    FHeader->SetProDropDown(&d);
    FHeader->SetVisible(d.DropDownHeader().Visible());
  } else if (d.DropDownHeader().Visible()) {
    FHeader = new TProHeader(this);
    FHeader->SetName("Header");
    FHeader->SetParent(this);
    FHeader->SetHeight(d.DropDownHeader().Height());
    FHeader->SetProDropDown(&d);
    FHeader->SetAlign(alTop);
  }
  if (FHeader) {
    FHeader->OnDrawBackGround = d.OnDrawHeader;
    FHeader->OnGetText = d.OnGetHeaderText;
  }
  if (FFooter) {
    FFooter->SetProDropDown(&d);
    FFooter->SetVisible(d.DropDownFooter().Visible());
  } else if (d.DropDownFooter().Visible()) {
    FFooter = new TProFooter(this);
    FFooter->SetName("Footer");
    FFooter->SetParent(this);
    FFooter->SetHeight(d.DropDownFooter().Height());
    FFooter->SetProDropDown(&d);
    FFooter->SetAlign(alBottom);
  }
  if (FFooter) {
    FFooter->OnDrawBackGround = d.OnDrawFooter;
    FFooter->OnGetText = d.OnGetFooterText;
  }
  // Realigning after bar heights or visibility change lets the content fill what is left of
  // AlignRect.
  Realign();
  if (FSurface) FSurface->Invalidate();
}

void TDropDownForm::OutsidePress() {
  // While blocked, an outside press is ignored and the pop-up stays open.
  if (FBlockActivate) return;
  // DropDownButtonClick compares this time with the clock and ignores a press within 250 ms, so
  // the press that closed the pop-up does not reopen it.
  FDeActivate = static_cast<std::uint32_t>(Clock().NowMs());
  if (FProDropDown)
    FProDropDown->DoHideDropDown(FCancelOnDeActivate);
  else
    Hide();
}

void TDropDownForm::CMDialogKey(TMessage& Message) {
  // Tab, Enter and Esc reach the content's key events, not dialog navigation.
  Message.Result = 0;
}

bool TDropDownForm::InSizingCorner(int X, int Y) const {
  // The corner is the last 9 pixels each way. For example, on a width of 200, X runs from 191 to
  // 199.
  return FSizeable && X > Width() - 10 && Y > Height() - 10;
}

void TDropDownForm::BeginUserSizing(TPoint ScreenPoint) {
  FSizingActive = true;
  FSizingStart = ScreenPoint;
  FSizingStartSize = {Width(), Height()};
}

void TDropDownForm::UserSizingTo(TPoint ScreenPoint) {
  if (!FSizingActive) return;
  // For example, starting at 200 x 150 with the press at (500, 400), a move to (530, 380) gives
  // 230 x 130.
  const int w = std::max(MinPopupWidth, FSizingStartSize.cx + ScreenPoint.X - FSizingStart.X);
  const int h = std::max(MinPopupHeight, FSizingStartSize.cy + ScreenPoint.Y - FSizingStart.Y);
  // An unchanged size skips SetBounds and keeps OnSizing from firing.
  if (w == Width() && h == Height()) return;
  SetBounds(Left(), Top(), w, h);
  // CloseDropDown reads this flag to keep the dragged size for the next opening.
  FUserSized = true;
  if (OnSizing && CanFire()) OnSizing(this);
}

void TDropDownForm::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TPopupForm::MouseDown(Button, Shift, X, Y);
  // Handles presses that land on the form itself rather than on the surface.
  if (Button == mbLeft && InSizingCorner(X, Y)) BeginUserSizing(ClientToScreen({X, Y}));
}

void TDropDownForm::MouseMove(TShiftState Shift, int X, int Y) {
  TPopupForm::MouseMove(Shift, X, Y);
  if (FSizingActive) UserSizingTo(ClientToScreen({X, Y}));
}

void TDropDownForm::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TPopupForm::MouseUp(Button, Shift, X, Y);
  EndUserSizing();
}
