// The drop-down edit itself: construction, the button and text-rectangle layout, the label,
// border and focus painting, and the edit's mouse, focus and key handling.
#include "dropdowns/ProDropDown.h"

#include "dropdowns/DropDownPaint.h"
#include "platform/TextPositions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/StdCtrls.h"

#include <algorithm>
#include <utility>

// The appearances are created before CreateDropDownForm, because the pop-up's bars and buttons
// point at them. The default size is 200 by 21.
TProCustomDropDown::TProCustomDropDown(TComponent* AOwner) : TPaintedEdit(AOwner) {
  FDropDownHeader = std::make_unique<THeaderAppearance>(nullptr);
  FDropDownFooter = std::make_unique<TFooterAppearance>(nullptr);
  FButtonAppearance = std::make_unique<TProButtonAppearance>();
  SetBounds(Left(), Top(), 200, 21);
  CreateDropDownForm();
  CreateDropDownButton();
  // With csSetCaption cleared, the text does not take on the component's name.
  SetControlStyle(ControlStyle() & ~csSetCaption);
  SetReadOnly(false);
  SetText("");
  // SetText may record a previous text. Clearing FOldText afterwards means the control starts with
  // no earlier text.
  FOldText.clear();
  // One handler serves both the header's and the footer's OnChange and OnButtonsChanged.
  auto changed = [this](TObject* Sender) { AppearanceChanged(Sender); };
  FDropDownHeader->OnChange = changed;
  FDropDownHeader->OnButtonsChanged = changed;
  FDropDownFooter->OnChange = changed;
  FDropDownFooter->OnButtonsChanged = changed;
  // Visual styles on, common controls 6, Vista or later.
  FIsWinXP = RunsOnXPOrLater();
  FIsThemed = IsComCtl6();
  SetSelectionColorStyle(scOffice2007);
  SetComponentStyle(tsOffice2007Luna);
  // A label font change only lays the label out again when a label exists.
  FLabelFont.OnChange = [this] {
    if (FLabel) UpdateLabel();
  };
  SetEditRect();
}

TProCustomDropDown::~TProCustomDropDown() {
  // The handlers are unhooked first, so that appearance changes made during teardown cannot call
  // into the half-destroyed control.
  FLabelFont.OnChange = nullptr;
  if (FDropDownHeader) FDropDownHeader->OnChange = FDropDownHeader->OnButtonsChanged = nullptr;
  if (FDropDownFooter) FDropDownFooter->OnChange = FDropDownFooter->OnButtonsChanged = nullptr;
  // The pop-up goes first, while the appearances its bars and buttons point to still live; it
  // calls nothing back on the way.
  if (TDropDownForm* form = std::exchange(FDropDownForm, nullptr)) {
    form->OnHide = nullptr;
    form->OnDestroy = nullptr;
    form->OnSizing = nullptr;
    form->SetProDropDown(nullptr);
    form->Free();
  }
}

// Each pointer is compared on its own and cleared when its component goes away, so later calls
// never reach a freed object.
void TProCustomDropDown::Notification(TComponent* AComponent, TOperation Operation) {
  TPaintedEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FControl) FControl = nullptr;
  if (AComponent == FFocusControl) FFocusControl = nullptr;
  if (AComponent == FLabel) FLabel = nullptr;
  if (AComponent == FDropDownForm) FDropDownForm = nullptr;
  if (AComponent == FButton) FButton = nullptr;
}

std::string TProCustomDropDown::Version() const {
  const std::uint32_t v = GetVersionNr();
  return std::to_string(v >> 24) + "." + std::to_string((v >> 16) & 0xFF) + "." +
         std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF);
}

void TProCustomDropDown::DoLabelClick(TObject*) {
  // The event fires only when CanFire allows it. The same gate applies to the double click.
  if (OnLabelClick && CanFire()) OnLabelClick(this);
}

void TProCustomDropDown::DoLabelDblClick(TObject*) {
  if (OnLabelDblClick && CanFire()) OnLabelDblClick(this);
}

// ---- button and layout

void TProCustomDropDown::CreateDropDownButton() {
  // This guard keeps the control to a single button.
  if (FButton) return;
  FButton = new TDropDownEditButton(this);
  FButton->SetName("DropDownButton");
  FButton->SetParent(this);
  FButton->OnClick = [this](TObject* Sender) { DropDownButtonClick(Sender); };
  FButton->Button()->SetButtonStyle(bsDropDown);
  SizeDropDownButton();
}

