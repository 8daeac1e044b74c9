// Painting the tree: row by row into a one-row bitmap, each row's background, selection and focus
// rectangle, then lines, button, check box, images and content; the empty-list message.
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/ImageList.h"
#include "tree/CheckImages.h"
#include "tree/DrawingUtils.h"

#include <algorithm>
#include <cmath>

// Text equal to the current message returns before any repaint. A new text invalidates the whole
// tree, because PaintTree draws the message across the client area whenever there are no root
// nodes.
void TBaseNodeTree::SetEmptyListMessage(const std::string& value) {
  if (FEmptyListMessage == value) return;
  FEmptyListMessage = value;
  InvalidateTree();
}

// Popup mode paints with the focused selection and border colours even without keyboard focus.
// EraseNodeBackground and PaintCellBackground use this to choose between the focused and unfocused
// colour pairs.
bool TBaseNodeTree::PaintsFocused() const {
  return Focused() || Has(toPopupMode);
}

// Repeated calls with the same value do nothing. Resuming invalidates the control, so anything
// skipped by Paint while suspended is drawn again.
void TBaseNodeTree::SuspendRedraw(bool Suspend) {
  if (FRedrawSuspended == Suspend) return;
  FRedrawSuspended = Suspend;
  if (!Suspend) Invalidate();
}

void TBaseNodeTree::Paint() {
  if (FRedrawSuspended) return;
  // Screen painting turns on background, column colours, focus rectangle, selection, drop mark and
  // grid lines. poSelectedOnly and poMainOnly are left out, so PaintTree draws every row and every
  // column.
  const TVTInternalPaintOptions options{poBackground,    poColumnColor,  poDrawFocusRect,
                                        poDrawSelection, poDrawDropMark, poGridLines};
  // The shown header takes the top of the surface; the client area starts below it.
  const int headerHeight = HeaderHeightShown();
  if (headerHeight > 0) {
    const TRect clip = Canvas().ClipRect();
    // The header is drawn only when the clip reaches into the header band. Its x is shifted by
    // -EffectiveOffsetX so the column captions scroll with the cells.
    if (clip.Top < headerHeight && !clip.IsEmpty())
      FHeader->Columns().PaintHeader(Canvas(), TRect{clip.Left, 0, clip.Right, headerHeight},
                                     -EffectiveOffsetX());
    // With the origin at -headerHeight, canvas y 0 falls on the first pixel below the header. The
    // clip rectangle, given in these new coordinates, keeps rows from painting over the header.
    Canvas().SetWindowOrg(TPoint{0, -headerHeight});
    Canvas().IntersectClipRect(TRect{0, 0, WindowClientWidth(), ClientHeight()});
  }
  // The clip is read after the origin change, so it is in client coordinates. Painting stops here
  // when nothing is left to update.
  TRect update = Canvas().ClipRect();
  if (update.IsEmpty()) return;
  const TPoint target{update.Left, update.Top};
  // The update rectangle is turned into tree coordinates, while target keeps the canvas spot where
  // it lands. FOffsetY is zero or negative once scrolled down: for FOffsetY -100 and update.Top 0,
  // tree row y 100 is painted at canvas y 0.
  update.Left += EffectiveOffsetX();
  update.Right += EffectiveOffsetX();
  update.Top -= FOffsetY;
  update.Bottom -= FOffsetY;
  PaintTree(Canvas(), update, target, options);
  if (headerHeight > 0) Canvas().SetWindowOrg(TPoint{0, 0});
}

