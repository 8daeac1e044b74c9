// Hit testing and node geometry: the node at a position, the part of a node under a point, the
// rectangle of a node, and the order of two nodes.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/ImageList.h"

#include <algorithm>

namespace {
// Width of the expand button bitmap.
constexpr int ButtonWidth = 9;
} // namespace

// Example: FIndent 18, GetNodeLevel returning 2 and toShowRoot set give 18*2 + 18 = 54. With
// toFixedIndent every node is indented by FIndent once.
std::uint32_t TBaseNodeTree::HitIndentWidth(PVNode Node) const {
  if (Has(toFixedIndent)) return FIndent;
  return FIndent * GetNodeLevel(Node) + (Has(toShowRoot) ? FIndent : 0);
}

bool TBaseNodeTree::ShowsCheckBox(PVNode Node) const {
  return Has(toCheckSupport) && CheckImageWidth() > 0 && Node->CheckType != ctNone;
}

// The node is initialized first, so the image index handler sees its final state. A negative index
// means no image.
bool TBaseNodeTree::NodeHasImage(PVNode Node, TVTImageKind Kind, TColumnIndex Column) {
  if (!Node->States.Has(vsInitialized)) InitNode(Node);
  bool ghosted = false;
  int index = -1;
  DoGetImageIndex(Node, Kind, Column, ghosted, index);
  return index >= 0;
}

TSize TBaseNodeTree::NormalImageSize() const {
  return FImages ? TSize{FImages->Width(), FImages->Height()} : TSize{0, 0};
}

// Without OnGetImageIndexEx, the list the handler returned is replaced by the tree's own list for
// that kind. A missing image or list yields 0.
int TBaseNodeTree::ImageWidth(PVNode Node, TVTImageKind Kind, TColumnIndex Column) {
  bool ghosted = false;
  int index = -1;
  TImageList* list = DoGetImageIndex(Node, Kind, Column, ghosted, index);
  if (!OnGetImageIndexEx) list = Kind == ikState ? FStateImages : FImages;
  if (index < 0 || !list) return 0;
  return Kind == ikState || list != FImages ? list->Width() : NormalImageSize().cx;
}

void TBaseNodeTree::GetHitTestInfoAt(int X, int Y, bool Relative, THitInfo& HitInfo) {
  HitInfo = THitInfo{};
  // Bounds are checked against the larger of the client size and the scroll range, so scrolled-out
  // content still counts as inside.
  const std::int64_t width = std::max<std::int64_t>(ClientWidth(), RangeX());
  const std::int64_t height = std::max<std::int64_t>(ClientHeight(), RangeY());
  if (X < 0)
    HitInfo.HitPositions.Include(hiToLeft);
  else if (X > width)
    HitInfo.HitPositions.Include(hiToRight);
  if (Y < 0)
    HitInfo.HitPositions.Include(hiAbove);
  else if (Y > height)
    HitInfo.HitPositions.Include(hiBelow);
  const TNodeTreeColumns& columns = FHeader->Columns();
  // Example: with fixed columns 50 wide and an offset of 100, X 80 becomes 180 while X 30 stays. Y
  // undoes the FOffsetY that GetDisplayRect adds.
  if (Relative) {
    // The fixed columns never scroll.
    if (X >= columns.GetVisibleFixedWidth()) X += EffectiveOffsetX();
    Y -= FOffsetY;
  }
  HitInfo.HitPoint = Point(X, Y);
  // A point outside the bounds only gets its direction flags, with no node.
  if (!HitInfo.HitPositions.Empty()) return;
  int top = 0;
  // The coordinates are already tree-relative, so Relative is false here.
  HitInfo.HitNode = GetNodeAt(X, Y, false, top);
  if (!HitInfo.HitNode) {
    HitInfo.HitPositions.Include(hiNowhere);
    return;
  }
  if (!HitInfo.HitNode->States.Has(vsInitialized)) InitNode(HitInfo.HitNode);
  HitInfo.HitColumn = NoColumn;
  int cellWidth = static_cast<int>(width);
  TAlignment alignment = FAlignment;
  TBiDiMode bidi = FBiDiMode;
  if (FHeader->UseColumns()) {
    int left = 0, right = 0;
    HitInfo.HitColumn = columns.ColumnAndEdgesAt(Point(X, Y), left, false, right);
    if (HitInfo.HitColumn >= 0 && Has(toAutoSpanColumns)) {
      // Empty neighbour cells join the cell.
      const TColumnIndex found = HitInfo.HitColumn;
      // A click on an empty cell is given to the nearest non-empty cell to its left, whose left
      // edge becomes the span's left edge. The walk stops at the first visible column.
      while (HitInfo.HitColumn >= 0 && DoGetCellIsEmpty(HitInfo.HitNode, HitInfo.HitColumn)) {
        const TColumnIndex previous = columns.GetPreviousVisibleColumn(HitInfo.HitColumn);
        if (previous < 0) break;
        HitInfo.HitColumn = previous;
        left -= columns[previous]->Width();
      }
      // The span also grows to the right over the empty cells after the clicked column.
      for (TColumnIndex next = columns.GetNextVisibleColumn(found);
           next >= 0 && DoGetCellIsEmpty(HitInfo.HitNode, next); next = columns.GetNextVisibleColumn(next))
        right += columns[next]->Width();
    }
    if (HitInfo.HitColumn == InvalidColumn) {
      HitInfo.HitPositions.Include(hiNowhere);
      return;
    }
    // From here on X is relative to the cell (or span), and cellWidth is its width.
    X -= left;
    cellWidth = right - left;
    alignment = columns[HitInfo.HitColumn]->Alignment();
    bidi = columns[HitInfo.HitColumn]->BiDiMode();
  }
  // This resets the flags to hiOnItem alone; the splitter and part flags are added below.
  HitInfo.HitPositions = {hiOnItem};
  if (Has(toNodeHeightResize)) {
    const TRect r = GetDisplayRect(HitInfo.HitNode, HitInfo.HitColumn, false);
    // GetDisplayRect adds FOffsetY, so it is removed again to match Y. Example: a row at 40..58
    // gives the upper splitter for Y ≤ 41 and the lower one for Y ≥ 55.
    if (Y <= r.Top - FOffsetY + 1)
      HitInfo.HitPositions.Include(hiUpperSplitter);
    else if (Y >= r.Bottom - FOffsetY - 3)
      HitInfo.HitPositions.Include(hiLowerSplitter);
  }
  if (bidi == bdLeftToRight)
    ClassifyHitLeftToRight(HitInfo, X, cellWidth, alignment);
  else
    ClassifyHitRightToLeft(HitInfo, X, cellWidth, alignment);
}

