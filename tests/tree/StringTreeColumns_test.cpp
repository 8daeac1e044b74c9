// A string tree with a shown header and two or three columns: which cells may be edited in place
// (no hidden one), where the edit box stands, what it writes back and how it follows the header and
// the columns; and the texts' widths after the main column moves to another column.
#include "support/ControlPicture.h"
#include "support/FakeTimers.h"
#include "support/UiTestFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "tree/StringEditLink.h"
#include "tree/VTColumns.h"
#include "tree/VTHeader.h"
#include "tree/VTHeaderPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class TStart { F2, ClickOnFocusedCell, DoubleClick, EditNode };
enum class TAsk { Allows, Refuses, Absent };

const char* Name(TStart s) {
  switch (s) {
  case TStart::F2:
    return "F2";
  case TStart::ClickOnFocusedCell:
    return "click on the focused cell";
  case TStart::DoubleClick:
    return "double click";
  case TStart::EditNode:
    return "EditNode";
  }
  return "";
}

const char* Name(TAsk a) {
  return a == TAsk::Allows ? "OnEditing allows" : a == TAsk::Refuses ? "OnEditing refuses" : "no OnEditing";
}

// A string tree on a shown form, wide enough for both columns: header shown, two columns (180
// pixels by default), three nodes
// whose cells read "r<row> c<column>" unless Texts holds another (OnNewText writes there).
struct TColumnTree {
  // `columnTexts`, when given, is the text of every node in each column.
  explicit TColumnTree(int columnWidth = 180, TColumnIndex mainColumn = 0,
                       std::vector<std::string> columnTexts = {})
      : ColumnTexts(std::move(columnTexts)) {
    Form = new TForm(nullptr);
    Form->SetClientWidth(420);
    Form->SetClientHeight(200);
    Tree = new TNodeStringTree(Form);
    Tree->SetParent(Form);
    Tree->SetBounds(0, 0, 400, 150);
    Tree->SetNodeDataSize(0);
    Header().SetOptions(Header().Options() + TVTHeaderOptions{hoVisible});
    for (int i = 0; i < 2; ++i) {
      TNodeTreeColumn* c = Header().Columns().Add();
      c->SetWidth(columnWidth);
      c->SetText("C" + std::to_string(i));
    }
    Header().SetMainColumn(mainColumn);
    auto misc = Tree->TreeOptions().MiscOptions();
    misc.Include(toEditable);
    Tree->TreeOptions().SetMiscOptions(misc);
    auto selection = Tree->TreeOptions().SelectionOptions();
    selection.Include(toExtendedFocus);
    Tree->TreeOptions().SetSelectionOptions(selection);
    Tree->OnGetText = [this](TBaseNodeTree*, PVNode n, TColumnIndex c, TVSTTextType t, std::string& s) {
      if (t != ttNormal) return;
      const auto it = Texts.find({n, c});
      if (it != Texts.end())
        s = it->second;
      else if (c >= 0 && c < static_cast<int>(ColumnTexts.size()))
        s = ColumnTexts[static_cast<std::size_t>(c)];
      else
        s = "r" + std::to_string(n->Index) + " c" + std::to_string(c);
    };
    Tree->OnNewText = [this](TBaseNodeTree*, PVNode n, TColumnIndex c, const std::string& s) {
      Texts[{n, c}] = s;
      NewTextColumns.push_back(c);
    };
    Tree->SetRootNodeCount(3);
    Form->Show();
    Application->ProcessMessages();
    Tree->SetFocus();
  }
  ~TColumnTree() {
    Form->Free();
    Application->ProcessMessages();
  }
  TColumnTree(const TColumnTree&) = delete;
  TColumnTree& operator=(const TColumnTree&) = delete;

  TVTHeader& Header() { return Tree->Header(); }
  PVNode Node(int i) {
    PVNode n = Tree->GetFirst();
    while (n && i-- > 0)
      n = Tree->GetNextSibling(n);
    return n;
  }
  void Use(TVTMiscOption o, bool on = true) {
    auto s = Tree->TreeOptions().MiscOptions();
    on ? s.Include(o) : s.Exclude(o);
    Tree->TreeOptions().SetMiscOptions(s);
  }
  // The tree's window point of a client point (a shown header lies above the client area).
  TPoint Window(TPoint client) { return {client.X, client.Y + Tree->HeaderHeightShown()}; }
  // A point on the cell's text.
  TPoint OnText(PVNode node, TColumnIndex column) {
    const TRect r = Tree->GetDisplayRect(node, column, true);
    return Window({r.Left + 3, (r.Top + r.Bottom) / 2});
  }
  // The edit box's bounds in client coordinates; empty when no box shows.
  TRect BoxBounds() {
    auto link = std::dynamic_pointer_cast<TStringEditLink>(Tree->EditLink());
    if (!link || !link->Edit() || !link->Edit()->Visible()) return {};
    TRect r = link->Edit()->BoundsRect();
    OffsetRect(r, 0, -Tree->HeaderHeightShown());
    return r;
  }
  TVTEdit* Box() {
    auto link = std::dynamic_pointer_cast<TStringEditLink>(Tree->EditLink());
    return link ? link->Edit() : nullptr;
  }

