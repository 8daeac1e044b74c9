/*
 * Implements the pieces a drop-down edit is built from: the arrow button and the edit button that
 * hosts it, the colour set of bar buttons, and the push buttons of the pop-up's bars.
 * TDropDownEditButton makes a TProDropDownSpeedButton as its own child; that button finds its host
 * through Parent() and the edit through the host's focus control. It paints from their state and,
 * on a left release, calls the host's OnClick. TProButton paints from the TProButtonAppearance it
 * points to, and its Click sets the parent form's modal result and may hide the drop-down. Buttons
 * sharing a non-zero group index keep one another exclusive by sending CM_BUTTONPRESSED to their
 * sibling controls.
 */
#include "dropdowns/ProDropDownButtons.h"

#include "controls/ProStyleIF.h"
#include "dropdowns/DropDownPaint.h"
#include "dropdowns/ProDropDown.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ThemeDraw.h"

#include <algorithm>

namespace {

// The modal results of the "to all" buttons, numbered as the platform's dialogs number them.
constexpr TModalResult mrNoToAll = 13, mrYesToAll = 14;

} // namespace

// ---- the arrow button's painter

TProDropDownSpeedButton::TProDropDownSpeedButton(TComponent* AOwner) : TSpeedButton(AOwner) {
  // Whether common controls version 6 is in use is read once here; Themed() joins it with
  // IsThemeActive() on every paint, so switching the theme at run time is still followed.
  FIsWinXP = IsComCtl6();
}

void TProDropDownSpeedButton::SetButtonStyle(TButtonStyle Value) {
  FButtonStyle = Value;
  Invalidate();
}

void TProDropDownSpeedButton::SetEtched(bool Value) {
  if (Value == FEtched) return;
  FEtched = Value;
  Invalidate();
}

void TProDropDownSpeedButton::SetFocused(bool Value) {
  if (Value == FFocused) return;
  FFocused = Value;
  Invalidate();
}

void TProDropDownSpeedButton::CMMouseEnter(TMessage& Message) {
  TSpeedButton::CMMouseEnter(Message);
  FHot = true;
  Invalidate();
}

void TProDropDownSpeedButton::CMMouseLeave(TMessage& Message) {
  TSpeedButton::CMMouseLeave(Message);
  FHot = false;
  Invalidate();
}

void TProDropDownSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Read before the base handler runs, because only a release that ends a tracked press counts as
  // a click.
  const bool tracking = Tracking();
  TSpeedButton::MouseUp(Button, Shift, X, Y);
  // The release reports the click to the owner wherever it happens: the press captured the mouse.
  if (Button != mbLeft || !tracking) return;
  // The host is passed as sender, and the call needs a host with an OnClick handler and CanFire()
  // to hold.
  if (TDropDownEditButton* owner = EditButton(); owner && owner->OnClick && CanFire()) owner->OnClick(owner);
}

TDropDownEditButton* TProDropDownSpeedButton::EditButton() const {
  return dynamic_cast<TDropDownEditButton*>(Parent());
}

TProCustomDropDown* TProDropDownSpeedButton::DropDown() const {
  TDropDownEditButton* owner = EditButton();
  // Null when there is no host, or when its focus control is not a TProCustomDropDown.
  return owner ? dynamic_cast<TProCustomDropDown*>(owner->FocusControl()) : nullptr;
}

bool TProDropDownSpeedButton::Themed() const {
  return FIsWinXP && IsThemeActive();
}

void TProDropDownSpeedButton::Paint() {
  if (FButtonStyle == bsDropDown)
    PaintDropDown();
  else
    PaintButton();
}

