// The OPC UA client table editor driven headless: servers added and modified through the settings
// dialog, variables scanned through a fake search library, typed into the grids and checked, the
// automatic positions, the row tools, and the file written on OK.
#include "OpcUaSearchFake.h"
#include "app/ComboPick.h"
#include "app/ProgramWindowFixture.h"
#include "energy_it/OpcUaClientFile.h"
#include "energy_it/OpcUaClientRules.h"
#include "energy_it/OpcUaClientTexts.h"
#include "energy_it/UOPC_UA_Add_Server.h"
#include "energy_it/UOPC_UA_Client_Access.h"
#include "energy_it/UOPC_UA_Scan_Server.h"
#include "platform/ui/Headless.h"
#include "support/FakeTimers.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

namespace {

void Type_At(TProColumnGrid& g, int col, int row, const std::string& text) {
  g.FocusCell(col, row);
  Headless::TypeText(g, text);
}

TOPC_UA_Variable Var(std::string name, std::string type, std::string position, std::string time = "100") {
  TOPC_UA_Variable v;
  v.Enable = true;
  v.DispalyName = std::move(name);
  v.SetVarType(type);
  v.Position = std::move(position);
  v.Time = std::move(time);
  v.OnChange = v.OnCMD = v.OnTimer = "N";
  return v;
}

// The check on OK by itself: Time from 1 and Position 0 .. 1499, each end of each list, the
// write Time only with On Timer and no rule for a disabled variable.
TEST(OpcUaClientCheck, TimeAndPositionOfEnabledVariables) {
  struct TCase {
    const char* Name;
    bool Write;
    std::function<void(TOPC_UA_Variable&)> Change;
    int Text; // 0: passes
  };
  auto time = [](const char* t) { return [t](TOPC_UA_Variable& v) { v.Time = t; }; };
  auto position = [](const char* p) { return [p](TOPC_UA_Variable& v) { v.Position = p; }; };
  auto timer = [](const char* t) {
    return [t](TOPC_UA_Variable& v) {
      v.OnTimer = "Y";
      v.Time = t;
    };
  };
  const TCase cases[] = {
      {"read time 1", false, time("1"), 0},
      {"read time 0", false, time("0"), Txt_OPC_UA_Read_Time_Low},
      {"read time empty", false, time(" "), Txt_OPC_UA_Read_Time_Empty},
      {"read position 0", false, position("0"), 0},
      {"read position 1499", false, position("1499"), 0},
      {"read position 1500", false, position("1500"), Txt_OPC_UA_Read_Position_Range},
      {"read position -1", false, position("-1"), Txt_OPC_UA_Read_Position_Range},
      {"a disabled read variable", false,
       [](TOPC_UA_Variable& v) {
         v.Enable = false;
         v.Time = "0";
       },
       0},
      {"write time 0 without On Timer", true, time("0"), 0},
      {"write time 1 on timer", true, timer("1"), 0},
      {"write time 0 on timer", true, timer("0"), Txt_OPC_UA_Write_Time_Low},
      {"write time empty on timer", true, timer(""), Txt_OPC_UA_Write_Time_Empty},
      {"write position 1499", true, position("1499"), 0},
      {"write position 1500", true, position("1500"), Txt_OPC_UA_Write_Position_Range},
      {"write position -1", true, position("-1"), Txt_OPC_UA_Write_Position_Range},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TOPC_UA_Server_List list;
    list.push_back(std::make_unique<TOPC_UA_Server>());
    TOPC_UA_Variable v = Var("v", "Int32", "10");
    c.Change(v);
    (c.Write ? list[0]->Var_List_W : list[0]->Var_List_R).push_back(v);
    const auto failure = Check_OPC_UA_Client(list);
    EXPECT_EQ(failure ? failure->Text : 0, c.Text);
    if (failure) {
      EXPECT_EQ(failure->Args.size() >= 2 ? failure->Args[1] : 0, 1) << "variable 1";
    }
  }
}

class OpcUaClientAccess : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    FOPC_UA_Add_Server = NewForm<TFOPC_UA_Add_Server>(nullptr);
    FOPC_UA_Scan_Server = NewForm<TFOPC_UA_Scan_Server>(nullptr);
    Form.reset(NewForm<TFOPC_UA_Client_Access>(nullptr));
  }
  void TearDown() override {
    Form.reset();
    TOwned<TFOPC_UA_Add_Server> add(FOPC_UA_Add_Server);
    TOwned<TFOPC_UA_Scan_Server> scan(FOPC_UA_Scan_Server);
    TProgramWindowTest::TearDown();
  }
  void Write_File(const TOPC_UA_Server_List& list) {
    std::string error;
    ASSERT_TRUE(Write_OPC_UA_Client_File(FileName_OPC_UA_Client, list, error)) << error;
  }
  static std::unique_ptr<TOPC_UA_Server> Server(std::string address) {
    auto s = std::make_unique<TOPC_UA_Server>();
    s->Enable = true;
    s->ServerAddress = std::move(address);
    s->Authorization = "Anonymous";
    s->SecurityType = s->SecurityPolicy = "None";
    return s;
  }
  TOPC_UA_Server_List Saved() {
    TOPC_UA_Server_List list;
    Read_OPC_UA_Client_File(FileName_OPC_UA_Client, list);
    return list;
  }
  // Runs the scan window for the selected server with what the fake lists.
  void Scan(std::function<void(TFOPC_UA_Scan_Server&)> ticks = {}) {
    Headless::OnNextModal([&](TForm&) {
      Timers.Advance(100);
      if (ticks) ticks(*FOPC_UA_Scan_Server);
      Headless::Click(*FOPC_UA_Scan_Server, "Btn_OK");
    });
    Form->Btn_Scan_Server->Click();
  }
  TFakeTimers Timers{5000};
  TFakeOpcUaSearch Search;
  TOwned<TFOPC_UA_Client_Access> Form;
};

