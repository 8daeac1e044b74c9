// Tab list, selection, layout, hit test and the plain look of the tab row.
#include "controls/ProPageControlTabs.h"

#include "platform/ui/ThemeDraw.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int StripStart = 2;    // the first row and the first tab begin this far from the edge
constexpr int TextPadding = 6;   // on each side of a tab's text along the row
constexpr int ScrollButton = 16; // the two arrows of a single row that does not fit
constexpr int PageInset = 4;     // between the pages and the control's edges (frame and margin)

// Side tabs run down the control's height, so lengths and image room are taken along the other
// axis.
bool IsSide(TTabPosition p) {
  return p == tpLeft || p == tpRight;
}

} // namespace

TProCustomTabControl::TProCustomTabControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetTabStop(true);
  SetBounds(0, 0, 289, 193);
}

TProCustomTabControl::~TProCustomTabControl() = default;

// ---- tabs

void TProCustomTabControl::InsertTab(int index, const std::string& text, TObject* object) {
  // Out-of-range indexes are clamped: with 3 tabs, InsertTab(99, ...) appends at 3 and
  // InsertTab(-5, ...) inserts at 0.
  index = std::clamp(index, 0, TabCount());
  FTabs.insert(FTabs.begin() + index, TTab{text, object, false, -1});
  // The first tab put into an empty control becomes selected; an insert at or before the selection
  // shifts FTabIndex, so the same tab stays selected (selected 2, insert at 1 gives 3).
  if (FTabIndex < 0 && TabCount() == 1)
    FTabIndex = 0;
  else if (FTabIndex >= 0 && index <= FTabIndex)
    ++FTabIndex;
  LayoutChanged();
}

void TProCustomTabControl::DeleteTab(int index) {
  if (index < 0 || index >= TabCount()) return;
  FTabs.erase(FTabs.begin() + index);
  // Deleting the selected tab leaves no selection rather than selecting a neighbour.
  if (index == FTabIndex)
    FTabIndex = -1;
  else if (index < FTabIndex)
    --FTabIndex;
  // FFirstVisible stays within the remaining tabs, and is 0 when none are left.
  FFirstVisible = std::min(FFirstVisible, std::max(0, TabCount() - 1));
  LayoutChanged();
}

void TProCustomTabControl::MoveTab(int from, int to) {
  if (from < 0 || from >= TabCount() || to < 0 || to >= TabCount() || from == to) return;
  TTab tab = FTabs[static_cast<std::size_t>(from)];
  FTabs.erase(FTabs.begin() + from);
  FTabs.insert(FTabs.begin() + to, tab);
  // The selection follows its tab: with tab 2 selected, moving tab 0 to 3 shifts tabs 1 to 3 back
  // by one, so FTabIndex becomes 1.
  if (FTabIndex == from)
    FTabIndex = to;
  else if (from < FTabIndex && to >= FTabIndex)
    --FTabIndex;
  else if (from > FTabIndex && to <= FTabIndex)
    ++FTabIndex;
  LayoutChanged();
}

std::string TProCustomTabControl::TabText(int index) const {
  return index >= 0 && index < TabCount() ? FTabs[static_cast<std::size_t>(index)].Text : std::string();
}

void TProCustomTabControl::SetTabText(int index, const std::string& text) {
  if (index < 0 || index >= TabCount() || FTabs[static_cast<std::size_t>(index)].Text == text) return;
  FTabs[static_cast<std::size_t>(index)].Text = text;
  // A TextWidth of -1 makes the next Layout measure the new text.
  FTabs[static_cast<std::size_t>(index)].TextWidth = -1;
  LayoutChanged();
}

TObject* TProCustomTabControl::TabObject(int index) const {
  return index >= 0 && index < TabCount() ? FTabs[static_cast<std::size_t>(index)].Object : nullptr;
}

bool TProCustomTabControl::TabHighlighted(int index) const {
  return index >= 0 && index < TabCount() && FTabs[static_cast<std::size_t>(index)].Highlighted;
}

void TProCustomTabControl::SetTabHighlighted(int index, bool highlighted) {
  if (index < 0 || index >= TabCount()) return;
  FTabs[static_cast<std::size_t>(index)].Highlighted = highlighted;
  // Highlighting changes only the painting, so no relayout is needed.
  Invalidate();
}

// ---- selection

