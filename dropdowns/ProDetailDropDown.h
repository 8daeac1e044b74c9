// A text edit whose pop-up lists detail rows: an image, a caption and mini-HTML notes below it.
// Choosing a row puts its caption into the edit; typing completes the first caption that starts
// with the typed text.
//
//   auto* detail = new TProDetailDropDown(form);
//   TDetailItem* item = detail->Items().Add();
//   item->SetCaption("Gateway"); item->SetNotes("<b>LoRaWAN</b> to BACnet");
#pragma once

#include "dropdowns/ProDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProItemSelector.h"
#include "dropdowns/TypedCompletion.h"

#include <string>

// Only a pointer to the timer is held (FKeyTimer), so a forward declaration is enough here.
class TTimer;

// One row of the pop-up. It holds a caption, mini-HTML notes, an image index and its own bitmap,
// an integer tag and a raw object pointer that the item stores as given.
class TDetailItem : public TCollectionItem {
public:
  explicit TDetailItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  const std::string& Notes() const { return FNotes; }
  void SetNotes(const std::string& Value) { FNotes = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  const TBitmap& Image() const { return FImage; }
  void SetImage(const TBitmap& Value) { FImage.Assign(Value); }
  int Tag() const { return FTag; }
  void SetTag(int Value) { FTag = Value; }
  TObject* ItemObject() const { return FItemObject; }
  void SetItemObject(TObject* Value) { FItemObject = Value; }

private:
  std::string FCaption, FNotes;
  // -1 is the starting value, meaning no list image has been picked.
  int FImageIndex = -1;
  TBitmap FImage;
  int FTag = 0;
  TObject* FItemObject = nullptr;
  bool FEnabled = true;
};

// A collection of detail rows that is built with no owner (nullptr is passed to the base).
class TDetailItems : public TCollectionOf<TDetailItem> {
public:
  TDetailItems() : TCollectionOf<TDetailItem>(nullptr) {}
  // The first item whose caption is exactly AValue; -1 for none.
  int IndexOf(const std::string& AValue) const;
};

// The detail drop-down. FItems holds the rows, FItemIndex marks the chosen one, and FCompletion
// with FCurSearch carry the typed-completion state between keystrokes.
class TProDetailDropDown : public TProCustomDropDown {
public:
  explicit TProDetailDropDown(TComponent* AOwner);
  ~TProDetailDropDown() override;
  void PublishSettings(TPublishedSettings& P) override;

  TDetailItems& Items() { return FItems; }
  // The rows are assigned into the control's own FItems, so Items() keeps returning the same
  // collection object.
  void SetItems(const TDetailItems& Value) { FItems.Assign(&Value); }
  int ItemIndex() const { return FItemIndex; }
  // ItemIndex is -1 when no row is chosen, which matches FItemIndex's starting value.
  void SetItemIndex(int Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  TItemLayout Layout() const { return FLayout; }
  void SetLayout(TItemLayout Value) { FLayout = Value; }
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  TFont& CaptionFont() { return FCaptionFont; }
  TFont& NotesFont() { return FNotesFont; }
  bool MatchCase() const { return FMatchCase; }
  void SetMatchCase(bool Value) { FMatchCase = Value; }
  bool MatchStart() const { return FMatchStart; }
  void SetMatchStart(bool Value) { FMatchStart = Value; }
  // This may be null, since FItemSelector starts as nullptr.
  TProCustomItemSelector* ItemSelector() const { return FItemSelector; }
  const std::string& CurSearch() const { return FCurSearch; }

  // These move the choice through FItems and are also reached from the mouse-wheel handlers.
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();

  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedImage;

  // Text set by code completes nothing: completion follows typing.
  void SetText(std::string_view Value) override;
  void SetComponentStyle(TZUZStyle AStyle) override;
  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void DoShowDropDown() override;
  void SizeDropDown() override;
  void CloseDropDown(bool Cancelled) override;
  void DropDownFormSizing(TObject* Sender) override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;

protected:
  // The base reads these two overrides: the list is always searched, and the current choice it
  // reports is FItemIndex.
  bool LooksThroughList() const override { return true; }
  TListChoice ListChoice() const override { return {FItemIndex}; }
  void TellChoice() override;
  void Change() override;
  void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
  void KeyUp(std::uint16_t& Key, TShiftState Shift) override;
  void WMKeyDown(TMessage& Message) override;
  void WMChar(TMessage& Message) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void PrepareList();
  void ListSelect();
  void DrawRow(TCanvas& Canvas, TRect R, int Index);
  void RowSize(TSize& Size);
  void SelectInList(int Index);
  bool Open() const;
  // The text shown with all of it selected.
  void ShowCaption(const std::string& Caption);

  TProCustomItemSelector* FItemSelector = nullptr;
  // A re-entry flag for changes the control makes itself, as opposed to changes from the user.
  bool FInternalCall = false;
  TTimer* FKeyTimer = nullptr;
  std::string FCurSearch;
  // The choice as it stood before the last change, starting at -1.
  int FOldItemIndex = -1;
  bool FWorkMode = true;
  bool FItemChange = false;
  int FItemIdx = -1, FItemSel = 0;
  bool FCompleting = false;
  TTypedCompletion FCompletion;
  TDetailItems FItems;
  int FItemIndex = -1;
  // The default row height is 22 pixels.
  int FItemHeight = 22;
  TItemLayout FLayout = ilCaptionRight;
  TItemAppearance FItemAppearance;
  TFont FCaptionFont, FNotesFont;
  // By default matching ignores case and compares only the start of each caption.
  bool FMatchCase = false, FMatchStart = true;
};
