/*
 * Implements the glow button together with the timer-driven stepper that fades its hot face.
 * Entering with the mouse sets FHotTrackStep to full. Leaving either zeroes it or resumes the
 * stepper, whose timer calls FadeStep to count down and repaint until it reaches zero. Mouse-down
 * and key-down only mark the button pressed (bDown); mouse-up, key-up, accelerators and dialog
 * keys call Click, which runs ClickSequence and then the linked action. Painting takes a
 * PaintState snapshot and hands it to DrawLbButtonFace, either onto the window or through a
 * bitmap.
 */
#include "controls/LbButton.h"

#include "controls/ProUtilUnicode.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

// ---------------------------------------------------------------------------------------------
// Fade stepper

TLbButtonThread::TLbButtonThread(TNotifyEvent notify) : FNotify(std::move(notify)) {}

TLbButtonThread::~TLbButtonThread() = default;

// The stepper counts as suspended until the first Resume creates its timer, and whenever that
// timer is off.
bool TLbButtonThread::Suspended() const {
  return !FTimer || !FTimer->Enabled();
}

void TLbButtonThread::Resume() {
  // Terminate is final: a terminated stepper never starts its timer again.
  if (FTerminated) return;
  // Most buttons never fade: their timer is made the first time the mouse leaves them.
  if (!FTimer) {
    FTimer = std::make_unique<TTimer>(nullptr);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(LbFadeIntervalMs);
    // The timer belongs to the stepper through FTimer, so the callback's captured `this` goes away
    // together with it.
    FTimer->OnTimer = [this](TObject*) { DoEvent(); };
  }
  FTimer->SetEnabled(true);
}

void TLbButtonThread::Suspend() {
  if (FTimer) FTimer->SetEnabled(false);
}

void TLbButtonThread::Terminate() {
  FTerminated = true;
  if (FTimer) FTimer->SetEnabled(false);
}

// Ticks after Terminate, or with no notify handler, do nothing.
void TLbButtonThread::DoEvent() {
  if (FNotify && !FTerminated) FNotify(this);
}

// ---------------------------------------------------------------------------------------------
// Button

namespace {

// What SetKind applies for a stock kind: the modal result, the resource name of its glyph strip
// and the caption.
struct TKindPreset {
  TModalResult ModalResult;
  const char* Resource;
  const char* Caption;
};

TKindPreset KindPreset(TLbButtonKind kind) {
  switch (kind) {
  case bkOK:
    return {mrOk, "LBOK", "OK"};
  case bkCancel:
    return {mrCancel, "LBCANCEL", "Abbrechen"};
  case bkHelp:
    return {mrNone, "LBHELP", "Hilfe"};
  case bkYes:
    return {mrYes, "LBYES", "Ja"};
  case bkNo:
    return {mrNo, "LBNO", "Nein"};
  case bkClose:
    return {mrNone, "LBCLOSE", "Schließen"};
  case bkAbort:
    // Same caption as bkCancel, but a different modal result.
    return {mrAbort, "LBABORT", "Abbrechen"};
  case bkRetry:
    return {mrRetry, "LBRETRY", "Wiederholen"};
  case bkIgnore:
    return {mrIgnore, "LBIGNORE", "Ignorieren"};
  case bkAll:
    return {mrAll, "LBALL", "Alle"};
  case bkCustom:
    break;
  }
  // bkCustom and any value outside the enumeration give no modal result and empty strings; SetKind
  // never asks for bkCustom.
  return {mrNone, "", ""};
}

// Fields in the order SetColorStyle stores them: face, light edge, shadow edge, colour when down,
// hot-track colour, then the style, flatness and font colour.
struct TColorPreset {
  TColor Color, Light, Shadow, Down, Hot;
  TLbButtonStyle Style;
  bool Flat;
  TColor FontColor;
};

TColorPreset ColorPreset(TLbColorStyle preset) {
  switch (preset) {
  case lcsGold:
    return {RGB(192, 192, 0), RGB(255, 255, 0), RGB(128, 128, 0), clNone, RGB(223, 223, 0), bsModern, false,
            clBlack};
  case lcsChrome:
    return {
        RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 128, 128), clNone, clNone, bsModern, false, clBlack};
  case lcsBlue:
    return {RGB(0, 128, 255), RGB(0, 255, 255), RGB(0, 0, 255), clNone, clNone, bsModern, false, clBlack};
  case lcsRed:
    return {RGB(255, 0, 0), RGB(255, 192, 192), RGB(192, 0, 0), clNone, clNone, bsModern, false, clBlack};
  case lcsUltraFlat1:
    return {clBtnFace,
            RGB(132, 146, 181),
            RGB(132, 146, 181),
            RGB(132, 146, 181),
            RGB(214, 211, 222),
            bsNormal,
            true,
            clBlack};
  case lcsUltraFlat2:
    return {clBtnFace,          RGB(0, 0, 0), RGB(0, 0, 0), RGB(188, 218, 36),
            RGB(228, 246, 140), bsNormal,     true,         clBlack};
  case lcsUltraFlatXP:
    return {RGB(219, 216, 209),
            RGB(132, 146, 181),
            RGB(133, 146, 181),
            RGB(133, 146, 181),
            RGB(182, 189, 210),
            bsNormal,
            true,
            clBlack};
  case lcsAqua:
    return {RGB(148, 206, 236), RGB(212, 230, 252), RGB(0, 0, 0), clNone, clNone, bsModern, false, clBlack};
  case lcsDefault:
    return {clBtnFace, RGB(255, 255, 255), RGB(128, 128, 128), clNone, clNone, bsNormal, false, clBlack};
  case lcsQuicken:
    return {RGB(0, 48, 96),
            RGB(192, 192, 192),
            RGB(192, 192, 192),
            RGB(41, 101, 173),
            RGB(156, 174, 206),
            bsQuicken,
            false,
            clWhite};
  case lcsCustom:
    break;
  }
  // A value-initialised preset; SetColorStyle returns before asking for lcsCustom.
  return {};
}

