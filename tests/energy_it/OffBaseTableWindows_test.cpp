// The table windows off the table-editor base with a key column: a last row with values but no
// key, and a gap above rows with values, stop OK with the key cell current; a damaged file is
// replaced only after a Yes.
#include "app/ProgramWindowFixture.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/UIEC_61850_Access.h"
#include "energy_it/UOPC_UA_Client_Access.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "energy_it/UTLS_Server_Known_Cert.h"
#include "support/MessageResponder.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using R = std::vector<std::string>;

// One window under test: how to make it, the file its OK writes, two steps that fill its grid, the
// grid, the key column and how to press its OK. Make hands back a new form, which the loop wraps
// in TOwned.
struct TOffBaseCase {
  const char* Name;
  std::function<TForm*()> Make;
  std::string File;                              // in the configuration
  // Key_Row fills row 1 with its key and enough values to pass the window's checks. Half_Row
  // writes one non-key cell of row 2, so row 2 has values but no key.
  std::function<void(TForm&)> Key_Row, Half_Row; // row 1 with its key, row 2 with a value and no key
  std::function<TProStringGrid*(TForm&)> Grid;
  // The column whose row-0 header is named in the refusal text, and where the cursor must stand
  // after the refusal.
  int Key_Column;
  std::function<void(TForm&)> OK;
};

class OffBaseTableWindows : public TProgramWindowTest {};

// The OPC UA client shows a server's variables only once there is a server.
TFOPC_UA_Client_Access& With_Server(TForm& f) {
  // The cast takes the form to be the OPC UA client window. The server is added only while the
  // list is empty, so Key_Row and Half_Row can both call this, in both rounds of the loop, and
  // still see a single server.
  auto& w = static_cast<TFOPC_UA_Client_Access&>(f);
  if (w.OPC_UA_Server_List.empty()) {
    auto s = std::make_unique<TOPC_UA_Server>();
    s->Enable = true;
    s->ServerAddress = "opc.tcp://plc";
    s->Authorization = "Anonymous";
    s->SecurityType = s->SecurityPolicy = "None";
    w.OPC_UA_Server_List.push_back(std::move(s));
    w.Show_OPC_UA_Server_List();
    // The new server's row is made current before Show_OPC_UA_Var_List, so the variable grids are
    // filled for that server.
    w.ACG_OPC_UA_Server->SetRow(1);
    w.Show_OPC_UA_Var_List();
  }
  return w;
}

// The IEC 61850 client's grids hold as many rows as it added; row 3 stays blank for the gap below.
void Grow_To_Four_Rows(TProStringGrid* Grid) {
  // Four rows are header row 0 plus rows 1 to 3, numbered "1", "2", "3" in column 0. Row 3's other
  // cells stay empty until the test copies row 1 into them.
  Grid->SetRowCount(4);
  for (int r = 1; r < 4; ++r)
    Grid->SetCells(0, r, std::to_string(r));
}

