/*
 * Menu items keep their own state and copy it into a Qt action made on first need. A parent's
 * sub-items go into a QMenu that is rebuilt only after Insert or Remove has marked it stale.
 * Action and SubMenu bring the item's subtree up to date before they hand out Qt objects. A pop-up
 * menu runs the menu of its root item.
 */
#include "platform/ui/Menus.h"

#include "platform/ui/Application.h"
#include "platform/ui/Driven.h"
#include "platform/ui/QtBridge.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <algorithm>

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {
  Application->Initialize();
}

void TMenuItem::MakeAction() {
  if (FAction) return;
  FAction = new QAction(nullptr);
  // Choosing the item in a Qt menu runs Click, which applies AutoCheck and fires OnClick.
  QObject::connect(FAction, &QAction::triggered, [this] { Click(); });
  ApplyAction();
}

TMenuItem::~TMenuItem() {
  // The item leaves its parent and orphans its sub-items, which it does not own, so no pointer to
  // it is left behind.
  if (FParent) FParent->Remove(this);
  for (TMenuItem* item : FItems)
    item->FParent = nullptr;
  FItems.clear();
  if (FAction) QObject::disconnect(FAction, nullptr, nullptr, nullptr);
  delete FSubMenu;
  delete FAction;
}

void TMenuItem::ApplyAction() {
  // Without its action yet the item keeps its state; the action takes it when made.
  if (!FAction) return;
  bool separator = FCaption == "-";
  FAction->setSeparator(separator);
  FAction->setText(QString::fromStdString(FCaption));
  FAction->setCheckable(FChecked || FAutoCheck || FRadioItem);
  FAction->setChecked(FChecked);
  FAction->setEnabled(FEnabled);
  FAction->setVisible(FVisible);
}

void TMenuItem::SetCaption(std::string_view caption) {
  FCaption = caption;
  ApplyAction();
}
void TMenuItem::SetChecked(bool checked) {
  // Checking a radio item unchecks its checked radio siblings, leaving one checked in the group.
  if (checked && FRadioItem && FParent) {
    for (TMenuItem* sibling : FParent->FItems)
      if (sibling != this && sibling->FRadioItem && sibling->FChecked) {
        sibling->FChecked = false;
        sibling->ApplyAction();
      }
  }
  FChecked = checked;
  ApplyAction();
}
void TMenuItem::SetEnabled(bool enabled) {
  FEnabled = enabled;
  ApplyAction();
}
void TMenuItem::SetVisible(bool visible) {
  FVisible = visible;
  ApplyAction();
}
void TMenuItem::SetRadioItem(bool radio) {
  FRadioItem = radio;
  ApplyAction();
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return FItems[static_cast<std::size_t>(index)];
}

void TMenuItem::Add(TMenuItem* item) {
  Insert(Count(), item);
}

void TMenuItem::Insert(int index, TMenuItem* item) {
  // Null, the item itself and an item already here are ignored; an item under another parent moves
  // here.
  if (!item || item == this || item->FParent == this) return;
  if (item->FParent) item->FParent->Remove(item);
  index = std::clamp(index, 0, Count());
  FItems.insert(FItems.begin() + index, item);
  item->FParent = this;
  FMenuStale = true;
}

void TMenuItem::Remove(TMenuItem* item) {
  auto it = std::find(FItems.begin(), FItems.end(), item);
  if (it == FItems.end()) return;
  FItems.erase(it);
  item->FParent = nullptr;
  FMenuStale = true;
}

void TMenuItem::Clear() {
  while (!FItems.empty()) {
    TMenuItem* item = FItems.back();
    // The loop relies on freeing the last item to take it out of FItems, as the destructor's call
    // to Remove does.
    item->Free();
  }
}

int TMenuItem::MenuIndex() const {
  if (!FParent) return -1;
  auto it = std::find(FParent->FItems.begin(), FParent->FItems.end(), this);
  return static_cast<int>(it - FParent->FItems.begin());
}

QAction* TMenuItem::Action() const {
  EnsureMenu();
  return FAction;
}

QMenu* TMenuItem::SubMenu() const {
  EnsureMenu();
  return FSubMenu;
}

void TMenuItem::EnsureMenu() const {
  const_cast<TMenuItem*>(this)->MakeAction();
  if (FMenuStale) {
    FMenuStale = false;
    const_cast<TMenuItem*>(this)->Rebuild();
  }
  // A sub-item's own menu hangs on its action, shown from this one.
  for (const TMenuItem* item : FItems)
    item->EnsureMenu();
}

void TMenuItem::Rebuild() {
  // With no sub-items, the action drops its menu before the menu is deleted, and SubMenu then
  // returns nullptr.
  if (FItems.empty()) {
    FAction->setMenu(nullptr);
    delete FSubMenu;
    FSubMenu = nullptr;
    return;
  }
  if (!FSubMenu) FSubMenu = new QMenu;
  FSubMenu->clear();
  for (TMenuItem* item : FItems) {
    // A sub-item's action may not exist yet, and it must be made before it can be added to this
    // menu.
    item->MakeAction();
    FSubMenu->addAction(item->FAction);
  }
  FAction->setMenu(FSubMenu);
}

void TMenuItem::Click() {
  if (!FEnabled || Destroying()) return;
  if (FAutoCheck)
    SetChecked(!FChecked);
  else
    ApplyAction(); // a checkable action toggles itself when triggered; keep our state
  if (OnClick) OnClick(this);
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {
  FItems = new TMenuItem(this);
  FItems->SetName("");
}

TPopupMenu::~TPopupMenu() {
  HeadlessPopupGone(this);
}

void TPopupMenu::Popup(int x, int y) {
  // OnPopup runs first, so it can change the items before the menu is built or recorded.
  if (OnPopup) OnPopup(this);
  if (Headless::Driven()) {
    HeadlessPopupShown(this);
    return;
  }
  // exec blocks until the menu closes; nothing is shown when the root has no sub-items.
  if (QMenu* menu = FItems->SubMenu()) menu->exec(QPoint(x, y));
}