// Parts are laid out from the left: indent, margin, check box, state image, normal image, then
// text, each part followed by a 2 px gap.
void TBaseNodeTree::ClassifyHitLeftToRight(THitInfo& HitInfo, int X, int Width, TAlignment Alignment) {
  PVNode node = HitInfo.HitNode;
  const bool isMain = MainColumn() == HitInfo.HitColumn;
  const int indentWidth = isMain ? static_cast<int>(HitIndentWidth(node)) : 0;
  // Example: indent 54 and FIndent 18 make X 36..53 the button's step, with X ≥ 45 on the 9 px
  // button itself.
  if (isMain && X < indentWidth + FMargin) {
    if (Has(toShowButtons) && node->States.Has(vsHasChildren)) {
      if (X >= indentWidth - static_cast<int>(FIndent)) HitInfo.HitPositions.Include(hiOnItemButton);
      if (X >= indentWidth - ButtonWidth) HitInfo.HitPositions.Include(hiOnItemButtonExact);
    }
    return;
  }
  // In report mode, non-main columns report only hiOnItem.
  if (!isMain && Has(toReportMode)) return;
  int pos = indentWidth + FMargin;
  if (isMain) {
    if (ShowsCheckBox(node)) pos += CheckImageWidth() + 2;
    if (X < pos) {
      // The flags are reset here, so the splitter flags are dropped over the check box.
      HitInfo.HitPositions = {hiOnItem};
      if (node->CheckType != ctNone) HitInfo.HitPositions.Include(hiOnItemCheckbox);
      return;
    }
  }
  if (FStateImages) {
    const int w = ImageWidth(node, ikState, HitInfo.HitColumn);
    if (w > 0) {
      pos += w + 2;
      if (X < pos) {
        HitInfo.HitPositions.Include(hiOnStateIcon);
        return;
      }
    }
  }
  if (FImages) {
    const int w = ImageWidth(node, ikNormal, HitInfo.HitColumn);
    if (w > 0) {
      pos += w + 2;
      if (X < pos) {
        HitInfo.HitPositions.Include(hiOnNormalIcon);
        return;
      }
    }
  }
  const int textWidth = GetNodeContentWidth(node, HitInfo.HitColumn, nullptr);
  // Text wider than the space left makes every point after the images part of the label.
  if (textWidth > Width - pos) {
    HitInfo.HitPositions.Include(hiOnItemLabel);
    return;
  }
  switch (Alignment) {
  case taRightJustify:
    HitInfo.HitPositions.Include(X < Width - textWidth ? hiOnItemLeft : hiOnItemLabel);
    break;
  case taCenter: {
    // Example: pos 60, Width 200 and text 40 give mid 110: left before 110, label from 110 to 149,
    // right after that.
    const int mid = (pos + Width - textWidth) / 2;
    HitInfo.HitPositions.Include(X < mid               ? hiOnItemLeft
                                 : X < mid + textWidth ? hiOnItemLabel
                                                       : hiOnItemRight);
    break;
  }
  default:
    HitInfo.HitPositions.Include(X < pos + textWidth ? hiOnItemLabel : hiOnItemRight);
  }
}

