// Pages, their tabs and the active page; the close button, hover and the keyboard.
#include "controls/ProPageControl.h"

#include "controls/ProUtilUnicode.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/ui/Forms.h"

#include <algorithm>

namespace {

// The four bytes, from the highest to the lowest, are the four dotted parts that Version() builds.
constexpr unsigned VersionNumber = 0x01040000;

// Runs a page's show or hide handler; what it raises is shown, not passed on.
void FireGuarded(const TNotifyEvent& event, TObject* sender) {
  // A page without a handler returns quietly. Only std::exception is caught; anything else a
  // handler throws still propagates.
  if (!event) return;
  try {
    event(sender);
  } catch (const std::exception& e) {
    MessageDlg(e.what(), mtError, mbOK);
  }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TTabMargin

void TTabMargin::Set(TMarginSize& field, TMarginSize value, int index) {
  // Setting the same value fires nothing. Otherwise the handler runs while the field still holds
  // the old value, so a handler that reads the margins back sees the old one at `index`.
  if (field == value) return;
  if (OnMarginChange) OnMarginChange(value, field, index);
  field = value;
}

// Copies the fields directly, bypassing Set, so OnMarginChange does not fire and the control does
// not recompute its image room.
void TTabMargin::Assign(const TTabMargin& source) {
  FLeftMargin = source.FLeftMargin;
  FTopMargin = source.FTopMargin;
  FRightMargin = source.FRightMargin;
}

// ---------------------------------------------------------------------------------------------
// TProTabSheet

TProTabSheet::TProTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  // A page can hold child controls and fills its control's client area. It stays hidden until
  // ChangeActivePage makes it the active page.
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetAlign(alClient);
  SetVisible(false);
}

TProTabSheet::~TProTabSheet() {
  if (FProPageControl) {
    // Marked first so RemovePage sees Destroying() and does not call SetVisible on a page that is
    // being torn down. The control's dock bookkeeping pointers are cleared so they never point at
    // this dying page.
    MarkDestroying();
    if (FProPageControl->FUndockingPage == this) FProPageControl->FUndockingPage = nullptr;
    if (FProPageControl->FNewDockSheet == this) FProPageControl->FNewDockSheet = nullptr;
    FProPageControl->RemovePage(this);
  }
}

void TProTabSheet::SetProPageControl(TProPageControl* control) {
  if (control == FProPageControl) return;
  // Order matters: the old control drops the page and its tab before the parent changes, and
  // InsertPage appends the page last in the new control and re-evaluates its tab.
  if (FProPageControl) FProPageControl->RemovePage(this);
  SetParent(control);
  if (control) control->InsertPage(this);
}

int TProTabSheet::PageIndex() const {
  if (!FProPageControl) return -1;
  const auto& pages = FProPageControl->FPages;
  // A page whose FProPageControl is set is expected to be in that control's FPages. The -1 branch
  // covers it not being found there.
  auto it = std::find(pages.begin(), pages.end(), this);
  return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

void TProTabSheet::SetPageIndex(int index) {
  if (!FProPageControl) return;
  auto& pages = FProPageControl->FPages;
  const int count = static_cast<int>(pages.size());
  if (index > count - 1)
    throw EPageListError(
        Format("%d is an invalid PageIndex value.  PageIndex must be between 0 and %d", {index, count - 1}));
  if (index < 0) throw EPageListError(Format("List index out of bounds (%d)", {index}));
  // Example: with pages A, B, C, moving C to 0 erases index 2 (leaving A, B) and inserts at 0
  // (giving C, A, B). The old tab index is taken before the reorder because TabIndex depends on
  // the page order.
  const int current = PageIndex();
  if (current == index) return;
  const int oldTab = TabIndex();
  pages.erase(pages.begin() + current);
  pages.insert(pages.begin() + index, this);
  if (FTabShowing) FProPageControl->MovePageTab(oldTab, TabIndex());
}

int TProTabSheet::TabIndex() const {
  if (!FTabShowing || !FProPageControl) return -1;
  // Counts the pages before this one whose tabs are shown. Example: A (shown), B (hidden), C
  // (shown) gives C the tab index 1.
  int result = 0;
  for (const TProTabSheet* p : FProPageControl->FPages) {
    if (p == this) return result;
    if (p->FTabShowing) ++result;
  }
  return -1;
}

std::string TProTabSheet::TabText() const {
  if (FShowClose) return Caption() + " ";
  std::string text = Caption();
  DropLastUtf8Chars(text, 2);
  return text;
}

void TProTabSheet::UpdateTabShowing() {
  const bool showing = FProPageControl && FTabVisible;
  // When hiding, the tab index is read before FTabShowing is cleared, because TabIndex returns -1
  // once it is false. When showing, the flag is set first so that InsertPageTab gets a real
  // position.
  if (showing == FTabShowing) return;
  if (showing) {
    FTabShowing = true;
    FProPageControl->InsertPageTab(this);
  } else {
    const int tab = TabIndex();
    FTabShowing = false;
    FProPageControl->DeletePageTab(this, tab);
  }
}

void TProTabSheet::TabTextChanged() {
  if (FProPageControl && FTabShowing) FProPageControl->UpdateTab(this);
}

void TProTabSheet::ControlChanged() {
  if (FProPageControl) FProPageControl->Invalidate();
}

void TProTabSheet::CMTextChanged(TMessage& Message) {
  TCustomControl::CMTextChanged(Message);
  TabTextChanged();
}

void TProTabSheet::CMColorChanged(TMessage& Message) {
  TCustomControl::CMColorChanged(Message);
  Invalidate();
  ControlChanged();
}

void TProTabSheet::CMVisibleChanged(TMessage& Message) {
  TCustomControl::CMVisibleChanged(Message);
  // CanFire gates the show and hide handlers; an error they raise is shown in a dialog and not
  // passed on to the caller.
  if (!CanFire()) return;
  FireGuarded(Visible() ? OnShow : OnHide, this);
}

void TProTabSheet::SetTextColor(TColor color) {
  if (color == FTextColor) return;
  FTextColor = color;
  ControlChanged();
}

void TProTabSheet::SetTabColor(TColor color) {
  if (color == FTabColor) return;
  FTabColor = color;
  Invalidate();
  ControlChanged();
}

void TProTabSheet::SetTabColorTo(TColor color) {
  if (color == FTabColorTo) return;
  FTabColorTo = color;
  Invalidate();
  ControlChanged();
}

void TProTabSheet::SetColorTo(TColor color) {
  if (color == FColorTo) return;
  FColorTo = color;
  Invalidate();
  ControlChanged();
}

void TProTabSheet::SetShowClose(bool show) {
  if (show == FShowClose) return;
  FShowClose = show;
  TabTextChanged();
  ControlChanged();
}

void TProTabSheet::SetTabGradientDirection(TGradientDirection direction) {
  if (direction == FTabGradientDirection) return;
  FTabGradientDirection = direction;
  ControlChanged();
}

void TProTabSheet::SetImageIndex(int index) {
  if (index == FImageIndex) return;
  FImageIndex = index;
  TabTextChanged();
  if (FProPageControl) FProPageControl->LayoutChanged();
}

void TProTabSheet::SetTabVisible(bool visible) {
  if (visible == FTabVisible) return;
  FTabVisible = visible;
  UpdateTabShowing();
}

void TProTabSheet::SetTabEnable(bool enable) {
  // The active-page check comes before the equality test, so the exception is raised for the
  // active page whichever value is passed.
  if (FProPageControl && FProPageControl->ActivePage() == this)
    throw EProPageControlError("Can not disable active tab.");
  if (enable == FTabEnable) return;
  FTabEnable = enable;
  ControlChanged();
}

void TProTabSheet::SetHighlighted(bool highlighted) {
  // The flag is stored even without a tab; InsertPageTab applies it again when the tab appears.
  if (FProPageControl && FTabShowing) FProPageControl->SetTabHighlighted(TabIndex(), highlighted);
  FHighlighted = highlighted;
}

void TProTabSheet::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush().SetColor(Color());
  canvas.FillRect(ClientRect());
  // The plain fill lies underneath; the gradient is then drawn over the client rectangle in 64
  // bands.
  if (FColorTo != clNone) DrawGradient(canvas, Color(), FColorTo, gdVertical, ClientRect(), 64);
}

// ---------------------------------------------------------------------------------------------
// TProPageControl

TProPageControl::TProPageControl(TComponent* AOwner) : TProCustomTabControl(AOwner) {
  SetControlStyle(ControlStyle() | csOpaque | csDoubleClicks);
  FActiveFont.SetName("Tahoma");
  Font().SetName("Tahoma");
  // Tab texts are padded to the active font's width, so a change to that font must redo every tab
  // text.
  FActiveFont.OnChange = [this] {
    UpdateAllTabs();
    Invalidate();
  };
  // OnMarginChange fires before the field is stored, so the margins are read back and the new
  // value is put at its index before recomputing. Example: SetTopMargin(4) with margins 2, 0, 2
  // recomputes with 2, 4, 2.
  FTabMargin.OnMarginChange = [this](TMarginSize newValue, TMarginSize, int index) {
    // Fired before the margin stores its new value.
    int margins[3] = {FTabMargin.LeftMargin(), FTabMargin.TopMargin(), FTabMargin.RightMargin()};
    margins[index] = newValue;
    UpdateDummyImages(margins[0], margins[1], margins[2]);
    Invalidate();
  };
  SetOwnerDraw(true);
  UpdateDummyImages();
}

TProPageControl::~TProPageControl() {
  MarkDestroying();
  // Detaching the pages first stops their destructors from calling RemovePage on this control.
  // Closed pages stop sending free notifications to it.
  for (TProTabSheet* p : FPages)
    p->FProPageControl = nullptr;
  for (auto& [name, page] : FClosedTabList)
    if (page) page->RemoveFreeNotification(this);
  FPages.clear();
  FActivePage = nullptr;
}

std::string TProPageControl::Version() const {
  return std::to_string((VersionNumber >> 24) & 0xFF) + "." + std::to_string((VersionNumber >> 16) & 0xFF) +
         "." + std::to_string((VersionNumber >> 8) & 0xFF) + "." + std::to_string(VersionNumber & 0xFF);
}

TProTabSheet* TProPageControl::Pages(int index) const {
  // Out-of-range indices give nullptr, so SetActivePageIndex(-1) clears the active page.
  return index >= 0 && index < PageCount() ? FPages[static_cast<std::size_t>(index)] : nullptr;
}

int TProPageControl::ActivePageIndex() const {
  return FActivePage ? FActivePage->PageIndex() : -1;
}

void TProPageControl::SetActivePageIndex(int index) {
  SetActivePage(Pages(index));
}

int TProPageControl::PageIndexOfTab(int tabIndex) const {
  if (tabIndex < 0) return -1;
  // Walks the pages and counts shown tabs until the count reaches tabIndex. Example: with pages A
  // (shown), B (hidden), C (shown), tab 1 gives page 2.
  int tab = -1;
  for (int i = 0; i < PageCount(); ++i) {
    if (FPages[static_cast<std::size_t>(i)]->FTabShowing) ++tab;
    if (tab == tabIndex) return i;
  }
  return -1;
}

TProTabSheet* TProPageControl::FindNextPage(TProTabSheet* CurPage, bool GoForward,
                                            bool CheckTabVisible) const {
  const int count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), CurPage);
  // When CurPage is not in the list, the start is set one step before the first page the walk
  // should reach: count-1 when going forward, so the first step lands on 0, and 0 when going back,
  // so it lands on count-1.
  int start = it != FPages.end() ? static_cast<int>(it - FPages.begin()) : (GoForward ? count - 1 : 0);
  int i = start;
  // Each page is visited at most once and CurPage comes last. It is returned when it is the only
  // page that passes the check. Example: count 3, CurPage at 2, forward visits 0, 1, 2.
  for (int step = 0; step < count; ++step) {
    i = GoForward ? (i + 1) % count : (i - 1 + count) % count;
    TProTabSheet* page = FPages[static_cast<std::size_t>(i)];
    if (!CheckTabVisible || page->TabVisible()) return page;
  }
  return nullptr;
}

