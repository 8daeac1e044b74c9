// The text tree: texts through the events, their painting and measuring, and the per-node cache of
// the main text's width that keeps painting and scrolling from asking for texts to measure them.
#include "tree/StringTree.h"
#include "tree/VTColumns.h"
#include "tree/VTHeader.h"

#include "tree/DrawingUtils.h"

#include <climits>
#include <cstring>

namespace {

// This is the assertion message of every text getter below.
constexpr const char* NilNodeText = "Node must not be nil.";

// Maps an alignment to the DrawText horizontal flag; any value other than right or centre gives
// left.
unsigned AlignmentFlag(TAlignment a) {
  switch (a) {
  case taRightJustify:
    return DT_RIGHT;
  case taCenter:
    return DT_CENTER;
  default:
    return DT_LEFT;
  }
}

// What decides a text's extent; a colour change does not count.
bool SameShape(const TFont& a, const TFont& b) {
  // b is copied with a's colour, so SameAs compares everything else. A handler that only recolours
  // gives true; one that sets bold gives false.
  TFont copy;
  copy = b;
  copy.SetColor(a.Color());
  return a.SameAs(copy);
}

} // namespace

// ---------------------------------------------------------------- options

void TCustomStringTreeOptions::SetStringOptions(TVTStringOptions value) {
  // An equal set does nothing. Only a change of toShowStaticText repaints the owner, and not while
  // the owner is being destroyed.
  if (value == FStringOptions) return;
  const bool staticChanged = value.Has(toShowStaticText) != FStringOptions.Has(toShowStaticText);
  FStringOptions = value;
  if (staticChanged && Owner() && !Owner()->Destroying()) Owner()->Invalidate();
}

void TCustomStringTreeOptions::ReadLegacyStringOptions(const std::vector<std::string>& Names) {
  // This starts from the empty set, not the defaults, so options whose names are absent end up
  // off.
  SetStringOptions({});
  for (const std::string& name : Names) {
    if (name == "soSaveCaptions") SetStringOptions(FStringOptions + TVTStringOptions{toSaveCaptions});
    if (name == "soShowStaticText") SetStringOptions(FStringOptions + TVTStringOptions{toShowStaticText});
  }
}

void TCustomStringTreeOptions::Assign(const TCustomNodeTreeOptions& source) {
  // A source that is not a string-tree options object leaves the string options as they are; the
  // base options are copied after in either case.
  if (auto* other = dynamic_cast<const TCustomStringTreeOptions*>(&source))
    SetStringOptions(other->StringOptions());
  TCustomNodeTreeOptions::Assign(source);
}

// ---------------------------------------------------------------- life cycle

TCustomNodeStringTree::TCustomNodeStringTree(TComponent* AOwner) : TBaseNodeTree(AOwner) {
  FOptions = std::make_unique<TCustomStringTreeOptions>(this);
  // This reserves four bytes of per-node internal data for the cached main-column width. Every
  // cache read and write goes through this offset.
  FInternalDataOffset = ReserveInternalNodeData(sizeof(std::uint32_t));
  FontReceived();
}

TNodeStringTree::TNodeStringTree(TComponent* AOwner) : TCustomNodeStringTree(AOwner) {
  // This replaces the options object the base constructor made with the TStringTreeOptions kind.
  FOptions = std::make_unique<TStringTreeOptions>(this);
}

void TCustomNodeStringTree::CMFontChanged(TMessage& Message) {
  TBaseNodeTree::CMFontChanged(Message);
  FontReceived();
}

void TCustomNodeStringTree::FontReceived() {
  // The font is measured lazily, on the next TextHeight or EllipsisWidth read. Every cached width
  // is cleared at once.
  FFontMeasured = false;
  ResetAllCachedWidths();
}

void TCustomNodeStringTree::MeasureFont() const {
  // The fields are mutable, so this const method can fill them from a canvas that carries the
  // tree's font.
  if (FFontMeasured) return;
  TCanvas measure;
  measure.Font() = Font();
  FTextHeight = measure.TextMetric().tmHeight;
  FEllipsisWidth = measure.TextWidth("...");
  FFontMeasured = true;
}

// ---------------------------------------------------------------- texts

std::string TCustomNodeStringTree::Text(PVNode Node, TColumnIndex Column) {
  Assert(Node != nullptr, NilNodeText);
  auto e = TVSTGetCellTextEventArgs::Create(Node, Column, etNone);
  // The cell text is preset with FDefaultText and the static text starts empty. A handler that
  // leaves the cell text alone therefore yields the default text.
  e.CellText = FDefaultText;
  DoGetText(e);
  return e.CellText;
}

