// The header's properties and their rules: height within its bounds and the fixed-area
// percentages, the main and sort columns, options, font, and the header's place above the nodes.
#include "tree/VTHeader.h"

#include "platform/ui/Graphics.h"
#include "tree/NodeTrees.h"

#include <algorithm>
#include <cstdint>

TVTHeader::TVTHeader(TBaseNodeTree* AOwner)
    : FOwner(AOwner), FColumns(new TNodeTreeColumns(this)),
      FFixedAreaConstraints(new TVTFixedAreaConstraints(this)) {
  // The font and constraint objects report their changes through these handlers. A font change may
  // grow the header to fit its text, and a constraint change applies the percentage limits on
  // height and fixed-column width again.
  FFont.OnChange = [this] { HeaderFontChanged(); };
  FFixedAreaConstraints->OnChange = [this](TObject*) { ConstraintsChanged(); };
}

TVTHeader::~TVTHeader() {
  // The handlers capture this header, so they are cleared before the columns go; later changes to
  // the font or constraints no longer reach it.
  FFont.OnChange = nullptr;
  FFixedAreaConstraints->OnChange = nullptr;
  FColumns->Clear();
}

TColumnIndex TVTHeader::MainColumn() const {
  // FMainColumn keeps its last value when the columns are emptied, and the getter hides it then.
  return FColumns->Count() == 0 ? NoColumn : FMainColumn;
}

void TVTHeader::SetMainColumn(TColumnIndex Value) {
  // The value is clamped to the existing columns: with 5 columns, 9 becomes 4 and -3 becomes 0;
  // with no columns the result is -1.
  Value = std::min(std::max(Value, 0), FColumns->Count() - 1);
  if (Value == FMainColumn) return;
  FMainColumn = Value;
  FOwner->MainColumnSwitched();
  // Without toExtendedFocus the focused column is tied to the main column, so it moves along.
  if (!FOwner->Has(toExtendedFocus)) FOwner->FFocusedColumn = Value;
  FOwner->Invalidate();
}

TColumnIndex TVTHeader::SortColumn() const {
  return FOwner->SortColumn();
}

void TVTHeader::SetSortColumn(TColumnIndex Value) {
  ApplySortColumn(Value);
}

void TVTHeader::ApplySortColumn(TColumnIndex Value) {
  // The sort column may be NoColumn but not beyond the last column. The old and new columns are
  // repainted so their sort glyphs change. The sort runs even when the column is unchanged, but it
  // is held back while the tree is inside an update.
  Value = std::min(std::max(Value, NoColumn), FColumns->Count() - 1);
  if (Value != FOwner->SortColumn()) {
    FColumns->InvalidateColumn(FOwner->SortColumn());
    FOwner->SetSortColumn(Value);
    FColumns->InvalidateColumn(Value);
  }
  if ((FOwner->Has(toAutoSort) || Has(hoHeaderClickAutoSort)) && FOwner->UpdateCount() == 0)
    FOwner->SortTree(FOwner->SortColumn(), FOwner->SortDirection(), false);
}

TSortDirection TVTHeader::SortDirection() const {
  return FOwner->SortDirection();
}

void TVTHeader::SetSortDirection(TSortDirection Value) {
  // This follows the same auto-sort rule as ApplySortColumn, but an unchanged direction returns
  // before anything is repainted or sorted.
  if (Value == FOwner->SortDirection()) return;
  FOwner->SetSortDirection(Value);
  Invalidate(nullptr);
  if ((FOwner->Has(toAutoSort) || Has(hoHeaderClickAutoSort)) && FOwner->UpdateCount() == 0)
    FOwner->SortTree(FOwner->SortColumn(), FOwner->SortDirection(), false);
}

