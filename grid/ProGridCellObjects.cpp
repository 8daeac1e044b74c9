// Cell objects that react to the mouse: push buttons, radio groups, expand buttons and cell
// scroll bars.
#include "grid/ProGrid.h"
#include "platform/StringList.h"
#include "platform/ui/Graphics.h"

#include <memory>

namespace {

TCellGraphic* OfKind(TCellGraphic* g, std::initializer_list<TCellType> Kinds) {
  if (!g) return nullptr;
  for (TCellType k : Kinds)
    if (g->CellType() == k) return g;
  return nullptr;
}

} // namespace

// Negative coordinates return null before BaseCell is asked. Other cells are first mapped to their
// base cell, so every cell of a merged area reaches the same graphic. The radio, expand and
// scroll-bar accessors below rely on this.
TCellGraphic* TProStringGrid::BaseGraphic(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0) return nullptr;
  const TPoint base = BaseCell(ACol, ARow);
  return GetCellGraphic(base.X, base.Y);
}

// --- Buttons ------------------------------------------------------------------------------

void TProStringGrid::AddButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                               TCellHAlign hal, TCellVAlign val) {
  // CreateCellGraphic can return null. In that case nothing is set and no repaint happens.
  if (TCellGraphic* g = CreateCellGraphic(ACol, ARow)) {
    g->SetButton(bw, bh, Caption, hal, val);
    RepaintGraphicCell(ACol, ARow);
  }
}

void TProStringGrid::AddBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                  TBitmap* Glyph, TCellHAlign hal, TCellVAlign val) {
  if (TCellGraphic* g = CreateCellGraphic(ACol, ARow)) {
    g->SetBitButton(bw, bh, Caption, Glyph, hal, val);
    RepaintGraphicCell(ACol, ARow);
  }
}

// The bitmap is only allocated after the cell graphic exists, so a failed create returns null
// without allocating anything. release() stops the local owner from freeing the bitmap on return,
// and the caller gets the same bitmap the button draws. There is no repaint here, unlike
// AddBitButton.
TBitmap* TProStringGrid::CreateBitButton(int ACol, int ARow, int bw, int bh, const std::string& Caption,
                                         TCellHAlign hal, TCellVAlign val) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  if (!g) return nullptr;
  auto glyph = std::make_unique<TBitmap>();
  g->SetBitButton(bw, bh, Caption, glyph.get(), hal, val);
  g->MarkCreated();
  return glyph.release();
}

// ACol is a display column and is converted with DisplToRealCol. ARow is used as given, and the
// repaint also uses the real column.
void TProStringGrid::SetButtonText(int ACol, int ARow, const std::string& Caption) {
  const int rc = DisplToRealCol(ACol);
  if (TCellGraphic* g = GetCellGraphic(rc, ARow)) {
    g->SetCellText(Caption);
    RepaintGraphicCell(rc, ARow);
  }
}

std::string TProStringGrid::GetButtonText(int ACol, int ARow) const {
  const TCellGraphic* g = GetCellGraphic(DisplToRealCol(ACol), ARow);
  return g ? g->CellText() : std::string();
}

// Node cells are left alone. For every other graphic, the pressed state is kept in CellBoolean.
void TProStringGrid::PushButton(int ACol, int ARow, bool push) {
  const int rc = DisplToRealCol(ACol);
  TCellGraphic* g = GetCellGraphic(rc, ARow);
  if (!g || g->CellType() == ctNode) return;
  g->SetCellBoolean(push);
  RepaintGraphicCell(rc, ARow);
}

bool TProStringGrid::HasButton(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow, {ctButton, ctBitButton});
}

bool TProStringGrid::RemoveButton(int ACol, int ARow) {
  // Short-circuit evaluation tries the plain button first and tries the bit button only when that
  // removal returns false. The result is true if either kind was removed.
  return RemoveCellGraphicOfKind(ACol, ARow, ctButton) || RemoveCellGraphicOfKind(ACol, ARow, ctBitButton);
}

// The loop walks display columns but hands the converted real column to both HasButton and
// RemoveButton.
void TProStringGrid::RemoveAllButtons() {
  for (int r = 0; r < RowCount(); ++r)
    for (int c = 0; c < ColCount(); ++c) {
      const int rc = DisplToRealCol(c);
      if (HasButton(rc, r)) RemoveButton(rc, r);
    }
}

