// The string grid's events: what the grid reports to its owner. Row comes before column in the
// click, hint, fixed-cell, password, colour, alignment and border events; column before row in the
// others (the combo close-up and drop-down events excepted). Unassigned events are skipped.
#pragma once

#include "controls/ProUtilDates.h"
#include "grid/GridOptionTypes.h"
#include "grid/GridTypes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GridsCore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// Declares the grid's event types as std::function aliases and gathers one member per event in
// TProStringGridEvents, which the grid inherits. A parameter passed by non-const reference is how
// a handler answers, such as an Allow flag, a colour or a replacement cell position; const and
// by-value parameters only report. Four members, the cell colour, check-true, can-edit and
// editor-type events, are TNotedEvent wrappers: once the grid has called Watch on one, every
// assignment through it sets or clears that event's bit in a byte the grid holds. The other
// members are plain std::function values.
class TCanvas;
// These classes, like TCanvas, appear only as pointers or references in the signatures below, so
// forward declarations are enough here.
class TCheckListBox;
class TEditLink;
class TPopupMenu;
class TStrings;
class TStringList;

// Passed by value to OnSearchFooterAction, telling the handler which search step the footer asked
// for.
enum TSearchAction { saFindFirst, saFindNext, saFindPrevious, saHighlight, saClose };
// Passed by reference to OnDragScroll together with CanScroll, so a handler may change the
// direction.
enum TDragScrollDirection { dsdNone, dsdUp, dsdDown, dsdLeft, dsdRight };

using TAutoAdvanceEvent =
    std::function<void(TObject* Sender, int OldRow, int OldCol, int& NewRow, int& NewCol, bool& Allow)>;
using TCustomCellDrawEvent = std::function<void(TObject* Sender, TCanvas& Canvas, int ACol, int ARow,
                                                TGridDrawState AState, const TRect& ARect, bool Printing)>;
using TCustomCellSizeEvent =
    std::function<void(TObject* Sender, TCanvas& Canvas, int ACol, int ARow, TPoint& ASize, bool Printing)>;
using TCustomFilterEvent = std::function<void(TObject* Sender, int ARow, bool& AcceptRow)>;
using TGridColorEvent = std::function<void(TObject* Sender, int ARow, int ACol, TGridDrawState AState,
                                           TBrush& ABrush, TFont& AFont)>;
using TCellCursorEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int X, int Y, TCursor& ACursor)>;
using TGridGradientEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TColor& Color, TColor& ColorTo,
                       TColor& ColorMirror, TColor& ColorMirrorTo, TCellGradientDirection& GD)>;
using TGridBorderEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TPen& APen, TCellBorders& Borders)>;
using TGridBorderPropEvent = std::function<void(TObject* Sender, int ARow, int ACol, TPen& LeftPen,
                                                TPen& TopPen, TPen& RightPen, TPen& BottomPen)>;
using TGridAlignEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign)>;
using TWordWrapEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& WordWrap)>;
using TGetColumnFilterEvent = std::function<void(TObject* Sender, int Column, TStrings* Filter)>;
using TFilterSelectEvent = std::function<void(TObject* Sender, int Column, int ItemIndex,
                                              const std::string& FriendlyName, std::string& FilterCondition)>;
using TFilterCheckEvent =
    std::function<void(TObject* Sender, int Column, int ItemIndex, const std::string& FriendlyName,
                       std::string& FilterCondition, TCheckListBox* CheckList)>;
using TGridFormatEvent = std::function<void(TObject* Sender, int ACol, TSortStyle& AStyle,
                                            std::string& aPrefix, std::string& aSuffix)>;
using TGetCheckEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TGridHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;
using TGridWideHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& hintstr)>;
using TGroupCalcEvent = std::function<void(TObject* Sender, int ACol, int FromRow, int ToRow, double& Res)>;
using TRowChangedEvent = std::function<void(TObject* Sender, int OldRow, int NewRow)>;
using TRowChangingEvent = std::function<void(TObject* Sender, int OldRow, int NewRow, bool& Allow)>;
using TColChangingEvent = std::function<void(TObject* Sender, int OldCol, int NewCol, bool& Allow)>;
using TCellChangingEvent =
    std::function<void(TObject* Sender, int OldRow, int OldCol, int NewRow, int NewCol, bool& Allow)>;
using TGridBalloonEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& ATitle,
                                             std::string& AText, int& AIcon)>;
using TCustomStrToDateEvent =
    std::function<void(TObject* Sender, const std::string& Value, TDateTime& ADate)>;
using TGridPrintPageEvent =
    std::function<void(TObject* Sender, TCanvas& Canvas, int PageNr, int PageXSize, int PageYSize)>;
using TGridPrintPageNumEvent =
    std::function<void(TObject* Sender, int PageNum, int PageColNum, std::string& PageNumString)>;
using TGridPrintPageDoneEvent =
    std::function<void(TObject* Sender, TCanvas& Canvas, int LastRow, int LastRowOffset, int LastPage,
                       int PageXSize, int PageYSize)>;
using TGridPrintStartEvent = std::function<void(TObject* Sender, int NrOfPages, int& FromPage, int& ToPage)>;
using TGridPrintCancelEvent = std::function<void(TObject* Sender, int PageNr, bool& Cancel)>;
using TDoFitToPageEvent = std::function<void(TObject* Sender, double& ScaleFactor, bool& Allow)>;
using TGridPrintNewPageEvent = std::function<void(TObject* Sender, int ARow, bool& NewPage)>;
using TGridPrintColumnWidthEvent = std::function<void(TObject* Sender, int ACol, int& Width)>;
using TGridPrintRowHeightEvent = std::function<void(TObject* Sender, int ARow, int& Height)>;
using TCanAddRowEvent = std::function<void(TObject* Sender, bool& CanAdd)>;
using TAutoAddRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TCanInsertRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanInsert)>;
using TAutoInsertRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TAutoInsertColEvent = std::function<void(TObject* Sender, int ACol)>;
using TCanDeleteRowEvent = std::function<void(TObject* Sender, int ARow, bool& CanDelete)>;
using TAutoDeleteRowEvent = std::function<void(TObject* Sender, int ARow)>;
using TClickSortEvent = std::function<void(TObject* Sender, int ACol)>;
using TCanSortEvent = std::function<void(TObject* Sender, int ACol, bool& DoSort)>;
using TNodeClickEvent = std::function<void(TObject* Sender, int ARow, int ARowreal)>;
using TDropDownButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int ButtonIndex)>;
using TNodeAllowEvent = std::function<void(TObject* Sender, int ARow, int ARowReal, bool& Allow)>;
using TCustomCompareEvent =
    std::function<void(TObject* Sender, const std::string& str1, const std::string& str2, int& Res)>;
using TRawCompareEvent = std::function<void(TObject* Sender, int ACol, int Row1, int Row2, int& Res)>;
using TSearchEditChangeEvent =
    std::function<void(TObject* Sender, const std::string& Value, bool& DefaultSearch)>;
using TSearchFooterActionEvent = std::function<void(TObject* Sender, const std::string& Value, int ACol,
                                                    int ARow, TSearchAction SearchAction)>;
using TCanShowFixedDropDownEvent = std::function<void(TObject* Sender, int ACol, bool& CanShow)>;
using TFixedDropDownEvent = std::function<void(TObject* Sender, int ACol, int ARow, TPopupMenu*& AMenu,
                                               bool& KeepFixedCellHighlighted)>;
using TClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TDblClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TCanClickCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)>;
using TCanEditCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& CanEdit)>;
using TFixedEditEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values)>;
using TIsFixedCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsFixed)>;
using TIsPasswordCellEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& IsPassword)>;
using TAnchorClickEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor, bool& AutoHandle)>;
using TAnchorEvent = std::function<void(TObject* Sender, int ARow, int ACol, const std::string& Anchor)>;
using TAnchorHintEvent = std::function<void(TObject* Sender, int ARow, int ACol, std::string& Anchor)>;
using TCellControlEvent = std::function<void(TObject* Sender, int ARow, int ACol, const std::string& CtrlID,
                                             const std::string& CtrlType, const std::string& CtrlVal)>;
