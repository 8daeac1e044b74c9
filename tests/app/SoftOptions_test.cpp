// The options window: language pages and flags, the language question, the option flags and
// their boxes, OK and Cancel.
#include "MainWindowFixture.h"

#include "app/UAbout.h"
#include "app/UNew_Project.h"
#include "app/UOpenConf.h"
#include "app/USoftOptions.h"
#include "support/ControlPicture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The fixture reaches the options window only through the main window's button, so each test calls
// Start() before its first Options; Dir is the folder whose LANGUAGE subfolder and settings file
// the window reads and writes.
class TSoftOptionsTest : public TShellTest {
protected:
  // Opens the options window from the main window and runs `script` in it.
  void Options(std::function<void(TFSoftOptions&)> script) {
    // The handler is armed before the click because the click shows the window modally: the script
    // runs inside that modal loop, and each script here ends by clicking OK or Cancel, which ends
    // the loop.
    Headless::OnNextModal([script](TForm& d) { script(static_cast<TFSoftOptions&>(d)); });
    // A failed ASSERT here returns only from Options, so the test goes on to its later checks.
    ASSERT_TRUE(Headless::Click(*FVelmariceFirmWare, "Btn_Opz"));
  }
  // Writes a 48 by 48 bitmap of one colour, so a test can tell which file a flag picture came from
  // by reading a single pixel, as the fallback test does at pixel 10,10.
  void Flag(const std::string& file, TColor color) {
    TBitmap b(48, 48);
    b.Canvas().Brush().SetColor(color);
    b.Canvas().FillRect(Rect(0, 0, 48, 48));
    ASSERT_TRUE(b.SaveToFile(Dir.File("LANGUAGE/" + file)));
  }
  // Visible name labels in slot order; a page with fewer languages than slots gives a shorter
  // list, e.g. one name for the built-in English alone.
  static std::vector<std::string> Shown_Names(TFSoftOptions& d) {
    std::vector<std::string> names;
    for (TLabel* l : {d.L_L1, d.L_L2, d.L_L3, d.L_L4, d.L_L5, d.L_L6})
      if (l->Visible()) names.push_back(l->Caption());
    return names;
  }
};

TEST_F(TSoftOptionsTest, WithoutLanguageFilesOnlyTheBuiltInEnglishIsOffered) {
  Start();
  Options([](TFSoftOptions& d) {
    // The exact client size pins the form's layout, which the pixel positions checked in the next
    // test also rely on.
    EXPECT_EQ(d.ClientWidth(), 509);
    EXPECT_EQ(d.ClientHeight(), 373);
    EXPECT_EQ(d.PC_Options->ActivePage(), d.TS_Language);
    EXPECT_EQ(d.L_Page_Lang->Caption(), "Page 1 / 1");
    EXPECT_FALSE(d.Btn_Prev->Visible());
    EXPECT_FALSE(d.Btn_Next->Visible());
    EXPECT_EQ(Shown_Names(d), std::vector<std::string>{"English"});
    EXPECT_FALSE(d.I_L1->Visible()) << "no flag picture";
    EXPECT_EQ(d.L_Sel_Lang->Caption(), "Selected Language : English");
    Headless::Click(d, "Btn_Cancel");
  });
}