void TProCustomDropDown::SizeDropDownButton() {
  if (!FButton) return;
  // FBWidth is kept equal to FButtonWidth. The height of 17 holds only until UpdateButtonLayout
  // sets the real bounds.
  FButton->FBWidth = FButtonWidth;
  FButton->SetBounds(FButton->Left(), FButton->Top(), FButtonWidth, 17);
  FButton->SetVisible(true);
  FButton->SetFocusControl(this);
  UpdateButtonLayout();
}

// The result is the font's height plus a quarter of the smaller of the font and system heights.
// For example, a font of 16 and a system font of 13 give 16 + 13/4 = 19.
int TProCustomDropDown::MinimumHeight() const {
  TCanvas measure;
  measure.Font().Assign(Font());
  const int fontHeight = measure.TextMetric().tmHeight;
  TCanvas system;
  const int systemHeight = system.TextMetric().tmHeight;
  return fontHeight + std::min(fontHeight, systemHeight) / 4;
}

namespace {

// The edit's border, which its client area holds (inside a bevel): the layout's coordinates start
// inside it.
int FrameInset(const TEdit& e) {
  // A single border takes 2 pixels; any other style takes 0.
  return e.BorderStyle() == bsSingle ? 2 : 0;
}

} // namespace

void TProCustomDropDown::Resize() {
  // The base resize runs first, so the button and edit rect are laid out against the new size.
  TPaintedEdit::Resize();
  UpdateButtonLayout();
  if (FLabel && Parent()) UpdateLabel();
}

// The minimum height adds the frame's top and bottom edges. For example, 19 + 2 + 2 = 23, so a
// 21-pixel control is raised to 23.
void TProCustomDropDown::UpdateButtonLayout() {
  // The text's room is the client area: a bevel comes on top of it.
  const int minimum = MinimumHeight() + FrameEdges().Top + FrameEdges().Bottom;
  if (Height() < minimum && !FRaisingHeight) {
    // Raised once: where the height cannot grow the layout takes the height there is.
    FRaisingHeight = true;
    SetHeight(minimum);
    FRaisingHeight = false;
    Invalidate();
    if (Height() >= minimum) return; // the resize laid it out
  }
  if (FButton) {
    const int f = FrameInset(*this);
    const int width = ClientWidth(), height = ClientHeight();
    // With a single border, the button sits inside the frame, inset 3 pixels when flat and 4 when
    // not. For example, with f=2, a client width of 196 and a button width of 17 (not flat), the
    // button's left is 2+196-17-4 = 177.
    if (BorderStyle() == bsSingle) {
      const int inset = FFlat ? 3 : 4;
      FButton->SetBounds(f + width - FButtonWidth - inset, f + (FFlat ? 2 : 0), FButtonWidth, height - inset);
    } else {
      // Without a border, the button sits flush right, one pixel in from the top and bottom.
      FButton->SetBounds(width - FButtonWidth, 1, FButtonWidth, height - 2);
    }
  }
  SetEditRect();
  Invalidate();
}

// FEditRect is kept in frame-less coordinates, while the formatting rect is shifted by the frame
// inset. For example, a client width of 200 with f=2 gives 196; a 17-pixel button then puts Right
// at 176, which becomes 178 in the formatting rect.
void TProCustomDropDown::SetEditRect() {
  const int f = FrameInset(*this);
  const int clientWidth = ClientWidth() - 2 * f, clientHeight = ClientHeight() - 2 * f;
  TRect r;
  r.Right = clientWidth - FButtonWidth - 3;
  r.Bottom = clientHeight + 1;
  if (BorderStyle() == bsSingle) {
    r.Left = 1;
    r.Top = 1;
  } else {
    r.Left = 2;
    r.Top = 3;
  }
  FEditRect = r;
  SetFormattingRect({r.Left + f, r.Top + f, r.Right + f, r.Bottom + f});
}

void TProCustomDropDown::SetDropDownButtonWidth(int Value) {
  // Without a button, the new width is not stored.
  if (!FButton || Value == FButtonWidth) return;
  FButtonWidth = Value;
  FButton->FBWidth = Value;
  UpdateButtonLayout();
}

void TProCustomDropDown::SetDropDownButtonHint(const std::string& Value) {
  if (Value == FButtonHint) return;
  FButtonHint = Value;
  if (!FButton) return;
  FButton->SetHint(Value);
  // The hint is shown only when it has text.
  FButton->SetShowHint(!Value.empty());
}