void TProPageControl::SelectNextPage(bool GoForward) {
  TProTabSheet* page = FindNextPage(FActivePage, GoForward, true);
  // Stops when there is no other page or when OnCanChange or the base refuses. Otherwise it
  // selects the tab, and Change() then makes its page active.
  if (!page || page == FActivePage || !CanChange(page->TabIndex())) return;
  SetTabIndex(page->TabIndex());
  Change();
}

void TProPageControl::ShowControl(TControl* control) {
  // Only pages of this control are shown; any other control is ignored.
  for (TProTabSheet* p : FPages)
    if (p == control) {
      SetActivePage(p);
      return;
    }
}

void TProPageControl::SyncActivePage() {
  const int tab = TabIndex();
  ChangeActivePage(tab >= 0 ? dynamic_cast<TProTabSheet*>(TabObject(tab)) : nullptr);
}

void TProPageControl::SetActivePage(TProTabSheet* page) {
  // Pages belonging to another control are ignored. ChangeActivePage may still refuse, for a
  // disabled tab or when focus cannot leave the current page.
  if (page && page->FProPageControl != this) return;
  ChangeActivePage(page);
  if (!page) {
    SetTabIndex(-1);
    FActivePage = nullptr;
  } else if (page == FActivePage) {
    SetTabIndex(page->TabIndex());
  }
}