std::string TCustomNodeStringTree::StaticText(PVNode Node, TColumnIndex Column) {
  Assert(Node != nullptr, NilNodeText);
  auto e = TVSTGetCellTextEventArgs::Create(Node, Column, etNone);
  DoGetText(e);
  return e.StaticText;
}

std::string TCustomNodeStringTree::ImageText(PVNode Node, TVTImageKind Kind, TColumnIndex Column) {
  Assert(Node != nullptr, NilNodeText);
  // The node is initialised before the handler sees it.
  if (!Node->States.Has(vsInitialized)) InitNode(Node);
  return DoGetImageText(Node, Kind, Column);
}

void TCustomNodeStringTree::SetText(PVNode Node, TColumnIndex Column, const std::string& Value) {
  // The tree keeps no copy; OnNewText receives the value. The overridden InvalidateNode also
  // clears the node's cached width and measured height.
  DoNewText(Node, Column, Value);
  InvalidateNode(Node);
}

std::string TCustomNodeStringTree::Path(PVNode Node, TColumnIndex Column, char Delimiter) {
  std::string result;
  // A null or root node gives just the delimiter. Texts are prepended while walking up, e.g. root,
  // A, B with '/' gives "A/B/".
  if (!Node || Node == FRoot) return std::string(1, Delimiter);
  for (PVNode n = Node; n != FRoot; n = n->Parent)
    result = Text(n, Column) + Delimiter + result;
  return result;
}

void TCustomNodeStringTree::SetDefaultText(const std::string& value) {
  if (FDefaultText == value) return;
  FDefaultText = value;
  Invalidate();
}

void TCustomNodeStringTree::DoGetText(TVSTGetCellTextEventArgs& E) {
  // The node is initialised before any handler runs. OnGetCellText takes priority; failing that,
  // OnGetText is called twice, for the normal and then the static text. With neither handler set,
  // the preset texts stay.
  if (!E.Node->States.Has(vsInitialized)) InitNode(E.Node);
  if (OnGetCellText) {
    OnGetCellText(this, E);
  } else if (OnGetText) {
    OnGetText(this, E.Node, E.Column, ttNormal, E.CellText);
    OnGetText(this, E.Node, E.Column, ttStatic, E.StaticText);
  }
}

void TCustomNodeStringTree::DoNewText(PVNode Node, TColumnIndex Column, const std::string& Text) {
  if (OnNewText) OnNewText(this, Node, Column, Text);
  // The horizontal scroll bar is updated after the handler, unless an update lock is held.
  if (FUpdateCount == 0) UpdateHorizontalScrollBar(true);
}

void TCustomNodeStringTree::DoPaintText(PVNode Node, TCanvas& Canvas, TColumnIndex Column,
                                        TVSTTextType TextType) {
  if (OnPaintText) OnPaintText(this, Canvas, Node, Column, TextType);
}

std::string TCustomNodeStringTree::DoShortenString(TCanvas& Canvas, PVNode Node, TColumnIndex Column,
                                                   const std::string& S, int Width, int EllipsisWidth) {
  bool done = false;
  std::string result;
  // A handler that sets done supplies the result; otherwise the default shortening runs with the
  // given ellipsis width.
  if (OnShortenString) OnShortenString(this, Canvas, Node, Column, S, Width, result, done);
  if (!done) result = ShortenString(Canvas, S, Width, EllipsisWidth);
  return result;
}

void TCustomNodeStringTree::DoDrawText(TVTPaintInfo& PaintInfo, const std::string& Text, unsigned DrawFormat,
                                       const TRect& CellRect) {
  bool defaultDraw = true;
  // OnDrawText can clear defaultDraw to take over drawing. The rectangle is copied because
  // DrawText takes it by reference.
  if (OnDrawText)
    OnDrawText(this, *PaintInfo.Canvas, PaintInfo.Node, PaintInfo.Column, Text, CellRect, defaultDraw);
  if (!defaultDraw) return;
  TRect r = CellRect;
  PaintInfo.Canvas->DrawText(Text, r, DrawFormat);
}

TSize TCustomNodeStringTree::DoMeasureText(TCanvas& Canvas, PVNode Node, TColumnIndex Column,
                                           const std::string& Text) {
  TSize extent = Canvas.TextExtent(Text);
  // For multiline nodes, DT_CALCRECT wraps the text at its one-line width with unbounded height,
  // and only the resulting width is kept.
  if (Node->States.Has(vsMultiline)) {
    unsigned format = AlignmentFlag(FAlignment) | DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS |
                      DT_EDITCONTROL;
    if (FBiDiMode != bdLeftToRight) format |= DT_RTLREADING;
    TRect r{0, 0, extent.cx, INT_MAX};
    Canvas.DrawText(Text, r, format);
    extent.cx = r.Right - r.Left;
  }
  // The handlers may replace the measured width and height.
  if (OnMeasureTextWidth) OnMeasureTextWidth(this, Canvas, Node, Column, Text, extent.cx);
  if (OnMeasureTextHeight) OnMeasureTextHeight(this, Canvas, Node, Column, Text, extent.cy);
  return extent;
}

