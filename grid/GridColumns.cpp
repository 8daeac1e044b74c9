/*
 * Implements the column items of the column grid and the collection that keeps them in step with
 * the grid's columns. Each setter stores its value and then does one of two things. Some only
 * repaint the grid. Others go through Changed, which reaches the collection's Update; that Update
 * recounts the grid's columns, refreshes the headers and invalidates the grid. Writers of
 * editor-related settings also call NoteAnswers to refresh the item's marks. Cell accessors
 * forward to the grid using the item's Index as the column. The collection copies visuals into
 * each added item, and records or restores a column order through DefIdx.
 */
#include "grid/GridColumns.h"

#include "grid/EditLink.h"
#include "grid/ProCGrid.h"

#include <algorithm>
#include <vector>

// --- TGridColumnItem -------------------------------------------------------------------------

TGridColumnItem::TGridColumnItem(TCollection* Collection) : TCollectionItem(Collection) {
  // The pens get their colours even outside a grid. Change handlers are attached only when the
  // item's collection has a grid: font, header font and border pen changes then go through
  // Changed, while filter changes only repaint.
  FBorderPen.SetColor(clSilver);
  FPrintBorderPen.SetColor(clBlack);
  if (TProColumnGrid* grid = Grid()) {
    FColor = grid->Color();
    FFont.Assign(grid->Font());
    FHeaderFont.Assign(grid->Font());
    FPrintFont.Assign(grid->Font());
    FFont.OnChange = [this] { CollectionUpdate(); };
    FHeaderFont.OnChange = [this] { CollectionUpdate(); };
    FBorderPen.OnChange = [this] { CollectionUpdate(); };
    FFilter.OnChange = [this](TObject*) { RepaintGrid(); };
  }
}

TGridColumnItem::~TGridColumnItem() = default;

TProColumnGrid* TGridColumnItem::Grid() const {
  // Assumes the owning collection is a TGridColumnCollection; an item without a collection yields
  // null.
  auto* c = static_cast<TGridColumnCollection*>(Collection());
  return c ? c->Grid() : nullptr;
}

void TGridColumnItem::CollectionUpdate() {
  // Goes through the collection's change path, whose Update does nothing while updates are
  // suspended or recursion is blocked.
  Changed(false);
}

void TGridColumnItem::RepaintGrid() const {
  if (TProColumnGrid* grid = Grid()) grid->Invalidate();
}

void TGridColumnItem::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  RepaintGrid();
}

void TGridColumnItem::SetBorders(TCellBorders Value) {
  FBorders = Value;
  CollectionUpdate();
}

void TGridColumnItem::SetColor(TColor Value) {
  FColor = Value;
  CollectionUpdate();
}

void TGridColumnItem::SetEditor(TEditorType Value) {
  // Only a switch to or from edDataCheckBox repaints: edNormal to edSpinEdit does not, edNormal to
  // edDataCheckBox does.
  const bool repaint = (FEditor == edDataCheckBox) != (Value == edDataCheckBox);
  FEditor = Value;
  NoteAnswers();
  if (repaint) RepaintGrid();
}

void TGridColumnItem::SetEditLink(TEditLink* Value) {
  FEditorSettings.EditLink = Value;
  // NoteAnswers sets amEditorSetup for any non-null link, so it must follow the store.
  WatchEditLink();
  NoteAnswers();
}

void TGridColumnItem::WatchEditLink() {
  TProColumnGrid* grid = Grid();
  if (grid && FEditorSettings.EditLink) grid->FreeNotification(FEditorSettings.EditLink);
}

void TGridColumnItem::SetFixed(bool Value) {
  FFixed = Value;
  NoteAnswers();
  CollectionUpdate();
}

void TGridColumnItem::SetFloatFormat(const std::string& Value) {
  FFloatFormat = Value;
  NoteAnswers();
  RepaintGrid();
}

void TGridColumnItem::SetHeaderAlignment(TAlignment Value) {
  FHeaderAlignment = Value;
  RepaintGrid();
}

