/*
 * Keeps one TGridColumnItem for each real column of the string grid and carries grid events over
 * to the items. ColumnsMoved refreshes the raw view (FItemData, FItemCount) that Item reads, so
 * every change to the collection's list must pass through it. SyncColumns adds or drops items to
 * match ColCount plus hidden columns. FHeadersInStep records whether the string grid's header list
 * mirrors the items, which decides between updating one entry and rebuilding the list. Column
 * moves, width changes, scaling and component removal reach the items; mouse clicks open a
 * column's popup menu.
 */
#include "grid/ProCGrid.h"

#include "grid/CellGraphic.h"
#include "platform/Format.h"
#include "platform/ui/Menus.h"

#include <algorithm>

TProColumnGrid::TProColumnGrid(TComponent* AOwner) : TProStringGrid(AOwner) {
  FColumnCollection = CreateColumns();
  // The view must be filled before SyncColumnsQuiet, because Item reads only the view.
  ColumnsMoved(*FColumnCollection, 0);
  SyncColumnsQuiet();
  FCellGraphic = std::make_unique<TCellGraphic>();
  FSaveCol = std::make_unique<TGridColumnItem>(nullptr);
}

TProColumnGrid::~TProColumnGrid() {
  // The items ask the grid for nothing while they go.
  FItemData = nullptr;
  FItemCount = 0;
  FEditorItem = nullptr;
  // With recursive updates off and an update held open, removing the items triggers no update back
  // into the grid.
  FColumnCollection->SetNoRecursiveUpdate(true);
  FColumnCollection->BeginUpdate();
  FColumnCollection.reset();
}

void TProColumnGrid::ColumnsMoved(const TGridColumnCollection& Columns, int From) {
  // A collection being made or destroyed is not (or no longer) the grid's.
  if (&Columns != FColumnCollection.get()) return;
  FItemData = Columns.ItemData();
  FItemCount = static_cast<unsigned>(Columns.Count());
  FHeadersInStep = false;
  // The last queried column may be gone: only its address is compared.
  if (FEditorItem && std::find(FItemData, FItemData + FItemCount, FEditorItem) == FItemData + FItemCount)
    FEditorItem = nullptr;
  // Items from From on learn their places relative to the current plain range.
  FColumnCollection->NotePlaces(From, PlainRange().Col0, PlainRange().ColEnd);
}

void TProColumnGrid::PlainRangeChanged() {
  // The base grid can call this before the collection exists.
  if (FColumnCollection) FColumnCollection->NotePlaces(0, PlainRange().Col0, PlainRange().ColEnd);
}

std::unique_ptr<TGridColumnCollection> TProColumnGrid::CreateColumns() {
  return std::make_unique<TGridColumnCollection>(this);
}

void TProColumnGrid::Loaded() {
  TProStringGrid::Loaded();
  SyncColumns();
  FColumnCollection->SetOrganization();
}

void TProColumnGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TProStringGrid::Notification(AComponent, Operation);
  if (Operation != opRemove || !FColumnCollection) return;
  for (int i = 0; i < FColumnCollection->Count(); ++i) {
    TGridColumnItem* item = Item(i);
    // Edit links and menus are components of their own; a column only refers to them.
    if (static_cast<const void*>(item->EditLink()) == static_cast<const void*>(AComponent))
      item->SetEditLink(nullptr);
    if (static_cast<const void*>(item->ColumnPopup()) == static_cast<const void*>(AComponent))
      item->SetColumnPopup(nullptr);
  }
}

void TProColumnGrid::SetColCount(int Value) {
  TProStringGrid::SetColCount(Value);
  // The base constructor can set the column count before the collection is made.
  if (FColumnCollection) SyncColumnsQuiet();
}

void TProColumnGrid::SyncColumnsQuiet() {
  // The earlier setting is restored rather than cleared, so a caller that had already switched it
  // off keeps it off.
  const bool was = FColumnCollection->NoRecursiveUpdate();
  FColumnCollection->SetNoRecursiveUpdate(true);
  SyncColumns();
  FColumnCollection->SetNoRecursiveUpdate(was);
}

void TProColumnGrid::SyncColumns() {
  TGridColumnCollection& cols = *FColumnCollection;
  // With ColCount 5 and 2 hidden columns there are 7 items; surplus items go from the end.
  const int want = ColCount() + NumHiddenColumns();
  while (cols.Count() < want)
    cols.Add();
  while (cols.Count() > want)
    cols.Delete(cols.Count() - 1);
}

TGridColumnItem* TProColumnGrid::ColumnByName(const std::string& AValue) const {
  for (int i = 0; i < FColumnCollection->Count(); ++i)
    if (Item(i)->Name() == AValue) return Item(i);
  return nullptr;
}

void TProColumnGrid::UpdateColumnHeaders() {
  if (FixedRows() <= 0) return;
  for (int i = 0; i < FColumnCollection->Count(); ++i) {
    TGridColumnItem* item = Item(i);
    // An item without a header takes the text of row 0 in its column.
    if (item->Header().empty() && RowCount() > 0) {
      std::string cell = AllCells(i, 0);
      if (!cell.empty()) item->StoreHeader(cell);
    }
  }
  // A list already holding every header (no header taken from a cell above) stays as it is.
  if (!FHeadersInStep) StoreAllHeaders();
}

void TProColumnGrid::StoreAllHeaders() {
  std::vector<std::string> headers;
  headers.reserve(FItemCount);
  for (int i = 0; i < FColumnCollection->Count(); ++i)
    headers.push_back(Item(i)->Header());
  StoreColumnHeaders(std::move(headers));
  FHeadersInStep = true;
}