void TProPageControl::ChangeActivePage(TProTabSheet* page) {
  if (!page || page == FActivePage || !page->TabEnable()) return;
  TForm* form = GetParentForm(this);
  // When focus is inside the current page, focus is moved to the page itself first. If the form
  // refuses that, the old tab is selected again and the switch is abandoned.
  if (form && FActivePage && FActivePage->ContainsControl(form->ActiveControl())) {
    form->SetActiveControl(FActivePage);
    if (form->ActiveControl() != FActivePage) {
      SetTabIndex(FActivePage->TabIndex());
      return;
    }
  }
  // The new page is brought to front and shown before the old one is hidden. If focus sat on the
  // old page, it moves to the new page when that page can take focus, else to the control.
  page->BringToFront();
  page->SetVisible(true);
  if (form && FActivePage && form->ActiveControl() == FActivePage)
    form->SetActiveControl(page->CanFocus() ? static_cast<TWinControl*>(page) : this);
  TProTabSheet* old = FActivePage;
  if (old) old->SetVisible(false);
  FActivePage = page;
  // Both tabs are redone because only the active page's text gets padding for the active font.
  if (old) UpdateTab(old);
  UpdateTab(page);
  // Focus is passed on from the page to a control inside it.
  if (form && form->ActiveControl() == page) page->SelectNext(nullptr, true, true);
  Invalidate();
}