// This mirrors the left-to-right version: the indent sits at the right edge, and pos moves
// leftwards past the check box and the images.
void TBaseNodeTree::ClassifyHitRightToLeft(THitInfo& HitInfo, int X, int Width, TAlignment Alignment) {
  PVNode node = HitInfo.HitNode;
  const bool isMain = MainColumn() == HitInfo.HitColumn;
  const int edge = Width - (isMain ? static_cast<int>(HitIndentWidth(node)) : 0);
  // The button zone lies to the right of the content edge: one FIndent wide, with the 9 px exact
  // zone next to the edge.
  if (X >= edge) {
    if (Has(toShowButtons) && node->States.Has(vsHasChildren)) {
      if (X <= edge + static_cast<int>(FIndent)) HitInfo.HitPositions.Include(hiOnItemButton);
      if (X <= edge + ButtonWidth) HitInfo.HitPositions.Include(hiOnItemButtonExact);
    }
    return;
  }
  if (!isMain && Has(toReportMode)) return;
  int pos = edge - FMargin;
  if (isMain && ShowsCheckBox(node)) pos -= CheckImageWidth() + 2;
  if (isMain && X > pos) {
    HitInfo.HitPositions = {hiOnItem};
    if (node->CheckType != ctNone) HitInfo.HitPositions.Include(hiOnItemCheckbox);
    return;
  }
  if (FStateImages) {
    const int w = ImageWidth(node, ikState, HitInfo.HitColumn);
    if (w > 0) {
      pos -= w + 2;
      if (X > pos) {
        HitInfo.HitPositions.Include(hiOnStateIcon);
        return;
      }
    }
  }
  if (FImages) {
    const int w = ImageWidth(node, ikNormal, HitInfo.HitColumn);
    if (w > 0) {
      pos -= w + 2;
      if (X > pos) {
        HitInfo.HitPositions.Include(hiOnNormalIcon);
        return;
      }
    }
  }
  const int textWidth = GetNodeContentWidth(node, HitInfo.HitColumn, nullptr);
  if (textWidth > pos) {
    HitInfo.HitPositions.Include(hiOnItemLabel);
    return;
  }
  // The alignment is mirrored, so left-justified text sits at the right, next to the images.
  if (Alignment == taLeftJustify)
    Alignment = taRightJustify;
  else if (Alignment == taRightJustify)
    Alignment = taLeftJustify;
  switch (Alignment) {
  case taRightJustify:
    HitInfo.HitPositions.Include(X < pos - textWidth ? hiOnItemLeft : hiOnItemLabel);
    break;
  case taCenter: {
    // The text is centred in the 0..pos span that is left of the images.
    const int mid = (pos - textWidth) / 2;
    HitInfo.HitPositions.Include(X < mid               ? hiOnItemLeft
                                 : X < mid + textWidth ? hiOnItemLabel
                                                       : hiOnItemRight);
    break;
  }
  default:
    // Text aligned to the reading start runs from 0 to textWidth.
    HitInfo.HitPositions.Include(X > textWidth ? hiOnItemRight : hiOnItemLabel);
  }
}

// This overload takes client coordinates and discards the node's top.
PVNode TBaseNodeTree::GetNodeAt(int X, int Y) {
  int top = 0;
  return GetNodeAt(X, Y, true, top);
}

