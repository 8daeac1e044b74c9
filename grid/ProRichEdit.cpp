/*
 * Keeps a plain-text edit control in step with one vertical offset and one format per character,
 * so that a grid cell's rich text can be loaded, edited and written back. Loading reads the RTF
 * into plain text, offsets, formats and fonts. After that, each Change compares the new text with
 * FLastText to keep the arrays one entry per character, then measures the text again. RTF writes
 * the text back with those arrays. When the control is the grid's in-place rich editor, Change
 * grows the row while typing, and KeyDown and DoExit hand Escape, Tab, the arrow keys and the
 * focus loss to the grid.
 */
#include "grid/ProRichEdit.h"

#include "grid/EditTextForm.h"
#include "grid/ProGrid.h"
#include "platform/TextCodec.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RichEditText.h"

#include <algorithm>

// The owner counts as the grid only when it is one; otherwise FGrid is null and every grid step
// below is skipped.
TProRichEdit::TProRichEdit(TComponent* AOwner) : TEdit(AOwner), FGrid(dynamic_cast<TProStringGrid*>(AOwner)) {
  SetMultiLine(true);
  SetWantReturns(true);
}

void TProRichEdit::LoadRTF(const std::string& Rtf) {
  Load(RichTextRead(Rtf));
}

void TProRichEdit::Load(TRichPlainText Plain) {
  // With FLoading set, a Change raised by SetText returns before FollowText, so the new text is
  // not compared with the old document's arrays.
  FLoading = true;
  SetText(Plain.Text);
  FLoading = false;
  // The base for later comparisons is the text the control holds, counted in code points, which is
  // the unit the arrays are indexed by.
  FLastText = Utf8ToUtf32(Text());
  FOffsets = std::move(Plain.Offsets);
  // Both arrays get exactly one entry per code point: a document with fewer offsets gets 0 for the
  // rest, and extra entries are dropped.
  FOffsets.resize(FLastText.size(), 0);
  FFormats = std::move(Plain.Formats);
  FFormats.resize(FLastText.size());
  FFonts = std::move(Plain.Fonts);
  // A pending typing offset from the previous content does not carry over into the newly loaded
  // one.
  FTypingSet = false;
  Measure();
}

std::string TProRichEdit::RTF() const {
  TRichPlainText document;
  document.Text = Text();
  document.Offsets = FOffsets;
  document.Formats = FFormats;
  document.Fonts = FFonts;
  return RichTextWrite(document);
}

void TProRichEdit::Clear() {
  LoadRTF("");
}

void TProRichEdit::ShowStored(const std::string& Stored) {
  if (!IsEncodedWideText(Stored)) {
    LoadRTF(Stored);
    return;
  }
  // Wide text is never RTF, whatever its characters.
  TRichPlainText plain;
  plain.Text = ShownEditText(Stored);
  Load(std::move(plain));
}

std::string TProRichEdit::StoredText() const {
  // The content is flat only when no character is raised or lowered and every format is the
  // default one.
  const bool flat = std::all_of(FOffsets.begin(), FOffsets.end(), [](int o) { return o == 0; }) &&
                    std::all_of(FFormats.begin(), FFormats.end(),
                                [](const TRichCharFormat& f) { return f == TRichCharFormat{}; });
  if (flat && FGrid && IsEncodedWideText(FGrid->CurrentCell())) return StoredCurrentCellText(*FGrid, Text());
  return RTF();
}

unsigned TProRichEdit::DialogCode() const {
  // Adding DLGC_WANTTAB makes the dialog manager pass Tab to the control, so that KeyDown sees it.
  return TEdit::DialogCode() | DLGC_WANTTAB;
}

void TProRichEdit::SetSelOffset(int Offset) {
  const int from = SelStart();
  const int to = SelStart() + SelLength();
  // Only selected characters that lie inside the array change; with SelStart 2 and SelLength 3,
  // offsets 2 to 4 are set.
  if (to > from) {
    for (int i = from; i < to && i < static_cast<int>(FOffsets.size()); ++i)
      FOffsets[static_cast<std::size_t>(i)] = Offset;
  }
  // What is typed next takes it too.
  FTypingOffset = Offset;
  FTypingSet = true;
  if (OnSelectionChange && CanFire()) OnSelectionChange(this);
}

bool TProRichEdit::SelOffsetIs(int Offset) const {
  const int from = SelStart();
  const int to = SelStart() + SelLength();
  if (to > from) {
    for (int i = from; i < to && i < static_cast<int>(FOffsets.size()); ++i)
      if (FOffsets[static_cast<std::size_t>(i)] != Offset) return false;
    return true;
  }
  // Without a selection, a pending typing offset answers; otherwise the character before the caret
  // does, and 0 is used at the start.
  if (FTypingSet) return FTypingOffset == Offset;
  const int before = from - 1;
  const int at = before >= 0 && before < static_cast<int>(FOffsets.size())
                     ? FOffsets[static_cast<std::size_t>(before)]
                     : 0;
  return at == Offset;
}