  std::vector<std::string> ColumnTexts;
  TForm* Form = nullptr;
  TNodeStringTree* Tree = nullptr;
  std::map<std::pair<PVNode, TColumnIndex>, std::string> Texts;
  std::vector<TColumnIndex> NewTextColumns;
};

// Three columns C0..C2 of 110 pixels under a header with its column menu and a bottom edge that
// can be dragged: the set-up in which a person hides columns and changes the header.
struct TThreeColumns : TColumnTree {
  TThreeColumns() : TColumnTree(110) {
    TNodeTreeColumn* c = Header().Columns().Add();
    c->SetWidth(110);
    c->SetText("C2");
    Header().SetOptions(Header().Options() + TVTHeaderOptions{hoAutoColumnPopupMenu, hoHeightResize});
  }
  // Ticks or unticks the column in the header's column menu: a right click on the header, the item.
  void ToggleInMenu(TColumnIndex column) {
    Headless::ContextMenu(*Tree, {Tree->ClientWidth() - 20, Header().Height() / 2});
    TPopupMenu* menu = Headless::LastPopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu, Header().Columns().ColumnPopupMenu());
    const std::string caption = "C" + std::to_string(column);
    for (int i = 0; i < menu->Items()->Count(); ++i)
      if (menu->Items()->Items(i)->Caption() == caption) {
        Headless::ClickMenuItem(*menu->Items()->Items(i));
        return;
      }
    ADD_FAILURE() << "no menu item " << caption;
  }
  void DragTo(TPoint from, TPoint to) {
    Headless::MouseMove(*Tree, from);
    Headless::MouseDown(*Tree, from);
    Headless::MouseMove(*Tree, {(from.X + to.X) / 2, (from.Y + to.Y) / 2});
    Headless::MouseMove(*Tree, to);
    Headless::MouseUp(*Tree, to);
    Application->ProcessMessages();
  }
  void ClickText(PVNode node, TColumnIndex column) { DragTo(OnText(node, column), OnText(node, column)); }
  void TakeNoFocus(TColumnIndex column) {
    TNodeTreeColumn* c = Header().Columns()[column];
    c->SetOptions(c->Options() - TVTColumnOptions{coAllowFocus});
  }
  std::string Initial(PVNode node, TColumnIndex column) {
    return "r" + std::to_string(node->Index) + " c" + std::to_string(column);
  }
};

class TEditColumnsTest : public TUiTest {
protected:
  // The box stands over the cell's text: from the text's top-left corner, inside the column.
  static void ExpectOverText(TColumnTree& t, PVNode node, TColumnIndex column) {
    const TRect text = t.Tree->GetDisplayRect(node, column, true);
    const TRect cell = t.Tree->GetDisplayRect(node, column, false);
    const TRect box = t.BoxBounds();
    ASSERT_FALSE(box.IsEmpty()) << "no edit box shows";
    EXPECT_EQ(box.Left, text.Left);
    EXPECT_EQ(box.Top, text.Top);
    EXPECT_GE(box.Width(), 30);
    EXPECT_LE(box.Right, cell.Right);
  }
  // Which of the box's pixels show: with the cell in view exactly those inside the rows' area (below
  // the header, inside the scroll bars and the border), otherwise none.
  static void ExpectShownInRowsOnly(TColumnTree& t, bool cellInView) {
    TVTEdit* edit = t.Box();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->Visible());
    const TRect box = t.BoxBounds();
    const TRect rows{0, 0, t.Tree->ClientWidth(), t.Tree->ClientHeight()};
    int shownOutside = 0, shownInside = 0, hiddenInside = 0;
    for (int y = 0; y < box.Height(); ++y)
      for (int x = 0; x < box.Width(); ++x) {
        const bool shown = edit->RegionContains({x, y});
        const bool inside = rows.Contains({box.Left + x, box.Top + y});
        shownOutside += shown && !inside;
        shownInside += shown && inside;
        hiddenInside += !shown && inside;
      }
    EXPECT_EQ(shownOutside, 0) << "pixels of the box outside the rows' area";
    if (cellInView) {
      EXPECT_GT(shownInside, 0);
      EXPECT_EQ(hiddenInside, 0) << "pixels of the box in the rows' area that do not show";
    } else {
      EXPECT_EQ(shownInside, 0) << "pixels of the box that show while its cell is out of view";
    }
  }
  TFakeTimers Timers{100000};
};

