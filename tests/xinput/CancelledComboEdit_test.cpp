// A grid's combo cell whose change sets another cell of its row: the OPC UA server table's Type
// (its Length and whether the Length is read-only) and the BACnet server write table's Data Type
// (its Length). The cell's editor opened by F2, its list opened by F4: each key that moves the
// list's choice, left by Esc or by a press outside the list, leaves the row as it was, fires no
// change, and OK writes the file as it was. The list left closed: a key moves its item and sets
// the Length at once, and Esc ends the edit with the row as it was when the editor opened. Each
// road that keeps an open list's choice takes the item once, as the window's handler says; seven
// looks and Enter fire the change once. By the test driver and through the X server.
#include "ComboCellWindows.h"
#include "LookedList.h"
#include "ProgramBothWays.h"

#include "grid/GridCombo.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using TWindow = TCellTable;

std::unique_ptr<TCellWindow> Make(TWindow window) {
  if (window == TWindow::OPC_UA_Server) return std::make_unique<TOpcUaServer>();
  return std::make_unique<TBACnetServer>();
}

// The OPC UA types: Boolean, Signed Byte, Byte, Int16, UInt16, Int32, UInt32, Int64, UInt64, Float,
// Double, String, ByteString; every other type than Int32 and UInt32 fixes another Length than
// Float's, and the strings leave it editable. The BACnet write types: Analog Out, Analog Value,
// Binary Out, Binary Value, Positive Integer Value, Large Analog Value, Integer Value, Multi State
// Output, Multi State Value, Access Door; each sets a Length of 1, 4 or 8, none the 2 typed. A
// page of the lists is seven items: the seven looks end on Int32 and on Binary Out. The keeping
// rows take the first item, which shows at the top of the list whatever the style shows.
const TListSpec<TWindow> Specs[] = {
    {TWindow::OPC_UA_Server,
     "OpcUaServerType",
     'd',
     TLook::Home,
     0,
     {Cell(osType, "Boolean"), Cell(osLength, "1", true)},
     {Cell(osType, "Int32"), Cell(osLength, "4", true)}},
    {TWindow::BACnet_Server,
     "BACnetServerDataType",
     'l',
     TLook::Home,
     0,
     {Cell(BACnetServer::Data_Type, "Analog Out"), Cell(BACnetServer::Length, "4")},
     {Cell(BACnetServer::Data_Type, "Binary Out"), Cell(BACnetServer::Length, "1")}},
};

using CancelledComboEdit = TLookedRowsTest<TWindow, TCellWindow, Make>;

TEST_P(CancelledComboEdit, WhatTheRoadOutOfTheEditLeavesInTheRow) {
  TCellWindow& w = *Window;
  TForm& form = w.Form();
  TProStringGrid& grid = w.Grid();
  const std::vector<std::string> before = RowCells(grid, 1);
  PressCell(Hands, grid, w.Column(), 1);
  EXPECT_TRUE(Hands.Key(form, VK_F2));
  TGridCombo* combo = grid.EditCombo();
  ASSERT_TRUE(combo && combo->Visible()) << "F2 opens the cell's editor";
  const TChangeCount changes(grid);
  if (Row().ListOpen) {
    EXPECT_TRUE(Hands.Key(form, VK_F4));
    ASSERT_TRUE(combo->DroppedDown()) << "the list did not open";
  }
  for (TLook look : Row().Looks) {
    SCOPED_TRACE(LookName(look));
    EXPECT_TRUE(PressLook(Hands, form, look, std::string(1, Row().Spec->Letter)));
    if (!Row().ListOpen) continue; // a closed list takes its item at once
    EXPECT_TRUE(combo->DroppedDown()) << "the key only moves the list's choice";
    EXPECT_EQ(Changed(RowCells(grid, 1), before), Unchanged) << "looking changes nothing in the row";
    EXPECT_EQ(changes.Count(), 0) << "looking fires no change";
  }
  TakeRoad(Hands, form, *combo, Row().Road, Row().Spec->Keep_Item, w.Outside());
  EXPECT_FALSE(combo->DroppedDown());
  if (Keeps(Row().Road)) {
    EXPECT_EQ(changes.Count(), 1) << "the item taken fires its change once";
    if (combo->Visible()) {
      EXPECT_TRUE(Hands.Key(form, VK_RETURN)) << "the edit ends on the item";
    }
    ExpectLines(RowCells(grid, 1), Row().Taken);
    return;
  }
  if (Row().ListOpen) {
    EXPECT_EQ(changes.Count(), 0) << "a dropped list fires nothing";
  }
  if (Row().Road == TRoad::Esc) {
    EXPECT_FALSE(combo->Visible()) << "Esc ends the edit";
  }
  EXPECT_EQ(Changed(RowCells(grid, 1), before), Unchanged) << "the row is as it was when the editor opened";
  Press(Hands, w.OK());
  EXPECT_EQ(form.ModalResult(), mrOk);
  EXPECT_EQ(Bytes(w.File()), w.Before) << "OK writes the file as it was";
}

INSTANTIATE_TEST_SUITE_P(BothWays, CancelledComboEdit,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(LookRows<TWindow>(Specs, true))),
                         TRowAndWayNames<TLookRow<TWindow>>{LookRowName<TWindow>});

} // namespace
