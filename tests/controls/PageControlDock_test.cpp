// Windows docked into the page control: their pages, captions and tabs, dragging them out by the
// tab, floating them by a double click, docking them by dragging, and a dock that fails.
#include "PageControlTestSupport.h"

#include "platform/ui/DragDock.h"
#include "support/ControlPicture.h"
#include "support/PixelTools.h"

#include <stdexcept>
#include <string>

namespace {

constexpr TColor MeterBlue = RGB(40, 90, 200);
constexpr TColor ActiveGold = RGB(255, 210, 90);

class PageControlDockTest : public PageControlTest {
protected:
  void SetUp() override {
    PageControlTest::SetUp();
    Form->SetBounds(0, 0, 420, 340);
    PC->SetDockSite(true);
    PC->SetActiveColor(ActiveGold);
    Meters.reset(NewForm<TForm>(nullptr));
    Meters->SetName("FMeters");
    Meters->SetCaption("Meters  ");
    Meters->SetColor(MeterBlue);
    Meters->SetBounds(600, 80, 220, 160);
    Meters->SetDragKind(dkDock);
    Form->Show();
  }
  void TearDown() override {
    Meters.reset();
    PageControlTest::TearDown();
  }

  TProTabSheet* DockedPage() const { return PC->GetPageFromDockClient(Meters.get()); }
  TPoint TabCentre() const { return CentreOf(TabRectOf(DockedPage())); }
  // The page area of the control, in the form's client coordinates.
  TPoint PageCentreInForm() const {
    const TRect d = PC->DisplayRect();
    return {PC->Left() + (d.Left + d.Right) / 2, PC->Top() + (d.Top + d.Bottom) / 2};
  }
  void DockByCode() {
    Meters->Show();
    ASSERT_TRUE(Meters->ManualDock(PC));
    ASSERT_NE(DockedPage(), nullptr);
  }

  TOwned<TForm> Meters;
};

} // namespace

TEST_F(PageControlDockTest, ADockedFormGetsAnActivePageWithItsCaptionAndFillsIt) {
  DockByCode();
  TProTabSheet* page = DockedPage();
  EXPECT_EQ(PC->PageCount(), 4);
  EXPECT_EQ(PC->Pages(3), page);
  EXPECT_EQ(page->Caption(), "Meters  ");
  EXPECT_EQ(PC->TabText(3), "Meters");
  EXPECT_EQ(PC->ActivePage(), page);
  EXPECT_EQ(Meters->Parent(), page);
  EXPECT_EQ(Meters->HostDockSite(), PC);
  EXPECT_EQ(PC->DockClientCount(), 1);
  EXPECT_EQ(PC->DockClients(0), Meters.get());
  EXPECT_FALSE(Meters->Floating());
  EXPECT_EQ(Meters->Align(), alClient);
  EXPECT_EQ(Meters->BoundsRect(), page->ClientRect());
  EXPECT_TRUE(Meters->Showing());

  // The window shows in the page below the strip, and the new tab is the active one.
  const TBitmap png = RenderPicture(*Form);
  const TPoint c = PageCentreInForm();
  EXPECT_EQ(png.Pixel(c.X, c.Y), MeterBlue);
  const TRect tab = TabRectOf(page);
  EXPECT_EQ(png.Pixel(PC->Left() + tab.Right - 4, PC->Top() + tab.Top + 3), ActiveGold);
  TRect inForm = tab;
  OffsetRect(inForm, PC->Left(), PC->Top());
  EXPECT_FALSE(ColorBounds(png, clBlack, inForm).IsEmpty()) << "the tab shows a caption";
  const TRect first = TabRectOf(Sheets[0]);
  EXPECT_NE(png.Pixel(PC->Left() + first.Right - 4, PC->Top() + first.Top + 3), ActiveGold);
}

TEST_F(PageControlDockTest, TheTabFollowsTheWindowsVisibility) {
  // A hidden window docks without a tab and leaves the shown page as it was.
  ASSERT_TRUE(Meters->ManualDock(PC));
  TProTabSheet* page = DockedPage();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->TabVisible());
  EXPECT_EQ(page->TabIndex(), -1);
  EXPECT_EQ(PC->TabCount(), 3);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);

  Meters->Show();
  EXPECT_TRUE(page->TabVisible());
  EXPECT_EQ(page->TabIndex(), 3);
  Headless::Click(*PC); // nothing docked under the centre: no drag starts
  Headless::MouseDown(*PC, TabCentre());
  Headless::MouseUp(*PC, TabCentre());
  EXPECT_EQ(PC->ActivePage(), page);
  EXPECT_EQ(RenderPicture(*Form).Pixel(PageCentreInForm().X, PageCentreInForm().Y), MeterBlue);

  // Hiding the active page's window takes its tab away and shows the page now selected.
  Meters->Hide();
  EXPECT_FALSE(page->TabVisible());
  EXPECT_EQ(PC->TabCount(), 3);
  ASSERT_NE(PC->ActivePage(), page);
  EXPECT_EQ(RenderPicture(*Form).Pixel(PageCentreInForm().X, PageCentreInForm().Y), Sheets[0]->Color());
}