void TProDropDownSpeedButton::PaintDropDown() {
  TCanvas& canvas = Canvas();
  TDropDownEditButton* owner = EditButton();
  TProCustomDropDown* edit = DropDown();
  const bool pressed = Pressed();
  const TRect client = ClientRect();
  // The arrow is a fixed triangle in pixels, from x 5 to 11 on row 7 with its tip at (8, 10),
  // whatever the button's size.
  const std::vector<TPoint> arrow{{5, 7}, {11, 7}, {8, 10}};
  // The system looks are used when there is no host or the host's button colour is clNone;
  // otherwise the flat look below uses the host's colours.
  if (!owner || owner->FButtonColor == clNone) {
    // A glyph replaces the arrow completely: a grey-outlined face, with the glyph drawn
    // transparent at the top-left corner.
    if (!Glyph().Empty()) {
      canvas.Brush().SetColor(clBtnFace);
      canvas.Pen().SetColor(0x808080);
      canvas.Rectangle(client);
      TBitmap glyph;
      glyph.Assign(Glyph());
      glyph.SetTransparent(true);
      canvas.Draw(0, 0, glyph);
      return;
    }
    // The arrow looks disabled when the edit is disabled or read-only; with no edit, the button's
    // own Enabled decides.
    const bool enabled = edit ? edit->Enabled() && !edit->ReadOnly() : Enabled();
    if (Themed()) {
      // Disabled wins over pressed, pressed over hot, and hot over normal.
      const int state = !enabled ? CBXS_DISABLED : pressed ? CBXS_PRESSED : FHot ? CBXS_HOT : CBXS_NORMAL;
      TRect r = client;
      // Example with client (0,0,17,21): on Vista or later it becomes (1,0,17,21); on older
      // systems it is grown to (-1,-1,18,22) and then its left edge moved to 1.
      if (RunsOnVistaOrLater()) {
        r.Left += 1;
      } else {
        r = {r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1};
        r.Left += 2;
      }
      HTHEME theme = OpenThemeData(this, "combobox");
      DrawThemeBackground(theme, canvas, CP_DROPDOWNBUTTON, state, r);
      CloseThemeData(theme);
      return;
    }
    TRect face = client;
    // The classic look draws a push frame, then paints over its outer top and left lines in face
    // colour and its inner lines in white before filling the arrow in black.
    DrawFrameControl(canvas, face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0u));
    canvas.Pen().SetColor(clBtnFace);
    canvas.MoveTo(Width() - 2, 0);
    canvas.LineTo(0, 0);
    canvas.LineTo(0, Height() - 1);
    canvas.Pen().SetColor(clWhite);
    canvas.MoveTo(Width() - 3, 1);
    canvas.LineTo(1, 1);
    canvas.LineTo(1, Height() - 2);
    canvas.Pen().SetColor(clBlack);
    canvas.Brush().SetColor(clBlack);
    canvas.Polygon(arrow);
    return;
  }
  // The flat look in the edit's own colours; a state colour left unset paints nothing.
  TColor face = owner->FButtonColor, text = owner->FButtonTextColor;
  // Later checks override earlier ones, so a pressed button that is also hot takes the down
  // colours.
  if (FHot) {
    face = owner->FButtonColorHot;
    text = owner->FButtonTextColorHot;
  }
  if (pressed) {
    face = owner->FButtonColorDown;
    text = owner->FButtonTextColorDown;
  }
  if (face != clNone) {
    canvas.Brush().SetColor(face);
    canvas.FillRect(client);
  }
  // A line in the edit's border colour runs down the left edge, between the button and the text
  // area.
  if (edit && edit->BorderColor() != clNone) {
    canvas.Pen().SetColor(edit->BorderColor());
    canvas.MoveTo(0, 0);
    canvas.LineTo(0, Height());
  }
  if (text != clNone) {
    canvas.Pen().SetColor(text);
    canvas.Brush().SetColor(text);
    canvas.Polygon(arrow);
  }
}

