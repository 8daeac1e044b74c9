// The grid drop-down written to a component image and read back: what a new one stores, each
// setting it publishes changed, the two style numbers, and a cut image that changes nothing.
#include "grid/ProCustomGridDropDown.h"

#include "platform/ui/Forms.h"

#include "support/DropDownEditImage.h"
#include "support/DropDownImage.h"
#include "support/UiTestFixture.h"

#include <climits>
#include <functional>
#include <type_traits>

namespace {

using namespace ProCustomGridDropDown;

// Each Make call builds another grid drop-down owned by the fixture's form and returns the
// reference that Place gives back, so one test can hold a source and a target side by side.
class GridDropDownStreamTest : public TDropDownImageTest {
protected:
  TCustomProGridDropDown& Make() { return Place(new TCustomProGridDropDown(Form.get())); }
};

void ChangeOwn(TCustomProGridDropDown& d) {
  d.SetSelectionColor(clAqua);
  d.SetSelectionColorTo(clTeal);
  d.SetUseItems(false);
  d.SetLookupColumn(1);
  d.SetLookupMethod(lmNarrowDown);
  d.SetStyle(dsDropDownList);
  d.RowSelect = false;
  d.GridEditable = true;
  d.AutoShowDropDown = true;
  d.AutoSizeColumns = false;
  d.ColumnSizing = d.ColumnMoving = d.RowSizing = d.RowMoving = true;
  d.ColumnSizeWithDropDown = d.DropDownAutoWidth = false;
  d.CaseSensitive = true;
  d.DropDownRowHeight = 19;
  d.HeaderHeight = 28;
  d.HeaderColor = clSilver;
  d.HeaderColorTo = clPurple;
  d.HeaderFont.SetHeight(-20);
  d.LineColor = clOlive;
  d.FixedLineColor = clNavy;
  d.SelectionTextColor = clWhite;
  d.HoverRow = true;
  d.HoverRowColor = clYellow;
  d.HoverRowColorTo = clLime;
  d.SetSorting(gsMultiColumn);
}

// Another value than V, for each kind of option.
template <class T> T Other(T V) {
  // A bool is negated, an int gets 3 added, and anything else, such as an enum or a colour,
  // becomes 1 when it was 0 and 0 otherwise. For example, Other(false) is true, Other(5) is 8, and
  // an enum holding 2 becomes 0.
  if constexpr (std::is_same_v<T, bool>)
    return !V;
  else if constexpr (std::is_same_v<T, int>)
    return V + 3;
  else
    return static_cast<T>(V == 0 ? 1 : 0);
}

// Every setting of the grid's search footer, bands, navigation and mouse actions moved off its
// streaming default, and the names that stores.
// Each option of a plain options list of the object O changed, its name Prefix + its name.
#define VELMARIC_CHANGE(Type, Name, Default)                                                                 \
  O.Set##Name(Other<Type>(O.Name()));                                                                        \
  names.insert(Prefix + #Name);

// Only the TNavigation and TMouseActions specialisations have bodies, so only those two option
// types can be passed.
template <class TOptions> void ChangeOptions(TOptions& O, std::set<std::string>& names);
// The macro body refers to the local names O, names and Prefix, so all three must keep these
// names. Each entry of the option list flips its option and records "Navigation." followed by the
// option's name.
template <> void ChangeOptions(TNavigation& O, std::set<std::string>& names) {
  const std::string Prefix = "Navigation.";
  // The list passes each entry as (Type, Name, Default), and the change macro ignores Default.
  VELMARIC_NAVIGATION_OPTIONS(VELMARIC_CHANGE)
}
// Works like the navigation version, with the prefix "MouseActions.".
template <> void ChangeOptions(TMouseActions& O, std::set<std::string>& names) {
  const std::string Prefix = "MouseActions.";
  VELMARIC_MOUSE_OPTIONS(VELMARIC_CHANGE)
}
#undef VELMARIC_CHANGE

std::set<std::string> ChangeGridSettings(TCustomProGridDropDown& d) {
  std::set<std::string> names;
  TNavigation& n = d.Navigation();
  // This call flips every option in the navigation list through Other.
  ChangeOptions(n, names);
  // A new one goes to the first and last row; the stored default is the first and last column.
  n.SetHomeEndKey(heFirstLastCell);
  n.SetAdvanceDirection(adTopBottom);
  n.SetAdvanceInsert(true);
  n.SetAdvanceAuto(true);
  TMouseActions& m = d.MouseActions();
  ChangeOptions(m, names);
  m.SetDisjunctRowSelect(true);
  m.SetDisjunctColSelect(true);
  m.SetDisjunctCellSelect(true);
  m.SetEditOnDblClickOnly(true);
  m.FixedComboValues().Assign(std::vector<std::string>{"north", "south"});
  m.SetHotmailRowSelect(true);
  m.SetWheelAction(waScroll);
  TBands& b = d.Bands();
  b.SetActive(true);
  b.SetPrimaryColor(clYellow);
  b.SetPrimaryLength(2);
  b.SetSecondaryColor(clAqua);
  b.SetSecondaryLength(3);
  b.SetPrint(true);
  TSearchFooter& f = d.SearchFooter();
  f.SetAlwaysHighLight(true);
  f.SetAutoSearch(false);
  f.SetColor(clSilver);
  f.SetColorTo(clGray);
  f.SetFindNextCaption("Next");
  f.SetFindPrevCaption("Previous");
  // Only the font's Name is set, so "SearchFooter.Font.Name" is the only font entry expected.
  TFont font;
  font.SetName("Courier New");
  f.SetFont(font);
  f.SetHighLightCaption("Mark");
  f.SetHintClose("Close the bar");
  f.SetHintFindNext("Find the next");
  f.SetHintFindPrev("Find the one before");
  f.SetHintHighlight("Mark each");
  f.SetMatchCaseCaption("Case");
  f.SetSearchActiveColumnOnly(true);
  f.SetSearchColumn(2);
  f.SetSearchMatchStart(true);
  f.SetSearchFixedCells(true);
  f.SetSearchHiddenRows(true);
  f.SetSearchDirection(sdLeftRight);
  f.SetShowClose(false);
  f.SetShowFindNext(false);
  f.SetShowFindPrev(false);
  f.SetShowHighLight(false);
  f.SetShowMatchCase(false);
  f.SetVisible(true);
  // This list has to follow the setters above. A setter without its name here goes unchecked in
  // TheGridsOwnSettingsReadBack and breaks the exact comparison in EverySettingChangedReadsBack.
  for (const char* name : {"Navigation.AdvanceDirection",
                           "Navigation.AdvanceInsert",
                           "Navigation.AdvanceAuto",
                           "MouseActions.DisjunctRowSelect",
                           "MouseActions.DisjunctColSelect",
                           "MouseActions.DisjunctCellSelect",
                           "MouseActions.EditOnDblClickOnly",
                           "MouseActions.FixedComboValues.Strings",
                           "MouseActions.HotmailRowSelect",
                           "MouseActions.WheelAction",
                           "Bands.Active",
                           "Bands.PrimaryColor",
                           "Bands.PrimaryLength",
                           "Bands.SecondaryColor",
                           "Bands.SecondaryLength",
                           "Bands.Print",
                           "SearchFooter.AlwaysHighLight",
                           "SearchFooter.AutoSearch",
                           "SearchFooter.Color",
                           "SearchFooter.ColorTo",
                           "SearchFooter.FindNextCaption",
                           "SearchFooter.FindPrevCaption",
                           "SearchFooter.Font.Name",
                           "SearchFooter.HighLightCaption",
                           "SearchFooter.HintClose",
                           "SearchFooter.HintFindNext",
                           "SearchFooter.HintFindPrev",
                           "SearchFooter.HintHighlight",
                           "SearchFooter.MatchCaseCaption",
                           "SearchFooter.SearchActiveColumnOnly",
                           "SearchFooter.SearchColumn",
                           "SearchFooter.SearchMatchStart",
                           "SearchFooter.SearchFixedCells",
                           "SearchFooter.SearchHiddenRows",
                           "SearchFooter.SearchDirection",
                           "SearchFooter.ShowClose",
                           "SearchFooter.ShowFindNext",
                           "SearchFooter.ShowFindPrev",
                           "SearchFooter.ShowHighLight",
                           "SearchFooter.ShowMatchCase",
                           "SearchFooter.Visible"})
    names.insert(name);
  return names;
}

// What a user's settings of the grid amount to, as text: each option's value.
std::string GridSettingsShown(TCustomProGridDropDown& d) {
  // Builds one "name=value;" string, so two drop-downs can be compared with a single equality
  // check. For example, it gives "Font=Courier New;" for the footer font and a plain number for an
  // enum such as WheelAction.
  std::string s;
  // Because value is taken by auto, reference and const are stripped, so a getter returning a
  // const std::string& still takes the string branch. Every other type goes through long long, so
  // bools show as 0 or 1.
  auto add = [&s](const char* name, auto value) {
    if constexpr (std::is_same_v<decltype(value), std::string>)
      s += std::string(name) + "=" + value + ";";
    else
      s += std::string(name) + "=" + std::to_string(static_cast<long long>(value)) + ";";
  };
  TNavigation& n = d.Navigation();
  TMouseActions& m = d.MouseActions();
// Options from the lists are added under their bare names, without the "Navigation." or
// "MouseActions." prefix.
#define VELMARIC_SHOW(Type, Name, Default) add(#Name, n.Name());
  VELMARIC_NAVIGATION_OPTIONS(VELMARIC_SHOW)
#undef VELMARIC_SHOW
#define VELMARIC_SHOW(Type, Name, Default) add(#Name, m.Name());
  VELMARIC_MOUSE_OPTIONS(VELMARIC_SHOW)
#undef VELMARIC_SHOW
  add("AdvanceDirection", n.AdvanceDirection());
  add("AdvanceInsert", n.AdvanceInsert());
  add("AdvanceAuto", n.AdvanceAuto());
  add("DisjunctRowSelect", m.DisjunctRowSelect());
  add("DisjunctColSelect", m.DisjunctColSelect());
  add("DisjunctCellSelect", m.DisjunctCellSelect());
  add("EditOnDblClickOnly", m.EditOnDblClickOnly());
  // Each fixed combo value is added in order, so both order and count take part in the comparison.
  for (const std::string& value : m.FixedComboValues().ToVector())
    add("FixedComboValue", value);
  add("HotmailRowSelect", m.HotmailRowSelect());
  add("WheelAction", m.WheelAction());
  const TBands& b = d.Bands();
  add("Active", b.Active());
  add("PrimaryColor", b.PrimaryColor());
  add("PrimaryLength", b.PrimaryLength());
  add("SecondaryColor", b.SecondaryColor());
  add("SecondaryLength", b.SecondaryLength());
  add("Print", b.Print());
  const TSearchFooter& f = d.SearchFooter();
  add("AlwaysHighLight", f.AlwaysHighLight());
  add("AutoSearch", f.AutoSearch());
  add("Color", f.Color());
  add("ColorTo", f.ColorTo());
  add("FindNextCaption", f.FindNextCaption());
  add("FindPrevCaption", f.FindPrevCaption());
  // Only the footer font's name is compared.
  add("Font", f.Font().Name());
  add("HighLightCaption", f.HighLightCaption());
  add("HintClose", f.HintClose());
  add("HintFindNext", f.HintFindNext());
  add("HintFindPrev", f.HintFindPrev());
  add("HintHighlight", f.HintHighlight());
  add("MatchCaseCaption", f.MatchCaseCaption());
  add("SearchActiveColumnOnly", f.SearchActiveColumnOnly());
  add("SearchColumn", f.SearchColumn());
  add("SearchMatchStart", f.SearchMatchStart());
  add("SearchFixedCells", f.SearchFixedCells());
  add("SearchHiddenRows", f.SearchHiddenRows());
  add("SearchDirection", f.SearchDirection());
  add("ShowClose", f.ShowClose());
  add("ShowFindNext", f.ShowFindNext());
  add("ShowFindPrev", f.ShowFindPrev());
  add("ShowHighLight", f.ShowHighLight());
  add("ShowMatchCase", f.ShowMatchCase());
  add("Visible", f.Visible());
  return s;
}

// What a new one stores besides what its colour style moves: its pop-up is 200 high, the table's
// colours come from the style too (the line colour as well, not the stored default $808080), and
// Home and End go to the first and last row (the stored default is the first and last column).
std::set<std::string> FreshNames() {
  // Lists what a just-made drop-down stores. It also takes the names in the base fixture's
  // kStyleNames and kPlaceNames.
  std::set<std::string> names{"DropDownColor", "DropDownHeight",   "FixedLineColor", "HeaderColor",
                              "HeaderColorTo", "HeaderFont.Color", "LineColor",      "Navigation.HomeEndKey"};
  names.insert(kStyleNames.begin(), kStyleNames.end());
  names.insert(kPlaceNames.begin(), kPlaceNames.end());
  return names;
}

// Round trip: after loading into a second drop-down, saving again must give the very same image.
TEST_F(GridDropDownStreamTest, ANewOneStoresOnlyWhatItsConstructorChanges) {
  TCustomProGridDropDown& d = Make();
  const std::string image = SaveImage(d);
  EXPECT_EQ(ParseImage(image).ClassName, "TCustomProGridDropDown");
  EXPECT_EQ(StoredNames(image), FreshNames());
  TCustomProGridDropDown& other = Make();
  LoadImage(other, image);
  EXPECT_EQ(SaveImage(other), image);
}

// The items as the multi-column drop-down has them.
TItemListRow ItemList() {
  // The dynamic_cast on a reference throws std::bad_cast if a shared check passes a drop-down of
  // another kind.
  auto grid = [](TProCustomDropDown& d) -> TCustomProGridDropDown& {
    return dynamic_cast<TCustomProGridDropDown&>(d);
  };
  // The lambdas fill three items, count them, get and set the chosen index, and describe one item.
  // For example, the descriptions are "1:Apple|red|", "-1:" and "3:Lime|green|sour|".
  return {"grid",
          "Items",
          [=](TProCustomDropDown& d) {
            // The items have two, zero and three texts, so the shared checks cover an empty text
            // list and differing column counts.
            const std::vector<std::string> texts[] = {{"Apple", "red"}, {}, {"Lime", "green", "sour"}};
            for (int i = 0; i < 3; ++i) {
              TDropDownItem* item = grid(d).Items().Add();
              // The middle item gets ImageIndex -1 and the others get i + 1, so the indices are 1,
              // -1 and 3.
              item->ImageIndex = i == 1 ? -1 : i + 1;
              item->Text() = texts[i];
            }
          },
          [=](TProCustomDropDown& d) { return grid(d).Items().Count(); },
          [=](TProCustomDropDown& d) { return grid(d).ItemIndex(); },
          [=](TProCustomDropDown& d, int i) { grid(d).SetItemIndex(i); },
          [=](TProCustomDropDown& d, int i) {
            const TDropDownItem* item = grid(d).Items().Items(i);
            std::string s = std::to_string(item->ImageIndex) + ":";
            for (const std::string& t : item->Text())
              s += t + "|";
            return s;
          }};
}

TEST_F(GridDropDownStreamTest, TheItemsReadBackWithTheChosenItem) {
  // The factory lambda lets the shared check make as many drop-downs as it needs.
  CheckItemListReadsBack(ItemList(), [&]() -> TProCustomDropDown& { return Make(); });
}

TEST_F(GridDropDownStreamTest, TheChosenItemIsNoneOrAnItemOfTheImage) {
  CheckItemIndexLimits(ItemList(), [&]() -> TProCustomDropDown& { return Make(); });
}

TEST_F(GridDropDownStreamTest, ADamagedItemListRaisesAndChangesNothing) {
  CheckDamagedItemListChangesNothing(ItemList(), [&]() -> TProCustomDropDown& { return Make(); });
}

// Columns is reached through the same cast as the items, so the shared column checks work on the
// base drop-down type.
TEST_F(GridDropDownStreamTest, TheColumnsReadBack) {
  const TColumnsOf columns = [](TProCustomDropDown& d) -> TDropDownColumns& {
    return dynamic_cast<TCustomProGridDropDown&>(d).Columns();
  };
  CheckColumnsReadBack(columns, [&]() -> TProCustomDropDown& { return Make(); });
  CheckColumnNames(columns, [&]() -> TProCustomDropDown& { return Make(); });
}

// In grid mode the chosen row is one of the rows the application fills, which the image does not
// hold: it is stored and read back, also before the application filled the rows, and any row from
// -1 on is taken; with items, the image must hold the item.
TEST_F(GridDropDownStreamTest, InGridModeTheChosenRowIsStored) {
  // The five data rows are 1 to 5 below header row 0. Index 4 shows "row 5", so the index counts
  // data rows from 0, one below the grid row.
  TCustomProGridDropDown& d = Make();
  d.SetUseItems(false);
  TProColGrid& g = *d.GetProColGrid();
  g.SetColCount(1);
  g.SetRowCount(6);
  for (int r = 1; r < 6; ++r)
    g.SetCells(0, r, "row " + std::to_string(r));
  d.SetItemIndex(4);
  ASSERT_EQ(d.ItemIndex(), 4);
  ASSERT_EQ(d.Text(), "row 5");
  const std::string image = SaveImage(d);
  EXPECT_EQ(StoredValue(image, "ItemIndex").Int, 4);
  TCustomProGridDropDown& other = Make();
  // other has no rows filled, yet its chosen index and Text must come back from the image alone.
  LoadImage(other, image);
  EXPECT_FALSE(other.UseItems());
  EXPECT_EQ(other.ItemIndex(), 4);
  EXPECT_EQ(other.Text(), "row 5");
  EXPECT_EQ(SaveImage(other), image);

  // Index is 64 bits wide so the writer can store any int32, including INT32_MAX. Taken tells
  // whether the load must succeed.
  struct TRow {
    bool UseItems;
    std::int64_t Index;
    bool Taken;
  };
  // In grid mode -1 and INT32_MAX are taken and -2 is refused. With items, -1 is taken and 0 is
  // refused, because the image written here holds no items.
  const TRow rows[] = {
      {false, -1, true}, {false, INT32_MAX, true}, {false, -2, false}, {true, -1, true}, {true, 0, false}};
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::to_string(row.UseItems) + " " + std::to_string(row.Index));
    TCustomProGridDropDown& r = Make();
    TComponentWriter w(r.ClassName());
    // UseItems is written only when false, so the items rows rely on the new drop-down's default.
    if (!row.UseItems) w.WriteBoolean("UseItems", false);
    w.WriteInteger("ItemIndex", row.Index);
    // This snapshot is taken before the load, so a refused load can be shown to have left
    // everything as it was.
    const std::string before = SaveImage(r);
    if (row.Taken) {
      LoadImage(r, w.Finish());
      EXPECT_EQ(r.ItemIndex(), row.Index);
    } else {
      EXPECT_THROW(LoadImage(r, w.Finish()), EReadError);
      EXPECT_EQ(SaveImage(r), before);
    }
  }
}

