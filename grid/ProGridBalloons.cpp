// Balloon tips over cells, the geometry of the focus frame around the edited cell, and the row
// hooks of editing, filtering and the file readers and writers.
#include "grid/ProGrid.h"

#include "controls/AsgHTMLE.h"
#include "controls/HTMLTextTools.h"
#include "controls/ProUtilCellText.h"
#include "platform/StringList.h"
#include "platform/ui/RichEditText.h"

#include <algorithm>
#include <memory>

namespace {

constexpr size_t MaxBalloonText = 2048;
constexpr size_t MaxBalloonTitle = 100;

// Cuts to `keep` characters (UTF-8 aware) and appends "...".
std::string Shortened(const std::string& s, size_t keep) {
  size_t bytes = 0, chars = 0;
  while (bytes < s.size() && chars < keep) {
    ++bytes;
    while (bytes < s.size() && (static_cast<unsigned char>(s[bytes]) & 0xC0) == 0x80)
      ++bytes;
    ++chars;
  }
  std::string out(s, 0, bytes);
  out.append("...");
  return out;
}

size_t CharCount(const std::string& s) {
  return static_cast<size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

bool TProStringGrid::CellBalloon(int X, int Y, std::string& ATitle, std::string& AText, int& AIcon) {
  if (!FBalloon.Enable()) return false;
  TGridCoord cell = MouseToCell(X, Y);
  int col = cell.X, row = cell.Y;
  if (col >= 0 && row >= 0) {
    TPoint base = BaseCell(col, row);
    col = base.X;
    row = base.Y;
  }
  int rcol = col >= 0 ? DisplToRealCol(col) : -1;

  std::string text;
  if (col != -1 && row != -1 && rcol >= 0) {
    text = GridCells(rcol, row);
    switch (CellTextKind(text, true)) {
    case 1:
      text = StripHTMLTags(text);
      break;
    case 2:
      text = RichTextToPlain(text);
      break;
    default:
      break;
    }
    std::replace(text.begin(), text.end(), '\t', ' ');
  }
  size_t first = text.find_first_not_of("\r\n\t");
  text = first == std::string::npos ? std::string() : text.substr(first);
  if (CharCount(text) > MaxBalloonText) text = Shortened(text, MaxBalloonText - 3);

  AIcon = 1;
  if (ATitle.empty()) ATitle.push_back(' ');
  AText = text;
  if (col >= 0 && row >= 0 && rcol >= 0) {
    if (const TCellGraphic* g = GetCellGraphic(rcol, row); g && g->CellType() == ctBalloon) {
      if (const TStringList* texts = g->CellStrings(); texts && texts->Count() >= 2) {
        ATitle = texts->Strings(0);
        AText = texts->Strings(1);
      }
      AIcon = g->CellIndex();
    }
    if (OnCellBalloon) {
      const std::weak_ptr<const char> life = FLife;
      const bool hadText = !AText.empty();
      OnCellBalloon(this, rcol, row, ATitle, AText, AIcon);
      // What the handler may have changed: the grid gone, balloons off, the text emptied, the
      // column hidden or the row removed. A balloon then would show nothing, or another cell.
      if (life.expired()) return false;
      if (!FBalloon.Enable() || (hadText && AText.empty()) || !StillUnderMouse(X, Y, rcol, row)) return false;
    }
  }
  FLastBalloonPos = {col, row};
  if (CharCount(ATitle) > MaxBalloonTitle) ATitle = Shortened(ATitle, MaxBalloonTitle - 3);
  return true;
}

bool TProStringGrid::StillUnderMouse(int X, int Y, int ARealCol, int ARow) const {
  const TGridCoord cell = MouseToCell(X, Y);
  if (cell.X < 0 || cell.Y < 0) return false;
  const TPoint base = BaseCell(cell.X, cell.Y);
  return base.Y == ARow && DisplToRealCol(base.X) == ARealCol;
}

void TProStringGrid::HoverLinkLeave() {
  const TPoint left = FHoverCell;
  const bool wasOnLink = FHoverlink > 0;
  if (FHoverCell.X >= 0 && FHoverCell.Y >= 0) RepaintCell(FHoverCell.X, FHoverCell.Y);
  FHoverCell = {-1, -1};
  FHoverlink = -1;
  if (wasOnLink && OnAnchorExit) OnAnchorExit(this, left.Y, DisplToRealCol(left.X), "");
}

bool TProStringGrid::BalloonMouseMove(int X, int Y) {
  const std::weak_ptr<const char> life = FLife;
  TGridCoord cell = MouseToCell(X, Y);
  // The mini-HTML link under the mouse.
  int link = -1;
  TPoint linkCell{-1, -1};
  std::string anchor;
  if (cell.X >= 0 && cell.Y >= 0) {
    const TPoint base = BaseCell(cell.X, cell.Y);
    const int rcol = DisplToRealCol(base.X);
    if (rcol >= 0) {
      const std::string text = Cells(rcol, base.Y);
      if (CellTextKind(text, FEnableHTML) == 1) {
        TCanvas& c = Canvas();
        TGridDrawState state = 0;
        TBrush brush;
        GetFontProperties(base.X, rcol, base.Y, state, c.Font(), brush, true);
        THTMLDrawParams p = CellHTMLParams();
        p.HitTestOnly = true;
        p.X = X;
        p.Y = Y;
        p.WordWrap = !FEnhTextSize;
        THTMLDrawResult res;
        if (DrawHTML(c, text, HTMLTextRect(base.X, base.Y), p, res) && res.MouseLink > 0) {
          link = res.MouseLink;
          linkCell = base;
          anchor = res.AnchorHRef;
        }
      }
    }
  }
  if (link != FHoverlink || linkCell != FHoverCell) {
    const TPoint left = FHoverCell;
    const bool wasOnLink = FHoverlink > 0;
    if (FHoverCell.X >= 0 && FHoverCell.Y >= 0) RepaintCell(FHoverCell.X, FHoverCell.Y);
    FHoverlink = link;
    FHoverCell = linkCell;
    if (linkCell.X >= 0) RepaintCell(linkCell.X, linkCell.Y);
    if (link > 0) {
      if (OnAnchorEnter) OnAnchorEnter(this, linkCell.Y, DisplToRealCol(linkCell.X), anchor);
    } else if (wasOnLink && OnAnchorExit) {
      OnAnchorExit(this, left.Y, DisplToRealCol(left.X), "");
    }
    if (life.expired()) return false;
  }

  TPoint at{-1, -1};
  if (cell.X >= 0 && cell.Y >= 0) at = BaseCell(cell.X, cell.Y);
  // Off the cells, or balloons switched off (assigning settings tells nobody): no balloon.
  if (!FBalloon.Enable() || at.X < 0 || at.Y < 0) {
    BalloonAway();
    return true;
  }
  BalloonInit();
  // The balloon of this cell waits, shows, or went by itself: nothing new until another cell.
  if (at == FLastBalloonPos && FBalloonTip->Engaged()) return true;
  FLastBalloonPos = at;
  FBalloonTip->SetInitialDelay(FBalloon.InitialDelay());
  FBalloonTip->SetReshowDelay(FBalloon.ReshowDelay());
  FBalloonTip->SetAutoHideDelay(FBalloon.AutoHideDelay());
  FBalloonTip->ShowAt(*this, {X, Y});
  return !life.expired(); // shown at once, the balloon asked OnCellBalloon
}

bool TProStringGrid::BalloonBeforeShow() {
  // The text as it is when the balloon shows, of the cell the mouse rests on then.
  const TPoint at = FMousePoint;
  if (at.X < 0 || at.Y < 0) return false;
  const TGridCoord cell = MouseToCell(at.X, at.Y);
  if (cell.X < 0 || cell.Y < 0 || BaseCell(cell.X, cell.Y) != FLastBalloonPos) return false;
  std::string title, text;
  int icon = 1;
  const std::weak_ptr<const char> life = FLife;
  if (!CellBalloon(at.X, at.Y, title, text, icon)) return false; // the grid may be gone
  if (life.expired() || !FBalloonTip) return false;
  FBalloonTip->SetTitle(title);
  FBalloonTip->SetText(text);
  FBalloonTip->SetIcon(icon >= bhNone && icon <= bhError ? static_cast<TBalloonIcon>(icon) : bhInfo);
  FBalloonTip->SetTextColor(FBalloon.TextColor());
  FBalloonTip->SetColor(FBalloon.BackgroundColor());
  FBalloonTip->SetTransparency(FBalloon.Transparency());
  FBalloonTip->PointAt(*this, at);
  return true;
}

void TProStringGrid::BalloonAway() {
  if (FBalloonTip) FBalloonTip->Hide();
  FLastBalloonPos = {-1, -1};
}

void TProStringGrid::BalloonInit() {
  if (FBalloonTip) return;
  FBalloonTip = new TBalloonHint(this);
  FBalloonTip->SetFollowsMouse(true);
  FBalloonTip->OnBeforeShow = [this] { return BalloonBeforeShow(); };
}

void TProStringGrid::BalloonDone() {
  BalloonAway();
  if (!FBalloonTip) return;
  FBalloonTip->Free();
  FBalloonTip = nullptr;
}

void TProStringGrid::SetBalloon(const TBalloonSettings& Value) {
  FBalloon.Assign(&Value); // tells nobody of the switch
  if (!FBalloon.Enable()) BalloonDone();
}

void TProStringGrid::BalloonChange() {
  // Switched on while a stored form is read, Loaded makes the window.
  if (FBalloon.Enable() && FLoaded)
    BalloonInit();
  else if (!FBalloon.Enable())
    BalloonDone(); // a balloon on show goes with the window
}

TFocusFrameGeometry TProStringGrid::FocusFrameGeometry(const TRect& R) {
  TFocusFrameGeometry g;
  int w = R.Right - R.Left + 9, h = R.Bottom - R.Top + 9;
  g.Window = {R.Left - 4, R.Top - 4, R.Left - 4 + w, R.Top - 4 + h};
  g.Hole = {4, 4, 4 + R.Right - R.Left, 4 + R.Bottom - R.Top};
  return g;
}

TFocusFrameGeometry TProStringGrid::CurrentFocusFrame() const {
  return FocusFrameGeometry(CellRect(Col(), Row()));
}

void TProStringGrid::FixedCellEdit(int ACol, int ARow, TGridFixedCellEditor& AEditor, TStrings* Values) {
  if (OnFixedEdit) OnFixedEdit(this, ACol, ARow, AEditor, Values);
}

void TProStringGrid::SelectionChanged(int ALeft, int ATop, int ARight, int ABottom) {
  if (FLook == glVista || FLook == glWin7 || FLook == glOffice2007)
    RepaintRect({ALeft, ATop, ARight, ABottom});
  FSelChange = true;
  if (OnSelectionChanged) OnSelectionChanged(this, ALeft, ATop, ARight, ABottom);
}

// Both take a real row: the Delete and Insert keys may act on a grid whose rows are hidden.
void TProStringGrid::AutoInsertRow(int ARow) {
  const int d = RealToDisplRow(ARow);
  if (!HasNodes() || ARow >= TotalRowCount())
    InsertRows(d, 1);
  else if (GetParentRow(d) < 0)
    InsertNormalRow(ARow);
  else
    InsertChildRow(ARow, 1);
}

void TProStringGrid::AutoDeleteRow(int ARow) {
  const int d = RealToDisplRow(ARow);
  if (HasNodes()) {
    if (GetParentRow(d) < 0)
      RemoveNormalRow(d);
    else
      RemoveChildRow(ARow);
  } else if (RowCount() - FixedRows() - FFixedFooters == 1 && !FFixedRowAlways) {
    ClearRows(d, 1);
  } else {
    DeleteRows(d, 1);
  }
  if (OnAutoDeleteRow) OnAutoDeleteRow(this, ARow);
}
