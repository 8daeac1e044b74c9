// The glow button's behaviour: what a new button holds, clicks by mouse, keys and accelerators
// with the modal result they give, disabled buttons, kind and colour presets, glyph strips and the
// hot colour that drops or fades when the mouse leaves.
#include "LbButtonFixture.h"

#include "platform/Clock.h"
#include "platform/ui/ActnList.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menus.h"
#include "platform/ui/Resources.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The owner's font is changed before the button is built, so the hot-track font check below
// compares against the font the owner holds at that moment.
TEST_F(LbButtonTest, NewButtonHoldsItsDefaults) {
  auto& f = Dialog();
  f.Font().SetHeight(-15);
  auto* b = new TLbButton(&f);
  EXPECT_EQ(b->Width(), 100);
  EXPECT_EQ(b->Height(), 23);
  EXPECT_TRUE(b->TabStop());
  EXPECT_EQ(b->ControlStyle(), csCaptureMouse | csSetCaption) << "no automatic click, no double clicks";
  EXPECT_EQ(b->Alignment(), taCenter);
  EXPECT_FALSE(b->Cancel());
  EXPECT_FALSE(b->Default());
  EXPECT_EQ(b->Caption(), "");
  EXPECT_EQ(b->Color(), clBtnFace);
  EXPECT_EQ(b->ColorStyle(), lcsCustom);
  EXPECT_EQ(b->ColorWhenDown(), clNone);
  EXPECT_EQ(b->HotTrackColor(), clNone);
  EXPECT_EQ(b->LightColor(), RGB(255, 255, 255));
  EXPECT_EQ(b->ShadowColor(), RGB(128, 128, 128));
  EXPECT_TRUE(b->Enabled());
  EXPECT_FALSE(b->Flat());
  EXPECT_TRUE(b->Glyph().Empty());
  EXPECT_EQ(b->NumGlyphs(), 0);
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_EQ(b->Layout(), blGlyphLeft);
  EXPECT_EQ(b->ModalResult(), 0);
  EXPECT_FALSE(b->SlowDecease());
  EXPECT_EQ(b->Style(), bsNormal);
  EXPECT_FALSE(b->UseHotTrackFont());
  EXPECT_FALSE(b->WordWrap());
  EXPECT_TRUE(b->HotTrackFont().SameAs(f.Font())) << "the hot-track font copies the owner window's font";
  // ASSERT rather than EXPECT stops the test here, before the next statement would dereference a
  // missing stepper.
  ASSERT_NE(b->FadeThread(), nullptr);
  EXPECT_TRUE(b->FadeThread()->Suspended()) << "the fade stepper is created suspended";
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(b->HotTrackStep(), 0);

  // Caption is the control's text, read back as written (the windows fill it at run time).
  b->SetCaption("Schließen");
  EXPECT_EQ(b->Caption(), "Schließen");
  EXPECT_EQ(b->Text(), "Schließen");
}

TEST_F(LbButtonTest, ClickRunsOnClickThenSetsTheModalResultThenDropsTheMenu) {
  // The form has no owner, so the test frees it itself at the end.
  auto* form = NewForm<TFLbDialog>(nullptr);
  std::vector<std::string> log;
  auto* menu = new TPopupMenu(form);
  menu->SetName("PM_More");
  form->Btn_Cancel->SetPopupMenu(menu);
  // The handler records the form's result and the last dropped menu at the moment OnClick runs;
  // the expected "result 0, menu closed" shows OnClick comes before both the modal result and the
  // menu.
  form->Btn_Cancel->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, form->Btn_Cancel);
    log.push_back("OnClick, result " + std::to_string(form->ModalResult()) + ", menu " +
                  (Headless::LastPopupMenu() == menu ? "open" : "closed"));
  };
  // The callback runs once the modal loop has started, so the click happens inside ShowModal, and
  // the mrCancel it sets ends the loop and becomes ShowModal's return value.
  Headless::OnNextModal([&](TForm&) { Headless::Click(*form->Btn_Cancel); });
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(log, (std::vector<std::string>{"OnClick, result 0, menu closed"}));
  EXPECT_EQ(Headless::LastPopupMenu(), menu) << "the menu drops down after OnClick";
  EXPECT_EQ(menu->PopupComponent(), form->Btn_Cancel);
  form->Free();
}