TEST_F(PageControlDockTest, ACaptionChangeReachesThePageUpToTheFirstLineBreak) {
  DockByCode();
  const struct {
    const char* Caption;
    const char* Page;
  } cases[] = {{"A\nB", "A"}, {"Line one\r\nLine two", "Line one"}, {"\nB", ""}, {"Totals  ", "Totals  "}};
  for (const auto& c : cases) {
    Meters->SetCaption(c.Caption);
    EXPECT_EQ(DockedPage()->Caption(), c.Page) << c.Caption;
  }
  EXPECT_EQ(PC->TabText(3), "Totals");
  // A longer caption widens the tab.
  const int narrow = TabRectOf(DockedPage()).Width();
  Meters->SetCaption("Totals of every meter  ");
  EXPECT_GT(TabRectOf(DockedPage()).Width(), narrow);
}

TEST_F(PageControlDockTest, DraggingTheTabOutFloatsTheWindowAndRemovesItsPage) {
  DockByCode();
  const TPoint start = TabCentre();
  Headless::MouseDown(*PC, start);
  EXPECT_TRUE(Meters->Dragging());
  EXPECT_TRUE(ShownDockFrame().IsEmpty()) << "no frame before the mouse moved far enough";
  Headless::MouseMove(*PC, {start.X + 2, start.Y + 2});
  EXPECT_TRUE(ShownDockFrame().IsEmpty());

  // Over its own control the window cannot dock again: the frame is where it would float.
  Headless::MouseMove(*PC, {start.X + 40, start.Y + 60});
  TRect frame = ShownDockFrame();
  EXPECT_EQ(frame.Width(), 220);
  EXPECT_EQ(frame.Height(), 160);
  const TPoint drop{PC->Width() + 200, 150};
  Headless::MouseMove(*PC, drop);
  frame = ShownDockFrame();
  Headless::MouseUp(*PC, drop);

  EXPECT_FALSE(Meters->Dragging());
  EXPECT_TRUE(ShownDockFrame().IsEmpty());
  EXPECT_EQ(Meters->Parent(), nullptr);
  EXPECT_EQ(Meters->HostDockSite(), nullptr);
  EXPECT_TRUE(Meters->Floating());
  EXPECT_TRUE(Meters->Showing());
  EXPECT_EQ(Meters->Align(), alNone);
  EXPECT_EQ(Meters->BoundsRect(), frame);
  EXPECT_EQ(Meters->Width(), 220);
  EXPECT_EQ(PC->PageCount(), 3);
  EXPECT_EQ(PC->DockClientCount(), 0);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]) << "the next page, wrapping round";
  EXPECT_EQ(RenderPicture(*Form).Pixel(PageCentreInForm().X, PageCentreInForm().Y), Sheets[0]->Color());
  // The floating window paints itself again.
  const TBitmap floating = RenderPicture(*Meters);
  EXPECT_EQ(floating.Pixel(floating.Width() / 2, floating.Height() / 2), MeterBlue);
}

TEST_F(PageControlDockTest, EscapeCancelsTheDragAndAClickIsNoDrag) {
  DockByCode();
  PC->SetActivePage(Sheets[1]);
  const TPoint start = TabCentre();
  // A click on the tab selects it; the drag waiting for the mouse ends with the button.
  Headless::MouseDown(*PC, start);
  Headless::MouseUp(*PC, start);
  EXPECT_EQ(PC->ActivePage(), DockedPage());
  EXPECT_FALSE(Meters->Dragging());

  Headless::MouseDown(*PC, start);
  Headless::MouseMove(*PC, {start.X + 300, start.Y});
  EXPECT_FALSE(ShownDockFrame().IsEmpty());
  Headless::PressKey(*PC, VK_ESCAPE);
  EXPECT_FALSE(Meters->Dragging());
  EXPECT_TRUE(ShownDockFrame().IsEmpty());
  Headless::MouseUp(*PC, {start.X + 300, start.Y});
  EXPECT_EQ(Meters->HostDockSite(), PC);
  EXPECT_EQ(PC->PageCount(), 4);
}