TEST_F(TSoftOptionsTest, SevenLanguagesMakeTwoPagesAndReadOnlyFilesAreLeftOut) {
  // Seven files, one of them named english: the lists below show seven names in all and no second
  // English entry, so six fill page 1 and Polski alone is on page 2.
  for (const char* name : {"Polski", "english", "Deutsch", "Espanol", "Francais", "Italiano", "Cesky"})
    Dir.Write(std::string("LANGUAGE/") + name + ".lng", "STR0000=x\n");
  // The read-only .lng file, the .txt file and the folder whose name ends in .lng all stay out of
  // the list.
  Dir.Write("LANGUAGE/Readonly.lng", "STR0000=x\n");
  Dir.SetReadOnly("LANGUAGE/Readonly.lng", true);
  Dir.Write("LANGUAGE/Notes.txt", "");
  Dir.MakeDir("LANGUAGE/Folder.lng");
  Start();
  // Yes answers the question raised when a name is clicked, so the click on page 2 below changes
  // the language.
  Messages.Answer(mrYes);
  Options([](TFSoftOptions& d) {
    EXPECT_EQ(d.L_Page_Lang->Caption(), "Page 1 / 2");
    // english sorts between Deutsch and Espanol, so the order ignores letter case.
    EXPECT_EQ(Shown_Names(d),
              (std::vector<std::string>{"Cesky", "Deutsch", "english", "Espanol", "Francais", "Italiano"}));
    EXPECT_FALSE(d.Btn_Prev->Visible());
    EXPECT_TRUE(d.Btn_Next->Visible());
    // Places on the page (the flag and the name sit in their list entry).
    auto onPage = [&d](const TControl& c) {
      // Both origins are screen points; their difference places the control relative to the
      // language tab.
      const TPoint at = c.ClientOrigin(), page = d.TS_Language->ClientOrigin();
      return Bounds(at.X - page.X, at.Y - page.Y, c.Width(), c.Height());
    };
    // Fixed pixel places of the fourth name and the second flag, so a change to the entries'
    // layout shows here.
    EXPECT_EQ(onPage(*d.L_L4).Left, 310);
    EXPECT_EQ(onPage(*d.L_L4).Top, 56);
    EXPECT_EQ(onPage(*d.I_L2), Bounds(26, 94, 48, 48));

    Headless::Click(d, "Btn_Next");
    EXPECT_EQ(d.L_Page_Lang->Caption(), "Page 2 / 2");
    EXPECT_EQ(Shown_Names(d), std::vector<std::string>{"Polski"});
    EXPECT_TRUE(d.Btn_Prev->Visible());
    EXPECT_FALSE(d.Btn_Next->Visible());

    // A language chosen on page 2 keeps the page and its label.
    Headless::Click(d, "L_L1");
    EXPECT_EQ(d.Language_In_Use, "Polski");
    EXPECT_EQ(d.L_Page_Lang->Caption(), "Page 2 / 2");
    EXPECT_EQ(d.L_Sel_Lang->Caption(), "Selected Language : Polski");

    // Going back restores the page 1 names, and the choice made on page 2 does not change the page
    // label.
    Headless::Click(d, "Btn_Prev");
    EXPECT_EQ(d.L_Page_Lang->Caption(), "Page 1 / 2");
    EXPECT_EQ(Shown_Names(d).size(), 6u);
    Headless::Click(d, "Btn_Cancel");
  });
}

