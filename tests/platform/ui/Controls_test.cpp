// The control base: focus and Tab order, accelerators, mouse capture and hover, painting,
// messages, inherited fonts and colours, hints, ownership.
#include "SampleForm.h"
#include "support/UiTestFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "platform/ui/HeadlessPaint.h"
#include "tests/support/ControlPicture.h"
#include "tests/support/PixelTools.h"

#include <string>
#include <vector>

namespace {

// A self-drawn control that records what the platform tells it.
class TProbe : public TCustomControl {
public:
  // The tab stop puts the probe into the form's Tab order. The 50x30 size is what the paint test
  // splits into two 25-pixel halves.
  explicit TProbe(TComponent* owner) : TCustomControl(owner) {
    SetTabStop(true);
    SetBounds(10, 10, 50, 30);
  }
  // Each overridden handler below appends one entry here, in arrival order, before it calls the
  // base handler. Tests compare the whole vector, so they clear it after any setup that sends
  // messages.
  std::vector<std::string> Log;
  int Paints = 0;
  bool CanvasUsable = false;
  TRect PaintClip;
  std::vector<bool> Visible; // of the two halves, during the last paint
  bool Overlay = false;
  TRect OverlayClip;
  // DialogCode returns this value, so a test chooses which keys the probe wants. With 0 it wants
  // none, and Enter and arrows go the dialog-key way.
  unsigned Dialog = 0;
  unsigned DialogCode() const override { return Dialog; }

protected:
  void Paint() override {
    ++Paints;
    // Both the canvas handle and Painting() must hold for this to be true. Outside a paint the
    // canvas has no handle.
    CanvasUsable = Canvas().HandleAllocated() && Painting();
    PaintClip = Canvas().ClipRect();
    // The halves are x 0..25 and 25..50. Take a paint clipped to Rect(30,5,40,10): only the right
    // half meets it, so the record is {false, true}.
    Visible = {Canvas().RectVisible(Rect(0, 0, 25, 30)), Canvas().RectVisible(Rect(25, 0, 50, 30))};
    Canvas().SetClipRect(Rect(0, 0, 1, 1)); // left behind on purpose
  }
  // The overlay records the clip it gets and paints a one-pixel red column at x 20, but only when
  // a test turns Overlay on. The region test checks that this clip is the paint's and not the 1x1
  // clip Paint left.
  void PaintOverlay() override {
    if (!Overlay) return;
    OverlayClip = Canvas().ClipRect();
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(Rect(20, 0, 21, 30));
  }
  // The press is logged in the probe's own coordinates, and the base handler still runs. The
  // capture test relies on the press starting a capture.
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Log.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    TCustomControl::MouseDown(b, s, x, y);
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    Log.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    TCustomControl::MouseUp(b, s, x, y);
  }
  void CMMouseEnter(TMessage& m) override {
    Log.push_back("enter");
    TCustomControl::CMMouseEnter(m);
  }
  void CMMouseLeave(TMessage& m) override {
    Log.push_back("leave");
    TCustomControl::CMMouseLeave(m);
  }
  void CMEnabledChanged(TMessage& m) override {
    Log.push_back(std::string("enabled ") + (Enabled() ? "1" : "0"));
    TCustomControl::CMEnabledChanged(m);
  }
  void CMTextChanged(TMessage& m) override {
    Log.push_back("text " + Caption());
    TCustomControl::CMTextChanged(m);
  }
  void CMFontChanged(TMessage& m) override {
    Log.push_back("font " + std::to_string(Font().Height()));
    TCustomControl::CMFontChanged(m);
  }
  void CMDialogKey(TMessage& m) override {
    Log.push_back("dialogkey " + std::to_string(m.WParam));
    TCustomControl::CMDialogKey(m);
  }
  void CMDialogChar(TMessage& m) override {
    // With the caption "&Probe" the letter P matches. Result 1 marks the character as handled, and
    // the early return keeps it from the base handler.
    if (IsAccel(static_cast<WideChar>(m.WParam), Caption())) {
      Log.push_back("accel");
      m.Result = 1;
      return;
    }
    TCustomControl::CMDialogChar(m);
  }
  // The cursor is logged on the way through. Any message from WM_USER up to, but not including,
  // CM_BASE is logged relative to WM_USER and answered with 42 without reaching the base
  // procedure. So WM_USER + 5 logs "msg 5" and Perform returns 42.
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_CURSORCHANGED) Log.push_back("cursor " + std::to_string(Cursor()));
    if (m.Msg >= WM_USER && m.Msg < CM_BASE) {
      Log.push_back("msg " + std::to_string(m.Msg - WM_USER));
      m.Result = 42;
      return;
    }
    TCustomControl::WndProc(m);
  }
};

