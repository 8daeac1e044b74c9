// The KNX table: its check as a table of rows, the addresses it takes, reading priorities and
// missing values, and what OK writes.
#include "TableWindowFixture.h"

#include "app/Validators.h"
#include "building_industrial/KNXLayout.h"
#include "building_industrial/UKNXAccess.h"
#include "platform/Locale.h"

namespace {

class KNXAccessTest : public TTableWindowTest<TFKNXAccess> {
protected:
  // A row that passes every rule.
  void Valid_Row(int row) {
    Put(0, row,
        {{KNX_Col_Enable, "Y"},
         {KNX_Col_Source, "1.1.20"},
         {KNX_Col_Destination, "1/2/3"},
         {KNX_Col_APCI, "Write"},
         {KNX_Col_Priority, "Low"},
         {KNX_Col_Format, "None"},
         {KNX_Col_Factor, ""},
         {KNX_Col_Extended, "N"},
         {KNX_Col_ReTest, "N"},
         {KNX_Col_OnCMD, "N"},
         {KNX_Col_OnChange, "Y"},
         {KNX_Col_OnTimer, "N"},
         {KNX_Col_Poll_Time, ""},
         {KNX_Col_Position, "0"},
         {KNX_Col_Bit_Mode, "No"},
         {KNX_Col_Length, "2"},
         {KNX_Col_TimeOut, "0"},
         {KNX_Col_Mnemonic, "m"}});
  }
  // Shows the table afresh, writes a valid row 1, overlays the given cells and returns the message
  // of the check.
  std::string Check_Row(std::initializer_list<std::pair<int, std::string>> cells) {
    Show();
    Valid_Row(1);
    Put(0, 1, cells);
    return Check(&TFKNXAccess::Controllo_dati);
  }
  // The thousand separator is set to the other mark so the two never coincide.
  void UseSeparator(char separator) {
    TFormatSettings settings;
    settings.DecimalSeparator = separator;
    settings.ThousandSeparator = separator == ',' ? '.' : ',';
    SetFormatSettings(settings);
  }
  // Format settings are reset before the base TearDown, so a separator chosen here cannot reach
  // later tests.
  void TearDown() override {
    ResetFormatSettings();
    TTableWindowTest::TearDown();
  }
};

struct TKNXCase {
  std::vector<std::pair<int, std::string>> Cells;
  std::string Message; // empty: the row passes
};

const std::string Err = "Error row 1!! [KNX in Write] ";

// APCI takes Read or Write in any case or 0 to 1023. Priority must match case exactly ("normal"
// fails), while Bit Mode "no" passes. Position plus Length may reach 1500: 1490 + 10 passes, 1490
// + 11 fails. Extended "Y" raises the length limit from 14 to 255 bytes; in bit mode the limits
// are 112 and 2040 bits, eight times those. Poll Time is only needed when On Timer is set. A
// disabled row skips every check.
TEST_F(KNXAccessTest, TheRulesOfARow) {
  const TKNXCase cases[] = {
      {{}, ""},
      {{{KNX_Col_APCI, "READ"}}, ""},
      {{{KNX_Col_APCI, "read"}}, ""},
      {{{KNX_Col_APCI, "Read"}}, ""},
      {{{KNX_Col_APCI, "1023"}}, ""},
      {{{KNX_Col_APCI, "1024"}}, Err + "APCI must be between 0 and 1023 or use the value Read or Write"},
      {{{KNX_Col_APCI, "-1"}}, Err + "APCI must be between 0 and 1023 or use the value Read or Write"},
      {{{KNX_Col_Priority, "normal"}}, Err + "Priority must be System or Urgent or Normal or Low"},
      {{{KNX_Col_Format, "  "}}, Err + "Format is not correct"},
      {{{KNX_Col_Bit_Mode, "no"}}, ""},
      {{{KNX_Col_Bit_Mode, "8"}}, Err + "Bit Mode must be \"No\" or between 0 and 7"},
      {{{KNX_Col_Position, "1490"}, {KNX_Col_Length, "10"}, {KNX_Col_Extended, "Y"}}, ""},
      {{{KNX_Col_Position, "1490"}, {KNX_Col_Length, "11"}, {KNX_Col_Extended, "Y"}},
       Err + "Position plus Length must be minor or equal to 1500"},
      {{{KNX_Col_Position, "1500"}}, Err + "Position must be between 0 and 1499"},
      {{{KNX_Col_Length, "15"}}, Err + "Length must be between 1 and 14"},
      {{{KNX_Col_Length, "255"}, {KNX_Col_Extended, "y"}}, ""},
      {{{KNX_Col_Length, "112"}, {KNX_Col_Bit_Mode, "0"}}, ""},
      {{{KNX_Col_Length, "113"}, {KNX_Col_Bit_Mode, "0"}}, Err + "Length must be between 1 and 112"},
      {{{KNX_Col_Length, "2041"}, {KNX_Col_Bit_Mode, "0"}, {KNX_Col_Extended, "Y"}},
       Err + "Length must be between 1 and 2040"},
      // Start bit 7 and 2 bits take (2 + 7 + 7) div 8 = 2 bytes.
      {{{KNX_Col_Position, "1498"}, {KNX_Col_Bit_Mode, "7"}, {KNX_Col_Length, "2"}}, ""},
      {{{KNX_Col_Position, "1499"}, {KNX_Col_Bit_Mode, "7"}, {KNX_Col_Length, "2"}},
       Err + "Position plus Length must be minor or equal to 1500"},
      {{{KNX_Col_OnTimer, "N"}, {KNX_Col_Poll_Time, ""}}, ""},
      {{{KNX_Col_OnTimer, "y"}, {KNX_Col_Poll_Time, ""}}, Err + "Poll Time must be between 1 and 100000000"},
      {{{KNX_Col_OnTimer, "Y"}, {KNX_Col_Poll_Time, "100000000"}}, ""},
      {{{KNX_Col_TimeOut, "100000001"}}, Err + "TimeOut must be between 0 and 100000000 milliseconds"},
      {{{KNX_Col_Factor, "abc"}}, Err + "Mul. Factor must be a valid Float"},
      {{{KNX_Col_Destination, "1/2/3"}}, ""},
      {{{KNX_Col_Destination, "1.2.3"}}, ""},
      {{{KNX_Col_Destination, "100"}}, ""},
      {{{KNX_Col_Destination, "32/0/0"}},
       Err + "Destination Address must be a valid KNX Address (Ex. 230.240)"},
      {{{KNX_Col_Destination, "1.2"}}, Err + "Destination Address must be a valid KNX Address (Ex. 1.1.20)"},
      {{{KNX_Col_Source, "0.0.0"}}, ""},
      {{{KNX_Col_Source, "1.2"}}, Err + "Source Address must be a valid KNX Address (Ex. 1.1.20)"},
      {{{KNX_Col_Source, "1/2/3"}}, Err + "Source Address must be a valid KNX Address (Ex. 1.1.20)"},
      // A disabled row is not checked.
      {{{KNX_Col_Enable, "N"}, {KNX_Col_APCI, "9999"}}, ""},
  };
  for (const auto& c : cases) {
    Show();
    Valid_Row(1);
    for (const auto& [col, text] : c.Cells)
      Form->ACG_KNX_in_Write->SetCells(col, 1, text);
    EXPECT_EQ(Check(&TFKNXAccess::Controllo_dati), c.Message) << (c.Cells.empty() ? "" : c.Cells[0].second);
  }
}

TEST_F(KNXAccessTest, AFactorWithEitherSeparatorPasses) {
  // Both "1.5" and "1,5" must pass whichever decimal separator the locale uses.
  for (char separator : {',', '.'}) {
    UseSeparator(separator);
    EXPECT_EQ(Check_Row({{KNX_Col_Factor, "1.5"}}), "") << separator;
    EXPECT_EQ(Check_Row({{KNX_Col_Factor, "1,5"}}), "") << separator;
  }
}

// The function answers 0 for accepted and 1 for refused. With the third argument true, "0.0.0" is
// the only accepted individual address among these, and " 1 / 2 / 3 " the only accepted group
// address.
TEST_F(KNXAccessTest, AddressesAsTheTableTakesThem) {
  const struct {
    const char* Text;
    int Individual, Group;
  } cases[] = {{"1.1.256", 1, 1}, {"16.0.0", 1, 1},     {"0.0.0", 0, 1}, {"1.2", 1, 1},
               {"32/0/0", 1, 1},  {"0/0/0", 1, 1},      {"0/0", 1, 1},   {"1/2/3/4", 1, 1},
               {"65536", 1, 1},   {" 1 / 2 / 3 ", 1, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Check_KNX_Address(c.Text, false, true), c.Individual) << c.Text;
    EXPECT_EQ(Check_KNX_Address(c.Text, true, true), c.Group) << c.Text;
  }
}

// Row 1 is blank, so the check ends before row 2's bad source and APCI.
TEST_F(KNXAccessTest, ABlankFirstSourceEndsTheCheck) {
  Show();
  Put(0, 2, {{KNX_Col_Source, "bad"}, {KNX_Col_APCI, "9999"}});
  EXPECT_EQ(Check(&TFKNXAccess::Controllo_dati), "");
}

// A row without Enable reads as "Y"; a lowercase priority is shown in its fixed form "Normal";
// missing Format, On Command, On Timer and TimeOut take "None", "N", "N" and "0". Rows past the
// file show "Y". The grid holds 1024 numbered rows plus the header row.
TEST_F(KNXAccessTest, ReadingTakesDefaultsAndMendsPriorities) {
  Dir.Write("KNX_SetAccess.xml",
            "<BACnet_to_KNX><KNX_in_Write>"
            "<row Source_Address=\"1.1.1\" Destination_Address=\"1/1/1\" APCI=\"Read\" Priority=\"normal\" "
            "Extended=\"N\" ReTest=\"N\" On_Change=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" "
            "Length=\"1\" "
            "Mnemonic=\"a\"/>"
            "<row Enable=\"N\" Source_Address=\"1.1.2\" Destination_Address=\"1/1/2\" APCI=\"Write\" "
            "Priority=\"Urgent\" "
            "Format=\"Swap16\" Extended=\"N\" ReTest=\"N\" On_Change=\"N\" Poll_Time=\"\" Position=\"1\" "
            "Bit_Mode=\"No\" "
            "Length=\"1\" Mnemonic=\"b\"/>"
            "</KNX_in_Write></BACnet_to_KNX>");
  Show();
  TProColumnGrid* g = Form->ACG_KNX_in_Write;
  EXPECT_EQ(g->Cells(KNX_Col_Enable, 1), "Y");
  EXPECT_EQ(g->Cells(KNX_Col_Priority, 1), "Normal");
  EXPECT_EQ(g->Cells(KNX_Col_Format, 1), "None");
  EXPECT_EQ(g->Cells(KNX_Col_OnCMD, 1), "N");
  EXPECT_EQ(g->Cells(KNX_Col_OnTimer, 1), "N");
  EXPECT_EQ(g->Cells(KNX_Col_TimeOut, 1), "0");
  EXPECT_EQ(g->Cells(KNX_Col_Priority, 2), "Urgent");
  EXPECT_EQ(g->Cells(KNX_Col_Enable, 2), "N");
  EXPECT_EQ(g->Cells(KNX_Col_Enable, 3), "Y");
  EXPECT_EQ(g->Cells(0, 1024), "1024");
  EXPECT_EQ(g->RowCount(), 1025);
}

// Row 2 is disabled, so its APCI 9999 passes the check and is written as it stands. The ampersand
// in its mnemonic is escaped, the version comment is written, and the file starts with the root
// element.
TEST_F(KNXAccessTest, OkWritesEveryRowUpToTheBlankSourceDisabledOnesToo) {
  Show();
  Valid_Row(1);
  Valid_Row(2);
  Put(0, 2, {{KNX_Col_Enable, "N"}, {KNX_Col_APCI, "9999"}, {KNX_Col_Mnemonic, "a&b"}});
  TMessageResponder none;
  Form->Btn_OKClick(Form->Btn_OK);
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::string file = Read(FileName_KNX_SetAccess);
  EXPECT_TRUE(file.starts_with("<BACnet_to_KNX>")) << file;
  EXPECT_NE(file.find("<!--SW_VERSION = 1.002-->"), std::string::npos);
  EXPECT_NE(file.find("APCI=\"9999\""), std::string::npos);
  EXPECT_NE(file.find("Mnemonic=\"a&amp;b\""), std::string::npos);
  EXPECT_NE(
      file.find(
          "<row Enable=\"Y\" Source_Address=\"1.1.20\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
          "Priority=\"Low\" Format=\"None\" MultiplicationFactor=\"\" Extended=\"N\" ReTest=\"N\" "
          "On_Command=\"N\" On_Change=\"Y\" On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" "
          "Length=\"2\" TimeOut=\"0\" Mnemonic=\"m\" />"),
      std::string::npos)
      << file;
}

// The first confirmation is answered No and row 1 stays; the second is answered Yes, row 1 is
// removed and row 2 moves up into its place.
TEST_F(KNXAccessTest, DeleteAsksWithTheRowNumber) {
  Show();
  Valid_Row(1);
  Valid_Row(2);
  Put(0, 2, {{KNX_Col_Mnemonic, "second"}});
  Form->ACG_KNX_in_Write->SetRow(1);
  TMessageResponder answers{mrNo, mrYes};
  Form->Btn_DelRowClick(Form->Btn_DelRow);
  EXPECT_EQ(Form->ACG_KNX_in_Write->Cells(KNX_Col_Mnemonic, 1), "m");
  Form->Btn_DelRowClick(Form->Btn_DelRow);
  EXPECT_EQ(answers.Last().Text, "Are you sure to delete the Row number 1");
  EXPECT_EQ(Form->ACG_KNX_in_Write->Cells(KNX_Col_Mnemonic, 1), "second");
}

// The click must leave row 5 selected.
TEST_F(KNXAccessTest, AClickOnTheRowNumberSelectsTheRow) {
  Show();
  TProColumnGrid* g = Form->ACG_KNX_in_Write;
  g->OnClickCell(g, 5, 0);
  EXPECT_EQ(g->Row(), 5);
}

// Reads layout and texts from the language table: the caption, a column header and width, a client
// width of 1250, and 18 hints, three of them checked by index.
TEST_F(KNXAccessTest, TextsAndShape) {
  EXPECT_EQ(Form->Caption(), Lang_Text(4500));
  EXPECT_EQ(Form->ACG_KNX_in_Write->Columns().Items(KNX_Col_Factor)->Header(), "Mul. Factor");
  EXPECT_EQ(Form->ACG_KNX_in_Write->Columns().Items(KNX_Col_TimeOut)->Width(), 96);
  EXPECT_EQ(Form->ClientWidth(), 1250);
  ASSERT_EQ(Form->Hint.size(), 18u);
  EXPECT_EQ(Form->Hint[6], Lang_Text(4563));
  EXPECT_EQ(Form->Hint[9], Lang_Text(4540));
  EXPECT_EQ(Form->Hint[16], Lang_Text(4564));
}

} // namespace
