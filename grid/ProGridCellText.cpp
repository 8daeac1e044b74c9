// The text layer of the cell painter: colours of the text area, filter glyph, background picture,
// selection frame, and the text itself as mini-HTML, rich text (its plain text) or plain text with
// links, password masks and the sort indicator.
#include "grid/ProGrid.h"

#include "controls/AsgHTMLE.h"
#include "controls/ProUtilCellText.h"
#include "controls/ProUtilDraw.h"
#include "controls/ProUtilText.h"
#include "grid/GlyphDraw.h"
#include "platform/ui/RichEditText.h"

namespace {

// Every character (not byte) of a UTF-8 text replaced by the mask.
std::string MaskText(const std::string& text, const std::string& mask) {
  // Characters are counted by skipping UTF-8 continuation bytes (bit pattern 10xxxxxx), so each
  // ASCII or lead byte adds one mask. For example, "ab" masked with "*" becomes "**", and a
  // two-byte "é" becomes a single "*". Empty text stays empty.
  std::string out;
  for (unsigned char ch : text)
    if ((ch & 0xC0) != 0x80) out += mask;
  return out;
}

unsigned HFlag(TAlignment a) {
  // Any alignment other than right or centre maps to the left flag.
  return a == taRightJustify ? DT_RIGHT : a == taCenter ? DT_CENTER : DT_LEFT;
}

unsigned VFlag(TVAlignment a) {
  // Top alignment adds no flag.
  return a == vtaCenter ? DT_VCENTER : a == vtaBottom ? DT_BOTTOM : 0;
}

int GlyphY(const TRect& r, TVAlignment va) {
  // This gives the sort glyph's centre line: 8 px below the top, the middle, or 8 px above the
  // bottom. For example, Top=10 and Bottom=30 centred gives 20.
  return va == vtaTop ? r.Top + 8 : va == vtaCenter ? r.Top + (r.Bottom - r.Top) / 2 : r.Bottom - 8;
}

} // namespace

