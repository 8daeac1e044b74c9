// The discrete palette: its layout, boxes, frames, mouse and keys.
#include "dropdowns/ProColorSelector.h"

#include "platform/ui/Messages.h"

#include <algorithm>

void TColorBoxItem::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TColorBoxItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The colour goes through SetColor, so Changed fires only for a new colour. The enabled flag is
  // copied silently, and the box's position and rect are not copied.
  SetColor(s->FColor);
  FEnabled = s->FEnabled;
}

void TColorBoxItem::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed(false);
}

void TColorBoxAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TColorBoxAppearance*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  // Only the five border colours are copied.
  BorderColor = s->BorderColor;
  OuterBorderColorHot = s->OuterBorderColorHot;
  InnerBorderColorHot = s->InnerBorderColorHot;
  OuterBorderColorSelected = s->OuterBorderColorSelected;
  InnerBorderColorSelected = s->InnerBorderColorSelected;
}

TCustomColorSelector::TCustomColorSelector(TComponent* AOwner) : TProCustomColorSelectorPanel(AOwner) {
  // The palette takes its parent's colour and starts in the scOffice2007 style, and any change to
  // its items repaints it.
  SetParentColor(true);
  SetItemColorStyle(scOffice2007);
  FItems.OnChange = [this](TObject*) { Invalidate(); };
}

namespace {

constexpr TColor DefaultPalette[6][10] = {
    {0xFFFFFF, 0x000000, 0xE1ECEE, 0x7D491F, 0xBD814F, 0x4D50C0, 0x59BB9B, 0xA26480, 0xC6AC4B, 0x4696F7},
    {0xF2F2F2, 0x7F7F7F, 0xC3D9DD, 0xDACEC2, 0xF1E5DB, 0xDBDCF2, 0xDDF1EB, 0xECE0E5, 0xF3EEDB, 0xDAEAFD},
    {0xD8D8D8, 0x595959, 0x97BDC4, 0xE2B38D, 0xE4CCB8, 0xB7B9E5, 0xBCE3D7, 0xD9C1CC, 0xE8DDB7, 0xB5D5FB},
    {0xBFBFBF, 0x3F3F3F, 0x538993, 0xD48D54, 0xD7B395, 0x9496D9, 0x9BD6C3, 0xC7A2B2, 0xDCCD92, 0x8FC0FA},
    {0xA5A5A5, 0x262626, 0x294449, 0x5D3617, 0x926036, 0x343795, 0x3C9276, 0x7A495F, 0x9B8531, 0x096CE3},
    {0x7F7F7F, 0x0C0C0C, 0x101B1D, 0x3E240F, 0x614024, 0x232463, 0x28614F, 0x51313F, 0x675820, 0x064897},
};

} // namespace

void TCustomColorSelector::AddDefaultPalette() {
  // Sixty boxes are added, six rows of ten: row 0 is ipStandAlone, row 1 ipTop, rows 2 to 4
  // ipMiddle and row 5 ipBottom, which LayoutItems and DrawItem use for the gap and the borders.
  FItems.BeginUpdate();
  FItems.Clear();
  for (int row = 0; row < 6; ++row)
    for (TColor c : DefaultPalette[row]) {
      TColorBoxItem* item = FItems.Add();
      item->SetColor(c);
      item->SetColorBoxPos(row == 0 ? ipStandAlone : row == 1 ? ipTop : row == 5 ? ipBottom : ipMiddle);
    }
  FItems.EndUpdate();
  // The selection and the hot box are cleared, but FSelectedColor is kept.
  FItemIndex = FItemHot = -1;
}

bool TCustomColorSelector::DisabledAt(int Index) const {
  return Index >= 0 && Index < FItems.Count() && !FItems.Items(Index)->Enabled();
}

void TCustomColorSelector::SetItemIndex(int Index) {
  // An index at or past the count is ignored.
  if (Index < -1 || Index >= FItems.Count() || DisabledAt(Index)) return;
  if (FItemIndex >= 0 && FItemIndex != Index) {
    const int old = FItemIndex;
    FItemIndex = -1;
    InvalidateItem(old);
  }
  FItemIndex = Index;
  if (Index >= 0) {
    FSelectedColor = FItems.Items(Index)->Color();
    InvalidateItem(Index);
    if (OnItemSelect) OnItemSelect(this);
  }
}

void TCustomColorSelector::SetSelectedColor(TColor Value) {
  // A colour that matches a box selects the first such box. Otherwise the selection is cleared
  // while FSelectedColor keeps the new colour, so SelectedColor still reports a colour that no box
  // has.
  if (FSelectedColor == Value) return;
  FSelectedColor = Value;
  if (Value == clNone) SetItemIndex(-1);
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.Items(i)->Color() == Value) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
}

