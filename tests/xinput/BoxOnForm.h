// A test (TBase: run both ways, or a table of rows run both ways) on a form of its own holding one
// combo box at (20, 20); the list is closed before the form goes.
#pragma once

#include "Person.h"
#include "support/UiTestFixture.h"

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

template <class TBase> class TBoxOnForm : public TBase {
protected:
  void Make_Box(TComboBoxStyle style, TRect form = {60, 60, 460, 360}) {
    Form.reset(new TForm(nullptr));
    Form->SetBounds(form.Left, form.Top, form.Width(), form.Height());
    Box = new TComboBox(Form.get());
    Box->SetParent(Form.get());
    Box->SetStyle(style);
    Box->SetBounds(20, 20, 150, 21);
  }
  void TearDown() override {
    if (Box && Box->DroppedDown()) Box->SetDroppedDown(false);
    Form.reset();
    TBase::TearDown();
  }

  TOwned<TForm> Form;
  TComboBox* Box = nullptr;
};
