// The engineering-unit picker driven headless as the server tables use it.
#include "app/ProgramWindowFixture.h"
#include "building_industrial/UBACnet_Eng_Unit.h"
#include "platform/ui/Headless.h"

namespace {

// Gives each test a fresh picker form on top of the program-window fixture.
class EngUnitPicker : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Picker.reset(NewForm<TFBACnet_Eng_Unit>(nullptr));
  }
  void TearDown() override {
    // The form is released before the base teardown runs.
    Picker.reset();
    TProgramWindowTest::TearDown();
  }
  // Opens the picker on `cell`, runs `inside` and closes it with `close` ("Btn_OK" or "Btn_Cancel").
  std::optional<std::string> Pick(const std::string& cell, const std::function<void()>& inside,
                                  const std::string& close = "Btn_OK") {
    // The callback runs once the picker goes modal inside Pick, so `inside` sees the open form
    // before the close button is clicked. The result holds the chosen number, or nothing on
    // cancel.
    Headless::OnNextModal([&](TForm& form) {
      if (inside) inside();
      Headless::Click(form, close);
    });
    return Picker->Pick(cell);
  }
  TOwned<TFBACnet_Eng_Unit> Picker;
};

TEST_F(EngUnitPicker, TextsAndSize) {
  EXPECT_EQ(Picker->ClientWidth(), Eng_Unit_Client_Width);
  EXPECT_EQ(Picker->ClientHeight(), Eng_Unit_Client_Height);
  EXPECT_EQ(Picker->Caption(), "Select the BACnet Engineering Unit");
  EXPECT_EQ(Picker->Btn_Select_Eng_Unit->Caption(), "Select Engineering Unit");
  EXPECT_EQ(Picker->L_SW_Code->Caption(), SW_Code);
  // Set_Lang reads text 1607 into Label4's caption.
  Lang_Texts.Set(1607, "Unità");
  Picker->Set_Lang();
  EXPECT_EQ(Picker->Label4->Caption(), "Unità");
}

TEST_F(EngUnitPicker, GroupAndUnitGiveTheNumber) {
  struct TCase {
    const char* Group;
    const char* Unit;
    std::string Number, Label;
  } cases[] = {
      {"Temperature", "degrees-Kelvin-per-minute", "182", "-> degrees-Kelvin-per-minute"},
      {"Velocity", "feet-per-meters", "77", "-> feet-per-meters"},
      {"Other", "per-mille", "207", "-> per-mille"},
      {"Electrical", "ohms-meters", "172", "-> ohm-meters"},
  };
  for (const TCase& c : cases) {
    // Cell "95" opens as "-> no-units". Choosing a group resets the unit list to its first item,
    // and the select button writes the unit's number into the edit box.
    const auto picked = Pick("95", [&] {
      EXPECT_EQ(Picker->E_Selected_EU->Text(), "95");
      EXPECT_EQ(Picker->Label5->Caption(), "-> no-units");
      ASSERT_TRUE(Headless::PickItem(*Picker, "CB_Select_Type", c.Group));
      EXPECT_EQ(Picker->CB_Select_Unit->ItemIndex(), 0);
      ASSERT_TRUE(Headless::PickItem(*Picker, "CB_Select_Unit", c.Unit));
      Headless::Click(*Picker, "Btn_Select_Eng_Unit");
      EXPECT_EQ(Picker->Label5->Caption(), c.Label);
    });
    EXPECT_EQ(picked, c.Number) << c.Group;
  }
}

TEST_F(EngUnitPicker, CancelKeepsTheCellAndReopeningShowsTheLastGroup) {
  // The cell "x" is no number and shows "-> unknown". Cancel returns nothing, though unit index 3
  // of Temperature put 182 in the box.
  const auto picked = Pick(
      "x",
      [&] {
        EXPECT_EQ(Picker->Label5->Caption(), "-> unknown");
        Headless::PickItem(*Picker, "CB_Select_Type", "Temperature");
        Headless::PickItem(*Picker, "CB_Select_Unit", 3);
        Headless::Click(*Picker, "Btn_Select_Eng_Unit");
        EXPECT_EQ(Picker->E_Selected_EU->Text(), "182");
      },
      "Btn_Cancel");
  EXPECT_FALSE(picked);
  const auto again = Pick("62", [&] {
    // Reopening keeps the last group but starts again at its first unit, and shows the new cell's
    // number.
    EXPECT_EQ(Picker->CB_Select_Type->Text(), "Temperature");
    EXPECT_EQ(Picker->CB_Select_Unit->ItemIndex(), 0);
    EXPECT_EQ(Picker->CB_Select_Unit->Text(), "degrees-Celsius");
    EXPECT_EQ(Picker->E_Selected_EU->Text(), "62");
    // A number typed into the box is taken as it stands.
    Headless::SetText(*Picker, "E_Selected_EU", "300");
  });
  EXPECT_EQ(again, "300");
}

} // namespace