void TProDropDownSpeedButton::PaintButton() {
  TCanvas& canvas = Canvas();
  TProCustomDropDown* edit = DropDown();
  // The caption uses the edit's font when an edit is found.
  if (edit) canvas.Font().Assign(edit->Font());
  const bool down = Pressed();
  const TRect client = ClientRect();
  const std::string caption = Caption();
  if (Themed()) {
    canvas.FillRect(client);
    const int state = !Enabled() ? PBS_DISABLED : down ? PBS_PRESSED : FHot ? PBS_HOT : PBS_NORMAL;
    HTHEME theme = OpenThemeData(this, "button");
    // The theme background is drawn one pixel past the client area on the right and bottom.
    DrawThemeBackground(theme, canvas, BP_PUSHBUTTON, state, {0, 0, Width() + 1, Height() + 1});
    CloseThemeData(theme);
    TRect glyphRect{client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2};
    if (!Glyph().Empty()) {
      int x = glyphRect.Left, y = glyphRect.Top;
      // With a caption, the glyph sits 2 px in from the left; without one, it is centred. Example:
      // a 23 px wide button gives a 19 px glyph area, and a 16 px glyph moves 1 px right. A
      // pressed button moves the glyph by (1, 1).
      if (!caption.empty())
        x += 2;
      else if (Glyph().Width() < glyphRect.Width())
        x += (glyphRect.Width() - Glyph().Width()) / 2;
      if (Glyph().Height() < glyphRect.Height()) y += (glyphRect.Height() - Glyph().Height()) / 2;
      if (down) ++x, ++y;
      TBitmap glyph;
      glyph.Assign(Glyph());
      glyph.SetTransparent(true);
      canvas.Draw(x, y, glyph);
      // The caption then starts 2 px right of the glyph, from one pixel above the glyph's top.
      glyphRect.Left = x + Glyph().Width() + 2;
      glyphRect.Top = y - 1;
    }
    if (!caption.empty()) {
      canvas.SetBkMode(TRANSPARENT);
      // With no glyph, the caption is centred in the client area, inset 3 px at the sides and 1 px
      // at the top and bottom, and moved by (1, 1) when pressed.
      if (Glyph().Empty()) {
        TRect r{client.Left + 3, client.Top + 1, client.Right - 3, client.Bottom - 1};
        if (down) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
        canvas.DrawText(caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      } else {
        canvas.DrawText(caption, glyphRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
      }
    }
    return;
  }
  if (Flat()) {
    canvas.FillRect(client);
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(client);
    // The edge rectangle reaches one pixel past the client area; it is etched or raised, and flat
    // while pressed.
    TRect edge{client.Left, client.Top, client.Right + 1, client.Bottom + 1};
    DrawEdge(canvas, edge, FEtched ? EDGE_ETCHED : EDGE_RAISED, BF_RECT | (down ? BF_FLAT : 0u));
    TRect r{client.Left + 3, client.Top + 3, client.Right - 3, client.Bottom - 3};
    if (down) r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    if (!Glyph().Empty()) DrawGlyphOnColor(canvas, Glyph(), clBtnFace, r);
    if (!caption.empty()) {
      TRect t{client.Left + 3, client.Top + 1, client.Right - 3, client.Bottom - 1};
      if (down) t = {t.Left + 1, t.Top + 1, t.Right + 1, t.Bottom + 1};
      canvas.SetBkMode(TRANSPARENT);
      canvas.DrawText(caption, t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    return;
  }
  // A button that is neither themed nor flat is painted by the base speed button.
  TSpeedButton::Paint();
}

// ---- the edit button

TDropDownEditButton::TDropDownEditButton(TComponent* AOwner) : TCustomControl(AOwner) {
  // The inner button has this control as both owner and parent, which is what lets EditButton()
  // reach its host through Parent().
  FButton = new TProDropDownSpeedButton(this);
  FButton->SetName("SpeedButton");
  FButton->SetParent(this);
  SetBounds(0, 0, FBWidth, 17);
}

void TDropDownEditButton::PlaceButton(int AHeight) {
  if (FButton) FButton->SetBounds(0, 0, FBWidth, AHeight);
}

void TDropDownEditButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  // Whatever width is asked, the button keeps its own.
  (void)AWidth;
  // The asked width is replaced by FBWidth: SetBounds(10, 0, 50, 20) gives a control FBWidth wide,
  // and PlaceButton fills it from (0, 0) with height 20.
  TCustomControl::SetBounds(ALeft, ATop, FBWidth, AHeight);
  PlaceButton(AHeight);
}

void TDropDownEditButton::SetEnabled(bool enabled) {
  TCustomControl::SetEnabled(enabled);
  // The inner button follows the host's enabled state, and its own paint reads that state.
  if (FButton) FButton->SetEnabled(enabled);
}

void TDropDownEditButton::SetButtonCaption(const std::string& Value) {
  FButton->SetCaption(Value);
  FButton->Invalidate();
}

void TDropDownEditButton::SetFocusControl(TWinControl* Value) {
  // Free notification moves to the new focus control, so Notification can clear the pointer when
  // that control is destroyed and DropDown() then returns null.
  if (FFocusControl) RemoveFreeNotification(FFocusControl);
  FFocusControl = Value;
  if (FFocusControl) FreeNotification(FFocusControl);
}

void TDropDownEditButton::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FFocusControl) FFocusControl = nullptr;
  // Once the inner button is gone, PlaceButton and SetEnabled skip it.
  if (AComponent == FButton) FButton = nullptr;
}

// ---- button appearance

TProButtonAppearance::TProButtonAppearance() {
  FFont.SetName("Tahoma");
  // The checked colours start from the hot colours passed through DarkenColor with (-10, -10, 0).
  FColorChecked = DarkenColor(FColorHot, -10, -10, 0);
  FColorCheckedTo = DarkenColor(FColorHotTo, -10, -10, 0);
}

void TProButtonAppearance::Changed() {
  if (OnChange) OnChange(this);
}

void TProButtonAppearance::SetGradient(TGradientDirection Value) {
  if (Value == FGradient) return;
  FGradient = Value;
  Changed();
}

// A source that is not a button appearance goes to the base Assign. Otherwise each colour is
// copied through its setter, while the font is copied straight into the field.
void TProButtonAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TProButtonAppearance*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  SetColor(s->FColor);
  SetColorTo(s->FColorTo);
  SetColorHot(s->FColorHot);
  SetColorHotTo(s->FColorHotTo);
  SetColorDown(s->FColorDown);
  SetColorDownTo(s->FColorDownTo);
  SetColorDisabled(s->FColorDisabled);
  SetColorDisabledTo(s->FColorDisabledTo);
  SetBorderColor(s->FBorderColor);
  SetBorderColorHot(s->FBorderColorHot);
  SetBorderColorDown(s->FBorderColorDown);
  SetBorderColorDisabled(s->FBorderColorDisabled);
  SetColorChecked(s->FColorChecked);
  SetColorCheckedTo(s->FColorCheckedTo);
  SetBorderColorChecked(s->FBorderColorChecked);
  SetGradient(s->FGradient);
  FFont.Assign(s->FFont);
}

