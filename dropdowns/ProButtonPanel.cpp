// The keypad: the calculator's fixed layout of 28 keys in two blocks, or keys laid out by the
// owner; every key is the theme's push button in its normal, hot, pressed or disabled state.
#include "dropdowns/ProButtonPanel.h"

#include "dropdowns/DropDownPaint.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ThemeDraw.h"

#include <algorithm>

// ---- TButtonItem

void TButtonItem::Assign(const TPersistent* Source) {
  // Copies only from another TButtonItem; any other source goes to the base class. The rectangle
  // and the Special flag are not copied, so the key keeps its own place and text colour choice.
  const auto* s = dynamic_cast<const TButtonItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(s->FCaption);
  FCaptionColor = s->FCaptionColor;
  FTag = s->FTag;
  FImageIndex = s->FImageIndex;
  FImage.Assign(s->FImage);
  FEnabled = s->FEnabled;
  FName = s->FName;
}

// ---- TButtonAppearance

TButtonAppearance::TButtonAppearance() {
  // Keys start with a size 10 bold font.
  FFont.SetSize(10);
  FFont.SetStyle(fsBold);
}

// Copies through the setters, so each colour that differs raises OnChange once; the glow, shine
// and font setters raise nothing.
void TButtonAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TButtonAppearance*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  SetBorderColor(s->FBorderColor);
  SetBorderColorHot(s->FBorderColorHot);
  SetBorderColorDown(s->FBorderColorDown);
  SetColor(s->FColor);
  SetColorTo(s->FColorTo);
  SetColorDown(s->FColorDown);
  SetColorDownTo(s->FColorDownTo);
  SetColorHot(s->FColorHot);
  SetColorHotTo(s->FColorHotTo);
  SetTextColor(s->FTextColor);
  SetSpecialTextColor(s->FSpecialTextColor);
  SetColorChecked(s->FColorChecked);
  SetColorCheckedTo(s->FColorCheckedTo);
  SetColorDisabled(s->FColorDisabled);
  SetColorDisabledTo(s->FColorDisabledTo);
  SetBorderColorChecked(s->FBorderColorChecked);
  SetGlowColorHot(s->FGlowColorHot);
  SetGlowColorDown(s->FGlowColorDown);
  SetShineColor(s->FShineColor);
  SetFont(s->FFont);
}

// ---- TCustomButtonPanel

namespace {

// One calculator key: caption, name, tag, and whether it is drawn in SpecialTextColor.
struct TKeyDef {
  const char* Caption;
  const char* Name;
  int Tag;
  bool Special;
};

// The calculator's keys in index order; ArrangeButtons places them by these indices.
constexpr TKeyDef CalculatorKeys[28] = {
    {"", "BTN_ON", 30, false},      {"Back", "BTN_BACK", 31, true}, {"CE", "BTN_CE", 32, true},
    {"C", "BTN_C", 16, true},       {"MC", "BTN_MC", 33, true},     {"MR", "BTN_MR", 34, true},
    {"MS", "BTN_MS", 35, true},     {"M+", "BTN_M+", 36, true},     {"0", "BTN_0", 0, false},
    {"1", "BTN_1", 1, false},       {"4", "BTN_4", 4, false},       {"7", "BTN_7", 7, false},
    {"8", "BTN_8", 8, false},       {"5", "BTN_5", 5, false},       {"2", "BTN_2", 2, false},
    {"+/-", "BTN_+/-", 14, false},  {".", "BTN_.", 15, false},      {"3", "BTN_3", 3, false},
    {"6", "BTN_6", 6, false},       {"9", "BTN_9", 9, false},       {"/", "BTN_/", 13, true},
    {"*", "BTN_*", 12, true},       {"-", "BTN_-", 11, true},       {"+", "BTN_+", 10, true},
    {"=", "BTN_=", 17, true},       {"1/x", "BTN_1/x", 38, false},  {"%", "BTN_%", 18, false},
    {"sqrt", "BTN_sqrt", 37, true},
};

} // namespace

// Appearance changes repaint only a standalone panel; a panel with FProDropDown set does not
// repaint on them.
TCustomButtonPanel::TCustomButtonPanel(TComponent* AOwner) : TCustomControl(AOwner), FButtons(nullptr) {
  // The widget paints off-screen already: no double buffering to switch on.
  FButtonAppearance.OnChange = [this](TObject*) {
    if (!FProDropDown) Invalidate();
  };
}

TCustomButtonPanel::~TCustomButtonPanel() = default;

// Only repaints, because ArrangeButtons does not use the layout.
void TCustomButtonPanel::SetButtonLayout(TItemLayout Value) {
  if (FButtonLayout == Value) return;
  FButtonLayout = Value;
  Invalidate();
}

