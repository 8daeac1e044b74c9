// The topic template window: captions by what is edited, the keyword grid's one empty row, and
// the text coming back with its line breaks.
#include "energy_it/UTopicTemplate.h"

#include "app/ProgramWindowFixture.h"

namespace {

class TopicTemplateWindow : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFTopicTemplate>(nullptr));
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  TOwned<TFTopicTemplate> Form;
};

TEST_F(TopicTemplateWindow, CaptionsAndKeywordGrid) {
  // The flag goes 1, 0, 1, so going back to "Set Template" after "Set Topic" shows that the
  // caption is set again on every showing.
  for (int flag : {1, 0, 1}) {
    Form->TopicTemplate = flag;
    Form->Show();
    EXPECT_EQ(Form->Caption(), flag ? "Set Template" : "Set Topic");
    EXPECT_EQ(Form->L_SW_Desc->Caption(), flag ? "Set Template" : "Set Topic");
    // The keyword grid holds a header and a single empty row. Column 1 of that row is read-only,
    // while column 0 can be edited.
    EXPECT_EQ(Form->ASG_Keywords->RowCount(), 2) << "one empty row";
    EXPECT_EQ(Form->ASG_Keywords->Cells(0, 0), "Keyword");
    EXPECT_EQ(Form->ASG_Keywords->Cells(0, 1), "");
    EXPECT_TRUE(Form->ASG_Keywords->ReadOnly(1, 1));
    EXPECT_FALSE(Form->ASG_Keywords->ReadOnly(0, 1));
    Form->Hide();
  }
}

TEST_F(TopicTemplateWindow, LineBreaksComeBackAsTheyWent) {
  // The cases are an LF text, a CR LF text, a bare keyword and "". Template_Text must return each
  // one exactly as Set_Template_Text received it.
  for (const std::string text : {"{\n  \"v\": $VALUE$\n}", "{\r\n  \"v\": $VALUE$\r\n}", "$VALUE$", ""}) {
    Form->Set_Template_Text(text);
    EXPECT_EQ(Form->Template_Text(), text);
  }
}

} // namespace
