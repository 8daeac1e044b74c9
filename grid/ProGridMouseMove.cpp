// The mouse moving over the grid: hover feedback, the hint of a cell, the sizing events and hint,
// the enhanced move and what a moved column takes along.
#include "grid/ProGrid.h"

#include "controls/ProUtilCellText.h"
#include "grid/GridAuxWindows.h"
#include "grid/ProGridUnit.h"

#include "platform/ui/Application.h"

#include <algorithm>
#include <cmath>

// Turns each pointer move into grid feedback: it repaints the hover row, the hovered fixed cell,
// the list-view hot header and the hovered cell button, decides what a press would select, drives
// header drags, drags out of the grid and row/column moves, drops a stale cell hint and sets the
// cursor. MouseMove runs these in a fixed order and hands the event to TBaseGrid only after the
// grid's own state is updated. It compares the selection before and after so one SelectionChanged
// reports the whole move. CalcSizingState lets the program refuse a sizing border, and CMHintShow
// with BuildCellHint builds the cell hint whose cell FLastHintPos remembers, so the next move can
// cancel it. ColumnMovedFollow keeps hidden rows and the sort column in step after a column moves.
void TProStringGrid::MouseMove(TShiftState Shift, int X, int Y) {
  // FPanPoint changes only while a pan runs; FMousePoint always holds the last point and goes to
  // (-1,-1) when the pointer leaves.
  if (FPanning) FPanPoint = {X, Y};
  FMousePoint = {X, Y};
  // A drag on a cell scroll bar's thumb, set up by the press in FThumbCell, takes the whole move
  // when CellThumbDrag handles it, so no hover or selection work is done during it.
  if (FThumbCell.X >= 0 && CellThumbDrag(X, Y)) return;
  // With range-select-and-edit, a held move outside edit mode turns editing off so the drag
  // selects a range instead of opening the editor; a shown inplace editor keeps editing on.
  if (FMouseDownMove && FMouseActions->RangeSelectAndEdit() && (Options() & goEditing) && !FEditMode &&
      !(InplaceEditor() && InplaceEditor()->Visible()))
    SetOptions(Options() & ~goEditing);
  // Compared with the selection at the end, so that any change this move causes is reported once.
  const TGridRect before = Selection();
  const TGridCoord hit = MouseToCell(X, Y);
  // Outside the cells hit can be -1 or past the counts; each block below checks inCells before
  // using it as an index.
  const bool inCells = hit.X >= 0 && hit.Y >= 0 && hit.X < ColCount() && hit.Y < RowCount();

  // Only a change of row repaints: the old hover row, if still inside a grid that may have shrunk,
  // and the new one.
  if (inCells && HoverRow() && hit.Y != HoverRowIdx()) {
    const int old = HoverRowIdx();
    SetHoverRowIdx(hit.Y);
    if (old >= 0 && old < RowCount()) InvalidateRow(old);
    InvalidateRow(hit.Y);
  }

  // FNoMouseLeave freezes the highlight that a header drop-down asked to keep, so moves do not
  // take it away.
  if (FHoverFixedCells != hfNone && !FNoMouseLeave && (hit.X != FHoverFixedX || hit.Y != FHoverFixedY)) {
    const int oldX = FHoverFixedX, oldY = FHoverFixedY;
    // For hit (-1,-1) both flags are true because -1 is below any fixed count, which is why
    // newFixed also needs inCells.
    const bool fixedCol = hit.X < FixedCols(), fixedRow = hit.Y < FixedRows();
    const bool hover = FHoverFixedCells == hfAll         ? fixedCol || fixedRow
                       : FHoverFixedCells == hfFixedRows ? fixedRow
                                                         : fixedCol;
    const bool newFixed = inCells && hover;
    FHoverFixedX = newFixed ? hit.X : -1;
    FHoverFixedY = newFixed ? hit.Y : -1;
    if (oldX >= 0 && oldX < ColCount() && oldY >= 0 && oldY < RowCount()) RepaintCell(oldX, oldY);
    if (newFixed) RepaintCell(hit.X, hit.Y);
  }

  // RepaintFixedCell does nothing for normal cells or (-1,-1), so both calls can be made whatever
  // the old and new positions are.
  if (FLook == glListView && (hit.X != FHotFixedCell.X || hit.Y != FHotFixedCell.Y)) {
    const TPoint old = FHotFixedCell;
    FHotFixedCell = {hit.X, hit.Y};
    RepaintFixedCell(old);
    RepaintFixedCell(FHotFixedCell);
  }

  {
    // over stays (-1,-1) unless the pointer is inside the button or expand rectangle itself, not
    // merely inside the cell that holds it.
    TPoint over{-1, -1};
    if (inCells) {
      const int rc = RealColIndex(hit.X);
      if ((HasButton(rc, hit.Y) && GetCellButtonRect(hit.X, hit.Y).Contains({X, Y})) ||
          (HasExpand(rc, hit.Y) && GetExpandRect(rc, hit.Y).Contains({X, Y})))
        over = {hit.X, hit.Y};
    }
    // Only a change of hovered button repaints, first the old cell and then the new one.
    if (over.X != FHoverButton.X || over.Y != FHoverButton.Y) {
      const TPoint old = FHoverButton;
      FHoverButton = over;
      if (old.X >= 0 && old.X < ColCount() && old.Y < RowCount()) RepaintCell(old.X, old.Y);
      if (over.X >= 0) RepaintCell(over.X, over.Y);
    }
  }

  // The pointer over the resizer's handle at the selection's bottom-right corner.
  if (FSelectionResizer && FSelectionRectangle && GridState() == gsNormal && !FMouseResize) {
    // The handle is a 6 by 6 square centred on the last selected cell's bottom-right corner; a
    // corner at (200,120) gives 197..203 across and 117..123 down.
    const TGridRect s = Selection();
    const TRect cr = CellRect(s.Right, s.Bottom);
    const TRect handle{cr.Right - 3, cr.Bottom - 3, cr.Right + 3, cr.Bottom + 3};
    if (handle.Contains({X, Y}))
      FMouseSelectMode = msResize;
    else if (FMouseSelectMode == msResize)
      FMouseSelectMode = msNormal;
  }

  // A drag that began on a header selects every column (row) between the pressed header and
  // the one under the pointer.
  if (FMouseSelectStart >= 0 && inCells) {
    if (FMouseSelectMode == msColumn && FMouseActions->ColSelect()) {
      // A pointer over a fixed column clamps to the first normal column, so row headers never join
      // the column range; the range always spans every row.
      const int c = std::max(hit.X, FixedCols());
      SetSelection(TGridRect{std::min(FMouseSelectStart, c), FixedRows(), std::max(FMouseSelectStart, c),
                             RowCount() - 1});
    } else if (FMouseSelectMode == msRow && FMouseActions->RowSelect() &&
               hit.Y < RowCount() - FFixedFooters) {
      // Footer rows are not row-select targets, and the row clamps to the first normal row in the
      // same way.
      const int r = std::max(hit.Y, FixedRows());
      SetSelection(TGridRect{FixedCols(), std::min(FMouseSelectStart, r), ColCount() - 1,
                             std::max(FMouseSelectStart, r)});
    }
  }
  // Only a held press drives this; the header range itself was set above.
  if (FMouseSelectStart >= 0 && FMouseDownMove) HeaderDragEdgeScroll(Y);
  FixedSizingMove(X, Y, inCells);

  // What a press here would select; kept while a header drag goes on.
  TGridState sizing = gsNormal;
  {
    int index = 0, pos = 0, ofs = 0;
    // The base version is called directly, so the OnColumnSize/OnRowSize refusal in the override
    // below does not change the cursor chosen from this state; index and positions are discarded.
    TBaseGrid::CalcSizingState(X, Y, sizing, index, pos, ofs);
  }
  // Recomputed only when no header drag runs and the pointer is off the resizer's handle, so a
  // running drag keeps the mode it started with.
  if (FMouseSelectStart < 0 && FMouseSelectMode != msResize) {
    const bool border = IsOnSizingBorder(X, Y);
    // A footer fixed as the last row is no row-header target: with 10 rows lastRow is 8 instead of
    // 9.
    const int lastRow =
        RowCount() - 1 -
        (FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() == fsFixedLastRow ? 1 : 0);
    TMouseSelectMode mode = msNormal;
    // Tested in order: the corner selects all, a header row selects columns, a row header selects
    // rows unless the press would hit a node's toggle; a pointer on a sizing border selects
    // nothing.
    if (inCells && hit.X < FixedCols() && hit.Y < FixedRows()) {
      if (FMouseActions->AllSelect()) mode = msAll;
    } else if (inCells && hit.Y < FixedRows() && FMouseActions->ColSelect() && !border) {
      mode = msColumn;
    } else if (inCells && hit.X < FixedCols() && hit.Y <= lastRow && FMouseActions->RowSelect() && !border &&
               !(IsNode(hit.Y) && IsNodeClick(hit.Y, X))) {
      mode = msRow;
    }
    FMouseSelectMode = mode;
  }
  // The kept selection leaves the grid once the held pointer moved more than 3 pixels; the drag
  // takes the pressed cell, not the one the pointer has reached.
  if (FSelectionClick && inCells && (Shift & ssLeft) && FDragDropSettings.OleDropSource() &&
      (std::abs(X - FClickPos.X) > 3 || std::abs(Y - FClickPos.Y) > 3) && GridState() != gsColSizing &&
      FMouseSelectMode != msResize) {
    StartOleDrag(FOlePressCell.X, FOlePressCell.Y);
    // A drag has run to its end and the grid may have changed under the pointer; a refused one
    // goes on as a range selection.
    if (GridState() != gsSelecting) return;
  }

  // Until the enhanced move starts, the program can refuse a plain column or row move at every
  // move; a refusal drops the grid back to gsNormal.
  if (GridState() == gsColMoving && FMoveCell >= 0 && !FEnhMoving) {
    bool allow = true;
    if (OnColumnMove) OnColumnMove(this, FMoveCell, allow);
    if (!allow) SetGridState(gsNormal);
  } else if (GridState() == gsRowMoving && FMoveCell >= 0 && !FEnhMoving) {
    bool allow = true;
    if (OnRowMove) OnRowMove(this, FMoveCell, allow);
    if (!allow) SetGridState(gsNormal);
  }
  const bool moving = GridState() == gsColMoving || GridState() == gsRowMoving;
  // The enhanced move starts at the first move away from the press point; from then FEnhMoving
  // skips the refusal above, the index under the pointer is kept, and OnColumnMoving/OnRowMoving
  // only choose the drag or no-drop cursor, with allow left true when the pointer is outside the
  // cells.
  if (FEnhRowColMove && moving && RowCount() > 1 && (X != FClickPos.X || Y != FClickPos.Y)) {
    FEnhMoving = true;
    bool allow = true;
    if (GridState() == gsColMoving) {
      FMoveColInd = hit.X;
      if (OnColumnMoving && hit.X >= 0) OnColumnMoving(this, hit.X, allow);
    } else {
      FMoveRowInd = hit.Y;
      if (OnRowMoving && hit.Y >= 0) OnRowMoving(this, hit.Y, allow);
    }
    Screen->SetCursor(allow ? crDrag : crNoDrop);
  }

  // A shown cell hint goes when the pointer enters another cell; a merged area is one cell.
  if (FLastHintPos.X >= 0) {
    TPoint base{-1, -1};
    if (inCells) {
      // Comparing base cells means moving within one merged area keeps the hint shown.
      base = BaseCell(RealColIndex(hit.X), hit.Y);
    }
    if (base.X != FLastHintPos.X || base.Y != FLastHintPos.Y) {
      FLastHintPos = {-1, -1};
      Application->CancelHint();
    }
  }
  TBaseGrid::MouseMove(Shift, X, Y);
  if (!BalloonMouseMove(X, Y)) return; // a handler freed the grid
  // The cursor the pointer shows here: what a press would select, a link, the sizing borders,
  // and whatever the program wants over a cell.
  if (!FPanning && !FEnhMoving) {
    // Starts from the control's own cursor, so when no case below applies the cursor stays as set.
    TCursor shown = Cursor();
    if (FCellSelectorMode)
      shown = 8014;
    else if (FMouseSelectMode == msColumn)
      shown = 8011;
    else if (FMouseSelectMode == msRow)
      shown = 8010;
    else if (FMouseSelectMode == msAll || FMouseSelectMode == msResize)
      shown = 8012;
    else if (inCells) {
      // The link cursor is chosen before GetCellCursor, so the program's OnGetCellCursor can still
      // replace it.
      if (FHoverlink > 0 || (FURLShow && IsURLText(Cells(RealColIndex(hit.X), hit.Y)))) shown = LinkCursor();
      GetCellCursor(hit.X, hit.Y, X, Y, shown);
    }
    // Sizing cursors override everything above: column sizing first, then the fixed-row sizing,
    // then row sizing.
    if (FSizeFixed || FSizingFixed || sizing == gsColSizing || GridState() == gsColSizing)
      shown = crHSplit;
    else if (FSizeFixedR || FSizingFixedR)
      shown = crVSplit;
    else if (sizing == gsRowSizing || GridState() == gsRowSizing)
      shown = crVSplit;
    ShowWindowCursor(shown);
  }
  // With horizontal scroll kept, a held press whose runtime handling scrolled sideways gets the
  // left column recorded at the press back, inside one update.
  if (FNavigation.KeepHorizScroll() && FMouseKeepDown && GridState() != gsColMoving &&
      LeftCol() != FOldKeepLeftCol && FOldKeepLeftCol < ColCount()) {
    StartUpdate();
    SetLeftCol(FOldKeepLeftCol);
    ResetUpdate();
  }

  if (GridState() == gsColSizing && FColClicked >= 0 && FColClicked < ColCount()) {
    // FClickPosDX is how far past the border the press landed, so the width does not jump at the
    // first move: X 150, cell left 100 and DX 3 give 47.
    const int width = X - ComputeCellRect(FColClicked, 0).Left - FClickPosDX;
    if (OnColumnSizing) OnColumnSizing(this, FColClicked, width);
    if (FHintShowSizing) {
      const TRect at = ComputeCellRect(FColClicked, 0);
      ShowSizingHint("cw=<b>" + std::to_string(width) + "</b>", {at.Left, at.Top});
    }
  } else if (GridState() == gsRowSizing && FRowClicked >= 0 && FRowClicked < RowCount()) {
    const int height = Y - ComputeCellRect(0, FRowClicked).Top - FClickPosDY;
    if (OnRowSizing) OnRowSizing(this, FRowClicked, height);
    if (FHintShowSizing) {
      const TRect at = ComputeCellRect(0, FRowClicked);
      ShowSizingHint("rh=<b>" + std::to_string(height) + "</b>", {at.Left, at.Top});
    }
  }

  // A selection changed by the header drag or the base grid is reported once with its final
  // corners.
  const TGridRect after = Selection();
  if (!(after == before)) SelectionChanged(after.Left, after.Top, after.Right, after.Bottom);
}

