// The detail drop-down: its rows drawn by the drop-down in an item selector, completion while
// typing, keys, type-ahead and wheel.
#include "dropdowns/ProDetailDropDown.h"

#include "controls/AsgHTMLE.h"
#include "dropdowns/DropDownPaint.h"
#include "dropdowns/ProDropDownForm.h"
#include "platform/TextCodec.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

// A source that is not a TDetailItem goes to the base Assign. Caption and ImageIndex go through
// their setters, which report a change only when the value differs.
void TDetailItem::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TDetailItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  SetCaption(s->FCaption);
  SetImageIndex(s->FImageIndex);
  FImage.Assign(s->FImage);
  FEnabled = s->FEnabled;
  FNotes = s->FNotes;
  FTag = s->FTag;
  FItemObject = s->FItemObject;
}

void TDetailItem::SetCaption(const std::string& Value) {
  // The same caption again returns early, without Changed.
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

void TDetailItem::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  Changed(false);
}

// Finds the first exact caption match, with case counted; returns -1 for none.
int TDetailItems::IndexOf(const std::string& AValue) const {
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Caption() == AValue) return i;
  return -1;
}

TProDetailDropDown::TProDetailDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  SetEditorEnabled(true);
  SetDropDownEnabled(true);
  FCaptionFont.Assign(Font());
  FNotesFont.Assign(Font());
  // The type-ahead timer: its tick stops it and clears the typed prefix.
  FKeyTimer = new TTimer(this);
  FKeyTimer->SetEnabled(false);
  FKeyTimer->SetInterval(500);
  FKeyTimer->OnTimer = [this](TObject*) {
    FKeyTimer->SetEnabled(false);
    FCurSearch.clear();
  };
  // Applies the style to the row appearance as well as to the drop-down itself.
  SetComponentStyle(GetComponentStyle());
  CreateDropDownForm();
}

TProDetailDropDown::~TProDetailDropDown() = default;

void TProDetailDropDown::Notification(TComponent* AComponent, TOperation Operation) {
  TProCustomDropDown::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FItemSelector) FItemSelector = nullptr;
}

void TProDetailDropDown::SetText(std::string_view Value) {
  const bool completing = FCompleting;
  // While FCompleting is set, Change neither matches nor completes, so the text written here does
  // not start a completion. The old flag is put back so nested calls keep it.
  FCompleting = true;
  TProCustomDropDown::SetText(Value);
  FCompleting = completing;
}

void TProDetailDropDown::ShowCaption(const std::string& Caption) {
  SetText(Caption);
  SelectAll();
}

void TProDetailDropDown::SetItemIndex(int Value) {
  // Any value that is neither a valid index nor -1 is ignored, as is the current index; only a new
  // valid index shows its caption and fires OnSelect.
  if (Value == FItemIndex) return;
  if (Value >= 0 && Value < FItems.Count()) {
    FItemIndex = Value;
    ShowCaption(FItems.Items(Value)->Caption());
    Invalidate();
    if (FItemSelector) FItemSelector->Invalidate();
    if (OnSelect && MayTell()) OnSelect(this);
  } else if (Value == -1) {
    // -1 empties the text and fires no OnSelect.
    ShowCaption("");
    FItemIndex = -1;
  }
}

void TProDetailDropDown::SelectFirst() {
  if (FItems.Count() > 0) SetItemIndex(0);
}
void TProDetailDropDown::SelectLast() {
  if (FItems.Count() > 0) SetItemIndex(FItems.Count() - 1);
}
void TProDetailDropDown::SelectNext() {
  if (FItems.Count() == 0) return;
  // With nothing selected the first item is chosen; at the last item nothing changes.
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex + 1 < FItems.Count())
    SetItemIndex(FItemIndex + 1);
}
void TProDetailDropDown::SelectPrevious() {
  if (FItems.Count() == 0) return;
  // With nothing selected this also chooses the first item, not the last.
  if (FItemIndex < 0)
    SetItemIndex(0);
  else if (FItemIndex >= 1)
    SetItemIndex(FItemIndex - 1);
}

