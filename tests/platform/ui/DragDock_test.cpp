// Dragging controls with the mouse: a plain drag onto a control that takes it (cursor, events),
// and dock drags between dock sites, with the site's veto, an undock it refuses, and a control
// that is no form floating in a window of its own.
#include "support/UiTestFixture.h"

#include "platform/ui/DragDock.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"

#include <string>
#include <vector>

namespace {

class DragDockTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(NewForm<TForm>(nullptr));
    Form->SetBounds(0, 0, 500, 300);
    Source = MakePanel("Source", 10, 10);
    Left = MakePanel("Left", 140, 10);
    Right = MakePanel("Right", 300, 10);
    Form->Show();
  }
  void TearDown() override {
    Form.reset();
    TUiTest::TearDown();
  }
  TPanel* MakePanel(const std::string& name, int x, int y) {
    auto* p = new TPanel(Form.get());
    p->SetName(name);
    p->SetParent(Form.get());
    p->SetBounds(x, y, 120, 100);
    return p;
  }
  // A client point of `to` given in `from`'s client coordinates.
  static TPoint In(TControl& from, TControl& to, TPoint p) {
    return from.ScreenToClient(to.ClientToScreen(p));
  }

  TOwned<TForm> Form;
  TPanel* Source = nullptr;
  TPanel* Left = nullptr;
  TPanel* Right = nullptr;
};

} // namespace

TEST_F(DragDockTest, APlainDragShowsItsCursorWhereItIsTakenAndDrops) {
  std::vector<std::string> events;
  Source->SetDragCursor(crHandPoint);
  Source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Source->BeginDrag(false); };
  Source->OnStartDrag = [&](TObject*, TDragObject*&) { events.push_back("start"); };
  Source->OnEndDrag = [&](TObject*, TObject* target, int x, int y) {
    events.push_back(target == Right ? "end on Right at " + std::to_string(x) + "," + std::to_string(y)
                                     : "end nowhere");
  };
  Right->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState state, bool& accept) {
    auto* object = dynamic_cast<TDragObject*>(source);
    accept = object && object->Control() == Source;
    if (state == dsDragEnter) events.push_back("enter");
    if (state == dsDragLeave) events.push_back("leave");
  };
  Right->OnDragDrop = [&](TObject*, TObject*, int x, int y) {
    events.push_back("drop at " + std::to_string(x) + "," + std::to_string(y));
  };

  Headless::MouseDown(*Source, {10, 10});
  EXPECT_EQ(events, std::vector<std::string>{"start"});
  // Left has no OnDragOver: it takes nothing.
  Headless::MouseMove(*Source, In(*Source, *Left, {50, 50}));
  EXPECT_TRUE(Headless::ShowsCursor(*Source, crNoDrop));
  Headless::MouseMove(*Source, In(*Source, *Right, {30, 40}));
  EXPECT_TRUE(Headless::ShowsCursor(*Source, crHandPoint));
  Headless::MouseMove(*Source, In(*Source, *Left, {50, 50}));
  Headless::MouseMove(*Source, In(*Source, *Right, {31, 41}));
  Headless::MouseUp(*Source, In(*Source, *Right, {31, 41}));
  EXPECT_EQ(events, (std::vector<std::string>{"start", "enter", "leave", "enter", "drop at 31,41",
                                              "end on Right at 31,41"}));
  EXPECT_FALSE(Source->Dragging());
  EXPECT_TRUE(Headless::ShowsCursor(*Source, crDefault));
  // Without the button the mouse moves nothing.
  Headless::MouseMove(*Source, In(*Source, *Right, {5, 5}));
  EXPECT_EQ(events.size(), 6u);
}

TEST_F(DragDockTest, DockDragsBetweenSitesWithTheirVetoes) {
  Left->SetDockSite(true);
  Right->SetDockSite(true);
  Source->SetDragKind(dkDock);
  Source->SetDragMode(dmAutomatic);
  std::string site;
  Source->OnEndDock = [&](TObject*, TObject* target, int, int) {
    site = target == Left ? "Left" : target == Right ? "Right" : "none";
  };

  // Into Left: the client keeps its size where the mouse took it.
  Headless::MouseDown(*Source, {10, 10});
  Headless::MouseMove(*Source, In(*Source, *Left, {30, 20}));
  const TPoint at = Left->ClientToScreen({20, 10});
  EXPECT_EQ(ShownDockFrame(), Bounds(at.X, at.Y, 120, 100));
  Headless::MouseUp(*Source, In(*Source, *Left, {30, 20}));
  EXPECT_EQ(site, "Left");
  EXPECT_EQ(Source->Parent(), Left);
  EXPECT_EQ(Source->HostDockSite(), Left);
  EXPECT_EQ(Source->BoundsRect(), Bounds(20, 10, 120, 100));

  // Right refuses through its site information: the drop floats the panel in a window of its own.
  Right->OnGetSiteInfo = [](TObject*, TControl*, TRect&, TPoint, bool& canDock) { canDock = false; };
  Headless::MouseDown(*Source, {5, 5});
  Headless::MouseMove(*Source, In(*Source, *Right, {60, 50}));
  Headless::MouseUp(*Source, In(*Source, *Right, {60, 50}));
  EXPECT_EQ(site, "none");
  EXPECT_EQ(Left->DockClientCount(), 0);
  EXPECT_TRUE(Source->Floating());
  TForm* window = GetParentForm(Source);
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window, Form.get());
  EXPECT_TRUE(window->Showing());
  EXPECT_EQ(window->ClientWidth(), 120);

  // Docked into Right by code; Right then refuses to let it go.
  Right->OnGetSiteInfo = nullptr;
  ASSERT_TRUE(Source->ManualDock(Right));
  EXPECT_EQ(Source->Parent(), Right);
  EXPECT_FALSE(window->Showing()) << "the floating window is not left behind empty";
  Right->OnUnDock = [](TObject*, TControl*, TWinControl*, bool& allow) { allow = false; };
  EXPECT_FALSE(Source->ManualDock(Left));
  EXPECT_EQ(Source->HostDockSite(), Right);
}