// Repaints only a cell inside the grid that lies in a fixed row or column; normal cells and
// (-1,-1) are ignored.
void TProStringGrid::RepaintFixedCell(TPoint Cell) {
  if (Cell.X >= 0 && Cell.Y >= 0 && Cell.X < ColCount() && Cell.Y < RowCount() &&
      (Cell.X < FixedCols() || Cell.Y < FixedRows()))
    RepaintCell(Cell.X, Cell.Y);
}

// Clears every hover state MouseMove sets, repainting only what was highlighted and is still
// inside the grid; a fixed-cell highlight kept by FNoMouseLeave stays.
void TProStringGrid::CMMouseLeave(TMessage& Message) {
  TBaseGrid::CMMouseLeave(Message);
  FMouseSelectMode = msNormal;
  FSizeFixed = FSizeFixedR = false;
  FMousePoint = {-1, -1};
  HoverLinkLeave();
  BalloonAway();
  if (FHoverFixedCells != hfNone && !FNoMouseLeave && FHoverFixedX >= 0) {
    const int c = FHoverFixedX, r = FHoverFixedY;
    FHoverFixedX = FHoverFixedY = -1;
    if (c < ColCount() && r < RowCount()) RepaintCell(c, r);
  }
  if (FLook == glListView) {
    const TPoint old = FHotFixedCell;
    FHotFixedCell = {-1, -1};
    RepaintFixedCell(old);
  }
  if (HoverRow() && HoverRowIdx() >= 0) {
    const int old = HoverRowIdx();
    SetHoverRowIdx(-1);
    if (old < RowCount()) InvalidateRow(old);
  }
}