// Each test gets a fresh sample form and a probe that the form owns and parents.
class ControlsTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(NewForm<TFSample>(nullptr));
    Probe = new TProbe(Form.get());
    Probe->SetName("Probe");
    Probe->SetParent(Form.get());
    // Setting the parent sends notifications to the probe. They are cleared so that each test sees
    // only what it causes itself.
    Probe->Log.clear();
  }
  void TearDown() override {
    // The form is reset before the base teardown, which destroys the form's owned components, the
    // probe among them.
    Form.reset();
    TUiTest::TearDown();
  }
  TOwned<TFSample> Form;
  // The form owns this and frees it. The fixture never deletes it.
  TProbe* Probe = nullptr;
};

// Gives "none" when no control is active, so comparisons never dereference null.
std::string FocusName(TForm& f) {
  return f.ActiveControl() ? std::string(f.ActiveControl()->Name()) : "none";
}

TEST_F(ControlsTest, TabFollowsTheTabOrderAndSkipsHiddenDisabledAndNonStopControls) {
  TFSample& f = *Form;
  f.Show();
  EXPECT_EQ(FocusName(f), "E_IP1") << "the first control in Tab order gets the focus at show";
  std::vector<std::string> order;
  // Seven presses visit the six other tab stops and then wrap back to the first.
  for (int i = 0; i < 7; ++i) {
    Headless::PressKey(f, VK_TAB);
    order.push_back(FocusName(f));
  }
  // Depth first in the order the controls were added: the panel's buttons, then the probe.
  EXPECT_EQ(order, (std::vector<std::string>{"E_IP2", "CB_Band", "CB_DHCP", "Btn_OK", "Btn_Cancel", "Probe",
                                             "E_IP1"}));

  f.E_IP2->SetEnabled(false);
  f.CB_Band->SetTabStop(false);
  // Order 0 puts the probe first. Shift+Tab from E_IP1 wraps back to it. Forward from E_IP1, the
  // disabled E_IP2 and the non-stop CB_Band are skipped, which lands on CB_DHCP.
  Probe->SetTabOrder(0);
  Headless::PressKey(f, VK_TAB, ssShift);
  EXPECT_EQ(FocusName(f), "Probe") << "Shift+Tab goes backwards";
  Headless::PressKey(f, VK_TAB);
  EXPECT_EQ(FocusName(f), "E_IP1");
  Headless::PressKey(f, VK_TAB);
  EXPECT_EQ(FocusName(f), "CB_DHCP");

  // With an order set, a control added later comes last and one removed leaves no gap.
  auto* late = new TEdit(&f);
  late->SetName("Late");
  late->SetParent(&f);
  order.clear();
  // The walk starts from CB_DHCP, so the new edit comes after the panel's buttons and before the
  // wrap to the probe.
  for (int i = 0; i < 4; ++i) {
    Headless::PressKey(f, VK_TAB);
    order.push_back(FocusName(f));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Btn_OK", "Btn_Cancel", "Late", "Probe"}));
  EXPECT_EQ(Probe->TabOrder(), 0);
  EXPECT_EQ(late->TabOrder(), 8) << "after the probe and the form's seven other windowed children";
  // Two backward steps from the probe pass Late and land on Btn_Cancel.
  Headless::PressKey(f, VK_TAB, ssShift);
  Headless::PressKey(f, VK_TAB, ssShift);
  EXPECT_EQ(FocusName(f), "Btn_Cancel");
  // Once Late is freed, Tab from Btn_Cancel goes straight to the probe, with no gap where Late
  // was.
  late->Free();
  Headless::PressKey(f, VK_TAB);
  EXPECT_EQ(FocusName(f), "Probe");
}

TEST_F(ControlsTest, AcceleratorsReachTheirControls) {
  TFSample& f = *Form;
  f.Show();
  // Changing the caption logs "text &Probe", which the clear right after removes.
  Probe->SetCaption("&Probe");
  Probe->Log.clear();
  // Alt+letter works from anywhere; the label's accelerator focuses its control.
  f.CB_DHCP->SetFocus();
  Headless::PressKey(f, 'A', ssAlt);
  EXPECT_EQ(FocusName(f), "E_IP1");
  // A plain letter typed in an edit is text, not an accelerator.
  Headless::PressKey(*f.E_IP1, 'P');
  // The key is pressed without Shift, so the edit receives a lowercase letter.
  EXPECT_EQ(f.E_IP1->Text(), "p");
  EXPECT_TRUE(Probe->Log.empty());
  // On a control that takes no characters, a plain letter is an accelerator.
  f.Btn_OK->SetFocus();
  // This is the form's own event log, separate from the probe's.
  f.Log.clear();
  Headless::PressKey(*f.Btn_OK, 'P');
  EXPECT_EQ(Probe->Log, std::vector<std::string>{"accel"});
  Headless::PressKey(*f.Btn_OK, 'T');
  EXPECT_EQ(f.Log, (std::vector<std::string>{"CB_DHCP.Click 1"})) << "the check box's accelerator toggles it";
}

TEST_F(ControlsTest, DialogKeysReachACustomControlOnlyWhenItDoesNotWantThem) {
  TFSample& f = *Form;
  // The OK button is no longer the default, so Enter reaches the focused probe as a dialog key.
  f.Btn_OK->SetDefault(false);
  f.Show();
  Probe->SetFocus();
  Headless::PressKey(*Probe, VK_RETURN);
  // 13 is the value of VK_RETURN.
  EXPECT_EQ(Probe->Log, std::vector<std::string>{"dialogkey 13"});
  Probe->Log.clear();
  std::vector<std::string> keys;
  Probe->OnKeyDown = [&](TObject*, std::uint16_t& k, TShiftState) {
    keys.push_back("down " + std::to_string(k));
  };
  // Wanting all keys and arrows sends Enter (13) and Right (39) to OnKeyDown instead of
  // CMDialogKey, so the probe's log stays empty.
  Probe->Dialog = DLGC_WANTALLKEYS | DLGC_WANTARROWS;
  Headless::PressKey(*Probe, VK_RETURN);
  Headless::PressKey(*Probe, VK_RIGHT);
  EXPECT_TRUE(Probe->Log.empty());
  EXPECT_EQ(keys, (std::vector<std::string>{"down 13", "down 39"}));
  EXPECT_EQ(FocusName(f), "Probe") << "an arrow the control wants does not move the focus";
  Probe->Dialog = 0;
  Headless::PressKey(*Probe, VK_RIGHT);
  EXPECT_NE(FocusName(f), "Probe") << "an arrow it does not want moves the focus";
}

TEST_F(ControlsTest, MouseCaptureKeepsTheMouseUntilReleaseAndHoverIsReported) {
  TFSample& f = *Form;
  f.Show();
  int clicks = 0;
  Probe->OnClick = [&](TObject*) { ++clicks; };
  // Moving over the probe first produces the "enter" entry before the press.
  Headless::MouseMove(*Probe, {5, 5});
  Headless::MouseDown(*Probe, {5, 5});
  EXPECT_TRUE(Probe->MouseCapture());
  // While the capture holds, moving over the edit gives no "leave"; that entry comes only after
  // the release.
  Headless::MouseMove(*f.E_IP1, {2, 2});
  Headless::MouseUp(*f.E_IP1, {2, 2});
  EXPECT_FALSE(Probe->MouseCapture());
  // The release outside still reaches the control, in its own coordinates; it is no click. The
  // mouse leaves the control for the display only when the button that held it comes up.
  int upX = f.E_IP1->Left() + 2 - Probe->Left(), upY = f.E_IP1->Top() + 2 - Probe->Top();
  EXPECT_EQ(Probe->Log,
            (std::vector<std::string>{"enter", "down 5,5",
                                      "up " + std::to_string(upX) + "," + std::to_string(upY), "leave"}));
  EXPECT_EQ(clicks, 0);
  Probe->Log.clear();
  EXPECT_TRUE(Headless::Click(*Probe));
  EXPECT_EQ(clicks, 1) << "released inside: a click";
  // The click leaves the focus on the control that had it at show.
  EXPECT_EQ(FocusName(f), "E_IP1") << "a self-drawn control takes the focus only when it asks";
}

TEST_F(ControlsTest, InvalidateWaitsForTheLoopRepaintPaintsNowAndTheCanvasDrawsOnlyThen) {
  TFSample& f = *Form;
  f.Show();
  // Pending paints from showing are flushed first, so the count measures only what follows.
  Application->ProcessMessages();
  int before = Probe->Paints;
  Probe->Invalidate();
  EXPECT_EQ(Probe->Paints, before);
  Application->ProcessMessages();
  EXPECT_GT(Probe->Paints, before);
  before = Probe->Paints;
  Probe->Repaint();
  EXPECT_EQ(Probe->Paints, before + 1);
  EXPECT_TRUE(Probe->CanvasUsable);
  // Text measuring still works with no handle, as the next check shows.
  EXPECT_FALSE(Probe->Canvas().HandleAllocated()) << "outside Paint the canvas only measures";
  EXPECT_GT(Probe->Canvas().TextWidth("Wide text"), Probe->Canvas().TextWidth("W"));
}

TEST_F(ControlsTest, ARegionRepaintClipsThePaintAndTheRedrawSwitchHoldsPaints) {
  Form->Show();
  Application->ProcessMessages();
  // The observer records the paint regions it sees from its creation until Clear.
  Headless::TPaintObserver seen;
  Probe->InvalidateRect(Rect(30, 5, 40, 10));
  Application->ProcessMessages();
  EXPECT_EQ(seen.Regions(*Probe), (std::vector<TRect>{Rect(30, 5, 40, 10)}));
  EXPECT_EQ(Probe->PaintClip, Rect(30, 5, 40, 10));
  EXPECT_EQ(Probe->Visible, (std::vector<bool>{false, true}));

  // The overlay draws with the paint's clip, whatever clip Paint left behind.
  Probe->Overlay = true;
  // This region covers x 20, so the overlay's red column is redrawn inside the new clip.
  Probe->InvalidateRect(Rect(10, 0, 30, 30));
  Application->ProcessMessages();
  EXPECT_EQ(Probe->OverlayClip, Rect(10, 0, 30, 30));
  const TBitmap shot = RenderPicture(*Probe);
  // The red area must be exactly the one-pixel column. A wider clip would leave no extra red, but
  // a missing overlay would leave none.
  EXPECT_EQ(ColorBounds(shot, clRed), Rect(20, 0, 21, 30));

  seen.Clear();
  // With redraw off, Invalidate, InvalidateRect and even Repaint produce no paint.
  Probe->SetRedraw(false);
  Probe->Invalidate();
  Probe->InvalidateRect(Rect(0, 0, 5, 5));
  Probe->Repaint();
  Application->ProcessMessages();
  EXPECT_EQ(seen.Count(*Probe), 0);
  Probe->SetRedraw(true);
  Application->ProcessMessages();
  EXPECT_EQ(seen.Count(*Probe), 1) << "the held paint comes once";
  // Toggling redraw with nothing pending adds no paint; the count stays 1 because the observer was
  // not cleared.
  Probe->SetRedraw(false);
  Probe->SetRedraw(true);
  Application->ProcessMessages();
  EXPECT_EQ(seen.Count(*Probe), 1) << "nothing was held back";
}

TEST_F(ControlsTest, DrawingOutsideThePaintIsReported) {
  // The fixture collects the failures reported here instead of failing the test, so their text can
  // be checked.
  ExpectFailures = true;
  Form->Show();
  Application->ProcessMessages();
  Probe->Canvas().FillRect(Rect(0, 0, 5, 5));
  Probe->Canvas().TextOut(0, 0, "x");
  // One failure for the fill and one for the text. The first names the class and the control's
  // name.
  ASSERT_EQ(Failures.size(), 2u);
  EXPECT_NE(Failures[0].find("TProbe \"Probe\""), std::string::npos) << Failures[0];
  EXPECT_GT(Probe->Canvas().TextWidth("Wide text"), 0) << "measuring is no drawing";
  TBitmap b(4, 4);
  b.Canvas().FillRect(Rect(0, 0, 4, 4)); // a bitmap's canvas always draws
  EXPECT_EQ(Failures.size(), 2u);
}

TEST_F(ControlsTest, PerformAndCustomMessagesReachTheWindowProcedure) {
  // SendMessage goes through the same window procedure as Perform, so both return the probe's 42
  // and log in call order.
  EXPECT_EQ(Probe->Perform(WM_USER + 5, 1, 2), 42);
  EXPECT_EQ(SendMessage(Probe, WM_USER + 6), 42);
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"msg 5", "msg 6"}));
  EXPECT_EQ(Form->E_IP1->Perform(WM_APP + 9), 0) << "an unknown message does nothing";
  // Posting to a null target is refused with false.
  EXPECT_FALSE(PostMessage(nullptr, WM_USER));
  // The same name always gives back the same number, and different names give different numbers.
  // Numbers fall in 0xC000..0xFFFF, and an empty name gives 0.
  const unsigned done = RegisterWindowMessage("GridEditDone");
  EXPECT_EQ(RegisterWindowMessage("GridEditDone"), done);
  EXPECT_NE(RegisterWindowMessage("DTPShiftFocus"), done);
  EXPECT_GE(done, 0xC000u);
  EXPECT_LE(done, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  EXPECT_EQ(Form->E_IP1->Perform(done), 0) << "a registered message nobody handles does nothing";
}

