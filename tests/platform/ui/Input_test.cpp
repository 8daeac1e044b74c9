// Input and message state as controls read it: held keys, the keypad flag of key messages, the
// focus messages with the control at the other end, the wheel through WndProc, and hints that
// belong to a rectangle of their control.
#include "support/UiTestFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Headless.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/StdCtrls.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// GetKeyState sets the high bit, which makes the value negative, while a key is down.
bool Down(int vk) {
  return GetKeyState(vk) < 0;
}

// An edit that logs the messages it sees: key and character messages with their keypad flag,
// focus messages with the control at the other end.
class TLogEdit : public TEdit {
public:
  using TEdit::TEdit;
  // While this is null the edit logs nothing; the fixture points it at its shared Log.
  std::vector<std::string>* Log = nullptr;
  void WndProc(TMessage& M) override {
    // FocusPeer gives the control at the other end of a focus change, or null, which is logged as
    // none.
    auto peer = [&M] { return FocusPeer(M) ? std::string(FocusPeer(M)->Name()) : std::string("none"); };
    if (Log) {
      // The keypad flag is read from the message's LParam, not from the key code.
      if (M.Msg == WM_CHAR)
        Log->push_back(std::string("char ") + static_cast<char>(M.WParam) +
                       (IsKeypadKey(M.LParam) ? " keypad" : ""));
      else if (M.Msg == WM_KEYDOWN)
        Log->push_back("down " + std::to_string(M.WParam) + (IsKeypadKey(M.LParam) ? " keypad" : ""));
      else if (M.Msg == WM_SETFOCUS)
        Log->push_back(std::string(Name()) + " got focus from " + peer());
      else if (M.Msg == WM_KILLFOCUS)
        Log->push_back(std::string(Name()) + " lost focus to " + peer());
    }
    // Every message goes on to TEdit, so logging does not change what the edit does.
    TEdit::WndProc(M);
  }
};

class InputTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(new TForm(nullptr));
    Form->SetName("FInput");
    Form->SetClientWidth(300);
    Form->SetClientHeight(200);
    for (const char* name : {"E_First", "E_Second"}) {
      auto* e = new TLogEdit(Form.get());
      e->SetName(name);
      e->SetParent(Form.get());
      // The edits are stacked 30 pixels apart: E_First at top 10 and E_Second at top 40.
      e->SetBounds(10, static_cast<int>(Edits.size()) * 30 + 10, 120, 21);
      e->Log = &Log;
      Edits.push_back(e);
    }
    Form->Show();
    Application->ProcessMessages();
    // Cleared after showing, so the focus messages from the form's first display stay out of every
    // test's log.
    Log.clear();
  }
  void TearDown() override {
    Form.reset();
    TUiTest::TearDown();
  }

  TOwned<TForm> Form;
  std::vector<TLogEdit*> Edits;
  std::vector<std::string> Log;
};

