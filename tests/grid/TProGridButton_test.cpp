// The search panel's button: groups and the check style, clicks released outside, the drop-down
// part, colour presets, the grey disabled glyph, the glyph-only layout and the faces it paints.
#include "grid/TProGridButton.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "support/ControlPicture.h"
#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The white form means any pixel that no button paints reads clWhite in a render, which the
// picture tests compare against.
class ProGridButtonTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(new TForm(nullptr));
    Form->SetBounds(0, 0, 200, 100);
    Form->SetColor(clWhite);
    Form->Show();
    Application->ProcessMessages();
  }
  // Each button is 40 by 24 at (left, 10) and counts its clicks in Clicks. ProcessMessages lets it
  // settle on the form before the test uses it.
  TProGridButton* Make(int left) {
    auto* b = new TProGridButton(Form.get());
    b->SetParent(Form.get());
    b->SetBounds(left, 10, 40, 24);
    b->OnClick = [this](TObject*) { ++Clicks; };
    Application->ProcessMessages();
    return b;
  }
  // The move between press and release lets the button see where the pointer is on release; a
  // release outside the button gives no click.
  void ClickAt(TProGridButton& b, TPoint down, TPoint up) {
    Headless::MouseDown(b, down);
    Headless::MouseMove(b, up);
    Headless::MouseUp(b, up);
  }
  // The offscreen platform may report the pointer over a new button; move it away for sure, to
  // the far corner of the form's client area (a point below it is on the frame, not the form).
  void Away(TProGridButton& b) {
    Headless::MouseMove(b, {1, 1});
    Headless::MouseMove(*Form, {Form->ClientWidth() - 4, Form->ClientHeight() - 4});
  }
  // The form is shown again before capture so the picture reflects its current state.
  TBitmap Render() {
    Form->Show();
    return RenderPicture(*Form);
  }
  TOwned<TForm> Form;
  int Clicks = 0;
};

TEST_F(ProGridButtonTest, NewButtonHoldsItsDefaults) {
  // Owned by no form, the button still carries its own defaults.
  TProGridButton b(nullptr);
  EXPECT_EQ(b.Width(), 22);
  EXPECT_EQ(b.Height(), 23);
  EXPECT_EQ(b.Color(), clBtnFace);
  EXPECT_TRUE(b.Flat());
  EXPECT_TRUE(b.Shaded());
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.Margin(), -1);
  EXPECT_EQ(b.ColorHot(), 0xCAC7C7u);
  EXPECT_EQ(b.ColorDown(), 0xD8D3D2u);
  EXPECT_EQ(b.ColorChecked(), 0x808080u);
  EXPECT_EQ(b.Style(), tasButton);
  EXPECT_EQ(b.State(), bsUp);
}

TEST_F(ProGridButtonTest, ButtonWithoutGroupNeverStaysDownButCheckStyleFlipsOnEveryClick) {
  auto* b = Make(10);
  // With group index 0 a button cannot stay down, so SetDown(true) is ignored.
  b->SetDown(true);
  EXPECT_FALSE(b->Down());
  b->SetStyle(tasCheck);
  // In tasCheck style each complete click flips Down: the first puts the button down, the second
  // puts it up. Each click also fires OnClick, which gives 2 clicks.
  ClickAt(*b, {5, 5}, {6, 6});
  EXPECT_TRUE(b->Down());
  ClickAt(*b, {5, 5}, {6, 6});
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(Clicks, 2);
}

TEST_F(ProGridButtonTest, AltAndTheCaptionsLetterClicksTheButtonWhileItCanBeClicked) {
  auto* edit = new TEdit(Form.get());
  edit->SetParent(Form.get());
  edit->SetBounds(100, 60, 80, 24);
  auto* b = Make(10);
  b->SetCaption("&Find");
  // Set prepares each case. The loop first makes the button enabled and visible again, so a case
  // that disables or hides it does not carry over to the next.
  struct {
    const char* Name;
    std::function<void()> Set;
    std::uint16_t Key;
    int Clicks;
  } cases[] = {
      {"Alt+F clicks it", [] {}, 'F', 1},
      {"another letter does not", [] {}, 'G', 0},
      {"a disabled button is not clicked", [b] { b->SetEnabled(false); }, 'F', 0},
      {"nor a hidden one", [b] { b->SetVisible(false); }, 'F', 0},
  };
  for (const auto& c : cases) {
    b->SetEnabled(true);
    b->SetVisible(true);
    c.Set();
    Clicks = 0;
    // The key goes to the edit with Alt held. The button's "&Find" caption makes F its
    // accelerator, so the button, not the edit, handles it and nothing is typed.
    Headless::PressKey(*edit, c.Key, ssAlt);
    Application->ProcessMessages();
    EXPECT_EQ(Clicks, c.Clicks) << c.Name;
    EXPECT_EQ(edit->Text(), "") << c.Name << ": an accelerator is never typed";
  }
}