// The language list shows its entries' states as the program's other lists do: the chosen
// language on the selection colour with its name in the selection's text colour, the entry under
// the mouse tinted, and the entry with the keyboard focus in a focus rectangle.
TEST_F(TSoftOptionsTest, TheLanguageListShowsTheChosenTheHotAndTheFocusedEntry) {
  for (const char* name : {"Deutsch", "Italiano"})
    Dir.Write(std::string("LANGUAGE/") + name + ".lng", "STR0000=x\n");
  Start();
  // The script captures this to reach Messages, which answers the language question later.
  Options([this](TFSoftOptions& d) {
    // A corner of an entry that neither the flag nor the name covers, in the window's picture.
    auto corner = [&d](const TBitmap& picture, int slot) {
      // Slots are numbered from 1 here and P_L from 0; the point lies 6 pixels in from the entry's
      // bottom-right corner, moved from screen to window coordinates because RenderPicture draws
      // the whole window.
      const TLanguageSlot& e = *d.P_L[static_cast<std::size_t>(slot - 1)];
      const TPoint at = e.ClientOrigin(), origin = d.ClientOrigin();
      return ColorToRGB(picture.Pixel(at.X - origin.X + e.Width() - 6, at.Y - origin.Y + e.Height() - 6));
    };
    // Pixels of a name near a colour (its letters are smoothed at their edges).
    auto inked = [&d](const TBitmap& picture, const TLabel& label, TColor color) {
      const TPoint at = label.ClientOrigin(), origin = d.ClientOrigin();
      const TColor want = ColorToRGB(color);
      // A channel within 60 of the wanted colour counts, so smoothed letter edges still count;
      // more than 5 such pixels means the name is drawn in that colour.
      auto near = [](unsigned a, unsigned b) { return (a > b ? a - b : b - a) < 60; };
      int n = 0;
      for (int y = 0; y < label.Height(); ++y)
        for (int x = 0; x < label.Width(); ++x) {
          const TColor c = ColorToRGB(picture.Pixel(at.X - origin.X + x, at.Y - origin.Y + y));
          if (near(GetRValue(c), GetRValue(want)) && near(GetGValue(c), GetGValue(want)) &&
              near(GetBValue(c), GetBValue(want)))
            ++n;
        }
      return n;
    };
    // The page where no entry lies.
    auto page = [&d](const TBitmap& picture) {
      const TPoint at = d.TS_Language->ClientOrigin(), origin = d.ClientOrigin();
      // Sampled 12 pixels left of the tab's right edge and 60 down, where no entry lies, to give
      // the page's plain background.
      return ColorToRGB(picture.Pixel(at.X - origin.X + d.TS_Language->Width() - 12, at.Y - origin.Y + 60));
    };
    ASSERT_EQ(d.Language_In_Use, "English");
    // Deutsch, English, Italiano: the chosen one is the second.
    TBitmap picture = RenderPicture(d);
    const TColor back = page(picture);
    EXPECT_NE(back, ColorToRGB(clHighlight));
    EXPECT_EQ(corner(picture, 1), back);
    EXPECT_EQ(corner(picture, 2), ColorToRGB(clHighlight)) << "the chosen language";
    EXPECT_EQ(corner(picture, 3), back);
    EXPECT_GT(inked(picture, *d.L_L2, clHighlightText), 5) << "its name on the selection";
    EXPECT_EQ(inked(picture, *d.L_L2, clWindowText), 0);
    EXPECT_GT(inked(picture, *d.L_L1, clWindowText), 5);

    // Under the mouse: the name and the flag light their entry; leaving puts it back.
    Headless::MouseMove(*d.L_L3, {2, 2});
    picture = RenderPicture(d);
    EXPECT_EQ(corner(picture, 3), ColorToRGB(TLanguageSlot::Hot_Color()));
    EXPECT_NE(corner(picture, 3), back);
    EXPECT_EQ(corner(picture, 1), back);
    EXPECT_EQ(corner(picture, 2), ColorToRGB(clHighlight)) << "the chosen one stays chosen";
    // Moving onto slot 1's own panel near its top right moves the tint from slot 3 to slot 1.
    Headless::MouseMove(*d.P_L[0], {d.P_L[0]->Width() - 3, 3});
    picture = RenderPicture(d);
    EXPECT_EQ(corner(picture, 3), back);
    EXPECT_EQ(corner(picture, 1), ColorToRGB(TLanguageSlot::Hot_Color()));
    Headless::MouseLeave();
    picture = RenderPicture(d);
    EXPECT_EQ(corner(picture, 1), back);

    // The keyboard focus: a focus rectangle along the entry's edge; Space asks for the language.
    const TBitmap unfocused = RenderPicture(d);
    d.P_L[2]->SetFocus();
    picture = RenderPicture(d);
    const TLanguageSlot& third = *d.P_L[2];
    const TPoint at = third.ClientOrigin(), origin = d.ClientOrigin();
    int marked = 0;
    // Rows 1 and height minus 2 run just inside the top and bottom edges; more than half of their
    // pixels changing means a rectangle is drawn along the edge.
    for (int x = 0; x < third.Width(); ++x)
      for (int y : {1, third.Height() - 2})
        if (picture.Pixel(at.X - origin.X + x, at.Y - origin.Y + y) !=
            unfocused.Pixel(at.X - origin.X + x, at.Y - origin.Y + y))
          ++marked;
    EXPECT_GT(marked, third.Width() / 2) << "a focus rectangle";
    EXPECT_EQ(corner(picture, 3), back) << "inside it the entry is as it was";

    // Space on the focused entry raises the language question; with Yes the choice moves to
    // Italiano in slot 3.
    Messages.Answer(mrYes);
    EXPECT_TRUE(Headless::PressKey(*d.P_L[2], VK_SPACE));
    EXPECT_EQ(d.Language_In_Use, "Italiano");
    picture = RenderPicture(d);
    EXPECT_EQ(corner(picture, 3), ColorToRGB(clHighlight)) << "the new choice is shown";
    EXPECT_EQ(corner(picture, 2), back);
    EXPECT_GT(inked(picture, *d.L_L3, clHighlightText), 5);
    EXPECT_EQ(inked(picture, *d.L_L3, clWindowText), 0);
    EXPECT_GT(inked(picture, *d.L_L2, clWindowText), 5);

    // A click on a name gives its entry the focus.
    Messages.Answer(mrNo);
    EXPECT_TRUE(Headless::Click(d, "L_L1"));
    EXPECT_TRUE(d.P_L[0]->Focused());
    EXPECT_EQ(d.Language_In_Use, "Italiano") << "No keeps the choice";
    Headless::Click(d, "Btn_Cancel");
  });
}

