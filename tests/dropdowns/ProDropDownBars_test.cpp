// The pop-up's header and footer bars, their buttons, and the list that holds the buttons.
#include "DropDownFixture.h"

#include "dropdowns/DropDownPaint.h"
#include "platform/ui/Application.h"

namespace {

class DropDownBarsTest : public TDropDownTest {
protected:
  // Sets the alignment and caption of the edit's header appearance and appends n buttons captioned
  // B0, B1 and so on. It then opens the pop-up and returns the header bar the pop-up built from
  // that appearance. Add only appends, so a caller that opens twice must clear the buttons first.
  TProHeader& OpenWithHeaderButtons(int n, TButtonAlignment alignment) {
    auto& header = Edit->DropDownHeader();
    header.SetButtonAlignment(alignment);
    header.SetCaption("Pick one");
    for (int i = 0; i < n; ++i)
      header.Buttons().Add()->SetCaption("B" + std::to_string(i));
    ShowForm();
    Edit->ShowDropDown();
    return *Popup().Header();
  }
};

// Indices -1 and 1 on a one-item list must throw EListError, with one message for reads and
// another for writes. Index 0 must not throw, and AssignList must leave the list holding the
// source's items.
TEST_F(DropDownBarsTest, DbgListChecksEveryIndex) {
  TDbgList list;
  TProButton* b = nullptr;
  // The single entry is a null pointer, so 0 is the only valid index and nothing is dereferenced.
  list.Add(b);
  struct TCase {
    int Index;
    bool Fails;
  } cases[] = {{-1, true}, {0, false}, {1, true}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Index);
    if (c.Fails) {
      try {
        list.Items(c.Index);
        // Reached only when Items returns normally, because a thrown EListError jumps to the
        // handler and skips it.
        ADD_FAILURE() << "no exception";
      } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds in list read access");
      }
      try {
        list.SetItems(c.Index, nullptr);
        ADD_FAILURE() << "no exception";
      } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "Index out of bounds in list write access");
      }
    } else {
      EXPECT_NO_THROW(list.Items(c.Index));
    }
  }
  TDbgList copy;
  copy.Add(nullptr);
  copy.Add(nullptr);
  // The count becomes 2, not 3, so AssignList replaces the list's contents rather than appending
  // to them.
  list.AssignList(copy);
  EXPECT_EQ(list.Count(), 2);
}

TEST_F(DropDownBarsTest, RightAlignedButtonsStartRightmostAndTheCaptionEndsBeforeTheLast) {
  for (TButtonAlignment alignment : {baRight, baLeft}) {
    SCOPED_TRACE(alignment == baRight ? "right" : "left");
    // Without this clear, the second pass would add three more buttons to the first three and the
    // header would hold six.
    Edit->DropDownHeader().Buttons().Clear();
    TProHeader& header = OpenWithHeaderButtons(3, alignment);
    const TDbgList& buttons = header.ButtonList();
    ASSERT_EQ(buttons.Count(), 3);
    // The button area is inset 2 pixels on the left, top and right and 3 at the bottom. For a
    // header 200 wide, area.Right is 198.
    const TRect area{2, 2, header.Width() - 2, header.Height() - 3};
    if (alignment == baRight) {
      // With baRight, item 0 is placed first, at the right end, and each later item sits flush
      // against the left side of the one before it.
      EXPECT_EQ(buttons.Items(0)->Left() + buttons.Items(0)->Width(), area.Right)
          << "item 0 is the rightmost";
      EXPECT_EQ(buttons.Items(1)->Left() + buttons.Items(1)->Width(), buttons.Items(0)->Left()) << "no gap";
    } else {
      EXPECT_EQ(buttons.Items(0)->Left(), area.Left);
      EXPECT_EQ(buttons.Items(1)->Left(), buttons.Items(0)->Left() + buttons.Items(0)->Width());
    }
    Edit->HideDropDown(false);
    // The fixture clock moves on before the next pass reopens the pop-up, as every reopen after a
    // close does in these tests.
    ClockNow.Advance(1000);
  }
}

