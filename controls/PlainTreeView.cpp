/*
 * Implements an owner-drawn tree whose entries own their children through unique_ptrs under a
 * hidden root, FTop. Every entry edit calls the view's Changed. Shown flattens the visible entries
 * in display order, and painting, row lookup, scrolling and hit tests all index that list through
 * FTopRow and the fixed FRowHeight. The selection is a plain pointer, cleared by Delete and Clear
 * before the entries it points into are destroyed.
 */
#include "controls/PlainTreeView.h"

#include <algorithm>

void TTreeEntry::SetText(const std::string& text) {
  FText = text;
  if (FOwner) FOwner->Changed();
}

// Found by a linear scan of the parent's children; FTop, which has no parent, gives -1.
int TTreeEntry::Index() const {
  if (!FParent) return -1;
  for (int i = 0; i < FParent->Count(); ++i)
    if (FParent->Item(i) == this) return i;
  return -1;
}

void TTreeEntry::Expand() {
  FExpanded = true;
  if (FOwner) FOwner->Changed();
}

void TTreeEntry::Collapse() {
  FExpanded = false;
  if (FOwner) FOwner->Changed();
}

void TTreeEntry::SetImageIndex(int index) {
  FImageIndex = index;
  if (FOwner) FOwner->Changed();
}

void TTreeEntry::SetSelectedIndex(int index) {
  FSelectedIndex = index;
  if (FOwner) FOwner->Changed();
}

void TTreeEntry::SetTextColor(TColor color) {
  FTextColor = color;
  if (FOwner) FOwner->Changed();
}

TPlainTreeView::TPlainTreeView(TComponent* AOwner) : TCustomControl(AOwner) {
  // The root is never shown itself, since Shown starts with its children. It stays expanded so
  // that top-level entries are walked.
  FTop.FOwner = this;
  FTop.FExpanded = true;
  SetColor(clWindow);
  SetTabStop(true);
}

TTreeEntry* TPlainTreeView::Add(TTreeEntry* parent, const std::string& text) {
  // A null parent adds at top level. The returned pointer stays valid until Delete or Clear,
  // because moving the unique_ptr does not move the entry.
  TTreeEntry* in = parent ? parent : &FTop;
  auto entry = std::make_unique<TTreeEntry>();
  entry->FOwner = this;
  entry->FParent = in;
  entry->FText = text;
  in->FChildren.push_back(std::move(entry));
  Changed();
  return in->FChildren.back().get();
}

void TPlainTreeView::Delete(TTreeEntry* entry) {
  if (!entry || !entry->FParent) return;
  // Walks from the selection up towards the root. When the deleted entry is the selected one or an
  // ancestor of it, the selection is cleared (firing OnChange) before the subtree is destroyed.
  for (const TTreeEntry* e = FSelected; e; e = e->FParent)
    if (e == entry) {
      SetSelected(nullptr);
      break;
    }
  auto& siblings = entry->FParent->FChildren;
  siblings.erase(
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == entry; }));
  Changed();
}

void TPlainTreeView::Clear() {
  SetSelected(nullptr);
  FTop.FChildren.clear();
  FTopRow = 0;
  Changed();
}

void TPlainTreeView::SetSelected(TTreeEntry* entry) {
  // Selecting the same entry again fires neither Changed nor OnChange.
  if (entry == FSelected) return;
  FSelected = entry;
  Changed();
  if (OnChange) OnChange(this);
}

void TPlainTreeView::SetIndent(int indent) {
  FIndent = std::max(indent, 0);
  Changed();
}

std::vector<TTreeEntry*> TPlainTreeView::Shown() const {
  std::vector<TTreeEntry*> out;
  // Pre-order walk that descends only into expanded entries. With A expanded (children A1, A2) and
  // B collapsed (child B1), it gives A, A1, A2, B.
  auto walk = [&](const auto& self, const TTreeEntry& parent) -> void {
    for (const auto& child : parent.FChildren) {
      out.push_back(child.get());
      if (child->FExpanded) self(self, *child);
    }
  };
  walk(walk, FTop);
  return out;
}

int TPlainTreeView::RowOf(const TTreeEntry* entry) const {
  const auto shown = Shown();
  const auto it = std::find(shown.begin(), shown.end(), entry);
  return it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
}

void TPlainTreeView::SetImages(TImageList* images) {
  FImages = images;
  Changed();
}

