// The item selector: data and scrolling (outer control), layout, painting and mouse (panel).
#include "dropdowns/ProItemSelector.h"

#include "controls/HTMLTextTools.h"
#include "controls/ProUtilDraw.h"
#include "controls/ProUtilUnicode.h"
#include "dropdowns/DropDownPaint.h"
#include "platform/SysUtils.h"
#include "platform/TextCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Messages.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <stdexcept>

// ---- items

void TSelectorItem::Assign(const TPersistent* Source) {
  // Caption, colour and image index go through their setters, so each real change calls
  // Changed(false). The picture, the enabled flag and the hint are copied silently.
  const auto* s = dynamic_cast<const TSelectorItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(s->FCaption);
  SetColor(s->FColor);
  SetImageIndex(s->FImageIndex);
  FImage.Assign(s->FImage);
  FEnabled = s->FEnabled;
  FHint = s->FHint;
}

// All three setters skip equal values, so an unchanged assignment causes no relayout.
void TSelectorItem::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}
void TSelectorItem::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed(false);
}
void TSelectorItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

// Any change to an item relays out the whole owning selector and updates its scrolling; without a
// selector it does nothing.
void TSelectorItems::Update(TCollectionItem*) {
  if (FSelector) FSelector->UpdateSelectorPanel();
}

// ---- appearance

TItemAppearance::TItemAppearance() {
  // A new appearance starts with the Office 2007 selection preset.
  FFont.SetName("Tahoma");
  SetColorStyle(scOffice2007);
}

// An equal style returns early, so calling again does not restore preset colours that were edited
// by hand. scCustom, or any unknown value, is stored but leaves all twelve colours as they are.
void TItemAppearance::SetColorStyle(TSelectionColorStyle Value) {
  if (FColorStyle == Value) return;
  FColorStyle = Value;
  struct TPreset {
    TColor Hot, HotTo, MirrorHot, MirrorHotTo, Top, Bottom, Border, Edge, Sel, SelTo, MirrorSel, MirrorSelTo;
  };
  static constexpr TPreset office{0xD7FFFD, 0x58D4FC, 0x58D4FC, 0xB3F1FC, 0xF4FEFF, 0xCAF8FF,
                                  0x8DD7D3, 0xC3D9DF, 0xA6FFFB, 0x04B9F4, 0x15C1FB, 0x68E3F9};
  static constexpr TPreset vista{0xFDF8F1, 0xFCEFD5, clNone,   clNone,   0xFDFBF6, 0xFDF5E7,
                                 0xFDDE99, 0xFCEDCB, 0xFAEEDE, 0xFAE3B4, clNone,   clNone};
  static constexpr TPreset seven{0xFCEBDC, 0xFCDBC1, clNone,   clNone,   0xFDF4EB, 0xFDEADB,
                                 0xCEA27D, 0xE0C5AE, 0xF9D8B9, 0xFBCAA2, clNone,   clNone};
  const TPreset* p = Value == scOffice2007     ? &office
                     : Value == scWindowsVista ? &vista
                     : Value == scWindows7     ? &seven
                                               : nullptr;
  if (!p) return;
  ColorHot = p->Hot;
  ColorHotTo = p->HotTo;
  ColorMirrorHot = p->MirrorHot;
  ColorMirrorHotTo = p->MirrorHotTo;
  BorderColorTop = p->Top;
  BorderColorBottom = p->Bottom;
  BorderColor = p->Border;
  EdgeColor = p->Edge;
  ColorSelected = p->Sel;
  ColorSelectedTo = p->SelTo;
  ColorMirrorSelected = p->MirrorSel;
  ColorMirrorSelectedTo = p->MirrorSelTo;
}