void TProDetailDropDown::SetComponentStyle(TZUZStyle AStyle) {
  TProCustomDropDown::SetComponentStyle(AStyle);
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TProDetailDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
  TProCustomDropDown::SetSelectionColorStyle(Value);
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(Value);
}

// ---- pop-up

void TProDetailDropDown::CreateDropDownForm() {
  TProCustomDropDown::CreateDropDownForm();
  if (!DropDownForm()) return;
  // The list is made only once; its rows are drawn and sized by DrawRow and RowSize.
  if (!FItemSelector) {
    FItemSelector = new TProCustomItemSelector(this);
    FItemSelector->SetName("ItemSelector");
    FItemSelector->SetParent(DropDownForm());
    FItemSelector->SetSelectorType(stImage);
    FItemSelector->SetBounds(0, 0, FItemSelector->Width(), 150);
    FItemSelector->OnDrawItem = [this](TObject*, TCanvas& Canvas, TRect R, int Index) {
      DrawRow(Canvas, R, Index);
    };
    FItemSelector->OnItemSize = [this](TObject*, TSize& Size) { RowSize(Size); };
  }
  FItemSelector->SetColor(DropDownColor());
  FItemSelector->UpdateSelectorPanel();
  SetControl(FItemSelector);
}

void TProDetailDropDown::PrepareList() {
  TProCustomItemSelector& list = *FItemSelector;
  // Detached while rebuilding, so setting the list index does not run ListSelect and close the
  // drop-down; it is attached again at the end.
  list.OnItemSelect = nullptr;
  list.SetColumns(1);
  list.SetImages(Images());
  list.SetItemLayout(FLayout);
  list.SetColor(DropDownColor());
  list.SetItemAppearance(FItemAppearance);
  list.Items().BeginUpdate();
  list.Items().Clear();
  for (int i = 0; i < FItems.Count(); ++i) {
    TSelectorItem* item = list.Items().Add();
    item->SetCaption(FItems.Items(i)->Caption());
    item->SetImage(FItems.Items(i)->Image());
    item->SetImageIndex(FItems.Items(i)->ImageIndex());
  }
  list.Items().EndUpdate();
  list.UpdateSelectorPanel();
  list.SetItemIndex(FItemIndex);
  list.OnItemSelect = [this](TObject*) { ListSelect(); };
}

void TProDetailDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  if (FItemSelector) PrepareList();
  // Saved so a cancelled close can bring back the item the list opened with.
  FOldItemIndex = FItemIndex;
}

void TProDetailDropDown::DoShowDropDown() {
  TProCustomDropDown::DoShowDropDown();
  // The open list has the keyboard: arrows and type-ahead choose in it.
  if (Open() && FItemSelector && FItemSelector->CanFocus()) FItemSelector->SetFocus();
}

