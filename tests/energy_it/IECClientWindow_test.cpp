// The IEC 61850 client editor driven headless: the catalog and device list, the tree, Add Var and
// Remove Var, the check on OK, loading with placeholders, and its picture.
#include "energy_it/UIEC_61850_Access.h"
#include "support/TestData.h"

#include "app/ComboPick.h"
#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "platform/Files.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Headless.h"
#include "support/ControlPicture.h"
#include "support/MessageResponder.h"
#include "support/PixelTools.h"

#include <functional>

namespace {

// A failed read records a non-fatal failure naming the file and returns what was read.
std::string Data(std::string_view name) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(TestDataDir() + "/energy_it/" + std::string(name), bytes)) << name;
  return bytes;
}

// SetUp makes the form, writes ggio.icd into a separate source folder, and installs a file dialog
// handler. The handler records every request; it cancels when Chosen is empty and otherwise
// answers with Chosen. TearDown restores the previous handler before releasing the form.
class IECClientWindow : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFIEC_61850_Access>(nullptr));
    Source = Sources.Write("ggio.icd", Data("ggio.icd"));
    Previous = SetFileDialogHandler([this](TFileDialogRequest& request) {
      Requests.push_back(request);
      if (Chosen.empty()) return false;
      request.FileName = Chosen;
      return true;
    });
  }
  void TearDown() override {
    SetFileDialogHandler(Previous);
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  // Adds the chosen file through the dialog, answering a question when one comes.
  void Add(const std::string& file) {
    // Chosen stays set after the click, so any later dialog in the test gets the same file.
    Chosen = file;
    ASSERT_TRUE(Headless::Click(*Form->Btn_Add_IEC_Device));
  }
  void Pick_Device(int index) { ASSERT_TRUE(Headless::PickItem(*Form, "LB_IEC_Devices", index)); }
  // Chooses the tree entry with this path of texts below the device, as a click would.
  void Pick_Node(const std::vector<std::string>& path) {
    // The walk starts at the device entry and matches child texts exactly. Each step expands the
    // entry, so its children exist and have rows. The inner loop does not stop at a match, so if
    // two children share a text, the later one is taken.
    TTreeEntry* e = Form->TV_IEC_Device->TopItem(0);
    for (const std::string& text : path) {
      TTreeEntry* next = nullptr;
      for (int i = 0; e && i < e->Count(); ++i)
        if (e->Item(i)->Text() == text) next = e->Item(i);
      ASSERT_NE(next, nullptr) << text;
      e = next;
      e->Expand();
    }
    // The entry's row counts from the first visible row. The click goes 60 pixels in and 5 below
    // the row's top: with a row height of 18, row 3 gives y = 59.
    const int row = Form->TV_IEC_Device->RowOf(e) - Form->TV_IEC_Device->TopRow();
    ASSERT_GE(row, 0);
    const TPoint at{60, row * Form->TV_IEC_Device->RowHeight() + 5};
    Headless::MouseDown(*Form->TV_IEC_Device, at);
    Headless::MouseUp(*Form->TV_IEC_Device, at);
    // The check confirms that the mouse press selected the entry, as a user's click would.
    ASSERT_EQ(Form->TV_IEC_Device->Selected(), e);
  }
  std::string Cell(TProColumnGrid* g, int c, int r) { return g->Cells(c, r); }

  TOwned<TFIEC_61850_Access> Form;
  TTempDir Sources;
  std::string Source, Chosen;
  std::vector<TFileDialogRequest> Requests;
  TFileDialogHandler Previous;
};

