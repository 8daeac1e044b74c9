// An edit whose pop-up embeds a whole string grid of the program's grid: the user sorts it by a
// header click, narrows it while typing, and has its search footer, bands, navigation and mouse
// settings. With UseItems (the default) the grid is filled from Columns and Items at each
// opening; without, the application fills the grid and the drop-down only looks values up in it.
// The grid's events come out on the drop-down as OnGrid... events, with the grid as sender.
//
//   auto* dd = new TCustomProGridDropDown(form);
//   dd->Columns().Add()->SetHeader("Name");
//   dd->Items().Add()->Text() = {"Apple", "red"};
//   dd->SetSorting(gsSingleColumn);
//   dd->SetLookupMethod(lmNarrowDown);     // typing filters the rows
#pragma once

#include "dropdowns/ProDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/TypedCompletion.h"
#include "grid/ProGrid.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ProCustomGridDropDown {

// Columns and items as the multi-column drop-down has them.
using ProMultiColumnDropDown::ctImage;
using ProMultiColumnDropDown::ctText;
using ProMultiColumnDropDown::TColumnType;
using ProMultiColumnDropDown::TDropDownColumn;
using ProMultiColumnDropDown::TDropDownColumns;
using ProMultiColumnDropDown::TDropDownItem;

class TDropDownItems : public TCollection {
public:
  // The class the items are made of; a descendant passes its own to the constructor.
  static TItemFactory GetItemClass() { return ItemClassOf<TDropDownItem>(); }
  explicit TDropDownItems(TItemFactory ItemClass = GetItemClass()) : TCollection(std::move(ItemClass)) {}
  TDropDownItem* Items(int Index) const { return static_cast<TDropDownItem*>(TCollection::Items(Index)); }
  TDropDownItem* Add() { return static_cast<TDropDownItem*>(TCollection::Add()); }
  TDropDownItem* Insert(int Index) { return static_cast<TDropDownItem*>(TCollection::Insert(Index)); }
  TNotifyEvent OnChange;
};

enum TLookupMethod { lmNone, lmLookup, lmNarrowDown };
enum TDropDownStyle { dsDropDown, dsDropDownList };
enum TGridSorting { gsNone, gsSingleColumn, gsMultiColumn };

class TCustomProGridDropDown;

using TGetCellTextEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Text)>;
using TGetCellPropEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TFont& AFont, TColor& AColor, TColor& AColorTo)>;

// The pop-up's grid. It paints as the string grid does: the header and line colours, header font
// and line width are only kept here.
class TProColGrid : public TProStringGrid {
public:
  explicit TProColGrid(TComponent* AOwner);
  ~TProColGrid() override;
  TDropDownColumns& Columns() { return FColumns; }
  TColor HeaderColor = 0xFFFFFF, HeaderColorTo = 0x808080;
  TColor LineColor = 0x808080, FixedLineColor = 0x808080;
  int HeaderHeight = 25;
  TFont HeaderFont;
  int ColGridLineWidth() const { return FColGridLineWidth; }
  void SetColGridLineWidth(int Value);
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  // Kept for callers that set them; the grid paints its own way and never raises them.
  TGetCellTextEvent OnGetCellText;
  TGetCellPropEvent OnGetCellProp;
  TNotifyEvent OnSelect;
  TCustomProGridDropDown* ProDropDown = nullptr;
  // The last row change came from a key or a click (not the wheel).
  bool ConfirmSelection() const { return FConfirmSelection; }
  void SetConfirmSelection(bool Value) { FConfirmSelection = Value; }
  bool MouseWheelSelection() const { return FMouseWheelSelection; }
  int OldRow() const { return FOldRow; }
  virtual void DoSelect();

protected:
  void WMKeyDown(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMMouseWheel(TMessage& Message) override;
  unsigned DialogCode() const override;

private:
  TDropDownColumns FColumns;
  TImageList* FImages = nullptr;
  int FColGridLineWidth = 1;
  int FOldRow = -1;
  bool FMouseWheelSelection = false;
  bool FConfirmSelection = false;
};

class TCustomProGridDropDown : public TProCustomDropDown {
public:
  explicit TCustomProGridDropDown(TComponent* AOwner);
  ~TCustomProGridDropDown() override;
  void PublishSettings(TPublishedSettings& P) override;

