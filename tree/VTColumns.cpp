// Columns and their collection: width rules, options, the position map and the notifications that
// keep the header and the tree in step.
#include "tree/VTColumns.h"

#include "platform/ui/Graphics.h"
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"
#include "tree/VTHeaderPopup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {
// Sums of widths are taken in 64 bits and kept within an int, however many wide columns there are.
int Saturated(std::int64_t v) {
  // Values are clamped to half the int range, so two saturated values can still be added in int
  // without overflow.
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN / 2, INT_MAX / 2));
}
} // namespace

// ------------------------------------------------------------------------------------------ column

TNodeTreeColumn::TNodeTreeColumn(TCollection* Collection) : TCollectionItem(Collection) {
  if (auto* columns = Owner()) {
    // The new column starts at the collection's default width. Its position is Count() - 1, which
    // takes the collection as already counting it. It then takes the tree's reading order and
    // colour if its options ask for them.
    FWidth = columns->FDefaultWidth;
    FLastWidth = FWidth;
    FPosition = static_cast<TColumnPosition>(columns->Count() - 1);
    ParentBiDiModeChanged();
    ParentColorChanged();
  }
}

TNodeTreeColumn::~TNodeTreeColumn() = default;

TNodeTreeColumns* TNodeTreeColumn::Owner() const {
  return static_cast<TNodeTreeColumns*>(Collection());
}

TVTHeader* TNodeTreeColumn::Header() const {
  return Owner() ? Owner()->Header() : nullptr;
}

TBaseNodeTree* TNodeTreeColumn::Tree() const {
  return Owner() ? Owner()->Tree() : nullptr;
}

void TNodeTreeColumn::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  FCaptionText.clear();
  ChangedSelf();
}

int TNodeTreeColumn::Left() const {
  const TBaseNodeTree* tree = Tree();
  // Fixed columns do not scroll. Others shift by the horizontal offset: FLeft 300 with offset 120
  // gives 180.
  if (!tree || IsVisibleFixed()) return FLeft;
  return FLeft - tree->EffectiveOffsetX();
}

void TNodeTreeColumn::SetWidth(int Value) {
  TVTHeader* header = Header();
  TBaseNodeTree* tree = Tree();
  int w = Value;
  // While the header is scaling, the value is taken without any bounds.
  if (header && tree && !header->FStates.Has(hsScaling)) {
    if (!IsVisibleFixed()) {
      w = std::min(std::max(w, FMinWidth), FMaxWidth);
    } else {
      // The fixed columns are bounded as a whole.
      const TVTFixedAreaConstraints& c = *header->FFixedAreaConstraints;
      // A fixed column's width is bounded by the sums of all visible fixed columns' limits and by
      // the fixed area's percentages of the client width.
      const int cw = tree->ClientWidth();
      std::int64_t sumMax = 0, sumMin = 0;
      for (int i = 0; i < Owner()->Count(); ++i) {
        const TNodeTreeColumn* col = Owner()->Items(i);
        if (!col->IsVisibleFixed()) continue;
        sumMax += col->FMaxWidth;
        sumMin += col->FMinWidth;
      }
      const int other = Owner()->GetVisibleFixedWidth() - FWidth;
      // A client width of 1000 with a 50% maximum gives maxPx 500. With other fixed columns 200
      // wide, this column can be at most 300.
      const int maxPx = Saturated(std::int64_t(cw) * c.FMaxWidthPercent / 100);
      const int minPx = Saturated(std::int64_t(cw) * c.FMinWidthPercent / 100);
      // The sums give way to the percentages: the minimum sum may not exceed maxPx, and the
      // maximum sum is at least minPx.
      if (c.FMaxWidthPercent > 0) sumMin = std::min<std::int64_t>(sumMin, maxPx);
      if (c.FMinWidthPercent > 0) sumMax = std::max<std::int64_t>(sumMax, minPx);
      const int upper = std::min(Saturated(sumMax - other), FMaxWidth);
      const int lower = std::max(Saturated(sumMin - other), FMinWidth);
      w = std::min(std::max(w, lower), upper);
      if (c.FMinWidthPercent > 0) w = std::max(w, minPx - other);
      if (c.FMaxWidthPercent > 0) w = std::min(w, maxPx - other);
    }
  }
  if (w == FWidth) return;
  FLastWidth = FWidth;
  // FBonusPixel is kept only while the header is resizing.
  if (!header || !header->FStates.Has(hsResizing)) FBonusPixel = false;
  // The auto-size column does not store the value. FitAutoSizeColumn below sets its width from the
  // space left over.
  const bool autoSized = header && header->Has(hoAutoResize) && Index() == header->FAutoSizeIndex;
  if (!autoSized) {
    FWidth = w;
    if (Owner()) Owner()->RecalcColumnLefts(false);
  }
  // During a collection update, or without a tree, the layout is updated but nothing is notified.
  if (!Owner() || Owner()->UpdateCount() > 0 || !tree) return;
  if (header->Has(hoAutoResize)) Owner()->FitAutoSizeColumn(false);
  tree->DoColumnResize(Index());
}