const TBitmap* TProCustomDropDown::DropDownButtonGlyph() const {
  // This returns null when there is no button; Assign relies on that to skip the glyph.
  return FButton ? &FButton->Glyph() : nullptr;
}

void TProCustomDropDown::SetDropDownButtonGlyph(const TBitmap& Value) {
  if (FButton) FButton->SetGlyph(Value);
}

std::string TProCustomDropDown::DropDownButtonCaption() const {
  return FButton ? FButton->ButtonCaption() : std::string();
}

void TProCustomDropDown::SetDropDownButtonCaption(const std::string& Value) {
  if (FButton) FButton->SetButtonCaption(Value);
}

void TProCustomDropDown::SetEditorEnabled(bool Value) {
  FEditorEnabled = Value;
  // Double clicks reach the control only while the editor is enabled.
  SetControlStyle(Value ? ControlStyle() | csDoubleClicks : ControlStyle() & ~csDoubleClicks);
  Invalidate();
}

void TProCustomDropDown::SetBorderColor(TColor Value) {
  if (Value == FBorderColor) return;
  FBorderColor = Value;
  Invalidate();
  if (FButton) FButton->Button()->Invalidate();
}

void TProCustomDropDown::SetDisabledBorder(bool Value) {
  if (Value == FDisabledBorder) return;
  FDisabledBorder = Value;
  Invalidate();
}

void TProCustomDropDown::SetFlat(bool Value) {
  FFlat = Value;
  UpdateButtonLayout();
}

void TProCustomDropDown::SetEtched(bool Value) {
  FEtched = Value;
  if (FButton) FButton->Button()->SetEtched(Value);
}

void TProCustomDropDown::SetDropDownWidth(int Value) {
  if (Value == FDropDownWidth) return;
  FDropDownWidth = Value;
  // A new width also discards any user-sized width, which is marked as -1. SetDropDownHeight does
  // the same for the height.
  FUserDropDownWidth = -1;
}

void TProCustomDropDown::SetDropDownHeight(int Value) {
  if (Value == FDropDownHeight) return;
  FDropDownHeight = Value;
  FUserDropDownHeight = -1;
}

void TProCustomDropDown::SetImages(TImageList* Value) {
  FImages = Value;
  Invalidate();
}

void TProCustomDropDown::SetControl(TControl* Value) {
  if (Value == FControl) return;
  // The free notification moves from the old control to the new one, so Notification can clear
  // FControl if the control is destroyed.
  if (FControl) RemoveFreeNotification(FControl);
  FControl = Value;
  if (FControl) {
    FreeNotification(FControl);
    // The size is recorded only for a control that does not fill its parent, since an alClient
    // control takes its size from the pop-up.
    if (FControl->Align() != alClient) FControlSize = {FControl->Width(), FControl->Height()};
  }
  PlaceDropDownControl();
}

void TProCustomDropDown::SetFocusControl(TWinControl* Value) {
  // There is no equality check here: setting the same control again removes its notification and
  // then adds it back.
  if (FFocusControl) RemoveFreeNotification(FFocusControl);
  FFocusControl = Value;
  if (FFocusControl) FreeNotification(FFocusControl);
}

void TProCustomDropDown::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TPaintedEdit::SetBounds(ALeft, ATop, AWidth, AHeight);
  // The label follows every move or resize, but only once it has a parent.
  if (FLabel && FLabel->Parent()) UpdateLabel();
}

void TProCustomDropDown::SetBorderStyle(TBorderStyle Value) {
  if (Value == BorderStyle()) return;
  TPaintedEdit::SetBorderStyle(Value);
  UpdateButtonLayout();
}

void TProCustomDropDown::Loaded() {
  // FParentFnt is a snapshot of ParentFont taken at load time. UpdateLabel uses it to choose
  // between the edit's font and FLabelFont.
  FParentFnt = ParentFont();
  SetEditRect();
  UpdateButtonLayout();
  if (FButton) FButton->SetEnabled(Enabled());
  if (FLabel) {
    // When FLabelAlwaysEnabled is set, the label stays enabled even if the edit is not.
    if (!FLabelAlwaysEnabled) FLabel->SetEnabled(Enabled());
    UpdateLabel();
    if (ParentFont()) FLabel->SetFont(Font());
  }
}

void TProCustomDropDown::SetEnabled(bool enabled) {
  TPaintedEdit::SetEnabled(enabled);
  if (FButton) FButton->SetEnabled(enabled);
}