void TCustomColorSelector::SetColumns(int Value) {
  // Each layout setter lays the boxes out again only when the value changes.
  if (FColumns == Value) return;
  FColumns = Value;
  LayoutItems();
}
void TCustomColorSelector::SetColumnGap(int Value) {
  if (FColumnGap == Value) return;
  FColumnGap = Value;
  LayoutItems();
}
void TCustomColorSelector::SetColorBoxWidth(int Value) {
  if (FColorBoxWidth == Value) return;
  FColorBoxWidth = Value;
  LayoutItems();
}
void TCustomColorSelector::SetColorBoxHeight(int Value) {
  if (FColorBoxHeight == Value) return;
  FColorBoxHeight = Value;
  LayoutItems();
}

void TCustomColorSelector::SetItemColorStyle(TSelectionColorStyle Value) {
  if (FItemColorStyle == Value) return;
  FItemColorStyle = Value;
  // Any style except scCustom resets the border colours to TColorBoxAppearance's defaults;
  // scCustom keeps the colours set before.
  if (Value == scCustom) return;
  FColorBoxAppearance = TColorBoxAppearance{};
}

void TCustomColorSelector::SetHotItem(int Index) {
  // A disabled box cannot become hot, and the old hot box is kept. -1 always clears the hot box.
  if (Index == FItemHot || DisabledAt(Index)) return;
  const int old = FItemHot;
  FItemHot = Index;
  InvalidateItem(old);
  InvalidateItem(Index);
}

void TCustomColorSelector::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}
void TCustomColorSelector::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}
void TCustomColorSelector::SelectNext() {
  // From no selection (-1), Next selects box 0. Previous does nothing from no selection or from
  // box 0. A disabled neighbour stops the step, since SetItemIndex ignores it.
  if (FItemIndex + 1 < FItems.Count()) SetItemIndex(FItemIndex + 1);
}
void TCustomColorSelector::SelectPrevious() {
  if (FItemIndex >= 0 && FItemIndex - 1 >= 0) SetItemIndex(FItemIndex - 1);
}
void TCustomColorSelector::HotNext() {
  // Hot moves likewise go from -1 to 0, and a disabled neighbour leaves the hot box where it is.
  if (FItemHot + 1 < FItems.Count()) SetHotItem(FItemHot + 1);
}
void TCustomColorSelector::HotPrevious() {
  if (FItemHot >= 1) SetHotItem(FItemHot - 1);
}

void TCustomColorSelector::HandleKeyDown(std::uint16_t Key, bool EditorEnabled, bool DroppedDown) {
  // Only key codes 33 to 40, Page Up through Down, are handled.
  if (!Enabled() || Key < 33 || Key > 40) return;
  // Left and Right are ignored only while the editor is on and the pop-up is closed.
  const bool editing = EditorEnabled && !DroppedDown;
  switch (Key) {
  case VK_PRIOR:
  case VK_HOME:
    SelectFirst();
    break;
  case VK_NEXT:
  case VK_END:
    SelectLast();
    break;
  case VK_LEFT:
    if (!editing) SelectPrevious();
    break;
  case VK_RIGHT:
    if (!editing) SelectNext();
    break;
  case VK_UP:
  case VK_DOWN: {
    // Closed, Up and Down step one box. Open, they move a row of FColumns; with no selection they
    // go to box 0, and a move off either end is dropped.
    if (!DroppedDown) {
      if (Key == VK_UP)
        SelectPrevious();
      else
        SelectNext();
      break;
    }
    const int i = FItemIndex < 0 ? 0 : FItemIndex + (Key == VK_UP ? -FColumns : FColumns);
    if (i >= 0 && i < FItems.Count()) SetItemIndex(i);
    break;
  }
  default:
    break;
  }
}

void TCustomColorSelector::GetContentRect(TRect& R) const {
  R = {FOffSetX, FOffSetY, Width() - FOffSetX, Height() - FOffSetY};
}

void TCustomColorSelector::GetItemSize(TSize& S) const {
  S = {FColorBoxWidth, FColorBoxHeight};
}

void TCustomColorSelector::LayoutItems() {
  // An empty palette takes 100 x 50. Boxes fill rows of FColumns from left to right, with
  // FColumnGap between columns. A row that holds any ipStandAlone box gets an extra FColumnGap
  // below it.
  if (FItems.Count() == 0) {
    SetBounds(Left(), Top(), 100, 50);
    return;
  }
  // The hot box is cleared because the boxes may move.
  FItemHot = -1;
  TSize s;
  GetItemSize(s);
  TRect content;
  GetContentRect(content);
  const int x0 = content.Left, y0 = content.Top;
  int x = x0, y = y0, column = 0, widest = 0;
  bool gapRow = false;
  for (int i = 0; i < FItems.Count(); ++i) {
    TColorBoxItem* item = FItems.Items(i);
    item->SetRect({x, y, x + s.cx, y + s.cy});
    ++column;
    // The walk stops before wrapping at the last box, so y stays on the last row for the height.
    if (i == FItems.Count() - 1) break;
    if (item->ColorBoxPos() == ipStandAlone) gapRow = true;
    if (column < FColumns) {
      x += s.cx + FColumnGap;
    } else {
      if (gapRow) y += FColumnGap;
      gapRow = false;
      y += s.cy;
      widest = std::max(widest, x);
      x = x0;
      column = 0;
    }
  }
  // The width is the widest row's start plus one box, the left offset and 1 pixel. Take 60 default
  // boxes, 10 columns, 14 x 14 boxes, a gap of 2 and zero offsets: widest = 144, width = 159, the
  // last row's y = 16 + 4·14 = 72, and the height is 86.
  SetBounds(Left(), Top(), std::max(widest, x) + s.cx + x0 + 1, y + s.cy + y0);
  Invalidate();
}