// The colours are copied before SetColorStyle runs. When the source's style differs from this
// one's, that style's preset overwrites the twelve copied preset colours. When it is the same, the
// copied values stay, and the text and hot/selected border colours are copied last either way.
void TItemAppearance::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TItemAppearance*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  ColorHot = s->ColorHot;
  ColorHotTo = s->ColorHotTo;
  ColorMirrorHot = s->ColorMirrorHot;
  ColorMirrorHotTo = s->ColorMirrorHotTo;
  BorderColorTop = s->BorderColorTop;
  BorderColorBottom = s->BorderColorBottom;
  BorderColor = s->BorderColor;
  EdgeColor = s->EdgeColor;
  ColorSelected = s->ColorSelected;
  ColorSelectedTo = s->ColorSelectedTo;
  ColorMirrorSelected = s->ColorMirrorSelected;
  ColorMirrorSelectedTo = s->ColorMirrorSelectedTo;
  FFont.Assign(s->FFont);
  SetColorStyle(s->FColorStyle);
  ColorSelectedText = s->ColorSelectedText;
  ColorHotText = s->ColorHotText;
  BorderColorHot = s->BorderColorHot;
  BorderColorSelected = s->BorderColorSelected;
}

// A null appearance or tsCustom changes nothing. Every other style first resets the hot and
// selected borders to clNone and both text colours to black. A style outside the switch keeps all
// its other colours. The parameters of set do not follow the field order: border comes fifth,
// before the selected colours.
void SetItemAppearanceStyle(TItemAppearance* A, TZUZStyle Style) {
  if (!A || Style == tsCustom) return;
  A->BorderColorHot = A->BorderColorSelected = clNone;
  A->ColorSelectedText = A->ColorHotText = clBlack;
  auto set = [&](TColor hot, TColor hotTo, TColor mHot, TColor mHotTo, TColor border, TColor sel,
                 TColor selTo, TColor mSel, TColor mSelTo, TColor top, TColor bottom, TColor edge) {
    A->ColorHot = hot;
    A->ColorHotTo = hotTo;
    A->ColorMirrorHot = mHot;
    A->ColorMirrorHotTo = mHotTo;
    A->BorderColor = border;
    A->ColorSelected = sel;
    A->ColorSelectedTo = selTo;
    A->ColorMirrorSelected = mSel;
    A->ColorMirrorSelectedTo = mSelTo;
    A->BorderColorTop = top;
    A->BorderColorBottom = bottom;
    A->EdgeColor = edge;
  };
  switch (Style) {
  case tsOffice2003Blue:
  case tsOffice2003Silver:
  case tsOffice2003Olive:
  case tsWhidbey:
    set(0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0x42AEFE, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, clNone,
        clNone, clNone);
    break;
  case tsOffice2007Luna:
  case tsOffice2007Obsidian:
  case tsOffice2007Silver:
    set(0xEBFDFF, 0xACECFF, 0x59DAFF, 0xA4E9FF, 0x42AEFE, 0xAAD9FF, 0x6EBBFF, 0x42AEFE, 0x7AE1FE, 0xF4FEFF,
        0xCAF8FF, 0xC3D9DF);
    break;
  case tsOffice2003Classic:
    set(0xD2BDB6, 0xD2BDB6, clNone, clNone, 0x808080, 0xB59285, 0xB59285, clNone, clNone, clNone, clNone,
        clNone);
    break;
  case tsWindowsXP:
    set(0xEFD3C6, 0xEFD3C6, clNone, clNone, clHighlight, clHighlight, clNone, clNone, clNone, clNone, clNone,
        clNone);
    A->ColorSelectedText = clHighlightText;
    break;
  case tsWindowsVista:
    set(0xFFFDF9, 0xFFFAF0, clNone, clNone, 0xFEDF9A, 0xFEF9F0, 0xFDF0D7, clNone, clNone, 0xFDFBF6, 0xFDF5E7,
        0xFCEDCB);
    break;
  case tsWindows7:
    set(0xFDFBFA, 0xFDF3EB, clNone, clNone, 0xCEA27D, 0xFCEBDC, 0xFCDBC1, clNone, clNone, 0xFDF4EB, 0xFDEADB,
        0xE0C5AE);
    break;
  case tsTerminal:
    set(0xC0C0C0, 0xC0C0C0, clNone, clNone, 0x808080, clHighlight, clNone, clNone, clNone, clNone, clNone,
        clNone);
    A->ColorSelectedText = clHighlightText;
    break;
  case tsOffice2010Blue:
  case tsOffice2010Silver:
  case tsOffice2010Black:
    set(0xD9F9FD, 0x8AE3FD, 0x8AE3FD, 0xD9F9FD, 0x308AC2, 0x7BEEFF, 0x6CD0FF, 0x6CD0FF, 0x7BEEFF, clNone,
        clNone, clNone);
    break;
  default:
    break;
  }
}