void TNodeTreeColumn::SetMinWidth(int Value) {
  // The minimum is kept within 0 .. FMaxWidth, then the current width is clamped again. A minimum
  // of 50 against a maximum of 40 becomes 40.
  FMinWidth = std::min(std::max(Value, 0), FMaxWidth);
  SetWidth(FWidth);
}

void TNodeTreeColumn::SetMaxWidth(int Value) {
  // The maximum never drops below the minimum, and the current width is clamped again.
  FMaxWidth = std::max(Value, FMinWidth);
  SetWidth(FWidth);
}

void TNodeTreeColumn::SetPosition(TColumnPosition Value) {
  TNodeTreeColumns* columns = Owner();
  if (!columns) return;
  const auto count = static_cast<TColumnPosition>(columns->Count());
  // A position past the end becomes the last one.
  if (Value >= count) Value = count - 1;
  if (Value == FPosition) return;
  columns->SyncPositionMapLength();
  // A running edit is cancelled before the columns move.
  if (TBaseNodeTree* tree = Tree()) tree->CancelEditNode();
  columns->MovePositionEntry(this, Value);
  ChangedSelf();
  if (columns->UpdateCount() == 0) {
    Header()->Invalidate(this);
    if (TBaseNodeTree* tree = Tree()) tree->Invalidate();
  }
  // Fixed columns stay together: the column takes over the fixed state of a neighbour.
  const TColumnIndex neighbour = (Has(coFixed) && FPosition > 0) ? columns->ColumnFromPosition(FPosition - 1)
                                                                 : columns->ColumnFromPosition(FPosition + 1);
  if (neighbour != NoColumn) {
    TVTColumnOptions options = FOptions;
    if (columns->Items(neighbour)->Has(coFixed))
      options.Include(coFixed);
    else
      options.Exclude(coFixed);
    SetOptions(options);
  }
}

