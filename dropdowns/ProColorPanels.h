// Two pop-up contents of the colour picker: a honeycomb of 127 colour cells with white at its
// centre, and a 128 x 128 spectrum of all hues and lightnesses from which any pixel can be picked.
#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

#include <array>

class TImage;

// The common base of the colour picker's panels.
class TProCustomColorSelectorPanel : public TCustomControl {
public:
  explicit TProCustomColorSelectorPanel(TComponent* AOwner);
};

class TProColorCubePanel : public TProCustomColorSelectorPanel {
public:
  struct TCubeCell {
    TPoint Center;
    TColor Color = clNone;
  };
  explicit TProColorCubePanel(TComponent* AOwner);

  TColor SelectedColor() const { return FSelectedColor; }
  // Selects the first cell of exactly that colour, or none; no repaint.
  void SetSelectedColor(TColor Value);
  bool ShowRGBHint() const { return FShowRGBHint; }
  void SetShowRGBHint(bool Value);
  TNotifyEvent OnSelect;

  int SelectedIndex() const { return FSelectedIndex; }
  int HotIndex() const { return FHotIndex; }
  const TCubeCell& Cell(int Number) const { return FCubeCells[static_cast<std::size_t>(Number)]; }
  // The first cell (by number) within 6 pixels of the point; -1 for none.
  int CellAt(int X, int Y) const;
  // Before each showing: the cells again, then no hot cell at 182 x 160.
  void BuildCells();
  void ResetForShow();

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;

private:
  void DrawCell(TCanvas& Canvas, int Number);
  // Cells 1 .. 127; index 0 is unused.
  std::array<TCubeCell, 128> FCubeCells{};
  TPoint FCubeSize{6, 3};
  int FSelectedIndex = -1, FHotIndex = -1;
  TColor FSelectedColor = clNone;
  bool FShowRGBHint = false;
};

// The eyedropper's cursor number.
constexpr TCursor crEyeDropper = 54;

class TProColorSpectrumPanel : public TProCustomColorSelectorPanel {
public:
  explicit TProColorSpectrumPanel(TComponent* AOwner);

  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value) { FSelectedColor = Value; }
  TColor HotColor() const { return FHotColor; }
  TImage* SpectrumImage() const { return FSpectrumImage; }
  const TRect& SelectedRect() const { return FSelectedRect; }
  const TRect& HotRect() const { return FHotRect; }
  // Before each showing: 150 x 174, the picture at (11, 10), the two boxes under it.
  void Layout();
  TNotifyEvent OnSelect;

protected:
  void Paint() override;

private:
  void PictureMouseMove(int X, int Y);
  void PictureMouseDown(int X, int Y);
  void DrawBox(TCanvas& Canvas, const TRect& Box, TColor Color);
  TImage* FSpectrumImage = nullptr;
  TColor FSelectedColor = clWhite;
  TColor FHotColor = clNone;
  TRect FHotRect, FSelectedRect;
};

// The spectrum's picture: hue across once round the circle; white, full colour, black down.
TBitmap SpectrumBitmap();
// The eyedropper cursor's picture (32 x 32, tip at (1, 30)); white is transparent.
TBitmap EyeDropperBitmap();
