// A change of a combo cell is a person taking another item, nothing else, in the OPC UA server
// and BACnet server tables, whose Type sets the row's Length, and in a grid of its own. A key or a
// wheel notch at an end of the list moves nothing and tells nothing: the row stays as it was and
// OK writes the file as before. An editor opened on an empty Type cell takes no item: left by
// Tab, Enter, an arrow or a click on another cell, the row stays empty. Alt+Up on a closed list
// opens it and Alt+Up closes it, changing nothing. Seven looks through the open list and any road
// that keeps its choice tell each event once. In the grid of its own: Esc after a change that set
// the last column, behind a hidden one, leaves that column as it was; a press beside a list opened
// for a pick that ends the edit only drops the list; the wheel over an open list changes nothing.
// By the test driver and through the X server.
#include "ComboCellWindows.h"
#include "LookedList.h"
#include "ProgramBothWays.h"

#include "grid/GridCombo.h"
#include "grid/ProCGrid.h"
#include "platform/ui/ExtCtrls.h"

#include <cstdint>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::unique_ptr<TCellWindow> Make_Table(TCellTable table, const std::string& type,
                                        const std::string& length) {
  if (table == TCellTable::OPC_UA_Server) return std::make_unique<TOpcUaServer>(type, length);
  return std::make_unique<TBACnetServer>(type, length);
}

std::string TableName(TCellTable table) {
  return table == TCellTable::OPC_UA_Server ? "OpcUaServer" : "BACnetServer";
}

// Every change a grid tells, in order, beside its window's own handlers: the text, the item taken,
// the item's object.
class TTells {
public:
  explicit TTells(TProStringGrid& grid) {
    grid.OnEditChange = [told = FTold, inner = grid.OnEditChange](TObject* s, int c, int r,
                                                                  const std::string& t) {
      told->push_back("edit " + t);
      if (inner) inner(s, c, r, t);
    };
    grid.OnComboChange = [told = FTold, inner = grid.OnComboChange](TObject* s, int c, int r, int i,
                                                                    const std::string& t) {
      told->push_back("combo " + std::to_string(i) + " " + t);
      if (inner) inner(s, c, r, i, t);
    };
    grid.OnComboObjectChange = [told = FTold, inner = grid.OnComboObjectChange](
                                   TObject* s, int c, int r, int i, const std::string& t, TObject* o) {
      told->push_back("object " + std::to_string(i) + " " + t);
      if (inner) inner(s, c, r, i, t, o);
    };
  }
  const std::vector<std::string>& Told() const { return *FTold; }
  // What one take of item `i`, showing `text`, tells.
  static std::vector<std::string> Take(int i, const std::string& text) {
    const std::string item = std::to_string(i) + " " + text;
    return {"edit " + text, "combo " + item, "object " + item};
  }

private:
  std::shared_ptr<std::vector<std::string>> FTold = std::make_shared<std::vector<std::string>>();
};

// A key, or notches of the wheel (Key 0; negative: towards the person).
struct TAct {
  std::uint16_t Key;
  int Notches;
};
constexpr TAct Towards{0, -1}, Away{0, 1};
constexpr TAct Press_Key(std::uint16_t key) {
  return {key, 0};
}

void Do(TPerson& hands, TForm& form, TGridCombo& combo, TAct act) {
  if (act.Notches)
    hands.Wheel(combo, {10, combo.Height() / 2}, act.Notches);
  else
    EXPECT_TRUE(hands.Key(form, act.Key));
  Application->ProcessMessages();
}

// The editor of the combo cell of `row`: a click on the cell, then F2; or a click on the cell to
// its right, Left, and a click on the cell, now the current one.
TGridCombo* Open_Cell(TPerson& hands, TCellWindow& w, int row, bool byF2 = true) {
  if (byF2) {
    PressCell(hands, w.Grid(), w.Column(), row);
    EXPECT_TRUE(hands.Key(w.Form(), VK_F2));
  } else {
    PressCell(hands, w.Grid(), w.Column() + 1, row);
    EXPECT_TRUE(hands.Key(w.Form(), VK_LEFT));
    PressCell(hands, w.Grid(), w.Column(), row);
  }
  TGridCombo* combo = w.Grid().EditCombo();
  return combo && combo->Visible() ? combo : nullptr;
}

