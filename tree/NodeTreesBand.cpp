// The rubber band: the rectangle drawn with the mouse and the nodes it takes in or lets go.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include <algorithm>

namespace {

// A drag can go up or left, so the moving corner may lie above or left of the start; for example,
// (50,40,10,5) becomes (10,5,50,40).
TRect Ordered(const TRect& r) {
  return Rect(std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
              std::max(r.Top, r.Bottom));
}

} // namespace

// Only the Right/Bottom corner follows the mouse, in tree coordinates, while Left/Top stay where
// they are; the earlier band is kept in FLastSelRect for ApplyBandSelection to compare.
bool TBaseNodeTree::TrackSelectionRect(int X, int Y) {
  if (TreeStates().Has(tsDrawSelecting)) FLastSelRect = FNewSelRect;
  // The limit is the larger of the client size and the scroll range, so the band can cover all the
  // content but not go past it; with client width 300 and RangeX 800, an X of 900 is clamped to
  // 800.
  const int width = static_cast<int>(std::max<std::int64_t>(ClientWidth(), RangeX()));
  const int height = static_cast<int>(std::max<std::int64_t>(ClientHeight(), RangeY()));
  FNewSelRect.Right = std::clamp(X + EffectiveOffsetX(), 0, width);
  FNewSelRect.Bottom = std::clamp(Y - FOffsetY, 0, height);
  // True means the band moved, so the caller has something to repaint and apply.
  return !(FLastSelRect == FNewSelRect);
}

// Only nodes whose inclusion differs between the last and the new band are touched, so each mouse
// move costs only the rows the band edge crossed.
bool TBaseNodeTree::ApplyBandSelection() {
  if (IsEmpty() || !TreeStates().Has(tsDrawSelecting)) return false;
  const TRect oldRect = Ordered(FLastSelRect), newRect = Ordered(FNewSelRect);
  // The temporary cache is emptied first, so only nodes gathered in this step are added below.
  ClearTempNodes();
  // With columns only the main column's cell (unscrolled) takes part.
  TColumnIndex main = NoColumn;
  // Without valid columns, the whole client width counts as the main cell, and the tree's own
  // alignment applies.
  int mainLeft = 0, mainRight = ClientWidth();
  TAlignment alignment = FAlignment;
  if (FHeader->UseColumns() && FHeader->Columns().IsValidColumn(MainColumn())) {
    main = MainColumn();
    const TNodeTreeColumn& column = *FHeader->Columns()[main];
    mainLeft = column.UnscrolledLeft();
    mainRight = mainLeft + column.Width();
    alignment = column.Alignment();
  }
  // The bidi mode picks the gatherer, which measures node text from the left edge or from the
  // right edge of the main cell.
  const bool changed =
      FBiDiMode == bdLeftToRight
          ? GatherBandNodesLeftToRight(main, mainLeft, mainRight, alignment, oldRect, newRect)
          : GatherBandNodesRightToLeft(main, mainLeft, mainRight, alignment, oldRect, newRect);
  if (changed) {
    // The selection is compacted before the gathered nodes are added in one call; the cache is
    // then cleared and a single change notification is sent.
    CompactSelection();
    if (FTempNodeCount > 0) AddNodesToSelection(FTempNodeCache, static_cast<int>(FTempNodeCount), false);
    ClearTempNodes();
    NotifyChange(nullptr);
  }
  return changed;
}

