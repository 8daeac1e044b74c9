// The image picker drop-down: its items, folder and image-list filling, the list in its pop-up,
// keys, type-ahead and wheel, and the chosen image drawn in the edit.
#include "dropdowns/ProImagePickerDropDown.h"

#include "dropdowns/ProDropDownForm.h"
#include "platform/Files.h"
#include "platform/FolderListing.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PictureDecode.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

// A source that is not a TImageItem falls through to the base Assign. The caption and the image
// index go through their setters, so each real change calls Changed(false). The picture, the
// enabled flag and the hint are copied without any notification.
void TImageItem::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TImageItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(s->FCaption);
  SetImageIndex(s->FImageIndex);
  FImage.Assign(s->FImage);
  FEnabled = s->FEnabled;
  FHint = s->FHint;
}

// An equal value returns early, so a no-op assignment never calls Changed.
void TImageItem::SetCaption(const std::string& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

void TImageItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

// With the editor disabled, the edit shows the chosen image instead of typed text. The 500 ms
// timer expires the type-ahead prefix. The current style is re-applied so the item appearance
// matches it, and the pop-up with its item selector is built last.
TProImagePickerDropDown::TProImagePickerDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetCursor(crArrow);
  FKeyTimer = new TTimer(this);
  FKeyTimer->SetEnabled(false);
  FKeyTimer->SetInterval(500);
  // The handler disables itself first, so each type-ahead burst gets exactly one clearing tick.
  FKeyTimer->OnTimer = [this](TObject*) {
    FKeyTimer->SetEnabled(false);
    FCurSearch.clear();
  };
  SetComponentStyle(GetComponentStyle());
  CreateDropDownForm();
}

TProImagePickerDropDown::~TProImagePickerDropDown() = default;

void TProImagePickerDropDown::Notification(TComponent* AComponent, TOperation Operation) {
  TProCustomDropDown::Notification(AComponent, Operation);
  // Once the selector is being destroyed the pointer is cleared, so every later FItemSelector
  // check sees null instead of a dangling object.
  if (Operation == opRemove && AComponent == FItemSelector) FItemSelector = nullptr;
}

// Indexes at or past Count are ignored, and any negative index is stored as -1. For example, with
// 3 items, 5 does nothing and -7 clears the choice. The equality test compares the raw Value.
void TProImagePickerDropDown::SetItemIndex(int Value) {
  if (Value == FItemIndex || Value >= FItems.Count()) return;
  FItemIndex = Value < 0 ? -1 : Value;
  Invalidate();
  if (MayTell()) TellChoice();
}

void TProImagePickerDropDown::TellChoice() {
  // CanFire is checked again before OnSelect, so OnChange runs first and is tested on its own.
  if (OnChange && CanFire()) OnChange(this);
  if (OnSelect && CanFire()) OnSelect(this);
}

// Returns the chosen item's image-list index, not its position among the items, or -1 when nothing
// is chosen.
int TProImagePickerDropDown::ImageIndex() const {
  return FItemIndex < 0 ? -1 : FItems.Items(FItemIndex)->ImageIndex();
}

// The first item with a matching image index wins when several share it. If no item matches, the
// choice is cleared to -1.
void TProImagePickerDropDown::SetImageIndex(int Value) {
  for (int i = 0; i < FItems.Count(); ++i)
    if (FItems.Items(i)->ImageIndex() == Value) {
      SetItemIndex(i);
      return;
    }
  SetItemIndex(-1);
}

// None of these four methods wraps around: they stop at the first and last item. SelectNext and
// SelectPrevious both start at item 0 when nothing is chosen.
void TProImagePickerDropDown::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}
void TProImagePickerDropDown::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}
void TProImagePickerDropDown::SelectNext() {
  if (FItems.Count() == 0) return;
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex + 1 < FItems.Count())
    SetItemIndex(FItemIndex + 1);
}
void TProImagePickerDropDown::SelectPrevious() {
  if (FItems.Count() == 0) return;
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex >= 1)
    SetItemIndex(FItemIndex - 1);
}

// Adds one item per image-list entry and keeps the existing items, so calling it twice lists every
// image twice.
void TProImagePickerDropDown::AddImagesFromImageList() {
  if (!Images()) return;
  for (int i = 0; i < Images()->Count(); ++i)
    FItems.Add()->SetImageIndex(i);
}

void TProImagePickerDropDown::AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption) {
  const std::size_t slash = AFolder.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : AFolder.substr(0, slash + 1);
  for (const std::string& name : ListFolderMatching(AFolder)) {
    TImageItem* item = FItems.Add();
    std::string bytes;
    TBitmap picture;
    // Through the project's decoders and their size limit; what fails leaves no picture.
    const bool loaded = ReadFileBytes(folder + name, bytes) &&
                        (picture.LoadFromBytes(bytes) || DecodePicture(bytes, picture));
    // A file that fails to read or decode still adds an item, with an empty picture and no
    // caption, even when SetImageCaption is set.
    if (!loaded) {
      item->Image().SetSize(0, 0);
      continue;
    }
    item->SetImage(picture);
    if (SetImageCaption) item->SetCaption(name);
  }
}

