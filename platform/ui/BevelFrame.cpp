/*
 * Keeps a control's bevel and band settings, where each setter clamps or masks its value and
 * reports whether it changed. Widths adds the bevel's extent to the band on each edge the bevel
 * runs along. Paint fills the bevel's room, draws its lines with DrawEdge, then clips to the
 * band's ring and fills it.
 */
#include "platform/ui/BevelFrame.h"

#include <algorithm>

namespace {

// Assigns only a different value and answers true just then, which gives every setter its changed
// result.
template <typename T> bool Store(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

} // namespace

bool TBevelFrame::SetKind(TBevelKind Value) {
  return Store(FKind, Value);
}

bool TBevelFrame::SetEdges(TBevelEdges Value) {
  return Store(FEdges, Value & (beLeft | beTop | beRight | beBottom));
}

bool TBevelFrame::SetInner(TBevelCut Value) {
  return Store(FInner, Value);
}

bool TBevelFrame::SetOuter(TBevelCut Value) {
  return Store(FOuter, Value);
}

bool TBevelFrame::SetWidth(int Value) {
  return Store(FWidth, std::max(Value, 1));
}

bool TBevelFrame::SetBorderWidth(int Value) {
  // A negative band would make the client area larger than the window.
  return Store(FBorderWidth, std::max(Value, 0));
}

int TBevelFrame::BevelExtent() const {
  // For example, Inner bvRaised and Outer bvLowered with Width 2 give 4; both bvNone give 0.
  return (FInner != bvNone ? FWidth : 0) + (FOuter != bvNone ? FWidth : 0);
}

TRect TBevelFrame::Widths() const {
  // For example, BorderWidth 3 and a bevel of 4 on beLeft only give Left 7, and 3 on the other
  // sides.
  TRect w{FBorderWidth, FBorderWidth, FBorderWidth, FBorderWidth};
  if (FKind == bkNone) return w;
  const int bevel = BevelExtent();
  if (FEdges & beLeft) w.Left += bevel;
  if (FEdges & beTop) w.Top += bevel;
  if (FEdges & beRight) w.Right += bevel;
  if (FEdges & beBottom) w.Bottom += bevel;
  return w;
}

void TBevelFrame::Paint(TCanvas& Canvas, TRect r, TColor Fill, TColor Band, bool Mono) const {
  if (FKind == bkNone && FBorderWidth == 0) return;
  const TRect w = Widths();
  const TRect client{r.Left + w.Left, r.Top + w.Top, r.Right - w.Right, r.Bottom - w.Bottom};
  Canvas.Brush().SetStyle(bsSolid);
  if (FKind != bkNone) {
    // What the edge lines leave of the bevel (a space cut, a width above 1) shows the fill.
    Canvas.Brush().SetColor(Fill);
    Canvas.FillRect(r);
    auto cut = [](TBevelCut v, unsigned lowered, unsigned raised) {
      return v == bvLowered ? lowered : v == bvRaised ? raised : 0u;
    };
    const unsigned edge =
        cut(FInner, BDR_SUNKENINNER, BDR_RAISEDINNER) | cut(FOuter, BDR_SUNKENOUTER, BDR_RAISEDOUTER);
    const unsigned flags =
        FEdges | (FKind == bkSoft ? BF_SOFT : 0u) | (FKind == bkFlat ? BF_FLAT : 0u) | (Mono ? BF_MONO : 0u);
    // DrawEdge gets a copy, so r stays whole for the band's fill below.
    TRect lines = r;
    DrawEdge(Canvas, lines, edge, flags);
  }
  // The band: between the bevel's inner edge and the client area.
  TRect band = client;
  // The ring between client and client grown by BorderWidth; the clip leaves only it, so filling
  // all of r paints just the band, and nothing when BorderWidth is 0.
  InflateRect(band, FBorderWidth, FBorderWidth);
  Canvas.IntersectClipRect(band);
  Canvas.ExcludeClipRect(client);
  Canvas.Brush().SetColor(Band);
  Canvas.FillRect(r);
}
