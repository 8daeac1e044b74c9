// The multi-column drop-down and its table: filling, sizing, drawing, choosing, completion while
// typing and type-ahead in the table.
#include "dropdowns/ProMultiColumnDropDown.h"

#include "dropdowns/DropDownPaint.h"
#include "dropdowns/ProDropDownForm.h"
#include "platform/TextCodec.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace ProMultiColumnDropDown {

namespace {

// Folds s through CaseFold into a fresh string, so that comparisons that ignore case compare the
// folded forms of both sides.
std::string Upper(const std::string& s) {
  std::string r;
  CaseFold(s, false, r);
  return r;
}

// Compares code points after decoding both strings from UTF-8, not bytes. An empty prefix matches
// any text, and a prefix longer than the text never matches. E.g. "Apple" against "Ap" is 5
// against 2 code points, and the first 2 agree.
bool StartsWith(const std::string& text, const std::string& prefix) {
  const std::u32string t = Utf8ToUtf32(text), p = Utf8ToUtf32(prefix);
  return t.size() >= p.size() && t.compare(0, p.size(), p) == 0;
}

} // namespace

// Copies every column setting, the font included, when Source is a column; any other source goes
// to the base class's Assign.
void TDropDownColumn::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TDropDownColumn*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  Width = s->Width;
  Color = s->Color;
  Alignment = s->Alignment;
  Ellipsis = s->Ellipsis;
  Font.Assign(s->Font);
  ColumnType = s->ColumnType;
  Header = s->Header;
  Wordwrap = s->Wordwrap;
  AutoSize = s->AutoSize;
}

// Copies the image index and the per-column texts from another item; other sources go to the base
// class.
void TDropDownItem::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TDropDownItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  ImageIndex = s->ImageIndex;
  FText = s->FText;
}

// Scans in item order and compares exact strings, case included. An item with too few lines for
// Column is skipped, so a negative Column gives -1.
int TDropDownItems::IndexInColumn(int Column, const std::string& Value) const {
  for (int i = 0; i < Count(); ++i) {
    const auto& t = Items(i)->Text();
    if (Column >= 0 && Column < static_cast<int>(t.size()) && t[static_cast<std::size_t>(Column)] == Value)
      return i;
  }
  return -1;
}

// ---- the table

TProColGrid::TProColGrid(TComponent* AOwner) : TStringGrid(AOwner) {
  // One header row and no fixed columns, with row selection and the line options on.
  SetFixedCols(0);
  SetFixedRows(1);
  SetOptions((Options() & ~(goRangeSelect | goDrawFocusSelected)) | goHorzLine | goRowSelect | goVertLine |
             goFixedVertLine | goFixedHorzLine);
  // DrawCell paints every cell itself, lines included, so default drawing is off.
  SetDefaultDrawing(false);
  SetBorderStyle(bsNone);
  // The grid's own lines stay at zero width; DrawCell draws its lines with FGridLineWidth instead.
  SetGridLineWidth(0);
}

// Stores the width DrawCell draws with and keeps the base grid's width at zero, then repaints so
// the new lines show.
void TProColGrid::SetColGridLineWidth(int Value) {
  FGridLineWidth = Value;
  SetGridLineWidth(0);
  Invalidate();
}

void TProColGrid::DoSelect() {
  if (OnSelect) OnSelect(this);
}

void TProColGrid::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // Tab and Alt with Up or Down go to the edit, which closes the table keeping its row.
  if ((Key == VK_TAB || ((Shift & ssAlt) && (Key == VK_UP || Key == VK_DOWN))) && ProDropDown) {
    // The key is sent to the drop-down as a key-down message, and the grid does not handle it
    // itself.
    ProDropDown->Perform(WM_KEYDOWN, Key, static_cast<LPARAM>(Shift));
    return;
  }
  // Without a drop-down, Tab is swallowed here and never reaches the base grid.
  if (Key == VK_TAB) return;
  // Any other key confirms the row change, so CloseDropDown and GridSelect take the row as the
  // choice.
  FConfirmSelection = true;
  // Return fires OnSelect before the base grid handles the key.
  if (Key == VK_RETURN) DoSelect();
  TStringGrid::KeyDown(Key, Shift);
}

void TProColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A click confirms too; the row is recorded after the base grid has moved it.
  FConfirmSelection = true;
  TStringGrid::MouseDown(Button, Shift, X, Y);
  FOldRow = Row();
}

void TProColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TStringGrid::MouseUp(Button, Shift, X, Y);
  const TGridCoord c = MouseToCell(X, Y);
  // Only a release over a data row selects: the header row and points below the last row don't.
  if (c.Y >= FixedRows() && c.Y < RowCount()) DoSelect();
}

