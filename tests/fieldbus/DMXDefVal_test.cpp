// The DMX default-values window driven headless: channel count, load, check and save.
#include "app/ProgramWindowFixture.h"
#include "fieldbus/DMXDefValLayout.h"
#include "fieldbus/UDMXDefVal.h"
#include "support/MessageResponder.h"

#include <string>
#include <vector>

namespace {

class DMXDefValTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(new TFDMXDefVal(nullptr));
    Form->AfterConstruction();
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Writes ParGen.xml with the given channel count, which the next showing reads.
  void Channels(const std::string& count) {
    Dir.Write("ParGen.xml", "<Par_Gen><DMX_Num_Channels>" + count + "</DMX_Num_Channels></Par_Gen>");
  }
  // Row i gets Default_Value i % 256 and Mnemonic "ch" plus i, so row 24 reads "24" and "ch24".
  // The element name can be changed to show that rows load by position.
  static std::string Values_File(int rows, const char* element = "Row") {
    std::string text = "<DMX_Default_Values>";
    for (int i = 1; i <= rows; ++i)
      text += std::string("<") + element + " Default_Value='" + std::to_string(i % 256) + "' Mnemonic='ch" +
              std::to_string(i) + "'/>";
    return text + "</DMX_Default_Values>";
  }
  // The answers are queued before the window opens, because the load messages appear during the
  // showing. The function returns the texts that were shown.
  std::vector<std::string> Show() {
    TMessageResponder messages;
    for (int i = 0; i < Answers; ++i)
      messages.Answer(mrOk);
    if (Form->Visible()) Form->Hide();
    Form->Show();
    return messages.Texts();
  }
  std::vector<std::string> OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  TProColumnGrid* Grid() const { return Form->ACG_DMX_Def_Val; }
  // The row limit of 100000 lets the read return every saved row rather than cut at the channel
  // count. This way the number of rows written can be counted.
  TTableSection Saved() {
    const TTableLoad load =
        Read_Table_File(DMX_Default_Values_Layout, FileName_DMX_Default_Values, std::vector<int>{100000});
    EXPECT_EQ(load.State, TXmlFileState::Loaded) << load.Error;
    return load.Data.Sections.empty() ? TTableSection{} : load.Data.Sections[0];
  }

  TOwned<TFDMXDefVal> Form;
  int Answers = 0;
};

struct TCountCase {
  const char* Name;
  const char* ParGen; // nullptr: no file
  int Channels;
  int Messages;
};

// A missing file, 0, 100000, a non-number or a missing element each fall back to 512 without a
// message, and "$20" reads as 32. Only a damaged file adds a message. The last grid row shows its
// channel number in column 0 and the default "0".
TEST_F(DMXDefValTest, ChannelCountFromParGen) {
  const TCountCase cases[] = {
      {"no ParGen.xml", nullptr, 512, 0},
      {"24 channels", "<P><DMX_Num_Channels>24</DMX_Num_Channels></P>", 24, 0},
      {"one channel", "<P><DMX_Num_Channels>1</DMX_Num_Channels></P>", 1, 0},
      {"0 is no count", "<P><DMX_Num_Channels>0</DMX_Num_Channels></P>", 512, 0},
      {"100000 is no count", "<P><DMX_Num_Channels>100000</DMX_Num_Channels></P>", 512, 0},
      {"not a number", "<P><DMX_Num_Channels>abc</DMX_Num_Channels></P>", 512, 0},
      {"hexadecimal", "<P><DMX_Num_Channels>$20</DMX_Num_Channels></P>", 32, 0},
      {"no element", "<P><Other>24</Other></P>", 512, 0},
      {"an unreadable ParGen.xml is told", "<P><DMX_Num_Channels>24</P>", 512, 1},
  };
  for (const TCountCase& t : cases) {
    SCOPED_TRACE(t.Name);
    if (t.ParGen)
      Dir.Write("ParGen.xml", t.ParGen);
    else
      std::remove(Dir.File("ParGen.xml").c_str());
    Answers = t.Messages;
    const std::vector<std::string> shown = Show();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(t.Messages));
    if (t.Messages) {
      EXPECT_EQ(shown[0].rfind("Error!!! The file " + FileName_ParGen + " cannot be read: ", 0), 0u);
    }
    EXPECT_EQ(Grid()->RowCount(), t.Channels + 1);
    EXPECT_EQ(Form->Channels(), t.Channels);
    EXPECT_EQ(Grid()->Cells(0, t.Channels), std::to_string(t.Channels));
    EXPECT_EQ(Grid()->Cells(1, t.Channels), "0");
  }
}