void TBaseNodeTree::EraseNodeBackground(TVTPaintInfo& PaintInfo, bool UseBackground, const TRect& Area,
                                        TPoint BackgroundOffset) {
  // The handler DoBeforeItemErase may change the colour, the action and the rectangle r. Only
  // eaColor, or eaDefault with no background picture, fills with colour. eaDefault with a picture
  // draws the picture. Any other action erases nothing here, and only DoAfterItemErase runs.
  TColor colour = FColors->BackGroundColor();
  TItemEraseAction action = eaDefault;
  TRect r = Area;
  DoBeforeItemErase(*PaintInfo.Canvas, PaintInfo.Node, r, colour, action);
  TCanvas& c = *PaintInfo.Canvas;
  c.Brush().SetStyle(bsSolid);
  if (action == eaColor || (action == eaDefault && !UseBackground)) {
    // Full-row selection is painted here as one rounded rectangle across the row. With blended
    // selection this branch is skipped, and PaintCellBackground blends each cell instead.
    const bool rowSelection = action == eaDefault && PaintInfo.PaintOptions.Has(poDrawSelection) &&
                              Has(toFullRowSelect) && PaintInfo.Node->States.Has(vsSelected) &&
                              !Has(toUseBlendedSelection);
    if (rowSelection) {
      // With horizontal grid lines the bottom pixel keeps the erase colour and the selection is
      // one pixel shorter, so the grid line drawn later is not covered. For a row 18 high, y 17
      // gets the plain colour and the selection covers y 0 to 16.
      if (Has(toShowHorzGridLines)) {
        c.Brush().SetColor(colour);
        c.FillRect(TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom});
        --r.Bottom;
      }
      const bool focused = PaintsFocused();
      c.Brush().SetColor(focused ? FColors->FocusedSelectionColor() : FColors->UnfocusedSelectionColor());
      c.Pen().SetColor(focused ? FColors->FocusedSelectionBorderColor()
                               : FColors->UnfocusedSelectionBorderColor());
      const int radius = static_cast<int>(FSelectionCurveRadius);
      c.RoundRect(r.Left, r.Top, r.Right, r.Bottom, radius, radius);
    } else {
      c.Brush().SetColor(colour);
      c.FillRect(r);
    }
  } else if (action == eaDefault) {
    // BackgroundOffset places the picture relative to the target canvas, so the pictures of
    // successive rows join without seams.
    if (Has(toStaticBackground))
      PaintStaticBackground(c, r, BackgroundOffset);
    else
      PaintTiledBackground(c, r, BackgroundOffset);
  }
  // The after-erase handler receives r as shrunk for a grid line.
  DoAfterItemErase(c, PaintInfo.Node, r);
}

// The colour over the part R of the row bitmap (tree x; the bitmap starts at WindowOrgX).
void TBaseNodeTree::BlendSelectionFill(TBitmap& Row, int WindowOrgX, TRect R, TColor Colour) {
  // R is in tree x and the bitmap starts at WindowOrgX, so R is shifted and then clamped to the
  // bitmap. For WindowOrgX 100, R 80..300 and a bitmap 150 wide, R becomes -20..200 and then
  // 0..150.
  OffsetRect(R, -WindowOrgX, 0);
  R.Left = std::max(R.Left, 0);
  R.Right = std::min(R.Right, Row.Width());
  if (R.IsEmpty()) return;
  // The colour is blended at the constant factor FSelectionBlendFactor directly into the row
  // bitmap, not drawn through the canvas.
  AlphaBlendRect(nullptr, &Row, R, TPoint{0, 0}, abConstantAndColor, FSelectionBlendFactor,
                 static_cast<int>(ColorToRGB(Colour)));
}

