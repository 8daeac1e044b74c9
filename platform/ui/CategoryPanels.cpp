/*
 * Hosts collapsible panels inside a QScrollArea and stacks them top to bottom. Each panel joins
 * through ChildAdded, and Arrange then sorts the panels by Top, places the visible ones edge to
 * edge at the group's client width and sizes the scroll content to their total height. A panel
 * keeps its expanded height in FExpandedHeight while its real height shrinks to the header when
 * collapsed, and it calls the group's Arrange again when resized or shown or hidden, so FArranging
 * stops that loop. The scroll position is held in FScrollPosition until the scroll area exists.
 * Header height, colours and font live on the group, and each panel's Paint reads them.
 */
#include "platform/ui/CategoryPanels.h"

#include "platform/ui/GraphicsQt.h"
#include "platform/ui/QtBridge.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// The cast holds because CreateWidget builds the group's widget as a QScrollArea.
QScrollArea* Area(const TCategoryPanelGroup* g) {
  return static_cast<QScrollArea*>(g->Widget());
}

int ScrollBarExtent(const QWidget* w) {
  // With no widget yet, the application style's bar width is used, so ClientWidth can leave room
  // for the bar before the scroll area exists.
  return (w ? w->style() : QApplication::style())->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Group

TCategoryPanelGroup::TCategoryPanelGroup(TComponent* AOwner) : TWinControl(AOwner) {
  DeferWidget();
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetBounds(0, 0, 200, 400);
  // Panel captions are drawn in this font, so any change to it repaints every panel.
  FHeaderFont.OnChange = [this] {
    for (TCategoryPanel* p : FPanels)
      p->Invalidate();
  };
}

QWidget* TCategoryPanelGroup::CreateWidget() {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  // The content widget is not resized by the area; Arrange and WidgetCreated size it to the stack
  // height, and that height sets the vertical scroll range.
  area->setWidgetResizable(false);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setFocusPolicy(Qt::NoFocus);
  auto* content = new QWidget;
  content->setAutoFillBackground(false);
  area->setWidget(content);
  return area;
}

void TCategoryPanelGroup::WidgetCreated() {
  TWinControl::WidgetCreated();
  // The content is at least as tall as the view, and a position asked for before the widget
  // existed is applied once the size is right.
  Area(this)->widget()->resize(ClientWidth(), std::max(FContentHeight, ClientHeight()));
  if (FScrollPosition != 0) SetVertScrollPosition(FScrollPosition);
}

QWidget* TCategoryPanelGroup::ContainerWidget() const {
  return Area(this)->widget();
}

void TCategoryPanelGroup::ApplyLook() {
  TWinControl::ApplyLook();
  if (auto* area = HasWidget() ? Area(this) : nullptr) {
    // The content widget does not fill its background, so the viewport paints the group's Color
    // behind the panels.
    area->viewport()->setAutoFillBackground(true);
    QPalette pal = area->viewport()->palette();
    pal.setColor(QPalette::Window, ToQColor(Color()));
    area->viewport()->setPalette(pal);
  }
}

TCategoryPanel* TCategoryPanelGroup::Panels(int index) const {
  if (index < 0 || index >= PanelCount()) return nullptr;
  return FPanels[static_cast<std::size_t>(index)];
}

void TCategoryPanelGroup::SetHeaderHeight(int height) {
  FHeaderHeight = std::max(0, height);
  for (TCategoryPanel* p : FPanels)
    p->PlaceClient();
  Arrange();
}

void TCategoryPanelGroup::SetGradientBaseColor(TColor color) {
  FGradientBaseColor = color;
  for (TCategoryPanel* p : FPanels)
    p->Invalidate();
}

void TCategoryPanelGroup::SetGradientColor(TColor color) {
  FGradientColor = color;
  for (TCategoryPanel* p : FPanels)
    p->Invalidate();
}

void TCategoryPanelGroup::CollapseAll() {
  // A copy is walked because collapsing resizes the panel, which can run Arrange, and Arrange
  // sorts FPanels in place.
  for (TCategoryPanel* p : std::vector<TCategoryPanel*>(FPanels))
    p->Collapse();
}

void TCategoryPanelGroup::ExpandAll() {
  for (TCategoryPanel* p : std::vector<TCategoryPanel*>(FPanels))
    p->Expand();
}

int TCategoryPanelGroup::ClientWidth() const {
  // Example: Width 200, content 500 and client height 400 means the bar shows, so with a 16-pixel
  // bar the width is 184.
  bool scrolls = FContentHeight > ClientHeight();
  return std::max(0, Width() - (scrolls ? ScrollBarExtent(HasWidget() ? Widget() : nullptr) : 0));
}

void TCategoryPanelGroup::Arrange() {
  // Placing a panel can lead to its Resize, which calls Arrange again; the flag makes that nested
  // call return at once.
  if (FArranging || Destroying()) return;
  FArranging = true;
  // The sort is stable, so panels with the same Top keep the order they were added in.
  std::stable_sort(FPanels.begin(), FPanels.end(),
                   [](const TCategoryPanel* a, const TCategoryPanel* b) { return a->Top() < b->Top(); });
  int total = 0;
  for (TCategoryPanel* p : FPanels)
    if (p->Visible()) total += p->Height();
  // FContentHeight is set before ClientWidth is read, so whether the bar takes room is decided
  // from the new total.
  FContentHeight = total;
  int width = ClientWidth();
  int y = 0;
  for (TCategoryPanel* p : FPanels) {
    if (!p->Visible()) continue;
    // The base SetBounds is used so the panel's override does not overwrite FExpandedHeight with a
    // collapsed height. Example: visible panels of 100 and 24 (collapsed) plus a hidden one give
    // tops 0 and 100 and a total of 124.
    p->TCustomControl::SetBounds(0, y, width, p->Height());
    y += p->Height();
  }
  if (HasWidget()) Area(this)->widget()->resize(width, std::max(total, ClientHeight()));
  FArranging = false;
}

void TCategoryPanelGroup::ChildAdded(TControl* child) {
  if (auto* p = dynamic_cast<TCategoryPanel*>(child)) {
    p->FGroup = this;
    // A new panel joins the stack at its end.
    p->TCustomControl::SetBounds(0, FContentHeight, p->Width(), p->Height());
    FPanels.push_back(p);
    // FGroup is set by now, so the client area is placed below the group's header height and not
    // below the default.
    p->PlaceClient();
    Arrange();
  }
}

void TCategoryPanelGroup::ChildRemoved(TControl* child) {
  if (auto* p = dynamic_cast<TCategoryPanel*>(child)) {
    std::erase(FPanels, p);
    // Without its group, the panel no longer calls Arrange here and falls back to a 24-pixel
    // header.
    p->FGroup = nullptr;
    Arrange();
  }
}

void TCategoryPanelGroup::Resize() {
  Arrange();
  TWinControl::Resize();
}

int TCategoryPanelGroup::VertScrollPosition() const {
  return HasWidget() ? Area(this)->verticalScrollBar()->value() : FScrollPosition;
}

void TCategoryPanelGroup::SetVertScrollPosition(int position) {
  // Example: content 600 and view 400 give a maximum of 200, so a request for 250 becomes 200 and
  // a request for -10 becomes 0.
  int maxPos = std::max(0, FContentHeight - ClientHeight());
  position = std::clamp(position, 0, maxPos);
  if (!HasWidget()) {
    FScrollPosition = position;
    return;
  }
  // The scroll bar's own range follows the layout only once the group is shown.
  QScrollBar* bar = Area(this)->verticalScrollBar();
  // QScrollBar clamps setValue to its range, so the range is raised first when the layout has
  // grown past it.
  if (bar->maximum() < maxPos) bar->setRange(0, maxPos);
  bar->setValue(position);
}

void TCategoryPanelGroup::WMVScroll(TMessage& M) {
  int pos = VertScrollPosition();
  // At least 1, so a page step still moves when the group has no height.
  int page = std::max(1, ClientHeight());
  // The low word of WParam is the scroll code and the high word is the thumb position.
  switch (M.WParam & 0xFFFF) {
  case SB_LINEUP:
    SetVertScrollPosition(pos - FIncrement);
    break;
  case SB_LINEDOWN:
    SetVertScrollPosition(pos + FIncrement);
    break;
  case SB_PAGEUP:
    SetVertScrollPosition(pos - page);
    break;
  case SB_PAGEDOWN:
    SetVertScrollPosition(pos + page);
    break;
  case SB_THUMBPOSITION:
  case SB_THUMBTRACK:
    SetVertScrollPosition(static_cast<int>(M.WParam >> 16));
    break;
  case SB_TOP:
    SetVertScrollPosition(0);
    break;
  case SB_BOTTOM:
    // The bottom is asked for as the whole content height, which SetVertScrollPosition clamps to
    // the last position.
    SetVertScrollPosition(FContentHeight);
    break;
  default:
    break;
  }
}

void TCategoryPanelGroup::CMFocusChanged(TMessage& M) {
  TWinControl::CMFocusChanged(M);
  // LParam carries the control that took the focus.
  auto* control = reinterpret_cast<TWinControl*>(M.LParam);
  // A panel that takes the focus itself stays where the user scrolled it.
  if (control && control != this && !dynamic_cast<TCategoryPanel*>(control) && ContainsControl(control))
    ScrollInView(control);
}

void TCategoryPanelGroup::ScrollInView(const TControl* control) {
  QWidget* content = Area(this)->widget();
  QWidget* w = control->Widget();
  // Only controls whose widgets lie in the scroll content can be scrolled to.
  if (!w || !content->isAncestorOf(w)) return;
  constexpr int Margin = 4;
  const int top = w->mapTo(content, QPoint(0, 0)).y();
  const int bottom = top + w->height();
  const int position = VertScrollPosition();
  const int view = ClientHeight();
  // Example: view 400, position 100, a control at 550 with height 50 gives bottom 600, past 500,
  // so the position becomes min(546, 204) = 204 and leaves 4 pixels below it. A control taller
  // than the view gets its top Margin pixels from the top instead.
  if (top < position)
    SetVertScrollPosition(top - Margin);
  else if (bottom > position + view)
    SetVertScrollPosition(std::min(top - Margin, bottom + Margin - view));
}

// ---------------------------------------------------------------------------------------------
// Panel

TCategoryPanel::TCategoryPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  // Mouse clicks are not click events here; MouseDown handles the header.
  SetControlStyle((ControlStyle() | csAcceptsControls) & ~csClickEvents);
  SetTabStop(false);
  SetBounds(0, 0, 185, 200);
}