void TCustomColorSelector::InvalidateItem(int Index) {
  if (Index < 0 || Index >= FItems.Count()) return;
  const TRect r = FItems.Items(Index)->Rect();
  // The repaint area is widened to cover the lines DrawItem draws on and just past the rect's
  // right and bottom edges.
  InvalidateRect({r.Left - 1, r.Top - 1, r.Right + 2, r.Bottom + 2});
}

void TCustomColorSelector::DrawItem(int Index, TCanvas* Canvas) {
  if (!Canvas || Index < 0 || Index >= FItems.Count()) return;
  const TColorBoxItem& item = *FItems.Items(Index);
  TRect r = item.Rect();
  // A box whose rect lies wholly left of 0 is skipped, and a clNone box gets no fill.
  if (r.Left < 0 && r.Right < 0) return;
  const TColorBoxAppearance& a = FColorBoxAppearance;
  TColor outer = a.BorderColor, inner = clNone;
  bool framed = false;
  if (Index == FItemHot) {
    outer = a.OuterBorderColorHot;
    inner = a.InnerBorderColorHot;
    framed = true;
  }
  // Selected wins over hot when both apply, since it is checked last.
  if (Index == FItemIndex) {
    outer = a.OuterBorderColorSelected;
    inner = a.InnerBorderColorSelected;
    framed = true;
  }
  if (item.Color() != clNone) {
    Canvas->Pen().SetColor(item.Color());
    Canvas->Brush().SetStyle(bsSolid);
    Canvas->Brush().SetColor(item.Color());
    Canvas->FillRect(r);
  }
  if (framed) {
    // A framed box draws the outer frame and then the inner one 1 pixel inside, but only if an
    // outer colour is set; it skips the position borders.
    if (outer != clNone) {
      FrameRect(*Canvas, r, outer);
      r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    if (inner != clNone) FrameRect(*Canvas, r, inner);
    return;
  }
  Canvas->Pen().SetColor(a.BorderColor);
  const int L = r.Left, T = r.Top, R = r.Right, B = r.Bottom;
  // The position borders join stacked boxes into one column outline. ipStandAlone closes the
  // square, ipTop leaves the bottom open, ipMiddle draws only the sides, and ipBottom closes the
  // bottom, with its right side lengthened by a pixel.
  switch (item.ColorBoxPos()) {
  case ipStandAlone:
    Canvas->Polyline({{L, B}, {L, T}, {R, T}, {R, B}, {L, B}});
    break;
  case ipTop:
    Canvas->Polyline({{L, B}, {L, T}, {R, T}, {R, B}});
    break;
  case ipMiddle:
    Canvas->Polyline({{L, T}, {L, B}});
    Canvas->Polyline({{R, T}, {R, B}});
    break;
  case ipBottom:
    Canvas->Polyline({{L, T}, {L, B}, {R, B}});
    Canvas->Polyline({{R, T}, {R, B + 1}});
    break;
  }
}

void TCustomColorSelector::Paint() {
  TCanvas& canvas = Canvas();
  // The whole control is filled with its colour before the boxes are drawn, so clNone boxes show
  // the background.
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect({0, 0, Width(), Height()});
  for (int i = 0; i < FItems.Count(); ++i)
    DrawItem(i, &canvas);
}

int TCustomColorSelector::ItemAtPos(int X, int Y) const {
  // The first box whose rect holds the point wins; the right and bottom edges count as outside.
  for (int i = 0; i < FItems.Count(); ++i) {
    const TRect r = FItems.Items(i)->Rect();
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return -1;
}

void TCustomColorSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
  const int i = ItemAtPos(X, Y);
  // A press on an enabled box selects it, firing OnItemSelect even for the box already selected.
  if (i >= 0 && !DisabledAt(i)) SetItemIndex(i);
}

void TCustomColorSelector::MouseMove(TShiftState Shift, int X, int Y) {
  TProCustomColorSelectorPanel::MouseMove(Shift, X, Y);
  const int i = ItemAtPos(X, Y);
  if (i < 0)
    SetHotItem(-1);
  else if (i != FItemHot)
    SetHotItem(DisabledAt(i) ? -1 : i);
}

void TCustomColorSelector::CMMouseLeave(TMessage& Message) {
  TProCustomColorSelectorPanel::CMMouseLeave(Message);
  // Leaving the control always clears the hot box.
  SetHotItem(-1);
}
