// The item selector: a scrolling grid of cells, each a mini-HTML caption with a picture, an image
// of a list or a colour box, with a hot and a selected cell. The outer control holds the data and
// scrolls the inner panel, which lays out, paints and takes the mouse. The detail, image and
// colour drop-downs show it in their pop-ups and drive it with their keys.
#pragma once

#include "controls/ProStyleIF.h"
#include "dropdowns/ProDropDownTypes.h"
#include "dropdowns/ProItemLayout.h"
#include "platform/Collection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

#include <functional>
#include <string>

class TImageList;
class TScrollBar;
class TProCustomItemSelector;

// Picks the kind of cell content; the outer selector starts at stImage.
enum TSelectorType { stImage, stColor };

using TDrawItemEvent = std::function<void(TObject* Sender, TCanvas& Canvas, TRect R, int Index)>;
using TItemSizeEvent = std::function<void(TObject* Sender, TSize& ASize)>;

// Holds one cell's data. A new item has no caption, clNone as its colour, image index -1, is
// enabled and has an all-zero Rect. Rect has a public setter, so it holds whatever was last
// written to it.
class TSelectorItem : public TCollectionItem {
public:
  explicit TSelectorItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  const TBitmap& Image() const { return FImage; }
  // Copies the bitmap through Assign instead of keeping a reference to the caller's object.
  void SetImage(const TBitmap& Value) { FImage.Assign(Value); }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool Enabled() const { return FEnabled; }
  const TRect& Rect() const { return FRect; }
  void SetRect(const TRect& Value) { FRect = Value; }

private:
  std::string FCaption;
  TColor FColor = clNone;
  int FImageIndex = -1;
  TBitmap FImage;
  std::string FHint;
  bool FEnabled = true;
  TRect FRect{0, 0, 0, 0};
};

// Passes nullptr as the collection owner to the base and keeps the selector in FSelector instead.
// The Update override is the collection's change hook, so item edits can be routed to that
// selector.
class TSelectorItems : public TCollectionOf<TSelectorItem> {
public:
  explicit TSelectorItems(TProCustomItemSelector* AOwner)
      : TCollectionOf<TSelectorItem>(nullptr), FSelector(AOwner) {}
  TProCustomItemSelector* Selector() const { return FSelector; }

protected:
  void Update(TCollectionItem* Item) override;

private:
  TProCustomItemSelector* FSelector;
};

// Holds the highlight colours for hot and selected cells. Every colour field starts at clNone
// except the two text colours, which start at clBlack, and ColorStyle starts at scCustom. The
// colour fields are plain public members, so writing them calls no setter.
class TItemAppearance : public TPersistent {
public:
  TItemAppearance();
  void Assign(const TPersistent* Source) override;
  TSelectionColorStyle ColorStyle() const { return FColorStyle; }
  void SetColorStyle(TSelectionColorStyle Value);
  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& Value) { FFont.Assign(Value); }

  TColor BorderColor = clNone, BorderColorTop = clNone, BorderColorBottom = clNone;
  TColor BorderColorHot = clNone, BorderColorSelected = clNone;
  TColor ColorHot = clNone, ColorHotTo = clNone, ColorHotText = clBlack;
  TColor ColorMirrorHot = clNone, ColorMirrorHotTo = clNone;
  TColor ColorSelected = clNone, ColorSelectedTo = clNone;
  TColor ColorMirrorSelected = clNone, ColorMirrorSelectedTo = clNone, ColorSelectedText = clBlack;
  TColor EdgeColor = clNone;
  TNotifyEvent OnChange;

private:
  TSelectionColorStyle FColorStyle = scCustom;
  TFont FFont;
};

// The item highlight preset of a component style (nothing for tsCustom).
void SetItemAppearanceStyle(TItemAppearance* Appearance, TZUZStyle Style);

// The inner panel: sized to hold every cell.
class TCustomItemSelector : public TCustomControl {
public:
  // The owner must be the outer selector ("Invalid parent" otherwise).
  explicit TCustomItemSelector(TComponent* AOwner);