// The grid's search footer, bands, navigation and mouse settings, each moved off its default,
// read back; a new one reading an image without them takes their defaults again.
TEST_F(GridDropDownStreamTest, TheGridsOwnSettingsReadBack) {
  TCustomProGridDropDown& d = Make();
  // The fresh image and settings string are captured before any change. They are reused at the end
  // to show that defaults come back.
  const std::string fresh = SaveImage(d);
  const std::string freshShown = GridSettingsShown(d);
  const std::set<std::string> changed = ChangeGridSettings(d);
  const std::string image = SaveImage(d);
  for (const std::string& name : changed)
    EXPECT_TRUE(StoredNames(image).count(name)) << name;
  TCustomProGridDropDown& other = Make();
  LoadImage(other, image);
  EXPECT_EQ(GridSettingsShown(other), GridSettingsShown(d));
  // Shows that the changes are really visible in the settings string, so the equality above is not
  // trivially true.
  EXPECT_NE(GridSettingsShown(other), freshShown);
  EXPECT_EQ(SaveImage(other), image);
  // other holds the changed settings at this point, so this load must put the defaults back rather
  // than leave the changes in place.
  LoadImage(other, fresh);
  EXPECT_EQ(GridSettingsShown(other), freshShown);
}

// They reach the grid at the next opening, as the user meets them there.
TEST_F(GridDropDownStreamTest, TheGridsSettingsReadReachTheOpenGrid) {
  TCustomProGridDropDown& source = Make();
  source.Bands().SetActive(true);
  source.SearchFooter().SetVisible(true);
  source.MouseActions().SetWheelAction(waScroll);
  source.Navigation().SetHomeEndKey(heFirstLastCell);
  TCustomProGridDropDown& d = Make();
  LoadImage(d, SaveImage(source));
  Form->Show();
  d.SetFocus();
  d.ShowDropDown();
  // ASSERT stops the test if the pop-up did not open, since the grid checks below depend on it.
  ASSERT_TRUE(d.DropDownForm()->Visible());
  TProColGrid& g = *d.GetProColGrid();
  EXPECT_TRUE(g.Bands().Active());
  EXPECT_TRUE(g.SearchFooter().Visible());
  EXPECT_EQ(g.MouseActions().WheelAction(), waScroll);
  EXPECT_EQ(g.Navigation().HomeEndKey(), heFirstLastCell);
  // Closes the pop-up again after the checks.
  d.HideDropDown(true);
}