// Compares upper-cased class names: "TLbButton" counts as a button, while "TRadioButton" is
// excluded by its "RADIOBUTTON" part.
bool IsButtonClassName(const TControl* control) {
  if (!control) return false;
  const std::string name = AsciiUpperCase(control->ClassName());
  return name.find("BUTTON") != std::string::npos && name.find("RADIOBUTTON") == std::string::npos;
}

// Styles whose face leaves the corners or the background showing.
bool SeeThroughStyle(TLbButtonStyle style) {
  return style == bsModern || style == bsShape || style == bsQuicken;
}

} // namespace

TLbButton::TLbButton(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(0, 0, 100, 23);
  SetTabStop(true);
  // csCaptureMouse keeps mouse messages coming to the button while it is held, so MouseUp sees a
  // release even outside the button.
  SetControlStyle(csCaptureMouse | csSetCaption);
  if (auto* owner = dynamic_cast<TWinControl*>(AOwner)) FHTFont.Assign(owner->Font());
  // The stepper exists from the start but has no timer until the mouse first leaves with
  // SlowDecease on.
  FThread.emplace([this](TObject* Sender) { FadeStep(Sender); });
}

TLbButton::~TLbButton() {
  EndThread();
}

void TLbButton::EndThread() {
  if (!FThread) return;
  // Terminate switches the timer off before the stepper is destroyed.
  FThread->Terminate();
  FThread.reset();
}

bool TLbButton::ParentShowing() const {
  return Parent() && Parent()->Showing();
}

void TLbButton::RepaintNow() {
  Repaint();
}

// ---- properties

void TLbButton::SetAlignment(TAlignment value) {
  FAlignment = value;
  RepaintNow();
}

void TLbButton::SetColorStyle(TLbColorStyle value) {
  // lcsCustom leaves every colour untouched.
  if (value == lcsCustom) return;
  const TColorPreset p = ColorPreset(value);
  // Flatness and font colour are reset first. The font colour then changes from black only for
  // presets that name another colour, such as lcsQuicken's white.
  FFlat = false;
  Font().SetColor(clBlack);
  SetColor(p.Color);
  FLightColor = p.Light;
  FShadowColor = p.Shadow;
  FColorWhenDown = p.Down;
  FHotTrackColor = p.Hot;
  FFlat = p.Flat;
  if (p.FontColor != clBlack) Font().SetColor(p.FontColor);
  FStyle = p.Style;
  RepaintNow();
}

void TLbButton::SetEnabled(bool enabled) {
  TCustomControl::SetEnabled(enabled);
  FEnabled = enabled;
  // A button disabled while held is no longer drawn pressed.
  bDown = false;
  RepaintNow();
}

void TLbButton::SetFlat(bool value) {
  FFlat = value;
  RepaintNow();
}