bool TProColGrid::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  // The wheel clears the confirmation, so a close without a later key or click keeps the previous
  // choice. Returning true marks the wheel as handled.
  FConfirmSelection = false;
  if (Row() + 1 < RowCount()) SetRow(Row() + 1);
  return true;
}

bool TProColGrid::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  FConfirmSelection = false;
  // Stops at FixedRows, so the header row is never selected by the wheel.
  if (Row() - 1 >= FixedRows()) SetRow(Row() - 1);
  return true;
}

// OnDropDownDrawItem, when set, takes over the whole cell. Otherwise the background, lines,
// optional picture and text are drawn from the column's settings, with item texts read from the
// drop-down's items rather than the grid's cells.
void TProColGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  TCanvas& canvas = Canvas();
  TProMultiColumnDropDown* dd = ProDropDown;
  if (dd && dd->OnDropDownDrawItem) {
    dd->OnDropDownDrawItem(dd, ACol, ARow, canvas, ARect);
    return;
  }
  const int cols = ColCount();
  // Tells DrawSelectionBackground where the cell sits in its row: 0 for the only column, 1 the
  // first, 2 the last, 3 a middle one. E.g. with 3 columns, ACol 1 gives 3.
  const int kind = cols == 1 ? 0 : ACol == 0 ? 1 : ACol == cols - 1 ? 2 : 3;
  // The right and bottom edges come from the column width and row height rather than from ARect.
  const TRect r{ARect.Left, ARect.Top, ARect.Left + ColWidths(ACol), ARect.Top + RowHeights(ARow)};
  const bool fixed = ARow < FixedRows();
  const bool selected = !fixed && (AState & gdSelected);
  // The grid's cell text is the fallback when no item supplies one.
  std::string text = Cells(ACol, ARow);
  TColor cellColor = Color();
  TAlignment align = taLeftJustify;
  bool wrap = false, ellipsis = false;
  int picture = -1;
  // Columns beyond FColumns draw in the grid colour and HeaderFont.
  if (ACol < FColumns.Count()) {
    const TDropDownColumn& col = *FColumns.Items(ACol);
    cellColor = col.Color;
    align = col.Alignment;
    wrap = col.Wordwrap;
    ellipsis = col.Ellipsis;
    canvas.Font().Assign(col.Font);
    // Data row ARow maps to item ARow - 1, because row 0 is the header.
    if (!fixed && dd && ARow - 1 < dd->Items().Count()) {
      const TDropDownItem& item = *dd->Items().Items(ARow - 1);
      // A picture column takes the item's image index; any text in that column is still drawn
      // after the picture.
      if (col.ColumnType == ctImage) picture = item.ImageIndex;
      if (ACol < static_cast<int>(item.Text().size())) text = item.Text()[static_cast<std::size_t>(ACol)];
    }
  } else {
    canvas.Font().Assign(HeaderFont);
  }
  // The hook is called for header rows too, but the header branch below replaces their text with
  // the column caption.
  if (dd && dd->OnDropDownGetItemText) dd->OnDropDownGetItemText(dd, ACol, ARow, text);
  if (!fixed) {
    // Selected data cells get the drop-down's selection background; other cells are filled with
    // the column colour.
    if (selected && dd) {
      dd->DrawSelectionBackground(canvas, r, kind, cellColor);
    } else {
      ::FillRect(canvas, r, cellColor);
    }
  } else {
    text = ACol < FColumns.Count() ? FColumns.Items(ACol)->Header : std::string();
    picture = -1;
    // A header without both gradient colours is filled flat in HeaderColor. Otherwise it gets the
    // drop-down's gradient, or plain gradient bands when no drop-down is attached.
    if (HeaderColor == clNone || HeaderColorTo == clNone)
      ::FillRect(canvas, r, HeaderColor);
    else if (dd)
      dd->DrawBackgroundGradient(canvas, HeaderColor, true, r, 80, HeaderColorTo);
    else
      DrawGradientBands(canvas, HeaderColor, HeaderColorTo, false, r, 80);
  }
  // Lines along the bottom and the right.
  const int width = fixed ? 1 : FGridLineWidth;
  // Moves the line in by about half its width. E.g. width 3 gives c = 2, so the bottom line runs
  // at r.Bottom - 2. Header lines are always 1 wide with c = 1.
  const int c = fixed ? 1 : (FGridLineWidth + 1) / 2;
  if (width > 0) {
    canvas.Pen().SetColor(fixed ? FixedLineColor : LineColor);
    canvas.Pen().SetWidth(width);
    // Each line is drawn only when the grid option for that kind of row is on.
    if (Options() & (fixed ? goFixedHorzLine : goHorzLine)) {
      canvas.MoveTo(r.Left - c + 1, r.Bottom - c);
      canvas.LineTo(r.Right - c + 1, r.Bottom - c);
    }
    if (Options() & (fixed ? goFixedVertLine : goVertLine)) {
      canvas.MoveTo(r.Right - c, r.Bottom - c);
      canvas.LineTo(r.Right - c, r.Top - c);
    }
    // Restores a 1-pixel pen for the drawing that follows.
    canvas.Pen().SetWidth(1);
  }
  // The content area is inset by FGridLineWidth on every side, header rows included.
  TRect content{r.Left + FGridLineWidth, r.Top + FGridLineWidth, r.Right - FGridLineWidth,
                r.Bottom - FGridLineWidth};
  // The drop-down's image list takes precedence over the grid's own Images.
  TImageList* images = dd ? dd->Images() : Images;
  if (images && picture >= 0) {
    const int h = content.Bottom - content.Top;
    // Pictures shorter than the content are centred vertically, and taller ones start at the top.
    // E.g. content 22 high with 16-pixel images gives y = top + 3.
    const int y = images->Height() < h ? content.Top + (h - images->Height()) / 2 : content.Top;
    images->Draw(canvas, content.Left + 2, y, picture, true);
    // The text starts 4 pixels after the picture, or 2 pixels in when there is none.
    content.Left += images->Width() + 4;
  } else {
    content.Left += 2;
  }
  if (text.empty()) return;
  // Header rows may have received a column font above, so HeaderFont is applied again before the
  // caption is drawn.
  if (fixed) canvas.Font().Assign(HeaderFont);
  if (selected && dd) canvas.Font().SetColor(dd->SelectionTextColor);
  canvas.SetBkMode(TRANSPARENT);
  unsigned flags = DT_NOPREFIX | DT_EXPANDTABS | DT_VCENTER;
  // Wrapping columns break words as an edit control does; other columns stay on a single line,
  // which is where DT_VCENTER centres the text.
  flags |= wrap ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE;
  flags |= align == taRightJustify ? DT_RIGHT : align == taCenter ? DT_CENTER : DT_LEFT;
  if (ellipsis) flags |= DT_END_ELLIPSIS;
  canvas.DrawText(text, content, flags);
}

