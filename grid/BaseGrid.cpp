/*
 * Implements TBaseGrid's cell texts, the cell properties it keeps in each cell's object slot, and
 * its settings. Cells finds a cell's TCellProperties and asks it for the merged area's base cell,
 * then passes that cell's text through the display events; SetCells writes to that same base cell.
 * Properties are made on first use by CellProperties. They are freed through DeleteCellProperties
 * by the Free and Clear methods, by SizeChanged when the store shrinks, and by the destructor.
 * HasCellProps gates every lookup, so a grid that never had properties never touches object slots.
 * Each setting setter stores its value and invalidates the grid.
 */
#include "grid/BaseGrid.h"

#include "controls/ProUtilCellText.h"
#include "grid/CellGraphic.h"
#include "grid/UndoRedo.h"

#include <algorithm>

TBaseGrid::TBaseGrid(TComponent* AOwner) : TStringGrid(AOwner) {
  TGridCore::SetGridLineWidth(0); // the lines are drawn inside the cells
  // The platform grid never draws cells itself; SetDefaultDrawing keeps it off as well.
  TCustomGrid::SetDefaultDrawing(false);
}

TBaseGrid::~TBaseGrid() {
  // SetGraphicObjects checks this and ignores writes during teardown.
  FDestroying = true;
  // Every object slot may hold properties now. A row stores its cells from the first up to the
  // last ever written, so the look ends at the first cell it does not store: rows never written
  // (most of a grid made and never shown) cost one look each.
  SetHasCellProps(true);
  // The store's width, which may reach past TotalColCount, so properties in those extra columns
  // are freed too.
  const int columns = CellCapacity();
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < columns; ++c) {
      const TGridCell* cell = StoredCell(c, r);
      if (!cell) break;
      if (TObject* o = cell->Object) {
        // The slot is emptied before deleting, so the store never holds a freed pointer.
        TStringGrid::SetObjects(c, r, nullptr);
        DeleteCellProperties(o);
      }
    }
}

// --- Texts ---------------------------------------------------------------------------------------

std::string TBaseGrid::Cells(int ACol, int ARow) const {
  // One look into the store gives the text and the properties; only a covered cell of a merged
  // area looks again, for its base cell.
  const TGridCell* cell = StoredCell(ACol, ARow);
  int bc = ACol, br = ARow;
  // Objects in store columns past TotalColCount are not read as properties, as in
  // FindCellProperties.
  if (cell && cell->Object && HasCellProps() && ACol < TotalColCount()) {
    const TPoint b = static_cast<const TCellProperties*>(cell->Object)->GetBaseCell(ACol, ARow);
    if (b.X != ACol || b.Y != ARow) {
      bc = b.X;
      br = b.Y;
      cell = StoredCell(bc, br);
    }
  }
  // Rows at or past FNormalRowCount, and negative rows, return the stored text without the display
  // events.
  if (br >= FNormalRowCount || br < 0) return cell ? cell->Text : std::string();
  std::string value = cell ? cell->Text : std::string();
  {
    // Both events see the base cell's coordinates. When the wide event is set, its re-encoded
    // result is returned in place of the narrow one.
    GetDisplText(bc, br, value);
    if (OnGetDisplWideText) {
      std::string wide = DecodeWideCellText(value);
      GetDisplWideText(bc, br, wide);
      return EncodeWideCellText(wide);
    }
  }
  return value;
}

void TBaseGrid::SetCells(int ACol, int ARow, const std::string& Value) {
  // The column count is asked once: without hidden columns (total equal to the displayed count)
  // every real column shows at its own index, so the mapping is not asked for.
  const int total = TotalColCount();
  // Writes outside the real columns or rows are dropped.
  if (ACol < 0 || ARow < 0 || ACol >= total || ARow >= RowCount()) return;
  // Without HasCellProps the object slot is not read at all.
  const TObject* o = HasCellProps() ? TStringGrid::Objects(ACol, ARow) : nullptr;
  if (o) {
    TPoint b = static_cast<const TCellProperties*>(o)->GetBaseCell(ACol, ARow);
    SetGridCells(b.X, b.Y, Value);
    CellTextChanged(b.X, b.Y);
    if (Parent()) RepaintCell(ACol, ARow);
  } else if (const int shown = total == ColCount() ? ACol : DisplColIndex(ACol); shown == ACol) {
    SetGridCells(ACol, ARow, Value);
  } else if (GridCells(ACol, ARow) != Value) {
    // Behind a hidden column the cell shows further left than its real column, by which the
    // store repaints (or, past the displayed columns, does not).
    SetGridCells(ACol, ARow, Value);
    // An unchanged value is neither written nor invalidated.
    if (Parent()) InvalidateCell(shown, ARow);
  }
  // Any in-range write to the last row while it is hidden reports the change, whichever branch
  // wrote it.
  if (FHideLastRow && ARow == RowCount() - 1) LastRowChanged();
}

