// The headless driver: a sample dialog built, driven and rendered; finding controls; the other
// controls' user paths (lists, pages, menus, links, file dialogs); the real modal loop.
#include "SampleForm.h"
#include "support/UiTestFixture.h"

#include "platform/Process.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Driven.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Headless.h"
#include "platform/ui/Menus.h"
#include "support/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Width and height from the header of a PNG file; {0, 0} when it is none.
TSize PngSize(const std::string& bytes) {
  // Accepts only data that opens with the 8-byte PNG signature and whose first chunk type, at
  // offset 12, is IHDR. The 24-byte minimum covers the signature, the chunk length, the chunk type
  // and the width and height fields after it, so shorter or different input returns the {0, 0}
  // default.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {};
  // Reads four bytes as a big-endian unsigned value. Each char is cast to unsigned char first so
  // that a byte of 0x80 or more is not sign-extended into the upper bits; bytes 00 00 01 68 give
  // 0x168, that is 360.
  auto be32 = [&](std::size_t at) {
    return (unsigned(static_cast<unsigned char>(bytes[at])) << 24) |
           (unsigned(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (unsigned(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           unsigned(static_cast<unsigned char>(bytes[at + 3]));
  };
  // IHDR holds the width at offset 16 and the height at offset 20.
  return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

// Adds nothing to TUiTest; each test builds and owns its own form.
class HeadlessTest : public TUiTest {};

TEST_F(HeadlessTest, SampleDialogIsBuiltDrivenAndRendered) {
  TOwned<TFSample> form(NewForm<TFSample>(nullptr));
  TFSample& f = *form;
  // Shown before the checks so that Showing, the focus and the FormShow entry of the log all refer
  // to a visible form.
  f.Show();

  // Structure as built: places, visibility, focus.
  ASSERT_NE(Headless::FindControl(f, "E_IP2"), nullptr);
  EXPECT_EQ(Headless::FindControl(f, "E_IP2")->BoundsRect(), Bounds(252, 52, 55, 21));
  // Btn_OK's bounds count from its parent P_Button. P_Button fills the bottom 40 pixels, rows 180
  // to 220, of the 360 by 220 client area that the rendered picture also measures.
  EXPECT_EQ(f.Btn_OK->BoundsRect(), Bounds(117, 6, 110, 28));
  EXPECT_EQ(f.Btn_OK->Parent(), f.P_Button);
  EXPECT_EQ(f.P_Button->BoundsRect(), Rect(0, 180, 360, 220));
  EXPECT_TRUE(f.L_IP->Showing());
  // CB_Gateway starts hidden; it is shown further down, and it is the hidden control in the
  // failure cases.
  EXPECT_FALSE(f.CB_Gateway->Showing());
  EXPECT_GT(f.L_IP->Width(), 0) << "labels size themselves to their caption";
  EXPECT_EQ(f.ActiveControl(), f.E_IP1);
  EXPECT_TRUE(f.E_IP1->Focused());

  // Driven as a user would.
  EXPECT_TRUE(Headless::TypeText(f, "E_IP1", "10.0"));
  // The period is not kept in E_IP1. The digits after it land in E_IP2, which then holds the
  // focus, and E_IP1's exit is logged with its text 10.
  EXPECT_EQ(f.E_IP1->Text(), "10");
  EXPECT_EQ(f.E_IP2->Text(), "0");
  EXPECT_TRUE(f.E_IP2->Focused());
  EXPECT_TRUE(Headless::PickItem(f, "CB_Band", "US915"));
  EXPECT_TRUE(Headless::Tick(f, "CB_DHCP"));
  // Ticking DHCP disables the first address field, and the click itself moves the focus to the
  // check box.
  EXPECT_FALSE(f.E_IP1->Enabled());
  EXPECT_TRUE(f.CB_DHCP->Focused()) << "a click focuses the check box";
  f.CB_Gateway->Show();
  EXPECT_TRUE(f.CB_Gateway->Showing());
  // Showing CB_Gateway from code adds nothing to the log; only the form events and the driven
  // steps appear.
  EXPECT_EQ(f.Log, (std::vector<std::string>{"FormCreate", "FormShow", "E_IP1.Exit 10",
                                             "CB_Band.Change US915", "CB_DHCP.Click 1"}));

  // Rendered into a picture of the client area.
  TTempDir dir;
  std::string path = dir.File("sample.png");
  // The picture covers the client area only, hence the 360 by 220 read back from the file header.
  ASSERT_TRUE(Headless::RenderToPng(f, path));
  EXPECT_EQ(PngSize(dir.Read("sample.png")), (TSize{360, 220}));
  // Only the finished file is left in the directory, so the picture is written in one piece.
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"sample.png"}) << "written whole, no temporary left";
  TBitmap picture;
  ASSERT_TRUE(picture.LoadFromFile(path));
  // A point near the top-right corner, inside the title panel.
  EXPECT_EQ(picture.Pixel(340, 20), RGB(248, 247, 237)) << "the title panel's colour";
}

TEST_F(HeadlessTest, StepsThatCannotBeDoneAreReportedNotIgnored) {
  // Each case below expects exactly one report in Failures.
  ExpectFailures = true;
  TOwned<TFSample> form(NewForm<TFSample>(nullptr));
  TFSample& f = *form;
  f.Show();
  struct Case {
    const char* name;
    std::function<bool()> step;
    const char* mention;
  };
  // Each step must return false and report its cause: the unknown name, the class of the wrong
  // control, the word hidden or disabled, the out-of-range index, the unknown item text or the
  // radio button's name.
  const Case cases[] = {
      {"unknown name", [&] { return Headless::Click(f, "Btn_Missing"); }, "Btn_Missing"},
      {"wrong kind", [&] { return Headless::TypeText(f, "L_IP", "x"); }, "TLabel"},
      {"hidden control", [&] { return Headless::Click(f, "CB_Gateway"); }, "hidden"},
      {"disabled control",
       [&] {
         f.E_IP2->SetEnabled(false);
         return Headless::TypeText(f, "E_IP2", "1");
       },
       "disabled"},
      {"item out of range", [&] { return Headless::PickItem(f, "CB_Band", 7); }, "7"},
      {"item text unknown", [&] { return Headless::PickItem(f, "CB_Band", "XX999"); }, "XX999"},
      {"unticking a radio button by a click",
       [&] {
         auto* rb = new TRadioButton(&f);
         rb->SetName("RB");
         rb->SetParent(&f);
         rb->SetChecked(true);
         // Asks to untick a checked radio button, which the driver refuses because a click cannot
         // do it.
         return Headless::Tick(f, "RB", false);
       },
       "RB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the count of one belongs to this step alone.
    Failures.clear();
    EXPECT_FALSE(c.step());
    ASSERT_EQ(Failures.size(), 1u);
    EXPECT_NE(Failures[0].find(c.mention), std::string::npos) << Failures[0];
  }
}

TEST_F(HeadlessTest, ListBoxAndRadioButtonsTellUserChoicesFromCode) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  TForm& f = *form;
  f.SetName("F");
  auto* list = new TListBox(&f);
  list->SetName("ListBox1");
  list->SetParent(&f);
  for (const char* s : {"Plant A", "Plant B", "Plant C"})
    list->Items().Add(s);
  std::vector<std::string> log;
  list->OnClick = [&](TObject*) { log.push_back("list " + std::to_string(list->ItemIndex())); };
  auto* r1 = new TRadioButton(&f);
  auto* r2 = new TRadioButton(&f);
  r1->SetName("R1");
  r2->SetName("R2");
  r1->SetParent(&f);
  r2->SetParent(&f);
  r1->SetTop(120);
  r2->SetTop(140);
  r1->OnClick = [&](TObject*) { log.push_back("r1"); };
  r2->OnClick = [&](TObject*) { log.push_back("r2"); };
  f.Show();
  // Setting the list's index from code logs nothing, while checking R1 from code fires its
  // OnClick. That is why r1 heads the log and only the driven pick adds a list entry.
  list->SetItemIndex(1);
  r1->SetChecked(true);
  Headless::PickItem(f, "ListBox1", 2);
  Headless::Tick(f, "R2");
  EXPECT_EQ(log, (std::vector<std::string>{"r1", "list 2", "r2"}));
  // R1 and R2 share the form as their parent, so ticking R2 unchecks R1.
  EXPECT_FALSE(r1->Checked()) << "radio buttons with one parent exclude each other";
  list->Items().Clear();
  EXPECT_EQ(list->ItemIndex(), -1);
}

TEST_F(HeadlessTest, PageControlChangesPagesForTheUserOnly) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  TForm& f = *form;
  f.SetName("F");
  auto* pc = new TPageControl(&f);
  pc->SetName("PC_Options");
  pc->SetParent(&f);
  pc->SetBounds(0, 0, 300, 200);
  std::vector<TTabSheet*> sheets;
  for (const char* caption : {"Language", "Connection Options", "Software Settings"}) {
    auto* s = new TTabSheet(&f);
    // The sheets join in order, giving index 0 to Language, 1 to Connection Options and 2 to
    // Software Settings.
    s->SetPageControl(pc);
    s->SetCaption(caption);
    sheets.push_back(s);
  }
  auto* check = new TCheckBox(&f);
  check->SetName("CB_En_Con");
  check->SetParent(sheets[1]);
  check->SetBounds(12, 16, 200, 17);
  std::vector<std::string> log;
  bool allow = true;
  // The handler answers with allow, so once allow is false the next user change is logged as
  // changing and then refused.
  pc->OnChanging = [&](TObject*, bool& a) {
    log.push_back("changing");
    a = allow;
  };
  pc->OnChange = [&](TObject*) { log.push_back("change " + std::to_string(pc->ActivePageIndex())); };
  f.Show();
  EXPECT_EQ(pc->PageCount(), 3);
  EXPECT_EQ(pc->ActivePage(), sheets[0]);
  // A page change made from code fires neither handler, so the log holds only what the two driven
  // picks produce.
  pc->SetActivePage(sheets[2]);
  EXPECT_EQ(pc->ActivePageIndex(), 2);
  Headless::PickItem(f, "PC_Options", "Connection Options");
  allow = false;
  Headless::PickItem(f, "PC_Options", 0);
  // The pick by caption moves from page 2 to page 1. The pick of index 0 is asked about and
  // refused, so no change entry follows it.
  EXPECT_EQ(log, (std::vector<std::string>{"changing", "change 1", "changing"}));
  EXPECT_EQ(pc->ActivePageIndex(), 1) << "a refused change stays";
  EXPECT_EQ(check->Parent(), sheets[1]);
  EXPECT_TRUE(Headless::Tick(f, "CB_En_Con"));
  // Hiding a tab keeps its page in the count and leaves the active page where it was.
  sheets[0]->SetTabVisible(false);
  EXPECT_EQ(pc->PageCount(), 3) << "a hidden tab keeps its page";
  EXPECT_EQ(pc->ActivePage(), sheets[1]);
}

TEST_F(HeadlessTest, PopupMenusLinksAndFileDialogs) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  TForm& f = *form;
  f.SetName("F");
  std::vector<std::string> log;

  auto* menu = new TPopupMenu(&f);
  auto* item = new TMenuItem(&f);
  item->SetCaption("&Copy row");
  // AutoCheck flips the check before OnClick runs, so the first click logs copy 1.
  item->SetAutoCheck(true);
  item->OnClick = [&](TObject*) { log.push_back(std::string("copy ") + (item->Checked() ? "1" : "0")); };
  menu->Items()->Add(item);
  auto* edit = new TEdit(&f);
  edit->SetParent(&f);
  edit->SetPopupMenu(menu);
  f.Show();
  // Popping up the menu records it as LastPopupMenu; the item is then chosen through the driver.
  menu->Popup(10, 10);
  EXPECT_EQ(Headless::LastPopupMenu(), menu);
  EXPECT_TRUE(Headless::ClickMenuItem(*menu->Items()->Items(0)));

  auto* link = new TLinkLabel(&f);
  link->SetParent(&f);
  // Only the anchor counts as a link; clicking it passes the href and the URL type to OnLinkClick.
  link->SetCaption("New <b> version: <a href=\"https://example.org/d#HDZ9K59\">Click Here</a>");
  link->OnLinkClick = [&](TObject*, const std::string& target, TSysLinkType type) {
    log.push_back("link " + target + (type == sltURL ? " url" : " id"));
  };
  EXPECT_EQ(link->LinkCount(), 1);
  EXPECT_TRUE(link->ClickLink(0));
  link->SetCaption("No Update Available");
  EXPECT_EQ(link->LinkCount(), 0);
  EXPECT_FALSE(link->ClickLink(0));

  auto* save = new TSaveDialog(&f);
  save->SetDefaultExt("mib");
  save->SetFilter("MIB files|*.mib|All files|*.*");
  TFileDialogRequest seen;
  // SetFileDialogHandler returns the handler it replaces, and that handler is put back further
  // down. This one records the request and answers with a name without an extension and the second
  // filter.
  auto previous = SetFileDialogHandler([&](TFileDialogRequest& r) {
    seen = r;
    r.FileName = "/tmp/out/SNMP";
    r.FilterIndex = 2;
    return true;
  });
  EXPECT_TRUE(save->Execute());
  EXPECT_TRUE(seen.Save);
  // The default extension is added to the answered name even though the chosen filter is All
  // files.
  EXPECT_EQ(save->FileName(), "/tmp/out/SNMP.mib");
  EXPECT_EQ(save->FilterIndex(), 2);
  // A handler that returns false acts as a cancel.
  SetFileDialogHandler([](TFileDialogRequest&) { return false; });
  EXPECT_FALSE(save->Execute());
  EXPECT_EQ(save->FileName(), "/tmp/out/SNMP.mib") << "a cancelled dialog keeps the name";
  SetFileDialogHandler(previous);

  EXPECT_EQ(log, (std::vector<std::string>{"copy 1", "link https://example.org/d#HDZ9K59 url"}));
}

// Items set up before anything needed their menu (as a hidden window's are) are chosen as any:
// each keeps its check marks, a radio item clears its group, a sub-item is reached.
TEST_F(HeadlessTest, MenuItemsSetUpBeforeTheirMenuIsNeededAreChosenAsAny) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  auto* menu = new TPopupMenu(form.get());
  std::vector<std::string> log;
  // Each handler logs its own item's caption and check state, because item is captured by value.
  auto add = [&](TMenuItem* parent, const std::string& caption) {
    auto* item = new TMenuItem(form.get());
    item->SetCaption(caption);
    item->OnClick = [&log, item](TObject*) {
      log.push_back(item->Caption() + (item->Checked() ? " 1" : " 0"));
    };
    parent->Add(item);
    return item;
  };
  TMenuItem* copy = add(menu->Items(), "Copy");
  copy->SetAutoCheck(true);
  // Copy starts checked, so its first click unchecks it (Copy 0) and its second checks it again
  // (Copy 1).
  copy->SetChecked(true);
  TMenuItem* a = add(menu->Items(), "A");
  TMenuItem* b = add(menu->Items(), "B");
  for (TMenuItem* r : {a, b}) {
    r->SetRadioItem(true);
    r->SetAutoCheck(true);
  }
  // A stays checked only until B is clicked; B then takes the group's check.
  a->SetChecked(true);
  TMenuItem* more = add(menu->Items(), "More");
  // Adding Inner gives More a submenu; Inner has no children and gets none.
  TMenuItem* inner = add(more, "Inner");

  EXPECT_TRUE(Headless::ClickMenuItem(*copy));
  EXPECT_TRUE(Headless::ClickMenuItem(*b));
  // Inner has no AutoCheck, so it logs 0.
  EXPECT_TRUE(Headless::ClickMenuItem(*inner));
  EXPECT_TRUE(Headless::ClickMenuItem(*copy));
  EXPECT_EQ(log, (std::vector<std::string>{"Copy 0", "B 1", "Inner 0", "Copy 1"}));
  EXPECT_FALSE(a->Checked()) << "the radio group has one checked item";
  EXPECT_NE(menu->Items()->SubMenu(), nullptr);
  EXPECT_NE(more->SubMenu(), nullptr);
  EXPECT_EQ(inner->SubMenu(), nullptr);
}