TEST_F(LbButtonTest, MouseKeysAndAcceleratorsGiveTheModalResultTheySay) {
  struct Case {
    const char* name;
    std::function<void(TFLbDialog&)> act;
    int expected;
  };
  // Presses and releases the OK button at (5, 5) with the given mouse button; only the
  // right-button case uses it.
  const auto down = [](TFLbDialog& f, TMouseButton button) {
    Headless::MouseDown(*f.Btn_OK, {5, 5}, button);
    Headless::MouseUp(*f.Btn_OK, {5, 5}, button);
  };
  const Case cases[] = {
      {"a click", [](TFLbDialog& f) { Headless::Click(*f.Btn_Cancel); }, mrCancel},
      {"pressed inside, released outside",
       [](TFLbDialog& f) {
         // The press alone must leave the result at mrNone; the case still expects mrOk once the
         // release comes over the edit beside the button.
         Headless::MouseDown(*f.Btn_OK, {5, 5});
         EXPECT_EQ(f.ModalResult(), mrNone) << "nothing before the release";
         Headless::MouseUp(*f.E_Name, {140, 3}); // beside and above the button
       },
       mrOk},
      {"the right mouse button", [&](TFLbDialog& f) { down(f, mbRight); }, mrNone},
      {"Enter in an edit: the default button",
       [](TFLbDialog& f) { Headless::PressKey(f, "E_Name", VK_RETURN); }, mrOk},
      {"Shift+Enter in an edit", [](TFLbDialog& f) { Headless::PressKey(f, "E_Name", VK_RETURN, ssShift); },
       mrNone},
      {"Escape in an edit: the cancel button",
       [](TFLbDialog& f) { Headless::PressKey(f, "E_Name", VK_ESCAPE); }, mrCancel},
      {"Enter on the focused cancel button: that button, not the default",
       [](TFLbDialog& f) { Headless::PressKey(*f.Btn_Cancel, VK_RETURN); }, mrCancel},
      {"Space on the focused cancel button",
       [](TFLbDialog& f) { Headless::PressKey(*f.Btn_Cancel, VK_SPACE); }, mrCancel},
      {"Escape while the default button has the focus: the cancel button",
       [](TFLbDialog& f) { Headless::PressKey(*f.Btn_OK, VK_ESCAPE); }, mrCancel},
      {"Alt + accelerator in an edit", [](TFLbDialog& f) { Headless::PressKey(f, "E_Name", 'O', ssAlt); },
       mrOk},
      {"accelerator letter while a button has the focus",
       [](TFLbDialog& f) { Headless::PressKey(*f.Btn_Cancel, 'O'); }, mrOk},
      {"the letter typed into an edit", [](TFLbDialog& f) { Headless::PressKey(f, "E_Name", 'O'); }, mrNone},
      {"Alt + a letter that is no accelerator",
       [](TFLbDialog& f) { Headless::PressKey(f, "E_Name", 'C', ssAlt); }, mrNone},
      {"disabled: mouse, Enter, accelerator and Click do nothing",
       [](TFLbDialog& f) {
         // Disabled first, so none of the four inputs that follow may reach the button; the case
         // expects no result and, through the click check below, no OnClick.
         f.Btn_OK->SetEnabled(false);
         Headless::MouseDown(*f.Btn_OK, {5, 5});
         Headless::MouseUp(*f.Btn_OK, {5, 5});
         Headless::PressKey(f, "E_Name", VK_RETURN);
         Headless::PressKey(f, "E_Name", 'O', ssAlt);
         f.Btn_OK->Click();
       },
       mrNone},
      {"hidden: its accelerator does nothing",
       [](TFLbDialog& f) {
         // Hiding leaves the accelerator that gives mrOk in the visible case without effect.
         f.Btn_OK->Hide();
         Headless::PressKey(f, "E_Name", 'O', ssAlt);
       },
       mrNone},
  };
  // Each case gets a fresh form, so a disabled or hidden button, a changed focus or a set result
  // cannot carry over to the next case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* form = NewForm<TFLbDialog>(nullptr);
    int clicks = 0;
    form->Btn_OK->OnClick = [&](TObject*) { ++clicks; };
    // Starts at -1, not 0, so a callback that never ran fails even the cases that expect mrNone.
    int seen = -1;
    Headless::OnNextModal([&](TForm& f) {
      c.act(static_cast<TFLbDialog&>(f));
      seen = f.ModalResult();
      // With no result set the modal loop would not end; 99 closes it, and since `seen` was read
      // before, 99 is never compared.
      if (seen == mrNone) f.SetModalResult(99);
    });
    form->ShowModal();
    EXPECT_EQ(seen, c.expected);
    // The OK button's OnClick must fire exactly once in the cases that give mrOk and never
    // otherwise; "Enter on the focused cancel button" expects 0 clicks.
    EXPECT_EQ(clicks, c.expected == mrOk ? 1 : 0) << "OnClick of the OK button";
    form->Free();
  }
}

