// Table windows shown again under a person's hands: wherever the tables were left (a cell clicked,
// the rows turned far down by the wheel, the columns scrolled to the right), each table of a window
// shown again starts at its first row, in view at the top and current, in its first column the
// user can edit with the columns from the first on in view, and the key typed first goes there.
// The table editors and the windows of a plain string grid alike. By the test driver and through
// the X server.
#include "ScrollWheel.h"

#include "app/TableEditor.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "energy_it/UTLS_Server_Known_Cert.h"
#include "fieldbus/UDMXDefVal.h"
#include "fieldbus/USet_PDO_Access.h"
#include "gateway/ULoRa_Set_Access.h"
#include "grid/ProCGrid.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A window and its tables, the one that has the keys when the window opens first.
struct TTableWindow {
  TForm* Form = nullptr;
  std::vector<TProStringGrid*> Grids;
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

template <class T> TTableWindow String_Grid_Window() {
  auto* f = NewForm<T>(nullptr);
  return {f, {f->ASG}, [](int) {}};
}

// A table whose first column is hidden and whose second is read-only: it starts at the third.
constexpr TTableColumn Passed_Over_Columns[] = {
    {.Caption = "N", .Width = 40, .Reset = TResetValue::RowNumber},
    {.Caption = "Hidden", .Hidden_On_Show = true, .Attribute = "Hidden", .Missing = TMissingValue::Empty},
    {.Caption = "Fixed", .Read_Only = true, .Attribute = "Fixed", .Missing = TMissingValue::Empty},
    {.Caption = "Value", .Attribute = "Value", .Missing = TMissingValue::Empty},
    {.Caption = "Note", .Width = 120, .Attribute = "Note", .Missing = TMissingValue::Empty},
};
constexpr TTableGrid Passed_Over_Grids[] = {
    {.Name = "ACG_Passed_Over", .Columns = Passed_Over_Columns, .Rows = 60}};
constexpr TTableLayout Passed_Over_Layout{
    .Name = "Passed_Over.xml", .Root = "Passed_Over", .Version = "1.000", .Grids = Passed_Over_Grids};
constexpr TTableShape Passed_Over_Shape{
    .Name = "FPassed_Over", .Client_Width = 460, .Client_Height = 300, .Layout = &Passed_Over_Layout};

class TFPassed_Over : public TTableEditorForm {
public:
  explicit TFPassed_Over(TComponent* AOwner) : TTableEditorForm(AOwner, Passed_Over_Shape) {
    OnCreate = [this](TObject*) { Table_Create(); };
    OnShow = [this](TObject*) { Table_Show(); };
  }

protected:
  const std::string& Table_File() const override { return File; }

private:
  std::string File = Project_Path + "/" + std::string(Passed_Over_Layout.Name);
};

// What a cell holds as the user sees it: a check box's state as "Y" or "N", else its text.
std::string Held(TProStringGrid& grid, int col, int row) {
  bool checked = false;
  if (grid.GetCheckBoxState(col, row, checked)) return checked ? "Y" : "N";
  return grid.Cells(col, row);
}

// A window, the real column clicked into on the third row before the tables are scrolled, the
// first column the user can edit and what the first key stores there.
struct TShownAgainRow {
  const char* Name;
  TTableWindow (*Make)();
  int Clicked;
  int First;
  const char* Typed; // typed and ended with Enter; nullptr: a Space
  const char* Stored;
};

// Each window's first column takes the first key: the rule editor's and the string grids' Enable
// check boxes take a Space, the text columns a number ended with Enter. A window of tab pages and
// one of a single table go the shared table editors' way; the OPC UA server table is left on its
// Name column.
const TShownAgainRow Rows[] = {
    {"RuleEditor", Rule_Editor, 2, 1, nullptr, "N"},
    {"CanOpenPdoTwoTabPages", Table_Editor<TFSet_PDO_Access>, 2, 1, "7", "7"},
    {"DmxDefaultValuesOneTable", Table_Editor<TFDMXDefVal>, 2, 1, "7", "7"},
    {"FirstColumnHiddenSecondReadOnly", Table_Editor<TFPassed_Over>, 4, 3, "7", "7"},
    {"TlsKnownCertificates", String_Grid_Window<TFTLS_Server_Known_Cert>, 2, 1, nullptr, "N"},
    {"OpcUaServerTable", String_Grid_Window<TFOPC_UA_Server_Access>, osName, 1, nullptr, "N"},
};

std::string ShownAgainRowName(TShownAgainRow row) {
  return row.Name;
}
void PrintTo(const TShownAgainRow& row, std::ostream* os) {
  *os << row.Name;
}

// The row's window, made over a configuration, and shown as a person meets it.
class TShownAgainTest : public TProgramRowsTest<TShownAgainRow> {
protected:
  void SetUp() override {
    TProgramRowsTest<TShownAgainRow>::SetUp();
    if (IsSkipped()) return;
    Dir.Write("ParGen.xml", "<Par_Gen><LoRa_Payload_Size>60</LoRa_Payload_Size></Par_Gen>");
    W = Row().Make();
    Owned.reset(W.Form);
    ASSERT_FALSE(W.Grids.empty());
  }
  void TearDown() override {
    Owned.reset();
    TProgramRowsTest<TShownAgainRow>::TearDown();
  }
  void Show() {
    W.Form->Show();
    Hands.Active(*W.Form);
    Application->ProcessMessages();
  }

