/*
 * Draws the floating footer under the string grid and keeps the grid's layout in step with it.
 * FloatingFooterChanged creates the panel once the footer is visible and the grid has a parent,
 * then sizes it and sets the grid's fixed footers, hidden last row and covered bottom. The panel
 * paints in one of four styles: the grid's last row column by column, one column of the current
 * row, a template expanded by ExpandFooterTemplate and drawn as mini-HTML, or the grid's
 * OnFooterPaint handler. The footer's column calculations are kept on the last row's cell
 * properties.
 */
#include "grid/FooterPanel.h"

#include "controls/AsgHTMLE.h"
#include "grid/ProGrid.h"

#include <cctype>

// Replaces each "<#n>" whose n is one to nine digits with Cell(n), which keeps stoi within int
// range. Any other "<#...>" tag is dropped, and plain text is copied. Example: "Sum <#2> ok" with
// Cell(2) = "15" gives "Sum 15 ok". A "<#" with no later ">" leaves it and everything after it as
// text.
std::string ExpandFooterTemplate(const std::string& Template, const std::function<std::string(int)>& Cell) {
  std::string out;
  size_t i = 0;
  while (i < Template.size()) {
    const size_t open = Template.find("<#", i);
    if (open == std::string::npos) break;
    const size_t close = Template.find('>', open + 2);
    if (close == std::string::npos) break; // no end: the rest stays text
    out.append(Template, i, open - i);
    const std::string inside = Template.substr(open + 2, close - open - 2);
    const bool number =
        !inside.empty() && inside.size() < 10 &&
        std::all_of(inside.begin(), inside.end(), [](unsigned char c) { return std::isdigit(c); });
    if (number) out += Cell(std::stoi(inside));
    i = close + 1;
  }
  out.append(Template, i, std::string::npos);
  return out;
}

// Reads the calc type stored on the cell of ACol in the last row. It returns acNONE when there is
// no grid, no rows or no properties for that cell.
TColumnCalcType TFloatingFooter::ColumnCalc(int ACol) const {
  if (!FGrid || FGrid->RowCount() == 0) return acNONE;
  const TCellProperties* p = FGrid->FindCellProperties(ACol, FGrid->RowCount() - 1);
  return p ? p->CalcType() : acNONE;
}

void TFloatingFooter::SetColumnCalc(int ACol, TColumnCalcType Value) {
  if (!FGrid || FGrid->RowCount() == 0) return;
  if (TCellProperties* p = FGrid->CellProperties(ACol, FGrid->RowCount() - 1)) p->SetCalcType(Value);
  // The column is recalculated even when no properties could be set.
  FGrid->CalcFooter(ACol);
}

void TProStringGrid::FloatingFooterChanged() {
  const bool visible = FFloatingFooter.Visible();
  const bool lastRow = FFloatingFooter.FooterStyle() == fsFixedLastRow;
  // The panel is created at most once and only under a parent. Later hiding keeps it and sets its
  // height to 0.
  if (visible && !FFooterPanel && Parent()) {
    FFooterPanel = new TFooterPanel(this);
    if (OnCreatedFloatingFooter) OnCreatedFloatingFooter(this);
  }
  if (FFooterPanel) {
    // The panel is one pixel shorter than the footer height and never negative: Height 22 gives
    // 21.
    FFooterPanel->SetHeight(visible ? std::max(0, FFloatingFooter.Height() - 1) : 0);
    FFooterPanel->SetVisible(visible);
    FFooterPanel->SetShowHint(FFloatingFooter.ShowHint());
    FFooterPanel->Invalidate();
  }
  // Fixed footers change only when visibility flips. FFooterWasVisible holds the last state.
  if (visible != FFooterWasVisible) {
    FFooterWasVisible = visible;
    SetFixedFooters(visible && lastRow ? 1 : 0);
  }
  // In fsFixedLastRow the panel paints the last row itself, so the grid hides its own copy.
  SetHideLastRow(visible && lastRow);
  SetCoveredBottom(RowsCoveredBottom()); // the rows scroll clear of the panel
  Invalidate();
}