void TNodeTreeColumn::SetStyle(TNodeTreeColumnStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetBiDiMode(TBiDiMode Value) {
  if (FBiDiMode == Value) return;
  FBiDiMode = Value;
  FOptions.Exclude(coParentBidiMode);
  ChangedSelf();
  if (TBaseNodeTree* tree = Tree()) tree->Invalidate();
}

void TNodeTreeColumn::SetLayout(TVTHeaderColumnLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetMargin(int Value) {
  // Any negative margin becomes 4.
  if (Value < 0) Value = 4;
  if (FMargin == Value) return;
  FMargin = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetOptions(TVTColumnOptions Value) {
  if (Value == FOptions) return;
  // added and removed are set differences, so each side effect below runs only for options that
  // really changed.
  const TVTColumnOptions added = Value - FOptions, removed = FOptions - Value;
  FOptions = Value;
  if (added.Has(coParentBidiMode)) ParentBiDiModeChanged();
  if (added.Has(coParentColor)) ParentColorChanged();
  if (added.Has(coAutoSpring)) FSpringRest = 0;
  // Fixing or unfixing a visible column re-applies the fixed area's constraints.
  if ((added.Has(coFixed) || removed.Has(coFixed)) && FOptions.Has(coVisible) && Header())
    Header()->ApplyFixedAreaConstraints();
  ChangedSelf();
  TBaseNodeTree* tree = Tree();
  const bool visibility = added.Has(coVisible) || removed.Has(coVisible);
  if (tree && (visibility || added.Has(coParentColor)) && tree->UpdateCount() == 0) {
    tree->Invalidate();
    if (visibility) tree->UpdateHorizontalScrollBar(false);
  }
  // Hiding a column is reported to the tree, except while the header is loading.
  if (tree && removed.Has(coVisible) && !Header()->FStates.Has(hsLoading)) tree->ColumnHidden(Index());
}

void TNodeTreeColumn::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  ChangedSelf();
  if (TBaseNodeTree* tree = Tree()) tree->Invalidate();
}

TAlignment TNodeTreeColumn::CaptionAlignment() const {
  // The caption follows the cell alignment until SetCaptionAlignment switches on
  // coUseCaptionAlignment.
  return FOptions.Has(coUseCaptionAlignment) ? FCaptionAlignment : FAlignment;
}

void TNodeTreeColumn::SetCaptionAlignment(TAlignment Value) {
  // Setting the same value still turns the option on if it was off.
  if (FCaptionAlignment == Value && FOptions.Has(coUseCaptionAlignment)) return;
  FCaptionAlignment = Value;
  FOptions.Include(coUseCaptionAlignment);
  if (Header()) Header()->Invalidate(this);
}

void TNodeTreeColumn::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  FOptions.Exclude(coParentColor);
  ChangedSelf();
  if (TBaseNodeTree* tree = Tree()) tree->Invalidate();
}

void TNodeTreeColumn::SetCheckBox(bool Value) {
  if (FCheckBox == Value) return;
  FCheckBox = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetCheckType(TCheckType Value) {
  if (FCheckType == Value) return;
  FCheckType = Value;
  ChangedSelf();
}

void TNodeTreeColumn::SetCheckState(TCheckState Value) {
  if (FCheckState == Value) return;
  FCheckState = Value;
  ChangedSelf();
}

// The header rectangle is narrowed to the column's unscrolled span, with no offset applied, unlike
// Left().
TRect TNodeTreeColumn::GetRect() const {
  const TVTHeader* header = Header();
  TRect r = header ? header->HeaderRect() : TRect{};
  r.Left += FLeft;
  r.Right = r.Left + FWidth;
  return r;
}

void TNodeTreeColumn::GetUnscrolledEdges(int& ALeft, int& ARight) const {
  ALeft = FLeft;
  ARight = FLeft + FWidth;
}

void TNodeTreeColumn::ParentBiDiModeChanged() {
  TBaseNodeTree* tree = Tree();
  if (!tree || !FOptions.Has(coParentBidiMode) || FBiDiMode == tree->BiDiMode()) return;
  FBiDiMode = tree->BiDiMode();
  ChangedSelf();
}

void TNodeTreeColumn::ParentColorChanged() {
  TBaseNodeTree* tree = Tree();
  if (!tree || !FOptions.Has(coParentColor) || FColor == tree->Color()) return;
  FColor = tree->Color();
  ChangedSelf();
}

void TNodeTreeColumn::RestoreLastWidth() {
  if (Owner()) Owner()->AnimatedResize(Index(), FLastWidth);
}

std::string TNodeTreeColumn::GetDisplayName() const {
  // Captions beyond Latin-1 are named by number.
  for (std::size_t i = 0; i < FText.size();) {
    const auto c = static_cast<unsigned char>(FText[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    // Two-byte sequences starting with C2 or C3 encode U+0080 .. U+00FF.
    if ((c == 0xC2 || c == 0xC3) && i + 1 < FText.size()) {
      i += 2;
      continue;
    }
    return "Column " + std::to_string(Index());
  }
  return FText;
}

void TNodeTreeColumn::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TNodeTreeColumn*>(Source);
  if (!source) {
    TCollectionItem::Assign(Source);
    return;
  }
  // The options are emptied while the setters run, so a setter that drops coParentBidiMode or
  // coParentColor changes nothing. They are restored before SetOptions, which then applies the
  // source's options with their side effects.
  const TVTColumnOptions saved = FOptions;
  FOptions = {};
  SetBiDiMode(source->FBiDiMode);
  SetImageIndex(source->FImageIndex);
  SetLayout(source->FLayout);
  SetMargin(source->FMargin);
  SetMaxWidth(source->FMaxWidth);
  SetMinWidth(source->FMinWidth);
  SetPosition(source->FPosition);
  SetSpacing(source->FSpacing);
  SetStyle(source->FStyle);
  SetText(source->FText);
  SetHint(source->FHint);
  SetWidth(source->FWidth);
  SetAlignment(source->FAlignment);
  SetCaptionAlignment(source->CaptionAlignment());
  SetColor(source->FColor);
  FTag = source->FTag;
  FOptions = saved;
  SetOptions(source->FOptions);
  ChangedSelf();
}

bool TNodeTreeColumn::Equals(const TNodeTreeColumn& o) const {
  // Caption alignment is compared as the effective value, so an unused caption alignment counts as
  // the cell alignment.
  return FBiDiMode == o.FBiDiMode && FImageIndex == o.FImageIndex && FLayout == o.FLayout &&
         FMargin == o.FMargin && FMaxWidth == o.FMaxWidth && FMinWidth == o.FMinWidth &&
         FPosition == o.FPosition && FSpacing == o.FSpacing && FStyle == o.FStyle && FText == o.FText &&
         FHint == o.FHint && FWidth == o.FWidth && FAlignment == o.FAlignment &&
         CaptionAlignment() == o.CaptionAlignment() && FColor == o.FColor && FTag == o.FTag &&
         FOptions == o.FOptions;
}

// ------------------------------------------------------------------------------------------ columns

TNodeTreeColumns::TNodeTreeColumns(TVTHeader* AOwner)
    : TCollection(ItemClassOf<TNodeTreeColumn>(), AOwner), FHeader(AOwner), FHeaderBitmap(new TBitmap) {
  // The header bitmap uses 32 bits per pixel.
  FHeaderBitmap->SetPixelFormat(pf32bit);
}

TNodeTreeColumns::~TNodeTreeColumns() {
  // Notify ignores extractions while FClearing is set, so teardown does no index bookkeeping.
  FClearing = true;
  FColumnPopupMenu.reset();
}

TBaseNodeTree* TNodeTreeColumns::Tree() const {
  return FHeader ? FHeader->Treeview() : nullptr;
}

TNodeTreeColumn* TNodeTreeColumns::Items(TColumnIndex Index) const {
  // An index outside 0 .. Count() - 1 throws std::out_of_range.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(Index) + ")");
  return static_cast<TNodeTreeColumn*>(TCollection::Items(Index));
}

void TNodeTreeColumns::Clear() {
  // Notify skips each item's index adjustment while clearing. The flag is reset even when
  // something throws.
  FClearing = true;
  try {
    if (TBaseNodeTree* tree = Tree()) tree->CancelEditNode();
    FHoverIndex = FDownIndex = FTrackIndex = FClickIndex = NoColumn;
    FCheckBoxHit = false;
    // While loading, the auto-size, main and sort column settings are kept.
    if (!FHeader->FStates.Has(hsLoading)) {
      FHeader->FAutoSizeIndex = NoColumn;
      FHeader->FMainColumn = NoColumn;
      if (TBaseNodeTree* tree = Tree()) tree->SetSortColumn(NoColumn);
    }
    if (TBaseNodeTree* tree = Tree()) tree->FFocusedColumn = NoColumn;
    FPositionToIndex.clear();
    TCollection::Clear();
  } catch (...) {
    FClearing = false;
    throw;
  }
  FClearing = false;
}

void TNodeTreeColumns::Assign(const TPersistent* Source) {
  TCollection::Assign(Source);
  if (const auto* source = dynamic_cast<const TNodeTreeColumns*>(Source)) {
    // The source's position order is copied and the lefts are recomputed even during an update.
    FPositionToIndex = source->FPositionToIndex;
    FNeedPositionsFix = false;
    RecalcColumnLefts(true);
  }
}

bool TNodeTreeColumns::Equals(const TNodeTreeColumns& Other) const {
  if (Count() != Other.Count() || FPositionToIndex != Other.FPositionToIndex) return false;
  for (int i = 0; i < Count(); ++i)
    if (!Items(i)->Equals(*Other.Items(i))) return false;
  return true;
}

void TNodeTreeColumns::Update(TCollectionItem* Item) {
  // The map length is synced first, and a collection with columns always has a main column, 0 if
  // none was set.
  SyncPositionMapLength();
  RecalcColumnLefts(false);
  if (Count() > 0 && FHeader->FMainColumn < 0) FHeader->FMainColumn = 0;
  if (FHeader->FStates.Has(hsLoading)) return;
  if (FHeader->Has(hoAutoResize)) FitAutoSizeColumn(false);
  TBaseNodeTree* tree = Tree();
  // A change to one item repaints its header cell. A change to the whole collection also updates
  // the scroll bar and repaints the tree.
  if (Item) {
    FHeader->Invalidate(static_cast<TNodeTreeColumn*>(Item));
  } else if (tree && !tree->Destroying()) {
    tree->UpdateHorizontalScrollBar(false);
    FHeader->Invalidate(nullptr);
    tree->Invalidate();
  }
}

void TNodeTreeColumns::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  // Only a column that is leaving is handled.
  if (Action != cnExtracting || FClearing) return;
  // A column leaves: every index that names a column after it moves down by one.
  const TColumnIndex index = Item->Index();
  TBaseNodeTree* tree = Tree();
  if (tree) tree->CancelEditNode();
  RemoveFromPositionMap(index);
  // An index that names the leaving column becomes NoColumn, and later ones drop by one. With
  // column 2 leaving, sort column 4 becomes 3 and sort column 2 becomes NoColumn.
  auto adjust = [index](TColumnIndex& v) {
    if (v == index)
      v = NoColumn;
    else if (v > index)
      --v;
  };
  adjust(FHoverIndex);
  adjust(FDownIndex);
  adjust(FTrackIndex);
  adjust(FClickIndex);
  adjust(FHeader->FAutoSizeIndex);
  if (tree) {
    TColumnIndex sort = tree->SortColumn();
    adjust(sort);
    tree->SetSortColumn(sort);
    if (tree->FFocusedColumn == index) tree->FFocusedColumn = NoColumn;
  }
  TColumnIndex& main = FHeader->FMainColumn;
  // Count() still includes the leaving column, so > 1 means another column remains to be the main
  // column, and that is 0.
  if (main == index)
    main = Count() > 1 ? 0 : NoColumn;
  else if (main > index)
    --main;
}

void TNodeTreeColumns::SyncPositionMapLength() {
  const auto count = static_cast<std::size_t>(Count());
  const std::size_t old = FPositionToIndex.size();
  if (old == count) return;
  FPositionToIndex.resize(count);
  // Growing gives each new position the column with the same index.
  for (std::size_t k = old; k < count; ++k)
    FPositionToIndex[k] = static_cast<TColumnIndex>(k);
  // When shrinking, the map is truncated and any entry still at or above Count() drops by one
  // until none is left: [3,0,1,2] for 3 columns becomes [3,0,1], then [2,0,1].
  if (count < old) {
    bool again = true;
    while (again) {
      again = false;
      for (auto& entry : FPositionToIndex)
        if (entry >= Count()) {
          --entry;
          again = true;
        }
    }
  }
}

void TNodeTreeColumns::MovePositionEntry(TNodeTreeColumn* Column, TColumnPosition Target) {
  const TColumnPosition from = Column->FPosition;
  if (from == Target || from >= FPositionToIndex.size() || Target >= FPositionToIndex.size()) return;
  auto& map = FPositionToIndex;
  // The entries between the two positions shift by one. Moving position 0 to 2 in [0,1,2,3] gives
  // [1,2,0,3], and every column's FPosition is rewritten from the map.
  if (from < Target)
    std::rotate(map.begin() + from, map.begin() + from + 1, map.begin() + Target + 1);
  else
    std::rotate(map.begin() + Target, map.begin() + from, map.begin() + from + 1);
  map[Target] = Column->Index();
  for (std::size_t p = 0; p < map.size(); ++p)
    if (map[p] >= 0 && map[p] < Count()) Items(map[p])->FPosition = static_cast<TColumnPosition>(p);
}

void TNodeTreeColumns::RemoveFromPositionMap(TColumnIndex Index) {
  auto it = std::find(FPositionToIndex.begin(), FPositionToIndex.end(), Index);
  if (it != FPositionToIndex.end()) FPositionToIndex.erase(it);
  // The index is removed and the indices above it are renumbered, matching the collection after
  // the column leaves.
  for (auto& entry : FPositionToIndex)
    if (entry > Index) --entry;
}

void TNodeTreeColumns::RecalcColumnLefts(bool Force) {
  TBaseNodeTree* tree = Tree();
  // Nothing is done while the tree is being destroyed, while positions need fixing, or during an
  // update unless Force is set.
  if ((tree && tree->Destroying()) || FNeedPositionsFix || (!Force && UpdateCount() > 0)) return;
  std::int64_t sum = 0;
  for (std::size_t p = 0; p < FPositionToIndex.size(); ++p) {
    const TColumnIndex index = FPositionToIndex[p];
    if (index < 0 || index >= Count()) continue;
    TNodeTreeColumn* column = Items(index);
    column->FPosition = static_cast<TColumnPosition>(p);
    column->FLeft = Saturated(sum);
    // Hidden columns take the left of the next column but add no width. Widths 100 visible, 50
    // hidden and 80 give lefts 0, 100 and 100.
    if (column->Has(coVisible)) sum += column->FWidth;
  }
  if (!tree) return;
  tree->UpdateHorizontalScrollBar(false);
  // A running edit's box follows its cell.
  if (tree->IsEditing()) tree->UpdateEditBounds();
}

void TNodeTreeColumns::RebuildPositionMap() {
  SyncPositionMapLength();
  for (int i = 0; i < Count(); ++i) {
    const TColumnPosition p = Items(i)->FPosition;
    // The map is rebuilt from each column's stored FPosition, ignoring positions out of range.
    if (p < FPositionToIndex.size()) FPositionToIndex[p] = i;
  }
  FNeedPositionsFix = false;
  RecalcColumnLefts(true);
}

void TNodeTreeColumns::ResetPositionOrder(bool RightToLeft) {
  SyncPositionMapLength();
  const int n = Count();
  for (int p = 0; p < n; ++p)
    FPositionToIndex[static_cast<std::size_t>(p)] = RightToLeft ? n - 1 - p : p;
  RecalcColumnLefts(true);
}

void TNodeTreeColumns::FitAutoSizeColumn(bool Force) {
  if (Count() == 0) return;
  // An invalid auto-size index falls back to the last column by index.
  const TColumnIndex index = IsValidColumn(FHeader->FAutoSizeIndex) ? FHeader->FAutoSizeIndex : Count() - 1;
  TBaseNodeTree* tree = Tree();
  std::int64_t space = tree ? tree->ClientWidth() : 0;
  for (int i = 0; i < Count(); ++i)
    if (i != index && Items(i)->Has(coVisible)) space -= Items(i)->FWidth;
  TNodeTreeColumn* column = Items(index);
  // The width is the client width minus the other visible columns, clamped to the maximum and then
  // to the minimum, so the minimum wins. Client 800 with others 300 and 200 gives 300, or 250
  // under a maximum of 250.
  const int width = std::max(std::min(column->FMaxWidth, Saturated(space)), column->FMinWidth);
  if (!Force && width == column->FWidth) return;
  column->FWidth = width;
  RecalcColumnLefts(false);
  if (tree) tree->DoColumnResize(index);
}

void TNodeTreeColumns::InvalidateColumn(TColumnIndex Index, bool ExpandToBorder) const {
  if (IsValidColumn(Index)) FHeader->Invalidate(Items(Index), ExpandToBorder);
}

// ------------------------------------------------------------------------------------------ navigation

TColumnIndex TNodeTreeColumns::GetFirstColumn() const {
  // The result is InvalidColumn when there are no columns, and 0 while the map is still empty.
  return Count() == 0 ? InvalidColumn : FPositionToIndex.empty() ? 0 : FPositionToIndex[0];
}

TColumnIndex TNodeTreeColumns::GetNextColumn(TColumnIndex Column) const {
  // A negative column gives InvalidColumn. An index at or past Count() throws in Items.
  if (Column < 0) return InvalidColumn;
  const TColumnPosition p = Items(Column)->FPosition + 1;
  return p < FPositionToIndex.size() ? FPositionToIndex[p] : InvalidColumn;
}

TColumnIndex TNodeTreeColumns::GetPreviousColumn(TColumnIndex Column) const {
  if (Column < 0) return InvalidColumn;
  const TColumnPosition p = Items(Column)->FPosition;
  return p > 0 && p - 1 < FPositionToIndex.size() ? FPositionToIndex[p - 1] : InvalidColumn;
}

namespace {
bool Qualifies(const TNodeTreeColumn* c, bool ConsiderAllowFocus) {
  return c->Has(coVisible) && (!ConsiderAllowFocus || c->Has(coAllowFocus));
}
} // namespace

TColumnIndex TNodeTreeColumns::GetFirstVisibleColumn(bool ConsiderAllowFocus) const {
  for (TColumnIndex index : FPositionToIndex)
    if (Qualifies(Items(index), ConsiderAllowFocus)) return index;
  return InvalidColumn;
}

TColumnIndex TNodeTreeColumns::GetLastVisibleColumn(bool ConsiderAllowFocus) const {
  for (auto it = FPositionToIndex.rbegin(); it != FPositionToIndex.rend(); ++it)
    if (Qualifies(Items(*it), ConsiderAllowFocus)) return *it;
  return InvalidColumn;
}

TColumnIndex TNodeTreeColumns::GetNextVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus) const {
  TColumnIndex c = Column;
  // Hidden columns, and unfocusable ones when asked, are stepped over in position order.
  do
    c = GetNextColumn(c);
  while (c >= 0 && !Qualifies(Items(c), ConsiderAllowFocus));
  return c < 0 ? InvalidColumn : c;
}

TColumnIndex TNodeTreeColumns::GetPreviousVisibleColumn(TColumnIndex Column, bool ConsiderAllowFocus) const {
  TColumnIndex c = Column;
  do
    c = GetPreviousColumn(c);
  while (c >= 0 && !Qualifies(Items(c), ConsiderAllowFocus));
  return c < 0 ? InvalidColumn : c;
}

std::vector<TNodeTreeColumn*> TNodeTreeColumns::GetVisibleColumns() const {
  std::vector<TNodeTreeColumn*> out;
  for (TColumnIndex index : FPositionToIndex)
    if (Items(index)->Has(coVisible)) out.push_back(Items(index));
  return out;
}

// ------------------------------------------------------------------------------------------ geometry

TColumnIndex TNodeTreeColumns::ColumnFromPosition(TPoint P, bool Relative) const {
  const TBaseNodeTree* tree = Tree();
  // Points left of or above the client area, or below the window's client height, hit no column.
  if (P.X < 0 || P.Y < 0 || (tree && P.Y > tree->WindowClientHeight())) return InvalidColumn;
  int left = 0, right = 0;
  return ColumnAndEdgesAt(P, left, Relative, right);
}

TColumnIndex TNodeTreeColumns::ColumnFromPosition(TColumnPosition PositionIndex) const {
  return PositionIndex < FPositionToIndex.size() ? FPositionToIndex[PositionIndex] : NoColumn;
}

TColumnIndex TNodeTreeColumns::ColumnAndEdgesAt(TPoint P, int& ALeft, bool Relative, int& ARight) const {
  const TBaseNodeTree* tree = Tree();
  std::int64_t edge = 0;
  // A point right of the fixed area is measured in scrolled coordinates. Right-to-left offset: 0.
  if (Relative && tree && P.X >= GetVisibleFixedWidth()) edge = -tree->EffectiveOffsetX();
  // Visible widths are summed in position order, and the first column whose right edge passes P.X
  // is returned. With widths 100 and 80, X 150 gives the second column with edges 100 and 180.
  for (TColumnIndex index : FPositionToIndex) {
    const TNodeTreeColumn* column = Items(index);
    if (!column->Has(coVisible)) continue;
    const std::int64_t start = edge;
    edge += column->FWidth;
    if (edge > P.X) {
      ALeft = Saturated(start);
      ARight = Saturated(edge);
      return index;
    }
  }
  return InvalidColumn;
}

void TNodeTreeColumns::GetColumnBounds(TColumnIndex Column, int& ALeft, int& ARight) const {
  // No column stands for the whole client width.
  if (Column < 0) {
    ALeft = 0;
    const TBaseNodeTree* tree = Tree();
    ARight = tree ? tree->ClientWidth() : 0;
    return;
  }
  const TNodeTreeColumn* column = Items(Column);
  ALeft = column->Left();
  ARight = ALeft + column->FWidth;
}

int TNodeTreeColumns::GetVisibleFixedWidth() const {
  std::int64_t sum = 0;
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->IsVisibleFixed()) sum += Items(i)->FWidth;
  return Saturated(sum);
}

