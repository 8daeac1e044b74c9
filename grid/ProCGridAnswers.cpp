// The string grid's per-cell queries answered from the column items.
#include "grid/CellGraphic.h"
#include "grid/ProCGrid.h"

#include "controls/ProUtilNumbers.h"
#include "platform/Format.h"

void TProColumnGrid::GetCellDefaults(int ACol, int ARow, TFont& Font, TBrush& Brush, TColor& ColorTo,
                                     TColor& MirrorColor, TColor& MirrorColorTo, TAlignment& HAlign,
                                     TVAlignment& VAlign, bool& WordWrap,
                                     TCellGradientDirection& GradientDirection) {
  const TGridColumnItem* item = Item(ACol);
  if (!item) {
    TProStringGrid::GetCellDefaults(ACol, ARow, Font, Brush, ColorTo, MirrorColor, MirrorColorTo, HAlign,
                                    VAlign, WordWrap, GradientDirection);
    return;
  }
  Font.Assign(item->Font());
  Brush.SetColor(item->Color());
  ColorTo = clNone;
  // Rows above FixedRows take the column's header alignment; every other row takes its body
  // alignment.
  HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
  VAlign = VAlignment();
  WordWrap = TBaseGrid::WordWrap();
  GradientDirection = GradientVertical;
  // Fixed cells, and banded columns while bands are active, get no brush colour of their own, so
  // the item colour set above is cleared again.
  if (IsFixed(ACol, ARow) || (Bands().Active() && item->ShowBands())) {
    Brush.SetColor(clNone);
    ColorTo = clNone;
  }
}

// Shows a cell's text through a float pattern only when the text counts as a number. The column's
// FloatFormat is the starting pattern. The OnGetFloatFormat handler may change both the pattern
// and the number verdict.
std::string TProColumnGrid::GetFormattedCell(int ACol, int ARow) {
  const TGridColumnItem* item = Item(ACol);
  if (!item) return TProStringGrid::GetFormattedCell(ACol, ARow);
  const std::string text = Cells(ACol, ARow);
  std::string fmt = item->FloatFormat();
  // Only kinds 0 and 1 count as numbers; any other kind shows the raw text.
  const int kind = ClassifyNumberText(text);
  bool isFloat = kind == 0 || kind == 1;
  if (OnGetFloatFormat) OnGetFloatFormat(this, ACol, ARow, isFloat, fmt);
  if (fmt.empty() || !isFloat) return text;
  // The pattern comes from the form or a handler: only the safe formatter sees it, and a pattern
  // that does not take the value shows the plain text instead of failing the paint.
  std::string out;
  try {
    if (TryFormat(fmt, {Floats(ACol, ARow)}, out)) return out;
  } catch (const std::exception&) {
  }
  return text;
}

// The grid-wide FloatFormat applies unless the column has a non-empty pattern of its own, which
// replaces it.
void TProColumnGrid::GetColFloatFormat(int ACol, int ARow, std::string& Fmt) {
  Fmt = FloatFormat();
  if (const TGridColumnItem* item = Item(ACol); item && !item->FloatFormat().empty())
    Fmt = item->FloatFormat();
}

TCellType TProColumnGrid::GetCellType(int ACol, int ARow) const {
  const TCellType base = TProStringGrid::GetCellType(ACol, ARow);
  // A type the string grid already gives wins. Only cells the base reports as empty can become
  // column checkboxes.
  if (base != ctEmpty || !FColumnCollection) return base;
  const TGridColumnItem* item = Item(ACol);
  return item && item->Editor() == edDataCheckBox && IsBodyCell(ACol, ARow) ? ctDataCheckBox : base;
}

// For body cells of a data-checkbox column, returns the single FCellGraphic object the grid owns,
// set up again on every call. A caller that holds the pointer sees it change on the next call. It
// is drawn transparent only under the flat control style.
TCellGraphic* TProColumnGrid::GetCellGraphic(int ACol, int ARow) const {
  TCellGraphic* base = TProStringGrid::GetCellGraphic(ACol, ARow);
  if (base || !FColumnCollection) return base;
  const TGridColumnItem* item = Item(ACol);
  if (!item || item->Editor() != edDataCheckBox || !IsBodyCell(ACol, ARow)) return base;
  FCellGraphic->SetCellType(ctVirtCheckBox);
  FCellGraphic->SetCellTransparent(const_cast<TProColumnGrid*>(this)->ControlLook().ControlStyle() == csFlat);
  return FCellGraphic.get();
}