void TProImagePickerDropDown::SetComponentStyle(TZUZStyle AStyle) {
  TProCustomDropDown::SetComponentStyle(AStyle);
  // The item appearance follows the component style too; for tsCustom, SetItemAppearanceStyle
  // leaves it unchanged.
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TProImagePickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
  TProCustomDropDown::SetSelectionColorStyle(Value);
  // A list that already exists takes the new selection style at once; otherwise it gets it through
  // FItemAppearance in PrepareList.
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(Value);
}

// ---- pop-up

void TProImagePickerDropDown::CreateDropDownForm() {
  // The selector is created only once and reused on later calls. Only its colour and layout are
  // refreshed each time.
  TProCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  if (!FItemSelector) {
    FItemSelector = new TProCustomItemSelector(this);
    FItemSelector->SetName("ItemSelector");
    FItemSelector->SetParent(DropDownForm());
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
  }
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

// OnItemSelect is detached while the list is rebuilt and its index restored. Otherwise
// list.SetItemIndex would run ListSelect, which re-sets the choice and hides the pop-up. The
// handler is attached again once the list matches FItemIndex.
void TProImagePickerDropDown::PrepareList() {
  TProCustomItemSelector& list = *FItemSelector;
  list.OnItemSelect = nullptr;
  list.SetColumns(FColumns);
  list.SetImages(Images());
  list.SetItemLayout(FLayout);
  list.SetColor(DropDownColor());
  list.SetItemAppearance(FItemAppearance);
  // BeginUpdate and EndUpdate wrap the copy, and the relayout runs explicitly after EndUpdate.
  list.Items().BeginUpdate();
  list.Items().Clear();
  for (int i = 0; i < FItems.Count(); ++i) {
    const TImageItem& from = *FItems.Items(i);
    TSelectorItem* item = list.Items().Add();
    item->SetCaption(from.Caption());
    item->SetImage(from.Image());
    item->SetImageIndex(from.ImageIndex());
    item->SetHint(from.Hint());
  }
  list.Items().EndUpdate();
  list.UpdateSelectorPanel();
  list.SetItemIndex(FItemIndex);
  list.OnItemSelect = [this](TObject*) { ListSelect(); };
  list.SetShowHint(ShowHint());
  if (OnDrawItem)
    list.OnDrawItem = [this](TObject*, TCanvas& Canvas, TRect R, int Index) {
      OnDrawItem(this, Canvas, R, Index);
    };
  else
    list.OnDrawItem = nullptr;
}

void TProImagePickerDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  if (FItemSelector) PrepareList();
  // The choice is saved after the list is prepared, so a cancelled close can restore it in
  // CloseDropDown.
  FOldItemIndex = FItemIndex;
}

// A DropDownWidth or DropDownHeight below 1 means the list takes the laid-out panel size in that
// direction.
void TProImagePickerDropDown::SizeDropDown() {
  if (!FItemSelector || !DropDownForm()) {
    TProCustomDropDown::SizeDropDown();
    return;
  }
  FItemSelector->SetAlign(alNone);
  const TSize panel = FItemSelector->GetPanelSize();
  if (DropDownWidth() < 1) FItemSelector->SetWidth(panel.cx);
  if (DropDownHeight() < 1) FItemSelector->SetHeight(panel.cy);
  // The base adds the borders and the visible header and footer bars to the list's height.
  TProCustomDropDown::SizeDropDown();
  // The scroll bar sits over the right edge of the list, so the form is widened by the bar's width
  // to keep the items uncovered.
  if (FItemSelector->VertScrollBarVisible())
    DropDownForm()->SetWidth(DropDownForm()->Width() + GetSystemMetrics(SM_CXVSCROLL));
}

void TProImagePickerDropDown::CloseDropDown(bool Cancelled) {
  // Whether the pop-up was open is captured before the base closes it. The choice is then restored
  // only when an open pop-up is cancelled.
  const bool wasOpen = Open();
  TProCustomDropDown::CloseDropDown(Cancelled);
  if (wasOpen && Cancelled) SetItemIndex(FOldItemIndex);
}

void TProImagePickerDropDown::ListSelect() {
  // When the list fires during keyboard moves (FInternalCall set), the choice follows the list but
  // the pop-up stays open.
  SetItemIndex(FItemSelector->ItemIndex());
  if (!FInternalCall) DoHideDropDown(false);
}

bool TProImagePickerDropDown::Open() const {
  return DroppedDown() && DropDownForm() && DropDownForm()->Visible();
}

void TProImagePickerDropDown::SelectInList(int Index) {
  if (!FItemSelector || Index < 0 || Index >= FItemSelector->Items().Count()) return;
  FInternalCall = true;
  FItemSelector->SetItemIndex(Index);
  FInternalCall = false;
}

// ---- keys and wheel

