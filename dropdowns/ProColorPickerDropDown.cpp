// The colour picker drop-down: its value, its pop-up contents by style, its keys and wheel, and
// the edit area with the colour box and the colour's text.
#include "dropdowns/ProColorPickerDropDown.h"

#include "dropdowns/ProDropDownForm.h"
#include "platform/Colors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>

// ---- TColorItem

void TColorItem::Assign(const TPersistent* Source) {
  const auto* s = dynamic_cast<const TColorItem*>(Source);
  if (!s) {
    TCollectionItem::Assign(Source);
    return;
  }
  // Caption and colour go through their setters, so Changed(false) is raised only for a value that
  // differs. The enabled flag and the hint are copied without any notification.
  SetCaption(s->FCaption);
  SetColor(s->FColor);
  FEnabled = s->FEnabled;
  FHint = s->FHint;
}

void TColorItem::SetCaption(const std::string& Value) {
  // Setting the same caption again returns before Changed, so assigning a value that is already
  // there does not notify the collection.
  if (FCaption == Value) return;
  FCaption = Value;
  Changed(false);
}

void TColorItem::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  Changed(false);
}

// ---- TProColorPickerDropDown

TProColorPickerDropDown::TProColorPickerDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) {
  // This handler does nothing. An open list takes FColors again only in ConfigureContent, which
  // ListKeyDown and ListFromChoice also call when the list's item count differs from FColors'.
  FColors.OnChange = [](TObject*) {};
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetDropDownHeight(200);
  DropDownHeader().SetVisible(false);
  DropDownFooter().SetVisible(false);
  SetCursor(crArrow);
  // The timer clears the type-ahead prefix 500 ms after it starts. ListKeyDown starts it on the
  // first key of a prefix, and the handler stops it again so that the next prefix starts a new
  // period.
  FKeyTimer = new TTimer(this);
  FKeyTimer->SetEnabled(false);
  FKeyTimer->SetInterval(500);
  FKeyTimer->OnTimer = [this](TObject*) {
    FKeyTimer->SetEnabled(false);
    FCurSearch.clear();
  };
  // Applying the current style again also passes it to FItemAppearance through this class's
  // SetComponentStyle, so the list's item appearance follows it from the start.
  SetComponentStyle(GetComponentStyle());
  // The pop-up form is made at construction, and the content of the default csList style is
  // created on it at once.
  CreateDropDownForm();
}

TProColorPickerDropDown::~TProColorPickerDropDown() = default;

void TProColorPickerDropDown::Notification(TComponent* AComponent, TOperation Operation) {
  TProCustomDropDown::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // The contents go with the pop-up form; they are made again on need.
  if (AComponent == FItemSelector) FItemSelector = nullptr;
  if (AComponent == FColorSelector) FColorSelector = nullptr;
  if (AComponent == FColorCubePanel) FColorCubePanel = nullptr;
  if (AComponent == FSpectrumPanel) FSpectrumPanel = nullptr;
}