// The rows of a table window: the window made with its row 1 and opened, hidden and freed after.
template <class TRow> class TTableRowsTest : public TProgramRowsTest<TRow> {
protected:
  void SetUp() override {
    TProgramRowsTest<TRow>::SetUp();
    if (this->IsSkipped()) return;
    Window = Make_Table(this->Row().Table, this->Row().Type, this->Row().Length);
    Window->Open(this->Hands);
  }
  void TearDown() override {
    if (Window) Window->Leave();
    Window.reset();
    TProgramRowsTest<TRow>::TearDown();
  }
  // OK writes the file as it was before the row began.
  void ExpectFileAsBefore() {
    Press(this->Hands, Window->OK());
    EXPECT_EQ(Window->Form().ModalResult(), mrOk);
    EXPECT_EQ(Bytes(Window->File()), Window->Before) << "OK writes the file as before";
  }
  std::unique_ptr<TCellWindow> Window;
};

// ---- no change at the end

struct TEndRow {
  const char* Name;
  TCellTable Table;
  const char* Type; // row 1's, at an end of the list
  const char* Length;
  TAct Act;
};
std::string EndRowName(TEndRow row) {
  return TableName(row.Table) + "_" + row.Name;
}
void PrintTo(const TEndRow& row, std::ostream* os) {
  *os << EndRowName(row);
}

// The OPC UA types run from Boolean (Length 1) to ByteString (a Length the person types), the
// BACnet write types from Analog Out (which sets 4, not the 2 typed) to Access Door (which must have
// 1): at each end every key that would move past it and the wheel's notch towards it.
constexpr TEndRow End_Rows[] = {
    {"Last_Down", TCellTable::OPC_UA_Server, "ByteString", "32", Press_Key(VK_DOWN)},
    {"Last_End", TCellTable::OPC_UA_Server, "ByteString", "32", Press_Key(VK_END)},
    {"Last_PageDown", TCellTable::OPC_UA_Server, "ByteString", "32", Press_Key(VK_NEXT)},
    {"Last_Towards", TCellTable::OPC_UA_Server, "ByteString", "32", Towards},
    {"First_Up", TCellTable::OPC_UA_Server, "Boolean", "", Press_Key(VK_UP)},
    {"First_Home", TCellTable::OPC_UA_Server, "Boolean", "", Press_Key(VK_HOME)},
    {"First_PageUp", TCellTable::OPC_UA_Server, "Boolean", "", Press_Key(VK_PRIOR)},
    {"First_Away", TCellTable::OPC_UA_Server, "Boolean", "", Away},
    {"First_Up", TCellTable::BACnet_Server, "Analog Out", "2", Press_Key(VK_UP)},
    {"First_Home", TCellTable::BACnet_Server, "Analog Out", "2", Press_Key(VK_HOME)},
    {"First_PageUp", TCellTable::BACnet_Server, "Analog Out", "2", Press_Key(VK_PRIOR)},
    {"First_Away", TCellTable::BACnet_Server, "Analog Out", "2", Away},
    {"Last_Down", TCellTable::BACnet_Server, "Access Door", "1", Press_Key(VK_DOWN)},
    {"Last_End", TCellTable::BACnet_Server, "Access Door", "1", Press_Key(VK_END)},
    {"Last_PageDown", TCellTable::BACnet_Server, "Access Door", "1", Press_Key(VK_NEXT)},
    {"Last_Towards", TCellTable::BACnet_Server, "Access Door", "1", Towards},
};

using ComboCellEnd = TTableRowsTest<TEndRow>;

