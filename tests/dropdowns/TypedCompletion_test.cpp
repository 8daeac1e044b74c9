// Completion while typing, shared by the drop-downs: which change it completes, cuts or leaves.
// The edits' own tests drive it through keys; here also the case keys seldom reach: a change that
// finds the last completion still behind the caret.
#include "dropdowns/TypedCompletion.h"

#include <gtest/gtest.h>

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

} // namespace
