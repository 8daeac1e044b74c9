// The honeycomb and the spectrum of the colour picker.
#include "dropdowns/ProColorPanels.h"

#include "platform/Colors.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <cmath>
#include <vector>

TProCustomColorSelectorPanel::TProCustomColorSelectorPanel(TComponent* AOwner) : TCustomControl(AOwner) {}

// ---- the honeycomb

namespace {

// Row by row from the top left, $BBGGRR.
constexpr TColor CubeColors[127] = {
    0x663300, 0x996633, 0xCC6633, 0x993300, 0x990000, 0xCC0000, 0x660000,                               // 1
    0x666600, 0x996600, 0xCC9900, 0xCC6600, 0xCC3300, 0xFF0000, 0xFF3333, 0x993333,                     // 2
    0x808000, 0x999900, 0xCCCC33, 0xFFCC00, 0xFF9900, 0xFF6600, 0xFF6633, 0xCC3333, 0x996666,           // 3
    0x669933, 0x99CC00, 0xCCFF00, 0xFFFF00, 0xFFCC33, 0xFF9933, 0xFF9966, 0xFF6666, 0xFF0066, 0xCC0066, // 4
    0x339933, 0x66CC00, 0x99FF00, 0xCCFF66, 0xFFFF66, 0xFFCC66, 0xFFCC99, 0xFF9999, 0xFF6699, 0xFF3399,
    0xFF0099, // 5
    0x006600, 0x00CC00, 0x00FF00, 0x99FF66, 0xCCFF99, 0xFFFFCC, 0xFFECCC, 0xFFCCCC, 0xFF99CC, 0xFF66CC,
    0xFF00CC, 0xCC0099, // 6
    0x003300, 0x008000, 0x33CC33, 0x66FF66, 0x99FF99, 0xCCFFCC, 0xFFFFFF, 0xFFCCFF, 0xFF99FF, 0xFF66FF,
    0xFF00FF, 0xCC00CC, 0x660066, // 7
    0x006633, 0x009900, 0x33FF66, 0x66FF99, 0x99FFCC, 0xCCFFFF, 0xCCCCFF, 0xCC99FF, 0xCC66FF, 0xCC33FF,
    0x9900CC, 0x800080, // 8
    0x003333, 0x009966, 0x33FF99, 0x66FFCC, 0x99FFFF, 0x99CCFF, 0x9999FF, 0x9966FF, 0x9933FF, 0x9933CC,
    0x990099,                                                                                           // 9
    0x336666, 0x00CC99, 0x33FFCC, 0x66FFFF, 0x66CCFF, 0x6699FF, 0x807CFF, 0x6600FF, 0x9300D6, 0x663399, // 10
    0x008080, 0x00CCCC, 0x00FFFF, 0x00CCFF, 0x3399FF, 0x0066FF, 0x5050FF, 0x6600CC, 0x330066,           // 11
    0x336699, 0x0099CC, 0x0099FF, 0x0066CC, 0x0033FF, 0x0000FF, 0x0000CC, 0x330099,                     // 12
    0x003366, 0x006699, 0x0033CC, 0x003399, 0x000099, 0x000080, 0x2100A5,                               // 13
};

// The six corners of a pointy-topped hexagon around c, going round from the upper left. b is the
// half width, a is the height of the side corners above and below the centre, and 2a that of the
// top and bottom corners. For c (10, 10), b 6 and a 4: (4, 6), (10, 2), (16, 6), (16, 14), (10,
// 18), (4, 14).
std::vector<TPoint> Hexagon(TPoint c, int b, int a) {
  return {{c.X - b, c.Y - a}, {c.X, c.Y - 2 * a}, {c.X + b, c.Y - a},
          {c.X + b, c.Y + a}, {c.X, c.Y + 2 * a}, {c.X - b, c.Y + a}};
}

} // namespace

TProColorCubePanel::TProColorCubePanel(TComponent* AOwner) : TProCustomColorSelectorPanel(AOwner) {
  // Fixed size; the cells are laid out once here and keep their places.
  SetBounds(0, 0, 182, 160);
  BuildCells();
  SetShowRGBHint(true);
}

