// The string tree's part in hints, incremental search and in-place editing, and its standard
// editor: the edit link and the edit box.
#include "platform/ui/Application.h"
#include "tree/StringEditLink.h"
#include "tree/VTColumns.h"
#include "tree/VTHeader.h"

#include <algorithm>

// ---------------------------------------------------------------- the tree's side

std::string TCustomNodeStringTree::GetNodeHintText(PVNode Node, TColumnIndex Column,
                                                   TVTTooltipLineBreakStyle& LineBreakStyle) {
  // The base tree supplies the starting text, and OnGetHint, when set, may rewrite both the text
  // and the line-break style, which are passed by reference.
  std::string text = TBaseNodeTree::GetNodeHintText(Node, Column, LineBreakStyle);
  if (OnGetHint) OnGetHint(this, Node, Column, LineBreakStyle, text);
  return text;
}

std::string TCustomNodeStringTree::GetNodeTooltipText(PVNode Node, TColumnIndex Column,
                                                      TVTTooltipLineBreakStyle& LineBreakStyle) {
  // Without OnGetHint the base text is thrown away and the cell's own text is shown. With
  // OnGetHint the handler receives the base text and the cell text is not used.
  std::string text = TBaseNodeTree::GetNodeTooltipText(Node, Column, LineBreakStyle);
  if (OnGetHint)
    OnGetHint(this, Node, Column, LineBreakStyle, text);
  else
    text = Text(Node, Column);
  return text;
}

// Returns 0 for a hit and 1 for a miss. Without OnIncrementalSearch it does a case-sensitive
// prefix match on the focused column's text: "Apple" against "App" gives compare(0,3) == 0 and 5
// >= 3, so 0; "Ap" against "App" gives 1.
int TCustomNodeStringTree::DoIncrementalSearch(PVNode Node, const std::string& SearchText) {
  if (OnIncrementalSearch) return TBaseNodeTree::DoIncrementalSearch(Node, SearchText);
  const std::string text = Text(Node, FocusedColumn());
  return text.compare(0, SearchText.size(), SearchText) == 0 && text.size() >= SearchText.size() ? 0 : 1;
}

void TCustomNodeStringTree::DoCreateEditor(PVNode Node, TColumnIndex Column,
                                           std::shared_ptr<IVTEditLink>& Link) {
  // The base may hand back a link, for example through an editor-creation event. Only when Link is
  // still empty does the tree fall back to its own string edit link.
  TBaseNodeTree::DoCreateEditor(Node, Column, Link);
  if (!Link) Link = std::make_shared<TStringEditLink>();
}

void TCustomNodeStringTree::GetTextInfo(PVNode Node, TColumnIndex Column, TFont& AFont, TRect& R,
                                        std::string& Text_) {
  TBaseNodeTree::GetTextInfo(Node, Column, AFont, R, Text_);
  TCanvas& canvas = Canvas();
  // The paint-text step runs on the tree canvas with the canvas font set to AFont, so a handler
  // that changes the font is detected by the comparison below.
  canvas.Font().Assign(AFont);
  FFontChanged = false;
  DoPaintText(Node, canvas, Column, ttNormal);
  int textHeight = TextHeight();
  // If a handler changed the font, the editor takes that font and its height is measured again
  // with a sample string; a non-positive height is measured the same way.
  if (!canvas.Font().SameAs(AFont)) {
    AFont.Assign(canvas.Font());
    textHeight = canvas.TextHeight("Tj");
  }
  if (textHeight <= 0) textHeight = canvas.TextHeight("Tj");
  Text_ = Text(Node, Column);
  // R is cut to the text height and centred vertically. A height of 20 with text 14 gives shrink 3
  // and a height of 14; a height of 21 gives shrink 3 and a height of 15.
  R = GetDisplayRect(Node, Column, true, !MultiLine(Node), false);
  // The horizontal grid line takes the cell's bottom pixel row, so that row is left out.
  if (Has(toShowHorzGridLines)) --R.Bottom;
  const int shrink = (R.Height() - textHeight) / 2;
  R.Top += shrink;
  R.Bottom -= shrink;
}

// ---------------------------------------------------------------- the edit box