PVNode TBaseNodeTree::GetNodeAt(int X, int Y, bool Relative, int& NodeTop) {
  // Points above the tree are clamped to 0 before the scroll offset is removed.
  std::int64_t y = std::max(Y, 0);
  if (Relative) y -= FOffsetY;
  const auto target = static_cast<std::uint32_t>(y);
  PVNode node;
  std::uint32_t top = 0;
  // The cache, when in use, supplies a start node and its top, which saves walking from the first
  // visible node.
  if (TreeStates().Has(tsUseCache))
    node = FindCacheEntryAtY(target, top);
  else
    node = GetFirstVisibleNoInit(nullptr, true);
  // Example: rows 18, 18 and 24 high with target 40: the first two end at 36, and 40 < 60 stops
  // the walk at the third row.
  while (node && node != FRoot) {
    const std::uint32_t height = NodeHeight(node);
    if (target < top + height) break;
    top += height;
    node = NextShownNoInit(node);
  }
  // Running past the last shown node yields no node.
  if (node == FRoot) node = nullptr;
  // NodeTop is returned in the caller's frame: client coordinates when Relative is set, tree
  // coordinates otherwise.
  if (node) NodeTop = static_cast<int>(top) + (Relative ? FOffsetY : 0);
  return node;
}

TRect TBaseNodeTree::GetDisplayRect(PVNode Node, TColumnIndex Column, bool TextOnly, bool Unclipped,
                                    bool ApplyCellContentMargin) {
  Assert(Node != nullptr, "Node must not be nil.");
  Assert(Node != FRoot, "Node must not be the hidden root node.");
  const bool isMainOrNone = Column == NoColumn || Column == MainColumn();
  if (!Node->States.Has(vsInitialized)) InitNode(Node);
  TRect result{};
  if (!IsEffectivelyVisible(Node)) return result;
  int indent = 0;
  // Any hidden ancestor or collapsed parent gives an empty rect. Each level below the top adds one
  // FIndent for the main column. With toFixedIndent there is no walk and indent stays 0.
  if (!Has(toFixedIndent)) {
    for (PVNode run = Node; run != FRoot; run = run->Parent) {
      if (!run->States.Has(vsVisible)) return result;
      if (run->Parent != FRoot) {
        if (!run->Parent->States.Has(vsExpanded)) return result;
        if (isMainOrNone) indent += static_cast<int>(FIndent);
      }
    }
  }
  std::uint32_t top = 0;
  PVNode entry = nullptr;
  if (TreeStates().Has(tsUseCache)) entry = FindCacheEntryForNode(Node, top);
  if (entry) {
    for (PVNode run = entry; run && run != Node; run = GetNextVisibleNoInit(run, true))
      top += NodeHeight(run);
  } else {
    top = 0;
    // Without a cache entry, every visible node above is summed, so the cost grows with the number
    // of nodes before this one.
    for (PVNode run = GetPreviousVisibleNoInit(Node, true); run; run = GetPreviousVisibleNoInit(run, true))
      top += NodeHeight(run);
  }
  const int width = static_cast<int>(std::max<std::int64_t>(ClientWidth(), RangeX()));
  TRect r = Rect(0, static_cast<int>(top), width, static_cast<int>(top + NodeHeight(Node)));
  TAlignment alignment = FAlignment;
  bool ltr = FBiDiMode == bdLeftToRight;
  const TNodeTreeColumns& columns = FHeader->Columns();
  if (Column >= 0 && columns.IsValidColumn(Column)) {
    // Column bounds are used as given, and only the vertical offset is applied. The rect ends one
    // pixel before the column's right bound.
    columns.GetColumnBounds(Column, r.Left, r.Right);
    r.Right -= 1;
    OffsetRect(r, 0, FOffsetY);
    alignment = columns[Column]->Alignment();
    ltr = columns[Column]->BiDiMode() == bdLeftToRight;
  } else {
    OffsetRect(r, -EffectiveOffsetX(), FOffsetY);
  }
  // Callers that ask for the whole cell get the row rect here, with no text layout.
  if (!TextOnly) return r;

  // Example: margin 4, indent 18, toShowRoot 18, check box 13+2 and a 16 px image +2 give an
  // offset of 73.
  int offset = FMargin + indent;
  if (isMainOrNone) {
    if (Has(toShowRoot)) offset += static_cast<int>(FIndent);
    if (ShowsCheckBox(Node)) offset += CheckImageWidth() + 2;
  }
  if (FStateImages) {
    const int w = ImageWidth(Node, ikState, Column);
    if (w > 0) offset += w + 2;
  }
  if (FImages) {
    const int w = ImageWidth(Node, ikNormal, Column);
    if (w > 0) offset += w + 2;
  }
  if (ltr) {
    r.Left += offset;
  } else {
    r.Right -= offset;
    if (alignment == taLeftJustify)
      alignment = taRightJustify;
    else if (alignment == taRightJustify)
      alignment = taLeftJustify;
  }
  const int textWidth = GetNodeContentWidth(Node, Column, nullptr);
  const int cellHeight = r.Height();
  if (ApplyCellContentMargin) {
    const TRect cell = r;
    // A cell paint handler in cpmGetContentMargin mode can shrink r, in addition to the margins
    // from DoGetCellContentMargin.
    DoBeforeCellPaint(Canvas(), Node, Column, cpmGetContentMargin, cell, r);
    const TPoint topLeft = DoGetCellContentMargin(Node, Column, ccmtTopLeftOnly, nullptr);
    const TPoint bottomRight = DoGetCellContentMargin(Node, Column, ccmtBottomRightOnly, nullptr);
    r.Left += topLeft.X;
    r.Top += topLeft.Y;
    r.Right -= bottomRight.X;
    r.Bottom -= bottomRight.Y;
  }
  if (Unclipped) {
    // Text that does not fit is aligned to its reading start, so its beginning stays in the rect.
    if (r.Width() < textWidth - 1) alignment = ltr ? taLeftJustify : taRightJustify;
    // Example: a text height of 16 in a 12 px rect gives d 4, and the rect grows 2 px at top and
    // bottom.
    const int h = std::min(Canvas().TextHeight("Tg"), cellHeight);
    const int d = h - r.Height();
    if (d > 0) InflateRect(r, 0, (d + 1) / 2);
    switch (alignment) {
    case taRightJustify:
      r.Left = r.Right - textWidth;
      break;
    case taLeftJustify:
      r.Right = r.Left + textWidth - 1;
      break;
    case taCenter:
      r.Left = (r.Left + r.Right - textWidth) / 2;
      r.Right = r.Left + textWidth;
      break;
    }
    return r;
  }
  // In the clipped case, text at least as wide as the rect keeps the whole rect.
  if (textWidth >= r.Width()) return r;
  switch (alignment) {
  case taRightJustify:
    r.Left = r.Right - textWidth;
    break;
  case taLeftJustify:
    r.Right = r.Left + textWidth;
    break;
  case taCenter:
    r.Left = (r.Left + r.Right - textWidth) / 2;
    r.Right = r.Left + textWidth;
    break;
  }
  return r;
}