void TProColorCubePanel::BuildCells() {
  // Rows of 7 up to 13 and back down to 7 cells make 127 cells, numbered from 1 in reading order.
  constexpr int counts[13] = {7, 8, 9, 10, 11, 12, 13, 12, 11, 10, 9, 8, 7};
  int n = 1;
  for (int r = 1; r <= 13; ++r) {
    // Rows 1 to 7 each start 6 pixels further left (55 down to 19) as they widen, and rows 8 to 13
    // each start 6 further right (25 up to 55). Row 7, the widest, starts furthest left.
    const int x0 = r <= 7 ? 55 - 6 * (r - 1) : 19 + 6 * (r - 7);
    // Each row is 10 pixels below the last, starting at 20.
    const int y = 20 + 10 * (r - 1);
    for (int i = 0; i < counts[r - 1]; ++i, ++n)
      FCubeCells[static_cast<std::size_t>(n)] = {{x0 + 2 * FCubeSize.X * i, y}, CubeColors[n - 1]};
  }
}

void TProColorCubePanel::ResetForShow() {
  // Clears the hover outline and restores the fixed size while keeping the position.
  FHotIndex = -1;
  SetBounds(Left(), Top(), 182, 160);
}

void TProColorCubePanel::SetSelectedColor(TColor Value) {
  FSelectedColor = Value;
  FSelectedIndex = -1;
  // The first cell of that colour becomes selected. A colour absent from the honeycomb leaves
  // FSelectedIndex at -1, so no cell is outlined, though FSelectedColor still holds the colour.
  for (int n = 1; n <= 127; ++n)
    if (Cell(n).Color == Value) {
      FSelectedIndex = n;
      break;
    }
}

void TProColorCubePanel::SetShowRGBHint(bool Value) {
  FShowRGBHint = Value;
  // The RGB hint switch also drives the control's own ShowHint.
  SetShowHint(Value);
}

int TProColorCubePanel::CellAt(int X, int Y) const {
  for (int n = 1; n <= 127; ++n) {
    const TPoint c = Cell(n).Center;
    // A point within 6 pixels of a centre (squared distance up to 36) hits that cell, and the
    // first in number order wins. Centre (55, 20) and point (59, 24) give 16 + 16 = 32, a hit.
    if ((c.X - X) * (c.X - X) + (c.Y - Y) * (c.Y - Y) <= 36) return n;
  }
  return -1;
}

void TProColorCubePanel::DrawCell(TCanvas& Canvas, int Number) {
  // Rejects -1, so a missing hot or selected cell draws nothing extra.
  if (Number < 1 || Number > 127) return;
  const TCubeCell& cell = Cell(Number);
  Canvas.Pen().SetColor(cell.Color);
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(cell.Color);
  Canvas.Polygon(Hexagon(cell.Center, FCubeSize.X, FCubeSize.Y));
  // An outline is a coloured ring with a white ring just inside it, drawn with a clear brush over
  // the filled cell.
  auto outline = [&](TColor outer) {
    Canvas.Brush().SetStyle(bsClear);
    Canvas.Pen().SetColor(outer);
    Canvas.Polygon(Hexagon(cell.Center, 5, 3));
    Canvas.Pen().SetColor(clWhite);
    Canvas.Polygon(Hexagon(cell.Center, 4, 2));
  };
  if (Number == FHotIndex) outline(0x0000FF);
  // Drawn after the hot outline, so the selection's rings cover it when both mark the same cell.
  if (Number == FSelectedIndex) outline(clBlack);
}

void TProColorCubePanel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  // Background first, then every cell in number order; each cell draws its own outlines.
  canvas.FillRect({0, 0, Width(), Height()});
  for (int n = 1; n <= 127; ++n)
    DrawCell(canvas, n);
}

void TProColorCubePanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TProCustomColorSelectorPanel::MouseDown(Button, Shift, X, Y);
  const int n = CellAt(X, Y);
  // Presses that miss every cell, with any button, are ignored.
  if (n < 0) return;
  FSelectedIndex = n;
  FSelectedColor = Cell(n).Color;
  Invalidate();
  if (OnSelect) OnSelect(this);
}

