/*
 * Implements an owner-drawn graphic button. Property setters store a value and repaint. The mouse
 * handlers move FState between bsUp, bsDown and bsExclusive alongside FDown, and Paint reads those
 * fields to draw the frame, background, glyph and caption. Buttons sharing a non-zero group index
 * on one parent stay mutually exclusive through UpdateExclusive calling ButtonPressed on every
 * sibling. An optional action link copies the action's settings into the button through
 * ActionChange, and Click runs the action after OnClick.
 */
#include "grid/TProGridButton.h"

#include "controls/ProStyleIF.h"
#include "platform/ui/ThemeDraw.h"

#include <algorithm>
#include <cmath>

void DrawButtonGradient(TCanvas& canvas, TColor color, TColor colorTo, bool horizontal, const TRect& r,
                        int steps, TColor frameColor) {
  // A non-positive step count becomes one band, so the band length below never divides by zero.
  if (steps <= 0) steps = 1;
  // ColorToRGB turns system colours such as clBtnFace into plain RGB before their channels are
  // split.
  const TColor c1 = ColorToRGB(color), c2 = ColorToRGB(colorTo);
  const int span = horizontal ? r.Right - r.Left : r.Bottom - r.Top;
  // Band thickness is a fraction of a pixel, for example a span of 23 over 16 steps gives 1.4375.
  const double length = static_cast<double>(span) / steps;
  // Interpolates one channel for band i, for example a = 0, b = 160, steps 16, i = 8 gives 80; the
  // last band (i = 15) stops one step short of colorTo at 150.
  const auto mix = [steps](int a, int b, int i) {
    return a + static_cast<int>(std::lround(i * double(b - a) / steps));
  };
  for (int i = 0; i < steps; ++i) {
    const TColor band = RGB(mix(GetRValue(c1), GetRValue(c2), i), mix(GetGValue(c1), GetGValue(c2), i),
                            mix(GetBValue(c1), GetBValue(c2), i));
    canvas.Pen().SetColor(band);
    canvas.Pen().SetStyle(psSolid);
    canvas.Brush().SetColor(band);
    canvas.Brush().SetStyle(bsSolid);
    // With length 1.4375 and i = 3, from = 4 and to = 4 + 1 + 1 = 6; the extra pixel overlaps the
    // next band so rounding leaves no uncovered rows.
    const int from = static_cast<int>(std::lround(i * length));
    const int to = from + static_cast<int>(std::lround(length)) + 1;
    if (horizontal)
      canvas.Rectangle(r.Left + from, r.Top, r.Left + to, r.Bottom);
    else
      canvas.Rectangle(r.Left, r.Top + from, r.Right, r.Top + to);
  }
  // The frame is drawn last with a clear brush, so only its outline covers the bands.
  if (frameColor != clNone) {
    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetColor(frameColor);
    canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  }
}

// FIsComCtl6 is read once here; Paint needs it to choose themed drawing for non-flat buttons.
TProGridButton::TProGridButton(TComponent* AOwner) : TGraphicControl(AOwner), FIsComCtl6(IsComCtl6()) {
  AttachPaintSurface();
  SetControlStyle(csCaptureMouse | csDoubleClicks);
  SetBounds(0, 0, 22, 23);
  SetColor(clBtnFace);
  SetParentFont(true);
}

TProGridButton::~TProGridButton() = default;

// ---- action

TAction* TProGridButton::Action() const {
  // Without a link there is no action, so ActionChange returns at once.
  return FActionLink ? FActionLink->Action() : nullptr;
}

void TProGridButton::SetAction(TAction* action) {
  // A null action drops the link object itself, not just its target.
  if (!action) {
    FActionLink.reset();
    return;
  }
  // The link is made once; its callback runs a non-linking ActionChange whenever the action
  // changes, except while the button is being destroyed.
  if (!FActionLink)
    FActionLink = std::make_unique<TActionLink>([this] {
      if (!Destroying()) ActionChange(false, false);
    });
  FActionLink->SetAction(action);
  // The first sync uses CheckDefaults, so only settings still at their defaults take the action's
  // values.
  ActionChange(true, true);
}