void TProColumnGrid::StoreItemHeader(const TGridColumnItem& AItem, int Index) {
  // The single-entry update is used only when the list is in step and Index really holds this
  // item; otherwise the list is rebuilt.
  if (FHeadersInStep && Item(Index) == &AItem) {
    StoreColumnHeader(Index, AItem.Header());
    return;
  }
  StoreAllHeaders();
}

void TProColumnGrid::ColumnHeadersChanged() {
  const auto& headers = ColumnHeaders();
  for (int i = 0; i < FColumnCollection->Count() && i < static_cast<int>(headers.size()); ++i)
    Item(i)->StoreHeader(headers[static_cast<std::size_t>(i)]);
  // With 3 headers for 5 items, the first 3 items are updated and the flag turns false.
  FHeadersInStep = static_cast<int>(headers.size()) == FColumnCollection->Count();
}

void TProColumnGrid::Assign(const TObject* Source) {
  TProStringGrid::Assign(Source);
  FHeadersInStep = false;
}

void TProColumnGrid::ColWidthsChanged() {
  TProStringGrid::ColWidthsChanged();
  if (!FColumnCollection) return;
  for (int c = 0; c < ColCount(); ++c) {
    // Each display column's width goes to the item of the real column behind it.
    const int real = RealColIndex(c);
    if (real >= 0 && real < FColumnCollection->Count()) Item(real)->StoreWidth(ColWidths(c));
  }
}

void TProColumnGrid::ColumnMoved(int FromIndex, int ToIndex) {
  TGridColumnCollection& cols = *FColumnCollection;
  const bool was = cols.NoRecursiveUpdate();
  cols.SetNoRecursiveUpdate(true);
  // The top row is restored after moving the item, since the move may scroll the grid.
  const int top = TopRow();
  // Real indexes are read before the base grid moves the column, because the move changes the
  // mapping.
  const int from = RealColIndex(FromIndex), to = RealColIndex(ToIndex);
  TProStringGrid::ColumnMoved(FromIndex, ToIndex);
  if (from >= 0 && to >= 0 && from < cols.Count() && to < cols.Count()) {
    cols.BeginUpdate();
    FColMoving = true;
    // The item travels with every setting; its width already moved with the grid's.
    TCollectionItem* moved = cols.TCollection::Items(from);
    moved->SetIndex(to);
    SetTopRow(top);
    FColMoving = false;
    cols.EndUpdate();
  }
  cols.SetNoRecursiveUpdate(was);
  // The handler is given real indexes, not display ones.
  if (from >= 0 && to >= 0 && OnAfterColumnMoved) OnAfterColumnMoved(this, from, to);
}

void TProColumnGrid::ChangeScale(int M, int D) {
  TProStringGrid::ChangeScale(M, D);
  if (M == D || D == 0) return;
  for (int i = 0; i < ColCount() && i < FColumnCollection->Count(); ++i) {
    TGridColumnItem* item = Item(i);
    const auto scale = [&](int size) {
      // This rounds to the nearest value: size 10 with M 4 and D 3 gives (40 + 1) / 3 = 13.
      return static_cast<int>((static_cast<long long>(size) * M + D / 2) / D);
    };
    item->Font().SetSize(scale(item->Font().Size()));
    item->HeaderFont().SetSize(scale(item->HeaderFont().Size()));
  }
}

std::string TProColumnGrid::GetVersionString() const {
  const int v = GetVersionNr();
  // The four bytes of the number, from high to low, are joined by dots and a fixed suffix is
  // appended.
  return std::to_string((v >> 24) & 0xFF) + "." + std::to_string((v >> 16) & 0xFF) + "." +
         std::to_string((v >> 8) & 0xFF) + "." + std::to_string(v & 0xFF) + " Aug, 2012";
}

void TProColumnGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProStringGrid::MouseDown(Button, Shift, X, Y);
  const TGridCoord cell = MouseToCell(X, Y);
  // A click outside every cell opens no menu.
  if (cell.X < 0 || cell.Y < 0) return;
  ColumnPopupClick(Button, cell.X, cell.Y);
}

void TProColumnGrid::ColumnPopupClick(TMouseButton Button, int ACol, int ARow) {
  // The click names a display column; the item is that of the real column behind it.
  const int real = RealColIndex(ACol);
  TGridColumnItem* item = Item(real);
  if (!item || !item->ColumnPopup()) return;
  const TColumnPopupType t = item->ColumnPopupType();
  const bool left = t == cpFixedCellsLClick || t == cpNormalCellsLClick || t == cpAllCellsLClick;
  const bool right = t == cpFixedCellsRClick || t == cpNormalCellsRClick || t == cpAllCellsRClick;
  // The menu type names the mouse button that opens it.
  if (!((Button == mbLeft && left) || (Button == mbRight && right))) return;
  TPopupMenu* menu = item->ColumnPopup();
  // The handler gets the menu by reference and may replace it or set it to null, which is why it
  // is tested again below.
  if (OnColumnPopup) OnColumnPopup(this, ACol, ARow, menu);
  const bool fixedType = t == cpFixedCellsLClick || t == cpFixedCellsRClick;
  const bool normalType = t == cpNormalCellsLClick || t == cpNormalCellsRClick;
  const bool all = !fixedType && !normalType;
  const bool inFixed = ARow < FixedRows();
  // Fixed types open only over fixed rows, normal types only below them, and the all-cells types
  // anywhere.
  if (!menu || !((inFixed && (fixedType || all)) || (!inFixed && (normalType || all)))) return;
  const TRect r = CellRect(ACol, ARow);
  // The menu opens at the cell's bottom-left corner, converted to screen coordinates.
  const TPoint p = ClientToScreen(TPoint{r.Left, r.Bottom});
  FLastPopup = menu;
  menu->Popup(p.X, p.Y);
}
