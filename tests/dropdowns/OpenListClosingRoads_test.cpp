// The drop-down edits that show a list of items (the detail list, the multi-column table, the
// image list and the colour list): the item a key reaches in the open list is what Enter, F4 and
// Alt+Up keep, whichever key reached it, and Esc goes back to the item chosen when the list opened.
#include "ListKinds.h"

#include "platform/ui/Headless.h"

namespace {

using DropDownListRoads = TListKindsTest;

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
    // The palette's keys move by its rows of boxes (PaletteLayoutSelectionAndKeys).
    if (std::string(kind.Name) == "colour palette") continue;
    for (const auto& mover : movers)
      for (const auto& closer : closers) {
        SCOPED_TRACE(std::string(kind.Name) + ", " + mover.Name + ", " + closer.Name);
        TProCustomDropDown& dd = *kind.Edit;
        kind.Choose(1);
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