// ---- panel

TCustomItemSelector::TCustomItemSelector(TComponent* AOwner)
    : TCustomControl(AOwner), FSelector(dynamic_cast<TProCustomItemSelector*>(AOwner)) {
  if (!FSelector) throw std::invalid_argument("Invalid parent");
  SetParentColor(true);
}

TSelectionColorStyle TCustomItemSelector::ItemColorStyle() const {
  return FSelector->ItemAppearance().ColorStyle();
}
TColor TCustomItemSelector::ItemColorHot() const {
  return FSelector->ItemAppearance().ColorHot;
}
TColor TCustomItemSelector::ItemColorHotTo() const {
  return FSelector->ItemAppearance().ColorHotTo;
}
TColor TCustomItemSelector::ItemColorSelected() const {
  return FSelector->ItemAppearance().ColorSelected;
}
TColor TCustomItemSelector::ItemColorSelectedTo() const {
  return FSelector->ItemAppearance().ColorSelectedTo;
}

int TCustomItemSelector::Count() const {
  return FSelector->Items().Count();
}

// An index out of range never counts as disabled, so -1 can always be set to clear the selection
// or the hot item.
bool TCustomItemSelector::DisabledAt(int Index) const {
  return Index >= 0 && Index < Count() && !FSelector->Items().Items(Index)->Enabled();
}

// A disabled target is refused outright. OnItemSelect fires on every call with a non-negative
// value, including one equal to the current index, while clearing to -1 fires nothing.
void TCustomItemSelector::SetItemIndex(int Value) {
  if (DisabledAt(Value)) return;
  if (FItemIndex >= 0 && FItemIndex != Value) {
    const int old = FItemIndex;
    FItemIndex = -1;
    InvalidateItem(old);
  }
  FItemIndex = Value;
  if (Value < 0) return;
  InvalidateItem(Value);
  if (OnItemSelect) OnItemSelect(this);
}

void TCustomItemSelector::SetHotItem(int Index) {
  // An unchanged or disabled target is ignored. Both the old and the new cell are invalidated, and
  // out-of-range indexes are dropped by InvalidateItem.
  if (Index == FItemHot || DisabledAt(Index)) return;
  const int old = FItemHot;
  FItemHot = Index;
  InvalidateItem(old);
  InvalidateItem(Index);
}

void TCustomItemSelector::SelectFirst() {
  if (Count() > 0) SetItemIndex(0);
}
void TCustomItemSelector::SelectLast() {
  if (Count() > 0) SetItemIndex(Count() - 1);
}
void TCustomItemSelector::SelectNext() {
  if (Count() == 0) return;
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex + 1 < Count())
    SetItemIndex(FItemIndex + 1);
}
void TCustomItemSelector::SelectPrevious() {
  if (Count() == 0) return;
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex - 1 >= 0)
    SetItemIndex(FItemIndex - 1);
}
// Works like SelectNext and SelectPrevious, but moves only the hot item and fires no OnItemSelect.
void TCustomItemSelector::HotNext() {
  if (Count() == 0) return;
  if (FItemHot < 0)
    SetHotItem(0);
  else if (FItemHot + 1 < Count())
    SetHotItem(FItemHot + 1);
}
void TCustomItemSelector::HotPrevious() {
  if (Count() == 0) return;
  if (FItemHot < 0)
    SetHotItem(0);
  else if (FItemHot - 1 >= 0)
    SetHotItem(FItemHot - 1);
}

