// Base of the rows that press beside an open pop-up (a combo box's list, a date picker's calendar):
// a form with an edit box, a button and a control of the test's own right of the pop-up, another
// form beside it with an edit box, and counts of the clicks, presses and releases its controls are
// told of; on the test clock.
#pragma once

#include "FormOnClockRows.h"

#include "platform/ui/StdCtrls.h"

#include <initializer_list>

template <class TRow> class TPressBesideTest : public TFormOnClockRowsTest<TRow> {
protected:
  void SetUp() override {
    TFormOnClockRowsTest<TRow>::SetUp();
    if (this->IsSkipped()) return;
    this->Form->SetBounds(60, 60, 520, 400);
    Edit = new TEdit(this->Form);
    Edit->SetParent(this->Form);
    Edit->SetBounds(300, 20, 160, 21);
    Edit->SetText("abcdef");
    Button = new TButton(this->Form);
    Button->SetParent(this->Form);
    Button->SetBounds(300, 80, 100, 25);
    Button->OnClick = [this](TObject*) { ++Clicks; };
    Other.reset(new TForm(nullptr));
    Other->SetBounds(620, 60, 300, 200);
    OtherEdit = new TEdit(Other.get());
    OtherEdit->SetParent(Other.get());
    OtherEdit->SetBounds(20, 20, 160, 21);
  }
  void TearDown() override {
    Other.reset();
    TFormOnClockRowsTest<TRow>::TearDown();
  }
  // Every press and release these controls (and the forms and their edit boxes and button) are
  // told of is counted.
  void CountMouse(std::initializer_list<TControl*> own) {
    auto count = [this](TControl* c) {
      c->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseDowns; };
      c->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { ++MouseUps; };
    };
    for (TControl* c :
         {static_cast<TControl*>(this->Form), static_cast<TControl*>(Edit), static_cast<TControl*>(Button),
          static_cast<TControl*>(Other.get()), static_cast<TControl*>(OtherEdit)})
      count(c);
    for (TControl* c : own)
      count(c);
  }
  // Shows the form and waits until it is the active window: the driver switches to it as a person
  // would, through the server the window system activates it.
  void ShowActive(TForm& form) {
    form.Show();
    if (this->Hands.ByServer())
      this->Hands.Active(form);
    else
      Headless::SwitchToWindow(form);
  }
  // The middle of a control, and a bare spot of the form near its bottom right corner.
  static TPoint Middle(const TControl& c) { return {c.Width() / 2, c.Height() / 2}; }
  TPoint BareSpot() const { return {this->Form->ClientWidth() - 20, this->Form->ClientHeight() - 20}; }

  TEdit* Edit = nullptr;
  TButton* Button = nullptr;
  TOwned<TForm> Other;
  TEdit* OtherEdit = nullptr;
  int Clicks = 0, MouseDowns = 0, MouseUps = 0;
};
