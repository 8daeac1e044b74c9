/*
 * Computes the top-left point of a caption label around a control's rectangle, one case per
 * position. The left positions use the caption width W, while the centred and right-aligned ones
 * use the label width LW.
 */
#include "controls/LabelPlace.h"

namespace {

// Start of a span `other` long, centred on a span `size` long from `start`. Centred(10, 20, 8)
// gives 16, and Centred(10, 8, 20) gives 4, so a longer label overhangs equally on both sides.
int Centred(int start, int size, int other) {
  return other > size ? start - (other - size) / 2 : start + (size - other) / 2;
}

} // namespace

TPoint LabelPlace(TLabelPosition position, const TRect& c, int W, int LW, int LH, int M) {
  const int L = c.Left, T = c.Top, CW = c.Width(), CH = c.Height();
  const int middle = Centred(T, CH, LH);
  switch (position) {
  case lpLeftTop:
    return {L - W - M, T};
  case lpLeftCenter:
    return {L - W - M, middle};
  case lpLeftBottom:
    return {L - W - M, T + CH - LH};
  case lpTopLeft:
    return {L, T - LH - M};
  case lpBottomLeft:
    return {L, T + CH + M};
  case lpLeftTopLeft:
    return {L - M, T};
  case lpLeftCenterLeft:
    return {L - M, middle};
  case lpLeftBottomLeft:
    return {L - M, T + CH - LH};
  case lpTopCenter:
    return {Centred(L, CW, LW), T - LH - M};
  case lpBottomCenter:
    return {Centred(L, CW, LW), T + CH + M};
  case lpRightTop:
    return {L + CW + M, T};
  case lpRightCenter:
    return {L + CW + M, middle};
  case lpRighBottom:
    return {L + CW + M, T + CH - LH};
  case lpTopRight:
    return {L + CW - LW, T - LH - M};
  case lpBottomRight:
    return {L + CW - LW, T + CH + M};
  }
  // Reached only for a value outside the enumeration: the label then sits on the control's own
  // corner.
  return {L, T};
}