TVTEdit::TVTEdit(std::shared_ptr<TStringEditLink> Link) : TEdit(nullptr), FRefLink(Link), FLink(Link.get()) {
  // FRefLink keeps the link alive as long as the box is attached to it, and FLink is the pointer
  // the handlers use. Both are cleared together in CutLink.
  SetShowHint(false);
  SetParentShowHint(false);
  SetAutoSelect(false);
}

TVTEdit::~TVTEdit() {
  // The link is detached only if it still points at this box, so a link that was later given
  // another box keeps that one.
  if (FLink && FLink->FEdit == this) FLink->FEdit = nullptr;
}

void TVTEdit::CutLink() {
  // FLink is cleared first, so the key and exit handlers stop reaching the link before it can end.
  FLink = nullptr;
  // Releasing the last reference may end the link, which would release this box once more.
  std::shared_ptr<IVTEditLink> keep = std::move(FRefLink);
  FRefLink.reset();
}

void TVTEdit::Release() {
  // Freeing is posted rather than done at once, so the box outlives the call that is running on
  // it, such as a key handler that ends the edit.
  PostMessage(this, CM_RELEASE);
}

void TVTEdit::WndProc(TMessage& Message) {
  if (Message.Msg == CM_RELEASE) {
    // After Free nothing touches this object, hence the immediate return.
    Free();
    return;
  }
  TEdit::WndProc(Message);
}

void TVTEdit::WMKeyDown(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  TStringEditLink* link = FLink;
  TCustomNodeStringTree* tree = link ? link->FTree : nullptr;
  // It is true only when link, tree and node are all present, so every multi-line branch below is
  // safe to take without a link.
  const bool multiLine = link && tree && link->FNode && tree->MultiLine(link->FNode);
  switch (key) {
  case VK_TAB:
    if (tree && tree->IsEditing()) {
      // The next node is taken before EndEditNode ends the edit. A new edit starts there only if
      // the focus really moved to it and its cell is editable. Tab never reaches the edit control.
      PVNode node = link->FNode;
      tree->InvalidateNodeRect(node);
      PVNode next = tree->GetNextVisible(node, true);
      tree->EndEditNode();
      if (next) {
        tree->SetFocusedNode(next);
        if (tree->FocusedNode() == next && tree->CanEdit(next, tree->FocusedColumn())) tree->StartEditing();
      }
    }
    return;
  case VK_RETURN:
    // A single-line box ends the edit on Return. A multi-line box needs Ctrl+Return, and a plain
    // Return falls through to the control.
    if (tree && (!multiLine || (shift & ssCtrl))) {
      tree->InvalidateNodeRect(link->FNode);
      tree->DoEndEdit();
      tree->SetFocus();
      return;
    }
    break;
  case VK_ESCAPE:
    if (tree) {
      tree->DoCancelEdit();
      tree->SetFocus();
    }
    return;
  case VK_UP:
  case VK_DOWN:
    // In a single-line box Up and Down are turned into Left and Right before the control sees
    // them.
    if (!multiLine) Message.WParam = key == VK_UP ? VK_LEFT : VK_RIGHT;
    break;
  case 'A':
    // Only Ctrl+A with neither Shift nor Alt selects everything. Any other combination reaches the
    // control.
    if (tree && tree->IsEditing() && (shift & (ssShift | ssCtrl | ssAlt)) == ssCtrl) {
      SelectAll();
      return;
    }
    break;
  default:
    break;
  }
  TEdit::WMKeyDown(Message);
}

void TVTEdit::WMChar(TMessage& Message) {
  const auto ch = static_cast<WideChar>(Message.WParam);
  // Tab and Escape are already handled in WMKeyDown, so their character messages are dropped
  // rather than reaching the control as text.
  if (ch == VK_TAB || ch == VK_ESCAPE) return;
  TEdit::WMChar(Message);
}

void TVTEdit::CMExit(TMessage& Message) {
  TEdit::CMExit(Message);
  TStringEditLink* link = FLink;
  // FStopping is set while EndEdit or CancelEdit runs. Hiding the box can cause the exit, which is
  // ignored then so the edit does not end twice.
  if (!link || link->FStopping || !link->FTree) return;
  if (link->FTree->Has(toAutoAcceptEditChange))
    link->FTree->DoEndEdit();
  else
    link->FTree->DoCancelEdit();
}

