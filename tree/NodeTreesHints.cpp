// Hints: the tree's answer to the hint request in its four modes, and the placing of the hint.
#include "platform/ui/Application.h"
#include "tree/NodeTrees.h"
#include "tree/TreeHintWindow.h"
#include "tree/VTHeader.h"

#include <algorithm>

// The base tree has no node texts: its hint is the control's own.
std::string TBaseNodeTree::GetNodeHintText(PVNode, TColumnIndex, TVTTooltipLineBreakStyle& LineBreakStyle) {
  // The base tree ignores the node and column; the style is set to hlbDefault so the caller always
  // gets a defined value.
  LineBreakStyle = hlbDefault;
  return Hint();
}

// In the base tree the tooltip text is the same as the hint text, so both hint modes show the
// control's Hint().
std::string TBaseNodeTree::GetNodeTooltipText(PVNode, TColumnIndex,
                                              TVTTooltipLineBreakStyle& LineBreakStyle) {
  LineBreakStyle = hlbDefault;
  return Hint();
}

// Starts from the tree's default kind, and an OnGetHintKind handler may change it through the
// reference.
TVTHintKind TBaseNodeTree::DoGetHintKind(PVNode Node, TColumnIndex Column) {
  TVTHintKind kind = GetDefaultHintKind();
  if (OnGetHintKind) OnGetHintKind(this, Node, Column, kind);
  return kind;
}

// Without a handler R stays as passed. CMHintShow passes an empty rect, so an owner-drawn hint
// without a size handler is not shown.
void TBaseNodeTree::DoGetHintSize(PVNode Node, TColumnIndex Column, TRect& R) {
  if (OnGetHintSize) OnGetHintSize(this, Node, Column, R);
}

void TBaseNodeTree::DoDrawHint(TCanvas& HintCanvas, PVNode Node, const TRect& R, TColumnIndex Column) {
  if (OnDrawHint) OnDrawHint(this, HintCanvas, Node, R, Column);
}

