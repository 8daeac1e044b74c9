// Base of the tests here that open the program's own windows: the built-in texts, a fresh shared
// state and the program's files in a folder of the test's own, the user's input both ways.
#pragma once

#include "Person.h"

#include "app/UComon.h"
#include "app/ULanguage.h"
#include "support/TempDir.h"

// TBase: a test run both ways (TBothWaysTest) or a table of rows run both ways (TBothWaysRowsTest).
template <class TBase> class TProgramTest : public TBase {
protected:
  void SetUp() override {
    TBase::SetUp();
    if (this->IsSkipped()) return;
    Load_Default_Texts();
    Reset_Shared_State();
    Set_Model_Identity();
    Project_Path = Dir.Path();
    Set_Files();
  }
  void TearDown() override {
    Reset_Shared_State();
    TBase::TearDown();
  }

  TTempDir Dir;
};

using TProgramBothWaysTest = TProgramTest<TBothWaysTest>;
template <class TRow> using TProgramRowsTest = TProgramTest<TBothWaysRowsTest<TRow>>;