TEST_F(IECClientWindow, CatalogDevicesAndTree) {
  Show();
  const std::string catalog = JoinPath(Dir.Path(), "ICD_Catalog");
  // The catalog folder does not exist until the first add.
  EXPECT_FALSE(DirectoryExists(catalog));
  Add(Source);
  ASSERT_EQ(Requests.size(), 1u);
  EXPECT_EQ(Requests[0].Filter, std::string(IEC_Icd_Filter));
  EXPECT_TRUE(FileExists(JoinPath(catalog, "ggio.icd"))) << "the folder is made on the first add";
  ASSERT_EQ(Form->LB_IEC_Devices->Items().Count(), 1);

  // The same name again: No keeps and parses the copy in the catalog.
  Sources.Write("ggio.icd", "<SCL><IED name='Other'/><DataTypeTemplates/></SCL>");
  {
    TMessageResponder messages{mrNo};
    Add(Source);
    EXPECT_EQ(messages.Last().Text, std::string(IEC_Catalog_Overwrite_Question));
  }
  ASSERT_EQ(Form->LB_IEC_Devices->Items().Count(), 2);
  // No adds a second device parsed from the old catalog copy, so it is named IED1 and not "Other".
  EXPECT_EQ(Form->LB_IEC_Devices->Items()[1], "IED1");
  {
    TMessageResponder messages{mrCancel};
    Add(Source);
  }
  // Cancel adds no device.
  EXPECT_EQ(Form->LB_IEC_Devices->Items().Count(), 2);

  // A rejected file: 4968, no device, no copy left.
  const std::string bad = Sources.Write("bad.icd", "<SCL><IED");
  {
    TMessageResponder messages{mrOk};
    Add(bad);
    // The message names the file inside the catalog, not in the source folder, yet no copy of it
    // remains afterwards.
    EXPECT_TRUE(messages.Last().Text.starts_with("Error!!! The SCL file " + JoinPath(catalog, "bad.icd") +
                                                 " cannot be read: "))
        << messages.Last().Text;
  }
  EXPECT_FALSE(FileExists(JoinPath(catalog, "bad.icd")));
  EXPECT_EQ(Form->LB_IEC_Devices->Items().Count(), 2);

  // The tree of the second device: device, logical device and nodes open, data objects blue.
  Pick_Device(1);
  TTreeEntry* root = Form->TV_IEC_Device->TopItem(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), "IED1");
  EXPECT_TRUE(root->Expanded());
  // Item 0 of the device is LD0. Its item 1 is GGIO1 and its item 0 is LLN0, whose second child is
  // the dataset.
  TTreeEntry* ggio = root->Item(0)->Item(1);
  EXPECT_EQ(ggio->Text(), "GGIO1");
  EXPECT_TRUE(ggio->Expanded());
  EXPECT_EQ(ggio->Item(0)->TextColor(), clBlue);
  EXPECT_EQ(ggio->Item(0)->ImageIndex(), IEC_Img_DO);
  EXPECT_FALSE(ggio->Item(0)->Expanded());
  EXPECT_EQ(root->Item(0)->Item(0)->Item(1)->TextColor(), clGreen) << "the dataset of LLN0";

  // A data object or a structured attribute chooses nothing; a leaf does.
  Pick_Node({"LD0", "GGIO1", "AnIn"});
  ASSERT_TRUE(Headless::Click(*Form->Btn_AddVar));
  EXPECT_EQ(Cell(Form->ACG_DA, 1, 1), "");
  Pick_Node({"LD0", "GGIO1", "AnIn", "mag"});
  ASSERT_TRUE(Headless::Click(*Form->Btn_AddVar));
  EXPECT_EQ(Cell(Form->ACG_DA, 1, 1), "");
  Pick_Node({"LD0", "GGIO1", "AnIn", "mag", "f"});
  ASSERT_TRUE(Headless::Click(*Form->Btn_AddVar));
  EXPECT_EQ(Cell(Form->ACG_DA, 1, 1), "1");
  EXPECT_EQ(Cell(Form->ACG_DA, 4, 1), "IED1LD0/GGIO1.AnIn.mag.f");
  EXPECT_EQ(Cell(Form->ACG_DA, 5, 1) + "/" + Cell(Form->ACG_DA, 6, 1), "0/4");
  EXPECT_EQ(Cell(Form->ACG_DA, 9, 1), "N");
  // Adding the dataset DS1 switches to the dataset page and fills its row with GC1 and Y. It also
  // creates one dataset entry holding three attributes.
  Pick_Node({"LD0", "LLN0", "DS1"});
  ASSERT_TRUE(Headless::Click(*Form->Btn_AddVar));
  EXPECT_EQ(Form->PC_DA_DataSet->ActivePage(), Form->TS_DataSet);
  EXPECT_EQ(Cell(Form->ACG_DataSet, 3, 1), "GC1");
  EXPECT_EQ(Cell(Form->ACG_DataSet, 4, 1), "Y");
  ASSERT_EQ(Form->List_DataSet.size(), 1u);
  EXPECT_EQ(Form->List_DataSet[0]->List_DAs.size(), 3u);

  // Device 1 is used and stays; device 0 goes and the rows of device 1 now say 0.
  Pick_Device(1);
  ASSERT_TRUE(Headless::Click(*Form->Btn_Remove_IEC_Device));
  EXPECT_EQ(Form->LB_IEC_Devices->Items().Count(), 2);
  Pick_Device(0);
  ASSERT_TRUE(Headless::Click(*Form->Btn_Remove_IEC_Device));
  EXPECT_EQ(Form->LB_IEC_Devices->Items().Count(), 1);
  EXPECT_EQ(Cell(Form->ACG_DA, 1, 1), "0");
  EXPECT_EQ(Cell(Form->ACG_DataSet, 1, 1), "0");
  EXPECT_EQ(Form->TV_IEC_Device->TopCount(), 0);
  EXPECT_EQ(Form->Selected_IEC_DA, nullptr);
}

