// The drop-down edit's pop-up life: creating, sizing, placing, opening and closing it, the
// forwarding of its keys and wheel to the edit, and the rule that keeps the press that closed it
// from opening it again.
#include "dropdowns/ProDropDown.h"

#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

namespace {

// A press that comes this soon after the pop-up lost the activation is the one that closed it.
constexpr std::uint32_t ReopenGuardMs = 250;
constexpr int MinPopupWidth = 80, MinPopupHeight = 50;

std::uint32_t TickCount() {
  return static_cast<std::uint32_t>(Clock().NowMs());
}

} // namespace

void TProCustomDropDown::CreateDropDownForm() {
  if (FDropDownForm) return;
  FDropDownForm = new TDropDownForm(this);
  FDropDownForm->SetName("DropDownForm");
  FDropDownForm->SetProDropDown(this);
  FDropDownForm->SetVisible(false);
  FDropDownForm->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
  FDropDownForm->OnClose = [](TObject*, TCloseAction&) {};
  FDropDownForm->OnHide = [this](TObject* Sender) { DropDownFormHide(Sender); };
  FDropDownForm->OnKeyPress = [this](TObject* Sender, WideChar& Key) { FormKeyPress(Sender, Key); };
  FDropDownForm->OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
    FormKeyDown(Sender, Key, Shift);
  };
  FDropDownForm->OnKeyUp = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
    FormKeyUp(Sender, Key, Shift);
  };
  FDropDownForm->OnMouseWheel = [this](TObject* Sender, TShiftState Shift, int Delta, TPoint MousePos,
                                       bool& Handled) {
    if (Delta < 0)
      FormMouseWheelDown(Sender, Shift, MousePos, Handled);
    else if (Delta > 0)
      FormMouseWheelUp(Sender, Shift, MousePos, Handled);
  };
  FDropDownForm->OnDestroy = [this](TObject* Sender) { DropDownFormDestroy(Sender); };
  FDropDownForm->OnSizing = [this](TObject* Sender) { DropDownFormSizing(Sender); };
}

void TProCustomDropDown::DropDownButtonClick(TObject*) {
  if (!FDropDownForm || FDropDownForm->Visible()) return;
  // Unsigned difference: it survives the tick counter's wrap.
  if (TickCount() - FDropDownForm->DeActivateTime() <= ReopenGuardMs && FDropDownForm->DeActivateTime() != 0)
    return;
  DoShowDropDown();
}

void TProCustomDropDown::DoBeforeDropDown() {
  if (OnBeforeDropDown && CanFire()) OnBeforeDropDown(this);
}

void TProCustomDropDown::FocusDropDownControl() {
  if (FFocusControl && FFocusControl->TabStop() && FFocusControl->CanFocus() &&
      KeyboardFocusControl() != FFocusControl)
    FFocusControl->SetFocus();
}

void TProCustomDropDown::PlaceDropDownControl() {
  if (!FDropDownForm || !FControl || !FDropDownHeader) return;
  FControl->SetParent(FDropDownForm);
  FControl->SetTop(FDropDownHeader->Visible() ? FDropDownHeader->Height() + 2 : FDropDownBorderWidth);
  FControl->SetAlign(alClient);
}

void TProCustomDropDown::SizeDropDown() {
  if (!FDropDownForm) return;
  const bool content = FControl && FControl->Visible();
  const TSize contentSize = content && FControl->Align() == alClient
                                ? FControlSize
                                : TSize{content ? FControl->Width() : 0, content ? FControl->Height() : 0};
  int width = Width();
  if (FDropDownWidth > 0)
    width = FDropDownWidth;
  else if (content)
    width = contentSize.cx;
  int height = FDropDownHeight;
  if (FDropDownHeight <= 0) {
    height = 2 * FDropDownBorderWidth;
    if (FDropDownHeader->Visible()) height += FDropDownHeader->Height();
    if (FDropDownFooter->Visible()) height += FDropDownFooter->Height();
    if (content) height += contentSize.cy;
  }
  FDropDownForm->SetBounds(FDropDownForm->Left(), FDropDownForm->Top(), width, height);
}