void TProStringGrid::CalcSizingState(int X, int Y, TGridState& State, int& Index, int& SizingPos,
                                     int& SizingOfs) {
  TBaseGrid::CalcSizingState(X, Y, State, Index, SizingPos, SizingOfs);
  if (State == gsColSizing) {
    // The border belongs to the cell 6 pixels left of the pointer, and only a border in a header
    // row asks the program; a border elsewhere stays allowed. Row borders use the cell 6 pixels
    // above, inside a fixed column.
    const TGridCoord left = MouseToCell(X - 6, Y);
    if (left.X >= 0 && left.Y >= 0 && left.Y < FixedRows() && OnColumnSize) {
      bool allow = true;
      OnColumnSize(this, left.X, allow);
      if (!allow) State = gsNormal;
    }
  } else if (State == gsRowSizing) {
    const TGridCoord above = MouseToCell(X, Y - 6);
    if (above.X >= 0 && above.Y >= 0 && above.X < FixedCols() && OnRowSize) {
      bool allow = true;
      OnRowSize(this, above.Y, allow);
      if (!allow) State = gsNormal;
    }
  }
}

// Only stores the text and its place; HideSizingHint resets both, with (-1,-1) meaning no hint.
void TProStringGrid::ShowSizingHint(const std::string& Text, TPoint At) {
  FSizingHint = Text;
  FSizingHintPos = At;
}