void TProImagePickerDropDown::WMKeyDown(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  // Enter on an open list is a closing road: the closing tells of the item kept.
  if (Enabled() && Open() && key == VK_RETURN && FItemSelector && FItemSelector->ItemHot() >= 0)
    FItemSelector->SetItemIndex(FItemSelector->ItemHot());
  TProCustomDropDown::WMKeyDown(Message);
  // Enter on the closed edit takes nothing: the item shown stays, and nothing is told.
  if (!Enabled() || (shift & ssAlt) || key == VK_RETURN) return;
  const bool open = Open();
  // Wraps a list move so that ListSelect changes the choice without closing the pop-up.
  auto internally = [this](auto action) {
    FInternalCall = true;
    action();
    FInternalCall = false;
  };
  TProCustomItemSelector* list = FItemSelector;
  switch (key) {
  case VK_PRIOR:
  case VK_NEXT: {
    if (!list) break;
    // The list is rebuilt if it is stale, so paging also works on a closed pop-up. For example,
    // with 12 visible and index 5 of 20 items, Next goes to min(17, 19) = 17. From -1, Prior gives
    // 0.
    if (list->Items().Count() != FItems.Count()) PrepareList();
    const int n = list->GetVisibleItemCount();
    if (n >= 1)
      SelectInList(key == VK_PRIOR ? std::max(0, list->ItemIndex() - n)
                                   : std::min(list->ItemIndex() + n, FItems.Count() - 1));
    break;
  }
  case VK_END:
    if (open && list)
      internally([&] { list->SelectLast(); });
    else
      SelectLast();
    break;
  case VK_HOME:
    if (open && list)
      internally([&] { list->SelectFirst(); });
    else
      SelectFirst();
    break;
  case VK_LEFT:
    if (!EditorEnabled() && open && list) internally([&] { list->SelectPrevious(); });
    break;
  case VK_RIGHT:
    if (!EditorEnabled() && open && list) internally([&] { list->SelectNext(); });
    break;
  case VK_UP:
  case VK_DOWN:
    if (open && list) {
      // With the list open, Up and Down move by one row, which is FColumns items. With 4 columns,
      // index 6 goes up to 2; index 2 going up gives -2, which is ignored. With nothing selected,
      // the list goes to item 0.
      const int i = list->ItemIndex() < 0 ? 0 : list->ItemIndex() + (key == VK_UP ? -FColumns : FColumns);
      if (i >= 0) SelectInList(i);
    } else if (key == VK_UP) {
      SelectPrevious();
    } else {
      SelectNext();
    }
    break;
  case VK_ESCAPE:
  case VK_TAB:
  case VK_F4:
  case VK_SHIFT:
  case VK_CONTROL:
  case VK_MENU:
    break;
  default:
    // Keys with Ctrl do not search. Each key code is appended as a char, and LookupItem compares
    // it with the upper-cased start of every caption, so typing B then L looks for captions that
    // begin with "BL".
    if ((shift & ssCtrl) || !list) break;
    if (list->Items().Count() != FItems.Count()) PrepareList();
    FCurSearch += static_cast<char>(key);
    internally([&] { list->LookupItem(FCurSearch); });
    // The prefix lives 500 ms from its first key; later keys do not restart the timer.
    if (!FKeyTimer->Enabled()) FKeyTimer->SetEnabled(true);
    break;
  }
}

void TProImagePickerDropDown::HandleMouseWheelDown() {
  TProCustomDropDown::HandleMouseWheelDown();
  // While the list is open, the wheel moves only the hot item, and the choice changes later with
  // Enter or a click. While closed, it steps the choice directly.
  if (!Enabled() || ReadOnly() || !FItemSelector) return;
  if (Open()) {
    FItemSelector->HotNext();
    return;
  }
  // From the drop-down's own choice: the list may still hold one that a cancel gave back.
  SelectNext();
}

void TProImagePickerDropDown::HandleMouseWheelUp() {
  TProCustomDropDown::HandleMouseWheelUp();
  if (!Enabled() || ReadOnly() || !FItemSelector) return;
  if (Open()) {
    FItemSelector->HotPrevious();
    return;
  }
  // From the drop-down's own choice: the list may still hold one that a cancel gave back.
  SelectPrevious();
}

// ---- the chosen image in the edit

void TProImagePickerDropDown::PaintOver(TCanvas& Canvas) {
  // A handler in OnDrawSelectedImage replaces the default drawing completely. Otherwise the item's
  // own picture is preferred over its image-list entry, centred in the edit rect. For example, a
  // rect of 0..100 by 0..20 with a 16x16 image draws at (42, 2).
  TProCustomDropDown::PaintOver(Canvas);
  const TRect R = EditRect();
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, R);
    return;
  }
  if (FItemIndex < 0) return;
  const TImageItem& item = *FItems.Items(FItemIndex);
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  if (!item.Image().Empty()) {
    Canvas.Draw(cx - item.Image().Width() / 2, cy - item.Image().Height() / 2, item.Image());
  } else if (Images() && item.ImageIndex() >= 0) {
    Images()->Draw(Canvas, cx - Images()->Width() / 2, cy - Images()->Height() / 2, item.ImageIndex(), true);
  }
}