TEST_F(InputTest, HeldKeysReadAsDownAndTravelWithTheEvents) {
  struct Case {
    std::uint16_t held;
    TShiftState shift; // what a key event carries meanwhile
    std::vector<int> down, up;
  };
  // Each case holds one key and lists the shift state a key event carries meanwhile, the keys that
  // must read down and the keys that must read up. A plain Shift also reads as the left one, and a
  // plain Control as the right one.
  const Case cases[] = {
      {VK_SHIFT, ssShift, {VK_SHIFT, VK_LSHIFT}, {VK_CONTROL, VK_MENU}},
      {VK_CONTROL, ssCtrl, {VK_CONTROL, VK_RCONTROL}, {VK_SHIFT, VK_MENU}},
      {VK_LMENU, ssAlt, {VK_MENU, VK_LMENU}, {VK_RMENU, VK_SHIFT}},
      {VK_MENU, ssAlt, {VK_MENU, VK_LMENU}, {VK_RMENU}},
      // AltGr: a right Alt, which events do not count as Alt.
      {VK_RMENU, 0, {VK_MENU, VK_RMENU}, {VK_LMENU, VK_CONTROL}},
  };
  TLogEdit& edit = *Edits[0];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // Starts with every bit set, so a handler that never ran cannot pass for the empty state that
    // the AltGr case expects.
    TShiftState seen = ~0u;
    bool downInHandler = false;
    // The handler reads c and the loop's locals by reference, so it is cleared at the end of each
    // pass.
    edit.OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState shift) {
      seen = shift;
      downInHandler = Down(c.down.front());
    };
    {
      // Keys stay down while this object lives and are let go when the block ends.
      Headless::THeldKeys hold{c.held};
      for (int vk : c.down)
        EXPECT_TRUE(Down(vk)) << vk;
      for (int vk : c.up)
        EXPECT_FALSE(Down(vk)) << vk;
      Headless::PressKey(edit, 'Q');
      EXPECT_EQ(seen, c.shift);
      EXPECT_TRUE(downInHandler);
      for (int vk : c.down)
        EXPECT_TRUE(Down(vk)) << "still held after the key went up: " << vk;
    }
    for (int vk : c.down)
      EXPECT_FALSE(Down(vk)) << "let go with the scope: " << vk;
    edit.OnKeyDown = nullptr;
  }
  // The handler reads the loop's locals; the keys below must not reach it.
  edit.OnKeyDown = nullptr;

  // A shift given to one key alone is not left held behind it; nested scopes hold until the last.
  Headless::PressKey(edit, 'Q', ssShift | ssCtrl);
  // Modifiers given to a single PressKey are released together with that key.
  EXPECT_FALSE(Down(VK_SHIFT));
  EXPECT_FALSE(Down(VK_CONTROL));
  {
    // Holds count per key. When the inner hold ends, Shift goes up, but Control stays down until
    // the outer hold also ends.
    Headless::THeldKeys outer{VK_CONTROL};
    { Headless::THeldKeys inner{VK_CONTROL, VK_SHIFT}; }
    EXPECT_TRUE(Down(VK_CONTROL));
    EXPECT_FALSE(Down(VK_SHIFT));
  }
  EXPECT_FALSE(Down(VK_CONTROL));
}

TEST_F(InputTest, MouseButtonsReadAsDownWhileHeld) {
  TLogEdit& edit = *Edits[1];
  std::vector<std::pair<bool, bool>> during; // left, right as the handlers read them
  edit.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    during.push_back({Down(VK_LBUTTON), Down(VK_RBUTTON)});
  };
  // The right button goes down first, so the first record reads left up and right down, and the
  // second, taken with both held, reads both down.
  Headless::MouseDown(edit, {5, 5}, mbRight);
  EXPECT_TRUE(Down(VK_RBUTTON));
  Headless::MouseDown(edit, {5, 5}, mbLeft);
  Headless::MouseUp(edit, {5, 5}, mbLeft);
  Headless::MouseUp(edit, {5, 5}, mbRight);
  EXPECT_FALSE(Down(VK_LBUTTON));
  EXPECT_FALSE(Down(VK_RBUTTON));
  EXPECT_EQ(during, (std::vector<std::pair<bool, bool>>{{false, true}, {true, true}}));
}

TEST_F(InputTest, KeypadDecimalIsToldFromTheMainKeyboards) {
  TLogEdit& edit = *Edits[0];
  std::vector<TShiftState> shifts;
  edit.OnKeyDown = [&](TObject*, std::uint16_t&, TShiftState shift) { shifts.push_back(shift); };
  // VK_DECIMAL gives key 110 and a period, both with the keypad flag. VK_OEM_PERIOD and the typed
  // period both use key 190 without it, and VK_NUMPAD7 gives 103 and the digit 7 with the flag.
  Headless::PressKey(edit, VK_DECIMAL);
  Headless::PressKey(edit, VK_OEM_PERIOD);
  Headless::TypeText(edit, ".");
  Headless::PressKey(edit, VK_NUMPAD7);
  EXPECT_EQ(Log, (std::vector<std::string>{"down 110 keypad", "char . keypad", "down 190", "char .",
                                           "down 190", "char .", "down 103 keypad", "char 7 keypad"}));
  // One entry for each key down, and all of them are empty.
  EXPECT_EQ(shifts, (std::vector<TShiftState>{0, 0, 0, 0})) << "the keypad flag is no shift state";
  EXPECT_EQ(edit.Text(), "...7") << "both periods type a period";
}