// ---------------------------------------------------------------- painting

void TCustomNodeStringTree::PaintNodeContent(TVTPaintInfo& PaintInfo) {
  int flags = ETO_CLIPPED;
  if (PaintInfo.BidiMode != bdLeftToRight) flags |= ETO_RTLREADING;
  // Painting presets no default text: a handler that leaves the text alone paints nothing.
  auto e = TVSTGetCellTextEventArgs::Create(PaintInfo.Node, PaintInfo.Column, etNone);
  DoGetText(e);
  if (!e.CellText.empty()) PaintNormalText(PaintInfo, flags, e.CellText);
  // Static text is drawn only when the text is not centred, the node is not multiline, the option
  // is on and the text is not empty. MeasureStaticTextWidth returns 0 under the same conditions.
  if (FAlignment != taCenter && !PaintInfo.Node->States.Has(vsMultiline) && Has(toShowStaticText) &&
      !e.StaticText.empty())
    PaintStaticText(PaintInfo, flags, e.StaticText);
}

void TCustomNodeStringTree::NextPaintColumn(TVTPaintInfo& PaintInfo, TColumnIndex& NextColumn) {
  const TNodeTreeColumns& columns = FHeader->Columns();
  // Spanning applies only with the option, with columns in use and in left-to-right mode;
  // otherwise the base class picks the next column.
  if (!Has(toAutoSpanColumns) || !FHeader->UseColumns() || PaintInfo.BidiMode != bdLeftToRight) {
    TBaseNodeTree::NextPaintColumn(PaintInfo, NextColumn);
    return;
  }
  NextColumn = columns.GetNextVisibleColumn(PaintInfo.Column);
  // Each following visible left-to-right empty column widens the cell, and the first one that
  // fails this becomes the next column. For example, with widths 100, 80 (empty) and 60 (not
  // empty), the cell grows by 80 and the third column is painted next.
  while (NextColumn >= 0 && columns[NextColumn]->BiDiMode() == bdLeftToRight &&
         DoGetCellIsEmpty(PaintInfo.Node, NextColumn)) {
    PaintInfo.CellRect.Right += columns[NextColumn]->Width();
    NextColumn = columns.GetNextVisibleColumn(NextColumn);
  }
}