void TCustomButtonPanel::SetImages(TImageList* Value) {
  if (FImages == Value) return;
  FImages = Value;
  ArrangeButtons();
}

// Moves the free notification from the old edit to the new one, so Notification can clear FEdit
// when that edit is destroyed.
void TCustomButtonPanel::SetEdit(TWinControl* Value) {
  if (FEdit) FEdit->RemoveFreeNotification(this);
  FEdit = Value;
  if (FEdit) FEdit->FreeNotification(this);
}

void TCustomButtonPanel::SetButtonPanelType(TButtonPanelType Value) {
  if (FButtonPanelType == Value) return;
  FButtonPanelType = Value;
  ArrangeButtons();
}

// Forwards first, then ignores removals while this panel is itself being destroyed.
void TCustomButtonPanel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove || Destroying()) return;
  if (AComponent == FEdit) FEdit = nullptr;
}

// After streaming, a standalone panel gets its default keys; a panel inside a drop-down gets none
// here.
void TCustomButtonPanel::Loaded() {
  if (!FProDropDown) CreateButtons();
}

// The key area is the client rectangle inset by FOffSetX and FOffSetY on each side, 8 pixels by
// default.
void TCustomButtonPanel::GetButtonsRect(TRect& R) const {
  R = {FOffSetX, FOffSetY, Width() - FOffSetX, Height() - FOffSetY};
}

// Largest size any key needs: the key's own bitmap, or else the list's size when it has an index,
// plus its caption in the appearance font. Side-by-side layouts add widths and stacked ones add
// heights. Example: ilCaptionRight, a 16x16 picture, a 30x13 caption, gap 0 and offsets 4 give W =
// 54 and H = 24.
void TCustomButtonPanel::GetMaxButtonSize(int& W, int& H) {
  int picW = 0, picH = 0, capW = 0, capH = 0;
  Canvas().Font().Assign(FButtonAppearance.Font());
  for (int i = 0; i < FButtons.Count(); ++i) {
    const TButtonItem* b = FButtons.Items(i);
    if (!b->Image().Empty()) {
      picW = std::max(picW, b->Image().Width());
      picH = std::max(picH, b->Image().Height());
    } else if (FImages && b->ImageIndex() >= 0) {
      picW = std::max(picW, FImages->Width());
      picH = std::max(picH, FImages->Height());
    }
    const TSize s = GetTextSize(Canvas(), b->Caption());
    capW = std::max(capW, s.cx);
    capH = std::max(capH, s.cy);
  }
  if (FButtonLayout == ilCaptionLeft || FButtonLayout == ilCaptionRight) {
    W = 2 * FButtonOffSetX + (picW > 0 ? picW : 0) + (picW > 0 && capW > 0 ? FCaptionGap : 0) + capW;
    H = std::max(picH, capH) + 2 * FButtonOffSetY;
  } else {
    W = std::max(picW, capW) + 2 * FButtonOffSetX;
    H = 2 * FButtonOffSetY + (picH > 0 ? picH : 0) + (picH > 0 && capH > 0 ? FCaptionGap : 0) +
        (capH >= 1 ? capH : 0);
  }
}

// Resets hot and down so that neither index points at a removed key.
void TCustomButtonPanel::ClearButtons() {
  FButtons.Clear();
  FButtonHot = FButtonDown = -1;
}

// The collection is emptied first, because CreateButtons does nothing while any key exists.
void TCustomButtonPanel::RebuildButtons() {
  ClearButtons();
  CreateButtons();
}

// Adds the 28 calculator keys in CalculatorKeys order, which ArrangeButtons relies on; a custom
// panel, or one that already has keys, is left untouched.
void TCustomButtonPanel::CreateButtons() {
  if (FButtons.Count() > 0 || FButtonPanelType == plCustom) return;
  for (const TKeyDef& k : CalculatorKeys) {
    TButtonItem* b = FButtons.Add();
    b->SetCaption(k.Caption);
    b->SetName(k.Name);
    b->SetTag(k.Tag);
    b->SetSpecial(k.Special);
    if (k.Special) b->SetCaptionColor(0x000080);
  }
  ArrangeButtons();
}