// ---- push button of the bars

TProButton::TProButton(TComponent* AOwner) : TCustomControl(AOwner) {
  // csCaptureMouse lets a release outside the button still reach MouseUp, which then checks
  // whether it lies inside.
  SetBounds(0, 0, 23, 22);
  Font().SetName("Tahoma");
  SetParentFont(true);
  SetShowHint(false);
  SetControlStyle(ControlStyle() | csClickEvents | csCaptureMouse);
}

// Example: a caption measured at 30×13 in the appearance's font and a 16×16 image list with an
// image index of 0 or more give 30×16, so the button becomes 38×20. With no appearance and no
// image, it becomes 8×4.
void TProButton::SizeToContent() {
  int w = 0, h = 0;
  if (FAppearance) {
    TCanvas measure;
    measure.Font().Assign(FAppearance->Font());
    const TSize size = GetTextSize(measure, Caption());
    w = size.cx;
    h = size.cy;
  }
  if (FImages && FImageIndex >= 0) {
    w = std::max(w, FImages->Width());
    h = std::max(h, FImages->Height());
  }
  SetBounds(Left(), Top(), w + 8, h + 4);
}

void TProButton::Paint() {
  // Before drawing, the state is made to fit Enabled: disabling forces absDisabled and ends any
  // drag; re-enabling gives absExclusive to a button that is down in a group, and absUp to the
  // others.
  if (!Enabled()) {
    FState = absDisabled;
    FDragging = false;
  } else if (FState == absDisabled) {
    FState = FDown && FGroupIndex != 0 ? absExclusive : absUp;
  }
  if (FStyle == tasCheck && FDown) FState = absDown;
  // The parent shows through wherever the face leaves gaps: the widgets compose so.
  DrawButton(Canvas());
}