TEST_F(LbButtonTest, PressedStateFollowsMouseKeysAndDisabling) {
  auto& f = Dialog();
  TLbButton& b = *f.Btn_Cancel;
  // With the cancel button's result cleared, its clicks set no result on the dialog and only the
  // counter tracks them.
  b.SetModalResult(mrNone);
  int clicks = 0;
  b.OnClick = [&](TObject*) { ++clicks; };

  Headless::MouseDown(b, {5, 5});
  EXPECT_TRUE(b.Down());
  EXPECT_TRUE(b.Focused()) << "a press takes the focus";
  // The raw message puts the pointer at x = 500, far off the button, while the press still holds
  // the mouse capture.
  SendMessage(&b, WM_MOUSEMOVE, 0, MakeLParam(500, 5));
  EXPECT_TRUE(b.Down()) << "moving off a captured button keeps it pressed";
  Headless::MouseUp(b, {5, 5});
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(clicks, 1);

  // The key goes to the form and reaches the button because the earlier press gave it the focus.
  Headless::KeyDown(f, VK_SPACE);
  EXPECT_TRUE(b.Down()) << "Space goes down on the focused button";
  EXPECT_EQ(clicks, 1) << "and clicks only when it comes up";
  Headless::KeyUp(f, VK_SPACE);
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(clicks, 2);
  // Neither key-up has a matching key-down: Return was never pressed, and the Space press already
  // ended with the key-up above.
  Headless::KeyUp(f, VK_RETURN);
  Headless::KeyUp(f, VK_SPACE);
  EXPECT_EQ(clicks, 2) << "a key-up whose key-down went elsewhere clicks nothing";

  // The press puts the button down; disabling must clear that, and the later release must then
  // click nothing.
  Headless::MouseDown(b, {5, 5});
  b.SetEnabled(false);
  EXPECT_FALSE(b.Down()) << "disabling clears the pressed state";
  Headless::MouseUp(b, {5, 5});
  EXPECT_EQ(clicks, 2);
  b.SetEnabled(true);
  // Re-enabled first, since a disabled button's Click does nothing in the dialog cases above.
  b.Click();
  EXPECT_EQ(clicks, 3) << "Click presses and clicks in one";
  EXPECT_FALSE(b.Down());
}