void TBaseNodeTree::PaintCellBackground(TVTPaintInfo& PaintInfo, TBitmap& Row, int WindowOrgX) {
  TCanvas& c = *PaintInfo.Canvas;
  PVNode node = PaintInfo.Node;
  // The column colour is filled only when it differs from the tree background, which the erase
  // step already painted. PaintTree removes poColumnColor for the NoColumn cell and for full-row
  // selected rows.
  if (PaintInfo.PaintOptions.Has(poColumnColor) && PaintInfo.Column >= 0) {
    const TColor colour = FHeader->Columns()[PaintInfo.Column]->Color();
    if (colour != FColors->BackGroundColor()) {
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(colour);
      c.FillRect(PaintInfo.CellRect);
    }
  }
  DoBeforeCellPaint(c, node, PaintInfo.Column, cpmPaint, PaintInfo.CellRect, PaintInfo.ContentRect);
  // Without grid extensions, the selection hugs the content. The inner rectangle is narrowed to
  // NodeWidth by alignment. Centred example: ContentRect 10..110 and NodeWidth 40 give Left
  // (10+110-40)/2 = 40 and Right 80.
  TRect inner = PaintInfo.ContentRect;
  if (!Has(toGridExtensions) && PaintInfo.NodeWidth < inner.Width()) {
    switch (PaintInfo.Alignment) {
    case taLeftJustify:
      inner.Right = inner.Left + PaintInfo.NodeWidth;
      break;
    case taRightJustify:
      inner.Left = inner.Right - PaintInfo.NodeWidth;
      break;
    case taCenter:
      inner.Left = (inner.Left + inner.Right - PaintInfo.NodeWidth) / 2;
      inner.Right = inner.Left + PaintInfo.NodeWidth;
      break;
    }
  }
  // Only the focused column's cell gets selection and focus rectangle. With toFullRowSelect, every
  // cell does.
  const bool cellOfFocus = PaintInfo.Column == FFocusedColumn || Has(toFullRowSelect);
  if (!cellOfFocus) return;
  const bool focused = PaintsFocused();
  // With grid extensions or full-row selection, the selection covers the whole cell. Otherwise it
  // covers only the narrowed content.
  const TRect area = Has(toGridExtensions) || Has(toFullRowSelect) ? PaintInfo.CellRect : inner;
  if (PaintInfo.PaintOptions.Has(poDrawSelection) && !area.IsEmpty()) {
    const int radius = static_cast<int>(FSelectionCurveRadius);
    // Blended selection writes into the row bitmap through BlendSelectionFill. Otherwise a rounded
    // rectangle is drawn with the given brush and pen colours.
    auto fill = [&](TColor brush, TColor pen) {
      if (Has(toUseBlendedSelection)) {
        BlendSelectionFill(Row, WindowOrgX, area, brush);
        return;
      }
      c.Brush().SetStyle(bsSolid);
      c.Brush().SetColor(brush);
      c.Pen().SetColor(pen);
      c.RoundRect(area.Left, area.Top, area.Right, area.Bottom, radius, radius);
    };
    // The drop-target colours take precedence over the selection colours when dropping onto the
    // node, or when the target node is selected.
    if (node == FDropTargetNode && (FLastDropMode == dmOnNode || node->States.Has(vsSelected)))
      fill(FColors->DropTargetColor(), FColors->DropTargetBorderColor());
    else if (node->States.Has(vsSelected))
      fill(focused ? FColors->FocusedSelectionColor() : FColors->UnfocusedSelectionColor(),
           focused ? FColors->FocusedSelectionBorderColor() : FColors->UnfocusedSelectionBorderColor());
  }
  // The font and brush colours are set to fixed white and black before DrawFocusRect. This makes
  // the dotted rectangle independent of colours left by earlier drawing. The focus rectangle spans
  // the cell only with grid extensions.
  if (PaintInfo.PaintOptions.Has(poDrawFocusRect) && focused && node == FFocusedNode) {
    const TRect focusRect = Has(toGridExtensions) ? PaintInfo.CellRect : inner;
    if (!focusRect.IsEmpty()) {
      c.Font().SetColor(clWhite);
      c.Brush().SetColor(clBlack);
      c.DrawFocusRect(focusRect);
    }
  }
}

// This returns the next visible column. PaintTree marks the visible columns between the current
// column and this result as spanned. With this result that range is empty.
void TBaseNodeTree::NextPaintColumn(TVTPaintInfo& PaintInfo, TColumnIndex& NextColumn) {
  NextColumn = FHeader->Columns().GetNextVisibleColumn(PaintInfo.Column);
}

// The content edge moves by Levels*FIndent on the leading side, and the image X positions move the
// same way. Right-to-left trims from the right and moves images left. For Levels 3 and FIndent 18,
// that is 54 pixels.
void TBaseNodeTree::ShiftByIndent(TVTPaintInfo& PaintInfo, int Levels) {
  const int delta = Levels * static_cast<int>(FIndent);
  int shift = delta;
  if (PaintInfo.BidiMode == bdLeftToRight) {
    PaintInfo.ContentRect.Left += delta;
  } else {
    PaintInfo.ContentRect.Right -= delta;
    shift = -delta;
  }
  for (TVTImageSlotKind k : {imgNormal, imgState, imgCheck})
    PaintInfo.ImageInfo[k].X += shift;
}