int TBaseNodeTree::CompareTreeOrder(PVNode Node1, PVNode Node2, bool ConsiderChildrenAbove) const {
  Assert(Node1 != nullptr && Node2 != nullptr, "Nodes must never be nil.");
  // The result is negative when Node1 comes first in tree order and positive when it comes later.
  if (Node1 == Node2) return 0;
  const bool above = ConsiderChildrenAbove && Has(toChildrenAbove);
  // When HasAsParent links the two nodes, the answer is fixed by that link, and toChildrenAbove
  // reverses it.
  if (HasAsParent(Node1, Node2)) return above ? -1 : 1;
  if (HasAsParent(Node2, Node1)) return above ? 1 : -1;
  // Both nodes climb to the same level, then climb together until they are siblings; their Index
  // difference decides the order.
  std::uint32_t l1 = GetNodeLevel(Node1), l2 = GetNodeLevel(Node2);
  while (l1 > l2) {
    Node1 = Node1->Parent;
    --l1;
  }
  while (l2 > l1) {
    Node2 = Node2->Parent;
    --l2;
  }
  while (Node1->Parent != Node2->Parent) {
    Node1 = Node1->Parent;
    Node2 = Node2->Parent;
  }
  return static_cast<int>(Node1->Index) - static_cast<int>(Node2->Index);
}

TPoint TBaseNodeTree::QueryCellContentMargin(PVNode Node, TColumnIndex Column,
                                             TVTCellContentMarginType CellContentMarginType,
                                             TCanvas* Canvas) {
  // The margin from DoGetCellContentMargin is increased by how far the OnBeforeCellPaint handler
  // shrinks the content. Example: bottom-right with a cell right of 200 and content right of 195
  // adds 5.
  TPoint margin = DoGetCellContentMargin(Node, Column, CellContentMarginType, Canvas);
  if (!OnBeforeCellPaint) return margin;
  const TRect cell = GetDisplayRect(Node, Column, false);
  TRect content = cell;
  // A null Canvas falls back to the tree's own canvas.
  DoBeforeCellPaint(Canvas ? *Canvas : this->Canvas(), Node, Column, cpmGetContentMargin, cell, content);
  switch (CellContentMarginType) {
  case ccmtAllSides:
    margin.X += cell.Width() - content.Width();
    margin.Y += cell.Height() - content.Height();
    break;
  case ccmtTopLeftOnly:
    margin.X += content.Left - cell.Left;
    margin.Y += content.Top - cell.Top;
    break;
  case ccmtBottomRightOnly:
    margin.X += cell.Right - content.Right;
    margin.Y += cell.Bottom - content.Bottom;
    break;
  }
  return margin;
}