// Pixels at the grid's bottom taken by the search panel plus the footer panel. The footer panel
// counts only when its style is not fsFixedLastRow. Example: no search panel, Height 22, column
// preview gives 21.
int TProStringGrid::RowsCoveredBottom() const {
  const bool panel = FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() != fsFixedLastRow;
  return SearchPanelHeight() + (panel ? std::max(0, FFloatingFooter.Height() - 1) : 0);
}

void TProStringGrid::UpdateFooter() {
  if (FFooterPanel) FFooterPanel->Invalidate();
}

TFooterPanel::TFooterPanel(TProStringGrid* Grid) : TCustomControl(Grid), FGrid(Grid) {
  SetParent(Grid);
  SetAlign(alBottom);
  SetHeight(0);
}

// Fixed columns plus every column from LeftCol to the last. The sum can exceed the client width.
int TFooterPanel::UsedWidth() const {
  int w = 0;
  for (int c = 0; c < FGrid->FixedCols(); ++c)
    w += FGrid->ColWidths(c);
  for (int c = FGrid->LeftCol(); c < FGrid->ColCount(); ++c)
    w += FGrid->ColWidths(c);
  return w;
}

// Walks columns in the same order PaintLastRow draws them. It returns -1 for an X past the last
// column.
int TFooterPanel::ColumnAt(int X) const {
  int sum = 0;
  for (int c = 0; c < FGrid->FixedCols(); ++c) {
    sum += FGrid->ColWidths(c);
    if (X < sum) return c;
  }
  for (int c = FGrid->LeftCol(); c < FGrid->ColCount(); ++c) {
    sum += FGrid->ColWidths(c);
    if (X < sum) return c;
  }
  return -1;
}

void TFooterPanel::Paint() {
  TCanvas& C = Canvas();
  const TFooterStyle style = FGrid->FloatingFooter().FooterStyle();
  // Custom paint draws over the whole client, so its top border spans ClientWidth rather than the
  // used width.
  int W = UsedWidth();
  switch (style) {
  case fsFixedLastRow:
    PaintLastRow(C, W);
    break;
  case fsColumnPreview:
  case fsCustomPreview:
    PaintPreview(C, W, style == fsCustomPreview);
    break;
  case fsCustomPaint:
    W = ClientWidth();
    if (FGrid->OnFooterPaint) FGrid->OnFooterPaint(this, FGrid->FloatingFooter().Column(), C, ClientRect());
    break;
  }
  const TColor border = FGrid->FloatingFooter().BorderColor();
  if (border != clNone) {
    C.Pen().SetColor(border);
    C.MoveTo(0, 0);
    C.LineTo(W, 0);
  }
}

