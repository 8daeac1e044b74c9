// Base of the CANopen window tests: one window of its own on the test's configuration folder, rows
// put into its grids as a user types them, OK pressed with its message boxes answered, and a table
// of rule cases run against a valid row.
#pragma once

#include "app/ProgramWindowFixture.h"
#include "app/TableFile.h"
#include "grid/ProCGrid.h"
#include "platform/Files.h"
#include "support/LoadedTable.h"
#include "support/MessageResponder.h"

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

using TCells = std::vector<std::string>;

// A row with some cells changed (column -> text) and the message OK must show ("" = saved).
struct TRuleCase {
  const char* Name;
  int Grid;
  std::map<int, std::string> Set;
  std::string Message;
};

template <class TWindow> class TCANopenWindowTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(new TWindow(nullptr));
    Form->AfterConstruction();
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
  static void Put(TProColumnGrid* g, int row, const TCells& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c)
      g->SetCells(static_cast<int>(c) + 1, row, cells[c]);
  }
  // Presses OK, answering `answers` boxes; the texts shown.
  TCells OK(int answers = 0) {
    TMessageResponder messages;
    for (int i = 0; i < answers; ++i)
      messages.Answer(mrOk);
    Form->SetModalResult(mrNone);
    Form->Btn_OK->Click();
    return messages.Texts();
  }
  TTableLoad Saved() const { return Read_Table_File(Form->Layout(), File()); }
  virtual const std::string& File() const = 0;

  // Each case on a fresh showing: the valid row of its grid with the case's cells, and in the other
  // grid its valid row too; a passing case saves the cells as typed, a failing one writes nothing.
  void Run_Rule_Cases(std::span<const TRuleCase> cases, const TCells valid[2]) {
    for (const TRuleCase& t : cases) {
      SCOPED_TRACE(t.Name);
      Show();
      TCells row = valid[t.Grid];
      for (const auto& [col, text] : t.Set)
        row[static_cast<std::size_t>(col - 1)] = text;
      Put(Form->Grid(t.Grid), 1, row);
      Put(Form->Grid(1 - t.Grid), 1, valid[1 - t.Grid]);
      std::remove(File().c_str());
      if (t.Message.empty()) {
        ASSERT_EQ(OK(), TCells{});
        EXPECT_EQ(Form->ModalResult(), mrOk);
        const TTableLoad saved = Saved();
        const TTableSection& section = Loaded_Section(saved, static_cast<std::size_t>(t.Grid));
        ASSERT_EQ(section.Rows(), 1);
        for (std::size_t c = 0; c < row.size(); ++c)
          EXPECT_EQ(section.Cell(0, static_cast<int>(c) + 1), row[c]) << "column " << c + 1;
      } else {
        EXPECT_EQ(OK(1), TCells{t.Message});
        EXPECT_NE(Form->ModalResult(), mrOk);
        EXPECT_FALSE(FileExists(File()));
      }
    }
  }

  TOwned<TWindow> Form;
};