// The check on OK, one row of the attribute grid per case.
TEST_F(IECClientWindow, CheckOfTheAttributeRows) {
  struct TCase {
    std::string bType, start, num, timer, time, position, factor;
    std::string error; // "" when OK saves
    // Cases that save leave the column at -1, and it is not checked for them.
    int column = -1;   // the cell the user is led to
  } cases[] = {
      {"INT32", "", "", "N", "", "0", "None", ""},
      {"VisString255", "100", "155", "N", "", "0", " none ", ""},
      {"VisString255", "100", "156", "N", "", "0", "None",
       "Error row 1!! Start Byte plus Num Byte must be minor of 255", 6},
      {"Octet64", "60", "5", "N", "", "0", "None",
       "Error row 1!! Start Byte plus Num Byte must be minor of 64", 6},
      {"INT32", "", "", "N", "0", "0", "None", ""},
      {"INT32", "", "", "Y", "0", "0", "None", "Error row 1!! Time must be between 1 and 100000000 ms", 12},
      {"INT32", "", "", "N", "", "1400", "None", "Error row 1!! Position must be between 0 and 1399", 13},
      {"INT32", "", "", "N", "", "0", "", "Error row 1!! Mult. Factor must be a valid Float", 17},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.bType + " " + c.start + "+" + c.num + " " + c.timer + c.time + " " + c.position);
    Dir.Write("IEC_61850_Client.xml",
              "<IEC_68850_Client><List_ICD_Files/><List_DA_Selected><DA_Item Index='0' bType='" + c.bType +
                  "' fc='ST' Reference='R' StartByte='" + c.start + "' NumByte='" + c.num +
                  "' IPAddress='10.0.0.1' Port='102' OnChange='N' OnCMD='N' OnTimer='" + c.timer +
                  "' Time='" + c.time + "' Position='" + c.position +
                  "' StartBit='0' ReadWrite='Read' Convertion='None' MoltFact='" + c.factor +
                  "' Mnemonic=''/></List_DA_Selected><List_DataSet_Selected/></IEC_68850_Client>");
    Show();
    TMessageResponder messages;
    // Only error cases queue an answer. A case that saves must show no message at all.
    if (!c.error.empty()) messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
    if (c.error.empty()) {
      EXPECT_EQ(Form->ModalResult(), mrOk);
      EXPECT_EQ(messages.Count(), 0u);
    } else {
      EXPECT_EQ(Form->ModalResult(), mrNone);
      EXPECT_EQ(messages.Last().Text, c.error);
      EXPECT_TRUE(Form->ACG_DA->Focused());
      EXPECT_EQ(Form->ACG_DA->Row(), 1);
      EXPECT_EQ(Form->ACG_DA->RealColIndex(Form->ACG_DA->Col()), c.column);
    }
  }
}