  std::uint32_t GetVersionNr() const override { return 0x06000101; }
  virtual std::unique_ptr<TDropDownItems> CreateItems(TComponent* Owner);

  // --- Content ---------------------------------------------------------------------------------
  bool UseItems() const { return FUseItems; }
  void SetUseItems(bool Value) { FUseItems = Value; }
  TDropDownItems& Items() { return *FItems; }
  TDropDownColumns& Columns() { return FColumns; }
  int LookupColumn() const { return FLookupColumn; }
  void SetLookupColumn(int Value) { FLookupColumn = Value; }
  TLookupMethod LookupMethod() const { return FLookupMethod; }
  void SetLookupMethod(TLookupMethod Value) { FLookupMethod = Value; }
  TDropDownStyle Style() const { return FStyle; }
  void SetStyle(TDropDownStyle Value);
  // The chosen item, or in grid mode the chosen data row (0 for the first).
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  // Items with UseItems, else the grid's data rows.
  int RowCount() const;
  // The first item whose lookup text is Value, -1 for none (in grid mode the data row).
  int GetItemIndex(const std::string& Value) const;
  void BeginUpdate() {}
  // Collects the lookup texts completion in the edit works with.
  void EndUpdate();
  void Loaded() override;
  TProColGrid* GetProColGrid() const { return FProColGrid; }

  // --- Grid settings handed over at each opening ----------------------------------------------
  bool RowSelect = true;
  bool GridEditable = false;
  bool AutoShowDropDown = false;
  bool AutoSizeColumns = true;
  bool ColumnSizing = false, ColumnMoving = false, RowSizing = false, RowMoving = false;
  bool ColumnSizeWithDropDown = true, DropDownAutoWidth = true;
  bool CaseSensitive = false;
  bool MatchCase = false, MatchStart = true;
  int DropDownRowHeight = 22;
  int HeaderHeight = 25;
  TColor HeaderColor = 0xFFFFFF, HeaderColorTo = 0x808080;
  TFont HeaderFont;
  TColor LineColor = 0xF1EDEB, FixedLineColor = 0xD1BBA4;
  TColor SelectionTextColor = 0;
  bool HoverRow = false;
  TColor HoverRowColor = clInfoBk, HoverRowColorTo = clNone;
  TImageList* GridImages() const { return FGridImages; }
  void SetGridImages(TImageList* Value);
  TGridSorting Sorting() const { return FSorting; }
  void SetSorting(TGridSorting Value) { FSorting = Value; }
  TSearchFooter& SearchFooter() { return *FSearchFooter; }
  void SetSearchFooter(const TSearchFooter& Value) { FSearchFooter->Assign(&Value); }
  TBands& Bands() { return FBands; }
  void SetBands(const TBands& Value) { FBands.Assign(&Value); }
  TNavigation& Navigation() { return FNavigation; }
  void SetNavigation(const TNavigation& Value) { FNavigation.Assign(&Value); }
  TMouseActions& MouseActions() { return FMouseActions; }
  void SetMouseActions(const TMouseActions& Value) { FMouseActions.Assign(&Value); }

  // --- State the tests and descendants read ---------------------------------------------------
  const std::string& LookupEntry() const { return FLookupEntry; }
  int SelRow() const { return FSelRow; }

