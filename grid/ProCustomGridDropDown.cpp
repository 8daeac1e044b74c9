// The grid drop-down: its embedded grid, filling and preparing the grid at each opening, sizing
// the pop-up, choosing a row and closing.
#include "grid/ProCustomGridDropDown.h"

#include "dropdowns/DropDownPaint.h"
#include "dropdowns/ProDropDownForm.h"
#include "platform/TextCodec.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <utility>

namespace ProCustomGridDropDown {

using ProMultiColumnDropDown::AnyWordwrap;
using ProMultiColumnDropDown::StretchedWidths;
using ProMultiColumnDropDown::TableStyleOf;
using ProMultiColumnDropDown::WrappedRowHeight;

// The item index a row carries as its first cell's object, so rows keep their items when the grid
// sorts or filters.
struct TCustomProGridDropDown::TItemTag : TObject {
  explicit TItemTag(int AIndex) : Index(AIndex) {}
  int Index;
};

// ---- the grid

TProColGrid::TProColGrid(TComponent* AOwner) : TProStringGrid(AOwner) {
  SetFixedRowAlways(true);
  SetFixedCols(0);
  SetFixedRows(1);
  SetOptions((Options() & ~goRangeSelect) | goHorzLine | goRowSelect);
  SetBorderStyle(bsNone);
  SetRowHeights(0, HeaderHeight);
}

void TProColGrid::SetColGridLineWidth(int Value) {
  FColGridLineWidth = Value;
  SetGridLineWidth(0);
  Invalidate();
}

TProColGrid::~TProColGrid() {
  if (FImages) FImages->UnregisterLink(&FImages);
}

void TProColGrid::SetImages(TImageList* Value) {
  if (Value == FImages) return;
  if (FImages) FImages->UnregisterLink(&FImages);
  FImages = Value;
  // A freed list is let go of.
  if (FImages) FImages->RegisterLink(&FImages, {}, [this] { FImages = nullptr; });
}

void TProColGrid::DoSelect() {
  if (OnSelect) OnSelect(this);
}

void TProColGrid::WMKeyDown(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = TProStringGrid::KeyShiftState() | ShiftOfKeyData(Message.LParam);
  FConfirmSelection = true;
  // Tab and Alt with Up or Down go to the edit, which closes the grid keeping its row.
  if ((key == VK_TAB || ((shift & ssAlt) && (key == VK_UP || key == VK_DOWN))) && ProDropDown) {
    ProDropDown->Perform(WM_KEYDOWN, key, static_cast<LPARAM>(shift));
    return;
  }
  if (key == VK_TAB) return;
  // Enter picks the current row (a cell editor open takes it as its own).
  if (key == VK_RETURN && !EditMode()) {
    DoSelect();
    return;
  }
  TProStringGrid::WMKeyDown(Message);
}

void TProColGrid::WMChar(TMessage& Message) {
  // Tab's character does nothing here (its key closed the grid): no look-up.
  if (Message.WParam == VK_TAB) return;
  // Enter never reaches the string grid as a character; the drop-down still hears it.
  if (Message.WParam == VK_RETURN && !EditMode()) {
    WideChar key = VK_RETURN;
    if (OnKeyPress && CanFire()) OnKeyPress(this, key);
    return;
  }
  TProStringGrid::WMChar(Message);
}

unsigned TProColGrid::DialogCode() const {
  return TProStringGrid::DialogCode() | DLGC_WANTARROWS | DLGC_WANTTAB;
}

void TProColGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FConfirmSelection = true;
  TProStringGrid::MouseDown(Button, Shift, X, Y);
  FOldRow = Row();
}

void TProColGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProStringGrid::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft || !Visible()) return;
  const TGridCoord c = MouseToCell(X, Y);
  if (c.Y < FixedRows() || c.Y >= RowCount() || c.X < 0) return;
  if (HasCheckBox(RealColIndex(c.X), c.Y)) return;
  DoSelect();
}

