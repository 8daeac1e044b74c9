// The whole road of the LoRaWAN converter as a user takes it: a new configuration, its
// communication set, rules typed into the rule editor with its row buttons, the images built and
// the update dialog opened.
#include "app/MainWindowFixture.h"
#include "app/UComon.h"
#include "app/UVelmariceFirmWare.h"
#include "gateway/LoRaWANSetAccess.h"
#include "gateway/ULoRa_Set_Access.h"
#include "platform/ui/Headless.h"

#include <string>
#include <vector>

namespace {

using TLoRaWANRoadTest = TShellTest;

constexpr std::uint16_t Key_Enter = 13;
constexpr std::uint16_t Key_Space = 32;

// Integer division rounds toward zero, so a cell from Left 10 to Right 15 gives a centre x of 12.
TPoint Centre(const TRect& r) {
  return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// Sends a press and a release at the cell centre, so the grid sees a whole mouse click on that
// cell rather than only a focus change.
void Click_Cell(TProColumnGrid& g, int col, int row) {
  const TPoint at = Centre(g.CellRect(col, row));
  Headless::MouseDown(g, at);
  Headless::MouseUp(g, at);
}

// Types into the current cell and leaves the editor open.
void Type_At(TProColumnGrid& g, int col, int row, const std::string& text) {
  g.FocusCell(col, row);
  Headless::TypeText(g, text);
}

// Each OnNextModal handler answers only the next modal form, so every handler is registered before
// the click that opens its dialog, and in the same order as the dialogs appear.
TEST_F(TLoRaWANRoadTest, NewConfigurationToTheUpdateDialog) {
  TFVelmariceFirmWare& f = Start();
  Headless::OnNextModal([](TForm& d) {
    Headless::TypeText(d, "E_New_Proj", "Plant1");
    Headless::Click(d, "Btn_OK");
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_New"));
  Headless::OnNextModal([](TForm& d) {
    EXPECT_TRUE(Headless::PickItem(d, "CB_LoRa_RF_Band", "EU868"));
    EXPECT_TRUE(Headless::PickItem(d, "CB_LoRa_DataRate", 5));
    EXPECT_TRUE(Headless::TypeText(d, "E_LoRa_Device_Address", "26011bda"));
    EXPECT_TRUE(Headless::TypeText(d, "E_LoRa_Network_Session_Key", "2b7e151628aed2a6abf7158809cf4f3c"));
    EXPECT_TRUE(Headless::TypeText(d, "E_LoRa_Application_Session_Key", "000102030405060708090a0b0c0d0e0f"));
    EXPECT_TRUE(Headless::Click(d, "Btn_OK"));
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_Prm_Gen"));
  ASSERT_EQ(Messages.Count(), 0u);

  // Set before the access dialog opens, so the editor is shown with it already in force.
  Opt_Jump_Field_Tables = true;
  Headless::OnNextModal([this](TForm&) {
    TFLoRa_Set_Access& w = *FLoRa_Set_Access;
    TProColumnGrid& up = *w.ACG_LoRa_Uplink;
    TProColumnGrid& down = *w.ACG_LoRa_Downlink;
    // The hidden FPort column shifts the visible column numbers, which the Mnemonic typing further
    // down relies on.
    EXPECT_TRUE(up.IsHiddenColumn(LoRa_Up_Col_FPort));
    Type_At(up, 2, 1, "10");
    Headless::PressKey(up, Key_Enter);
    EXPECT_EQ(up.Col(), 3) << "Enter goes to the next cell";
    Headless::TypeText(up, "4");
    // Clicking column 4 leaves the open "4" edit; the file read back later holds NumByte "4" and
    // OnChange "Y".
    Click_Cell(up, 4, 1); // On Change by mouse
    up.FocusCell(6, 1);
    Headless::PressKey(up, Key_Space); // On Timer by Space
    Type_At(up, 7, 1, "60");

    // Insert a row at row 1 and delete it again; copy row 1 into row 2 and delete row 2.
    up.FocusCell(2, 1);
    // Inserting at row 1 pushes the typed rule down to row 2, hence the check of cell (2, 2).
    w.Btn_InsRow->Click();
    EXPECT_EQ(up.Cells(2, 2), "10");
    // The confirmation answer is queued before the delete click, because the confirmation is a
    // modal message that the click waits on.
    Messages.Answer(mrYes);
    w.Btn_DelRow->Click();
    // Row 1 is copied, then pasted into the focused row 2, which must then carry the Time of 60.
    w.Btn_CopyRow->Click();
    up.FocusCell(2, 2);
    w.Btn_PasteRow->Click();
    EXPECT_EQ(up.Cells(7, 2), "60");
    Messages.Answer(mrYes);
    w.Btn_DelRow->Click();

    // Page 1 of PC_LoRa holds the downlink grid, and page 0 the uplink grid.
    Headless::PickItem(w, "PC_LoRa", 1);
    Type_At(down, 2, 1, "20");
    Headless::PressKey(down, Key_Enter);
    Headless::TypeText(down, "8");

    Headless::PickItem(w, "PC_LoRa", 0);
    Type_At(up, 8, 1, "Temperature"); // FPort hidden: the Mnemonic shows as column 8
    EXPECT_TRUE(up.EditorMode()) << "the Mnemonic is still in the open editor";
    // OK is clicked while the Mnemonic editor is still open, so the saved file only holds
    // "Temperature" if the dialog commits the open editor itself.
    w.Btn_OK->Click(); // from code: the focus never leaves the editor
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_LoRaWAN_Access"));
  EXPECT_EQ(FLoRa_Set_Access->ModalResult(), mrOk);
  // One confirmation for each delete, and each names the row that was focused when its delete ran.
  EXPECT_EQ(Messages.Texts(), (std::vector<std::string>{"Are you sure to delete the Row number 1",
                                                        "Are you sure to delete the Row number 2"}));
  Messages.ClearShown();

  // Only the typed fields are set; Enable and FPort keep their defaults, and the comparison below
  // checks the whole rule set for equality.
  TLoRaWANSetAccess typed;
  TLoRaUplinkRule u;
  u.StartByte = "10";
  u.NumByte = "4";
  u.OnChange = "Y";
  u.OnCMD = "";
  u.OnTimer = "Y";
  u.Time = "60";
  u.Mnemonic = "Temperature";
  typed.Uplink.push_back(u);
  TLoRaDownlinkRule d;
  d.StartByte = "20";
  d.NumByte = "8";
  typed.Downlink.push_back(d);
  const TLoRaWANLoad load = Load_LoRaWAN_SetAccess(FileName_LoRaWAN_SetAccess);
  ASSERT_EQ(load.State, TXmlFileState::Loaded) << load.Error;
  EXPECT_EQ(load.Rules, typed);
  ASSERT_EQ(load.Rules.Uplink.size(), 1u);
  const TLoRaUplinkRule& got = load.Rules.Uplink[0];
  EXPECT_EQ((std::vector<std::string>{got.Enable, got.StartByte, got.NumByte, got.OnChange, got.OnCMD,
                                      got.OnTimer, got.Time, got.FPort, got.Mnemonic}),
            (std::vector<std::string>{"Y", "10", "4", "Y", "", "Y", "60", "", "Temperature"}));

  Headless::OnNextModal([](TForm& w) {
    TProColumnGrid& up = *FLoRa_Set_Access->ACG_LoRa_Uplink;
    EXPECT_EQ(up.Cells(2, 1), "10");
    // Cells reads by stored column, where the hidden FPort column still counts, so the Mnemonic
    // typed at visible column 8 reads back from column 9.
    EXPECT_EQ(up.Cells(9, 1), "Temperature");
    // An empty row 2 shows that the pasted copy was deleted again before saving.
    EXPECT_EQ(up.Cells(2, 2), "");
    EXPECT_EQ(FLoRa_Set_Access->ACG_LoRa_Downlink->Cells(3, 1), "8");
    Headless::Click(w, "Btn_Cancel");
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_LoRaWAN_Access"));

  std::string dialog;
  // The form name is captured by reference, so it can be checked after the modal has closed;
  // cancelling the update dialog still leaves the images on disk.
  Headless::OnNextModal([&dialog](TForm& b) {
    dialog = b.Name();
    Headless::Click(b, "Btn_Cancel");
  });
  ASSERT_TRUE(Headless::Click(f, "Btn_CreateBin"));
  EXPECT_EQ(dialog, "FBoot");
  EXPECT_EQ(Messages.Count(), 0u);

  const std::string bank2 = Dir.Read("PROJECTS/Plant1/bin/bank2.bin");
  // The loop stops at the end of the file, so a short image gives a shorter vector and a failed
  // comparison instead of reading out of range.
  auto bytes = [&bank2](std::size_t at, std::size_t n) {
    std::vector<int> out;
    for (std::size_t i = at; i < at + n && i < bank2.size(); ++i)
      out.push_back(static_cast<unsigned char>(bank2[i]));
    return out;
  };
  // The image bytes are pinned at fixed offsets, so any change to the image layout or to the typed
  // rules shows up here.
  EXPECT_EQ(bytes(80, 2), (std::vector<int>{0x01, 0x00}));
  EXPECT_EQ(bytes(82, 2), (std::vector<int>{0x01, 0x00}));
  EXPECT_EQ(bytes(1024, 12),
            (std::vector<int>{0x0A, 0x00, 0x04, 0x00, 0x05, 0x02, 0x00, 0x00, 0x3C, 0x00, 0x00, 0x00}));
  EXPECT_EQ(bytes(4096, 12),
            (std::vector<int>{0x14, 0x00, 0x08, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
}

} // namespace
