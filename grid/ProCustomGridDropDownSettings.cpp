// What the grid drop-down publishes: the multi-column kind's settings without the editor switch,
// and the settings it hands to its grid, each with its streaming default.
#include "dropdowns/DropDownStream.h"
#include "grid/ProCustomGridDropDown.h"

VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TLookupMethod, "lmNone", "lmLookup", "lmNarrowDown");
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TDropDownStyle, "dsDropDown", "dsDropDownList");
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TGridSorting, "gsNone", "gsSingleColumn", "gsMultiColumn");

namespace ProCustomGridDropDown {

void TCustomProGridDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  P.Remove({"ReadOnly", "DropDownEnabled", "EditorEnabled"});
  // The grid's image list is no component of a form: it has no name to be found again by.
  P.Skipped({"GridImages"});
  PublishRowsLook(P, *this);
  P.Bool(
      "UseItems", true, [this] { return UseItems(); }, [this](bool v) { SetUseItems(v); });
  ProMultiColumnDropDown::PublishItems(P, [this]() -> TCollection& { return Items(); });
  ProMultiColumnDropDown::PublishColumns(P, [this]() -> TCollection& { return Columns(); });
  // In grid mode the choice is a row of the grid, whose rows are not stored: it is left out.
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return UseItems() ? ItemIndex() : -1; },
      [this](int v) { SetItemIndex(v); });

  P.Enum<TLookupMethod>(
      "LookupMethod", lmLookup, [this] { return LookupMethod(); },
      [this](TLookupMethod v) { SetLookupMethod(v); });
  P.Enum<TDropDownStyle>(
      "Style", dsDropDown, [this] { return Style(); }, [this](TDropDownStyle v) { SetStyle(v); });
  P.Bool(
      "RowSelect", true, [this] { return RowSelect; }, [this](bool v) { RowSelect = v; });
  P.Bool(
      "GridEditable", false, [this] { return GridEditable; }, [this](bool v) { GridEditable = v; });
  P.Bool(
      "AutoShowDropDown", false, [this] { return AutoShowDropDown; },
      [this](bool v) { AutoShowDropDown = v; });
  P.Bool(
      "AutoSizeColumns", true, [this] { return AutoSizeColumns; }, [this](bool v) { AutoSizeColumns = v; });
  P.Bool(
      "ColumnSizing", false, [this] { return ColumnSizing; }, [this](bool v) { ColumnSizing = v; });
  P.Bool(
      "ColumnMoving", false, [this] { return ColumnMoving; }, [this](bool v) { ColumnMoving = v; });
  P.Bool(
      "RowSizing", false, [this] { return RowSizing; }, [this](bool v) { RowSizing = v; });
  P.Bool(
      "RowMoving", false, [this] { return RowMoving; }, [this](bool v) { RowMoving = v; });
  P.Bool(
      "HoverRow", false, [this] { return HoverRow; }, [this](bool v) { HoverRow = v; });
  P.Color(
      "HoverRowColor", clInfoBk, [this] { return HoverRowColor; }, [this](TColor v) { HoverRowColor = v; });
  P.Color(
      "HoverRowColorTo", clNone, [this] { return HoverRowColorTo; },
      [this](TColor v) { HoverRowColorTo = v; });
  P.Enum<TGridSorting>(
      "Sorting", gsNone, [this] { return Sorting(); }, [this](TGridSorting v) { SetSorting(v); });
}

} // namespace ProCustomGridDropDown