  // --- Events -----------------------------------------------------------------------------------
  TNotifyEvent OnSelect;
  TAnchorClickEvent OnGridAnchorClick;
  TAnchorEvent OnGridAnchorEnter;
  TAnchorEvent OnGridAnchorExit;
  TAnchorHintEvent OnGridAnchorHint;
  TAutoAddRowEvent OnGridAutoAddRow;
  TAutoInsertRowEvent OnGridInsertRow;
  TAutoDeleteRowEvent OnGridDeleteRow;
  TAutoInsertColEvent OnGridInsertCol;
  TCanAddRowEvent OnGridCanAddRow;
  TCanDeleteRowEvent OnGridCanDeleteRow;
  TCanInsertRowEvent OnGridCanInsertRow;
  TButtonClickEvent OnGridButtonClick;
  TCanEditCellEvent OnGridCanEditCell;
  TCheckBoxClickEvent OnGridCheckBoxClick;
  TCanSortEvent OnGridCanSort;
  TClickSortEvent OnGridClickSort;
  TCustomCompareEvent OnGridCustomCompare;
  TRawCompareEvent OnGridRawCompare;
  TColumnSizeEvent OnGridColumnSize;
  TEndColumnSizeEvent OnGridEndColumnSize;
  TColumnSizingEvent OnGridColumnSizing;
  TRowSizeEvent OnGridRowSize;
  TRowSizingEvent OnGridRowSizing;
  TEndRowSizeEvent OnGridEndRowSize;
  TRowSizeEvent OnGridRowMove;
  TRowSizeEvent OnGridRowMoving;
  TMovedEvent OnGridRowMoved;
  TColumnSizeEvent OnGridColumnMove;
  TColumnSizeEvent OnGridColumnMoving;
  TMovedEvent OnGridColumnMoved;
  TCustomCellDrawEvent OnGridCustomCellDraw;
  TCustomCellDrawEvent OnGridCustomCellBkgDraw;
  TGridAlignEvent OnGridGetAlignment;
  TGridColorEvent OnGridGetCellColor;
  TGridGradientEvent OnGridGetCellGradient;
  TFloatFormatEvent OnGridGetFloatFormat;
  TGetEditorTypeEvent OnGridGetEditorType;
  TGetEditorPropEvent OnGridGetEditorProp;
  TEllipsClickEvent OnGridEllipsClick;
  TGetDisplTextEvent OnGridGetDiplText;
  TGridFormatEvent OnGridGetFormat;
  TGridHintEvent OnGridHint;
  TGridBalloonEvent OnGridCellBalloon;
  TMouseMoveEvent OnGridMouseMove;
  TMouseEvent OnGridMouseDown;
  TMouseEvent OnGridMouseUp;
  TKeyEvent OnGridKeyDown;
  TKeyEvent OnGridKeyUp;
  TKeyPressEvent OnGridKeyPress;
  TClickCellEvent OnGridRightClickCell;
  TScrollHintEvent OnGridScrollHint;
  TNotifyEvent OnGridTopLeftChanged;
  TSearchEditChangeEvent OnGridSearchEditChange;
  TSpinClickEvent OnGridSpinClick;

  // --- The drop-down's steps --------------------------------------------------------------------
  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  void SetComponentStyle(TZUZStyle AStyle) override;
  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void AdjustDropDownHeight(int& Height) override;
  void DoShowDropDown() override;
  void PlaceDropDownControl() override;
  void SizeDropDown() override;
  void CloseDropDown(bool Cancelled) override;
  void ControlKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyUp(TObject* Sender, std::uint16_t& Key, TShiftState Shift) override;
  void ControlKeyPress(TObject* Sender, WideChar& Key) override;
  void DropDownFormSizing(TObject* Sender) override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;