void TGridColumnItem::SetHeaderFont(const TFont& Value) {
  // The change handler would call Update; a header font write only repaints.
  auto handler = std::move(FHeaderFont.OnChange);
  // The handler is moved out during Assign so that Changed is not triggered; the write only
  // repaints.
  FHeaderFont.Assign(Value);
  FHeaderFont.OnChange = std::move(handler);
  RepaintGrid();
}

void TGridColumnItem::SetPassword(bool Value) {
  FPassword = Value;
  CollectionUpdate();
}

void TGridColumnItem::SetShowBands(bool Value) {
  FShowBands = Value;
  NoteAnswers();
  CollectionUpdate();
}

void TGridColumnItem::SetHeader(const std::string& Value) {
  FHeader = Value;
  TProColumnGrid* grid = Grid();
  if (!grid) return;
  const int index = Index();
  // The header cell is written, and Changed raised, only with fixed rows and without column
  // moving. StoreItemHeader still runs whenever there is a grid.
  if (grid->FixedRows() > 0 && !grid->ColMoving()) {
    grid->SetAllCells(index, 0, Value);
    CollectionUpdate();
  }
  // The header list holds every item's header: while it is known to, only this entry changes
  // (a form setting each header pays one entry, not the whole list each time).
  grid->StoreItemHeader(*this, index);
}

void TGridColumnItem::StoreHeader(const std::string& Value) {
  // An unchanged header returns early, so the grid is not told its header list is out of step.
  if (Value == FHeader) return;
  FHeader = Value;
  if (TProColumnGrid* grid = Grid()) grid->HeadersOutOfStep();
}

int TGridColumnItem::Width() const {
  TProColumnGrid* grid = Grid();
  return grid ? grid->AllColWidths(Index()) : 0;
}

void TGridColumnItem::SetWidth(int Value) {
  FWidth = Value;
  // FWidth is kept even without a grid, which is what CopyCommon falls back to.
  if (TProColumnGrid* grid = Grid()) grid->SetAllColWidths(Index(), Value);
}

std::string TGridColumnItem::Rows(int ARow) const {
  // These accessors require the item to be in a grid, since Grid() is dereferenced directly.
  return Grid()->Cells(Index(), ARow);
}
void TGridColumnItem::SetRows(int ARow, const std::string& Value) {
  Grid()->SetCells(Index(), ARow, Value);
}
int TGridColumnItem::Ints(int ARow) const {
  return Grid()->Ints(Index(), ARow);
}
void TGridColumnItem::SetInts(int ARow, int Value) {
  Grid()->SetInts(Index(), ARow, Value);
}
double TGridColumnItem::Floats(int ARow) const {
  return Grid()->Floats(Index(), ARow);
}
void TGridColumnItem::SetFloats(int ARow, double Value) {
  Grid()->SetFloats(Index(), ARow, Value);
}
double TGridColumnItem::Dates(int ARow) const {
  return Grid()->Dates(Index(), ARow);
}
void TGridColumnItem::SetDates(int ARow, double Value) {
  Grid()->SetDates(Index(), ARow, Value);
}
double TGridColumnItem::Times(int ARow) const {
  return Grid()->Times(Index(), ARow);
}
void TGridColumnItem::SetTimes(int ARow, double Value) {
  Grid()->SetTimes(Index(), ARow, Value);
}

std::string TGridColumnItem::GetDisplayName() const {
  const std::string index = std::to_string(Index());
  // With index 3 and no name this gives "Column 3"; with name "Price" it gives "Col 3: Price".
  return FName.empty() ? "Column " + index : "Col " + index + ": " + FName;
}

// Fonts, pens and lists are copied without running their change handlers: Assign changes
// nothing on screen.
namespace {
void QuietFont(TFont& Dst, const TFont& Src) {
  auto handler = std::move(Dst.OnChange);
  Dst.Assign(Src);
  Dst.OnChange = std::move(handler);
}
void QuietPen(TPen& Dst, const TPen& Src) {
  auto handler = std::move(Dst.OnChange);
  Dst.Assign(Src);
  Dst.OnChange = std::move(handler);
}
void QuietList(TStringList& Dst, const TStringList& Src) {
  auto handler = std::move(Dst.OnChange);
  Dst.Assign(Src);
  Dst.OnChange = std::move(handler);
}
} // namespace

