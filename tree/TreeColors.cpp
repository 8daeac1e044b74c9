/*
 * Holds the tree's table of colours by slot and repaints the owning tree when one changes; the
 * background and node font colours are read from the tree itself rather than stored.
 */
#include "tree/TreeColors.h"

#include "tree/NodeTrees.h"

// The initial values follow the order of TVTColorIndex.
TVTColors::TVTColors(TBaseNodeTree* owner)
    : FOwner(owner), FColors{clBtnShadow, clHighlight, clHighlight,  clHighlight,     clBtnFace, clBtnShadow,
                             clBtnFace,   clBtnFace,   clWindowText, clHighlight,     clBtnFace, clHighlight,
                             clHighlight, clHighlight, clBtnShadow,  clHighlightText, clBtnFace} {}

void TVTColors::SetColor(TVTColorIndex index, TColor value) {
  if (FColors[index] == value) return;
  FColors[index] = value;
  if (index == vcBorder) {
    // The border band lies in the frame: the window is repainted with its frame.
    FOwner->Invalidate();
    return;
  }
  // Tree lines are drawn from bitmaps, so a tree-line colour change rebuilds them before the
  // repaint.
  if (index == vcTreeLine) FOwner->RebuildBitmaps(true, false);
  FOwner->InvalidateTree();
}

void TVTColors::Assign(const TVTColors& source) {
  FColors = source.FColors;
  // All slots are copied at once, and the tree is repainted only when it has no update pending.
  if (FOwner->UpdateCount() == 0) FOwner->InvalidateTree();
}

TColor TVTColors::BackGroundColor() const {
  return FOwner->Color();
}

TColor TVTColors::NodeFontColor() const {
  return FOwner->Font().Color();
}