// The steps run in order: selection colours, the text and its kind, clipping for scrolled cells,
// the filter glyph, disjunct-selection colours, the background, the selection frame, and then the
// text. Text of kind 1 goes to DrawHTML, kind 2 to DrawRichCell, and anything else is drawn as
// plain text.
void TProStringGrid::DrawCellText(TCellPaint& P) {
  TCanvas& c = *P.Canvas;
  const int RCol = P.RCol, ARow = P.ARow;
  TColor U = FURLColor;

  const TGridRect sel = Selection();
  // In row-select mode a cell counts as selected when its row lies between the selection's top and
  // bottom (in either order) and its column is neither a left nor a right fixed column.
  bool rowSelected = (Options() & goRowSelect) && ARow >= std::min(sel.Top, sel.Bottom) &&
                     ARow <= std::max(sel.Top, sel.Bottom) && RCol >= FixedCols() &&
                     RCol < ColCount() - FFixedRightCols;
  if (((P.State & gdSelected) || rowSelected) && !P.Fixed) {
    if (FShowSelection) {
      if (FSelectionColor != clNone) c.Brush().SetColor(FSelectionColor);
      if (FSelectionTextColor != clNone && Enabled()) c.Font().SetColor(FSelectionTextColor);
      U = FSelectionTextColor;
    }
    // Without ShowSelection, an unfocused grid or a check-box cell gets its saved brush and font
    // colours back.
    if ((!Focused() || HasCheckBox(RCol, ARow)) && !FShowSelection) {
      c.Brush().SetColor(P.SavedBrush);
      c.Font().SetColor(P.SavedFont);
      U = FURLColor;
    }
  }

  std::string text = GetFormattedCell(RCol, ARow);
  int kind = CellTextKind(text, FEnableHTML);
  // Kind 3 means the calculated cell value replaces the formatted text, and the kind is then
  // determined again from it.
  if (kind == 3) {
    text = GetCalculatedCell(RCol, ARow);
    kind = CellTextKind(text, FEnableHTML);
  }
  bool password = false;
  IsPasswordCell(RCol, ARow, password);
  // Masking comes after the kind is decided, so the kind follows the real text and not the mask.
  if (password) text = MaskText(text, FPasswordChar);

  int markFrom = 0, markLen = 0;
  GetMarker(RCol, ARow, markFrom, markLen);

  TRect T = P.Rect;
  if (P.Fixed) {
    T.Left += GridLineWidth();
    T.Top += GridLineWidth();
  }
  // A scrolled cell shows the part of its text below the position, inside the cell only.
  struct TClipGuard {
    TCanvas* Canvas = nullptr;
    int Saved = 0;
    ~TClipGuard() {
      if (Canvas) Canvas->RestoreDC(Saved);
    }
  } clip;
  if (P.ScrollPos > 0) {
    clip.Canvas = &c;
    clip.Saved = c.SaveDC();
    c.IntersectClipRect(P.Rect);
    // The text rect moves up by the scroll position: with ScrollPos 30, T.Top sits 30 px above the
    // cell, and the clip hides that part.
    T.Top -= P.ScrollPos;
  }

  // The glyph takes a 16×16 square at the top-right. Setting T to P.Rect afterwards discards the
  // fixed-cell inset and the scroll shift made above.
  if (P.FilterGlyph) {
    TRect g{P.Rect.Right - 16, P.Rect.Top, P.Rect.Right, P.Rect.Top + 16};
    if (FFilterDropDown.Glyph().Empty()) {
      try {
        DrawBitmapResource(c, FixedColor(), g, "ASGFILT");
      } catch (const std::exception&) {
        // A build without the filter bitmap shows no glyph.
      }
    } else {
      DrawTransparentGlyph(c, g.Left, g.Top, FFilterDropDown.Glyph());
    }
    T = P.Rect;
  }

  // Rows and columns not picked in disjunct selection show their own colours.
  const TMouseActions& ma = *FMouseActions;
  // This is skipped while a selection is being dragged. A persistent row selection is checked by
  // real row. Colours are reset to the grid's own and then passed to GetCellColor, and the font
  // grows by the zoom factor.
  if (P.ACol >= FixedCols() && ARow >= FixedRows() && GridState() != gsSelecting &&
      ((ma.DisjunctRowSelect() && !RowSelect(ma.RowSelectPersistent() ? DisplToRealRow(ARow) : ARow)) ||
       (ma.DisjunctColSelect() && !ColSelect(P.ACol)))) {
    U = FURLColor;
    c.Brush().SetColor(Color());
    c.Font().SetColor(Font().Color());
    GetCellColor(RCol, ARow, P.State, c.Brush(), c.Font());
    c.Font().SetSize(c.Font().Size() + FZoomFactor);
  }

  // The background is painted only after all colour choices are settled, and before the frame and
  // the text.
  DrawCellBackground(P, P.Rect);

  // Selection frame.
  if (FSelectionRectangle && !P.Fixed && P.ACol >= std::min(sel.Left, sel.Right) &&
      P.ACol <= std::max(sel.Left, sel.Right) && ARow >= std::min(sel.Top, sel.Bottom) &&
      ARow <= std::max(sel.Top, sel.Bottom)) {
    // Each cell draws just those edges of the 2-px frame that lie on the selection border, shifted
    // by the grid line width so they sit on the grid lines.
    const TRect& r = P.Rect;
    const int L = GridLineWidth();
    int left = std::min(sel.Left, sel.Right), right = std::max(sel.Left, sel.Right);
    int top = std::min(sel.Top, sel.Bottom), bottom = std::max(sel.Top, sel.Bottom);
    // A merged selection is framed around its base cell only.
    TPoint base = BaseCell(left, top);
    // A merged selection takes its bounds from the full area of its base cell.
    if (IsMergedCell(left, top)) {
      TRect area = FullCell(base.X, base.Y);
      left = area.Left;
      right = area.Right;
      top = area.Top;
      bottom = area.Bottom;
    }
    c.Pen().SetColor(FSelectionRectangleColor);
    c.Pen().SetWidth(2);
    auto line = [&](int x1, int y1, int x2, int y2) {
      c.MoveTo(x1, y1);
      c.LineTo(x2, y2);
    };
    // A merged cell whose full area ends on the selection's right or bottom edge also counts as an
    // edge cell.
    bool isRight = right == P.ACol || (IsMergedCell(P.ACol, ARow) && FullCell(P.ACol, ARow).Right == right);
    bool isBottom = bottom == ARow || (IsMergedCell(P.ACol, ARow) && FullCell(P.ACol, ARow).Bottom == bottom);
    if (left == P.ACol) line(r.Left - L + 1, r.Bottom, r.Left - L + 1, r.Top - L);
    if (isRight) line(r.Right - 1, r.Bottom, r.Right - 1, r.Top - L);
    if (top == ARow) line(r.Left - L, r.Top - L + 1, isRight ? r.Right - 1 : r.Right, r.Top - L + 1);
    if (isBottom) line(r.Left - L, r.Bottom, isRight ? r.Right - 1 : r.Right, r.Bottom);
    // The resizer is a small filled square at the frame's bottom-right corner, reaching 4 px in
    // and L px out. The brush colour is restored afterwards.
    if (FSelectionResizer && isRight && isBottom) {
      TColor keep = c.Brush().Color();
      c.Brush().SetColor(FSelectionRectangleColor);
      c.FillRect({r.Right - 4, r.Bottom - 4, r.Right + L, r.Bottom + L});
      c.Brush().SetColor(keep);
    }
    c.Pen().SetWidth(1);
  }

  // A graphic cell that shows no text stops here, with its background and frame already drawn.
  if (!P.TextToo && P.Graphic) return;

  // FXYOffset always moves the left and top edges. The right edge also moves unless the
  // top-left-only option is set.
  if (!FXYOffsetTopLeftOnly) T.Right -= FXYOffset.X;
  T.Left += FXYOffset.X;
  T.Top += FXYOffset.Y;

  int indent = 0;
  // The graphic's width is taken from the side it stands on. indent records it for placing the
  // sort glyph after left-aligned text.
  switch (P.GHAlign) {
  case haBeforeText:
    T.Left += P.GW;
    if (P.HA == taLeftJustify) indent = P.GW;
    break;
  case haAfterText:
    T.Right -= P.GW;
    break;
  case haLeft:
    indent = P.GW;
    break;
  default:
    break;
  }
  if (P.GVAlign == vaAboveText) T.Top += P.GH;
  if (P.GVAlign == vaUnderText) T.Bottom -= P.GH;
  // Column 0 of a grid with nodes is indented by the row's indent.
  if (RCol == 0 && HasNodes()) T.Left += GetRowIndent(ARow);

  // The sort header and whether its glyph shows.
  int sortRow = ARow;
  // For a merged header, the merged area's bottom row is compared with the sort row.
  if (IsMergedCell(P.ACol, ARow)) sortRow = FullCell(P.ACol, ARow).Bottom;
  const int sortKey = FSortIndexes.FindIndex(RCol);
  // There must be more than one row below the fixed rows, and the column must be either the sort
  // column or in the sort index list. The glyph also needs fixed rows and a non-fixed column
  // (unless the setting allows fixed columns), and for secondary keys (sortKey>0) IndexShow must
  // be set.
  bool sortHeader = sortRow == FSortSettings.Row() && FSortSettings.Show() && RowCount() > FixedRows() + 1 &&
                    (RCol == FSortSettings.Column() || sortKey >= 0);
  bool sortGlyph = sortHeader && FixedRows() > 0 && (P.ACol >= FixedCols() || FSortSettings.FixedCols()) &&
                   (sortKey <= 0 || FSortSettings.IndexShow());

  P.TextWidth = 0;
  if (kind == 1) {
    // The HTML text leaves 18 px for the filter glyph and 10 px for the sort glyph, and starts 1
    // px further left.
    if (P.FilterGlyph) T.Right -= 18;
    T.Left -= 1;
    if (sortHeader) T.Right -= 10;
    THTMLDrawParams p = CellHTMLParams();
    // The link index under the mouse is passed only for the hovered cell; every other cell gets
    // -1.
    p.HoverLink = FHoverCell.X == P.ACol && FHoverCell.Y == ARow ? FHoverlink : -1;
    p.HoverStyle = FURLUnderlineOnHover;
    p.ShadowOffset = 1;
    p.WordWrap = !FEnhTextSize;
    p.URLColor = U;
    p.ShadowColor = 0x808080;
    p.X = T.Left;
    p.Y = T.Top;
    THTMLDrawResult res;
    DrawHTML(c, text, T, p, res);
    P.TextWidth = res.XSize + 2;
    if (sortGlyph) DrawSortIndicator(c, RCol, GlyphY(P.Rect, P.VA), T.Right + 2);
    return;
  }
  if (kind == 2) {
    c.Pen().SetColor(c.Brush().Color());
    // A selected but unfocused cell with no selection colour keeps the background already painted.
    // Otherwise the text rect is filled with the brush colour.
    bool keepBack = (P.State & gdSelected) && !(P.State & gdFocused) && FSelectionColor == clNone;
    if (!keepBack) c.FillRect(T);
    c.Brush().SetStyle(bsClear);
    DrawRichCell(RCol, ARow, T, c);
    c.Brush().SetStyle(bsSolid);
    c.Font().SetColor(clBlack);
    return;
  }

  // Centred header text moves 10 px right to balance the sort glyph.
  if (P.HA == taCenter && sortHeader) T.Left += 10;
  // URL detection runs on the raw cell text, not the formatted one. The scheme is stripped from
  // the shown text unless the full URL is wanted.
  bool url = FURLShow && IsURLText(GridCells(RCol, ARow));
  if (url) {
    if (!FURLFull) StripURLScheme(text);
    c.Font().SetStyle(c.Font().Style() | fsUnderline);
    c.Font().SetColor(U);
  }

  unsigned flags = DT_EDITCONTROL;
  // Text of at most one line without word wrap is cut to its first line. The flags then start
  // again as single-line, with an end ellipsis when FEnhTextSize is set.
  if (CountTextLines(text, FMultilineCells) <= 1 && !P.WordWrap) {
    std::string rest = text;
    text = TakeFirstLine(rest, false);
    flags = DT_SINGLELINE | (FEnhTextSize ? DT_END_ELLIPSIS : 0u);
  }
  if (P.WordWrap && !FMultilineCells && FEnhTextSize) flags |= DT_END_ELLIPSIS;
  flags |= VFlag(P.VA) | HFlag(P.HA);
  if (P.WordWrap || FMultilineCells)
    flags |= DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK;
  else
    flags |= DT_NOPREFIX | DT_EXPANDTABS | DT_SINGLELINE;

  c.SetBkMode(TRANSPARENT);
  c.Brush().SetStyle(bsClear);
  if (P.FilterGlyph) T.Right -= 16;
  // The width is measured with DT_CALCRECT only for graphic cells with text, plus a 2-px margin,
  // and handed back through P.TextWidth.
  if (P.Graphic && !text.empty()) {
    TRect m = T;
    c.DrawText(text, m, flags | DT_CALCRECT);
    P.TextWidth = m.Right - T.Left + 2;
  }
  TRect drawn = T;
  c.DrawText(text, drawn, flags);
  c.Brush().SetStyle(bsSolid);
  // The wavy marker is drawn only for cells with no graphic or an empty or value graphic.
  if (markLen > 0 && (!P.Graphic || P.Graphic->CellType() == ctEmpty || P.Graphic->CellType() == ctValue)) {
    DrawWavyUnderline(nullptr, c, text, markFrom, markLen, c.TextHeight("hg"), T);
    c.Pen().SetWidth(1);
  }

  if (sortGlyph) {
    TRect s = P.Rect;
    if (P.FilterGlyph) s.Right -= 16;
    // Left-aligned text puts the glyph after the text width plus indent plus 10. The width is
    // capped at the cell width minus 16 and never goes below 0. For example, s.Left=100, a text
    // width of 40 and indent 0 give x=150. Right-aligned text puts the glyph before the text, and
    // centred text puts it 8 px from the left.
    int w = std::max(0, std::min(c.TextWidth(text), s.Right - s.Left - 16));
    int x = P.HA == taLeftJustify    ? s.Left + w + indent + 10
            : P.HA == taRightJustify ? s.Right - w - 10
                                     : s.Left + 8;
    DrawSortIndicator(c, RCol, GlyphY(P.Rect, P.VA), x);
  }
  // The underline is cleared so later drawing on this canvas does not inherit it.
  if (url) c.Font().SetStyle(c.Font().Style() & ~fsUnderline);
}