void TProColGrid::WMMouseWheel(TMessage& Message) {
  // The wheel moves the row as the string grid does, but chooses nothing.
  FConfirmSelection = false;
  const THeld wheel(FMouseWheelSelection);
  TProStringGrid::WMMouseWheel(Message);
}

// ---- the drop-down

TCustomProGridDropDown::TCustomProGridDropDown(TComponent* AOwner)
    : TProCustomDropDown(AOwner), FSearchFooter(std::make_unique<TSearchFooter>(this, false)),
      FMouseActions(this) {
  FItems = CreateItems(this);
  FNavigation.SetHomeEndKey(heFirstLastRow);
  SetAutoSelect(true);
  SetDropDownColor(0xFFFFFF);
  SetDropDownHeight(200);
  SetSelectionColorStyle(scOffice2007);
  SetComponentStyle(GetComponentStyle());
  CreateDropDownForm();
}

TCustomProGridDropDown::~TCustomProGridDropDown() {
  if (FGridImages) FGridImages->UnregisterLink(&FGridImages);
}

std::unique_ptr<TDropDownItems> TCustomProGridDropDown::CreateItems(TComponent*) {
  return std::make_unique<TDropDownItems>();
}

TObject* TCustomProGridDropDown::TagOf(int Index) {
  const std::size_t slot = static_cast<std::size_t>(Index + 1);
  while (FTags.size() <= slot)
    FTags.push_back(std::make_unique<TItemTag>(static_cast<int>(FTags.size()) - 1));
  return FTags[slot].get();
}

void TCustomProGridDropDown::SetStyle(TDropDownStyle Value) {
  FStyle = Value;
  SetEditorEnabled(Value == dsDropDown);
}

void TCustomProGridDropDown::SetGridImages(TImageList* Value) {
  if (Value == FGridImages) return;
  if (FGridImages) FGridImages->UnregisterLink(&FGridImages);
  FGridImages = Value;
  // The grid keeps its own link and lets go of a freed list itself.
  if (FGridImages) FGridImages->RegisterLink(&FGridImages, {}, [this] { FGridImages = nullptr; });
  if (FProColGrid) FProColGrid->SetGridImages(Value);
}

int TCustomProGridDropDown::DataRows() const {
  return FProColGrid ? std::max(0, FProColGrid->RowCount() - FProColGrid->FixedRows()) : 0;
}

int TCustomProGridDropDown::AllDataRows() const {
  return FProColGrid ? std::max(0, FProColGrid->TotalRowCount() - FProColGrid->FixedRows()) : 0;
}

int TCustomProGridDropDown::RowCount() const {
  return FUseItems ? FItems->Count() : DataRows();
}

std::string TCustomProGridDropDown::LookupText(int Index) const {
  if (FLookupColumn < 0 || Index < 0 || Index >= FItems->Count()) return "";
  const auto& t = FItems->Items(Index)->Text();
  return FLookupColumn < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(FLookupColumn)] : "";
}

int TCustomProGridDropDown::ItemOfRow(int Row) const {
  // In grid mode the application's data row, counted with the rows a narrowing hid.
  if (!FUseItems) return FProColGrid ? FProColGrid->RealRowIndex(Row) - FProColGrid->FixedRows() : Row - 1;
  if (!FProColGrid || Row < 0 || Row >= FProColGrid->RowCount()) return Row;
  const auto* tag = dynamic_cast<const TItemTag*>(FProColGrid->Objects(0, Row));
  return tag ? tag->Index : Row - FProColGrid->FixedRows();
}

int TCustomProGridDropDown::RowOfItem(int Item) const {
  if (!FProColGrid || Item < 0) return -1;
  if (!FUseItems) {
    const int real = Item + FProColGrid->FixedRows();
    return FProColGrid->IsHiddenRow(real) ? -1 : FProColGrid->DisplRowIndex(real);
  }
  for (int r = FProColGrid->FixedRows(); r < FProColGrid->RowCount(); ++r) {
    const auto* tag = dynamic_cast<const TItemTag*>(FProColGrid->Objects(0, r));
    if (tag && tag->Index == Item) return r;
  }
  return -1;
}

