// A table window closed while a combo cell's edit is open carries nothing of it into its next
// showing: the Modbus RTU master's read Type, the BACnet server's write Data Type (which sets its
// Length) and the IEC 61850 server variables' Type, each saved on row 1. The cell's editor opened
// by F2, its list opened by F4 or left closed, Down moves the choice, and the window is closed by
// Cancel, by its frame, or (Esc ending the edit first) by Cancel: shown again, row 1 shows what
// was saved, and OK writes the file as it was. With the list open a click on OK only drops the
// list's choice, and the second click saves the row as it was. By the test driver and through the
// X server.
#include "LookedList.h"
#include "ProgramBothWays.h"

#include "building_industrial/BACnetServerChecks.h"
#include "building_industrial/BACnetSlaveLayout.h"
#include "building_industrial/UBACnetSlaveSetAccess.h"
#include "energy_it/IEC61850VariablesLayout.h"
#include "energy_it/UIEC61850_Variables.h"
#include "fieldbus/USetAccess.h"
#include "grid/GridCombo.h"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TTableSpec {
  const char* Name;
  std::function<TTableEditorForm*()> Make;
  int Grid;
  int Column; // the combo cell of row 1
  std::map<int, std::string> Saved;
  const std::string* File;
};

template <class T> TTableEditorForm* Make_Window() {
  return NewForm<T>(nullptr);
}

const TTableSpec Specs[] = {
    {"ModbusRTUMaster",
     Make_Window<TFSetAccess>,
     0,
     3,
     {{1, "Y"},
      {2, "1"},
      {3, "Holding Register"},
      {4, "0"},
      {5, "1"},
      {6, "1000"},
      {7, "0"},
      {8, "0"},
      {9, "0"},
      {10, "N"},
      {11, "N"},
      {13, "m"}},
     &FileName_ModbusM_SetAccess},
    {"BACnetServer",
     Make_Window<TFBACnetSlaveSetAccess>,
     BACnet_In_Write_Grid,
     BACnetServer::Data_Type,
     {{BACnetServer::Data_Type, "Analog Value"},
      {BACnetServer::Eng_Unit, "62"},
      {BACnetServer::Position, "0"},
      {BACnetServer::Start_Bit, "0"},
      {BACnetServer::Length, "2"},
      {BACnetServer::Swap, "N"},
      {BACnetServer::Mnemonic, "w"}},
     &FileName_BACnet_Slave_SetAccess},
    {"IEC61850Variables",
     Make_Window<TFIEC61850_Variables>,
     0,
     IEC61850_Var_Type,
     {{1, "Y"}, {2, "V1"}, {3, "Int"}, {4, "2"}, {5, "N"}, {6, "0"}, {8, "None"}, {9, "None"}},
     &FileName_IEC61850_Variables},
};

// How the window is left with the edit open. OK: a click on OK while the list is open.
enum class TLeave { Cancel, Esc, Frame, OK };

struct TShownRow {
  const TTableSpec* Spec;
  bool ListOpen;
  TLeave Leave;
};

std::string ShownRowName(TShownRow row) {
  constexpr const char* leaves[] = {"Cancel", "EscThenCancel", "Frame", "OKTwice"};
  return std::string(row.Spec->Name) + (row.ListOpen ? "_Open_" : "_Closed_") +
         leaves[static_cast<int>(row.Leave)];
}
void PrintTo(const TShownRow& row, std::ostream* os) {
  *os << ShownRowName(row);
}

// Per window: the list open and closed, each closed by Cancel, by Esc and Cancel, by the frame;
// and OK clicked with the list open.
std::vector<TShownRow> ShownRows() {
  std::vector<TShownRow> rows;
  for (const TTableSpec& spec : Specs) {
    for (bool open : {true, false})
      for (TLeave leave : {TLeave::Cancel, TLeave::Esc, TLeave::Frame})
        rows.push_back({&spec, open, leave});
    rows.push_back({&spec, true, TLeave::OK});
  }
  return rows;
}

