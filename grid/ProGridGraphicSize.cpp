// How much room a cell's graphic takes on screen, for sizing rows and columns and for painting.
#include "grid/IntList.h"
#include "grid/ProGrid.h"

#include "platform/StringList.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ImageList.h"

#include <algorithm>

// Size is zero when the cell has no graphic. A graphic's width counts only when it sits before or
// after the text or the cell has no text; its height only when it sits above or under the text or
// there is no text. Full alignment then takes the whole cell.
void TProStringGrid::CalcCellGraphicSize(int ACol, int ARow, TPoint& Size, int Reserve) {
  Size = {0, 0};
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return;
  const bool noText = Cells(ACol, ARow).empty();
  const bool beside = g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText;
  const bool over = g->CellVAlign() == vaUnderText || g->CellVAlign() == vaAboveText;
  TCanvas& c = Canvas();
  const int xOffset = 2 * XYOffset().X;
  const int yOffset = 2 * XYOffset().Y;
  const TSize cell = CellSize(ACol, ARow);
  bool keepWidth = false;
  switch (g->CellType()) {
  case ctIcon:
    // An icon's height counts whatever its vertical alignment.
    if (TBitmap* icon = g->CellIcon()) Size = {beside || noText ? icon->Width() : 0, icon->Height()};
    break;
  case ctBitmap:
    if (TBitmap* bmp = g->CellBitmap())
      Size = {beside || noText ? bmp->Width() : 0, over || noText ? bmp->Height() : 0};
    break;
  case ctPicture:
  case ctFilePicture:
    // A picture is fitted into the cell less the offsets, Reserve and one pixel.
    Size = g->GetPictureSize(cell.cx - (xOffset + 1), cell.cy - (yOffset + Reserve + 1), !noText);
    break;
  case ctButton:
  case ctBitButton: {
    // The button size sits in CellIndex: width in the low 16 bits, height in the high ones, so
    // 0x00140050 gives 80 by 20.
    const int bw = g->CellIndex() & 0xFFFF;
    const int bh = static_cast<int>(static_cast<unsigned>(g->CellIndex()) >> 16);
    if (noText) {
      Size = {bw, bh};
      if (g->CellHAlign() == haFull) {
        // A full-width button with a caption keeps its caption width; without one, the cell width
        // replaces it below.
        if (!g->CellText().empty()) keepWidth = true;
        Size.X = c.TextWidth(g->CellText()) + 4;
      }
    } else {
      Size.X = g->CellHAlign() == haCenter ? 0
               : g->CellHAlign() == haFull ? c.TextWidth(g->CellText()) + 4
                                           : bw;
      if (over) Size.X = 0;
      Size.Y = over ? bh : 0;
    }
    break;
  }
  case ctInterface:
    Size = {cell.cx, cell.cy};
    break;
  case ctProgressPie:
    Size = {20, 20};
    break;
  case ctRadioButton:
    Size = {ControlLook().RadioSize(), ControlLook().RadioSize()};
    break;
  case ctCheckBox:
  case ctDataCheckBox:
  case ctVirtCheckBox:
  case ctRowCheckBox:
  case ctTriStateCheckBox:
    Size = {ControlLook().CheckSize(), ControlLook().CheckSize()};
    break;
  case ctRadio: {
    const TStringList* items = g->CellStrings();
    const int n = items ? items->Count() : 0;
    const int h = c.TextHeight("gh");
    // CellBoolean lays the items side by side on one line; otherwise they are stacked, each at
    // least 16 high, so 3 items with a 13-pixel text height give 48.
    if (g->CellBoolean()) {
      for (int i = 0; i < n; ++i)
        Size.X += c.TextWidth(items->Strings(i)) + 12;
      Size.Y = h;
    } else {
      Size.X = 12;
      for (int i = 0; i < n; ++i)
        Size.X = std::max(Size.X, c.TextWidth(items->Strings(i)) + 12);
      Size.Y = std::max(16, h) * n;
    }
    break;
  }
  case ctRating:
    // 18 pixels for each unit of CellAngle, kept even with full alignment.
    Size = {g->CellAngle() * 18, 16};
    keepWidth = true;
    break;
  case ctImageList:
  case ctDataImage:
    if (const TImageList* images = GetGridImages())
      Size = {beside || noText ? images->Width() : 0, over || noText ? images->Height() : 0};
    break;
  case ctImages:
    if (const TImageList* images = GetGridImages(); images && g->CellIntList()) {
      const int n = g->CellIntList()->Count();
      // CellBoolean puts the images in a row; otherwise in a column.
      Size = g->CellBoolean() ? TPoint{n * images->Width(), images->Height()}
                              : TPoint{images->Width(), n * images->Height()};
    }
    break;
  default:
    break;
  }
  // Full alignment takes the height or width of the cell's displayed rectangle.
  if (g->CellVAlign() == vaFull) Size.Y = CellRect(RealToDisplCol(ACol), ARow).Height();
  if (g->CellHAlign() == haFull && !keepWidth) Size.X = CellRect(RealToDisplCol(ACol), ARow).Width();
}