void TCustomProGridDropDown::SetItemIndex(int Value) {
  if (FUseItems) {
    if (Value >= FItems->Count()) return;
    FItemIndex = Value;
    SetOwnText(Value < 0 ? std::string() : LookupText(Value));
    return;
  }
  if (!FProColGrid) {
    FItemIndex = Value;
    return;
  }
  // Only data rows: the row after the last one holds no value.
  if (Value == FItemIndex || Value >= AllDataRows()) return;
  FItemIndex = Value;
  SetOwnText(Value < 0 ? std::string()
                       : FProColGrid->AllCells(FLookupColumn, Value + FProColGrid->FixedRows()));
}

void TCustomProGridDropDown::SetOwnText(const std::string& Value) {
  const THeld own(FCompleting);
  SetText(Value);
}

int TCustomProGridDropDown::GetItemIndex(const std::string& Value) const {
  if (FUseItems) {
    for (int i = 0; i < FItems->Count(); ++i) {
      const auto& t = FItems->Items(i)->Text();
      if (FLookupColumn >= 0 && FLookupColumn < static_cast<int>(t.size()) &&
          t[static_cast<std::size_t>(FLookupColumn)] == Value)
        return i;
    }
    return -1;
  }
  if (!FProColGrid) return -1;
  const int fixed = FProColGrid->FixedRows();
  for (int r = fixed; r < FProColGrid->TotalRowCount(); ++r)
    if (FProColGrid->AllCells(FLookupColumn, r) == Value) return r - fixed;
  return -1;
}

void TCustomProGridDropDown::EndUpdate() {
  if (FLookupColumn < 0 || FItems->Count() == 0) return;
  FLookupItems.clear();
  for (int i = 0; i < FItems->Count(); ++i)
    FLookupItems.push_back(LookupText(i));
}

void TCustomProGridDropDown::Loaded() {
  TProCustomDropDown::Loaded();
  EndUpdate();
  if (FProColGrid && FUseItems) FillGridFromItems();
  // The row an image chose, beside the text it stored: the application's rows may come later.
  if (const std::optional<int> row = std::exchange(FReadRow, std::nullopt); row && !FUseItems)
    FItemIndex = *row;
}

void TCustomProGridDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
  if (Value == scOffice2007) {
    LineColor = 0xF1EDEB;
    FixedLineColor = 0xD1BBA4;
  } else if (Value == scWindowsVista || Value == scWindows7) {
    LineColor = 0xECECF0;
    FixedLineColor = 0xD4D2D1;
  }
  TProCustomDropDown::SetSelectionColorStyle(Value);
}

void TCustomProGridDropDown::SetComponentStyle(TZUZStyle AStyle) {
  TProCustomDropDown::SetComponentStyle(AStyle);
  // The 2010 looks keep the base's style alone.
  if (AStyle == tsOffice2010Blue || AStyle == tsOffice2010Silver || AStyle == tsOffice2010Black) return;
  ProMultiColumnDropDown::ApplyTableStyle(*this, AStyle);
}

// ---- pop-up

void TCustomProGridDropDown::CreateDropDownForm() {
  TProCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  if (!FProColGrid) {
    FProColGrid = new TProColGrid(this);
    FProColGrid->SetName("ProColGrid");
    FProColGrid->SetParent(DropDownForm());
  }
  FProColGrid->ProDropDown = this;
  FProColGrid->SetBounds(0, 0, FProColGrid->Width(), 180);
  FProColGrid->Navigation().SetHomeEndKey(heFirstLastRow);
}

void TCustomProGridDropDown::PlaceDropDownControl() {
  SetControl(FProColGrid);
  TProCustomDropDown::PlaceDropDownControl();
}