void TProStringGrid::DrawSortIndicator(TCanvas& ACanvas, int ACol, int Y, int X) {
  auto line = [&](int x1, int y1, int x2, int y2) {
    ACanvas.MoveTo(x1, y1);
    ACanvas.LineTo(x2, y2);
  };
  // In index mode the column's place in the sort index list is printed as i+1 over a triangle, or
  // over the index glyphs when both exist. Columns not in the list draw nothing, and
  // SaveDC/RestoreDC put the canvas back.
  if (FSortSettings.IndexShow()) {
    const int i = FSortIndexes.FindIndex(ACol);
    if (i < 0) return;
    const TBitmap& indexUp = FSortSettings.IndexUpGlyph();
    const TBitmap& indexDown = FSortSettings.IndexDownGlyph();
    const bool glyphs = !indexUp.Empty() && !indexDown.Empty();
    // A false SortDirections entry counts as descending.
    const bool descending = !FSortIndexes.SortDirections(i);
    const int saved = ACanvas.SaveDC();
    ACanvas.Brush().SetColor(FSortSettings.IndexColor());
    ACanvas.Pen().SetColor(clBlack);
    if (glyphs) {
      DrawTransparentGlyph(ACanvas, X - 7, Y - 7, descending ? indexUp : indexDown);
    } else if (descending) {
      ACanvas.Polygon({{X - 7, Y - 5}, {X + 7, Y - 5}, {X, Y + 8}});
    } else {
      ACanvas.Polygon({{X - 6, Y + 8}, {X + 6, Y + 8}, {X, Y - 4}});
    }
    ACanvas.SetBkMode(TRANSPARENT);
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.Font().SetColor(clBlack);
    ACanvas.Font().SetSize(6);
    ACanvas.TextOut(X - 2, descending ? Y - 4 : Y - 2, std::to_string(i + 1));
    ACanvas.RestoreDC(saved);
    return;
  }
  const TBitmap& up = FSortSettings.UpGlyph();
  const TBitmap& down = FSortSettings.DownGlyph();
  bool descending = FSortSettings.Descending();
  // Unless both glyphs are set, an 8×8 triangle is drawn with lines in two pen colours, and the
  // pen is reset to black afterwards.
  if (up.Empty() || down.Empty()) {
    if (descending) {
      ACanvas.Pen().SetColor(clWhite);
      line(X + 4, Y - 4, X, Y + 4);
      ACanvas.Pen().SetColor(0x808080);
      ACanvas.LineTo(X - 4, Y - 4);
      ACanvas.LineTo(X + 4, Y - 4);
    } else {
      ACanvas.Pen().SetColor(clWhite);
      line(X - 4, Y + 4, X + 4, Y + 4);
      ACanvas.LineTo(X, Y - 4);
      ACanvas.Pen().SetColor(0x808080);
      ACanvas.LineTo(X - 4, Y + 4);
    }
    ACanvas.Pen().SetColor(clBlack);
  } else {
    DrawTransparentGlyph(ACanvas, X - 4, Y - 4, descending ? down : up);
    ACanvas.SetBkColor(FixedColor());
  }
}