// ---- the drop-down

TProMultiColumnDropDown::TProMultiColumnDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  SetAutoSelect(true);
  SetDropDownColor(0xFFFFFF);
  SetDropDownHeight(200);
  SetSelectionColorStyle(scOffice2007);
  // Re-applies the current component style so the table colours follow it.
  SetComponentStyle(GetComponentStyle());
  // The pop-up and its table exist from construction on.
  CreateDropDownForm();
}

TProMultiColumnDropDown::~TProMultiColumnDropDown() = default;

// Gives an empty string for a negative column, an index out of range, or an item with too few
// lines.
std::string TProMultiColumnDropDown::LookupText(int Index) const {
  if (FLookupColumn < 0 || Index < 0 || Index >= FItems.Count()) return "";
  const auto& t = FItems.Items(Index)->Text();
  return FLookupColumn < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(FLookupColumn)] : "";
}

// Values at or past the item count are ignored. Any smaller value, -1 included, is stored, and the
// edit shows its lookup text (empty when negative). FCompleting makes Change return before it
// recomputes the index.
void TProMultiColumnDropDown::SetItemIndex(int Value) {
  if (Value >= FItems.Count()) return;
  FItemIndex = Value;
  FCompleting = true;
  SetText(Value < 0 ? std::string() : LookupText(Value));
  FCompleting = false;
}

// Exact match, case included, in the lookup column.
int TProMultiColumnDropDown::GetItemIndex(const std::string& Value) const {
  return FItems.IndexInColumn(FLookupColumn, Value);
}

// Rebuilds FLookupItems with one lookup text per item, in order, for KeyDown and Change to search.
// With no lookup column or no items, the previous list stays as it is.
void TProMultiColumnDropDown::EndUpdate() {
  if (FLookupColumn < 0 || FItems.Count() == 0) return;
  FLookupItems.clear();
  for (int i = 0; i < FItems.Count(); ++i)
    FLookupItems.push_back(LookupText(i));
}

// Collects the lookup texts after loading, so completion works without a call to EndUpdate.
void TProMultiColumnDropDown::Loaded() {
  TProCustomDropDown::Loaded();
  EndUpdate();
}