TEST_F(OffBaseTableWindows, HalfFilledRowsAndDamagedFiles) {
  const TOffBaseCase cases[] = {
      {"TLS certificates", [] { return static_cast<TForm*>(NewForm<TFTLS_Server_Known_Cert>(nullptr)); },
       "TLS_Known_Cert.xml",
       [](TForm& f) { static_cast<TFTLS_Server_Known_Cert&>(f).ASG->SetCells(2, 1, "CERT"); },
       [](TForm& f) { static_cast<TFTLS_Server_Known_Cert&>(f).ASG->SetCells(3, 2, "note"); },
       [](TForm& f) -> TProStringGrid* { return static_cast<TFTLS_Server_Known_Cert&>(f).ASG; }, 2,
       [](TForm& f) { static_cast<TFTLS_Server_Known_Cert&>(f).Btn_OK->Click(); }},
      {"OPC UA server", [] { return static_cast<TForm*>(NewForm<TFOPC_UA_Server_Access>(nullptr)); },
       "OPC_UA_Server.xml",
       [](TForm& f) {
         auto& w = static_cast<TFOPC_UA_Server_Access&>(f);
         // The OPC UA server row sets its type, then VarSetLength for that type, then the
         // position. osType is this window's key column.
         w.ASG->SetCells(osType, 1, "Float");
         w.VarSetLength("Float", 1);
         w.ASG->SetCells(osPosition, 1, "0");
       },
       [](TForm& f) { static_cast<TFOPC_UA_Server_Access&>(f).ASG->SetCells(osName, 2, "v"); },
       [](TForm& f) -> TProStringGrid* { return static_cast<TFOPC_UA_Server_Access&>(f).ASG; }, osType,
       [](TForm& f) { static_cast<TFOPC_UA_Server_Access&>(f).Btn_OK->Click(); }},
      {"OPC UA client read", [] { return static_cast<TForm*>(NewForm<TFOPC_UA_Client_Access>(nullptr)); },
       "OPC_UA_Client.xml",
       [](TForm& f) {
         TProColumnGrid* g = With_Server(f).ACG_OPC_UA_Var_R;
         g->SetCells(OPC_UA_Var_Key_Column, 1, "v");
         // Row 1 gets values in columns 7 and 8 so that only row 2 can be refused.
         g->SetCells(7, 1, "500");
         g->SetCells(8, 1, "0");
       },
       [](TForm& f) { With_Server(f).ACG_OPC_UA_Var_R->SetCells(4, 2, "ns=2;s=v"); },
       [](TForm& f) -> TProStringGrid* { return static_cast<TFOPC_UA_Client_Access&>(f).ACG_OPC_UA_Var_R; },
       OPC_UA_Var_Key_Column, [](TForm& f) { static_cast<TFOPC_UA_Client_Access&>(f).Btn_OK->Click(); }},
      {"OPC UA client write", [] { return static_cast<TForm*>(NewForm<TFOPC_UA_Client_Access>(nullptr)); },
       "OPC_UA_Client.xml",
       [](TForm& f) {
         TProColumnGrid* g = With_Server(f).ACG_OPC_UA_Var_W;
         g->SetCells(OPC_UA_Var_Key_Column, 1, "v");
         g->SetCells(11, 1, "0");
       },
       [](TForm& f) { With_Server(f).ACG_OPC_UA_Var_W->SetCells(8, 2, "Y"); },
       [](TForm& f) -> TProStringGrid* { return static_cast<TFOPC_UA_Client_Access&>(f).ACG_OPC_UA_Var_W; },
       OPC_UA_Var_Key_Column, [](TForm& f) { static_cast<TFOPC_UA_Client_Access&>(f).Btn_OK->Click(); }},
      {"IEC 61850 client variables", [] { return static_cast<TForm*>(NewForm<TFIEC_61850_Access>(nullptr)); },
       "IEC_61850_Client.xml",
       [](TForm& f) {
         TProColumnGrid* g = static_cast<TFIEC_61850_Access&>(f).ACG_DA;
         // Row 1 of the IEC 61850 variable grid fills several columns. Column 1 is the key for
         // both IEC cases.
         for (auto [c, text] :
              {std::pair{1, "0"}, {2, "INT8"}, {7, "192.168.0.1"}, {8, "102"}, {13, "0"}, {17, "None"}})
           g->SetCells(c, 1, text);
       },
       [](TForm& f) {
         TProColumnGrid* g = static_cast<TFIEC_61850_Access&>(f).ACG_DA;
         // The grid is grown first because it holds only as many rows as were added, and row 2
         // must exist before it is written.
         Grow_To_Four_Rows(g);
         g->SetCells(18, 2, "note");
       },
       [](TForm& f) -> TProStringGrid* { return static_cast<TFIEC_61850_Access&>(f).ACG_DA; }, 1,
       [](TForm& f) { static_cast<TFIEC_61850_Access&>(f).Btn_OK->Click(); }},
      {"IEC 61850 client datasets", [] { return static_cast<TForm*>(NewForm<TFIEC_61850_Access>(nullptr)); },
       "IEC_61850_Client.xml",
       [](TForm& f) { static_cast<TFIEC_61850_Access&>(f).ACG_DataSet->SetCells(1, 1, "0"); },
       [](TForm& f) {
         TProColumnGrid* g = static_cast<TFIEC_61850_Access&>(f).ACG_DataSet;
         Grow_To_Four_Rows(g);
         g->SetCells(8, 2, "note");
       },
       [](TForm& f) -> TProStringGrid* { return static_cast<TFIEC_61850_Access&>(f).ACG_DataSet; }, 1,
       [](TForm& f) { static_cast<TFIEC_61850_Access&>(f).Btn_OK->Click(); }},
  };
  for (const TOffBaseCase& t : cases) {
    SCOPED_TRACE(t.Name);
    TOwned<TForm> form(t.Make());
    TForm& f = *form;
    TProStringGrid* grid = t.Grid(f);
    // The header is read from row 0 of the key column before anything changes; the expected
    // refusal text is built from it.
    const std::string header = grid->Cells(t.Key_Column, 0);
    const std::string path = Dir.File(t.File);
    // The two OPC UA client cases share one file, and so do the two IEC cases. A file left by the
    // earlier case would fail the check that a refused OK writes nothing.
    std::remove(path.c_str()); // an earlier case of the same window saved it

    f.Show();
    t.Key_Row(f);
    t.Half_Row(f);
    {
      // Answers the error box with OK and records every message text shown while it is in scope.
      TMessageResponder refused({mrOk});
      // The modal result is cleared before OK, so the check after the block sees what this OK did
      // and not a value left from before.
      f.SetModalResult(mrNone);
      t.OK(f);
      EXPECT_EQ(refused.Texts(), R{"Error!! Row 2 has values but no " + header + ". Fill it or delete it"});
    }
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_FALSE(Dir.Exists(t.File));
    // After the refusal the cursor stands on row 2 in the key column, ready for the key to be
    // typed.
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), t.Key_Column);
    // Row 1 again in row 3 turns row 2 into a gap.
    for (int c = 1; c < grid->ColCount(); ++c)
      grid->SetCells(c, 3, grid->Cells(c, 1));
    {
      // With row 1 copied into row 3, the second OK must be refused with the gap message instead.
      TMessageResponder refused({mrOk});
      t.OK(f);
      EXPECT_EQ(refused.Texts(),
                R{"Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"});
    }
    // Hidden so that the next Show opens the window again and reads the file just written.
    f.Hide();

    // Text that cannot be parsed, written before Show so reading it fails when the window opens.
    const std::string damaged = "<Root><row";
    Dir.Write(t.File, damaged);
    {
      // The read error shown at Show is answered with OK; its text is not checked here.
      TMessageResponder told({mrOk});
      f.Show();
    }
    // Row 1 is filled again so the table passes the row checks and OK reaches the replace
    // question.
    t.Key_Row(f);
    const std::string question =
        "The file " + path +
        " could not be read when this window opened. Replace it with what the window shows?";
    {
      // No leaves the damaged file exactly as written and keeps the window open with mrNone.
      TMessageResponder asked({mrNo});
      f.SetModalResult(mrNone);
      t.OK(f);
      EXPECT_EQ(asked.Texts(), R{question});
    }
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_EQ(Dir.Read(t.File), damaged);
    {
      // The question is asked again on the second OK, because No was not remembered. Yes writes
      // the file and closes with mrOk.
      TMessageResponder asked({mrYes});
      t.OK(f);
      EXPECT_EQ(asked.Texts(), R{question});
    }
    EXPECT_EQ(f.ModalResult(), mrOk);
    EXPECT_NE(Dir.Read(t.File), damaged);
    f.Hide();
  }
}