TEST_F(OpcUaClientAccess, WithoutAFileOneEmptyServerRowAnd1024VariableRows) {
  Form->Show();
  EXPECT_EQ(Form->ClientWidth(), 1150);
  EXPECT_EQ(Form->ACG_OPC_UA_Server->RowCount(), 2);
  EXPECT_EQ(Form->ACG_OPC_UA_Server->Cells(2, 1), "");
  for (TProColumnGrid* g : {Form->ACG_OPC_UA_Var_R, Form->ACG_OPC_UA_Var_W}) {
    ASSERT_EQ(g->RowCount(), 1025);
    EXPECT_EQ(g->Cells(0, 1024), "1024");
    EXPECT_EQ(g->Cells(1, 1024), "Y");
    EXPECT_EQ(g->Cells(2, 1), "");
  }
  EXPECT_EQ(Form->ACG_OPC_UA_Var_W->Columns().Items(7)->Header(), "On Change");
  std::string hint;
  Form->GridHint(Form->ACG_OPC_UA_Var_W, 0, 7, hint);
  EXPECT_EQ(hint, "Write the Variable when its data change");
  EXPECT_EQ(Form->Btn_AutoPosition->Caption(), "Auto Pos");
  // The splitter between the servers and their variables gives the servers more room.
  EXPECT_EQ(Form->Splitter1->Top(), Form->P_Server->Top() + Form->P_Server->Height());
  // The button comes up where the mouse stopped on the screen (the splitter moved along).
  const TPoint to = Form->Splitter1->ClientToScreen({100, 42});
  Headless::MouseDown(*Form->Splitter1, TPoint{100, 2});
  Headless::MouseMove(*Form->Splitter1, TPoint{100, 42});
  Headless::MouseUp(*Form->Splitter1, Form->Splitter1->ScreenToClient(to));
  EXPECT_EQ(Form->P_Server->Height(), 260);
  // Row tools with no server do nothing.
  TMessageResponder none;
  Form->Btn_InsRow->Click();
  Form->Btn_PasteRow->Click();
  EXPECT_EQ(none.Count(), 0u);
}

