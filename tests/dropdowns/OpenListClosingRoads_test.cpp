// The drop-down edits that show a list of items (the detail list, the multi-column table, the
// image list and the colour list): the item a key reaches in the open list is what Enter, F4 and
// Alt+Up keep, whichever key reached it, and Esc goes back to the item chosen when the list opened.
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include "support/UiTestFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace ProMultiColumnDropDown;

namespace {

class DropDownListRoads : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    SetClock(&ClockNow);
    ClockNow.Now = 100000;
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 400, 300);
    Form->Show();
  }
  void TearDown() override {
    Form->Free();
    SetClock(nullptr);
    TUiTest::TearDown();
  }
  template <class T> T* Place(T* dd) {
    dd->SetParent(Form);
    dd->SetBounds(10, 10, 180, 21);
    dd->Font().SetName("DejaVu Sans");
    return dd;
  }

  // A kind with its items, item 1 chosen, and how to read its choice.
  struct TKind {
    const char* Name;
    TProCustomDropDown* Edit;
    std::function<int()> Chosen;
    int Last; // the last item's index
  };
  std::vector<TKind> Kinds() {
    std::vector<TKind> kinds;
    auto* detail = Place(new TProDetailDropDown(Form));
    for (const char* c : {"Alpha", "Beta", "Gamma", "Delta"})
      detail->Items().Add()->SetCaption(c);
    kinds.push_back({"detail list", detail, [detail] { return detail->ItemIndex(); }, 3});

    auto* table = Place(new TProMultiColumnDropDown(Form));
    table->Columns().Add()->SetHeader("Name");
    for (const char* c : {"Alpha", "Beta", "Gamma", "Delta"})
      table->Items().Add()->Text() = {c};
    table->EndUpdate();
    kinds.push_back({"multi-column table", table, [table] { return table->ItemIndex(); }, 3});

    auto* images = Place(new TProImagePickerDropDown(Form));
    for (const char* c : {"Alpha", "Beta", "Gamma", "Delta"}) {
      TImageItem* item = images->Items().Add();
      item->SetCaption(c);
      item->SetImage(TBitmap());
    }
    kinds.push_back({"image list", images, [images] { return images->ItemIndex(); }, 3});

    auto* colours = Place(new TProColorPickerDropDown(Form));
    colours->SetColorSelectionStyle(csList);
    colours->AddDefaultColors();
    kinds.push_back(
        {"colour list", colours, [colours] { return colours->ItemIndex(); }, colours->Colors().Count() - 1});
    return kinds;
  }

  TFakeClock ClockNow;
  TForm* Form = nullptr;
};

TEST_F(DropDownListRoads, TheClosingKeyKeepsTheItemReachedAndEscGoesBack) {
  const struct {
    const char* Name;
    std::uint16_t Key;
    TShiftState Shift;
    bool Keeps;
  } closers[] = {
      {"Enter", VK_RETURN, 0, true},
      {"F4", VK_F4, 0, true},
      {"Alt+Up", VK_UP, ssAlt, true},
      {"Esc", VK_ESCAPE, 0, false},
  };
  // The keys that move the open list's choice from item 1, and where each leaves it (-1: the last).
  const struct {
    const char* Name;
    std::uint16_t Key;
    int Item;
  } movers[] = {{"Down", VK_DOWN, 2}, {"Up", VK_UP, 0}, {"End", VK_END, -1}, {"Home", VK_HOME, 0}};
  for (const TKind& kind : Kinds()) {
    for (const auto& mover : movers)
      for (const auto& closer : closers) {
        SCOPED_TRACE(std::string(kind.Name) + ", " + mover.Name + ", " + closer.Name);
        TProCustomDropDown& dd = *kind.Edit;
        if (auto* d = dynamic_cast<TProDetailDropDown*>(&dd)) d->SetItemIndex(1);
        if (auto* t = dynamic_cast<TProMultiColumnDropDown*>(&dd)) t->SetItemIndex(1);
        if (auto* i = dynamic_cast<TProImagePickerDropDown*>(&dd)) i->SetItemIndex(1);
        if (auto* c = dynamic_cast<TProColorPickerDropDown*>(&dd)) c->SetItemIndex(1);
        dd.SetFocus();
        ClockNow.Advance(1000);
        Headless::PressKey(*Form, VK_F4);
        ASSERT_TRUE(dd.DropDownForm() && dd.DropDownForm()->Visible()) << "F4 opened no list";
        TForm& popup = *dd.DropDownForm();
        Headless::PressKey(popup, mover.Key);
        Headless::PressKey(popup, closer.Key, closer.Shift);
        Application->ProcessMessages();
        EXPECT_FALSE(dd.DropDownForm()->Visible());
        EXPECT_EQ(kind.Chosen(), closer.Keeps ? (mover.Item < 0 ? kind.Last : mover.Item) : 1);
      }
  }
}

} // namespace