// The other windows off the base that write a table file ask the same question at OK.
TEST_F(OffBaseTableWindows, ADamagedFileIsReplacedOnlyAfterAYes) {
  // These windows are checked only on the damaged-file path. OK returns the button that the test
  // clicks.
  struct TCase {
    const char* Name;
    std::function<TForm*()> Make;
    std::string File;
    std::function<TLbButton*(TForm&)> OK;
  };
  const TCase cases[] = {
      {"OPC UA client", [] { return static_cast<TForm*>(NewForm<TFOPC_UA_Client_Access>(nullptr)); },
       "OPC_UA_Client.xml", [](TForm& f) { return static_cast<TFOPC_UA_Client_Access&>(f).Btn_OK; }},
      {"IEC 61850 client", [] { return static_cast<TForm*>(NewForm<TFIEC_61850_Access>(nullptr)); },
       "IEC_61850_Client.xml", [](TForm& f) { return static_cast<TFIEC_61850_Access&>(f).Btn_OK; }},
  };
  for (const TCase& t : cases) {
    SCOPED_TRACE(t.Name);
    TOwned<TForm> form(t.Make());
    TForm& f = *form;
    const std::string damaged = "<Root><row";
    Dir.Write(t.File, damaged);
    {
      TMessageResponder told({mrOk});
      f.Show();
    }
    // The question names the full path that Dir.File gives for the file name.
    const std::string question =
        "The file " + Dir.File(t.File) +
        " could not be read when this window opened. Replace it with what the window shows?";
    {
      TMessageResponder asked({mrNo});
      f.SetModalResult(mrNone);
      // The modal result was cleared before the click, so the mrNone checked below comes from this
      // No.
      t.OK(f)->Click();
      EXPECT_EQ(asked.Texts(), R{question});
    }
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_EQ(Dir.Read(t.File), damaged);
    {
      TMessageResponder asked({mrYes});
      t.OK(f)->Click();
      EXPECT_EQ(asked.Texts(), R{question});
    }
    EXPECT_EQ(f.ModalResult(), mrOk);
    EXPECT_NE(Dir.Read(t.File), damaged);
    f.Hide();
  }
}

} // namespace
