// Table windows shown again under a person's hands: wherever the tables were left (a cell clicked,
// the rows turned far down by the wheel, the columns scrolled to the right), each table of a window
// shown again starts at its first row, in view at the top and current, in its first column with
// the columns from the first on in view, and the key typed first goes there. By the test driver
// and through the X server.
#include "ScrollWheel.h"

#include "app/TableEditor.h"
#include "fieldbus/UDMXDefVal.h"
#include "fieldbus/USet_PDO_Access.h"
#include "gateway/ULoRa_Set_Access.h"
#include "grid/ProCGrid.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// A window and its tables, the one that has the keys when the window opens first.
struct TTableWindow {
  TForm* Form = nullptr;
  std::vector<TProColumnGrid*> Grids;
  std::function<void(int g)> Bring_To_Front; // the tab page of table g
};

TTableWindow Rule_Editor() {
  auto* f = NewForm<TFLoRa_Set_Access>(nullptr);
  return {f, {f->ACG_LoRa_Uplink, f->ACG_LoRa_Downlink}, [f](int g) {
            f->PC_LoRa->SetActivePage(g == 0 ? f->TS_LoRa_Uplink : f->TS_LoRa_Downlink);
          }};
}

template <class T> TTableWindow Table_Editor() {
  TTableEditorForm* f = NewForm<T>(nullptr);
  TTableWindow w{f, {}, [f](int g) {
                   if (f->Page_Control) f->Page_Control->SetActivePage(f->Sheet(g));
                 }};
  for (int g = 0; g < f->Grid_Count(); ++g)
    w.Grids.push_back(f->Grid(g));
  return w;
}

using TablesShownAgain = TScrollWheelTest;

// Each window's first column takes the first key: the rule editor's Enable check box takes a
// Space, the text columns a number ended with Enter. A window of tab pages and one of a single
// table go the shared table editors' way.
TEST_P(TablesShownAgain, EachTableStartsAtItsFirstRowAndTheFirstKeyGoesThere) {
  Dir.Write("ParGen.xml", "<Par_Gen><LoRa_Payload_Size>60</LoRa_Payload_Size></Par_Gen>");
  const struct {
    const char* Name;
    std::function<TTableWindow()> Make;
    const char* Typed; // typed and ended with Enter; nullptr: a Space
    const char* Stored;
  } cases[] = {
      {"Set LoRaWAN Access", Rule_Editor, nullptr, "N"},
      {"CANopen PDO, two tab pages", Table_Editor<TFSet_PDO_Access>, "7", "7"},
      {"DMX default values, one table", Table_Editor<TFDMXDefVal>, "7", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTableWindow w = c.Make();
    TOwned<TForm> owned(w.Form);
    ASSERT_FALSE(w.Grids.empty());
    Show(*w.Form);
    for (std::size_t g = 0; g < w.Grids.size(); ++g) {
      SCOPED_TRACE("table " + std::to_string(g));
      TProColumnGrid* grid = w.Grids[g];
      w.Bring_To_Front(static_cast<int>(g));
      Application->ProcessMessages();
      const TRect cell = grid->CellRect(grid->FixedCols() + 1, grid->FixedRows() + 2);
      const TPoint inCell{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
      Hands.Click(*grid, inCell);
      Hands.Wheel(*grid, inCell, -40);
      // Widths a person set: the last column so wide that the columns scroll.
      grid->SetColWidths(grid->ColCount() - 1, 900);
      Application->ProcessMessages();
      TScrollBar* bar = grid->HorzScrollBar();
      ASSERT_NE(bar, nullptr);
      for (int i = 0; i < 3; ++i)
        Hands.Click(*bar, FarArrow(*bar));
      ASSERT_GT(grid->TopRow(), grid->FixedRows());
      ASSERT_GT(grid->Row(), grid->FixedRows() + 2);
      ASSERT_GT(grid->LeftCol(), grid->FixedCols());
    }
    w.Bring_To_Front(0);
    w.Form->Hide();
    Application->ProcessMessages();
    Show(*w.Form);
    for (std::size_t g = 0; g < w.Grids.size(); ++g) {
      SCOPED_TRACE("table " + std::to_string(g));
      const TProColumnGrid* grid = w.Grids[g];
      EXPECT_EQ(grid->TopRow(), grid->FixedRows()) << "the first row at the top";
      EXPECT_EQ(grid->Row(), grid->FixedRows()) << "the first row current";
      EXPECT_EQ(grid->Col(), grid->FixedCols()) << "the first column current";
      EXPECT_EQ(grid->LeftCol(), grid->FixedCols()) << "the first column in view";
    }
    TProColumnGrid* first = w.Grids.front();
    const int row = first->FixedRows();
    const int col = first->DisplToRealCol(first->FixedCols());
    if (c.Typed) {
      EXPECT_TRUE(Hands.Type(*w.Form, c.Typed));
      EXPECT_TRUE(Hands.Key(*w.Form, VK_RETURN));
    } else {
      EXPECT_TRUE(Hands.Key(*w.Form, VK_SPACE));
    }
    Application->ProcessMessages();
    EXPECT_EQ(first->Cells(col, row), c.Stored) << "the first key goes into the first cell";
    w.Form->Hide();
  }
}

INSTANTIATE_TEST_SUITE_P(BothWays, TablesShownAgain, ::testing::Values(TWay::Driver, TWay::Server),
                         TWayNames());

} // namespace