// Presets set the table's line colours before the base class applies its selection colours; other
// styles leave the line colours unchanged.
void TProMultiColumnDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
  if (Value == scOffice2007) {
    LineColor = 0xF1EDEB;
    FixedLineColor = 0xD1BBA4;
  } else if (Value == scWindowsVista || Value == scWindows7) {
    LineColor = 0xECECF0;
    FixedLineColor = 0xD4D2D1;
  }
  TProCustomDropDown::SetSelectionColorStyle(Value);
}

void TProMultiColumnDropDown::SetComponentStyle(TZUZStyle AStyle) {
  TProCustomDropDown::SetComponentStyle(AStyle);
  // ApplyTableStyle calls SetSelectionColorStyle again and then overwrites the line colours with
  // the style's own.
  ApplyTableStyle(*this, AStyle);
}

// ---- pop-up

void TProMultiColumnDropDown::CreateDropDownForm() {
  TProCustomDropDown::CreateDropDownForm();
  // Without a form from the base class there is nowhere to place the table.
  if (!DropDownForm()) return;
  // The table is created and parented only once; later calls only re-link and recolour it.
  if (!FProColGrid) {
    FProColGrid = new TProColGrid(this);
    FProColGrid->SetName("ColGrid");
    FProColGrid->SetParent(DropDownForm());
  }
  FProColGrid->ProDropDown = this;
  // Keeps the current width and sets a height of 180.
  FProColGrid->SetBounds(0, 0, FProColGrid->Width(), 180);
  FProColGrid->SetColor(DropDownColor());
}

void TProMultiColumnDropDown::PlaceDropDownControl() {
  // The table becomes the control that the base class places in the pop-up.
  SetControl(FProColGrid);
  TProCustomDropDown::PlaceDropDownControl();
}

// Runs before each opening. It copies the columns, the item count and the look into the table,
// sets the widths of AutoSize columns, and sets each row's height when any column wraps.
void TProMultiColumnDropDown::FillGrid() {
  TProColGrid& g = *FProColGrid;
  g.Columns().Assign(&FColumns);
  // Keeps at least one column even when none is defined; that column draws with default settings
  // and the cell text.
  g.SetColCount(std::max(1, FColumns.Count()));
  // One row per item plus the header; row 1, the first item, is selected when there are items.
  g.SetRowCount(FItems.Count() + 1);
  if (FItems.Count() + 1 > 1) {
    g.SetFixedRows(1);
    g.SetRow(1);
  }
  for (int i = 0; i < FColumns.Count(); ++i)
    g.SetColWidths(i, FColumns.Items(i)->Width);
  g.LineColor = LineColor;
  g.FixedLineColor = FixedLineColor;
  g.HeaderColor = HeaderColor;
  g.HeaderColorTo = HeaderColorTo;
  g.HeaderHeight = HeaderHeight;
  g.HeaderFont.Assign(HeaderFont);
  g.Images = Images();
  g.SetDefaultRowHeight(DropDownRowHeight);
  g.SetRowHeights(0, HeaderHeight);
  g.SetOptions(ColumnSizing ? g.Options() | goColSizing : g.Options() & ~goColSizing);
  // Automatic column widths, measured in each column's font.
  TCanvas& canvas = g.Canvas();
  // Growing the list moves the kept widths: their maps' entries stay where they are, so ByItem holds.
  static_assert(std::is_nothrow_move_constructible_v<TMeasuredWidths>);
  // One cache per column index, kept between openings; columns added since then get an empty
  // cache.
  FWidthCache.resize(static_cast<std::size_t>(FColumns.Count()));
  for (int c = 0; c < FColumns.Count(); ++c) {
    TDropDownColumn& col = *FColumns.Items(c);
    if (!col.AutoSize) continue;
    canvas.Font().Assign(col.Font);
    TMeasuredWidths& measured = FWidthCache[static_cast<std::size_t>(c)];
    // Joins name, height and style with a separator, so a change to any of them discards the
    // measured widths.
    std::string fontKey = col.Font.Name() + '\x1f' + std::to_string(col.Font.Height()) + '\x1f' +
                          std::to_string(col.Font.Style());
    // Also clears the cache when it holds more than 4 widths per item plus 1024. E.g. 100 items
    // allow 1424 texts, which keeps the texts of removed items from piling up.
    if (fontKey != measured.FontKey ||
        measured.Widths.size() > 4 * static_cast<std::size_t>(FItems.Count()) + 1024) {
      measured.Widths.clear();
      measured.ByItem.clear();
      measured.FontKey = std::move(fontKey);
    }
    // One slot per item; added slots start null and are measured on first use.
    measured.ByItem.resize(static_cast<std::size_t>(FItems.Count()));
    // The item's text as measured at the last opening is read in the items' order; only a text
    // that changed since (or an item that moved) is looked up among all the widths.
    auto measure = [&](int i, const std::string& text) {
      // Reuses the entry from the last opening when the text is unchanged, and otherwise finds or
      // measures the text in Widths. Pointers to unordered_map elements stay valid across
      // rehashing, and Widths is only cleared together with ByItem.
      auto& known = measured.ByItem[static_cast<std::size_t>(i)];
      if (!known || known->first != text) {
        auto [it, added] = measured.Widths.try_emplace(text, 0);
        if (added) it->second = canvas.TextWidth(text);
        known = &*it;
      }
      return known->second;
    };
    int widest = 0;
    for (int i = 0; i < FItems.Count(); ++i) {
      const TDropDownItem& item = *FItems.Items(i);
      // Six pixels of padding on top of the text width; an item with no text in this column counts
      // as 6.
      int w = c < static_cast<int>(item.Text().size())
                  ? measure(i, item.Text()[static_cast<std::size_t>(c)]) + 6
                  : 6;
      // A picture adds the image width plus 4.
      if (col.ColumnType == ctImage && item.ImageIndex >= 0 && Images()) w += Images()->Width() + 4;
      widest = std::max(widest, w);
    }
    // The width is written to the column, the table's copy and the grid, so SizeDropDown and
    // StretchColumns use it too.
    col.Width = widest;
    g.Columns().Items(c)->Width = widest;
    g.SetColWidths(c, widest);
  }
  // Rows as high as their wrapped texts.
  if (!AnyWordwrap(FColumns)) return;
  // Widths are read back from the grid, after autosizing.
  std::vector<int> widths;
  for (int c = 0; c < FColumns.Count(); ++c)
    widths.push_back(g.ColWidths(c));
  for (int i = 0; i < FItems.Count(); ++i) {
    const TDropDownItem& item = *FItems.Items(i);
    auto text = [&](int c) {
      return c < static_cast<int>(item.Text().size()) ? item.Text()[static_cast<std::size_t>(c)]
                                                      : std::string();
    };
    // Row i + 1, because row 0 is the header.
    g.SetRowHeights(i + 1, WrappedRowHeight(canvas, FColumns, widths, text, item.ImageIndex, Images()));
  }
}

void TProMultiColumnDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  // Set before filling, so OnSelectCell ignores the row changes made while filling and
  // preselecting; DoShowDropDown clears it.
  FShowing = true;
  if (FProColGrid) {
    FillGrid();
    FProColGrid->SetColor(DropDownColor());
    // The handlers are set again at each opening and capture this.
    FProColGrid->OnSelect = [this](TObject*) { GridSelect(); };
    FProColGrid->OnSelectCell = [this](TObject*, int, int ARow, bool&) {
      // After the opening, a confirmed row change sets the index at once.
      if (!FShowing && FProColGrid->ConfirmSelection()) FItemIndex = ARow - 1;
    };
    // Preselects the current item's row, or the first item when there is none.
    if (FItems.Count() > 0) FProColGrid->SetRow(FItemIndex < 0 ? 1 : FItemIndex + 1);
  }
  // The index at opening is the one a cancel restores.
  FOldItemIndex = FItemIndex;
}

// Trims the height so the body holds a whole number of rows. E.g. 200 requested, no bars, header
// 25, rows 22: body 173 fits 7 rows, giving 25 + 154 + 2 = 181.
void TProMultiColumnDropDown::AdjustDropDownHeight(int& Height) {
  int bars = 0;
  if (DropDownHeader().Visible()) bars += DropDownHeader().Height();
  if (DropDownFooter().Visible()) bars += DropDownFooter().Height();
  // A row height below 1 counts as 1.
  const int row = std::max(1, DropDownRowHeight);
  const int body = Height - bars - HeaderHeight - 2;
  Height = bars + HeaderHeight + (body / row) * row + 2;
}