TEST_F(OpcUaClientAccess, DoubleClicksAddAndModifyServers) {
  Form->Show();
  Headless::OnNextModal([](TForm& d) {
    auto& dialog = static_cast<TFOPC_UA_Add_Server&>(d);
    EXPECT_EQ(dialog.Caption(), "Add OPC UA Server");
    Headless::SetText(d, "E_Server_Add", "opc.tcp://a:4840");
    Headless::PickItem(d, "CB_Auth", "Username and Password");
    Headless::SetText(d, "E_User", "u");
    Headless::SetText(d, "E_Pass", "p");
    Headless::PickItem(d, "CB_Sec_Type", "Sign");
    Headless::PickItem(d, "CB_Sec_Policy", "Basic 256");
    Headless::Click(d, "Btn_OK");
  });
  Form->ACG_OPC_UA_ServerDblClickCell(Form->ACG_OPC_UA_Server, -1, -1);
  ASSERT_EQ(Form->OPC_UA_Server_List.size(), 1u);
  const TOPC_UA_Server& s = *Form->OPC_UA_Server_List[0];
  EXPECT_EQ(s.Authorization, "Username and Password");
  EXPECT_EQ(s.SecurityType, "Sign");
  EXPECT_EQ(s.SecurityPolicy, "Basic 256");
  EXPECT_EQ(Form->ACG_OPC_UA_Server->Cells(2, 1), "opc.tcp://a:4840");
  EXPECT_EQ(Form->ACG_OPC_UA_Server->Cells(1, 1), "Y");

  Form->ACG_OPC_UA_Server->SetRow(1);
  Headless::OnNextModal([](TForm& d) {
    EXPECT_EQ(d.Caption(), "Modify OPC UA Server");
    EXPECT_EQ(static_cast<TFOPC_UA_Add_Server&>(d).E_User->Text(), "u");
    Headless::SetText(d, "E_Mnemonic", "line 1");
    Headless::Click(d, "Btn_OK");
  });
  Form->ACG_OPC_UA_ServerDblClickCell(Form->ACG_OPC_UA_Server, 1, 3);
  ASSERT_EQ(Form->OPC_UA_Server_List.size(), 1u);
  EXPECT_EQ(Form->OPC_UA_Server_List[0]->Mnemonic, "line 1");
  EXPECT_EQ(Form->ACG_OPC_UA_Server->Cells(10, 1), "line 1");
}