void TProCustomDropDown::CMEnabledChanged(TMessage& Message) {
  TPaintedEdit::CMEnabledChanged(Message);
  if (FButton) FButton->SetEnabled(Enabled());
  Invalidate();
}

void TProCustomDropDown::CMVisibleChanged(TMessage& Message) {
  TPaintedEdit::CMVisibleChanged(Message);
  // A label with no caption keeps its own visibility.
  if (FLabel && !FLabel->Caption().empty()) FLabel->SetVisible(Visible());
}

void TProCustomDropDown::CMFontChanged(TMessage& Message) {
  TPaintedEdit::CMFontChanged(Message);
  // The edit rect needs the window, so it is set only once the control has one.
  if (HasWidget()) SetEditRect();
}

void TProCustomDropDown::CMParentFontChanged(TMessage& Message) {
  TPaintedEdit::CMParentFontChanged(Message);
  if (FLabel && ParentFont()) {
    FLabel->SetFont(Font());
    UpdateLabel();
  }
}

// ---- label

void TProCustomDropDown::CreateLabel() {
  // The label is parented to the edit's parent, not to the edit, so it can sit outside the edit's
  // bounds.
  FLabel = new TLabel(this);
  FLabel->SetParent(Parent());
  FLabel->SetFocusControl(this);
  FLabel->SetFont(FLabelFont);
  FLabel->OnClick = [this](TObject* Sender) { DoLabelClick(Sender); };
  FLabel->OnDblClick = [this](TObject* Sender) { DoLabelDblClick(Sender); };
  FLabel->SetParentFont(ParentFont());
}

std::string TProCustomDropDown::LabelCaption() const {
  return FLabel ? FLabel->Caption() : std::string();
}

void TProCustomDropDown::SetLabelCaption(const std::string& Value) {
  // The label is created lazily, the first time a caption is set.
  if (!FLabel) CreateLabel();
  FLabel->SetCaption(Value);
  UpdateLabel();
}

void TProCustomDropDown::SetLabelPosition(TLabelPosition Value) {
  FLabelPosition = Value;
  if (FLabel) UpdateLabel();
}

void TProCustomDropDown::SetLabelMargin(int Value) {
  FLabelMargin = Value;
  if (FLabel) UpdateLabel();
}

void TProCustomDropDown::SetLabelTransparent(bool Value) {
  FLabelTransparent = Value;
  if (FLabel) UpdateLabel();
}

void TProCustomDropDown::SetLabelFont(const TFont& Value) {
  // The label font is taken only when ParentFont is off; in either case the label is laid out
  // again.
  if (!ParentFont()) FLabelFont.Assign(Value);
  if (FLabel) UpdateLabel();
}

void TProCustomDropDown::UpdateLabel() {
  if (!FLabel) return;
  if (FLabel->Parent() != Parent()) FLabel->SetParent(Parent());
  FLabel->SetTransparent(FLabelTransparent);
  FLabel->SetFont(FParentFnt ? Font() : FLabelFont);
  // W is the caption's measured width, calculated in a box of 1000 by 255. Left-side positions use
  // W, while centred and right-side positions use the label's current Width.
  TRect measured{0, 0, 1000, 255};
  FLabel->Canvas().Font().Assign(FLabel->Font());
  FLabel->Canvas().DrawText(FLabel->Caption(), measured, DT_CALCRECT | DT_HIDEPREFIX | DT_LEFT);
  const int W = measured.Width();
  const int L = Left(), T = Top(), Wd = Width(), H = Height();
  const int LW = FLabel->Width(), LH = FLabel->Height(), M = FLabelMargin;
  int top = T, left = L;
  switch (FLabelPosition) {
  case lpLeftTop:
    top = T;
    left = L - W - M;
    break;
  case lpLeftCenter:
    // For example, an edit at L=100, T=50, H=21 with W=40, LH=13 and M=4 puts the label at left
    // 56, top 54.
    top = T + (H - LH) / 2;
    left = L - W - M;
    break;
  case lpLeftBottom:
    top = T + H - LH;
    left = L - W - M;
    break;
  case lpTopLeft:
    top = T - LH - M;
    left = L;
    break;
  case lpBottomLeft:
    top = T + H + M;
    left = L;
    break;
  case lpLeftTopLeft:
    top = T;
    // In the three *Left variants the label's left edge is M pixels left of the edit, whatever the
    // caption's width.
    left = L - M;
    break;
  case lpLeftCenterLeft:
    top = T + (H - LH) / 2;
    left = L - M;
    break;
  case lpLeftBottomLeft:
    top = T + H - LH;
    left = L - M;
    break;
  case lpTopCenter:
    top = T - LH - M;
    left = L + (Wd - LW) / 2;
    break;
  case lpBottomCenter:
    top = T + H + M;
    left = L + (Wd - LW) / 2;
    break;
  case lpRightTop:
    top = T;
    left = L + Wd + M;
    break;
  case lpRightCenter:
    top = T + (H - LH) / 2;
    left = L + Wd + M;
    break;
  case lpRighBottom:
    top = T + H - LH;
    left = L + Wd + M;
    break;
  case lpTopRight:
    top = T - LH - M;
    left = L + Wd - LW;
    break;
  case lpBottomRight:
    top = T + H + M;
    left = L + Wd - LW;
    break;
  }
  FLabel->SetBounds(left, top, FLabel->Width(), FLabel->Height());
  // The label's visibility follows the edit's after every layout.
  FLabel->SetVisible(Visible());
}