TEST_F(PageControlDockTest, ADoubleClickOnTheTabFloatsTheWindow) {
  DockByCode();
  PC->SetActivePage(Sheets[1]);
  Headless::DoubleClick(*PC, TabCentre());
  EXPECT_EQ(Meters->HostDockSite(), nullptr);
  EXPECT_TRUE(Meters->Floating());
  EXPECT_TRUE(Meters->Showing());
  EXPECT_EQ(Meters->Width(), 220);
  EXPECT_EQ(Meters->Height(), 160);
  EXPECT_EQ(PC->PageCount(), 3);
  EXPECT_FALSE(Meters->Dragging());
  // A double click on a tab without a docked window changes nothing.
  Headless::DoubleClick(*PC, CentreOf(TabRectOf(Sheets[2])));
  EXPECT_EQ(PC->PageCount(), 3);
}

TEST_F(PageControlDockTest, DraggingAFloatingWindowOntoTheControlDocksIt) {
  Meters->SetDragMode(dmAutomatic);
  Meters->Show();
  int endDocks = 0;
  TObject* endTarget = nullptr;
  Meters->OnEndDock = [&](TObject*, TObject* target, int, int) {
    ++endDocks;
    endTarget = target;
  };
  Headless::MouseDown(*Meters, {20, 20});
  EXPECT_TRUE(Meters->Dragging());
  // Over the page control the dock rectangle is the whole control.
  const TPoint over{PC->Width() / 2, PC->Height() / 2};
  Headless::MouseMove(*PC, over);
  const TPoint origin = PC->ClientOrigin();
  EXPECT_EQ(ShownDockFrame(), Bounds(origin.X, origin.Y, PC->Width(), PC->Height()));
  Headless::MouseUp(*PC, over);

  EXPECT_EQ(endDocks, 1);
  EXPECT_EQ(endTarget, PC);
  ASSERT_NE(DockedPage(), nullptr);
  EXPECT_EQ(PC->ActivePage(), DockedPage());
  EXPECT_EQ(RenderPicture(*Form).Pixel(PageCentreInForm().X, PageCentreInForm().Y), MeterBlue);
}

TEST_F(PageControlDockTest, AFailedDockLeavesNoPageAndKeepsTheWindow) {
  Meters->Show();
  PC->OnDockDrop = [](TObject*, TDragDockObject*, int, int) { throw std::runtime_error("refused"); };
  EXPECT_THROW(Meters->ManualDock(PC), std::runtime_error);
  EXPECT_EQ(PC->PageCount(), 3);
  EXPECT_EQ(PC->TabCount(), 3);
  EXPECT_EQ(PC->DockClientCount(), 0);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);
  EXPECT_EQ(Meters->HostDockSite(), nullptr);
  EXPECT_TRUE(Meters->Floating());
  EXPECT_TRUE(Meters->Showing());

  // The control docks again once it takes the window.
  PC->OnDockDrop = nullptr;
  EXPECT_TRUE(Meters->ManualDock(PC));
  EXPECT_EQ(PC->PageCount(), 4);
  // A window already in one of the pages is offered no second one.
  TRect influence;
  bool canDock = true;
  PC->GetSiteInfo(Meters.get(), influence, {}, canDock);
  EXPECT_FALSE(canDock);
  EXPECT_TRUE(Meters->ManualDock(PC));
  EXPECT_EQ(PC->PageCount(), 4);
}

TEST_F(PageControlDockTest, AnUndockTheControlRefusesKeepsThePage) {
  DockByCode();
  PC->OnUnDock = [](TObject*, TControl*, TWinControl*, bool& allow) { allow = false; };
  EXPECT_FALSE(Meters->ManualFloat(Bounds(600, 80, 220, 160)));
  Headless::DoubleClick(*PC, TabCentre());
  EXPECT_EQ(Meters->HostDockSite(), PC);
  EXPECT_EQ(PC->PageCount(), 4);
}

TEST_F(PageControlDockTest, ADockedWindowThatIsDestroyedTakesItsPage) {
  DockByCode();
  Meters.reset();
  EXPECT_EQ(PC->PageCount(), 3);
  EXPECT_EQ(PC->DockClientCount(), 0);
  EXPECT_EQ(PC->ActivePage(), Sheets[0]);
}