int TCategoryPanel::HeaderHeight() const {
  // Without a group, the height matches the group's default header height.
  return FGroup ? FGroup->HeaderHeight() : 24;
}

void TCategoryPanel::WidgetCreated() {
  TCustomControl::WidgetCreated();
  // ContainerWidget returns this child, so controls placed on the panel sit below the header and
  // are hidden with it.
  FClient = new QWidget(Widget());
  FClient->setAutoFillBackground(false);
  FClient->show();
  PlaceClient();
}

QWidget* TCategoryPanel::ContainerWidget() const {
  return FClient;
}

int TCategoryPanel::ClientHeight() const {
  return std::max(0, Height() - HeaderHeight());
}

void TCategoryPanel::PlaceClient() {
  if (!FClient) return;
  // When collapsed the panel is only as tall as the header, so this area has zero height and is
  // hidden as well.
  FClient->setGeometry(0, HeaderHeight(), Width(), std::max(0, Height() - HeaderHeight()));
  FClient->setVisible(!FCollapsed);
}

void TCategoryPanel::SetBounds(int left, int top, int width, int height) {
  // The height asked for is always kept as the expanded height, even while collapsed. Example:
  // collapsed with a 24-pixel header, SetBounds with height 150 leaves the panel 24 tall, and
  // expanding it restores 150.
  FExpandedHeight = std::max(0, height);
  TCustomControl::SetBounds(left, top, width, FCollapsed ? HeaderHeight() : height);
}

