// The drop-down's pop-up life: how it opens, where it stands, what reaches the edit while it is
// open, how it closes and what it keeps of its size.
#include "DropDownFixture.h"

#include "platform/ui/Display.h"
#include "platform/ui/LayeredWindow.h"
#include "platform/ui/Popup.h"
#include "platform/ui/SystemMetrics.h"

#include <optional>

namespace {

// Open, Popup, ClockNow, KeyboardFocusControl and the Exits counter all come from TDropDownTest.
class DropDownPopupTest : public TDropDownTest {};

TEST_F(DropDownPopupTest, OpensByTheButtonAltDownF4AndAClickWithTheEditorOff) {
  ShowForm();
  struct TCase {
    const char* Name;
    std::function<void()> Open;
  };
  // The openers capture by reference and run once per row, so each sees the edit as the loop has
  // just set it.
  const TCase cases[] = {
      {"the button", [&] { Headless::Click(*Edit->Button()->Button()); }},
      {"Alt+Down", [&] { Headless::PressKey(*Edit, VK_DOWN, ssAlt); }},
      {"F4", [&] { Headless::PressKey(*Edit, VK_F4); }},
      {"a click on the edit with the editor off",
       [&] {
         Edit->SetEditorEnabled(false);
         Headless::Click(*Edit);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each opening comes 1000 ms after the last close, clear of the window in which a press that
    // closed the pop-up cannot reopen it.
    ClockNow.Advance(1000);
    // Re-enables the editor before each opener, so only the last row runs with the editor off.
    Edit->SetEditorEnabled(true);
    c.Open();
    EXPECT_TRUE(Open());
    // While the pop-up is open the list holds the keyboard focus. HideDropDown hands it back to
    // the edit.
    EXPECT_TRUE(Edit->List()->Focused()) << "the content takes the keys";
    EXPECT_EQ(KeyboardFocusControl(), Edit->List());
    Edit->HideDropDown(false);
    EXPECT_FALSE(Open());
    EXPECT_EQ(KeyboardFocusControl(), Edit) << "the focus comes back to the edit";
  }
  // Exits stays 0 across all four rows.
  EXPECT_EQ(Edit->Exits, 0) << "opening, using and closing the pop-up is no exit of the edit";
}

TEST_F(DropDownPopupTest, KeysInThePopupReachTheEditEnterKeepsEscCancels) {
  ShowForm();
  Edit->SetText("beta");
  std::vector<std::uint16_t> keys;
  // Records every key the edit's OnKeyDown sees, including keys pressed in the list.
  Edit->OnKeyDown = [&](TObject*, std::uint16_t& key, TShiftState) { keys.push_back(key); };
  std::optional<bool> droppedUp;
  Edit->OnDropUp = [&](TObject*, bool cancelled) { droppedUp = cancelled; };

  Headless::PressKey(*Edit, VK_DOWN, ssAlt);
  ASSERT_TRUE(Open());
  // Index 2 holds "gamma". Enter takes it as the text and closes the pop-up with OnDropUp(false).
  Edit->List()->SetItemIndex(2);
  Headless::PressKey(*Edit->List(), 'X');
  EXPECT_NE(std::find(keys.begin(), keys.end(), 'X'), keys.end()) << "a key in the list reaches the edit";
  Headless::PressKey(*Edit->List(), VK_RETURN);
  EXPECT_FALSE(Open());
  EXPECT_EQ(droppedUp, std::optional<bool>(false));
  EXPECT_EQ(Edit->Text(), "gamma");
  EXPECT_EQ(KeyboardFocusControl(), Edit);

  // Esc: the text goes back to what code set last, not to what was typed since.
  Edit->SetText("alpha");
  // The typed text changes the value, but it is not what Esc goes back to.
  Headless::TypeText(*Edit, "zz");
  EXPECT_NE(Edit->Text(), "alpha");
  Headless::PressKey(*Edit, VK_F4);
  ASSERT_TRUE(Open());
  Headless::PressKey(*Edit->List(), VK_ESCAPE);
  EXPECT_FALSE(Open());
  // Esc closes with OnDropUp(true) and restores "alpha", the text last set by code.
  EXPECT_EQ(droppedUp, std::optional<bool>(true));
  EXPECT_EQ(Edit->Text(), "alpha");
  EXPECT_EQ(Edit->Exits, 0);
}

TEST_F(DropDownPopupTest, AnyLossOfActivationClosesByCancelOnDeActivate) {
  ShowForm();
  // A second form beside the first, at x 520, serves as the window to switch to by keyboard.
  auto* second = new TForm(Form);
  second->SetBounds(520, 100, 200, 150);
  enum TLoss { ClickElsewhere, KeyboardSwitch, OtherProgram };
  const struct {
    const char* Name;
    TLoss Loss;
  } losses[] = {{"a click elsewhere", ClickElsewhere},
                {"a keyboard switch to another window", KeyboardSwitch},
                {"a switch to another program", OtherProgram}};
  for (const auto& loss : losses) {
    // Each loss runs with CancelOnDeActivate on and off, six runs in all.
    for (bool cancel : {true, false}) {
      SCOPED_TRACE(std::string(loss.Name) + (cancel ? ", cancelling" : ", keeping"));
      // The second form is shown only for the keyboard switch and is hidden at the end of every
      // run.
      if (loss.Loss == KeyboardSwitch) second->Show();
      // The user is back in the edit's window (after a switch to another program too) before the
      // drop-down opens.
      Headless::SwitchToWindow(*Form);
      ClockNow.Advance(1000);
      Edit->SetText("alpha");
      Edit->SetFocus();
      std::optional<bool> droppedUp;
      Edit->OnDropUp = [&](TObject*, bool cancelled) { droppedUp = cancelled; };
      Edit->ShowDropDown();
      ASSERT_TRUE(Open());
      // CancelOnDeActivate is set on the pop-up itself, after it has opened.
      Popup().SetCancelOnDeActivate(cancel);
      // Item 1 is "beta". Keeping the choice shows "beta", and cancelling goes back to "alpha".
      Edit->List()->SetItemIndex(1);
      switch (loss.Loss) {
      case ClickElsewhere:
        Headless::Click(*Other);
        EXPECT_TRUE(Other->Focused()) << "the control the user clicked keeps the focus";
        EXPECT_EQ(KeyboardFocusControl(), Other);
        break;
      case KeyboardSwitch:
        Headless::SwitchToWindow(*second);
        EXPECT_TRUE(second->Active());
        break;
      case OtherProgram:
        Headless::SwitchToOtherProgram();
        break;
      }
      EXPECT_FALSE(Open());
      EXPECT_EQ(droppedUp, std::optional<bool>(cancel));
      EXPECT_EQ(Edit->Text(), cancel ? "alpha" : "beta");
      // The deactivation is stamped with the fake clock's current time, cast to 32 bits.
      EXPECT_EQ(Popup().DeActivateTime(), static_cast<std::uint32_t>(ClockNow.Now));
      second->Hide();
    }
  }
  // A switch back to the edit's own window leaves it open.
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  ASSERT_TRUE(Open());
  // Switching back to the form that already holds the edit does not close the pop-up.
  Headless::SwitchToWindow(*Form);
  EXPECT_TRUE(Open());
}

TEST_F(DropDownPopupTest, ThePressThatClosesThePopupDoesNotReopenItOneLaterDoes) {
  ShowForm();
  Headless::Click(*Edit->Button()->Button());
  ASSERT_TRUE(Open());
  // The press on the button first deactivates the pop-up; its click must not open it again.
  Headless::Click(*Edit->Button()->Button());
  EXPECT_FALSE(Open());
  ClockNow.Advance(250);
  Headless::Click(*Edit->Button()->Button());
  // 250 ms after the close is still treated as the same press, so nothing opens.
  EXPECT_FALSE(Open()) << "250 ms count as the same press";
  ClockNow.Advance(300);
  Headless::Click(*Edit->Button()->Button());
  // At 550 ms after the close the click opens the pop-up again. The cut-off lies between 250 and
  // 550 ms.
  EXPECT_TRUE(Open());
}

TEST_F(DropDownPopupTest, BlockActivateKeepsItOpenAndTheStampUnchanged) {
  ShowForm();
  Edit->ShowDropDown();
  ASSERT_TRUE(Open());
  // BlockActivate keeps a click elsewhere from closing the pop-up. DeActivateTime is not restamped
  // either, even though the clock moved by 1000 ms.
  Popup().SetBlockActivate(true);
  const std::uint32_t stamp = Popup().DeActivateTime();
  ClockNow.Advance(1000);
  Headless::Click(*Other);
  EXPECT_TRUE(Open());
  EXPECT_EQ(Popup().DeActivateTime(), stamp);
  Popup().SetBlockActivate(false);
  // Once the block is cleared, the next click elsewhere closes the pop-up.
  Headless::Click(*Other);
  EXPECT_FALSE(Open());
}

TEST_F(DropDownPopupTest, FooterButtonsCloseByTheirModalResult) {
  ShowForm();
  auto& buttons = Edit->DropDownFooter().Buttons();
  const TModalResult results[] = {mrOk, mrCancel, mrRetry};
  for (TModalResult r : results) {
    TFooterButton* b = buttons.Add();
    b->SetCaption(r == mrOk ? "OK" : r == mrCancel ? "Cancel" : "Retry");
    b->SetModalResult(r);
  }
  std::vector<int> clicked;
  Edit->OnDropDownFooterButtonClick = [&](TObject* sender, int index) {
    EXPECT_EQ(sender, Edit);
    clicked.push_back(index);
  };
  struct TCase {
    int Index;
    bool StaysOpen;
    std::optional<bool> Cancelled;
  } cases[] = {{0, false, false}, {1, false, true}, {2, true, std::nullopt}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    ClockNow.Advance(1000);
    std::optional<bool> droppedUp;
    Edit->OnDropUp = [&](TObject*, bool cancelled) { droppedUp = cancelled; };
    Edit->ShowDropDown();
    ASSERT_NE(Popup().Footer(), nullptr);
    ASSERT_EQ(Popup().Footer()->ButtonList().Count(), 3);
    TProButton* button = Popup().Footer()->ButtonList().Items(c.Index);
    Headless::Click(*button);
    EXPECT_EQ(Open(), c.StaysOpen);
    EXPECT_EQ(droppedUp, c.Cancelled);
    EXPECT_EQ(Popup().ModalResult(), results[c.Index]) << "the pop-up's modal result is set in every case";
    EXPECT_EQ(clicked.back(), c.Index);
    // Also closes the pop-up that the Retry row left open.
    Edit->HideDropDown(false);
  }
  // Item 0 stands rightmost: the buttons line up from the right.
  EXPECT_GT(Popup().Footer()->ButtonList().Items(0)->Left(), Popup().Footer()->ButtonList().Items(2)->Left());
}

TEST_F(DropDownPopupTest, PlacementBelowAboveAndAtTheWorkAreasRightEdge) {
  ShowForm();
  Edit->SetDropDownWidth(160);
  Edit->SetDropDownHeight(120);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The work area is read once, at the form's client origin before any row moves the form.
  const TRect area = WorkAreaAt(Form->ClientToScreen({0, 0}));
  struct TCase {
    const char* Name;
    TDropPosition Position;
    int FormTop; // the form's top on the screen
    bool Below;
  } cases[] = {
      {"room below", dpAuto, 100, true},
      {"near the bottom: above", dpAuto, screenHeight - 80, false},
      {"dpDown even off the screen", dpDown, screenHeight - 80, true},
      {"dpUp", dpUp, 100, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ClockNow.Advance(1000);
    Form->SetBounds(100, c.FormTop, 400, 300);
    Edit->SetDropPosition(c.Position);
    Edit->ShowDropDown();
    ASSERT_TRUE(Open());
    const TPoint P = Form->ClientToScreen({Edit->Left(), Edit->Top()});
    EXPECT_EQ(Popup().Left(), P.X);
    // Below, the pop-up's top overlaps the edit's bottom row by one pixel. Above, the 120-high
    // pop-up ends at the edit's top. For example, an edit at screen y 150 and 21 high gives a top
    // of 170 below, or 30 above.
    EXPECT_EQ(Popup().Top(), c.Below ? P.Y + Edit->Height() - 1 : P.Y - 120);
    Edit->HideDropDown(false);
  }
  // Wider than the room to the right: it ends at the work area's right edge.
  Form->SetBounds(area.Right - 260, 100, 250, 300);
  Edit->SetDropDownWidth(300);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  EXPECT_EQ(Popup().Left() + Popup().Width(), area.Right);
  Edit->HideDropDown(false);

  // Enlarged by the user, it still ends at the edit's top when it opens above.
  Form->SetBounds(100, screenHeight - 80, 400, 300);
  Edit->SetDropDownWidth(160);
  Edit->SetDropPosition(dpUp);
  Edit->DropDownFooter().SetVisible(true);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  TProFooter* footer = Popup().Footer();
  ASSERT_NE(footer, nullptr);
  const TPoint grip{footer->Width() - 4, footer->Height() - 4};
  // The release point is worked out in screen coordinates before the drag, because the footer
  // moves down as the pop-up grows. ScreenToClient converts the point back at the moment of
  // release.
  const TPoint to = footer->ClientToScreen({grip.X + 10, grip.Y + 40});
  Headless::MouseDown(*footer, grip);
  Headless::MouseMove(*footer, {grip.X + 10, grip.Y + 40});
  // The button comes up where the mouse stopped; the footer moved down with the growing pop-up.
  Headless::MouseUp(*footer, footer->ScreenToClient(to));
  // The 40-pixel downward drag takes the height from 120 to 160.
  ASSERT_EQ(Popup().Height(), 160);
  Edit->HideDropDown(false);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  const TPoint P = Form->ClientToScreen({Edit->Left(), Edit->Top()});
  EXPECT_EQ(Popup().Height(), 160);
  // On reopening above the edit, the kept 160 height is placed so that it still ends at the edit's
  // top.
  EXPECT_EQ(Popup().Top() + Popup().Height(), P.Y) << "above the edit, not over it";
  Edit->HideDropDown(false);

  // Dragged wider by the user, it ends at the work area's right edge where its set width would
  // have had room.
  Form->SetBounds(100, 100, 400, 300);
  Edit->SetDropPosition(dpDown);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  footer = Popup().Footer();
  ASSERT_NE(footer, nullptr);
  const TPoint corner{footer->Width() - 4, footer->Height() - 4};
  // The drag widens the pop-up by 60 beyond its set width.
  const int wider = Popup().Width() + 60;
  Headless::MouseDown(*footer, corner);
  Headless::MouseMove(*footer, {corner.X + 60, corner.Y});
  Headless::MouseUp(*footer, {corner.X + 60, corner.Y});
  ASSERT_EQ(Popup().Width(), wider);
  Edit->HideDropDown(false);
  Form->SetBounds(area.Right - 250, 100, 240, 300);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  // Near the right edge there is room for the set width but not for the dragged width. The pop-up
  // keeps the dragged width and is shifted so that it ends at area.Right.
  ASSERT_GE(area.Right - Form->ClientToScreen({Edit->Left(), 0}).X, wider - 60) << "room for the set width";
  EXPECT_EQ(Popup().Width(), wider);
  EXPECT_EQ(Popup().Left() + Popup().Width(), area.Right);
}

TEST_F(DropDownPopupTest, SizeIsTheContentsUnlessFixedAndOnlyADraggedSizeIsKept) {
  ShowForm();
  Edit->DropDownHeader().SetVisible(false);
  Edit->DropDownFooter().SetVisible(false);
  Edit->ShowDropDown();
  ASSERT_TRUE(Open());
  // With no header or footer, the height is the 100-high content plus the border on both sides,
  // and the width is 150.
  EXPECT_EQ(Popup().Height(), 100 + 2 * Edit->DropDownBorderWidth()) << "the content plus the border";
  EXPECT_EQ(Popup().Width(), 150);
  Edit->HideDropDown(false);

  // Mended: a size the user did not drag is not kept; a header added sizes the next opening.
  Edit->DropDownHeader().SetVisible(true);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  // Adding the header changes the size of the next opening, because a size reached without a drag
  // is not kept.
  EXPECT_EQ(Popup().Height(), 102 + 22);
  Edit->HideDropDown(false);
  Edit->DropDownHeader().SetVisible(false);

  // With a footer grip, a drag enlarges it; the next opening keeps that until a fixed size is set.
  Edit->DropDownFooter().SetVisible(true);
  ClockNow.Advance(1000);
  int sizings = 0;
  // Counts the sizing events the drag fires on the pop-up form.
  Edit->DropDownForm()->OnSizing = [&](TObject*) { ++sizings; };
  Edit->ShowDropDown();
  TProFooter* footer = Popup().Footer();
  ASSERT_NE(footer, nullptr);
  const TPoint grip{footer->Width() - 4, footer->Height() - 4};
  Headless::MouseDown(*footer, grip);
  Headless::MouseMove(*footer, {grip.X + 30, grip.Y + 20});
  Headless::MouseUp(*footer, {grip.X + 30, grip.Y + 20});
  EXPECT_GE(sizings, 1);
  const TSize dragged{Popup().Width(), Popup().Height()};
  // The 30-pixel drag to the right takes the width from 150 to 180.
  EXPECT_EQ(dragged.cx, 180);
  Edit->HideDropDown(false);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  EXPECT_EQ(Popup().Width(), dragged.cx);
  EXPECT_EQ(Popup().Height(), dragged.cy);
  Edit->HideDropDown(false);
  // Setting a width ends the kept dragged size, and the next opening uses 120.
  Edit->SetDropDownWidth(120);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  EXPECT_EQ(Popup().Width(), 120);

  // Never below 80 x 50 by a drag.
  footer = Popup().Footer();
  Headless::MouseDown(*footer, {footer->Width() - 4, footer->Height() - 4});
  // Dragging far up and to the left stops at the minimum of 80 x 50.
  Headless::MouseMove(*footer, {-400, -400});
  Headless::MouseUp(*footer, {-400, -400});
  EXPECT_EQ(Popup().Width(), 80);
  EXPECT_EQ(Popup().Height(), 50);
}

// The shadow lies down and to the right of the pop-up, darkest along its edges and clear under it;
// a display that does not blend windows (X without a compositor) gets none.
TEST_F(DropDownPopupTest, ThePopupCastsASoftShadowWhileDropDownShadowIsOn) {
  ShowForm();
  // Read once. On a display that does not blend windows, no row may show a visible shadow.
  const bool blends = Display_BlendsWindows();
  struct TCase {
    // Every row shows Shadow() following DropDownShadow, and ForceShadow changes none of the
    // results.
    bool DropDownShadow, ForceShadow, Cast;
  } cases[] = {
      {true, false, true},
      {true, true, true},
      {false, false, false},
      {false, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string("DropDownShadow ") + (c.DropDownShadow ? "on" : "off") + ", ForceShadow " +
                 (c.ForceShadow ? "on" : "off"));
    ClockNow.Advance(1000);
    Edit->SetDropDownShadow(c.DropDownShadow);
    Edit->SetForceShadow(c.ForceShadow);
    Edit->ShowDropDown();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Popup().Shadow(), c.DropDownShadow);
    const TLayeredWindow* shadow = Popup().ShadowWindow();
    // The shadow window may be null. It must be both present and visible exactly when a shadow is
    // cast on a blending display.
    EXPECT_EQ(shadow && shadow->Visible(), c.Cast && blends);
    if (c.Cast && blends) {
      ASSERT_NE(shadow, nullptr);
      // The shadow is offset 4 pixels right and down and has the pop-up's size, so its last 4
      // columns and rows stick out beyond the pop-up.
      EXPECT_EQ(shadow->Left(), Popup().Left() + 4);
      EXPECT_EQ(shadow->Top(), Popup().Top() + 4);
      EXPECT_EQ(shadow->Width(), Popup().Width());
      EXPECT_EQ(shadow->Height(), Popup().Height());
    }
    Edit->HideDropDown(false);
    EXPECT_FALSE(shadow && shadow->Visible()) << "the shadow goes with the pop-up";
  }

  if (!blends) return;
  // Over white: grey along the right and bottom edges, lighter away from them and at the strips'
  // ends, and nothing where the pop-up lies.
  Edit->SetDropDownShadow(true);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  const TLayeredWindow* shadow = Popup().ShadowWindow();
  ASSERT_NE(shadow, nullptr);
  const int w = shadow->Width(), h = shadow->Height();
  // Reads only the red channel of the shadow composed over white. The check at the end shows the
  // colour is a plain grey, so one channel stands for all three.
  const auto grey = [&](int x, int y) {
    return static_cast<int>(GetRValue(shadow->ComposedPixel(x, y, clWhite)));
  };
  EXPECT_EQ(grey(w / 2, h / 2), 255) << "under the pop-up";
  // Column w - 5 is the last one the pop-up covers, since it is offset by 4. Column w - 4 is the
  // first outside it and is the darkest, 255 - 96 = 159.
  EXPECT_EQ(grey(w - 5, h / 2), 255) << "the last column under the pop-up";
  EXPECT_EQ(grey(w - 4, h / 2), 255 - 96) << "along the right edge";
  EXPECT_EQ(grey(w / 2, h - 4), 255 - 96) << "along the bottom edge";
  EXPECT_GT(grey(w - 1, h / 2), grey(w - 4, h / 2)) << "lighter away from the edge";
  EXPECT_LT(grey(w - 1, h / 2), 255);
  EXPECT_GT(grey(w - 4, 0), grey(w - 4, h / 2)) << "fading in at the strip's top";
  EXPECT_GT(grey(0, h - 4), grey(w / 2, h - 4)) << "fading in at the strip's left end";
  EXPECT_EQ(shadow->ComposedPixel(w - 4, h / 2, clWhite), RGB(255 - 96, 255 - 96, 255 - 96))
      << "grey, no hue";
  Edit->HideDropDown(false);
}

// The shadow follows the pop-up when the user sizes it.
TEST_F(DropDownPopupTest, TheShadowFollowsAPopupTheUserSizes) {
  // Skipped on displays that do not blend windows, since no shadow window is shown there.
  if (!Display_BlendsWindows()) GTEST_SKIP() << "a display that does not blend windows casts no shadow";
  ShowForm();
  Edit->DropDownFooter().SetVisible(true);
  Edit->ShowDropDown();
  ASSERT_TRUE(Open());
  TProFooter* footer = Popup().Footer();
  ASSERT_NE(footer, nullptr);
  const TPoint grip{footer->Width() - 4, footer->Height() - 4};
  Headless::MouseDown(*footer, grip);
  Headless::MouseMove(*footer, {grip.X + 30, grip.Y + 20});
  Headless::MouseUp(*footer, {grip.X + 30, grip.Y + 20});
  const TLayeredWindow* shadow = Popup().ShadowWindow();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->Width(), Popup().Width());
  EXPECT_EQ(shadow->Height(), Popup().Height());
  // The shadow's image width follows the new size as well, not only its window.
  EXPECT_EQ(shadow->ImageWidth(), Popup().Width());
  EXPECT_EQ(shadow->Left(), Popup().Left() + 4);
  // After the resize the new right edge still casts grey.
  EXPECT_LT(GetRValue(shadow->ComposedPixel(shadow->Width() - 4, shadow->Height() / 2, clWhite)), 255u);
}

TEST_F(DropDownPopupTest, ARefusingOnDropDownKeepsItClosedAfterOnBeforeDropDown) {
  ShowForm();
  int before = 0;
  // OnBeforeDropDown still runs once even though OnDropDown then refuses, and the pop-up stays
  // closed.
  Edit->OnBeforeDropDown = [&](TObject*) { ++before; };
  Edit->OnDropDown = [](TObject*, bool& accept) { accept = false; };
  Edit->ShowDropDown();
  EXPECT_EQ(before, 1);
  EXPECT_FALSE(Open());
  // The refusing handler is removed, so only the read-only flag can keep the pop-up closed here.
  Edit->OnDropDown = nullptr;
  Edit->SetReadOnly(true);
  Edit->ShowDropDown();
  EXPECT_FALSE(Open()) << "a read-only edit does not open";
}

TEST_F(DropDownPopupTest, HeaderComesWhenFirstVisibleAndFollowsItsVisibility) {
  ShowForm();
  Edit->DropDownHeader().SetVisible(false);
  Edit->ShowDropDown();
  EXPECT_EQ(Popup().Header(), nullptr) << "a header never needed is never made";
  // The header object is created on the first change to visible, at once while the pop-up is open.
  // After that it only hides.
  Edit->DropDownHeader().SetVisible(true); // while open: at once
  ASSERT_NE(Popup().Header(), nullptr);
  EXPECT_TRUE(Popup().Header()->Visible());
  Edit->DropDownHeader().SetVisible(false);
  EXPECT_FALSE(Popup().Header()->Visible());
}

TEST_F(DropDownPopupTest, TheCornerSizesOnlyWhenSizeable) {
  ShowForm();
  Edit->ShowDropDown();
  ASSERT_TRUE(Open());
  const int w = Popup().Width(), h = Popup().Height();
  EXPECT_FALSE(Popup().InSizingCorner(w - 9, h - 9));
  Popup().SetSizeable(true);
  // Once sizeable, the pop-up treats (w - 9, h - 9) as the sizing corner, but not (w - 10, h - 9),
  // one column further left.
  EXPECT_TRUE(Popup().InSizingCorner(w - 9, h - 9));
  EXPECT_FALSE(Popup().InSizingCorner(w - 10, h - 9));
}

TEST_F(DropDownPopupTest, APopupOpenedFromTheContentKeepsItOpen) {
  ShowForm();
  Edit->ShowDropDown();
  ASSERT_TRUE(Open());
  // A second pop-up, owned by the drop-down's form and placed over the list.
  auto* nested = new TPopupForm(Edit->DropDownForm());
  nested->SetBounds(0, 0, 60, 40);
  auto* inside = new TPanel(nested);
  inside->SetParent(nested);
  inside->SetAlign(alClient);
  const TPoint p = Edit->List()->ClientToScreen({0, 0});
  nested->PopupFor(Bounds(p.X, p.Y, 40, 20));
  Headless::MouseDown(*inside, {5, 5});
  Headless::MouseUp(*inside, {5, 5});
  // A press inside the nested pop-up leaves the outer one open.
  EXPECT_TRUE(Open()) << "a press in the nested pop-up";
  EXPECT_TRUE(nested->PoppedUp());
  Headless::MouseDown(*Edit->List(), {5, 5});
  Headless::MouseUp(*Edit->List(), {5, 5});
  // A press back in the list closes the nested pop-up and keeps the outer one open.
  EXPECT_TRUE(Open()) << "a press back in the drop-down's own pop-up";
  EXPECT_FALSE(nested->PoppedUp());
}

TEST_F(DropDownPopupTest, AnEditFreedWithItsPopupOpenTakesThePopupAlong) {
  ShowForm();
  auto* doomed = new TListDropDown(Form);
  doomed->SetParent(Form);
  doomed->SetBounds(40, 200, 200, 21);
  doomed->DropDownFooter().Buttons().Add()->SetCaption("OK");
  doomed->ShowDropDown();
  ASSERT_TRUE(doomed->DroppedDown());
  // The edit is freed while its pop-up, with a footer button, is open. The click that follows must
  // reach the other control, which then holds the focus.
  doomed->Free();
  Headless::Click(*Other); // no pop-up is left to close
  EXPECT_TRUE(Other->Focused());
}

} // namespace