void TCustomProGridDropDown::PrepareGrid() {
  TProColGrid& g = *FProColGrid;
  g.ProDropDown = this;
  g.Columns().Assign(&FColumns);
  if (g.ColCount() < FColumns.Count()) g.SetColCount(FColumns.Count());
  if (FUseItems) g.SetRowCount(FItems->Count() + 1);
  for (int i = 0; i < FColumns.Count(); ++i)
    g.SetColWidths(i, FColumns.Items(i)->Width);
  g.LineColor = LineColor;
  g.FixedLineColor = FixedLineColor;
  g.HeaderColor = HeaderColor;
  g.HeaderColorTo = HeaderColorTo;
  g.HeaderHeight = HeaderHeight;
  g.HeaderFont.Assign(HeaderFont);
  g.SetHoverRow(HoverRow);
  g.SetHoverRowColor(HoverRowColor);
  g.SetHoverRowColorTo(HoverRowColorTo);
  g.SetImages(Images());
  g.SetDefaultRowHeight(std::max(1, DropDownRowHeight));
  g.SetRowHeights(0, HeaderHeight);
  auto option = [&](unsigned flag, bool on) { g.SetOptions(on ? g.Options() | flag : g.Options() & ~flag); };
  option(goColSizing, ColumnSizing);
  option(goColMoving, ColumnMoving);
  option(goRowSizing, RowSizing);
  option(goRowMoving, RowMoving);
  if (!AutoSizeColumns) return;
  TCanvas& canvas = g.Canvas();
  if (FUseItems) {
    for (int c = 0; c < FColumns.Count(); ++c) {
      TDropDownColumn& col = *FColumns.Items(c);
      if (!col.AutoSize) continue;
      canvas.Font().Assign(col.Font);
      int widest = 0;
      for (int i = 0; i < FItems->Count(); ++i) {
        const TDropDownItem& item = *FItems->Items(i);
        int w = (c < static_cast<int>(item.Text().size())
                     ? canvas.TextWidth(item.Text()[static_cast<std::size_t>(c)])
                     : 0) +
                6;
        if (col.ColumnType == ctImage && item.ImageIndex >= 0 && Images()) w += Images()->Width() + 4;
        widest = std::max(widest, w);
      }
      col.Width = widest;
      g.Columns().Items(c)->Width = widest;
      g.SetColWidths(c, widest);
    }
  } else {
    g.AutoSizeColumns(false, 4);
  }
  if (!AnyWordwrap(FColumns)) return;
  std::vector<int> widths;
  for (int c = 0; c < FColumns.Count(); ++c)
    widths.push_back(g.ColWidths(c));
  const int fixed = g.FixedRows();
  for (int r = fixed; r < g.RowCount(); ++r) {
    const int item = r - fixed;
    const TDropDownItem* it = FUseItems ? FItems->Items(item) : nullptr;
    auto text = [&](int c) {
      if (!FUseItems) return g.Cells(c, r);
      return it && c < static_cast<int>(it->Text().size()) ? it->Text()[static_cast<std::size_t>(c)]
                                                           : std::string();
    };
    g.SetRowHeights(r, WrappedRowHeight(canvas, FColumns, widths, text, it ? it->ImageIndex : -1, Images()));
  }
}

void TCustomProGridDropDown::FillGridFromItems() {
  TProColGrid& g = *FProColGrid;
  const THeld own(FOwnRowMove);
  // Rows a narrowing hid belong to the old filling.
  ClearNarrowing();
  const int cols = std::max(1, FColumns.Count());
  if (g.ColCount() != cols) g.SetColCount(cols);
  for (int c = 0; c < FColumns.Count(); ++c)
    g.SetCells(c, 0, FColumns.Items(c)->Header);
  g.SetObjects(0, 0, TagOf(-1));
  if (FItems->Count() > 0) g.SetRowCount(g.FixedRows() + FItems->Count());
  for (int j = 0; j < FItems->Count(); ++j) {
    const auto& t = FItems->Items(j)->Text();
    for (int c = 0; c < FColumns.Count(); ++c)
      g.SetCells(c, j + 1, c < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(c)] : std::string());
    g.SetObjects(0, j + 1, TagOf(j));
  }
}