// Fills the used width with the footer colour and the rest with the grid colour, then draws each
// column. Scrolling columns get the OnGetCellColor brush and then their own cell colour, each
// leaving the last pixel for the vertical line. Content is drawn only in base cells, and the
// gridlines are drawn over it.
void TFooterPanel::PaintLastRow(TCanvas& C, int W) {
  const TFloatingFooter& f = FGrid->FloatingFooter();
  const int h = ClientHeight();
  const int row = FGrid->RowCount() - 1;
  C.Brush().SetColor(f.Color());
  C.FillRect({0, 0, W, h});
  C.Brush().SetColor(FGrid->Color());
  C.FillRect({W, 0, ClientWidth(), h});
  const TGridOptions o = FGrid->Options();
  int x = 0;
  auto column = [&](int c, bool fixed) {
    const int w = FGrid->ColWidths(c);
    const TRect r{x, 0, x + w, h};
    TRect content = r;
    if (o & goFixedHorzLine) content.Top += 1;
    // Maps the display column to the data column. A negative result means nothing is painted in
    // it.
    const int rc = FGrid->RealColIndex(c);
    if (!fixed && rc >= 0) {
      TBrush brush;
      brush.SetColor(clNone);
      TFont font;
      font.Assign(FGrid->Font());
      if (FGrid->OnGetCellColor) FGrid->OnGetCellColor(FGrid, row, rc, gdFixed, brush, font);
      if (brush.Color() != clNone) {
        C.Brush().SetColor(brush.Color());
        C.FillRect({content.Left, content.Top, content.Right - 1, content.Bottom});
      }
      const TColor own = FGrid->Colors(rc, row);
      if (own != clNone) {
        C.Brush().SetColor(own);
        C.FillRect({content.Left, content.Top, content.Right - 1, content.Bottom});
      }
    }
    if (rc >= 0 && FGrid->IsBaseCell(rc, row)) {
      if (!fixed && FGrid->OnFooterPaint)
        FGrid->OnFooterPaint(this, c, C, content);
      else
        FGrid->DrawCellContent(C, c, row, content, gdFixed);
    }
    // The frame goes over what the cell painted.
    if (o & goFixedHorzLine) {
      C.Pen().SetColor(FGrid->GridLineColor());
      C.MoveTo(r.Left, 0);
      C.LineTo(r.Right, 0);
    }
    if (o & goFixedVertLine) {
      C.Pen().SetColor(fixed ? FGrid->GridLineColor() : TColor(0x808080));
      C.MoveTo(r.Right - 1, 0);
      C.LineTo(r.Right - 1, h);
    }
    x += w;
  };
  for (int c = 0; c < FGrid->FixedCols(); ++c)
    column(c, true);
  // Scrolling columns stop once x reaches the client width.
  for (int c = FGrid->LeftCol(); c < FGrid->ColCount() && x < ClientWidth(); ++c)
    column(c, false);
}

void TFooterPanel::PaintPreview(TCanvas& C, int W, bool Template) {
  const TFloatingFooter& f = FGrid->FloatingFooter();
  const int h = ClientHeight();
  C.Brush().SetColor(f.Color());
  C.FillRect({0, 0, W, h});
  C.Pen().SetColor(0x808080);
  C.MoveTo(0, h - 1);
  C.LineTo(W - 1, h - 1);
  C.LineTo(W - 1, 0);
  C.Pen().SetColor(0xFFFFFF);
  C.MoveTo(W - 1, 0);
  C.LineTo(0, 0);
  C.LineTo(0, h - 1);
  C.Brush().SetColor(FGrid->Color());
  C.FillRect({W, 0, ClientWidth(), h});
  const TRect used{0, 0, W, h};
  // The column preview draws f.Column() at the grid's current row, raised on the top and left
  // edges.
  if (!Template) {
    if (FGrid->OnFooterPaint)
      FGrid->OnFooterPaint(this, f.Column(), C, used);
    else
      FGrid->DrawCellContent(C, f.Column(), FGrid->Row(), used, 0);
    return;
  }
  // Each number in the template is a display column, mapped through RealColIndex and read from the
  // current row.
  const std::string text = ExpandFooterTemplate(
      f.CustomTemplate(), [this](int c) { return FGrid->Cells(FGrid->RealColIndex(c), FGrid->Row()); });
  THTMLDrawParams params = FGrid->CellHTMLParams();
  params.URLColor = FGrid->URLColor();
  params.Window = this;
  THTMLDrawResult result;
  C.Font().Assign(FGrid->Font());
  C.Brush().SetStyle(bsClear);
  DrawHTML(C, text, {2, 2, W, h}, params, result);
}

// Every release fires OnClick. OnClickCell follows only over a column, reporting the last row.
void TFooterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FGrid->OnClick) FGrid->OnClick(FGrid);
  const int c = ColumnAt(X);
  if (c >= 0 && FGrid->OnClickCell) FGrid->OnClickCell(FGrid, FGrid->RowCount() - 1, c);
}