TEST_P(ComboCellEnd, MovesNothingAndTellsNothing) {
  TCellWindow& w = *Window;
  TProStringGrid& grid = w.Grid();
  const std::vector<std::string> before = RowCells(grid, 1);
  TGridCombo* combo = Open_Cell(Hands, w, 1);
  ASSERT_NE(combo, nullptr) << "F2 opens the cell's editor";
  ASSERT_EQ(combo->Text(), Row().Type);
  const TTells tells(grid);
  Do(Hands, w.Form(), *combo, Row().Act);
  EXPECT_EQ(combo->Text(), Row().Type);
  EXPECT_EQ(Changed(RowCells(grid, 1), before), Unchanged);
  EXPECT_TRUE(tells.Told().empty());
  EXPECT_TRUE(Hands.Key(w.Form(), VK_RETURN));
  Application->ProcessMessages();
  EXPECT_FALSE(combo->Visible()) << "Enter ends the edit";
  EXPECT_EQ(Changed(RowCells(grid, 1), before), Unchanged);
  EXPECT_TRUE(tells.Told().empty()) << "Enter tells nothing either";
  ExpectFileAsBefore();
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboCellEnd,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(End_Rows)),
                         TRowAndWayNames<TEndRow>{EndRowName});

// ---- opening is not choosing

enum class TLeave { Tab, Enter, Left, Right, ClickCell };

struct TOpenRow {
  TCellTable Table;
  bool ByF2; // else a second click
  TLeave Leave;
  const char* Type = "Float";
  const char* Length = "";
};
std::string OpenRowName(TOpenRow row) {
  constexpr const char* leaves[] = {"Tab", "Enter", "Left", "Right", "ClickCell"};
  return TableName(row.Table) + (row.ByF2 ? "_F2_" : "_Click_") + leaves[static_cast<int>(row.Leave)];
}
void PrintTo(const TOpenRow& row, std::ostream* os) {
  *os << OpenRowName(row);
}

// Row 2, empty, entered by F2 and left each way; entered by a click and left by Tab.
std::vector<TOpenRow> Open_Rows() {
  std::vector<TOpenRow> rows;
  for (TCellTable table : {TCellTable::OPC_UA_Server, TCellTable::BACnet_Server}) {
    const bool opc = table == TCellTable::OPC_UA_Server;
    for (TLeave leave : {TLeave::Tab, TLeave::Enter, TLeave::Left, TLeave::Right, TLeave::ClickCell})
      rows.push_back({table, true, leave, opc ? "Float" : "Analog Value", opc ? "" : "2"});
    rows.push_back({table, false, TLeave::Tab, opc ? "Float" : "Analog Value", opc ? "" : "2"});
  }
  return rows;
}

using ComboCellOpening = TTableRowsTest<TOpenRow>;

TEST_P(ComboCellOpening, AnEmptyTypeCellStaysEmpty) {
  TCellWindow& w = *Window;
  TProStringGrid& grid = w.Grid();
  const std::vector<std::string> before = RowCells(grid, 2);
  const TTells tells(grid);
  TGridCombo* combo = Open_Cell(Hands, w, 2, Row().ByF2);
  ASSERT_NE(combo, nullptr) << "the cell's editor opens";
  EXPECT_EQ(combo->Text(), "") << "opening takes no item";
  EXPECT_TRUE(tells.Told().empty());
  switch (Row().Leave) {
  case TLeave::Tab:
    EXPECT_TRUE(Hands.Key(w.Form(), VK_TAB));
    break;
  case TLeave::Enter:
    EXPECT_TRUE(Hands.Key(w.Form(), VK_RETURN));
    break;
  case TLeave::Left:
    EXPECT_TRUE(Hands.Key(w.Form(), VK_LEFT));
    break;
  case TLeave::Right:
    EXPECT_TRUE(Hands.Key(w.Form(), VK_RIGHT));
    break;
  case TLeave::ClickCell:
    PressCell(Hands, grid, w.Column(), 3);
    break;
  }
  Application->ProcessMessages();
  EXPECT_FALSE(combo->Visible() && grid.Row() == 2) << "the edit of row 2 has ended";
  EXPECT_EQ(Changed(RowCells(grid, 2), before), Unchanged) << "the row stays empty";
  EXPECT_TRUE(tells.Told().empty());
  ExpectFileAsBefore();
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboCellOpening,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Open_Rows())),
                         TRowAndWayNames<TOpenRow>{OpenRowName});

// ---- Alt+Up on a closed list

struct TAltRow {
  TCellTable Table;
  const char* Type;
  const char* Length;
};
std::string AltRowName(TAltRow row) {
  return TableName(row.Table);
}
void PrintTo(const TAltRow& row, std::ostream* os) {
  *os << AltRowName(row);
}