void TProMultiColumnDropDown::SizeDropDown() {
  TProCustomDropDown::SizeDropDown();
  // Widens the pop-up to the sum of the column widths, plus a scroll bar when items overflow, plus
  // the border on both sides.
  if (!DropDownAutoWidth || !DropDownForm() || !FProColGrid) return;
  int width = 0;
  for (int i = 0; i < FColumns.Count(); ++i)
    width += FColumns.Items(i)->Width;
  // Rows that fit. E.g. a form 181 high with header 25 and rows 22 gives 154 / 22 = 7.
  const int rowsShown = (DropDownForm()->Height() - HeaderHeight - 2) / std::max(1, DropDownRowHeight);
  if (FItems.Count() > rowsShown) width += GetSystemMetrics(SM_CXVSCROLL);
  // The table is unaligned while it is resized, then aligned to fill the form again.
  FProColGrid->SetAlign(alNone);
  FProColGrid->SetWidth(width);
  DropDownForm()->SetBounds(DropDownForm()->Left(), DropDownForm()->Top(), width + 2 * DropDownBorderWidth(),
                            DropDownForm()->Height());
  FProColGrid->SetAlign(alClient);
}

void TProMultiColumnDropDown::StretchColumns() {
  // Scales the grid's column widths to the form width without touching FColumns; nothing happens
  // without columns or with ColumnSizeWithDropDown off.
  if (!ColumnSizeWithDropDown || !FProColGrid || !DropDownForm() || FColumns.Count() == 0) return;
  FProColGrid->SetScrollBars(ssVertical);
  int W = DropDownForm()->Width();
  const int rowsShown = (FProColGrid->Height() - HeaderHeight) / std::max(1, DropDownRowHeight);
  // Leaves room for the vertical scroll bar when the items overflow.
  if (FItems.Count() > rowsShown) W -= GetSystemMetrics(SM_CXVSCROLL);
  std::vector<int> widths;
  for (int i = 0; i < FColumns.Count(); ++i)
    widths.push_back(FColumns.Items(i)->Width);
  const std::vector<int> stretched = StretchedWidths(widths, W);
  for (int i = 0; i < FColumns.Count(); ++i)
    FProColGrid->SetColWidths(i, stretched[static_cast<std::size_t>(i)]);
}

void TProMultiColumnDropDown::DoShowDropDown() {
  TProCustomDropDown::DoShowDropDown();
  // The columns are stretched once the base class has shown the form.
  StretchColumns();
  if (FProColGrid && FItems.Count() > 0) {
    const int row = FItemIndex < 0 ? 1 : FItemIndex + 1;
    FProColGrid->SetRow(row);
    // Scrolls so the chosen row becomes the last visible one when it lies below the view. E.g. row
    // 12, top 1 and 7 visible rows give top 6.
    if (row >= FProColGrid->TopRow() + FProColGrid->VisibleRowCount())
      FProColGrid->SetTopRow(row - FProColGrid->VisibleRowCount() + 1);
  }
  // From here on, OnSelectCell treats confirmed row changes as the choice.
  FShowing = false;
}

void TProMultiColumnDropDown::DropDownFormSizing(TObject* Sender) {
  TProCustomDropDown::DropDownFormSizing(Sender);
  StretchColumns();
}

bool TProMultiColumnDropDown::Open() const {
  return DropDownForm() && DropDownForm()->Visible();
}

void TProMultiColumnDropDown::CloseDropDown(bool Cancelled) {
  // When the pop-up isn't visible, only the base class runs and the index is left alone.
  if (!Open()) {
    TProCustomDropDown::CloseDropDown(Cancelled);
    return;
  }
  TProCustomDropDown::CloseDropDown(Cancelled);
  // A cancel restores the index from opening. Otherwise the table row becomes the choice only
  // after a key or click; after the wheel alone, the current index stays.
  if (Cancelled)
    SetItemIndex(FOldItemIndex);
  else if (FProColGrid && FProColGrid->ConfirmSelection())
    SetItemIndex(FProColGrid->Row() - 1);
  FOldItemIndex = FItemIndex;
}

void TProMultiColumnDropDown::GridSelect() {
  // Reached through the table's OnSelect (Return, or a release over a data row); the confirmed row
  // becomes the item, then the pop-up hides.
  if (FProColGrid->ConfirmSelection()) SetItemIndex(FProColGrid->Row() - 1);
  DoHideDropDown(false);
}

void TProMultiColumnDropDown::TellChoice() {
  // OnSelect fires only when CanFire allows it.
  if (OnSelect && CanFire()) OnSelect(this);
}

// ---- keys of the table

void TProMultiColumnDropDown::ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  // Paging and arrow keys without Alt are not passed to the base class.
  if (!(Shift & ssAlt) && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)) return;
  TProCustomDropDown::ControlKeyDown(Sender, Key, Shift);
}

void TProMultiColumnDropDown::ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  if (!(Shift & ssAlt) && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_UP || Key == VK_DOWN)) return;
  TProCustomDropDown::ControlKeyUp(Sender, Key, Shift);
}