TEST_F(TEditColumnsTest, AnEditStartsWhereTheColumnOrOnEditingAllowsItAndTheBoxStandsOverTheText) {
  struct TCase {
    bool editable;
    TAsk ask;
    bool starts;
  };
  const TCase cases[] = {
      {true, TAsk::Absent, true},   {true, TAsk::Allows, true},  {true, TAsk::Refuses, false},
      {false, TAsk::Absent, false}, {false, TAsk::Allows, true}, {false, TAsk::Refuses, false},
  };
  for (const TStart start : {TStart::F2, TStart::ClickOnFocusedCell, TStart::DoubleClick, TStart::EditNode})
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(Name(start)) + ", " + (c.editable ? "coEditable" : "not coEditable") + ", " +
                   Name(c.ask));
      TColumnTree t;
      TNodeTreeColumn* column = t.Header().Columns()[1];
      if (!c.editable) column->SetOptions(column->Options() - TVTColumnOptions{coEditable});
      std::vector<TColumnIndex> asked;
      if (c.ask != TAsk::Absent)
        t.Tree->OnEditing = [&](TBaseNodeTree*, PVNode, TColumnIndex col, bool& allowed) {
          asked.push_back(col);
          allowed = c.ask == TAsk::Allows;
        };
      PVNode node = t.Node(2);
      t.Tree->SetFocusedNode(node);
      t.Tree->SetSelected(node, true);
      t.Tree->SetFocusedColumn(1);
      ASSERT_EQ(t.Tree->FocusedColumn(), 1);
      switch (start) {
      case TStart::F2:
        Headless::PressKey(*t.Tree, VK_F2);
        break;
      case TStart::ClickOnFocusedCell: {
        t.Use(toEditOnClick);
        const TPoint p = t.OnText(node, 1);
        Headless::MouseMove(*t.Tree, p);
        Headless::MouseDown(*t.Tree, p);
        Headless::MouseUp(*t.Tree, p);
        Application->ProcessMessages();
        Timers.Advance(t.Tree->EditDelay());
        break;
      }
      case TStart::DoubleClick:
        t.Use(toEditOnDblClick);
        t.Use(toToggleOnDblClick, false); // a double click that toggles edits nothing
        t.Use(toEditOnClick, false);      // nor would the click's edit wait for the delay
        Headless::DoubleClick(*t.Tree, t.OnText(node, 1));
        Timers.Advance(1); // the edit timer's shortest wait

        break;
      case TStart::EditNode:
        EXPECT_EQ(t.Tree->EditNode(node, 1), c.starts);
        break;
      }
      EXPECT_EQ(t.Tree->IsEditing(), c.starts);
      EXPECT_EQ(t.Tree->FocusedNode(), node);
      if (c.ask != TAsk::Absent) {
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.back(), 1);
      }
      if (c.starts) {
        EXPECT_EQ(t.Tree->EditColumn(), 1);
        ExpectOverText(t, node, 1);
      } else {
        EXPECT_TRUE(t.BoxBounds().IsEmpty());
      }
    }
}

// Every column from -1 to the last is a column EditNode takes; one outside that range is a
// programming error. A hidden column in the range has no cell to edit: EditNode answers false.
TEST_F(TEditColumnsTest, EditNodeTakesEveryColumnFromMinusOneToTheLastAndEditsOnlyShownOnes) {
  enum class TAnswer { Edits, Refuses, Asserts };
  struct TCase {
    TColumnIndex column;
    bool secondHidden;
    TAnswer answer;
  };
  for (const TCase c :
       {TCase{-2, false, TAnswer::Asserts}, TCase{-1, false, TAnswer::Edits}, TCase{0, false, TAnswer::Edits},
        TCase{1, false, TAnswer::Edits}, TCase{2, false, TAnswer::Asserts}, TCase{0, true, TAnswer::Edits},
        TCase{1, true, TAnswer::Refuses}}) {
    SCOPED_TRACE(std::to_string(c.column) + (c.secondHidden ? ", column 1 hidden" : ""));
    TColumnTree t;
    TNodeTreeColumn* second = t.Header().Columns()[1];
    if (c.secondHidden) second->SetOptions(second->Options() - TVTColumnOptions{coVisible});
    switch (c.answer) {
    case TAnswer::Edits:
      EXPECT_NO_THROW(EXPECT_TRUE(t.Tree->EditNode(t.Node(0), c.column)));
      EXPECT_TRUE(t.Tree->IsEditing());
      EXPECT_TRUE(t.Tree->CancelEditNode());
      break;
    case TAnswer::Refuses:
      EXPECT_NO_THROW(EXPECT_FALSE(t.Tree->EditNode(t.Node(0), c.column)));
      break;
    case TAnswer::Asserts:
      EXPECT_THROW(t.Tree->EditNode(t.Node(0), c.column), EAssertionFailed);
      break;
    }
    if (c.answer != TAnswer::Edits) {
      EXPECT_FALSE(t.Tree->IsEditing());
      EXPECT_TRUE(t.BoxBounds().IsEmpty());
    }
  }
}