void TBaseNodeTree::PaintTree(TCanvas& TargetCanvas, const TRect& Window, TPoint Target,
                              TVTInternalPaintOptions PaintOptions) {
  // A nested call while painting returns at once. TLeave clears tsPainting on every later return
  // path, including the early ones.
  if (TreeStates().Has(tsPainting)) return;
  DoStateChange({tsPainting});
  struct TLeave {
    TBaseNodeTree* tree;
    ~TLeave() { tree->DoStateChange({}, {tsPainting}); }
  } leave{this};

  DoBeforePaint(TargetCanvas);
  TVTPaintInfo info;
  const int paintWidth = Window.Right - Window.Left;
  // An empty window returns after DoBeforePaint but without DoAfterPaint.
  if (paintWidth <= 0 || Window.Bottom <= Window.Top) return;
  // One 32-bit bitmap as wide as the window is reused for every row. Its height is reset to each
  // row's height, and each finished row is copied to the target.
  TBitmap row;
  row.SetPixelFormat(pf32bit);
  row.SetSize(paintWidth, 0);
  info.Canvas = &row.Canvas();
  // The band as the mouse draws it; it moves up row by row into each row's coordinates.
  TRect selectionRect = NormalizedRect(FNewSelRect);
  const bool useSelectionRect =
      IsMouseSelecting() && !selectionRect.IsEmpty() && TreeStates().Has(tsLeftButtonDown);
  // Cells without columns run to the wider of the client width and the horizontal range.
  const int maximumRight = std::max<int>(ClientWidth(), static_cast<int>(FRangeX));
  TRect treeRect{0, 0, maximumRight, 0};

  const bool useBackground = Has(toShowBackground) && !FBackground.Empty() && PaintOptions.Has(poBackground);
  const bool showImages = FImages != nullptr;
  const bool showStateImages = FStateImages != nullptr;
  const bool showCheckImages = Has(toCheckSupport) && CheckImageWidth() > 0;
  const bool useColumns = FHeader->UseColumns();
  // Hiding the selection removes poDrawSelection for every row. The per-cell options and
  // EraseNodeBackground then skip selection entirely.
  if (Has(toAlwaysHideSelection) || (!Focused() && Has(toHideSelection)))
    PaintOptions.Exclude(poDrawSelection);
  if (Has(toHideFocusRect)) PaintOptions.Exclude(poDrawFocusRect);

  int nodeTop = 0;
  // GetNodeAt gives the first node at Window.Top and its top in nodeTop. With no node, nodeTop is
  // set to Window.Top and the loop is skipped, so PaintBelowLastNode fills the window.
  PVNode node = GetNodeAt(0, Window.Top, false, nodeTop);
  if (!node) nodeTop = Window.Top;
  if (useSelectionRect) OffsetRect(selectionRect, 0, -nodeTop);
  // The first row may start above the window, so its target y is pulled up by the hidden part. For
  // Window.Top 50 and nodeTop 40, Top is Target.Y - 10, and the first 10 rows of pixels fall
  // outside the clip.
  TRect targetRect{Target.X, Target.Y - (Window.Top - nodeTop), Target.X + paintWidth, 0};
  targetRect.Bottom = targetRect.Top;
  const int maxY = Target.Y + (Window.Bottom - Window.Top);
  TargetCanvas.Font() = Font();
  DrawButtonBitmaps();
  TLineImage lineImage;
  TColumnIndex firstColumn = InvalidColumn;
  // The cells of a row: the whole width without columns, else each visible column, the scrolled
  // ones first so that the fixed ones (which never scroll) lie on top.
  const TNodeTreeColumns& columns = FHeader->Columns();
  // The order is built once per paint: non-fixed columns first, then fixed ones.
  std::vector<TNodeTreeColumn*> order;
  if (useColumns)
    for (bool fixedPass : {false, true})
      for (TNodeTreeColumn* column : columns.GetVisibleColumns())
        if (column->Has(coFixed) == fixedPass) order.push_back(column);
  std::vector<bool> spanned;

  while (node) {
    int selectLevel = ComputeLineImage(node, lineImage);
    // The count of lineImage entries is used as the node's level count for indentation and button
    // placement.
    const int indentSize = static_cast<int>(lineImage.size());
    const int levelTerm = Has(toFixedIndent) ? 0 : (indentSize - 1) * static_cast<int>(FIndent);
    // The button is centred in the last indent step. For FIndent 18, a plus bitmap 9 wide and 3
    // levels: nearbyint(4.5) is 4 under the default rounding to even, plus 1, plus 36, giving 41.
    // With toFixedIndent the result is 5.
    const int buttonX =
        static_cast<int>(std::nearbyint((static_cast<int>(FIndent) - FPlusBM.Width()) / 2.0)) + 1 + levelTerm;
    if (!node->States.Has(vsInitialized)) InitNode(node);
    // Under poSelectedOnly, rows whose selectLevel stays 0 are skipped but still advance the
    // target position.
    if (node->States.Has(vsSelected) && !Has(toChildrenAbove)) ++selectLevel;
    MeasureItemHeight(info.Canvas, node);
    const int nodeHeight = static_cast<int>(node->NodeHeight);
    // The parity of the window's left edge and the row's top is normalised to 0 or 1 even for
    // negative values. For example, ((-3 % 2) + 2) % 2 = 1. This keeps brush patterns aligned from
    // row to row.
    info.BrushOrigin = TPoint{((Window.Left % 2) + 2) % 2, ((nodeTop % 2) + 2) % 2};
    // nodeTop now holds the row's bottom, which is the next row's top.
    nodeTop += nodeHeight;
    targetRect.Bottom = targetRect.Top + nodeHeight;

    if (selectLevel > 0 || !PaintOptions.Has(poSelectedOnly)) {
      if (row.Height() != nodeHeight) row.SetSize(paintWidth, nodeHeight);
      TCanvas& c = row.Canvas();
      // The bitmap origin at Window.Left lets cells use tree x directly, while row y 0 is the
      // row's top.
      c.SetWindowOrg(TPoint{Window.Left, 0});
      c.Font() = Font();
      treeRect.Bottom = nodeHeight;
      int vAlign = 0, buttonY = 0;
      info.Node = node;
      ComputeNodeVAlign(showImages, showStateImages, node, vAlign, buttonY);
      // A true result means the handler painted the item, so erasing and cells are skipped. The
      // after-item call, drop mark, band and copy still happen.
      if (!DoBeforeItemPaint(c, node, treeRect)) {
        info.PaintOptions = PaintOptions;
        EraseNodeBackground(info, useBackground, TRect{Window.Left, 0, Window.Right, nodeHeight},
                            TPoint{Target.X - Window.Left, targetRect.Top});
        // The spanned flags are reset for each row, sized to the column count, or zero if that is
        // negative.
        spanned.assign(static_cast<std::size_t>(std::max(0, columns.Count())), false);
        const std::size_t cellCount = useColumns ? order.size() : 1;
        for (std::size_t i = 0; i < cellCount; ++i) {
          const TColumnIndex column = useColumns ? order[i]->Index() : NoColumn;
          if (column >= 0 && spanned[static_cast<std::size_t>(column)]) continue;
          int left = 0, right = maximumRight;
          if (useColumns) {
            // Fixed columns add the scroll offset, so they keep their screen position while the
            // others scroll.
            left = order[i]->UnscrolledLeft() + (order[i]->Has(coFixed) ? EffectiveOffsetX() : 0);
            right = left + order[i]->Width();
          }
          info.Column = column;
          info.CellRect = TRect{left, 0, right, nodeHeight};
          const bool isMain = column == MainColumn();
          if (PaintOptions.Has(poMainOnly) && !isMain) continue;
          info.Alignment = column >= 0 ? columns[column]->Alignment() : FAlignment;
          info.BidiMode = column >= 0 ? columns[column]->BiDiMode() : FBiDiMode;
          info.PaintOptions = PaintOptions;
          // The cell under the editor gets neither selection nor content.
          const bool editedHere =
              IsEditing() && node == FFocusedNode && (column == FEditColumn || !useColumns);
          if (editedHere) info.PaintOptions.Exclude(poDrawSelection);
          // The column colour is dropped for the NoColumn cell and for full-row selected rows, so
          // the row selection drawn by the erase step stays visible.
          if (column < 0 || (node->States.Has(vsSelected) && Has(toFullRowSelect) &&
                             info.PaintOptions.Has(poDrawSelection)))
            info.PaintOptions.Exclude(poColumnColor);
          if (useColumns) {
            // Empty neighbours may join the cell: they are not painted on their own.
            TColumnIndex next = InvalidColumn;
            NextPaintColumn(info, next);
            for (TColumnIndex k = columns.GetNextVisibleColumn(column); k >= 0 && k != next;
                 k = columns.GetNextVisibleColumn(k))
              spanned[static_cast<std::size_t>(k)] = true;
          }
          // Cells wholly outside the window are skipped only after the spanned marks are set.
          if (info.CellRect.Right <= Window.Left || info.CellRect.Left >= Window.Right) continue;
          // The first column actually drawn is remembered. PaintBelowLastNode starts its colour
          // stripes there.
          if (firstColumn == InvalidColumn) firstColumn = column;
          // Saving and restoring the device context keeps each cell's clip from limiting the next
          // cell.
          const int saved = c.SaveDC();
          if (useColumns) c.IntersectClipRect(info.CellRect);
          info.NodeWidth = GetNodeContentWidth(node, column, &c);
          info.ContentRect = info.CellRect;
          if (info.BidiMode == bdLeftToRight)
            info.ContentRect.Left += FMargin;
          else
            info.ContentRect.Right -= FMargin;
          for (auto& slot : info.ImageInfo)
            slot = TVTImageSlot{};
          // Only the main column shows check boxes. The check, state and normal images are placed
          // in that order within ContentRect.
          if (isMain && showCheckImages && node->CheckType != ctNone) {
            TVTImageSlot& slot = info.ImageInfo[imgCheck];
            slot.Index = CheckImageIndex(node, ctNone, csUncheckedNormal, true);
            slot.ImageList = CheckImages();
            const int size = CheckImageWidth();
            PlaceImage(size, size, vAlign, info.ContentRect, slot);
          }
          QueryImage(info, ikState, imgState, FStateImages);
          if (info.ImageInfo[imgState].Index >= 0)
            PlaceImage(info.ImageInfo[imgState].ImageList->Width(),
                       info.ImageInfo[imgState].ImageList->Height(), vAlign, info.ContentRect,
                       info.ImageInfo[imgState]);
          QueryImage(info, node->States.Has(vsSelected) ? ikSelected : ikNormal, imgNormal, FImages);
          if (info.ImageInfo[imgNormal].Index >= 0)
            PlaceImage(info.ImageInfo[imgNormal].ImageList->Width(),
                       info.ImageInfo[imgNormal].ImageList->Height(), vAlign, info.ContentRect,
                       info.ImageInfo[imgNormal]);
          // Only the main column shows the structure: indentation, lines and buttons.
          const int levels = isMain ? (Has(toFixedIndent) ? 1 : indentSize) : 0;
          if (isMain) ShiftByIndent(info, levels);
          if (PaintOptions.Has(poGridLines) && Has(toShowHorzGridLines)) {
            c.Font().SetColor(FColors->GridLineColor());
            // The grid line takes the cell's bottom pixel, and cell and content shrink by one. In
            // band mode the line starts after the indentation.
            int from = info.CellRect.Left, to = info.CellRect.Right - 1;
            if (isMain && FLineMode == lmBands) {
              if (info.BidiMode == bdLeftToRight)
                from += levels * static_cast<int>(FIndent);
              else
                to -= levels * static_cast<int>(FIndent);
            }
            PaintHorzDottedLine(info, from, to, info.CellRect.Bottom - 1);
            --info.CellRect.Bottom;
            --info.ContentRect.Bottom;
          }
          // No vertical line is drawn for the last column under auto-resize, for a non-fixed
          // column reaching maximumRight, or in right-to-left mode for an empty cell.
          if (column >= 0 && PaintOptions.Has(poGridLines) && Has(toShowVertGridLines) &&
              !(FHeader->Has(hoAutoResize) && columns.GetLastVisibleColumn() == column) &&
              !(info.CellRect.Right >= maximumRight && !columns[column]->Has(coFixed)) &&
              !(info.BidiMode != bdLeftToRight && DoGetCellIsEmpty(node, column))) {
            c.Font().SetColor(FColors->GridLineColor());
            // This tells the line painter whether it lies over an opaque full-row selection.
            const bool selectedBack = info.PaintOptions.Has(poDrawSelection) && Has(toFullRowSelect) &&
                                      node->States.Has(vsSelected) && !Has(toUseBlendedSelection) &&
                                      !TreeStates().Has(tsUseExplorerTheme);
            PaintVertDottedLine(info, info.CellRect.Top, info.CellRect.Bottom - 1, info.CellRect.Right - 1,
                                selectedBack);
            --info.CellRect.Right;
            --info.ContentRect.Right;
          }
          // The cell background comes after the grid lines, which already shrank the rectangles,
          // so the selection stays off the line pixels.
          PaintCellBackground(info, row, Window.Left);
          if (isMain && Has(toShowTreeLines) &&
              !(Has(toHideTreeLinesIfThemed) && TreeStates().Has(tsUseThemes)))
            PaintNodeLines(info, vAlign, indentSize, lineImage);
          if (isMain && Has(toShowButtons) && node->States.Has(vsHasChildren) &&
              !(node->States.Has(vsAllChildrenHidden) && Has(toAutoHideButtons)))
            PaintExpandButton(c, node, info.CellRect, buttonX, buttonY);
          // Painting order: check box, state image, normal image, content, then the after-cell
          // handler.
          if (info.ImageInfo[imgCheck].Index > -1)
            PaintCheckBox(c, info.ImageInfo[imgCheck], node->States.Has(vsSelected));
          if (info.ImageInfo[imgState].Index > -1) PaintNodeImage(info, imgState, false);
          if (info.ImageInfo[imgNormal].Index > -1) PaintNodeImage(info, imgNormal, true);
          if (!editedHere) PaintNodeContent(info);
          DoAfterCellPaint(c, node, column, info.CellRect);
          c.RestoreDC(saved);
        }
      }
      // The drop mark and band are drawn over all cells, before the row is copied out.
      DoAfterItemPaint(c, node, treeRect);
      if (node == FDropTargetNode && Has(toShowDropmark) && PaintOptions.Has(poDrawDropMark))
        PaintDropIndicator(c, node, treeRect);
      if (useSelectionRect)
        PaintRubberBand(row, Window.Left, TRect{0, 0, paintWidth, nodeHeight}, selectionRect);
      // The origin is reset before the row is copied to the target.
      c.SetWindowOrg(TPoint{0, 0});
      TargetCanvas.Draw(targetRect.Left, targetRect.Top, row);
    }
    // The target and the band advance even for skipped rows. The loop stops once the next row
    // would start at or below maxY.
    targetRect.Top += nodeHeight;
    if (useSelectionRect) OffsetRect(selectionRect, 0, -nodeHeight);
    if (targetRect.Top >= maxY) break;
    node = GetNextVisible(node, true);
  }

  // AreaTreeTop is the tree y where the remaining area starts: Window.Top plus the height already
  // painted.
  if (targetRect.Top < maxY)
    PaintBelowLastNode(TargetCanvas, Window, TPoint{Target.X, targetRect.Top}, maxY,
                       Window.Top + (targetRect.Top - Target.Y), useBackground, useSelectionRect, firstColumn,
                       PaintOptions);

  // The message appears only with no root nodes. It is drawn in grey, word-wrapped and inset by 2
  // pixels, over whatever was painted, with a clear brush.
  if (RootNodeCount() == 0 && !FEmptyListMessage.empty()) {
    TargetCanvas.Font() = Font();
    TargetCanvas.Font().SetColor(clGrayText);
    TargetCanvas.Brush().SetStyle(bsClear);
    TRect r{FOffsetX + 2, 2, FOffsetX + WindowClientWidth(), WindowClientHeight() - 2};
    TargetCanvas.DrawText(FEmptyListMessage, r, DT_LEFT | DT_NOCLIP | DT_WORDBREAK);
  }
  DoAfterPaint(TargetCanvas);
}