TEST_F(LbButtonTest, KindsSetGlyphStripModalResultAndCaption) {
  struct Case {
    TLbButtonKind kind;
    int modalResult;
    const char* resource;
    const char* caption;
  };
  // bkHelp and bkClose expect mrNone, so a kind does not always bring a modal result, and bkAll
  // expects the plain number 12.
  const Case cases[] = {
      {bkOK, mrOk, "LBOK", "OK"},
      {bkCancel, mrCancel, "LBCANCEL", "Abbrechen"},
      {bkHelp, mrNone, "LBHELP", "Hilfe"},
      {bkYes, mrYes, "LBYES", "Ja"},
      {bkNo, mrNo, "LBNO", "Nein"},
      {bkClose, mrNone, "LBCLOSE", "Schließen"},
      {bkAbort, mrAbort, "LBABORT", "Abbrechen"},
      {bkRetry, mrRetry, "LBRETRY", "Wiederholen"},
      {bkIgnore, mrIgnore, "LBIGNORE", "Ignorieren"},
      {bkAll, 12, "LBALL", "Alle"},
  };
  auto& f = Dialog();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resource);
    auto* b = new TLbButton(&f);
    b->SetKind(c.kind);
    EXPECT_EQ(b->Kind(), c.kind);
    EXPECT_EQ(b->ModalResult(), c.modalResult);
    EXPECT_EQ(b->Caption(), c.caption);
    // Every kind in the table loads a strip of two frames.
    EXPECT_EQ(b->NumGlyphs(), 2);
    const TBitmap& resource = ResourceBitmap(c.resource);
    ASSERT_EQ(b->Glyph().Width(), resource.Width());
    ASSERT_EQ(b->Glyph().Height(), resource.Height());
    // Width / 4 lies in the first of the two frames, so one pixel of row 9 there is compared with
    // the resource; for a strip 36 wide the probe is x = 9.
    EXPECT_EQ(b->Glyph().Pixel(b->Glyph().Width() / 4, 9), resource.Pixel(resource.Width() / 4, 9));

    // Setting a result by hand turns the kind into bkCustom but, as the following checks show,
    // leaves caption and glyph in place.
    b->SetModalResult(mrRetry);
    EXPECT_EQ(b->Kind(), bkCustom) << "a modal result of its own makes the kind custom";
    EXPECT_EQ(b->Caption(), c.caption) << "and keeps the caption";
    EXPECT_EQ(b->NumGlyphs(), 2) << "and the glyph strip";
    EXPECT_FALSE(b->Glyph().Empty());
    // Each button is freed so the next kind starts on a fresh button.
    b->Free();
  }
  // A fresh button given bkCustom keeps its own caption and gains no glyph or result.
  auto* b = new TLbButton(&f);
  b->SetCaption("Mine");
  b->SetKind(bkCustom);
  EXPECT_EQ(b->Caption(), "Mine");
  EXPECT_TRUE(b->Glyph().Empty());
  EXPECT_EQ(b->ModalResult(), mrNone);
}

