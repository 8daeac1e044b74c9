// Completion while typing, shared by the drop-downs: which change it completes, cuts or leaves.
// The edits' own tests drive it through keys; here also the case keys seldom reach: a change that
// finds the last completion still behind the caret; and typed through each drop-down that
// completes, a caption equal to the typed text.
#include "dropdowns/TypedCompletion.h"

#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Headless.h"

#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(TypedCompletionTest, OnlyItsOwnSelectedCompletionIsReplaced) {
  const std::vector<std::string> items = {"alphabet", "alpine"};
  const auto candidate = [&](int i) { return items[static_cast<std::size_t>(i)]; };
  const struct {
    const char* Name;
    std::u32string Text;
    int Caret, SelLength;
    TCompletionStep::TKind Kind;
    std::u32string Rest;
  } cases[] = {
      {"its completion, still selected", U"alphabet", 2, 6, TCompletionStep::ckComplete, U"phabet"},
      {"its completion, no longer selected", U"alphabet", 2, 0, TCompletionStep::ckNone, U""},
      {"its completion, partly selected", U"alphabet", 2, 5, TCompletionStep::ckNone, U""},
      {"text typed behind the caret", U"alxyz", 2, 0, TCompletionStep::ckNone, U""},
      {"its completion, nothing starts so any more", U"xphabet", 1, 6, TCompletionStep::ckCut, U""},
      {"the caret at the start", U"alphabet", 0, 8, TCompletionStep::ckNone, U""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TTypedCompletion completion;
    // "al" typed: "phabet" added, selected.
    const TCompletionStep first = completion.Step(U"al", 2, 0, 2, candidate, false);
    ASSERT_EQ(first.Kind, TCompletionStep::ckComplete);
    EXPECT_EQ(first.Rest, U"phabet");
    const TCompletionStep step = completion.Step(c.Text, c.Caret, c.SelLength, 2, candidate, false);
    EXPECT_EQ(step.Kind, c.Kind);
    EXPECT_EQ(step.Rest, c.Rest);
  }
}

// A caption equal to the typed text completes it as well as a longer one does: typing "red" among
// "Red" and "Redwood" chooses "Red", the first, with nothing left to select. Each drop-down that
// completes from its captions as a row; the multi-column one shows the entry's own letter case once
// the key is up, the detail one keeps the typed letters.
class TypedCompletionDropDowns : public TUiTest {};

TEST_F(TypedCompletionDropDowns, ACaptionEqualToTheTypedTextIsACompletion) {
  const struct {
    const char* Name;
    std::function<TProCustomDropDown*(TForm&)> Make;
    std::function<int(TProCustomDropDown&)> Index;
    const char* Text;
  } cases[] = {
      {"detail",
       [](TForm& f) {
         auto* d = new TProDetailDropDown(&f);
         for (const char* c : {"Red", "Redwood"})
           d->Items().Add()->SetCaption(c);
         return d;
       },
       [](TProCustomDropDown& d) { return static_cast<TProDetailDropDown&>(d).ItemIndex(); }, "red"},
      {"multi-column",
       [](TForm& f) {
         auto* d = new ProMultiColumnDropDown::TProMultiColumnDropDown(&f);
         d->Columns().Add()->SetHeader("Name");
         for (const char* c : {"Red", "Redwood"})
           d->Items().Add()->Text() = {c};
         d->EndUpdate();
         return d;
       },
       [](TProCustomDropDown& d) {
         return static_cast<ProMultiColumnDropDown::TProMultiColumnDropDown&>(d).ItemIndex();
       },
       "Red"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TOwned<TForm> form(new TForm(nullptr));
    form->SetBounds(100, 100, 300, 200);
    TProCustomDropDown* edit = c.Make(*form);
    edit->SetParent(form.get());
    edit->SetBounds(10, 10, 160, 21);
    form->Show();
    Headless::TypeText(*edit, "red");
    EXPECT_EQ(edit->Text(), c.Text);
    EXPECT_EQ(c.Index(*edit), 0);
    EXPECT_EQ(edit->SelLength(), 0) << "nothing completed behind the typed text";
  }
}

} // namespace
