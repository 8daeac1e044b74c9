// The MQTT topic tables on the table-editor base: working mode 1's columns, the Part's edge cases
// as one table, what is never stored, the row tools across pages and the template window.
#include "energy_it/UMQTT_Set_Topic.h"

#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "energy_it/UTopicTemplate.h"
#include "support/MessageResponder.h"

namespace {

// Each test gets a new form from NewForm, and TearDown hides it if it is shown before releasing
// it. Show hides a shown form first, so each call shows it anew and loads the file written just
// before.
class MQTTSetTopicWindow : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFMQTT_Set_Topic>(nullptr));
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
  }
  // Only the listed column and text pairs are written, on row r of the grid given, and other cells
  // keep their text.
  static void Row(TProColumnGrid* g, int r, const std::vector<std::pair<int, std::string>>& cells) {
    for (const auto& [c, text] : cells)
      g->SetCells(c, r, text);
  }
  TOwned<TFMQTT_Set_Topic> Form;
};

using C = std::vector<std::pair<int, std::string>>;
// A valid publish row: Topic, Retained, QoS, Data Type, Dimension, Position, Template, OnTimer, Mnemonic.
C Pub(C changes = {}) {
  // The default cells are replaced by any change to the same column, and changes to other columns
  // are appended. For example, Pub({{4, "Float"}, {13, "5"}}) turns column 4 into Float and adds
  // column 13. If a column appears twice in the changes, the later value wins in both branches.
  C cells{{1, "plant/t1"}, {2, "N"},       {3, "0"},  {4, "Int"}, {5, "2"},
          {6, "0"},        {9, "$VALUE$"}, {12, "N"}, {17, "m"}};
  for (auto& change : changes)
    for (auto& cell : cells)
      if (cell.first == change.first) cell.second = change.second;
  for (auto& change : changes)
    if (std::none_of(cells.begin(), cells.end(), [&](auto& cell) { return cell.first == change.first; }))
      cells.push_back(change);
  return cells;
}

TEST_F(MQTTSetTopicWindow, ModeOneColumnsAndRows) {
  Show();
  EXPECT_EQ(Form->Working_Mode, 1);
  // The publish grid has 1025 rows, 1024 of which get data in the many-rows test below.
  EXPECT_EQ(Form->ACG_Pub->RowCount(), 1025);
  for (int c : {7, 8, 11, 14, 15, 16})
    EXPECT_TRUE(Form->ACG_Pub->IsHiddenColumn(c)) << c;
  for (int c : {1, 2, 3, 4, 5, 6, 9, 10, 12, 13, 17})
    EXPECT_FALSE(Form->ACG_Pub->IsHiddenColumn(c)) << c;
  for (int c : {2, 7, 8, 9, 10, 12, 13})
    EXPECT_TRUE(Form->ACG_Sub->IsHiddenColumn(c)) << c;
  EXPECT_EQ(Form->TS_MQTT_Publish->Caption(), "MQTT Publish");
  EXPECT_EQ(Form->PageControl1->ActivePage(), Form->TS_MQTT_Publish);
}