void TCategoryPanel::Resize() {
  PlaceClient();
  TCustomControl::Resize();
  if (FGroup) FGroup->Arrange();
}

void TCategoryPanel::CMVisibleChanged(TMessage& M) {
  TCustomControl::CMVisibleChanged(M);
  if (FGroup) FGroup->Arrange();
}

void TCategoryPanel::SetCollapsed(bool collapsed) {
  if (collapsed == FCollapsed) return;
  FCollapsed = collapsed;
  // The base SetBounds keeps FExpandedHeight; the new height reaches the group through Resize and
  // Arrange.
  TCustomControl::SetBounds(Left(), Top(), Width(), collapsed ? HeaderHeight() : FExpandedHeight);
  PlaceClient();
  Invalidate();
  if (collapsed) {
    if (OnCollapse && CanFire()) OnCollapse(this);
  } else if (OnExpand && CanFire()) {
    OnExpand(this);
  }
}

void TCategoryPanel::SetTextNative(std::string text) {
  TCustomControl::SetTextNative(std::move(text));
  Invalidate();
}

void TCategoryPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  // Y counts from the panel's top, so only left clicks within the header toggle the panel.
  if (Button == mbLeft && Y >= 0 && Y < HeaderHeight()) SetCollapsed(!FCollapsed);
}

