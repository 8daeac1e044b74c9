// The discrete colour palette: boxes in rows of Columns, alone or joined in vertical strips (a
// theme colour with its shades), with a hot box, a selected box and keyboard movement.
#pragma once

#include "dropdowns/ProColorPanels.h"
#include "dropdowns/ProDropDownTypes.h"
#include "platform/Collection.h"

#include <cstdint>

// Where a box sits in a vertical strip: ipStandAlone for a box on its own, ipTop, ipMiddle and
// ipBottom for the boxes of a strip joined top to bottom.
enum TItemPos { ipStandAlone, ipTop, ipMiddle, ipBottom };

// One box of the palette: its colour, its place in a strip, whether it can be chosen, and the
// rectangle it occupies in the selector.
class TColorBoxItem : public TCollectionItem {
public:
  explicit TColorBoxItem(TCollection* Collection) : TCollectionItem(Collection) {}
  void Assign(const TPersistent* Source) override;
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  TItemPos ColorBoxPos() const { return FColorBoxPos; }
  void SetColorBoxPos(TItemPos Value) { FColorBoxPos = Value; }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  const TRect& Rect() const { return FRect; }
  void SetRect(const TRect& Value) { FRect = Value; }

private:
  TColor FColor = clNone;
  TItemPos FColorBoxPos = ipStandAlone;
  bool FEnabled = true;
  // Starts as a zero-size rectangle at -1,-1, which holds no point, so a box not yet given a place
  // cannot be hit.
  TRect FRect{-1, -1, -1, -1};
};

// The boxes of one selector, with a single change event for edits to any box.
class TColorBoxItems : public TCollectionOf<TColorBoxItem> {
public:
  // The collection has no owner here; the selector reaches its boxes through Items.
  TColorBoxItems() : TCollectionOf<TColorBoxItem>(nullptr) {}
  TNotifyEvent OnChange;

protected:
  // Fires OnChange only for a change to one item (Item not null); updates of the whole collection
  // pass a null item and fire nothing.
  void Update(TCollectionItem* Item) override {
    if (Item && OnChange) OnChange(this);
  }
};

// The border colours of a box: plain, hot (outer and inner) and selected (outer and inner).
class TColorBoxAppearance : public TPersistent {
public:
  void Assign(const TPersistent* Source) override;
  TColor BorderColor = 0xC5C5C5;
  TColor OuterBorderColorHot = 0x3694F2;
  TColor InnerBorderColorHot = 0x94E2FF;
  TColor OuterBorderColorSelected = 0x0000FF;
  TColor InnerBorderColorSelected = 0x94E2FF;
  TNotifyEvent OnChange;
};

// A panel that lays out, paints and picks among the boxes of Items, with one hot box and one
// selected box.
class TCustomColorSelector : public TProCustomColorSelectorPanel {
public:
  explicit TCustomColorSelector(TComponent* AOwner);

  TColorBoxItems& Items() { return FItems; }
  // Copies the boxes into the selector's own collection through Assign, rather than sharing the
  // given collection.
  void SetItems(const TColorBoxItems& Value) { FItems.Assign(&Value); }
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Index);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  int ColumnGap() const { return FColumnGap; }
  void SetColumnGap(int Value);
  int ColorBoxWidth() const { return FColorBoxWidth; }
  void SetColorBoxWidth(int Value);
  int ColorBoxHeight() const { return FColorBoxHeight; }
  void SetColorBoxHeight(int Value);
  TColorBoxAppearance& ColorBoxAppearance() { return FColorBoxAppearance; }
  // Also copied through Assign into the selector's own appearance.
  void SetColorBoxAppearance(const TColorBoxAppearance& Value) { FColorBoxAppearance.Assign(&Value); }
  TSelectionColorStyle ItemColorStyle() const { return FItemColorStyle; }
  void SetItemColorStyle(TSelectionColorStyle Value);
  int ItemHot() const { return FItemHot; }
  void SetHotItem(int Index);
  TNotifyEvent OnItemSelect;

  // The 60 boxes of the default palette, ten to a row (Items cleared first).
  void AddDefaultPalette();
  void SelectFirst();
  void SelectLast();
  void SelectNext();
  void SelectPrevious();
  void HotNext();
  void HotPrevious();
  void HandleKeyDown(std::uint16_t Key, bool EditorEnabled, bool DroppedDown);
  // The first box holding the point; -1 for none.
  int ItemAtPos(int X, int Y) const;

  virtual void DrawItem(int Index, TCanvas* Canvas);
  virtual void GetContentRect(TRect& R) const;
  virtual void GetItemSize(TSize& S) const;
  virtual void LayoutItems();
  virtual void InvalidateItem(int Index);

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void CMMouseLeave(TMessage& Message) override;

private:
  bool DisabledAt(int Index) const;
  TColorBoxItems FItems;
  // -1 while no box is selected.
  int FItemIndex = -1;
  TColor FSelectedColor = clNone;
  int FColumns = 10, FColumnGap = 4, FColorBoxWidth = 12, FColorBoxHeight = 12;
  TColorBoxAppearance FColorBoxAppearance;
  TSelectionColorStyle FItemColorStyle = scCustom;
  // -1 while the mouse is over no box.
  int FItemHot = -1;
  // The margin from the panel's edge to the first box.
  int FOffSetX = 4, FOffSetY = 4;
};