TEST_F(ControlsTest, NotificationsFollowChangesOfEnabledTextFontAndCursor) {
  Probe->Log.clear();
  // Each setter is called twice with the same value. The log holds one entry per real change, so
  // repeats send no notification.
  Probe->SetEnabled(false);
  Probe->SetEnabled(false);
  Probe->SetCaption("x");
  Probe->SetCaption("x");
  Probe->Font().SetHeight(-20);
  Probe->SetCursor(crHandPoint);
  Probe->SetCursor(crHandPoint);
  // -21 is the numeric value of crHandPoint.
  EXPECT_EQ(Probe->Log, (std::vector<std::string>{"enabled 0", "text x", "font -20", "cursor -21"}));
}

TEST_F(ControlsTest, FontsAndColoursComeFromTheParentUntilSetOnTheControl) {
  TFSample& f = *Form;
  EXPECT_EQ(f.E_IP1->Font().Name(), "Verdana");
  EXPECT_EQ(f.L_Title->Font().Name(), "Verdana") << "through the panel";
  f.Font().SetHeight(-13);
  EXPECT_EQ(f.Btn_OK->Font().Height(), -13);
  EXPECT_TRUE(f.Btn_OK->ParentFont());
  // Changing any font property on the label clears ParentFont. That is why the form's later height
  // of -15 does not reach it.
  f.L_IP->Font().SetStyle(fsBold);
  EXPECT_FALSE(f.L_IP->ParentFont());
  f.Font().SetHeight(-15);
  EXPECT_EQ(f.L_IP->Font().Height(), -13) << "a label with its own font keeps it";
  // The label has no colour of its own, so it shows the panel's. Changing the panel's colour
  // changes what the label reports.
  EXPECT_EQ(f.L_Title->Color(), RGB(248, 247, 237)) << "a label takes its panel's colour";
  f.P_Title->SetColor(clWhite);
  EXPECT_EQ(f.L_Title->Color(), clWhite);
  EXPECT_EQ(f.E_IP1->Color(), clWindow) << "an edit has a colour of its own";
}