void TProGridButton::ActionChange(bool Linking, bool CheckDefaults) {
  TAction* a = Action();
  if (!a) return;
  // The previous snapshot decides, in the non-linking branch, which button settings still match
  // what the action had and therefore follow it.
  const TLinked was = FLinked;
  FLinked = {a->Caption(), a->Hint(), a->Enabled(), a->Visible(), a->Checked(), a->GroupIndex()};
  if (Linking) {
    // With CheckDefaults, an empty caption or hint, a true Enabled or Visible, group 0 or an up
    // button counts as a default and is replaced.
    if (!CheckDefaults || Caption().empty()) SetCaption(a->Caption());
    if (!CheckDefaults || Hint().empty()) SetHint(a->Hint());
    if (!CheckDefaults || Enabled()) SetEnabled(a->Enabled());
    if (!CheckDefaults || Visible()) SetVisible(a->Visible());
    if (!CheckDefaults || FGroupIndex == 0) SetGroupIndex(a->GroupIndex());
    if (!CheckDefaults || !FDown) SetDown(a->Checked());
    Invalidate();
    return;
  }
  // For example, a caption changed to "X" while the snapshot holds the action's old caption no
  // longer matches and keeps "X" after the action changes.
  if (Caption() == was.Caption) SetCaption(a->Caption());
  if (Hint() == was.Hint) SetHint(a->Hint());
  if (Enabled() == was.Enabled) SetEnabled(a->Enabled());
  if (Visible() == was.Visible) SetVisible(a->Visible());
  // Checked follows only on a button of a group that may be all up.
  if (FGroupIndex != 0 && FAllowAllUp && FDown == was.Checked) SetDown(a->Checked());
  if (FGroupIndex == was.GroupIndex) SetGroupIndex(a->GroupIndex());
  Invalidate();
}

void TProGridButton::Click() {
  TGraphicControl::Click();
  // OnClick runs first through the base class; the action runs only afterwards and only on an
  // enabled button.
  if (FActionLink && Enabled() && !Destroying()) FActionLink->Execute();
}

void TProGridButton::SetParent(TWinControl* parent) {
  TGraphicControl::SetParent(parent);
}

void TProGridButton::Notification(TComponent* AComponent, TOperation Operation) {
  TGraphicControl::Notification(AComponent, Operation);
  // Drops the menu pointer when that component is removed, so MouseDown no longer pops it up.
  if (Operation == opRemove && AComponent == FDropDownMenu) FDropDownMenu = nullptr;
}

// ---- properties

void TProGridButton::SetAllowAllUp(bool value) {
  if (FAllowAllUp == value) return;
  FAllowAllUp = value;
  // Rebroadcasting lets the other buttons of the group copy the new AllowAllUp, since
  // ButtonPressed takes the sender's value.
  UpdateExclusive();
}

void TProGridButton::SetGroupIndex(int value) {
  if (FGroupIndex == value) return;
  FGroupIndex = value;
  UpdateExclusive();
}

void TProGridButton::SetDown(bool value) {
  // An ungrouped push-style button cannot stay down.
  if (FGroupIndex == 0 && FStyle == tasButton) value = false;
  // The check style toggles freely and skips the group logic entirely.
  if (FStyle == tasCheck) {
    FDown = value;
    Repaint();
    return;
  }
  if (value == FDown) return;
  // A grouped down button without AllowAllUp refuses to be released here; only another button of
  // the group going down releases it, through ButtonPressed.
  if (FDown && !FAllowAllUp) return;
  FDown = value;
  if (value) {
    // Only a change from up to down needs a repaint; a button already marked exclusive is left
    // alone.
    if (FState == bsUp) Invalidate();
    FState = bsExclusive;
  } else {
    FState = bsUp;
    Repaint();
  }
  // Only pressing down tells the group; releasing affects no sibling.
  if (value) UpdateExclusive();
}