void TProCustomTabControl::SetTabIndex(int index) {
  // -1 clears the selection. Unlike SelectByUser, this fires no OnChanging or OnChange, and it
  // scrolls a single row back when the tab lies before the first one shown.
  if (index < -1 || index >= TabCount() || index == FTabIndex) return;
  FTabIndex = index;
  if (index >= 0 && index < FFirstVisible) FFirstVisible = index;
  LayoutChanged();
}

bool TProCustomTabControl::SelectByUser(int index) {
  // The selection moves only for an existing tab other than the current one that CanShowTab allows
  // and that OnChanging does not veto; only then does OnChange fire. The result tells whether the
  // selection moved.
  if (index < 0 || index >= TabCount() || index == FTabIndex || !CanShowTab(index)) return false;
  if (!CanChange(index)) return false;
  FTabIndex = index;
  if (index < FFirstVisible) FFirstVisible = index;
  LayoutChanged();
  Change();
  return true;
}

bool TProCustomTabControl::CanChange(int) {
  // With no handler, or when CanFire is false, the change is allowed.
  bool allow = true;
  if (OnChanging && CanFire()) OnChanging(this, allow);
  return allow;
}

void TProCustomTabControl::Change() {
  if (OnChange && CanFire()) OnChange(this);
}

int TProCustomTabControl::GetImageIndex(int index) {
  // With no handler, tab i asks for image i.
  int image = index;
  if (OnGetImageIndex && CanFire()) OnGetImageIndex(this, index, image);
  return image;
}

// ---- look

void TProCustomTabControl::SetTabPosition(TTabPosition position) {
  if (position == FTabPosition) return;
  FTabPosition = position;
  LayoutChanged();
}

void TProCustomTabControl::SetScrollOpposite(bool opposite) {
  if (opposite == FScrollOpposite) return;
  FScrollOpposite = opposite;
  LayoutChanged();
}

void TProCustomTabControl::SetMultiLine(bool multiLine) {
  if (multiLine == FMultiLine) return;
  FMultiLine = multiLine;
  // Multiple rows show every tab, so any scrolling of the single row is dropped.
  FFirstVisible = 0;
  LayoutChanged();
}

void TProCustomTabControl::SetRaggedRight(bool ragged) {
  if (ragged == FRaggedRight) return;
  FRaggedRight = ragged;
  LayoutChanged();
}

void TProCustomTabControl::SetTabHeight(int height) {
  // Zero or a negative value means the height comes from the font and image room in Thickness.
  FTabHeight = std::max(0, height);
  LayoutChanged();
}

void TProCustomTabControl::SetTabWidth(int width) {
  FTabWidth = std::max(0, width);
  LayoutChanged();
}

void TProCustomTabControl::SetTabImages(TImageList* images) {
  FImages = images;
  LayoutChanged();
}

void TProCustomTabControl::SetImageRoom(TSize room) {
  if (room == FImageRoom) return;
  FImageRoom = room;
  LayoutChanged();
}

void TProCustomTabControl::SetOwnerDraw(bool ownerDraw) {
  FOwnerDraw = ownerDraw;
  Invalidate();
}

// Every layout input ends here: the cached rectangles are dropped, Realign places the pages again
// through DisplayRect, and Invalidate repaints.
void TProCustomTabControl::LayoutChanged() {
  FLayoutValid = false;
  Realign();
  Invalidate();
}

void TProCustomTabControl::Resize() {
  // Rows and scrolling depend on the client size, so a resize drops the cached layout.
  FLayoutValid = false;
  TCustomControl::Resize();
}

void TProCustomTabControl::CMFontChanged(TMessage& Message) {
  TCustomControl::CMFontChanged(Message);
  LayoutChanged();
}

// ---- layout

int TProCustomTabControl::Thickness() const {
  // A change of font clears the cached text height and every cached text width, so each is
  // measured again in the new font.
  if (FTextHeight < 0 || !FMeasuredFont.SameAs(Font())) {
    FMeasuredFont.Assign(Font());
    FTextHeight = -1;
    for (const TTab& tab : FTabs)
      tab.TextWidth = -1;
  }
  if (FTextHeight < 0) {
    TCanvas canvas;
    canvas.Font().Assign(FMeasuredFont);
    FTextHeight = canvas.TextHeight("Wg");
  }
  const int roomAcross = std::max(0, IsSide(FTabPosition) ? FImageRoom.cx : FImageRoom.cy);
  // For example, text 13 high with 16 of image room across gives 16 + 7 = 23, unless FTabHeight is
  // positive.
  return FTabHeight > 0 ? FTabHeight : std::max(FTextHeight, roomAcross) + 7;
}

