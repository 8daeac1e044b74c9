// Tree lines, expand buttons, check boxes and node images: the pictures left of a node's content.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/ImageList.h"
#include "tree/CheckImages.h"
#include "tree/DrawingUtils.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::array<std::uint8_t, 8> DottedPattern{0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
constexpr std::array<std::uint8_t, 8> SolidPattern{};

// Round halves to even, as the layout of lines and buttons expects (17 / 2 gives 8).
// As Windows' MulDiv: the product over the divisor, rounded.
int MulDiv(int a, int b, int c) {
  // Example: MulDiv(30, 50, 100) gives 15. The product is formed in double, so it cannot overflow
  // int.
  return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

int RoundHalfEven(double v) {
  // nearbyint uses the current rounding mode; in the default mode 8.5 gives 8 and 9.5 gives 10.
  return static_cast<int>(std::nearbyint(v));
}

// Draws a 9×9 picture on a fuchsia background that is marked transparent: a black triangle, or a
// framed box with a minus bar, plus a vertical bar for plus.
void DrawButtonPicture(TBitmap& bm, bool plus, TVTButtonStyle style, TVTButtonFillMode fill, TColor back,
                       TColor lineColor, TColor fontColor) {
  constexpr int size = 9;
  bm.SetSize(size, size);
  TCanvas& c = bm.Canvas();
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(clFuchsia);
  c.FillRect(TRect{0, 0, size, size});
  bm.SetTransparentColor(clFuchsia);
  bm.SetTransparent(true);
  if (style == bsTriangle) {
    c.Brush().SetColor(clBlack);
    c.Pen().SetColor(clBlack);
    // The plus triangle points right and the minus triangle points down.
    if (plus)
      c.Polygon({{2, 0}, {6, 4}, {2, 8}});
    else
      c.Polygon({{0, 2}, {8, 2}, {4, 6}});
    return;
  }
  // Fill modes other than fmTransparent paint over the fuchsia, so the box is opaque.
  if (fill != fmTransparent) {
    c.Brush().SetColor(fill == fmWindowColor ? clWindow : back);
    c.FillRect(TRect{0, 0, size, size});
  }
  c.Brush().SetStyle(bsClear);
  c.Pen().SetColor(lineColor);
  c.Rectangle(0, 0, size, size);
  c.Pen().SetColor(fontColor);
  c.MoveTo(2, size / 2);
  c.LineTo(size - 2, size / 2);
  if (plus) {
    c.MoveTo(size / 2, 2);
    c.LineTo(size / 2, size - 2);
  }
}
} // namespace

void TBaseNodeTree::RebuildBitmaps(bool NeedButtons, bool NeedLines) {
  if (NeedButtons) {
    // With a handler, all six bitmaps are cleared to fuchsia at 9×9 and handed over. The pending
    // look is dropped so DrawButtonBitmaps will not overwrite the handler's pictures.
    if (OnPrepareButtonBitmaps) {
      FPendingButtons.reset();
      TSize size{9, 9};
      for (TBitmap* bm :
           {&FPlusBM, &FHotPlusBM, &FSelectedHotPlusBM, &FMinusBM, &FHotMinusBM, &FSelectedHotMinusBM}) {
        bm->SetSize(size.cx, size.cy);
        bm->Canvas().Brush().SetColor(clFuchsia);
        bm->Canvas().FillRect(TRect{0, 0, size.cx, size.cy});
      }
      OnPrepareButtonBitmaps(this, &FPlusBM, &FHotPlusBM, &FSelectedHotPlusBM, &FMinusBM, &FHotMinusBM,
                             &FSelectedHotMinusBM, size);
    } else {
      // Without a handler only the look is recorded; DrawButtonBitmaps paints the pictures when
      // they are next needed.
      FPendingButtons = TButtonLook{FButtonStyle, FButtonFillMode, FColors->BackGroundColor(),
                                    FColors->TreeLineColor(), FColors->NodeFontColor()};
    }
  }
  if (NeedLines) {
    FLinePattern = FLineStyle == lsSolid ? SolidPattern : DottedPattern;
    if (FLineStyle == lsCustomStyle) {
      void* bits = FLinePattern.data();
      // The handler gets a pointer to the current pattern. Only a different pointer makes the code
      // copy 8 rows from it.
      DoGetLineStyle(bits);
      if (bits && bits != FLinePattern.data()) {
        // The handler hands 8 rows of 16 bits; the low byte of each row is the pattern.
        const auto* rows = static_cast<const std::uint16_t*>(bits);
        for (int i = 0; i < 8; ++i)
          FLinePattern[i] = static_cast<std::uint8_t>(rows[i] & 0xFF);
      }
    }
  }
}