void TProStringGrid::HideSizingHint() {
  FSizingHint.clear();
  FSizingHintPos = {-1, -1};
}

void TProStringGrid::ColumnMovedFollow(int FromIndex, int ToIndex, int RealFrom, int RealTo) {
  // Hidden rows keep their texts by real column.
  for (TGridItem& item : FGridItems) {
    // Each item's cell list first grows to hold both indexes, then the text leaves RealFrom and
    // enters at RealTo: {a,b,c,d} from 1 to 3 gives {a,c,d,b}.
    auto& cells = item.Cells;
    const int need = std::max(RealFrom, RealTo) + 1;
    if (static_cast<int>(cells.size()) < need) cells.resize(need);
    auto moved = std::move(cells[RealFrom]);
    cells.erase(cells.begin() + RealFrom);
    cells.insert(cells.begin() + RealTo, std::move(moved));
  }
  // The sorted column follows the move; the column that stood at RealTo moves one place too.
  const int sc = FSortSettings.Column();
  // From 2 to 5 with the sort column at 4 gives 3; from 5 to 2 with it at 3 gives 4; a column
  // outside the moved span keeps its index, and -1 means no sorted column.
  if (sc >= 0) {
    int now = sc;
    if (sc == RealFrom)
      now = RealTo;
    else if (RealFrom < RealTo && sc > RealFrom && sc <= RealTo)
      now = sc - 1;
    else if (RealTo < RealFrom && sc >= RealTo && sc < RealFrom)
      now = sc + 1;
    FSortSettings.SetColumn(now);
  }
  // The floating footer shows column data, so the whole grid repaints.
  if (FFloatingFooter.Visible()) Invalidate();
  (void)FromIndex;
  (void)ToIndex;
}