void TProColorPickerDropDown::AddDefaultColors() {
  // The sixteen named colours are appended after any items already present, and the list is not
  // cleared first, so a second call adds them a second time.
  static constexpr std::pair<const char*, TColor> defaults[16] = {
      {"Black", 0x000000},  {"Maroon", 0x000080},  {"Green", 0x008000}, {"Olive", 0x008080},
      {"Navy", 0x800000},   {"Purple", 0x800080},  {"Teal", 0x808000},  {"Gray", 0x808080},
      {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},     {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
      {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},  {"White", 0xFFFFFF},
  };
  for (const auto& [caption, color] : defaults) {
    TColorItem* item = FColors.Add();
    item->SetCaption(caption);
    item->SetColor(color);
  }
}

// An index at or past the count is ignored, but any negative index is stored as is. A negative
// index leaves FSelectedColor unchanged, so the edit area still shows the last colour. OnSelect
// fires on every accepted call, even for an unchanged index, whenever MayTell allows it.
void TProColorPickerDropDown::SetItemIndex(int Value) {
  if (Value >= FColors.Count()) return;
  FItemIndex = Value;
  if (Value >= 0) FSelectedColor = FColors.Items(Value)->Color();
  Invalidate();
  if (OnSelect && MayTell()) OnSelect(this);
}

void TProColorPickerDropDown::TellChoice() {
  // Take calls this only when the (index, colour) pair has changed, and OnSelect fires only when
  // CanFire agrees.
  if (OnSelect && CanFire()) OnSelect(this);
}

void TProColorPickerDropDown::SetSelectedColor(TColor Value) {
  // The colour is stored before the item search, so a repeated value returns early. A matching
  // named item is selected through SetItemIndex, which also fires OnSelect. A colour that no item
  // has leaves FItemIndex unchanged.
  if (FSelectedColor == Value) return;
  FSelectedColor = Value;
  for (int i = 0; i < FColors.Count(); ++i)
    if (FColors.Items(i)->Color() == Value) {
      SetItemIndex(i);
      break;
    }
  Invalidate();
}

void TProColorPickerDropDown::SetColorValueText(TColorValueText Value) {
  FColorValueText = Value;
  Invalidate();
}

void TProColorPickerDropDown::SetShowText(bool Value) {
  if (FShowText == Value) return;
  FShowText = Value;
  Invalidate();
}

std::string TProColorPickerDropDown::GetSelectedColorText() const {
  // In list style a valid index shows the item's caption whatever FColorValueText is. For example,
  // index 2 of AddDefaultColors gives "Green" even with cvtHTML set. Otherwise the colour is
  // formatted, and clNone gives an empty string, which PaintOver then skips.
  if (FColorSelectionStyle == csList && FItemIndex >= 0 && FItemIndex < FColors.Count())
    return FColors.Items(FItemIndex)->Caption();
  if (FSelectedColor == clNone) return "";
  return ::ColorValueText(FSelectedColor, FColorValueText);
}

void TProColorPickerDropDown::SetComponentStyle(TZUZStyle AStyle) {
  TProCustomDropDown::SetComponentStyle(AStyle);
  // FItemAppearance follows the component style, and ConfigureContent copies it to the list each
  // time the pop-up opens.
  SetItemAppearanceStyle(&FItemAppearance, AStyle);
}

void TProColorPickerDropDown::SetSelectionColorStyle(TSelectionColorStyle Value) {
  TProCustomDropDown::SetSelectionColorStyle(Value);
  // Only an existing list takes the new colour style at once. The palette reads
  // SelectionColorStyle in ConfigureContent.
  if (FItemSelector) FItemSelector->ItemAppearance().SetColorStyle(Value);
}

// ---- pop-up contents

TControl* TProColorPickerDropDown::Content() const {
  // Only the control of the current style is returned. A style whose control has not been created
  // yet, or has been removed, gives null.
  switch (FColorSelectionStyle) {
  case csList:
    return FItemSelector;
  case csDiscrete:
    return FColorSelector;
  case csColorCube:
    return FColorCubePanel;
  case csSpectrum:
    return FSpectrumPanel;
  default:
    return nullptr;
  }
}

// Each style's control is created once, owned by the drop-down (so Notification clears the pointer
// when the control goes) and parented to the pop-up form. Controls of other styles stay on the
// form and are hidden by ConfigureContent. The function returns null when there is no form.
TControl* TProColorPickerDropDown::PrepareContent() {
  TDropDownForm* form = DropDownForm();
  if (!form) return nullptr;
  auto place = [&](TCustomControl* c, const char* name) {
    c->SetName(name);
    c->SetParent(form);
    // The control keeps its own size and is moved to the form's top-left corner; SizeDropDown
    // later sizes the form around it.
    c->SetBounds(0, 0, c->Width(), c->Height());
    c->SetColor(DropDownColor());
  };
  switch (FColorSelectionStyle) {
  case csList:
    if (!FItemSelector) {
      FItemSelector = new TProCustomItemSelector(this);
      place(FItemSelector, "ItemSelector");
      FItemSelector->SetSelectorType(stColor);
      FItemSelector->SetHeight(150);
      FItemSelector->UpdateSelectorPanel();
    }
    break;
  case csDiscrete:
    if (!FColorSelector) {
      FColorSelector = new TCustomColorSelector(this);
      place(FColorSelector, "ColorSelector");
      FColorSelector->AddDefaultPalette();
      FColorSelector->LayoutItems();
    }
    break;
  case csColorCube:
    if (!FColorCubePanel) {
      FColorCubePanel = new TProColorCubePanel(this);
      place(FColorCubePanel, "ColorCube");
    }
    break;
  case csSpectrum:
    if (!FSpectrumPanel) {
      FSpectrumPanel = new TProColorSpectrumPanel(this);
      place(FSpectrumPanel, "ColorSpectrum");
    }
    break;
  default:
    break;
  }
  // The current content is handed to the base as the pop-up's control on every call, even when it
  // already existed.
  TControl* content = Content();
  if (content) SetControl(content);
  return content;
}

void TProColorPickerDropDown::CreateDropDownForm() {
  // The base makes the form first, so that PrepareContent finds a parent.
  TProCustomDropDown::CreateDropDownForm();
  PrepareContent();
}

void TProColorPickerDropDown::ConfigureContent() {
  // Every created content except the current one is hidden, and then the current one is loaded
  // from the drop-down's settings. Handlers are detached before the choice is copied in and
  // attached afterwards, so loading never counts as a selection. The current style's pointer is
  // dereferenced, so PrepareContent must have created it.
  for (TControl* c : {static_cast<TControl*>(FItemSelector), static_cast<TControl*>(FColorSelector),
                      static_cast<TControl*>(FColorCubePanel), static_cast<TControl*>(FSpectrumPanel)})
    if (c && c != Content()) c->SetVisible(false);
  switch (FColorSelectionStyle) {
  case csList: {
    TProCustomItemSelector& list = *FItemSelector;
    list.OnItemSelect = nullptr;
    list.SetColumns(FColumns);
    list.SetImages(Images());
    list.SetItemLayout(FLayout);
    list.SetColor(DropDownColor());
    // The list's items are rebuilt from FColors on every call, between BeginUpdate and EndUpdate.
    list.Items().BeginUpdate();
    list.Items().Clear();
    for (int i = 0; i < FColors.Count(); ++i) {
      TSelectorItem* item = list.Items().Add();
      item->SetCaption(FColors.Items(i)->Caption());
      item->SetColor(FColors.Items(i)->Color());
      item->SetHint(FColors.Items(i)->Hint());
    }
    list.Items().EndUpdate();
    list.SetColorBoxHeight(FColorBoxHeight);
    list.SetColorBoxWidth(FColorBoxWidth);
    list.SetItemAppearance(FItemAppearance);
    list.UpdateSelectorPanel();
    // The index is set while OnItemSelect is null, so it does not reach ListSelect and close the
    // pop-up.
    list.SetItemIndex(FItemIndex);
    list.OnItemSelect = [this](TObject*) { ListSelect(); };
    list.SetShowHint(ShowHint());
    if (OnDrawColor)
      list.OnDrawItem = [this](TObject*, TCanvas& Canvas, TRect R, int Index) {
        OnDrawColor(this, Canvas, R, Index);
      };
    else
      list.OnDrawItem = nullptr;
    list.SetVisible(true);
    break;
  }
  case csDiscrete:
    FColorSelector->SetAlign(alNone);
    FColorSelector->OnItemSelect = nullptr;
    // The colour is set with no handler attached, so a matching box is selected without
    // PaletteSelect running, and a colour in no box selects none.
    FColorSelector->SetSelectedColor(FSelectedColor);
    FColorSelector->LayoutItems();
    FColorSelector->OnItemSelect = [this](TObject*) { PaletteSelect(); };
    FColorSelector->SetItemColorStyle(SelectionColorStyle());
    FColorSelector->SetVisible(true);
    break;
  case csColorCube:
    FColorCubePanel->SetAlign(alNone);
    FColorCubePanel->SetSelectedColor(FSelectedColor);
    FColorCubePanel->BuildCells();
    FColorCubePanel->ResetForShow();
    // The cube and the spectrum report back only through OnSelect, and PanelSelect both takes
    // their colour and closes the pop-up.
    FColorCubePanel->OnSelect = [this](TObject*) { PanelSelect(FColorCubePanel->SelectedColor()); };
    FColorCubePanel->SetVisible(true);
    break;
  case csSpectrum:
    FSpectrumPanel->SetAlign(alNone);
    FSpectrumPanel->SetSelectedColor(FSelectedColor);
    FSpectrumPanel->Layout();
    FSpectrumPanel->OnSelect = [this](TObject*) { PanelSelect(FSpectrumPanel->SelectedColor()); };
    FSpectrumPanel->SetVisible(true);
    break;
  default:
    break;
  }
}

void TProColorPickerDropDown::DoBeforeDropDown() {
  TProCustomDropDown::DoBeforeDropDown();
  PrepareContent();
  if (Content()) ConfigureContent();
  // The index and colour at opening are saved after the content is loaded, so that CloseDropDown
  // can restore them when the pop-up is cancelled.
  FOldItemIndex = FItemIndex;
  FOldSelectedColor = FSelectedColor;
}

void TProColorPickerDropDown::PlaceDropDownControl() {
  TProCustomDropDown::PlaceDropDownControl();
  // Only the list pop-up stays resizable; the other styles keep the size of their content.
  if (DropDownForm() && FColorSelectionStyle != csList) DropDownForm()->SetSizeable(false);
}

void TProColorPickerDropDown::SizeDropDown() {
  TDropDownForm* form = DropDownForm();
  if (!form) return;
  TControl* c = Content();
  if (FColorSelectionStyle == csList) {
    if (!FItemSelector) {
      TProCustomDropDown::SizeDropDown();
      return;
    }
    FItemSelector->SetAlign(alNone);
    const TSize panel = FItemSelector->GetPanelSize();
    const int border = DropDownBorderWidth();
    // An explicit DropDownWidth or DropDownHeight of 1 or more wins; otherwise the panel size plus
    // a border on each side is used. For example, a 120 x 150 panel with a border of 1 gives a 122
    // x 152 form holding a 120 x 150 list.
    int width = DropDownWidth() >= 1 ? DropDownWidth() : panel.cx + 2 * border;
    int height = DropDownHeight() >= 1 ? DropDownHeight() : panel.cy + 2 * border;
    FItemSelector->SetBounds(0, 0, width - 2 * border, height - 2 * border);
    // The scroll bar's width is added to the form only, after the list's bounds have been set.
    if (FItemSelector->VertScrollBarVisible()) width += GetSystemMetrics(SM_CXVSCROLL);
    form->SetBounds(form->Left(), form->Top(), width, height);
    return;
  }
  // For the other styles the form wraps the visible content plus its borders and any visible
  // header and footer. With no visible content it takes the drop-down's own width and only the
  // borders' height.
  const bool visible = c && c->Visible();
  const int border = DropDownBorderWidth();
  const int width = visible ? c->Width() + 2 * border : Width();
  int height = 2 * border + (visible ? c->Height() : 0);
  if (DropDownHeader().Visible()) height += DropDownHeader().Height();
  if (DropDownFooter().Visible()) height += DropDownFooter().Height();
  form->SetBounds(form->Left(), form->Top(), width, height);
  // The pop-up's size is the content's: no size of an earlier style or of the user is kept.
  FUserDropDownWidth = FUserDropDownHeight = -1;
}

void TProColorPickerDropDown::SetColorSelectionStyle(TColorSelectionStyle Value) {
  // With no form yet, only the style is stored, and the content is made at the next opening. With
  // a form, the new content is made and loaded at once, and an open pop-up is sized and placed
  // again.
  if (FColorSelectionStyle == Value) return;
  FColorSelectionStyle = Value;
  if (!DropDownForm()) return;
  if (PrepareContent()) ConfigureContent();
  // The opening colour is reset to the current one, so a later cancel keeps the colour chosen
  // before the switch.
  FOldSelectedColor = FSelectedColor;
  if (DropDownForm()->Visible()) {
    SizeDropDown();
    PlaceDropDownControl();
  }
  DropDownForm()->Invalidate();
}

void TProColorPickerDropDown::Take(int Item, TColor Color) {
  // Indexes past the count are ignored, and any negative index means no named item and takes
  // Color. The pair is compared before and after through ListChoice. Index 3 over index 3 tells
  // nothing; index -1 with a new colour over index 3 tells once.
  if (Item >= FColors.Count()) return;
  const TListChoice before = ListChoice();
  FItemIndex = Item;
  FSelectedColor = Item >= 0 ? FColors.Items(Item)->Color() : Color;
  Invalidate();
  if (ListChoice() != before && MayTell()) TellChoice();
}

void TProColorPickerDropDown::ListSelect() {
  // The list's own index is taken, and the colour argument is used only when that index is
  // negative.
  Take(FItemSelector->ItemIndex(), FSelectedColor);
  if (!FInternalCall) DoHideDropDown(false);
}

// A box of the palette chooses its colour and no named one.
void TProColorPickerDropDown::PaletteSelect() {
  Take(-1, FColorSelector->SelectedColor());
  // FInternalCall is set by Internally during key and wheel moves, so only a choice made outside
  // those paths closes the pop-up.
  if (!FInternalCall) DoHideDropDown(false);
}

void TProColorPickerDropDown::PanelSelect(TColor Color) {
  // The cube and the spectrum always close after a choice, since no key or wheel path drives them.
  Take(-1, Color);
  DoHideDropDown(false);
}

void TProColorPickerDropDown::ListFromChoice() {
  // A list built from an older FColors is rebuilt first, so the index lands on the right item.
  if (FItemSelector->Items().Count() != FColors.Count()) ConfigureContent();
  // Showing the choice tells of nothing.
  const TNotifyEvent select = FItemSelector->OnItemSelect;
  FItemSelector->OnItemSelect = nullptr;
  FItemSelector->Panel()->SetItemIndex(FItemIndex);
  FItemSelector->OnItemSelect = select;
}

void TProColorPickerDropDown::PaletteFromChoice() {
  // The handler is detached while the colour is set, and then reattached to PaletteSelect whatever
  // it held before.
  FColorSelector->OnItemSelect = nullptr;
  FColorSelector->SetSelectedColor(FSelectedColor);
  FColorSelector->OnItemSelect = [this](TObject*) { PaletteSelect(); };
}

void TProColorPickerDropDown::CloseDropDown(bool Cancelled) {
  // The open state is read before the base closes the form, so only the cancel of a shown pop-up
  // restores anything.
  const bool wasOpen = DropDownForm() && DropDownForm()->Visible();
  TProCustomDropDown::CloseDropDown(Cancelled);
  if (!wasOpen || !Cancelled) return;
  // Esc or a click elsewhere gives back the choice of the opening, also a colour that is in no
  // palette box (the palette's own event would not bring that back).
  if (FColorSelectionStyle == csList) SetItemIndex(FOldItemIndex);
  if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    // The palette's handler is left detached here; ConfigureContent and PaletteFromChoice attach
    // it again before the palette is used.
    FColorSelector->OnItemSelect = nullptr;
    FColorSelector->SetSelectedColor(FOldSelectedColor);
  }
  FSelectedColor = FOldSelectedColor;
  FItemIndex = FOldItemIndex;
  Invalidate();
}