// Resetting first makes later calls do nothing until RebuildBitmaps records a new look. The hot
// and selected-hot variants are copies of the plain pictures.
void TBaseNodeTree::DrawButtonBitmaps() const {
  if (!FPendingButtons) return;
  const TButtonLook look = *FPendingButtons;
  FPendingButtons.reset();
  DrawButtonPicture(FMinusBM, false, look.Style, look.Fill, look.Back, look.Line, look.Font);
  DrawButtonPicture(FPlusBM, true, look.Style, look.Fill, look.Back, look.Line, look.Font);
  FHotMinusBM = FMinusBM;
  FSelectedHotMinusBM = FMinusBM;
  FHotPlusBM = FPlusBM;
  FSelectedHotPlusBM = FPlusBM;
}

void TBaseNodeTree::CMColorChanged(TMessage& Message) {
  TCustomControl::CMColorChanged(Message);
  // The button pictures use the background colour, so they are rebuilt with it.
  RebuildBitmaps(true, false);
  HeaderParentChanged();
}

void TBaseNodeTree::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  // The button pictures use the node font colour, so they are rebuilt after the default height is
  // rescaled.
  ScaleDefaultNodeHeight();
  RebuildBitmaps(true, false);
  HeaderParentChanged();
}

void TBaseNodeTree::SetLineStyle(TVTLineStyle value) {
  if (FLineStyle == value) return;
  FLineStyle = value;
  RebuildBitmaps(false, true);
  InvalidateTree();
}

void TBaseNodeTree::SetButtonStyle(TVTButtonStyle value) {
  if (FButtonStyle == value) return;
  FButtonStyle = value;
  RebuildBitmaps(true, false);
  InvalidateTree();
}

void TBaseNodeTree::SetButtonFillMode(TVTButtonFillMode value) {
  if (FButtonFillMode == value) return;
  FButtonFillMode = value;
  RebuildBitmaps(true, false);
  InvalidateTree();
}

// Fills one entry per indent level, including the root level under toShowRoot, and returns how
// many ancestors are selected.
int TBaseNodeTree::ComputeLineImage(PVNode Node, TLineImage& LineImage) {
  int levels = Has(toShowRoot) ? 1 : 0;
  int selected = 0;
  for (PVNode p = Node->Parent; p != FRoot; p = p->Parent) {
    ++levels;
    if (p->States.Has(vsSelected)) ++selected;
  }
  // Every entry starts as ltNone, so with hidden lines the indent keeps its length but stays
  // blank.
  LineImage.assign(levels, ltNone);
  if (!Has(toShowTreeLines) || (Has(toHideTreeLinesIfThemed) && TreeStates().Has(tsUseThemes)))
    return selected;
  auto hasNext = [this](PVNode n) { return GetNextVisibleSiblingNoInit(n) != nullptr; };
  auto hasPrevious = [this](PVNode n) { return GetPreviousVisibleSiblingNoInit(n) != nullptr; };
  const bool topLevel = Node->Parent == FRoot;
  // No levels occur only for a top-level node without toShowRoot.
  if (levels == 0) return selected;
  // With children above, a node's own line joins its previous sibling, and an ancestor draws a
  // vertical line only if it has a previous sibling.
  if (Has(toChildrenAbove)) {
    std::uint8_t own;
    if (!hasPrevious(Node))
      own = !topLevel || hasNext(Node) ? ltBottomRight : ltRight;
    else
      own = topLevel && !hasNext(Node) ? ltTopRight : ltTopDownRight;
    LineImage[levels - 1] = own;
    int i = levels - 2;
    for (PVNode p = Node->Parent; p != FRoot && i >= 0; p = p->Parent, --i)
      LineImage[i] = hasPrevious(p) ? ltTopDown : ltNone;
    return selected;
  }
  int i = levels - 1;
  if (!topLevel) {
    // The node's own cell is the last entry. Each ancestor below the top level continues downward
    // only if a next sibling follows it.
    LineImage[i--] = hasNext(Node) ? ltTopDownRight : ltTopRight;
    for (PVNode p = Node->Parent; p->Parent != FRoot; p = p->Parent)
      LineImage[i--] = hasNext(p) ? ltTopDown : ltNone;
  }
  if (Has(toShowRoot)) {
    PVNode top = Node;
    while (top->Parent != FRoot)
      top = top->Parent;
    if (topLevel) {
      const bool first = !hasPrevious(Node), last = !hasNext(Node);
      // A top-level node that is both first and last gets only ltRight; a first gets
      // ltBottomRight, a last gets ltTopRight, and any other ltTopDownRight.
      LineImage[0] = first && last ? ltRight : first ? ltBottomRight : last ? ltTopRight : ltTopDownRight;
    } else {
      LineImage[0] = hasNext(top) ? ltTopDown : ltNone;
    }
  }
  return selected;
}