void TProMultiColumnDropDown::ControlKeyPress(TObject*, WideChar& Key) {
  // Return and Escape end type-ahead by clearing the typed entry; every other character goes to
  // TypeAhead.
  if (Key == 13 || Key == 27) {
    FLookupEntry.clear();
    return;
  }
  TypeAhead(Key);
}

int TProMultiColumnDropDown::FindPrefix(const std::string& Prefix) const {
  if (!FProColGrid) return -1;
  // Compares folded forms unless CaseSensitive. An empty prefix matches the first item.
  const std::string p = CaseSensitive ? Prefix : Upper(Prefix);
  for (int i = 0; i < FItems.Count(); ++i) {
    const std::string t = CaseSensitive ? LookupText(i) : Upper(LookupText(i));
    if (StartsWith(t, p)) return i;
  }
  return -1;
}

void TProMultiColumnDropDown::TypeAhead(WideChar Key) {
  // Extends the typed entry with Key and shows the first matching item with its untyped rest
  // selected; when nothing matches, it starts a new entry from Key alone.
  if (Key == 9) return;
  int found = -1;
  // Backspace deletes the selection, or else the last typed character, and writes the edit as
  // Prefix + entry + Suffix. The caret goes after the entry, and the table row does not move.
  if (Key == 8) {
    if (SelLength() > 0) {
      std::string t = RawText();
      t.erase(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
      SetRawContent(t, static_cast<int>(t.size()));
    } else {
      std::u32string e = Utf8ToUtf32(FLookupEntry);
      if (!e.empty()) e.pop_back();
      FLookupEntry = Utf32ToUtf8(e);
      SetRawContent(Prefix() + FLookupEntry + Suffix(),
                    static_cast<int>(Prefix().size() + FLookupEntry.size()));
    }
    return;
  }
  const std::string k = Utf32ToUtf8(std::u32string(1, static_cast<char32_t>(Key)));
  FLookupEntry += k;
  auto show = [&](int i, bool selectRest) {
    FItemIndex = i;
    const std::string full = LookupText(i);
    FCompleting = true;
    SetText(full);
    FCompleting = false;
    // Positions count code points. E.g. with prefix "$" and "ap" typed against "Apple", the
    // selection starts at 3 and is 3 long.
    const int typed = static_cast<int>(Utf8ToUtf32(FLookupEntry).size());
    const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
    if (selectRest) {
      SetSelStart(prefix + typed);
      SetSelLength(static_cast<int>(Utf8ToUtf32(full).size()) - typed);
    }
  };
  // The whole entry is tried first. E.g. "a" then "p" finds the first item starting "ap", case
  // ignored unless CaseSensitive.
  found = FindPrefix(FLookupEntry);
  if (found >= 0) {
    show(found, true);
  } else {
    // With no match for the whole entry, the key alone starts over, shown without selecting the
    // rest; with no match either, the entry is cleared.
    found = FindPrefix(k);
    FLookupEntry = found >= 0 ? k : std::string();
    if (found >= 0) show(found, false);
  }
  if (found < 0) return;
  // The data row is the item plus the fixed rows; the view scrolls only when that row is outside
  // it.
  const int row = found + FProColGrid->FixedRows();
  if (row < FProColGrid->TopRow() || row >= FProColGrid->TopRow() + FProColGrid->VisibleRowCount())
    FProColGrid->SetTopRow(row);
  FProColGrid->SetRow(row);
}

// ---- keys on the edit and the wheel

void TProMultiColumnDropDown::MoveTo(int Index) {
  // Clamps to the item range, so paging past either end lands on the first or last item, and keeps
  // an open table's row in step.
  if (FItems.Count() == 0) return;
  SetItemIndex(std::clamp(Index, 0, FItems.Count() - 1));
  if (Open() && FProColGrid) FProColGrid->SetRow(FItemIndex + 1);
}

void TProMultiColumnDropDown::WMKeyDown(TMessage& Message) {
  TProCustomDropDown::WMKeyDown(Message);
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  // Keys with Alt, a disabled control or an empty list move nothing.
  if (!Enabled() || (shift & ssAlt) || FItems.Count() == 0) return;
  const int i = FItemIndex;
  switch (key) {
  case VK_PRIOR:
    // Ten items a page. From item 3, PgUp gives 0 and PgDn 13, which MoveTo clamps to the last
    // item.
    MoveTo(i < 0 ? 0 : std::max(0, i - 10));
    break;
  case VK_NEXT:
    MoveTo(i < 0 ? 0 : i + 10);
    break;
  case VK_UP:
    // Up at the first item does nothing; from no item, it and the other paging and arrow keys go
    // to the first.
    if (i != 0) MoveTo(i < 0 ? 0 : i - 1);
    break;
  case VK_DOWN:
    MoveTo(i < 0 ? 0 : i + 1);
    break;
  case VK_END:
    // End and Home move the item only with the editor off; otherwise they are left to the caret.
    if (!EditorEnabled()) MoveTo(FItems.Count() - 1);
    break;
  case VK_HOME:
    if (!EditorEnabled()) MoveTo(0);
    break;
  default:
    break;
  }
}

void TProMultiColumnDropDown::HandleMouseWheelDown() {
  TProCustomDropDown::HandleMouseWheelDown();
  // Over the open table the wheel moves the table's row only.
  if (Open()) return;
  if (FItems.Count() > 0) MoveTo(FItemIndex < 0 ? 0 : FItemIndex + 1);
}

void TProMultiColumnDropDown::HandleMouseWheelUp() {
  TProCustomDropDown::HandleMouseWheelUp();
  if (Open()) return;
  if (FItems.Count() > 0 && FItemIndex != 0) MoveTo(FItemIndex < 0 ? 0 : FItemIndex - 1);
}

// ---- completion while typing

void TProMultiColumnDropDown::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (FLookupColumn >= 0 && FItems.Count() > 0) {
    // Any key but Backspace, Escape and Delete turns completion on for the next Change.
    FWorkMode = !(Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE);
    // Return picks the first item whose lookup text equals the edit text, case ignored.
    if (Key == VK_RETURN) {
      const std::string t = Upper(Text());
      for (std::size_t k = 0; k < FLookupItems.size(); ++k)
        if (Upper(FLookupItems[k]) == t) {
          SetItemIndex(static_cast<int>(k));
          break;
        }
    }
  }
  TProCustomDropDown::KeyDown(Key, Shift);
  // After Escape, the index follows whatever text the base class left: the first equal lookup
  // text, case included, or -1.
  if (Key == VK_ESCAPE && FLookupColumn >= 0 && FItems.Count() > 0) {
    const auto it = std::find(FLookupItems.begin(), FLookupItems.end(), Text());
    FItemIndex = it == FLookupItems.end() ? -1 : static_cast<int>(it - FLookupItems.begin());
  }
}