void TProGridButton::UpdateExclusive() {
  // Group 0 means no group, and without a parent there are no siblings to walk.
  if (FGroupIndex == 0 || !Parent()) return;
  TWinControl* parent = Parent();
  // Every child of the parent is visited, this button included; ButtonPressed ignores its own
  // sender.
  for (int i = 0; i < parent->ControlCount(); ++i)
    if (auto* other = dynamic_cast<TProGridButton*>(parent->Controls(i)))
      other->ButtonPressed(FGroupIndex, this);
}

void TProGridButton::ButtonPressed(int group, TProGridButton* sender) {
  if (group != FGroupIndex || sender == this) return;
  // Sets the fields directly instead of calling SetDown, so the AllowAllUp refusal there cannot
  // keep two buttons down; a linked action is unchecked as well.
  if (sender->FDown && FDown) {
    FDown = false;
    FState = bsUp;
    if (TAction* a = Action()) a->SetChecked(false);
    Invalidate();
  }
  // Every button of the group takes the sender's AllowAllUp, keeping the setting uniform across
  // the group.
  FAllowAllUp = sender->FAllowAllUp;
}

void TProGridButton::SetStyle(TProGridButtonStyle value) {
  FStyle = value;
  Invalidate();
}

void TProGridButton::SetFlat(bool value) {
  if (FFlat == value) return;
  FFlat = value;
  Invalidate();
}

void TProGridButton::SetLayout(TLbButtonLayout value) {
  if (FLayout == value) return;
  FLayout = value;
  Invalidate();
}

void TProGridButton::SetSpacing(int value) {
  if (FSpacing == value) return;
  FSpacing = value;
  Invalidate();
}

void TProGridButton::SetMargin(int value) {
  // -1 asks CalcLayout to work out the margin automatically.
  if (FMargin == value || value < -1) return;
  FMargin = value;
  Invalidate();
}

void TProGridButton::SetShowCaption(bool value) {
  if (FShowCaption == value) return;
  FShowCaption = value;
  Invalidate();
}

void TProGridButton::SetRounded(bool value) {
  FRounded = value;
  Invalidate();
}

void TProGridButton::SetDropDownButton(bool value) {
  FDropDownButton = value;
  Invalidate();
}

void TProGridButton::SetShaded(bool value) {
  FShaded = value;
  // Turning shading off leaves the old silhouette in place; Paint checks FShaded before using it.
  if (value) BuildShade();
}

void TProGridButton::SetAutoThemeAdapt(bool value) {
  FAutoThemeAdapt = value;
  if (!value) return;
  // Without an active theme on XP or later the scheme counts as 0 and look 1 is chosen; schemes 1
  // to 3 map to looks 2 to 4.
  switch (IsThemeActive() && RunsOnXPOrLater() ? DetectXPColorScheme() : 0) {
  case 1:
    SetLook(2);
    break;
  case 2:
    SetLook(3);
    break;
  case 3:
    SetLook(4);
    break;
  default:
    SetLook(1);
    break;
  }
}

void TProGridButton::SetColorTo(TColor c) {
  FColorTo = c;
  Invalidate();
}

void TProGridButton::SetColorChecked(TColor c) {
  FColorChecked = c;
  Invalidate();
}

void TProGridButton::SetColorCheckedTo(TColor c) {
  FColorCheckedTo = c;
  Invalidate();
}

void TProGridButton::SetBorderColor(TColor c) {
  FBorderColor = c;
  Invalidate();
}