TEST_F(InputTest, FocusMessagesNameTheControlAtTheOtherEnd) {
  Edits[0]->OnExit = [&](TObject*) { Log.push_back("exit"); };
  Edits[1]->OnEnter = [&](TObject*) { Log.push_back("enter"); };
  // The focus is set and the log cleared first, so only the move to E_Second is logged.
  Edits[0]->SetFocus();
  Log.clear();
  // The losing edit's kill-focus message comes before its OnExit, and the gaining edit's OnEnter
  // comes before its set-focus message.
  Headless::Click(*Edits[1]);
  EXPECT_EQ(Log, (std::vector<std::string>{"E_First lost focus to E_Second", "exit", "enter",
                                           "E_Second got focus from E_First"}));
}

// A grid whose editor logs its focus messages, and whose cells have hints of their own.
class TLogEditor : public TInplaceEdit {
public:
  using TInplaceEdit::TInplaceEdit;
  std::vector<std::string>* Log = nullptr;
  void WndProc(TMessage& M) override {
    if (Log && (M.Msg == WM_SETFOCUS || M.Msg == WM_KILLFOCUS))
      Log->push_back(std::string(M.Msg == WM_SETFOCUS ? "editor got focus from " : "editor lost focus to ") +
                     std::string(FocusPeer(M) ? FocusPeer(M)->Name() : "none"));
    TInplaceEdit::WndProc(M);
  }
};

class THintGrid : public TStringGrid {
public:
  using TStringGrid::TStringGrid;
  std::vector<std::string>* Log = nullptr;
  int HintRequests = 0;

protected:
  // Each editor copies the grid's Log pointer when it is created, so Log must be set before the
  // first editor is made.
  TInplaceEdit* CreateEditor() override {
    auto* e = new TLogEditor(this);
    e->Log = Log;
    return e;
  }
  void CMHintShow(TMessage& M) override {
    auto* info = reinterpret_cast<THintInfo*>(M.LParam);
    ++HintRequests;
    // A negative column means the point lies on no cell.
    TGridCoord cell = MouseToCell(info->CursorPos.X, info->CursorPos.Y);
    if (cell.X < 0) {
      // With no cell under the point, the request is answered with 1 and no hint text.
      M.Result = 1;
      return;
    }
    info->HintStr = "cell " + std::to_string(cell.X) + "," + std::to_string(cell.Y);
    // The hint is tied to the cell's rectangle, so moving within the cell does not ask the grid
    // again, as the hint test checks.
    info->CursorRect = CellRect(cell.X, cell.Y);
    M.Result = 0;
  }
};

class GridInputTest : public InputTest {
protected:
  // The grid sits right of the edits and has editing on, so F2 opens its editor.
  void SetUp() override {
    InputTest::SetUp();
    Grid = new THintGrid(Form.get());
    Grid->SetName("Grid");
    Grid->Log = &Log;
    Grid->SetParent(Form.get());
    Grid->SetBounds(140, 10, 150, 150);
    Grid->SetColCount(4);
    Grid->SetRowCount(5);
    Grid->SetOptions(Grid->Options() | goEditing);
    Grid->SetShowHint(true);
    Application->ProcessMessages();
  }
  // A point 3 pixels down and dx pixels right of the cell's top-left corner.
  TPoint Inside(int c, int r, int dx = 3) const {
    TRect rect = Grid->CellRect(c, r);
    return {rect.Left + dx, rect.Top + 3};
  }
  THintGrid* Grid = nullptr;
};

TEST_F(GridInputTest, EditorAndGridTellEachOtherWhereTheFocusWent) {
  Grid->SetFocus();
  Log.clear();
  // F2 opens the editor, which takes the focus from the grid; Escape then gives the focus back to
  // the grid.
  Headless::PressKey(*Grid, VK_F2);
  ASSERT_TRUE(Grid->InplaceEditor() && Grid->InplaceEditor()->Focused());
  Headless::PressKey(*Grid->InplaceEditor(), VK_ESCAPE);
  EXPECT_TRUE(Grid->Focused());
  EXPECT_EQ(Log, (std::vector<std::string>{"editor got focus from Grid", "editor lost focus to Grid"}));

  // Leaving the grid altogether: the editor hears of the edit box that took the focus.
  Headless::PressKey(*Grid, VK_F2);
  // The editor is open again, so leaving the grid goes through it.
  Log.clear();
  Headless::Click(*Edits[0]);
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.front(), "editor lost focus to E_First");
}