using TCellComboControlEvent = std::function<void(
    TObject* Sender, int ARow, int ACol, const std::string& CtrlID, const std::string& CtrlType,
    const std::string& CtrlVal, TStringList* Values, bool& Edit, int& DropCount)>;
using TCellComboControlSelectEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, int ItemIndex, const std::string& CtrlID,
                       const std::string& CtrlValue)>;
using TClipboardEvent = std::function<void(TObject* Sender, const std::string& value, bool& allow)>;
using TAfterCellPasteEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TAfterCellPasteWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TBeforeCellPasteEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Allow)>;
using TBeforeCellPasteWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Allow)>;
using TCellValidateEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>;
using TCellValidateWideEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value, bool& Valid)>;
using TCellsChangedEvent = std::function<void(TObject* Sender, const TRect& R)>;
using TGridProgressEvent = std::function<void(TObject* Sender, std::int16_t progress)>;
using THasComboEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasComboBox)>;
using THasSpinEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& HasSpinEdit)>;
using TGetEditorTypeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditorType& AEditor)>;
using TGetEditorPropEvent = std::function<void(TObject* Sender, int ACol, int ARow, TEditLink* AEditLink)>;
using TFloatFormatEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, bool& IsFloat, std::string& FloatFormat)>;
using TEllipsClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& S)>;
using TButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TCheckBoxClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool State)>;
using TColorSelectedEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TColor& Color, std::string& Value)>;
using TColorSelectEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TColor Color, const std::string& Value)>;
using TExpandClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool Expanded)>;
using TImageSelectedEvent = std::function<void(TObject* Sender, int ACol, int ARow, int& Index)>;
using TImageSelectEvent = std::function<void(TObject* Sender, int ACol, int ARow, int Index)>;
using TRadioClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AIdx)>;
using TRadioButtonClickEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TComboChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection)>;
using TComboObjectChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AItemIndex,
                                                   const std::string& ASelection, TObject* AObject)>;
using TSpinClickEvent = std::function<void(TObject* Sender, int ACol, int ARow, int AValue, bool UpDown)>;
using TFloatSpinClickEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, double AValue, bool UpDown)>;
using TDateTimeSpinClickEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, TDateTime AValue, bool UpDown)>;
using TDragScrollEvent = std::function<void(TObject* Sender, int TopRow, int LeftCol,
                                            TDragScrollDirection& DragScrollDir, bool& CanScroll)>;
using TEditCellDoneEvent = std::function<void(TObject* Sender, int ACol, int ARow)>;
using TEditChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TDateTimeChangeEvent = std::function<void(TObject* Sender, int ACol, int ARow, TDateTime ADateTime)>;
using TFooterPaintEvent =
    std::function<void(TObject* Sender, int AColumn, TCanvas& Canvas, const TRect& ARect)>;
using TCalcFooterEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;
using TRowDisjunctSelectEvent = std::function<void(TObject* Sender, int ARow, bool AState, bool& Allow)>;
using TSelectionChanged = std::function<void(TObject* Sender, int ALeft, int ATop, int ARight, int ABottom)>;
using TUnitChangedEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, const std::string& NewUnit)>;
using TOleDragDropEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& data, bool& Allow)>;
using TOleDroppedEvent = std::function<void(TObject* Sender, const TGridRect& ARect)>;
using TOleDragOverEvent = std::function<void(TObject* Sender, int ARow, int ACol, bool& Allow)>;
using TOleDragStartEvent = std::function<void(TObject* Sender, int ARow, int ACol)>;
using TOleDragStopEvent = std::function<void(TObject* Sender, int OLEEffect)>;
using TOleDropColEvent = std::function<void(TObject* Sender, int ARow, int ACol, int DropCol)>;
using TOleDropFileEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& FileName, bool& Allow)>;
using TOleDropURLEvent =
    std::function<void(TObject* Sender, int ARow, int ACol, const std::string& URL, bool& Allow)>;
using TRatingChangeEvent =
    std::function<void(TObject* Sender, int ACol, int ARow, double& NewRate, bool& Allow)>;