// Clamps the width to the column's MinSize and MaxSize, where 0 means no limit, then hands the
// result to the string grid. With Min 40 and Max 200, a width of 30 becomes 40 and 250 becomes
// 200. If Min exceeds Max, Max wins because it is applied second.
void TProColumnGrid::UpdateColumnSize(int ACol, int& AWidth) {
  if (const TGridColumnItem* item = Item(ACol)) {
    if (item->MinSize() > 0 && AWidth < item->MinSize()) AWidth = item->MinSize();
    if (item->MaxSize() > 0 && AWidth > item->MaxSize()) AWidth = item->MaxSize();
  }
  TProStringGrid::UpdateColumnSize(ACol, AWidth);
}

// The same clamping as UpdateColumnSize, but with the column's limits for automatic sizing.
void TProColumnGrid::UpdateAutoColumnSize(int ACol, int& AWidth) {
  if (const TGridColumnItem* item = Item(ACol)) {
    if (item->AutoMinSize() > 0 && AWidth < item->AutoMinSize()) AWidth = item->AutoMinSize();
    if (item->AutoMaxSize() > 0 && AWidth > item->AutoMaxSize()) AWidth = item->AutoMaxSize();
  }
  TProStringGrid::UpdateAutoColumnSize(ACol, AWidth);
}

void TProColumnGrid::CellsLoaded() {
  TProStringGrid::CellsLoaded();
  // After the base has loaded the cells, the column definitions are brought in line quietly.
  if (FColumnCollection) SyncColumnsQuiet();
}

// A fixed column always takes the grid's FixedColor. Header cells, and banded columns while bands
// are active, keep the brush they came with. The font is the header font or the body font.
void TProColumnGrid::ColumnCellColor(const TGridColumnItem& Item, bool Header, TBrush& ABrush, TFont& AFont) {
  if (Item.Fixed())
    ABrush.SetColor(FixedColor());
  else if (!Header && !(Item.ShowBands() && Bands().Active()))
    ABrush.SetColor(Item.Color());
  AFont.Assign(Header ? Item.HeaderFont() : Item.Font());
}

void TProColumnGrid::GetCellColorFull(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush,
                                      TFont& AFont) {
  // Only normal columns above the footer rows take column colours. FixedRowsNow decides which rows
  // count as header rows.
  if (const TGridColumnItem* item = Item(ACol);
      item && IsNormalCol(ACol) && ARow < RowCount() - FixedFooters()) {
    ColumnCellColor(*item, ARow < FixedRowsNow(), ABrush, AFont);
    if (const TCellProperties* props = FindCellProperties(ACol, ARow)) {
      // Cell properties override a colour only when it is not clNone.
      if (props->BrushColor() != clNone) ABrush.SetColor(props->BrushColor());
      if (props->FontColor() != clNone) AFont.SetColor(props->FontColor());
    }
  }
  // The string grid's colouring runs last and can still change both brush and font.
  TProStringGrid::GetCellColor(ACol, ARow, AState, ABrush, AFont);
}

void TProColumnGrid::GetCellPrintColor(int ACol, int ARow, TGridDrawState AState, TBrush& ABrush,
                                       TFont& AFont) {
  if (const TGridColumnItem* item = Item(ACol)) {
    // Outside the body only the font changes, to the print settings' fixed font; the brush is left
    // to the base.
    if (!IsBodyCell(ACol, ARow)) {
      AFont.Assign(PrintSettings().FixedFont());
    } else {
      if (item->Fixed())
        ABrush.SetColor(FixedColor());
      else if (!(item->ShowBands() && Bands().Active() && Bands().Print()))
        ABrush.SetColor(item->PrintColor());
      const TCellProperties* props = FindCellProperties(ACol, ARow);
      if (props && props->BrushColor() != clNone) ABrush.SetColor(props->BrushColor());
      // Per-cell font overrides apply only on top of a column's custom print font. Otherwise the
      // plain print settings font is used, without them.
      if (item->PrintFontCustom()) {
        AFont.Assign(item->PrintFont());
        if (props) {
          if (props->FontColor() != clNone) AFont.SetColor(props->FontColor());
          if (props->FontStyle() != 0) AFont.SetStyle(props->FontStyle());
          if (props->FontSize() != 0) AFont.SetSize(props->FontSize());
          if (!props->FontName().empty()) AFont.SetName(props->FontName());
        }
      } else {
        AFont.Assign(PrintSettings().Font());
      }
    }
  }
  TProStringGrid::GetCellPrintColor(ACol, ARow, AState, ABrush, AFont);
}

void TProColumnGrid::GetCellBorder(int ACol, int ARow, TPen& APen, TCellBorders& Borders) {
  // Only normal cells take the column's borders and pen. The base is asked afterwards either way.
  if (const TGridColumnItem* item = Item(ACol); item && IsNormalCell(ACol, ARow)) {
    Borders = item->Borders();
    APen.Assign(item->BorderPen());
  }
  TProStringGrid::GetCellBorder(ACol, ARow, APen, Borders);
}