TEST_F(OpcUaClientAccess, ScannedVariablesNeedTimeAndPositionAndASecondScanAsks) {
  TOPC_UA_Server_List list;
  list.push_back(Server("opc.tcp://plc"));
  Write_File(list);
  Search.Variables = {TFakeOpcUaSearch::Numeric("Level", 7, 1, 10), TFakeOpcUaSearch::String("", "Tag.B", 3)};
  Form->Show();
  Scan();
  EXPECT_EQ(Search.Address, "opc.tcp://plc");
  auto& read = Form->OPC_UA_Server_List[0]->Var_List_R;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].DispalyName, "Tag.B") << "a variable without a name takes its identifier";
  EXPECT_EQ(Form->OPC_UA_Server_List[0]->Var_List_W.size(), 1u);
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(2, 2), "Tag.B");
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(5, 1), "Double");

  {
    TMessageResponder answers{mrOk};
    Form->Btn_OK->Click();
    EXPECT_EQ(answers.Last().Text, "Error in Server Number 1 in Read Variable 1!! Time cannot be empty");
  }
  TProColumnGrid& r = *Form->ACG_OPC_UA_Var_R;
  Type_At(r, 7, 1, "500");
  Type_At(r, 8, 1, "1500");
  Type_At(r, 7, 2, "500");
  Type_At(r, 8, 2, "8");
  {
    TMessageResponder answers{mrOk};
    Form->Btn_OK->Click();
    EXPECT_EQ(answers.Last().Text,
              "Error in Server Number 1 in Read Variable 1!! Position must be between 0 and 1499");
  }
  Type_At(r, 8, 1, "1499");
  // The write variable has no time; it needs one only with On Timer.
  TProColumnGrid& w = *Form->ACG_OPC_UA_Var_W;
  Headless::PickItem(*Form, "PC_OPC_UA_Vars", 1);
  Type_At(w, 11, 1, "0");
  {
    TMessageResponder answers;
    Form->Btn_OK->Click();
    EXPECT_EQ(answers.Count(), 0u);
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const TOPC_UA_Server_List saved = Saved();
  ASSERT_EQ(saved[0]->Var_List_R.size(), 2u);
  EXPECT_EQ(saved[0]->Var_List_R[0].Position, "1499");
  EXPECT_EQ(saved[0]->Var_List_W[0].Position, "0") << "the open editor's text was saved";

  // A second scan asks: Cancel keeps, Yes appends, No replaces.
  for (auto [answer, count] : {std::pair{mrCancel, 2u}, std::pair{mrYes, 4u}, std::pair{mrNo, 2u}}) {
    TMessageResponder answers{answer, mrCancel};
    Scan();
    ASSERT_EQ(answers.Count(), 2u);
    EXPECT_EQ(answers.Texts()[0], "Do you want to append the new variables in Read?");
    EXPECT_EQ(answers.Texts()[1], "Do you want to append the new variables in Write?");
    EXPECT_EQ(Form->OPC_UA_Server_List[0]->Var_List_R.size(), count);
  }
}

// A scanned variable with neither a display name nor an identifier text still gets a name, so the
// rows after it are not cut off when the grid is stored.
TEST_F(OpcUaClientAccess, AScannedVariableWithoutNameOrIdentifierTextIsNamedAndKeepsTheRowsAfterIt) {
  TOPC_UA_Server_List list;
  list.push_back(Server("opc.tcp://plc"));
  Write_File(list);
  TFakeOpcUaVariable nameless = TFakeOpcUaSearch::String("", "", 1);
  nameless.Record.nameSpaceIndex = 4;
  Search.Variables = {nameless, TFakeOpcUaSearch::ByteString("", "", 1),
                      TFakeOpcUaSearch::Numeric("Level", 7, 1, 10)};
  Form->Show();
  Scan();
  const auto& read = Form->OPC_UA_Server_List[0]->Var_List_R;
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].DispalyName, "ns=4;s=");
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(2, 1), "ns=4;s=");
  EXPECT_EQ(read[1].DispalyName, "ns=2;b=");
  TProColumnGrid& r = *Form->ACG_OPC_UA_Var_R;
  for (int row = 1; row <= 3; ++row) {
    Type_At(r, 7, row, "500");
    Type_At(r, 8, row, std::to_string(row * 20));
  }
  {
    TMessageResponder answers;
    Form->Btn_OK->Click();
    EXPECT_EQ(answers.Count(), 0u) << (answers.Count() ? answers.Last().Text : "");
  }
  const TOPC_UA_Server_List saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]->Var_List_R.size(), 3u) << "the rows after a nameless one are kept";
}