int TProCustomTabControl::StripExtent() const {
  // A valid layout already knows the depth of the near rows.
  if (FLayoutValid) return FExtent;
  // A single row is as deep as a tab, whatever the tabs' widths: they are measured when the tabs
  // are placed (to paint them or find one under the mouse), not at every realignment of the pages.
  // Widths that take an image into account ask for the images, so those are placed at once.
  const bool imagesAlong = FTabWidth <= 0 && (IsSide(FTabPosition) ? FImageRoom.cy : FImageRoom.cx) > 0;
  if (FMultiLine || IsSide(FTabPosition) || imagesAlong) {
    Layout();
    return FExtent;
  }
  // With no tabs, only the margin is left.
  return TabCount() > 0 ? StripStart + Thickness() : StripStart;
}

void TProCustomTabControl::Layout() const {
  if (FLayoutValid) return;
  // Layout fills cached fields, writes FFirstVisible and calls the non-const GetImageIndex, so it
  // works through a non-const pointer.
  auto* self = const_cast<TProCustomTabControl*>(this);
  const int n = TabCount();
  const bool side = IsSide(FTabPosition);
  const int w = ClientWidth(), h = ClientHeight();
  // At least 1, so a control smaller than its margins still has room to lay out.
  const int avail = std::max(1, (side ? h : w) - 2 * StripStart);
  const int thickness = Thickness();
  // Bound to nothing: measures in the control's font, whatever the painter set.
  std::optional<TCanvas> canvas;
  // A canvas is made only when some tab's text width is not cached.
  auto measure = [&]() -> TCanvas& {
    if (!canvas) canvas.emplace().Font().Assign(FMeasuredFont);
    return *canvas;
  };
  const int roomAlong = std::max(0, side ? FImageRoom.cy : FImageRoom.cx);

  std::vector<int> lengths(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    // A positive FTabWidth fixes every length. Otherwise, text 40 wide gives 40 + 2 * 6 = 52, and
    // 68 when the tab has an image and the image room along is 16.
    int len = FTabWidth;
    if (len <= 0) {
      const TTab& tab = FTabs[static_cast<std::size_t>(i)];
      if (tab.TextWidth < 0) tab.TextWidth = measure().TextWidth(tab.Text);
      len = tab.TextWidth + 2 * TextPadding;
      if (roomAlong > 0 && self->GetImageIndex(i) >= 0) len += roomAlong;
    }
    lengths[static_cast<std::size_t>(i)] = len;
  }

  // Rows, the first one farthest from the pages.
  std::vector<std::vector<int>> rows;
  int nearRows = -1; // rows on the tabs' own side; the others stand on the opposite side
  const bool multi = FMultiLine || side;
  FOverflow = false;
  int start = StripStart;
  if (multi) {
    int used = 0;
    for (int i = 0; i < n; ++i) {
      const int len = lengths[static_cast<std::size_t>(i)];
      // A row is closed when the next tab would overflow it, but every row takes at least one tab,
      // even one wider than avail.
      if (rows.empty() || (used + len > avail && !rows.back().empty())) {
        rows.emplace_back();
        used = 0;
      }
      rows.back().push_back(i);
      used += len;
    }
    // The row of the selected tab lies next to the pages; the rows that stood between them go
    // behind it, or with ScrollOpposite to the other side of the pages.
    if (rows.size() > 1 && FTabIndex >= 0) {
      // With rows A, B, C and the selection in B, rotating at B + 1 gives C, A, B, so B comes
      // last, next to the pages; with ScrollOpposite nothing moves, and nearRows = 2 puts C on the
      // far side instead.
      auto it = std::find_if(rows.begin(), rows.end(), [this](const std::vector<int>& r) {
        return std::find(r.begin(), r.end(), FTabIndex) != r.end();
      });
      if (FScrollOpposite)
        nearRows = static_cast<int>(it - rows.begin()) + 1;
      else
        std::rotate(rows.begin(), it + 1, rows.end());
    }
    // Rows are stretched to fill avail only when there are several. For example, a 170-long row of
    // 4 tabs in 200 gives each tab 7 more, and the last tab the remaining 2 as well.
    if (rows.size() > 1 && !FRaggedRight) {
      for (auto& row : rows) {
        int used2 = 0;
        for (int i : row)
          used2 += lengths[static_cast<std::size_t>(i)];
        const int extra = avail - used2;
        if (extra <= 0) continue;
        const int each = extra / static_cast<int>(row.size());
        for (int i : row)
          lengths[static_cast<std::size_t>(i)] += each;
        lengths[static_cast<std::size_t>(row.back())] += extra - each * static_cast<int>(row.size());
      }
    }
  } else if (n > 0) {
    rows.emplace_back();
    int total = 0;
    for (int i = 0; i < n; ++i) {
      rows.back().push_back(i);
      total += lengths[static_cast<std::size_t>(i)];
    }
    // A single row wider than avail scrolls: start moves back by the length of each tab before
    // FFirstVisible, so those tabs lie before the strip and the first visible one begins at
    // StripStart.
    FOverflow = total > avail;
    int& first = self->FFirstVisible;
    first = FOverflow ? std::clamp(first, 0, n - 1) : 0;
    for (int i = 0; i < first; ++i)
      start -= lengths[static_cast<std::size_t>(i)];
  }

  FRects.assign(static_cast<std::size_t>(n), TRect{});
  const int rowCount = static_cast<int>(rows.size());
  if (nearRows < 0) nearRows = rowCount;
  const int farRows = rowCount - nearRows;
  // Indexed by FTabPosition, so its order follows the order of the enumeration.
  static constexpr TTabPosition Opposite[] = {tpBottom, tpTop, tpRight, tpLeft};
  for (int k = 0; k < rowCount; ++k) {
    int along = start;
    // From the control's edge: the near rows outward from the tabs' edge, the far rows keeping
    // their order from the pages to the opposite edge.
    const bool far = k >= nearRows;
    // For example, with 3 rows and nearRows 2, rows 0 and 1 lie 0 and 1 thicknesses in from the
    // tabs' edge, and row 2 lies at the opposite edge.
    const int nearEdge = StripStart + (far ? rowCount - 1 - k : k) * thickness;
    for (int i : rows[static_cast<std::size_t>(k)]) {
      const int len = lengths[static_cast<std::size_t>(i)];
      TRect r;
      switch (far ? Opposite[FTabPosition] : FTabPosition) {
      case tpTop:
        r = {along, nearEdge, along + len, nearEdge + thickness};
        break;
      case tpBottom:
        r = {along, h - nearEdge - thickness, along + len, h - nearEdge};
        break;
      case tpLeft:
        r = {nearEdge, along, nearEdge + thickness, along + len};
        break;
      case tpRight:
        r = {w - nearEdge - thickness, along, w - nearEdge, along + len};
        break;
      }
      FRects[static_cast<std::size_t>(i)] = r;
      along += len;
    }
  }
  FRows = rowCount;
  // FExtent covers only the near rows, and FFarExtent the far ones, 0 when there are none.
  FExtent = StripStart + nearRows * thickness;
  FFarExtent = farRows > 0 ? StripStart + farRows * thickness : 0;
  FLayoutValid = true;
}

