// The road of a table window as a user meets it, run for each window of a table of cases: a value
// typed into a cell's editor and left open is saved by OK; Cancel after an edit leaves the file as
// it was and the next show shows the file's values; a last row with values but no key is refused
// with its text and the file unchanged; a damaged file answered No stays as it was, answered Yes is
// replaced.
#pragma once

#include "app/GridRowRoutines.h"
#include "app/ProgramWindowFixture.h"
#include "app/TableEditor.h"
#include "platform/Dialogs.h"
#include "platform/ui/Headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct TTableWindowCase {
  const char* Name;
  std::function<TTableEditorForm*()> Make;
  // Per grid, the cells of a valid row 1 (none: the grid stays as shown).
  std::vector<std::map<int, std::string>> Valid;
  int Grid = 0;   // the grid typed into
  int Column = 0; // a text column of it (real), free of rules
  // Files the window reads besides its own (written before each show).
  std::function<void(TTempDir&)> Prepare = {};
};

// The cells of a row given from column 1 on.
inline std::map<int, std::string> From_Column_1(const std::vector<std::string>& cells) {
  std::map<int, std::string> row;
  for (std::size_t c = 0; c < cells.size(); ++c)
    row[static_cast<int>(c) + 1] = cells[c];
  return row;
}

// The case of window T: made afresh for each step of the road.
template <class T>
TTableWindowCase Window_Case(const char* name, std::vector<std::map<int, std::string>> valid, int grid,
                             int column, std::function<void(TTempDir&)> prepare = {}) {
  return {name,
          [] { return static_cast<TTableEditorForm*>(NewForm<T>(nullptr)); },
          std::move(valid),
          grid,
          column,
          std::move(prepare)};
}

class TTableWindowRoadTest : public TProgramWindowTest {
protected:
  // Every box is recorded and answered with the next queued answer, or OK.
  struct TBoxes {
    std::deque<int> Answers;
    std::vector<std::string> Texts;
    TMessageHandler Previous;
    explicit TBoxes(std::initializer_list<int> answers = {}) : Answers(answers) {
      Previous = SetMessageHandler([this](const TMessageRequest& r) {
        Texts.push_back(r.Text);
        if (Answers.empty()) return static_cast<int>(mrOk);
        const int a = Answers.front();
        Answers.pop_front();
        return a;
      });
    }
    ~TBoxes() { SetMessageHandler(Previous); }
  };

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void Show(TTableEditorForm& f, const TTableWindowCase& t) {
    if (t.Prepare) t.Prepare(Dir);
    if (f.Visible()) f.Hide();
    TBoxes any;
    f.SetModalResult(mrNone);
    f.Show();
    Application->ProcessMessages();
  }
  void Put_Valid(TTableEditorForm& f, const TTableWindowCase& t) {
    for (std::size_t g = 0; g < t.Valid.size() && static_cast<int>(g) < f.Grid_Count(); ++g)
      for (const auto& [col, text] : t.Valid[g])
        f.Grid(static_cast<int>(g))->SetCells(col, 1, text);
  }
  // Types into a cell through the keyboard: the cell made current on its page, the text typed over
  // it, the editor left open.
  void Type(TTableEditorForm& f, int g, int col, int row, const std::string& text) {
    if (f.Page_Control) f.Page_Control->SetActivePage(f.Sheet(g));
    TProColumnGrid* grid = f.Grid(g);
    grid->SetFocus();
    grid->MoveCurrentCell(grid->RealToDisplCol(col), row);
    Headless::TypeText(*grid, text);
  }

  void Run_Road(const TTableWindowCase& t) {
    SCOPED_TRACE(t.Name);
    TOwned<TTableEditorForm> form(t.Make());
    ASSERT_TRUE(form);
    TTableEditorForm& f = *form;
    ASSERT_LT(t.Grid, f.Grid_Count());
    const std::string file = Dir.File(std::string(f.Layout().Name));
    std::remove(file.c_str());
    TProColumnGrid* grid = f.Grid(t.Grid);

    // Typed, left open, saved by OK; the next show shows it.
    Show(f, t);
    Put_Valid(f, t);
    Type(f, t.Grid, t.Column, 1, "Typed 1");
    ASSERT_TRUE(grid->EditorMode()) << "the editor is open";
    {
      TBoxes boxes;
      f.Button(TTableButtonKind::OK)->Click();
      EXPECT_EQ(boxes.Texts, std::vector<std::string>{});
    }
    ASSERT_EQ(f.ModalResult(), mrOk);
    const std::string saved = Read(file);
    Show(f, t);
    EXPECT_EQ(grid->Cells(t.Column, 1), "Typed 1");

    // Cancel after an edit.
    Type(f, t.Grid, t.Column, 1, "Other");
    f.Button(TTableButtonKind::Cancel)->Click();
    EXPECT_EQ(f.ModalResult(), mrCancel);
    EXPECT_EQ(Read(file), saved) << "Cancel writes nothing";
    Show(f, t);
    EXPECT_EQ(grid->Cells(t.Column, 1), "Typed 1") << "the next show shows the file";

    // A last row with values but no key.
    const TTableGrid& spec = f.Layout().Grids[static_cast<std::size_t>(t.Grid)];
    if (spec.Key_Stop != TKeyStop::None) {
      Type(f, t.Grid, t.Column, 2, "Half");
      TBoxes boxes;
      f.Button(TTableButtonKind::OK)->Click();
      const std::string header = grid->Columns().Items(spec.Key_Column)->Header();
      EXPECT_EQ(boxes.Texts, std::vector<std::string>{"Error!! Row 2 has values but no " + header +
                                                      ". Fill it or delete it"});
      EXPECT_EQ(f.ModalResult(), mrNone) << "the window stays open";
      EXPECT_EQ(Read(file), saved);
      EXPECT_TRUE(!f.Page_Control || f.Page_Control->ActivePage() == f.Sheet(t.Grid));
      EXPECT_EQ(grid->Row(), 2);
      EXPECT_EQ(grid->Col(), grid->RealToDisplCol(spec.Key_Column)) << "the key cell is current";
    }

    // A damaged file: No keeps it, Yes replaces it.
    const std::string damaged = "<" + std::string(f.Layout().Root) + "><row";
    {
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      out << damaged;
    }
    Show(f, t);
    Put_Valid(f, t);
    const std::string question =
        "The file " + file +
        " could not be read when this window opened. Replace it with what the window shows?";
    {
      TBoxes boxes({mrNo});
      f.Button(TTableButtonKind::OK)->Click();
      EXPECT_EQ(boxes.Texts, std::vector<std::string>{question});
    }
    EXPECT_EQ(f.ModalResult(), mrNone);
    EXPECT_EQ(Read(file), damaged);
    {
      TBoxes boxes({mrYes});
      f.Button(TTableButtonKind::OK)->Click();
      EXPECT_EQ(boxes.Texts, std::vector<std::string>{question});
    }
    EXPECT_EQ(f.ModalResult(), mrOk);
    EXPECT_NE(Read(file), damaged);
    f.Hide();
  }
};