// Each caption is HTML-stripped, trimmed and upper-cased per code point, while the typed text is
// compared as it is. So "AB" matches "<b>abc</b>", but "ab" matches nothing with letters. The
// first match wins, and true is returned even if SetItemIndex refused a disabled item.
bool TCustomItemSelector::LookupItem(const std::string& S) {
  // Folded character for character, so the typed positions and the caption's agree.
  const std::u32string typed = Utf8ToUtf32(S);
  for (int i = 0; i < Count(); ++i) {
    const std::u32string text = Utf8ToUtf32(Trim(StripHTMLTags(FSelector->Items().Items(i)->Caption())));
    if (text.size() < typed.size()) continue;
    bool match = true;
    for (std::size_t k = 0; k < typed.size() && match; ++k)
      match = UnicodeUpper(text[k]) == typed[k];
    if (!match) continue;
    SetItemIndex(i);
    return true;
  }
  return false;
}

int TCustomItemSelector::ItemAtPos(int X, int Y) const {
  for (int i = 0; i < Count(); ++i) {
    const TRect r = FSelector->Items().Items(i)->Rect();
    // Rects are half-open and in panel coordinates; the first cell that contains the point wins.
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return i;
  }
  return -1;
}

void TCustomItemSelector::GetContentRect(TRect& R) const {
  // The content is inset by the offsets on both sides, so the offsets form a margin all around.
  R = {FOffSetX, FOffSetY, Width() - FOffSetX, Height() - FOffSetY};
}

// One cell size serves every item: the largest picture and the largest caption extent over all
// items. OnItemSize, when set, replaces the whole measurement, with S zeroed first. For example,
// with ilCaptionRight, a 16x16 image and 40x14 text (so tw is 44), cx = 2*FItemOffSetX + 16 +
// FCaptionGap + 44 and cy = 16 + 2*FItemOffSetY.
void TCustomItemSelector::GetItemSize(TSize& S) {
  if (FSelector->OnItemSize) {
    S = {0, 0};
    FSelector->OnItemSize(this, S);
    return;
  }
  int iw = 0, ih = 0, tw = 0, th = 0;
  TImageList* images = FSelector->Images();
  // For a colour selector the box size is the starting minimum, and item pictures are not
  // measured.
  if (FSelector->SelectorType() == stColor) {
    iw = FSelector->ColorBoxWidth();
    ih = FSelector->ColorBoxHeight();
  }
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(FSelector->ItemAppearance().Font());
  for (int i = 0; i < Count(); ++i) {
    const TSelectorItem& item = *FSelector->Items().Items(i);
    if (FSelector->SelectorType() == stImage) {
      if (!item.Image().Empty()) {
        iw = std::max(iw, item.Image().Width());
        ih = std::max(ih, item.Image().Height());
      } else if (images && item.ImageIndex() >= 0) {
        iw = std::max(iw, images->Width());
        ih = std::max(ih, images->Height());
      }
    }
    TSize extent{0, 0};
    // This only measures (the draw flag is false), within a 1000 by 500 box.
    DrawHTMLText(canvas, item.Caption(), {0, 0, 1000, 500}, extent, this, false, images);
    tw = std::max(tw, extent.cx);
    th = std::max(th, extent.cy);
  }
  if (tw > 0) tw += 4;
  if (FSelector->ItemLayout() == ilCaptionLeft || FSelector->ItemLayout() == ilCaptionRight) {
    S.cx = 2 * FItemOffSetX + iw + (iw > 0 && tw > 0 ? FCaptionGap : 0) + tw;
    S.cy = std::max(th, ih) + 2 * FItemOffSetY;
  } else {
    S.cx = std::max(tw, iw) + 2 * FItemOffSetX;
    S.cy = 2 * FItemOffSetY + ih + (ih > 0 && th >= 1 ? FCaptionGap : 0) + th;
  }
}

void TCustomItemSelector::InvalidateItem(int Index) {
  if (Index < 0 || Index >= Count()) return;
  InvalidateRect(FSelector->Items().Items(Index)->Rect());
}