void TVTHeader::SetHeight(int Value) {
  // The tree's client area lies below the header: the total is what both share.
  const std::int64_t total = std::int64_t(FOwner->ClientHeight()) + FHeight;
  const TVTFixedAreaConstraints& c = *FFixedAreaConstraints;
  // The percentages refer to header plus client height. With client 381 and header 19 the total is
  // 400, so max 10% gives 40 px and min 5% gives 20 px. The percentage bounds are applied last, so
  // they win over MinHeight and MaxHeight: a request of 100 becomes 40 and a request of 15 becomes
  // 20.
  const int maxPx = static_cast<int>(total * c.FMaxHeightPercent / 100);
  const int minPx = static_cast<int>(total * c.FMinHeightPercent / 100);
  const int lower = c.FMaxHeightPercent > 0 ? std::min(maxPx, FMinHeight) : FMinHeight;
  const int upper = c.FMinHeightPercent > 0 ? std::max(minPx, FMaxHeight) : FMaxHeight;
  int h = std::min(std::max(Value, lower), upper);
  if (c.FMinHeightPercent > 0) h = std::max(h, minPx);
  if (c.FMaxHeightPercent > 0) h = std::min(h, maxPx);
  if (h == FHeight) return;
  FHeight = h;
  // While scaling, ApplyFixedAreaConstraints refreshes the frame itself after this call, so the
  // refresh is not done twice.
  if (!FStates.Has(hsScaling)) RefreshHeaderFrame();
  FOwner->Invalidate();
}

void TVTHeader::SetMinHeight(int Value) {
  // The minimum stays within 0..MaxHeight and the maximum never drops below the minimum. Both
  // setters run SetHeight again, so the current height is pulled into the new range.
  FMinHeight = std::min(std::max(Value, 0), FMaxHeight);
  SetHeight(FHeight);
}

void TVTHeader::SetMaxHeight(int Value) {
  FMaxHeight = std::max(Value, FMinHeight);
  SetHeight(FHeight);
}

void TVTHeader::SetDefaultHeight(int Value) {
  Value = std::min(std::max(Value, FMinHeight), FMaxHeight);
  // A header still at its old default height follows the new default; any other height is kept.
  if (FHeight == FDefaultHeight) SetHeight(Value);
  FDefaultHeight = Value;
}

void TVTHeader::SetFont(const TFont& Value) {
  FFont.Assign(Value);
  // An explicit font ends the link to the tree's font. Turning ParentFont back on copies the
  // tree's font at once.
  FParentFont = false;
}

void TVTHeader::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParentFont) FFont.Assign(FOwner->Font());
}

void TVTHeader::SetOptions(TVTHeaderOptions Value) {
  // Bits beyond the 18 defined options are dropped. added and removed are set differences, so each
  // reaction below runs only for an option that actually changed.
  Value = TVTHeaderOptions::FromBits(Value.Bits() & HeaderOptionBits);
  if (Value == FOptions) return;
  const TVTHeaderOptions added = Value - FOptions, removed = FOptions - Value;
  FOptions = Value;
  if ((added.Has(hoAutoResize) || removed.Has(hoAutoResize)) && FColumns->Count() > 0) {
    FColumns->FitAutoSizeColumn(false);
    FOwner->UpdateHorizontalScrollBar(false);
    if (added.Has(hoAutoResize)) FOwner->Invalidate();
  }
  // Showing or hiding the header changes the frame the tree reserves for it.
  if (added.Has(hoVisible) || removed.Has(hoVisible)) RefreshHeaderFrame();
  Invalidate(nullptr);
  FOwner->Invalidate();
}

void TVTHeader::SetStyle(TVTHeaderStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate(nullptr);
}

void TVTHeader::SetBackground(TColor Value) {
  if (FBackgroundColor == Value) return;
  FBackgroundColor = Value;
  Invalidate(nullptr);
}

void TVTHeader::SetAutoSizeIndex(TColumnIndex Value) {
  if (FAutoSizeIndex == Value) return;
  FAutoSizeIndex = Value;
  // Re-fitting happens only while automatic resizing is on.
  if (Has(hoAutoResize)) FColumns->FitAutoSizeColumn(false);
}

void TVTHeader::SetImages(TImageList* Value) {
  if (FImages == Value) return;
  FImages = Value;
  FOwner->RelinkImageLists();
  Invalidate(nullptr);
}

bool TVTHeader::AllowFocus(TColumnIndex ColumnIndex) const {
  return FColumns->IsValidColumn(ColumnIndex) && FColumns->Items(ColumnIndex)->Has(coAllowFocus);
}