// A control follows its parent's resizing by the edges it is anchored to, keeping the distances it
// had when last placed or anchored (moves while held by the left and top edges count too).
TEST_F(ControlsTest, AnchoredControlsKeepTheirDistancesWhenTheParentResizes) {
  struct TCase {
    const char* Name;
    TAnchors Anchors;
    bool AnchorFirst;     // anchored before being placed in the parent
    bool MovedBeforehand; // placed, parent resized, moved, then anchored
    TRect Expected;       // after the parent grows from 200x100 to 260x140
  };
  // The parent grows by 60 across and 40 down. Anchored right, the edge at 60 keeps its 140 gap
  // from 200 and ends at 260 - 140 = 120, with left 70. Anchored bottom, the edge at 50 keeps its
  // 50 gap and ends at 90. With no anchors the control keeps its size and moves by half the
  // growth: 30 across and 20 down.
  const TCase cases[] = {
      {"left top", akLeft | akTop, false, false, Rect(10, 20, 60, 50)},
      {"right", akTop | akRight, false, false, Rect(70, 20, 120, 50)},
      {"left right", akLeft | akTop | akRight, false, false, Rect(10, 20, 120, 50)},
      {"bottom", akLeft | akBottom, false, false, Rect(10, 60, 60, 90)},
      {"all", akLeft | akTop | akRight | akBottom, false, false, Rect(10, 20, 120, 90)},
      {"none", 0, false, false, Rect(40, 40, 90, 70)},
      {"right, anchored first", akTop | akRight, true, false, Rect(70, 20, 120, 50)},
      {"right, moved beforehand", akTop | akRight, false, true, Rect(70, 20, 120, 50)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* parent = new TPanel(Form.get());
    parent->SetParent(Form.get());
    parent->SetBounds(0, 0, 200, 100);
    auto* child = new TEdit(Form.get());
    if (c.AnchorFirst) child->SetAnchors(c.Anchors);
    child->SetParent(parent);
    child->SetBounds(10, 20, 50, 30);
    // Moves made while the child is held by the left and top edges reset the remembered distances.
    // The final anchoring uses the last placement in the 200x100 parent, so the expected rect
    // equals the plain right case.
    if (c.MovedBeforehand) {
      parent->SetBounds(0, 0, 300, 150);
      child->SetBounds(10, 20, 50, 30);
      parent->SetBounds(0, 0, 200, 100);
      child->SetBounds(5, 20, 50, 30);
      parent->SetBounds(0, 0, 180, 100);
      child->SetBounds(10, 20, 50, 30);
      parent->SetBounds(0, 0, 200, 100);
      EXPECT_EQ(child->BoundsRect(), Rect(10, 20, 60, 50)) << "held by the left and top edges";
    }
    if (!c.AnchorFirst) child->SetAnchors(c.Anchors);
    // This single resize is what the expected rects in the table describe.
    parent->SetBounds(0, 0, 260, 140);
    EXPECT_EQ(child->BoundsRect(), c.Expected);
    parent->Free(); // with the child
  }
}

// A window that starts hidden gets its widgets' looks only when first shown: what was changed
// while it was hidden (colours, controls hidden, shown, or hidden and shown again) shows then.
TEST_F(ControlsTest, AWindowShownLateShowsWhatChangedWhileItWasHidden) {
  TFSample& f = *Form;
  Application->ProcessMessages(); // Qt's requests to polish the new widgets
  f.P_Title->SetColor(clRed);
  f.L_Band->Hide();
  f.CB_Gateway->Show();
  f.L_IP->Hide();
  f.L_IP->Show();
  f.Show();
  Application->ProcessMessages();

  // The picture must cover exactly the client area for the pixel counts below to line up with
  // control bounds.
  const TBitmap shot = RenderPicture(f);
  ASSERT_EQ(shot.Width(), f.ClientWidth());
  const TRect title = f.P_Title->BoundsRect();
  // More than half the title's pixels must be red; the panel's own drawing may cover the rest.
  EXPECT_GT(CountColor(shot, clRed, title), title.Width() * title.Height() / 2) << "colour set while hidden";
  // This pixel is taken as the background face colour. Ink counts the pixels in a control's bounds
  // that differ from it, so a hidden control gives 0.
  const TColor face = shot.Pixel(5, 165);
  auto ink = [&](const TControl* c) {
    const TRect r = c->BoundsRect();
    return r.Width() * r.Height() - CountColor(shot, face, r);
  };
  EXPECT_GT(ink(f.L_IP), 0) << "hidden and shown again";
  EXPECT_GT(ink(f.CB_Gateway), 0) << "shown while hidden";
  EXPECT_EQ(ink(f.L_Band), 0) << "hidden while hidden";
}

TEST_F(ControlsTest, HintsShowWhereShowHintIsOnOrInherited) {
  TFSample& f = *Form;
  // Only the part before the bar is expected as the shown hint.
  f.E_IP1->SetHint("First octet|The first part of the address");
  EXPECT_EQ(Headless::HintOf(*f.E_IP1), "") << "forms do not show hints unless asked";
  f.SetShowHint(true);
  EXPECT_EQ(Headless::HintOf(*f.E_IP1), "First octet");
  f.E_IP1->SetShowHint(false);
  EXPECT_EQ(Headless::HintOf(*f.E_IP1), "");
  // With the application's switch off, no hint shows even where the control asks for one. Turning
  // it back on restores the hint.
  Application->SetShowHint(false);
  f.E_IP1->SetShowHint(true);
  EXPECT_EQ(Headless::HintOf(*f.E_IP1), "");
  Application->SetShowHint(true);
  EXPECT_EQ(Headless::HintOf(*f.E_IP1), "First octet");
}

TEST_F(ControlsTest, DestroyingAContainerDestroysItsChildrenAndForgetsTheFocus) {
  TFSample& f = *Form;
  f.Show();
  Application->ProcessMessages(); // the activation the window system sends for the showing
  int exits = 0;
  f.Btn_OK->OnExit = [&](TObject*) { ++exits; };
  f.Btn_OK->SetFocus();
  // The panel and its two buttons leave the form's component list, hence the drop of 3.
  int components = f.ComponentCount();
  f.P_Button->Free();
  EXPECT_EQ(f.FindComponent("Btn_OK"), nullptr);
  EXPECT_EQ(f.FindComponent("btn_cancel"), nullptr);
  EXPECT_EQ(f.ComponentCount(), components - 3);
  EXPECT_EQ(f.ActiveControl(), nullptr);
  EXPECT_EQ(exits, 0) << "no events from controls being destroyed";
  // With no active control, Tab starts again at the first control in the order.
  Headless::PressKey(f, VK_TAB);
  EXPECT_EQ(FocusName(f), "E_IP1");
}

TEST_F(ControlsTest, KeyPreviewLetsTheFormSeeAndSwallowKeysFirst) {
  TFSample& f = *Form;
  f.Show();
  std::vector<std::string> log;
  f.SetKeyPreview(true);
  // Key preview gives the form each character before the edit. Setting the character to 0 swallows
  // it, so 'x' never reaches the edit or its text.
  f.OnKeyPress = [&](TObject*, WideChar& k) {
    log.push_back("form " + std::string(1, char(k)));
    if (k == 'x') k = 0;
  };
  f.E_IP2->OnKeyPress = [&](TObject*, WideChar& k) { log.push_back("edit " + std::string(1, char(k))); };
  Headless::TypeText(f, "E_IP2", "xy");
  EXPECT_EQ(log, (std::vector<std::string>{"form x", "form y", "edit y"}));
  EXPECT_EQ(f.E_IP2->Text(), "y");
}

TEST_F(ControlsTest, EditLimitsCaseAndSelection) {
  TFSample& f = *Form;
  f.Show();
  // The length limit and the case rule apply to typing: "abcdef" becomes "ABCD".
  f.E_IP2->SetMaxLength(4);
  f.E_IP2->SetCharCase(ecUpperCase);
  Headless::TypeText(f, "E_IP2", "abcdef");
  EXPECT_EQ(f.E_IP2->Text(), "ABCD");
  f.E_IP2->SetText("longer than four");
  EXPECT_EQ(f.E_IP2->Text(), "longer than four") << "text set by code is neither cut nor changed";
  // In "longer than four", start 2 with length 4 selects "nger". Replacing it with nothing leaves
  // "lo than four".
  f.E_IP2->SetSelStart(2);
  f.E_IP2->SetSelLength(4);
  EXPECT_EQ(f.E_IP2->SelText(), "nger");
  f.E_IP2->SetSelText("");
  EXPECT_EQ(f.E_IP2->Text(), "lo than four");
}

TEST_F(ControlsTest, DegenerateInputsDoNotBreakAnything) {
  TFSample& f = *Form;
  f.Show();
  // Negative width and height end up as 0, and painting a zero-sized control must still work.
  Probe->SetBounds(-5, -5, -10, -20);
  EXPECT_EQ(Probe->Width(), 0);
  EXPECT_EQ(Probe->Height(), 0);
  Probe->Repaint();
  // Making a control its own parent is ignored, and the old parent stays.
  f.P_Title->SetParent(f.P_Title); // a control cannot hold itself
  EXPECT_EQ(f.P_Title->Parent(), &f);
  // An index past the items gives -1. Reading index -1 returns an empty string, and deleting index
  // 42 is tolerated.
  f.CB_Band->SetItemIndex(99);
  EXPECT_EQ(f.CB_Band->ItemIndex(), -1);
  EXPECT_EQ(f.CB_Band->Items().Strings(-1), "");
  f.CB_Band->Items().Delete(42);
  f.CB_Band->Items().Clear();
  EXPECT_EQ(f.CB_Band->Text(), "");
  auto* label = new TLabel(&f);
  label->SetParent(&f);
  label->SetCaption("");
  EXPECT_GT(label->Height(), 0) << "an empty label keeps the height of a line";
  label->Font().SetName("No Such Face");
  label->SetCaption(std::string(5000, 'W'));
  EXPECT_GT(label->Width(), 1000);
  f.CB_Gateway->SetFocus(); // hidden: refused
  EXPECT_NE(FocusName(f), "CB_Gateway");
  auto* bar = new TScrollBar(&f);
  // The range arrives inverted. Min and max end equal at 10, and the position is clamped to them.
  bar->SetParams(50, 10, 5); // inverted range
  EXPECT_EQ(bar->Min(), 10);
  EXPECT_EQ(bar->Max(), 10);
  EXPECT_EQ(bar->Position(), 10);
  // Owned by the form but never parented, the edit cannot take the focus, and SetFocus on it is
  // ignored.
  auto* orphan = new TEdit(&f);
  EXPECT_FALSE(orphan->CanFocus()) << "without a parent it is on no form";
  orphan->SetFocus();
  // With a zero client area, the panel sized from the form ends with width 0 after the messages
  // run.
  f.SetClientWidth(0);
  f.SetClientHeight(0);
  Application->ProcessMessages();
  EXPECT_EQ(f.P_Button->Width(), 0);
}

} // namespace