TEST_F(LbButtonTest, ColorPresetsSetColoursAndStyleAndReadBackCustom) {
  struct Case {
    TLbColorStyle preset;
    TColor color, light, shadow, down, hot;
    TLbButtonStyle style;
    bool flat;
    TColor fontColor;
  };
  const Case cases[] = {
      {lcsGold, RGB(192, 192, 0), RGB(255, 255, 0), RGB(128, 128, 0), clNone, RGB(223, 223, 0), bsModern,
       false, clBlack},
      {lcsChrome, RGB(192, 192, 192), clWhite, RGB(128, 128, 128), clNone, clNone, bsModern, false, clBlack},
      {lcsBlue, RGB(0, 128, 255), RGB(0, 255, 255), RGB(0, 0, 255), clNone, clNone, bsModern, false, clBlack},
      {lcsRed, RGB(255, 0, 0), RGB(255, 192, 192), RGB(192, 0, 0), clNone, clNone, bsModern, false, clBlack},
      {lcsUltraFlat1, clBtnFace, RGB(132, 146, 181), RGB(132, 146, 181), RGB(132, 146, 181),
       RGB(214, 211, 222), bsNormal, true, clBlack},
      {lcsUltraFlat2, clBtnFace, clBlack, clBlack, RGB(188, 218, 36), RGB(228, 246, 140), bsNormal, true,
       clBlack},
      {lcsUltraFlatXP, RGB(219, 216, 209), RGB(132, 146, 181), RGB(133, 146, 181), RGB(133, 146, 181),
       RGB(182, 189, 210), bsNormal, true, clBlack},
      {lcsAqua, RGB(148, 206, 236), RGB(212, 230, 252), clBlack, clNone, clNone, bsModern, false, clBlack},
      {lcsDefault, clBtnFace, clWhite, RGB(128, 128, 128), clNone, clNone, bsNormal, false, clBlack},
      {lcsQuicken, RGB(0, 48, 96), RGB(192, 192, 192), RGB(192, 192, 192), RGB(41, 101, 173),
       RGB(156, 174, 206), bsQuicken, false, clWhite},
  };
  auto& f = Dialog();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.preset));
    // A new button is made each round, so no preset starts from the values an earlier one left.
    TLbButton& b = *f.Make("Btn_Preset", 220, "Preset", mrNone);
    // Flat is set to the opposite of the expected value and the font to red, so each check below
    // passes only if the preset itself wrote Flat and the font colour.
    b.SetFlat(!c.flat);
    b.Font().SetColor(clRed);
    b.SetColorStyle(c.preset);
    // The style reads back as lcsCustom right after a preset: a preset writes the colours once and
    // is not kept as the style.
    EXPECT_EQ(b.ColorStyle(), lcsCustom);
    EXPECT_EQ(b.Color(), c.color);
    EXPECT_EQ(b.LightColor(), c.light);
    EXPECT_EQ(b.ShadowColor(), c.shadow);
    EXPECT_EQ(b.ColorWhenDown(), c.down);
    EXPECT_EQ(b.HotTrackColor(), c.hot);
    EXPECT_EQ(b.Style(), c.style);
    EXPECT_EQ(b.Flat(), c.flat);
    EXPECT_EQ(b.Font().Color(), c.fontColor);
    // Freed before the next round makes a button under the same name.
    b.Free();
  }
  // The fixture gives the OK button LbFace, bsEncarta and a yellow hot colour; lcsCustom must
  // leave all three as they are.
  TLbButton& b = *f.Btn_OK;
  b.SetColorStyle(lcsCustom);
  EXPECT_EQ(b.Color(), LbFace) << "lcsCustom changes nothing";
  EXPECT_EQ(b.Style(), bsEncarta);
  EXPECT_EQ(b.HotTrackColor(), clYellow);
}

TEST_F(LbButtonTest, GlyphAssignmentCountsSquareFrames) {
  struct Case {
    int width, height, frames;
  };
  // The frame count is the width divided by the height, rounded down: 40 x 16 gives 2, and 8 x 16
  // gives 0.
  const Case cases[] = {{16, 16, 1}, {32, 16, 2}, {54, 18, 3}, {72, 18, 4}, {40, 16, 2}, {8, 16, 0}};
  auto& f = Dialog();
  TLbButton& b = *f.Btn_OK;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Each strip replaces a kind's glyph, so every round also checks that assigning a glyph makes
    // the kind custom.
    b.SetKind(bkOK);
    TBitmap strip(c.width, c.height);
    b.SetGlyph(&strip);
    EXPECT_EQ(b.NumGlyphs(), c.frames);
    EXPECT_EQ(b.Glyph().Width(), c.width);
    EXPECT_EQ(b.Kind(), bkCustom);
  }
  // A null glyph empties the bitmap down to a height of 0 and resets the frame count.
  b.SetGlyph(nullptr);
  EXPECT_TRUE(b.Glyph().Empty());
  EXPECT_EQ(b.Glyph().Height(), 0);
  EXPECT_EQ(b.NumGlyphs(), 0);
  // With no glyph at all, an explicit count is kept rather than worked out from a bitmap.
  b.SetNumGlyphs(3);
  EXPECT_EQ(b.NumGlyphs(), 3) << "a stored frame count stands as given";
}