void TProStringGrid::DrawRichCell(int ACol, int ARow, const TRect& R, TCanvas& ACanvas) {
  // The rich-edit stand-in shows the plain text, inside the cell's offset.
  const int d = FXYOffset.X;
  // FXYOffset.X insets all four sides, the vertical ones as well.
  TRect r{R.Left + d, R.Top + d, R.Right - d, R.Bottom - d};
  const TGridRect sel = Selection();
  const bool inSelection = ACol >= std::min(sel.Left, sel.Right) && ACol <= std::max(sel.Left, sel.Right) &&
                           ARow >= std::min(sel.Top, sel.Bottom) && ARow <= std::max(sel.Top, sel.Bottom);
  // The focused cell is excluded only while the grid has focus and goDrawFocusSelected is off.
  const bool focusedCell = ACol == Col() && ARow == Row() && Focused() && !(Options() & goDrawFocusSelected);
  // The selection text colour is applied only when drawing on the grid's own canvas.
  if (inSelection && !focusedCell && !FSelectionRTFKeep && &ACanvas == &Canvas() &&
      FSelectionTextColor != clNone)
    ACanvas.Font().SetColor(FSelectionTextColor);
  // The rich text is converted to plain text and drawn word-wrapped.
  ACanvas.DrawText(RichTextToPlain(GridCells(ACol, ARow)), r,
                   DT_EDITCONTROL | DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
}

// The rect is inset by the grid line width on all sides, then gets the same FXYOffset changes and
// the 1-px left shift that DrawCellText applies before DrawHTML.
TRect TProStringGrid::HTMLTextRect(int ACol, int ARow) const {
  TRect r = CellRect(ACol, ARow);
  const int g = GridLineWidth();
  r = {r.Left + g, r.Top + g, r.Right - g, r.Bottom - g};
  if (!FXYOffsetTopLeftOnly) r.Right -= FXYOffset.X;
  r.Left += FXYOffset.X - 1;
  r.Top += FXYOffset.Y;
  return r;
}
