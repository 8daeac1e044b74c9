/*
 * Keeps the item list of a collection and its bookkeeping. Items join and leave through InsertItem
 * and RemoveItem, which keep FCount, each item's FCollection back pointer and the IDs in step, and
 * report through ItemsMoved, Notify and Update. Insert runs the factory with FCreating set, so an
 * item joining from its own constructor is only recorded; it is then moved into place and
 * announced once it is built. BeginUpdate and EndUpdate hold Update calls, and the destructor
 * holds them for good while it deletes the items.
 */
#include "platform/Collection.h"

#include <algorithm>

TCollectionItem::TCollectionItem(TCollection* Collection) {
  SetCollection(Collection);
}

TCollectionItem::~TCollectionItem() {
  if (FCollection) FCollection->RemoveItem(this);
}

void TCollectionItem::SetCollection(TCollection* Value) {
  if (FCollection == Value) return;
  if (FCollection) FCollection->RemoveItem(this);
  if (Value) Value->InsertItem(this);
}

int TCollectionItem::Index() const {
  if (!FCollection) return -1;
  // From the end: the items asked most (the last added, the one before it) are found at once.
  auto& items = FCollection->FItems;
  auto it = std::find(items.rbegin(), items.rend(), this);
  // Counting back from rend gives the position from the front: in [a, b, c], c is found at rbegin,
  // rend minus rbegin is 3, and 3 - 1 gives index 2.
  return it == items.rend() ? -1 : static_cast<int>(items.rend() - it) - 1;
}

void TCollectionItem::SetIndex(int Value) {
  int current = Index();
  if (current < 0 || Value < 0 || current == Value) return;
  auto& items = FCollection->FItems;
  // A target past the end is clamped to the last slot, so SetIndex(99) on three items moves the
  // item to index 2.
  Value = std::min(Value, static_cast<int>(items.size()) - 1);
  items.erase(items.begin() + current);
  items.insert(items.begin() + Value, this);
  FCollection->ItemsMoved(std::min(current, Value));
  Changed(true);
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection && FCollection->FUpdateCount == 0 && !FCollection->FCreating)
    FCollection->Update(AllItems ? nullptr : this);
}

TPersistent* TCollectionItem::GetOwner() const {
  return FCollection;
}

TCollection::TCollection(TItemFactory ItemClass, TPersistent* Owner)
    : FItemClass(std::move(ItemClass)), FOwner(Owner) {}

TCollection::~TCollection() {
  ++FUpdateCount; // no Update from a collection being destroyed
  while (!FItems.empty()) {
    TCollectionItem* item = FItems.back();
    FItems.pop_back();
    FCount = static_cast<int>(FItems.size());
    // Clearing the back pointer first keeps the item's destructor from calling RemoveItem on a
    // list that is already being emptied.
    item->FCollection = nullptr;
    delete item;
  }
}

void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  FCount = static_cast<int>(FItems.size());
  Item->FCollection = this;
  Item->FID = FNextID++;
  // An item still being built is seen as a TCollectionItem only.
  ItemsMoved(FCount - 1);
  if (FCreating) {
    // The item is still being built: Add tells about it once it is whole.
    FCreated = Item;
    return;
  }
  Notify(Item, cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  Notify(Item, cnExtracting);
  // From the end: lists shrink from there.
  auto rit = std::find(FItems.rbegin(), FItems.rend(), Item);
  // An item that is not in the list gets at = FCount, so nothing is erased and ItemsMoved still
  // receives a valid bound.
  const int at = rit == FItems.rend() ? FCount : static_cast<int>(FItems.rend() - rit) - 1;
  if (at < FCount) FItems.erase(FItems.begin() + at);
  FCount = static_cast<int>(FItems.size());
  Item->FCollection = nullptr;
  ItemsMoved(std::min(at, FCount));
  Changed();
}

TCollectionItem* TCollection::Add() {
  return Insert(Count());
}

TCollectionItem* TCollection::Insert(int Index) {
  FCreating = true;
  FCreated = nullptr;
  TCollectionItem* item = nullptr;
  try {
    // The item's constructor can call InsertItem from here; with FCreating set, that call only
    // stores the item in FCreated.
    item = FItemClass(this);
  } catch (...) {
    FCreating = false;
    throw;
  }
  FCreating = false;
  if (!item) return nullptr;
  if (FCreated != item)
    item->SetCollection(this); // a factory that made it without us
  else {
    // The item already sits last, so Count() - 1 is its slot. With 3 items, Insert(1) finds it at
    // index 3, pops it and reinserts it at 1, and ItemsMoved(1) follows.
    Index = std::clamp(Index, 0, Count() - 1);
    if (Index != Count() - 1) {
      FItems.pop_back();
      FItems.insert(FItems.begin() + Index, item);
    }
    ItemsMoved(Index);
    Notify(item, cnAdded);
    Changed();
  }
  return item;
}

void TCollection::Delete(int Index) {
  TCollectionItem* item = Items(Index);
  if (!item) return;
  Notify(item, cnDeleting);
  RemoveItem(item);
  // RemoveItem has already cleared the back pointer, so the item's destructor does not remove it a
  // second time.
  delete item;
}

void TCollection::Clear() {
  if (FItems.empty()) return;
  BeginUpdate();
  // Deleting from the end shifts no other items, and the held updates turn every deletion into one
  // Update at EndUpdate.
  while (!FItems.empty())
    Delete(Count() - 1);
  EndUpdate();
}

TCollectionItem* TCollection::FindItemID(int ID) const {
  for (auto* item : FItems)
    if (item->FID == ID) return item;
  return nullptr;
}

void TCollection::BeginUpdate() {
  ++FUpdateCount;
}

void TCollection::EndUpdate() {
  if (FUpdateCount == 0) return;
  --FUpdateCount;
  Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Assign(const TPersistent* Source) {
  auto* source = dynamic_cast<const TCollection*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  // Without this check, the Clear below would also empty the source before it was copied.
  if (source == this) return;
  BeginUpdate();
  Clear();
  for (auto* item : source->FItems)
    Add()->Assign(item);
  EndUpdate();
}