  // FItemIndex and FItemHot both start at -1, before any cell is selected or hot.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int ItemHot() const { return FItemHot; }
  void SetHotItem(int Index);
  TProCustomItemSelector* ProItemSelector() const { return FSelector; }
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  bool LookupItem(const std::string& S);
  int ItemAtPos(int X, int Y) const;
  // The outer control's appearance as the panel paints with it.
  TSelectionColorStyle ItemColorStyle() const;
  TColor ItemColorHot() const;
  TColor ItemColorHotTo() const;
  TColor ItemColorSelected() const;
  TColor ItemColorSelectedTo() const;
  TNotifyEvent OnItemSelect;

  // These are virtual so a derived panel can replace how cells are drawn, sized, invalidated and
  // laid out.
  virtual void DrawItem(int Index, TCanvas* Canvas);
  virtual void GetContentRect(TRect& R) const;
  virtual void GetItemSize(TSize& S);
  virtual void InvalidateItem(int Index);
  virtual void LayoutItems();

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void CMMouseLeave(TMessage& Message) override;

private:
  bool DisabledAt(int Index) const;
  int Count() const;
  TProCustomItemSelector* FSelector;
  int FItemIndex = -1, FItemHot = -1;
  // These spacings are fixed, with no setters: 2 for the panel offsets, 4 for the item offsets and
  // 4 for the caption gap.
  int FOffSetX = 2, FOffSetY = 2;
  int FItemOffSetX = 4, FItemOffSetY = 4;
  int FCaptionGap = 4;
};

// The outer control owns the item collection and the appearance by value, and holds the inner
// panel and the scroll bar by pointer, both starting as nullptr.
class TProCustomItemSelector : public TCustomControl {
public:
  explicit TProCustomItemSelector(TComponent* AOwner);
  ~TProCustomItemSelector() override;

  // FColumns starts at 1. SetColumns is defined out of line, while SetItemLayout below only stores
  // its value.
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  TSelectorItems& Items() { return FItems; }
  void SetItems(const TSelectorItems& Value) { FItems.Assign(&Value); }
  int ItemIndex() const;
  void SetItemIndex(int Value);
  int ItemHot() const;
  TSelectorType SelectorType() const { return FSelectorType; }
  void SetSelectorType(TSelectorType Value);
  TItemLayout ItemLayout() const { return FItemLayout; }
  void SetItemLayout(TItemLayout Value) { FItemLayout = Value; }
  TImageList* Images() const { return FImages; }
  void SetImages(TImageList* Value);
  TItemAppearance& ItemAppearance() { return FItemAppearance; }
  // Copies the fields through Assign, so the caller's appearance object is not kept.
  void SetItemAppearance(const TItemAppearance& Value) { FItemAppearance.Assign(&Value); }
  int ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int Value);
  int ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int Value);
  TCustomItemSelector* Panel() const { return FItemSelectorPanel; }
  TScrollBar* VertScrollBar() const { return FScrollBar; }
  bool VertScrollBarVisible() const;

  void UpdateSelectorPanel();
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  bool LookupItem(const std::string& S);
  void ScrollItemInView(int Index);
  int GetVisibleItemCount() const;
  TSize GetPanelSize() const;

  TNotifyEvent OnItemSelect;
  TDrawItemEvent OnDrawItem;
  // OnDrawItem gets the canvas, a rect and the item index; OnItemSize gets a size by reference to
  // change.
  TItemSizeEvent OnItemSize;

protected:
  void Resize() override;
  // These are Win32 dialog codes that ask for arrow keys and all other keys, so a dialog hosting
  // the control passes them to it instead of using them to move focus.
  unsigned DialogCode() const override { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

private:
  // The panel placed at the scroll position, the bar shown when the panel is taller.
  void UpdateScroll();
  int FColumns = 1;
  TSelectorItems FItems;
  TSelectorType FSelectorType = stImage;
  TItemLayout FItemLayout = ilCaptionRight;
  TImageList* FImages = nullptr;
  TItemAppearance FItemAppearance;
  // Colour boxes default to 14 by 14.
  int FColorBoxWidth = 14, FColorBoxHeight = 14;
  TCustomItemSelector* FItemSelectorPanel = nullptr;
  TScrollBar* FScrollBar = nullptr;
};