// The walk runs over the visible rows from the topmost one either band touches down to the lower
// of the two bottoms, testing each row against both bands.
bool TBaseNodeTree::GatherBandNodesLeftToRight(TColumnIndex MainColumn, int MainLeft, int MainRight,
                                               TAlignment Alignment, const TRect& OldRect,
                                               const TRect& NewRect) {
  // With Ctrl held, a node that crosses the band edge flips its selection instead of following the
  // band.
  const bool toggle = FDrawSelShiftState & ssCtrl;
  // checkWidth is the check image width plus a 2-pixel gap, or zero when check support is off or
  // there is no check image list.
  const int checkWidth = Has(toCheckSupport) && CheckImageWidth() > 0 ? CheckImageWidth() + 2 : 0;
  // In simple mode, a row is hit when the band overlaps it vertically and reaches past the node's
  // indent.
  const bool simple = Has(toSimpleDrawSelection) || Has(toFullRowSelect);
  int nodeTop = 0;
  PVNode node = GetNodeAt(0, std::min(OldRect.Top, NewRect.Top), false, nodeTop);
  if (!node) return false;
  // With MainLeft 0, FMargin 4, level 2, toShowRoot set and FIndent 18, nodeLeft is 4 + 3 * 18 =
  // 58.
  int nodeLeft =
      MainLeft + FMargin + static_cast<int>((GetNodeLevel(node) + (Has(toShowRoot) ? 1 : 0)) * FIndent);
  const int bottom = std::max(OldRect.Bottom, NewRect.Bottom);
  bool changed = false;
  for (;;) {
    // The text starts after the check box and after the normal and state images that are present,
    // each followed by a 2-pixel gap.
    int textLeft = nodeLeft + (node->CheckType != ctNone ? checkWidth : 0);
    if (FImages) {
      const int w = ImageWidth(node, ikNormal, MainColumn);
      if (w > 0) textLeft += w + 2;
    }
    if (FStateImages) {
      const int w = ImageWidth(node, ikState, MainColumn);
      if (w > 0) textLeft += w + 2;
    }
    const int nodeBottom = nodeTop + static_cast<int>(NodeHeight(node));
    const int content = GetNodeContentWidth(node, MainColumn, nullptr);
    auto takes = [&](const TRect& r) {
      if (simple) return r.Top < nodeBottom && nodeTop < r.Bottom && nodeLeft < r.Right;
      int left = textLeft, right = MainRight;
      // The span from the text to the cell's right edge counts when the text is left-aligned and
      // starts right of both bands' left edges, or when the content fills the cell; otherwise only
      // the span the content occupies counts.
      const bool whole =
          (Alignment == taLeftJustify && textLeft >= OldRect.Left && textLeft >= NewRect.Left) ||
          content >= MainRight - textLeft;
      if (!whole) {
        if (Alignment == taLeftJustify) {
          right = textLeft + content;
        } else if (Alignment == taCenter) {
          // For a centred node with textLeft 100, MainRight 300 and content 80, left is (100 + 300
          // - 80) / 2 = 160 and right is 240.
          left = (textLeft + MainRight - content) / 2;
          right = left + content;
        } else {
          left = MainRight - content;
        }
      }
      return right >= r.Left && r.Right >= left && r.Top < nodeBottom && nodeTop < r.Bottom;
    };
    const bool inOld = takes(OldRect), inNew = takes(NewRect);
    if (inOld != inNew) {
      changed = true;
      // Under Ctrl, an unselected node is added and a selected one removed; otherwise a node is
      // added when it is now inside the band.
      const bool add = toggle ? !node->States.Has(vsSelected) : inNew;
      if (add)
        AppendTempNode(node);
      else
        DetachFromSelection(node);
    }
    nodeTop = nodeBottom;
    PVNode next = GetNextVisibleNoInit(node, true);
    // A row whose top lies exactly at the bottom is still tested, and the loop ends after the last
    // visible node.
    if (!next || nodeTop > bottom) break;
    // The indent follows the next node's level, changed by LevelDistance steps of FIndent.
    nodeLeft += LevelDistance(node, next) * static_cast<int>(FIndent);
    node = next;
  }
  return changed;
}

// This mirrors the left-to-right version: the text ends at textRight and runs leftward, and the
// alignment is mirrored first; simple mode here checks only vertical overlap.
bool TBaseNodeTree::GatherBandNodesRightToLeft(TColumnIndex MainColumn, int MainLeft, int MainRight,
                                               TAlignment Alignment, const TRect& OldRect,
                                               const TRect& NewRect) {
  Alignment = MirroredAlignment(Alignment);
  const bool toggle = FDrawSelShiftState & ssCtrl;
  const int checkWidth = Has(toCheckSupport) && CheckImageWidth() > 0 ? CheckImageWidth() + 2 : 0;
  const bool simple = Has(toSimpleDrawSelection);
  int nodeTop = 0;
  PVNode node = GetNodeAt(0, std::min(OldRect.Top, NewRect.Top), false, nodeTop);
  if (!node) return false;
  // With MainRight 300, FMargin 4, level 2 and FIndent 18, nodeRight is 300 - 4 - 36 = 260.
  int nodeRight = MainRight - FMargin - static_cast<int>(GetNodeLevel(node) * FIndent);
  const int bottom = std::max(OldRect.Bottom, NewRect.Bottom);
  bool changed = false;
  for (;;) {
    int textRight = nodeRight - (node->CheckType != ctNone ? checkWidth : 0);
    if (FImages) {
      const int w = ImageWidth(node, ikNormal, MainColumn);
      if (w > 0) textRight -= w + 2;
    }
    if (FStateImages) {
      const int w = ImageWidth(node, ikState, MainColumn);
      if (w > 0) textRight -= w + 2;
    }
    const int nodeBottom = nodeTop + static_cast<int>(NodeHeight(node));
    const int content = GetNodeContentWidth(node, MainColumn, nullptr);
    auto takes = [&](const TRect& r) {
      if (simple) return r.Top < nodeBottom && nodeTop < r.Bottom;
      int left = MainLeft, right = textRight;
      const bool whole =
          (Alignment == taRightJustify && textRight <= OldRect.Right && textRight <= NewRect.Right) ||
          content >= textRight - MainLeft;
      if (!whole) {
        if (Alignment == taLeftJustify) {
          right = MainLeft + content;
        } else if (Alignment == taCenter) {
          // With MainLeft 0, textRight 200 and content 60, left is (0 + 200 - 60) / 2 = 70 and
          // right is 130.
          left = (MainLeft + textRight - content) / 2;
          right = left + content;
        } else {
          left = textRight - content;
        }
      }
      return right >= r.Left && r.Right >= left && r.Top < nodeBottom && nodeTop < r.Bottom;
    };
    const bool inOld = takes(OldRect), inNew = takes(NewRect);
    if (inOld != inNew) {
      changed = true;
      const bool add = toggle ? !node->States.Has(vsSelected) : inNew;
      if (add)
        AppendTempNode(node);
      else
        DetachFromSelection(node);
    }
    nodeTop = nodeBottom;
    PVNode next = GetNextVisibleNoInit(node, true);
    if (!next || nodeTop > bottom) break;
    nodeRight -= LevelDistance(node, next) * static_cast<int>(FIndent);
    node = next;
  }
  return changed;
}
