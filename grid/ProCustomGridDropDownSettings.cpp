// What the grid drop-down publishes: the multi-column kind's settings without the editor switch,
// and the settings it hands to its grid, each with its streaming default.
#include "dropdowns/DropDownStream.h"
#include "grid/ProCustomGridDropDown.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

// Each enum published with P.Enum further down (LookupMethod, Style, Sorting) gets its value names
// here, one string per enumerator.
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TLookupMethod, "lmNone", "lmLookup", "lmNarrowDown");
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TDropDownStyle, "dsDropDown", "dsDropDownList");
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TGridSorting, "gsNone", "gsSingleColumn", "gsMultiColumn");

namespace ProCustomGridDropDown {

namespace {

// Each search footer setting is published under "SearchFooter." plus its name, with the default it
// streams against, and read and written through F's own getter and setter.
void PublishSearchFooter(TPublishedSettings& P, TSearchFooter& F) {
  using F_ = TSearchFooter;
  // The prefix is joined here, so "Color" is published as "SearchFooter.Color". Default is deduced
  // at each call, so false, -1, clBtnFace and "" each keep their own type.
  const auto member = [&](const char* Name, auto Default, auto Get, auto Set) {
    P.Member(std::string("SearchFooter.") + Name, Default, F, Get, Set);
  };
  member("AlwaysHighLight", false, &F_::AlwaysHighLight, &F_::SetAlwaysHighLight);
  member("AutoSearch", true, &F_::AutoSearch, &F_::SetAutoSearch);
  member("Color", TColor(0xFFFFFF), &F_::Color, &F_::SetColor);
  member("ColorTo", clBtnFace, &F_::ColorTo, &F_::SetColorTo);
  member("FindNextCaption", "", &F_::FindNextCaption, &F_::SetFindNextCaption);
  member("FindPrevCaption", "", &F_::FindPrevCaption, &F_::SetFindPrevCaption);
  // A font has no literal default. A footer built once, on the first call, with no grid, supplies
  // one, and every later call reuses that same static object.
  static const F_ fresh(nullptr, false);
  P.Font(
      "SearchFooter.Font", [&F]() -> const TFont& { return F.Font(); },
      [&F](const TFont& v) { F.SetFont(v); }, &fresh.Font());
  member("HighLightCaption", "", &F_::HighLightCaption, &F_::SetHighLightCaption);
  member("HintClose", "", &F_::HintClose, &F_::SetHintClose);
  member("HintFindNext", "", &F_::HintFindNext, &F_::SetHintFindNext);
  member("HintFindPrev", "", &F_::HintFindPrev, &F_::SetHintFindPrev);
  member("HintHighlight", "", &F_::HintHighlight, &F_::SetHintHighlight);
  member("MatchCaseCaption", "", &F_::MatchCaseCaption, &F_::SetMatchCaseCaption);
  member("SearchActiveColumnOnly", false, &F_::SearchActiveColumnOnly, &F_::SetSearchActiveColumnOnly);
  member("SearchColumn", -1, &F_::SearchColumn, &F_::SetSearchColumn);
  member("SearchMatchStart", false, &F_::SearchMatchStart, &F_::SetSearchMatchStart);
  member("SearchFixedCells", false, &F_::SearchFixedCells, &F_::SetSearchFixedCells);
  member("SearchHiddenRows", false, &F_::SearchHiddenRows, &F_::SetSearchHiddenRows);
  member("SearchDirection", sdTopBottom, &F_::SearchDirection, &F_::SetSearchDirection);
  member("ShowClose", true, &F_::ShowClose, &F_::SetShowClose);
  member("ShowFindNext", true, &F_::ShowFindNext, &F_::SetShowFindNext);
  member("ShowFindPrev", true, &F_::ShowFindPrev, &F_::SetShowFindPrev);
  member("ShowHighLight", true, &F_::ShowHighLight, &F_::SetShowHighLight);
  member("ShowMatchCase", true, &F_::ShowMatchCase, &F_::SetShowMatchCase);
  member("Visible", false, &F_::Visible, &F_::SetVisible);
}

// Same scheme as the search footer, with the prefix written out in each name. Both lengths default
// to 1 and both colours to system colours.
void PublishBands(TPublishedSettings& P, TBands& B) {
  P.Member("Bands.Active", false, B, &TBands::Active, &TBands::SetActive);
  P.Member("Bands.PrimaryColor", clInfoBk, B, &TBands::PrimaryColor, &TBands::SetPrimaryColor);
  P.Member("Bands.PrimaryLength", 1, B, &TBands::PrimaryLength, &TBands::SetPrimaryLength);
  P.Member("Bands.SecondaryColor", clWindow, B, &TBands::SecondaryColor, &TBands::SetSecondaryColor);
  P.Member("Bands.SecondaryLength", 1, B, &TBands::SecondaryLength, &TBands::SetSecondaryLength);
  P.Member("Bands.Print", false, B, &TBands::Print, &TBands::SetPrint);
}

// One option of a plain options list (VELMARIC_NAVIGATION_OPTIONS ...) of the object O of class
// TObj, under the name Prefix + its name.
#define VELMARIC_PUBLISH_OPTION(Type, Name, Default)                                                         \
  P.Member(Prefix + #Name, Default, O, &TObj::Name, &TObj::Set##Name);

// The options that only store their value, then those whose setters do more.
void PublishNavigation(TPublishedSettings& P, TNavigation& O) {
  using TObj = TNavigation;
  // VELMARIC_PUBLISH_OPTION uses the local names P, O, TObj and Prefix, so all four must exist
  // before the list macro expands. An option X of the list is published as "Navigation.X", with
  // O's X and SetX.
  const std::string Prefix = "Navigation.";
  // Each entry of the options list expands to one P.Member call. The options after it are written
  // out by hand because, as the comment above the function says, their setters do more than store
  // the value.
  VELMARIC_NAVIGATION_OPTIONS(VELMARIC_PUBLISH_OPTION)
  P.Member("Navigation.AdvanceDirection", adLeftRight, O, &TObj::AdvanceDirection,
           &TObj::SetAdvanceDirection);
  P.Member("Navigation.AdvanceInsert", false, O, &TObj::AdvanceInsert, &TObj::SetAdvanceInsert);
  P.Member("Navigation.AdvanceAuto", false, O, &TObj::AdvanceAuto, &TObj::SetAdvanceAuto);
}

// Built like PublishNavigation, but every name starts with "MouseActions.".
void PublishMouseActions(TPublishedSettings& P, TMouseActions& O) {
  using TObj = TMouseActions;
  const std::string Prefix = "MouseActions.";
  VELMARIC_MOUSE_OPTIONS(VELMARIC_PUBLISH_OPTION)
  P.Member("MouseActions.DisjunctRowSelect", false, O, &TObj::DisjunctRowSelect, &TObj::SetDisjunctRowSelect);
  P.Member("MouseActions.DisjunctColSelect", false, O, &TObj::DisjunctColSelect, &TObj::SetDisjunctColSelect);
  P.Member("MouseActions.DisjunctCellSelect", false, O, &TObj::DisjunctCellSelect,
           &TObj::SetDisjunctCellSelect);
  P.Member("MouseActions.EditOnDblClickOnly", false, O, &TObj::EditOnDblClickOnly,
           &TObj::SetEditOnDblClickOnly);
  // The values are published as a list of lines. Reading them back copies the list out with
  // ToVector, and writing them replaces the whole list with Assign.
  P.Lines(
      "MouseActions.FixedComboValues", [&O] { return O.FixedComboValues().ToVector(); },
      [&O](const std::vector<std::string>& v) { O.FixedComboValues().Assign(v); });
  // Switched on, it switches the disjunct row selection and the check-all box on too.
  P.Member("MouseActions.HotmailRowSelect", false, O, &TObj::HotmailRowSelect, &TObj::SetHotmailRowSelect);
  P.Member("MouseActions.WheelAction", waMoveSelection, O, &TObj::WheelAction, &TObj::SetWheelAction);
}

#undef VELMARIC_PUBLISH_OPTION

} // namespace

// The drop-down's own settings are added after the base class's, and three of the inherited ones
// are then taken away.
void TCustomProGridDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // This must come after the base class has published, since these names only exist in P once that
  // call has run.
  P.Remove({"ReadOnly", "DropDownEnabled", "EditorEnabled"});
  // The grid's image list is no component of a form: it has no name to be found again by.
  P.Skipped({"GridImages"});
  PublishRowsLook(P, *this);
  P.Bool(
      "UseItems", true, [this] { return UseItems(); }, [this](bool v) { SetUseItems(v); });
  // Items and Columns are handed over as lambdas that return the collection, so each access
  // reaches this drop-down's current Items() and Columns().
  ProMultiColumnDropDown::PublishItems(P, [this]() -> TCollection& { return Items(); });
  ProMultiColumnDropDown::PublishColumns(P, [this]() -> TCollection& { return Columns(); });
  // In grid mode the choice is a row of the grid the application fills, which the image does not
  // hold: it is taken as it stands once the image's text is in (which names no row of a grid not
  // filled yet).
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); },
      [this](int v) {
        // With items in use, the index selects at once. Without items, it is only kept in
        // FReadRow.
        if (UseItems())
          SetItemIndex(v);
        else
          FReadRow = v;
      },
      [](const TStreamProperties& S) {
        // The decision rests on the stream alone. It is true only when a streamed property named
        // UseItems holds vaFalse, so a stream without UseItems counts as using items, matching the
        // default true.
        const auto& all = S.Properties();
        // Any one match is enough, so a repeated UseItems entry counts if any copy of it is false.
        return std::any_of(all.begin(), all.end(), [](const TStreamProperty& p) {
          return p.Name == "UseItems" && p.Value.Type == vaFalse;
        });
      });

  P.Enum<TLookupMethod>(
      "LookupMethod", lmLookup, [this] { return LookupMethod(); },
      [this](TLookupMethod v) { SetLookupMethod(v); });
  P.Enum<TDropDownStyle>(
      "Style", dsDropDown, [this] { return Style(); }, [this](TDropDownStyle v) { SetStyle(v); });
  // RowSelect through HoverRowColorTo are plain fields. They are read and assigned directly, so
  // streaming one in runs no setter and repaints nothing by itself.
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
  // The second hover colour defaults to clNone, while the first defaults to clInfoBk.
  P.Color(
      "HoverRowColorTo", clNone, [this] { return HoverRowColorTo; },
      [this](TColor v) { HoverRowColorTo = v; });
  P.Enum<TGridSorting>(
      "Sorting", gsNone, [this] { return Sorting(); }, [this](TGridSorting v) { SetSorting(v); });
  // The grid's own settings, handed to it at each opening.
  PublishSearchFooter(P, SearchFooter());
  // Bands, Navigation and MouseActions follow the search footer, each under its own prefix, on the
  // objects the drop-down keeps for its grid.
  PublishBands(P, Bands());
  PublishNavigation(P, Navigation());
  PublishMouseActions(P, MouseActions());
}

} // namespace ProCustomGridDropDown