void TVTEdit::Change() {
  TEdit::Change();
  // Only a single-line box grows with the typed text.
  if (FLink && FLink->FTree && FLink->FNode && !FLink->FTree->MultiLine(FLink->FNode)) FitToText();
}

void TVTEdit::FitToText() {
  TStringEditLink* link = FLink;
  if (!link || !link->FTree || !link->FNode) return;
  TCustomNodeStringTree* tree = link->FTree;
  // Multi-line boxes and grid-extension trees keep the size they were given.
  if (tree->MultiLine(link->FNode) || tree->Has(toGridExtensions)) return;
  TCanvas& canvas = tree->Canvas();
  TFont saved;
  // The tree canvas is borrowed to measure in the box's font, and its own font is restored right
  // after.
  saved.Assign(canvas.Font());
  canvas.Font().Assign(Font());
  // Two extra characters widen the measure beyond the text itself, and the text margin is added on
  // each side.
  TSize size = canvas.TextExtent(Text() + "yG");
  canvas.Font().Assign(saved);
  size.cx += 2 * tree->TextMargin();
  size.cy += 2 * tree->TextMargin();
  // Height only grows, never shrinks.
  SetHeight(std::max(size.cy, Height()));
  // A shrinking box uncovers the tree.
  if (size.cx < Width()) tree->Invalidate();
  TRect r = link->GetBounds();
  // A right-aligned box grows to the left. With Left 100 and Right 300 and a width of 80, left
  // alignment gives Right 180 and right alignment gives Left 220.
  if (link->FAlignment == taRightJustify)
    r.Left = r.Right - size.cx;
  else
    r.Right = r.Left + size.cx;
  link->SetBounds(r);
}

// ---------------------------------------------------------------- the link

TStringEditLink::TStringEditLink() = default;

TStringEditLink::~TStringEditLink() {
  // The box may be inside one of its own calls (CutLink), so it is released through a posted
  // message, not freed here. Its FLink is cleared first so its destructor leaves this dying link
  // alone.
  if (TVTEdit* edit = FEdit) {
    FEdit = nullptr;
    edit->FLink = nullptr;
    edit->Release();
  }
}

void TStringEditLink::SetEdit(TVTEdit* Value) {
  if (FEdit == Value) return;
  // A replaced box is freed at once, after both pointers are cleared so its destructor skips this
  // link.
  if (TVTEdit* old = FEdit) {
    FEdit = nullptr;
    old->FLink = nullptr;
    old->Free();
  }
  FEdit = Value;
}

bool TStringEditLink::PrepareEdit(TBaseNodeTree* Tree, PVNode Node, TColumnIndex Column) {
  // Only string trees are accepted; any other tree refuses the edit.
  auto* tree = dynamic_cast<TCustomNodeStringTree*>(Tree);
  if (!tree) return false;
  if (!FEdit) {
    // The box is created once, hidden, and holds a shared reference to this link. shared_from_this
    // requires the link to be owned by a shared_ptr, as DoCreateEditor makes it.
    FEdit = new TVTEdit(shared_from_this());
    FEdit->Hide();
  }
  FTree = tree;
  FNode = Node;
  FColumn = Column;
  std::string text;
  TFont font;
  tree->GetTextInfo(Node, Column, font, FTextBounds, text);
  // Whatever colour the text info gives, the box text uses clWindowText.
  font.SetColor(clWindowText);
  FEdit->SetFont(font);
  FEdit->SetMultiLine(tree->MultiLine(Node));
  FEdit->SetParent(tree);
  FEdit->SetText(text);
  // The fresh text is marked unmodified, so EndEdit writes back only what the user changed.
  FEdit->SetModified(false);
  // A cell of a column takes the column's alignment and reading order, the tree's otherwise.
  const TNodeTreeColumns& columns = tree->Header().Columns();
  const TNodeTreeColumn* column = columns.IsValidColumn(Column) ? columns[Column] : nullptr;
  FAlignment = column ? column->Alignment() : tree->Alignment();
  // Any reading order other than left-to-right mirrors the alignment.
  if ((column ? column->BiDiMode() : tree->BiDiMode()) != bdLeftToRight)
    FAlignment = MirroredAlignment(FAlignment);
  FEdit->SetAlignment(FAlignment);
  return true;
}