// The file has 512 rows, but only 24 are shown, with one warning. OK then writes only 24 rows,
// using the element name "Row".
TEST_F(DMXDefValTest, TwentyFourChannelsFromA512RowFileSave24Rows) {
  Channels("24");
  Dir.Write("DMX_Default_Values.xml", Values_File(512));
  Answers = 1;
  const std::vector<std::string> shown = Show();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "Warning!! The file " + FileName_DMX_Default_Values +
                          " holds more rows than the table can show (24). The others are not saved");
  EXPECT_EQ(Grid()->Cells(1, 24), "24");
  EXPECT_EQ(Grid()->Cells(2, 24), "ch24");
  EXPECT_EQ(OK(), std::vector<std::string>{});
  EXPECT_EQ(Form->ModalResult(), mrOk);
  const std::string saved = Dir.Read("DMX_Default_Values.xml");
  EXPECT_EQ(Saved().Rows(), 24);
  EXPECT_NE(saved.find("<Row Default_Value=\"1\" Mnemonic=\"ch1\" />"), std::string::npos);
  EXPECT_EQ(saved.find("<row"), std::string::npos);
}

// Rows named "Channel" still load by position. Rows past the file's end show 0 and an empty
// mnemonic.
TEST_F(DMXDefValTest, ShortFilesAndOtherElementNamesLoadByPosition) {
  Dir.Write("DMX_Default_Values.xml", Values_File(10, "Channel"));
  Show();
  EXPECT_EQ(Grid()->RowCount(), 513);
  EXPECT_EQ(Grid()->Cells(1, 10), "10");
  EXPECT_EQ(Grid()->Cells(2, 10), "ch10");
  EXPECT_EQ(Grid()->Cells(1, 11), "0");
  EXPECT_EQ(Grid()->Cells(2, 11), "");
  Dir.Write("DMX_Default_Values.xml", "<X><Row Mnemonic='m'/><Row Default_Value='7'/></X>");
  Show();
  EXPECT_EQ(Grid()->Cells(1, 1), "0") << "a missing value reads 0, without a word";
  EXPECT_EQ(Grid()->Cells(2, 1), "m");
  EXPECT_EQ(Grid()->Cells(2, 2), "");
  EXPECT_EQ(OK(), std::vector<std::string>{});
  // OK writes a row for every one of the 512 channels, including those the file never had.
  EXPECT_EQ(Saved().Rows(), 512) << "every channel is written";
}

struct TValueCase {
  const char* Value;
  bool Passes;
};

TEST_F(DMXDefValTest, ValuesAreCheckedFrom0To255) {
  // Decimal, $ and 0x forms from 0 to 255 pass, and so does a leading space. A trailing space, "",
  // -1, 256 and "12a" fail.
  const TValueCase cases[] = {{"255", true}, {"$FF", true}, {"0x10", true}, {"0", true},   {"256", false},
                              {"-1", false}, {"", false},   {" 5", true},   {"5 ", false}, {"12a", false}};
  Channels("8");
  for (const TValueCase& t : cases) {
    SCOPED_TRACE(t.Value);
    Show();
    Grid()->SetCells(1, 7, t.Value);
    if (t.Passes) {
      EXPECT_EQ(OK(), std::vector<std::string>{});
      // Cell(6, 1) is the seventh saved row, which is grid row 7. The value is kept as typed, not
      // converted to decimal.
      EXPECT_EQ(Saved().Cell(6, 1), t.Value) << "saved as typed";
    } else {
      // The file is deleted first, so its absence afterwards shows that the refused OK wrote
      // nothing.
      std::remove(FileName_DMX_Default_Values.c_str());
      EXPECT_EQ(OK(1), std::vector<std::string>{"Error row 7!! Default Value must be between 0 and 255"});
      EXPECT_EQ(Form->ModalResult(), mrNone);
      EXPECT_FALSE(Dir.Exists("DMX_Default_Values.xml"));
    }
  }
  // Rows 3 and 5 are both invalid, but only row 3's message appears. Checking stops at the first
  // bad row.
  Show();
  Grid()->SetCells(1, 3, "300");
  Grid()->SetCells(1, 5, "x");
  EXPECT_EQ(OK(1), std::vector<std::string>{"Error row 3!! Default Value must be between 0 and 255"})
      << "only the first invalid row";
}

TEST_F(DMXDefValTest, TextsAndHints) {
  EXPECT_EQ(Form->Caption(), "DMX Default Value");
  EXPECT_EQ(Form->L_SW_Desc->Caption(), "DMX Default Value");
  EXPECT_EQ(Form->L_SW_Code->Caption(), SW_Code);
  EXPECT_EQ(Form->ClientWidth(), DMX_Client_Width);
  EXPECT_EQ(Form->Btn_Cancel->Caption(), "Cancel");
  EXPECT_EQ(Form->Btn_OK->Hint(), "Confirm and save the DMX Default Values");
  EXPECT_EQ(Form->Btn_Cancel->Left() - Form->Btn_OK->Left(), 118);
  EXPECT_EQ(Grid()->Cells(2, 0), "Mnemonic");
  std::string hint;
  // Column 0 of a data row gives the Default Value hint, while column 3 gives "".
  Form->GridHint(Grid(), 0, 1, hint);
  EXPECT_EQ(hint, "Insert the Default Value for the DMX Channel");
  Form->GridHint(Grid(), 3, 1, hint);
  EXPECT_EQ(hint, "");
}

} // namespace