  // Item of a data row (its stored item index with UseItems) and the first data row of an item.
  int ItemOfRow(int Row) const;
  int RowOfItem(int Item) const;

protected:
  bool LooksThroughList() const override { return true; }
  TListChoice ListChoice() const override { return {FItemIndex}; }
  void TellChoice() override;
  void Change() override;
  void DoEnter() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  void KeyPress(WideChar& Key) override;
  void WMKeyDown(TMessage& Message) override;
  void WMChar(TMessage& Message) override;

private:
  friend class TProColGrid;
  struct TItemTag;
  void PrepareGrid();
  void FillGridFromItems();
  void BindGridEvents();
  void StretchColumns();
  void RowSelected(int ARow);
  void GridSelect();
  void MoveTo(int Index);
  void ShowRow(int Row);
  void MakeItemRowCurrent(int Item);
  // Narrows the grid's rows to those holding the characters collected from the typing.
  void NarrowToTyped();
  void ClearNarrowing();
  // Narrows to the rows holding Condition (none: every row), choosing nothing.
  void Narrow(const std::string& Condition);
  // The rows an opening offers, and the row it makes current: the chosen item's, else in grid
  // mode the first row the text starts, else the first row.
  void OfferRows();
  // Gives the edit and its item back as they were when the grid opened; nothing typed is collected.
  void TakeOpeningBack();
  // What typing left in the edit, without a completion of ours still selected after it; nothing
  // when the text names an item and no completion is pending (a pick, a whole item typed).
  std::string TypedText() const;
  bool Open() const;
  int DataRows() const;
  // The application's data rows in grid mode, those a narrowing hid included.
  int AllDataRows() const;
  // A row the grid shows below its header (a narrowing can leave none).
  bool IsShownDataRow(int Row) const;
  std::string LookupText(int Index) const;
  // Look-up while typing: the item (or grid row) found, -1 for none. InGrid: the character was
  // typed into the open grid, so the edit does not hold it yet.
  int LookUp(WideChar Key, bool InGrid = false);
  // After a narrowing: completes the typed characters (E, trimmed) with the first row left that
  // starts with them (closed, the first such item), else shows them as typed; the row to make
  // current.
  int ShowNarrowed(const std::u32string& E, bool InGrid);
  // The look-up of a character typed into the edit (dsDropDown), after the edit took it.
  void LookUpTyped(WideChar Key);
  // The first item (grid mode: shown row) whose lookup text starts with Key, -1 for none.
  int FindPrefix(const std::u32string& Key) const;
  // The first row the grid shows whose lookup cell starts with Key, -1 for none.
  int FindPrefixRow(const std::u32string& Key) const;
  void ShowFound(int Found, int Typed, bool SelectRest);
  // Selects the part of the shown Full text after its first Typed characters.
  void SelectAfter(const std::string& Full, int Typed);
  // Shows a text the drop-down itself chose: no completion runs on it.
  void SetOwnText(const std::string& Value);
  // Runs a grid event with the pop-up held open against a window the handler opens.
  template <class F> void WithBlockedPopup(F&& Run);

  std::unique_ptr<TDropDownItems> FItems;
  TDropDownColumns FColumns;
  bool FUseItems = true;
  int FLookupColumn = 0;
  TLookupMethod FLookupMethod = lmLookup;
  TDropDownStyle FStyle = dsDropDown;
  int FItemIndex = -1, FOldItemIndex = -1;
  // In grid mode, the row an image chose: taken once the image's text is in (Loaded).
  std::optional<int> FReadRow;
  TImageList* FGridImages = nullptr;
  TGridSorting FSorting = gsNone;
  std::unique_ptr<TSearchFooter> FSearchFooter;
  TBands FBands;
  TNavigation FNavigation;
  TMouseActions FMouseActions;

  std::vector<std::string> FLookupItems;
  bool FWorkMode = true;
  std::string FOldValue;
  bool FItemChange = false;
  int FItemIdx = 0, FItemSel = 0;
  bool FCompleting = false;
  TTypedCompletion FCompletion;
  std::string FLookupEntry;
  int FSelRow = 0;
  int FTempItemIndex = 0;
  bool FBalloonInit = false;
  bool FShowing = false;
  // The grid's row moves by the drop-down's own doing (a narrowing, a found row shown): it
  // chooses nothing.
  bool FOwnRowMove = false;
  // The edit's text when the grid opened.
  std::string FOpenText;
  TProColGrid* FProColGrid = nullptr;
  // One marker per item index (and the header's -1), stored as the first cell's object of each row.
  std::vector<std::unique_ptr<TItemTag>> FTags;
  TObject* TagOf(int Index);
};

} // namespace ProCustomGridDropDown