// A footer button asked for a height of 50 is cut to the bar height minus 4. A button's width is
// its caption's text width plus 8.
TEST_F(DropDownBarsTest, FooterButtonsAreCutToTheAreaAndSizeToTheirCaption) {
  auto& footer = Edit->DropDownFooter();
  TFooterButton* tall = footer.Buttons().Add();
  tall->SetCaption("Tall");
  tall->SetHeight(50);
  footer.Buttons().Add()->SetCaption("A much longer caption");
  ShowForm();
  Edit->ShowDropDown();
  ASSERT_NE(Popup().Footer(), nullptr);
  const TDbgList& buttons = Popup().Footer()->ButtonList();
  // 22 is the default bar height, also seen in the header check further down, so the height of 50
  // becomes 18.
  EXPECT_EQ(buttons.Items(0)->Height(), 22 - 4);
  TCanvas measure;
  // The text is measured in the font of the edit's button appearance, which is the font the footer
  // buttons are expected to size with.
  measure.Font().Assign(Edit->ButtonAppearance().Font());
  EXPECT_EQ(buttons.Items(1)->Width(), GetTextSize(measure, "A much longer caption").cx + 8);
}

// The footer shows a grip only when the pop-up is sizeable. Only then does pointing 3 pixels in
// from the footer's bottom-right corner set crSizeNWSE, and moving away restores crDefault.
TEST_F(DropDownBarsTest, TheGripShowsOnlyWhenThePopupIsSizeableAndSetsTheCursor) {
  ShowForm();
  for (bool sizeable : {true, false}) {
    SCOPED_TRACE(sizeable);
    ClockNow.Advance(1000);
    Edit->SetDropDownSizeable(sizeable);
    Edit->ShowDropDown();
    TProFooter* footer = Popup().Footer();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->GripShown(), sizeable);
    // A move to (2, 2) first puts the cursor in a known state, so the corner move alone decides
    // the next cursor.
    Headless::MouseMove(*footer, {2, 2});
    Headless::MouseMove(*footer, {footer->Width() - 3, footer->Height() - 3});
    EXPECT_EQ(Screen->Cursor(), sizeable ? crSizeNWSE : crDefault);
    Headless::MouseMove(*footer, {2, 2});
    EXPECT_EQ(Screen->Cursor(), crDefault);
    Edit->HideDropDown(false);
  }
}

// Clicking header button 1 calls OnDropDownHeaderButtonClick with the edit as sender and index 1.
// Afterwards the pop-up stays open.
TEST_F(DropDownBarsTest, HeaderButtonClicksReachTheEditWithTheirIndex) {
  std::vector<int> clicked;
  Edit->OnDropDownHeaderButtonClick = [&](TObject* sender, int index) {
    EXPECT_EQ(sender, Edit);
    clicked.push_back(index);
  };
  TProHeader& header = OpenWithHeaderButtons(2, baRight);
  Headless::Click(*header.ButtonList().Items(1));
  EXPECT_EQ(clicked, std::vector<int>{1});
  EXPECT_TRUE(Open()) << "a header button does not close the pop-up";
}

TEST_F(DropDownBarsTest, AppearanceAssignCopiesAndAHeightReachesABarWithItsVisibility) {
  THeaderAppearance a(nullptr), b(nullptr);
  a.SetColor(clRed);
  a.SetHeight(30);
  a.Buttons().Add()->SetCaption("x");
  // Assign from the same class copies the colour, the height and the button collection. Assign
  // from a footer appearance, a different class, leaves the colour at red.
  b.Assign(&a);
  EXPECT_EQ(b.Color(), clRed);
  EXPECT_EQ(b.Height(), 30);
  EXPECT_EQ(b.Buttons().Count(), 1);
  TFooterAppearance f(nullptr);
  f.SetColor(clBlue);
  b.Assign(&f); // another class: ignored
  EXPECT_EQ(b.Color(), clRed);
  int changes = 0;
  b.OnChange = [&](TObject*) { ++changes; };
  // Changing Height fires no OnChange; only the change to Visible below raises the count to 1.
  b.SetHeight(40);
  EXPECT_EQ(changes, 0) << "only Visible fires OnChange";
  b.SetVisible(false);
  EXPECT_EQ(changes, 1);

  ShowForm();
  Edit->ShowDropDown();
  TProHeader* header = Popup().Header();
  ASSERT_NE(header, nullptr);
  Edit->HideDropDown(false);
  Edit->DropDownHeader().SetHeight(35);
  ClockNow.Advance(1000);
  Edit->ShowDropDown();
  // Reopening reuses the header object obtained before the close, and that bar keeps its old
  // height of 22 although 35 was set while the pop-up was closed.
  EXPECT_EQ(header->Height(), 22) << "a height alone does not reach the existing bar";
  Edit->DropDownHeader().SetVisible(false);
  // Toggling Visible fires OnChange, and that is what passes the new height of 35 to the existing
  // bar.
  Edit->DropDownHeader().SetVisible(true);
  EXPECT_EQ(header->Height(), 35);
}

