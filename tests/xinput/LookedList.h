// A person looking through an open list and leaving it, shared by the rows of the form boxes, the
// grid's combo cells and the table windows: the keys that move the list's choice, the roads that
// close it (those that keep the choice and those that drop it), the count of the box's change
// events, and every field of a form or a table row as the person reads it, to compare.
#pragma once

#include "ProgramBothWays.h"

#include "app/TableEditor.h"
#include "grid/ProGrid.h"
#include "platform/Files.h"
#include "platform/ui/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// The keys that move an open list's choice; Letter types the letters given (one, or a few typed
// quickly, as type-ahead takes them).
enum class TLook { Letter, Home, End, PageUp, PageDown, Down, Up };
constexpr TLook Every_Look[] = {TLook::Letter,   TLook::Home, TLook::End, TLook::PageUp,
                                TLook::PageDown, TLook::Down, TLook::Up};
// Seven looks through a list, each moving its choice, that end on its first item where a page
// reaches the list's ends (all of a list of no more items than it shows at once).
constexpr TLook Seven_Looks[] = {TLook::Home, TLook::End,      TLook::Up,    TLook::Letter,
                                 TLook::Down, TLook::PageDown, TLook::PageUp};

inline std::string LookName(TLook look) {
  constexpr const char* names[] = {"Letter", "Home", "End", "PageUp", "PageDown", "Down", "Up"};
  return names[static_cast<int>(look)];
}

inline bool PressLook(TPerson& hands, TForm& form, TLook look, const std::string& letters) {
  switch (look) {
  case TLook::Letter:
    return hands.Type(form, letters);
  case TLook::Home:
    return hands.Key(form, VK_HOME);
  case TLook::End:
    return hands.Key(form, VK_END);
  case TLook::PageUp:
    return hands.Key(form, VK_PRIOR);
  case TLook::PageDown:
    return hands.Key(form, VK_NEXT);
  case TLook::Down:
    return hands.Key(form, VK_DOWN);
  case TLook::Up:
    return hands.Key(form, VK_UP);
  }
  return false;
}

// How a person leaves an open list: the first two drop its choice, the others keep it.
enum class TRoad { Esc, PressOutside, Enter, Tab, F4, AltUp, AltDown, ClickRow };
constexpr TRoad Dropping_Roads[] = {TRoad::Esc, TRoad::PressOutside};
constexpr TRoad Keeping_Roads[] = {TRoad::Enter, TRoad::Tab,     TRoad::F4,
                                   TRoad::AltUp, TRoad::AltDown, TRoad::ClickRow};

inline bool Keeps(TRoad road) {
  return road != TRoad::Esc && road != TRoad::PressOutside;
}

inline std::string RoadName(TRoad road) {
  constexpr const char* names[] = {"Esc", "PressOutside", "Enter",   "Tab",
                                   "F4",  "AltUp",        "AltDown", "ClickRow"};
  return names[static_cast<int>(road)];
}

// A window's list as the rows look through it: the letter that moves to an item, the look the
// keeping rows take and the item it reaches, the fields (or cells) that item sets, and those the
// item the seven looks end on sets.
template <class TWindow> struct TListSpec {
  TWindow Window;
  const char* Name;
  char Letter;
  TLook Keep_Look;
  int Keep_Item;
  std::vector<std::string> Kept;
  std::vector<std::string> Last;
};

// A row: the list opened (or a grid's editor with its list left closed), the looks, the road out
// and what a keeping road leaves.
template <class TWindow> struct TLookRow {
  const TListSpec<TWindow>* Spec;
  bool ListOpen;
  std::vector<TLook> Looks;
  TRoad Road;
  std::vector<std::string> Taken;
};

template <class TWindow> std::string LookRowName(TLookRow<TWindow> row) {
  const std::string looks = row.Looks.size() == 1 ? LookName(row.Looks.front()) : "SevenLooks";
  return std::string(row.Spec->Name) + (row.ListOpen ? "_" : "_Closed_") + looks + "_" + RoadName(row.Road);
}
template <class TWindow> void PrintTo(const TLookRow<TWindow>& row, std::ostream* os) {
  *os << LookRowName(row);
}