TEST_F(OpcUaClientAccess, AutoPositionsStartAfterEveryEarlierServer) {
  TOPC_UA_Server_List list;
  list.push_back(Server("a"));
  list.back()->Var_List_R = {Var("x", "Double", "100")};
  list.back()->Var_List_W = {Var("y", "String", "10")};
  list.push_back(Server("b"));
  list.back()->Var_List_R = {Var("x", "Int8", "0")};
  list.push_back(Server("c"));
  list.back()->Var_List_R = {Var("p", "Double", "7"), Var("q", "String", "7"), Var("r", "Int16", "")};
  list.back()->Var_List_W = {Var("s", "Float", "")};
  Write_File(list);
  Form->Show();
  Form->ACG_OPC_UA_Server->SetRow(3);
  Form->ACG_OPC_UA_ServerClickCell(Form->ACG_OPC_UA_Server, 3, 1);
  {
    TMessageResponder answers{mrNo};
    Form->Btn_AutoPositionClick(nullptr);
    EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(8, 1), "7");
  }
  TMessageResponder answers{mrYes};
  Form->Btn_AutoPositionClick(nullptr);
  // Server 1 ends at 108 (read) and 30 (write), past server 2 just before.
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(8, 1), "108");
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(8, 2), "116");
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(8, 3), "136");
  EXPECT_EQ(Form->ACG_OPC_UA_Var_W->Cells(11, 1), "30");
  // The first server starts at 0.
  Form->ACG_OPC_UA_Server->SetRow(1);
  Form->ACG_OPC_UA_ServerClickCell(Form->ACG_OPC_UA_Server, 1, 1);
  answers.Answer(mrYes);
  Form->Btn_AutoPositionClick(nullptr);
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(8, 1), "0");
}

TEST_F(OpcUaClientAccess, CopyOnReadCannotBePastedOnWrite) {
  TOPC_UA_Server_List list;
  list.push_back(Server("a"));
  list.back()->Var_List_R = {Var("x", "Double", "100")};
  Write_File(list);
  Form->Show();
  Form->ACG_OPC_UA_Var_R->FocusCell(2, 1);
  Form->Btn_CopyRow->Click();
  Headless::PickItem(*Form, "PC_OPC_UA_Vars", 1);
  TMessageResponder answers{mrOk};
  Form->Btn_PasteRow->Click();
  EXPECT_EQ(answers.Last().Text, "Error!!! Copy a valid row before Paste it");
  EXPECT_TRUE(Form->OPC_UA_Server_List[0]->Var_List_W.empty());
  // On the read sheet the copy pastes into an empty row and reaches the list at once.
  Headless::PickItem(*Form, "PC_OPC_UA_Vars", 0);
  Form->ACG_OPC_UA_Var_R->FocusCell(2, 2);
  Form->Btn_PasteRow->Click();
  EXPECT_EQ(Form->OPC_UA_Server_List[0]->Var_List_R.size(), 2u);
}

TEST_F(OpcUaClientAccess, ListsLongerThanTheGridsAreKeptWhole) {
  TOPC_UA_Server_List list;
  list.push_back(Server("a"));
  for (int i = 0; i < 1500; ++i)
    list.back()->Var_List_R.push_back(Var("v" + std::to_string(i), "Int8", std::to_string(i % 1500)));
  Write_File(list);
  Form->Show();
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->RowCount(), 1501);
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(2, 1500), "v1499");
  TMessageResponder answers;
  Form->Btn_OK->Click();
  EXPECT_EQ(Saved()[0]->Var_List_R.size(), 1500u);
}

TEST_F(OpcUaClientAccess, AServerChangeKeepsTheEditOfTheServerShownBefore) {
  TOPC_UA_Server_List list;
  list.push_back(Server("a"));
  list.back()->Var_List_R = {Var("x", "Double", "100")};
  list.push_back(Server("b"));
  Write_File(list);
  Form->Show();
  Type_At(*Form->ACG_OPC_UA_Var_R, 9, 1, "typed");
  Form->ACG_OPC_UA_Server->SetRow(2);
  Form->ACG_OPC_UA_ServerClickCell(Form->ACG_OPC_UA_Server, 2, 1);
  EXPECT_EQ(Form->OPC_UA_Server_List[0]->Var_List_R[0].Mnemonic, "typed");
  EXPECT_TRUE(Form->OPC_UA_Server_List[1]->Var_List_R.empty());
  EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(2, 1), "");
}

