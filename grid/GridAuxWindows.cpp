/*
 * Side windows serving the string grid. THTMLHintWindow measures and draws mini-HTML hints with
 * the grid's HTML parameters, and tracks that grid through free notification so a destroyed grid
 * is dropped. TScrollControl derives its thumb from the parent grid's counts and sizes in Thumb,
 * which Paint and MouseDown both use. A press beside the thumb pages, and a press on it starts a
 * drag that MouseMove turns into TopRow or LeftCol changes until MouseUp. The drag header paints
 * its caption plainly or as mini-HTML, and TNoActiveForm is a borderless, disabled form.
 */
#include "grid/GridAuxWindows.h"

#include "controls/AsgHTMLE.h"
#include "grid/ProGrid.h"
#include "platform/ui/Popup.h"

#include <algorithm>
#include <cmath>

// --- Mark-up hints -------------------------------------------------------------------------------

void THTMLHintWindow::SetHintData(const void* AData) {
  // Only a grid hands itself over as the data of its hints.
  auto* grid = const_cast<TProStringGrid*>(static_cast<const TProStringGrid*>(AData));
  // Moving the free notification to the new grid means only the current grid's destruction clears
  // FGrid.
  if (grid != FGrid) {
    if (FGrid) FGrid->RemoveFreeNotification(this);
    FGrid = grid;
    if (FGrid) FGrid->FreeNotification(this);
  }
  // Refreshed on every call, even for the same grid. A negative HintMaxWidth becomes 0, meaning no
  // limit.
  FMaxWidth = FGrid ? std::max(0, FGrid->ControlLook().HintMaxWidth()) : 0;
}

void THTMLHintWindow::Notification(TComponent* AComponent, TOperation Operation) {
  THintWindow::Notification(AComponent, Operation);
  // Clearing here keeps later hints from reaching a destroyed grid.
  if (Operation == opRemove && AComponent == FGrid) {
    FGrid = nullptr;
    FMaxWidth = 0;
  }
}

// Without a grid the default parameters are used. Window is always this hint.
THTMLDrawParams THTMLHintWindow::HTMLParams() const {
  THTMLDrawParams params;
  if (FGrid) params = FGrid->CellHTMLParams();
  params.Window = this;
  return params;
}

// Measures on a 1×1 bitmap with MeasureOnly. The width limit is MaxWidth, or the grid's FMaxWidth
// when that is smaller and positive: MaxWidth 1008 with FMaxWidth 300 wraps at 300. The 10000
// height lets the text grow downward.
TRect THTMLHintWindow::CalcHintRect(int MaxWidth, const std::string& AHint, const void* AData) {
  if (AData) SetHintData(AData);
  TBitmap measure;
  measure.SetSize(1, 1);
  measure.Canvas().Font().Assign(Font());
  THTMLDrawParams params = HTMLParams();
  params.MeasureOnly = true;
  THTMLDrawResult result;
  const int limit = FMaxWidth > 0 ? std::min(MaxWidth, FMaxWidth) : MaxWidth;
  DrawHTML(measure.Canvas(), AHint, {0, 0, std::max(1, limit), 10000}, params, result);
  return {0, 0, result.XSize, result.YSize};
}

void THTMLHintWindow::ActivateHint(const TRect& Rect, const std::string& AHint) {
  FHintText = AHint;
  // The 16 pixels are the frame. FMaxWindowWidth 400 limits the text to min(1008, 384) = 384, and
  // FMaxWindowWidth of 16 or less leaves MaxHintWidth.
  const TRect text = CalcHintRect(
      FMaxWindowWidth > 16 ? std::min(MaxHintWidth, FMaxWindowWidth - 16) : MaxHintWidth, AHint, nullptr);
  // Kept for PaintHint, which centres the text vertically by it.
  FTextHeight = text.Height();
  TRect r{Rect.Left, Rect.Top, Rect.Left + text.Width() + 16, Rect.Top + text.Height() + 4};
  const TRect area = WorkAreaAt({r.Left, r.Top});
  // The window moves left or up to end two pixels inside the work area. Example: Right 1950 with
  // area.Right 1920 shifts by 32, so Right becomes 1918.
  if (r.Right > area.Right) {
    const int shift = r.Right - (area.Right - 2);
    r.Left -= shift;
    r.Right -= shift;
  }
  if (r.Bottom > area.Bottom) {
    const int shift = r.Bottom - (area.Bottom - 2);
    r.Top -= shift;
    r.Bottom -= shift;
  }
  THintWindow::ActivateHint(r, AHint);
}