// A Result of 0 lets the platform show the hint and 1 suppresses it. Result starts at 1, so a null
// info pointer leaves the hint suppressed.
void TBaseNodeTree::CMHintShow(TMessage& Message) {
  auto* info = reinterpret_cast<THintInfo*>(Message.LParam);
  Message.Result = 1;
  if (!info) return;
  // The platform's point counts from the window's top; the client area lies below a shown header.
  const int shown = HeaderHeightShown();
  if (shown > 0 && info->CursorPos.Y < shown) {
    if (ShowHeaderHint(*info)) Message.Result = 0;
    return;
  }
  // Converts to client coordinates: with a 20 px header shown, CursorPos.Y 35 becomes 15.
  const TPoint cursor{info->CursorPos.X, info->CursorPos.Y - shown};
  // The hint for this area was produced already; it comes again only after the mouse left it.
  if (!FLastHintRect.IsEmpty() && FLastHintRect.Contains(cursor)) return;
  THitInfo hit;
  GetHitTestInfoAt(cursor.X, cursor.Y, true, hit);
  // While editing, the focused node gets no hint, because the editor sits over it.
  const bool mayShow = !IsEditing() || hit.HitNode != FFocusedNode;
  const TNodeTreeStates s = TreeStates();
  bool show = false;
  std::string text;
  TRect cursorRect = ClientRect();
  if (!MouseCapture() && EffectiveShowHint() && !IsMouseSelecting() && !s.Has(tsScrolling) && mayShow &&
      !s.Has(tsOLEDragging)) {
    // Result is set to 0 in advance and set back to 1 at the end of this block if nothing is to be
    // shown.
    Message.Result = 0;
    // Resetting FHintData stops a node, rect or text from an earlier hint from carrying over. The
    // hint window reaches everything through Tree.
    FHintData = TVTHintData{};
    FHintData.Tree = this;
    if (FHintMode == hmDefault) {
      text = GetShortHint(Hint());
      show = !text.empty();
    } else if (hit.HitNode && hit.HitColumn >= NoColumn) {
      PVNode node = hit.HitNode;
      const TColumnIndex column = hit.HitColumn;
      const TVTHintKind kind = DoGetHintKind(node, column);
      // Only an owner-draw size handler can make HintRect non-empty. CalcHintRect and PaintHint
      // later use a non-empty HintRect as the sign that the hint is owner-drawn.
      FHintData.HintRect = Rect(0, 0, 0, 0);
      if (kind == vhkOwnerDraw) DoGetHintSize(node, column, FHintData.HintRect);
      const bool ownerDrawn = kind == vhkOwnerDraw && !FHintData.HintRect.IsEmpty();
      // The cell's edges; with toAutoSpanColumns the empty cells that follow belong to it.
      int left = 0, right = ClientWidth();
      // Span example: column 1 spans 100..200 and the next visible column is 80 wide with an empty
      // cell, so right becomes 280.
      if (column >= 0 && FHeader->UseColumns()) {
        const TNodeTreeColumns& columns = FHeader->Columns();
        columns.GetColumnBounds(column, left, right);
        if (Has(toAutoSpanColumns))
          for (TColumnIndex next = columns.GetNextVisibleColumn(column);
               next >= 0 && DoGetCellIsEmpty(node, next); next = columns.GetNextVisibleColumn(next))
            right += columns[next]->Width();
      }
      TVTTooltipLineBreakStyle lineBreak = hlbDefault;
      if (kind == vhkOwnerDraw && !ownerDrawn) {
        show = false;
      } else if (FHintMode == hmTooltip) {
        // A single-line node gets a tooltip only when the cursor is over its text and that text is
        // cut off by the cell or the client area.
        if (!MultiLine(node)) {
          const TRect r = GetDisplayRect(node, column, true, true, true);
          const bool inside = r.Contains(cursor) && cursor.X >= left && cursor.X < right;
          const TPoint margin = QueryCellContentMargin(node, column, ccmtBottomRightOnly, nullptr);
          // Example: the text ends at 190, the bottom-right margin is 4 and the cell's right edge
          // is 180, so 194 > 179 and the text counts as cut.
          const bool cut = r.Right + margin.X > std::min(right - 1, ClientWidth()) ||
                           r.Left < std::max(left, 0) || r.Bottom + margin.Y > ClientHeight() || r.Top < 0;
          show = inside && cut;
          cursorRect = r;
        } else {
          // A multi-line node gets a tooltip whenever the mouse is over its label.
          show = hit.HitPositions.Has(hiOnItemLabel);
          cursorRect = GetDisplayRect(node, column, true);
        }
        if (show) {
          if (!ownerDrawn) text = GetNodeTooltipText(node, column, lineBreak);
          // The tooltip is put at the text's top-left in screen coordinates, so it lies over the
          // cut text.
          info->HintPos = ClientToScreen({cursorRect.Left, cursorRect.Top});
        }
      } else {
        // In hint mode the whole (spanned) cell becomes the cursor rect, so moving inside the cell
        // does not query the hint again.
        cursorRect = GetDisplayRect(node, column, false);
        cursorRect.Left = left;
        cursorRect.Right = right;
        if (!ownerDrawn) text = GetNodeHintText(node, column, lineBreak);
        show = true;
        const TPoint bottom = ClientToScreen({0, cursorRect.Bottom});
        // The hint goes 2 px below the node's row, or lower if the platform already placed it
        // lower.
        info->HintPos.Y = std::max(info->HintPos.Y, bottom.Y) + 2;
      }
      FHintData.Node = node;
      FHintData.Column = column;
      FHintData.HintText = text;
      FHintData.LineBreakStyle = lineBreak;
      // An owner-drawn hint needs no text: the application draws it.
      show = show && (ownerDrawn || !text.empty());
    } else if (FHintMode == hmHintAndDefault) {
      text = GetShortHint(Hint());
      show = !text.empty();
    }
    if (!show) Message.Result = 1;
  }
  // When the hint is suppressed, FLastHintRect is cleared so the next request over the same area
  // is judged afresh.
  if (Message.Result != 0) {
    FLastHintRect = Rect(0, 0, 0, 0);
    DoStateChange({}, {tsHint});
    info->HintStr.clear();
    return;
  }
  FLastHintRect = cursorRect;
  // FLastHintRect stays in client coordinates, while CursorRect goes back to window coordinates by
  // adding the header height again.
  info->CursorRect =
      TRect{cursorRect.Left, cursorRect.Top + shown, cursorRect.Right, cursorRect.Bottom + shown};
  // The window draws an owner-drawn hint itself; the platform needs a text to show a hint at all.
  info->HintStr = text.empty() && !FHintData.HintRect.IsEmpty() ? " " : text;
  // DefaultHint is set only for hints not tied to a node. CalcHintRect uses it when it is
  // non-empty and otherwise asks the tree again for the node's text.
  if (!FHintData.Node) FHintData.DefaultHint = text;
  FHintData.HintText = text;
  info->HintWindowClass = [] { return new TNodeTreeHintWindow(nullptr); };
  // The platform gets a pointer to the tree's own member, and CalcHintRect copies the data from
  // it.
  info->HintData = &FHintData;
  DoStateChange({tsHint});
}