// ---- keys and wheel

void TProColorPickerDropDown::WMKeyDown(TMessage& Message) {
  const auto key = static_cast<std::uint16_t>(Message.WParam);
  // The shift state comes from the key data in LParam.
  const TShiftState shift = ShiftOfKeyData(Message.LParam);
  const bool open = DroppedDown() && DropDownForm() && DropDownForm()->Visible();
  // Enter on an open list is a closing road: the closing tells of the colour kept.
  if (Enabled() && open && key == VK_RETURN) {
    // Selecting the hot entry fires the content's handler, which takes its colour through
    // ListSelect or PaletteSelect and hides the pop-up, all before the base handles Enter.
    if (FColorSelectionStyle == csList && FItemSelector && FItemSelector->ItemHot() >= 0)
      FItemSelector->SetItemIndex(FItemSelector->ItemHot());
    if (FColorSelectionStyle == csDiscrete && FColorSelector && FColorSelector->ItemHot() >= 0)
      FColorSelector->SetItemIndex(FColorSelector->ItemHot());
  }
  TProCustomDropDown::WMKeyDown(Message);
  // Enter on the closed edit takes nothing: the colour shown stays, and nothing is told.
  if (!Enabled() || (shift & ssAlt) || key == VK_RETURN) return;
  if (FColorSelectionStyle == csList && FItemSelector) {
    ListKeyDown(key, shift);
    return;
  }
  if (FColorSelectionStyle == csDiscrete && FColorSelector) {
    // Open or closed as the key left it.
    const bool shown = DroppedDown() && DropDownForm()->Visible();
    if (!shown) PaletteFromChoice();
    // Internally keeps the palette's selection from hiding the pop-up. The selection still runs
    // PaletteSelect and Take, so the value follows each move and is told when it changes.
    Internally([&] { FColorSelector->HandleKeyDown(key, EditorEnabled(), shown); });
  }
}

