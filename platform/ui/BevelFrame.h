// The bevel of a windowed control's frame and the band of BorderWidth inside it: the settings, how
// much of the window they take on each side, and their painting around the client area. A control
// that has them keeps one value, hands Widths (plus its border) to SetFrameEdges and paints them in
// its non-client paint.
#pragma once

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"

class TBevelFrame {
public:
  // Each setter answers whether the value changed (the frame then needs new widths).
  TBevelKind Kind() const { return FKind; }
  bool SetKind(TBevelKind Value);
  // The edges the bevel runs along (beLeft .. beBottom); other bits are dropped.
  TBevelEdges Edges() const { return FEdges; }
  bool SetEdges(TBevelEdges Value);
  TBevelCut Inner() const { return FInner; }
  bool SetInner(TBevelCut Value);
  TBevelCut Outer() const { return FOuter; }
  bool SetOuter(TBevelCut Value);
  // At least 1.
  int Width() const { return FWidth; }
  bool SetWidth(int Value);
  // At least 0.
  int BorderWidth() const { return FBorderWidth; }
  bool SetBorderWidth(int Value);

  // How far the bevel and the band reach in from the left, top, right and bottom: Width for each
  // of Inner and Outer that is not bvNone along each edge in Edges (nothing with bkNone), and
  // BorderWidth on every side.
  TRect Widths() const;
  // Paints into r (the window less its border): what the bevel's lines leave of its room in Fill
  // (nothing with bkNone), the lines (one colour each with Mono, the look without 3-D), then the
  // band in Band. Nothing without a bevel or a band.
  void Paint(TCanvas& Canvas, TRect r, TColor Fill, TColor Band, bool Mono) const;

private:
  // The bevel's width along one edge.
  int BevelExtent() const;
  TBevelKind FKind = bkNone;
  TBevelEdges FEdges = beLeft | beTop | beRight | beBottom;
  TBevelCut FInner = bvRaised;
  TBevelCut FOuter = bvLowered;
  int FWidth = 1;
  int FBorderWidth = 0;
};
