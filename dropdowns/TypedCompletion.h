// Completion while typing in a drop-down's edit, shared by the drop-downs that complete from a
// list of texts: the text before the caret is completed with the rest of the first text that
// starts with it (in capitals unless MatchCase), and the completed part is selected. Only a
// completion of its own that the edit still holds selected is ever replaced: text the user typed
// after the caret stays, and nothing is completed in front of it.
#pragma once

#include <functional>
#include <string>

struct TCompletionStep {
  enum TKind {
    ckNone,     // leave the text as it is
    ckComplete, // the text becomes Typed + Rest, with Rest selected
    ckCut,      // no text starts so: the text becomes Typed (our completion after it goes)
  };
  TKind Kind = ckNone;
  std::u32string Typed; // the text before the caret
  std::u32string Rest;  // ckComplete: the part added after Typed
  int Index = -1;       // ckComplete: the text completed with
};

// The first of Count candidate texts that Text names whole (in capitals unless MatchCase); -1 for
// none, and for an empty text.
int NamedItem(const std::string& Text, int Count, const std::function<std::string(int Index)>& Candidate,
              bool MatchCase);

class TTypedCompletion {
public:
  using TCandidate = std::function<std::string(int Index)>;

  // The step for a change of the edit's Text (prefix and suffix left out), with the caret and the
  // selection's length in characters of Text, among Count candidate texts. Remembers the part a
  // completion adds; any other step forgets it.
  TCompletionStep Step(const std::u32string& Text, int Caret, int SelLength, int Count,
                       const TCandidate& Candidate, bool MatchCase);
  // Whether Tail, all that stands after the caret, is the completion last added, still selected.
  bool Holds(const std::u32string& Tail, int SelLength) const;
  // Notes a completion added by other means (a look-up): Rest stands after the caret, selected.
  void Added(std::u32string Rest) { FRest = std::move(Rest); }

private:
  std::u32string FRest;
};
