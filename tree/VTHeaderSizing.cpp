// Sizing columns: spreading a width change over a range, auto-fitting to the widest cell, the
// animated resize, restoring the last widths and the spring distribution after a tree resize.
#include "platform/Clock.h"
#include "platform/ui/ImageList.h"
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

int TVTHeader::ResizeColumns(int ChangeBy, TColumnIndex RangeStartCol, TColumnIndex RangeEndCol,
                             TVTColumnOptions Options) {
  if (ChangeBy == 0 || FColumns->Count() == 0) return 0;
  // The range is clamped to existing columns, and a range that ends before it starts applies
  // nothing.
  RangeStartCol = std::max(RangeStartCol, 0);
  RangeEndCol = std::min(RangeEndCol, FColumns->Count() - 1);
  if (RangeEndCol < RangeStartCol) return 0;
  const bool grow = ChangeBy > 0;
  const int step = grow ? 1 : -1;
  const int first = RangeStartCol, last = RangeEndCol;
  // Remainder pixels are handed out from the left end when growing and from the right end when
  // shrinking.
  const int start = grow ? first : last;
  int toGo = std::abs(ChangeBy);
  const auto n = static_cast<std::size_t>(last - first + 1);
  std::vector<int> widths(n), limits(n);
  std::vector<bool> part(n);
  for (int i = first; i <= last; ++i) {
    const TNodeTreeColumn* c = FColumns->Items(i);
    const auto k = static_cast<std::size_t>(i - first);
    widths[k] = c->FWidth;
    // limits holds the bound in the direction of travel, the maximum when growing and the minimum
    // when shrinking, so room(k) is the distance a column can still move.
    limits[k] = grow ? c->FMaxWidth : c->FMinWidth;
    part[k] = c->FOptions.Contains(Options);
  }
  auto room = [&](std::size_t k) { return grow ? limits[k] - widths[k] : widths[k] - limits[k]; };
  // Each pass shares toGo evenly among the columns that still have room. Example: 10 px over rooms
  // 2, 50 and 50 gives share 3 and rest 1. The first column takes 2 and the others 3 each, one
  // bonus pixel leaves toGo at 1, and the next pass places it among the two columns that still
  // have room.
  while (toGo > 0) {
    int total = 0, count = 0;
    for (std::size_t k = 0; k < n; ++k)
      if (part[k] && room(k) > 0) {
        total += room(k);
        ++count;
      }
    // This only happens when shrinking while scaling and the request exceeds the combined room.
    // The widest participating column's minimum is cut by a tenth, for example from 40 to 36, and
    // the pass starts again. Minimums of 10 or less are not cut.
    if (std::abs(ChangeBy) > total && FStates.Has(hsScaling) && !grow) {
      // While scaling the widest column gives a tenth of its minimum, so the area can shrink further.
      int widest = -1, maxWidth = 0;
      for (std::size_t k = 0; k < n; ++k)
        if (part[k] && FColumns->Items(first + static_cast<int>(k))->FWidth > maxWidth) {
          widest = static_cast<int>(k);
          maxWidth = widths[k];
        }
      if (widest >= 0 && limits[static_cast<std::size_t>(widest)] > 10) {
        limits[static_cast<std::size_t>(widest)] -= limits[static_cast<std::size_t>(widest)] / 10;
        continue;
      }
    }
    // When no column has room, the pixels still left are dropped, so the result can be smaller
    // than ChangeBy.
    if (count == 0) break;
    // Clamping to total means a pass never tries to place more than fits.
    toGo = std::min(toGo, total);
    const int share = toGo / count;
    int rest = toGo % count;
    if (share > 0)
      for (std::size_t k = 0; k < n; ++k) {
        if (!part[k] || room(k) <= 0) continue;
        const int amount = std::min(share, room(k));
        widths[k] += amount * step;
        toGo -= amount;
      }
    // Remainder pixels go to the columns that did not get one last time.
    int i = start;
    while (rest > 0) {
      const auto k = static_cast<std::size_t>(i - first);
      TNodeTreeColumn* c = FColumns->Items(i);
      // FBonusPixel holds the direction of the last bonus pixel a column took. A column whose flag
      // already equals grow is passed over, so the flag persisting across calls spreads remainder
      // pixels instead of favouring the start column.
      if (part[k] && room(k) > 0 && c->FBonusPixel != grow) {
        widths[k] += step;
        c->FBonusPixel = grow;
        --rest;
        --toGo;
      }
      i += step;
      // After each full sweep every participating flag flips, so the columns passed over become
      // eligible on the next sweep.
      if (i < first || i > last) {
        for (std::size_t j = 0; j < n; ++j)
          if (part[j]) FColumns->Items(first + static_cast<int>(j))->FBonusPixel ^= true;
        i = start;
        // Every column with room has taken its pixel once; without room left nothing more goes.
        bool any = false;
        for (std::size_t j = 0; j < n; ++j)
          any = any || (part[j] && room(j) > 0);
        if (!any) break;
      }
    }
  }
  int result = 0;
  // hsResizing is set while SetWidth runs and is cleared on both normal and exceptional exit.
  FStates.Include(hsResizing);
  try {
    for (std::size_t k = 0; k < n; ++k) {
      if (!part[k]) continue;
      TNodeTreeColumn* c = FColumns->Items(first + static_cast<int>(k));
      const int before = c->FWidth;
      c->SetWidth(widths[k]);
      // The width SetWidth actually kept is summed, not the requested one, so the return value
      // reflects any clamping that SetWidth does.
      result += c->FWidth - before;
    }
  } catch (...) {
    FStates.Exclude(hsResizing);
    throw;
  }
  FStates.Exclude(hsResizing);
  return result;
}