// Light edges on the top and left, dark on the bottom and right. The text sits 4 pixels in and is
// centred vertically by FTextHeight.
void THTMLHintWindow::PaintHint(TCanvas& Canvas) {
  const TRect Client = ClientRect();
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(Client);
  Canvas.Pen().SetColor(cl3DLight);
  Canvas.MoveTo(Client.Left, Client.Bottom - 1);
  Canvas.LineTo(Client.Left, Client.Top);
  Canvas.LineTo(Client.Right - 1, Client.Top);
  Canvas.Pen().SetColor(cl3DDkShadow);
  Canvas.LineTo(Client.Right - 1, Client.Bottom - 1);
  Canvas.LineTo(Client.Left, Client.Bottom - 1);
  const int top = Client.Top + std::max(0, (Client.Height() - FTextHeight) / 2);
  const TRect text{Client.Left + 4, top, Client.Right - 4, top + FTextHeight};
  THTMLDrawParams params = HTMLParams();
  params.URLColor = 0xFF0000;
  params.ShadowColor = clGray;
  THTMLDrawResult result;
  Canvas.Font().Assign(Font());
  Canvas.Brush().SetStyle(bsClear);
  DrawHTML(Canvas, FHintText, text, params, result);
}

// --- Scroll indicators ---------------------------------------------------------------------------

namespace {
// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) {
  return static_cast<int>(std::nearbyint(v));
}
} // namespace

TScrollControl::TScrollControl(TComponent* AOwner) : TCustomControl(AOwner) {}

TProStringGrid* TScrollControl::Grid() const {
  return dynamic_cast<TProStringGrid*>(Parent());
}

void TScrollControl::SetScrollColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Invalidate();
}

// Returns false with no parent grid, or when all scrolling rows (columns) fit. The track leaves
// out the fixed extent and, vertically, the fixed footers. Start is proportional to first - fixed
// over count - fixed, and length to visible over count, at least 20. Example: height 200, one
// fixed row of 20, 101 rows, 10 visible, TopRow 51 gives track 180, Start 20 + 90 = 110 and Length
// max(20, 18) = 20. Start is pulled back so the thumb ends by the bar's end.
bool TScrollControl::Thumb(int& Start, int& Length) const {
  const TProStringGrid* g = Grid();
  if (!g) return false;
  const bool vertical = FDirection == sdVertical;
  const int count = vertical ? g->RowCount() : g->ColCount();
  const int fixed = vertical ? g->FixedRows() : g->FixedCols();
  const int visible = vertical ? g->VisibleRowCount() : g->VisibleColCount();
  const int first = vertical ? g->TopRow() : g->LeftCol();
  if (count - fixed <= visible || count <= fixed) return false;
  int fixedExtent = 0;
  for (int i = 0; i < fixed; ++i)
    fixedExtent += vertical ? g->RowHeights(i) : g->ColWidths(i);
  int track = vertical ? Height() : Width();
  const int end = track;
  track -= fixedExtent;
  if (vertical)
    for (int i = 0; i < g->FixedFooters(); ++i)
      track -= g->RowHeights(count - 1 - i);
  Start = fixedExtent + RoundEven(static_cast<double>(track) * (first - fixed) / (count - fixed));
  Length = std::max(20, RoundEven(static_cast<double>(track) * visible / count));
  if (Start + Length > end) Start = end - Length;
  return true;
}

void TScrollControl::Paint() {
  int start = 0, length = 0;
  if (!Thumb(start, length)) return;
  TCanvas& c = Canvas();
  c.Pen().SetColor(FColor);
  c.Brush().SetColor(FColor);
  if (FDirection == sdVertical)
    c.Rectangle(0, start, FScrollWidth, start + length);
  else
    c.Rectangle(start, 0, start + length, FScrollWidth);
}

void TScrollControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  TProStringGrid* g = Grid();
  int start = 0, length = 0;
  if (!g || !Thumb(start, length)) return;
  const bool vertical = FDirection == sdVertical;
  const int p = vertical ? Y : X;
  // Above (left of) the thumb a page goes back, never before the fixed rows. Below it a page goes
  // forward, never past count - visible.
  if (p < start) {
    if (vertical)
      g->SetTopRow(std::max(g->FixedRows(), g->TopRow() - g->VisibleRowCount()));
    else
      g->SetLeftCol(std::max(g->FixedCols(), g->LeftCol() - g->VisibleColCount()));
  } else if (p >= start + length) {
    if (vertical)
      g->SetTopRow(std::min(g->TopRow() + g->VisibleRowCount(), g->RowCount() - g->VisibleRowCount()));
    else
      g->SetLeftCol(std::min(g->LeftCol() + g->VisibleColCount(), g->ColCount() - g->VisibleColCount()));
  } else {
    // A press on the thumb starts a drag from this position and this first row.
    FDownOnScroller = true;
    FDownPos = p;
    FDownRow = vertical ? g->TopRow() : g->LeftCol();
  }
  Invalidate();
}

void TScrollControl::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  TProStringGrid* g = Grid();
  if (!FDownOnScroller || !g) return;
  if (FDirection == sdVertical) {
    // Pixels dragged over the bar height less row 0, times the row count. Example: bar 200, row 0
    // 20, 101 rows, 18 pixels down gives 10.1, so 10 rows.
    const int track = std::max(1, Height() - g->RowHeights(0));
    const int to = FDownRow + RoundEven(static_cast<double>(Y - FDownPos) / track * g->RowCount());
    g->SetTopRow(std::max(g->FixedRows(), std::min(to, g->RowCount() - g->VisibleRowCount())));
  } else {
    const int track = std::max(1, Width() - g->ColWidths(0));
    const int to = FDownRow + RoundEven(static_cast<double>(X - FDownPos) / track * g->ColCount());
    g->SetLeftCol(std::max(g->FixedCols(), std::min(to, g->ColCount() - g->VisibleColCount())));
  }
  Invalidate();
}

void TScrollControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  // Ends any drag, so later moves no longer scroll.
  FDownOnScroller = false;
}

void TScrollControl::WMMouseWheel(TMessage& Message) {
  // Without a parent the wheel result is 0.
  Message.Result = Parent() ? Parent()->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam) : 0;
}

// --- Drag header and the form that never activates ------------------------------------------------

THeaderDragButton::THeaderDragButton(TComponent* AOwner, TProStringGrid* Grid)
    : TCustomControl(AOwner), FGrid(Grid) {
  SetColor(clBtnFace);
}

// Uses the grid's fixed colour and font when there is a grid. A caption without "</" is centred as
// plain text; otherwise it is drawn as mini-HTML.
void THeaderDragButton::Paint() {
  TCanvas& c = Canvas();
  const TRect r = ClientRect();
  c.Brush().SetColor(FGrid ? FGrid->FixedColor() : clBtnFace);
  c.FillRect(r);
  c.Brush().SetStyle(bsClear);
  c.Font().Assign(FGrid ? FGrid->FixedFont() : Font());
  const std::string text = Caption();
  if (text.find("</") == std::string::npos) {
    const TSize s = c.TextExtent(text);
    c.TextRect(r, r.Left + std::max(0, (r.Width() - s.cx) / 2), r.Top + std::max(0, (r.Height() - s.cy) / 2),
               text);
    return;
  }
  THTMLDrawParams params;
  params.Window = this;
  THTMLDrawResult result;
  DrawHTML(c, text, r, params, result);
}

// Borderless and disabled; ActivatesOnShow returns false.
TNoActiveForm::TNoActiveForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsNone);
  SetEnabled(false);
}
