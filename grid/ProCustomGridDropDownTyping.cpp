// Typing in the grid drop-down: the look-up (type-ahead or narrowing) with each character, and
// completion while typing in the edit.
#include "grid/ProCustomGridDropDown.h"

#include "dropdowns/DropDownPaint.h"
#include "dropdowns/TypedCompletion.h"
#include "platform/TextCodec.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace ProCustomGridDropDown {

namespace {

std::u32string Fold(const std::u32string& s, bool CaseSensitive) {
  if (CaseSensitive) return s;
  std::string r;
  CaseFold(Utf32ToUtf8(s), false, r);
  return Utf8ToUtf32(r);
}

bool StartsWith(const std::u32string& text, const std::u32string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::u32string Trimmed(const std::string& s) {
  std::u32string t = Utf8ToUtf32(s);
  const auto first = t.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  return t.substr(first, t.find_last_not_of(U' ') - first + 1);
}

} // namespace

int TCustomProGridDropDown::FindPrefix(const std::u32string& Key) const {
  if (!FUseItems) return FindPrefixRow(Key);
  const std::u32string key = Fold(Key, CaseSensitive);
  for (int i = 0; i < FItems->Count(); ++i)
    if (StartsWith(Fold(Utf8ToUtf32(LookupText(i)), CaseSensitive), key)) return i;
  return -1;
}

int TCustomProGridDropDown::FindPrefixRow(const std::u32string& Key) const {
  if (!FProColGrid) return -1;
  const std::u32string key = Fold(Key, CaseSensitive);
  for (int r = FProColGrid->FixedRows(); r < FProColGrid->RowCount(); ++r)
    if (StartsWith(Fold(Utf8ToUtf32(FProColGrid->Cells(FLookupColumn, r)), CaseSensitive), key)) return r;
  return -1;
}

void TCustomProGridDropDown::ShowFound(int Found, int Typed, bool SelectRest) {
  std::string full;
  if (FUseItems) {
    FItemIndex = Found;
    full = LookupText(Found);
  } else {
    FItemIndex = ItemOfRow(Found);
    full = FProColGrid->Cells(FLookupColumn, Found);
  }
  SetOwnText(full);
  if (!SelectRest) {
    FCompletion.Added({});
    return;
  }
  SelectAfter(full, Typed);
}

void TCustomProGridDropDown::SelectAfter(const std::string& Full, int Typed) {
  const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
  const std::u32string full = Utf8ToUtf32(Full);
  const int length = static_cast<int>(full.size());
  const int typed = std::min(Typed, length);
  SetSelStart(prefix + typed);
  SetSelLength(length - typed);
  // What the look-up added is a completion of our own: the next change may replace it.
  FCompletion.Added(full.substr(static_cast<std::size_t>(typed)));
}

int TCustomProGridDropDown::LookUp(WideChar Key, bool InGrid) {
  if (FLookupMethod == lmNone) return -1;
  if (Key == VK_BACK) {
    if (SelLength() > 0) {
      std::string t = RawText();
      const std::u32string all = Utf8ToUtf32(t);
      std::u32string kept = all.substr(0, static_cast<std::size_t>(std::min<int>(SelStart(), all.size())));
      const std::size_t after = static_cast<std::size_t>(SelStart() + SelLength());
      if (after < all.size()) kept += all.substr(after);
      t = Utf32ToUtf8(kept);
      SetRawContent(t, static_cast<int>(kept.size()));
    } else {
      std::u32string e = Utf8ToUtf32(FLookupEntry);
      if (!e.empty()) e.pop_back();
      FLookupEntry = Utf32ToUtf8(e);
      SetRawContent(Prefix() + FLookupEntry + Suffix(),
                    static_cast<int>(Utf8ToUtf32(Prefix()).size() + e.size()));
    }
    return -1;
  }
  const std::u32string k(1, static_cast<char32_t>(Key));
  if (Key != VK_TAB) FLookupEntry += Utf32ToUtf8(k);
  const std::u32string E = Trimmed(FLookupEntry);
  const int typed = static_cast<int>(E.size());

  if (FLookupMethod == lmNarrowDown) {
    if (!FProColGrid) return -1;
    // Every row when the collected characters are blank.
    Narrow(Utf32ToUtf8(E));
    return FStyle == dsDropDown ? ShowNarrowed(E, InGrid) : FProColGrid->FixedRows();
  }

  int found = FindPrefix(E);
  if (found >= 0) {
    ShowFound(found, typed, FStyle == dsDropDown);
    return found;
  }
  if (FStyle == dsDropDown) return -1;
  // A list restarts the look-up with the character alone.
  found = FindPrefix(k);
  if (found < 0) {
    FLookupEntry.clear();
    return -1;
  }
  ShowFound(found, 1, false);
  FLookupEntry = Utf32ToUtf8(k);
  return found;
}

// The first row left that starts with the typed characters (in the order the open grid shows;
// closed, the first item, as completion in the edit takes it) completes them, and the text names
// it. Characters found only inside rows stay as typed, naming no item: a row that holds them
// further on would replace what was typed, and so would a completion dropping the blanks typed
// around them.
int TCustomProGridDropDown::ShowNarrowed(const std::u32string& E, bool InGrid) {
  const int first = FProColGrid->FixedRows();
  int row = -1, found = -1;
  if (!E.empty() && Utf8ToUtf32(FLookupEntry) == E) {
    if (Open()) {
      row = FindPrefixRow(E);
      if (row >= 0) found = FUseItems ? ItemOfRow(row) : row;
    } else {
      found = FindPrefix(E);
    }
  }
  if (found >= 0) {
    ShowFound(found, static_cast<int>(E.size()), true);
    return row >= 0 ? row : first;
  }
  FItemIndex = -1;
  // Typed into the open grid, the characters reach the edit only here.
  if (InGrid) {
    SetOwnText(FLookupEntry);
    SelectAfter(FLookupEntry, static_cast<int>(Utf8ToUtf32(FLookupEntry).size()));
  }
  return first;
}

void TCustomProGridDropDown::WMChar(TMessage& Message) {
  const auto key = static_cast<WideChar>(Message.WParam);
  TProCustomDropDown::WMChar(Message);
  // Enter, Esc and other control characters look nothing up.
  if (key < 32 && key != VK_BACK) return;
  if (FStyle == dsDropDown)
    LookUpTyped(key);
  else
    LookUp(key);
  if (AutoShowDropDown && !Open()) ShowDropDown();
}

// The edit has taken the key already, and what the user typed stays. Backspace only drops the last
// collected character, unless the text before the caret still is what was collected (Backspace
// took a completion). Another character is looked up only while the text before the caret is the
// collected characters and nothing but a completion of ours, still selected, follows it.
void TCustomProGridDropDown::LookUpTyped(WideChar Key) {
  if (FLookupMethod == lmNone) return;
  const std::u32string all = Utf8ToUtf32(Text());
  const auto caret = static_cast<std::size_t>(CaretInValue());
  const std::u32string typed = Fold(Trimmed(Utf32ToUtf8(all.substr(0, caret))), false);
  if (Key == VK_BACK) {
    std::u32string e = Utf8ToUtf32(FLookupEntry);
    // A blank typed last is never part of a completion: Backspace took it.
    if (!e.empty() && (e.back() == U' ' || typed != Fold(Trimmed(FLookupEntry), false))) e.pop_back();
    FLookupEntry = Utf32ToUtf8(e);
    return;
  }
  const std::string collected = FLookupEntry + Utf32ToUtf8(std::u32string(1, static_cast<char32_t>(Key)));
  const std::u32string tail = all.substr(caret);
  if (typed == Fold(Trimmed(collected), false) && (tail.empty() || FCompletion.Holds(tail, SelLength())))
    LookUp(Key);
  else
    FLookupEntry = collected;
}

std::string TCustomProGridDropDown::TypedText() const {
  const std::u32string all = Utf8ToUtf32(Text());
  const auto caret = static_cast<std::size_t>(CaretInValue());
  if (FCompletion.Holds(all.substr(caret), SelLength())) return Utf32ToUtf8(all.substr(0, caret));
  return FItemIndex >= 0 ? std::string() : Text();
}

// ---- completion while typing in the edit

void TCustomProGridDropDown::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TProColGrid* g = FProColGrid;
  // While the grid edits a cell, Enter ends the edit and takes the row.
  if (Key == VK_RETURN && !(Shift & ssShift) && g && g->EditMode()) {
    g->HideInplaceEdit();
    SetOwnText(g->Cells(FLookupColumn, g->Row()));
    FItemIndex = ItemOfRow(g->Row());
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE || (Key >= VK_PRIOR && Key <= VK_DOWN)) FLookupEntry.clear();
  if (FLookupColumn >= 0 && FItems->Count() > 0) {
    FWorkMode = !(Key == VK_BACK || Key == VK_ESCAPE || Key == VK_DELETE);
    if (Key == VK_RETURN) {
      std::string t;
      CaseFold(Text(), false, t);
      for (std::size_t k = 0; k < FLookupItems.size(); ++k) {
        std::string entry;
        CaseFold(FLookupItems[k], false, entry);
        if (entry == t) {
          SetItemIndex(static_cast<int>(k));
          break;
        }
      }
    }
  }
  TProCustomDropDown::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE && FLookupColumn >= 0 && FItems->Count() > 0) {
    const auto it = std::find(FLookupItems.begin(), FLookupItems.end(), Text());
    FItemIndex = it == FLookupItems.end() ? -1 : static_cast<int>(it - FLookupItems.begin());
  }
}

