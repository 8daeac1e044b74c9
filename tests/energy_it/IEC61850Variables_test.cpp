// The IEC 61850 server variables on the table-editor base: the Part's edge cases as one table,
// loading defaults, and the file written back.
#include "energy_it/UIEC61850_Variables.h"

#include "app/ComboPick.h"
#include "app/ProgramWindowFixture.h"
#include "app/UComon.h"
#include "support/MessageResponder.h"

namespace {

// Each test gets a new form from NewForm, and TearDown hides it if it is shown before releasing it
// and then runs the base teardown. Show hides a shown form first, so each call shows it anew. The
// case loop writes the variables file and then calls Show for every case.
class IEC61850VariablesWindow : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TFIEC61850_Variables>(nullptr));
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
  // Enable, Name, Type, Length, ReadOnly, Position, StartBit, Conversion, Factor.
  void Row(int r, const std::vector<std::string>& cells) {
    // Cell index c goes to grid column c + 1, so column 0 is never written. A row given fewer
    // cells leaves its later columns as they were, which the last case uses for rows 3 and 4.
    for (std::size_t c = 0; c < cells.size(); ++c)
      Form->ACG->SetCells(static_cast<int>(c) + 1, r, cells[c]);
  }
  TOwned<TFIEC61850_Variables> Form;
};

using R = std::vector<std::string>;

// Each case resets the file, fills rows from row 1 and clicks OK. An empty error means OK must
// close with mrOk. Otherwise the last message must match the whole text, trailing space included,
// and the modal result must stay mrNone.
TEST_F(IEC61850VariablesWindow, CheckCases) {
  struct TCase {
    std::vector<R> rows;
    std::string error; // "" when OK saves
  } cases[] = {
      {{R{"Y", "V1", "Int", "2", "N", "0", "", "None", "None"}}, ""},
      {{R{"Y", "V1", "Int", "0", "N", "0", "", "None", "None"}},
       "Error row 1!! Length must be between 1 and 4"},
      {{R{"Y", "V1", "Int", "5", "N", "0", "", "None", "None"}},
       "Error row 1!! Length must be between 1 and 4"},
      {{R{"Y", "V1", "Int", "4", "N", "1438", "", "None", "None"}},
       "Error row 1!! Position must be between 0 and 1437"},
      {{R{"Y", "V1", "Digital (Bit)", "1", "N", "1437", "", "None", "None"}},
       "Error row 1!! Start Bit must be Selected "},
      {{R{"Y", "V1", "Digital (Bit)", "1", "N", "1437", "3", "None", "None"}}, ""},
      {{R{"Y", "V1", "Int", "1", "N", "0", "", " ", "None"}}, "Error row 1!! Conversion must be Selected "},
      {{R{"Y", "V1", "Int", "1", "N", "0", "", "None", " nOnE "}}, ""},
      {{R{"Y", "V1", "Int", "1", "N", "0", "", "None", "1,5"}}, ""},
      {{R{"Y", "V1", "Int", "1", "N", "0", "", "None", "1.5"}}, ""},
      {{R{"Y", "V1", "Int", "1", "N", "0", "", "None", ""}},
       "Error row 1!! Molt. Factor must be a valid Float"},
      {{R{"N", "V1", "x", "9", "N", "99999", "", "", ""}}, ""},
      {{R{"Y", "V1", "Int", "1", "N", "0", "", "None", "None"},
        R{"Y", "V2", "Int", "1", "N", "0", "", "None", "None"}, R{"Y", " ", "Int", "1"},
        R{"Y", "V4", "Int", "9"}},
       "Error!! Row 3 is empty, but rows below it hold values. Fill it or delete it"},
  };
  for (const TCase& c : cases) {
    // The trace names the first row's Name, Type, Length, Position and quoted Factor, for example
    // "V1 Int 0 0 'None'", so a failing case can be found in the output.
    SCOPED_TRACE(c.rows[0][1] + " " + c.rows[0][2] + " " + c.rows[0][3] + " " + c.rows[0][5] + " '" +
                 c.rows[0][8] + "'");
    // An empty root is written before every case, so no rows from an earlier case load into this
    // one.
    Dir.Write("IEC61850_Variables.xml", "<IEC61850_Variables/>");
    Show();
    for (std::size_t r = 0; r < c.rows.size(); ++r)
      Row(static_cast<int>(r) + 1, c.rows[r]);
    TMessageResponder messages;
    // Only error cases queue an mrOk answer, for the one message box they expect.
    if (!c.error.empty()) messages.Answer(mrOk);
    // The result is set to mrNone before the click, so the checks read only what this click set.
    Form->SetModalResult(mrNone);
    ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
    if (c.error.empty()) {
      EXPECT_EQ(Form->ModalResult(), mrOk);
    } else {
      EXPECT_EQ(messages.Last().Text, c.error);
      EXPECT_EQ(Form->ModalResult(), mrNone);
    }
  }
}