void TBaseNodeTree::ComputeNodeVAlign(bool ShowImages, bool ShowStateImages, PVNode Node, int& VAlign,
                                      int& ButtonY) {
  // The button pictures are drawn first, because FPlusBM's height is read below.
  DrawButtonBitmaps();
  const int height = static_cast<int>(Node->NodeHeight);
  if (FNodeAlignment == naFromBottom)
    VAlign = height - Node->Align;
  else if (FNodeAlignment == naFromTop)
    VAlign = Node->Align;
  else {
    int base = -1;
    // ShowStateImages without ShowImages reads FStateImages' height, so it must be set in that
    // case.
    if (ShowImages || ShowStateImages)
      base = ShowImages ? NormalImageSize().cy : FStateImages->Height();
    else if (Has(toShowButtons))
      base = FPlusBM.Height();
    if (base >= 0)
      VAlign = MulDiv(height - base, Node->Align, 100) + base / 2;
    else
      VAlign = MulDiv(height, Node->Align, 100);
  }
  // Example: VAlign 10 and a 9 px button give 10 − 4 − 1 = 5, so an odd height moves the button up
  // one pixel.
  ButtonY = VAlign - FPlusBM.Height() / 2 - FPlusBM.Height() % 2;
}

namespace {
// Fills r (logical coordinates) with the pattern: 0 bits in `line`, 1 bits in `back`. The pattern
// is anchored at the brush origin so it runs on across rows and scroll positions.
void FillPattern(TVTPaintInfo& info, const std::array<std::uint8_t, 8>& pattern, TRect r, TColor line,
                 TColor back) {
  TCanvas& c = *info.Canvas;
  const TPoint org = c.WindowOrg();
  const TColor lineRgb = ColorToRGB(line), backRgb = ColorToRGB(back);
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) {
      const int dx = x - org.X - info.BrushOrigin.X, dy = y - org.Y - info.BrushOrigin.Y;
      // Each byte is one row of eight pixels, with the left pixel in the high bit. Example: dx 9
      // reads bit 7 − 1 = 6 of row dy & 7.
      const bool bit = (pattern[dy & 7] >> (7 - (dx & 7))) & 1;
      c.SetPixels(x, y, bit ? backRgb : lineRgb);
    }
}
} // namespace

void TBaseNodeTree::PaintHorzDottedLine(TVTPaintInfo& PaintInfo, int Left, int Right, int Top) {
  // The line is one pixel high and includes both ends, in either order; the font colour is the
  // line colour.
  FillPattern(PaintInfo, FLinePattern, TRect{std::min(Left, Right), Top, std::max(Left, Right) + 1, Top + 1},
              PaintInfo.Canvas->Font().Color(), FColors->BackGroundColor());
}

void TBaseNodeTree::PaintVertDottedLine(TVTPaintInfo& PaintInfo, int Top, int Bottom, int Left,
                                        bool UseSelectedBkColor) {
  // A vertical line over a selected row uses the selection colour as its background, focused or
  // unfocused.
  const TColor back = !UseSelectedBkColor ? FColors->BackGroundColor()
                      : PaintsFocused()   ? FColors->FocusedSelectionColor()
                                          : FColors->UnfocusedSelectionColor();
  FillPattern(PaintInfo, FLinePattern,
              TRect{Left, std::min(Top, Bottom), Left + 1, std::max(Top, Bottom) + 1},
              PaintInfo.Canvas->Font().Color(), back);
}

