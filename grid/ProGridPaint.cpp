// The string grid's cell painter: the layers of one cell in their order (fixed looks, indicators,
// editor buttons, text, borders, edges, graphic, drawing events, focus rectangle), and the paint of
// the whole grid around it. Only visible cells are painted; nothing is cached between paints.
#include "grid/ProGrid.h"

#include "controls/ProUtilDraw.h"
#include "grid/CellScrollBarLayout.h"
#include "grid/GlyphDraw.h"
#include "platform/ui/ThemeDraw.h"

namespace {

// Header parts of the visual styles.
constexpr int HP_HEADERITEM = 1, HP_HEADERITEMRIGHT = 3;
// Item states of the header part: normal for a list-view fixed cell away from the pointer, hot
// under it, and pressed while the grid is in its selecting state.
constexpr int HIS_NORMAL = 1, HIS_HOT = 2, HIS_PRESSED = 3;

// Only these looks give fixed cells the mirror-gradient layer in DrawCellContent; the others get
// the list-view theme or the edges chosen by look.
bool GradientLook(TGridLook look) {
  return look == glZUZ || look == glXP || look == glVista || look == glWin7 || look == glOffice2007;
}

// The pen stays at (x2, y2), so a following LineTo continues from there; the tree lines and the
// classic edge depend on this.
void Line(TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

// A vertical scroll bar in r: arrow buttons at both ends and the thumb on the track between.
void DrawCellScrollBar(TCanvas& c, const TRect& r, int page, int range, int position) {
  // The layout gives the up and down buttons and the thumb, which exists only when there is room
  // for it. The track is filled between the bottom of the up button and the top of the down
  // button.
  TCellScrollBarLayout l = CellScrollBarLayout(r, page, range, position);
  // The caller's brush colour is put back, so the scroll bar leaves no colour behind for the
  // cell's later layers.
  TColor keep = c.Brush().Color();
  c.Brush().SetColor(0xF0F0F0);
  c.FillRect({r.Left, l.Up.Bottom, r.Right, l.Down.Top});
  c.Brush().SetColor(keep);
  DrawFrameControl(c, l.Up, DFC_SCROLL, DFCS_SCROLLUP);
  DrawFrameControl(c, l.Down, DFC_SCROLL, DFCS_SCROLLDOWN);
  if (l.HasThumb) DrawFrameControl(c, l.Thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

} // namespace

void TProStringGrid::PaintGrid() {
  TCanvas& c = Canvas();
  // Solid pen and brush before the base paint, so no style left over from the last paint carries
  // into the cells.
  c.Pen().SetStyle(psSolid);
  c.Brush().SetStyle(bsSolid);
  TBaseGrid::Paint();
  // While the in-place editor shows, the current cell's outline is drawn again: in the grid line
  // colour when lines are on, otherwise in the grid's own colour, so that no frame shows.
  if (EditorMode() && InplaceEditor() && InplaceEditor()->Visible()) {
    TGridOptions o = Options();
    bool lines = GridLineWidth() >= 1 && (o & (goHorzLine | goVertLine));
    c.Pen().SetColor(lines ? GridLineColor() : Color());
    c.Brush().SetStyle(bsClear);
    c.Rectangle(CellRect(Col(), Row()));
    c.Brush().SetStyle(bsSolid);
  }
  c.Pen().SetColor(clBlack);
  // The empty area beyond the cells is painted only when a background bitmap or a gradient end
  // colour is set.
  if (!FBackGround.Bitmap().Empty() || FBackGround.ColorTo() != clNone) PaintEmptyArea();
  PaintGridBorder(c);
  PaintFixedSizingLine();
  DrawPanOrigin(c);
  // The handler runs after every overlay, border and sizing line, so it sees the finished grid.
  if (OnPainted) OnPainted(this);
}

void TProStringGrid::DrawTreeLines(TCellPaint& P) {
  if (!FCellNode.ShowTree()) return;
  TCanvas& c = *P.Canvas;
  TRect& R = P.Rect;
  const int ARow = P.ARow;
  const int ni = FCellNode.NodeIndent();
  const int L = GetRowIndent(ARow);
  // The x is the middle of the previous indent step, plus 2. With an indent of 12 and a row indent
  // of 24, x = 24 + 6 - 12 + 2 = 20 and level = 2.
  const int x = L + ni / 2 - ni + 2;
  const int level = ni > 0 ? L / ni : 0;
  // The rect's left moves to the row indent, so the graphic drawn after the tree lines in
  // DrawCellContent starts right of the lines.
  R.Left = L;
  const int mid = R.Top + (R.Bottom - R.Top) / 2;
  c.Pen().SetColor(FCellNode.TreeColor());
  c.Pen().SetWidth(1);
  if (level > 0) Line(c, x, mid, FCellNode.ShowTreeFull() ? R.Right : L + 4, mid);
  int span = GetNodeSpanType(ARow);
  if (span == 1) Line(c, x, R.Top, x, mid);
  // Span type 2 runs past the bottom by 4 pixels to meet the line of the next row.
  if (span == 2) Line(c, x, R.Top, x, R.Bottom + 4);
  const bool last = ARow >= RowCount() - 1;
  const int nextIndent = last ? 0 : GetRowIndent(ARow + 1);
  for (int i = 1; i <= level; ++i) {
    // Each ancestor level gets a vertical line one indent further left: with the numbers above, at
    // 8 and at -4.
    Line(c, x - ni * i, R.Top, x - ni * i, mid);
    if (last || nextIndent == 0) {
      // When nothing follows below, LineTo goes on from (x - ni*i, mid) across to the next inner
      // column. For i = 1 this reaches x itself.
      if (i < level) c.LineTo(x + ni - ni * i, mid);
    } else {
      c.LineTo(x - ni * i, R.Bottom + 4);
    }
  }
  c.Pen().SetStyle(psSolid);
}

void TProStringGrid::DrawCellContent(TCanvas& Canvas, int ACol, int ARow, const TRect& Rect,
                                     TGridDrawState State) {
  TCellPaint P;
  P.Canvas = &Canvas;
  P.ACol = ACol;
  // The display column is mapped to the real one; a negative result ends the paint of this cell. R
  // is P.Rect and narrows as layers claim space; P.CellRect keeps the whole cell.
  P.RCol = DisplToRealCol(ACol);
  if (P.RCol < 0) return;
  P.ARow = ARow;
  P.State = State;
  P.Rect = Rect;
  P.CellRect = Rect;
  const int RCol = P.RCol;
  TRect& R = P.Rect;
  TBrush& brush = Canvas.Brush();
  TFont& font = Canvas.Font();

  // Filter glyph of the filter row.
  // The automatic filter list of a column holds something whenever rows do, so the paint need
  // not gather it from every row; a handler may change the list and is asked.
  if (ARow == FFilterDropDownRow && ARow < FixedRows()) {
    // The automatic list applies past the fixed columns, or to all columns with fdAll. Example: 5
    // total rows, 1 fixed and 1 footer give 5 > 2, so the glyph shows.
    bool autoList = FFilterDropDownAuto && (RCol >= FixedCols() || FFilterDropDownColumns == fdAll);
    if (autoList && !OnGetColumnFilter)
      P.FilterGlyph = !FFilterDropDownClear.empty() || TotalRowCount() > FixedRows() + FFixedFooters;
    else
      P.FilterGlyph = GetColumnFilter(RCol);
  }

  // A cell scroll bar at the right edge; its position moves the text up.
  if (HasScrollBar(RCol, ARow)) {
    TScrollProp sp = GetScrollProp(RCol, ARow);
    // The bar appears only when the page is smaller than the range. Its width is capped at the
    // cell's width.
    if (sp.PageSize < sp.Range) {
      P.ScrollPos = GetScrollPosition(RCol, ARow);
      const int w = std::min(FScrollWidth, R.Right - R.Left);
      DrawCellScrollBar(Canvas, {R.Right - w, R.Top, R.Right, R.Bottom}, sp.PageSize, sp.Range, P.ScrollPos);
      // The text area loses the bar's width, so the text never runs under it.
      R.Right -= w;
    }
  }

  // Colours, font and alignment for the text.
  P.WordWrap = WordWrap();
  // The brush, font, colours, alignment and gradient come back through references. WordWrap is
  // seeded with the grid's setting so that a cell may override it.
  GetVisualProperties(ACol, ARow, P.State, false, false, true, brush, P.ColorTo, P.MirrorColor,
                      P.MirrorColorTo, font, P.HA, P.VA, P.WordWrap, P.GD);

  P.Graphic = GetCellGraphicInfo(RCol, ARow, P.GVAlign, P.GHAlign, P.TextToo, P.GH, P.GW);
  // A node graphic in column 0 widens with its level: level 2 gives 2*12 + 4 = 28 pixels.
  if (RCol == 0 && P.Graphic && P.Graphic->CellType() == ctNode) P.GW = GetNodeLevel(ARow) * 12 + 4;

  // A selected cell without focus falls back to the system highlight only when no selection colour
  // is set.
  if ((P.State & gdSelected) && !(P.State & gdFocused) && FSelectionColor == clNone)
    brush.SetColor(clHighlight);

  font.SetSize(font.Size() + FZoomFactor);
  // These colours are restored after the text, so the borders and later layers see the cell's
  // colours rather than what the text drawing set.
  P.SavedBrush = brush.Color();
  P.SavedFont = font.Color();

  bool fixedLook = IsFixed(ACol, ARow) || ACol < FixedCols() || ARow < FixedRows();
  // A hovered row whose hover cells include the fixed ones loses the fixed look.
  if (ARow == HoverRowIdx() && HoverRowCells().Contains(hcFixed)) fixedLook = false;
  P.Fixed = fixedLook;

  // Gradient fixed cells.
  if (fixedLook && GradientLook(FLook)) {
    bool covered = FHoverFixedCells == hfAll || (FHoverFixedCells == hfFixedRows && ARow < FixedRows()) ||
                   (FHoverFixedCells == hfFixedColumns && ACol < FixedCols());
    const bool moving = GridState() == gsColMoving;
    const bool movingThis = moving && MoveIndex() >= 0 && MoveIndex() == ACol;
    // A fixed cell is hot when the pointer is on it and no column moves, or when it is the column
    // being moved.
    const bool hot = covered && ((FHoverFixedX == ACol && FHoverFixedY == ARow && !moving) || movingThis);
    const bool mouseDrag = GridState() == gsSelecting || movingThis;
    if (hot) {
      TRect h = R;
      ++h.Bottom;
      if (!mouseDrag) {
        DrawMirrorGradientRect(Canvas, h, FZUZGradHoverFrom, true, false, FZUZGradHoverBorder, true,
                               FZUZGradHoverMirrorTo, FZUZGradHoverMirrorFrom, FZUZGradHoverTo);
      } else {
        // The drop-down part of the header is 16 pixels at the right; the handler may refuse it
        // for this column.
        bool canShow = FControlLook.FixedDropDownButton();
        if (canShow && OnCanShowFixedDropDown) OnCanShowFixedDropDown(this, RCol, canShow);
        auto hover = [&](const TRect& r) {
          DrawMirrorGradientRect(Canvas, r, FZUZGradHoverFrom, true, false, FZUZGradHoverBorder, true,
                                 FZUZGradHoverMirrorTo, FZUZGradHoverMirrorFrom, FZUZGradHoverTo);
        };
        auto down = [&](const TRect& r) {
          DrawMirrorGradientRect(Canvas, r, FZUZGradDownFrom, true, false, FZUZGradDownBorder, true,
                                 FZUZGradDownMirrorTo, FZUZGradDownMirrorFrom, FZUZGradDownTo);
        };
        if (canShow) {
          TRect left = h, right = h;
          left.Right = right.Left = h.Right - 16;
          // The part that is down follows FDropDownDown: the button when it is set, otherwise the
          // header beside it.
          if (FDropDownDown) {
            hover(left);
            down(right);
          } else {
            down(left);
            hover(right);
          }
          Canvas.Pen().SetColor(mouseDrag ? FZUZGradDownBorder : FZUZGradHoverBorder);
          Line(Canvas, R.Right - 16, R.Top, R.Right - 16, R.Bottom);
          DrawDownTriangle(Canvas, R.Right - 8, R.Top + 8, clBlack);
          // The text then stops before the drop-down part.
          R.Right -= 16;
        } else {
          down(h);
        }
      }
    } else if (FActiveCellShow &&
               ((FixedCols() == ACol + 1 && ARow == Row()) || (ACol == Col() && FixedRows() == ARow + 1))) {
      // The active-cell look goes to the last fixed column of the current row and to the last
      // fixed row of the current column.
      DrawMirrorGradientRect(Canvas, R, FActiveCellColor, true, false, clNone, true, clNone, clNone,
                             FActiveCellColorTo);
    } else if (FSortSettings.Column() != -1 && FSortSettings.HeaderColor() != clNone &&
               RCol == FSortSettings.Column() && ARow == FixedRows() - 1 &&
               (ACol >= FixedCols() || FSortSettings.FixedCols())) {
      // The sort colour goes to the last fixed row of the sorted column; fixed columns need the
      // sort settings to allow them.
      DrawMirrorGradientRect(Canvas, R, FSortSettings.HeaderColor(), true, false, clNone, true,
                             FSortSettings.HeaderMirrorColorTo(), FSortSettings.HeaderMirrorColor(),
                             FSortSettings.HeaderColorTo());
    } else if (!FFlat) {
      TRect g = R;
      if (FLook == glVista) {
        DrawMirrorGradientRect(Canvas, g, brush.Color(), true, true, clWhite, true, P.MirrorColorTo,
                               P.MirrorColor, P.ColorTo);
      } else {
        // Otherwise the gradient starts from the brush colour, using the mirror colours from the
        // visual properties; the Vista look adds a white border.
        DrawMirrorGradientRect(Canvas, g, brush.Color(), true, false, clNone, true, P.MirrorColorTo,
                               P.MirrorColor, P.ColorTo);
      }
    }
  }

  // Row indicator in column 0 of the current row.
  const bool indicator = RCol == 0 && ARow == Row() && FixedCols() > 0 && !FRowIndicator.Empty() &&
                         !(FFixedRowAlways && RowCount() <= FixedRows());
  if (indicator) {
    int y = R.Top;
    // Centring example: top 20, bottom 40 and a glyph 12 high give y = 20 + (20 - 12)/2 = 24.
    if (FVAlignment == vtaCenter) y = R.Top + (R.Bottom - R.Top - FRowIndicator.Height()) / 2;
    if (FVAlignment == vtaBottom) y = R.Bottom - FRowIndicator.Height();
    DrawTransparentGlyph(Canvas, R.Left + 2, y, FRowIndicator);
    // The text starts after the glyph and 2 pixels of gap; the left is given back before the fixed
    // edges are drawn.
    R.Left += FRowIndicator.Width() + 2;
  }

  // List-view fixed cells.
  if (fixedLook && FLook == glListView && !FFlat) {
    // The header theme is opened and closed for each cell; without it a button-face rectangle with
    // a white pen stands in.
    if (HTHEME theme = OpenThemeData(this, "header")) {
      TRect h = R;
      ++h.Bottom;
      const bool inside = FHotFixedCell.X == ACol && FHotFixedCell.Y == ARow;
      if (!inside)
        DrawThemeBackground(theme, Canvas, HP_HEADERITEMRIGHT, HIS_NORMAL, h);
      else
        DrawThemeBackground(theme, Canvas, HP_HEADERITEM, GridState() == gsSelecting ? HIS_PRESSED : HIS_HOT,
                            h);
      CloseThemeData(theme);
      Canvas.Pen().SetColor(clWhite);
      Line(Canvas, R.Left, R.Top, R.Right, R.Top);
    } else {
      brush.SetColor(clBtnFace);
      Canvas.Pen().SetColor(clWhite);
      Canvas.Rectangle(R);
    }
  }

  // Modified row: a bar at the right edge of display column 0.
  if (ACol == 0 && FShowModified.Enabled() && RowModified(DisplToRealRow(ARow))) {
    TColor keep = brush.Color();
    brush.SetColor(FShowModified.Color());
    Canvas.Pen().SetColor(FShowModified.Color());
    // A 4-pixel bar at the right; the brush colour is put back afterwards.
    Canvas.FillRect({R.Right - 4, R.Top, R.Right, R.Bottom});
    brush.SetColor(keep);
  }

  // The background handler runs after the built-in backgrounds and before the buttons and the
  // text, so it can paint under both.
  if (OnCustomCellBkgDraw) OnCustomCellBkgDraw(this, Canvas, RCol, ARow, P.State, R, false);

  // Editor buttons of idle cells.
  const int savedRight = R.Right;
  if (!fixedLook && (FControlLook.DropDownAlwaysVisible() || FControlLook.SpinButtonsAlwaysVisible())) {
    int style = FControlLook.FlatButton() ? bdsFlat : IsThemeActive() ? bdsThemed : bdsClassic;
    // Tones that were never set leave the look of the platform's buttons.
    if (FFlat && FTones.Background.BrushColor != clNone && !(FTones == TColorTones{})) style = bdsTones;
    bool canEdit = true;
    // A cell that cannot be edited shows its buttons disabled.
    CanEditCell(RCol, ARow, canEdit);
    int state = canEdit ? btsNormal : btsDisabled;
    const TColorTones& tones = FTones;
    if (FControlLook.DropDownAlwaysVisible() && HasComboBox(RCol, ARow)) {
      DrawComboButton(Canvas, this, {R.Left - 2, R.Top - 1, R.Right + 1, R.Bottom}, tones, state, style);
      // Each always-visible button reserves 16 pixels, so a combo and a spin button together take
      // 32 from the text.
      R.Right -= 16;
    }
    if (FControlLook.SpinButtonsAlwaysVisible() && HasSpinEdit(RCol, ARow)) {
      DrawSpinButtons(Canvas, this, R, tones, state, style);
      R.Right -= 16;
    }
  }

  // Interface objects that paint under the text.
  if (P.Graphic && P.Graphic->CellType() == ctInterface) {
    TRect g = R;
    // Interface objects are drawn before the text with a last argument of true; the general
    // graphic call further down passes false.
    DrawCellGraphic(Canvas, g, RCol, ARow, P.HA, P.VA, 0, P.State, true);
  }

  // Text.
  bool drawingEvents = OnDrawCell || OnCustomCellDraw;
  // Text is skipped when a drawing event exists and default drawing is off, or when a graphic
  // exists and image-with-text is off.
  if ((!drawingEvents || !FNoDefaultDraw) && (!P.Graphic || !FNoImageAndText)) DrawCellText(P);

  R.Right = savedRight;
  brush.SetColor(P.SavedBrush);
  font.SetColor(P.SavedFont);

  // The borders are drawn on a rect one pixel larger on every side.
  DrawCellBorders(P, {R.Left - 1, R.Top - 1, R.Right + 1, R.Bottom + 1});

  if (indicator) R.Left -= FRowIndicator.Width() + 2;

  // Fixed-cell edges by look.
  if (fixedLook && !FFlat) {
    TCanvas& c = Canvas;
    TGridOptions o = Options();
    TRect e = R;
    c.Pen().SetWidth(1);
    switch (FLook) {
    case glClassic: {
      --e.Top;
      ++e.Bottom;
      --e.Left;
      TRect l = e;
      // Classic: a raised inner edge at left and top, a raised edge at right and bottom, then
      // black lines along the right and bottom.
      DrawEdge(c, l, BDR_RAISEDINNER, BF_LEFT | BF_TOP);
      TRect rb = e;
      DrawEdge(c, rb, EDGE_RAISED, BF_RIGHT | BF_BOTTOM);
      c.Pen().SetColor(clBlack);
      Line(c, e.Right - 1, e.Top, e.Right - 1, e.Bottom - 1);
      c.LineTo(e.Left - 1, e.Bottom - 1);
      break;
    }
    case glZUZ:
    case glXP:
      ++e.Bottom;
      // XP and ZUZ: a shadow at the bottom in half the fixed colour, and a white highlight at the
      // top and left, only when fixed horizontal lines are on.
      if (o & goFixedHorzLine) {
        c.Pen().SetColor(HalveColor(FixedColor()));
        Line(c, e.Left, e.Bottom - 1, e.Right - 1, e.Bottom - 1);
        c.Pen().SetColor(clWhite);
        Line(c, e.Right - 2, e.Top + 1, e.Left + 1, e.Top + 1);
        c.LineTo(e.Left + 1, e.Bottom - 1);
      }
      break;
    case glSoft:
      if (!FFlat) {
        ++e.Right;
        ++e.Bottom;
        if (o & goFixedHorzLine) {
          c.Pen().SetColor(HalveColor(FixedColor()));
          Line(c, e.Left, e.Bottom - 1, e.Right - 1, e.Bottom - 1);
          c.Pen().SetColor(clWhite);
          Line(c, e.Right, e.Top + 1, e.Left + 1, e.Top + 1);
          c.LineTo(e.Left + 1, e.Bottom - 1);
        }
        if (o & goFixedVertLine) {
          c.Pen().SetColor(HalveColor(FixedColor()));
          Line(c, e.Right - 2, e.Top, e.Right - 2, e.Bottom - 1);
          c.Pen().SetColor(clWhite);
          Line(c, e.Right - 1, e.Top, e.Right - 1, e.Bottom - 1);
        }
      }
      break;
    default:
      break;
    }
  }

  // Right fixed columns of a flat grid (the 3-D border is the negation of Flat).
  if (FFixedRightCols > 0 && RCol >= ColCount() + FNumHidden - FFixedRightCols && FLook != glClassic &&
      FFlat) {
    TCanvas& c = Canvas;
    c.Pen().SetColor(0x808080);
    c.Pen().SetWidth(1);
    TGridOptions o = Options();
    if (o & goFixedHorzLine) {
      Line(c, R.Left - 1, R.Top - 1, R.Right + 1, R.Top - 1);
      Line(c, R.Left - 1, R.Bottom + 1, R.Right + 1, R.Bottom + 1);
    }
    if (o & goFixedVertLine) {
      Line(c, R.Left - 1, R.Top - 1, R.Left - 1, R.Bottom + 1);
      Line(c, R.Right + 1, R.Top - 1, R.Right + 1, R.Bottom + 1);
    }
  }

  // The tree lines come after the borders and move R.Left to the row indent for the graphic that
  // follows.
  if (HasNodes() && RCol == 0 && ARow >= FixedRows()) DrawTreeLines(P);

  // The graphic, one pixel lower in a fixed cell.
  if (P.Graphic) {
    if (fixedLook) ++R.Top;
    DrawCellGraphic(Canvas, R, RCol, ARow, P.HA, P.VA, P.TextWidth, P.State, false);
    if (fixedLook) --R.Top;
  }

  if (OnDrawCell) {
    TRect keep = R;
    // The handler gets the cell inset by one at the top and left and by the grid line width at the
    // bottom and right; R is restored afterwards.
    OnDrawCell(this, RCol, ARow,
               {R.Left + 1, R.Top + 1, R.Right - GridLineWidth(), R.Bottom - GridLineWidth()}, P.State);
    R = keep;
  }
  if (OnCustomCellDraw) OnCustomCellDraw(this, Canvas, RCol, ARow, P.State, R, false);

  // Focus rectangle on the current cell (the base cell of a merged area).
  if (!FHideFocusRect && !(Options() & goRowSelect) && Focused()) {
    TPoint base = BaseCell(ACol, ARow);
    // In a merged area, only the base cell that is current gets the focus rectangle, and only
    // outside the fixed cells.
    if (base.X == Col() && base.Y == Row() && Row() >= FixedRows() && Col() >= FixedCols()) {
      int g = GridLineWidth() - 1;
      // The rectangle grows by the grid line width minus one. With width 1 it is R shrunk by one
      // pixel at the right and bottom.
      TRect f{R.Left - g, R.Top - g, R.Right + g - 1, R.Bottom + g - 1};
      Canvas.DrawFocusRect(f);
    }
  }
}