void TCustomProGridDropDown::NarrowToTyped() {
  std::string typed = FLookupEntry;
  typed.erase(0, typed.find_first_not_of(' '));
  typed.erase(typed.find_last_not_of(' ') + 1);
  if (!typed.empty()) Narrow(typed);
}

void TCustomProGridDropDown::ClearNarrowing() {
  // An empty condition removes every filter and forgets the last one, so the next narrowing
  // starts afresh.
  Narrow("");
}

void TCustomProGridDropDown::Narrow(const std::string& Condition) {
  if (!FProColGrid) return;
  const THeld own(FOwnRowMove);
  TProColGrid& g = *FProColGrid;
  if (Condition.empty() || FLookupColumn < 0) {
    g.NarrowDown(Condition, FLookupColumn);
    return;
  }
  // The rows whose lookup cell holds the typed text as it stands, in any letter case: the grid's
  // condition language would drop a blank (a blank typed with the rest, or one typed before the
  // last character) or read a character as an operator. A filter the application put on the grid
  // still has the last word.
  std::string typed;
  CaseFold(Condition, false, typed);
  struct TLent {
    TCustomFilterEvent& Slot;
    TCustomFilterEvent Application;
    ~TLent() { Slot = std::move(Application); }
  } lent{g.OnCustomFilter, g.OnCustomFilter};
  g.OnCustomFilter = [&](TObject* Sender, int ARow, bool& Accept) {
    std::string cell;
    CaseFold(g.Cells(FLookupColumn, ARow), false, cell);
    Accept = cell.find(typed) != std::string::npos;
    if (lent.Application) lent.Application(Sender, ARow, Accept);
  };
  g.NarrowDown(Condition, FLookupColumn);
}

void TCustomProGridDropDown::OfferRows() {
  TProColGrid& g = *FProColGrid;
  // The rows the edit's typed text narrows to now (every row after a pick), and typing in the grid
  // goes on from that text.
  ClearNarrowing();
  if (FLookupMethod == lmNarrowDown) {
    FLookupEntry = TypedText();
    NarrowToTyped();
  }
  if (g.SortSettings().Column() >= 0 && g.SortSettings().Show()) g.QSort();
  const int fixed = g.FixedRows();
  if (g.RowCount() <= fixed) return;
  const int row = FUseItems ? RowOfItem(FItemIndex) : FindPrefix(Utf8ToUtf32(Text()));
  g.SetRow(IsShownDataRow(row) ? row : fixed);
}

void TCustomProGridDropDown::TakeOpeningBack() {
  SetOwnText(FOpenText);
  FItemIndex = FOldItemIndex;
  FLookupEntry.clear();
}

void TCustomProGridDropDown::MakeItemRowCurrent(int Item) {
  const int row = RowOfItem(Item);
  if (row >= FProColGrid->FixedRows() && row < FProColGrid->RowCount()) FProColGrid->SetRow(row);
}

