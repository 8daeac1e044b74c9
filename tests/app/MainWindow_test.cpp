// The main window: first start on an empty folder, its layout, the step gate, the settings written
// on close, the last configuration reopened, the language change, the links and the picture.
#include "MainWindowFixture.h"

#include "gateway/UBoot.h"
#include "support/ControlPicture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using TMainWindowTest = TShellTest;

struct TPlace {
  const char* Name;
  TRect Bounds;
};

// Each check compares exact values, so a changed text, size or colour fails here with the control
// named in the message.
TEST_F(TMainWindowTest, FirstStartOnAnEmptyFolderShowsTheModelsFourSteps) {
  TFVelmariceFirmWare& f = Start();

  // The fixture's folder starts empty, so these three folders exist only because the start made
  // them.
  for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"})
    EXPECT_TRUE(DirectoryExists(Dir.File(folder))) << folder;
  // The expected caption ends with a blank, and the exact comparison keeps that blank significant.
  EXPECT_EQ(f.Caption(), "Ormida - Configurator SWZ9K59 Ethernet / LoRaWAN ");
  EXPECT_EQ(f.L_SW_Code->Caption(), "SWZ9K59");
  EXPECT_EQ(f.L_SW_Desc->Caption(), "Ethernet / LoRaWAN - Converter");
  // The same 694 by 396 client size is the size of the rendered picture in the picture test.
  EXPECT_EQ(f.ClientWidth(), 694);
  EXPECT_EQ(f.ClientHeight(), 396);
  EXPECT_EQ(f.BorderStyle(), bsSingle);
  EXPECT_EQ(f.BorderIcons(), TBorderIcons(biSystemMenu));
  EXPECT_EQ(f.Color(), RGB(248, 247, 237));
  EXPECT_EQ(f.L_Name_Conf->Caption(), "None Configuration Opened ");
  EXPECT_EQ(f.L_Name_Conf_L2->Caption(), "Use Step1 to open or create new configuration");
  EXPECT_EQ(Language_Name, "English");
  EXPECT_FALSE(f.Timer_Update->Enabled());
  EXPECT_FALSE(f.LL_Update->Visible());

  // Bounds gives left, top, width and height: the three header buttons sit 58 apart (516, 574,
  // 632), and the steps sit 44 apart (112, 156, 200, 244). Shape1 is the one-pixel rule at y 295.
  const TPlace shown[] = {
      {"Btn_Info", Bounds(516, 8, 50, 50)},
      {"Btn_Opz", Bounds(574, 8, 50, 50)},
      {"Btn_Close", Bounds(632, 8, 50, 50)},
      {"Btn_New", Bounds(80, 112, 170, 36)},
      {"Btn_Open", Bounds(258, 112, 170, 36)},
      {"Btn_Prm_Gen", Bounds(80, 156, 170, 36)},
      {"Btn_LoRaWAN_Access", Bounds(80, 200, 170, 36)},
      {"Btn_CreateBin", Bounds(80, 244, 170, 36)},
      {"Shape2", Bounds(80, 70, 348, 36)},
      {"Shape1", Bounds(10, 295, 674, 1)},
  };
  for (const TPlace& p : shown) {
    TControl* c = Headless::FindControl(f, p.Name);
    // An ASSERT inside this loop returns from the whole test, so one missing control ends the test
    // rather than only this entry.
    ASSERT_NE(c, nullptr) << p.Name;
    EXPECT_TRUE(c->Showing()) << p.Name;
    EXPECT_EQ(c->BoundsRect(), p.Bounds) << p.Name;
  }
  // Only each label's top-left corner is checked, not its size.
  const std::pair<const char*, TPoint> labels[] = {
      {"L_SW_Code", {16, 8}},    {"L_SW_Desc", {16, 42}},      {"L_Begin", {16, 84}},
      {"L_Name_Conf", {87, 75}}, {"L_Name_Conf_L2", {87, 88}}, {"L_Step_1", {16, 128}},
      {"L_Step_2", {16, 172}},   {"L_Step_3", {16, 216}},      {"L_Step_4", {16, 260}},
      {"L_Ormida", {565, 260}},
  };
  for (const auto& [name, at] : labels) {
    TControl* c = Headless::FindControl(f, name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->Showing()) << name;
    // The extra parentheses keep the comma of the braced TPoint from splitting the macro's
    // arguments.
    EXPECT_EQ((TPoint{c->Left(), c->Top()}), at) << name;
  }
  EXPECT_EQ(f.L_Step_4->Caption(), "Step 4");
  EXPECT_EQ(f.Btn_CreateBin->Caption(), "Update Device UDP");
  EXPECT_EQ(f.Btn_CreateBin->Hint(), "Update the actual Firmware and/or Configuration in the device");
  EXPECT_EQ(f.Btn_Close->Hint(), "Close Configurator");
  EXPECT_EQ(f.Btn_Close->Caption(), "");
  EXPECT_EQ(f.Btn_New->Style(), bsEncarta);
  EXPECT_EQ(f.Btn_New->ColorWhenDown(), RGB(255, 128, 0));
  EXPECT_EQ(f.Btn_New->Alignment(), taLeftJustify);
  // This model has four steps, so the labels of steps 5 to 8 must stay hidden.
  for (TLabel* l : {f.L_Step_5, f.L_Step_6, f.L_Step_7, f.L_Step_8})
    EXPECT_FALSE(l->Visible()) << l->Name();

  // The other models' 28 steps exist and stay hidden.
  const std::vector<std::string> visible = {"Btn_Info", "Btn_Opz",     "Btn_Close",          "Btn_New",
                                            "Btn_Open", "Btn_Prm_Gen", "Btn_LoRaWAN_Access", "Btn_CreateBin"};
  int hidden = 0;
  for (int i = 0; i < f.ComponentCount(); ++i) {
    // The cast gives null for components that are not TLbButton, such as labels and shapes, and
    // those are skipped together with the eight visible buttons.
    auto* b = dynamic_cast<TLbButton*>(f.Components(i));
    if (!b || std::find(visible.begin(), visible.end(), b->Name()) != visible.end()) continue;
    EXPECT_FALSE(b->Visible()) << b->Name();
    ++hidden;
  }
  // Adding a button to the window without showing it changes this count of 28.
  EXPECT_EQ(hidden, 28);
  EXPECT_EQ(f.Btn_KNX_Access->Caption(), "KNX Access");
  EXPECT_EQ(f.Btn_SNMP_MIB->Caption(), "SNMP MIB");
}