void TCustomItemSelector::LayoutItems() {
  // An empty list shrinks the panel to 100x50, which is the same size GetPanelSize falls back to.
  if (Count() == 0) {
    SetBounds(Left(), Top(), 100, 50);
    return;
  }
  // The hot item is reset because every cell rect is recomputed.
  FItemHot = -1;
  TSize s;
  GetItemSize(s);
  TRect content;
  GetContentRect(content);
  const int x0 = content.Left, y0 = content.Top;
  int x = x0, y = y0, column = 0, widest = 0;
  for (int i = 0; i < Count(); ++i) {
    FSelector->Items().Items(i)->SetRect({x, y, x + s.cx, y + s.cy});
    ++column;
    // Cells fill each row left to right, Columns to a row. For example, with 3 columns and 7
    // items, widest ends at x0 + 2cx. The panel is then x0 + 3cx + x0 wide and y0 + 3cy + y0 tall.
    if (i == Count() - 1) break;
    if (column < FSelector->Columns()) {
      x += s.cx;
    } else {
      widest = std::max(widest, x);
      y += s.cy;
      x = x0;
      column = 0;
    }
  }
  SetBounds(Left(), Top(), std::max(widest, x) + s.cx + x0, y + s.cy + y0);
  Invalidate();
}

void TCustomItemSelector::DrawItem(int Index, TCanvas* Canvas) {
  if (!Canvas || Index < 0 || Index >= Count()) return;
  const TSelectorItem& item = *FSelector->Items().Items(Index);
  const TRect cell = item.Rect();
  // A cell is skipped only when it has neither width nor height.
  if (cell.Right <= cell.Left && cell.Bottom <= cell.Top) return;
  const TItemAppearance& a = FSelector->ItemAppearance();
  TColor border = a.BorderColor, top = a.BorderColorTop, bottom = a.BorderColorBottom, edge = a.EdgeColor;
  TColor face = clNone, faceTo = clNone, mirror = clNone, mirrorTo = clNone;
  const bool hot = Index == FItemHot, selected = Index == FItemIndex;
  auto take = [&](TColor f, TColor fTo, TColor m, TColor mTo, TColor b) {
    face = f;
    faceTo = fTo;
    mirror = m;
    mirrorTo = mTo;
    if (b != clNone) {
      border = b;
      top = bottom = edge = clNone;
    }
  };
  // When a cell is both hot and selected, the selected colours win because they are taken second.
  // A hot or selected border other than clNone replaces the three-line frame with a single border.
  if (hot) take(ItemColorHot(), ItemColorHotTo(), a.ColorMirrorHot, a.ColorMirrorHotTo, a.BorderColorHot);
  if (selected)
    take(ItemColorSelected(), ItemColorSelectedTo(), a.ColorMirrorSelected, a.ColorMirrorSelectedTo,
         a.BorderColorSelected);
  // A cell that is neither hot nor selected gets only the background colour. With no top colour,
  // the cell gets a gradient (or flat) fill with a one-pixel border if one is set. Otherwise it
  // gets the segmented face.
  if (!hot && !selected) {
    ::FillRect(*Canvas, cell, Color());
  } else if (top == clNone) {
    if (faceTo != clNone)
      DrawFilledRect(Canvas, cell, face, gdVertical, border != clNone ? 1 : 0, border, faceTo);
    else
      DrawFilledRect(Canvas, cell, face, gdVertical, border != clNone ? 1 : 0, border, clNone);
  } else {
    DrawSegmentButtonFace(*Canvas, cell, 0, face, faceTo, mirror, mirrorTo, Color(), edge, border, top,
                          bottom);
  }
  // OnDrawItem draws the content over the finished background, and the default picture and caption
  // are skipped.
  if (FSelector->OnDrawItem) {
    FSelector->OnDrawItem(this, *Canvas, cell, Index);
    return;
  }
  TImageList* images = FSelector->Images();
  // The content is chosen in this order: a colour box for stColor, then the item's own picture,
  // then its image-list entry. With none of these, w and h stay 0.
  const bool colorBox = FSelector->SelectorType() == stColor;
  const bool picture = !colorBox && !item.Image().Empty();
  const bool listed = !colorBox && !picture && images && item.ImageIndex() >= 0;
  int w = 0, h = 0;
  if (colorBox) {
    w = FSelector->ColorBoxWidth();
    h = FSelector->ColorBoxHeight();
  } else if (picture) {
    w = item.Image().Width();
    h = item.Image().Height();
  } else if (listed) {
    w = images->Width();
    h = images->Height();
  }
  TRect CR{cell.Left + FItemOffSetX, cell.Top + FItemOffSetY, cell.Right - FItemOffSetX,
           cell.Bottom - FItemOffSetY};
  TRect IR = CR;
  Canvas->Font().Assign(a.Font());
  if (hot) Canvas->Font().SetColor(a.ColorHotText);
  if (selected) Canvas->Font().SetColor(a.ColorSelectedText);
  const bool caption = !item.Caption().empty();
  // In centred mode the caption is measured first and then moved down by half the spare height.
  // For example, in a 30-high rect, a 14-high text moves down 8.
  auto drawCaption = [&](TRect r, bool centred) {
    TSize extent{0, 0};
    if (centred) {
      DrawHTMLText(*Canvas, item.Caption(), r, extent, this, false, images);
      if (extent.cy < r.Bottom - r.Top) r.Top += (r.Bottom - r.Top - extent.cy) / 2;
    }
    DrawHTMLText(*Canvas, item.Caption(), r, extent, this, true, images);
    return extent;
  };
  auto drawContent = [&](int x, int y) {
    if (colorBox) {
      Canvas->Pen().SetColor(clBlack);
      Canvas->Brush().SetStyle(bsSolid);
      Canvas->Brush().SetColor(item.Color());
      Canvas->Rectangle(x, y, x + w, y + h);
    } else if (picture) {
      Canvas->Draw(x, y, item.Image());
    } else if (listed) {
      images->Draw(*Canvas, x, y, item.ImageIndex(), item.Enabled());
    }
  };
  const int midY = (IR.Top + IR.Bottom - h) / 2;
  switch (FSelector->ItemLayout()) {
  case ilCaptionLeft: {
    if (caption) {
      // The caption gives up room for the content on its right, and the content then starts after
      // the caption's measured width plus the gap.
      CR.Right -= w;
      const TSize e = drawCaption(CR, true);
      IR.Left = CR.Left + e.cx + FCaptionGap;
    }
    drawContent(IR.Left, colorBox ? IR.Top : midY);
    break;
  }
  case ilCaptionRight:
    drawContent(IR.Left, colorBox ? IR.Top : midY);
    // The caption starts after the content and the gap only when there is content of some width.
    if (w > 0) CR.Left = IR.Left + w + FCaptionGap;
    if (caption) drawCaption(CR, true);
    break;
  case ilCaptionTop: {
    if (caption) {
      // The caption is drawn above and the content placed under its measured height. Without a
      // caption, the content is centred vertically.
      CR.Bottom -= h;
      const TSize e = drawCaption(CR, false);
      IR.Top = CR.Top + e.cy + FCaptionGap;
    } else {
      IR.Top += (IR.Bottom - IR.Top - h) / 2;
    }
    IR.Left += (IR.Right - IR.Left - w) / 2;
    drawContent(IR.Left, IR.Top);
    break;
  }
  case ilCaptionBottom:
    if (!caption) IR.Top += (IR.Bottom - IR.Top - h) / 2;
    IR.Left += (IR.Right - IR.Left - w) / 2;
    drawContent(IR.Left, IR.Top);
    // The caption starts below the content plus the gap whenever the content has any size.
    if (w > 0 || h > 0) CR.Top = IR.Top + h + FCaptionGap;
    if (caption) drawCaption(CR, false);
    break;
  }
}