// Lets the base fill the hint first, then overwrites its text, area and place with the cell hint
// and sets Result to 0 whatever the base returned.
void TProStringGrid::CMHintShow(TMessage& Message) {
  TBaseGrid::CMHintShow(Message);
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  if (!info) return;
  BuildCellHint(info->HintStr, *info);
  Message.Result = 0;
}

// Later steps override earlier ones: the stripped text of a normal cell, the full text of a cell
// too small for it, the program's GetCellHint and an anchor hint; a point outside the cells leaves
// Info as the base left it.
void TProStringGrid::BuildCellHint(std::string& HintStr, THintInfo& Info) {
  const TGridCoord hit = MouseToCell(Info.CursorPos.X, Info.CursorPos.Y);
  if (hit.X < 0 || hit.Y < 0 || hit.X >= ColCount() || hit.Y >= RowCount()) return;
  const int rc = RealColIndex(hit.X);
  const TPoint base = BaseCell(rc, hit.Y);
  // Kept so that MouseMove cancels the hint once the pointer reaches another base cell.
  FLastHintPos = base;
  const TRect area = CellRect(RealToDisplCol(base.X), base.Y);
  // The hint area is the whole merged area, measured at the base cell's displayed column.
  Info.CursorRect = area;
  std::string comment;
  // A cell with a comment gets its hint at the top-right corner; any other cell 6 pixels below it
  // at the pointer's X.
  TPoint pos = IsComment(base.X, base.Y, comment) ? TPoint{area.Right, area.Top}
                                                  : TPoint{Info.CursorPos.X, area.Bottom + 6};
  // Normal means outside fixed rows and columns, right fixed columns and footer rows; only these
  // show their own text as the hint.
  const bool normal = hit.X >= FixedCols() && hit.Y >= FixedRows() && hit.X < ColCount() - FFixedRightCols &&
                      hit.Y < RowCount() - FFixedFooters;
  if (FHintShowCells && normal) {
    HintStr = StrippedCells(base.X, base.Y);
    pos.Y = area.Top;
  }
  if (FHintShowLargeText && LargeTextCell(base.X, base.Y, area)) {
    const std::string text = Cells(base.X, base.Y);
    const int kind = CellTextKind(text, FEnableHTML);
    HintStr = kind == 5 || FHTMLHint || kind != 1 ? text : StrippedCells(base.X, base.Y);
    if (FHintShowLargeTextPos == hpCell) pos = {area.Left, area.Top};
  }
  const bool footerRow =
      FFloatingFooter.Visible() && hit.Y == RowCount() - 1 && FFloatingFooter.FooterStyle() == fsFixedLastRow;
  // The fixed footer row gets no GetCellHint call, so it keeps whatever text the steps above gave
  // it.
  if (!footerRow) {
    std::string wide;
    GetCellHint(base.X, base.Y, HintStr, wide);
  }
  // Over a link the program may give the link a hint of its own.
  if (FHoverlink > 0 && FHoverCell.Y == base.Y && DisplToRealCol(FHoverCell.X) == base.X && OnAnchorHint) {
    std::string anchorHint;
    OnAnchorHint(this, base.Y, base.X, anchorHint);
    if (!anchorHint.empty()) HintStr = anchorHint;
  }
  Info.HintStr = HintStr;
  // The place is built in client coordinates and turned into screen coordinates only here.
  Info.HintPos = ClientToScreen(pos);
  // Mark-up and wide hints show in the grid's own hint window, with its pictures and width limit.
  const int kind = CellTextKind(HintStr, true);
  if (FHTMLHint || (FUseInternalHintClass && (kind == 1 || kind == 5))) {
    Info.HintWindowClass = HTMLHintWindowClass();
    Info.HintData = this;
  }
}

