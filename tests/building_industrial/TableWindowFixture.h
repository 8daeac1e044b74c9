// Base of the tests of the building-automation table windows: the window made and shown on a
// configuration folder of the test's own, cells typed into its grids, its check and OK run with
// the boxes they show answered.
#pragma once

#include "app/ProgramWindowFixture.h"
#include "app/TableEditor.h"
#include "platform/ui/Application.h"
#include "support/MessageResponder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

template <class TWindow> class TTableWindowTest : public TProgramWindowTest {
protected:
  void SetUp() override {
    TProgramWindowTest::SetUp();
    Form.reset(NewForm<TWindow>(nullptr));
  }
  void TearDown() override {
    if (Form && Form->Visible()) Form->Hide();
    Form.reset();
    TProgramWindowTest::TearDown();
  }
  // Shows the window (its reader runs) and leaves it open.
  void Show() {
    if (Form->Visible()) Form->Hide();
    Form->Show();
    Application->ProcessMessages();
  }
  // Cells of one row: {column, text}.
  void Put(int grid, int row, std::initializer_list<std::pair<int, std::string>> cells) {
    for (const auto& [col, text] : cells)
      Form->Grid(grid)->SetCells(col, row, text);
  }
  // Runs the window's check; answers the message shown, empty when it passed.
  template <class TCheck> std::string Check(TCheck check) {
    std::string shown;
    TMessageHandler previous = SetMessageHandler([&](const TMessageRequest& r) {
      shown = r.Text;
      return mrOk;
    });
    (Form.get()->*check)();
    SetMessageHandler(previous);
    return shown;
  }
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  TOwned<TWindow> Form;
};