void TProGridButton::SetGlyph(const TBitmap& glyph) {
  FGlyph.Assign(glyph);
  // A disabled glyph is generated only while none exists, so after the first glyph later SetGlyph
  // calls keep the earlier grey copy; for example, (200, 100, 60) averages 120, halved to 60, plus
  // 96 gives 156, so greys stay within 96 to 223.
  if (FGlyphDisabled.Empty() && !FGlyph.Empty()) {
    FGlyphDisabled.Assign(FGlyph);
    for (int y = 0; y < FGlyphDisabled.Height(); ++y)
      for (int x = 0; x < FGlyphDisabled.Width(); ++x) {
        const TColor c = FGlyphDisabled.Pixel(x, y);
        const int grey = ((GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3) / 2 + 96;
        FGlyphDisabled.SetPixel(x, y, RGB(grey, grey, grey));
      }
  }
  // The silhouette is rebuilt so it matches the new glyph's size and shape.
  if (FShaded) BuildShade();
  Invalidate();
}

// A grey silhouette of the glyph on its transparent colour.
void TProGridButton::BuildShade() {
  if (FGlyph.Empty()) return;
  FGlyphShade.SetSize(FGlyph.Width(), FGlyph.Height());
  // The bottom-left pixel is the transparent key; pixels equal to it keep it and every other pixel
  // becomes mid grey.
  const TColor key = FGlyph.Pixel(0, FGlyph.Height() - 1);
  for (int y = 0; y < FGlyph.Height(); ++y)
    for (int x = 0; x < FGlyph.Width(); ++x)
      FGlyphShade.SetPixel(x, y, FGlyph.Pixel(x, y) == key ? key : static_cast<TColor>(0x808080));
}

void TProGridButton::SetLook(int value) {
  struct Preset {
    TColor Color, ColorTo, Hot, HotTo, Down, DownTo, Checked, CheckedTo, BorderDown, BorderHot;
    bool Rounded;
  };
  // Seven rows, indexed directly by the look value 0 to 6.
  static const Preset presets[] = {
      {0xEDF1F1, 0xDFEBEB, 0xFAFCFC, 0xE5ECED, 0xE0E6E7, 0xD8E0E1, 0xFFFFFF, clNone, 0xAF987A, 0xC3CECE,
       true},
      {clBtnFace, clNone, 0xEED2C1, clNone, 0xE2B598, clNone, 0xE8E6E1, clNone, 0xC56A31, 0xC56A31, false},
      {0xFDEADA, 0xE4AE88, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0, 0, false},
      {0xCFF0EA, 0x8CC0B1, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0, 0, false},
      {0xECE2E1, 0xB39698, 0xCCF4FF, 0x91D0FF, 0x4E91FE, 0x8ED3FF, 0x8ED3FF, 0x55ADFF, 0, 0, false},
      {clBtnFace, clNone, clBtnFace, clNone, 0xD8D3D2, clNone, 0xCAC7C7, clNone, clNone, clNone, false},
      {0xCAFFFF, 0xA6FFFF, 0xA8F0FD, 0x7CE9FC, 0x4DE0FB, 0x7AE9FC, 0xB5E6F2, 0x9CDDED, 0x808080, 0x808080,
       false},
  };
  FLook = value;
  // An out-of-range look is remembered but applies no colours.
  if (value < 0 || value > 6) return;
  const Preset& p = presets[value];
  // Only the base colour goes through its setter; every preset also clears the border colour and
  // forces the flat style.
  SetColor(p.Color);
  FColorTo = p.ColorTo;
  FColorHot = p.Hot;
  FColorHotTo = p.HotTo;
  FColorDown = p.Down;
  FColorDownTo = p.DownTo;
  FColorChecked = p.Checked;
  FColorCheckedTo = p.CheckedTo;
  FBorderDownColor = p.BorderDown;
  FBorderHotColor = p.BorderHot;
  FRounded = p.Rounded;
  FBorderColor = clNone;
  FFlat = true;
  Invalidate();
}

void TProGridButton::SetEnabled(bool enabled) {
  TGraphicControl::SetEnabled(enabled);
  // Re-evaluates the hot state; UpdateTracking does nothing for a disabled or non-flat button.
  UpdateTracking(FMouseInControl);
  Repaint();
}

// ---- mouse

void TProGridButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !Enabled()) return;
  // The right 12 pixels are the drop-down part; a press there opens the menu, and with FDragging
  // unset MouseUp ignores the release.
  if (FDropDownButton && X > ClientWidth() - 12) {
    FState = bsUp;
    if (OnDropDown) OnDropDown(this);
    if (FDropDownMenu && Parent()) {
      // The menu opens below the button's bottom-left corner, converted from the parent's client
      // coordinates to the screen.
      const TPoint p = Parent()->ClientToScreen(TPoint{Left(), Top() + Height()});
      FDropDownMenu->SetPopupComponent(this);
      FDropDownMenu->Popup(p.X, p.Y);
    }
    return;
  }
  // A button already down keeps its exclusive state instead of showing pressed.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  if (FStyle == tasCheck) {
    FState = bsDown;
    Repaint();
  }
  // From here MouseMove tracks the press and MouseUp acts on the release.
  FDragging = true;
}

void TProGridButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  // Without a press, movement only marks the pointer as inside for hot tracking.
  if (!FDragging) {
    if (!FMouseInControl) UpdateTracking(true);
    return;
  }
  // Outside the client area the button shows up (or exclusive when down); inside it shows pressed.
  TProButtonState next = FDown ? bsExclusive : bsUp;
  if (X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight()) next = FDown ? bsExclusive : bsDown;
  if (FStyle == tasCheck && FDown) next = bsDown;
  if (next != FState) {
    FState = next;
    Invalidate();
  }
}

void TProGridButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (!FDragging) return;
  FDragging = false;
  const bool inside = X >= 0 && X < ClientWidth() && Y >= 0 && Y <= ClientHeight();
  // An ungrouped button always ends up; the check style toggles Down and then resets the state to
  // up.
  if (FGroupIndex == 0) {
    FState = bsUp;
    if (FStyle == tasCheck) {
      SetDown(!FDown);
      FState = bsUp;
    }
    if (inside && FState != bsExclusive && FState != bsDown) Invalidate();
  } else if (inside) {
    SetDown(!FDown);
    if (FDown) Repaint();
  } else {
    if (FDown) FState = bsExclusive;
    Repaint();
  }
  // Only a release over the button counts as a click.
  if (inside) Click();
  // Leaves the hot state matching whether the pointer ended inside.
  UpdateTracking(inside);
}

void TProGridButton::UpdateTracking(bool inControl) {
  // Hot tracking applies only to flat, enabled buttons; an empty message is handed to the enter
  // and leave handlers.
  if (!FFlat || !Enabled()) return;
  TMessage m{};
  if (inControl)
    CMMouseEnter(m);
  else
    CMMouseLeave(m);
}

void TProGridButton::WndProc(TMessage& Message) {
  // When the character matches the caption's accelerator on a visible, enabled, showing button,
  // the click is handled here with Result 1 and the base class never sees the message.
  if (Message.Msg == CM_DIALOGCHAR && IsAccel(static_cast<WideChar>(Message.WParam), Caption()) &&
      Enabled() && Visible() && Showing()) {
    Click();
    Message.Result = 1;
    return;
  }
  // The double click still reaches the base class afterwards.
  if (Message.Msg == WM_LBUTTONDBLCLK && FDown) DblClick();
  TGraphicControl::WndProc(Message);
}

void TProGridButton::CMMouseEnter(TMessage& Message) {
  if (!FMouseInControl && Enabled()) {
    FMouseInControl = true;
    Repaint();
  }
  TGraphicControl::CMMouseEnter(Message);
}

void TProGridButton::CMMouseLeave(TMessage& Message) {
  // Leaving is ignored while a press is in progress; MouseUp's UpdateTracking settles the hot
  // state.
  if (FMouseInControl && Enabled() && !FDragging) {
    FMouseInControl = false;
    Invalidate();
  }
  TGraphicControl::CMMouseLeave(Message);
}

// ---- painting