void TProMultiColumnDropDown::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  TProCustomDropDown::KeyUp(Key, Shift);
  // Applies a completion that Change recorded, after the base class has handled the key.
  if (!FItemChange) return;
  SetItemIndex(FItemIdx);
  const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
  // Selects the untyped rest. E.g. an empty prefix with "ap" typed against "Apple" selects from 2
  // for 3.
  SetSelStart(prefix + FItemSel);
  SetSelLength(static_cast<int>(Utf8ToUtf32(Text()).size()) - FItemSel);
  FItemChange = false;
}

void TProMultiColumnDropDown::Change() {
  // Any further change drops a pending completion, so only the last one reaches KeyUp.
  FItemChange = false;
  TProCustomDropDown::Change();
  // The open list sets the text it shows itself.
  if (FCompleting || Looking()) return;
  // The index names the item the text names, or none; a completion below names its own.
  FItemIndex = NamedItem(
      Text(), FItems.Count(), [this](int i) { return LookupText(i); }, MatchCase);
  // Backspace, Escape and Delete turned completion off in KeyDown, so deleting never completes
  // again.
  if (!FWorkMode) return;
  const int count = static_cast<int>(FLookupItems.size());
  const auto lookup = [this](int k) { return FLookupItems[static_cast<std::size_t>(k)]; };
  // The field counts as modified whenever it holds text.
  SetIsModified(!Text().empty());
  const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
  // Works in code points, with the selection start measured after Prefix.
  const TCompletionStep step =
      FCompletion.Step(Utf8ToUtf32(Text()), SelStart() - prefix, SelLength(), count, lookup, MatchCase);
  // ckNone leaves the edit as typed.
  if (step.Kind == TCompletionStep::ckNone) return;
  // FCompleting makes the Change that this rewrite raises return early.
  FCompleting = true;
  SetRawContent(Prefix() + Utf32ToUtf8(step.Typed + step.Rest) + Suffix(),
                prefix + static_cast<int>(step.Typed.size()));
  FCompleting = false;
  // ckCut only rewrites the text; the other kinds name an item, which KeyUp applies.
  if (step.Kind == TCompletionStep::ckCut) return;
  FItemIndex = FItemIdx = step.Index;
  FItemSel = static_cast<int>(step.Typed.size());
  FItemChange = true;
  // Selecting the rest lets the next key replace it.
  SetSelLength(static_cast<int>(step.Rest.size()));
}

} // namespace ProMultiColumnDropDown