// Shared by Assign and AssignVisuals. It ends with NoteAnswers so the marks match the copied
// editor, link, read-only, fixed, bands and float format.
void TGridColumnItem::CopyCommon(const TGridColumnItem& Src) {
  FAlignment = Src.FAlignment;
  FHeaderAlignment = Src.FHeaderAlignment;
  QuietPen(FBorderPen, Src.FBorderPen);
  FBorders = Src.FBorders;
  FCheckFalse = Src.FCheckFalse;
  FCheckTrue = Src.FCheckTrue;
  FEditLength = Src.FEditLength;
  FEditorSettings.EditLink = Src.FEditorSettings.EditLink;
  // The copied link is registered with this item's grid, not the source's.
  WatchEditLink();
  FEditMask = Src.FEditMask;
  FEditor = Src.FEditor;
  FFixed = Src.FFixed;
  FPassword = Src.FPassword;
  QuietPen(FPrintBorderPen, Src.FPrintBorderPen);
  FPrintBorders = Src.FPrintBorders;
  FPrintColor = Src.FPrintColor;
  QuietFont(FPrintFont, Src.FPrintFont);
  FReadOnly = Src.FReadOnly;
  FSortPrefix = Src.FSortPrefix;
  FSortStyle = Src.FSortStyle;
  FSortSuffix = Src.FSortSuffix;
  FEditorSettings.SpinMax = Src.FEditorSettings.SpinMax;
  FEditorSettings.SpinMin = Src.FEditorSettings.SpinMin;
  FEditorSettings.SpinStep = Src.FEditorSettings.SpinStep;
  FColumnPopup = Src.FColumnPopup;
  // A column outside a grid has no width there; it carries its stored one.
  FWidth = Src.Grid() ? Src.Width() : Src.FWidth;
  FShowBands = Src.FShowBands;
  FMinSize = Src.FMinSize;
  FMaxSize = Src.FMaxSize;
  FAutoMinSize = Src.FAutoMinSize;
  FAutoMaxSize = Src.FAutoMaxSize;
  QuietList(FFilter, Src.FFilter);
  FFilterCaseSensitive = Src.FFilterCaseSensitive;
  FDefIdx = Src.FDefIdx;
  FFloatFormat = Src.FFloatFormat;
  NoteAnswers();
}

void TGridColumnItem::Assign(const TPersistent* Source) {
  const auto* src = dynamic_cast<const TGridColumnItem*>(Source);
  // Self-assignment and non-column sources leave the item untouched.
  if (!src || src == this) return;
  CopyCommon(*src);
  FColor = src->FColor;
  QuietList(FComboItems, src->FComboItems);
  FEditorSettings.DropDownCount = src->FEditorSettings.DropDownCount;
  QuietFont(FFont, src->FFont);
  QuietFont(FHeaderFont, src->FHeaderFont);
  // Like StoreHeader, the header cell is not written here; the grid is only told its header list
  // is stale.
  if (FHeader != src->FHeader) {
    FHeader = src->FHeader;
    if (TProColumnGrid* grid = Grid()) grid->HeadersOutOfStep();
  }
  FName = src->FName;
  FTag = src->FTag;
}

void TGridColumnItem::AssignVisuals(const TPersistent* Source) {
  const auto* src = dynamic_cast<const TGridColumnItem*>(Source);
  if (!src || src == this) return;
  CopyCommon(*src);
  // Colour and font come from this item's grid; without a grid the item keeps its own.
  if (TProColumnGrid* grid = Grid()) {
    FColor = grid->Color();
    QuietFont(FFont, grid->Font());
  }
}

// --- TGridColumnCollection -------------------------------------------------------------------

TGridColumnCollection::TGridColumnCollection(TProColumnGrid* AOwner)
    : TCollection(ItemClassOf<TGridColumnItem>()), FOwner(AOwner) {}

