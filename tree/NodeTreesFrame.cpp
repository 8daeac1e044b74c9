// The tree window's frame: the border, the bevel and the band of BorderColor around the client
// area, counted out of the window's size and painted as the window's non-client part.
#include "platform/ui/SystemMetrics.h"
#include "tree/NodeTrees.h"

#include <algorithm>

void TBaseNodeTree::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetCtl3D(bool Value) {
  if (Value == FCtl3D) return;
  FCtl3D = Value;
  // Only the single border looks different without the 3-D look.
  if (FBorderStyle == bsSingle) UpdateFrame();
}

void TBaseNodeTree::SetBevelKind(TBevelKind Value) {
  if (Value == FBevelKind) return;
  FBevelKind = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetBevelEdges(TBevelEdges Value) {
  Value &= beLeft | beTop | beRight | beBottom;
  if (Value == FBevelEdges) return;
  FBevelEdges = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetBevelWidth(int Value) {
  Value = std::max(Value, 1);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  UpdateFrame();
}

void TBaseNodeTree::SetBorderWidth(int Value) {
  Value = std::max(Value, 0);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  UpdateFrame();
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
  TRect edges{-border.cx, -border.cy, -border.cx, -border.cy};
  if (FBevelKind != bkNone) {
    const int bevel = (FBevelInner != bvNone ? FBevelWidth : 0) + (FBevelOuter != bvNone ? FBevelWidth : 0);
    if (FBevelEdges & beLeft) edges.Left += bevel;
    if (FBevelEdges & beTop) edges.Top += bevel;
    if (FBevelEdges & beRight) edges.Right += bevel;
    if (FBevelEdges & beBottom) edges.Bottom += bevel;
  }
  edges.Left += FBorderWidth;
  edges.Top += FBorderWidth;
  edges.Right += FBorderWidth;
  edges.Bottom += FBorderWidth;
  SetFrameEdges(edges);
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
  if (FBevelKind == bkNone && FBorderWidth == 0) return;
  TSize border;
  GetFrameSize(border);
  TRect r{0, 0, Width(), Height()};
  InflateRect(r, border.cx, border.cy);
  const TRect r2 = r;
  Canvas.Brush().SetStyle(bsSolid);
  if (FBevelKind != bkNone) {
    // What the edge lines leave of the bevel (a space cut, a width above 1) shows the tree's colour.
    Canvas.Brush().SetColor(Color());
    Canvas.FillRect(r);
    auto cut = [](TBevelCut v, unsigned lowered, unsigned raised) {
      return v == bvLowered ? lowered : v == bvRaised ? raised : 0u;
    };
    const unsigned edge = cut(FBevelInner, BDR_SUNKENINNER, BDR_RAISEDINNER) |
                          cut(FBevelOuter, BDR_SUNKENOUTER, BDR_RAISEDOUTER);
    const unsigned flags = FBevelEdges | (FBevelKind == bkSoft ? BF_SOFT : 0u) |
                           (FBevelKind == bkFlat ? BF_FLAT : 0u) | (FCtl3D ? 0u : BF_MONO);
    TRect bevel = r;
    DrawEdge(Canvas, bevel, edge, flags);
    const int width = (FBevelInner != bvNone ? FBevelWidth : 0) + (FBevelOuter != bvNone ? FBevelWidth : 0);
    if (FBevelEdges & beLeft) r.Left += width;
    if (FBevelEdges & beTop) r.Top += width;
    if (FBevelEdges & beRight) r.Right -= width;
    if (FBevelEdges & beBottom) r.Bottom -= width;
  }
  Canvas.IntersectClipRect(r);
  InflateRect(r, -FBorderWidth, -FBorderWidth);
  Canvas.ExcludeClipRect(r);
  Canvas.Brush().SetColor(FColors->BorderColor());
  Canvas.FillRect(r2);
}