void TProPageControl::InsertPage(TProTabSheet* page) {
  FPages.push_back(page);
  page->FProPageControl = this;
  // Each unset colour (0 for text, clNone for the tab colours) takes the control's current
  // default. SetDefault* later follows only pages whose colour still equals the old default.
  if (page->FTextColor == 0) page->FTextColor = FDefaultTextColor;
  if (page->FTabColor == clNone) page->FTabColor = FDefaultTabColor;
  if (page->FTabColorTo == clNone) page->FTabColorTo = FDefaultTabColorTo;
  page->UpdateTabShowing();
  SyncActivePage();
  Invalidate();
}

void TProPageControl::RemovePage(TProTabSheet* page) {
  // The next page is picked before the page is removed. It equals the page when that page is the
  // only one with a visible tab, and then nothing is selected afterwards.
  TProTabSheet* next = FindNextPage(page, true, true);
  if (next == page) next = nullptr;
  // The tab is deleted while the page is still in FPages, so its tab index is still valid.
  if (page->FTabShowing) {
    const int tab = page->TabIndex();
    page->FTabShowing = false;
    DeletePageTab(page, tab);
  }
  page->FProPageControl = nullptr;
  FPages.erase(std::remove(FPages.begin(), FPages.end(), page), FPages.end());
  if (FActivePage == page) {
    FActivePage = nullptr;
    if (!page->Destroying()) page->SetVisible(false); // a page out of any control is never shown
  }
  // The hover index is a page index, so it must not point past the shortened list.
  if (FHoverTab >= PageCount()) FHoverTab = -1;
  SetActivePage(next);
  Invalidate();
}