TEST_F(ProGridButtonTest, ADoubleClickFiresOnDblClickOnlyWhileTheButtonIsDown) {
  auto* plain = Make(10);
  auto* grouped = Make(60);
  grouped->SetGroupIndex(1);
  // Only a grouped button can be put down, so only this one gets its double clicks routed to
  // OnDblClick.
  grouped->SetDown(true);
  int plainDoubles = 0, groupedDoubles = 0;
  plain->OnDblClick = [&](TObject*) { ++plainDoubles; };
  grouped->OnDblClick = [&](TObject*) { ++groupedDoubles; };
  Headless::DoubleClick(*plain, {5, 5});
  Headless::DoubleClick(*grouped, {5, 5});
  EXPECT_EQ(plainDoubles, 0) << "a button without a group is never down";
  EXPECT_EQ(groupedDoubles, 1);
  EXPECT_TRUE(grouped->Down());
}

TEST_F(ProGridButtonTest, GroupButtonsStayDownExclusively) {
  auto* a = Make(10);
  auto* c = Make(60);
  a->SetGroupIndex(1);
  c->SetGroupIndex(1);
  // Press and release at the same point inside the button form a complete click; in a group this
  // leaves the button down.
  ClickAt(*a, {5, 5}, {5, 5});
  EXPECT_TRUE(a->Down());
  ClickAt(*c, {5, 5}, {5, 5});
  EXPECT_TRUE(c->Down());
  EXPECT_FALSE(a->Down()) << "pressing the second puts the first up";
  ClickAt(*c, {5, 5}, {5, 5});
  EXPECT_TRUE(c->Down()) << "without AllowAllUp the down button stays down";
  c->SetAllowAllUp(true);
  // AllowAllUp set on one button is copied to the others of its group.
  EXPECT_TRUE(a->AllowAllUp()) << "the group takes over AllowAllUp";
  ClickAt(*c, {5, 5}, {5, 5});
  EXPECT_FALSE(c->Down());
}

TEST_F(ProGridButtonTest, ReleaseOutsideFiresNoClick) {
  auto* b = Make(10);
  // The release at x 80 is outside the 40-wide button, so no click fires and the button returns to
  // bsUp. (39, 23) is the last pixel inside a 40 by 24 button, so that release counts.
  ClickAt(*b, {5, 5}, {80, 5});
  EXPECT_EQ(Clicks, 0);
  EXPECT_EQ(b->State(), bsUp);
  ClickAt(*b, {5, 5}, {39, 23});
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ProGridButtonTest, DropDownPartOpensTheMenuWithoutAClick) {
  auto* b = Make(10);
  auto* menu = new TPopupMenu(Form.get());
  b->SetDropDownButton(true);
  b->SetDropDownMenu(menu);
  int dropped = 0;
  b->OnDropDown = [&](TObject*) { ++dropped; };
  // x 29 falls on the drop-down part and x 27 on the button proper, so the part's left edge lies
  // between them. A press on the part fires OnDropDown and pops up the menu instead of clicking.
  ClickAt(*b, {29, 5}, {29, 5});
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(Headless::LastPopupMenu(), menu);
  EXPECT_EQ(Clicks, 0);
  ClickAt(*b, {27, 5}, {27, 5});
  EXPECT_EQ(dropped, 1) << "left of the drop-down part is the button";
  EXPECT_EQ(Clicks, 1);
}