void TProDetailDropDown::SizeDropDown() {
  if (FItemSelector) {
    FItemSelector->SetAlign(alNone);
    // With no DropDownWidth the list is as wide as the editor; with no DropDownHeight it is 100
    // high.
    FItemSelector->SetBounds(0, 0, DropDownWidth() <= 0 ? Width() : FItemSelector->Width(),
                             DropDownHeight() <= 0 ? 100 : FItemSelector->Height());
  }
  TProCustomDropDown::SizeDropDown();
  // The rows take the width the pop-up has now.
  if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

void TProDetailDropDown::DropDownFormSizing(TObject* Sender) {
  TProCustomDropDown::DropDownFormSizing(Sender);
  if (FItemSelector) FItemSelector->UpdateSelectorPanel();
}

void TProDetailDropDown::CloseDropDown(bool Cancelled) {
  // Read before the base closes the list, because Open() is false afterwards.
  const bool wasOpen = Open();
  TProCustomDropDown::CloseDropDown(Cancelled);
  // Only the cancel of a list that was open restores the old item.
  if (!wasOpen || !Cancelled) return;
  // The item of the opening comes back, also none (a text that names no item): the items only
  // looked at leave nothing behind. The text of the opening is the base's to give back.
  if (FOldItemIndex != -1)
    SetItemIndex(FOldItemIndex);
  else
    FItemIndex = -1;
}

void TProDetailDropDown::TellChoice() {
  if (OnSelect && CanFire()) OnSelect(this);
}

bool TProDetailDropDown::Open() const {
  return DroppedDown() && DropDownForm() && DropDownForm()->Visible();
}

void TProDetailDropDown::ListSelect() {
  SetItemIndex(FItemSelector->ItemIndex());
  if (FItemIndex >= 0) ShowCaption(FItems.Items(FItemIndex)->Caption());
  // Moves made through FInternalCall, the keyboard and the wheel, keep the list open; a choice
  // made in the list closes it.
  if (!FInternalCall) DoHideDropDown(false);
}

void TProDetailDropDown::SelectInList(int Index) {
  // An index outside the list does nothing.
  if (!FItemSelector || Index < 0 || Index >= FItemSelector->Items().Count()) return;
  FInternalCall = true;
  FItemSelector->SetItemIndex(Index);
  FInternalCall = false;
}

void TProDetailDropDown::RowSize(TSize& Size) {
  // The width comes from DropDownWidth if positive, else the pop-up, else the editor, less any
  // scroll bar, less 6, and is at least 1. For example, a pop-up 200 wide with a 17-wide scroll
  // bar gives 177.
  int width = DropDownWidth() > 0 ? DropDownWidth() : (DropDownForm() ? DropDownForm()->Width() : Width());
  if (FItemSelector && FItemSelector->VertScrollBarVisible()) width -= GetSystemMetrics(SM_CXVSCROLL);
  // The system border is one pixel wide here.
  width -= 2 * 1 + 4;
  Size = {std::max(width, 1), FItemHeight};
}

void TProDetailDropDown::DrawRow(TCanvas& Canvas, TRect R, int Index) {
  // A handler for this event replaces all row drawing.
  if (OnDrawSelectedImage) {
    OnDrawSelectedImage(this, Canvas, R);
    return;
  }
  if (Index < 0 || Index >= FItems.Count()) return;
  const TDetailItem& item = *FItems.Items(Index);
  const bool caption = !item.Caption().empty();
  const int midY = (R.Top + R.Bottom) / 2;
  // An image from Images is used only when the item has no bitmap of its own. Without a caption
  // the image is centred across the row.
  if (item.Image().Empty() && Images() && item.ImageIndex() >= 0) {
    const int x = caption ? R.Left + 2 : (R.Left + R.Right - Images()->Width()) / 2;
    Images()->Draw(Canvas, x, midY - Images()->Height() / 2, item.ImageIndex(), true);
    R.Left += Images()->Width() + 4;
  } else if (!item.Image().Empty()) {
    const TBitmap& b = item.Image();
    const int x = caption ? R.Left + 2 : (R.Left + R.Right - b.Width()) / 2;
    DrawGlyphOnColor(Canvas, b, FItemSelector ? FItemSelector->Color() : DropDownColor(),
                     {x, midY - b.Height() / 2, x + b.Width(), midY - b.Height() / 2 + b.Height()});
    R.Left += b.Width() + 4;
  }
  const bool hot = FItemSelector && Index == FItemSelector->ItemHot();
  const bool selected = Index == FItemIndex;
  auto colour = [&](TFont& f) {
    if (hot) f.SetColor(FItemAppearance.ColorHotText);
    // Selected is applied after hot, so a box that is both shows the selected text colour.
    if (selected) f.SetColor(FItemAppearance.ColorSelectedText);
  };
  Canvas.Font().Assign(FCaptionFont);
  colour(Canvas.Font());
  Canvas.SetBkMode(TRANSPARENT);
  R = {R.Left + 4, R.Top + 2, R.Right - 4, R.Bottom};
  TRect text = R;
  Canvas.DrawText(item.Caption(), text, DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (item.Notes().empty()) return;
  // The notes start one line of the caption font below, measured before the font changes to the
  // notes font.
  R.Top += Canvas.TextHeight("gh");
  Canvas.Font().Assign(FNotesFont);
  colour(Canvas.Font());
  TSize extent{0, 0};
  DrawHTMLText(Canvas, item.Notes(), R, extent, FItemSelector, true, Images());
}

// ---- completion

void TProDetailDropDown::Change() {
  // Cleared on every change; only a completion below sets it again for KeyUp.
  FItemChange = false;
  TProCustomDropDown::Change();
  // The open list sets the text it shows itself.
  if (FCompleting || Looking()) return;
  const auto caption = [this](int i) { return FItems.Items(i)->Caption(); };
  // The index names the item the text names, or none; a completion below names its own.
  FItemIndex = NamedItem(Text(), FItems.Count(), caption, FMatchCase);
  // FWorkMode is false after Back, Delete or Escape, so deleting text does not complete it again.
  if (!FWorkMode) return;
  SetIsModified(!Text().empty());
  // Positions for the step are in code points of the text without its prefix, so the prefix length
  // is taken off SelStart.
  const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
  const TCompletionStep step = FCompletion.Step(Utf8ToUtf32(Text()), SelStart() - prefix, SelLength(),
                                                FItems.Count(), caption, FMatchCase);
  if (step.Kind == TCompletionStep::ckNone) return;
  // Set while the completed text is written, so that write does not run completion again.
  FCompleting = true;
  SetRawContent(Prefix() + Utf32ToUtf8(step.Typed + step.Rest) + Suffix(),
                prefix + static_cast<int>(step.Typed.size()));
  FCompleting = false;
  // ckCut changes only the text and names no item.
  if (step.Kind == TCompletionStep::ckCut) return;
  FItemIndex = FItemIdx = step.Index;
  FItemSel = static_cast<int>(step.Typed.size());
  FItemChange = true;
  // The completed rest stays selected, so the next typed character replaces it. For example, Typed
  // "Pa" and Rest "ris" give "Paris" with the caret after 2 and 3 characters selected.
  SetSelLength(static_cast<int>(step.Rest.size()));
}

void TProDetailDropDown::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (FItems.Count() > 0) {
    // Back, Delete and Escape turn completion off for this key; any other key turns it back on.
    FWorkMode = !(Key == VK_BACK || Key == VK_DELETE || Key == VK_ESCAPE);
    // Enter on a caption takes its item; the text is that caption already, so only another item
    // than the one named is told.
    if (Key == VK_RETURN) {
      const int i = FItems.IndexOf(Text());
      if (i >= 0) {
        ShowCaption(FItems.Items(i)->Caption());
        SetItemIndex(i);
      }
    }
  }
  TProCustomDropDown::KeyDown(Key, Shift);
  // After the base has handled Escape, the item named by the text is selected again.
  if (Key == VK_ESCAPE && FItems.Count() > 0) {
    const int i = FItems.IndexOf(Text());
    if (i >= 0) SetItemIndex(i);
  }
}

void TProDetailDropDown::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  TProCustomDropDown::KeyUp(Key, Shift);
  // A completion in Change leaves its item in FItemIdx; it is passed to SetItemIndex once the key
  // is released.
  if (!FItemChange) return;
  SetItemIndex(FItemIdx);
  FItemChange = false;
}