void TCustomItemSelector::Paint() {
  ::FillRect(Canvas(), {0, 0, Width(), Height()}, Color());
  for (int i = 0; i < Count(); ++i)
    DrawItem(i, &Canvas());
}

void TCustomItemSelector::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  const int i = ItemAtPos(X, Y);
  // Coordinates are the panel's, and only enabled items can be selected with the mouse.
  if (i >= 0 && !DisabledAt(i)) SetItemIndex(i);
}

void TCustomItemSelector::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const int i = ItemAtPos(X, Y);
  if (i < 0) {
    SetHotItem(-1);
    return;
  }
  if (i == FItemHot) return;
  // Over a disabled item the hot item is cleared, but the item's hint is still shown. Cancelling
  // the current hint makes the new text appear.
  SetHotItem(DisabledAt(i) ? -1 : i);
  SetHint(FSelector->Items().Items(i)->Hint());
  Application->CancelHint();
}

void TCustomItemSelector::CMMouseLeave(TMessage& Message) {
  TCustomControl::CMMouseLeave(Message);
  // Leaving the panel clears the hot item, so no cell stays highlighted.
  SetHotItem(-1);
}

// ---- outer control

TProCustomItemSelector::TProCustomItemSelector(TComponent* AOwner) : TCustomControl(AOwner), FItems(this) {
  SetColor(clWindow);
  SetBounds(0, 0, 150, 150);
  FScrollBar = new TScrollBar(this);
  FScrollBar->SetKind(sbVertical);
  // The list's own scroll bar: the mouse drives it, the keyboard stays with the list.
  FScrollBar->SetTabStop(false);
  FScrollBar->SetParent(this);
  FScrollBar->SetVisible(false);
  // The panel follows the thumb while it is dragged.
  FScrollBar->OnChange = [this](TObject*) { UpdateScroll(); };
  FItemSelectorPanel = new TCustomItemSelector(this);
  FItemSelectorPanel->SetParent(this);
  // A selection on the panel is relayed as this control's OnItemSelect; PrepareList sets that to
  // null while it rebuilds.
  FItemSelectorPanel->OnItemSelect = [this](TObject*) {
    if (OnItemSelect) OnItemSelect(this);
  };
  UpdateSelectorPanel();
}

