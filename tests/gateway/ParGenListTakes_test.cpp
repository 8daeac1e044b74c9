// Every list of the communication form, as each model of the family shows it, keeps the item a
// person takes from it open: many of the lists' change handlers lay their panel out anew, hiding,
// moving and showing their own box while they run. Each list that can be reached is opened, moved
// one item and left by each keeping road; the box then shows the item taken and has told of it
// once.
#include "ParGenView.h"

#include "app/ProgramWindowFixture.h"
#include "gateway/ParGenModels.h"
#include "gateway/UParGen.h"
#include "platform/ui/Headless.h"
#include "support/ListTake.h"

#include <string>
#include <string_view>
#include <vector>

namespace {

class ParGenListTakes : public TProgramWindowTest, public ::testing::WithParamInterface<std::string_view> {
protected:
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  TOwned<TFParGen> Form;
};

TEST_P(ParGenListTakes, EveryListKeepsTheItemTakenAndTellsOnce) {
  const TParGenModel* model = Find_ParGen_Model(GetParam());
  ASSERT_NE(model, nullptr);
  Form.reset(NewForm<TFParGen>(nullptr, *model));
  Form->Show();
  Form->CPG->ExpandAll();
  Application->ProcessMessages();
  const struct {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
  } roads[] = {{"Enter", VK_RETURN, 0},
               {"Tab", VK_TAB, 0},
               {"F4", VK_F4, 0},
               {"Alt+Up", VK_UP, ssAlt},
               {"Alt+Down", VK_DOWN, ssAlt}};
  int taken = 0;
  for (TComboBox* box : Combo_Boxes(*Form)) {
    for (const auto& road : roads) {
      // A list the layout hides or greys out now, or with nothing else to take, is not reached.
      if (!box->Showing() || !box->Enabled() || box->Items().Count() < 2) continue;
      if (!Wheel_Into_View(*Form, *box)) continue;
      SCOPED_TRACE(std::string(box->Name()) + ", " + road.Name);
      const TListTake take = Take_Next_Item(*Form, *box, road.Key, road.Shift);
      ASSERT_TRUE(take.Opened);
      EXPECT_FALSE(box->DroppedDown());
      EXPECT_EQ(box->ItemIndex(), take.To) << "the item taken";
      if (take.Told) {
        EXPECT_EQ(take.Changes, 1) << "told once";
      }
      ++taken;
    }
  }
  // The LoRaWAN panel's lists at least, whatever else the model shows.
  EXPECT_GE(taken, 3 * 5) << "the lists were reached";
}

std::vector<std::string_view> Model_Codes() {
  std::vector<std::string_view> codes;
  for (const TParGenModel& m : ParGen_Models())
    codes.push_back(m.Code);
  return codes;
}

INSTANTIATE_TEST_SUITE_P(Models, ParGenListTakes, ::testing::ValuesIn(Model_Codes()),
                         [](const ::testing::TestParamInfo<std::string_view>& model) {
                           return std::string(model.param);
                         });

} // namespace