int TNodeTreeColumns::GetScrollWidth() const {
  std::int64_t sum = 0;
  int n = 0;
  for (int i = 0; i < Count(); ++i) {
    const TNodeTreeColumn* c = Items(i);
    if (c->Has(coVisible) && !c->Has(coFixed)) {
      sum += c->FWidth;
      ++n;
    }
  }
  if (n == 0) return Tree() ? static_cast<int>(Tree()->Indent()) : 0;
  // The result is the average width of the visible non-fixed columns, rounded to nearest in the
  // default rounding mode: 100 and 101 give 100. With no such column it is the tree's indent.
  return static_cast<int>(std::nearbyint(static_cast<double>(sum) / n));
}

int TNodeTreeColumns::TotalWidth() const {
  if (Count() == 0 || FPositionToIndex.empty()) return 0;
  // The result is the right edge of the last visible column in position order.
  for (auto it = FPositionToIndex.rbegin(); it != FPositionToIndex.rend(); ++it) {
    const TNodeTreeColumn* c = Items(*it);
    if (c->Has(coVisible)) return Saturated(std::int64_t(c->FLeft) + c->FWidth);
  }
  return 0;
}

// ------------------------------------------------------------------------------------------ constraints

namespace {
std::uint8_t Percent(int v) {
  // Any value is clamped into 0 .. 100.
  return static_cast<std::uint8_t>(std::clamp(v, 0, 100));
}
} // namespace