TProCustomItemSelector::~TProCustomItemSelector() {
  // The items are cleared while the panel is still reachable, and the pointer is then nulled, so
  // the guarded methods do nothing from here on.
  FItems.Clear();
  FItemSelectorPanel = nullptr;
}

void TProCustomItemSelector::SetColumns(int Value) {
  // Non-positive column counts are ignored.
  if (Value <= 0 || Value == FColumns) return;
  FColumns = Value;
  UpdateSelectorPanel();
}
void TProCustomItemSelector::SetSelectorType(TSelectorType Value) {
  if (Value == FSelectorType) return;
  FSelectorType = Value;
  UpdateSelectorPanel();
}
void TProCustomItemSelector::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  FImages = Value;
  UpdateSelectorPanel();
}
void TProCustomItemSelector::SetColorBoxWidth(int Value) {
  if (Value == FColorBoxWidth) return;
  FColorBoxWidth = Value;
  UpdateSelectorPanel();
}
void TProCustomItemSelector::SetColorBoxHeight(int Value) {
  if (Value == FColorBoxHeight) return;
  FColorBoxHeight = Value;
  UpdateSelectorPanel();
}

int TProCustomItemSelector::ItemIndex() const {
  return FItemSelectorPanel ? FItemSelectorPanel->ItemIndex() : -1;
}
void TProCustomItemSelector::SetItemIndex(int Value) {
  if (!FItemSelectorPanel) return;
  FItemSelectorPanel->SetItemIndex(Value);
  // The scroll follows the index the panel ended with, which is the old one if the new item was
  // disabled.
  ScrollItemInView(FItemSelectorPanel->ItemIndex());
}
int TProCustomItemSelector::ItemHot() const {
  return FItemSelectorPanel ? FItemSelectorPanel->ItemHot() : -1;
}

void TProCustomItemSelector::UpdateSelectorPanel() {
  if (!FItemSelectorPanel) return;
  // Layout sets the panel's height, which UpdateScroll reads, so these two calls must run in this
  // order.
  FItemSelectorPanel->LayoutItems();
  UpdateScroll();
}