// An image as the runtime writes one with the grid's settings and, in grid mode, the chosen row
// reads.
TEST_F(GridDropDownStreamTest, AnImageWithTheGridsSettingsAsTheRuntimeWritesItReads) {
  // Written by hand in the runtime's style: font sub-properties, colours and enums as identifiers,
  // a Text with no filled rows, and both style numbers.
  TCustomProGridDropDown& d = Make();
  TComponentWriter w(d.ClassName());
  w.WriteBoolean("UseItems", false);
  w.WriteInteger("ItemIndex", 7);
  w.WriteBoolean("SearchFooter.ShowClose", false);
  w.WriteString("SearchFooter.FindNextCaption", "Next");
  w.WriteIdent("SearchFooter.Font.Charset", "DEFAULT_CHARSET");
  w.WriteIdent("SearchFooter.Font.Color", "clWindowText");
  w.WriteInteger("SearchFooter.Font.Height", -11);
  w.WriteString("SearchFooter.Font.Name", "Tahoma");
  w.WriteSet("SearchFooter.Font.Style", {});
  w.WriteBoolean("SearchFooter.Visible", true);
  w.WriteBoolean("Bands.Active", true);
  w.WriteIdent("Bands.PrimaryColor", "clCream");
  w.WriteIdent("Navigation.HomeEndKey", "heFirstLastRow");
  w.WriteBoolean("Navigation.AllowInsertRow", true);
  w.WriteIdent("Navigation.AdvanceDirection", "adTopBottom");
  w.WriteIdent("MouseActions.WheelAction", "waScroll");
  w.WriteStringList("MouseActions.FixedComboValues.Strings", {"north", "south"});
  w.WriteString("Text", "row 8");
  w.WriteInteger("SelectionColorStyle", 1);
  w.WriteInteger("ZUZStyle", 3);
  // ASSERT stops here if the load throws, since none of the values below would be meaningful.
  ASSERT_NO_THROW(LoadImage(d, w.Finish()));
  EXPECT_FALSE(d.UseItems());
  EXPECT_EQ(d.ItemIndex(), 7);
  EXPECT_EQ(d.Text(), "row 8");
  EXPECT_FALSE(d.SearchFooter().ShowClose());
  EXPECT_EQ(d.SearchFooter().FindNextCaption(), "Next");
  EXPECT_TRUE(d.SearchFooter().Visible());
  EXPECT_TRUE(d.Bands().Active());
  EXPECT_EQ(d.Bands().PrimaryColor(), clCream);
  EXPECT_EQ(d.Navigation().HomeEndKey(), heFirstLastRow);
  EXPECT_TRUE(d.Navigation().AllowInsertRow());
  EXPECT_EQ(d.Navigation().AdvanceDirection(), adTopBottom);
  EXPECT_EQ(d.MouseActions().WheelAction(), waScroll);
  EXPECT_EQ(d.MouseActions().FixedComboValues().ToVector(), (std::vector<std::string>{"north", "south"}));
}