void TProRichEdit::FollowText() {
  const std::u32string now = Utf8ToUtf32(Text());
  const std::u32string& was = FLastText;
  // The change is found as the common prefix and suffix. With was "abc" and now "aXbc", prefix is
  // 1 and suffix is 2, so one new character gets the typing offset.
  std::size_t prefix = 0;
  while (prefix < now.size() && prefix < was.size() && now[prefix] == was[prefix])
    ++prefix;
  std::size_t suffix = 0;
  // The suffix is bounded by what the prefix leaves, so the two never overlap: with was "aa" and
  // now "aaa", prefix is 2 and suffix is 0, which gives one character inserted at the end.
  while (suffix < now.size() - prefix && suffix < was.size() - prefix &&
         now[now.size() - 1 - suffix] == was[was.size() - 1 - suffix])
    ++suffix;
  int typing = FTypingOffset;
  // Without a pending offset, inserted text takes the offset of the character before it, or 0 at
  // the start.
  if (!FTypingSet) typing = prefix > 0 && prefix - 1 < FOffsets.size() ? FOffsets[prefix - 1] : 0;
  // This makes sure the prefix and suffix ranges, both within was.size(), fall inside the array.
  FOffsets.resize(was.size(), 0);
  std::vector<int> next(FOffsets.begin(), FOffsets.begin() + static_cast<std::ptrdiff_t>(prefix));
  next.insert(next.end(), now.size() - prefix - suffix, typing);
  next.insert(next.end(), FOffsets.end() - static_cast<std::ptrdiff_t>(suffix), FOffsets.end());
  FOffsets = std::move(next);
  // Typed characters take the format of the character before them (of the one after at the start).
  FFormats.resize(was.size());
  TRichCharFormat typed;
  if (prefix > 0)
    typed = FFormats[prefix - 1];
  else if (suffix > 0)
    typed = FFormats[was.size() - suffix];
  std::vector<TRichCharFormat> formats(FFormats.begin(),
                                       FFormats.begin() + static_cast<std::ptrdiff_t>(prefix));
  formats.insert(formats.end(), now.size() - prefix - suffix, typed);
  formats.insert(formats.end(), FFormats.end() - static_cast<std::ptrdiff_t>(suffix), FFormats.end());
  FFormats = std::move(formats);
  FLastText = now;
}

void TProRichEdit::Measure() {
  TBitmap measure;
  measure.Canvas().Font().Assign(Font());
  const std::string text = Text();
  int width = 0, lines = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Lines are split at LF, and a CR before the LF is dropped so that it is not measured.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    width = std::max(width, measure.Canvas().TextWidth(line));
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  FReqWidth = width;
  // The height is the line count times the height of a sample with both ascender and descender.
  // For "a\r\nbb\r\nc" that is 3 lines.
  FReqHeight = lines * measure.Canvas().TextHeight("Wg");
}

void TProRichEdit::Change() {
  TEdit::Change();
  if (FLoading) return;
  FollowText();
  Measure();
  // The row grows only in the grid's own in-place editor, when it is unlocked and SizeWhileTyping
  // asks for height.
  if (!FGrid || FLocked || this != FGrid->InplaceRichEdit() || !FGrid->SizeWhileTyping().Height()) return;
  // The row grows with the text, but never past the grid's bottom.
  const int h = FReqHeight + 5;
  const int row = FGrid->Row();
  if (h > FGrid->RowHeights(row) && Top() + h < FGrid->ClientHeight()) {
    SetBounds(Left(), Top(), Width(), h + 4);
    FGrid->SetRowHeights(row, h + 5);
    if (FGrid->OnEndRowSize) FGrid->OnEndRowSize(FGrid, row);
  }
}

void TProRichEdit::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  TEdit::KeyDown(Key, Shift);
  if (!FGrid || this != FGrid->InplaceRichEdit()) return;
  if (Key == VK_ESCAPE) {
    // As in every cell editor: the cell keeps the text it had.
    Key = 0;
    FGrid->SetEditRestored(true);
    FGrid->DoneInplaceEdit(0, Shift);
    return;
  }
  // With goTabs, the grid takes back the focus and the Tab key to move to another cell, and then
  // the editor opens again there.
  if (Key == VK_TAB && (FGrid->Options() & goTabs)) {
    std::uint16_t k = Key;
    Key = 0;
    if (FGrid->CanFocus()) FGrid->SetFocus();
    FGrid->Perform(WM_KEYDOWN, k, static_cast<LPARAM>(Shift));
    FGrid->ShowInplaceEdit();
    return;
  }
  // Up and Down leave the editor only in a grid of one-line cells; here, unlike Tab, the editor is
  // not reopened.
  if ((Key == VK_UP || Key == VK_DOWN) && !FGrid->WordWrap() && !FGrid->MultilineCells()) {
    std::uint16_t k = Key;
    Key = 0;
    if (FGrid->CanFocus()) FGrid->SetFocus();
    FGrid->Perform(WM_KEYDOWN, k, static_cast<LPARAM>(Shift));
  }
}

void TProRichEdit::DoExit() {
  if (FGrid && this == FGrid->InplaceRichEdit() && !FGrid->InvokedFocusChange()) FGrid->HideInplaceEdit();
  TEdit::DoExit();
}
