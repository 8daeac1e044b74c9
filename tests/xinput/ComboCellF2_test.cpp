// F2 on a combo-list cell of a table window after an edit left by a click with its list open: the
// click closes the list (and goes no further), F2 on the next type cell opens its editor with the
// list closed, and Down picks the item after that cell's own, not after the one the earlier list
// chose. In the IEC 61850 variables window and the OPC UA server window, by the test driver and
// through the X server.
#include "ProgramBothWays.h"

#include "energy_it/IEC61850VariablesLayout.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/UIEC61850_Variables.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "grid/GridCombo.h"
#include "grid/ProGrid.h"

#include <string>

namespace {

// The columns of a window's grid the row clicks: the type, and two others on row 1.
struct TTypeColumns {
  int Type, Other, Another;
};

class ComboCellF2 : public TProgramBothWaysTest {
protected:
  void ClickCell(TProStringGrid& g, int ACol, int ARow) {
    const TRect r = g.CellRect(g.RealToDisplCol(ACol), ARow);
    Hands.Click(g, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
  }
  // Row 1's type holds `first` and row 2's `second`. The user opens row 1's type with F2, drops
  // its list with F4, clicks another cell (which closes the list) and a third (which ends the edit),
  // clicks row 2's type, presses F2 and Down: what the combo shows then; Enter stores it.
  std::string DownAfterAnOpenList(TForm& form, TProStringGrid& g, TTypeColumns c, const std::string& first,
                                  const std::string& second) {
    form.Show();
    Hands.Active(form);
    g.SetCells(c.Type, 1, first);
    g.SetCells(c.Type, 2, second);
    ClickCell(g, c.Type, 1);
    EXPECT_TRUE(Hands.Key(form, VK_F2));
    TGridCombo* combo = g.EditCombo();
    EXPECT_TRUE(Hands.Key(form, VK_F4));
    EXPECT_TRUE(combo->DroppedDown());
    ClickCell(g, c.Other, 1);
    EXPECT_FALSE(combo->DroppedDown()) << "the press closed the list";
    ClickCell(g, c.Another, 1);
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_EQ(g.Cells(c.Type, 1), first);
    ClickCell(g, c.Type, 2);
    EXPECT_TRUE(Hands.Key(form, VK_F2));
    EXPECT_TRUE(combo->Visible() && combo->Focused());
    EXPECT_FALSE(combo->DroppedDown()) << "F2 opens the editor, not its list";
    EXPECT_TRUE(Hands.Key(form, VK_DOWN));
    const std::string shown = combo->Text();
    EXPECT_TRUE(Hands.Key(form, VK_RETURN));
    EXPECT_EQ(g.Cells(c.Type, 2), shown);
    form.Hide();
    return shown;
  }
};

TEST_P(ComboCellF2, IEC61850VariablesTypeAfterInt) {
  TOwned<TFIEC61850_Variables> form(NewForm<TFIEC61850_Variables>(nullptr));
  const TTypeColumns columns{IEC61850_Var_Type, IEC61850_Var_Type - 1, IEC61850_Var_Type + 1};
  EXPECT_EQ(DownAfterAnOpenList(*form, *form->ACG, columns, "Float", "Int"), "Float");
}

TEST_P(ComboCellF2, OpcUaServerTypeAfterInt32) {
  TOwned<TFOPC_UA_Server_Access> form(NewForm<TFOPC_UA_Server_Access>(nullptr));
  EXPECT_EQ(DownAfterAnOpenList(*form, *form->ASG, {osType, osName, osPosition}, "Float", "Int32"), "UInt32");
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboCellF2, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