TEST_F(TSoftOptionsTest, AFlagFallsBackToTheDefaultFlagAndWithoutOneOnlyTheNameShows) {
  // Empty .lng files are still listed; only Italiano has its own flag, and there is no
  // DefaultFlag.bmp yet.
  Dir.Write("LANGUAGE/Deutsch.lng", "");
  Dir.Write("LANGUAGE/Italiano.lng", "");
  Flag("Italiano.bmp", clGreen);
  Start();
  Options([](TFSoftOptions& d) {
    EXPECT_EQ(Shown_Names(d), (std::vector<std::string>{"Deutsch", "English", "Italiano"}));
    EXPECT_FALSE(d.I_L1->Visible()) << "no Deutsch.bmp and no DefaultFlag.bmp";
    EXPECT_TRUE(d.L_L1->Visible());
    ASSERT_TRUE(d.I_L3->Visible());
    EXPECT_EQ(d.I_L3->Picture().Bitmap().Pixel(10, 10), clGreen);
    EXPECT_TRUE(d.I_L3->Transparent());
    Headless::Click(d, "Btn_Cancel");
  });
  // Written between two showings: the second showing uses it, so flags are read again each time
  // the window is shown.
  Flag("DefaultFlag.bmp", clRed);
  Options([](TFSoftOptions& d) {
    ASSERT_TRUE(d.I_L1->Visible());
    EXPECT_EQ(d.I_L1->Picture().Bitmap().Pixel(10, 10), clRed);
    EXPECT_EQ(d.I_L2->Picture().Bitmap().Pixel(10, 10), clRed) << "the built-in English";
    EXPECT_EQ(d.I_L3->Picture().Bitmap().Pixel(10, 10), clGreen);
    Headless::Click(d, "Btn_Cancel");
  });
}