void TProPageControl::InsertPageTab(TProTabSheet* page) {
  // The 3D tabs show the caption alone. Owner-drawn tabs use TabText, which includes the room for
  // a close button.
  InsertTab(page->TabIndex(), FTabBorder3D ? page->Caption() : page->TabText(), page);
  if (page->FHighlighted) SetTabHighlighted(page->TabIndex(), true);
  UpdateTab(page);
}

void TProPageControl::DeletePageTab(TProTabSheet* page, int tabIndex) {
  if (tabIndex < 0) return;
  const bool wasSelected = tabIndex == TabIndex() || page == FActivePage;
  DeleteTab(tabIndex);
  // The selection stays at the same position, or moves to the new last tab. Example: deleting
  // selected tab 3 of 4 selects tab 2.
  if (wasSelected && TabCount() > 0) SetTabIndex(std::min(tabIndex, TabCount() - 1));
  SyncActivePage();
}

void TProPageControl::MovePageTab(int from, int to) {
  MoveTab(from, to);
}

void TProPageControl::UpdateTab(TProTabSheet* page) {
  if (!page || !page->FTabShowing || page->FProPageControl != this) return;
  const int tab = page->TabIndex();
  if (FTabBorder3D) {
    SetTabText(tab, page->Caption());
    return;
  }
  std::string text = page->TabText();
  // Bold or italic text is wider, but the tab width comes from the plain font. Blanks, measured in
  // the plain font, are added until they cover the difference. Example: 10 px wider and 3 px per
  // blank adds 4 blanks (12 ≥ 10).
  if (page == FActivePage && (FActiveFont.Style() & (fsBold | fsItalic))) {
    TCanvas measure;
    measure.Font().Assign(FActiveFont);
    const int active = measure.TextWidth(text);
    measure.Font().Assign(Font());
    const int plain = measure.TextWidth(text);
    std::string blanks;
    while (measure.TextWidth(blanks) < active - plain)
      blanks += ' ';
    text += blanks;
  }
  SetTabText(tab, text);
}

void TProPageControl::UpdateAllTabs() {
  for (TProTabSheet* p : FPages)
    UpdateTab(p);
}

void TProPageControl::CMFontChanged(TMessage& Message) {
  // The plain font sets the widths the padding is measured against, so all tab texts are redone.
  TProCustomTabControl::CMFontChanged(Message);
  UpdateAllTabs();
}

// ---- tab sizes

void TProPageControl::UpdateDummyImages() {
  UpdateDummyImages(FTabMargin.LeftMargin(), FTabMargin.TopMargin(), FTabMargin.RightMargin());
}

