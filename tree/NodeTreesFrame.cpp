// The tree window's frame: the border, the bevel and the band of BorderColor around the client
// area, counted out of the window's size and painted as the window's non-client part.
#include "platform/ui/SystemMetrics.h"
#include "tree/NodeTrees.h"

void TBaseNodeTree::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  FCtl3D = Value;
  // The single border is narrower without the 3-D look, and a bevel drawn in one colour.
  if (FBorderStyle == bsSingle) UpdateFrame();
  if (FBevel.Kind() != bkNone) Invalidate();
}

void TBaseNodeTree::SetBevelKind(TBevelKind Value) {
  if (FBevel.SetKind(Value)) UpdateFrame();
}

void TBaseNodeTree::SetBevelEdges(TBevelEdges Value) {
  if (FBevel.SetEdges(Value)) UpdateFrame();
}

void TBaseNodeTree::SetBevelInner(TBevelCut Value) {
  if (FBevel.SetInner(Value)) UpdateFrame();
}

void TBaseNodeTree::SetBevelOuter(TBevelCut Value) {
  if (FBevel.SetOuter(Value)) UpdateFrame();
}

void TBaseNodeTree::SetBevelWidth(int Value) {
  if (FBevel.SetWidth(Value)) UpdateFrame();
}

void TBaseNodeTree::SetBorderWidth(int Value) {
  if (FBevel.SetBorderWidth(Value)) UpdateFrame();
}

void TBaseNodeTree::GetFrameSize(TSize& Size) const {
  Size = TSize{0, 0};
  if (FBorderStyle != bsSingle) return;
  if (FCtl3D) {
    Size.cx -= GetSystemMetrics(SM_CXEDGE);
    Size.cy -= GetSystemMetrics(SM_CYEDGE);
  } else {
    Size.cx -= GetSystemMetrics(SM_CXBORDER);
    Size.cy -= GetSystemMetrics(SM_CYBORDER);
  }
}

void TBaseNodeTree::UpdateFrame() {
  TSize border;
  GetFrameSize(border);
  const TRect bevel = FBevel.Widths();
  SetFrameEdges(
      {bevel.Left - border.cx, bevel.Top - border.cy, bevel.Right - border.cx, bevel.Bottom - border.cy});
  // A new look with the same widths (another kind or cut) is painted too.
  Invalidate();
}

void TBaseNodeTree::PaintNonClient() {
  TCanvas& c = Canvas();
  if (FBorderStyle == bsSingle) {
    TRect r{0, 0, Width(), Height()};
    if (FCtl3D) {
      DrawEdge(c, r, EDGE_SUNKEN, BF_RECT);
    } else {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(clWindowFrame);
      c.FrameRect(r);
    }
  }
  PaintFrame(c);
}

void TBaseNodeTree::PaintFrame(TCanvas& Canvas) {
  TSize border;
  GetFrameSize(border);
  TRect r{0, 0, Width(), Height()};
  InflateRect(r, border.cx, border.cy);
  FBevel.Paint(Canvas, r, Color(), FColors->BorderColor(), !FCtl3D);
}