  TTableWindow W;
  TOwned<TForm> Owned;
};

using TablesShownAgain = TShownAgainTest;

TEST_P(TablesShownAgain, EachTableStartsAtItsFirstRowAndTheFirstKeyGoesThere) {
  const TTableWindow& w = W;
  Show();
  for (std::size_t g = 0; g < w.Grids.size(); ++g) {
    SCOPED_TRACE("table " + std::to_string(g));
    TProStringGrid* grid = w.Grids[g];
    w.Bring_To_Front(static_cast<int>(g));
    Application->ProcessMessages();
    const TRect cell = grid->CellRect(grid->RealToDisplCol(Row().Clicked), grid->FixedRows() + 2);
    const TPoint inCell{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
    Hands.Click(*grid, inCell);
    ASSERT_EQ(grid->RealCol(), Row().Clicked);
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
  Show();
  for (std::size_t g = 0; g < w.Grids.size(); ++g) {
    SCOPED_TRACE("table " + std::to_string(g));
    const TProStringGrid* grid = w.Grids[g];
    EXPECT_EQ(grid->TopRow(), grid->FixedRows()) << "the first row at the top";
    EXPECT_EQ(grid->Row(), grid->FixedRows()) << "the first row current";
    EXPECT_EQ(grid->DisplToRealCol(grid->Col()), Row().First) << "the first column the user can edit current";
    EXPECT_EQ(grid->LeftCol(), grid->FixedCols()) << "the first column in view";
  }
  TProStringGrid* first = w.Grids.front();
  if (Row().Typed) {
    EXPECT_TRUE(Hands.Type(*w.Form, Row().Typed));
    EXPECT_TRUE(Hands.Key(*w.Form, VK_RETURN));
  } else {
    EXPECT_TRUE(Hands.Key(*w.Form, VK_SPACE));
  }
  Application->ProcessMessages();
  EXPECT_EQ(Held(*first, Row().First, first->FixedRows()), Row().Stored)
      << "the first key goes into that cell";
  w.Form->Hide();
}

// A text typed into the first cell a person can edit and left in its open editor: shown again,
// that very cell is the current one, the editor is closed and the cell holds what the window read
// anew, not the text left typed. (A check box takes no typing: the windows whose first column
// holds them have no row here.)
using EditLeftOpenShownAgain = TShownAgainTest;

TEST_P(EditLeftOpenShownAgain, TheEditIsGoneAndTheCellHoldsWhatWasReadAnew) {
  const TTableWindow& w = W;
  Show();
  TProStringGrid* grid = w.Grids.front();
  const int row = grid->FixedRows();
  ASSERT_EQ(grid->DisplToRealCol(grid->Col()), Row().First);
  ASSERT_EQ(grid->Row(), row);
  const std::string read = Held(*grid, Row().First, row);
  EXPECT_TRUE(Hands.Type(*w.Form, "975"));
  Application->ProcessMessages();
  ASSERT_TRUE(grid->EditorMode()) << "typing opens the cell's editor";
  w.Form->Hide();
  Application->ProcessMessages();
  Show();
  EXPECT_FALSE(grid->EditorMode()) << "no editor open";
  EXPECT_EQ(grid->DisplToRealCol(grid->Col()), Row().First);
  EXPECT_EQ(grid->Row(), row);
  EXPECT_EQ(Held(*grid, Row().First, row), read) << "the value read anew";
  EXPECT_TRUE(Hands.Key(*w.Form, VK_RETURN));
  Application->ProcessMessages();
  EXPECT_EQ(Held(*grid, Row().First, row), read) << "Enter stores nothing typed before";
  w.Form->Hide();
}

INSTANTIATE_TEST_SUITE_P(BothWays, TablesShownAgain,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Rows)),
                         TRowAndWayNames<TShownAgainRow>{ShownAgainRowName});

std::vector<TShownAgainRow> Typed_Rows() {
  std::vector<TShownAgainRow> rows;
  std::copy_if(std::begin(Rows), std::end(Rows), std::back_inserter(rows),
               [](const TShownAgainRow& row) { return row.Typed != nullptr; });
  return rows;
}

INSTANTIATE_TEST_SUITE_P(BothWays, EditLeftOpenShownAgain,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Typed_Rows())),
                         TRowAndWayNames<TShownAgainRow>{ShownAgainRowName});

} // namespace
