// How much room a cell's graphic takes on the printed page (in screen pixels, which the print
// engine scales to page units): printing has no full-cell alignment and sizes some kinds by the
// printed cell.
#include "grid/IntList.h"
#include "grid/ProGrid.h"

#include "platform/StringList.h"
#include "platform/ui/ImageList.h"

#include <cmath>

void TProStringGrid::CalcPrintGraphicSize(int ACol, int ARow, TPoint& Size, double Scale, int PrintHeight,
                                          int PrintWidth) {
  // Zero is the answer for a cell with no graphic and for any kind the switch does not size.
  Size = {0, 0};
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return;
  const bool noText = Cells(ACol, ARow).empty();
  const bool beside = g->CellHAlign() == haBeforeText || g->CellHAlign() == haAfterText;
  const TImageList* images = GetGridImages();
  const int check = ControlLook().CheckSize();
  const int displ = RealToDisplCol(ACol);
  switch (g->CellType()) {
  case ctBitmap:
    if (TBitmap* bmp = g->CellBitmap()) Size = {bmp->Width(), bmp->Height()};
    break;
  case ctIcon:
    if (TBitmap* icon = g->CellIcon()) Size = {icon->Width(), icon->Height()};
    break;
  case ctImageList:
    // An image-list picture above or below the text takes no width; its width counts only beside
    // the text or in an empty cell.
    if (images) Size = {beside || noText ? images->Width() : 0, images->Height()};
    break;
  case ctDataImage:
    if (images) Size = {images->Width(), images->Height()};
    break;
  case ctCheckBox:
  case ctDataCheckBox:
  case ctVirtCheckBox:
  case ctRowCheckBox:
  case ctTriStateCheckBox:
    Size = {check, check};
    break;
  case ctNode:
  case ctProgressPie:
    Size = {20, 20};
    break;
  case ctRadio: {
    const TStringList* items = g->CellStrings();
    const int n = items ? items->Count() : 0;
    TCanvas& c = Canvas();
    const int h = c.TextHeight("gh");
    // CellBoolean picks the layout. True puts the items in one line, each text plus 12 pixels for
    // its button, so widths 30 and 40 with a text height of 16 give 94 by 16. False stacks them,
    // widest text plus 12 by one text height per item, which gives 52 by 32 here.
    if (g->CellBoolean()) {
      for (int i = 0; i < n; ++i)
        Size.X += c.TextWidth(items->Strings(i)) + 12;
      Size.Y = h;
    } else {
      Size.X = 12;
      for (int i = 0; i < n; ++i)
        Size.X = std::max(Size.X, c.TextWidth(items->Strings(i)) + 12);
      Size.Y = h * n;
    }
    break;
  }
  case ctImages:
    if (images && g->CellIntList()) {
      const int n = g->CellIntList()->Count();
      // CellBoolean true sets the images side by side and false stacks them, so three 16 by 16
      // images give 48 by 16 or 16 by 48.
      Size = g->CellBoolean() ? TPoint{n * images->Width(), images->Height()}
                              : TPoint{images->Width(), n * images->Height()};
    }
    break;
  case ctPicture:
  case ctFilePicture: {
    // The picture is fitted to the printed cell in page units, then divided by Scale back to
    // screen pixels: fitted 200 by 100 at Scale 2 gives 100 by 50. A Scale of zero or below counts
    // as 1.
    const TPoint fitted = g->GetPictureSize(PrintWidth, PrintHeight, !noText);
    const double s = Scale > 0 ? Scale : 1.0;
    Size = {static_cast<int>(std::lround(fitted.X / s)), static_cast<int>(std::lround(fitted.Y / s))};
    break;
  }
  case ctProgress:
  case ctXPProgress:
    // Progress bars fill the whole cell; a column that is not shown (displayed index below 0) gets
    // width 0.
    Size = {displ >= 0 ? ColWidths(displ) : 0, RowHeights(ARow)};
    break;
  case ctButton:
  case ctBitButton:
    // CellIndex carries the button size, width in the low 16 bits and height in the high 16: 20 *
    // 65536 + 80 gives 80 by 20.
    Size = {g->CellIndex() & 0xFFFF, static_cast<int>(static_cast<unsigned>(g->CellIndex()) >> 16)};
    break;
  case ctInterface: {
    const TRect r = displ >= 0 ? CellRect(displ, ARow) : TRect{};
    Size = {r.Width(), r.Height()};
    break;
  }
  case ctRadioButton:
    Size = {ControlLook().RadioSize(), ControlLook().RadioSize()};
    break;
  case ctShape:
    // A square as high as the row less the top and bottom offsets: row 24 with offset 2 gives 20
    // by 20.
    Size.X = Size.Y = RowHeights(ARow) - 2 * XYOffset().Y;
    break;
  default:
    break;
  }
}

TIntList* TProStringGrid::GetCellImages(int ACol, int ARow) {
  TCellGraphic* g = GetCellGraphic(ACol, ARow);
  // Only ctImages cells hand out their index list; any other kind, or no graphic, gives nullptr.
  return g && g->CellType() == ctImages ? g->CellIntList() : nullptr;
}

// Sort key for a graphic cell. Bitmaps and icons are keyed by object address, so cells sharing one
// object sort together, and image-list pictures by their index. Every other case gives -1.
std::intptr_t TProStringGrid::GetImageSortKey(int ACol, int ARow) const {
  const TCellGraphic* g = GetCellGraphic(ACol, ARow);
  if (!g) return -1;
  switch (g->CellType()) {
  case ctBitmap:
    return reinterpret_cast<std::intptr_t>(g->CellBitmap());
  case ctIcon:
    return reinterpret_cast<std::intptr_t>(g->CellIcon());
  case ctImageList:
    return g->CellIndex();
  default:
    return -1;
  }
}