TEST_F(TEditColumnsTest, TypedTextAndEnterReachTheEditedColumnAndEscapeLeavesTheCell) {
  TColumnTree t;
  PVNode node = t.Node(1);
  ASSERT_TRUE(t.Tree->EditNode(node, 1));
  ASSERT_NE(t.Box(), nullptr);
  EXPECT_EQ(t.Box()->Text(), "r1 c1");
  Headless::TypeText(*t.Box(), "meter 7");
  Headless::PressKey(*t.Box(), VK_RETURN);
  EXPECT_FALSE(t.Tree->IsEditing());
  EXPECT_EQ(t.Tree->Text(node, 1), "meter 7");
  EXPECT_EQ(t.Tree->Text(node, 0), "r1 c0");
  EXPECT_EQ(t.NewTextColumns, std::vector<TColumnIndex>{1});

  ASSERT_TRUE(t.Tree->EditNode(node, 0));
  ASSERT_NE(t.Box(), nullptr);
  Headless::TypeText(*t.Box(), "gone");
  Headless::PressKey(*t.Box(), VK_ESCAPE);
  EXPECT_FALSE(t.Tree->IsEditing());
  EXPECT_EQ(t.Tree->Text(node, 0), "r1 c0");
  EXPECT_EQ(t.NewTextColumns, std::vector<TColumnIndex>{1});
}

TEST_F(TEditColumnsTest, TheOpenBoxFollowsAColumnResizeAndAHorizontalScroll) {
  TColumnTree t;
  PVNode node = t.Node(2);
  ASSERT_TRUE(t.Tree->EditNode(node, 1));
  ExpectOverText(t, node, 1);
  const int before = t.BoxBounds().Left;

  t.Header().Columns()[0]->SetWidth(260);
  EXPECT_EQ(t.BoxBounds().Left, before + 80);
  ExpectOverText(t, node, 1);

  t.Tree->SetOffsetX(-30);
  ASSERT_EQ(t.Tree->OffsetX(), -30);
  EXPECT_EQ(t.BoxBounds().Left, before + 50);
  ExpectOverText(t, node, 1);
  EXPECT_TRUE(t.Tree->IsEditing());
}

// The box takes the edited column's alignment, not the tree's, mirrored for a right-to-left
// column; it stands at the text's edge on that side and grows away from it.
TEST_F(TEditColumnsTest, TheBoxTakesItsColumnsAlignmentMirroredForRightToLeft) {
  const struct {
    const char* name;
    TAlignment column;
    TBiDiMode bidi;
    TAlignment box;
  } cases[] = {
      {"left-justified", taLeftJustify, bdLeftToRight, taLeftJustify},
      {"right-justified", taRightJustify, bdLeftToRight, taRightJustify},
      {"right-justified, right to left", taRightJustify, bdRightToLeft, taLeftJustify},
      {"left-justified, right to left", taLeftJustify, bdRightToLeft, taRightJustify},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TColumnTree t;
    t.Tree->SetAlignment(taLeftJustify);
    TNodeTreeColumn& column = *t.Header().Columns()[1];
    column.SetAlignment(c.column);
    column.SetBiDiMode(c.bidi);
    PVNode node = t.Node(1);
    ASSERT_TRUE(t.Tree->EditNode(node, 1));
    ASSERT_NE(t.Box(), nullptr);
    EXPECT_EQ(t.Box()->Alignment(), c.box);
    const TRect text = t.Tree->GetDisplayRect(node, 1, true);
    const TRect box = t.BoxBounds();
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_GT(box.Width(), text.Width()) << "the box is wider than its text by \"yG\" and margins";
    if (c.box == taRightJustify)
      EXPECT_EQ(box.Right, text.Right);
    else
      EXPECT_EQ(box.Left, text.Left);
  }
}