void TProColorCubePanel::MouseMove(TShiftState Shift, int X, int Y) {
  TProCustomColorSelectorPanel::MouseMove(Shift, X, Y);
  const int n = CellAt(X, Y);
  if (n < 0) {
    // Off the cells the hint is emptied, while FHotIndex keeps the last cell hovered.
    if (FShowRGBHint) {
      SetHint("");
      Application->CancelHint();
    }
    return;
  }
  // Staying on the same cell neither repaints nor rebuilds the hint.
  if (n == FHotIndex) return;
  FHotIndex = n;
  Invalidate();
  if (FShowRGBHint) {
    const TColor c = Cell(n).Color;
    // The hint gives the cell colour's channels as decimals from GetRValue, GetGValue and
    // GetBValue.
    SetHint(Format("Red: %d,  Green: %d,  Blue: %d",
                   {static_cast<std::int64_t>(GetRValue(c)), static_cast<std::int64_t>(GetGValue(c)),
                    static_cast<std::int64_t>(GetBValue(c))}));
    // The shown hint is cancelled so its old text does not stay up.
    Application->CancelHint();
  }
}

// ---- the spectrum

TBitmap SpectrumBitmap() {
  // A 128 by 128 picture: the hue changes across it, and down each column it runs from white
  // through the full hue to black.
  TBitmap b;
  b.SetSize(128, 128);
  for (int x = 0; x < 128; ++x) {
    // Hue round the circle: red, yellow, green, cyan, blue, magenta, red.
    const double h = x * 6.0 / 128;
    // For x below 128, h stays below 6, so sector is 0 to 5 and f is the fraction within it. x 32
    // gives h 1.5, sector 1 and f 0.5: red 0.5, green 1, blue 0.
    const int sector = static_cast<int>(h);
    const double f = h - sector;
    double r = 0, g = 0, bl = 0;
    switch (sector) {
    case 0:
      r = 1, g = f;
      break;
    case 1:
      r = 1 - f, g = 1;
      break;
    case 2:
      g = 1, bl = f;
      break;
    case 3:
      g = 1 - f, bl = 1;
      break;
    case 4:
      r = f, bl = 1;
      break;
    default:
      r = 1, bl = 1 - f;
      break;
    }
    for (int y = 0; y < 128; ++y) {
      // t runs from 0 at the top row to 1 at the bottom row.
      const double t = y / 127.0;
      auto channel = [&](double full) {
        // In the upper half each channel moves from 1 at t 0 to its full value at t 0.5; in the
        // lower half it falls from the full value to 0 at t 1. A channel of 0 at t 0.25 gives 1 -
        // 0.5 = 0.5, stored as lround(127.5) = 128.
        const double v = t < 0.5 ? 1 + (full - 1) * (t * 2) : full * (1 - (t - 0.5) * 2);
        return static_cast<unsigned>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
      };
      b.SetPixel(x, y, RGB(channel(r), channel(g), channel(bl)));
    }
  }
  return b;
}

TBitmap EyeDropperBitmap() {
  // A white 32 by 32 picture holding a three-pixel-wide diagonal from (1, 30) to (22, 9) and a
  // filled disc of squared radius 20 round (25, 7).
  TBitmap b;
  b.SetSize(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      b.SetPixel(x, y, clWhite);
  // A pipette from the tip (1, 30) up to the right, with a bulb at its end.
  for (int i = 0; i < 22; ++i) {
    const int x = 1 + i, y = 30 - i;
    b.SetPixel(x, y, clBlack);
    b.SetPixel(x + 1, y, clBlack);
    b.SetPixel(x, y - 1, clBlack);
  }
  for (int y = 2; y < 12; ++y)
    for (int x = 20; x < 30; ++x)
      if ((x - 25) * (x - 25) + (y - 7) * (y - 7) <= 20) b.SetPixel(x, y, clBlack);
  return b;
}

TProColorSpectrumPanel::TProColorSpectrumPanel(TComponent* AOwner) : TProCustomColorSelectorPanel(AOwner) {
  // Registered once for the screen, so later panels reuse the same cursor. The point {1, 30} is
  // the pipette's tip pixel.
  if (!Screen->HasCursor(crEyeDropper))
    Screen->SetCursors(crEyeDropper, EyeDropperBitmap(), {1, 30}, clWhite);
  FSpectrumImage = new TImage(this);
  FSpectrumImage->SetParent(this);
  // Each panel builds its own copy of the spectrum picture.
  FSpectrumImage->Picture().Assign(SpectrumBitmap());
  FSpectrumImage->SetBounds(11, 10, 128, 128);
  FSpectrumImage->SetCursor(crEyeDropper);
  // The image is exactly 128 by 128, so its mouse coordinates are pixel coordinates in the
  // spectrum bitmap.
  FSpectrumImage->OnMouseMove = [this](TObject*, TShiftState, int X, int Y) { PictureMouseMove(X, Y); };
  FSpectrumImage->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
    PictureMouseDown(X, Y);
  };
  // Layout overrides the bounds above and places the two colour boxes.
  Layout();
}