void TBaseNodeTree::PaintLineImageCell(TVTPaintInfo& PaintInfo, int X, int Y, int H, int VAlign,
                                       TVTLineType Style, bool Reverse) {
  // Example: FIndent 17 gives half 8 and FIndent 18 gives 9; mid is where the vertical line runs.
  const int half = RoundHalfEven(static_cast<int>(FIndent) / 2.0);
  // Reversed cells draw their horizontal arm back to X instead of forward.
  const int end = Reverse ? X : X + static_cast<int>(FIndent);
  const int mid = X + half;
  switch (Style) {
  case ltNone:
    break;
  case ltBottomRight:
    PaintVertDottedLine(PaintInfo, Y + VAlign, Y + H, mid);
    PaintHorzDottedLine(PaintInfo, mid, end, Y + VAlign);
    break;
  case ltTopDown:
    PaintVertDottedLine(PaintInfo, Y, Y + H, mid);
    break;
  case ltTopDownRight:
    PaintVertDottedLine(PaintInfo, Y, Y + H, mid);
    PaintHorzDottedLine(PaintInfo, mid, end, Y + VAlign);
    break;
  case ltRight:
    PaintHorzDottedLine(PaintInfo, mid, end, Y + VAlign);
    break;
  case ltTopRight:
    PaintVertDottedLine(PaintInfo, Y, Y + VAlign, mid);
    PaintHorzDottedLine(PaintInfo, mid, end, Y + VAlign);
    break;
  case ltLeft:
  case ltLeftBottom: {
    // Band edges are drawn at the cell's outer side, which is the right side when reversed.
    // ltLeftBottom also closes the band with a line along its bottom.
    const int x = Reverse ? X + static_cast<int>(FIndent) : X;
    PaintVertDottedLine(PaintInfo, Y, Y + H, x);
    if (Style == ltLeftBottom) PaintHorzDottedLine(PaintInfo, X, X + static_cast<int>(FIndent), Y + H);
    break;
  }
  }
}

void TBaseNodeTree::PaintNodeLines(TVTPaintInfo& PaintInfo, int VAlignment, int IndentSize,
                                   const TLineImage& LineImage) {
  const bool reverse = PaintInfo.BidiMode != bdLeftToRight;
  // Cells are painted one FIndent apart, from the left, or from the right in right-to-left mode.
  int x = reverse ? PaintInfo.CellRect.Right - static_cast<int>(FIndent) : PaintInfo.CellRect.Left;
  const int step = reverse ? -static_cast<int>(FIndent) : static_cast<int>(FIndent);
  PVNode node = PaintInfo.Node;
  int height = static_cast<int>(node->NodeHeight);
  TLineImage image = LineImage;
  if (FLineMode == lmBands) {
    // Bands are drawn only when grid lines are painted, and they use the grid line colour and stop
    // one pixel higher.
    if (!PaintInfo.PaintOptions.Has(poGridLines)) return;
    // Bands: each level's left edge closes the band of its parent; the innermost band is open below
    // while the node's own children follow.
    const bool childrenFollow =
        node->States.Has(vsExpanded) && !node->States.Has(vsAllChildrenHidden) && node->ChildCount > 0;
    for (int i = IndentSize - 1; i >= 0; --i) {
      const std::size_t k = static_cast<std::size_t>(i);
      std::uint8_t band = ltLeft;
      if (!childrenFollow) {
        const std::uint8_t entry = LineImage[k];
        // The loop runs from the inner levels outward, so image[k + 1] is already converted. A
        // level without a line of its own follows an inner neighbour that ends there, and other
        // levels close with ltLeftBottom.
        if (entry == ltNone || entry == ltTopDown) {
          // A level whose inner neighbour ends there ends with it.
          if (k + 1 < LineImage.size() && (LineImage[k + 1] == ltNone || LineImage[k + 1] == ltTopRight))
            band = image[k + 1];
        } else {
          band = ltLeftBottom;
        }
      }
      image[k] = band;
    }
    PaintInfo.Canvas->Font().SetColor(FColors->GridLineColor());
    --height;
  } else {
    PaintInfo.Canvas->Font().SetColor(FColors->TreeLineColor());
  }
  for (int i = 0; i < IndentSize; ++i) {
    // Without toShowRoot the level passed to the handler counts from 1.
    DoBeforeDrawLineImage(node, i + (Has(toShowRoot) ? 0 : 1), x);
    PaintLineImageCell(PaintInfo, x, PaintInfo.CellRect.Top, height, VAlignment - 1,
                       static_cast<TVTLineType>(image[static_cast<std::size_t>(i)]), reverse);
    x += step;
  }
}