void TProPageControl::UpdateDummyImages(int left, int top, int right) {
  const int imageWidth = FImages ? FImages->Width() : 0;
  const int imageHeight = FImages ? FImages->Height() : 0;
  // Side tabs reserve the margins in the room's height (top + right); top and bottom tabs reserve
  // them in its width (left + right). Example: 16×16 images with margins 4, 2, 4 on top tabs give
  // a 24×16 room.
  if (TabPosition() == tpLeft || TabPosition() == tpRight)
    FDummyImages = {imageWidth, imageHeight + top + right};
  else
    FDummyImages = {imageWidth + left + right, imageHeight};
  // The 3D tabs draw the real images. Owner-drawn tabs get no image list, only the reserved room,
  // and paint images and margins themselves.
  if (FTabBorder3D) {
    SetTabImages(FImages);
    SetImageRoom(FImages ? TSize{FImages->Width(), FImages->Height()} : TSize{});
  } else {
    SetTabImages(nullptr);
    SetImageRoom(FDummyImages);
  }
}

int TProPageControl::GetImageIndex(int index) {
  // A handler overrides the page's image. Without one, a missing page or a negative index gives
  // image 0.
  if (OnGetImageIndex) return TProCustomTabControl::GetImageIndex(index);
  TProTabSheet* page = Pages(PageIndexOfTab(index));
  if (!page) return 0;
  return page->FImageIndex < 0 ? 0 : page->FImageIndex;
}

bool TProPageControl::CanShowTab(int index) const {
  TProTabSheet* page = Pages(PageIndexOfTab(index));
  return page && page->TabEnable();
}

// ---- selection

bool TProPageControl::CanChange(int newIndex) {
  bool allow = true;
  // The handler receives page indices, not tab indices, and can veto the change. The base class
  // must also allow it.
  if (OnCanChange && CanFire()) OnCanChange(this, ActivePageIndex(), PageIndexOfTab(newIndex), allow);
  return allow && TProCustomTabControl::CanChange(newIndex);
}

void TProPageControl::Change() {
  // Synced before the base Change so its handlers already see the new active page.
  SyncActivePage();
  TProCustomTabControl::Change();
  Invalidate();
}

// ---- closed pages

bool TProPageControl::OpenClosedTab(const std::string& TabName) {
  // Takes the first name that matches ignoring ASCII case. Entries whose page was freed are
  // skipped, and the entry stays in the list.
  for (auto& [name, page] : FClosedTabList)
    if (page && AsciiUpperCase(name) == AsciiUpperCase(TabName)) {
      page->SetProPageControl(this);
      return true;
    }
  return false;
}

void TProPageControl::OpenAllClosedTabs() {
  // Loops over a copy of the list, so each page's SetProPageControl cannot disturb the iteration.
  for (auto& entry : std::vector(FClosedTabList))
    if (entry.second) entry.second->SetProPageControl(this);
}

void TProPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TProCustomTabControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // A freed closed page keeps its entry in the list with a null page, which the reopen methods
  // skip.
  for (auto& entry : FClosedTabList)
    if (entry.second == AComponent) entry.second = nullptr;
}

void TProPageControl::CloseActivePage() {
  TProTabSheet* page = FActivePage;
  if (!page) return;
  // The next page is chosen before OnCanClose, so a veto leaves the active page unchanged.
  TProTabSheet* next = FindNextPage(page, true, true);
  bool canClose = true;
  if (page->OnCanClose) page->OnCanClose(page, canClose);
  if (!canClose) return;
  if (page->OnClose) page->OnClose(page);
  // The next page is activated first, so the closing page is no longer active when it is freed or
  // detached.
  if (next && next != page) SetActivePage(next);
  if (FFreeOnClose) {
    page->Free();
  } else {
    // The page is kept under its name with a free notification, so the list learns when it is
    // freed; detaching it removes its tab.
    FClosedTabList.emplace_back(page->Name(), page);
    page->FreeNotification(this);
    page->SetProPageControl(nullptr);
  }
  FCloseState = csNormalClose;
  FHoverClosedButton = false;
  Invalidate();
}

// ---- mouse and keys