// Switching the main column ends a running edit: the box goes away with it.
TEST_F(TEditColumnsTest, SwitchingTheMainColumnEndsTheEditAndHidesTheBox) {
  TColumnTree t;
  ASSERT_TRUE(t.Tree->EditNode(t.Node(1), 0));
  TVTEdit* box = t.Box();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->Visible());
  t.Header().SetMainColumn(1);
  EXPECT_FALSE(t.Tree->IsEditing());
  // The box frees itself through the message queue; until then it must not show.
  EXPECT_FALSE(box->Visible());
}

// The tree scrolls under a running edit: the box shows only inside the rows' area, as the rows
// do (never over the header, the scroll bars, the border or past the tree), not at all while its
// cell is out of view, and whole again when the cell comes back. The edit goes on all the while.
TEST_F(TEditColumnsTest, TheBoxShowsOnlyInsideTheRowsAreaAsTheTreeScrollsUnderIt) {
  enum class TMove { WheelDown, WheelUp, HalfRowDown, HalfRowUp, Sideways };
  const struct {
    const char* name;
    bool columns;
    TMove move;
    bool cellInView;
  } cases[] = {
      {"a wheel notch down: up over the header", true, TMove::WheelDown, false},
      {"half a row down: cut at the header", true, TMove::HalfRowDown, true},
      {"a wheel notch up: over the scroll bar and past the bottom", true, TMove::WheelUp, false},
      {"half a row up: cut at the scroll bar", true, TMove::HalfRowUp, true},
      {"sideways out of view", true, TMove::Sideways, false},
      {"no columns, a wheel notch down: up over the border", false, TMove::WheelDown, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TColumnTree t(300);
    t.Tree->SetRootNodeCount(40);
    if (!c.columns) {
      t.Header().Columns().Clear();
      t.Header().SetOptions(t.Header().Options() - TVTHeaderOptions{hoVisible});
    }
    if (c.move == TMove::Sideways) {
      t.Header().Columns()[0]->SetWidth(60);
      t.Header().Columns()[1]->SetWidth(400);
    }
    const int row = static_cast<int>(t.Tree->DefaultNodeHeight());
    const int notch = t.Tree->WheelScrollLines() * row;
    int index = 0; // the edited node: one the move takes wholly out of view, or half out
    if (c.move == TMove::WheelDown) index = notch / row - 1;
    if (c.move == TMove::WheelUp || c.move == TMove::HalfRowUp) {
      t.Tree->SetOffsetY(-10 * row);
      index = 10 + t.Tree->ClientHeight() / row - 1;
    }
    const TColumnIndex column = !c.columns ? NoColumn : c.move == TMove::Sideways ? 0 : 1;
    ASSERT_TRUE(t.Tree->EditNode(t.Node(index), column));
    ExpectShownInRowsOnly(t, true);

    const TPoint before{t.Tree->OffsetX(), t.Tree->OffsetY()};
    const TPoint middle = t.Window({t.Tree->ClientWidth() / 2, t.Tree->ClientHeight() / 2});
    auto move = [&] {
      switch (c.move) {
      case TMove::WheelDown:
        Headless::MouseWheel(*t.Tree, middle, -120);
        break;
      case TMove::WheelUp:
        Headless::MouseWheel(*t.Tree, middle, 120);
        break;
      case TMove::HalfRowDown:
        t.Tree->SetOffsetY(before.Y - row / 2);
        break;
      case TMove::HalfRowUp:
        t.Tree->SetOffsetY(before.Y + row / 2);
        break;
      case TMove::Sideways:
        t.Tree->SetOffsetX(-70);
        break;
      }
    };
    move();
    ASSERT_NE((TPoint{t.Tree->OffsetX(), t.Tree->OffsetY()}), before) << "the tree scrolled";
    EXPECT_TRUE(t.Tree->IsEditing());
    ASSERT_NE(t.Box(), nullptr);
    EXPECT_TRUE(t.Box()->Focused()) << "typing still goes into the box";
    ExpectShownInRowsOnly(t, c.cellInView);

    t.Tree->SetOffsetX(before.X);
    t.Tree->SetOffsetY(before.Y);
    EXPECT_TRUE(t.Tree->IsEditing());
    ExpectShownInRowsOnly(t, true);

    // On the display: outside the rows the form looks as it does once the edit is over.
    move();
    const TBitmap editing = RenderPicture(*t.Form);
    t.Tree->CancelEditNode();
    const TBitmap after = RenderPicture(*t.Form);
    ASSERT_EQ(editing.Width(), after.Width());
    ASSERT_EQ(editing.Height(), after.Height());
    const TPoint origin = t.Tree->ClientToScreen({0, 0}), form = t.Form->ClientToScreen({0, 0});
    TRect rows{0, 0, t.Tree->ClientWidth(), t.Tree->ClientHeight()};
    OffsetRect(rows, origin.X - form.X, origin.Y - form.Y);
    int differ = 0;
    for (int y = 0; y < after.Height(); ++y)
      for (int x = 0; x < after.Width(); ++x)
        differ += !rows.Contains({x, y}) && editing.Pixel(x, y) != after.Pixel(x, y);
    EXPECT_EQ(differ, 0) << "pixels outside the rows that the box changed";
  }
}

TEST_F(TEditColumnsTest, WithGridExtensionsTheBoxReachesFromTheTextToTheColumnsFarEdge) {
  for (const TAlignment alignment : {taLeftJustify, taRightJustify}) {
    SCOPED_TRACE(alignment == taLeftJustify ? "left-aligned column" : "right-aligned column");
    TColumnTree t;
    t.Use(toGridExtensions);
    t.Header().Columns()[1]->SetAlignment(alignment);
    PVNode node = t.Node(1);
    ASSERT_TRUE(t.Tree->EditNode(node, 1));
    const TRect text = t.Tree->GetDisplayRect(node, 1, true);
    const TNodeTreeColumn& column = *t.Header().Columns()[1];
    const TRect box = t.BoxBounds();
    ASSERT_FALSE(box.IsEmpty());
    EXPECT_EQ(box.Top, text.Top);
    if (alignment == taLeftJustify) {
      EXPECT_EQ(box.Left, text.Left);
      EXPECT_EQ(box.Right, column.Left() + column.Width());
    } else {
      EXPECT_EQ(box.Left, column.Left());
      EXPECT_EQ(box.Right, text.Right);
    }
  }
}

TEST_F(TEditColumnsTest, ASwitchedMainColumnMeasuresItsOwnTextsAsATreeMadeWithIt) {
  const std::vector<std::string> texts{"a", "A much longer text here"};
  TColumnTree switched(170, 0, texts), made(170, 1, texts);
  // Side by side, so that each tree shows where it is clicked.
  made.Form->SetLeft(switched.Form->Left() + switched.Form->Width() + 10);
  // The first main column's widths are measured and kept (painting does the same).
  for (int i = 0; i < 3; ++i)
    (void)switched.Tree->GetDisplayRect(switched.Node(i), 0, true);
  switched.Tree->Repaint();
  switched.Header().SetMainColumn(1);
  ASSERT_EQ(switched.Header().MainColumn(), 1);

  PVNode node = switched.Node(1);
  const TRect label = switched.Tree->GetDisplayRect(node, 1, true);
  EXPECT_EQ(label, made.Tree->GetDisplayRect(made.Node(1), 1, true));
  EXPECT_GT(label.Width(), 100);

  // A click on the longer text's far part focuses the node in both trees.
  for (TColumnTree* t : {&switched, &made}) {
    PVNode target = t->Node(1);
    t->Tree->SetFocusedNode(t->Node(0));
    const TRect r = t->Tree->GetDisplayRect(target, 1, true);
    const TPoint p = t->Window({r.Right - 5, (r.Top + r.Bottom) / 2});
    Headless::MouseMove(*t->Tree, p);
    Headless::MouseDown(*t->Tree, p);
    Headless::MouseUp(*t->Tree, p);
    Application->ProcessMessages();
    EXPECT_EQ(t->Tree->FocusedNode(), target) << (t == &switched ? "switched" : "made");
  }
}

// F2, a click on the focused cell, a double click and EditNode start no edit in a hidden column.
// The other columns take no focus, so the hidden one stays focused; the click's and the double
// click's edits are pending when the column is unticked in the header's menu.
TEST_F(TEditColumnsTest, NoRoadStartsAnEditInAHiddenColumn) {
  for (const TStart start : {TStart::F2, TStart::ClickOnFocusedCell, TStart::DoubleClick, TStart::EditNode}) {
    SCOPED_TRACE(Name(start));
    TThreeColumns t;
    t.TakeNoFocus(0);
    t.TakeNoFocus(2);
    t.Use(toEditOnClick, start == TStart::ClickOnFocusedCell);
    t.Use(toEditOnDblClick, start == TStart::DoubleClick);
    t.Use(toToggleOnDblClick, false);
    PVNode node = t.Node(1);
    t.ClickText(node, 1);
    ASSERT_EQ(t.Tree->FocusedNode(), node);
    ASSERT_EQ(t.Tree->FocusedColumn(), 1);
    switch (start) {
    case TStart::F2:
      t.ToggleInMenu(1);
      Headless::PressKey(*t.Tree, VK_F2);
      break;
    case TStart::ClickOnFocusedCell:
      t.ClickText(node, 1);
      t.ToggleInMenu(1);
      Timers.Advance(t.Tree->EditDelay());
      break;
    case TStart::DoubleClick:
      Headless::DoubleClick(*t.Tree, t.OnText(node, 1));
      t.ToggleInMenu(1);
      Timers.Advance(1);
      break;
    case TStart::EditNode:
      t.ToggleInMenu(1);
      EXPECT_NO_THROW(EXPECT_FALSE(t.Tree->EditNode(node, 1)));
      break;
    }
    ASSERT_FALSE(t.Header().Columns()[1]->Has(coVisible));
    EXPECT_EQ(t.Tree->FocusedColumn(), 1) << "no other column takes the focus";
    EXPECT_FALSE(t.Tree->IsEditing());
    EXPECT_TRUE(t.BoxBounds().IsEmpty());
  }
}

// Unticking the focused column in the header's menu moves the focus on to the next shown column
// that takes the focus (the one before it when none follows); F2 then edits that column's cell.
TEST_F(TEditColumnsTest, HidingTheFocusedColumnMovesTheFocusToTheNextShownOne) {
  struct TCase {
    const char* name;
    TColumnIndex focused, hidden;
    std::vector<TColumnIndex> noFocus;
    TColumnIndex after;
  };
  const TCase cases[] = {
      {"the focused column: the next", 1, 1, {}, 2},
      {"the last column: the one before it", 2, 2, {}, 1},
      {"the next one takes no focus: the one before", 1, 1, {2}, 0},
      {"no other column takes the focus: it stays", 1, 1, {0, 2}, 1},
      {"another column: the focus stays", 0, 1, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TThreeColumns t;
    for (const TColumnIndex column : c.noFocus)
      t.TakeNoFocus(column);
    PVNode node = t.Node(1);
    t.ClickText(node, c.focused);
    ASSERT_EQ(t.Tree->FocusedColumn(), c.focused);
    t.ToggleInMenu(c.hidden);
    ASSERT_FALSE(t.Header().Columns()[c.hidden]->Has(coVisible));
    EXPECT_EQ(t.Tree->FocusedColumn(), c.after);

    Headless::PressKey(*t.Tree, VK_F2);
    if (c.after == c.hidden) {
      EXPECT_FALSE(t.Tree->IsEditing());
      continue;
    }
    EXPECT_TRUE(t.Tree->IsEditing());
    if (!t.Tree->IsEditing() || !t.Box()) continue;
    EXPECT_EQ(t.Tree->EditColumn(), c.after);
    EXPECT_EQ(t.Box()->Text(), t.Initial(node, c.after));
    ExpectOverText(t, node, c.after);
    Headless::TypeText(*t.Box(), "typed");
    Headless::PressKey(*t.Box(), VK_RETURN);
    EXPECT_EQ(t.Tree->Text(node, c.after), "typed");
    EXPECT_EQ(t.Tree->Text(node, c.hidden), t.Initial(node, c.hidden));
  }
}

// Hiding the column being edited ends the edit as a click on another row does: the typed text is
// taken and the box goes; whether the edit was started by F2 on the focused cell or by EditNode.
TEST_F(TEditColumnsTest, HidingTheEditedColumnEndsTheEditAsAClickElsewhereWould) {
  enum class TEnd { ClickOnAnotherRow, UntickedInTheMenu, HiddenByTheProgram };
  const struct {
    const char* name;
    TEnd end;
    bool byF2;
    TColumnIndex focusAfter;
  } cases[] = {
      {"a click on another row", TEnd::ClickOnAnotherRow, true, 0},
      {"unticked in the menu, F2", TEnd::UntickedInTheMenu, true, 2},
      {"unticked in the menu, EditNode", TEnd::UntickedInTheMenu, false, 0},
      {"hidden by the program", TEnd::HiddenByTheProgram, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TThreeColumns t;
    PVNode node = t.Node(1);
    std::vector<TColumnIndex> edited;
    t.Tree->OnEdited = [&](TBaseNodeTree*, PVNode, TColumnIndex column) { edited.push_back(column); };
    if (c.byF2) {
      t.ClickText(node, 1);
      Headless::PressKey(*t.Tree, VK_F2);
    } else {
      t.ClickText(node, 0);
      t.Tree->EditNode(node, 1);
    }
    ASSERT_TRUE(t.Tree->IsEditing());
    ASSERT_NE(t.Box(), nullptr);
    Headless::TypeText(*t.Box(), "hid");
    switch (c.end) {
    case TEnd::ClickOnAnotherRow:
      t.ClickText(t.Node(0), 0);
      break;
    case TEnd::UntickedInTheMenu:
      t.ToggleInMenu(1);
      break;
    case TEnd::HiddenByTheProgram: {
      TNodeTreeColumn* column = t.Header().Columns()[1];
      column->SetOptions(column->Options() - TVTColumnOptions{coVisible});
      break;
    }
    }
    EXPECT_FALSE(t.Tree->IsEditing());
    EXPECT_TRUE(t.BoxBounds().IsEmpty());
    EXPECT_EQ(t.Tree->Text(node, 1), "hid");
    EXPECT_EQ(edited, std::vector<TColumnIndex>{1});
    EXPECT_EQ(t.Tree->FocusedColumn(), c.focusAfter);
  }
}

// The box stays on its cell (C1 of node 2) through every change of the rows' area during the
// edit. Moving a column cancels the edit: then no box stays anywhere.
TEST_F(TEditColumnsTest, TheBoxStaysOnItsCellThroughEveryChangeOfTheRowsArea) {
  using TStep = std::function<void(TThreeColumns&)>;
  const auto nothing = [](TThreeColumns&) {};
  const auto headerEdge = [](TThreeColumns& t) { return TPoint{165, t.Header().Height() - 1}; };
  const auto splitterY = [](TThreeColumns& t) { return t.Header().Height() / 2; };
  const auto setHeader = [](TThreeColumns& t, bool shown) {
    t.Header().SetOptions(shown ? t.Header().Options() + TVTHeaderOptions{hoVisible}
                                : t.Header().Options() - TVTHeaderOptions{hoVisible});
  };
  const struct {
    const char* name;
    TStep before, change;
    bool editGoesOn;
  } cases[] = {
      {"the header's edge dragged 20 pixels down", nothing,
       [&](TThreeColumns& t) {
         const TPoint from = headerEdge(t);
         t.DragTo(from, {from.X, from.Y + 20});
         EXPECT_GT(t.Header().Height(), 19);
       },
       true},
      {"the header's edge dragged 5 pixels up", nothing,
       [&](TThreeColumns& t) {
         const TPoint from = headerEdge(t);
         t.DragTo(from, {from.X, from.Y - 5});
         EXPECT_LT(t.Header().Height(), 19);
       },
       true},
      {"the header hidden", nothing, [&](TThreeColumns& t) { setHeader(t, false); }, true},
      {"the header shown", [&](TThreeColumns& t) { setHeader(t, false); },
       [&](TThreeColumns& t) { setHeader(t, true); }, true},
      {"the column before resized by its splitter", nothing,
       [&](TThreeColumns& t) {
         t.DragTo({110, splitterY(t)}, {140, splitterY(t)});
         EXPECT_EQ(t.Header().Columns()[0]->Width(), 140);
       },
       true},
      {"the edited column resized by its splitter", nothing,
       [&](TThreeColumns& t) {
         t.DragTo({220, splitterY(t)}, {190, splitterY(t)});
         EXPECT_EQ(t.Header().Columns()[1]->Width(), 80);
       },
       true},
      {"the column before hidden", nothing, [](TThreeColumns& t) { t.ToggleInMenu(0); }, true},
      {"the column before shown", [](TThreeColumns& t) { t.ToggleInMenu(0); },
       [](TThreeColumns& t) { t.ToggleInMenu(0); }, true},
      {"the column after moved before it", nothing,
       [&](TThreeColumns& t) {
         t.DragTo({275, splitterY(t)}, {10, splitterY(t)});
         EXPECT_EQ(t.Header().Columns()[2]->Position(), 0u);
       },
       false},
      {"the tree made narrower and lower", nothing,
       [](TThreeColumns& t) { t.Tree->SetBounds(0, 0, 300, 100); }, true},
      {"the tree narrowed, the column before filling it",
       [](TThreeColumns& t) {
         t.Header().SetAutoSizeIndex(0);
         t.Header().SetOptions(t.Header().Options() + TVTHeaderOptions{hoAutoResize});
       },
       [](TThreeColumns& t) { t.Tree->SetBounds(0, 0, 370, 150); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TThreeColumns t;
    c.before(t);
    PVNode node = t.Node(2);
    t.ClickText(node, 1);
    Headless::PressKey(*t.Tree, VK_F2);
    ASSERT_TRUE(t.Tree->IsEditing());
    ExpectOverText(t, node, 1);

    c.change(t);
    EXPECT_EQ(t.Tree->IsEditing(), c.editGoesOn);
    if (!c.editGoesOn) {
      EXPECT_TRUE(t.BoxBounds().IsEmpty());
      continue;
    }
    ExpectOverText(t, node, 1);
    ExpectShownInRowsOnly(t, true);
    ASSERT_NE(t.Box(), nullptr);
    EXPECT_TRUE(t.Box()->Focused());
  }
}

} // namespace
