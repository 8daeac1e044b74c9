// The embedded grid's events, passed on as the drop-down's OnGrid... events with the grid's
// arguments. A few do more: clicks that may open a window hold the pop-up open meanwhile, the
// columns' alignment and colour come first, and the first move re-arms the balloon hints.
#include "grid/ProCustomGridDropDown.h"

#include "dropdowns/ProDropDownForm.h"

namespace ProCustomGridDropDown {

template <class F> void TCustomProGridDropDown::WithBlockedPopup(F&& Run) {
  // A window the handler opens must not close the pop-up; the block ends however the handler does.
  struct TBlock {
    TDropDownForm* Form;
    explicit TBlock(TDropDownForm* AForm) : Form(AForm) {
      if (Form) Form->SetBlockActivate(true);
    }
    ~TBlock() {
      if (Form) Form->SetBlockActivate(false);
    }
    TBlock(const TBlock&) = delete;
    TBlock& operator=(const TBlock&) = delete;
  } block(DropDownForm());
  Run();
}

void TCustomProGridDropDown::BindGridEvents() {
  TProColGrid& g = *FProColGrid;
  // Passes the grid's arguments on to the drop-down's event of the same purpose when assigned.
#define PASS_ON(GridEvent, OwnEvent)                                                                         \
  g.GridEvent = [this](auto&&... Args) {                                                                     \
    if (OwnEvent && CanFire()) OwnEvent(std::forward<decltype(Args)>(Args)...);                              \
  }
  PASS_ON(OnAnchorEnter, OnGridAnchorEnter);
  PASS_ON(OnAnchorExit, OnGridAnchorExit);
  PASS_ON(OnAnchorHint, OnGridAnchorHint);
  PASS_ON(OnColumnSize, OnGridColumnSize);
  PASS_ON(OnColumnSizing, OnGridColumnSizing);
  PASS_ON(OnEndColumnSize, OnGridEndColumnSize);
  PASS_ON(OnRowSize, OnGridRowSize);
  PASS_ON(OnRowSizing, OnGridRowSizing);
  PASS_ON(OnEndRowSize, OnGridEndRowSize);
  PASS_ON(OnRowMove, OnGridRowMove);
  PASS_ON(OnRowMoving, OnGridRowMoving);
  PASS_ON(OnRowMoved, OnGridRowMoved);
  PASS_ON(OnColumnMove, OnGridColumnMove);
  PASS_ON(OnColumnMoving, OnGridColumnMoving);
  PASS_ON(OnColumnMoved, OnGridColumnMoved);
  PASS_ON(OnCellBalloon, OnGridCellBalloon);
  PASS_ON(OnGetCellGradient, OnGridGetCellGradient);
  PASS_ON(OnGetFloatFormat, OnGridGetFloatFormat);
  PASS_ON(OnGetEditorType, OnGridGetEditorType);
  PASS_ON(OnGetEditorProp, OnGridGetEditorProp);
  PASS_ON(OnCanEditCell, OnGridCanEditCell);
  PASS_ON(OnGetDisplText, OnGridGetDiplText);
  PASS_ON(OnGetFormat, OnGridGetFormat);
  PASS_ON(OnGridHint, OnGridHint);
  PASS_ON(OnMouseDown, OnGridMouseDown);
  PASS_ON(OnMouseUp, OnGridMouseUp);
  PASS_ON(OnRightClickCell, OnGridRightClickCell);
  PASS_ON(OnScrollHint, OnGridScrollHint);
  PASS_ON(OnTopLeftChanged, OnGridTopLeftChanged);
  PASS_ON(OnSearchEditChange, OnGridSearchEditChange);
  PASS_ON(OnAutoAddRow, OnGridAutoAddRow);
  PASS_ON(OnAutoInsertRow, OnGridInsertRow);
  PASS_ON(OnAutoInsertCol, OnGridInsertCol);
  PASS_ON(OnAutoDeleteRow, OnGridDeleteRow);
  PASS_ON(OnCanAddRow, OnGridCanAddRow);
  PASS_ON(OnCanInsertRow, OnGridCanInsertRow);
  PASS_ON(OnCanDeleteRow, OnGridCanDeleteRow);
  PASS_ON(OnCheckBoxClick, OnGridCheckBoxClick);
#undef PASS_ON
  // Only an assigned drawing event takes part in the painting.
  if (OnGridCustomCellDraw)
    g.OnCustomCellDraw = [this](auto&&... Args) {
      OnGridCustomCellDraw(std::forward<decltype(Args)>(Args)...);
    };
  else
    g.OnCustomCellDraw = nullptr;
  if (OnGridCustomCellBkgDraw)
    g.OnCustomCellBkgDraw = [this](auto&&... Args) {
      OnGridCustomCellBkgDraw(std::forward<decltype(Args)>(Args)...);
    };
  else
    g.OnCustomCellBkgDraw = nullptr;

  g.OnAnchorClick = [this](TObject* Sender, int ARow, int ACol, const std::string& Anchor, bool& AutoHandle) {
    WithBlockedPopup([&] {
      if (OnGridAnchorClick && CanFire()) OnGridAnchorClick(Sender, ARow, ACol, Anchor, AutoHandle);
    });
  };
  g.OnButtonClick = [this](TObject* Sender, int ACol, int ARow) {
    WithBlockedPopup([&] {
      if (OnGridButtonClick && CanFire()) OnGridButtonClick(Sender, ACol, ARow);
    });
  };
  g.OnEllipsClick = [this](TObject* Sender, int ACol, int ARow, std::string& S) {
    WithBlockedPopup([&] {
      if (OnGridEllipsClick && CanFire()) OnGridEllipsClick(Sender, ACol, ARow, S);
    });
  };
  g.OnGetAlignment = [this](TObject* Sender, int ARow, int ACol, TAlignment& HAlign, TVAlignment& VAlign) {
    if (const TDropDownColumn* col = FColumns.Items(ACol)) HAlign = col->Alignment;
    if (OnGridGetAlignment && CanFire()) OnGridGetAlignment(Sender, ARow, ACol, HAlign, VAlign);
  };
  g.OnGetCellColor = [this](TObject* Sender, int ARow, int ACol, TGridDrawState AState, TBrush& ABrush,
                            TFont& AFont) {
    // The header keeps its own look.
    const TDropDownColumn* col = FColumns.Items(ACol);
    if (col && ARow >= FProColGrid->FixedRows()) ABrush.SetColor(col->Color);
    if (OnGridGetCellColor && CanFire()) OnGridGetCellColor(Sender, ARow, ACol, AState, ABrush, AFont);
  };
  g.OnMouseMove = [this](TObject* Sender, TShiftState Shift, int X, int Y) {
    // The first move after an opening re-arms the balloon hints.
    if (!FBalloonInit) {
      FBalloonInit = true;
      TBalloonSettings& balloon = FProColGrid->Balloon();
      if (balloon.Enable()) {
        balloon.SetEnable(false);
        balloon.SetEnable(true);
      }
    }
    if (OnGridMouseMove && CanFire()) OnGridMouseMove(Sender, Shift, X, Y);
  };
}

} // namespace ProCustomGridDropDown