TEST_F(HeadlessTest, AFileDialogWithoutAnAnswerIsReportedAndCancelled) {
  // No dialog handler is set in this test, so Execute reports one failure that names the dialog's
  // title.
  ExpectFailures = true;
  TOwned<TOpenDialog> open(new TOpenDialog(nullptr));
  open->SetTitle("Import EDE");
  EXPECT_FALSE(open->Execute());
  ASSERT_EQ(Failures.size(), 1u);
  EXPECT_NE(Failures[0].find("Import EDE"), std::string::npos);
}

// A test program drives itself on a display as it does without one: the scripts answer the modal
// form, the pop-up menu is only noted, and a file dialog or a URL with no answer installed is
// reported instead of waiting for a person or starting a browser.
TEST_F(HeadlessTest, ADrivenProgramTakesTheScriptedAnswersWithADisplayToo) {
  // Saved so the setting can be restored after both passes.
  const bool headless = Application->Headless();
  for (bool display : {false, true}) {
    SCOPED_TRACE(display ? "with a display" : "without a display");
    Application->SetHeadless(!display);
    ExpectFailures = true;
    Failures.clear();
    TOwned<TFSample> form(NewForm<TFSample>(nullptr));
    bool scripted = false;
    // The script runs once the modal form is up and clicks OK, which ends ShowModal with mrOk.
    Headless::OnNextModal([&](TForm& f) {
      scripted = true;
      Headless::Click(f, "Btn_OK");
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_TRUE(scripted);

    auto* menu = new TPopupMenu(form.get());
    menu->Items()->Add(new TMenuItem(form.get()));
    menu->Popup(10, 10);
    EXPECT_EQ(Headless::LastPopupMenu(), menu);

    TOwned<TOpenDialog> open(new TOpenDialog(nullptr));
    open->SetTitle("Import EDE");
    EXPECT_FALSE(open->Execute());
    OpenURL("https://example.org/");
    // The pop-up adds no report; the two reports are the unanswered dialog, by its title, and the
    // URL.
    ASSERT_EQ(Failures.size(), 2u);
    EXPECT_NE(Failures[0].find("Import EDE"), std::string::npos);
    EXPECT_NE(Failures[1].find("https://example.org/"), std::string::npos);
  }
  Application->SetHeadless(headless);
}

TEST_F(HeadlessTest, TheRealModalLoopEndsWhenAPostedMessageClosesTheForm) {
  // Without the driver's scripts: ShowModal waits in the event loop for the posted click.
  const bool headless = Application->Headless();
  Application->SetHeadless(false);
  // DriveProgram returns the previous setting, which is restored once the modal loop returns.
  const bool driven = Headless::DriveProgram(false);
  TOwned<TFSample> form(NewForm<TFSample>(nullptr));
  struct TClicker : TCustomControl {
    using TCustomControl::TCustomControl;
    // The click happens inside the message loop when the posted WM_USER arrives; the message then
    // goes on to the base class.
    void WndProc(TMessage& m) override {
      if (m.Msg == WM_USER) Target->Click();
      TCustomControl::WndProc(m);
    }
    TButton* Target = nullptr;
  };
  auto* clicker = new TClicker(form.get());
  clicker->Target = form->Btn_OK;
  clicker->SetParent(form.get());
  // Posted, not sent, so the click can come only once ShowModal is waiting in its loop.
  PostMessage(clicker, WM_USER);
  // Should the click never come, a timer ends the wait instead of hanging the test.
  auto* guard = new TTimer(form.get());
  // After 5000 ms the timer sets mrAbort, so a click that never comes fails the check instead of
  // hanging the test.
  guard->SetInterval(5000);
  guard->OnTimer = [&](TObject*) { form->SetModalResult(mrAbort); };
  int result = form->ShowModal();
  Headless::DriveProgram(driven);
  Application->SetHeadless(headless);
  EXPECT_EQ(result, mrOk);
}

} // namespace

namespace {

TEST_F(HeadlessTest, DrawnControlsPaintTheirPlaceAndTakeClicks) {
  TOwned<TForm> form(NewForm<TForm>(nullptr));
  TForm& f = *form;
  f.SetName("F");
  f.SetBorderStyle(bsSingle);
  f.SetClientWidth(200);
  f.SetClientHeight(120);
  // The shape spans x 10 to 50 and y 10 to 40, and the image x 60 to 80 and y 10 to 30; the pixel
  // checks sample these places.
  auto* shape = new TShape(&f);
  shape->SetName("Shape1");
  shape->SetParent(&f);
  shape->SetBounds(10, 10, 40, 30);
  shape->Brush().SetColor(clRed);
  auto* image = new TImage(&f);
  image->SetName("I_L1");
  image->SetParent(&f);
  image->SetBounds(60, 10, 20, 20);
  TBitmap blue(20, 20);
  blue.Canvas().Brush().SetColor(clBlue);
  blue.Canvas().FillRect(Rect(0, 0, 20, 20));
  image->Picture().Assign(blue);
  auto* group = new TGroupBox(&f);
  group->SetParent(&f);
  group->SetBounds(100, 10, 90, 100);
  group->SetCaption("Group");
  auto* inner = new TEdit(&f);
  inner->SetParent(group);
  inner->SetBounds(8, 20, 70, 21);
  auto* label = new TLabel(&f);
  label->SetName("L_L1");
  label->SetParent(&f);
  label->SetBounds(10, 60, 10, 10);
  label->SetCaption("English");
  std::vector<std::string> clicks;
  image->OnClick = [&](TObject* s) { clicks.emplace_back(static_cast<TComponent*>(s)->Name()); };
  // One handler serves both controls and logs the sender's name, which tells the two clicks apart.
  label->OnClick = image->OnClick;
  f.Show();

  // The offset between the two client origins is the 8, 20 of the edit's bounds, so a child's
  // bounds count from its parent's client area.
  EXPECT_EQ(inner->ClientOrigin().X - group->ClientOrigin().X, 8);
  EXPECT_EQ(inner->ClientOrigin().Y - group->ClientOrigin().Y, 20);
  EXPECT_TRUE(Headless::Click(f, "I_L1"));
  EXPECT_TRUE(Headless::Click(f, "L_L1"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"I_L1", "L_L1"}));

  TTempDir dir;
  ASSERT_TRUE(Headless::RenderToPng(f, dir.File("drawn.png")));
  TBitmap picture;
  ASSERT_TRUE(picture.LoadFromFile(dir.File("drawn.png")));
  EXPECT_EQ(picture.Pixel(25, 25), clRed) << "inside the shape";
  EXPECT_EQ(picture.Pixel(10, 10), clBlack) << "the shape's outline";
  EXPECT_EQ(picture.Pixel(70, 20), clBlue) << "the image";
  // This point lies right of the shape, below the image and the label, and left of the group box,
  // so only the form's background shows there.
  EXPECT_EQ(picture.Pixel(55, 100), ColorToRGB(clBtnFace)) << "the form between them";
}

} // namespace