void TProDetailDropDown::WMChar(TMessage& Message) {
  // While the list is open the keys choose in it (type-ahead), they type nothing.
  const auto ch = static_cast<WideChar>(Message.WParam);
  // While the list is open, printable characters are dropped; control characters below 32 still
  // reach the base.
  if (Open() && ch >= 32) return;
  TProCustomDropDown::WMChar(Message);
}

void TProDetailDropDown::WMKeyDown(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  // A disabled control and Alt combinations go straight to the base.
  if (Enabled() && !(shift & ssAlt)) {
    const bool open = Open();
    TProCustomItemSelector* list = FItemSelector;
    auto internally = [this](auto action) {
      FInternalCall = true;
      action();
      FInternalCall = false;
    };
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
      if (!list) break;
      // The list is rebuilt first if its row count no longer matches the items.
      if (list->Items().Count() != FItems.Count()) PrepareList();
      const int n = list->GetVisibleItemCount();
      // A page moves by the visible row count. For example, at row 12 with 5 rows visible, PgUp
      // goes to 7 and PgDn to 17, capped at the last item. An open list keeps the key.
      if (n >= 1)
        SelectInList(key == VK_PRIOR ? std::max(0, list->ItemIndex() - n)
                                     : std::min(list->ItemIndex() + n, FItems.Count() - 1));
      if (open) return;
      break;
    }
    case VK_END:
    case VK_HOME:
      // Home and End work in an open list; when the list is closed they choose items only if the
      // editor is disabled, and otherwise the base moves the caret.
      if (open && list)
        internally([&] { key == VK_END ? list->SelectLast() : list->SelectFirst(); });
      else if (!EditorEnabled())
        key == VK_END ? SelectLast() : SelectFirst();
      break;
    case VK_LEFT:
    case VK_RIGHT:
      // Left and Right move in the list only when the editor is disabled; an open list keeps these
      // keys either way.
      if (open && !EditorEnabled() && list)
        internally([&] { key == VK_LEFT ? list->SelectPrevious() : list->SelectNext(); });
      if (open) return;
      break;
    case VK_UP:
    case VK_DOWN:
      if (open && list) {
        // Up from no selection goes to row 0, and Up from row 0 gives -1, which is skipped. Down
        // past the end is ignored by SelectInList.
        const int i = list->ItemIndex() < 0 ? 0 : list->ItemIndex() + (key == VK_UP ? -1 : 1);
        if (i >= 0) SelectInList(i);
        return;
      }
      // With the list closed, Up and Down step through the items and never reach the base.
      key == VK_UP ? SelectPrevious() : SelectNext();
      return;
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_TAB:
    case VK_F4:
    case VK_BACK:
    case VK_DELETE:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
      break;
    default:
      // Typed keys search only in an open list and without Ctrl; the key code is added to the
      // prefix as a character.
      if ((shift & ssCtrl) || !list || !open) break;
      FCurSearch += static_cast<char>(key);
      internally([&] { list->LookupItem(FCurSearch); });
      // The prefix lives 500 ms from its first key; later keys do not restart the timer.
      if (!FKeyTimer->Enabled()) FKeyTimer->SetEnabled(true);
      break;
    }
  }
  TProCustomDropDown::WMKeyDown(Message);
}

void TProDetailDropDown::HandleMouseWheelDown() {
  TProCustomDropDown::HandleMouseWheelDown();
  if (!Open() || !FItemSelector) {
    SelectNext();
  } else {
    // With the list open the wheel moves one row in it, from row 0 if nothing is selected; with
    // the list closed it steps through the items.
    const int i = FItemSelector->ItemIndex() < 0 ? 0 : FItemSelector->ItemIndex() + 1;
    SelectInList(i);
  }
  Invalidate();
}

void TProDetailDropDown::HandleMouseWheelUp() {
  TProCustomDropDown::HandleMouseWheelUp();
  if (!Open() || !FItemSelector) {
    SelectPrevious();
  } else {
    // Moving up from row 0 gives -1, which SelectInList ignores.
    const int i = FItemSelector->ItemIndex() < 0 ? 0 : FItemSelector->ItemIndex() - 1;
    SelectInList(i);
  }
  Invalidate();
}