void TCustomNodeStringTree::PaintNormalText(TVTPaintInfo& PaintInfo, int, std::string Text) {
  TCanvas& canvas = *PaintInfo.Canvas;
  PVNode node = PaintInfo.Node;
  const TColumnIndex column = PaintInfo.Column;
  const bool explorer = TreeStates().Has(tsUseExplorerTheme);
  // Every cell starts from the tree's font, coloured for the enabled state. The hot node is
  // underlined in the hot colour unless the explorer theme is in use.
  canvas.Font() = Font();
  canvas.Font().SetColor(Enabled() ? FColors->NodeFontColor() : FColors->DisabledColor());
  if (Has(toHotTrack) && node == FCurrentHotNode && !explorer) {
    canvas.Font().SetStyle(canvas.Font().Style() | fsUnderline);
    canvas.Font().SetColor(FColors->HotColor());
  }
  // Selection text colour applies only when selection is drawn and the cell is in the focused
  // column or the row is fully selected. A selected drop target gets it regardless of focus; other
  // selected nodes need PaintsFocused.
  if (!explorer && PaintInfo.PaintOptions.Has(poDrawSelection) &&
      (column == FFocusedColumn || Has(toFullRowSelect))) {
    if (node == FDropTargetNode) {
      if (node->States.Has(vsSelected)) canvas.Font().SetColor(FColors->SelectionTextColor());
    } else if (node->States.Has(vsSelected) && PaintsFocused()) {
      canvas.Font().SetColor(FColors->SelectionTextColor());
    }
  }

  TRect r = PaintInfo.ContentRect;
  canvas.SetTextFlags(0);
  r.Left += FTextMargin;
  r.Right -= FTextMargin;
  const bool disabled = node->States.Has(vsDisabled) || !Enabled();
  unsigned format;
  if (node->States.Has(vsMultiline)) {
    DoPaintText(node, canvas, column, ttNormal);
    // The height is computed after the handler may have changed the font. A shorter text is
    // centred vertically, e.g. a 60-pixel rectangle and h 36 shrink by 12 on each side.
    const int h = ComputeNodeHeight(&canvas, node, column);
    if (disabled) canvas.Font().SetColor(FColors->DisabledColor());
    format =
        AlignmentFlag(PaintInfo.Alignment) | DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL;
    if (PaintInfo.BidiMode != bdLeftToRight) format |= DT_RTLREADING;
    if (h < r.Height()) {
      const int shrink = (r.Height() - h) / 2;
      r.Top += shrink;
      r.Bottom -= shrink;
    }
  } else {
    int ellipsis = EllipsisWidth();
    // The font is snapshotted before the handler. If the handler changes the shape, not just the
    // colour, NodeWidth is measured again in the new font and the ellipsis width passed on is 0.
    TFont before;
    before = canvas.Font();
    DoPaintText(node, canvas, column, ttNormal);
    FFontChanged = !SameShape(before, canvas.Font());
    if (FFontChanged) {
      // The cached width belongs to the tree's font: measure again in the handler's.
      ellipsis = 0;
      PaintInfo.NodeWidth = 2 * FTextMargin + canvas.TextWidth(Text);
    }
    if (disabled) canvas.Font().SetColor(FColors->DisabledColor());
    format = DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
    if (PaintInfo.BidiMode != bdLeftToRight) format |= DT_RTLREADING;
    // Text is shortened only in a real column when its width without margins exceeds the space,
    // e.g. NodeWidth 120 with margin 4 gives 112, which is more than a width of 100.
    if (column >= 0 && PaintInfo.NodeWidth - 2 * FTextMargin > r.Width()) {
      Text = DoShortenString(canvas, node, column, Text, r.Width(), ellipsis);
      // A shortened text is never centred.
      if (PaintInfo.Alignment == taRightJustify) format |= DT_RIGHT;
    } else {
      format |= AlignmentFlag(PaintInfo.Alignment);
    }
  }
  // Text flags were reset to 0 above, so drawing is transparent unless a DoPaintText handler set
  // ETO_OPAQUE.
  canvas.SetBkMode((canvas.TextFlags() & ETO_OPAQUE) ? OPAQUE : TRANSPARENT);
  DoDrawText(PaintInfo, Text, format, r);
}