void TProCustomDropDown::DoShowDropDown() {
  if (!FDropDownForm || FDropDownForm->Visible() || !Enabled() || ReadOnly()) return;
  // From here on the list's moves are looked at, not chosen: the opening is what a drop goes back to.
  FLooking = LooksThroughList();
  FLookText = RawText();
  FLookChoice = ListChoice();
  const THeld turning(FTurning);
  DoBeforeDropDown();
  FDropDownForm->SetShadow(FDropDownShadow);
  FDropDownForm->InitializeAndUpdate();
  FDropDownForm->SetBounds(Left(), Top(), FDropDownForm->Width(), FDropDownForm->Height());
  SizeDropDown();
  PlaceDropDownControl();
  if (auto* content = dynamic_cast<TWinControl*>(FControl)) {
    content->OnKeyDown = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
      ControlKeyDown(Sender, Key, Shift);
    };
    content->OnKeyPress = [this](TObject* Sender, WideChar& Key) { ControlKeyPress(Sender, Key); };
    content->OnKeyUp = [this](TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
      ControlKeyUp(Sender, Key, Shift);
    };
  }
  const TPoint P = Parent() ? Parent()->ClientToScreen({Left(), Top()}) : TPoint{0, 0};
  bool accept = true;
  if (OnDropDown && CanFire()) OnDropDown(this, accept);
  if (!accept) {
    FLooking = false;
    return;
  }
  // The final size first: a pop-up the user enlarged that opens above the edit is placed with the
  // height it gets, so it ends at the edit's top instead of overlapping it.
  int W = FUserDropDownWidth != -1 ? FUserDropDownWidth : FDropDownForm->Width();
  int H = FUserDropDownHeight != -1 ? FUserDropDownHeight : FDropDownForm->Height();
  AdjustDropDownHeight(H);
  W = std::max(W, MinPopupWidth);
  H = std::max(H, MinPopupHeight);
  int popupLeft = P.X, popupTop = P.Y + Height() - 1;
  const bool below =
      FDropPosition == dpDown || (FDropPosition == dpAuto && P.Y + H < GetSystemMetrics(SM_CYSCREEN));
  if (!below) popupTop = P.Y - H;
  // Only the work area's right edge corrects the place.
  const TRect area = WorkAreaAt(P);
  if (area.Left >= 0 && popupLeft + W > area.Right && popupLeft < area.Right) popupLeft = area.Right - W;
  FDroppedDown = true;

  FDropDownForm->ClearUserSized();
  FDropDownForm->SetTakesFocus(true);
  FDropDownForm->SetEscapeCloses(false);
  FDropDownForm->PopupExactly(Bounds(popupLeft, popupTop, W, H));
  FocusDropDownControl();
}

bool TProCustomDropDown::Looking() const {
  // A pop-up hidden by other means (its window closed with the form) leaves no list looked at.
  return FLooking && (FTurning || (FDropDownForm && FDropDownForm->Visible()));
}

void TProCustomDropDown::DoHideDropDown(bool Cancelled) {
  const bool looked = Looking();
  {
    const THeld turning(FTurning);
    CloseDropDown(Cancelled);
  }
  if (!looked || FDropDownForm->Visible()) return;
  const THeld turning(FTurning);
  if (Cancelled) {
    // Dropped: the edit shows what it showed at the opening (the kind has put its choice back).
    if (RawText() != FLookText) SetTextDirect(FLookText);
    FLooking = false;
    return;
  }
  FLooking = false;
  if (RawText() != FLookText) TellText();
  if (ListChoice() != FLookChoice) TellChoice();
}

void TProCustomDropDown::CloseDropDown(bool Cancelled) {
  if (!FDropDownForm || !FDropDownForm->Visible()) return;
  if (OnBeforeDropUp && CanFire()) OnBeforeDropUp(this);
  // Only a size the user dragged is kept for the next opening; automatic sizing goes on otherwise.
  if (FDropDownForm->UserSized()) {
    FUserDropDownWidth = FDropDownForm->Width();
    FUserDropDownHeight = FDropDownForm->Height();
  }
  FDropDownForm->EndUserSizing();
  FDropDownForm->Hide();
  Application->CancelHint();
  if (Cancelled) SetText(FOldText);
  if (OnDropUp && CanFire()) OnDropUp(this, Cancelled);
}

void TProCustomDropDown::DropDownFormHide(TObject*) {
  FDroppedDown = false;
  if (Destroying() || !TabStop() || !CanFocus()) return;
  // The keyboard focus comes back from the pop-up; a control the user clicked elsewhere keeps it.
  TWinControl* holder = KeyboardFocusControl();
  const bool inPopup = !holder || (FDropDownForm && FDropDownForm->ContainsControl(holder));
  if (holder != this && inPopup) SetFocus();
}

void TProCustomDropDown::AppearanceChanged(TObject*) {
  if (FDropDownForm && FDroppedDown) FDropDownForm->InitializeAndUpdate();
}

void TProCustomDropDown::FormMouseWheelDown(TObject*, TShiftState, TPoint, bool&) {
  HandleMouseWheelDown();
}

void TProCustomDropDown::FormMouseWheelUp(TObject*, TShiftState, TPoint, bool&) {
  HandleMouseWheelUp();
}

void TProCustomDropDown::FormKeyPress(TObject*, WideChar& Key) {
  Perform(WM_CHAR, Key, 0);
}

void TProCustomDropDown::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
  Perform(WM_KEYDOWN, Key, static_cast<LPARAM>(Shift));
}

void TProCustomDropDown::FormKeyUp(TObject*, std::uint16_t& Key, TShiftState Shift) {
  Perform(WM_KEYUP, Key, static_cast<LPARAM>(Shift));
}

void TProCustomDropDown::ControlKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
  Perform(WM_KEYDOWN, Key, static_cast<LPARAM>(Shift));
}

void TProCustomDropDown::ControlKeyUp(TObject*, std::uint16_t& Key, TShiftState Shift) {
  Perform(WM_KEYUP, Key, static_cast<LPARAM>(Shift));
}

void TProCustomDropDown::ControlKeyPress(TObject*, WideChar& Key) {
  Perform(WM_CHAR, Key, 0);
}