constexpr TAltRow Alt_Rows[] = {{TCellTable::OPC_UA_Server, "UInt32", ""},
                                {TCellTable::BACnet_Server, "Analog Value", "2"}};

using ComboCellAltUp = TTableRowsTest<TAltRow>;

TEST_P(ComboCellAltUp, OpensAndClosesTheListChangingNothing) {
  TCellWindow& w = *Window;
  TProStringGrid& grid = w.Grid();
  const std::vector<std::string> before = RowCells(grid, 1);
  TGridCombo* combo = Open_Cell(Hands, w, 1);
  ASSERT_NE(combo, nullptr) << "F2 opens the cell's editor";
  const TTells tells(grid);
  EXPECT_TRUE(Hands.Key(w.Form(), VK_UP, ssAlt));
  Application->ProcessMessages();
  EXPECT_TRUE(combo->DroppedDown()) << "Alt+Up opens the list";
  EXPECT_EQ(combo->Text(), Row().Type);
  EXPECT_EQ(Changed(RowCells(grid, 1), before), Unchanged);
  EXPECT_TRUE(Hands.Key(w.Form(), VK_UP, ssAlt));
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown()) << "Alt+Up closes it";
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(combo->Text(), Row().Type);
  EXPECT_TRUE(tells.Told().empty());
  EXPECT_TRUE(Hands.Key(w.Form(), VK_ESCAPE));
  Application->ProcessMessages();
  EXPECT_EQ(Changed(RowCells(grid, 1), before), Unchanged);
  ExpectFileAsBefore();
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboCellAltUp,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Alt_Rows)),
                         TRowAndWayNames<TAltRow>{AltRowName});

// ---- each take tells each event once

struct TTakeRow {
  TCellTable Table;
  TRoad Road;
  const char* Type;
  const char* Length;
};
std::string TakeRowName(TTakeRow row) {
  return TableName(row.Table) + "_SevenLooks_" + RoadName(row.Road);
}
void PrintTo(const TTakeRow& row, std::ostream* os) {
  *os << TakeRowName(row);
}

// Row 1 on Float and on Analog Value; the seven looks end on Int32 (item 5, Length 4 read-only) and
// Binary Out (item 2, Length 1). The click on a row follows Home, which shows the list's top, and
// takes the first item, the one whose place shows whatever the style shows: Boolean (Length 1
// read-only) and Analog Out (Length 4).
std::vector<TTakeRow> Take_Rows() {
  std::vector<TTakeRow> rows;
  for (TRoad road : Keeping_Roads) {
    rows.push_back({TCellTable::OPC_UA_Server, road, "Float", ""});
    rows.push_back({TCellTable::BACnet_Server, road, "Analog Value", "2"});
  }
  return rows;
}

using ComboCellTake = TTableRowsTest<TTakeRow>;

TEST_P(ComboCellTake, SevenLooksAndAKeepTellEachEventOnce) {
  if (Row().Road == TRoad::ClickRow && !Hands.ByServer())
    GTEST_SKIP() << "only the server's way reaches the shown list";
  TCellWindow& w = *Window;
  TProStringGrid& grid = w.Grid();
  const bool opc = Row().Table == TCellTable::OPC_UA_Server;
  TGridCombo* combo = Open_Cell(Hands, w, 1);
  ASSERT_NE(combo, nullptr) << "F2 opens the cell's editor";
  const TTells tells(grid);
  EXPECT_TRUE(Hands.Key(w.Form(), VK_F4));
  ASSERT_TRUE(combo->DroppedDown()) << "the list did not open";
  for (TLook look : Seven_Looks)
    EXPECT_TRUE(PressLook(Hands, w.Form(), look, opc ? "d" : "l"));
  const bool click = Row().Road == TRoad::ClickRow;
  if (click) {
    EXPECT_TRUE(PressLook(Hands, w.Form(), TLook::Home, ""));
  }
  EXPECT_TRUE(tells.Told().empty()) << "looking tells nothing";
  const int taken = click ? 0 : opc ? 5 : 2;
  TakeRoad(Hands, w.Form(), *combo, Row().Road, taken, w.Outside());
  EXPECT_FALSE(combo->DroppedDown());
  if (combo->Visible()) {
    EXPECT_TRUE(Hands.Key(w.Form(), VK_RETURN)) << "the edit ends on the item";
    Application->ProcessMessages();
  }
  const std::string item = opc ? (click ? "Boolean" : "Int32") : (click ? "Analog Out" : "Binary Out");
  EXPECT_EQ(tells.Told(), TTells::Take(taken, item)) << "each event told once";
  if (opc)
    ExpectLines(RowCells(grid, 1), {Cell(osType, item), Cell(osLength, click ? "1" : "4", true)});
  else
    ExpectLines(RowCells(grid, 1),
                {Cell(BACnetServer::Data_Type, item), Cell(BACnetServer::Length, click ? "4" : "1")});
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboCellTake,
                         ::testing::Combine(::testing::Values(TWay::Driver, TWay::Server),
                                            ::testing::ValuesIn(Take_Rows())),
                         TRowAndWayNames<TTakeRow>{TakeRowName});

