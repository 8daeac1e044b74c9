// The grid drop-down written to a component image and read back: what a new one stores, each
// setting it publishes changed, the two style numbers, and a cut image that changes nothing.
#include "grid/ProCustomGridDropDown.h"

#include "platform/ui/Forms.h"

#include "support/DropDownEditImage.h"
#include "support/DropDownImage.h"
#include "support/UiTestFixture.h"

#include <climits>

namespace {

using namespace ProCustomGridDropDown;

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

// What a new one stores besides what its colour style moves: its pop-up is 200 high, and the
// table's colours come from the style too, the line colour as well, not the stored default $808080.
std::set<std::string> FreshNames() {
  std::set<std::string> names{"DropDownColor", "DropDownHeight",   "FixedLineColor", "HeaderColor",
                              "HeaderColorTo", "HeaderFont.Color", "LineColor"};
  names.insert(kStyleNames.begin(), kStyleNames.end());
  names.insert(kPlaceNames.begin(), kPlaceNames.end());
  return names;
}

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
  auto grid = [](TProCustomDropDown& d) -> TCustomProGridDropDown& {
    return dynamic_cast<TCustomProGridDropDown&>(d);
  };
  return {"grid",
          "Items",
          [=](TProCustomDropDown& d) {
            const std::vector<std::string> texts[] = {{"Apple", "red"}, {}, {"Lime", "green", "sour"}};
            for (int i = 0; i < 3; ++i) {
              TDropDownItem* item = grid(d).Items().Add();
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
  CheckItemListReadsBack(ItemList(), [&]() -> TProCustomDropDown& { return Make(); });
}

TEST_F(GridDropDownStreamTest, TheChosenItemIsNoneOrAnItemOfTheImage) {
  CheckItemIndexLimits(ItemList(), [&]() -> TProCustomDropDown& { return Make(); });
}

TEST_F(GridDropDownStreamTest, ADamagedItemListRaisesAndChangesNothing) {
  CheckDamagedItemListChangesNothing(ItemList(), [&]() -> TProCustomDropDown& { return Make(); });
}

TEST_F(GridDropDownStreamTest, TheColumnsReadBack) {
  const TColumnsOf columns = [](TProCustomDropDown& d) -> TDropDownColumns& {
    return dynamic_cast<TCustomProGridDropDown&>(d).Columns();
  };
  CheckColumnsReadBack(columns, [&]() -> TProCustomDropDown& { return Make(); });
  CheckColumnNames(columns, [&]() -> TProCustomDropDown& { return Make(); });
}

// In grid mode the chosen row is one of the grid's, which is not stored: the image leaves it out
// and reads back.
TEST_F(GridDropDownStreamTest, InGridModeTheChosenRowIsNotStored) {
  TCustomProGridDropDown& d = Make();
  d.SetUseItems(false);
  d.SetItemIndex(4);
  ASSERT_EQ(d.ItemIndex(), 4);
  const std::string image = SaveImage(d);
  EXPECT_FALSE(StoredNames(image).count("ItemIndex"));
  TCustomProGridDropDown& other = Make();
  LoadImage(other, image);
  EXPECT_FALSE(other.UseItems());
  EXPECT_EQ(other.ItemIndex(), -1);
}

TEST_F(GridDropDownStreamTest, EverySettingChangedReadsBack) {
  TCustomProGridDropDown& d = Make();
  ChangeBaseSettings(d);
  ChangeOwn(d);
  const std::string image = SaveImage(d);
  std::set<std::string> expected = ChangedBaseNames({"ReadOnly", "DropDownEnabled", "EditorEnabled"});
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
  auto* menu = new TPopupMenu(Form.get());
  menu->SetName("EditMenu");
  const TMakeDropDown make = [&]() -> TProCustomDropDown& { return Make(); };
  CheckEditSettingsReadBack(make, *menu);
  CheckRuntimeImageReads(make);
  CheckImageWithoutPlaceReads(make);
  CheckNoLabelWithoutCaption(make);
  TCustomProGridDropDown& d = Make();
  TComponentWriter w(d.ClassName());
  w.WriteIdent("GridImages", "GridImageList");
  EXPECT_NO_THROW(LoadImage(d, w.Finish()));
}

TEST_F(GridDropDownStreamTest, TheStyleNumbersReadBackUnchangedWithoutAPreset) {
  const std::pair<std::int64_t, std::int64_t> rows[] = {{-1, -1},
                                                        {scWindows7 + 1, tsOffice2010Black + 1},
                                                        {INT32_MAX, INT32_MIN},
                                                        {scWindowsVista, tsOffice2003Blue}};
  for (const auto& [selection, style] : rows) {
    SCOPED_TRACE(std::to_string(selection) + " " + std::to_string(style));
    TCustomProGridDropDown& d = Make();
    d.SetSelectionColor(0x010203);
    d.SetDropDownColor(0x070809);
    d.SetDropDownColorTo(0x0D0E0F);
    LoadImage(d, WithStyleNumbers(SaveImage(d), selection, style));
    EXPECT_EQ(static_cast<std::int64_t>(d.SelectionColorStyle()), selection);
    EXPECT_EQ(static_cast<std::int64_t>(d.GetComponentStyle()), style);
    EXPECT_EQ(d.SelectionColor(), 0x010203u);
    EXPECT_EQ(d.DropDownColor(), 0x070809u);
    EXPECT_EQ(d.DropDownColorTo(), 0x0D0E0Fu);
    const std::string again = SaveImage(d);
    EXPECT_EQ(StoredValue(again, "SelectionColorStyle").Int, selection);
    EXPECT_EQ(StoredValue(again, "ZUZStyle").Int, style);
  }
}

TEST_F(GridDropDownStreamTest, ACutImageRaisesAndChangesNothing) {
  TCustomProGridDropDown& source = Make();
  ChangeBaseSettings(source);
  ChangeOwn(source);
  const std::string image = SaveImage(source);
  TCustomProGridDropDown& d = Make();
  const std::string before = SaveImage(d);
  ASSERT_GT(image.size(), 20u);
  for (std::size_t length : {std::size_t{0}, std::size_t{5}, image.size() / 2, image.size() - 1}) {
    SCOPED_TRACE(length);
    EXPECT_THROW(LoadImage(d, image.substr(0, length)), EReadError);
    EXPECT_EQ(SaveImage(d), before);
  }
}

} // namespace