void TCustomProGridDropDown::DoBeforeDropDown() {
  FShowing = true;
  if (FProColGrid) {
    TProColGrid& g = *FProColGrid;
    PrepareGrid();
    g.SetColor(DropDownColor());
    g.SortSettings().SetShow(FSorting != gsNone);
    g.SortSettings().SetIndexShow(FSorting == gsMultiColumn);
    FBalloonInit = false;
    g.OnStartBlockFocus = [this](TObject*) {
      if (DropDownForm()) DropDownForm()->SetBlockActivate(true);
    };
    g.OnEndBlockFocus = [this](TObject*) {
      if (DropDownForm()) DropDownForm()->SetBlockActivate(false);
    };
    g.OnSelect = [this](TObject*) { GridSelect(); };
    g.OnKeyDown = [this](TObject*, std::uint16_t& Key, TShiftState) {
      if (Key == VK_RETURN) DoHideDropDown(false);
      if (Key == VK_ESCAPE) DoHideDropDown(true);
    };
    BindGridEvents();
    g.SearchFooter().Assign(FSearchFooter.get());
    g.MouseActions().Assign(&FMouseActions);
    g.Navigation().Assign(&FNavigation);
    g.Bands().Assign(&FBands);
    unsigned options = g.Options() | goThumbTracking;
    options = RowSelect ? options | goRowSelect : options & ~goRowSelect;
    options = GridEditable ? options | goEditing : options & ~goEditing;
    g.SetOptions(options);
    g.SetGridImages(FGridImages);
    g.OnCanSort = [this](TObject*, int, bool&) { FTempItemIndex = FItemIndex; };
    g.OnClickSort = [this](TObject*, int) { MakeItemRowCurrent(FTempItemIndex); };
    g.OnSelectCell = [this](TObject*, int, int ARow, bool&) { RowSelected(ARow); };
    g.SetComponentStyle(GetComponentStyle());
  }
  if (FUseItems) {
    TProCustomDropDown::DoBeforeDropDown();
    if (FProColGrid) {
      FProColGrid->SetRowCount(FItems->Count() + 1);
      FProColGrid->SetFixedRows(1);
      FillGridFromItems();
    }
  }
  if (FProColGrid) {
    // Only a key or a click in this opening chooses a row.
    FProColGrid->SetConfirmSelection(false);
    OfferRows();
  }
  FOldItemIndex = FItemIndex;
  FOpenText = Text();
  if (!FUseItems) TProCustomDropDown::DoBeforeDropDown();
}

void TCustomProGridDropDown::AdjustDropDownHeight(int& Height) {
  int bars = 0;
  if (DropDownHeader().Visible()) bars += DropDownHeader().Height();
  if (DropDownFooter().Visible()) bars += DropDownFooter().Height();
  // A row height below 1 counts as 1.
  const int row = std::max(1, DropDownRowHeight);
  const int body = Height - bars - HeaderHeight - 6;
  Height = bars + HeaderHeight + std::max(0, body / row) * row + 6;
}

void TCustomProGridDropDown::SizeDropDown() {
  TProCustomDropDown::SizeDropDown();
  if (!DropDownAutoWidth || !DropDownForm() || !FProColGrid) return;
  int width = 0;
  for (int i = 0; i < FProColGrid->ColCount(); ++i)
    width += FProColGrid->ColWidths(i);
  const int rowsShown = (DropDownForm()->Height() - HeaderHeight - 6) / std::max(1, DropDownRowHeight);
  if (DataRows() > rowsShown) width += GetSystemMetrics(SM_CXVSCROLL);
  FProColGrid->SetAlign(alNone);
  FProColGrid->SetWidth(width);
  DropDownForm()->SetBounds(DropDownForm()->Left(), DropDownForm()->Top(), width + 2 * DropDownBorderWidth(),
                            DropDownForm()->Height());
  FProColGrid->SetAlign(alClient);
}

void TCustomProGridDropDown::StretchColumns() {
  if (!ColumnSizeWithDropDown || !FProColGrid || !DropDownForm() || FColumns.Count() == 0) return;
  FProColGrid->SetScrollBars(ssVertical);
  int W = DropDownForm()->Width();
  const int rowsShown = (FProColGrid->Height() - HeaderHeight) / std::max(1, DropDownRowHeight);
  if (DataRows() > rowsShown) W -= GetSystemMetrics(SM_CXVSCROLL);
  std::vector<int> widths;
  for (int i = 0; i < FColumns.Count(); ++i)
    widths.push_back(FColumns.Items(i)->Width);
  const std::vector<int> stretched = StretchedWidths(widths, W);
  for (int i = 0; i < FColumns.Count() && i < FProColGrid->ColCount(); ++i)
    FProColGrid->SetColWidths(i, stretched[static_cast<std::size_t>(i)]);
}

bool TCustomProGridDropDown::Open() const {
  return DropDownForm() && DropDownForm()->Visible();
}

