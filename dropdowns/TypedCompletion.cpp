/*
 * Matches typed text against candidate texts after folding case on both sides. Step also stores
 * the part it adds in FRest, so that the next Step can tell, through Holds, its own selected
 * completion from text the user typed.
 */
#include "dropdowns/TypedCompletion.h"

#include "dropdowns/DropDownPaint.h"
#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// The longest part of a text a completion adds.
constexpr std::size_t MaxRest = 255;

// CaseFold takes a UTF-8 string, so the text goes through UTF-8 and back again; the comparison
// then counts characters, not bytes.
std::u32string Folded(const std::u32string& Text, bool MatchCase) {
  std::string r;
  CaseFold(Utf32ToUtf8(Text), MatchCase, r);
  return Utf8ToUtf32(r);
}

} // namespace

int NamedItem(const std::string& Text, int Count, const std::function<std::string(int Index)>& Candidate,
              bool MatchCase) {
  if (Text.empty()) return -1;
  const std::u32string key = Folded(Utf8ToUtf32(Text), MatchCase);
  for (int i = 0; i < Count; ++i)
    if (Folded(Utf8ToUtf32(Candidate(i)), MatchCase) == key) return i;
  return -1;
}

bool TTypedCompletion::Holds(const std::u32string& Tail, int SelLength) const {
  return !FRest.empty() && Tail == FRest && SelLength == static_cast<int>(Tail.size());
}

TCompletionStep TTypedCompletion::Step(const std::u32string& Text, int Caret, int SelLength, int Count,
                                       const TCandidate& Candidate, bool MatchCase) {
  TCompletionStep step;
  const auto caret = static_cast<std::size_t>(std::clamp(Caret, 0, static_cast<int>(Text.size())));
  step.Typed = Text.substr(0, caret);
  // Holds reads FRest, so it must run before FRest is cleared on the next line.
  const bool own = Holds(Text.substr(caret), SelLength);
  FRest.clear();
  // Example: Text "abXc" with the caret at 2 leaves the tail "Xc". That is not our completion, so
  // the step is ckNone and "Xc" stays.
  if (step.Typed.empty() || (caret < Text.size() && !own)) return step;
  const std::u32string key = Folded(step.Typed, MatchCase);
  for (int i = 0; i < Count; ++i) {
    const std::u32string full = Utf8ToUtf32(Candidate(i));
    const std::u32string folded = Folded(full, MatchCase);
    if (folded.size() < key.size() || folded.compare(0, key.size(), key) != 0) continue;
    step.Kind = TCompletionStep::ckComplete;
    // Rest is taken from the unfolded candidate, so it keeps the candidate's own capitals. Typed
    // "ne" against the candidate "New York" gives "w York". The min keeps substr in range if
    // folding changed a length.
    step.Rest = full.substr(std::min(step.Typed.size(), full.size()), MaxRest);
    step.Index = i;
    FRest = step.Rest;
    return step;
  }
  step.Kind = TCompletionStep::ckCut;
  return step;
}