TEST_F(TSoftOptionsTest, YesToTheLanguageQuestionReappliesTheTextsOfEveryWindow) {
  // The file sets only a few texts, so a text it does not set, such as Cancel, stays English.
  Dir.Write("LANGUAGE/Deutsch.lng", "STR0015=Neue Konfiguration\nSTR0100=Neue Konfiguration anlegen\n"
                                    "STR0200=Konfiguration oeffnen\nSTR0300=Optionen\n"
                                    "STR0304=\xC2\xB6Sprache : \xC2\xB6\nSTR0312=Gut\n");
  TFVelmariceFirmWare& f = Start();

  // No: nothing changes.
  Messages.Answer(mrNo);
  Options([&](TFSoftOptions& d) {
    Headless::Click(d, "L_L1");
    EXPECT_EQ(Messages.Last().Text, "Do you want to change the Language from English to Deutsch?");
    EXPECT_EQ(Messages.Last().Type, mtConfirmation);
    EXPECT_EQ(Messages.Last().Buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(d.Language_In_Use, "English");
    EXPECT_EQ(d.Caption(), "Software Options");
    Headless::Click(d, "Btn_Cancel");
  });
  EXPECT_EQ(f.Btn_New->Caption(), "New Configuration");

  // Yes, then Cancel: the screen speaks the new language, the settings keep the old one.
  Messages.Answer(mrYes);
  Options([&](TFSoftOptions& d) {
    Headless::Click(d, "L_L1");
    EXPECT_EQ(d.Caption(), "Optionen");
    EXPECT_EQ(d.L_Sel_Lang->Caption(), "Sprache : Deutsch");
    EXPECT_EQ(d.Btn_OK->Caption(), "Gut");
    EXPECT_EQ(d.Btn_Cancel->Caption(), "Cancel") << "texts the file does not set are English";
    EXPECT_EQ(d.L_Page_Lang->Caption(), "Page 1 / 1");
    Headless::Click(d, "Btn_Cancel");
  });
  EXPECT_EQ(f.Btn_New->Caption(), "Neue Konfiguration");
  EXPECT_EQ(FNew_Project->Caption(), "Neue Konfiguration anlegen");
  EXPECT_EQ(FOpenConf->Caption(), "Konfiguration oeffnen");
  EXPECT_EQ(FAbout->Label1->Caption(), "Software Velmaric ") << "About keeps its fixed texts";
  EXPECT_EQ(Language_Name, "English");
  EXPECT_FALSE(Dir.Exists("Velmaric.xml"));

  // Yes, then OK: the language is the program's and the settings say so.
  Messages.Answer(mrYes);
  Options([&](TFSoftOptions& d) {
    // The window opens on English again, since Cancel kept the settings, but the label is already
    // drawn with the German texts applied before.
    EXPECT_EQ(d.L_Sel_Lang->Caption(), "Sprache : English");
    Headless::Click(d, "L_L1");
    // OK with the new choice sets Language_Name and writes the settings file with a language
    // element.
    Headless::Click(d, "Btn_OK");
  });
  EXPECT_EQ(Language_Name, "Deutsch");
  EXPECT_NE(Dir.Read("Velmaric.xml").find("<language>Deutsch</language>"), std::string::npos);

  // No English.lng ships, yet English can be chosen back: the built-in texts return.
  Messages.Answer(mrYes);
  Options([&](TFSoftOptions& d) {
    ASSERT_EQ(Shown_Names(d), (std::vector<std::string>{"Deutsch", "English"}));
    // Deutsch sorts first, so slot 2 is the built-in English; choosing it brings back the built-in
    // texts without any English.lng.
    Headless::Click(d, "L_L2");
    EXPECT_EQ(d.Caption(), "Software Options");
    Headless::Click(d, "Btn_OK");
  });
  EXPECT_EQ(Language_Name, "English");
  EXPECT_EQ(f.Btn_New->Caption(), "New Configuration");
  EXPECT_NE(Dir.Read("Velmaric.xml").find("<language>English</language>"), std::string::npos);
}

TEST_F(TSoftOptionsTest, TheUpdateBoxesFollowTheInternetBox) {
  Start();
  Options([](TFSoftOptions& d) {
    // Page 1 of the options holds the internet and update boxes, page 2 the other option flags.
    Headless::PickItem(d, "PC_Options", 1);
    struct TCase {
      bool Internet, Update;
      bool Update_Enabled, Check_Enabled;
    };
    const TCase cases[] = {
        {false, false, false, false},
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    // Each case first checks the internet box and sets the update box, so every case starts alike;
    // the update box is enabled only with internet on, and the check button only when both boxes
    // are ticked.
    for (const TCase& c : cases) {
      d.CB_En_Con->SetChecked(true);
      d.CB_Update->SetChecked(c.Update);
      Headless::Tick(d, "CB_En_Con", c.Internet);
      EXPECT_EQ(d.CB_Update->Enabled(), c.Update_Enabled) << c.Internet << c.Update;
      EXPECT_EQ(d.Btn_Check_Update->Enabled(), c.Check_Enabled) << c.Internet << c.Update;
    }
    Headless::Click(d, "Btn_Cancel");
  });
}

TEST_F(TSoftOptionsTest, OkTakesTheFlagsWritesTheSettingsAndCancelDiscards) {
  TFVelmariceFirmWare& f = Start();
  // Ticks made and then cancelled must leave the global option flags unset and write no settings
  // file.
  Options([](TFSoftOptions& d) {
    Headless::PickItem(d, "PC_Options", 1);
    Headless::Tick(d, "CB_En_Con");
    Headless::Tick(d, "CB_Update");
    Headless::PickItem(d, "PC_Options", 2);
    Headless::Tick(d, "CB_DoubleClick_Auto_Size");
    Headless::Click(d, "Btn_Cancel");
  });
  EXPECT_FALSE(Opt_Enable_Internet || Opt_Enable_Update || Opt_Double_Click_Auto_Size);
  EXPECT_FALSE(Dir.Exists("Velmaric.xml"));

  Options([](TFSoftOptions& d) {
    // The boxes are reloaded from the flags at every showing, so the cancelled ticks do not show
    // again.
    EXPECT_FALSE(d.CB_En_Con->Checked()) << "the boxes are loaded from the flags at every showing";
    Headless::PickItem(d, "PC_Options", 1);
    Headless::Tick(d, "CB_En_Con");
    Headless::Tick(d, "CB_Update");
    Headless::PickItem(d, "PC_Options", 2);
    // This box sets Opt_Jump_Field_Tables, which the settings file writes as
    // enable_jump_field_tables.
    Headless::Tick(d, "CB_Soft_Set_Jump_Table");
    Headless::Click(d, "Btn_OK");
  });
  // OK copies the boxes into the global flags, writes each flag to the settings file as 1 or 0,
  // and starts the update timer once internet and update are both on.
  EXPECT_TRUE(Opt_Enable_Internet && Opt_Enable_Update && Opt_Jump_Field_Tables);
  EXPECT_FALSE(Opt_Double_Click_Auto_Size);
  EXPECT_TRUE(f.Timer_Update->Enabled());
  const std::string xml = Dir.Read("Velmaric.xml");
  for (const char* element : {"<enable_internet>1</enable_internet>", "<enable_update>1</enable_update>",
                              "<enable_jump_field_tables>1</enable_jump_field_tables>",
                              "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>"})
    EXPECT_NE(xml.find(element), std::string::npos) << element << "\n" << xml;

  // Internet off: the update flag keeps its (disabled) box's state, the timer stops.
  Options([](TFSoftOptions& d) {
    // With internet off the update box is disabled but keeps its tick, so OK saves
    // Opt_Enable_Update as on while the timer stops.
    Headless::PickItem(d, "PC_Options", 1);
    Headless::Tick(d, "CB_En_Con", false);
    Headless::Click(d, "Btn_OK");
  });
  EXPECT_FALSE(Opt_Enable_Internet);
  EXPECT_TRUE(Opt_Enable_Update);
  EXPECT_FALSE(f.Timer_Update->Enabled());
}

} // namespace