void TCustomNodeStringTree::PaintStaticText(TVTPaintInfo& PaintInfo, int, const std::string& Text) {
  TCanvas& canvas = *PaintInfo.Canvas;
  PVNode node = PaintInfo.Node;
  canvas.Font() = Font();
  // Selection and drop-target colours apply only with full-row select.
  if (Has(toFullRowSelect)) {
    const bool selected = node->States.Has(vsSelected);
    if (node == FDropTargetNode)
      canvas.Font().SetColor(selected ? FColors->SelectionTextColor() : FColors->NodeFontColor());
    else if (selected)
      canvas.Font().SetColor(PaintsFocused() ? FColors->SelectionTextColor() : FColors->NodeFontColor());
  }
  canvas.SetTextFlags(0);
  DoPaintText(node, canvas, PaintInfo.Column, ttStatic);
  if (node->States.Has(vsDisabled) || !Enabled()) canvas.Font().SetColor(FColors->DisabledColor());
  TRect r = PaintInfo.ContentRect;
  // The static text starts after the normal text's width plus a margin, counted from the right
  // edge for right alignment and from the left otherwise.
  if (PaintInfo.Alignment == taRightJustify)
    r.Right -= PaintInfo.NodeWidth + FTextMargin;
  else
    r.Left += PaintInfo.NodeWidth + FTextMargin;
  canvas.SetBkMode((canvas.TextFlags() & ETO_OPAQUE) ? OPAQUE : TRANSPARENT);
  canvas.DrawText(Text, r, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
}

// ---------------------------------------------------------------- measuring

int TCustomNodeStringTree::MeasureNormalTextWidth(TCanvas& Canvas, PVNode Node, TColumnIndex Column,
                                                  const std::string& Text) {
  // Margins are counted even for empty text, which is not measured. The font is reset and
  // DoPaintText runs so the text is measured in the font it will be painted in.
  int width = 2 * FTextMargin;
  if (!Text.empty()) {
    Canvas.Font() = Font();
    DoPaintText(Node, Canvas, Column, ttNormal);
    width += DoMeasureText(Canvas, Node, Column, Text).cx;
  }
  return width;
}

int TCustomNodeStringTree::MeasureStaticTextWidth(TCanvas& Canvas, PVNode Node, TColumnIndex Column,
                                                  const std::string& Text) {
  if (Text.empty() || FAlignment == taCenter || Node->States.Has(vsMultiline)) return 0;
  DoPaintText(Node, Canvas, Column, ttStatic);
  return DoMeasureText(Canvas, Node, Column, Text).cx + FTextMargin;
}

int TCustomNodeStringTree::GetNodeContentWidth(PVNode Node, TColumnIndex Column, TCanvas* Canvas) {
  TCanvas& canvas = Canvas ? *Canvas : this->Canvas();
  // Only the main column's width is cached; other columns are measured on each call.
  if (Column != MainColumn()) return MeasureNormalTextWidth(canvas, Node, Column, Text(Node, Column));
  auto* cache = static_cast<std::uint32_t*>(InternalData(Node, FInternalDataOffset));
  // The root, or a node without internal data, gives 0.
  if (!cache || Node == FRoot) return 0;
  // Zero means not measured; the stored value includes both margins.
  if (*cache == 0)
    *cache = static_cast<std::uint32_t>(MeasureNormalTextWidth(canvas, Node, Column, Text(Node, Column)));
  return static_cast<int>(*cache);
}

int TCustomNodeStringTree::GetNodeExtraWidth(PVNode Node, TColumnIndex Column, TCanvas* Canvas) {
  // Without toShowStaticText no extra width is reserved.
  if (!Has(toShowStaticText)) return 0;
  return MeasureStaticTextWidth(Canvas ? *Canvas : this->Canvas(), Node, Column, StaticText(Node, Column));
}

std::uint32_t TCustomNodeStringTree::CachedTextWidth(PVNode Node) const {
  if (!Node || Node == FRoot) return 0;
  std::uint32_t width;
  // memcpy reads the four bytes without assuming their alignment.
  std::memcpy(&width, InternalData(Node, FInternalDataOffset), sizeof width);
  return width;
}

int TCustomNodeStringTree::ComputeNodeHeight(TCanvas* Canvas, PVNode Node, TColumnIndex Column,
                                             std::string S) {
  TCanvas& canvas = Canvas ? *Canvas : this->Canvas();
  // An empty S asks for the node's own text instead.
  if (S.empty()) S = Text(Node, Column);
  // Without a header there are no columns of their own: every cell is the whole client width.
  const TBiDiMode bidi = FBiDiMode;
  unsigned format = Node->States.Has(vsMultiline) ? DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL
                                                  : DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE;
  format |= DT_CALCRECT;
  if (bidi != bdLeftToRight) format |= DT_RIGHT | DT_RTLREADING;
  // Width is the client width with zero height; DT_CALCRECT moves the bottom down, and multiline
  // text wraps at that width.
  TRect r{0, 0, ClientWidth(), 0};
  canvas.DrawText(S, r, format);
  return r.Bottom - r.Top;
}

// ---------------------------------------------------------------- cache resets

void TCustomNodeStringTree::ResetCachedWidth(PVNode Node) {
  if (!Node || Node == FRoot) return;
  std::uint32_t zero = 0;
  // Zero marks the width as not measured, so GetNodeContentWidth measures it again.
  std::memcpy(InternalData(Node, FInternalDataOffset), &zero, sizeof zero);
}

void TCustomNodeStringTree::MainColumnSwitched() {
  TBaseNodeTree::MainColumnSwitched();
  // The widths are cleared after the base class has switched the main column.
  ResetAllCachedWidths();
}

void TCustomNodeStringTree::ResetAllCachedWidths() {
  if (!FRoot) return;
  // The walk uses the NoInit iterators, so clearing the cache does not initialise nodes.
  for (PVNode n = GetFirstNoInit(); n; n = GetNextNoInit(n))
    ResetCachedWidth(n);
}

void TCustomNodeStringTree::InvalidateNode(PVNode Node) {
  // Both the cached width and vsHeightMeasured are cleared before the base class invalidates, so
  // width and height are measured again.
  if (Node && Node != FRoot) {
    ResetCachedWidth(Node);
    Node->States.Exclude(vsHeightMeasured);
  }
  TBaseNodeTree::InvalidateNode(Node);
}

void TCustomNodeStringTree::ReinitNode(PVNode Node, bool Recursive) {
  TBaseNodeTree::ReinitNode(Node, Recursive);
  // The width is cleared after the base reinitialises the node, since its text may now differ.
  ResetCachedWidth(Node);
}

void TCustomNodeStringTree::SetChildCount(PVNode Node, std::uint32_t NewChildCount) {
  TBaseNodeTree::SetChildCount(Node, NewChildCount);
  // The width is cleared after the child count changes.
  ResetCachedWidth(Node);
}
