// A drop-down whose value is one image: the edit shows the chosen image centred, the pop-up all
// images (with optional captions) in an item selector of Columns columns.
//
//   auto* pick = new TProImagePickerDropDown(form);
//   pick->AddImagesFromFolder(folder + "/*.bmp", true);  // captions are the file names
//   pick->SetColumns(4);
#pragma once

#include "dropdowns/ProDropDown.h"
#include "dropdowns/ProItemSelector.h"

#include <functional>
#include <string>

class TTimer;

class TImageItem : public TCollectionItem {
public:
  explicit TImageItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  TBitmap& Image() { return FImage; }
  const TBitmap& Image() const { return FImage; }
  void SetImage(const TBitmap& Value) { FImage.Assign(Value); }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool Enabled() const { return FEnabled; }

private:
  std::string FCaption;
  int FImageIndex = -1;
  TBitmap FImage;
  std::string FHint;
  bool FEnabled = true;
};

class TImageItems : public TCollectionOf<TImageItem> {
public:
  TImageItems() : TCollectionOf<TImageItem>(nullptr) {}
};

using TOnDrawSelectedItem = std::function<void(TObject* Sender, TCanvas& Canvas, TRect R)>;

class TProImagePickerDropDown : public TProCustomDropDown {
public:
  explicit TProImagePickerDropDown(TComponent* AOwner);
  ~TProImagePickerDropDown() override;
  void PublishSettings(TPublishedSettings& P) override;
  // No "Text": its value is the chosen item.
  bool PublishesText() const override { return false; }

  int Columns() const { return FColumns; }
  void SetColumns(int Value) { FColumns = Value; }
  TImageItems& Items() { return FItems; }
  void SetItems(const TImageItems& Value) { FItems.Assign(&Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int ImageIndex() const;
  void SetImageIndex(int Value);
  TItemLayout Layout() const { return FLayout; }
  void SetLayout(TItemLayout Value) { FLayout = Value; }
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  void SetItemAppearance(const TItemAppearance& Value) { FItemAppearance.Assign(&Value); }
  TProCustomItemSelector* ItemSelector() const { return FItemSelector; }
  const std::string& CurSearch() const { return FCurSearch; }

  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void AddImagesFromImageList();
  // Every entry the path pattern matches, in case-blind name order; a file that does not load
  // as a picture (or a folder) gives an item without picture.
  void AddImagesFromFolder(const std::string& AFolder, bool SetImageCaption);

  TNotifyEvent OnSelect;
  TOnDrawSelectedItem OnDrawSelectedImage;
  TDrawItemEvent OnDrawItem;

  void SetComponentStyle(TZUZStyle AStyle) override;
  void SetSelectionColorStyle(TSelectionColorStyle Value) override;
  void CreateDropDownForm() override;
  void DoBeforeDropDown() override;
  void SizeDropDown() override;
  void CloseDropDown(bool Cancelled) override;
  void HandleMouseWheelDown() override;
  void HandleMouseWheelUp() override;

protected:
  bool LooksThroughList() const override { return true; }
  TListChoice ListChoice() const override { return {FItemIndex}; }
  void TellChoice() override;
  void WMKeyDown(TMessage& Message) override;
  void PaintOver(TCanvas& Canvas) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void PrepareList();
  void ListSelect();
  // Selects in the list without the selection closing the pop-up, when the index is an item's.
  void SelectInList(int Index);
  bool Open() const;

  TProCustomItemSelector* FItemSelector = nullptr;
  bool FInternalCall = false;
  TTimer* FKeyTimer = nullptr;
  std::string FCurSearch;
  int FOldItemIndex = -1;
  int FColumns = 1;
  TImageItems FItems;
  int FItemIndex = -1;
  TItemLayout FLayout = ilCaptionRight;
  TItemAppearance FItemAppearance;
};
