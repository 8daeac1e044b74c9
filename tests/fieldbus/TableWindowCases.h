// The rule cases of a one-grid table window: each case on a fresh showing puts the valid row with
// some cells changed into row 1 and presses OK; a passing case saves the cells as typed, a failing
// one shows its message and writes nothing.
#pragma once

#include "CANopenWindowFixture.h"
#include "platform/AtomicFile.h"
#include "support/LoadedTable.h"
#include "support/TestData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// A golden file of tests/data/fieldbus; with VELMARIC_UPDATE_GOLDEN set the text given is stored
// as the new golden file first.
inline std::string Golden(const std::string& name, const std::string& written) {
  const std::string path = TestDataDir() + "/fieldbus/" + name;
  if (std::getenv("VELMARIC_UPDATE_GOLDEN")) WriteFileAtomic(path, written);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

template <class TWindow> class TTableWindowTest : public TCANopenWindowTest<TWindow> {
protected:
  void Run_Cases(std::span<const TRuleCase> cases, const TCells& valid) {
    for (const TRuleCase& t : cases) {
      SCOPED_TRACE(t.Name);
      this->Show();
      TCells row = valid;
      for (const auto& [col, text] : t.Set)
        row[static_cast<std::size_t>(col - 1)] = text;
      this->Put(this->Form->Grid(0), 1, row);
      std::remove(this->File().c_str());
      if (t.Message.empty()) {
        ASSERT_EQ(this->OK(), TCells{});
        EXPECT_EQ(this->Form->ModalResult(), mrOk);
        const TTableLoad saved = this->Saved();
        const TTableSection& section = Loaded_Section(saved, 0);
        ASSERT_EQ(section.Rows(), 1);
        for (std::size_t c = 0; c < row.size(); ++c)
          EXPECT_EQ(section.Cell(0, static_cast<int>(c) + 1), row[c]) << "column " << c + 1;
      } else {
        EXPECT_EQ(this->OK(1), TCells{t.Message});
        EXPECT_NE(this->Form->ModalResult(), mrOk);
        EXPECT_FALSE(FileExists(this->File()));
      }
    }
  }
  // The shown table equals what a file of `rows` rows holds, row by row.
  void Expect_Shown(const TTableSection& section) {
    for (int i = 0; i < section.Rows(); ++i)
      for (int c = 1; c < section.Columns; ++c)
        EXPECT_EQ(this->Form->Grid(0)->Cells(c, i + 1), section.Cell(i, c))
            << "row " << i + 1 << " col " << c;
  }
};