// ---- borders and the highlighted value

bool TProCustomDropDown::IsActive() const {
  // The control counts as active when the mouse is over it or it holds the screen's focus.
  return FMouseInControl || Screen->ActiveControl() == this;
}

void TProCustomDropDown::RepaintBorders() {
  // The button's focused look mirrors IsActive, so hover and focus restyle both parts together.
  if (FButton) FButton->Button()->SetFocused(IsActive());
  Invalidate();
}

bool TProCustomDropDown::PaintsOver() const {
  return true;
}

void TProCustomDropDown::PaintOver(TCanvas& Canvas) {
  DrawFocusedText(Canvas);
  // The borders are drawn over the native bevel only when the control is disabled, flat, or has a
  // border or focus colour set.
  if (!Enabled() || FFlat || FBorderColor != clNone || FFocusBorderColor != clNone) DrawBorders(Canvas);
}

void TProCustomDropDown::DrawBorders(TCanvas& Canvas) {
  // The edit's own border: inside a bevel, which keeps its look.
  const TRect r = ClientRect();
  auto frame = [&](const TRect& rect, TColor color) {
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.Brush().SetColor(color);
    Canvas.FrameRect(rect);
  };
  const bool focused = Focused();
  // The first matching case wins. Disabled, themed and FDisabledBorder gives silver. Next,
  // FBorderColor is used unless the control is focused and has a focus colour. Then the focus
  // colour is used, but only while focused. Flat comes last. For example, with a red border, a
  // blue focus colour and focus, the frame is blue.
  if (!Enabled() && FIsThemed && FDisabledBorder) {
    frame(r, clSilver);
  } else if (FBorderColor != clNone && (!focused || FFocusBorderColor == clNone)) {
    frame(r, FBorderColor);
  } else if (FFocusBorderColor != clNone) {
    if (focused) frame(r, FFocusBorderColor);
  } else if (FFlat) {
    if (IsActive()) {
      TRect outer = r;
      DrawEdge(Canvas, outer, BDR_SUNKENOUTER, BF_RECT);
      frame({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, clBtnFace);
    } else {
      const TColor parent = Parent() ? Parent()->Color() : clBtnFace;
      frame(r, parent);
      frame({r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, parent);
    }
  }
}

void TProCustomDropDown::DrawFocusedText(TCanvas& Canvas) {
  // This fills the text area, up to just before the button, in the highlight colour. It runs only
  // with the editor off, FFocusDraw on and focus held.
  if (FEditorEnabled || !FFocusDraw || !Focused()) return;
  const TRect r{2, 2, ClientWidth() - FButtonWidth - 1, ClientHeight() - 2};
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(clHighlight);
  Canvas.Pen().SetColor(clBlack);
  Canvas.FillRect(r);
  TRect text{r.Left + 2, r.Top, r.Right - 3, r.Bottom};
  Canvas.Font().Assign(Font());
  Canvas.Font().SetColor(clHighlightText);
  Canvas.SetBkMode(TRANSPARENT);
  Canvas.DrawText(Text(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
}

void TProCustomDropDown::CMEnter(TMessage& Message) {
  // A negative key state means the left button is down. Skipping the select-all then lets the
  // click place the caret.
  if (AutoSelect() && GetKeyState(VK_LBUTTON) >= 0) SelectAll();
  TWinControl::CMEnter(Message);
  RepaintBorders();
}

void TProCustomDropDown::CMExit(TMessage& Message) {
  TPaintedEdit::CMExit(Message);
  RepaintBorders();
}

void TProCustomDropDown::CMMouseEnter(TMessage& Message) {
  TPaintedEdit::CMMouseEnter(Message);
  if (Enabled() && !FMouseInControl) {
    FMouseInControl = true;
    RepaintBorders();
  }
}

void TProCustomDropDown::CMMouseLeave(TMessage& Message) {
  TPaintedEdit::CMMouseLeave(Message);
  if (Enabled() && FMouseInControl) {
    FMouseInControl = false;
    RepaintBorders();
  }
}

void TProCustomDropDown::DoEnter() {
  // The value alone is selected on entering (CMEnter), never the prefix or suffix.
  TWinControl::DoEnter();
  SetEditRect();
}

// ---- messages

void TProCustomDropDown::WndProc(TMessage& Message) {
  // Each of these handlers decides for itself whether and when the base WndProc runs.
  switch (Message.Msg) {
  case WM_LBUTTONDOWN:
    WMLButtonDown(Message);
    return;
  case WM_LBUTTONUP:
    WMLButtonUp(Message);
    return;
  case WM_CUT:
    WMCut(Message);
    return;
  case WM_COPY:
    WMCopy(Message);
    return;
  case WM_PASTE:
    WMPaste(Message);
    return;
  case CM_WANTSPECIALKEY:
    CMWantSpecialKey(Message);
    return;
  default:
    TPaintedEdit::WndProc(Message);
  }
}

void TProCustomDropDown::WMLButtonDown(TMessage& Message) {
  // With the editor off, the click goes to the base first and then opens the pop-up as the button
  // would.
  if (!FEditorEnabled) {
    TPaintedEdit::WndProc(Message);
    DropDownButtonClick(this);
    return;
  }
  const int start = SelStart(), length = SelLength();
  const int at = CharFromPos({LParamX(Message.LParam), LParamY(Message.LParam)});
  // FButtonDown records that a click landed inside a non-empty selection, at a position from start
  // to start+length inclusive.
  FButtonDown = length > 0 && Focused() && at >= start && at <= start + length;
  TPaintedEdit::WndProc(Message);
}

void TProCustomDropDown::WMLButtonUp(TMessage& Message) {
  if (!FEditorEnabled || ReadOnly()) Invalidate();
  if (FButtonDown) {
    const int at = CharFromPos({LParamX(Message.LParam), LParamY(Message.LParam)});
    // A release after such a click moves the caret to the release point.
    if (at >= 0) SetSelStart(at);
  }
  FButtonDown = false;
  TPaintedEdit::WndProc(Message);
  // The selection stays within the value.
  const int prefix = CharCount(FPrefix);
  const int valueEnd = prefix + CharCount(Text());
  const int start = SelStart(), end = start + SelLength();
  if (start < prefix) {
    SelectAll();
  } else if (start > valueEnd) {
    SetSelStart(valueEnd);
  } else if (end > valueEnd) {
    SetSelStart(start);
    SetSelLength(valueEnd - start);
  }
}

void TProCustomDropDown::CMWantSpecialKey(TMessage& Message) {
  TForm* form = GetParentForm(this);
  // Without a parent form, the message is not even passed to the base.
  if (!form) return;
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  if (!form->KeyPreview()) {
    // With FCanUndo set, Escape selects all and clears the modified flag. With default handling
    // on, it also re-posts Escape to the parent.
    if (key == VK_ESCAPE && FCanUndo) {
      SelectAll();
      SetIsModified(false);
      if (FDefaultHandling && Parent()) {
        PostMessage(Parent(), WM_KEYDOWN, VK_ESCAPE, 0);
        PostMessage(Parent(), WM_KEYUP, VK_ESCAPE, 0);
      }
    } else if (key == VK_RETURN && FDefaultHandling && Parent() && Parent()->Focused()) {
      PostMessage(Parent(), WM_KEYDOWN, VK_RETURN, 0);
      PostMessage(Parent(), WM_KEYUP, VK_RETURN, 0);
    }
  }
  TPaintedEdit::WndProc(Message);
  // A nonzero result claims Escape while the pop-up is open, so the edit closes the pop-up instead
  // of the form acting on Escape.
  if (key == VK_ESCAPE && FDroppedDown) Message.Result = 1;
}

void TProCustomDropDown::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TPaintedEdit::KeyDown(Key, Shift);
  // A host that hands its keys on (a grid's editor) toggles the pop-up here as the edit's own
  // Alt+Up and Alt+Down do.
  if ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN)) {
    if (FDroppedDown)
      DoHideDropDown(false);
    else
      DoShowDropDown();
  }
}

void TProCustomDropDown::KeyPress(WideChar& Key) {
  TPaintedEdit::KeyPress(Key);
  // Enter's character, 13, is swallowed once the base has seen it, so it never reaches the edit's
  // text.
  if (Key == 13) Key = 0;
}

void TProCustomDropDown::WMKeyDown(TMessage& Message) {
  auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  // 1. Alt with Up or Down toggles the pop-up.
  if ((shift & ssAlt) && (key == VK_UP || key == VK_DOWN)) {
    if (FDroppedDown)
      DoHideDropDown(false);
    else
      DoShowDropDown();
    return;
  }
  // Tab out of an open pop-up takes its choice, as Enter does, and moves on as Tab does.
  if (key == VK_TAB && FDroppedDown && !(shift & ssCtrl)) {
    // The pop-up closes keeping its choice. The posted CN_KEYDOWN Tab then moves the focus, but
    // only if the control is still showing.
    DoHideDropDown(false);
    if (Showing()) PostMessage(this, CN_KEYDOWN, VK_TAB, 0);
    return;
  }
  // Return closes keeping the choice, Escape closes cancelling it, and F4 toggles the pop-up
  // according to whether the form is visible.
  auto popupKeys = [this](std::uint16_t k) {
    if (k == VK_RETURN) DoHideDropDown(false);
    if (k == VK_ESCAPE) DoHideDropDown(true);
    if (k == VK_F4) {
      if (FDropDownForm && FDropDownForm->Visible())
        DoHideDropDown(false);
      else
        DoShowDropDown();
    }
  };
  // 2. The editor off: the keys drive the pop-up only.
  if (!FEditorEnabled && Enabled()) {
    if (!ReadOnly()) popupKeys(key);
    // With the editor off, Return and Escape still reach the base after driving the pop-up.
    if (key == VK_RETURN || key == VK_ESCAPE) TPaintedEdit::WMKeyDown(Message);
    return;
  }
  // 3. Typed entry.
  const int prefix = CharCount(FPrefix);
  const int valueEnd = prefix + CharCount(Text());
  const int selStart = SelStart(), selEnd = selStart + SelLength();
  const bool ctrl = shift & ssCtrl;
  // Ctrl+Tab and Ctrl+Return go straight to the base, skipping the prefix and suffix rules.
  if (ctrl && (key == VK_TAB || key == VK_RETURN)) {
    TPaintedEdit::WMKeyDown(Message);
    return;
  }
  if (key == VK_RETURN && FReturnIsTab) {
    key = VK_TAB;
    Message.WParam = key;
    // Through the dialog keys, as the system's message loop would take it: the focus moves on.
    if (Showing()) PostMessage(this, CN_KEYDOWN, VK_TAB, 0);
    return;
  }
  if (!FSuffix.empty()) {
    // Right arrow is swallowed at the value's end, so the caret never enters the suffix.
    if (key == VK_RIGHT && selEnd >= valueEnd) return;
    if (key == VK_DELETE) {
      // A Delete at the value's end with no selection would remove suffix text, so it is
      // swallowed.
      if (selEnd >= valueEnd && SelLength() == 0) return;
      SetIsModified(true);
    }
  }
  if (!FPrefix.empty() && key == VK_LEFT && selEnd <= prefix) return;
  if (!FSuffix.empty() && key == VK_END) {
    if (shift & ssShift) {
      const int caret = selStart;
      SetSelStart(caret);
      SetSelLength(valueEnd - caret);
    } else {
      SetSelStart(valueEnd);
    }
    return;
  }
  if (!FPrefix.empty() && key == VK_HOME) {
    if (shift & ssShift) {
      SetSelStart(prefix);
      SetSelLength(valueEnd - prefix);
    } else {
      SetSelStart(prefix);
    }
    return;
  }
  if (!FPrefix.empty() && key == VK_BACK) {
    if (selStart <= prefix + 1 && SelLength() == 0) return;
    SetIsModified(true);
  }
  // The deletion is previewed on a copy; the base handler does the real deleting. Character
  // positions are turned into code units with UnitsOfChars, and a result that breaks FLengthLimit
  // drops the key.
  if (key == VK_DELETE && selStart >= prefix) {
    std::string value = Text();
    const int at = selStart - prefix, count = SelLength() > 0 ? SelLength() : 1;
    const std::size_t from = UnitsOfChars(value, at);
    value.erase(from, UnitsOfChars(value, at + count) - from);
    if (FLengthLimit > 0 && IntegerPartLength(value) - 1 > FLengthLimit) return;
    SetIsModified(true);
  }
  TPaintedEdit::WMKeyDown(Message);
  // Money text is reformatted after the base has deleted.
  if (FEditType == etMoney && key == VK_DELETE) FormatMoneyText();
  // A caret that has moved into the prefix is pulled back to the value's start.
  if (SelStart() < prefix && SelLength() == 0) SetSelStart(prefix);
  // The pop-up keys run after the base has handled the key.
  popupKeys(key);
}

bool TProCustomDropDown::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // The wheel hooks run whether or not the base handled the wheel, and the base's result is what
  // is returned.
  const bool handled = TPaintedEdit::DoMouseWheel(Shift, WheelDelta, MousePos);
  if (WheelDelta < 0)
    HandleMouseWheelDown();
  else if (WheelDelta > 0)
    HandleMouseWheelUp();
  return handled;
}