// Puts the calculator keys on a six-column grid: one top row and four rows below it. With fewer
// than 28 keys nothing moves, and a zero-sized key is neither drawn nor hit.
void TCustomButtonPanel::ArrangeButtons() {
  if (FButtonPanelType != plCalculator || FButtons.Count() < 28) return;
  TRect R;
  GetButtonsRect(R);
  // G is the gap. W and H share out the key area. Example: a 216x166 panel gives R (8,8,208,158),
  // W = 192/6 = 32 and H = 146/5 = 29.
  const int G = 4;
  const int W = (R.Right - R.Left - 2 * G) / 6;
  const int H = (R.Bottom - R.Top - G) / 5;
  // Column 0 stands G apart from column 1, and column 3 from column 4. Inside columns 1 to 3 and 4
  // to 5, each key starts one pixel before the previous one ends, so neighbouring borders overlap.
  // Example: x = 8, 44, 75, 106, 142, 173.
  const int x[6] = {R.Left,
                    R.Left + W + G,
                    R.Left + 2 * W + G - 1,
                    R.Left + 3 * W + G - 2,
                    R.Left + 4 * W + 2 * G - 2,
                    R.Left + 5 * W + 2 * G - 3};
  // The rows follow the same scheme: the top row stands G apart and rows 1 to 4 overlap by a
  // pixel. Example: y = 8, 41, 69, 97, 125.
  const int y[5] = {R.Top, R.Top + H + G, R.Top + 2 * H + G - 1, R.Top + 3 * H + G - 2,
                    R.Top + 4 * H + G - 3};
  // Rows 1 to 4 by column: the key indices of the table.
  constexpr int grid[4][6] = {
      {4, 11, 12, 19, 20, 27}, {5, 10, 13, 18, 21, 26}, {6, 9, 14, 17, 22, 25}, {7, 8, 15, 16, 23, 24}};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col)
      FButtons.Items(grid[row][col])->SetRect(x[col], y[row + 1], W, H);
  FButtons.Items(0)->SetRect(x[0], y[0], W, H);
  // Keys 1 to 3 share the top row from L0 to column 5's right edge E, in widths T with gaps G, and
  // key 3 takes the remainder. Example: L0 44 and E 205 give T 51 and keys at 44, 99 and 154.
  const int L0 = x[0] + W + G, E = x[5] + W;
  const int T = (E - L0 - 2 * G) / 3;
  FButtons.Items(1)->SetRect(L0, y[0], T, H);
  FButtons.Items(2)->SetRect(L0 + T + G, y[0], T, H);
  FButtons.Items(3)->SetRect(L0 + 2 * T + 2 * G, y[0], E - (L0 + 2 * T + 2 * G), H);
  Invalidate();
}