const TBitmap& TProGridButton::StateGlyph() const {
  // Disabled comes first, then pressed, then hot; each falls back to the main glyph when its own
  // bitmap is empty.
  if (!Enabled()) return FGlyphDisabled.Empty() ? FGlyph : FGlyphDisabled;
  if (FState == bsDown || FState == bsExclusive) return FGlyphDown.Empty() ? FGlyph : FGlyphDown;
  if (FMouseInControl) return FGlyphHot.Empty() ? FGlyph : FGlyphHot;
  return FGlyph;
}

void TProGridButton::CalcLayout(TPoint& glyphPos, TRect& textRect) const {
  const int W = ClientWidth(), H = ClientHeight();
  const TBitmap& glyph = StateGlyph();
  const int gw = glyph.Empty() ? 0 : glyph.Width(), gh = glyph.Empty() ? 0 : glyph.Height();
  const std::string caption = FShowCaption ? Caption() : std::string();
  int tw = 0, th = 0;
  if (!caption.empty()) {
    TRect m = Rect(0, 0, W, 0);
    // Measuring needs the canvas font; DT_CALCRECT returns the text size without drawing, and the
    // width is capped at the client width.
    auto& canvas = const_cast<TProGridButton*>(this)->Canvas();
    canvas.Font().Assign(Font());
    DrawText(canvas, caption, m, DT_CALCRECT | DT_SINGLELINE);
    tw = std::min(m.Right - m.Left, W);
    th = m.Bottom - m.Top;
  }
  const TLbButtonLayout layout = FLayout;
  // Left and right layouts run along X and centre on Y; top and bottom layouts the other way
  // round.
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  TPoint gp{}, tp{};
  if (horizontal) {
    // Centres with rounding up, for example H 23 and a 16-pixel glyph give 4.
    gp.Y = (H - gh + 1) / 2;
    tp.Y = (H - th + 1) / 2;
  } else {
    gp.X = (W - gw + 1) / 2;
    tp.X = (W - tw + 1) / 2;
  }
  int spacing = FSpacing, margin = FMargin;
  // Spacing only matters between a glyph and a caption that are both present.
  if (caption.empty() || gw == 0) spacing = 0;
  const int S = horizontal ? W : H, g = horizontal ? gw : gh, t = horizontal ? tw : th;
  if (margin == -1 && spacing == -1) {
    margin = (S - (g + t)) / 3;
    spacing = margin;
  } else if (margin == -1) {
    // Centres the whole block; with the default margin -1, a 22-pixel button and a 16-pixel glyph
    // without caption, spacing is 0 and margin is (22 - 16 + 1) / 2 = 3.
    margin = (S - (spacing + g + t) + 1) / 2;
  } else if (spacing == -1) {
    spacing = ((S - (margin + g)) - t) / 2;
  }
  int glyphAt = margin, textAt = margin + g + spacing;
  // Right and bottom layouts mirror from the far edge, with the text placed before the glyph.
  if (layout == blGlyphRight || layout == blGlyphBottom) {
    glyphAt = S - margin - g;
    textAt = glyphAt - spacing - t;
  }
  (horizontal ? gp.X : gp.Y) = glyphAt;
  (horizontal ? tp.X : tp.Y) = textAt;
  glyphPos = caption.empty() ? TPoint{0, 0} : gp;
  // Both results are relative to the client origin; Paint adds R's origin and the press offset.
  textRect = Rect(tp.X, tp.Y, tp.X + tw, tp.Y + th);
}