// Each case resets the file, fills row 1 of the publish or subscribe grid and clicks OK. Subscribe
// cases reuse Pub's cells. Int takes dimensions 1, 2, 4 and 8, Float takes 4 and 8, and String
// needs more than 0; base64 with 200 passes. The flag " y " counts as on, an empty template
// passes, and columns 7 and 8 are not checked in mode 1.
TEST_F(MQTTSetTopicWindow, CheckCases) {
  struct TCase {
    bool publish;
    C cells;
    std::string error;
  } cases[] = {
      {true, Pub(), ""},
      {true, Pub({{4, ""}}), "Error row 1!! [MQTT Publish] Data Type must be selected"},
      // Every dimension each type takes, and one it refuses.
      {true, Pub({{5, "1"}}), ""},
      {true, Pub({{5, "4"}}), ""},
      {true, Pub({{5, "8"}}), ""},
      {true, Pub({{5, "16"}}), "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
      {true, Pub({{4, "Float"}, {5, "4"}}), ""},
      {true, Pub({{4, "Float"}, {5, "8"}}), ""},
      {true, Pub({{4, "String"}, {5, "1"}}), ""},
      {true, Pub({{5, "3"}}), "Error row 1!! [MQTT Publish] Dimension must be equal to 1 or 2 or 4 or 8"},
      {true, Pub({{4, "Float"}, {5, "2"}}), "Error row 1!! [MQTT Publish] Dimension must be equal to 4 or 8"},
      {true, Pub({{4, "String"}, {5, "0"}}), "Error row 1!! [MQTT Publish] Dimension must be major of 0"},
      {true, Pub({{4, "base64"}, {5, "200"}}), ""},
      {true, Pub({{6, "1500"}}), "Error row 1!! [MQTT Publish] Position must be beetween 0 and 1499"},
      {true, Pub({{9, "$A$ $"}}), "Error row 1!! [MQTT Publish] Template not Correct, Check the Keywords"},
      {true, Pub({{9, ""}}), ""},
      {true, Pub({{12, "Y"}, {13, "1000000000"}}), ""},
      {true, Pub({{12, " y "}, {13, "1000000001"}}),
       "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
      {true, Pub({{12, "Y"}, {13, "0"}}),
       "Error row 1!! [MQTT Publish] Time(ms) must be between 1 and 1000000000"},
      {true, Pub({{7, "not an address"}, {8, "$"}}), ""}, // hidden in mode 1
      {false, Pub({{7, ""}, {8, ""}, {11, "$VALUE$"}}), ""},
      {false, Pub({{5, "3"}}), "Error row 1!! [MQTT Subscribe] Dimension must be equal to 1 or 2 or 4 or 8"},
      {false, Pub({{6, "-1"}}), "Error row 1!! [MQTT Subscribe] Position must be beetween 0 and 1499"},
      {false, Pub({{11, "$"}}), "Error row 1!! [MQTT Subscribe] Template not Correct, Check the Keywords"},
  };
  for (const TCase& c : cases) {
    // The pointer difference gives the case's index in the table.
    SCOPED_TRACE((c.publish ? "pub " : "sub ") + std::to_string(&c - cases));
    Dir.Write("MQTT_Set_Topic.xml", "<MQTT_Set_Topic/>");
    Show();
    Row(c.publish ? Form->ACG_Pub : Form->ACG_Sub, 1, c.cells);
    TMessageResponder messages;
    if (!c.error.empty()) messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
    if (c.error.empty()) {
      EXPECT_EQ(Form->ModalResult(), mrOk);
    } else {
      // Error cases check only the message text, not the modal result.
      EXPECT_EQ(messages.Last().Text, c.error);
    }
  }
}

TEST_F(MQTTSetTopicWindow, WhatIsStoredAndTheTemplateWindow) {
  TOwned<TFTopicTemplate> templates(NewForm<TFTopicTemplate>(nullptr));
  // FTopicTemplate points at the template form owned by this test. It is set back to null at the
  // end, before that form is released at scope exit.
  FTopicTemplate = templates.get();
  Show();
  // Columns 11, 14, 15 and 16 are hidden in mode 1, and each is given a value here to show it is
  // not kept.
  Row(Form->ACG_Pub, 1, Pub({{11, "Y"}, {14, "5"}, {15, "Y"}, {16, "Y"}}));
  // A double click on the Template cell opens the template window; OK brings three lines back.
  const std::string three = "{\r\n  \"value\": $VALUE$,\r\n  \"unit\": \"kW\"\r\n}";
  Form->ACG_Pub->SetCol(Form->ACG_Pub->RealToDisplCol(9));
  Form->ACG_Pub->SetRow(1);
  const TRect cell = Form->ACG_Pub->CellRect(Form->ACG_Pub->Col(), 1);
  const TPoint centre{(cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2};
  // The handler runs when the template window opens modally. The window must be opened for the
  // publish grid's Template cell, and its OK must return mrOk.
  Headless::OnNextModal([&](TForm& f) {
    // The window opens at the second press; the user lets the button go before clicking in it.
    Headless::MouseUp(*Form->ACG_Pub, centre);
    auto& t = dynamic_cast<TFTopicTemplate&>(f);
    EXPECT_EQ(t.TopicTemplate, 1);
    EXPECT_EQ(t.Pub_Sub, 0);
    EXPECT_EQ(t.Caption(), "Set Template");
    t.RE_TopicTemplate->SetText(three);
    EXPECT_TRUE(Headless::Click(*t.Btn_OK));
    EXPECT_EQ(t.ModalResult(), mrOk);
  });
  ASSERT_TRUE(Headless::DoubleClick(*Form->ACG_Pub, centre));
  // The three lines, with their \r\n breaks, come back into the cell unchanged.
  EXPECT_EQ(Form->ACG_Pub->Cells(9, 1), three);
  // Column 12 is hidden in the subscribe grid, so its Y is not kept either.
  Row(Form->ACG_Sub, 1, Pub({{12, "Y"}}));
  ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
  ASSERT_EQ(Form->ModalResult(), mrOk);
  const std::string saved = Dir.Read("MQTT_Set_Topic.xml");
  EXPECT_NE(saved.find("<!--SW_VERSION = 1.001-->"), std::string::npos);
  EXPECT_EQ(saved.find("Swap"), std::string::npos);
  EXPECT_EQ(saved.find("Channel"), std::string::npos);
  EXPECT_EQ(saved.find("OnCMD"), std::string::npos);

  Show();
  EXPECT_EQ(Form->ACG_Pub->Cells(9, 1), three) << "the template's lines survive the file";
  // After reloading, the hidden columns give nothing back: OnCMD and Channel are empty, and
  // publish column 15 and subscribe column 12 are N although both were set to Y.
  EXPECT_EQ(Form->ACG_Pub->Cells(11, 1), "") << "OnCMD";
  EXPECT_EQ(Form->ACG_Pub->Cells(14, 1), "") << "Channel";
  EXPECT_EQ(Form->ACG_Pub->Cells(15, 1), "N");
  EXPECT_EQ(Form->ACG_Sub->Cells(12, 1), "N");
  // Row 2 was never loaded, and its cell stays empty without a default.
  EXPECT_EQ(Form->ACG_Pub->Cells(15, 2), "") << "rows not loaded stay empty";
  FTopicTemplate = nullptr;
}

TEST_F(MQTTSetTopicWindow, RowToolsFollowThePage) {
  Show();
  Row(Form->ACG_Pub, 1, Pub());
  Form->ACG_Pub->SetRow(1);
  // Inserting at row 1 moves the filled row down to row 2 and leaves row 1 empty.
  ASSERT_TRUE(Headless::Click(*Form->Btn_InsRow));
  EXPECT_EQ(Form->ACG_Pub->Cells(1, 2), "plant/t1") << "inserted into the publish grid";
  EXPECT_EQ(Form->ACG_Pub->Cells(1, 1), "");
  Form->ACG_Pub->SetRow(2);
  ASSERT_TRUE(Headless::Click(*Form->Btn_CopyRow));
  Form->PageControl1->SetActivePage(Form->TS_MQTT_Subscribe);
  TMessageResponder messages{mrOk};
  // A row copied on the publish page cannot be pasted on the subscribe page. The paste shows an
  // error, which is answered with OK.
  ASSERT_TRUE(Headless::Click(*Form->Btn_PasteRow));
  EXPECT_EQ(messages.Last().Text, "Error!!! Copy a valid row before Paste it");
}

TEST_F(MQTTSetTopicWindow, ManyRowsLoadOnlyWhatTheGridsHold) {
  std::string file = "<MQTT_Set_Topic><MQTT_Publish>";
  for (int i = 0; i < 1030; ++i)
    file += "<row Topic='t" + std::to_string(i) + "' Retained='N' QoS='0' Mnemonic=''/>";
  file += "</MQTT_Publish><MQTT_Subscribe><row Topic='s' QoS='0'/></MQTT_Subscribe></MQTT_Set_Topic>";
  Dir.Write("MQTT_Set_Topic.xml", file);
  // Two answers are queued for the two messages the load is expected to show.
  TMessageResponder messages{mrOk, mrOk};
  Show();
  ASSERT_EQ(messages.Count(), 2u);
  // The first message names the limit of 1024, and only t0 to t1023 are loaded. The second reports
  // row 1's missing Retained in the subscribe list.
  EXPECT_NE(messages.Shown()[0].Text.find("(1024)"), std::string::npos);
  EXPECT_NE(messages.Shown()[1].Text.find("row 1: Retained"), std::string::npos) << messages.Shown()[1].Text;
  EXPECT_EQ(Form->ACG_Pub->Cells(1, 1024), "t1023");
}

} // namespace
