// An edit whose pop-up shows a small table: a header row with column captions and a row per item.
// Choosing a row writes the item's text of LookupColumn into the edit; typing completes from
// that column; typing in the open table jumps to the first row that starts so.
//
//   auto* mc = new TProMultiColumnDropDown(form);
//   mc->Columns().Add()->SetHeader("Name");
//   mc->Items().Add()->Text() = {"Apple", "red"};
//   mc->EndUpdate();                       // completion knows the lookup texts from here
#pragma once

#include "dropdowns/ProDropDown.h"
#include "dropdowns/TypedCompletion.h"
#include "platform/ui/Grids.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ProMultiColumnDropDown {

enum TColumnType { ctText, ctImage };

class TDropDownColumn : public TCollectionItem {
public:
  explicit TDropDownColumn(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  int Width = 80;
  TColor Color = 0xFFFFFF;
  TAlignment Alignment = taLeftJustify;
  bool Ellipsis = false;
  TFont Font;
  TColumnType ColumnType = ctText;
  std::string Header;
  bool Wordwrap = false;
  bool AutoSize = false;
  void SetHeader(const std::string& Value) { Header = Value; }
};

class TDropDownColumns : public TCollectionOf<TDropDownColumn> {
public:
  TDropDownColumns() : TCollectionOf<TDropDownColumn>(nullptr) {}
  TNotifyEvent OnChange;
};

class TDropDownItem : public TCollectionItem {
public:
  explicit TDropDownItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  int ImageIndex = -1;
  std::vector<std::string>& Text() { return FText; }
  const std::vector<std::string>& Text() const { return FText; }

private:
  std::vector<std::string> FText;
};

class TDropDownItems : public TCollectionOf<TDropDownItem> {
public:
  TDropDownItems() : TCollectionOf<TDropDownItem>(nullptr) {}
  // The first item whose line Column is exactly Value; -1 for none.
  int IndexInColumn(int Column, const std::string& Value) const;
  TNotifyEvent OnChange;
};

// The items' settings as the multi-column and the grid drop-downs publish them ("Items").
void PublishItems(TPublishedSettings& P, std::function<TCollection&()> Items);
// Their columns' settings ("Columns").
void PublishColumns(TPublishedSettings& P, std::function<TCollection&()> Columns);

// ---- shared with the grid drop-down's table

// A component style's look of the table: header gradient and font colour, selection preset (with
// one colour for both ends when Custom is not clNone), selected text and line colours.
struct TTableStyle {
  TZUZStyle Style;
  TColor From, To, Font; // Font: KeepFontColor leaves the header font as it is
  TSelectionColorStyle Selection;
  TColor Custom, Text, Line, Fixed;
};
inline constexpr TColor KeepFontColor = 0xFFFFFFFE;
// nullptr for tsCustom.
const TTableStyle* TableStyleOf(TZUZStyle Style);
// Gives a table drop-down (multi-column or grid) the table look of Style; tsCustom changes nothing.
template <class TTableDropDown> void ApplyTableStyle(TTableDropDown& D, TZUZStyle Style) {
  const TTableStyle* r = TableStyleOf(Style);
  if (!r) return;
  D.HeaderColor = r->From;
  D.HeaderColorTo = r->To;
  if (r->Font != KeepFontColor) D.HeaderFont.SetColor(r->Font);
  D.SetSelectionColorStyle(r->Selection);
  if (r->Custom != clNone) {
    D.SetSelectionColor(r->Custom);
    D.SetSelectionColorTo(r->Custom);
  }
  D.SelectionTextColor = r->Text;
  // The row's own lines replace the preset's.
  D.LineColor = r->Line;
  D.FixedLineColor = r->Fixed;
}
// Widths stretched in proportion to fill Available pixels (one spare pixel counted), rounding
// carried from column to column so that the sum stays right.
std::vector<int> StretchedWidths(const std::vector<int>& Widths, int Available);
bool AnyWordwrap(const TDropDownColumns& Columns);
// A row's height with word-wrapped columns: at least 24, else the tallest wrapped text within
// its column's width + 6 (a picture column: the picture's height + 6 when taller). Text(c) is
// the row's text in column c; Widths the columns' widths.
int WrappedRowHeight(TCanvas& Canvas, const TDropDownColumns& Columns, const std::vector<int>& Widths,
                     const std::function<std::string(int)>& Text, int ImageIndex, TImageList* Images);

class TProMultiColumnDropDown;

// The table of the pop-up: a string grid that draws every cell itself.
class TProColGrid : public TStringGrid {
public:
  explicit TProColGrid(TComponent* AOwner);
  TDropDownColumns& Columns() { return FColumns; }
  TColor LineColor = 0x808080, FixedLineColor = 0x808080;
  TColor HeaderColor = 0xFFFFFF, HeaderColorTo = 0x808080;
  int HeaderHeight = 25;
  TFont HeaderFont;
  int ColGridLineWidth() const { return FGridLineWidth; }
  void SetColGridLineWidth(int Value);
  TImageList* Images = nullptr;
  TNotifyEvent OnSelect;
  TProMultiColumnDropDown* ProDropDown = nullptr;
  // The last row change came from a key or a click (not the wheel).
  bool ConfirmSelection() const { return FConfirmSelection; }
  virtual void DoSelect();

protected:
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos) override;
  bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos) override;