// A value of the wrong kind or a name none of the four has is refused and changes nothing.
TEST_F(GridDropDownStreamTest, DamagedGridSettingsRaiseAndChangeNothing) {
  // Each row damages a different kind of property: a truth value, an enum identifier, an option
  // name, and a string.
  const std::pair<const char*, std::function<void(TComponentWriter&)>> rows[] = {
      {"a truth value as a number", [](TComponentWriter& w) { w.WriteInteger("Bands.Active", 1); }},
      {"no such wheel action",
       [](TComponentWriter& w) { w.WriteIdent("MouseActions.WheelAction", "waZoom"); }},
      {"no such option", [](TComponentWriter& w) { w.WriteBoolean("Navigation.AllowEverything", true); }},
      {"a caption as a number", [](TComponentWriter& w) { w.WriteInteger("SearchFooter.HintClose", 3); }},
  };
  for (const auto& [what, write] : rows) {
    SCOPED_TRACE(what);
    TCustomProGridDropDown& d = Make();
    const std::string before = SaveImage(d);
    TComponentWriter w(d.ClassName());
    w.WriteBoolean("SearchFooter.Visible", true);
    write(w);
    EXPECT_THROW(LoadImage(d, w.Finish()), EReadError);
    EXPECT_FALSE(d.SearchFooter().Visible());
    EXPECT_EQ(SaveImage(d), before);
  }
}