void TProColorSpectrumPanel::Layout() {
  // Fixed 150 by 174; the image is centred across it at (150 - 128) / 2 = 11.
  SetBounds(Left(), Top(), 150, 174);
  FSpectrumImage->SetBounds((150 - 128) / 2, 10, 128, 128);
  const int L = FSpectrumImage->Left(), T = FSpectrumImage->Top(), W = FSpectrumImage->Width(),
            H = FSpectrumImage->Height();
  // Below the image, the selected box takes the left half and the hot box the right, 4 pixels
  // apart. With the image at (11, 10), selected is (10, 146, 73, 166) and hot is (77, 146, 140,
  // 166).
  FSelectedRect = {L - 1, T + H + 8, L + W / 2 - 2, T + H + 28};
  FHotRect = {FSelectedRect.Right + 4, FSelectedRect.Top, L + W + 1, FSelectedRect.Bottom};
  // clNone draws the hot box empty until the mouse passes over the picture.
  FHotColor = clNone;
  Invalidate();
}

void TProColorSpectrumPanel::DrawBox(TCanvas& Canvas, const TRect& Box, TColor Color) {
  // A frame one pixel outside the box comes first, then the box itself with a white pen: for
  // clNone with a clear brush so it stays unfilled, otherwise filled with the colour.
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Pen().SetColor(0x808080);
  Canvas.Rectangle(Box.Left - 1, Box.Top - 1, Box.Right + 1, Box.Bottom + 1);
  Canvas.Pen().SetColor(clWhite);
  if (Color == clNone) {
    Canvas.Rectangle(Box);
    return;
  }
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(Color);
  Canvas.Rectangle(Box);
}

void TProColorSpectrumPanel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(Color());
  canvas.FillRect({0, 0, Width(), Height()});
  // Two frames round the image, one and two pixels outside it, then the two colour boxes.
  const TRect p = FSpectrumImage->BoundsRect();
  canvas.Brush().SetStyle(bsClear);
  canvas.Pen().SetColor(clWhite);
  canvas.Rectangle(p.Left - 1, p.Top - 1, p.Right + 1, p.Bottom + 1);
  canvas.Pen().SetColor(0x808080);
  canvas.Rectangle(p.Left - 2, p.Top - 2, p.Right + 2, p.Bottom + 2);
  DrawBox(canvas, FSelectedRect, FSelectedColor);
  DrawBox(canvas, FHotRect, FHotColor);
}

void TProColorSpectrumPanel::PictureMouseMove(int X, int Y) {
  // The hot colour is the bitmap pixel under the mouse, and only the hot box is repainted.
  FHotColor = FSpectrumImage->Picture().Bitmap().Pixel(X, Y);
  InvalidateRect(FHotRect);
}

void TProColorSpectrumPanel::PictureMouseDown(int X, int Y) {
  // The press takes the pixel under it, so a click without a move before it (or a touch) picks.
  PictureMouseMove(X, Y);
  // The selected colour copies the hot one, and OnSelect follows the repaint request.
  FSelectedColor = FHotColor;
  InvalidateRect(FSelectedRect);
  if (OnSelect) OnSelect(this);
}