// ---- a grid of its own

constexpr const char* Greek[] = {"alpha", "beta", "gamma", "delta"};

// A grid whose column 1 picks from alpha, beta, gamma and delta and column 2 suggests them, its
// column 4 the last; a panel beside it where a press changes nothing.
class ComboCellGrid : public TBothWaysTest {
protected:
  void SetUp() override {
    TBothWaysTest::SetUp();
    if (IsSkipped()) return;
    Form.reset(new TForm(nullptr));
    Form->SetBounds(60, 60, 520, 360);
    Grid = new TProColumnGrid(Form.get());
    Grid->SetParent(Form.get());
    Grid->SetBounds(10, 10, 490, 200);
    Grid->SetColCount(5);
    Grid->SetRowCount(4);
    Grid->SetOptions(Grid->Options() | goEditing);
    for (int c : {1, 2}) {
      TGridColumnItem& item = *Grid->Columns().Items(c);
      item.SetEditor(c == 1 ? edComboList : edComboEdit);
      for (const char* s : Greek)
        item.ComboItems().Add(s);
    }
    Bare = new TPanel(Form.get());
    Bare->SetParent(Form.get());
    Bare->SetBounds(10, 230, 490, 100);
  }
  void TearDown() override {
    if (Grid && Grid->EditCombo()->DroppedDown()) Grid->EditCombo()->SetDroppedDown(false);
    Form.reset();
    TBothWaysTest::TearDown();
  }
  // Cell (col, 1) holding `text`, its editor opened by F2, every change told counted from then on.
  TGridCombo* Open(int col, const std::string& text) {
    Form->Show();
    Hands.Active(*Form);
    Grid->SetCells(col, 1, text);
    PressCell(Hands, *Grid, col, 1);
    EXPECT_TRUE(Hands.Key(*Form, VK_F2));
    Tells = std::make_unique<TTells>(*Grid);
    TGridCombo* combo = Grid->EditCombo();
    return combo && combo->Visible() && combo->Focused() ? combo : nullptr;
  }
  bool Key(std::uint16_t key, TShiftState shift = 0) {
    const bool arrived = Hands.Key(*Form, key, shift);
    Application->ProcessMessages();
    return arrived;
  }
  TOwned<TForm> Form;
  TProColumnGrid* Grid = nullptr;
  TPanel* Bare = nullptr;
  std::unique_ptr<TTells> Tells;
};

// Alt+Up opens and closes the list of a pick and of an editable combo, and the edit goes on.
TEST_P(ComboCellGrid, AltUpOpensAndClosesAClosedListChangingNothing) {
  for (int col : {1, 2}) {
    SCOPED_TRACE(col == 1 ? "list" : "editable");
    TGridCombo* combo = Open(col, "beta");
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(Key(VK_UP, ssAlt));
    EXPECT_TRUE(combo->DroppedDown()) << "Alt+Up opens the list";
    EXPECT_TRUE(combo->Visible());
    EXPECT_EQ(combo->Text(), "beta");
    EXPECT_TRUE(Key(VK_UP, ssAlt));
    EXPECT_FALSE(combo->DroppedDown()) << "Alt+Up closes it";
    EXPECT_TRUE(combo->Visible()) << "the edit goes on";
    EXPECT_EQ(combo->Text(), "beta");
    EXPECT_TRUE(Tells->Told().empty());
    EXPECT_TRUE(Key(VK_ESCAPE));
    EXPECT_EQ(Grid->Cells(col, 1), "beta");
  }
}