bool TProPageControl::OverActiveCloseButton(int x, int y) const {
  // Only the active page's close button reacts, and only on owner-drawn tabs.
  return !FTabBorder3D && FActivePage && FActivePage->ShowClose() &&
         CloseButtonHitRect(FActivePage).Contains({x, y});
}

void TProPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // A press on the close button bypasses the tab control's handling, so no tab is selected. The
  // close itself happens on release.
  if (OverActiveCloseButton(X, Y)) {
    FCloseState = csPressedClose;
    Invalidate();
    TCustomControl::MouseDown(Button, Shift, X, Y);
    return;
  }
  TProCustomTabControl::MouseDown(Button, Shift, X, Y);
  // A docked window's tab: a press drags the window, a double click floats it.
  if (Button != mbLeft) return;
  if (TControl* client = GetDockClientFromMousePos(X, Y)) {
    if (Shift & ssDouble)
      client->ManualDock(nullptr);
    else
      client->BeginDrag(false);
  }
}

void TProPageControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const bool pressed = FCloseState == csPressedClose;
  if (pressed) {
    // After a press, the button returns to hot if the mouse is still over it, and to normal
    // otherwise.
    FCloseState = FHoverClosedButton ? csHotClose : csNormalClose;
    Invalidate();
  }
  if (Button == mbLeft && OverActiveCloseButton(X, Y)) CloseActivePage();
  TProCustomTabControl::MouseUp(Button, Shift, X, Y);
}

void TProPageControl::MouseMove(TShiftState Shift, int X, int Y) {
  // Hover is tracked only with a hover colour on owner-drawn tabs, and tab hover only without a
  // skin. The control repaints only when the state changes.
  if (FTabHoverColor != clNone && !FTabBorder3D) {
    const bool over = OverActiveCloseButton(X, Y);
    if (over != FHoverClosedButton) {
      FHoverClosedButton = over;
      if (FCloseState != csPressedClose) FCloseState = over ? csHotClose : csNormalClose;
      Invalidate();
    }
    if (FTabBackGround.Empty()) {
      const int page = PageIndexOfTab(IndexOfTabAt(X, Y));
      if (page != FHoverTab) {
        FHoverTab = page;
        Invalidate();
      }
    }
  }
  TProCustomTabControl::MouseMove(Shift, X, Y);
}

void TProPageControl::CMMouseLeave(TMessage& Message) {
  // Clears hover state on leaving; a pressed close button keeps its state.
  if (FHoverTab >= 0 || FHoverClosedButton) {
    FHoverTab = -1;
    FHoverClosedButton = false;
    if (FCloseState == csHotClose) FCloseState = csNormalClose;
    Invalidate();
  }
  TProCustomTabControl::CMMouseLeave(Message);
}

void TProPageControl::CMDialogKey(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const auto shift = static_cast<TShiftState>(Message.LParam);
  // Ctrl+Tab goes forward and Ctrl+Shift+Tab goes back, but only while focus is inside this
  // control. Result 1 marks the key as handled.
  if (key == VK_TAB && (shift & ssCtrl) && !(shift & ssAlt)) {
    TForm* form = GetParentForm(this);
    TWinControl* focused = form ? form->ActiveControl() : nullptr;
    if (focused && ContainsControl(focused)) {
      SelectNextPage(!(shift & ssShift));
      Message.Result = 1;
      return;
    }
  }
  TProCustomTabControl::CMDialogKey(Message);
}

// ---- setters

void TProPageControl::SetCloseGlyph(const TBitmap& glyph) {
  FCloseGlyph.Assign(glyph);
  Invalidate();
}

void TProPageControl::SetShowFocus(bool show) {
  FShowFocus = show;
  Invalidate();
}

void TProPageControl::SetDefaultTextColor(TColor color) {
  // Example: with default A, pages at A and B, the new default C moves only the page at A to C; B
  // keeps its own colour.
  for (TProTabSheet* p : FPages)
    if (p->FTextColor == FDefaultTextColor) p->FTextColor = color;
  FDefaultTextColor = color;
  Invalidate();
}

