// Windows docked into the page control: a page per window, kept in step with the window's caption
// and visibility, dragged out by its tab and floated by a double click on it.
#include "controls/ProPageControl.h"

#include "platform/ui/DragDock.h"

#include <algorithm>

// Only a window whose host dock site is this control has a page here, and that page is the one of
// FPages that is its parent; a window docked elsewhere, or parented outside FPages, gives null.
TProTabSheet* TProPageControl::GetPageFromDockClient(const TControl* Client) const {
  if (!Client || Client->HostDockSite() != this) return nullptr;
  for (TProTabSheet* page : FPages)
    if (Client->Parent() == page) return page;
  return nullptr;
}

TControl* TProPageControl::GetDockClientFromMousePos(int X, int Y) const {
  if (DockClientCount() == 0) return nullptr;
  // The point picks a tab, the tab its page, and the page's first control is taken as the docked
  // window; it is returned only if it is docked in this control.
  TProTabSheet* page = Pages(PageIndexOfTab(IndexOfTabAt(X, Y)));
  if (!page || page->ControlCount() == 0) return nullptr;
  TControl* client = page->Controls(0);
  return client->HostDockSite() == this ? client : nullptr;
}

void TProPageControl::GetSiteInfo(TControl* Client, TRect& InfluenceRect, TPoint MousePos, bool& CanDock) {
  // A window that already has a page here is refused before the base class adds its own rules to
  // CanDock.
  CanDock = GetPageFromDockClient(Client) == nullptr;
  TProCustomTabControl::GetSiteInfo(Client, InfluenceRect, MousePos, CanDock);
}

void TProPageControl::PositionDockRect(TDragDockObject* DragDockObject) {
  const TPoint origin = ClientOrigin();
  // The dock outline always covers the whole control, wherever the mouse is over it.
  DragDockObject->DockRect = Bounds(origin.X, origin.Y, Width(), Height());
}

void TProPageControl::DockDrop(TDragDockObject* Source, int X, int Y) {
  TControl* client = Source->Control();
  if (GetPageFromDockClient(client)) return;
  auto* page = new TProTabSheet(this);
  // While this is set, the base DockDrop's call to DoAddDockClient puts the window on this new
  // page rather than taking the base path.
  FNewDockSheet = page;
  try {
    if (client->IsForm()) page->SetCaption(client->Caption());
    page->SetProPageControl(this);
    TProCustomTabControl::DockDrop(Source, X, Y);
  } catch (...) {
    FNewDockSheet = nullptr;
    // The window is not lost with the page: it floats where it was dropped.
    if (client->HostDockSite() == this) client->ManualFloat(Source->DockRect);
    if (std::find(FPages.begin(), FPages.end(), page) != FPages.end()) page->Free();
    throw;
  }
  FNewDockSheet = nullptr;
  // If the base drop did not leave the window on the new page, the page would stay empty, so it is
  // freed.
  if (client->HostDockSite() != this || client->Parent() != page) {
    page->Free();
    return;
  }
  client->SetAlign(alClient);
  // A hidden window keeps its page but hides its tab, and only a visible one becomes the active
  // page.
  page->SetTabVisible(client->Visible());
  if (client->Visible()) SetActivePage(page);
}

void TProPageControl::DoAddDockClient(TControl* Client, const TRect& ARect) {
  if (!FNewDockSheet) return TProCustomTabControl::DoAddDockClient(Client, ARect);
  Client->SetParent(FNewDockSheet);
}

void TProPageControl::CMUnDockClient(TMessage& Message) {
  auto* client = reinterpret_cast<TControl*>(Message.LParam);
  // The page is found now, while the window still sits on it, and is freed later in
  // DoRemoveDockClient.
  FUndockingPage = GetPageFromDockClient(client);
  if (client) client->SetAlign(alNone);
}

void TProPageControl::DoRemoveDockClient(TControl* Client) {
  // Only a removal announced by CMUnDockClient frees a page, and none is freed while the control
  // is being destroyed.
  if (!FUndockingPage || Destroying()) return;
  TProTabSheet* page = FUndockingPage;
  FUndockingPage = nullptr;
  SelectNextPage(true);
  page->Free();
}

void TProPageControl::CMDockNotification(TMessage& Message) {
  auto* client = reinterpret_cast<TControl*>(Message.WParam);
  const auto* change = reinterpret_cast<const TMessage*>(Message.LParam);
  TProTabSheet* page = GetPageFromDockClient(client);
  if (!page || !change) return;
  if (change->Msg == CM_TEXTCHANGED) {
    const std::string text = client->Caption();
    // Only the first line of the caption goes on the tab: "Tool\r\nPanel" gives "Tool"; with no
    // line break, find_first_of gives npos and substr keeps the whole text.
    page->SetCaption(text.substr(0, text.find_first_of("\r\n")));
  } else if (change->Msg == CM_VISIBLECHANGED) {
    page->SetTabVisible(client->Visible());
  }
}