// Each generated method runs the panel operation and then scrolls the resulting selected or hot
// item into view.
#define PANEL_OP(Name, Index)                                                                                \
  void TProCustomItemSelector::Name() {                                                                      \
    if (!FItemSelectorPanel) return;                                                                         \
    FItemSelectorPanel->Name();                                                                              \
    ScrollItemInView(FItemSelectorPanel->Index());                                                           \
  }
PANEL_OP(SelectFirst, ItemIndex)
PANEL_OP(SelectLast, ItemIndex)
PANEL_OP(SelectNext, ItemIndex)
PANEL_OP(SelectPrevious, ItemIndex)
PANEL_OP(HotNext, ItemHot)
PANEL_OP(HotPrevious, ItemHot)
#undef PANEL_OP

bool TProCustomItemSelector::LookupItem(const std::string& S) {
  if (!FItemSelectorPanel) return false;
  const bool found = FItemSelectorPanel->LookupItem(S);
  // The view is scrolled only when a caption matched.
  if (found) ScrollItemInView(FItemSelectorPanel->ItemIndex());
  return found;
}

bool TProCustomItemSelector::VertScrollBarVisible() const {
  return FScrollBar && FScrollBar->Visible();
}

void TProCustomItemSelector::UpdateScroll() {
  if (!FItemSelectorPanel || !FScrollBar) return;
  const int client = Height();
  const int panel = FItemSelectorPanel->Height();
  // The bar appears only when the panel is taller than this control. Its range is 0..panel-client,
  // and the current position is clamped into that range. For example, with client 150 and panel
  // 400, the range is 0..250, a position of 300 becomes 250, and the panel top becomes -250.
  const bool bar = panel > client;
  const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  FScrollBar->SetVisible(bar);
  int pos = 0;
  if (bar) {
    FScrollBar->SetBounds(Width() - barWidth, 0, barWidth, client);
    FScrollBar->SetPageSize(0);
    FScrollBar->SetParams(std::clamp(FScrollBar->Position(), 0, panel - client), 0, panel - client);
    FScrollBar->SetLargeChange(std::max(1, client));
    pos = FScrollBar->Position();
  }
  // Without a bar the position stays 0, so the panel snaps back to the top.
  FItemSelectorPanel->SetBounds(0, -pos, FItemSelectorPanel->Width(), panel);
}

void TProCustomItemSelector::Resize() {
  TCustomControl::Resize();
  UpdateScroll();
}

void TProCustomItemSelector::ScrollItemInView(int Index) {
  if (!FItemSelectorPanel || Index < 0 || Index >= FItems.Count() || !VertScrollBarVisible()) return;
  const TRect r = FItems.Items(Index)->Rect();
  // Converts the cell to this control's coordinates with a 2-pixel margin. For example, with the
  // panel top at -100, the item rect 240..280 gives top 138 and bottom 182. With a client height
  // of 150, the position moves down 32.
  const int top = r.Top + FItemSelectorPanel->Top() - 2;
  int bottom = r.Bottom + FItemSelectorPanel->Top() + 2;
  const int client = Height();
  if (top < 0) {
    FScrollBar->SetPosition(FScrollBar->Position() + top);
  } else if (bottom > client) {
    // An item taller than the view is aligned by its top.
    if (bottom - top > client) bottom = top + client;
    FScrollBar->SetPosition(FScrollBar->Position() + bottom - client);
  }
  UpdateScroll();
}

// Counts whole rows times columns, using the first cell's height, since all cells share one size.
// For example, a height of 150 with 40-high cells and 4 columns gives 12.
int TProCustomItemSelector::GetVisibleItemCount() const {
  if (!FItemSelectorPanel || FItems.Count() == 0) return 0;
  const TRect first = FItems.Items(0)->Rect();
  const int h = first.Bottom - first.Top;
  // A cell of no height (an OnItemSize answer) shows no whole item.
  if (h <= 0) return 0;
  return Height() / h * FColumns;
}

TSize TProCustomItemSelector::GetPanelSize() const {
  // Without a panel, this returns the 100x50 size that LayoutItems uses for an empty list.
  if (!FItemSelectorPanel) return {100, 50};
  return {FItemSelectorPanel->Width(), FItemSelectorPanel->Height()};
}