TEST_F(TMainWindowTest, StepsAnswerText18AndNothingElseWhileNoConfigurationIsOpen) {
  TFVelmariceFirmWare& f = Start();
  for (const char* step : {"Btn_Prm_Gen", "Btn_LoRaWAN_Access", "Btn_CreateBin"}) {
    SCOPED_TRACE(step);
    // Clearing the record makes Count cover only this click, and the one queued mrOk answers the
    // single error box it raises.
    Messages.ClearShown();
    Messages.Answer(mrOk);
    ASSERT_TRUE(Headless::Click(f, step));
    ASSERT_EQ(Messages.Count(), 1u);
    EXPECT_EQ(Messages.Last().Text, "Error! Project not Valid");
    EXPECT_EQ(Messages.Last().Type, mtError);
    EXPECT_EQ(Messages.Last().Buttons, TMsgDlgButtons(mbOK));
  }
  // The hidden steps are gated the same way.
  for (TLbButton* b : {f.Btn_MBus, f.Btn_SNMP_MIB, f.Btn_BACnet_EDE_File}) {
    Messages.Answer(mrOk);
    f.Btn_Click(b);
  }
  // The last pass of the loop above left one box (Btn_CreateBin), and the three hidden buttons add
  // one each, which makes 4.
  EXPECT_EQ(Messages.Count(), 4u);
  EXPECT_EQ(Project_Path, "");

  // With a configuration open they pass the gate: Set Communication opens the parameter form,
  // Set LoRaWAN Access the rule editor (which warns that no payload size is set yet), Update Device
  // builds the images and opens the update dialog.
  Dir.MakeDir("PROJECTS/Plant1");
  // The configuration is set straight into the shared state instead of through the New dialog, and
  // Set_Files runs only after Project_Path holds the folder.
  Project_Name = "Plant1";
  Project_Path = Dir.File("PROJECTS/Plant1");
  Set_Files();
  Messages.ClearShown();
  std::vector<std::string> opened;
  // Each modal form is recorded by name and cancelled at once, so the test sees which dialog each
  // step opened without driving it.
  const auto closeShown = [&](TForm& form) {
    opened.emplace_back(form.Name());
    form.SetModalResult(mrCancel);
  };
  // OnNextModal serves only the next modal form, so it is armed again before each click.
  Headless::OnNextModal(closeShown);
  ASSERT_TRUE(Headless::Click(f, "Btn_Prm_Gen"));
  Headless::OnNextModal(closeShown);
  // This answers the payload-size warning that the rule editor shows.
  Messages.Answer(mrOk);
  ASSERT_TRUE(Headless::Click(f, "Btn_LoRaWAN_Access"));
  Headless::OnNextModal(closeShown);
  // Yes to the all-zero-keys question lets the images be built, and the bank files checked below
  // depend on that answer.
  Messages.Answer(mrYes);
  ASSERT_TRUE(Headless::Click(f, "Btn_CreateBin"));
  EXPECT_EQ(opened, (std::vector<std::string>{"FParGen", "FLoRa_Set_Access", "FBoot"}));
  EXPECT_EQ(Messages.Texts(),
            (std::vector<std::string>{
                "Warning!! Max Payload Size not Set Up. Set it in \"Set Communication\" section",
                "Warning!! These LoRaWAN keys are all zero: Device Address, Network Session Key, Application "
                "Session Key. The device cannot reach the network with them. Do you want to build the device "
                "images anyway?"}));
  EXPECT_TRUE(Dir.Exists("PROJECTS/Plant1/bin/bank1.bin"));
  EXPECT_TRUE(Dir.Exists("PROJECTS/Plant1/bin/bank2.bin"));
}