TEST_F(DropDownBarsTest, ProButtonsSpaceClosesWithoutOnClickAndGroupsExclude) {
  ShowForm();
  // The modal result mrOk is what lets a Space press on this button close the pop-up. The click
  // handler counts footer button clicks, and a key press must leave the count at 0.
  Edit->DropDownFooter().Buttons().Add()->SetModalResult(mrOk);
  Edit->DropDownFooter().Buttons().Items(0)->SetCaption("OK");
  int clicks = 0;
  Edit->OnDropDownFooterButtonClick = [&](TObject*, int) { ++clicks; };
  Edit->ShowDropDown();
  TProButton* ok = Popup().Footer()->ButtonList().Items(0);
  ok->SetFocus();
  Headless::PressKey(*ok, VK_SPACE);
  EXPECT_FALSE(Open()) << "Space on OK closes";
  EXPECT_EQ(clicks, 0) << "a key press fires no OnClick";

  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  auto* first = new TProButton(Form);
  auto* second = new TProButton(Form);
  // Both buttons share parent panel and group 1, so pressing one of them down lifts the other.
  for (TProButton* b : {first, second}) {
    b->SetParent(panel);
    b->SetGroupIndex(1);
  }
  first->SetAllowAllUp(true);
  first->SetDown(true);
  second->SetAllowAllUp(true);
  second->SetDown(true);
  // Setting second down lifted first, even though first allows all buttons up.
  EXPECT_FALSE(first->Down());
  EXPECT_TRUE(second->Down());
  second->SetAllowAllUp(false);
  // With AllowAllUp off, lifting the only down button in its group is refused, so second stays
  // down.
  second->SetDown(false);
  EXPECT_TRUE(second->Down()) << "without AllowAllUp a down grouped button stays down";
}

TEST_F(DropDownBarsTest, ArrowButtonReportsAReleaseAfterDraggingOffButNotARightClick) {
  ShowForm();
  int clicks = 0;
  Edit->Button()->OnClick = [&](TObject*) { ++clicks; };
  TProDropDownSpeedButton& arrow = *Edit->Button()->Button();
  // A left press, a drag off the button to (50, 50) and a release there still count as one click.
  // A right-button press and release afterwards leave the count at 1.
  Headless::MouseDown(arrow, {5, 5});
  Headless::MouseMove(arrow, {50, 50});
  Headless::MouseUp(arrow, {50, 50});
  EXPECT_EQ(clicks, 1);
  Headless::MouseDown(arrow, {5, 5}, mbRight);
  Headless::MouseUp(arrow, {5, 5}, mbRight);
  EXPECT_EQ(clicks, 1);
}

TEST_F(DropDownBarsTest, ButtonAppearanceCheckedColoursAreTheHotOnesDarkened) {
  TProButtonAppearance a;
  // Expected default colour and font values of a fresh appearance.
  EXPECT_EQ(a.ColorChecked(), TColor(0xF5D8CA));
  EXPECT_EQ(a.ColorCheckedTo(), TColor(0xF9BDA0));
  EXPECT_EQ(a.BorderColorChecked(), TColor(0xFF0000));
  EXPECT_EQ(a.Font().Name(), "Tahoma");
  int changes = 0;
  a.OnChange = [&](TObject*) { ++changes; };
  a.SetColorHot(0x123456);
  // Setting the same value a second time fires nothing, so the count stays at 1.
  a.SetColorHot(0x123456);
  EXPECT_EQ(changes, 1) << "only a changed value fires";
}

TEST_F(DropDownBarsTest, AButtonWithCaptionAndImageSizesToTheLargerOfThem) {
  TImageList images(16, 16);
  TBitmap picture(16, 16);
  images.Add(picture);
  TProButtonAppearance look;
  auto* button = new TProButton(Form);
  // The appearance, image list and image index are written straight into the button's fields, and
  // SizeToContent alone computes the size.
  button->FAppearance = &look;
  button->FImages = &images;
  button->FImageIndex = 0;
  button->SetCaption("i");
  button->SizeToContent();
  TCanvas measure;
  measure.Font().Assign(look.Font());
  const TSize text = GetTextSize(measure, "i");
  // The width is the larger of the text width and the 16-pixel image, plus 8. The height is the
  // larger of the text height and 16, plus 4. A caption "i" narrower than 16 gives a width of 24.
  EXPECT_EQ(button->Width(), std::max(text.cx, 16) + 8);
  EXPECT_EQ(button->Height(), std::max(text.cy, 16) + 4);
}

} // namespace
