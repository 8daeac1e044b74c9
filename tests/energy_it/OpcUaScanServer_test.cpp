// The scan window with the search library stood in for by a fake (the scan on the program clock,
// the ticks and access texts per access level, the buttons) and by real shared libraries.
#include "OpcUaSearchFake.h"
#include "app/ProgramWindowFixture.h"
#include "energy_it/UOPC_UA_Scan_Server.h"
#include "platform/Files.h"
#include "platform/ui/Headless.h"
#include "support/FakeTimers.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

namespace {

class OpcUaScanServer : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFOPC_UA_Scan_Server>(nullptr));
  }
  void TearDown() override {
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Shows the window for a server and lets the program clock reach the scan.
  void Scan(std::string address = "opc.tcp://plc:4840") {
    Form->Server.server_address = std::move(address);
    Form->Show();
    Timers.Advance(99);
  }
  std::vector<std::string> Row(int r) const {
    std::vector<std::string> cells;
    for (int c = 0; c < 9; ++c)
      cells.push_back(Form->ACG_OPC_UA_Scan_Var->Cells(c, r));
    return cells;
  }
  TFakeTimers Timers{1000};
  TOwned<TFOPC_UA_Scan_Server> Form;
};

TEST_F(OpcUaScanServer, ScansAfterTheWindowShowsAndListsWhatItFound) {
  TFakeOpcUaSearch fake;
  fake.Variables = {TFakeOpcUaSearch::Numeric("Level", 7, 0),
                    TFakeOpcUaSearch::String("Name", "Tag.A", 1, 11), TFakeOpcUaSearch::Guid("Id", 4),
                    TFakeOpcUaSearch::ByteString("Blob", "AQID", 2)};
  Scan();
  EXPECT_TRUE(Form->LWaiting->Visible());
  EXPECT_EQ(Form->LWaiting->Caption(), "WAITING FOR SCAN...");
  EXPECT_EQ(fake.Loads, 0) << "not before 100 ms";
  Timers.Advance(1);
  EXPECT_EQ(fake.Loads, 1);
  EXPECT_FALSE(fake.Loaded);
  EXPECT_FALSE(Form->LWaiting->Visible());
  EXPECT_FALSE(Form->Timer_Scan->Enabled());
  ASSERT_EQ(Form->ACG_OPC_UA_Scan_Var->RowCount(), 5);
  EXPECT_EQ(Row(1),
            (std::vector<std::string>{"1", "Y", "Y", "Level", "Numeric", "7", "Int32", "2", "Read/Write"}));
  EXPECT_EQ(Row(2),
            (std::vector<std::string>{"2", "Y", "", "Name", "String", "Tag.A", "String", "2", "Read"}));
  EXPECT_EQ(Row(3),
            (std::vector<std::string>{"3", "", "", "Id", "Guid", "72962B91-FA75-4AE6-8D28-B404DC7DAF63",
                                      "Guid", "2", "Read/Write"}));
  EXPECT_EQ(Row(4), (std::vector<std::string>{"4", "", "Y", "Blob", "ByteString", "AQID", "ByteString", "2",
                                              "Write"}));
  EXPECT_EQ(Form->List_Var[1].stringname, "Tag.A") << "kept after the library was unloaded";
  EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->Columns().Items(8)->Header(), "Read/Write");

  // Select All R ticks the Read column only; Clear All W clears the Write column.
  ASSERT_TRUE(Headless::Click(*Form, "Btn_SelectAllRead"));
  ASSERT_TRUE(Headless::Click(*Form, "Btn_ClearAllWrite"));
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->Cells(1, r), "Y") << r;
    EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->Cells(2, r), "N") << r;
  }
  Form->Hide();

  // An empty address shows the last list again without loading the library.
  Form->Server.server_address.clear();
  Form->Show();
  Timers.Advance(500);
  EXPECT_EQ(fake.Loads, 1);
  EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->RowCount(), 5);
  EXPECT_EQ(Row(2)[2], "") << "the ticks as the scan gave them";
}

TEST_F(OpcUaScanServer, SelectAllWithNothingListedChangesNothing) {
  Form->Show();
  ASSERT_TRUE(Headless::Click(*Form, "Btn_SelectAllRead"));
  EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->RowCount(), 2);
  EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->Cells(1, 1), "");
}

// The search library as a real shared library in the program folder: its variables are listed;
// without it or one of its entry points the message says so, the list stays empty and the waiting
// label goes.
struct TLibraryCase {
  const char* Name;
  const char* Fixture; // copied into the program folder; nullptr: none
  std::string Message; // "" = listed
};

const TLibraryCase Library_Cases[] = {
    {"library", VELMARIC_OPCUA_SEARCH_FULL, ""},
    {"without an entry point", VELMARIC_OPCUA_SEARCH_PARTIAL,
     "Error!!! The OPC UA search library lacks its functions"},
    {"no library", nullptr, "Error!!! The OPC UA search library is not available"},
};

TEST_F(OpcUaScanServer, ScansThroughTheLibraryInTheProgramFolder) {
  for (const TLibraryCase& t : Library_Cases) {
    SCOPED_TRACE(t.Name);
    TTempDir program;
    if (t.Fixture) program.CopyIn(t.Fixture, "libOPC_UA_Search.so");
    SetProgramFolder(program.Path());
    TMessageResponder answers;
    if (!t.Message.empty()) answers.Answer(mrOk);
    Scan();
    Timers.Advance(1);
    SetProgramFolder("");
    EXPECT_FALSE(Form->LWaiting->Visible());
    if (t.Message.empty()) {
      EXPECT_EQ(answers.Count(), 0u);
      ASSERT_EQ(Form->ACG_OPC_UA_Scan_Var->RowCount(), 4);
      EXPECT_EQ(Row(1),
                (std::vector<std::string>{"1", "Y", "", "Level", "Numeric", "7", "Int32", "2", "Read"}));
      EXPECT_EQ(Row(2), (std::vector<std::string>{"2", "Y", "Y", "Name", "String", "Tag.A", "String", "2",
                                                  "Read/Write"}));
      EXPECT_EQ(Row(3)[3], "opc.tcp://plc:4840");
      EXPECT_EQ(Row(3)[8], "Write");
      ASSERT_EQ(Form->List_Var.size(), 3u);
      EXPECT_EQ(Form->List_Var[1].stringname, "Tag.A") << "kept after the library was unloaded";
    } else {
      ASSERT_EQ(answers.Count(), 1u);
      EXPECT_EQ(answers.Last().Text, t.Message);
      EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->RowCount(), 2);
      EXPECT_TRUE(Form->List_Var.empty());
    }
    Form->Hide();
  }
}

TEST_F(OpcUaScanServer, NothingFoundLeavesAnEmptyGrid) {
  TFakeOpcUaSearch fake;
  fake.Count = -3;
  Scan();
  Timers.Advance(1);
  EXPECT_EQ(Form->ACG_OPC_UA_Scan_Var->RowCount(), 2);
  EXPECT_FALSE(Form->LWaiting->Visible());
  EXPECT_TRUE(Form->List_Var.empty());
}

} // namespace