void TVTFixedAreaConstraints::Change() {
  if (OnChange) OnChange(this);
}

void TVTFixedAreaConstraints::SetMaxHeightPercent(int Value) {
  const std::uint8_t v = Percent(Value);
  if (v == FMaxHeightPercent) return;
  // A nonzero maximum below the minimum lowers the minimum. A maximum of 0 sets no limit, as
  // SetWidth reads it.
  if (v > 0 && v < FMinHeightPercent) FMinHeightPercent = v;
  FMaxHeightPercent = v;
  Change();
}

void TVTFixedAreaConstraints::SetMaxWidthPercent(int Value) {
  const std::uint8_t v = Percent(Value);
  if (v == FMaxWidthPercent) return;
  if (v > 0 && v < FMinWidthPercent) FMinWidthPercent = v;
  FMaxWidthPercent = v;
  Change();
}

void TVTFixedAreaConstraints::SetMinHeightPercent(int Value) {
  const std::uint8_t v = Percent(Value);
  if (v == FMinHeightPercent) return;
  // A minimum above a nonzero maximum raises the maximum.
  if (FMaxHeightPercent > 0 && v > FMaxHeightPercent) FMaxHeightPercent = v;
  FMinHeightPercent = v;
  Change();
}

void TVTFixedAreaConstraints::SetMinWidthPercent(int Value) {
  const std::uint8_t v = Percent(Value);
  if (v == FMinWidthPercent) return;
  if (FMaxWidthPercent > 0 && v > FMaxWidthPercent) FMaxWidthPercent = v;
  FMinWidthPercent = v;
  Change();
}

void TVTFixedAreaConstraints::Assign(const TPersistent* Source) {
  const auto* source = dynamic_cast<const TVTFixedAreaConstraints*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // The four fields are copied directly, without the cross-checks of the setters, and Change fires
  // once.
  FMaxHeightPercent = source->FMaxHeightPercent;
  FMaxWidthPercent = source->FMaxWidthPercent;
  FMinHeightPercent = source->FMinHeightPercent;
  FMinWidthPercent = source->FMinWidthPercent;
  Change();
}