// ---------------------------------------------------------------- the hint window

bool HintWindowDestroyed = true;

// The global flag follows the window's lifetime, so a pending animation callback can tell that the
// window is gone.
TNodeTreeHintWindow::TNodeTreeHintWindow(TComponent* AOwner) : THintWindow(AOwner) {
  HintWindowDestroyed = false;
}

TNodeTreeHintWindow::~TNodeTreeHintWindow() {
  HintWindowDestroyed = true;
}

// The rect is moved, never resized. Bottom and right are fixed first, so a rect larger than the
// desktop ends up aligned at the top-left. Example: a desktop 1000 wide and R from 950 to 1100
// shifts left by 100, to 850..1000.
TRect TNodeTreeHintWindow::KeepInDesktop(TRect R, const TRect& Desktop) {
  if (R.Bottom > Desktop.Bottom) OffsetRect(R, 0, Desktop.Bottom - R.Bottom);
  if (R.Right > Desktop.Right) OffsetRect(R, Desktop.Right - R.Right, 0);
  if (R.Top < Desktop.Top) OffsetRect(R, 0, Desktop.Top - R.Top);
  if (R.Left < Desktop.Left) OffsetRect(R, Desktop.Left - R.Left, 0);
  return R;
}

// The text argument is ignored, because the text is fetched again from the tree through the hint
// data.
TRect TNodeTreeHintWindow::CalcHintRect(int MaxWidth, const std::string&, const void* AData) {
  return CalcHintRect(MaxWidth, static_cast<const TVTHintData*>(AData));
}

TRect TNodeTreeHintWindow::CalcHintRect(int MaxWidth, const TVTHintData* Data) {
  if (!Data || !Data->Tree) return Rect(0, 0, 0, 0);
  // The window keeps its own copy, so ActivateHint and PaintHint do not depend on the tree's
  // FHintData changing later.
  FHintData = *Data;
  TBaseNodeTree* tree = FHintData.Tree;
  if (FHintData.Node && !FHintData.HintRect.IsEmpty()) return FHintData.HintRect;
  TCanvas& canvas = tree->Canvas();
  FTextHeight = canvas.TextHeight("Tj");
  FHintData.LineBreakStyle = hlbDefault;
  // The style is reset before the call, so the node text getter's answer is what PaintHint later
  // sees.
  if (FHintData.DefaultHint.empty() && FHintData.Node) {
    FHintData.HintText =
        tree->HintMode() == hmTooltip
            ? tree->GetNodeTooltipText(FHintData.Node, FHintData.Column, FHintData.LineBreakStyle)
            : tree->GetNodeHintText(FHintData.Node, FHintData.Column, FHintData.LineBreakStyle);
  } else {
    FHintData.HintText = FHintData.DefaultHint;
  }
  if (FHintData.HintText.empty()) return Rect(0, 0, 0, 0);
  // A plain hint is one line wide, capped at MaxWidth. Example: text 120 wide, FTextHeight 16 and
  // TextMargin 4 give 0,0,140,22.
  if (!FHintData.Node || tree->HintMode() != hmTooltip) {
    TRect r = Rect(0, 0, std::min(MaxWidth, canvas.TextWidth(FHintData.HintText)), FTextHeight);
    r.Bottom += 6;
    r.Right += tree->TextMargin() + FTextHeight;
    return r;
  }
  // A node tooltip takes the size of the node's text rect, grown by one pixel on each side and
  // moved to the origin. Example: 40,10,140,28 becomes 0,0,102,20.
  TRect r = tree->LastHintRect();
  if (tree->Has(toShowHorzGridLines)) --r.Bottom;
  InflateRect(r, 1, 1);
  OffsetRect(r, -1 - r.Left, -1 - r.Top);
  return r;
}

