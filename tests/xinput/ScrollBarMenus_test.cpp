// No scroll bar offers a menu: a right click on the bars that the program's lists and panel groups
// bring with them (the Open Configuration list's two bars, the bar beside Set Communication's
// panels) opens neither the toolkit's bar menu nor the control's own menu, and scrolls nothing;
// over the list's items the list's own menu opens. By the test driver and through the X server.
// (The grids' and the trees' bars: ScrollWheelGrid_test.cpp and ScrollWheelTree_test.cpp.)
#include "ScrollWheel.h"

#include "app/UOpenConf.h"
#include "gateway/UParGen.h"
#include "platform/ui/CategoryPanels.h"
#include "platform/ui/Menus.h"

#include <string>
#include <vector>

namespace {

using ScrollBarMenus = TScrollWheelTest;

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines)
    all += line + "\n";
  return all;
}

TEST_P(ScrollBarMenus, ARightClickOnABarOpensNoMenuAndScrollsNothing) {
  Dir.Write("ParGen.xml", "<Par_Gen><LoRa_Payload_Size>60</LoRa_Payload_Size></Par_Gen>");
  // Enough configurations for the list's vertical bar, one name wider than the list.
  Projects_Dir = Dir.MakeDir("PROJECTS");
  for (int i = 10; i < 40; ++i)
    Dir.MakeDir("PROJECTS/Station_" + std::to_string(i));
  Dir.MakeDir("PROJECTS/Station_99_with_a_name_much_wider_than_the_list_of_configurations");
  TOwned<TFOpenConf> open(NewForm<TFOpenConf>(nullptr));
  TOwned<TFParGen> communication(NewForm<TFParGen>(nullptr));
  TListBox* list = open->ListBox1;
  TCategoryPanelGroup* group = communication->CPG;
  auto* menu = new TPopupMenu(open.get());
  int opened = 0;
  menu->OnPopup = [&](TObject*) { ++opened; };
  list->SetPopupMenu(menu);
  // Where the list stands: its first row shown and how far it is scrolled to the side.
  const std::function<std::vector<int>()> listPlace = [list] {
    return std::vector<int>{list->TopIndex(), list->ItemRect(0).Left};
  };
  const struct {
    const char* Name;
    TForm* Window;
    TWinControl* Control;
    bool Vertical;
    std::function<std::vector<int>()> Place;
  } cases[] = {
      {"the Open Configuration list's vertical bar", open.get(), list, true, listPlace},
      {"the Open Configuration list's horizontal bar", open.get(), list, false, listPlace},
      {"the bar beside Set Communication's panels", communication.get(), group, true,
       [group] { return std::vector<int>{group->VertScrollPosition()}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Show(*c.Window);
    const TRect bar = Headless::ScrollBarOf(*c.Control, c.Vertical);
    ASSERT_FALSE(bar.IsEmpty());
    const std::vector<int> place = c.Place();
    opened = 0;
    ExpectFailures = true;
    Failures.clear();
    // Near the far end of the bar, where the toolkit's menu would scroll to with "Scroll here".
    Hands.RightClick(*c.Control, c.Vertical ? TPoint{(bar.Left + bar.Right) / 2, bar.Bottom - 24}
                                            : TPoint{bar.Right - 24, (bar.Top + bar.Bottom) / 2});
    Application->ProcessMessages();
    ExpectFailures = false;
    EXPECT_TRUE(Failures.empty()) << Joined(Failures);
    EXPECT_EQ(opened, 0) << "the control's menu";
    EXPECT_EQ(c.Place(), place);
    c.Window->Hide();
  }
  Show(*open);
  opened = 0;
  const TRect item = list->ItemRect(0);
  Hands.RightClick(*list, {item.Left + 20, (item.Top + item.Bottom) / 2});
  EXPECT_EQ(opened, 1) << "over the items the list's menu opens";
  open->Hide();
}

INSTANTIATE_TEST_SUITE_P(BothWays, ScrollBarMenus, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