using TScrollHintEvent = std::function<void(TObject* Sender, int ARow, std::string& hintstr)>;
using TColumnSizeEvent = std::function<void(TObject* Sender, int ACol, bool& Allow)>;
using TColumnSizingEvent = std::function<void(TObject* Sender, int ACol, int ColumnSize)>;
using TRowSizeEvent = std::function<void(TObject* Sender, int ARow, bool& Allow)>;
using TRowSizingEvent = std::function<void(TObject* Sender, int ARow, int RowSize)>;
using TEndColumnSizeEvent = std::function<void(TObject* Sender, int ACol)>;
using TUpdateColumnSizeEvent = std::function<void(TObject* Sender, int ACol, int& AWidth)>;
using TEndRowSizeEvent = std::function<void(TObject* Sender, int ARow)>;
using TScrollCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, int ScrollPosition,
                                            int ScrollMin, int ScrollMax)>;
using TSelectionResizeEvent =
    std::function<void(TObject* Sender, const TGridRect& OrigSelection, const TGridRect& NewSelection)>;
using TCellSaveLoadEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

// An event the painted cells' answers ask for every cell: assigning it keeps a bit of the grid's
// detour byte (set while assigned), so an answer tests that byte instead of each event.
template <class TFunction> class TNotedEvent : public TFunction {
public:
  // An event starts empty and unwatched, so assignments before Watch change only the handler, and
  // Watch then brings the byte up to date.
  TNotedEvent() = default;
  // Events belong to one grid: copying one would note into another grid's byte.
  TNotedEvent(const TNotedEvent&) = delete;
  // Copies only the handler: the cast sends it to the template below, so this event keeps its own
  // byte and bit and notes into them, never into those of Other.
  TNotedEvent& operator=(const TNotedEvent& Other) { return *this = static_cast<const TFunction&>(Other); }
  // Takes any handler std::function accepts, including nullptr to clear it; the constraint keeps
  // TNotedEvent arguments on the copy assignment above. Assigning through the base std::function,
  // or changing it by swap, skips Note and leaves the bit as it was, so handlers should be
  // assigned through this type.
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TNotedEvent>)
  TNotedEvent& operator=(F&& Handler) {
    // The handler is stored before Note runs so that Note sees whether it is now empty.
    TFunction::operator=(std::forward<F>(Handler));
    Note();
    return *this;
  }
  // The grid's byte and this event's bit in it.
  void Watch(unsigned char& Detours, unsigned char Bit) {
    // The byte is not owned and must outlive this event, since every later assignment writes
    // through this pointer.
    FDetours = &Detours;
    FBit = Bit;
    // Noting at once makes the bit right for a handler that was assigned before Watch was called.
    Note();
  }

private:
  // Sets FBit while a handler is assigned and clears it when empty, leaving the other bits alone;
  // for example Detours 0b0101 with FBit 0b0010 becomes 0b0111, and clearing the handler gives
  // 0b0101 again. Before Watch it does nothing.
  void Note() {
    if (FDetours) *FDetours = static_cast<unsigned char>(*this ? *FDetours | FBit : *FDetours & ~FBit);
  }
  // Null until Watch, which is what keeps Note from writing anywhere.
  unsigned char* FDetours = nullptr;
  // All bits in this mask are set or cleared together; two events given the same bit would
  // overwrite each other's note.
  unsigned char FBit = 0;
};