// Per list: each look with each dropping road, the keeping look with each keeping road, and the
// seven looks kept by Enter; with `closed` too, each look of the list left closed ended by Esc.
template <class TWindow>
std::vector<TLookRow<TWindow>> LookRows(std::span<const TListSpec<TWindow>> specs, bool closed) {
  std::vector<TLookRow<TWindow>> rows;
  for (const TListSpec<TWindow>& spec : specs) {
    for (TLook look : Every_Look)
      for (TRoad road : Dropping_Roads)
        rows.push_back({&spec, true, {look}, road, {}});
    for (TRoad road : Keeping_Roads)
      rows.push_back({&spec, true, {spec.Keep_Look}, road, spec.Kept});
    rows.push_back({&spec, true, {std::begin(Seven_Looks), std::end(Seven_Looks)}, TRoad::Enter, spec.Last});
    if (closed)
      for (TLook look : Every_Look)
        rows.push_back({&spec, false, {look}, TRoad::Esc, {}});
  }
  return rows;
}

// A click in the middle of a control.
inline void Press(TPerson& hands, TControl& control) {
  hands.Click(control, {control.Width() / 2, control.Height() / 2});
}

// A click in the middle of a cell (real column, row) of a grid.
inline void PressCell(TPerson& hands, TProStringGrid& grid, int column, int row) {
  const TRect cell = grid.CellRect(grid.RealToDisplCol(column), row);
  hands.Click(grid, {(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2});
}

// A window of the rows: its list (a box, or a grid's combo editor while it is open), somewhere
// beside the list where a press changes nothing (the window's title), and what the window kept
// before the rows began (the file its OK writes, the unit Select hands back).
class TListWindow {
public:
  virtual ~TListWindow() = default;
  virtual TForm& Form() = 0;
  virtual TComboBox* List() = 0;
  virtual TControl& Outside() = 0;
  // The window shown on its values, active, waiting for the person.
  void Open(TPerson& hands) {
    Form().Show();
    Shown();
    hands.Active(Form());
    Ready();
    Application->ProcessMessages();
  }
  // The list closed without a take and the window hidden, as a row leaves it.
  void Leave() {
    if (TComboBox* list = List(); list && list->DroppedDown()) list->SetDroppedDown(false);
    if (Form().Visible()) Form().Hide();
  }
  std::string Before;

protected:
  // What the person did before the rows begin, the window shown; and once it is active.
  virtual void Shown() {}
  virtual void Ready() {}
};

// The base of a table of looked-list rows: the row's window made by `Make` and opened for each row,
// its open list closed and the window hidden and freed after it. The rows that click an item of the shown
// list run through the server only (the driver has no list to point at).
template <class TWindow, class TWindowObject, std::unique_ptr<TWindowObject> (*Make)(TWindow)>
class TLookedRowsTest : public TProgramRowsTest<TLookRow<TWindow>> {
protected:
  void SetUp() override {
    TProgramRowsTest<TLookRow<TWindow>>::SetUp();
    if (this->IsSkipped()) return;
    if (this->Row().Road == TRoad::ClickRow && !this->Hands.ByServer())
      GTEST_SKIP() << "only the server's way reaches the shown list";
    Window = Make(this->Row().Spec->Window);
    ASSERT_NE(Window, nullptr);
    Window->Open(this->Hands);
  }
  void TearDown() override {
    if (Window) Window->Leave();
    Window.reset();
    TProgramRowsTest<TLookRow<TWindow>>::TearDown();
  }
  std::unique_ptr<TWindowObject> Window;
};

// The screen point in the middle of item `i` of the open list of `box`, whose first items show: a
// list of no more items than its drop-down count, or its first item (a style may show more items
// than the count).
inline TPoint ItemOnScreen(const TComboBox& box, int i) {
  const TRect list = box.DroppedBounds();
  const int rows = std::max(1, std::min(box.Items().Count(), box.DropDownCount()));
  const int row = (list.Bottom - list.Top) / rows;
  return {list.Left + 10, list.Top + i * row + row / 2};
}

// The key of a road that closes a list by a key, pressed in `form`.
inline void PressRoadKey(TPerson& hands, TForm& form, TRoad road) {
  switch (road) {
  case TRoad::Esc:
    EXPECT_TRUE(hands.Key(form, VK_ESCAPE));
    break;
  case TRoad::Enter:
    EXPECT_TRUE(hands.Key(form, VK_RETURN));
    break;
  case TRoad::Tab:
    EXPECT_TRUE(hands.Key(form, VK_TAB));
    break;
  case TRoad::F4:
    EXPECT_TRUE(hands.Key(form, VK_F4));
    break;
  case TRoad::AltUp:
    EXPECT_TRUE(hands.Key(form, VK_UP, ssAlt));
    break;
  case TRoad::AltDown:
    EXPECT_TRUE(hands.Key(form, VK_DOWN, ssAlt));
    break;
  case TRoad::PressOutside:
  case TRoad::ClickRow:
    ADD_FAILURE() << RoadName(road) << " is no key";
    break;
  }
}

// Leaves the open list of `box` by the road: its key, a press in the middle of `outside`, or a
// click on item `item` of the list (through the server only: the driver has no list to point at).
inline void TakeRoad(TPerson& hands, TForm& form, TComboBox& box, TRoad road, int item, TControl& outside) {
  if (road == TRoad::PressOutside) {
    Press(hands, outside);
  } else if (road == TRoad::ClickRow) {
    hands.PressOnScreen(box, ItemOnScreen(box, item));
    hands.ReleaseOnScreen(box, ItemOnScreen(box, item));
  } else {
    PressRoadKey(hands, form, road);
  }
  Application->ProcessMessages();
}

// Counts the change events a box fires (OnChange, and OnSelect where a window takes the choice
// there), or a grid's combo cells (OnComboChange); the window's own handlers run as before.
class TChangeCount {
public:
  explicit TChangeCount(TComboBox& box) {
    for (TNotifyEvent* event : {&box.OnChange, &box.OnSelect})
      if (*event)
        *event = [count = FCount, inner = *event](TObject* s) {
          ++*count;
          inner(s);
        };
  }
  explicit TChangeCount(TProStringGrid& grid) {
    grid.OnComboChange = [count = FCount, inner = grid.OnComboChange](TObject* s, int c, int r, int i,
                                                                      const std::string& t) {
      ++*count;
      if (inner) inner(s, c, r, i, t);
    };
  }
  int Count() const { return *FCount; }

private:
  std::shared_ptr<int> FCount = std::make_shared<int>(0);
};

// Every field of a form as a person reads it, one line per control ("name: what it shows"): each
// edit's text, list's item, check box's tick and label's caption, marked when greyed out or
// hidden. `except` is left out (a list whose box may show the item its open list reached).
std::vector<std::string> Fields(const TComponent& form, const TControl* except = nullptr);

// The cells of a table row from column 1 on, hidden columns too, one line per column ("column:
// text"), marked where the cell is read-only.
std::vector<std::string> RowCells(const TProStringGrid& grid, int row);
inline std::string Cell(int column, const std::string& text, bool readOnly = false) {
  return std::to_string(column) + ": " + text + (readOnly ? " (read-only)" : "");
}

// The whole content of a file a window writes ("" when there is none).
inline std::string Bytes(const std::string& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes) ? bytes : std::string();
}

// A table window's file as its own OK writes it with row 1 of grid `g` holding `cells` (real
// column: text): the window shown, the row filled, OK, the window hidden. The file's content.
inline std::string Save_Row(TTableEditorForm& form, int g, const std::map<int, std::string>& cells,
                            const std::string& file) {
  form.Show();
  for (const auto& [column, text] : cells)
    form.Grid(g)->SetCells(column, 1, text);
  form.Button(TTableButtonKind::OK)->Click();
  EXPECT_EQ(form.ModalResult(), mrOk) << "the row is saved";
  form.Hide();
  form.SetModalResult(mrNone);
  return Bytes(file);
}

// The lines of `now` that differ from those of the same name in `was` ("name: was -> now"), and
// those either has alone; none when they are alike.
std::vector<std::string> Changed(const std::vector<std::string>& now, const std::vector<std::string>& was);
inline const std::vector<std::string> Unchanged;

// Each line expected stands among the lines, in place of the line of the same name.
void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::string>& expected);
