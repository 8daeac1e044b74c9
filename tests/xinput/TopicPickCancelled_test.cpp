// The Modbus RTU master's Topic cell, shown with two topics of one name: the second one taken (the
// list closed, or open and kept by F4) and the edit ended by Enter is saved; ended by Esc, the row
// keeps the topic it remembered and OK saves that one. By the test driver and through the X server.
#include "LookedList.h"
#include "ProgramBothWays.h"

#include "fieldbus/ModbusMasterLayouts.h"
#include "fieldbus/USetAccess.h"
#include "grid/GridCombo.h"
#include "support/LoadedTable.h"

#include <cstdint>
#include <ostream>
#include <string>

namespace {

struct TTopicRow {
  const char* Name;
  bool List_Open;
  std::uint16_t End; // the key that ends the edit
  const char* Saved; // the topic's list position in the file
};

std::string TopicRowName(TTopicRow row) {
  return row.Name;
}
void PrintTo(const TTopicRow& row, std::ostream* os) {
  *os << row.Name;
}

const TTopicRow Topic_Rows[] = {
    {"ListClosedEsc", false, VK_ESCAPE, "0"},
    {"ListOpenEsc", true, VK_ESCAPE, "0"},
    {"ListClosedEnter", false, VK_RETURN, "2"},
    {"ListOpenEnter", true, VK_RETURN, "2"},
};

using TopicPickCancelled = TProgramRowsTest<TTopicRow>;

TEST_P(TopicPickCancelled, TheTopicTakenIsSavedAndACancelledPickLeavesTheRememberedOne) {
  Dir.Write("ModbusM_SetAccess.xml",
            "<EtherNetIP_to_Modbus><Modbus_Read><row Enable='Y' Slave_ID='1' Type='Holding Register'"
            " Address='0' NPoint='1' PollTime='1000' MaxError='0' Position='0' Bit='0' Swap='N' SwapWord='N'"
            " Index_Topic='0' Mnemonic='m'/></Modbus_Read><Modbus_Write/></EtherNetIP_to_Modbus>");
  TOwned<TFSetAccess> form(NewForm<TFSetAccess>(nullptr));
  form->List_Publish_Topic = {"a", "b", "a"};
  form->Show();
  Hands.Active(*form);
  TProColumnGrid& g = *form->ACG_Modbus_Read;
  // The window of a program that shows the column and offers its topics.
  g.UnHideColumn(RTU_Read_Cols.Topic);
  g.Columns().Items(RTU_Read_Cols.Topic)->ComboItems().Assign(form->List_Publish_Topic);
  g.SetLeftCol(g.RealToDisplCol(RTU_Read_Cols.Topic) - 2);
  Application->ProcessMessages();
  ASSERT_EQ(g.Cells(RTU_Read_Cols.Topic, 1), "a");
  PressCell(Hands, g, RTU_Read_Cols.Topic, 1);
  EXPECT_TRUE(Hands.Key(*form, VK_F2));
  TGridCombo* combo = g.EditCombo();
  ASSERT_TRUE(combo->Visible()) << "F2 opens the cell's combo";
  if (Row().List_Open) {
    EXPECT_TRUE(Hands.Key(*form, VK_F4));
  }
  EXPECT_TRUE(Hands.Key(*form, VK_DOWN));
  EXPECT_TRUE(Hands.Key(*form, VK_DOWN));
  if (Row().List_Open) {
    EXPECT_TRUE(Hands.Key(*form, VK_F4));
  }
  Application->ProcessMessages();
  EXPECT_EQ(combo->ItemIndex(), 2) << "the second topic a taken";
  EXPECT_TRUE(Hands.Key(*form, Row().End));
  Application->ProcessMessages();
  EXPECT_EQ(g.Cells(RTU_Read_Cols.Topic, 1), "a");
  Press(Hands, *form->Btn_OK);
  Application->ProcessMessages();
  EXPECT_EQ(form->ModalResult(), mrOk);
  const TTableLoad saved = Read_Table_File(ModbusM_SetAccess_Layout, FileName_ModbusM_SetAccess);
  EXPECT_EQ(Loaded_Cell(Loaded_Section(saved, 0), 0, RTU_Read_Cols.Topic), Row().Saved);
  form->Hide();
}

INSTANTIATE_TEST_SUITE_P(BothWays, TopicPickCancelled,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Topic_Rows)),
                         TRowAndWayNames<TTopicRow>{TopicRowName});

} // namespace