// The 160 events as members; the grid derives from this so they read as its own.
struct TProStringGridEvents {
  // A handler can move the destination by changing NewRow and NewCol, or refuse the move through
  // Allow.
  TAutoAdvanceEvent OnAutoAdvance;
  // Shares its type with OnCustomCellDraw; the Printing flag lets one handler serve both screen
  // and print drawing.
  TCustomCellDrawEvent OnCustomCellBkgDraw;
  TCustomCellDrawEvent OnCustomCellDraw;
  // The handler reports the cell's size by writing ASize.
  TCustomCellSizeEvent OnCustomCellSize;
  // MatchConditions calls this for every row it tests, after all conditions, with their verdict in
  // AcceptRow; whatever the handler leaves there decides the row, even when no condition is set.
  TCustomFilterEvent OnCustomFilter;
  // Noted: assigning it updates the grid's detour byte once Watch has been called. Its deleted
  // copy constructor also makes this struct, and anything deriving from it, impossible to
  // copy-construct.
  TNotedEvent<TGridColorEvent> OnGetCellColor;
  TCellCursorEvent OnGetCellCursor;
  TGridGradientEvent OnGetCellGradient;
  // Same type as OnGetCellColor but a plain member, so assigning it sets no bit in the detour
  // byte.
  TGridColorEvent OnGetCellPrintColor;
  // Shares its type with OnGetCellBorder below: one pen and a set of borders.
  TGridBorderEvent OnGetCellPrintBorder;
  TGridBorderEvent OnGetCellBorder;
  // Gives one pen per side, unlike the single pen of OnGetCellBorder.
  TGridBorderPropEvent OnGetCellBorderProp;
  TGridAlignEvent OnGetAlignment;
  TWordWrapEvent OnGetWordWrap;
  TGetColumnFilterEvent OnGetColumnFilter;
  TNotifyEvent OnFilterDone;
  // FilterCondition is the handler's output here and in OnFilterCheck, which also receives the
  // check list box.
  TFilterSelectEvent OnFilterSelect;
  TFilterCheckEvent OnFilterCheck;
  TGridFormatEvent OnGetFormat;
  // Noted, while OnGetCheckFalse, of the same type, is plain.
  TNotedEvent<TGetCheckEvent> OnGetCheckTrue;
  TGetCheckEvent OnGetCheckFalse;
  TGridHintEvent OnGridHint;
  // The Wide events here and among the clipboard and validation events have the same signatures as
  // their plain counterparts, std::string included, so one handler fits both.
  TGridWideHintEvent OnGridWideHint;
  // Both calc events share one type: the handler writes the result for rows FromRow to ToRow into
  // Res.
  TGroupCalcEvent OnColumnCalc;
  TGroupCalcEvent OnGroupCalc;
  TRowChangedEvent OnRowUpdate;
  TRowChangingEvent OnRowChanging;
  TColChangingEvent OnColChanging;
  // Each changing event passes the old and new position with Allow for refusal; OnCellChanging
  // takes row before column in both pairs.
  TCellChangingEvent OnCellChanging;
  TGridBalloonEvent OnCellBalloon;
  // The handler does the conversion itself by writing ADate.
  TCustomStrToDateEvent OnCustomStrToDate;
  TGridPrintPageEvent OnPrintPage;
  TGridPrintPageNumEvent OnPrintGetPageNum;
  TGridPrintPageDoneEvent OnPrintPageDone;
  // Receives the page count and may narrow FromPage and ToPage.
  TGridPrintStartEvent OnPrintStart;
  TGridPrintCancelEvent OnPrintCancel;
  // The handler can change ScaleFactor or refuse through Allow.
  TDoFitToPageEvent OnFitToPage;
  TGridPrintNewPageEvent OnPrintNewPage;
  // Width, like Height in the next event, is passed by reference so the handler can set it.
  TGridPrintColumnWidthEvent OnPrintSetColumnWidth;
  TGridPrintRowHeightEvent OnPrintSetRowHeight;
  // The Can events carry a flag the handler may clear; the Auto events beside them carry none.
  TCanAddRowEvent OnCanAddRow;
  TAutoAddRowEvent OnAutoAddRow;
  TCanInsertRowEvent OnCanInsertRow;
  TAutoInsertRowEvent OnAutoInsertRow;
  TAutoInsertColEvent OnAutoInsertCol;
  TCanDeleteRowEvent OnCanDeleteRow;
  TAutoDeleteRowEvent OnAutoDeleteRow;
  TClickSortEvent OnClickSort;
  // DoSort is the handler's answer for column ACol.
  TCanSortEvent OnCanSort;
  // Both node events get two row numbers, ARow and ARowreal; the Before events below add Allow.
  TNodeClickEvent OnExpandNode;
  TNodeClickEvent OnContractNode;
  TDropDownButtonClickEvent OnDropDownHeaderButtonClick;
  TDropDownButtonClickEvent OnDropDownFooterButtonClick;
  TNodeAllowEvent OnBeforeExpandNode;
  TNodeAllowEvent OnBeforeContractNode;
  // Res carries the comparison of str1 and str2; OnRawCompare compares two rows of one column
  // instead.
  TCustomCompareEvent OnCustomCompare;
  TRawCompareEvent OnRawCompare;
  // DefaultSearch is passed by reference, so the handler can change it.
  TSearchEditChangeEvent OnSearchEditChange;
  TSearchFooterActionEvent OnSearchFooterAction;
  TNotifyEvent OnSearchFooterClose;
  TCanShowFixedDropDownEvent OnCanShowFixedDropDown;
  // AMenu is a pointer passed by reference, so the handler can supply or replace the menu pointer.
  TFixedDropDownEvent OnFixedDropDownClick;
  // OnClickCell, OnRightClickCell and the date picker and combo close-up and drop-down events all
  // use TClickCellEvent, so their first int is the row; OnComboChange, by contrast, takes the
  // column first.
  TClickCellEvent OnClickCell;
  TClickCellEvent OnRightClickCell;
  TDblClickCellEvent OnDblClickCell;
  TCanClickCellEvent OnCanClickCell;
  // Noted, while OnCanClickCell above has the same shape and is plain.
  TNotedEvent<TCanEditCellEvent> OnCanEditCell;
  // The handler receives the Values list alongside AEditor, which it can change.
  TFixedEditEvent OnFixedEdit;
  TIsFixedCellEvent OnIsFixedCell;
  TIsPasswordCellEvent OnIsPasswordCell;
  // AutoHandle is by reference, so the handler answers alongside receiving the anchor text.
  TAnchorClickEvent OnAnchorClick;
  TAnchorEvent OnAnchorEnter;
  TAnchorEvent OnAnchorExit;
  TAnchorHintEvent OnAnchorHint;
  TCellControlEvent OnControlClick;
  TCellControlEvent OnControlEditDone;
  // The handler gets a Values list and answers through Edit and DropCount.
  TCellComboControlEvent OnControlComboList;
  TCellComboControlSelectEvent OnControlComboSelect;
  // The three clipboard events share one type: the value plus an allow flag.
  TClipboardEvent OnClipboardPaste;
  TClipboardEvent OnClipboardCopy;
  TClipboardEvent OnClipboardCut;
  TAfterCellPasteEvent OnClipboardAfterPasteCell;
  TAfterCellPasteWideEvent OnClipboardAfterPasteWideCell;
  // The before-paste events pass Value by reference with Allow, so a handler can alter or refuse
  // each cell; the after-paste events pass it const.
  TBeforeCellPasteEvent OnClipboardBeforePasteCell;
  TBeforeCellPasteWideEvent OnClipboardBeforePasteWideCell;
  // Value is by reference, so a validator can correct the text as well as set Valid.
  TCellValidateEvent OnCellValidate;
  TCellValidateWideEvent OnCellValidateWide;
  TCellsChangedEvent OnCellsChanged;
  TGridProgressEvent OnFileProgress;
  // ApplyFilter calls this with a percentage from 0 to 100 whenever the rounded value changes, and
  // once more after hiding the rows.
  TGridProgressEvent OnFilterProgress;
  THasComboEvent OnHasComboBox;
  THasSpinEditEvent OnHasSpinEdit;
  // Noted, while OnGetEditorProp below is plain and hands over a TEditLink pointer instead.
  TNotedEvent<TGetEditorTypeEvent> OnGetEditorType;
  TGetEditorPropEvent OnGetEditorProp;
  TFloatFormatEvent OnGetFloatFormat;
  TEllipsClickEvent OnEllipsClick;
  TButtonClickEvent OnButtonClick;
  // The three checkbox events share one type carrying the new State.
  TCheckBoxClickEvent OnCheckBoxChange;
  TCheckBoxClickEvent OnCheckBoxClick;
  TCheckBoxClickEvent OnCheckBoxMouseUp;
  // OnColorSelected passes Color and Value by reference so the handler can change them, while
  // OnColorSelect only reports them; OnImageSelected and OnImageSelect pair up the same way.
  TColorSelectedEvent OnColorSelected;
  TColorSelectEvent OnColorSelect;
  TExpandClickEvent OnExpandClick;
  TImageSelectedEvent OnImageSelected;
  TImageSelectEvent OnImageSelect;
  TRadioClickEvent OnRadioClick;
  TRadioClickEvent OnRadioMouseUp;
  TRadioButtonClickEvent OnRadioButtonClick;
  TClickCellEvent OnDatePickerCloseUp;
  TClickCellEvent OnDatePickerDropDown;
  // Gives both the item index and its text.
  TComboChangeEvent OnComboChange;
  TClickCellEvent OnComboCloseUp;
  TClickCellEvent OnComboDropDown;
  TComboObjectChangeEvent OnComboObjectChange;
  TSpinClickEvent OnSpinClick;
  TFloatSpinClickEvent OnFloatSpinClick;
  TDateTimeSpinClickEvent OnTimeSpinClick;
  TDateTimeSpinClickEvent OnDateSpinClick;
  TNotifyEvent OnRichEditSelectionChange;
  // The handler can change the direction and answer through CanScroll.
  TDragScrollEvent OnDragScroll;
  TNotifyEvent OnEditingDone;
  TEditCellDoneEvent OnEditCellDone;
  TEditChangeEvent OnEditChange;
  TDateTimeChangeEvent OnDateTimeChange;
  TFooterPaintEvent OnFooterPaint;
  TCalcFooterEvent OnFooterCalc;
  // Allow lets the handler refuse; OnRowDisjunctSelected reuses the insert-row type and only
  // reports the row.
  TRowDisjunctSelectEvent OnRowDisjunctSelect;
  TAutoInsertRowEvent OnRowDisjunctSelected;
  TSelectionChanged OnSelectionChanged;
  TUnitChangedEvent OnUnitChanged;
  // OnOleDrop and OnOleDrag share one type: the cell, the data and Allow.
  TOleDragDropEvent OnOleDrop;
  TOleDroppedEvent OnOleDropped;
  TOleDragDropEvent OnOleDrag;
  TOleDragOverEvent OnOleDragOver;
  TOleDragStartEvent OnOleDragStart;
  TOleDragStopEvent OnOleDragStop;
  // Around a drag that leaves the grid, so that a form holds back its focus handling meanwhile.
  TNotifyEvent OnStartBlockFocus;
  TNotifyEvent OnEndBlockFocus;
  TOleDropColEvent OnOleDropCol;
  TOleDropFileEvent OnOleDropFile;
  TOleDropURLEvent OnOleDropURL;
  TRatingChangeEvent OnRatingChange;
  TScrollHintEvent OnScrollHint;
  // OnColumnSize, OnColumnMove and OnColumnMoving share a type with Allow, while OnColumnSizing
  // only reports the size; the row events below follow the same pattern.
  TColumnSizeEvent OnColumnSize;
  TColumnSizingEvent OnColumnSizing;
  TColumnSizeEvent OnColumnMove;
  TColumnSizeEvent OnColumnMoving;
  TRowSizeEvent OnRowSize;
  TRowSizingEvent OnRowSizing;
  TRowSizeEvent OnRowMove;
  TRowSizeEvent OnRowMoving;
  TEndColumnSizeEvent OnEndColumnSize;
  // AWidth is by reference so the handler can replace the width.
  TUpdateColumnSizeEvent OnUpdateColumnSize;
  TEndRowSizeEvent OnEndRowSize;
  // Passes the scroll position together with its minimum and maximum.
  TScrollCellEvent OnScrollCell;
  TNotifyEvent OnGridResize;
  // Both selection events pass the original and the new selection, neither with an answer.
  TSelectionResizeEvent OnSelectionResize;
  TSelectionResizeEvent OnSelectionResized;
  TNotifyEvent OnCreatedFloatingFooter;
  TNotifyEvent OnCreatedSearchFooter;
  // Value is by reference in both, so the handler can rewrite the text being saved or loaded.
  TCellSaveLoadEvent OnSaveCell;
  TCellSaveLoadEvent OnLoadCell;
};