void TProColumnGrid::GetCellPrintBorder(int ACol, int ARow, TPen& APen, TCellBorders& Borders) {
  // Print borders come from the column only when it has custom print borders.
  if (const TGridColumnItem* item = Item(ACol);
      item && IsNormalCell(ACol, ARow) && item->PrintBorderCustom()) {
    Borders = item->PrintBorders();
    APen.Assign(item->PrintBorderPen());
  }
  TProStringGrid::GetCellPrintBorder(ACol, ARow, APen, Borders);
}

void TProColumnGrid::GetCellAlignment(int ACol, int ARow, TAlignment& HAlign, TVAlignment& VAlign) {
  if (const TGridColumnItem* item = Item(ACol)) {
    HAlign = ARow < FixedRows() ? item->HeaderAlignment() : item->Alignment();
    // Cell properties, when present, replace the column alignment outright, header rows included.
    // VAlign is left to the base.
    if (const TCellProperties* props = FindCellProperties(ACol, ARow)) HAlign = props->Alignment();
  }
  TProStringGrid::GetCellAlignment(ACol, ARow, HAlign, VAlign);
}

void TProColumnGrid::GetColumnFormat(int ACol, TSortStyle& AStyle, std::string& APrefix,
                                     std::string& ASuffix) {
  if (const TGridColumnItem* item = Item(ACol)) {
    AStyle = item->SortStyle();
    APrefix = item->SortPrefix();
    ASuffix = item->SortSuffix();
  }
  TProStringGrid::GetColumnFormat(ACol, AStyle, APrefix, ASuffix);
}

void TProColumnGrid::IsFixedCell(int ACol, int ARow, bool& IsFixed) {
  // The column item is looked up by the real column index, while IsNormalCell gets the displayed
  // index.
  const int real = RealColIndex(ACol);
  if (const TGridColumnItem* item = Item(real); item && IsNormalCell(ACol, ARow)) IsFixed = item->Fixed();
  TProStringGrid::IsFixedCell(ACol, ARow, IsFixed);
}

void TProColumnGrid::GetCellEditorFull(int ACol, int ARow, TEditorType& AEditor) {
  if (const TGridColumnItem* item = Item(ACol)) {
    if (IsNormalCell(ACol, ARow)) {
      const TEditorType e = item->Editor();
      AEditor = e;
      // Painting asks this for every cell: an empty list stays empty without a copy.
      if (!item->ComboItems().Empty() || !ComboStrings().Empty()) ComboStrings().Assign(item->ComboItems());
      // Remembered so that ComboDropDownCount can take this column's drop-down count.
      FEditorItem = item;
      // Only spin and linked columns have an editor to set up.
      if (item->NeedsEditorSetup()) ApplyColumnEditor(*item);
    }
    // A column's float format is applied to every cell of the column, fixed cells included.
    if (!item->FloatFormat().empty()) SetFloatFormat(item->FloatFormat());
  }
  TProStringGrid::GetCellEditor(ACol, ARow, AEditor);
}

void TProColumnGrid::CanEditCellFull(int ACol, int ARow, bool& CanEdit) {
  // Cells with properties go through the merged-area path, which needs those properties to exist.
  if (FindCellProperties(ACol, ARow))
    CanEditCellWithProperties(ACol, ARow, CanEdit);
  else
    DoCanEditCell(ACol, ARow, CanEdit);
}

void TProColumnGrid::GetCheckTrueFull(int ACol, int ARow, std::string& Value) {
  const TGridColumnItem* item = Item(ACol);
  const bool column = item && IsBodyCell(ACol, ARow);
  // The base, with its handler, is asked only outside column body cells or when OnGetCheckTrue is
  // set. In column body cells the column's CheckTrue is still the final value.
  if (!column || OnGetCheckTrue) TProStringGrid::GetCheckTrue(ACol, ARow, Value);
  if (column) Value = item->CheckTrue();
}

// A merged area answers for its base cell: that cell's read-only state and the handler asked for
// it.
void TProColumnGrid::CanEditCellWithProperties(int ACol, int ARow, bool& CanEdit) {
  const TCellProperties* props = FindCellProperties(ACol, ARow);
  // props is non-null here, because CanEditCellFull only calls this when properties exist. The
  // base cell's properties may be missing, though.
  const TPoint base = props->GetBaseCell(ACol, ARow);
  if (base.X != ACol || base.Y != ARow) props = FindCellProperties(base.X, base.Y);
  // Read-only can only turn editing off, never on.
  if (props && CanEdit) CanEdit = !props->ReadOnly();
  DoCanEditCell(base.X, base.Y, CanEdit);
}

