// Looking is not choosing, for the drop-down edits whose pop-up is a list: the detail list, the
// multi-column table, the image list, the colour list and the grid drop-down. Each row opens a
// kind's list on its second item, moves through it, and leaves it by one road: a dropping road
// (Esc, a press beside the list) leaves the form as it was and tells nothing, a keeping road tells
// once of the item taken, and nothing is told while the list is open. By the test driver and
// through the X server.
#include "ListDropDowns.h"
#include "LookedList.h"
#include "PressBeside.h"

#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProDropDownForm.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProItemSelector.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "grid/ProCustomGridDropDown.h"

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TKind = TListKind;
constexpr TKind Every_Kind[] = {TKind::Detail, TKind::MultiColumn, TKind::ImagePicker, TKind::ColorPicker,
                                TKind::GridDropDown};

const std::vector<std::string> Fruits = {"Apple", "Banana", "Cherry", "Date"};
// The item each list opens on, the letter typed as a look, and the item a keeping road takes: the
// one Down reaches, or the one a click on a row names.
constexpr int Start = 1;
constexpr char Letter = 'd';
constexpr int Down_Item = 2, Clicked_Item = 3;
// The item seven looks end on (Seven_Looks ends with PageUp, at the first item).
constexpr int Seven_Item = 0;

// A row: a kind, the looks through its open list, and the road out.
struct TRow {
  TKind Kind;
  std::vector<TLook> Looks;
  TRoad Road;
};

std::string RowName(TRow row) {
  const std::string looks = row.Looks.size() == 1 ? LookName(row.Looks.front()) : "SevenLooks";
  return ListKindName(row.Kind) + "_" + looks + "_" + RoadName(row.Road);
}
void PrintTo(const TRow& row, std::ostream* os) {
  *os << RowName(row);
}

// Every look with each dropping road, Down with each keeping road (the click on a row names another
// row than Down reached), and the seven looks kept by Enter; for every kind.
std::vector<TRow> Rows() {
  std::vector<TRow> rows;
  for (TKind kind : Every_Kind) {
    for (TLook look : Every_Look)
      for (TRoad road : Dropping_Roads)
        rows.push_back({kind, {look}, road});
    for (TRoad road : Keeping_Roads)
      rows.push_back({kind, {TLook::Down}, road});
    rows.push_back({kind, {std::begin(Seven_Looks), std::end(Seven_Looks)}, TRoad::Enter});
  }
  return rows;
}

// The kind on the form, its four items, item 1 chosen by the program, and what it tells counted.
class DropDownListLooking : public TPressBesideTest<TRow> {
protected:
  void SetUp() override {
    TPressBesideTest::SetUp();
    if (IsSkipped()) return;
    DD = Make_List_Drop_Down(Row().Kind, Form, Fruits);
    DD->SetName("Fruit");
    DD->SetParent(Form);
    DD->SetBounds(20, 20, 160, 21);
    SetItem(Start);
    DD->OnChange = [this](TObject*) { ++Changes; };
    SelectEvent() = [this](TObject*) { ++Selects; };
  }
  void TearDown() override {
    if (DD && IsOpen()) DD->HideDropDown(true);
    TPressBesideTest::TearDown();
  }

  int Item() const { return Chosen_Item(*DD); }
  void SetItem(int i) { Choose_Item(*DD, i); }
  TNotifyEvent& SelectEvent() { return Select_Event(*DD); }
  // The edit shows the item's name; the image and colour lists paint the item instead.
  bool ShowsName() const { return Row().Kind != TKind::ImagePicker && Row().Kind != TKind::ColorPicker; }
  // The image list tells of a new item by OnChange too; the colour list by OnSelect alone.
  bool TellsByChange() const { return Row().Kind != TKind::ColorPicker; }
  // The table kinds' OnSelect tells of an item taken from the open list only; the others' of every
  // new item.
  bool SelectTellsEveryItem() const {
    return Row().Kind != TKind::MultiColumn && Row().Kind != TKind::GridDropDown;
  }
  bool IsOpen() const { return DD->DroppedDown() && DD->DropDownForm() && DD->DropDownForm()->Visible(); }