void TLbButton::SetGlyph(const TBitmap* glyph) {
  if (glyph && !glyph->Empty()) {
    FGlyph.Assign(*glyph);
    // Counts square frames: a 64 x 16 strip gives 4 glyphs, and a picture of height 0 gives none.
    FNumGlyphs = FGlyph.Height() > 0 ? FGlyph.Width() / FGlyph.Height() : 0;
  } else {
    FGlyph.SetSize(0, 0);
    FNumGlyphs = 0;
  }
  FKind = bkCustom;
  Invalidate();
}

void TLbButton::SetKind(TLbButtonKind value) {
  if (value != bkCustom) {
    const TKindPreset p = KindPreset(value);
    // The strip is loaded before any field changes, so a missing resource throws with the button
    // left as it was.
    const TBitmap& strip = ResourceBitmap(p.Resource); // a missing resource throws EResNotFound
    FNumGlyphs = 2;
    // SetModalResult resets FKind to bkCustom; FKind is assigned only afterwards, so the chosen
    // kind sticks.
    SetModalResult(p.ModalResult);
    FGlyph.Assign(strip);
    SetCaption(p.Caption);
  }
  FKind = value;
  Invalidate();
}

void TLbButton::SetLayout(TLbButtonLayout value) {
  FLayout = value;
  RepaintNow();
}

void TLbButton::SetLightColor(TColor value) {
  FLightColor = value;
  RepaintNow();
}

void TLbButton::SetModalResult(TModalResult value) {
  FModalResult = value;
  FKind = bkCustom;
}

void TLbButton::SetNumGlyphs(int value) {
  FNumGlyphs = value;
  Invalidate();
}

void TLbButton::SetShadowColor(TColor value) {
  FShadowColor = value;
  RepaintNow();
}

void TLbButton::SetSlowDecease(bool value) {
  FSlowDecease = value;
  if (value) {
    // Switching SlowDecease back on recreates a stepper that an earlier switch-off ended.
    if (!FThread) FThread.emplace([this](TObject* Sender) { FadeStep(Sender); });
  } else if (FThread) {
    // Switching off drops the glow at once and ends the stepper, so FadeThread returns nullptr
    // afterwards.
    FHotTrackStep = 0;
    EndThread();
  }
  Invalidate();
}

void TLbButton::SetStyle(TLbButtonStyle value) {
  // The see-through styles need nothing of the window: the control never paints its key-colour
  // pixels, so what lies beneath shows there.
  FStyle = value;
  Invalidate();
}

void TLbButton::SetWordWrap(bool value) {
  FWordWrap = value;
  RepaintNow();
}

// ---- click

void TLbButton::Click() {
  // ClickSequence needs bDown, so clicks from code or keys mark the button pressed first.
  bDown = true;
  // Visibility and enabled state are read before the handlers run, so the action still runs when
  // OnClick hides or disables the button.
  const bool runs = Visible() && Enabled();
  ClickSequence();
  if (runs && FActionLink && !Destroying()) FActionLink->Execute();
}

// ---- action

TAction* TLbButton::Action() const {
  return FActionLink ? FActionLink->Action() : nullptr;
}

void TLbButton::SetAction(TAction* action) {
  if (!action) {
    FActionLink.reset();
    return;
  }
  if (!FActionLink)
    FActionLink = std::make_unique<TActionLink>([this] {
      if (!Destroying()) ActionChange(Action(), false);
    });
  FActionLink->SetAction(action);
  ActionChange(action, true);
}

void TLbButton::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TAction*>(Sender);
  if (!action) return;
  // With CheckDefaults, caption and hint are taken only while empty, and enabled and visible only
  // while still true.
  if (!CheckDefaults || Caption().empty()) SetCaption(action->Caption());
  if (!CheckDefaults || Hint().empty()) SetHint(action->Hint());
  if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!CheckDefaults || Visible()) SetVisible(action->Visible());
  // An empty glyph shows the action's image, keyed on magenta like every glyph.
  const TActionList* list = action->ActionList();
  const TImageList* images = list ? list->Images() : nullptr;
  const int index = action->ImageIndex();
  // The image is copied only into an empty glyph and only for an index inside the list, so a glyph
  // already set, even from an earlier action, stays.
  if (!FGlyph.Empty() || !images || index < 0 || index >= images->Count()) {
    RepaintNow();
    return;
  }
  FGlyph.SetSize(images->Width(), images->Height());
  // Magenta fills whatever the image leaves undrawn, so those pixels get the key colour.
  FGlyph.Canvas().Brush().SetColor(RGB(255, 0, 255));
  FGlyph.Canvas().Brush().SetStyle(bsSolid);
  FGlyph.Canvas().FillRect(Rect(0, 0, images->Width(), images->Height()));
  images->Draw(FGlyph.Canvas(), 0, 0, index, true);
  FNumGlyphs = 1;
  RepaintNow();
}

