// The item a person takes from a combo box's open list stays taken whatever the box's change
// handler does to the box while it hears of the take: hide and show it, refill it, grey it out or
// close its window. The box shows the item taken and has told of it once, by every keeping road.
// By the test driver and through the X server.
#include "BoxOnForm.h"
#include "LookedList.h"
#include "Person.h"

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// What the change handler does to its own box.
enum class TDoes { HideAndShow, Refill, Disable, CloseForm };

struct THandlerRow {
  TDoes Does;
  TRoad Road;
};

std::string HandlerRowName(THandlerRow row) {
  constexpr const char* does[] = {"HideAndShow", "Refill", "Disable", "CloseForm"};
  return std::string(does[static_cast<int>(row.Does)]) + "_" + RoadName(row.Road);
}
void PrintTo(const THandlerRow& row, std::ostream* os) {
  *os << HandlerRowName(row);
}

constexpr const char* Items[] = {"alpha", "beta", "gamma", "delta"};

class TakeSurvivesHandler : public TBoxOnForm<TBothWaysRowsTest<THandlerRow>> {
protected:
  void SetUp() override {
    TBothWaysRowsTest::SetUp();
    if (IsSkipped()) return;
    if (Row().Road == TRoad::ClickRow && !Hands.ByServer())
      GTEST_SKIP() << "only the server's way reaches the shown list";
    Make_Box(csDropDownList);
    Box->Items().Assign(std::vector<std::string>(std::begin(Items), std::end(Items)));
    Box->SetItemIndex(1);
    Title = new TLabel(Form.get());
    Title->SetParent(Form.get());
    Title->SetBounds(20, 200, 150, 20);
    Title->SetCaption("beside the list");
    Box->OnChange = [this](TObject*) {
      ++Changes;
      switch (Row().Does) {
      case TDoes::HideAndShow:
        Box->SetVisible(false);
        Application->ProcessMessages();
        Box->SetVisible(true);
        break;
      case TDoes::Refill:
        Box->Items().Assign(std::vector<std::string>(std::begin(Items), std::end(Items)));
        break;
      case TDoes::Disable:
        Box->SetEnabled(false);
        break;
      case TDoes::CloseForm:
        Form->Close();
        break;
      }
      Application->ProcessMessages();
    };
  }
  TLabel* Title = nullptr;
  int Changes = 0;
};

TEST_P(TakeSurvivesHandler, TheItemTakenStaysAndIsToldOnce) {
  Form->Show();
  Hands.Active(*Form);
  Box->SetFocus();
  Application->ProcessMessages();
  EXPECT_TRUE(Hands.Key(*Form, VK_F4));
  ASSERT_TRUE(Box->DroppedDown()) << "the list did not open";
  EXPECT_TRUE(Hands.Key(*Form, VK_DOWN));
  TakeRoad(Hands, *Form, *Box, Row().Road, 2, *Title);
  EXPECT_FALSE(Box->DroppedDown());
  EXPECT_EQ(Box->Text(), "gamma") << "the item taken";
  EXPECT_EQ(Box->ItemIndex(), 2);
  EXPECT_EQ(Changes, 1) << "told once";
}

std::vector<THandlerRow> HandlerRows() {
  std::vector<THandlerRow> rows;
  for (TDoes does : {TDoes::HideAndShow, TDoes::Refill, TDoes::Disable, TDoes::CloseForm})
    for (TRoad road : Keeping_Roads)
      rows.push_back({does, road});
  return rows;
}

INSTANTIATE_TEST_SUITE_P(BothWays, TakeSurvivesHandler,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(HandlerRows())),
                         TRowAndWayNames<THandlerRow>{HandlerRowName});

} // namespace
