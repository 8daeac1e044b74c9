// The closed colour picker under a person's wheel: a notch that reaches another colour tells of it
// once, and a notch at either end of the list tells nothing and changes nothing. By the test driver
// and through the X server.
#include "FormOnClockRows.h"

#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDropDownForm.h"

#include <ostream>
#include <string>

namespace {

struct TWheelRow {
  const char* Name;
  TColorSelectionStyle Style;
  int From;    // the item (list) or box (palette) shown, -1: the last
  int Notches; // negative: towards the person, to the list's end
  int To;      // where it is then, -1: the last
  int Selects; // OnSelect told
};

std::string WheelRowName(TWheelRow row) {
  return row.Name;
}
void PrintTo(const TWheelRow& row, std::ostream* os) {
  *os << row.Name;
}

constexpr TWheelRow WheelRows[] = {
    {"List_Towards", csList, 3, -1, 4, 1},          {"List_Away", csList, 3, 1, 2, 1},
    {"List_AtTheLast", csList, -1, -1, -1, 0},      {"List_AtTheFirst", csList, 0, 1, 0, 0},
    {"Palette_Towards", csDiscrete, 3, -1, 4, 1},   {"Palette_AtTheLast", csDiscrete, -1, -1, -1, 0},
    {"Palette_AtTheFirst", csDiscrete, 0, 1, 0, 0},
};

class ColourPickerWheel : public TFormOnClockRowsTest<TWheelRow> {
protected:
  void SetUp() override {
    TFormOnClockRowsTest::SetUp();
    if (IsSkipped()) return;
    Pick = new TProColorPickerDropDown(Form);
    Pick->SetParent(Form);
    Pick->SetBounds(20, 20, 180, 21);
    Pick->AddDefaultColors();
    Pick->SetColorSelectionStyle(Row().Style);
    Pick->OnSelect = [this](TObject*) { ++Selects; };
  }
  // The palette's boxes, whose colours the palette style chooses.
  TCustomColorSelector& Boxes() const { return *Pick->Palette(); }
  int Last() const {
    return Row().Style == csList ? Pick->Colors().Count() - 1 : Boxes().Items().Count() - 1;
  }
  TColor ColourOf(int At) const {
    const int i = At < 0 ? Last() : At;
    return Row().Style == csList ? Pick->Colors().Items(i)->Color() : Boxes().Items().Items(i)->Color();
  }

  TProColorPickerDropDown* Pick = nullptr;
  int Selects = 0;
};

TEST_P(ColourPickerWheel, ANotchTellsOfAnotherColourOnce) {
  if (Row().Style == csList)
    Pick->SetItemIndex(Row().From < 0 ? Last() : Row().From);
  else
    Pick->SetSelectedColor(ColourOf(Row().From));
  Form->Show();
  Hands.Active(*Form);
  Pick->SetFocus();
  Application->ProcessMessages();
  Selects = 0;
  Hands.Wheel(*Pick, {Pick->Width() / 3, Pick->Height() / 2}, Row().Notches);
  Application->ProcessMessages();
  EXPECT_FALSE(Pick->DropDownForm()->Visible()) << "the wheel opens nothing";
  EXPECT_EQ(Pick->SelectedColor(), ColourOf(Row().To));
  if (Row().Style == csList) {
    EXPECT_EQ(Pick->ItemIndex(), Row().To < 0 ? Last() : Row().To);
  }
  EXPECT_EQ(Selects, Row().Selects);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ColourPickerWheel,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(WheelRows)),
                         TRowAndWayNames<TWheelRow>{WheelRowName});

} // namespace