void TProCustomDropDown::WMSetFocus(TMessage& Message) {
  TPaintedEdit::WMSetFocus(Message);
  // With the editor on, focus selects everything when AutoSelect is set. Otherwise, float and
  // money values select the part before the decimal.
  if (FEditorEnabled) {
    if (AutoSelect())
      SelectAll();
    else if (FEditType == etFloat || FEditType == etMoney)
      SelectBeforeDecimal();
  }
  Invalidate();
}

void TProCustomDropDown::Assign(const TComponent* Source) {
  // A source that is not a drop-down is ignored. Plain fields are copied directly, while sizes,
  // edit type, prefix, suffix and button settings go through setters so that the layout and
  // dependent state update.
  const auto* s = dynamic_cast<const TProCustomDropDown*>(Source);
  if (!s) return;
  FFocusDraw = s->FFocusDraw;
  FForceShadow = s->FForceShadow;
  FDropDownEnabled = s->FDropDownEnabled;
  FDropDownColor = s->FDropDownColor;
  FDropDownColorTo = s->FDropDownColorTo;
  FDropDownGradient = s->FDropDownGradient;
  FDropDownBorderColor = s->FDropDownBorderColor;
  FDropDownBorderWidth = s->FDropDownBorderWidth;
  FDropDownShadow = s->FDropDownShadow;
  // Going through the setters also resets the user-sized width and height to -1 whenever the value
  // differs.
  SetDropDownWidth(s->FDropDownWidth);
  SetDropDownHeight(s->FDropDownHeight);
  FDropDownSizeable = s->FDropDownSizeable;
  SetEditType(s->FEditType);
  FReturnIsTab = s->FReturnIsTab;
  FLengthLimit = s->FLengthLimit;
  SetPrecision(s->FPrecision);
  SetPrefix(s->FPrefix);
  SetSuffix(s->FSuffix);
  FDefaultHandling = s->FDefaultHandling;
  FCanUndo = s->FCanUndo;
  FExcelStyleDecimalSeparator = s->FExcelStyleDecimalSeparator;
  FValidChars = s->FValidChars;
  FSigned = s->FSigned;
  FAutoThousandSeparator = s->FAutoThousandSeparator;
  FButtonAppearance->Assign(s->FButtonAppearance.get());
  FDropDownHeader->Assign(s->FDropDownHeader.get());
  FDropDownFooter->Assign(s->FDropDownFooter.get());
  FDropPosition = s->FDropPosition;
  SetFlat(s->FFlat);
  SetDropDownButtonWidth(s->FButtonWidth);
  SetDropDownButtonHint(s->FButtonHint);
  SetEditorEnabled(s->FEditorEnabled);
  // The glyph is copied only when the source has a button.
  if (const TBitmap* glyph = s->DropDownButtonGlyph()) SetDropDownButtonGlyph(*glyph);
  SetDropDownButtonCaption(s->DropDownButtonCaption());
  SetEtched(s->FEtched);
  SetImages(s->FImages);
  FSelectionColorStyle = s->FSelectionColorStyle;
  FSelectionColor = s->FSelectionColor;
  FSelectionColorTo = s->FSelectionColorTo;
}