void TLbButton::ClickSequence() {
  if (!Visible() || !Enabled() || !bDown) return;
  // Cleared before any handler runs, so the button shows released during OnClick and the pop-up
  // menu.
  bDown = false;
  if (OnClick && CanFire()) OnClick(this);
  if (FModalResult != 0)
    if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  if (TPopupMenu* menu = PopupMenu()) {
    // The pop-up opens at the button's bottom-left corner, converted to screen coordinates.
    const TPoint at = ClientToScreen(Point(0, Height()));
    menu->SetPopupComponent(this);
    menu->Popup(at.X, at.Y);
  }
}

// ---- painting

TLbButtonPaintState TLbButton::PaintState() const {
  TLbButtonPaintState s;
  s.Width = Width();
  s.Height = Height();
  s.HotTrackStep = FHotTrackStep;
  s.Glyph = &FGlyph;
  s.NumGlyphs = FNumGlyphs;
  s.Pressed = bDown;
  // Focus counts as hot, so a focused button keeps its hot face after the mouse leaves.
  s.Hot = bCursorOnButton || Focused();
  s.Enabled = Enabled();
  s.Flat = FFlat;
  s.WordWrap = FWordWrap;
  s.HasPopupMenu = PopupMenu() != nullptr;
  s.Style = FStyle;
  s.Color = Color();
  s.ColorWhenDown = FColorWhenDown;
  s.HotTrackColor = FHotTrackColor;
  s.LightColor = FLightColor;
  s.ShadowColor = FShadowColor;
  s.Font = FUseHTFont && s.Hot ? FHTFont : Font();
  s.Layout = FLayout;
  s.Caption = Caption();
  s.Alignment = FAlignment;
  return s;
}

void TLbButton::PaintTo(TBitmap& target) const {
  const TLbButtonPaintState s = PaintState();
  const int W = s.Width, H = s.Height;
  target.SetSize(W, H);
  TCanvas& canvas = target.Canvas();
  // Everything DrawLbButtonFace leaves unpainted keeps the key colour, and the transparent bitmap
  // lets what lies beneath show there.
  if (SeeThroughStyle(FStyle)) {
    target.SetTransparent(true);
    target.SetTransparentColor(LbKeyColor);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(LbKeyColor);
    canvas.FillRect(Rect(0, 0, W, H));
  } else {
    target.SetTransparent(false);
  }
  if (FStyle == bsOld && Focused()) {
    // The focused old-style button: face one pixel in, black frame around it.
    TLbButtonPaintState inner = s;
    // For a 100 x 23 button, the face is drawn 98 x 21 at the origin, copied to (1, 1), and framed
    // by the rectangle (0, 0, 100, 23).
    inner.Width = W - 2;
    inner.Height = H - 2;
    // Pressed, the light edge takes the shadow colour as well.
    if (s.Pressed && s.Enabled) inner.LightColor = s.ShadowColor;
    DrawLbButtonFace(canvas, inner);
    // The face is copied out first, because BitBlt reads it from the same canvas it writes to.
    const TBitmap face(target);
    BitBlt(canvas, 1, 1, W, H, &face.Canvas(), 0, 0, SRCCOPY);
    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetColor(clBlack);
    canvas.Rectangle(0, 0, W, H);
  } else {
    DrawLbButtonFace(canvas, s);
  }
}

void TLbButton::Paint() {
  if (!Visible() || Destroying()) return;
  // These are the same two cases PaintTo handles without a key colour and without the inner face.
  if (!SeeThroughStyle(FStyle) && !(FStyle == bsOld && Focused())) {
    // The face covers the whole button: drawn straight onto the window, with no picture between.
    DrawLbButtonFace(Canvas(), PaintState());
  } else {
    TBitmap picture;
    PaintTo(picture);
    Canvas().Draw(0, 0, picture);
  }
  // The focus rectangle is inset 4 pixels; bsShape buttons get none.
  if (Focused() && Enabled() && FStyle != bsShape)
    Canvas().DrawFocusRect(Rect(4, 4, Width() - 4, Height() - 4));
}