// CellRect gets the display column, while the graphic is looked up by real column. A cell without
// a graphic yields an all-zero rect.
TRect TProStringGrid::GetCellButtonRect(int ACol, int ARow) const {
  const TCellGraphic* g = GetCellGraphic(DisplToRealCol(ACol), ARow);
  if (!g) return TRect{0, 0, 0, 0};
  const TRect cell = CellRect(ACol, ARow);
  // The offset is packed into CellValue: the low 16 bits hold x and the high 16 bits hold y. The
  // size is packed into CellIndex the same way, with width low and height high. For example,
  // CellValue 0x00030004 with CellIndex 0x00140050 in a cell at (100,50) gives x=4, y=3, width 80,
  // height 20, so the rect is (104,53,184,73). The unsigned casts keep >>16 from sign-extending.
  const unsigned offset = static_cast<unsigned>(g->CellValue());
  const int x = offset & 0xFFFF, y = offset >> 16;
  const int bw = g->CellIndex() & 0xFFFF;
  const int bh = static_cast<int>(static_cast<unsigned>(g->CellIndex()) >> 16);
  TRect r = Rect(cell.Left + x, cell.Top + y, cell.Left + x + bw, cell.Top + y + bh);
  // Full alignment keeps the packed offset but stretches that side to the whole cell height or
  // width.
  if (g->CellVAlign() == vaFull) r.Bottom = r.Top + cell.Height();
  if (g->CellHAlign() == haFull) r.Right = r.Left + cell.Width();
  return r;
}

// --- Radio groups -------------------------------------------------------------------------

void TProStringGrid::AddRadio(int ACol, int ARow, int DirRadio, int IdxRadio, const TStringList* sl) {
  // The group keeps a copy of the items: the caller's list may go before the cell does.
  auto items = std::make_unique<TStringList>();
  if (sl) items->Assign(*sl);
  // The item list is allocated first. If no graphic can be created, the unique_ptr frees the list
  // on return.
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  if (!g) return;
  g->SetCellType(ctRadio);
  // CellAngle holds the item count as it is at creation time. release() hands the list to the
  // cell's object slot.
  g->SetCellAngle(items->Count());
  g->SetCellObjectSlot(items.release());
  g->MarkCreated();
  // CellIndex holds the selected item and CellBoolean holds the direction, which is true for any
  // nonzero DirRadio.
  g->SetCellIndex(IdxRadio);
  g->SetCellBoolean(DirRadio != 0);
  RepaintGraphicCell(ACol, ARow);
}

TStringList* TProStringGrid::CreateRadio(int ACol, int ARow, int DirRadio, int IdxRadio) {
  // The group is added with no items, and the caller fills the returned list, which is the group's
  // own copy. The result is null if no radio was made.
  AddRadio(ACol, ARow, DirRadio, IdxRadio, nullptr);
  return IsRadio(ACol, ARow) ? GetRadioStrings(ACol, ARow) : nullptr;
}

bool TProStringGrid::IsRadio(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow, {ctRadio});
}

TStringList* TProStringGrid::GetRadioStrings(int ACol, int ARow) const {
  TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctRadio});
  return g ? g->CellStrings() : nullptr;
}

bool TProStringGrid::GetRadioIdx(int ACol, int ARow, int& IdxRadio) const {
  const TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctRadio});
  if (!g) return false;
  IdxRadio = g->CellIndex();
  return true;
}

bool TProStringGrid::SetRadioIdx(int ACol, int ARow, int IdxRadio) {
  TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctRadio});
  if (!g) return false;
  g->SetCellIndex(IdxRadio);
  // An index of -1 also clears the cell text, so the cell shows no choice.
  if (IdxRadio == -1) SetCells(ACol, ARow, "");
  RepaintGraphicCell(ACol, ARow);
  return true;
}

bool TProStringGrid::AdvanceRadio(int ACol, int ARow, bool UserAction) {
  TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctRadio});
  if (!g) return false;
  // A user click must pass CanEditCell unless the control look keeps radios always active.
  // Programmatic calls skip this check.
  if (UserAction && !ControlLook().RadioAlwaysActive()) {
    bool can = true;
    CanEditCell(ACol, ARow, can);
    if (!can) return false;
  }
  const TStringList* items = g->CellStrings();
  // Nothing to choose from.
  if (!items || items->Count() == 0) return false;
  int current = g->CellIndex();
  // With no stored index, the position is found by looking up the cell's text in the items.
  if (current < 0) current = items->IndexOf(Cells(ACol, ARow));
  int next = current + 1;
  // The choice wraps around: with 3 items and current 2, next becomes 0.
  if (next >= items->Count()) next = 0;
  // The index is written back only when the stored value is at least -1. CellVar and the cell text
  // still receive the new choice.
  if (g->CellIndex() >= -1) g->SetCellIndex(next);
  g->SetCellVar(next);
  SetCells(ACol, ARow, items->Strings(next));
  RepaintGraphicCell(ACol, ARow);
  return true;
}

// --- Expand cells -------------------------------------------------------------------------