void TCustomProGridDropDown::DoShowDropDown() {
  const bool wasOpen = Open();
  TProCustomDropDown::DoShowDropDown();
  FShowing = false;
  if (wasOpen || !Open() || !FProColGrid) return;
  TProColGrid& g = *FProColGrid;
  // In grid mode every grid column gets its column, as wide as the grid shows it.
  if (!FUseItems)
    while (FColumns.Count() < g.ColCount()) {
      const int c = FColumns.Count();
      FColumns.Add()->Width = g.ColWidths(c);
    }
  StretchColumns();
  const int visible = g.VisibleRowCount();
  if (DataRows() > visible && (g.Row() >= g.TopRow() + visible || g.Row() < g.TopRow()))
    g.SetTopRow(std::max(g.FixedRows(), g.Row()));
  FSelRow = g.Row();
  g.SetTabStop(true);
  if (g.CanFocus()) g.SetFocus();
}

void TCustomProGridDropDown::DropDownFormSizing(TObject* Sender) {
  TProCustomDropDown::DropDownFormSizing(Sender);
  StretchColumns();
}

void TCustomProGridDropDown::CloseDropDown(bool Cancelled) {
  if (Open() && FProColGrid) {
    if (Cancelled || DataRows() == 0) {
      // Esc, or a grid narrowed to no row: nothing is picked.
      TakeOpeningBack();
    } else if (FProColGrid->ConfirmSelection() && IsShownDataRow(FSelRow)) {
      SetItemIndex(ItemOfRow(FSelRow));
      // The typing found its row: the next opening offers every row again.
      FLookupEntry.clear();
    }
    FOldItemIndex = FItemIndex;
    FProColGrid->SetConfirmSelection(false);
  }
  TProCustomDropDown::CloseDropDown(Cancelled);
}

void TCustomProGridDropDown::RowSelected(int ARow) {
  FSelRow = ARow;
  // The wheel, an opening and the drop-down's own moves choose nothing.
  if (FProColGrid->MouseWheelSelection() || FShowing || FOwnRowMove) return;
  if (FUseItems) {
    SetItemIndex(ItemOfRow(ARow));
  } else {
    SetOwnText(FProColGrid->Cells(FLookupColumn, ARow));
    FItemIndex = ItemOfRow(ARow);
  }
}

void TCustomProGridDropDown::GridSelect() {
  TProColGrid& g = *FProColGrid;
  // A grid narrowed to no row offers nothing: the earlier choice stays and nothing is picked.
  const bool picked = IsShownDataRow(g.Row());
  if (picked && g.ConfirmSelection()) SetItemIndex(ItemOfRow(g.Row()));
  if (!GridEditable) DoHideDropDown(false);
}

void TCustomProGridDropDown::TellChoice() {
  if (OnSelect && CanFire()) OnSelect(this);
}

bool TCustomProGridDropDown::IsShownDataRow(int Row) const {
  return FProColGrid && Row >= FProColGrid->FixedRows() && Row < FProColGrid->RowCount();
}

// ---- keys in the grid

namespace {

bool StaysInGrid(std::uint16_t Key, TShiftState Shift) {
  if (Shift & ssAlt) return false;
  return Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME || Key == VK_UP ||
         Key == VK_DOWN;
}

} // namespace

void TCustomProGridDropDown::ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  if (!StaysInGrid(Key, Shift)) TProCustomDropDown::ControlKeyDown(Sender, Key, Shift);
  if (OnGridKeyDown && CanFire()) OnGridKeyDown(Sender, Key, Shift);
}

void TCustomProGridDropDown::ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) {
  if (StaysInGrid(Key, Shift))
    FLookupEntry.clear();
  else
    TProCustomDropDown::ControlKeyUp(Sender, Key, Shift);
  if (OnGridKeyUp && CanFire()) OnGridKeyUp(Sender, Key, Shift);
}

void TCustomProGridDropDown::ShowRow(int Row) {
  TProColGrid& g = *FProColGrid;
  // The look-up has shown its text and item already: the row only follows them.
  const THeld own(FOwnRowMove);
  if (g.RowCount() - g.FixedRows() > g.VisibleRowCount()) g.SetTopRow(std::min(Row, g.RowCount() - 1));
  g.SetCol(0);
  g.SetRow(Row);
  g.RepaintRow(Row);
  FSelRow = Row;
}

