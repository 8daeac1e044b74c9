// A list box tells of a person's click once: a click on another row, or on the row chosen, fires
// OnClick once, and an arrow key that moves the choice once. By the test driver and through the X
// server.
#include "Person.h"

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <ostream>
#include <string>

namespace {

struct TClickRow {
  const char* Name;
  int Row;    // the row clicked; -1: Down pressed instead
  int Chosen; // the row chosen after
};

std::string ClickRowName(TClickRow row) {
  return row.Name;
}
void PrintTo(const TClickRow& row, std::ostream* os) {
  *os << row.Name;
}

const TClickRow ClickRows[] = {
    {"AnotherRow", 2, 2},
    {"TheRowChosen", 0, 0},
    {"Down", -1, 1},
};

using ListBoxClick = TBothWaysRowsTest<TClickRow>;

TEST_P(ListBoxClick, TellsOnce) {
  TOwned<TForm> form(new TForm(nullptr));
  form->SetBounds(80, 80, 300, 260);
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  list->SetBounds(20, 20, 150, 150);
  for (const char* item : {"alpha", "beta", "gamma", "delta"})
    list->Items().Add(item);
  list->SetItemIndex(0);
  int clicks = 0;
  list->OnClick = [&](TObject*) { ++clicks; };
  form->Show();
  Hands.Active(*form);
  list->SetFocus();
  Application->ProcessMessages();
  if (Row().Row >= 0) {
    const TRect r = list->ItemRect(Row().Row);
    Hands.Click(*list, {r.Left + 10, (r.Top + r.Bottom) / 2});
  } else {
    EXPECT_TRUE(Hands.Key(*form, VK_DOWN));
  }
  Application->ProcessMessages();
  EXPECT_EQ(list->ItemIndex(), Row().Chosen);
  EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(BothWays, ListBoxClick,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(ClickRows)),
                         TRowAndWayNames<TClickRow>{ClickRowName});

} // namespace