void TProButton::DrawButton(TCanvas& ACanvas) {
  if (!FAppearance) return;
  const TProButtonAppearance& a = *FAppearance;
  // Colour priority: disabled, then pressed with the mouse still inside, then down, then hot or
  // focused. Only the normal and disabled faces keep their gradient; the other states fill with
  // one colour.
  TColor face = a.Color(), faceTo = a.ColorTo(), border = a.BorderColor();
  if (!Enabled()) {
    face = a.ColorDisabled();
    faceTo = a.ColorDisabledTo();
    border = a.BorderColorDisabled();
  } else if (FMouseDownInControl && FMouseInControl) {
    face = faceTo = a.ColorDown();
    border = a.BorderColorDown();
  } else if (FDown) {
    face = faceTo = a.ColorChecked();
    border = a.BorderColorChecked();
  } else if (FMouseInControl || Focused()) {
    face = faceTo = a.ColorHot();
    border = a.BorderColorHot();
  }
  const TRect r = ClientRect();
  DrawFilledRect(&ACanvas, r, face, a.Gradient(), 1, border, faceTo);
  // A clear brush draws the text over the face with no background box, and the solid brush is set
  // again afterwards.
  ACanvas.Brush().SetStyle(bsClear);
  ACanvas.Font().Assign(a.Font());
  DrawImageText(&ACanvas, r, Caption(), FImageIndex, FImages);
  ACanvas.Brush().SetStyle(bsSolid);
}

void TProButton::Click() {
  // The parent form's modal result is set whatever the value, even mrNone.
  if (TForm* form = GetParentForm(this)) form->SetModalResult(FModalResult);
  const TModalResult m = FModalResult;
  // mrYes hides the drop-down as accepted and mrNo as cancelled; results such as mrNone or mrRetry
  // leave it open.
  const bool cancelled = m == mrCancel || m == mrAbort || m == mrIgnore || m == mrNo || m == mrNoToAll;
  const bool closes = m == mrOk || m == mrCancel || m == mrAbort || m == mrIgnore || m == mrYes ||
                      m == mrNo || m == mrAll || m == mrNoToAll || m == mrYesToAll;
  if (FProDropDown && closes) FProDropDown->DoHideDropDown(cancelled);
  // While KeyDown drives the click, the base Click is skipped; mouse and accelerator clicks still
  // reach it.
  if (!FInternalClick) TCustomControl::Click();
}

void TProButton::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // Return or Space on an enabled button shows it pressed (repainted at once only for the check
  // style), then clicks; the key still goes on to the base handler.
  if ((Key == VK_RETURN || Key == VK_SPACE) && Enabled()) {
    if (FState != absDown) {
      FState = absDown;
      if (FStyle == tasCheck) Repaint();
    }
    FInternalClick = true;
    Click();
    FInternalClick = false;
  }
  TCustomControl::KeyDown(Key, Shift);
}

void TProButton::CMDialogChar(TMessage& Message) {
  // When the character is the caption's accelerator, a result of 1 marks the message as handled,
  // so it goes no further.
  if (Enabled() && IsAccel(static_cast<WideChar>(Message.WParam), Caption())) {
    Click();
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogChar(Message);
}

void TProButton::CMMouseEnter(TMessage& Message) {
  TCustomControl::CMMouseEnter(Message);
  FMouseInControl = true;
  FHot = true;
  // The face is repainted only while enabled, but the enter handler is still called through
  // CanFire().
  if (Enabled()) Invalidate();
  if (FOnMouseEnter && CanFire()) FOnMouseEnter(this);
}

void TProButton::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  FMouseInControl = false;
  FHot = false;
  if (Enabled()) Invalidate();
  if (FOnMouseLeave && CanFire()) FOnMouseLeave(this);
}