void TPlainTreeView::SetTopRow(int row) {
  const int rows = static_cast<int>(Shown().size());
  const int page = std::max(1, ClientHeight() / FRowHeight);
  // With 50 rows, a client height of 200 and a row height of 20, the page is 10 and the top row is
  // held to 0..40. With fewer rows than a page it stays 0.
  row = std::clamp(row, 0, std::max(0, rows - page));
  if (row == FTopRow) return;
  FTopRow = row;
  Changed();
}

TTreeEntry* TPlainTreeView::EntryAt(int y) const {
  const auto shown = Shown();
  // With y 45, row height 20 and top row 3, this is row 5. Negative y or a row past the end gives
  // null.
  const int row = y < 0 ? -1 : y / FRowHeight + FTopRow;
  return row >= 0 && row < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row)] : nullptr;
}

void TPlainTreeView::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  const auto shown = Shown();
  for (std::size_t i = static_cast<std::size_t>(std::max(FTopRow, 0)); i < shown.size(); ++i) {
    const TTreeEntry* e = shown[i];
    int level = 0;
    // Depth below the root, where top-level entries are level 0; it sets the indent.
    for (const TTreeEntry* p = e->FParent; p && p != &FTop; p = p->FParent)
      ++level;
    const int top = (static_cast<int>(i) - FTopRow) * FRowHeight;
    // Painting stops at the first row below the client area.
    if (top >= ClientHeight()) break;
    const TRect row{0, top, ClientWidth(), top + FRowHeight};
    const bool selected = e == FSelected;
    if (selected) {
      canvas.Brush().SetColor(clHighlight);
      canvas.FillRect(row);
    }
    // The expand sign of an entry with children.
    const int x = 4 + level * FIndent;
    if (e->Count() > 0) {
      canvas.Pen().SetColor(clGray);
      const int cy = row.Top + FRowHeight / 2;
      canvas.MoveTo(x, cy);
      canvas.LineTo(x + 9, cy);
      // A collapsed entry gets the vertical bar too, turning the minus sign into a plus.
      if (!e->FExpanded) {
        canvas.MoveTo(x + 4, cy - 4);
        canvas.LineTo(x + 4, cy + 5);
      }
    }
    int textX = x + 14;
    // The selected image is used only while selected and when one is set; otherwise the normal
    // image.
    const int image = selected && e->FSelectedIndex >= 0 ? e->FSelectedIndex : e->FImageIndex;
    if (FImages && image >= 0) {
      FImages->Draw(canvas, textX, row.Top + (FRowHeight - FImages->Height()) / 2, image);
      textX += FImages->Width() + 3;
    }
    canvas.Brush().SetStyle(bsClear);
    // clDefault means the view's own font colour.
    const TColor own = e->FTextColor == clDefault ? Font().Color() : e->FTextColor;
    canvas.Font().SetColor(selected ? clHighlightText : own);
    canvas.TextRect(row, textX, row.Top + 1, e->FText);
    canvas.Brush().SetStyle(bsSolid);
  }
}

void TPlainTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft && Button != mbRight) return;
  TTreeEntry* e = EntryAt(Y);
  if (!e) return;
  // A left click on the sign of an entry with children opens or closes it.
  int level = 0;
  for (const TTreeEntry* p = e->FParent; p && p != &FTop; p = p->FParent)
    ++level;
  const int x = 4 + level * FIndent;
  // The hit area spans x - 2 to x + 11, a little wider than the 9-pixel sign.
  if (Button == mbLeft && e->Count() > 0 && X >= x - 2 && X <= x + 11) {
    if (e->Expanded())
      e->Collapse();
    else
      e->Expand();
  }
  // Either button selects the entry, including after a click on its sign.
  SetSelected(e);
}

bool TPlainTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // Each 120 units of wheel delta scroll 3 rows: +240 moves up 6 rows. A delta under 120 scrolls
  // nothing because of integer division.
  SetTopRow(FTopRow - WheelDelta / 120 * 3);
  return true;
}

void TPlainTreeView::DblClick() {
  // The preceding MouseDown has already selected the entry under the pointer, so a double click
  // toggles that entry.
  if (FSelected && FSelected->Count() > 0) {
    if (FSelected->Expanded())
      FSelected->Collapse();
    else
      FSelected->Expand();
  }
  TCustomControl::DblClick();
}