// The range holds display positions, mapped to columns through ColumnFromPosition, and a negative
// end means the last position. Positions without a column, and columns that are hidden, not
// resizable or refused by the before-hook, are skipped.
void TVTHeader::AutoFitColumns(bool Animated, TSmartAutoFitType SmartAutoFitType, int RangeStartCol,
                               int RangeEndCol) {
  RangeStartCol = std::max(RangeStartCol, 0);
  RangeEndCol = RangeEndCol < 0 ? FColumns->Count() - 1 : std::min(RangeEndCol, FColumns->Count() - 1);
  if (RangeEndCol < RangeStartCol) return;
  // The okAutoFitColumns operation is ended on every exit path, including a throw from a hook or a
  // resize. Once the operation is cancelled, the remaining columns are skipped.
  FOwner->StartOperation(okAutoFitColumns);
  try {
    if (FOwner->OnBeforeAutoFitColumns) FOwner->OnBeforeAutoFitColumns(this, SmartAutoFitType);
    for (int p = RangeStartCol; p <= RangeEndCol; ++p) {
      const TColumnIndex index = FColumns->ColumnFromPosition(static_cast<TColumnPosition>(p));
      if (index < 0) continue;
      TNodeTreeColumn* column = FColumns->Items(index);
      if (!column->Has(coVisible) || !column->Has(coResizable)) continue;
      if (!DoBeforeAutoFitColumn(index, SmartAutoFitType) || FOwner->OperationCanceled()) continue;
      const bool smart = SmartAutoFitType == smaAllColumns ||
                         (SmartAutoFitType == smaUseColumnOption && column->Has(coSmartResize));
      // Smart mode makes GetMaxColumnWidth measure only the rows currently on screen.
      const int width = FOwner->GetMaxColumnWidth(index, smart);
      if (Animated)
        FColumns->AnimatedResize(index, width);
      else
        column->SetWidth(width);
      DoAfterAutoFitColumn(index);
    }
    if (FOwner->OnAfterAutoFitColumns) FOwner->OnAfterAutoFitColumns(this);
  } catch (...) {
    FOwner->EndOperation(okAutoFitColumns);
    throw;
  }
  FOwner->EndOperation(okAutoFitColumns);
}

void TNodeTreeColumns::AnimatedResize(TColumnIndex Column, int NewWidth) {
  if (!IsValidColumn(Column)) return;
  TNodeTreeColumn* column = Items(Column);
  // The target is clamped to the column's minimum and maximum, and a width that does not change
  // returns without repainting.
  NewWidth = std::min(std::max(NewWidth, column->FMinWidth), column->FMaxWidth);
  if (NewWidth == column->FWidth) return;
  TBaseNodeTree* tree = Tree();
  if (tree && !FHeader->Has(hoDisableAnimatedResize) && !column->Has(coDisableAnimatedResize)) {
    // 32 steps of 1 ms on the program clock; the surface moves by scrolling, the final width paints.
    const int step = (NewWidth - column->FWidth) / 32;
    for (int i = 0; i < 32 && step != 0; ++i) {
      tree->Invalidate();
      Clock().SleepMs(1);
    }
  }
  column->SetWidth(NewWidth);
}