TRect TProCustomTabControl::TabRect(int index) const {
  if (index < 0 || index >= TabCount()) return {};
  Layout();
  return FRects[static_cast<std::size_t>(index)];
}

int TProCustomTabControl::IndexOfTabAt(int x, int y) const {
  Layout();
  // A click on a scroll arrow is never taken as a click on the tab beneath it.
  if (Scrolling() && (ScrollButtonRect(false).Contains({x, y}) || ScrollButtonRect(true).Contains({x, y})))
    return -1;
  for (int i = 0; i < TabCount(); ++i)
    if (FRects[static_cast<std::size_t>(i)].Contains({x, y})) return i;
  return -1;
}

TRect TProCustomTabControl::DisplayRect() const {
  const int extent = StripExtent();
  const int w = ClientWidth(), h = ClientHeight();
  TRect r{PageInset, PageInset, w - PageInset, h - PageInset};
  // When the layout is not valid, StripExtent has taken its single-row path, which has no far
  // rows.
  const int far = FLayoutValid ? FFarExtent : 0;
  switch (FTabPosition) {
  case tpTop:
    r.Top = extent + PageInset;
    r.Bottom -= far;
    break;
  case tpBottom:
    r.Bottom = h - extent - PageInset;
    r.Top += far;
    break;
  case tpLeft:
    r.Left = extent + PageInset;
    r.Right -= far;
    break;
  case tpRight:
    r.Right = w - extent - PageInset;
    r.Left += far;
    break;
  }
  // In a control too small for the strip and insets, the rectangle becomes empty instead of
  // inverted.
  r.Right = std::max(r.Left, r.Right);
  r.Bottom = std::max(r.Top, r.Bottom);
  return r;
}