private:
  TDropDownColumns FColumns;
  int FGridLineWidth = 1;
  int FOldRow = -1;
  bool FConfirmSelection = false;
};

using TDropDownGetItemTextEvent =
    std::function<void(TObject* Sender, int Column, int Row, std::string& Text)>;
using TDropDownGetItemPropEvent =
    std::function<void(TObject* Sender, int Column, int Row, TFont& Font, TColor& AColor, TColor& AColorTo)>;
using TDropDownDrawItemEvent =
    std::function<void(TObject* Sender, int Column, int Row, TCanvas& Canvas, TRect Rect)>;

class TProMultiColumnDropDown : public TProCustomDropDown {
public:
  explicit TProMultiColumnDropDown(TComponent* AOwner);
  ~TProMultiColumnDropDown() override;
  void PublishSettings(TPublishedSettings& P) override;

  TDropDownItems& Items() { return FItems; }
  TDropDownColumns& Columns() { return FColumns; }
  int LookupColumn() const { return FLookupColumn; }
  void SetLookupColumn(int Value) { FLookupColumn = Value; }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int RowCount() const { return FItems.Count(); }
  int GetItemIndex(const std::string& Value) const;
  void BeginUpdate() {}
  // Collects the lookup texts completion works with.
  void EndUpdate();
  void Loaded() override;

  TColor HeaderColor = 0xFFFFFF, HeaderColorTo = 0x808080;
  int HeaderHeight = 25;
  TFont HeaderFont;
  TColor LineColor = 0xF1EDEB, FixedLineColor = 0xD1BBA4;
  TColor SelectionTextColor = 0;
  int DropDownRowHeight = 22;
  bool DropDownAutoWidth = true;
  bool ColumnSizing = false;
  bool ColumnSizeWithDropDown = true;
  bool CaseSensitive = false;
  bool MatchCase = false;
  bool MatchStart = true;

  TProColGrid* Grid() const { return FProColGrid; }
  const std::string& LookupEntry() const { return FLookupEntry; }

  TNotifyEvent OnSelect;
  TDropDownGetItemTextEvent OnDropDownGetItemText;
  TDropDownDrawItemEvent OnDropDownDrawItem;
  // Kept for callers that set it; the table takes its colours from the columns and never asks.
  TDropDownGetItemPropEvent OnDropDownGetItemProp;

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
  // The columns stretched to the pop-up's width.
  void StretchColumns();
  bool Opening() const { return FShowing; }

protected:
  bool LooksThroughList() const override { return true; }
  TListChoice ListChoice() const override { return {FItemIndex}; }
  void TellChoice() override;
  void Change() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  void WMKeyDown(TMessage& Message) override;

private:
  friend class TProColGrid;
  void FillGrid();
  void GridSelect();
  void MoveTo(int Index);
  std::string LookupText(int Index) const;
  int FindPrefix(const std::string& Prefix) const;
  void TypeAhead(WideChar Key);
  bool Open() const;

  TDropDownItems FItems;
  TDropDownColumns FColumns;
  int FLookupColumn = 0;
  int FItemIndex = -1, FOldItemIndex = -1;
  std::vector<std::string> FLookupItems;
  bool FWorkMode = true;
  bool FItemChange = false;
  int FItemIdx = 0, FItemSel = 0;
  bool FCompleting = false;
  TTypedCompletion FCompletion;
  std::string FLookupEntry;
  bool FShowing = false;
  TProColGrid* FProColGrid = nullptr;
  // Text widths measured for an AutoSize column in the font they were measured in: items rarely
  // change between openings, so each opening measures only what is new. Widths holds every text
  // measured; ByItem, for each item, its entry of Widths when last measured (so both are cleared
  // together).
  struct TMeasuredWidths {
    std::string FontKey;
    std::unordered_map<std::string, int> Widths;
    std::vector<const std::pair<const std::string, int>*> ByItem;
  };
  std::vector<TMeasuredWidths> FWidthCache;
};

} // namespace ProMultiColumnDropDown