void TProPageControl::SetDefaultTabColor(TColor color) {
  for (TProTabSheet* p : FPages)
    if (p->FTabColor == FDefaultTabColor) p->FTabColor = color;
  FDefaultTabColor = color;
  Invalidate();
}

void TProPageControl::SetDefaultTabColorTo(TColor color) {
  for (TProTabSheet* p : FPages)
    if (p->FTabColorTo == FDefaultTabColorTo) p->FTabColorTo = color;
  FDefaultTabColorTo = color;
  Invalidate();
}

void TProPageControl::SetActiveColor(TColor color) {
  FActiveColor = color;
  Invalidate();
}

void TProPageControl::SetActiveColorTo(TColor color) {
  FActiveColorTo = color;
  Invalidate();
}

void TProPageControl::SetTabBorder3D(bool on) {
  if (on == FTabBorder3D) return;
  FTabBorder3D = on;
  // The 3D tabs are drawn by the tab row itself, so owner drawing is switched off. The image room
  // and the tab texts change with the mode.
  SetOwnerDraw(!on);
  UpdateDummyImages();
  UpdateAllTabs();
  Invalidate();
}

void TProPageControl::SetTabBorderColor(TColor color) {
  FTabBorderColor = color;
  Invalidate();
}

void TProPageControl::SetTabSheet3D(bool on) {
  if (on == FTabSheet3D) return;
  FTabSheet3D = on;
  Invalidate();
}

void TProPageControl::SetTabSheetBorderColor(TColor color) {
  if (color == FTabSheetBorderColor) return;
  FTabSheetBorderColor = color;
  Invalidate();
}

void TProPageControl::SetTabHoverColor(TColor color) {
  FTabHoverColor = color;
  Invalidate();
}

void TProPageControl::SetTabHoverColorTo(TColor color) {
  FTabHoverColorTo = color;
  Invalidate();
}

void TProPageControl::SetTabHoverBorder(TColor color) {
  FTabHoverBorder = color;
  Invalidate();
}

void TProPageControl::SetTabBackGroundColor(TColor color) {
  if (color == FTabBackGroundColor) return;
  FTabBackGroundColor = color;
  Invalidate();
}

void TProPageControl::SetTabBackGround(const TBitmap& picture) {
  FTabBackGround.Assign(picture);
  Invalidate();
}

void TProPageControl::SetTabBackGroundActive(const TBitmap& picture) {
  FTabBackGroundActive.Assign(picture);
  Invalidate();
}

void TProPageControl::SetTabOverlap(TTabOverlapSize overlap) {
  // Limited to 0..15: 20 becomes 15 and -3 becomes 0.
  FTabOverlap = std::clamp(overlap, 0, 15);
  Invalidate();
}

void TProPageControl::SetTabSplitLine(bool on) {
  // Refused with dotted-net tabs. SetTabStyle does not check this in the other order.
  if (on && FTabStyle == tsDotNet)
    throw EProPageControlError("TabSplitLine must be false when TabStyle is tsDotNet");
  FTabSplitLine = on;
  Invalidate();
}

void TProPageControl::SetRoundEdges(bool on) {
  if (on == FRoundEdges) return;
  FRoundEdges = on;
  Invalidate();
}

void TProPageControl::SetTabStyle(TTabStyle style) {
  if (style == FTabStyle) return;
  FTabStyle = style;
  Invalidate();
}

void TProPageControl::SetLowerActive(int offset) {
  if (offset == FLowerActive) return;
  FLowerActive = offset;
  Invalidate();
}

void TProPageControl::SetImages(TImageList* images) {
  FImages = images;
  UpdateDummyImages();
  Invalidate();
}

void TProPageControl::SetTabPosition(TTabPosition position) {
  // The image room's shape depends on the tab orientation, so it is recomputed after the base
  // call.
  TProCustomTabControl::SetTabPosition(position);
  UpdateDummyImages();
}
