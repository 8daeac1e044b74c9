// The image lists a tree draws from: linked so a change repaints and a list freed before the tree
// is let go of (the next paint must not use it).
#include "tree/NodeTrees.h"
#include "tree/VTHeader.h"

#include "platform/ui/ImageList.h"

#include <algorithm>

void TBaseNodeTree::SetImages(TImageList* list) {
  if (FImages == list) return;
  FImages = list;
  RelinkImageLists();
  InvalidateTree();
}

void TBaseNodeTree::SetStateImages(TImageList* list) {
  if (FStateImages == list) return;
  FStateImages = list;
  RelinkImageLists();
  InvalidateTree();
}

void TBaseNodeTree::SetCustomCheckImages(TImageList* list) {
  if (FCustomCheckImages == list) return;
  FCustomCheckImages = list;
  RelinkImageLists();
  if (FCheckImageKind == ckCustom && FUpdateCount == 0) InvalidateTree();
}

void TBaseNodeTree::RelinkImageLists() {
  std::vector<TImageList*> used;
  for (TImageList* list : {FImages, FStateImages, FCustomCheckImages, FHeader ? FHeader->Images() : nullptr})
    if (list && std::find(used.begin(), used.end(), list) == used.end()) used.push_back(list);
  for (TImageList* list : FLinkedImageLists)
    if (std::find(used.begin(), used.end(), list) == used.end()) list->UnregisterLink(this);
  for (TImageList* list : used)
    if (std::find(FLinkedImageLists.begin(), FLinkedImageLists.end(), list) == FLinkedImageLists.end())
      list->RegisterLink(
          this, [this] { ImageListChanged(); }, [this, list] { ImageListFreed(list); });
  FLinkedImageLists = std::move(used);
}

void TBaseNodeTree::UnlinkImageLists() {
  for (TImageList* list : FLinkedImageLists)
    list->UnregisterLink(this);
  FLinkedImageLists.clear();
}

void TBaseNodeTree::ImageListChanged() {
  if (!Destroying()) InvalidateTree();
}

void TBaseNodeTree::ImageListFreed(TImageList* List) {
  // The list is gone: it must not be unlinked again.
  std::erase(FLinkedImageLists, List);
  if (FImages == List) FImages = nullptr;
  if (FStateImages == List) FStateImages = nullptr;
  if (FCustomCheckImages == List) {
    FCustomCheckImages = nullptr;
    FCheckImageKind = ckSystemDefault;
  }
  if (FHeader && FHeader->Images() == List) FHeader->SetImages(nullptr);
  if (!Destroying()) InvalidateTree();
}