// OK saves the item the keys picked in a combo left open: OK's own click takes no focus from it,
// so its edit has not ended yet.
TEST_F(IEC61850VariablesWindow, OKSavesTheItemOfAComboLeftOpen) {
  Show();
  Application->ProcessMessages();
  Row(1, {"Y", "V1", "Int", "2", "N", "0", "", "None", "None"});
  // The combo of column 3 (Type) on row 1 is opened and moved one item by keys. Starting from
  // "Int", that gives "Float", as the next check expects.
  TGridCombo* combo = Pick_Next_Item_By_Keys(*Form->ACG, 3, 1);
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->Text(), "Float");
  TMessageResponder messages;
  Form->SetModalResult(mrNone);
  Form->Btn_OK->Click();
  EXPECT_EQ(Form->ModalResult(), mrOk);
  // The saved row must carry the picked Type right after its Name.
  EXPECT_NE(Dir.Read("IEC61850_Variables.xml").find("Name=\"V1\" Type=\"Float\""), std::string::npos);
}

// The root element's name is not checked. Row A has no Enable and no Swap, and row B has only
// Enable, Name and Swap, so the checks below read the defaults the loader fills in.
TEST_F(IEC61850VariablesWindow, LoadDefaultsAndWrite) {
  Dir.Write("IEC61850_Variables.xml",
            "<Whatever><row Name='A' Type='Int' Length='2' Position='10' Conversion='None' "
            "MultiplicationFactor='None' Mnemonic='m'/><row Enable='N' Name='B' Swap='Y'/></Whatever>");
  Show();
  // Two loaded rows leave the grid at 51 rows.
  EXPECT_EQ(Form->ACG->RowCount(), 51);
  EXPECT_EQ(Form->ACG->Cells(1, 1), "Y") << "no Enable loads enabled";
  EXPECT_EQ(Form->ACG->Cells(10, 1), "N") << "no Swap loads N";
  // Column 5 is ReadOnly, absent from row A, so it loads as N.
  EXPECT_EQ(Form->ACG->Cells(5, 1), "N");
  EXPECT_EQ(Form->ACG->Cells(10, 2), "Y");
  // Row 3 had no entry in the file, yet its Enable cell is Y.
  EXPECT_EQ(Form->ACG->Cells(1, 3), "Y") << "empty rows enabled";
  // 1438 is one past the largest Position that the CheckCases message allows (1437).
  EXPECT_EQ(Form->NByte_IN, 1438);
  ASSERT_TRUE(Headless::Click(*Form->Btn_OK));
  EXPECT_EQ(Form->ModalResult(), mrOk);
  // Each written row has all twelve attributes in a fixed order, and missing ones are written
  // empty unless they have a Y/N default. Row B keeps Enable N. The enabled but empty rows from 3
  // onward are not written, the root takes the name IEC61850_Variables, and a version comment
  // follows it.
  EXPECT_EQ(
      Dir.Read("IEC61850_Variables.xml"),
      "<IEC61850_Variables>\n"
      "\t<row Enable=\"Y\" Name=\"A\" Type=\"Int\" Length=\"2\" ReadOnly=\"N\" Position=\"10\" StartBit=\"\" "
      "Conversion=\"None\" MultiplicationFactor=\"None\" Swap=\"N\" SwapWord=\"N\" Mnemonic=\"m\" />\n"
      "\t<row Enable=\"N\" Name=\"B\" Type=\"\" Length=\"\" ReadOnly=\"N\" Position=\"\" StartBit=\"\" "
      "Conversion=\"\" MultiplicationFactor=\"\" Swap=\"Y\" SwapWord=\"N\" Mnemonic=\"\" />\n"
      "</IEC61850_Variables>\n<!--SW_VERSION = 1.000-->\n");
  std::string hint;
  // GridHint fills hint by reference, and position (0, 12) must give the Mnemonic text.
  Form->GridHint(Form->ACG, 0, 12, hint);
  EXPECT_EQ(hint, "Mnemonic (description) of the Variable");
}

} // namespace