TEST_F(LbButtonTest, MouseEnterAndLeaveMoveTheHotStepAndFireTheirEvents) {
  auto& f = Dialog();
  TLbButton& b = *f.Btn_OK;
  std::vector<std::string> log;
  // Both handlers log the step as it is when they run: "enter 8" and "exit 0" show the step
  // changes before each event fires.
  b.OnMouseEnter = [&](TObject*) { log.push_back("enter " + std::to_string(b.HotTrackStep())); };
  b.OnMouseExit = [&](TObject*) { log.push_back("exit " + std::to_string(b.HotTrackStep())); };
  Headless::MouseMove(b, {3, 3});
  EXPECT_TRUE(b.CursorOnButton());
  Headless::MouseMove(*f.E_Name, {3, 3});
  EXPECT_FALSE(b.CursorOnButton());
  EXPECT_EQ(log, (std::vector<std::string>{"enter 8", "exit 0"}))
      << "without SlowDecease the hot colour drops";
  // Without SlowDecease the stepper is never started, so it stays suspended.
  EXPECT_TRUE(b.FadeThread()->Suspended());

  log.clear();
  // A disabled button must not change the step or raise either event when the mouse crosses it.
  b.SetEnabled(false);
  Headless::MouseMove(b, {3, 3});
  Headless::MouseMove(*f.E_Name, {3, 3});
  EXPECT_EQ(b.HotTrackStep(), 0);
  EXPECT_TRUE(log.empty()) << "a disabled button neither lights up nor reports";
}