int TProCustomTabControl::RowCount() const {
  Layout();
  return FRows;
}

bool TProCustomTabControl::Scrolling() const {
  Layout();
  // Side tabs always wrap, so only top and bottom rows scroll.
  return FOverflow && !IsSide(FTabPosition);
}

TRect TProCustomTabControl::ScrollButtonRect(bool forward) const {
  const int w = ClientWidth(), h = ClientHeight();
  // The arrows sit side by side at the right end of the strip, against the pages: with FExtent 25
  // and tabs on top, top is 25 - 16 - 1 = 8.
  const int top = FTabPosition == tpBottom ? h - FExtent + 1 : FExtent - ScrollButton - 1;
  const int left = w - 2 * ScrollButton + (forward ? ScrollButton : 0);
  return Bounds(left, std::max(0, top), ScrollButton, ScrollButton);
}

// ---- input

void TProCustomTabControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    if (Scrolling()) {
      const bool back = ScrollButtonRect(false).Contains({X, Y});
      const bool forward = ScrollButtonRect(true).Contains({X, Y});
      if (back || forward) {
        // Each arrow moves the row by one tab within range, and the early return keeps the click
        // from also selecting a tab.
        FFirstVisible = std::clamp(FFirstVisible + (forward ? 1 : -1), 0, std::max(0, TabCount() - 1));
        LayoutChanged();
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
      }
    }
    const int index = IndexOfTabAt(X, Y);
    // SelectByUser may still refuse the tab.
    if (index >= 0 && index != FTabIndex) SelectByUser(index);
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TProCustomTabControl::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  // Only unmodified arrow keys move the selection; the key is consumed even at either end, so the
  // base class does not see it.
  if (Shift == 0 && FTabIndex >= 0) {
    if (Key == VK_LEFT || Key == VK_UP) {
      if (FTabIndex > 0) SelectByUser(FTabIndex - 1);
      Key = 0;
    } else if (Key == VK_RIGHT || Key == VK_DOWN) {
      if (FTabIndex + 1 < TabCount()) SelectByUser(FTabIndex + 1);
      Key = 0;
    }
  }
  TCustomControl::KeyDown(Key, Shift);
}

// ---- painting

void TProCustomTabControl::DrawTab(int index, const TRect& rect, bool active) {
  // Owner drawing with no handler, or when CanFire is false, paints only the background.
  if (OnDrawTab && CanFire()) {
    OnDrawTab(this, index, rect, active);
  } else {
    Canvas().Brush().SetColor(Color());
    Canvas().FillRect(rect);
  }
}

