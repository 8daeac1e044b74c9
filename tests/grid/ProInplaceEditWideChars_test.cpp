// Characters of more than one byte in the cell's text editor: typed, selected, pasted, deleted
// and stored as the user sees them, and counted as characters by the length limit.
#include "grid/ProCGrid.h"
#include "grid/ProInplaceEdit.h"

#include "EditGridFixture.h"
#include "platform/ui/Headless.h"
#include "support/WideCharacters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProInplaceEditWideChars : public TEditGridTest {
protected:
  // F2 on the cell holding "a" + the character, the caret put at the end with End.
  TProInplaceEdit* EditAfterA(const TWideCharacter& C) {
    Grid->SetCells(1, 1, "a" + C.Text);
    Grid->SetFocus();
    Grid->GotoCell(1, 1);
    Headless::PressKey(*Grid, VK_F2);
    TProInplaceEdit* e = Grid->NormalEdit();
    if (e && e->Visible()) Headless::PressKey(*e, VK_END);
    return e;
  }
};

TEST_F(ProInplaceEditWideChars, TypedSelectedPastedAndDeletedWholeAndStoredAsShown) {
  for (const TWideCharacter& c : WideCharacters) {
    SCOPED_TRACE(c.Name);
    TProInplaceEdit* e = EditAfterA(c);
    ASSERT_TRUE(e && e->Visible());
    CheckWideCharacterEditing(*e, c);
    Headless::PressKey(*e, VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "ayx" + c.AfterBackspace + c.Text);
  }
}

TEST_F(ProInplaceEditWideChars, TypedBehindItAndStoredWithEnter) {
  for (const TWideCharacter& c : WideCharacters) {
    SCOPED_TRACE(c.Name);
    TProInplaceEdit* e = EditAfterA(c);
    ASSERT_TRUE(e && e->Visible());
    Headless::TypeText(*e, "x");
    Headless::PressKey(*e, VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "a" + c.Text + "x");
  }
}

TEST_F(ProInplaceEditWideChars, TheLengthLimitCountsCharacters) {
  for (const TWideCharacter& c : WideCharacters) {
    SCOPED_TRACE(c.Name);
    for (const bool room : {false, true}) {
      SCOPED_TRACE(room ? "one more character allowed" : "full");
      Grid->Columns().Items(1)->SetEditLength(1 + c.Chars + (room ? 1 : 0));
      TProInplaceEdit* e = EditAfterA(c);
      ASSERT_TRUE(e && e->Visible());
      EXPECT_EQ(TypedAtEnd(*e), room);
      Headless::PressKey(*e, VK_ESCAPE);
    }
  }
}

TEST_F(ProInplaceEditWideChars, LookupCompletesBehindIt) {
  Grid->SetLookup(true);
  for (const TWideCharacter& c : WideCharacters) {
    SCOPED_TRACE(c.Name);
    Grid->LookupItems().Assign(std::vector<std::string>{"a" + c.Text + "bc"});
    Grid->SetCells(1, 1, "");
    Grid->SetFocus();
    Grid->GotoCell(1, 1);
    Headless::PressKey(*Grid, VK_F2);
    TProInplaceEdit* e = Grid->NormalEdit();
    ASSERT_TRUE(e && e->Visible());
    // Completion follows a key's release: the last key typed is a letter's.
    Headless::TypeText(*e, "a" + c.Text + "b");
    EXPECT_EQ(e->Text(), "a" + c.Text + "bc");
    EXPECT_EQ(e->SelStart(), 2 + c.Chars);
    EXPECT_EQ(e->SelLength(), 1) << "the completed part selected";
    Headless::PressKey(*e, VK_RETURN);
    EXPECT_EQ(Grid->Cells(1, 1), "a" + c.Text + "bc");
  }
}

} // namespace