void TProColorPickerDropDown::ListKeyDown(std::uint16_t Key, TShiftState Shift) {
  TProCustomItemSelector& list = *FItemSelector;
  // An open list moves its own index, read from the list. A closed one moves FItemIndex through
  // Take. Open moves run the list's handler under Internally, so they update the value without
  // closing.
  const bool open = DroppedDown() && DropDownForm() && DropDownForm()->Visible();
  const int count = FColors.Count();
  if (!open) ListFromChoice();
  const int index = open ? list.ItemIndex() : FItemIndex;
  auto select = [&](int i) { Internally([&] { list.SetItemIndex(i); }); };
  switch (Key) {
  // Page keys move by the list's visible count from the list's index, clamped to the first and
  // last item. With 20 items, 8 visible and index 15, Page Down gives min(23, 19) = 19 and Page Up
  // gives 7.
  case VK_PRIOR:
  case VK_NEXT: {
    if (list.Items().Count() != count) ConfigureContent();
    const int n = list.GetVisibleItemCount();
    // There is no step when the list reports no visible items.
    if (n > 0)
      select(Key == VK_PRIOR ? std::max(0, list.ItemIndex() - n) : std::min(list.ItemIndex() + n, count - 1));
    break;
  }
  // Home and End on a closed list take the first or last named colour without opening it.
  case VK_HOME:
    if (open)
      Internally([&] { list.SelectFirst(); });
    else if (count > 0)
      Take(0, FSelectedColor);
    break;
  case VK_END:
    if (open)
      Internally([&] { list.SelectLast(); });
    else if (count > 0)
      Take(count - 1, FSelectedColor);
    break;
  case VK_LEFT:
    // Left and Right step items only while the list is open and the editor is off.
    if (open && !EditorEnabled()) Internally([&] { list.SelectPrevious(); });
    break;
  case VK_RIGHT:
    if (open && !EditorEnabled()) Internally([&] { list.SelectNext(); });
    break;
  case VK_UP:
    if (open) {
      // When open, Up moves a whole row of FColumns items; with no selection it goes to item 0.
      // When closed, it steps one item. With 4 columns and index 6, an open Up gives 2 and a
      // closed Up gives 5.
      const int i = index < 0 ? 0 : index - FColumns;
      if (i >= 0) select(i);
    } else if (count > 0) {
      const int i = index < 0 ? 0 : index - 1;
      if (i >= 0) Take(i, FSelectedColor);
    }
    break;
  case VK_DOWN:
    if (open) {
      const int i = index < 0 ? 0 : index + FColumns;
      // Down checks the list's item count when open and FColors' count when closed. A move past
      // the end is dropped, not clamped.
      if (i < list.Items().Count()) select(i);
    } else if (count > 0) {
      const int i = index < 0 ? 0 : index + 1;
      if (i < count) Take(i, FSelectedColor);
    }
    break;
  default:
    // Ctrl combinations and the listed control keys do not feed the type-ahead.
    if (Shift & ssCtrl) break;
    if (Key == VK_ESCAPE || Key == VK_TAB || Key == VK_F4 || Key == VK_SHIFT || Key == VK_CONTROL ||
        Key == VK_MENU)
      break;
    if (list.Items().Count() != count) ConfigureContent();
    // The virtual key code is appended as a character, so letter keys add upper-case letters.
    FCurSearch += static_cast<char>(Key);
    // The list is searched with the whole prefix so far, under Internally so that a match does not
    // close the pop-up.
    Internally([&] { list.LookupItem(FCurSearch); });
    // The prefix lives 500 ms from its first key; later keys do not restart the timer.
    if (!FKeyTimer->Enabled()) FKeyTimer->SetEnabled(true);
    break;
  }
}