// An item's name typed over an editable combo's text, then Enter or Esc: each change of the text
// is told once and the end of the edit tells nothing more.
TEST_P(ComboCellGrid, ATypedItemNameIsToldOnceAsText) {
  for (const bool enter : {true, false}) {
    SCOPED_TRACE(enter ? "Enter" : "Esc");
    TGridCombo* combo = Open(2, "beta");
    ASSERT_NE(combo, nullptr);
    combo->SetSelStart(0);
    combo->SetSelLength(4);
    EXPECT_TRUE(Hands.Type(*Form, "gamma"));
    EXPECT_TRUE(Key(enter ? VK_RETURN : VK_ESCAPE));
    EXPECT_FALSE(combo->Visible()) << "the edit has ended";
    EXPECT_EQ(Grid->Cells(2, 1), enter ? "gamma" : "beta");
    EXPECT_EQ(Tells->Told(),
              (std::vector<std::string>{"edit g", "edit ga", "edit gam", "edit gamm", "edit gamma"}));
  }
}

// Column 3 hidden, the combo's change sets column 4: PageDown takes "beta", which the change
// writes there; Esc leaves the whole row as it was.
TEST_P(ComboCellGrid, EscLeavesTheLastColumnBehindAHiddenOneAsItWas) {
  Grid->HideColumn(3);
  Grid->OnComboChange = [this](TObject*, int, int row, int, const std::string& s) {
    Grid->SetCells(4, row, s);
  };
  Grid->SetCells(3, 1, "hidden");
  Grid->SetCells(4, 1, "held");
  Grid->SetCells(1, 1, "alpha");
  const std::vector<std::string> before = RowCells(*Grid, 1);
  TGridCombo* combo = Open(1, "alpha");
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(Key(VK_NEXT));
  EXPECT_EQ(combo->Text(), "beta");
  EXPECT_EQ(Grid->Cells(4, 1), "beta") << "the change set the last column";
  EXPECT_TRUE(Key(VK_ESCAPE));
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Changed(RowCells(*Grid, 1), before), Unchanged);
}

// With a pick ending the edit, F4, Down and a press beside the list: the list closes and the edit
// goes on, on the item it had.
TEST_P(ComboCellGrid, APressBesideADirectComboListOnlyDropsIt) {
  Grid->MouseActions().SetDirectComboClose(true);
  TGridCombo* combo = Open(1, "beta");
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(Key(VK_F4));
  ASSERT_TRUE(combo->DroppedDown());
  EXPECT_TRUE(Key(VK_DOWN));
  Press(Hands, *Bare);
  Application->ProcessMessages();
  EXPECT_FALSE(combo->DroppedDown());
  EXPECT_TRUE(combo->Visible()) << "the edit goes on";
  EXPECT_EQ(combo->Text(), "beta");
  EXPECT_EQ(Grid->Cells(1, 1), "beta");
  EXPECT_TRUE(Tells->Told().empty());
}

// The wheel over a combo whose list is open: nothing changes, nothing is told; Esc leaves the cell.
TEST_P(ComboCellGrid, TheWheelOverAnOpenListChangesNothing) {
  TGridCombo* combo = Open(1, "beta");
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(Key(VK_F4));
  ASSERT_TRUE(combo->DroppedDown());
  Hands.Wheel(*combo, {10, combo->Height() / 2}, -2);
  Application->ProcessMessages();
  EXPECT_EQ(combo->Text(), "beta");
  EXPECT_TRUE(Tells->Told().empty());
  EXPECT_TRUE(Key(VK_ESCAPE));
  EXPECT_FALSE(combo->Visible());
  EXPECT_EQ(Grid->Cells(1, 1), "beta");
  EXPECT_TRUE(Tells->Told().empty());
}

INSTANTIATE_TEST_SUITE_P(BothWays, ComboCellGrid, ::testing::Values(TWay::Driver, TWay::Server), TWayNames());

} // namespace