bool TStringEditLink::BeginEdit() {
  if (FStopping || !FEdit) return false;
  FEdit->Show();
  FEdit->SelectAll();
  FEdit->SetFocus();
  // Fitting runs after the box is shown and focused, so it sizes to the loaded text.
  FEdit->FitToText();
  return true;
}

bool TStringEditLink::EndEdit() {
  if (FStopping) return false;
  // The flag blocks re-entry while the box is hidden and cut loose. If SetText throws, the flag is
  // reset so the edit stays running and can be ended or cancelled again.
  FStopping = true;
  // The box cut off below may hold the last reference to this link.
  std::shared_ptr<TStringEditLink> self = shared_from_this();
  try {
    // Nothing is written back unless the text was modified and a tree is attached.
    if (FEdit && FEdit->Modified() && FTree) FTree->SetText(FNode, FColumn, FEdit->Text());
  } catch (...) {
    FStopping = false;
    throw;
  }
  if (TVTEdit* edit = FEdit) {
    edit->Hide();
    edit->CutLink();
  }
  return true;
}

bool TStringEditLink::CancelEdit() {
  if (FStopping) return false;
  FStopping = true;
  std::shared_ptr<TStringEditLink> self = shared_from_this();
  // The box is hidden before the tree cancels, and it is cut loose only afterwards, while self
  // still holds the link.
  if (FEdit) FEdit->Hide();
  if (FTree) FTree->CancelEditNode();
  if (FEdit) FEdit->CutLink();
  return true;
}

// The box lives in the tree's window, whose top holds the shown header; the tree's client
// coordinates start below it.
TRect TStringEditLink::GetBounds() {
  if (!FEdit) return Rect(0, 0, 0, 0);
  TRect r = FEdit->BoundsRect();
  // With a shown header 20 high, a box whose top is 45 in the window gives 25 in client
  // coordinates.
  if (FTree) OffsetRect(r, 0, -FTree->HeaderHeightShown());
  return r;
}

void TStringEditLink::ProcessMessage(TMessage& Message) {
  if (FEdit) FEdit->WndProc(Message);
}

void TStringEditLink::SetBounds(TRect R) {
  // While stopping, or without a box or tree, new bounds are ignored.
  if (FStopping || !FEdit || !FTree) return;
  if (R.Left < 0) R.Left = 0;
  // The box is at least 30 wide and grows away from its aligned edge. Left-justified 10..25
  // becomes 10..40; right-justified becomes -5..25.
  if (R.Width() < 30) {
    if (FAlignment == taRightJustify)
      R.Left = R.Right - 30;
    else
      R.Right = R.Left + 30;
  }
  // The right edge is clipped to the client width, then the rectangle is moved down by the shown
  // header into window coordinates.
  R.Right = std::min(R.Right, FTree->ClientWidth());
  OffsetRect(R, 0, FTree->HeaderHeightShown());
  FEdit->SetBoundsRect(R);
  CutToRows();
}

// The box shows only inside the rows' area (below the header, inside the scroll bars and the
// border), as the rows do, and not at all while its cell is scrolled out of view. It keeps the
// focus either way, so the edit goes on and shows again when the cell comes back.
void TStringEditLink::CutToRows() {
  // Both the rows and the box rectangle are in client coordinates, so they can be intersected
  // directly.
  const TRect rows{0, 0, FTree->ClientWidth(), FTree->ClientHeight()};
  TRect box = GetBounds();
  TRect shown;
  const TRect cell = FNode ? FTree->GetDisplayRect(FNode, FColumn, false) : TRect{};
  // shown is set only while the cell still touches the rows; otherwise it keeps its default value.
  if (TRect seen; IntersectRect(seen, cell, rows)) IntersectRect(shown, box, rows);
  if (shown == box) {
    FEdit->ClearWindowRegion();
    return;
  }
  // An empty region would mean no region at all: one wholly outside the box shows none of it.
  OffsetRect(shown, -box.Left, -box.Top);
  FEdit->SetWindowRegionRects({shown.IsEmpty() ? TRect{-1, -1, 0, 0} : shown});
}