void TProColorPickerDropDown::HandleMouseWheelDown() {
  TProCustomDropDown::HandleMouseWheelDown();
  // Wheel down means the next entry.
  WheelStep(true);
}

void TProColorPickerDropDown::HandleMouseWheelUp() {
  TProCustomDropDown::HandleMouseWheelUp();
  WheelStep(false);
}

// Over the open list or palette the wheel moves the hot entry; over the closed edit it chooses the
// next or previous one.
void TProColorPickerDropDown::WheelStep(bool Next) {
  // A read-only or disabled drop-down ignores the wheel.
  if (!Enabled() || ReadOnly()) return;
  const bool open = DroppedDown() && DropDownForm()->Visible();
  if (FColorSelectionStyle == csList && FItemSelector) {
    TProCustomItemSelector& list = *FItemSelector;
    if (open) {
      // While open, only the hot entry moves; nothing is chosen until a click or Enter.
      Next ? list.HotNext() : list.HotPrevious();
      return;
    }
    // While closed, the list first shows the drop-down's own index, and the step then reaches
    // ListSelect and Take.
    ListFromChoice();
    Internally([&] { Next ? list.SelectNext() : list.SelectPrevious(); });
    return;
  }
  if (FColorSelectionStyle != csDiscrete || !FColorSelector) return;
  TCustomColorSelector& palette = *FColorSelector;
  if (open) {
    Next ? palette.HotNext() : palette.HotPrevious();
    return;
  }
  PaletteFromChoice();
  // The closed palette likewise starts from the drop-down's colour before stepping.
  Internally([&] { Next ? palette.SelectNext() : palette.SelectPrevious(); });
}