TCollection::TItemFactory TGridColumnCollection::GetItemClass() const {
  return ItemClassOf<TGridColumnItem>();
}

TGridColumnItem* TGridColumnCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return static_cast<TGridColumnItem*>(TCollection::Items(Index));
}

TGridColumnItem* TGridColumnCollection::Add() {
  auto* item = static_cast<TGridColumnItem*>(TCollection::Add());
  // The new item is already last, so Count() - 2 is its predecessor. On the third Add, Count is 3
  // and item 1 is copied; the first Add copies nothing.
  if (Count() > 1) item->AssignVisuals(Items(Count() - 2));
  return item;
}

TGridColumnItem* TGridColumnCollection::Insert(int Index) {
  return static_cast<TGridColumnItem*>(TCollection::Insert(Index));
}

void TGridColumnCollection::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  // Returns early inside BeginUpdate nesting, during SetOrganization's SyncColumns, or without an
  // owner.
  if (UpdateCount() > 0 || FNoRecursiveUpdate || !FOwner) return;
  TProColumnGrid& grid = *FOwner;
  // With 6 items and 1 hidden, n = 5. SetColCount(5) runs only if ColCount differs and 5 exceeds
  // FixedCols.
  const int n = Count() - grid.NumHiddenColumns();
  if (n != grid.ColCount() && n > grid.FixedCols()) grid.SetColCount(n);
  grid.UpdateColumnHeaders();
  grid.Invalidate();
}

void TGridColumnCollection::ItemsMoved(int From) {
  if (FOwner) FOwner->ColumnsMoved(*this, From);
}

void TGridColumnCollection::NotePlaces(int From, int Col0, int ColEnd) {
  TCollectionItem* const* items = ItemData();
  // Only the amPlace bits are rewritten. With Col0 = 1, ColEnd = 4 and 6 items, item 0 gets
  // amLeft, items 4 and 5 get amRight, and items 1 to 3 get neither.
  for (int i = std::max(From, 0); i < Count(); ++i)
    SetItemMarks(*items[i], TGridColumnItem::amPlace,
                 (i < Col0 ? TGridColumnItem::amLeft : 0) | (i >= ColEnd ? TGridColumnItem::amRight : 0));
}

void TGridColumnCollection::SetOrganization() {
  // Suppresses Update while the grid syncs, so the sync does not recurse into SetColCount and
  // header refreshes.
  FNoRecursiveUpdate = true;
  if (FOwner) FOwner->SyncColumns();
  FNoRecursiveUpdate = false;
  for (int i = 0; i < Count(); ++i)
    Items(i)->SetDefIdx(i);
}

bool TGridColumnCollection::ResetOrganization() {
  const int n = Count();
  // The validation pass rejects out-of-range values and duplicates before anything moves: {2,0,0}
  // fails at the second 0, and a DefIdx of 3 among 3 items fails.
  std::vector<bool> seen(static_cast<std::size_t>(n), false);
  for (int i = 0; i < n; ++i) {
    const int d = Items(i)->DefIdx();
    if (d < 0 || d >= n || seen[static_cast<std::size_t>(d)]) return false;
    seen[static_cast<std::size_t>(d)] = true;
  }
  // Without a grid nothing can move, so the organisation is reported as not restored.
  if (!FOwner) return false;
  // With a permutation each clean-up pass puts at least one column home, so n passes suffice.
  for (int pass = 0; pass <= n; ++pass) {
    // Each pass moves any column whose DefIdx lies left of its index to that display position.
    // Passes stop once a full pass moves nothing, with at most n + 1 passes.
    bool clean = true;
    for (int i = 0; i < Count(); ++i) {
      const int d = Items(i)->DefIdx();
      if (d < i) {
        // MoveColumn takes display positions, so both the real indexes are mapped through
        // RealToDisplCol.
        FOwner->MoveColumn(FOwner->RealToDisplCol(i), FOwner->RealToDisplCol(d));
        clean = false;
      }
    }
    if (clean) break;
  }
  return true;
}