// OK saves the item the keys picked in a combo left open: OK's own click takes no focus from it,
// so its edit has not ended yet.
TEST_F(IECClientWindow, OKSavesTheItemOfAComboLeftOpen) {
  Dir.Write(
      "IEC_61850_Client.xml",
      "<IEC_68850_Client><List_ICD_Files/><List_DA_Selected><DA_Item Index='0' bType='INT32' fc='ST' "
      "Reference='R' StartByte='' NumByte='' IPAddress='10.0.0.1' Port='102' OnChange='N' OnCMD='N' "
      "OnTimer='N' Time='' Position='0' StartBit='0' ReadWrite='Read' Convertion='None' MoltFact='None' "
      "Mnemonic=''/></List_DA_Selected><List_DataSet_Selected/></IEC_68850_Client>");
  Show();
  Application->ProcessMessages();
  // Column 15 is the read/write combo of row 1. One key step moves it from "Read" to "Write".
  TGridCombo* combo = Pick_Next_Item_By_Keys(*Form->ACG_DA, 15, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text(), "Write");
  TMessageResponder messages;
  // Click is called on the button itself rather than through Headless, as the case comment above
  // describes.
  Form->Btn_OK->Click();
  EXPECT_EQ(Form->ModalResult(), mrOk);
  EXPECT_NE(Dir.Read("IEC_61850_Client.xml").find("ReadWrite=\"Write\""), std::string::npos);
}

TEST_F(IECClientWindow, LoadingFixesByteSizesAndKeepsPlaceholders) {
  Dir.Write("ICD_Catalog/ggio.icd", Data("ggio.icd"));
  Dir.Write("IEC_61850_Client.xml", Data("IEC_61850_Client_in.xml"));
  {
    // Showing the form loads the file and must give exactly one warning, which names the missing
    // catalog file as it is stored.
    TMessageResponder messages{mrOk};
    Show();
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Warning!! The SCL file ../../gone.icd of the catalog is "
                                       "missing or cannot be read. Its rows are kept"});
  }
  // A BOOLEAN stored with 5 and 9 shows 0 and 1, read-only.
  EXPECT_EQ(Cell(Form->ACG_DA, 5, 1) + "/" + Cell(Form->ACG_DA, 6, 1), "0/1");
  ASSERT_EQ(Form->List_IEC_Dev.size(), 3u);
  // The unreadable catalog entry stays as the placeholder IED9 at index 1, so the devices after it
  // keep their indexes.
  EXPECT_EQ(Form->LB_IEC_Devices->Items()[1], "IED9");

  // The placeholder's rows and members are saved as they came.
  ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
  EXPECT_EQ(Form->ModalResult(), mrOk);
  // Only the fixed types' slices differ from what the file model writes back.
  std::string expected = Data("IEC_61850_Client.xml");
  // Each replace changes only the first match in the golden text: the first stored 5/9 pair
  // becomes 0/1 and the first empty pair becomes 0/4.
  for (auto [stored, shown] : {std::pair{"StartByte=\"5\" NumByte=\"9\"", "StartByte=\"0\" NumByte=\"1\""},
                               std::pair{"StartByte=\"\" NumByte=\"\"", "StartByte=\"0\" NumByte=\"4\""}})
    expected.replace(expected.find(stored), std::string_view(stored).size(), shown);
  EXPECT_EQ(Dir.Read("IEC_61850_Client.xml"), expected);
}

