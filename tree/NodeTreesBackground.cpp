// Painting over and under the rows: the background picture (static or tiled), the rubber band of
// a band selection and the mark of a drop above or below a node.
#include "tree/NodeTrees.h"

#include "tree/DrawingUtils.h"

#include <algorithm>

// Assign copies the picture into FBackground, and the whole tree is repainted so the new picture
// shows at once.
void TBaseNodeTree::SetBackground(const TBitmap& Picture) {
  FBackground.Assign(Picture);
  InvalidateTree();
}

// Like the other setters here, this skips the repaint when the value does not change.
void TBaseNodeTree::SetBackgroundOffsetX(int value) {
  if (FBackgroundOffsetX == value) return;
  FBackgroundOffsetX = value;
  InvalidateTree();
}

void TBaseNodeTree::SetBackgroundOffsetY(int value) {
  if (FBackgroundOffsetY == value) return;
  FBackgroundOffsetY = value;
  InvalidateTree();
}

void TBaseNodeTree::SetDrawSelectionMode(TVTDrawSelectionMode value) {
  if (FDrawSelectionMode == value) return;
  FDrawSelectionMode = value;
  InvalidateTree();
}

// This factor becomes the constant alpha of the blended rubber band in PaintRubberBand.
void TBaseNodeTree::SetSelectionBlendFactor(std::uint8_t value) {
  if (FSelectionBlendFactor == value) return;
  FSelectionBlendFactor = value;
  InvalidateTree();
}

void TBaseNodeTree::SetLineMode(TVTLineMode value) {
  if (FLineMode == value) return;
  FLineMode = value;
  InvalidateTree();
}

// The control colour fills R first, so any part of R that the picture does not cover shows as
// plain background.
void TBaseNodeTree::PaintStaticBackground(TCanvas& Canvas, const TRect& R, TPoint Offset) {
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(Color());
  Canvas.FillRect(R);
  // The picture sits at (BackgroundOffsetX, BackgroundOffsetY) of the area the offset names.
  const int saved = Canvas.SaveDC();
  // The clip keeps the full-size picture inside R, and SaveDC/RestoreDC removes the clip again
  // afterwards.
  Canvas.IntersectClipRect(R);
  Canvas.Draw(FBackgroundOffsetX - Offset.X, FBackgroundOffsetY - Offset.Y, FBackground.Bitmap());
  Canvas.RestoreDC(saved);
}

void TBaseNodeTree::PaintTiledBackground(TCanvas& Canvas, const TRect& R, TPoint Offset) {
  const int w = FBackground.Width(), h = FBackground.Height();
  // An empty picture would make the modulo below divide by zero, so nothing is drawn.
  if (w <= 0 || h <= 0) return;
  // C++ % keeps the sign of the left operand, and adding m brings the result into 0..m-1; for
  // example, positive(-3, 10) gives 7.
  auto positive = [](int v, int m) { return ((v % m) + m) % m; };
  // Canvas point (x, y) shows picture pixel ((x + Offset.X + BackgroundOffsetX) mod w, likewise y).
  const int firstX = R.Left - positive(R.Left + Offset.X + FBackgroundOffsetX, w);
  const int firstY = R.Top - positive(R.Top + Offset.Y + FBackgroundOffsetY, h);
  const int saved = Canvas.SaveDC();
  Canvas.IntersectClipRect(R);
  // Tiles are drawn until they pass R's right and bottom edges, and the clip trims the partial
  // tiles at the border.
  for (int y = firstY; y < R.Bottom; y += h)
    for (int x = firstX; x < R.Right; x += w)
      Canvas.Draw(x, y, FBackground.Bitmap());
  Canvas.RestoreDC(saved);
}

// The window origin is set to zero while drawing, so the band, shifted left by WindowOrgX, is in
// bitmap pixels; the old origin is put back at the end.
void TBaseNodeTree::PaintRubberBand(TBitmap& Target, int WindowOrgX, const TRect& VisibleRect,
                                    const TRect& SelectionRect) {
  TCanvas& c = Target.Canvas();
  const TPoint org = c.WindowOrg();
  c.SetWindowOrg(TPoint{0, 0});
  TRect band = NormalizedRect(SelectionRect);
  OffsetRect(band, -WindowOrgX, 0);
  // The blended band is used only when the mode asks for it or themes are on, and only when the
  // CPU has MMX; otherwise an inverted focus rectangle is drawn.
  if ((FDrawSelectionMode == smBlendedRectangle || TreeStates().Has(tsUseThemes)) && CpuHasMMX()) {
    TRect inside;
    // Only the part of the band inside VisibleRect is blended, and when they do not meet, neither
    // the fill nor the frame is drawn.
    if (IntersectRect(inside, VisibleRect, band)) {
      AlphaBlendRect(nullptr, &Target, inside, TPoint{0, 0}, abConstantAndColor, FSelectionBlendFactor,
                     static_cast<int>(ColorToRGB(FColors->SelectionRectangleBlendColor())));
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(FColors->SelectionRectangleBorderColor());
      c.FrameRect(band);
    }
  } else {
    // The font and brush colours are set to white and black for the focus rectangle and put back
    // afterwards, so later drawing on this canvas is unaffected.
    const TColor font = c.Font().Color(), brush = c.Brush().Color();
    c.Font().SetColor(clWhite);
    c.Brush().SetColor(clBlack);
    c.DrawFocusRect(band);
    c.Font().SetColor(font);
    c.Brush().SetColor(brush);
  }
  c.SetWindowOrg(org);
}

// Only the above and below modes draw a mark: a 2-pixel bar along the top or bottom edge of R,
// with hooks at each end; for R from 0 to 100 and dmAbove, the bar runs from x 2 to 98 and its
// ends reach 6 pixels down.
void TBaseNodeTree::PaintDropIndicator(TCanvas& Canvas, PVNode, const TRect& R) {
  if (FLastDropMode != dmAbove && FLastDropMode != dmBelow) return;
  const TPenStyle pen = Canvas.Pen().Style();
  const TColor brush = Canvas.Brush().Color();
  // A clear pen leaves the polygon without an outline; the pen style and brush colour are restored
  // at the end.
  Canvas.Pen().SetStyle(psClear);
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(FColors->DropMarkColor());
  const int l = R.Left, r = R.Right, t = R.Top, b = R.Bottom;
  if (FLastDropMode == dmAbove)
    Canvas.Polygon({{l + 2, t}, {r - 2, t}, {r - 2, t + 6}, {r - 6, t + 2}, {l + 6, t + 2}, {l + 2, t + 6}});
  else
    Canvas.Polygon(
        {{l + 2, b - 1}, {r - 2, b - 1}, {r - 2, b - 8}, {r - 7, b - 3}, {l + 7, b - 3}, {l + 2, b - 8}});
  Canvas.Brush().SetColor(brush);
  Canvas.Pen().SetStyle(pen);
}