TEST_F(LbButtonTest, SlowDeceaseFadesInEightStepsOnTheProgramClock) {
  // The scoped fake clock stands in as the program clock, so the fade advances only through
  // clock.Advance and ProcessTimers.
  TFakeClock clock;
  TScopedClock scoped(clock);
  auto& f = Dialog();
  TLbButton& b = *f.Btn_OK;
  b.SetSlowDecease(true);
  ASSERT_NE(b.FadeThread(), nullptr);
  EXPECT_TRUE(b.FadeThread()->Suspended());

  Headless::MouseMove(b, {3, 3});
  Headless::MouseMove(*f.E_Name, {3, 3});
  EXPECT_EQ(b.HotTrackStep(), 8) << "the leave only starts the fade";
  EXPECT_FALSE(b.FadeThread()->Suspended());
  std::vector<int> steps;
  // Each round moves 29 ms, reads the step, then moves 1 ms more: i = 0 reads 8 before and 7
  // after, i = 7 reads 1 then 0, and from i = 8 on the step stays at 0.
  for (int i = 0; i < 10; ++i) {
    clock.Advance(29);
    Application->ProcessTimers();
    const int before = b.HotTrackStep();
    clock.Advance(1);
    Application->ProcessTimers();
    EXPECT_EQ(before, i < 8 ? 8 - i : 0) << "nothing before 30 ms have passed";
    steps.push_back(b.HotTrackStep());
  }
  EXPECT_EQ(steps, (std::vector<int>{7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
  EXPECT_TRUE(b.FadeThread()->Suspended()) << "the stepper suspends itself at 0";

  // Entering again during a fade lifts the step back to 8; the fade goes on from there.
  Headless::MouseMove(b, {3, 3});
  Headless::MouseMove(*f.E_Name, {3, 3});
  clock.Advance(60);
  Application->ProcessTimers();
  EXPECT_EQ(b.HotTrackStep(), 7);
  // Entering mid-fade puts the step back to 8, and the next 30 ms take it down one step again.
  Headless::MouseMove(b, {3, 3});
  EXPECT_EQ(b.HotTrackStep(), 8);
  clock.Advance(30);
  Application->ProcessTimers();
  EXPECT_EQ(b.HotTrackStep(), 7);

  // Turning the fade off must also end the stepper and reset the step, so the following 300 ms
  // cannot change anything.
  b.SetSlowDecease(false);
  EXPECT_EQ(b.FadeThread(), nullptr) << "switching it off ends the stepper";
  EXPECT_EQ(b.HotTrackStep(), 0);
  clock.Advance(300);
  Application->ProcessTimers();
  Headless::MouseMove(*f.E_Name, {3, 3});
  EXPECT_EQ(b.HotTrackStep(), 0) << "the leave drops the hot colour at once again";
}

} // namespace

namespace {

// Counts the pixels that exactly equal c by scanning every row and column; a bitmap of zero size
// gives 0.
int CountColor(const TBitmap& b, TColor c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      n += b.Pixel(x, y) == c;
  return n;
}

} // namespace

// A linked action: its image fills an empty glyph (magenta where the image is see-through, so the
// face shows there), its changes reach the shown button, and a click runs it after OnClick.
TEST_F(LbButtonTest, LinkedActionGivesGlyphStateAndRunsOnClick) {
  TFLbDialog& f = Dialog();
  TLbButton& b = *f.Btn_OK;
  TImageList images(16, 16);
  TBitmap picture(16, 16);
  // The top-left 8 x 8 square is red and the rest white; adding it with white as the mask colour
  // makes the white part see-through.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      picture.SetPixel(x, y, x < 8 && y < 8 ? clRed : clWhite);
  images.AddMasked(picture, clWhite);
  auto* list = new TActionList(&f);
  list->SetImages(&images);
  auto* action = new TAction(&f);
  action->SetCaption("Go");
  action->SetImageIndex(0);
  action->SetActionList(list);

  ASSERT_TRUE(b.Glyph().Empty());
  // Linking fills the empty glyph from the action's image: one 16-pixel frame with the see-through
  // part keyed to magenta.
  b.SetAction(action);
  EXPECT_EQ(b.Caption(), "&OK") << "linking keeps a caption the button has";
  ASSERT_EQ(b.Glyph().Width(), 16);
  EXPECT_EQ(b.NumGlyphs(), 1);
  EXPECT_EQ(b.Glyph().Pixel(3, 3), clRed);
  EXPECT_EQ(b.Glyph().Pixel(12, 12), RGB(255, 0, 255));
  const TBitmap shown = RenderPicture(b);
  // The red square is 8 x 8, so 64 red pixels on the rendered button mean the whole image was
  // drawn.
  EXPECT_EQ(CountColor(shown, clRed), 64) << "the whole image on the button";
  EXPECT_EQ(CountColor(shown, RGB(255, 0, 255)), 0) << "the key colour never shows";

  // Changes of the action reach the button on screen.
  action->SetCaption("Start");
  EXPECT_EQ(b.Caption(), "Start");
  action->SetEnabled(false);
  EXPECT_FALSE(b.Enabled());
  action->SetEnabled(true);
  EXPECT_TRUE(b.Enabled());

  // A glyph the button has stays.
  TLbButton& other = *f.Btn_Cancel;
  TBitmap own(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      own.SetPixel(x, y, clBlue);
  other.SetGlyph(&own);
  other.SetAction(action);
  EXPECT_EQ(other.Glyph().Pixel(3, 3), clBlue);
  // Unlinked, so the later caption changes and the freeing of the action reach only the OK button.
  other.SetAction(nullptr);

  std::vector<std::string> log;
  // Both results are cleared so the click below changes no dialog state and only the log records
  // it.
  f.SetModalResult(mrNone);
  b.SetModalResult(mrNone);
  b.OnClick = [&](TObject*) { log.push_back("OnClick"); };
  action->OnExecute = [&](TObject* sender) {
    EXPECT_EQ(sender, action);
    log.push_back("Execute");
  };
  // OnClick runs first and the action's OnExecute after it, with the action itself as sender.
  Headless::Click(b);
  EXPECT_EQ(log, (std::vector<std::string>{"OnClick", "Execute"}));
  // Once the action is gone the button holds no link to it.
  action->Free();
  EXPECT_EQ(b.Action(), nullptr);
  // With the link gone, the click runs only OnClick, so the log grows from two entries to three.
  Headless::Click(b);
  EXPECT_EQ(log.size(), 3u);
}
