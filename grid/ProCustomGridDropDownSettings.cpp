// What the grid drop-down publishes: the multi-column kind's settings without the editor switch,
// and the settings it hands to its grid, each with its streaming default.
#include "dropdowns/DropDownStream.h"
#include "grid/ProCustomGridDropDown.h"

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TLookupMethod, "lmNone", "lmLookup", "lmNarrowDown");
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TDropDownStyle, "dsDropDown", "dsDropDownList");
VELMARIC_ENUM_NAMES(ProCustomGridDropDown::TGridSorting, "gsNone", "gsSingleColumn", "gsMultiColumn");

namespace ProCustomGridDropDown {

namespace {

// One option of the grid's settings objects, stored by its kind.
template <class T>
void Option(TPublishedSettings& P, std::string Name, T Default, std::function<T()> Get,
            std::function<void(T)> Set) {
  if constexpr (std::is_same_v<T, bool>)
    P.Bool(Name, Default, Get, Set);
  else if constexpr (std::is_same_v<T, int>)
    P.Int(Name, Default, Get, Set);
  else
    P.Enum<T>(Name, Default, Get, Set);
}

void PublishSearchFooter(TPublishedSettings& P, TSearchFooter& F) {
  using TFlag = std::pair<bool (TSearchFooter::*)() const, void (TSearchFooter::*)(bool)>;
  using TText =
      std::pair<const std::string& (TSearchFooter::*)() const, void (TSearchFooter::*)(const std::string&)>;
  const auto flag = [&](const char* Name, bool Default, TFlag A) {
    Option<bool>(
        P, std::string("SearchFooter.") + Name, Default, [&F, A] { return (F.*A.first)(); },
        [&F, A](bool v) { (F.*A.second)(v); });
  };
  const auto text = [&](const char* Name, TText A) {
    P.Text(
        std::string("SearchFooter.") + Name, "", [&F, A] { return (F.*A.first)(); },
        [&F, A](const std::string& v) { (F.*A.second)(v); });
  };
  flag("AlwaysHighLight", false, {&TSearchFooter::AlwaysHighLight, &TSearchFooter::SetAlwaysHighLight});
  flag("AutoSearch", true, {&TSearchFooter::AutoSearch, &TSearchFooter::SetAutoSearch});
  P.Color(
      "SearchFooter.Color", 0xFFFFFF, [&F] { return F.Color(); }, [&F](TColor v) { F.SetColor(v); });
  P.Color(
      "SearchFooter.ColorTo", clBtnFace, [&F] { return F.ColorTo(); }, [&F](TColor v) { F.SetColorTo(v); });
  text("FindNextCaption", {&TSearchFooter::FindNextCaption, &TSearchFooter::SetFindNextCaption});
  text("FindPrevCaption", {&TSearchFooter::FindPrevCaption, &TSearchFooter::SetFindPrevCaption});
  static const TSearchFooter fresh(nullptr, false);
  P.Font(
      "SearchFooter.Font", [&F]() -> const TFont& { return F.Font(); },
      [&F](const TFont& v) { F.SetFont(v); }, &fresh.Font());
  text("HighLightCaption", {&TSearchFooter::HighLightCaption, &TSearchFooter::SetHighLightCaption});
  text("HintClose", {&TSearchFooter::HintClose, &TSearchFooter::SetHintClose});
  text("HintFindNext", {&TSearchFooter::HintFindNext, &TSearchFooter::SetHintFindNext});
  text("HintFindPrev", {&TSearchFooter::HintFindPrev, &TSearchFooter::SetHintFindPrev});
  text("HintHighlight", {&TSearchFooter::HintHighlight, &TSearchFooter::SetHintHighlight});
  text("MatchCaseCaption", {&TSearchFooter::MatchCaseCaption, &TSearchFooter::SetMatchCaseCaption});
  flag("SearchActiveColumnOnly", false,
       {&TSearchFooter::SearchActiveColumnOnly, &TSearchFooter::SetSearchActiveColumnOnly});
  Option<int>(
      P, "SearchFooter.SearchColumn", -1, [&F] { return F.SearchColumn(); },
      [&F](int v) { F.SetSearchColumn(v); });
  flag("SearchMatchStart", false, {&TSearchFooter::SearchMatchStart, &TSearchFooter::SetSearchMatchStart});
  flag("SearchFixedCells", false, {&TSearchFooter::SearchFixedCells, &TSearchFooter::SetSearchFixedCells});
  flag("SearchHiddenRows", false, {&TSearchFooter::SearchHiddenRows, &TSearchFooter::SetSearchHiddenRows});
  Option<TSearchDirection>(
      P, "SearchFooter.SearchDirection", sdTopBottom, [&F] { return F.SearchDirection(); },
      [&F](TSearchDirection v) { F.SetSearchDirection(v); });
  flag("ShowClose", true, {&TSearchFooter::ShowClose, &TSearchFooter::SetShowClose});
  flag("ShowFindNext", true, {&TSearchFooter::ShowFindNext, &TSearchFooter::SetShowFindNext});
  flag("ShowFindPrev", true, {&TSearchFooter::ShowFindPrev, &TSearchFooter::SetShowFindPrev});
  flag("ShowHighLight", true, {&TSearchFooter::ShowHighLight, &TSearchFooter::SetShowHighLight});
  flag("ShowMatchCase", true, {&TSearchFooter::ShowMatchCase, &TSearchFooter::SetShowMatchCase});
  flag("Visible", false, {&TSearchFooter::Visible, &TSearchFooter::SetVisible});
}

void PublishBands(TPublishedSettings& P, TBands& B) {
  P.Bool(
      "Bands.Active", false, [&B] { return B.Active(); }, [&B](bool v) { B.SetActive(v); });
  P.Color(
      "Bands.PrimaryColor", clInfoBk, [&B] { return B.PrimaryColor(); },
      [&B](TColor v) { B.SetPrimaryColor(v); });
  P.Int(
      "Bands.PrimaryLength", 1, [&B] { return B.PrimaryLength(); }, [&B](int v) { B.SetPrimaryLength(v); });
  P.Color(
      "Bands.SecondaryColor", clWindow, [&B] { return B.SecondaryColor(); },
      [&B](TColor v) { B.SetSecondaryColor(v); });
  P.Int(
      "Bands.SecondaryLength", 1, [&B] { return B.SecondaryLength(); },
      [&B](int v) { B.SetSecondaryLength(v); });
  P.Bool(
      "Bands.Print", false, [&B] { return B.Print(); }, [&B](bool v) { B.SetPrint(v); });
}

// One option of a plain options list (VELMARIC_NAVIGATION_OPTIONS ...) of the object O, under
// the name Prefix + its name.
#define VELMARIC_PUBLISH_OPTION(Type, Name, Default)                                                         \
  Option<Type>(                                                                                              \
      P, Prefix + #Name, Default, [&O] { return O.Name(); }, [&O](Type v) { O.Set##Name(v); });

// The options that only store their value, then those whose setters do more.
void PublishNavigation(TPublishedSettings& P, TNavigation& O) {
  const std::string Prefix = "Navigation.";
  VELMARIC_NAVIGATION_OPTIONS(VELMARIC_PUBLISH_OPTION)
  Option<TAdvanceDirection>(
      P, "Navigation.AdvanceDirection", adLeftRight, [&O] { return O.AdvanceDirection(); },
      [&O](TAdvanceDirection v) { O.SetAdvanceDirection(v); });
  P.Bool(
      "Navigation.AdvanceInsert", false, [&O] { return O.AdvanceInsert(); },
      [&O](bool v) { O.SetAdvanceInsert(v); });
  P.Bool(
      "Navigation.AdvanceAuto", false, [&O] { return O.AdvanceAuto(); },
      [&O](bool v) { O.SetAdvanceAuto(v); });
}

void PublishMouseActions(TPublishedSettings& P, TMouseActions& O) {
  const std::string Prefix = "MouseActions.";
  VELMARIC_MOUSE_OPTIONS(VELMARIC_PUBLISH_OPTION)
  P.Bool(
      "MouseActions.DisjunctRowSelect", false, [&O] { return O.DisjunctRowSelect(); },
      [&O](bool v) { O.SetDisjunctRowSelect(v); });
  P.Bool(
      "MouseActions.DisjunctColSelect", false, [&O] { return O.DisjunctColSelect(); },
      [&O](bool v) { O.SetDisjunctColSelect(v); });
  P.Bool(
      "MouseActions.DisjunctCellSelect", false, [&O] { return O.DisjunctCellSelect(); },
      [&O](bool v) { O.SetDisjunctCellSelect(v); });
  P.Bool(
      "MouseActions.EditOnDblClickOnly", false, [&O] { return O.EditOnDblClickOnly(); },
      [&O](bool v) { O.SetEditOnDblClickOnly(v); });
  P.Lines(
      "MouseActions.FixedComboValues", [&O] { return O.FixedComboValues().ToVector(); },
      [&O](const std::vector<std::string>& v) { O.FixedComboValues().Assign(v); });
  // Switched on, it switches the disjunct row selection and the check-all box on too.
  P.Bool(
      "MouseActions.HotmailRowSelect", false, [&O] { return O.HotmailRowSelect(); },
      [&O](bool v) { O.SetHotmailRowSelect(v); });
  Option<TWheelAction>(
      P, "MouseActions.WheelAction", waMoveSelection, [&O] { return O.WheelAction(); },
      [&O](TWheelAction v) { O.SetWheelAction(v); });
}

#undef VELMARIC_PUBLISH_OPTION

} // namespace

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
  // In grid mode the choice is a row of the grid the application fills, which the image does not
  // hold: it is taken as it stands once the image's text is in (which names no row of a grid not
  // filled yet).
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); },
      [this](int v) {
        if (UseItems())
          SetItemIndex(v);
        else
          FReadRow = v;
      },
      [](const TStreamProperties& S) {
        const auto& all = S.Properties();
        return std::any_of(all.begin(), all.end(), [](const TStreamProperty& p) {
          return p.Name == "UseItems" && p.Value.Type == vaFalse;
        });
      });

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
  // The grid's own settings, handed to it at each opening.
  PublishSearchFooter(P, SearchFooter());
  PublishBands(P, Bands());
  PublishNavigation(P, Navigation());
  PublishMouseActions(P, MouseActions());
}

} // namespace ProCustomGridDropDown