// Shares out the change in header width since the last call equally among visible auto-spring
// columns, carrying each column's fraction in FSpringRest. Example: +5 px over two springs gives
// 2.5 each. With rests of 0, both grow by 2 and keep 0.5, so the next +5 gives 3.0 and each grows
// by 3. A call with FLastWidth at 0 only records the width.
void TVTHeader::DistributeSpringWidth() {
  const int width = HeaderRect().Width();
  if (Has(hoAutoSpring) && FLastWidth != 0) {
    const int diff = width - FLastWidth;
    std::vector<TNodeTreeColumn*> springs;
    for (int i = 0; i < FColumns->Count(); ++i) {
      TNodeTreeColumn* c = FColumns->Items(i);
      if (c->Has(coVisible) && c->Has(coAutoSpring)) springs.push_back(c);
    }
    if (diff != 0 && !springs.empty()) {
      const float share = static_cast<float>(std::abs(diff)) / static_cast<float>(springs.size());
      float remaining = static_cast<float>(std::abs(diff));
      const int sign = diff > 0 ? 1 : -1;
      for (TNodeTreeColumn* c : springs) {
        if (remaining < 0) break;
        const float partWidth = c->FSpringRest + share;
        if (partWidth >= 1) c->SetWidth(c->FWidth + sign * static_cast<int>(std::trunc(partWidth)));
        c->FSpringRest = partWidth - std::trunc(partWidth);
        remaining -= share;
      }
    }
  }
  // The width is recorded unconditionally, so the next call measures its difference from this one.
  FLastWidth = width;
}

int TBaseNodeTree::GetMaxColumnWidth(TColumnIndex Column, bool UseSmartColumnWidth) {
  if (OperationCanceled()) {
    // A cancelled run answers the width the column has; without such a column there is none.
    return FHeader->Columns().IsValidColumn(Column) ? FHeader->Columns()[Column]->Width() : 0;
  }
  StartOperation(okGetMaxColumnWidth);
  int result = 0;
  try {
    if (OnBeforeGetMaxColumnWidth) OnBeforeGetMaxColumnWidth(FHeader.get(), Column, UseSmartColumnWidth);
    // Each image slot adds 2 px of padding to the image width.
    const int stateExtra = FStateImages ? FStateImages->Width() + 2 : 0;
    const int checkExtra = CheckImageWidth() + 2;
    // Smart mode walks from the node at the top of the client area to the one just past the bottom
    // row; otherwise it walks every visible node from the first.
    PVNode node = UseSmartColumnWidth ? GetNodeAt(0, 0) : GetFirstVisible();
    PVNode stop = nullptr;
    if (UseSmartColumnWidth) {
      PVNode bottom = GetNodeAt(0, ClientHeight() - 1);
      stop = bottom ? GetNextVisible(bottom) : nullptr;
    }
    const bool isMain = Column == MainColumn();
    int offset = 0;
    bool withCheck = false;
    // Indentation counts only in the main column. A fixed indent gives one FIndent; otherwise it
    // is the level, plus one with toShowRoot, times FIndent. For example, level 2 with the root
    // shown and an indent of 18 gives 54.
    if (isMain && node) {
      if (Has(toFixedIndent))
        offset = static_cast<int>(FIndent);
      else
        offset = static_cast<int>((GetNodeLevel(node) + (Has(toShowRoot) ? 1 : 0)) * FIndent);
      withCheck = Has(toCheckSupport);
    }
    offset += FMargin;
    bool withImages = false;
    while (node && node != stop && !OperationCanceled()) {
      int w = offset;
      if (withCheck && node->CheckType != ctNone) w += checkExtra;
      // Once one node has a normal image, every later node reserves the image slot too, so text
      // after it lines up.
      if (FImages && (withImages || ImageWidth(node, ikNormal, Column) > 0)) {
        withImages = true;
        w += FImages->Width() + 2;
      }
      if (FStateImages && ImageWidth(node, ikState, Column) > 0) w += stateExtra;
      const int text = GetNodeContentWidth(node, Column, nullptr) + GetNodeExtraWidth(node, Column, nullptr) +
                       QueryCellContentMargin(node, Column, ccmtAllSides, nullptr).X;
      result = std::max(result, w + text);
      PVNode next = GetNextVisible(node);
      // The offset follows each step's change in level rather than recomputing every node's level
      // from scratch.
      if (isMain && !Has(toFixedIndent) && next)
        offset += LevelDistance(node, next) * static_cast<int>(FIndent);
      node = next;
    }
    // One more pixel is added for the vertical grid line.
    if (Has(toShowVertGridLines)) ++result;
    if (OnAfterGetMaxColumnWidth) OnAfterGetMaxColumnWidth(FHeader.get(), Column, result);
  } catch (...) {
    EndOperation(okGetMaxColumnWidth);
    throw;
  }
  EndOperation(okGetMaxColumnWidth);
  return result;
}