TEST_F(TMainWindowTest, ClosingByButtonOrBorderWritesTheSettingsFile) {
  struct TCase {
    const char* Name;
    // A plain function pointer is enough here because both lambdas capture nothing.
    void (*Close)(TFVelmariceFirmWare&);
  };
  const TCase cases[] = {
      {"Btn_Close", [](TFVelmariceFirmWare& f) { EXPECT_TRUE(Headless::Click(f, "Btn_Close")); }},
      {"border", [](TFVelmariceFirmWare& f) { f.Close(); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removing the settings file first means the read below sees only what this close wrote;
    // remove's result is ignored because the file may not exist yet.
    std::remove(Dir.File("Velmaric.xml").c_str());
    TFVelmariceFirmWare& f = Start();
    // The address is set after the start, so the file can only have it from the shared state at
    // close time.
    Last_IP_Address = "10.0.0.7";
    c.Close(f);
    EXPECT_FALSE(f.Visible());
    const std::string xml = Dir.Read("Velmaric.xml");
    EXPECT_NE(xml.find("<ipaddress>10.0.0.7</ipaddress>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<language>English</language>"), std::string::npos) << xml;
    // The windows and shared state are cleared so the next case starts like a fresh program;
    // TearDown does the same after the last case.
    Destroy_Windows();
    Reset_Shared_State();
  }
}

TEST_F(TMainWindowTest, LastConfigurationReopensOnlyWhenItsNameIsAPlainExistingFolder) {
  Dir.MakeDir("PROJECTS/Plant1");
  Dir.MakeDir("Outside");
  struct TCase {
    const char* Name;
    bool Opens;
  };
  // "Deleted" has no folder, "../Outside" names an existing folder outside PROJECTS, ".." names
  // PROJECTS' parent, and "Plant1 " differs from the existing folder only by a trailing blank.
  const TCase cases[] = {
      {"Plant1", true}, {"Deleted", false}, {"../Outside", false}, {"..", false}, {"Plant1 ", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The settings file is written before Start, so the start reads this name.
    Dir.Write("Velmaric.xml", std::string("<Conf_Settings><lastproj><projectname>") + c.Name +
                                  "</projectname></lastproj></Conf_Settings>");
    TFVelmariceFirmWare& f = Start();
    EXPECT_EQ(Project_Path, c.Opens ? Dir.File("PROJECTS/Plant1") : std::string());
    EXPECT_EQ(f.L_Name_Conf->Caption(),
              c.Opens ? "Opened Configuration of the Converter : " : "None Configuration Opened ");
    EXPECT_EQ(f.L_Name_Conf_L2->Caption(),
              c.Opens ? "Plant1" : "Use Step1 to open or create new configuration");
    EXPECT_EQ(FileName_ParGen, c.Opens ? Dir.File("PROJECTS/Plant1/ParGen.xml") : std::string());
    // A configuration that is not reopened leaves the step gate closed.
    if (!c.Opens) {
      Messages.Answer(mrOk);
      Headless::Click(f, "Btn_Prm_Gen");
      EXPECT_EQ(Messages.Last().Text, "Error! Project not Valid");
    }
    // The name read is written back as it stood.
    f.Close();
    EXPECT_NE(Dir.Read("Velmaric.xml").find(std::string("<projectname>") + c.Name + "</projectname>"),
              std::string::npos);
    Destroy_Windows();
    Reset_Shared_State();
  }
}

TEST_F(TMainWindowTest, LanguageChangeKeepsWhatTheConfigurationLabelsSay) {
  // The file's text for STR0011 ends in a blank that the caption expected below does not have.
  Dir.Write("LANGUAGE/Deutsch.lng", "STR0009=Keine Konfiguration\nSTR0010=Schritt 1 benutzen\n"
                                    "STR0011=Konfiguration : \nSTR0015=Neue Konfiguration\n"
                                    "STR0019=Neue Version\n");
  TFVelmariceFirmWare& f = Start();
  // The update notice stays as the last version check left it.
  const std::string notice = Link_Markup(Download_Page_Url(), Lang_Text(19));
  f.LL_Update->SetCaption(notice);
  f.LL_Update->Show();
  // Each pass first goes back to English so the switch to Deutsch is a real change; the second
  // pass also opens a configuration and shows it with Set_Lang.
  for (bool open : {false, true}) {
    SCOPED_TRACE(open);
    Language_Name = "English";
    Load_Language();
    f.Change_Language();
    if (open) {
      Project_Name = "Plant1";
      Project_Path = Dir.MakeDir("PROJECTS/Plant1");
      f.Set_Lang();
    }
    Language_Name = "Deutsch";
    Load_Language();
    f.Change_Language();
    EXPECT_EQ(f.Btn_New->Caption(), "Neue Konfiguration");
    EXPECT_EQ(f.L_Name_Conf->Caption(), open ? "Konfiguration :" : "Keine Konfiguration");
    EXPECT_EQ(f.L_Name_Conf_L2->Caption(), open ? "Plant1" : "Schritt 1 benutzen");
    EXPECT_EQ(f.LL_Update->Caption(), notice);
  }
}

// A configuration name too long for the "Opened Configuration" frame ends with an ellipsis inside
// the frame, and the whole name shows as the label's hint.
TEST_F(TMainWindowTest, ALongConfigurationNameEndsWithAnEllipsisInsideItsFrame) {
  struct TCase {
    const char* Name;
    std::string Project;
    bool Cut;
  };
  // The second name is 60 L's plus "-Building", which is 69 characters; the fourth is 6 + 40 + 1 +
  // 40 = 87 characters, with blanks where it may be cut.
  const TCase cases[] = {
      {"short", "Plant1", false},
      {"69 characters", std::string(60, 'L') + "-Building", true},
      {"300 characters", std::string(300, 'L'), true},
      {"with blanks where it is cut", "Plant " + std::string(40, 'W') + " " + std::string(40, 'W'), true},
  };
  TFVelmariceFirmWare& f = Start();
  // With Shape2 at left 80 and width 348, the frame's right edge is at x 428.
  const int frameRight = f.Shape2->Left() + f.Shape2->Width();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Project_Name = c.Project;
    // Only the first 200 characters become the folder name, which keeps the 300-character case
    // within common file name length limits.
    Project_Path = Dir.MakeDir("PROJECTS/" + c.Project.substr(0, 200));
    f.Set_Lang();
    const std::string caption = f.L_Name_Conf_L2->Caption();
    // The label must end at least 7 pixels inside the frame, at x 421 or less for the frame above.
    EXPECT_LE(f.L_Name_Conf_L2->Left() + f.L_Name_Conf_L2->Width(), frameRight - 7);
    if (!c.Cut) {
      EXPECT_EQ(caption, c.Project);
      EXPECT_EQ(Headless::HintOf(*f.L_Name_Conf_L2), "");
      continue;
    }
    ASSERT_GT(caption.size(), 3u);
    EXPECT_EQ(caption.substr(caption.size() - 3), "...");
    const std::string head = caption.substr(0, caption.size() - 3);
    EXPECT_EQ(c.Project.substr(0, head.size()), head);
    EXPECT_NE(head.back(), ' ') << "no blank before the ellipsis";
    EXPECT_GT(head.size(), 20u) << "the frame is filled";
    EXPECT_EQ(Headless::HintOf(*f.L_Name_Conf_L2), c.Project);
    // In the picture nothing of the name lies on or past the frame's right edge.
    const TBitmap picture = RenderPicture(f);
    const int top = f.L_Name_Conf_L2->Top(), bottom = top + f.L_Name_Conf_L2->Height();
    int inked = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = frameRight; x < frameRight + 80; ++x)
        if (ColorToRGB(picture.Pixel(x, y)) != RGB(248, 247, 237)) ++inked;
    EXPECT_EQ(inked, 0);
  }
}

TEST_F(TMainWindowTest, LanguageChangeGivesTheUpdateDialogsDeviceListItsHeaders) {
  Dir.Write("LANGUAGE/Deutsch.lng", "STR1011=IP-Adresse\nSTR1012=MAC-Adresse\n");
  TFVelmariceFirmWare& f = Start();
  Language_Name = "Deutsch";
  Load_Language();
  f.Change_Language();
  // The grid is taken before the dialog opens and read inside the modal handler, while the dialog
  // is showing.
  TProColumnGrid& list = *FBoot->ACG_List_Devices;
  std::vector<std::string> headers;
  // This starts true, so the check below also fails if the handler never ran.
  bool listShowing = true;
  FBoot->Form_Type = 1;
  // The handler reads the two header cells of row 0, then presses Cancel, which ends ShowModal.
  Headless::OnNextModal([&](TForm& b) {
    headers = {list.Cells(0, 0), list.Cells(1, 0)};
    listShowing = list.Showing();
    Headless::Click(b, "Btn_Cancel");
  });
  FBoot->ShowModal();
  EXPECT_EQ(headers, (std::vector<std::string>{"IP-Adresse", "MAC-Adresse"}));
  EXPECT_FALSE(listShowing) << "the list stays hidden";
}

TEST_F(TMainWindowTest, TheMakersAddressAndTheUpdateLinkOpenInTheBrowser) {
  // With the host set, both addresses recorded below use maker.example.
  SetVersionCheckHost("maker.example");
  TFVelmariceFirmWare& f = Start();
  EXPECT_EQ(f.L_Ormida->Cursor(), crHandPoint);
  EXPECT_TRUE(Headless::Click(f, "L_Ormida"));
  // The update link is given the download page markup by hand, and ClickLink(0) follows its first
  // link.
  f.LL_Update->SetCaption(Link_Markup(Download_Page_Url(), "x"));
  f.LL_Update->ClickLink(0);
  // The fixture's opener records addresses in order: the maker's page from the label first, then
  // the download page from the link.
  EXPECT_EQ(Opened(), (std::vector<std::string>{"http://maker.example/HOME/default.asp?frompg=SWZ9K59",
                                                "http://maker.example/Home/download/download.asp#HDZ9K59"}));
}

TEST_F(TMainWindowTest, MainWindowRendersToAPicture) {
  TFVelmariceFirmWare& f = Start();
  const TBitmap picture = RenderPicture(f);
  EXPECT_EQ(picture.Width(), 694);
  EXPECT_EQ(picture.Height(), 396);
  // The point (690, 380) lies inside the client area but outside every control, so it shows the
  // bare background.
  EXPECT_EQ(picture.Pixel(690, 380), RGB(248, 247, 237)) << "the window's background";
  // The point (300, 295) lies on Shape1, the one-pixel rule from x 10 across 674 pixels at y 295.
  EXPECT_EQ(picture.Pixel(300, 295), clSilver) << "the rule under the last step";
  // The point is (649, 33), 8 pixels left of the centre of Btn_Close, which spans 632 to 682 and 8
  // to 58.
  const TColor close = picture.Pixel(632 + 25 - 8, 8 + 25);
  EXPECT_GT(GetRValue(close), 150u) << "the close button's red picture";
  EXPECT_LT(GetGValue(close), 100u);
}

// A point of a button (its own coordinates), in the window's picture.
TColor PixelOf(TForm& form, const TLbButton& b, TPoint in) {
  const TBitmap picture = RenderPicture(form);
  // Button coordinates are relative to its parent, so each parent's offset up to the form is added
  // to reach the window picture's coordinates.
  TPoint at{b.Left() + in.X, b.Top() + in.Y};
  for (const TControl* p = b.Parent(); p && p != &form; p = p->Parent())
    at = {at.X + p->Left(), at.Y + p->Top()};
  return picture.Pixel(at.X, at.Y);
}

// A button's face beside its caption.
TColor FaceOf(TForm& form, const TLbButton& b) {
  // On a 36-pixel-high step button this reads (6, 18): inside the face, left of the text.
  return PixelOf(form, b, {6, b.Height() / 2});
}

// The light border along a button's left and top edges: grey on every window, as their layouts give.
void ExpectGreyLightBorder(TForm& form, const TLbButton& b) {
  EXPECT_EQ(PixelOf(form, b, {0, b.Height() / 2}), clGray) << b.Name() << " left edge";
  EXPECT_EQ(PixelOf(form, b, {b.Width() / 2, 0}), clGray) << b.Name() << " top edge";
}

TEST_F(TMainWindowTest, ShellButtonsLightUpUnderTheMouse) {
  TFVelmariceFirmWare& f = Start();
  // Moving to (6, 6) inside Btn_New puts the mouse over that button only.
  Headless::MouseMove(*f.Btn_New, {6, 6});
  EXPECT_EQ(FaceOf(f, *f.Btn_New), clYellow) << "the step under the mouse";
  EXPECT_EQ(FaceOf(f, *f.Btn_Open), RGB(248, 247, 237)) << "a step at rest";
  ExpectGreyLightBorder(f, *f.Btn_Open);
  Headless::MouseMove(*f.Btn_Open, {6, 6});
  EXPECT_EQ(FaceOf(f, *f.Btn_New), RGB(248, 247, 237)) << "the mouse gone";

  // The New dialog: its buttons light up too and its title strip is in the window's colour.
  bool seen = false;
  Headless::OnNextModal([&](TForm& d) {
    seen = true;
    auto* ok = Headless::Find<TLbButton>(d, "Btn_OK");
    auto* cancel = Headless::Find<TLbButton>(d, "Btn_Cancel");
    // An ASSERT here returns from the lambda, not from the test, and the seen flag still reports
    // that the dialog appeared.
    ASSERT_TRUE(ok && cancel);
    Headless::MouseMove(*ok, {6, 6});
    EXPECT_EQ(FaceOf(d, *ok), clYellow);
    EXPECT_EQ(FaceOf(d, *cancel), RGB(248, 247, 237));
    ExpectGreyLightBorder(d, *cancel);
    const TBitmap picture = RenderPicture(d);
    // The point 4 pixels in from the right edge and 4 from the top lies in the dialog's title
    // strip.
    EXPECT_EQ(picture.Pixel(d.ClientWidth() - 4, 4), RGB(248, 247, 237)) << "the title strip";
    Headless::Click(*cancel);
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_New"));
  EXPECT_TRUE(seen);
}

// A control that records the messages posted to it.
struct TRecorder : TCustomControl {
  using TCustomControl::TCustomControl;
  // WM_USER messages are counted, then every message is passed on, so the control still handles
  // them as usual.
  void WndProc(TMessage& m) override {
    if (m.Msg == WM_USER) ++Seen;
    TCustomControl::WndProc(m);
  }
  int Seen = 0;
};

TEST_F(TMainWindowTest, RepaintingWhileAProgramRunsHandlesNoMessages) {
  TFVelmariceFirmWare& f = Start();
  auto* recorder = new TRecorder(&f);
  recorder->SetParent(&f);
  // The message is posted, not sent, so it waits in the queue until messages are handled.
  PostMessage(recorder, WM_USER);
  Repaint_Windows();
  // If Repaint_Windows handled queued messages, the count would already be 1 here.
  EXPECT_EQ(recorder->Seen, 0) << "input waits while the windows repaint";
  Application->ProcessMessages();
  EXPECT_EQ(recorder->Seen, 1);
}

} // namespace
