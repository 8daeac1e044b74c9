// A small drop-down kind whose pop-up shows a list, on a form of its own, for the tests of the
// drop-down edit base; and a clock the tests move.
#pragma once

#include "dropdowns/ProDropDown.h"
#include "platform/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"
#include "platform/ui/StdCtrls.h"

#include "support/FormOnClock.h"

#include <optional>
#include <string>
#include <vector>

// The list kind: the pop-up lists a few texts; Enter or a footer OK takes the chosen one.
class TListDropDown : public TProCustomDropDown {
public:
  explicit TListDropDown(TComponent* AOwner) : TProCustomDropDown(AOwner) { CreateDropDownForm(); }
  TListBox* List() const { return FList; }
  int Exits = 0; // the edit's DoExit calls
  // A key handed on by a host (a grid), as its editors do.
  void HostKeyDown(std::uint16_t Key, TShiftState Shift) { KeyDown(Key, Shift); }

  void CreateDropDownForm() override {
    TProCustomDropDown::CreateDropDownForm();
    if (FList || !DropDownForm()) return;
    FList = new TListBox(DropDownForm());
    FList->SetName("List");
    FList->SetParent(DropDownForm());
    FList->SetBounds(0, 0, 150, 100);
    FList->Items().Assign(std::vector<std::string>{"alpha", "beta", "gamma"});
    FList->SetTabStop(true);
    SetControl(FList);
    SetFocusControl(FList);
  }
  void CloseDropDown(bool Cancelled) override {
    if (DropDownForm() && DropDownForm()->Visible() && !Cancelled && FList->ItemIndex() >= 0)
      SetText(FList->Items()[FList->ItemIndex()]);
    TProCustomDropDown::CloseDropDown(Cancelled);
  }

protected:
  void DoExit() override {
    ++Exits;
    TProCustomDropDown::DoExit();
  }

private:
  TListBox* FList = nullptr;
};

class TDropDownTest : public TFormOnClockTest {
protected:
  void SetUp() override {
    TFormOnClockTest::SetUp();
    Form->SetName("DropDownTestForm");
    Edit = new TListDropDown(Form);
    Edit->SetName("Edit");
    Edit->SetParent(Form);
    Edit->SetBounds(40, 40, 200, 21);
    // Beside the pop-up, which opens below the edit: a click elsewhere reaches it.
    Other = new TEdit(Form);
    Other->SetName("Other");
    Other->SetParent(Form);
    Other->SetBounds(260, 120, 100, 21);
  }
  void ShowForm() {
    Form->Show();
    Edit->SetFocus();
  }
  TDropDownForm& Popup() { return *Edit->DropDownForm(); }
  bool Open() { return Popup().Visible() && Edit->DroppedDown(); }

  TListDropDown* Edit = nullptr;
  TEdit* Other = nullptr;
};