void TCategoryPanel::CMMouseEnter(TMessage& M) {
  FHot = true;
  Invalidate();
  TCustomControl::CMMouseEnter(M);
}

void TCategoryPanel::CMMouseLeave(TMessage& M) {
  FHot = false;
  Invalidate();
  TCustomControl::CMMouseLeave(M);
}

void TCategoryPanel::Paint() {
  TCanvas& c = Canvas();
  int h = HeaderHeight();
  TColor from = FGroup ? FGroup->GradientBaseColor() : clBtnFace;
  TColor to = FGroup ? FGroup->GradientColor() : clBtnFace;
  TColor a = ColorToRGB(from), b = ColorToRGB(to);
  // The header: a vertical gradient from the base colour to the gradient colour.
  for (int y = 0; y < h; ++y) {
    // Each channel is blended linearly by integer arithmetic: row 0 gets the base colour and row
    // h-1 gets the gradient colour. A header one pixel tall uses the base colour only.
    auto mix = [&](unsigned x, unsigned z) { return h > 1 ? x + (int(z) - int(x)) * y / (h - 1) : x; };
    c.Pen().SetColor(RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
                         mix(GetBValue(a), GetBValue(b))));
    c.MoveTo(0, y);
    c.LineTo(Width(), y);
  }
  if (!FCollapsed) {
    c.Brush().SetStyle(bsSolid);
    c.Brush().SetColor(Color());
    c.FillRect(Rect(0, h, Width(), Height()));
  }
  // The right 24 pixels are left free for the chevron.
  TRect text = Rect(6, 0, Width() - 24, h);
  c.Brush().SetStyle(bsClear);
  if (FGroup) c.Font().Assign(FGroup->HeaderFont());
  DrawText(c, Caption(), text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  // The canvas goes back to the panel's own font, whose colour the chevron uses when it is not
  // hot.
  c.Font().Assign(Font());
  // The chevron: up while expanded, down while collapsed.
  TColor chevron = FHot && FGroup ? FGroup->ChevronHotColor() : c.Font().Color();
  c.Pen().SetColor(chevron);
  int cx = Width() - 12, cy = h / 2;
  for (int i = 0; i < 2; ++i) {
    // The two strokes are 4 pixels apart and sit around the header's middle, for example at
    // offsets -2 and +2 when collapsed.
    int d = FCollapsed ? i * 4 - 2 : 2 - i * 4;
    c.MoveTo(cx - 4, cy + d + (FCollapsed ? -2 : 2));
    c.LineTo(cx, cy + d + (FCollapsed ? 2 : -2));
    c.LineTo(cx + 5, cy + d + (FCollapsed ? -3 : 3));
  }
}