void TVTHeader::HeaderFontChanged() {
  // With toAutoChangeScale the header grows to fit the font but never shrinks. Text height 13 and
  // a largest column spacing of 4 give 13 + 4 + 2 = 19. The 1×1 bitmap only serves as a canvas to
  // measure on.
  if (FOwner->Has(toAutoChangeScale)) {
    int spacing = 0;
    for (int i = 0; i < FColumns->Count(); ++i)
      spacing = std::max(spacing, FColumns->Items(i)->Spacing());
    TBitmap measure(1, 1);
    measure.Canvas().Font() = FFont;
    const int textHeight = measure.Canvas().TextHeight("Q");
    SetHeight(std::max(FHeight, textHeight + spacing + spacing / 2));
  }
  Invalidate(nullptr);
}

void TVTHeader::ConstraintsChanged() {
  ApplyFixedAreaConstraints();
}

void TVTHeader::ApplyFixedAreaConstraints() {
  // This is skipped while the tree is destroyed or the header is loading. hsScaling is set for the
  // whole run, and it is cleared together with hsNeedScaling on both the normal and the exception
  // path.
  if (FOwner->Destroying() || FStates.Has(hsLoading)) return;
  FStates.Include(hsScaling);
  try {
    SetHeight(FHeight);
    RefreshHeaderFrame();
    // Settled here: the width step runs whenever a percentage is set, since the width
    // percentages are what it enforces.
    const TVTFixedAreaConstraints& c = *FFixedAreaConstraints;
    if (c.FMinHeightPercent || c.FMaxHeightPercent || c.FMinWidthPercent || c.FMaxWidthPercent) {
      for (int i = 0; i < FColumns->Count(); ++i) {
        TNodeTreeColumn* column = FColumns->Items(i);
        // Visible fixed columns are first raised to their minimum width, so the total measured
        // next reflects them.
        if (column->IsVisibleFixed() && column->FWidth < column->FMinWidth)
          column->FWidth = column->FMinWidth;
      }
      const int fw = FColumns->GetVisibleFixedWidth();
      const int cw = FOwner->ClientWidth();
      const TVTColumnOptions fixed{coVisible, coFixed};
      // The fixed area is pulled back into its share of the client width. With client width 500
      // and max 20%, the limit is 100, so a fixed width of 130 passes -30 to ResizeColumns over
      // the visible fixed columns. With min 10% and fixed width 30, +20 is passed.
      if (c.FMaxWidthPercent > 0 && fw > cw * c.FMaxWidthPercent / 100)
        ResizeColumns(cw * c.FMaxWidthPercent / 100 - fw, 0, FColumns->Count() - 1, fixed);
      else if (c.FMinWidthPercent > 0 && fw < cw * c.FMinWidthPercent / 100)
        ResizeColumns(cw * c.FMinWidthPercent / 100 - fw, 0, FColumns->Count() - 1, fixed);
      // Column lefts are recomputed after the widths changed.
      FColumns->RecalcColumnLefts(false);
    }
  } catch (...) {
    FStates.Exclude(hsScaling);
    FStates.Exclude(hsNeedScaling);
    throw;
  }
  FStates.Exclude(hsScaling);
  FStates.Exclude(hsNeedScaling);
}

void TVTHeader::RefreshHeaderFrame() {
  FOwner->HeaderFrameChanged();
}

void TVTHeader::ScaleHeader(int M, int D) {
  // A zero divisor leaves everything unscaled.
  if (D == 0) return;
  auto mulDiv = [M, D](int v) {
    // This rounds half away from zero: 19 × 3 / 2 = 28.5 gives 29, and -19 gives -29. The product
    // is formed in 64 bits.
    return static_cast<int>((static_cast<long long>(v) * M + (D / 2) * (v < 0 ? -1 : 1)) / D);
  };
  SetHeight(mulDiv(FHeight));
  // A parent font is left alone, since it follows the tree's font.
  if (!FParentFont) FFont.SetHeight(mulDiv(FFont.Height()));
  for (int i = 0; i < FColumns->Count(); ++i) {
    TNodeTreeColumn* column = FColumns->Items(i);
    column->SetWidth(mulDiv(column->Width()));
  }
}