TEST_F(IECClientWindow, RemovingADatasetLeavesNothingPointingAtIt) {
  Dir.Write("ICD_Catalog/ggio.icd", Data("ggio.icd"));
  Dir.Write("IEC_61850_Client.xml",
            "<IEC_68850_Client><List_ICD_Files><ICD_File Name='IED1' FileName='ggio.icd'/></List_ICD_Files>"
            "<List_DA_Selected/><List_DataSet_Selected><DataSet_Item Index='0' Reference='IED1LD0/LLN0.DS1' "
            "GooseName='GC1' EnGoose='Y' IPAddress='' Port='' Time='' Mnemonic=''/></List_DataSet_Selected>"
            "</IEC_68850_Client>");
  Show();
  // The dataset page and row 1 are chosen before the cell click, so the click shows the members of
  // this dataset.
  Form->PC_DA_DataSet->SetActivePage(Form->TS_DataSet);
  Form->ACG_DataSet->SetRow(1);
  Form->ClickCell(Form->ACG_DataSet, 1, 1);
  // Row 3 of the member grid holds the f attribute of AnIn.
  EXPECT_EQ(Cell(Form->ACG_DS_Vars, 2, 3), "IED1LD0/GGIO1.AnIn.mag.f");
  bool can = true;
  // Selecting column 3 of member row 1 records dataset row 1 as the one being edited.
  Form->ACG_DS_VarsSelectCell(Form->ACG_DS_Vars, 3, 1, can);
  EXPECT_EQ(Form->DataSet_Row_Select, 1);

  // Remove Var removes the only dataset, empties its grid row, resets the recorded row to 0 and
  // cuts the member grid to two empty rows.
  ASSERT_TRUE(Headless::Click(*Form->Btn_RemoveVar));
  EXPECT_TRUE(Form->List_DataSet.empty());
  EXPECT_EQ(Cell(Form->ACG_DataSet, 2, 1), "");
  EXPECT_EQ(Form->DataSet_Row_Select, 0);
  EXPECT_EQ(Form->ACG_DS_Vars->RowCount(), 2);
  EXPECT_EQ(Cell(Form->ACG_DS_Vars, 2, 1), "");
  // An edit that ends now stores nowhere.
  Form->ACG_DS_Vars->SetCells(3, 1, "7");
  Form->ACG_DS_VarsEditCellDone(Form->ACG_DS_Vars, 3, 1);
  ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
  EXPECT_NE(Dir.Read("IEC_61850_Client.xml").find("<List_DataSet_Selected />"), std::string::npos);
}

TEST_F(IECClientWindow, PictureShowsPanelsSplitterAndTree) {
  Dir.Write("ICD_Catalog/ggio.icd", Data("ggio.icd"));
  Dir.Write("IEC_61850_Client.xml",
            "<IEC_68850_Client><List_ICD_Files><ICD_File Name='IED1' FileName='ggio.icd'/>"
            "</List_ICD_Files></IEC_68850_Client>");
  Show();
  Pick_Device(0);
  TBitmap picture = RenderPicture(*Form);
  ASSERT_GT(picture.Width(), 0);
  const TPoint form = Form->ClientOrigin();
  // at turns a point inside a control into a picture pixel by shifting it by the control's client
  // origin minus the form's. With the control at (200, 40), the form at (100, 10) and the point
  // (5, 5), it reads pixel (105, 35).
  auto at = [&](TControl& c, int x, int y) {
    const TPoint o = c.ClientOrigin();
    return picture.Pixel(x + o.X - form.X, y + o.Y - form.Y);
  };
  EXPECT_EQ(at(*Form->P_Button, 5, 5), RGB(248, 247, 237)) << "the button row";
  // A point 3 pixels inside the tree's bottom right corner is empty, so it must show the window
  // colour.
  EXPECT_EQ(at(*Form->TV_IEC_Device, Form->TV_IEC_Device->ClientWidth() - 3,
               Form->TV_IEC_Device->ClientHeight() - 3),
            ColorToRGB(clWindow))
      << "the tree's empty part";
  EXPECT_NE(at(*Form->Splitter1, 2, 100), ColorToRGB(clWindow)) << "the splitter between list and tree";
  // The device's picture in the first row, left of its text.
  const int imageX = 4 + 14 + 8;
  EXPECT_NE(at(*Form->TV_IEC_Device, imageX, 9), ColorToRGB(clWindow)) << "the device image";
  EXPECT_EQ(at(*Form->TV_IEC_Device, imageX, 9), RGB(64, 64, 64));
}

} // namespace