void TProStringGrid::AddExpand(int ACol, int ARow, int ExpandedHeight) {
  // The collapsed height is the row's current height for a valid row, otherwise the default
  // height. It goes into CellIndex, the expanded height goes into CellAngle, and CellVar=false
  // marks the cell collapsed.
  const int height = ARow >= 0 && ARow < RowCount() ? RowHeights(ARow) : DefaultRowHeight();
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  if (!g) return;
  g->SetCellType(ctExpand);
  g->SetCellAngle(ExpandedHeight);
  g->SetCellIndex(height);
  g->SetCellVar(false);
  RepaintGraphicCell(ACol, ARow);
}

bool TProStringGrid::HasExpand(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow, {ctExpand});
}

bool TProStringGrid::ToggleExpand(int ACol, int ARow) {
  TCellGraphic* g = BaseGraphic(ACol, ARow);
  if (!g) return false;
  // Any CellVar that is not a bool counts as collapsed, so the first toggle yields true. This only
  // flips and returns the state; it checks no cell type and does not repaint or resize rows.
  const bool* state = std::get_if<bool>(&g->CellVar());
  const bool now = !(state && *state);
  g->SetCellVar(now);
  return now;
}

bool TProStringGrid::GetExpandState(int ACol, int ARow) const {
  const TCellGraphic* g = BaseGraphic(ACol, ARow);
  const bool* state = g ? std::get_if<bool>(&g->CellVar()) : nullptr;
  return state && *state;
}

int TProStringGrid::GetExpandHeight(int ACol, int ARow, bool Expanded) const {
  const TCellGraphic* g = BaseGraphic(ACol, ARow);
  // A cell without a graphic reports the default row height for either state.
  if (!g) return DefaultRowHeight();
  return Expanded ? g->CellAngle() : g->CellIndex();
}

TRect TProStringGrid::GetExpandRect(int ACol, int ARow) const {
  if (!HasExpand(ACol, ARow)) return TRect{0, 0, 0, 0};
  const TRect cell = CellRect(RealToDisplCol(ACol), ARow);
  // The box is a fixed 11×11 square, 2 px in from the top-right corner. For example, a cell with
  // Right=200 and Top=40 gives (187,42,198,53). ACol is real and is converted for CellRect.
  return Rect(cell.Right - 13, cell.Top + 2, cell.Right - 2, cell.Top + 13);
}

// --- Cell scroll bars ---------------------------------------------------------------------

void TProStringGrid::AddScrollBar(int ACol, int ARow, bool AutoRange) {
  TCellGraphic* g = CreateCellGraphic(ACol, ARow);
  if (!g) return;
  g->SetCellType(ctScrollbar);
  // The defaults are position 0 in CellIndex, page size 0 in CellAngle and range 100 in
  // CellErrFrom. CellBoolean holds the auto-range flag.
  g->SetCellIndex(0);
  g->SetCellAngle(0);
  g->SetCellErrFrom(100);
  g->SetCellBoolean(AutoRange);
  // For an auto-range bar, CellTextChanged runs at once for that cell, before the first repaint.
  if (AutoRange) CellTextChanged(ACol, ARow);
  RepaintGraphicCell(ACol, ARow);
}

bool TProStringGrid::HasScrollBar(int ACol, int ARow) const {
  return HasCellGraphicOf(ACol, ARow, {ctScrollbar});
}

bool TProStringGrid::HasAutoRangeScrollBar(int ACol, int ARow) const {
  const TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctScrollbar});
  return g && g->CellBoolean();
}

void TProStringGrid::SetScrollPosition(int ACol, int ARow, int Pos) {
  if (TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctScrollbar})) {
    g->SetCellIndex(Pos);
    RepaintGraphicCell(ACol, ARow);
  }
}

int TProStringGrid::GetScrollPosition(int ACol, int ARow) const {
  const TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctScrollbar});
  // A cell without a scroll bar reports -1.
  return g ? g->CellIndex() : -1;
}

void TProStringGrid::SetScrollProp(int ACol, int ARow, TScrollProp Prop) {
  if (TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctScrollbar})) {
    // PageSize is stored in CellAngle and Range in CellErrFrom. No repaint follows.
    g->SetCellAngle(Prop.PageSize);
    g->SetCellErrFrom(Prop.Range);
  }
}

TScrollProp TProStringGrid::GetScrollProp(int ACol, int ARow) const {
  const TCellGraphic* g = OfKind(BaseGraphic(ACol, ARow), {ctScrollbar});
  // A cell without a scroll bar reports both fields as -1.
  return g ? TScrollProp{g->CellAngle(), g->CellErrFrom()} : TScrollProp{-1, -1};
}