  // The screen point in the middle of item `i` of the open list.
  TPoint ItemPoint(int i) const {
    if (auto* g = dynamic_cast<ProCustomGridDropDown::TCustomProGridDropDown*>(DD)) {
      const TRect r = g->GetProColGrid()->CellRect(0, g->RowOfItem(i));
      return g->GetProColGrid()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    if (auto* d = dynamic_cast<ProMultiColumnDropDown::TProMultiColumnDropDown*>(DD)) {
      const TRect r = d->Grid()->CellRect(0, i + 1);
      return d->Grid()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    }
    TProCustomItemSelector* list = nullptr;
    if (auto* d = dynamic_cast<TProDetailDropDown*>(DD)) list = d->ItemSelector();
    if (auto* d = dynamic_cast<TProImagePickerDropDown*>(DD)) list = d->ItemSelector();
    if (auto* d = dynamic_cast<TProColorPickerDropDown*>(DD)) list = d->ItemSelector();
    EXPECT_NE(list, nullptr);
    if (!list) return {};
    EXPECT_LT(i, list->Items().Count());
    const TRect r = list->Items().Items(i)->Rect();
    return list->Panel()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }

  void Leave(TRoad road, int clicked) {
    TForm& popup = *DD->DropDownForm();
    if (road == TRoad::PressOutside) {
      Hands.Press(*Form, BareSpot());
      Hands.Release(*Form, BareSpot());
    } else if (road == TRoad::ClickRow) {
      const TPoint row = ItemPoint(clicked);
      Hands.PressOnScreen(popup, row);
      // A list that takes its row on the press is gone when the button comes up: the release
      // reaches what the screen shows there (under a window manager perhaps no window of ours).
      if (IsOpen())
        Hands.ReleaseOnScreen(popup, row);
      else
        RealInput::Release();
    } else {
      PressRoadKey(Hands, popup, road);
    }
    Application->ProcessMessages();
  }

  TProCustomDropDown* DD = nullptr;
  int Changes = 0, Selects = 0;
};

TEST_P(DropDownListLooking, TheListTellsOnceOfTheItemKeptAndNothingOfOneDropped) {
  if (Row().Road == TRoad::ClickRow && !Hands.ByServer())
    GTEST_SKIP() << "only the server's way reaches the shown list";
  ShowActive(*Form);
  DD->SetFocus();
  Application->ProcessMessages();
  ClockNow.Advance(1000);
  // The form as it was, and but for the drop-down (which may show the item its open list reached).
  const std::vector<std::string> before = Fields(*Form), beside = Fields(*Form, DD);
  const std::string shown = DD->RawText();
  ASSERT_EQ(Item(), Start);
  EXPECT_TRUE(Hands.Key(*Form, VK_F4));
  Application->ProcessMessages();
  ASSERT_TRUE(IsOpen()) << "F4 opened no list";
  TForm& popup = *DD->DropDownForm();
  Hands.Shown(popup);
  for (TLook look : Row().Looks) {
    SCOPED_TRACE(LookName(look));
    EXPECT_TRUE(PressLook(Hands, popup, look, std::string(1, Letter)));
    Application->ProcessMessages();
    EXPECT_TRUE(IsOpen()) << "a look closed the list";
    EXPECT_EQ(Changes, 0) << "OnChange fired while the list is open";
    EXPECT_EQ(Selects, 0) << "OnSelect fired while the list is open";
    EXPECT_EQ(Changed(Fields(*Form, DD), beside), Unchanged) << "the form changed while the list is open";
  }
  Leave(Row().Road, Clicked_Item);
  EXPECT_FALSE(IsOpen()) << "the road left the list open";
  if (!Keeps(Row().Road)) {
    EXPECT_EQ(Item(), Start);
    EXPECT_EQ(DD->RawText(), shown);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Selects, 0);
    EXPECT_EQ(Changed(Fields(*Form), before), Unchanged);
    return;
  }
  const int taken = Row().Road == TRoad::ClickRow ? Clicked_Item
                    : Row().Looks.size() > 1      ? Seven_Item
                                                  : Down_Item;
  EXPECT_EQ(Item(), taken);
  if (Row().Road == TRoad::Tab) {
    EXPECT_FALSE(DD->Focused()) << "Tab moves on";
  }
  EXPECT_EQ(DD->RawText(), ShowsName() ? Fruits[taken] : shown);
  EXPECT_EQ(Changes, TellsByChange() ? 1 : 0);
  EXPECT_EQ(Selects, 1);
}

INSTANTIATE_TEST_SUITE_P(BothWays, DropDownListLooking,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Rows())),
                         TRowAndWayNames<TRow>{RowName});

// With the list closed, a key that moves the item moves it at once and tells of it, also after a
// list looked through and dropped.
class DropDownClosedKeys : public DropDownListLooking {};

TEST_P(DropDownClosedKeys, DownMovesTheItemAtOnceAfterADroppedList) {
  ShowActive(*Form);
  DD->SetFocus();
  Application->ProcessMessages();
  ClockNow.Advance(1000);
  EXPECT_TRUE(Hands.Key(*Form, VK_F4));
  Application->ProcessMessages();
  ASSERT_TRUE(IsOpen());
  Hands.Shown(*DD->DropDownForm());
  EXPECT_TRUE(Hands.Key(*DD->DropDownForm(), VK_HOME));
  Leave(Row().Road, Start);
  ASSERT_FALSE(IsOpen());
  // The keyboard is the form's again before the next key (a window manager hands it back).
  Hands.Active(*Form);
  EXPECT_TRUE(Hands.Key(*Form, VK_DOWN));
  Application->ProcessMessages();
  EXPECT_EQ(Item(), Down_Item);
  EXPECT_EQ(Changes, TellsByChange() ? 1 : 0);
  EXPECT_EQ(Selects, SelectTellsEveryItem() ? 1 : 0);
}

std::vector<TRow> ClosedRows() {
  std::vector<TRow> rows;
  for (TKind kind : Every_Kind)
    for (TRoad road : Dropping_Roads)
      rows.push_back({kind, {TLook::Home}, road});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(BothWays, DropDownClosedKeys,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(ClosedRows())),
                         TRowAndWayNames<TRow>{RowName});

} // namespace