void TBaseGrid::SetRowCells(int ARow, std::span<const std::string_view> Texts, std::span<const int> Cols) {
  if (ARow < 0 || ARow >= RowCount() || Cols.empty()) return;
  const int total = TotalColCount();
  // A merged cell writes its base cell, and a column outside the grid is ignored: such rows go
  // through SetCells.
  bool oneByOne = false;
  // One column outside the grid, or one with an object in its slot, sends the whole row through
  // SetCells.
  for (const int c : Cols)
    oneByOne = oneByOne || c < 0 || c >= total || (HasCellProps() && TStringGrid::Objects(c, ARow));
  if (oneByOne) {
    // Texts is indexed by column number, not by position in Cols; columns beyond Texts are
    // skipped.
    for (const int c : Cols)
      if (c >= 0 && static_cast<std::size_t>(c) < Texts.size())
        SetCells(c, ARow, std::string(Texts[static_cast<std::size_t>(c)]));
    return;
  }
  // The fast path writes all columns at once through the string grid.
  TStringGrid::SetRowCells(ARow, Texts, Cols);
  if (FHideLastRow && ARow == RowCount() - 1) LastRowChanged();
}

void TBaseGrid::AppendRowCells(int ARow, int Columns, std::vector<std::string>& Out) const {
  // When display events may change texts, each cell goes through Cells.
  if (!ShowsStoredText()) {
    for (int c = 0; c < Columns; ++c)
      Out.push_back(Cells(c, ARow));
    return;
  }
  // Columns past the stored row yield empty strings; e.g. a row storing 3 cells read for 5 columns
  // appends two empties.
  const TGridCellRow& row = StoredRow(ARow);
  const int total = TotalColCount();
  for (int c = 0; c < Columns; ++c) {
    const TGridCell* cell =
        static_cast<std::size_t>(c) < row.size() ? &row[static_cast<std::size_t>(c)] : nullptr;
    if (cell && cell->Object && HasCellProps() && c < total)
      Out.push_back(Cells(c, ARow)); // perhaps covered by a merged area
    else if (cell)
      Out.push_back(cell->Text);
    else
      Out.emplace_back();
  }
}

void TBaseGrid::GetDisplText(int ACol, int ARow, std::string& Value) const {
  // The event takes a non-const grid, so const is cast away for the call.
  if (OnGetDisplText) OnGetDisplText(const_cast<TBaseGrid*>(this), ACol, ARow, Value);
}

void TBaseGrid::GetDisplWideText(int ACol, int ARow, std::string& Value) const {
  if (OnGetDisplWideText) OnGetDisplWideText(const_cast<TBaseGrid*>(this), ACol, ARow, Value);
}

// --- Properties and objects -------------------------------------------------------------------

void TBaseGrid::GetCellDefaults(int ACol, int ARow, TFont& AFont, TBrush& ABrush, TColor& ColorTo,
                                TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HAlign,
                                TVAlignment& VAlign, bool& AWordWrap,
                                TCellGradientDirection& GradientDirection) {
  // Defaults are the grid's font and colour, left and top alignment, the grid's word wrap and a
  // vertical gradient; descendants override this.
  AFont.Assign(Font());
  ABrush.SetColor(Color());
  ColorTo = MirrorColor = MirrorColorTo = clNone;
  HAlign = taLeftJustify;
  VAlign = vtaTop;
  AWordWrap = FWordWrap;
  GradientDirection = GradientVertical;
}

TCellProperties* TBaseGrid::NewCellProperties(int ACol, int ARow) {
  auto* p = new TCellProperties(this, ACol, ARow);
  // Storing the object through SetGridObjects also sets HasCellProps.
  SetGridObjects(ACol, ARow, p);
  // The locals start at the base defaults, so an override that leaves some of them alone still
  // seeds those values.
  TFont font;
  TBrush brush;
  TColor colorTo = clNone, mirror = clNone, mirrorTo = clNone;
  TAlignment ha = taLeftJustify;
  TVAlignment va = vtaTop;
  bool ww = FWordWrap;
  TCellGradientDirection gd = GradientVertical;
  GetCellDefaults(ACol, ARow, font, brush, colorTo, mirror, mirrorTo, ha, va, ww, gd);
  p->FCalcType = acNONE;
  p->FAlignment = ha;
  p->FVAlignment = va;
  p->FWordWrap = ww;
  p->FFontName = font.Name();
  p->FFontSize = font.Size();
  p->FFontStyle = font.Style();
  p->FFontColor = font.Color();
  p->FBrushColor = brush.Color();
  p->FBrushColorTo = colorTo;
  p->FGradientDirection = gd;
  return p;
}