void TVTHeader::ClampMainColumn() {
  // The upper bound is applied last, so with no columns the result is -1.
  if (FMainColumn < 0) FMainColumn = 0;
  if (FMainColumn > FColumns->Count() - 1) FMainColumn = FColumns->Count() - 1;
}

TRect TVTHeader::HeaderRect() const {
  // A hidden header has a rectangle of zero height.
  return TRect{0, 0, FOwner->WindowClientWidth(), Has(hoVisible) ? FHeight : 0};
}

bool TVTHeader::InHeader(TPoint P) const {
  if (!Has(hoVisible)) return false;
  // In client coordinates the header sits above the node area: with height 19, y runs from -19 to
  // -1.
  return P.X >= 0 && P.X < FOwner->WindowClientWidth() && P.Y >= -FHeight && P.Y < 0;
}

bool TVTHeader::InHeaderSplitterArea(TPoint P) const {
  // The band spans y from -2 to 1, two pixels on each side of the header's bottom edge at y = 0,
  // and it exists only while the header is visible.
  if (P.Y < -2 || P.Y > 2 || !Has(hoVisible)) return false;
  // The header rectangle grown 2 pixels downwards, in client coordinates.
  return P.X >= 0 && P.X < FOwner->WindowClientWidth() && P.Y >= -FHeight && P.Y < 2;
}

void TVTHeader::Invalidate(const TNodeTreeColumn* Column, bool ExpandToBorder) const {
  // Nothing is repainted for a hidden header or during destruction.
  if (!Has(hoVisible) || FOwner->Destroying()) return;
  TRect r = HeaderRect();
  if (Column) {
    r = Column->GetRect();
    // Scrolled columns are shifted by the horizontal scroll offset; fixed columns stay where they
    // are.
    if (!Column->Has(coFixed)) {
      r.Left -= FOwner->EffectiveOffsetX();
      r.Right -= FOwner->EffectiveOffsetX();
    }
    if (ExpandToBorder) {
      // ExpandToBorder extends the rectangle to the window edge: both sides with full repaint on
      // resize, the left side in right-to-left mode, and the right side otherwise.
      if (Has(hoFullRepaintOnResize)) {
        r.Left = 0;
        r.Right = FOwner->WindowClientWidth();
      } else if (FOwner->BiDiMode() == bdRightToLeft) {
        r.Left = 0;
      } else {
        r.Right = FOwner->WindowClientWidth();
      }
    }
  }
  FOwner->InvalidateHeaderRect(r);
}

void TVTHeader::Assign(const TPersistent* Source) {
  // Any other source goes to the base class's Assign.
  const auto* source = dynamic_cast<const TVTHeader*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  SetAutoSizeIndex(source->FAutoSizeIndex);
  SetBackground(source->FBackgroundColor);
  // Columns are assigned before the main and sort columns, because those setters clamp against the
  // column count. ParentFont comes after the font because SetFont clears it. The constraints are
  // applied once at the end.
  SetColumns(*source->FColumns);
  SetFont(source->FFont);
  FFixedAreaConstraints->Assign(source->FFixedAreaConstraints.get());
  SetHeight(source->FHeight);
  SetImages(source->FImages);
  SetMainColumn(source->MainColumn());
  SetOptions(source->FOptions);
  SetParentFont(source->FParentFont);
  FPopupMenu = source->FPopupMenu;
  SetSortColumn(source->SortColumn());
  SetSortDirection(source->SortDirection());
  SetStyle(source->FStyle);
  ApplyFixedAreaConstraints();
}

void TVTHeader::RestoreColumns() {
  // The loop walks display positions from last to first and restores the last width of each
  // visible, resizable column.
  const auto& map = FColumns->FPositionToIndex;
  for (auto it = map.rbegin(); it != map.rend(); ++it) {
    TNodeTreeColumn* column = FColumns->Items(*it);
    if (column->Has(coVisible) && column->Has(coResizable)) column->RestoreLastWidth();
  }
}