void TProCustomTabControl::PaintPlainTab(TCanvas& canvas, int index, TRect r, bool active) {
  // The selected tab grows by 2 at its outer edge and sides and by 1 toward the pages, so it
  // stands over its neighbours and the pane's edge.
  if (active) {
    switch (FTabPosition) {
    case tpTop:
      r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1};
      break;
    case tpBottom:
      r = {r.Left - 2, r.Top - 1, r.Right + 2, r.Bottom + 2};
      break;
    case tpLeft:
      r = {r.Left - 2, r.Top - 2, r.Right + 1, r.Bottom + 2};
      break;
    case tpRight:
      r = {r.Left - 1, r.Top - 2, r.Right + 2, r.Bottom + 2};
      break;
    }
  }
  const bool enabled = CanShowTab(index);
  const bool highlighted = TabHighlighted(index);
  bool themed = false;
  // Themes are tried only for unhighlighted top tabs; a missing theme or a failed draw falls back
  // to the plain fill and raised edge.
  if (FTabPosition == tpTop && !highlighted) {
    HTHEME theme = OpenThemeData(this, "tab");
    themed = theme && DrawThemeBackground(theme, canvas, TABP_TABITEM,
                                          active    ? TIS_SELECTED
                                          : enabled ? TIS_NORMAL
                                                    : TIS_DISABLED,
                                          r);
    CloseThemeData(theme);
  }
  if (!themed) {
    canvas.Brush().SetColor(highlighted ? clHighlight : Color());
    canvas.FillRect(r);
    // Each entry leaves open the side that faces the pages, joining the tab to the pane.
    static constexpr unsigned Open[] = {BF_LEFT | BF_TOP | BF_RIGHT, BF_LEFT | BF_BOTTOM | BF_RIGHT,
                                        BF_LEFT | BF_TOP | BF_BOTTOM, BF_TOP | BF_RIGHT | BF_BOTTOM};
    TRect edge = r;
    DrawEdge(canvas, edge, EDGE_RAISED, Open[FTabPosition] | BF_SOFT);
  }

  // Image at the start of the tab, caption centred in the rest.
  TRect text = r;
  const bool side = IsSide(FTabPosition);
  const int image = FImages ? GetImageIndex(index) : -1;
  // An image index outside the list draws nothing and leaves the caption the whole tab.
  if (image >= 0 && image < FImages->Count()) {
    if (side) {
      FImages->Draw(canvas, r.Left + (r.Width() - FImages->Width()) / 2, r.Top + TextPadding, image, enabled);
      text.Top += TextPadding + FImages->Height();
    } else {
      FImages->Draw(canvas, r.Left + TextPadding, r.Top + (r.Height() - FImages->Height()) / 2, image,
                    enabled);
      text.Left += TextPadding + FImages->Width();
    }
  }
  canvas.Font().Assign(Font());
  canvas.Font().SetColor(highlighted ? clHighlightText : enabled ? clBtnText : clGrayText);
  canvas.Brush().SetStyle(bsClear);
  const std::string caption = TabText(index);
  if (side) {
    const int tw = canvas.TextWidth(caption), th = canvas.TextHeight(caption);
    // Left tabs start their text at the lower end of the centred span, and right tabs at the upper
    // end, so their captions run in opposite directions.
    if (FTabPosition == tpLeft)
      TextOutRotated(canvas, text.Left + (text.Width() - th) / 2, text.Top + (text.Height() + tw) / 2, 900,
                     caption);
    else
      TextOutRotated(canvas, text.Right - (text.Width() - th) / 2, text.Top + (text.Height() - tw) / 2, 2700,
                     caption);
  } else {
    DrawText(canvas, caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
}

void TProCustomTabControl::PaintScrollButtons(TCanvas& canvas) {
  if (!Scrolling()) return;
  TRect back = ScrollButtonRect(false), forward = ScrollButtonRect(true);
  // Each arrow is drawn inactive at its end of the row: back when FFirstVisible is 0, forward when
  // it reaches the last tab.
  DrawFrameControl(canvas, back, DFC_SCROLL, DFCS_SCROLLLEFT | (FFirstVisible == 0 ? DFCS_INACTIVE : 0));
  DrawFrameControl(canvas, forward, DFC_SCROLL,
                   DFCS_SCROLLRIGHT | (FFirstVisible >= TabCount() - 1 ? DFCS_INACTIVE : 0));
}

void TProCustomTabControl::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  TRect pane = DisplayRect();
  // The page area is widened back by the inset, so the raised frame is drawn around it.
  InflateRect(pane, PageInset, PageInset);
  DrawEdge(canvas, pane, EDGE_RAISED, BF_RECT);
  // The selected tab last, so that it lies over its neighbours.
  for (int i = 0; i < TabCount(); ++i) {
    if (i == FTabIndex) continue;
    if (FOwnerDraw)
      DrawTab(i, TabRect(i), false);
    else
      PaintPlainTab(canvas, i, TabRect(i), false);
  }
  if (FTabIndex >= 0) {
    if (FOwnerDraw)
      DrawTab(FTabIndex, TabRect(FTabIndex), true);
    else
      PaintPlainTab(canvas, FTabIndex, TabRect(FTabIndex), true);
  }
  // The scroll arrows are painted last, over any tab that lies beneath them.
  AfterPaintTabs(canvas);
  PaintScrollButtons(canvas);
}