TCellProperties* TBaseGrid::CellProperties(int ACol, int ARow) {
  if (!InGrid(ACol, ARow)) return nullptr;
  // Existing properties are returned; NewCellProperties runs only when the cell has none.
  if (TCellProperties* p = FindCellProperties(ACol, ARow)) return p;
  return NewCellProperties(ACol, ARow);
}

void TBaseGrid::DeleteCellProperties(TObject* Props) {
  auto* p = dynamic_cast<TCellProperties*>(Props);
  if (!p) return; // not ours: an object slot written raw
  // The graphic goes to TCellGraphic::FreeFromCell before the properties themselves are deleted.
  TCellGraphic::FreeFromCell(p->GraphicObject());
  delete p;
}

void TBaseGrid::SetCellProperties(int ACol, int ARow, std::unique_ptr<TCellProperties> Value) {
  // Outside the grid Value is destroyed on return, deleting the properties passed in.
  if (!InGrid(ACol, ARow)) return;
  TObject* old = GridObjects(ACol, ARow);
  if (old == Value.get()) {
    // Setting the object already in the slot: release keeps the unique_ptr from deleting what the
    // slot still holds.
    Value.release();
    return;
  }
  // The new object is stored before the old one is freed; a null Value just empties the slot.
  SetGridObjects(ACol, ARow, Value.release());
  DeleteCellProperties(old);
}

TObject* TBaseGrid::Objects(int ACol, int ARow) const {
  const TCellProperties* p = FindCellProperties(ACol, ARow);
  return p ? p->CellObject() : nullptr;
}

template <class F> void TBaseGrid::WithBlankText(int ACol, int ARow, F&& body) {
  // An empty cell holds a single blank while body runs, and is emptied again afterwards.
  bool blank = Cells(ACol, ARow).empty();
  if (blank) SetCells(ACol, ARow, " ");
  body();
  if (blank) SetCells(ACol, ARow, "");
}

void TBaseGrid::SetObjects(int ACol, int ARow, TObject* Value) {
  if (!InGrid(ACol, ARow)) return;
  // Creates the cell's properties if it has none yet.
  WithBlankText(ACol, ARow, [&] { CellProperties(ACol, ARow)->SetCellObject(Value); });
}

TObject* TBaseGrid::GraphicObjects(int ACol, int ARow) const {
  return GraphicOfCellProperties(FindCellProperties(ACol, ARow));
}

void TBaseGrid::SetGraphicObjects(int ACol, int ARow, TObject* Value) {
  if (FDestroying || !InGrid(ACol, ARow)) return;
  WithBlankText(ACol, ARow, [&] {
    TCellProperties* p = CellProperties(ACol, ARow);
    TObject* old = p->GraphicObject();
    p->SetGraphicObject(Value);
    // Setting the same graphic again frees nothing.
    if (old != Value) TCellGraphic::FreeFromCell(old); // a graphic the cell owned
  });
}

void TBaseGrid::FreeCellProperties(int ACol, int ARow) {
  if (!InGrid(ACol, ARow)) return;
  TObject* old = GridObjects(ACol, ARow);
  if (!old) return;
  SetGridObjects(ACol, ARow, nullptr);
  // A raw object that is not TCellProperties is taken out of the slot but not deleted.
  DeleteCellProperties(old);
}

void TBaseGrid::FreeCellPropertiesRange(int FromCol, int FromRow, int ToCol, int ToRow) {
  if (!HasCellProps()) return;
  // Clamps the inclusive range to the grid, then passes it on as half-open: e.g. (-2, 0, 99, 4) on
  // 5 columns and 10 rows becomes FreeStoreRange(0, 5, 0, 5).
  FromCol = std::max(FromCol, 0);
  FromRow = std::max(FromRow, 0);
  ToCol = std::min(ToCol, TotalColCount() - 1);
  ToRow = std::min(ToRow, RowCount() - 1);
  if (FromCol > ToCol || FromRow > ToRow) return;
  FreeStoreRange(FromCol, ToCol + 1, FromRow, ToRow + 1);
}