// ChangeOwn runs after ChangeBaseSettings, so its Style and other settings are the last ones
// applied.
TEST_F(GridDropDownStreamTest, EverySettingChangedReadsBack) {
  TCustomProGridDropDown& d = Make();
  ChangeBaseSettings(d);
  ChangeOwn(d);
  // ReadOnly, DropDownEnabled and EditorEnabled are excluded from the base names expected to be
  // stored.
  std::set<std::string> expected = ChangedBaseNames({"ReadOnly", "DropDownEnabled", "EditorEnabled"});
  expected.merge(ChangeGridSettings(d));
  const std::string image = SaveImage(d);
  // The names the constructor changes stay stored, so they are part of the expected set too.
  expected.merge(FreshNames());
  for (const char* own : {"SelectionColor",     "SelectionColorTo", "UseItems",
                          "LookupColumn",       "LookupMethod",     "Style",
                          "RowSelect",          "GridEditable",     "AutoShowDropDown",
                          "AutoSizeColumns",    "ColumnSizing",     "ColumnMoving",
                          "RowSizing",          "RowMoving",        "ColumnSizeWithDropDown",
                          "DropDownAutoWidth",  "CaseSensitive",    "DropDownRowHeight",
                          "HeaderHeight",       "HeaderColor",      "HeaderColorTo",
                          "HeaderFont.Height",  "LineColor",        "FixedLineColor",
                          "SelectionTextColor", "HoverRow",         "HoverRowColor",
                          "HoverRowColorTo",    "Sorting"})
    expected.insert(own);
  // Exact equality, so any stored name missing from expected, or any expected name not stored,
  // fails.
  EXPECT_EQ(StoredNames(image), expected);
  TCustomProGridDropDown& other = Make();
  LoadImage(other, image);
  EXPECT_EQ(SaveImage(other), image);
  EXPECT_EQ(other.Style(), dsDropDownList);
  EXPECT_FALSE(other.EditorEnabled()) << "a drop-down list has its editor off";
  EXPECT_EQ(other.Sorting(), gsMultiColumn);
  EXPECT_EQ(other.LabelMargin(), 9);
}

