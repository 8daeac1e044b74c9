// A click in the white space below the last item of a list of one choice leaves the item chosen
// highlighted: a bare list box, and the Open Configuration list, whose OK then opens the name
// highlighted. By the test driver and through the X server.
#include "ProgramBothWays.h"

#include "app/UOpenConf.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

#include <string>

namespace {

// Clicks the middle of item `item`, then the white space below the last item.
void Click_Item_Then_Below(TPerson& hands, TListBox& list, int item) {
  const TRect r = list.ItemRect(item);
  hands.Click(list, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  const TRect last = list.ItemRect(list.Items().Count() - 1);
  const TPoint below{(last.Left + last.Right) / 2, last.Bottom + 20};
  ASSERT_LT(below.Y, list.ClientHeight()) << "white space below the last item";
  hands.Click(list, below);
  Application->ProcessMessages();
}

using ListBelowLastItem = TBothWaysTest;

TEST_P(ListBelowLastItem, KeepsTheItemChosenHighlighted) {
  TOwned<TForm> form(new TForm(nullptr));
  form->SetBounds(80, 80, 300, 260);
  auto* list = new TListBox(form.get());
  list->SetParent(form.get());
  list->SetBounds(20, 20, 150, 150);
  for (const char* item : {"alpha", "beta", "gamma"})
    list->Items().Add(item);
  list->SetItemIndex(0);
  form->Show();
  Hands.Active(*form);
  Application->ProcessMessages();
  Click_Item_Then_Below(Hands, *list, 1);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_TRUE(list->Selected(1)) << "beta stays highlighted";
}

INSTANTIATE_TEST_SUITE_P(BothWays, ListBelowLastItem, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

using OpenConfBelowLastName = TProgramBothWaysTest;

// Beta open: a click on Alpha, then below the last name; Alpha stays highlighted and OK takes it.
TEST_P(OpenConfBelowLastName, OkOpensTheNameHighlighted) {
  Projects_Dir = Dir.MakeDir("PROJECTS");
  for (const char* name : {"Alpha", "Beta", "Gamma"})
    Dir.MakeDir(std::string("PROJECTS/") + name);
  Project_Path = Dir.File("PROJECTS/Beta");
  TOwned<TFOpenConf> dialog(NewForm<TFOpenConf>(nullptr));
  dialog->Show();
  Hands.Active(*dialog);
  Application->ProcessMessages();
  TListBox& list = *dialog->ListBox1;
  const int alpha = list.Items().IndexOf("Alpha");
  ASSERT_GE(alpha, 0);
  ASSERT_NE(list.ItemIndex(), alpha);
  Click_Item_Then_Below(Hands, list, alpha);
  EXPECT_EQ(list.ItemIndex(), alpha);
  EXPECT_TRUE(list.Selected(alpha)) << "Alpha stays highlighted";
  Hands.Click(*dialog->Btn_OK, {dialog->Btn_OK->Width() / 2, dialog->Btn_OK->Height() / 2});
  Application->ProcessMessages();
  EXPECT_EQ(dialog->ModalResult(), mrOk);
  EXPECT_EQ(dialog->Name_Conf, "Alpha") << "OK opens the name highlighted";
  dialog->Hide();
}

INSTANTIATE_TEST_SUITE_P(BothWays, OpenConfBelowLastName, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