class ComboEditShownAgain : public TProgramRowsTest<TShownRow> {
protected:
  void SetUp() override {
    TProgramRowsTest<TShownRow>::SetUp();
    if (IsSkipped()) return;
    Form.reset(Row().Spec->Make());
    Saved = Save_Row(*Form, Row().Spec->Grid, Row().Spec->Saved, *Row().Spec->File);
  }
  void TearDown() override {
    Form.reset();
    TProgramRowsTest<TShownRow>::TearDown();
  }
  TProColumnGrid& Grid() { return *Form->Grid(Row().Spec->Grid); }
  // The window just shown modally, its table's page in front.
  void Showing() {
    Hands.Active(*Form);
    if (Form->Page_Control) Form->Page_Control->SetActivePage(Form->Sheet(Row().Spec->Grid));
    Application->ProcessMessages();
  }
  TLbButton& Button(TTableButtonKind kind) { return *Form->Button(kind); }

  TOwned<TTableEditorForm> Form;
  std::string Saved;
};

TEST_P(ComboEditShownAgain, NothingOfTheOpenEditComesBack) {
  std::vector<std::string> row;
  Headless::OnNextModal([&](TForm&) {
    Showing();
    TProColumnGrid& g = Grid();
    row = RowCells(g, 1);
    PressCell(Hands, g, Row().Spec->Column, 1);
    EXPECT_TRUE(Hands.Key(*Form, VK_F2));
    TGridCombo* combo = g.EditCombo();
    ASSERT_TRUE(combo && combo->Visible()) << "F2 opens the cell's editor";
    if (Row().ListOpen) {
      EXPECT_TRUE(Hands.Key(*Form, VK_F4));
      EXPECT_TRUE(combo->DroppedDown()) << "the list did not open";
    }
    EXPECT_TRUE(Hands.Key(*Form, VK_DOWN));
    switch (Row().Leave) {
    case TLeave::Cancel:
      Press(Hands, Button(TTableButtonKind::Cancel));
      // A click beside an open list only closes it.
      if (Form->ModalResult() == mrNone) Press(Hands, Button(TTableButtonKind::Cancel));
      break;
    case TLeave::Esc:
      EXPECT_TRUE(Hands.Key(*Form, VK_ESCAPE));
      EXPECT_FALSE(combo->Visible()) << "Esc ends the edit";
      Press(Hands, Button(TTableButtonKind::Cancel));
      break;
    case TLeave::Frame:
      Hands.CloseByFrame(*Form);
      break;
    case TLeave::OK:
      Press(Hands, Button(TTableButtonKind::OK));
      EXPECT_EQ(Form->ModalResult(), mrNone) << "the click only drops the list's choice";
      EXPECT_FALSE(combo->DroppedDown());
      EXPECT_EQ(combo->Text(), Row().Spec->Saved.at(Row().Spec->Column)) << "the item saved comes back";
      EXPECT_EQ(Changed(RowCells(g, 1), row), Unchanged) << "the row is as it was";
      Press(Hands, Button(TTableButtonKind::OK));
      break;
    }
  });
  const int left = Form->ShowModal();
  if (Row().Leave == TLeave::OK) {
    EXPECT_EQ(left, mrOk);
  } else {
    EXPECT_EQ(left, mrCancel);
    Headless::OnNextModal([&](TForm&) {
      Showing();
      EXPECT_EQ(Changed(RowCells(Grid(), 1), row), Unchanged) << "shown again, the row shows what was saved";
      Press(Hands, Button(TTableButtonKind::OK));
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
  }
  EXPECT_EQ(Bytes(*Row().Spec->File), Saved) << "OK writes the file as it was";
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboEditShownAgain,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(ShownRows())),
                         TRowAndWayNames<TShownRow>{ShownRowName});

} // namespace