void TBaseNodeTree::PaintBelowLastNode(TCanvas& TargetCanvas, const TRect& Window, TPoint Target, int MaxY,
                                       int AreaTreeTop, bool UseBackground, bool UseSelectionRect,
                                       TColumnIndex FirstColumn, TVTInternalPaintOptions PaintOptions) {
  const int paintWidth = Window.Right - Window.Left;
  TBitmap area;
  area.SetPixelFormat(pf32bit);
  area.SetSize(paintWidth, MaxY - Target.Y);
  TCanvas& c = area.Canvas();
  const TRect r{0, 0, paintWidth, MaxY - Target.Y};
  // A true result from DoPaintBackground means the handler painted the area, so only the band is
  // added.
  if (!DoPaintBackground(c, r)) {
    c.Brush().SetStyle(bsSolid);
    if (UseBackground) {
      if (Has(toStaticBackground))
        PaintStaticBackground(c, r, Target);
      else
        PaintTiledBackground(c, r, Target);
    } else if (FHeader->UseColumns()) {
      // Each column's colour runs on below the last node, cut at the columns' edges (area x is
      // tree x less Window.Left).
      const TNodeTreeColumns& columns = FHeader->Columns();
      // This gives the column's right edge in area x. Fixed columns add the scroll offset as in
      // PaintTree.
      auto rightOf = [&](TColumnIndex k) {
        const TNodeTreeColumn& col = *columns[k];
        return col.UnscrolledLeft() + (col.Has(coFixed) ? EffectiveOffsetX() : 0) + col.Width() - Window.Left;
      };
      // Without a painted first column, the first visible column whose right edge lies past the
      // area's left is used.
      TColumnIndex column = FirstColumn;
      if (column < 0) {
        column = columns.GetFirstVisibleColumn();
        while (column >= 0 && rightOf(column) <= 0)
          column = columns.GetNextVisibleColumn(column);
      }
      const bool fullGrid =
          PaintOptions.Has(poGridLines) && Has(toFullVertGridLines) && Has(toShowVertGridLines);
      int x = 0;
      // Stripes run left to right. A column ending at or before x, such as one covered by an
      // earlier stripe, is skipped. Each stripe ends at the column's edge or at the area's right
      // side.
      for (; column >= 0 && x < r.Right; column = columns.GetNextVisibleColumn(column)) {
        const int stripeRight = rightOf(column);
        if (stripeRight <= x) continue;
        c.Brush().SetColor(columns[column]->Color());
        c.FillRect(TRect{x, r.Top, std::min(stripeRight, r.Right), r.Bottom});
        if (fullGrid && !(FHeader->Has(hoAutoResize) && columns.GetLastVisibleColumn() == column)) {
          TVTPaintInfo info;
          info.Canvas = &c;
          c.Font().SetColor(FColors->GridLineColor());
          PaintVertDottedLine(info, r.Top, r.Bottom - 1, stripeRight - 1, false);
        }
        x = stripeRight;
      }
      // Past the last column the tree background is used. It starts one pixel further right when
      // full grid lines are on without auto-resize.
      if (x < r.Right) {
        c.Brush().SetColor(FColors->BackGroundColor());
        c.FillRect(TRect{x + (fullGrid && !FHeader->Has(hoAutoResize) ? 1 : 0), r.Top, r.Right, r.Bottom});
      }
    } else {
      c.Brush().SetColor(FColors->BackGroundColor());
      c.FillRect(r);
    }
  }
  if (UseSelectionRect) {
    TRect band = NormalizedRect(FNewSelRect);
    // The band is moved from tree y into area y by subtracting AreaTreeTop.
    OffsetRect(band, 0, -AreaTreeTop);
    PaintRubberBand(area, Window.Left, r, band);
  }
  TargetCanvas.Draw(Target.X, Target.Y, area);
}