// Tells whether the cell's text needs more room than Area across or down; an empty cell never
// does.
bool TProStringGrid::LargeTextCell(int ACol, int ARow, const TRect& Area) {
  if (Cells(ACol, ARow).empty()) return false;
  // Measured as the text wraps without the enhanced sizing.
  const bool enh = FEnhTextSize;
  // The enhanced sizing is off only while measuring and is restored at once, so the measurement
  // ignores it.
  FEnhTextSize = false;
  const TSize need = GetCellTextSize(ACol, ARow, false, false);
  FEnhTextSize = enh;
  return need.cx > Area.Width() || need.cy > Area.Height();
}

void TProStringGrid::GetCellCursor(int ACol, int ARow, int X, int Y, TCursor& ACursor) {
  if (OnGetCellCursor) OnGetCellCursor(this, ACol, ARow, X, Y, ACursor);
}

// True within 4 pixels of a side edge of a header-row cell when columns can be sized, or within 3
// pixels of a top or bottom edge of a fixed-column cell when rows can be sized.
bool TProStringGrid::IsOnSizingBorder(int X, int Y) const {
  const TGridCoord hit = MouseToCell(X, Y);
  if (hit.X < 0 || hit.Y < 0) return false;
  const TRect r = CellRect(hit.X, hit.Y);
  bool on = false;
  if (hit.Y < FixedRows() && (Options() & goColSizing)) on = X - r.Left < 4 || r.Right - X < 4;
  // In the corner cell this result replaces the column-edge result above.
  if (hit.X < FixedCols() && (Options() & goRowSizing)) on = Y - r.Top < 3 || r.Bottom - Y < 3;
  return on;
}