// ---- mouse

void TLbButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only the left button presses, and only on an enabled button that CanFire allows.
  if (Button != mbLeft || !Enabled() || !CanFire()) return;
  bDown = true;
  SetFocus();
  RepaintNow();
}

void TLbButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (bDown) Click(); // the button has the mouse captured: released anywhere, it clicks
  bDown = false;
  if (CanFire()) RepaintNow();
}

void TLbButton::CMMouseEnter(TMessage&) {
  if (!Enabled() || !Visible() || !ParentShowing()) return;
  bCursorOnButton = true;
  // Entering lights the face fully at once, even during a fade.
  FHotTrackStep = LbHotTrackSteps;
  RepaintNow();
  if (OnMouseEnter && CanFire()) OnMouseEnter(this);
}

void TLbButton::CMMouseLeave(TMessage&) {
  bCursorOnButton = false;
  if (FSlowDecease && FThread) {
    // The fade keeps FHotTrackStep where it was and lets FadeStep lower it; a stepper already
    // running is left as it is.
    if (FThread->Suspended()) FThread->Resume();
  } else {
    FHotTrackStep = 0;
    RepaintNow();
  }
  // OnMouseExit fires only on an enabled, visible button whose parent is showing, but the hot
  // state is cleared regardless.
  if (Enabled() && Visible() && ParentShowing() && OnMouseExit && CanFire()) OnMouseExit(this);
}

void TLbButton::FadeStep(TObject*) {
  if (Destroying()) return;
  // Each tick lowers the step by one and repaints. At zero the stepper suspends itself after this
  // last repaint, which draws the unlit face.
  --FHotTrackStep;
  if (FHotTrackStep <= 0) {
    FHotTrackStep = 0;
    if (FThread && !FThread->Suspended()) FThread->Suspend();
  }
  RepaintNow();
}

// ---- messages

void TLbButton::CMFocusChanged(TMessage& Message) {
  TCustomControl::CMFocusChanged(Message);
  RepaintNow();
}

void TLbButton::CMDialogChar(TMessage& Message) {
  // The character must be the caption's accelerator, and the button must be visible, enabled and
  // on a showing parent.
  if (IsAccel(static_cast<WideChar>(Message.WParam), Caption()) && Visible() && Enabled() &&
      ParentShowing()) {
    Click();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

void TLbButton::CMDialogKey(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  // Only Shift, Alt and Ctrl are kept; with any of them held, Enter and Escape fall through to the
  // base handler.
  const auto shift = static_cast<TShiftState>(Message.LParam) & (ssShift | ssAlt | ssCtrl);
  // A focused button takes Enter itself; Escape belongs to the cancel button wherever the focus is.
  const bool enter = key == VK_RETURN && FDefault && !ActiveControlIsButton();
  const bool escape = key == VK_ESCAPE && FCancel;
  if ((enter || escape) && shift == 0 && Visible() && Enabled()) {
    Click();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(Message);
}

bool TLbButton::ActiveControlIsButton() const {
  // Walks the owner chain up to the first form, falling back to the parent form when no owner is a
  // form.
  TComponent* owner = Owner();
  while (owner && !dynamic_cast<TForm*>(owner))
    owner = owner->Owner();
  auto* form = owner ? static_cast<TForm*>(owner) : GetParentForm(this);
  return form && IsButtonClassName(form->ActiveControl());
}

void TLbButton::CNKeyDown(TMessage& Message) {
  TCustomControl::CNKeyDown(Message);
  if (Message.Result != 0) return; // a dialog key another control took
  // Enter or Space only marks the button pressed; the click comes with the key-up in CNKeyUp.
  if (Enabled() && (Message.WParam == VK_RETURN || Message.WParam == VK_SPACE)) {
    bDown = true;
    RepaintNow();
  }
}

void TLbButton::CNKeyUp(TMessage& Message) {
  TCustomControl::CNKeyUp(Message);
  // Only a key that went down on this button clicks it: the key-up of an Enter that closed another
  // window (a dialog, a message box) must not click the button that gets the focus back.
  if ((Message.WParam == VK_RETURN || Message.WParam == VK_SPACE) && bDown) Click();
  if (CanFire()) RepaintNow();
}