TEST_F(ProGridButtonTest, LookPresets) {
  auto* b = Make(10);
  b->SetFlat(false);
  b->SetRounded(true);
  // Preset 3 forces Flat on and Rounded off and sets its colours. Preset 7 is stored in Look but
  // changes no colour, and preset 0 turns Rounded back on.
  b->SetLook(3);
  EXPECT_TRUE(b->Flat());
  EXPECT_FALSE(b->Rounded());
  EXPECT_EQ(b->Color(), 0xCFF0EAu);
  EXPECT_EQ(b->ColorTo(), 0x8CC0B1u);
  EXPECT_EQ(b->BorderHotColor(), 0u);
  b->SetLook(7);
  EXPECT_EQ(b->Look(), 7);
  EXPECT_EQ(b->Color(), 0xCFF0EAu) << "an unknown preset changes nothing";
  b->SetLook(0);
  EXPECT_TRUE(b->Rounded());
  EXPECT_EQ(b->BorderDownColor(), 0xAF987Au);
  EXPECT_EQ(b->BorderHotColor(), 0xC3CECEu);
}

TEST_F(ProGridButtonTest, GlyphGivesGreyDisabledCopyAndShadow) {
  auto* b = Make(10);
  // The glyph is fuchsia except for two pixels, so the disabled and shadow copies can be checked
  // at both kinds of pixel.
  TBitmap g(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      g.SetPixel(x, y, clFuchsia);
  g.SetPixel(1, 1, clWhite);
  g.SetPixel(2, 1, RGB(30, 60, 90));
  b->SetGlyph(g);
  // The disabled copy turns white into grey 223 and RGB(30,60,90) into grey 126. The shadow paints
  // every non-fuchsia pixel grey 128 and leaves fuchsia pixels as they were.
  EXPECT_EQ(b->GlyphDisabled().Pixel(1, 1), RGB(223, 223, 223));
  EXPECT_EQ(b->GlyphDisabled().Pixel(2, 1), RGB(126, 126, 126));
  EXPECT_EQ(b->GlyphShade().Pixel(1, 1), RGB(128, 128, 128));
  EXPECT_EQ(b->GlyphShade().Pixel(0, 0), clFuchsia);
  TBitmap other(4, 4);
  b->SetGlyph(other);
  // Once a disabled glyph exists, a later SetGlyph does not rebuild it, so it still holds the
  // first glyph's grey.
  EXPECT_EQ(b->GlyphDisabled().Pixel(1, 1), RGB(223, 223, 223)) << "a set disabled glyph is kept";
}

TEST_F(ProGridButtonTest, GlyphOnlyButtonDrawsItsGlyphAtTheTopLeft) {
  auto* b = Make(10);
  b->SetColor(clWhite);
  TBitmap g(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      g.SetPixel(x, y, x == 0 && y == 5 ? clWhite : clRed);
  b->SetGlyph(g);
  TPoint glyph;
  TRect text;
  b->CalcLayout(glyph, text);
  EXPECT_EQ(glyph.X, 0);
  EXPECT_EQ(glyph.Y, 0);
  Away(*b);
  const TBitmap shot = Render();
  // The button's left and top are at 10. (11, 11) falls inside the 6 by 6 glyph drawn at the
  // button's corner, and (18, 18) is beyond it, on the white face.
  EXPECT_EQ(shot.Pixel(10 + 1, 10 + 1), clRed);
  EXPECT_EQ(shot.Pixel(10 + 8, 10 + 8), clWhite);
}

TEST_F(ProGridButtonTest, CaptionedLayoutCentresAndSpaces) {
  auto* b = Make(10);
  b->SetBounds(10, 10, 100, 24);
  TBitmap g(16, 16);
  b->SetGlyph(g);
  b->SetCaption("Find");
  TPoint glyph;
  TRect text;
  b->CalcLayout(glyph, text);
  const int tw = text.Right - text.Left;
  // Glyph, spacing and text are centred together. For example, with a text 24 wide: (100 - 44 + 1)
  // / 2 = 28, so the text starts at 48, and the glyph's top is (24 - 16 + 1) / 2 = 4.
  EXPECT_EQ(glyph.X, (100 - (4 + 16 + tw) + 1) / 2);
  EXPECT_EQ(text.Left, glyph.X + 16 + 4);
  EXPECT_EQ(glyph.Y, (24 - 16 + 1) / 2);
}

TEST_F(ProGridButtonTest, PaintsFlatHotWithGradientAndPressedFaces) {
  auto* b = Make(10);
  b->SetColor(RGB(10, 200, 10));
  b->SetColorHot(RGB(0, 0, 255));
  b->SetColorHotTo(RGB(255, 0, 0));
  b->SetColorDown(RGB(200, 200, 0));
  Away(*b);
  EXPECT_FALSE(b->MouseInControl());
  TBitmap flat = Render();
  // While the pointer is away, the flat face paints Color in its middle and leaves the corner
  // pixel in the form's white.
  EXPECT_EQ(flat.Pixel(10 + 20, 10 + 12), RGB(10, 200, 10));
  EXPECT_EQ(flat.Pixel(10, 10), clWhite) << "the flat face keeps one pixel free";
  Headless::MouseMove(*b, {3, 3});
  TBitmap hot = Render();
  // With the pointer over the button, the face runs from ColorHot at row 1 towards ColorHotTo.
  // Near the bottom, at row 21, red already exceeds 200.
  EXPECT_EQ(hot.Pixel(10 + 20, 10 + 1), RGB(0, 0, 255)) << "the gradient starts at the top";
  const TColor low = hot.Pixel(10 + 20, 10 + 21);
  EXPECT_GT(GetRValue(low), 200);
  // While the mouse is held down, the face shows ColorDown instead of the hot gradient.
  Headless::MouseDown(*b, {3, 3});
  TBitmap pressed = Render();
  EXPECT_EQ(pressed.Pixel(10 + 20, 10 + 12), RGB(200, 200, 0));
  // Releasing leaves the button in its normal state after the test.
  Headless::MouseUp(*b, {3, 3});
}

} // namespace

// A linked action fills what the button lacks; afterwards caption, enabled state, group and
// checked state follow the action while the button's own still equal the action's; a click runs
// it after OnClick; a button of the group put up by another clears its action's check.
TEST_F(ProGridButtonTest, ALinkedActionIsFollowedWhileLinkedAndRunsOnAClick) {
  // The action is created with a caption and a group, so linking it fills both into the button.
  auto* action = new TAction(Form.get());
  action->SetCaption("Find");
  action->SetGroupIndex(3);
  TProGridButton& b = *Make(10);
  b.SetAction(action);
  EXPECT_EQ(b.Action(), action);
  EXPECT_EQ(b.Caption(), "Find");
  EXPECT_EQ(b.GroupIndex(), 3);
  // While the button's caption still equals the action's, a new action caption is copied over.
  action->SetCaption("Next");
  EXPECT_EQ(b.Caption(), "Next");
  // Once the button has a caption of its own, it no longer equals the action's, and later action
  // captions are not taken.
  b.SetCaption("Own");
  action->SetCaption("Later");
  EXPECT_EQ(b.Caption(), "Own") << "a caption of the button's own is no longer linked";
  action->SetEnabled(false);
  EXPECT_FALSE(b.Enabled());
  action->SetEnabled(true);
  EXPECT_TRUE(b.Enabled());
  // With AllowAllUp off, a checked action does not put the button down; after AllowAllUp is set,
  // the check is followed.
  action->SetChecked(true);
  EXPECT_FALSE(b.Down()) << "checked follows only where the group may be all up";
  action->SetChecked(false);
  b.SetAllowAllUp(true);
  action->SetChecked(true);
  EXPECT_TRUE(b.Down());
  action->SetGroupIndex(4);
  EXPECT_EQ(b.GroupIndex(), 4);

  TProGridButton& other = *Make(60);
  other.SetGroupIndex(4);
  // Putting another button of group 4 down puts b up, and b clears its action's Checked.
  other.SetDown(true);
  EXPECT_FALSE(b.Down());
  EXPECT_FALSE(action->Checked()) << "the button put up clears its action's check";

  std::vector<std::string> log;
  b.OnClick = [&](TObject*) { log.push_back("OnClick"); };
  action->OnExecute = [&](TObject*) { log.push_back("Execute"); };
  // A complete click runs OnClick first and then the action's OnExecute.
  ClickAt(b, {5, 5}, {5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"OnClick", "Execute"}));
  log.clear();
  ClickAt(b, {5, 5}, {70, 5});
  EXPECT_TRUE(log.empty()) << "released outside: no click, no action";
}
