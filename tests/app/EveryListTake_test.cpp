// A change is a person taking another item, whatever the list's change handler then does: in every
// window of the program, each list the window shows is opened, moved one item and left by Enter,
// and the box shows the item taken and has told of it once. The handlers lay windows out anew
// (hiding and showing the box itself), refill other lists and ask questions; every question is
// answered as a person going on would (Yes, else OK).
#include "MainWindowFixture.h"

#include "app/Windows.h"
#include "platform/Dialogs.h"
#include "platform/ui/Forms.h"
#include "support/ListTake.h"

#include <string>

namespace {

using EveryListTake = TShellTest;

TEST_F(EveryListTake, EachWindowsListsKeepTheItemTakenAndTellOnce) {
  TFVelmariceFirmWare& main = Start();
  Create_Waiting_Windows();
  const TMessageHandler previous = SetMessageHandler([](const TMessageRequest& request) {
    return request.Buttons & mbYes ? mrYes : request.Buttons & mbOK ? mrOk : mrCancel;
  });
  int windows = 0, taken = 0;
  for (int i = 0; i < Screen->FormCount(); ++i) {
    TForm* form = Screen->Forms(i);
    if (form == static_cast<TForm*>(&main)) continue;
    SCOPED_TRACE(form->Name());
    form->Show();
    Application->ProcessMessages();
    bool reached = false;
    for (TComboBox* box : Combo_Boxes(*form)) {
      // The lists a person can reach now: shown, enabled, with another item to take.
      if (!form->Visible() || !box->Showing() || !box->Enabled() || !box->CanFocus() ||
          box->Items().Count() < 2)
        continue;
      SCOPED_TRACE(box->Name());
      const TListTake take = Take_Next_Item(*form, *box, VK_RETURN);
      ASSERT_TRUE(take.Opened);
      EXPECT_FALSE(box->DroppedDown());
      EXPECT_EQ(box->ItemIndex(), take.To) << "the item taken";
      if (take.Told) {
        EXPECT_EQ(take.Changes, 1) << "told once";
      }
      reached = true;
      ++taken;
    }
    windows += reached;
    if (form->Visible()) form->Hide();
    Application->ProcessMessages();
  }
  SetMessageHandler(previous);
  // Set Communication, the Update dialog, the M-Bus editor, Scan & Decode, the BACnet units and the
  // OPC UA server dialog show lists of their own; the table windows' lists are their grids' cells.
  EXPECT_GE(windows, 6) << "the windows with lists were reached";
  EXPECT_GE(taken, 19);
}

} // namespace