void TProGridButton::Paint() {
  TCanvas& canvas = Canvas();
  // Paint also settles the state: disabling ends any press, and re-enabling restores exclusive for
  // a grouped down button, otherwise up.
  if (!Enabled()) {
    FState = bsDisabled;
    FDragging = false;
  } else if (FState == bsDisabled) {
    FState = FDown && FGroupIndex != 0 ? bsExclusive : bsUp;
  }
  // A check-style button that is down always paints as pressed.
  if (FStyle == tasCheck && FDown) FState = bsDown;
  canvas.Font().Assign(Font());
  TRect R = ClientRect();
  // Insets R by d on every side; a negative d grows it again.
  const auto shrink = [&R](int d) { R = Rect(R.Left + d, R.Top + d, R.Right - d, R.Bottom - d); };
  if (FFlat) {
    // The one-pixel inset leaves room for a border or the rounded frame drawn on the grown
    // rectangle.
    if (FBorderDownColor == clNone || FRounded) shrink(1);
    canvas.Pen().SetWidth(1);
    // Not hot (or disabled): checked colours for a down check button, otherwise the face colour or
    // its gradient plus an optional border.
    if (!FMouseInControl || !Enabled()) {
      if (FStyle == tasCheck && FDown) {
        canvas.Pen().SetColor(FBorderDownColor == clNone ? FColorChecked : FBorderDownColor);
        canvas.Brush().SetColor(FColorChecked);
        canvas.Brush().SetStyle(bsSolid);
        if (FColorCheckedTo == clNone)
          canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
        else
          DrawButtonGradient(canvas, FColorChecked, FColorCheckedTo, false, R, 16, FBorderDownColor);
      } else {
        canvas.Brush().SetColor(Color());
        canvas.Brush().SetStyle(bsSolid);
        if (FColorTo == clNone)
          canvas.FillRect(R);
        else
          DrawButtonGradient(canvas, Color(), FColorTo, false, R, 16,
                             FRounded ? clNone : (FDown ? FBorderDownColor : FBorderColor));
        if (FBorderColor != clNone) {
          canvas.Pen().SetColor(FBorderColor);
          canvas.Brush().SetStyle(bsClear);
          if (FRounded) {
            shrink(-1);
            canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 8, 8);
          } else {
            canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
          }
        }
      }
    } else {
      // Hot colours by default, down colours while pressed, checked colours for a down check
      // button; a rounded button gets no square frame because its round frame follows.
      TColor from = FColorHot, to = FColorHotTo, pen = FBorderHotColor;
      if (FState == bsDown) {
        from = FColorDown;
        to = FColorDownTo;
        pen = FBorderDownColor;
      } else if (FStyle == tasCheck && FDown) {
        from = FColorChecked;
        to = FColorCheckedTo;
        pen = FBorderDownColor;
      }
      const TColor frame = FRounded ? clNone : pen;
      canvas.Brush().SetColor(from);
      canvas.Brush().SetStyle(bsSolid);
      if (to == clNone) {
        canvas.Pen().SetColor(frame == clNone ? from : frame);
        canvas.Rectangle(R.Left, R.Top, R.Right, R.Bottom);
      } else {
        DrawButtonGradient(canvas, from, to, false, R, 16, frame);
      }
      if (FRounded) {
        shrink(-1);
        canvas.Brush().SetStyle(bsClear);
        canvas.Pen().SetColor(FState == bsDown ? FBorderDownColor : FBorderHotColor);
        canvas.RoundRect(R.Left, R.Top, R.Right, R.Bottom, 8, 8);
      }
      // The separator sits 12 pixels from the right edge, matching the drop-down hit zone in
      // MouseDown.
      if (FDropDownButton && pen != clNone) {
        canvas.Pen().SetColor(pen);
        canvas.MoveTo(R.Right - 12, R.Top);
        canvas.LineTo(R.Right - 12, R.Bottom);
      }
    }
    shrink(1);
  } else {
    // Non-flat buttons use the themed push button on XP or later with AutoXPStyle, ComCtl 6 and an
    // active theme, else the classic frame control; the theme handle is closed after each paint.
    const bool pressed = FState == bsDown || FState == bsExclusive;
    HTHEME theme = nullptr;
    if (RunsOnXPOrLater() && FAutoXPStyle && FIsComCtl6 && IsThemeActive())
      theme = OpenThemeData(this, "button");
    if (theme) {
      DrawThemeBackground(theme, canvas, BP_PUSHBUTTON,
                          pressed ? PBS_PRESSED : (FMouseInControl ? PBS_HOT : PBS_NORMAL), R);
      CloseThemeData(theme);
    } else {
      DrawFrameControl(canvas, R, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    }
  }
  TPoint offset{0, 0};
  // An exclusive button is overlaid with the checked colours unless it is flat and hot; a pressed
  // non-flat button shifts its content by one pixel.
  if (FState == bsDown || FState == bsExclusive) {
    if (FState == bsExclusive && (!FFlat || !FMouseInControl)) {
      shrink(-1);
      canvas.Brush().SetColor(FColorChecked);
      canvas.Brush().SetStyle(bsSolid);
      if (FColorCheckedTo == clNone)
        canvas.FillRect(R);
      else
        DrawButtonGradient(canvas, FColorChecked, FColorCheckedTo, false, R, 16,
                           FDown ? FBorderDownColor : FBorderColor);
    }
    if (!FFlat) offset = TPoint{1, 1};
  } else if (FFlat && FMouseInControl && Enabled() && FShaded) {
    offset = TPoint{-1, -1};
  }
  if (FDropDownButton) {
    // A small triangle in the font colour, centred vertically near the right edge; R then loses 12
    // pixels so the content stays out of the drop-down part.
    const int m = R.Top + (R.Bottom - R.Top) / 2;
    canvas.Pen().SetColor(Font().Color());
    canvas.Brush().SetColor(Font().Color());
    canvas.Brush().SetStyle(bsSolid);
    canvas.Polygon({TPoint{R.Right - 8, m - 1}, TPoint{R.Right - 4, m - 1}, TPoint{R.Right - 6, m + 1}});
    R.Right -= 12;
  }
  TPoint glyphPos;
  TRect text;
  CalcLayout(glyphPos, text);
  const bool captioned = FShowCaption && !Caption().empty();
  if (captioned) {
    // Layout positions are shifted to R and the press offset only when a caption is shown.
    glyphPos = TPoint{glyphPos.X + R.Left + offset.X, glyphPos.Y + R.Top + offset.Y};
    text = Rect(text.Left + R.Left + offset.X, text.Top + R.Top + offset.X, text.Right + R.Left + offset.X,
                text.Bottom + R.Top + offset.X);
  }
  const TBitmap& glyph = StateGlyph();
  const bool stateDown = FState == bsDown || FState == bsExclusive;
  if (!glyph.Empty()) {
    // The grey silhouette goes first, two pixels down and right, so the glyph is drawn over it.
    if (FMouseInControl && FShaded && Enabled() && !stateDown && !FGlyphShade.Empty()) {
      TBitmap shade(FGlyphShade);
      shade.SetTransparent(true);
      shade.SetTransparentMode(tmAuto);
      canvas.Draw(glyphPos.X + (captioned ? 2 : 0), glyphPos.Y + (captioned ? 2 : 0), shade);
    }
    // Transparency is set on a copy, leaving the stored bitmaps as they are.
    TBitmap copy(glyph);
    copy.SetTransparent(true);
    copy.SetTransparentMode(tmAuto);
    canvas.Draw(glyphPos.X, glyphPos.Y, copy);
  }
  // A hovered, shaded, flat caption moves one pixel down and right.
  if (!stateDown && FMouseInControl && FShaded && Enabled() && FFlat)
    text = Rect(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1);
  if (captioned) {
    canvas.Brush().SetStyle(bsClear);
    const unsigned flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    // A disabled caption is drawn twice: a highlight copy one pixel lower right, then the text
    // itself in the shadow colour.
    if (!Enabled()) {
      TRect shadow = Rect(text.Left + 1, text.Top + 1, text.Right + 1, text.Bottom + 1);
      canvas.Font().SetColor(clBtnHighlight);
      DrawText(canvas, Caption(), shadow, flags);
      canvas.Font().SetColor(clBtnShadow);
    }
    DrawText(canvas, Caption(), text, flags);
  }
}