void TNodeTreeHintWindow::ActivateHint(const TRect& Rect_, const std::string& AHint) {
  TBaseNodeTree* tree = FHintData.Tree;
  // If the mouse has already left the area by the time the hint activates, the hint is cancelled
  // instead.
  if (Rect_.IsEmpty() || !tree || !tree->LastHintRect().Contains(tree->MouseClientPos())) {
    Application->CancelHint();
    return;
  }
  const bool nested = tree->TreeStates().Has(tsInAnimation);
  const TRect r = KeepInDesktop(Rect_, Desktop());
  FAnimation = tree->EffectiveHintAnimation();
  // An FStep of 0 paints the hint fully, with no slide offset and no fade, until the first
  // animation step arrives.
  FStep = 0;
  THintWindow::ActivateHint(r, AHint);
  // A fade runs the step from 0 to 255 over twice the animation time. A slide runs it over the
  // hint's height in pixels.
  if (FAnimation == hatFade)
    tree->Animate(255, 2 * tree->AnimationDuration(),
                  [this](int s, int z) { return HintAnimationStep(s, z); });
  else if (FAnimation == hatSlide)
    tree->Animate(static_cast<std::uint32_t>(r.Height()), tree->AnimationDuration(),
                  [this](int s, int z) { return HintAnimationStep(s, z); });
  (void)nested;
}

bool TNodeTreeHintWindow::HintAnimationStep(int Step, int StepSize) {
  TBaseNodeTree* tree = FHintData.Tree;
  // Returning false ends the animation: the window is destroyed or hidden, the tree is gone, or
  // tsCancelHintAnimation is set.
  if (HintWindowDestroyed || !Visible() || !tree || tree->TreeStates().Has(tsCancelHintAnimation))
    return false;
  // A step size below 1 marks the last frame, and FStep 0 paints the hint in full.
  FStep = StepSize < 1 ? 0 : Step;
  RepaintHint();
  return true;
}

void TNodeTreeHintWindow::PaintHint(TCanvas& Canvas) {
  const TRect r = ClientRect();
  TBaseNodeTree* tree = FHintData.Tree;
  if (tree && FHintData.Node && !FHintData.HintRect.IsEmpty() &&
      tree->DoGetHintKind(FHintData.Node, FHintData.Column) == vhkOwnerDraw) {
    tree->DoDrawHint(Canvas, FHintData.Node, r, FHintData.Column);
    return;
  }
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(clInfoBk);
  Canvas.Pen().SetColor(clBlack);
  Canvas.Rectangle(r);
  int top = 2;
  if (tree && tree->HintMode() == hmTooltip && FHintData.Node) {
    TRect cell;
    std::string text;
    tree->GetTextInfo(FHintData.Node, FHintData.Column, Canvas.Font(), cell, text);
    // Node tooltips centre the text vertically, except a forced multi-line text, which starts 1 px
    // from the top.
    top = FHintData.LineBreakStyle == hlbForceMultiLine ? 1 : (r.Height() - Canvas.TextHeight("Tj")) / 2;
  }
  // A slide shows the hint's lower rows first; a fade raises the text from the background.
  if (FAnimation == hatSlide && FStep > 0) top -= r.Height() - FStep;
  TColor text = clInfoText;
  if (FAnimation == hatFade && FStep > 0) {
    // The 0..255 step is scaled to 0..256 so that mix reaches the full text colour; FStep 128
    // gives alpha 128, halfway between the two colours.
    const int alpha = FStep * 256 / 255;
    const TColor from = ColorToRGB(clInfoBk), to = ColorToRGB(clInfoText);
    auto mix = [alpha](int a, int b) { return (a * (256 - alpha) + b * alpha) >> 8; };
    text = RGB(mix(GetRValue(from), GetRValue(to)), mix(GetGValue(from), GetGValue(to)),
               mix(GetBValue(from), GetBValue(to)));
  }
  Canvas.Font().SetColor(text);
  Canvas.Brush().SetStyle(bsClear);
  // The text starts 4 px in from the left: one pixel of frame plus 3 of padding.
  Canvas.TextOut(r.Left + 1 + 3, r.Top + top, FHintData.HintText);
}