void TCustomProGridDropDown::KeyPress(WideChar& Key) {
  if (Key == VK_RETURN && ReturnIsTab()) {
    Key = 0;
    return;
  }
  TProCustomDropDown::KeyPress(Key);
}

void TCustomProGridDropDown::KeyUp(std::uint16_t& Key, TShiftState Shift) {
  TProCustomDropDown::KeyUp(Key, Shift);
  if (!FItemChange) return;
  SetItemIndex(FItemIdx);
  const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
  SetSelStart(prefix + FItemSel);
  SetSelLength(static_cast<int>(Utf8ToUtf32(Text()).size()) - FItemSel);
  FItemChange = false;
}

void TCustomProGridDropDown::Change() {
  FItemChange = false;
  TProCustomDropDown::Change();
  if (FCompleting) return;
  // The index names the item the text names, or none; a completion below names its own.
  FItemIndex = Text().empty() ? -1 : GetItemIndex(Text());
  if (!FWorkMode) return;
  SetIsModified(Text() != FOldValue);
  const int prefix = static_cast<int>(Utf8ToUtf32(Prefix()).size());
  const TCompletionStep step = FCompletion.Step(
      Utf8ToUtf32(Text()), SelStart() - prefix, SelLength(), static_cast<int>(FLookupItems.size()),
      [this](int k) { return FLookupItems[static_cast<std::size_t>(k)]; }, MatchCase);
  if (step.Kind == TCompletionStep::ckNone) return;
  FCompleting = true;
  SetRawContent(Prefix() + Utf32ToUtf8(step.Typed + step.Rest) + Suffix(),
                prefix + static_cast<int>(step.Typed.size()));
  FCompleting = false;
  if (step.Kind == TCompletionStep::ckCut) return;
  FItemIndex = FItemIdx = step.Index;
  FItemSel = static_cast<int>(step.Typed.size());
  FItemChange = true;
  SetSelLength(static_cast<int>(step.Rest.size()));
}

} // namespace ProCustomGridDropDown