// OK saves the item the keys picked in a combo left open: OK's own click takes no focus from it,
// so its edit has not ended yet.
TEST_F(OpcUaClientAccess, OKSavesTheItemOfAComboLeftOpen) {
  TOPC_UA_Server_List list;
  list.push_back(Server("a"));
  list.back()->Var_List_R = {Var("x", "Double", "100")};
  Write_File(list);
  Form->Show();
  Application->ProcessMessages();
  TGridCombo* combo = Pick_Next_Item_By_Keys(*Form->ACG_OPC_UA_Var_R, 5, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text(), "String");
  {
    TMessageResponder answers;
    Form->Btn_OK->Click();
    EXPECT_EQ(answers.Count(), 0u);
  }
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const TOPC_UA_Server_List saved = Saved();
  ASSERT_EQ(saved.size(), 1u);
  ASSERT_EQ(saved[0]->Var_List_R.size(), 1u);
  EXPECT_EQ(saved[0]->Var_List_R[0].VarType(), "String");
}

// Leaving a server whose grid holds a row past one without a name would drop that row (a server's
// list ends there): the switch is refused with the row's text, the server and its rows stay shown.
TEST_F(OpcUaClientAccess, AServerChangeKeepsRowsPastARowWithoutAName) {
  const struct {
    const char* Name;
    int Row; // the row the user types a mnemonic into; row 1 holds "x"
    std::string Message;
  } cases[] = {
      {"half-filled", 2, "Error!! Row 2 has values but no "},
      {"gap", 3, "Error!! Row 2 is empty, but rows below it hold values. Fill it or delete it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOPC_UA_Server_List list;
    list.push_back(Server("a"));
    list.back()->Var_List_R = {Var("x", "Double", "100")};
    list.push_back(Server("b"));
    Write_File(list);
    Form->Show();
    Type_At(*Form->ACG_OPC_UA_Var_R, 9, c.Row, "typed");
    TMessageResponder answers{mrOk};
    Form->ACG_OPC_UA_Server->SetRow(2);
    Form->ACG_OPC_UA_ServerClickCell(Form->ACG_OPC_UA_Server, 2, 1);
    ASSERT_EQ(answers.Count(), 1u);
    EXPECT_EQ(answers.Last().Text.rfind(c.Message, 0), 0u) << answers.Last().Text;
    EXPECT_EQ(Form->Selected_Server(), 0);
    EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(9, c.Row), "typed");
    EXPECT_EQ(Form->ACG_OPC_UA_Var_R->Cells(OPC_UA_Var_Key_Column, 1), "x");
    // Named, the row goes with its server and the other server shows.
    Type_At(*Form->ACG_OPC_UA_Var_R, OPC_UA_Var_Key_Column, 2, "y");
    if (c.Row == 3) Type_At(*Form->ACG_OPC_UA_Var_R, OPC_UA_Var_Key_Column, 3, "z");
    Form->ACG_OPC_UA_Server->SetRow(2);
    Form->ACG_OPC_UA_ServerClickCell(Form->ACG_OPC_UA_Server, 2, 1);
    EXPECT_EQ(answers.Count(), 1u);
    EXPECT_EQ(Form->Selected_Server(), 1);
    ASSERT_EQ(Form->OPC_UA_Server_List.size(), 2u);
    EXPECT_EQ(Form->OPC_UA_Server_List[0]->Var_List_R.size(), static_cast<std::size_t>(c.Row));
    Form->Close();
  }
}