void TCustomProGridDropDown::ControlKeyPress(TObject* Sender, WideChar& Key) {
  const bool alt = GetKeyState(VK_MENU) < 0;
  TProColGrid* g = FProColGrid;
  if ((Key == VK_RETURN || Key == VK_ESCAPE) && !alt) {
    // Their key down may have closed the grid already, leaving the characters a close leaves.
    if (Open()) FLookupEntry.clear();
  } else if (g && (g->Options() & goEditing)) {
    FLookupEntry.clear();
  } else if (g && Key == VK_BACK) {
    // An editable edit took Backspace on its key down already; the look-up only follows it.
    // Either way the characters collected so far stay, and so does the narrowing.
    if (FStyle == dsDropDown)
      LookUpTyped(Key);
    else
      LookUp(Key);
  } else if (g) {
    const int found = LookUp(Key, true);
    const int row = found < 0                       ? -1
                    : FLookupMethod == lmNarrowDown ? found
                    : FUseItems                     ? RowOfItem(found)
                                                    : found;
    if (IsShownDataRow(row))
      ShowRow(row);
    else if (FLookupMethod != lmNarrowDown) // a grid narrowed to no row keeps what was typed
      FLookupEntry.clear();
  }
  if (OnGridKeyPress && CanFire()) OnGridKeyPress(Sender, Key);
}

// ---- keys on the edit and the wheel

void TCustomProGridDropDown::MoveTo(int Index) {
  const int count = RowCount();
  if (count == 0) return;
  SetItemIndex(std::clamp(Index, 0, count - 1));
  if (Open() && FProColGrid) {
    const int row = RowOfItem(FItemIndex);
    if (row >= FProColGrid->FixedRows() && row < FProColGrid->RowCount()) FProColGrid->SetRow(row);
  }
}

void TCustomProGridDropDown::WMKeyDown(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  if (key == VK_RETURN && FProColGrid) FProColGrid->SetConfirmSelection(true);
  TProCustomDropDown::WMKeyDown(Message);
  const TShiftState shift = ShiftOfKeyData(Message.LParam) | TProStringGrid::KeyShiftState();
  if (!Enabled() || (shift & ssAlt) || RowCount() == 0) return;
  const int i = FItemIndex;
  auto navigate = [&](int to) {
    FLookupEntry.clear();
    MoveTo(to);
  };
  switch (key) {
  case VK_PRIOR:
    navigate(i < 0 ? 0 : std::max(0, i - 10));
    break;
  case VK_NEXT:
    navigate(i < 0 ? 0 : i + 10);
    break;
  case VK_UP:
    if (i != 0) navigate(i < 0 ? 0 : i - 1);
    break;
  case VK_DOWN:
    navigate(i < 0 ? 0 : i + 1);
    break;
  case VK_END:
    if (!(shift & ssShift) && FStyle == dsDropDownList) navigate(RowCount() - 1);
    break;
  case VK_HOME:
    if (!(shift & ssShift) && FStyle == dsDropDownList) navigate(0);
    break;
  default:
    break;
  }
}

void TCustomProGridDropDown::HandleMouseWheelDown() {
  TProCustomDropDown::HandleMouseWheelDown();
  if (Open()) return; // over the open grid the wheel moves the grid's row
  MoveTo(FItemIndex < 0 ? 0 : FItemIndex + 1);
}

void TCustomProGridDropDown::HandleMouseWheelUp() {
  TProCustomDropDown::HandleMouseWheelUp();
  if (Open() || FItemIndex == 0) return;
  MoveTo(FItemIndex < 0 ? 0 : FItemIndex - 1);
}

void TCustomProGridDropDown::DoEnter() {
  TProCustomDropDown::DoEnter();
  ClearNarrowing();
  FLookupEntry.clear();
}

} // namespace ProCustomGridDropDown