void TBaseGrid::FreeStoreRange(int FromCol, int ToCol, int FromRow, int ToRow) {
  if (!HasCellProps()) return;
  for (int r = FromRow; r < ToRow; ++r)
    for (int c = FromCol; c < ToCol; ++c)
      if (TObject* o = TStringGrid::Objects(c, r)) {
        TStringGrid::SetObjects(c, r, nullptr);
        DeleteCellProperties(o);
      }
}

std::unique_ptr<TCellProperties> TBaseGrid::TakeCellProperties(int ACol, int ARow) {
  // Only a TCellProperties is taken; any other object stays in its slot and nullptr is returned.
  TCellProperties* p = InGrid(ACol, ARow) ? dynamic_cast<TCellProperties*>(GridObjects(ACol, ARow)) : nullptr;
  if (p) TStringGrid::SetObjects(ACol, ARow, nullptr);
  return std::unique_ptr<TCellProperties>(p);
}

void TBaseGrid::ClearCell(int ACol, int ARow) {
  if (!InGrid(ACol, ARow)) return;
  // Text first, while properties remain, so a covered cell empties its base cell's text.
  // ClearColCells and ClearRowCells free first, so each of those cells empties its own text.
  SetCells(ACol, ARow, "");
  FreeCellProperties(ACol, ARow);
}

void TBaseGrid::ClearColCells(int ACol) {
  if (ACol < 0 || ACol >= TotalColCount()) return;
  for (int r = 0; r < RowCount(); ++r) {
    FreeCellProperties(ACol, r);
    SetCells(ACol, r, "");
  }
}

void TBaseGrid::ClearRowCells(int ARow) {
  if (ARow < 0 || ARow >= RowCount()) return;
  for (int c = 0; c < TotalColCount(); ++c) {
    FreeCellProperties(c, ARow);
    SetCells(c, ARow, "");
  }
}

void TBaseGrid::SizeChanged(int OldColCount, int OldRowCount) {
  // Rows leaving the store take their cells' properties with them.
  if (RowCount() < OldRowCount) FreeStoreRange(0, CellCapacity(), RowCount(), OldRowCount);
  TStringGrid::SizeChanged(OldColCount, OldRowCount);
  // So do columns beyond the real ones; a descendant's hidden columns count as real.
  int total = std::max(TotalColCount(), ColCount());
  if (CellCapacity() > total) {
    FreeStoreRange(total, CellCapacity(), 0, RowCount());
    // After freeing, the store's width shrinks to the real columns.
    SetCellCapacity(total);
  }
}

// --- Settings ------------------------------------------------------------------------------------

void TBaseGrid::SetDefaultDrawing(bool Value) {
  FDefaultDrawing = Value;
  TCustomGrid::SetDefaultDrawing(false);
}

void TBaseGrid::SetGridLineWidth(int Value) {
  FGridLineWidth = Value;
  // The stored width is the one painted; the platform's own line width stays 0.
  TGridCore::SetGridLineWidth(0);
  Invalidate();
}

void TBaseGrid::SetGridLineColor(TColor Value) {
  FGridLineColor = Value;
  Invalidate();
}

void TBaseGrid::SetGridFixedLineColor(TColor Value) {
  FGridFixedLineColor = Value;
  Invalidate();
}

namespace {
// Answers whether the value changed, so the setters below invalidate only on a change.
template <class T> bool Store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}
} // namespace

void TBaseGrid::SetActiveRowShow(bool Value) {
  if (Store(FActiveRowShow, Value)) Invalidate();
}
void TBaseGrid::SetActiveRowColor(TColor Value) {
  if (Store(FActiveRowColor, Value)) Invalidate();
}
void TBaseGrid::SetActiveRowColorTo(TColor Value) {
  if (Store(FActiveRowColorTo, Value)) Invalidate();
}
void TBaseGrid::SetActiveRowMirrorColor(TColor Value) {
  if (Store(FActiveRowMirrorColor, Value)) Invalidate();
}
void TBaseGrid::SetActiveRowMirrorColorTo(TColor Value) {
  if (Store(FActiveRowMirrorColorTo, Value)) Invalidate();
}
void TBaseGrid::SetSelectionStyle(TGridSelectionStyle Value) {
  if (Store(FSelectionStyle, Value)) Invalidate();
}

void TBaseGrid::SetUndoRedo(TProGridUndoRedo* Value) {
  FUndoRedo = Value;
  if (Value) {
    // FreeNotification makes Notification clear FUndoRedo when the object is removed; a null Value
    // only drops the link.
    FreeNotification(Value);
    Value->SetGrid(this);
  }
}

void TBaseGrid::Notification(TComponent* AComponent, TOperation Operation) {
  TStringGrid::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FUndoRedo) FUndoRedo = nullptr;
}