TEST_F(GridInputTest, AHintStaysInsideItsCellAndChangesCellByCell) {
  EXPECT_EQ(Headless::HintAt(*Grid, Inside(1, 1)), "cell 1,1");
  int asked = Grid->HintRequests;
  EXPECT_EQ(Headless::HintAt(*Grid, Inside(1, 1, 20)), "cell 1,1");
  EXPECT_EQ(Grid->HintRequests, asked) << "moving inside the cell keeps the hint shown";
  EXPECT_EQ(Headless::HintAt(*Grid, Inside(2, 1)), "cell 2,1");
  EXPECT_EQ(Headless::HintAt(*Grid, Inside(2, 3)), "cell 2,3");
  Headless::MouseLeave();
  EXPECT_EQ(Headless::ShownHint(), "");

  // A control without parts keeps one hint over all of it.
  Edits[0]->SetHint("First box|Longer help");
  Edits[0]->SetShowHint(true);
  EXPECT_EQ(Headless::HintAt(*Edits[0], {2, 2}), "First box");
  EXPECT_EQ(Headless::HintAt(*Edits[0], {100, 15}), "First box");
  Edits[0]->SetShowHint(false);
  Headless::MouseLeave();
  // With ShowHint off, no hint appears anywhere over the edit.
  EXPECT_EQ(Headless::HintAt(*Edits[0], {2, 2}), "");
}

// A control that takes the wheel in its WndProc before any handler sees it.
class TWheelProbe : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  bool Swallow = false;
  std::vector<int> Deltas;
  void WndProc(TMessage& M) override {
    if (M.Msg == WM_MOUSEWHEEL) {
      // The delta is the high word of WParam, and the int16 cast keeps its sign, so 0xFF88 reads
      // as -120.
      Deltas.push_back(static_cast<std::int16_t>(M.WParam >> 16));
      if (Swallow) {
        // Returning before the base class keeps OnMouseWheel from running.
        M.Result = 1;
        return;
      }
    }
    TCustomControl::WndProc(M);
  }
};

TEST_F(InputTest, TheWheelPassesThroughWndProc) {
  auto* probe = new TWheelProbe(Form.get());
  probe->SetParent(Form.get());
  probe->SetBounds(150, 10, 100, 100);
  int handled = 0;
  probe->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool& h) {
    ++handled;
    h = true;
  };
  // The first turn reaches both WndProc and the handler; the swallowed second turn reaches only
  // WndProc.
  Headless::MouseWheel(*probe, {10, 10}, -120);
  probe->Swallow = true;
  Headless::MouseWheel(*probe, {10, 10}, 240);
  EXPECT_EQ(probe->Deltas, (std::vector<int>{-120, 240}));
  EXPECT_EQ(handled, 1) << "a WndProc that takes the wheel keeps it from the handler";
}

} // namespace

namespace {

TEST_F(InputTest, ADialogTakesTheFocusFromAnotherFormsControlAndGivesItBack) {
  Edits[0]->SetFocus();
  Log.clear();
  TOwned<TForm> dialog(new TForm(nullptr));
  dialog->SetName("FDialog");
  auto* field = new TLogEdit(dialog.get());
  field->SetName("E_Dialog");
  field->SetParent(dialog.get());
  field->Log = &Log;
  // The script runs while the dialog is modal and closes it with mrOk.
  Headless::OnNextModal([&](TForm& f) {
    Log.push_back("dialog shows");
    f.SetModalResult(mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), mrOk);
  // The dialog's field takes the focus from E_First when the dialog shows and hands it back when
  // it closes, and each message names the other edit.
  EXPECT_EQ(Log, (std::vector<std::string>{
                     "E_First lost focus to E_Dialog", "E_Dialog got focus from E_First", "dialog shows",
                     "E_Dialog lost focus to E_First", "E_First got focus from E_Dialog"}));
  EXPECT_TRUE(Edits[0]->Focused());
}

} // namespace