void TProButton::CMEnabledChanged(TMessage& Message) {
  TCustomControl::CMEnabledChanged(Message);
  Invalidate();
}

// The focus draws the face hot.
void TProButton::CMEnter(TMessage& Message) {
  TCustomControl::CMEnter(Message);
  Invalidate();
}

void TProButton::CMExit(TMessage& Message) {
  TCustomControl::CMExit(Message);
  Invalidate();
}

void TProButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Only a left press on an enabled button starts a drag; FMouseDownInControl is what DrawButton
  // reads for the pressed colours.
  if (Button != mbLeft || !Enabled()) return;
  FMouseDownInControl = true;
  if (!FDown) FState = absDown;
  if (FStyle == tasCheck) {
    FState = absDown;
    Repaint();
  }
  FDragging = true;
  Invalidate();
}

void TProButton::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  if (!FDragging) return;
  const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
  const TProButtonState old = FState;
  // While dragging, a button that is down stays exclusive; any other shows down inside its client
  // area and up outside it. It is repainted only when the state changes.
  FState = FDown ? absExclusive : inside ? absDown : absUp;
  if (FStyle == tasCheck && FDown) FState = absDown;
  FMouseInControl = inside;
  if (FState != old) Invalidate();
}

void TProButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMouseDownInControl = false;
  Invalidate();
  const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
  // A grouped button toggles through SetDown only when released inside. An ungrouped one returns
  // to up with hot set by where it was released, and a check-style button flips its down state
  // only on a release inside.
  if (FDragging && Button == mbLeft) {
    FDragging = false;
    if (FGroupIndex != 0) {
      if (inside) SetDown(!FDown);
      if (FDown) FState = absExclusive;
    } else {
      FState = absUp;
      FMouseInControl = inside;
      FHot = inside;
      if (FStyle == tasCheck && inside) FDown = !FDown;
    }
  }
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TProButton::SetDown(bool Value) {
  // An ungrouped check button takes the value directly, and any other ungrouped button is never
  // down.
  if (FStyle == tasCheck && FGroupIndex == 0) {
    FDown = Value;
    FState = Value ? absDown : absUp;
    Repaint();
    return;
  }
  if (FGroupIndex == 0) {
    FDown = false;
    return;
  }
  // Within a group, a button that is down cannot be raised while FAllowAllUp is false.
  if (Value == FDown || (FDown && !FAllowAllUp)) return;
  FDown = Value;
  if (Value) {
    FState = absExclusive;
    if (TWinControl* parent = Parent()) {
      // The message carries the group index and this button, and goes straight to each sibling
      // TProButton's WndProc, so the siblings are updated before this call returns.
      TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
      for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TProButton*>(parent->Controls(i)); other && other != this)
          other->WndProc(m);
    }
  } else {
    FState = absUp;
  }
  Invalidate();
}

void TProButton::ButtonPressed(TProButton* Sender) {
  if (!Sender || Sender == this) return;
  // The receiver is raised only if both it and the sender are down. It also takes the sender's
  // FAllowAllUp, so the whole group shares that setting.
  if (FDown && Sender->FDown) {
    FDown = false;
    FState = absUp;
    Invalidate();
  }
  FAllowAllUp = Sender->FAllowAllUp;
}

void TProButton::WndProc(TMessage& Message) {
  // Only messages for the receiver's own non-zero group are handled here; all others go to the
  // base WndProc.
  if (Message.Msg == CM_BUTTONPRESSED && static_cast<int>(Message.WParam) == FGroupIndex &&
      FGroupIndex != 0) {
    ButtonPressed(reinterpret_cast<TProButton*>(Message.LParam));
    return;
  }
  TCustomControl::WndProc(Message);
}