// A variable refused at OK leads the user to its cell, whichever server and page were shown:
// its server shown, its page and cell current, and typing replaces the faulty value.
TEST_F(OpcUaClientAccess, ACheckLeadsToTheFailingCellOfItsServer) {
  const struct {
    const char* Name;
    bool Write;
    bool Position;
    int Column;
  } cases[] = {
      {"read time", false, false, 7},
      {"read position", false, true, 8},
      {"write time", true, false, 10},
      {"write position", true, true, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOPC_UA_Server_List list;
    list.push_back(Server("a"));
    list.push_back(Server("b"));
    TOPC_UA_Variable bad = Var("y", "Double", c.Position ? "1500" : "5", c.Position ? "100" : "0");
    bad.OnTimer = "Y";
    auto& vars = c.Write ? list.back()->Var_List_W : list.back()->Var_List_R;
    vars = {Var("x", "Double", "4"), bad};
    Write_File(list);
    Form->Show();
    Form->PC_OPC_UA_Vars->SetActivePage(c.Write ? Form->TS_OPC_UA_Var_Read : Form->TS_OPC_UA_Var_Write);
    {
      TMessageResponder answers{mrOk};
      Form->Btn_OK->Click();
      EXPECT_EQ(answers.Count(), 1u);
    }
    TProColumnGrid* grid = c.Write ? Form->ACG_OPC_UA_Var_W : Form->ACG_OPC_UA_Var_R;
    EXPECT_EQ(Form->Selected_Server(), 1);
    EXPECT_EQ(Form->PC_OPC_UA_Vars->ActivePage(),
              c.Write ? Form->TS_OPC_UA_Var_Write : Form->TS_OPC_UA_Var_Read);
    EXPECT_TRUE(grid->Focused());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->RealColIndex(grid->Col()), c.Column);
    Headless::TypeText(*grid, "10");
    EXPECT_EQ(grid->Cells(c.Column, 2), "10");
    {
      TMessageResponder answers;
      Form->Btn_OK->Click();
      EXPECT_EQ(answers.Count(), 0u);
    }
    const TOPC_UA_Server_List saved = Saved();
    ASSERT_EQ(saved.size(), 2u);
    const auto& kept = c.Write ? saved[1]->Var_List_W : saved[1]->Var_List_R;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(c.Position ? kept[1].Position : kept[1].Time, "10");
    Form->Close();
  }
}

// A variable's Type cell left in its editor when the window went by its frame, its list open or
// closed, the item moved by Down: shown again, the cell shows the file's type with no editor open,
// and OK writes the file as it was. Mended: the window read its tables again under the open edit,
// which OK then stored: the type looked at, not the file's.
TEST_F(OpcUaClientAccess, ClosedByItsFrameWithATypeEditOpenShowsAndSavesTheFile) {
  TOPC_UA_Server_List list;
  list.push_back(Server("a"));
  list.back()->Var_List_R = {Var("x", "Int32", "0")};
  Write_File(list);
  const std::string file = Dir.Read("OPC_UA_Client.xml");
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "list open" : "list closed");
    TProColumnGrid& g = *Form->ACG_OPC_UA_Var_R;
    Headless::OnNextModal([&](TForm& f) {
      EXPECT_TRUE(Down_In_Cell_Combo(f, g, 5, 1, open)) << "the edit is open";
      if (!open) {
        EXPECT_EQ(g.EditCombo()->Text(), "UInt32");
      }
      f.Close();
    });
    EXPECT_EQ(Form->ShowModal(), mrCancel);
    Headless::OnNextModal([&](TForm& f) {
      EXPECT_EQ(g.Cells(5, 1), "Int32");
      EXPECT_FALSE(g.EditCombo()->Visible()) << "no editor open";
      Headless::Click(f, "Btn_OK");
    });
    EXPECT_EQ(Form->ShowModal(), mrOk);
    EXPECT_EQ(Dir.Read("OPC_UA_Client.xml"), file);
  }
}

TEST_F(OpcUaClientAccess, UnreadableFileIsReportedAndLeftUntouchedUntilOk) {
  const std::string path = Dir.Write("OPC_UA_Client.xml", "<OPC_UA_Client><broken");
  TMessageResponder answers{mrOk};
  Form->Show();
  EXPECT_EQ(answers.Last().Text.rfind("Error!!! The file " + FileName_OPC_UA_Client + " cannot be read: ", 0),
            0u)
      << answers.Last().Text;
  EXPECT_TRUE(Form->OPC_UA_Server_List.empty());
  EXPECT_EQ(Dir.Read("OPC_UA_Client.xml"), "<OPC_UA_Client><broken");
}

} // namespace