void TBaseNodeTree::PaintExpandButton(TCanvas& Canvas, PVNode Node, const TRect& R, int ButtonX,
                                      int ButtonY) {
  DrawButtonBitmaps();
  const bool hot = Node == FCurrentHotNode && FHotNodeButtonHit;
  const bool rtl = FBiDiMode != bdLeftToRight;
  // Example: in right-to-left mode, R.Right 300, ButtonX 5 and a 9 px button give x 286.
  const int x = rtl ? R.Right - ButtonX - FPlusBM.Width() : R.Left + ButtonX;
  const bool selected = Node->States.Has(vsSelected);
  const TBitmap* bm;
  if (Node->States.Has(vsExpanded))
    bm = hot && selected ? &FSelectedHotMinusBM : hot ? &FHotMinusBM : &FMinusBM;
  else
    bm = hot && selected ? &FSelectedHotPlusBM : hot ? &FHotPlusBM : &FPlusBM;
  Canvas.Draw(x, R.Top + ButtonY, *bm);
}

// Nothing is drawn when the slot has no list; the third argument is ignored.
void TBaseNodeTree::PaintCheckBox(TCanvas& Canvas, const TVTImageSlot& Slot, bool) {
  if (Slot.ImageList) Slot.ImageList->Draw(Canvas, Slot.X, Slot.Y, Slot.Index);
}

void TBaseNodeTree::QueryImage(TVTPaintInfo& PaintInfo, TVTImageKind Kind, TVTImageSlotKind SlotKind,
                               TImageList* DefaultImages) {
  TVTImageSlot& slot = PaintInfo.ImageInfo[SlotKind];
  slot.Index = -1;
  slot.Ghosted = false;
  slot.ImageList = DoGetImageIndex(PaintInfo.Node, Kind, PaintInfo.Column, slot.Ghosted, slot.Index);
  // A slot keeps the handler's list, or else the default list. With no list at all the index is
  // −1, so nothing is drawn.
  if (!slot.ImageList) slot.ImageList = DefaultImages;
  if (!slot.ImageList) slot.Index = -1;
}

void TBaseNodeTree::PlaceImage(int ImageWidth, int ImageHeight, int VAlign, TRect& R, TVTImageSlot& Slot) {
  // Example: R.Top 40, VAlign 10 and an image 16 high give Y 42. R then moves past the image plus
  // a 2 px gap.
  Slot.X = R.Left - 1;
  R.Left += ImageWidth + 2;
  Slot.Y = R.Top + VAlign - ImageHeight / 2;
}

void TBaseNodeTree::PaintNodeImage(TVTPaintInfo& PaintInfo, TVTImageSlotKind SlotKind, bool DoOverlay) {
  TVTImageSlot& slot = PaintInfo.ImageInfo[SlotKind];
  PVNode node = PaintInfo.Node;
  const bool cutNode = node->States.Has(vsCutOrCopy) && TreeStates().Has(tsCutPending);
  const bool paintFocused = Focused() || Has(toGhostedIfUnfocused);
  TVTImageSlot& overlay = PaintInfo.ImageInfo[imgOverlay];
  overlay = TVTImageSlot{};
  if (DoOverlay) {
    QueryImage(PaintInfo, ikOverlay, imgOverlay, FImages);
    // An overlay equal to the main image is dropped, so the same picture is not drawn twice.
    if (overlay.Index == slot.Index && overlay.ImageList == slot.ImageList) overlay.Index = -1;
    overlay.X = slot.X;
    overlay.Y = slot.Y;
  }
  const bool enabled = !node->States.Has(vsDisabled) && Enabled();
  const bool selected = node->States.Has(vsSelected);
  // Ghosted images (cut nodes, the Ghosted answer, selected images without a full-row selection)
  // are blended half with the tree's colour, or with the selection's for a selected node.
  const bool blend =
      paintFocused && Has(toUseBlendedImages) &&
      (slot.Ghosted || (selected && !Has(toFullRowSelect) && !Has(toGridExtensions)) || cutNode);
  const TColor blendColor = selected && !slot.Ghosted ? clDefault : Color();
  // The slot's list must be set. Its blend colour is saved and restored around the draw, so other
  // users of the list are unaffected.
  const TColor kept = slot.ImageList->BlendColor();
  slot.ImageList->SetBlendColor(blendColor);
  DrawListImage(*slot.ImageList, slot.Index, *PaintInfo.Canvas, slot.X, slot.Y, blend ? dsSelected : dsNormal,
                enabled);
  slot.ImageList->SetBlendColor(kept);
  if (overlay.Index >= 0 && overlay.ImageList)
    DrawListImage(*overlay.ImageList, overlay.Index, *PaintInfo.Canvas, overlay.X, overlay.Y, dsNormal,
                  enabled);
}