void TProColumnGrid::IsPasswordCell(int ACol, int ARow, bool& IsPassword) {
  if (const TGridColumnItem* item = Item(ACol)) IsPassword = item->Password();
  TProStringGrid::IsPasswordCell(ACol, ARow, IsPassword);
}

bool TProColumnGrid::HasComboBox(int ACol, int ARow) {
  bool has = false;
  if (const TGridColumnItem* item = Item(ACol); item && IsNormalCell(ACol, ARow))
    has = item->Editor() == edComboEdit || item->Editor() == edComboList;
  // The OnHasComboBox handler has the last word over the column's editor type.
  if (OnHasComboBox) OnHasComboBox(this, ACol, ARow, has);
  return has;
}

void TProColumnGrid::GetCheckFalse(int ACol, int ARow, std::string& Value) {
  const TGridColumnItem* item = Item(ACol);
  const bool column = item && IsBodyCell(ACol, ARow);
  // The same rule as GetCheckTrueFull, with the column's CheckFalse as the final value in body
  // cells.
  if (!column || OnGetCheckFalse) TProStringGrid::GetCheckFalse(ACol, ARow, Value);
  if (column) Value = item->CheckFalse();
}

namespace {
// "Name=Condition" entries; an entry without "=" is both.
std::string EntryName(const std::string& Entry) {
  const auto eq = Entry.find('=');
  // For example, "Large=>100" gives the name "Large", and "Red" gives "Red".
  return eq == std::string::npos ? Entry : Entry.substr(0, eq);
}
std::string EntryCondition(const std::string& Entry) {
  const auto eq = Entry.find('=');
  // For example, "Large=>100" gives the condition ">100", and "Red" gives "Red".
  return eq == std::string::npos ? Entry : Entry.substr(eq + 1);
}
} // namespace

bool TProColumnGrid::GetColumnFilter(int ACol) {
  // The base is always asked first. Then a column with filter entries replaces the list with the
  // entries' names and returns true. A column with no entries returns false.
  TProStringGrid::GetColumnFilter(ACol);
  const TGridColumnItem* item = Item(ACol);
  if (!item || item->Filter().Count() == 0) return false;
  std::vector<std::string> names;
  for (int i = 0; i < item->Filter().Count(); ++i)
    names.push_back(EntryName(item->Filter()[i]));
  SetFilterList(std::move(names));
  return true;
}

void TProColumnGrid::FilterSelect(int FilterCol, int ItemIndex) {
  // The filter column is cleared before the index is checked, so an index out of range still
  // closes the selection.
  SetFilterCol(-1);
  TGridColumnItem* item = Item(FilterCol);
  if (!item || ItemIndex < 0 || ItemIndex >= item->Filter().Count()) return;
  const std::string entry = item->Filter()[ItemIndex];
  const std::string name = EntryName(entry);
  if (FAutoFilterDisplay) item->SetHeader(name);
  // With automatic update the filter is switched off while its condition changes, then switched on
  // again below.
  if (AutoFilterUpdate()) SetFilterActive(false);
  std::string condition = EntryCondition(entry);
  // The handler may rewrite the condition, and the rewritten one is both stored and applied.
  if (OnFilterSelect) OnFilterSelect(this, FilterCol, ItemIndex, name, condition);
  FLastFilterCondition = condition;
  TFilterData* f = Filter().ColumnFilter(FilterCol);
  f->SetCondition(condition);
  f->SetCaseSensitive(item->FilterCaseSensitive());
  if (AutoFilterUpdate()) {
    SetFilterActive(true);
    // Moves to the first data row unless there are no data rows. A single row with FixedRowAlways
    // also counts as having none.
    if (RowCount() != FixedRows() && !(RowCount() == 1 && FixedRowAlways())) SetRow(FixedRows());
    FilterDone();
  }
}

std::string TProColumnGrid::GetEditMask(int ACol, int ARow) {
  std::string mask;
  // Fixed columns take no column mask.
  if (const int real = RealColIndex(ACol); Item(real) && ACol >= FixedCols()) mask = Item(real)->EditMask();
  std::string own = TProStringGrid::GetEditMask(ACol, ARow);
  // A non-empty mask from the base wins over the column's.
  return own.empty() ? mask : own;
}

int TProColumnGrid::GetEditLimit() {
  const int real = RealColIndex(Col());
  // The limit follows the current column; for a data column it is that column's EditLength.
  if (Item(real) && Col() >= FixedCols()) return Item(real)->EditLength();
  return TProStringGrid::GetEditLimit();
}