// Unsized keys are skipped, and where keys overlap the lower index wins; the right and bottom
// edges are exclusive.
int TCustomButtonPanel::ButtonAt(int X, int Y) const {
  for (int i = 0; i < FButtons.Count(); ++i) {
    const TRect r = FButtons.Items(i)->GetRect();
    if (FButtons.Items(i)->HasRect() && X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return -1;
}

// -1, an index out of range and disabled keys are all unusable, so such keys never turn hot or
// down.
bool TCustomButtonPanel::Usable(int Index) const {
  return Index >= 0 && Index < FButtons.Count() && FButtons.Items(Index)->Enabled();
}

// The 8-pixel margin makes the repaint also cover the pixels just outside the key.
void TCustomButtonPanel::InvalidateButton(int Index) {
  if (Index < 0 || Index >= FButtons.Count()) return;
  TRect r = FButtons.Items(Index)->GetRect();
  InvalidateRect({r.Left - 8, r.Top - 8, r.Right + 8, r.Bottom + 8});
}

// Reports the key's index, not its tag.
void TCustomButtonPanel::DoButtonClick(int Index) {
  if (OnButtonClick) OnButtonClick(this, Index);
}

// Fills the key with the caller's brush and paints the theme push button. Then it draws the
// picture and caption inside the key's rectangle, inset by the button offsets.
void TCustomButtonPanel::DrawButton(int Index, TCanvas* Canvas) {
  if (!Canvas || Index < 0 || Index >= FButtons.Count()) return;
  const TButtonItem& b = *FButtons.Items(Index);
  if (!b.HasRect()) return;
  const TRect r = b.GetRect();
  Canvas->FillRect(r);
  // The state comes from the panel's Enabled, then the down key, then the hot key; a key's own
  // Enabled flag does not choose it.
  int state = PBS_NORMAL;
  if (!Enabled())
    state = PBS_DISABLED;
  else if (Index == FButtonDown)
    state = PBS_PRESSED;
  else if (Index == FButtonHot)
    state = PBS_HOT;
  HTHEME theme = OpenThemeData(this, "button");
  DrawThemeBackground(theme, *Canvas, BP_PUSHBUTTON, state, r);
  CloseThemeData(theme);

  const TRect c{r.Left + FButtonOffSetX, r.Top + FButtonOffSetY, r.Right - FButtonOffSetX,
                r.Bottom - FButtonOffSetY};
  Canvas->Font().Assign(FButtonAppearance.Font());
  Canvas->Font().SetColor(b.Special() ? FButtonAppearance.SpecialTextColor() : FButtonAppearance.TextColor());
  // A clear brush lets the caption leave the themed background visible.
  Canvas->Brush().SetStyle(bsClear);
  int picW = 0, picH = 0;
  // A key's own bitmap wins over the image list; the list is used only for an index of 0 or more.
  const bool own = !b.Image().Empty();
  const bool listed = !own && FImages && b.ImageIndex() >= 0;
  if (own) {
    picW = b.Image().Width();
    picH = b.Image().Height();
  } else if (listed) {
    picW = FImages->Width();
    picH = FImages->Height();
  }
  const TSize cap = GetTextSize(*Canvas, b.Caption());
  auto drawPicture = [&](int x, int y) {
    if (own)
      Canvas->Draw(x, y, b.Image());
    else if (listed)
      FImages->Draw(*Canvas, x, y, b.ImageIndex(), b.Enabled());
  };
  const int midY = (c.Top + c.Bottom) / 2;
  const int capY = midY - cap.cy / 2;
  const bool hasPic = own || listed;
  switch (FButtonLayout) {
  // Picture at the left and caption just after it; with no picture, the caption is centred.
  case ilCaptionRight: {
    if (hasPic) drawPicture(c.Left, midY - picH / 2);
    const int from = c.Left + (hasPic ? picW + FCaptionGap : 0);
    const int x = hasPic ? from : (c.Left + c.Right - cap.cx) / 2;
    Canvas->TextRect(c, x, capY, b.Caption());
    break;
  }
  // Caption at the left and picture after the caption's width plus the gap; with no picture, picW
  // is 0 and the caption centres.
  case ilCaptionLeft: {
    const int right = c.Right - picW;
    const int x = hasPic ? c.Left : (c.Left + right - cap.cx) / 2;
    Canvas->TextRect(c, x, capY, b.Caption());
    if (hasPic) drawPicture(c.Left + cap.cx + FCaptionGap, midY - picH / 2);
    break;
  }
  // Caption above and picture below it; with no caption, the picture centres alone.
  case ilCaptionTop: {
    const int x = (c.Left + c.Right - cap.cx) / 2;
    Canvas->TextRect(c, x, (c.Top + c.Bottom - picH - cap.cy) / 2, b.Caption());
    if (hasPic)
      drawPicture((c.Left + c.Right - picW) / 2,
                  b.Caption().empty() ? midY - picH / 2 : c.Top + cap.cy + FCaptionGap);
    break;
  }
  // Picture at the top and caption centred in the space below it; with no caption, the picture
  // centres alone.
  case ilCaptionBottom: {
    if (hasPic) drawPicture((c.Left + c.Right - picW) / 2, b.Caption().empty() ? midY - picH / 2 : c.Top);
    const int top = c.Top + (hasPic ? picH + FCaptionGap : 0);
    Canvas->TextRect(c, (c.Left + c.Right - cap.cx) / 2, (top + c.Bottom - cap.cy) / 2, b.Caption());
    break;
  }
  }
}

// Each key gets a solid brush in the panel colour, because DrawButton fills with it and then
// leaves the brush clear. Only a standalone panel gets the black frame.
void TCustomButtonPanel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect({0, 0, Width(), Height()});
  if (!FProDropDown) FrameRect(canvas, {0, 0, Width(), Height()}, clBlack);
  for (int i = 0; i < FButtons.Count(); ++i) {
    // The hot key is skipped here and drawn last, so its borders lie on top of the overlapping
    // neighbours.
    if (i == FButtonHot) continue;
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    DrawButton(i, &canvas);
  }
  if (FButtonHot >= 0) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(Color());
    DrawButton(FButtonHot, &canvas);
  }
}

// Repaints the old and the new hot key; InvalidateButton ignores -1.
void TCustomButtonPanel::SetHot(int Index) {
  if (Index == FButtonHot) return;
  const int old = FButtonHot;
  FButtonHot = Index;
  InvalidateButton(old);
  InvalidateButton(Index);
}

void TCustomButtonPanel::SetDown(int Index) {
  if (Index == FButtonDown) return;
  const int old = FButtonDown;
  FButtonDown = Index;
  InvalidateButton(old);
  InvalidateButton(Index);
}

// Only an enabled key under the cursor goes down.
void TCustomButtonPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const int i = ButtonAt(X, Y);
  if (Usable(i)) SetDown(i);
}

// Over a gap or a disabled key, no key is hot.
void TCustomButtonPanel::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int i = ButtonAt(X, Y);
  SetHot(Usable(i) ? i : -1);
}

// Every release clears the down key, but the click fires only when the release lands on the key
// that went down.
void TCustomButtonPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FButtonDown < 0) return;
  const int pressed = FButtonDown;
  SetDown(-1);
  if (ButtonAt(X, Y) == pressed) DoButtonClick(pressed);
}

void TCustomButtonPanel::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  SetHot(-1);
}

// Lays the calculator keys out again for the new size.
void TCustomButtonPanel::Resize() {
  TCustomControl::Resize();
  ArrangeButtons();
}