// ---- the edit area

void TProColorPickerDropDown::PaintOver(TCanvas& Canvas) {
  TProCustomDropDown::PaintOver(Canvas);
  // R is the client area inset by 1 pixel on each side, less the drop-down button on the right.
  TRect R{1, 1, ClientWidth() - DropDownButtonWidth() - 2, ClientHeight() - 2};
  // A handler replaces all of the box and text drawing.
  if (OnDrawSelectedColor) {
    OnDrawSelectedColor(this, Canvas, R);
    return;
  }
  int textLeft = R.Left;
  if (FSelectedColor != clNone) {
    // The box is centred on the client height and then shifted down by R.Top. With a client height
    // of 22 and a box height of 14, top = 4 + 1 = 5, and the box starts at x = 5.
    const int top = (ClientHeight() - FColorBoxHeight) / 2 + R.Top;
    const TRect box{R.Left + 4, top, R.Left + 4 + FColorBoxWidth, top + FColorBoxHeight};
    Canvas.Brush().SetStyle(bsSolid);
    Canvas.Brush().SetColor(FSelectedColor);
    Canvas.Pen().SetColor(clBlack);
    Canvas.Rectangle(box);
    // The text starts 4 pixels after the box, or 4 pixels in from R when there is no box.
    textLeft = box.Right;
  }
  if (!FShowText) return;
  const std::string text = GetSelectedColorText();
  if (text.empty()) return;
  // With the editor off, a focused drop-down shows its text in the highlight colours.
  const bool focused = Focused() && !EditorEnabled();
  TRect t{textLeft + 4, R.Top, R.Right, R.Bottom};
  Canvas.Brush().SetStyle(bsSolid);
  Canvas.Brush().SetColor(focused ? clHighlight : Color());
  Canvas.Font().Assign(Font());
  if (focused) Canvas.Font().SetColor(clHighlightText);
  Canvas.SetBkMode(OPAQUE);
  // DT_END_ELLIPSIS cuts long text with an ellipsis at R.Right, and DT_NOPREFIX keeps '&' shown as
  // it is.
  Canvas.DrawText(text, t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
}