// The edit's own settings, as every drop-down kind stores them; its grid's image list is read from
// an image as the runtime writes one and left out.
TEST_F(GridDropDownStreamTest, TheEditsOwnSettingsReadBack) {
  // The menu is owned by the form and given a name, which the edit-settings check receives.
  auto* menu = new TPopupMenu(Form.get());
  menu->SetName("EditMenu");
  const TMakeDropDown make = [&]() -> TProCustomDropDown& { return Make(); };
  CheckEditSettingsReadBack(make, *menu);
  CheckRuntimeImageReads(make);
  CheckImageWithoutPlaceReads(make);
  CheckNoLabelWithoutCaption(make);
  TCustomProGridDropDown& d = Make();
  TComponentWriter w(d.ClassName());
  // The identifier names a component the form does not have, and the load must still not throw.
  w.WriteIdent("GridImages", "GridImageList");
  EXPECT_NO_THROW(LoadImage(d, w.Finish()));
}

TEST_F(GridDropDownStreamTest, TheStyleNumbersReadBackUnchangedWithoutAPreset) {
  // The rows are -1, one past the last known enumerators, the int32 extremes, and a pair of known
  // values. Each must come back as written.
  const std::pair<std::int64_t, std::int64_t> rows[] = {{-1, -1},
                                                        {scWindows7 + 1, tsOffice2010Black + 1},
                                                        {INT32_MAX, INT32_MIN},
                                                        {scWindowsVista, tsOffice2003Blue}};
  for (const auto& [selection, style] : rows) {
    SCOPED_TRACE(std::to_string(selection) + " " + std::to_string(style));
    TCustomProGridDropDown& d = Make();
    // These colours are set before the load, so a style preset applied on reading would show up as
    // changed colours.
    d.SetSelectionColor(0x010203);
    d.SetDropDownColor(0x070809);
    d.SetDropDownColorTo(0x0D0E0F);
    // The image goes through WithStyleNumbers with the row's pair before it is loaded.
    LoadImage(d, WithStyleNumbers(SaveImage(d), selection, style));
    EXPECT_EQ(static_cast<std::int64_t>(d.SelectionColorStyle()), selection);
    EXPECT_EQ(static_cast<std::int64_t>(d.GetComponentStyle()), style);
    EXPECT_EQ(d.SelectionColor(), 0x010203u);
    EXPECT_EQ(d.DropDownColor(), 0x070809u);
    EXPECT_EQ(d.DropDownColorTo(), 0x0D0E0Fu);
    const std::string again = SaveImage(d);
    EXPECT_EQ(StoredValue(again, "SelectionColorStyle").Int, selection);
    // "ZUZStyle" is the stored name under which GetComponentStyle's number is written.
    EXPECT_EQ(StoredValue(again, "ZUZStyle").Int, style);
  }
}

TEST_F(GridDropDownStreamTest, ACutImageRaisesAndChangesNothing) {
  TCustomProGridDropDown& source = Make();
  ChangeBaseSettings(source);
  ChangeOwn(source);
  // The source is changed fully, so the cut lengths fall inside a long image with many entries.
  const std::string image = SaveImage(source);
  TCustomProGridDropDown& d = Make();
  const std::string before = SaveImage(d);
  // Keeps the four cut lengths below the full size. For example, size 300 gives 0, 5, 150 and 299.
  ASSERT_GT(image.size(), 20u);
  for (std::size_t length : {std::size_t{0}, std::size_t{5}, image.size() / 2, image.size() - 1}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(LoadImage(d, image.substr(0, length)), EReadError);
    // Each refused load must leave d's image exactly as it was before.
    EXPECT_EQ(SaveImage(d), before);
  }
}

} // namespace
