// The paste side of the clipboard: the grid's own format first, then one cell of rich text, then
// the clipboard's text; a selection paste fills the rest of the selection with a repeated value,
// a series or a repeated block.
#include "controls/ProUtilCellText.h"
#include "controls/ProUtilDates.h"
#include "grid/GridClipboardText.h"
#include "grid/ProGrid.h"
#include "grid/ProGridUnit.h"
#include "grid/UndoRedo.h"
#include "platform/DateText.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/Persistent.h"
#include "platform/TextCodec.h"
#include "platform/ui/Clipboard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Reads the block as 16-bit units with the low byte first and builds code points until the first
// zero unit. A high surrogate directly followed by a low one becomes one code point: 0xD83D then
// 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. Any other unit is kept as its own code
// point.
std::string FromUtf16UpToZero(std::string_view block) {
  std::u32string chars;
  const std::size_t n = block.size() / 2; // a lone last byte is no character
  auto unit = [&](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(block[2 * i]) |
                                 static_cast<unsigned char>(block[2 * i + 1]) << 8);
  };
  for (std::size_t i = 0; i < n; ++i) {
    char32_t u = unit(i);
    if (u == 0) break;
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00);
      ++i;
    }
    chars += u;
  }
  return Utf32ToUtf8(chars);
}

// The whole text must parse: empty text, "12a", a leading blank and a value outside the long long
// range all give no value.
std::optional<long long> AsInteger(const std::string& text) {
  long long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The text is taken by value because the locale's decimal separator is swapped for '.' before
// parsing. With ',' as the separator, "1,5" reads as 1.5. As with integers, trailing characters or
// empty text give no value.
std::optional<double> AsNumber(std::string text) {
  const char sep = FormatSettings().DecimalSeparator;
  std::replace(text.begin(), text.end(), sep, '.');
  double v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// Counts as a date or time when the date check accepts it or when it holds the locale's time
// separator anywhere.
bool IsDateOrTime(const std::string& text) {
  return IsDateText(text) || text.find(FormatSettings().TimeSeparator) != std::string::npos;
}

// A date, a time or both ("date time").
double AsDateTime(const std::string& text) {
  // Without a date separator the whole text is a time. With one, the text before the first blank
  // is the date and the text after it is the time, and the two values are added.
  const bool hasDate = text.find(FormatSettings().DateSeparator) != std::string::npos;
  if (!hasDate) return StrToTime(text);
  const std::size_t blank = text.find(' ');
  if (blank == std::string::npos) return StrToDate(text);
  return StrToDate(text.substr(0, blank)) + StrToTime(text.substr(blank + 1));
}

} // namespace

// ACol is a display column and is mapped to the real column first; a negative mapping writes
// nothing. The undo record holds the old and the new text and is made before the write. On a check
// box cell only text equal to CheckTrue() checks it, and any other text unchecks it.
void TProStringGrid::PasteCell(int ACol, int ARow, const std::string& Value) {
  const int rc = RealColIndex(ACol);
  if (rc < 0) return;
  if (TProGridUndoRedo* undo = UndoRedo()) undo->RegisterChange(rc, ARow, GridCells(rc, ARow), Value);
  if (HasCheckBox(rc, ARow))
    ChangeCheckBoxState(rc, ARow, Value == CheckTrue());
  else
    SetCells(rc, ARow, Value);
  // When the display and real columns differ, the display cell is repainted explicitly.
  if (rc != ACol) RepaintCell(ACol, ARow);
}

// Marks each row of the target rectangle as modified, stopping at the last existing row. It does
// nothing unless modified-row display is on. The source point and operation are not used.
void TProStringGrid::CellsPasted(TPoint, const TGridRect& ToRect, TClipOperation) {
  if (!FShowModified.Enabled()) return;
  for (int r = ToRect.Top; r <= ToRect.Bottom && r < RowCount(); ++r)
    SetRowModified(r, true);
}

// A cell takes a paste when its column maps to a real column, it lies inside the grid, and either
// clipboard pastes are always allowed or the real cell is editable.
bool TProStringGrid::PasteAllowedAt(int ACol, int ARow) {
  const int rc = RealColIndex(ACol);
  return rc >= 0 && ACol < ColCount() && ARow < RowCount() &&
         (FNavigation.AllowClipboardAlways() || IsEditable(rc, ARow));
}

// Text starting with "|\\" is wide cell text. Its handler sees the decoded text, may change it,
// and is re-encoded before writing. Either before-paste handler can veto through allow, which is
// the only way this returns false. With Events false no handler runs.
bool TProStringGrid::PasteField(int ACol, int ARow, std::string Field, bool Events) {
  bool allow = true;
  const bool wide = Field.compare(0, 2, "|\\") == 0;
  if (wide) {
    std::string decoded = DecodeWideCellText(Field);
    if (Events && OnClipboardBeforePasteWideCell)
      OnClipboardBeforePasteWideCell(this, ACol, ARow, decoded, allow);
    Field = EncodeWideCellText(decoded);
  } else if (Events && OnClipboardBeforePasteCell) {
    OnClipboardBeforePasteCell(this, ACol, ARow, Field, allow);
  }
  if (!allow) return false;
  PasteCell(ACol, ARow, Field);
  if (Events && wide && OnClipboardAfterPasteWideCell)
    OnClipboardAfterPasteWideCell(this, ACol, ARow, DecodeWideCellText(Field));
  else if (Events && !wide && OnClipboardAfterPasteCell)
    OnClipboardAfterPasteCell(this, ACol, ARow, Field);
  return true;
}

// Returns the count of fields visited, including refused cells, empty lines skipped in insert mode
// and a trailing line break. Lines counts the lines handled, and Fields ends as the field count of
// the last line written. It writes nothing and returns 0 unless editing, always-allowed clipboard
// or range-select-and-edit is on.
int TProStringGrid::PasteText(int ACol, int ARow, const std::string& Text, int& Lines, int& Fields) {
  Lines = Fields = 0;
  if (ACol < 0 || ARow < 0) return 0;
  if (!(Options() & goEditing) && !FNavigation.AllowClipboardAlways() && !FMouseActions->RangeSelectAndEdit())
    return 0;
  bool endsWithBreak = false;
  const auto lines = SplitPastedText(Text, endsWithBreak);
  const bool insert = FNavigation.ClipboardPasteAction() == paInsert;
  int widest = 0, nonEmpty = 0;
  for (const auto& line : lines) {
    widest = std::max(widest, static_cast<int>(line.size()));
    // A line holding one empty field is an empty line.
    if (!(line.size() == 1 && line[0].empty())) ++nonEmpty;
  }
  // Growth is worked out and checked before anything is written.
  const bool footerRow = FFloatingFooter.Visible() && FFloatingFooter.FooterStyle() == fsFixedLastRow;
  // Counts are held in long long so that ACol plus a very wide line cannot overflow int.
  long long needCols = ColCount(), needRows = RowCount();
  if (FNavigation.AllowClipboardColGrow())
    needCols = std::max<long long>(needCols, static_cast<long long>(ACol) + widest);
  // Insert mode needs one new row per non-empty line. Otherwise rows grow only when clipboard row
  // growth is allowed, plus one row kept for a fixed-last-row footer.
  if (insert)
    needRows += nonEmpty;
  else if (FNavigation.AllowClipboardRowGrow())
    needRows = std::max<long long>(needRows, static_cast<long long>(ARow) +
                                                 static_cast<long long>(lines.size()) + (footerRow ? 1 : 0));
  // The limit is the larger of the current count and the load limit, so a grid already above the
  // limit is refused only when it must grow further. For example, 10 columns with a limit of 5 and
  // a need of 10 still pass.
  if (needCols > std::max(ColCount(), FFileOptions.MaxLoadColCount) ||
      needRows > std::max(RowCount(), FFileOptions.MaxLoadRowCount))
    throw EProGridError("The pasted text holds more columns or rows than the grid takes");
  if (needCols > ColCount()) SetColCount(static_cast<int>(needCols));
  // In insert mode rows are added line by line by InsertRows instead.
  if (!insert && needRows > RowCount()) SetRowCount(static_cast<int>(needRows));

  TProGridUndoRedo* undo = UndoRedo();
  // All cells of one paste form a single undo sequence.
  if (undo) undo->StartSequence();
  int n = 0, lastCol = ACol, lastRow = ARow;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const int r = ARow + static_cast<int>(li);
    ++Lines;
    ImportNotification(FPasteAll ? isImportNewRow : isImportSelRow, r);
    const auto& line = lines[li];
    const bool emptyLine = line.size() == 1 && line[0].empty();
    // An empty line inserts no row, so its empty field would land in an existing row.
    if (insert && emptyLine) {
      ++n;
      continue;
    }
    if (insert) InsertRows(r, 1);
    for (std::size_t fi = 0; fi < line.size(); ++fi) {
      const int c = ACol + static_cast<int>(fi);
      ++n;
      // A refused cell still counts in n.
      if (!PasteAllowedAt(c, r)) continue;
      if (PasteField(c, r, line[fi], true)) {
        lastCol = std::max(lastCol, c);
        lastRow = std::max(lastRow, r);
      }
    }
    Fields = static_cast<int>(line.size());
  }
  if (endsWithBreak) ++n; // the empty remainder after the last line break counts
  if (undo) undo->StopSequence();
  // Spans from the start cell to the furthest cell actually written; with nothing written it is
  // just the start cell.
  const TGridRect written{ACol, ARow, lastCol, lastRow};
  FPastedSize = {widest, static_cast<int>(lines.size())};
  CellsPasted(FClipTopLeft, written, FClipLastOp);
  // The changed area is reported in real column indexes.
  CellsChanged(TRect{RealColIndex(ACol), ARow, RealColIndex(lastCol), lastRow});
  // Lines of two fields and one field with a trailing break return 2 + 1 + 1 = 4.
  return n;
}

// The grid's own format is tried first, then rich text, then plain text; the first that is present
// is the only one pasted.
int TProStringGrid::PasteAt(int ACol, int ARow, int& Lines, int& Fields) {
  Lines = Fields = 0;
  TClipboard& clip = *Clipboard();
  if (UseFmtClipboard() && clip.HasFormat(GridCellsClipboardFormat())) {
    BeginPaste();
    TMemoryStream stream;
    stream.WriteBuffer(clip.GetBuffer(GridCellsClipboardFormat()));
    stream.SetPosition(0);
    // Data from another program is read as hostile as a file: checked whole before the grid grows.
    const TGridStreamHeader h = ReadGridStreamHeader(stream);
    // Rewound after the header read so the loader sees the block from its start.
    stream.SetPosition(0);
    const bool rowGrow = FNavigation.AllowClipboardRowGrow(), colGrow = FNavigation.AllowClipboardColGrow();
    const bool insert = FNavigation.ClipboardPasteAction() == paInsert;
    // Sizes are held in long long so that the start cell plus the block size cannot overflow.
    const long long needCols = static_cast<long long>(ACol) + h.ColCount;
    const long long needRows =
        insert ? static_cast<long long>(RowCount()) + h.RowCount : static_cast<long long>(ARow) + h.RowCount;
    // Only the directions the grid may grow in are checked against the limits.
    if ((colGrow && needCols > std::max(ColCount(), FFileOptions.MaxLoadColCount)) ||
        ((rowGrow || insert) && needRows > std::max(RowCount(), FFileOptions.MaxLoadRowCount)))
      throw EProGridError("The pasted cells hold more columns or rows than the grid takes");
    // A damaged block is refused before the grid grows.
    LoadBinStream({ACol, ARow}, stream, false, true);
    // Rewound again after the checking pass so the writing pass reads the same block.
    stream.SetPosition(0);
    if (colGrow && needCols > ColCount()) SetColCount(static_cast<int>(needCols));
    // Insert mode opens exactly as many rows as the block holds, at the start row.
    if (insert && h.RowCount > 0)
      InsertRows(ARow, h.RowCount);
    else if (rowGrow && needRows > RowCount())
      SetRowCount(static_cast<int>(needRows));
    // The second pass writes the cells into the grid that has now been sized.
    LoadBinStream({ACol, ARow}, stream, false, false);
    const TGridRect to{ACol, ARow, ACol + h.ColCount - 1, ARow + h.RowCount - 1};
    // The stored source point is passed on only when the block carries this grid's stream ID;
    // other blocks report -1, -1.
    CellsPasted(h.ID == StreamID() ? FClipTopLeft : TPoint{-1, -1}, to, FClipLastOp);
    // Lines and Fields report the whole grid's size, and only when growth or insert is on;
    // otherwise both stay 0.
    if (rowGrow || colGrow || insert) {
      Lines = RowCount();
      Fields = ColCount();
    }
    FPastedSize = {h.ColCount, h.RowCount};
    EndPaste();
    return h.ColCount * h.RowCount;
  }
  if (FNavigation.AllowRTFClipboard() && clip.HasFormat(RichTextClipboardFormat())) {
    // Read up to its zero character, or to the end of a block that has none.
    const std::string text = FromUtf16UpToZero(clip.GetBuffer(RichTextClipboardFormat()));
    // A cell that refuses the paste is left unchanged, but the paste still reports one value, so a
    // selection paste treats it as a single value.
    if (PasteAllowedAt(ACol, ARow)) PasteCell(ACol, ARow, text);
    Lines = Fields = 1;
    FPastedSize = {1, 1};
    return 1;
  }
  if (clip.HasFormat(CF_UNICODETEXT) || clip.HasFormat(CF_TEXT))
    return PasteText(ACol, ARow, clip.AsText(), Lines, Fields);
  // Returns 0 when the clipboard holds none of the three formats.
  return 0;
}

// Pastes at the save start cell, with FPasteAll set so that each line is announced as a new row.
void TProStringGrid::PasteFromClipboard() {
  ImportNotification(isImportStart, -1);
  FPasteAll = true;
  int lines = 0, fields = 0;
  PasteAt(SaveStartCol(), SaveStartRow(), lines, fields);
  ImportNotification(isImportDone, -1);
  CellsLoaded();
}

void TProStringGrid::PasteSelectionFromClipboard() {
  ImportNotification(isImportStart, -1);
  FPasteAll = false;
  // The selection is first widened over merged cells, so the fill covers whole merges.
  ExtendSelectionToMerges();
  const TGridRect s = Selection();
  // With row select the paste starts at the first non-fixed column, not at the selection's left
  // edge.
  const int x = (Options() & goRowSelect) ? FixedCols() : s.Left;
  int lines = 0, fields = 0;
  const int n = PasteAt(x, s.Top, lines, fields);
  const TSize pasted = FPastedSize;
  const int pastedLines = lines, pastedFields = fields;
  const long long cells = static_cast<long long>(s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
  // With three cells selected, three pasted fields and a trailing break give n = 4 = cells + 1, so
  // the paste stands as it is and this method stops here.
  if (!FNavigation.AllowSmartClipboard() || n == cells + 1) return;

  const bool always = FNavigation.AllowClipboardAlways();
  auto editable = [&](int c, int r) {
    const int rc = RealColIndex(c);
    return rc >= 0 && (always || IsEditable(rc, r));
  };
  // The top-left cell was already pasted with events, so it is rewritten without them, while every
  // other cell fires them. Each written cell is reported as a one-cell paste.
  auto fillCell = [&](int c, int r, const std::string& value) {
    if (!editable(c, r)) return;
    if (PasteField(c, r, value, !(c == s.Left && r == s.Top)))
      CellsPasted(FClipTopLeft, {c, r, c, r}, FClipLastOp);
  };

  // A single value fills every cell of the selection. It is read back from the top-left cell after
  // the paste, and a check box's state is turned into CheckTrue() or CheckFalse().
  if (n == 1 && cells > 1) {
    BeginPaste();
    const int rc0 = RealColIndex(s.Left);
    std::string value = Cells(rc0, s.Top);
    bool state = false;
    if (HasCheckBox(rc0, s.Top) && GetCheckBoxState(rc0, s.Top, state))
      value = state ? CheckTrue() : CheckFalse();
    for (int c = s.Left; c <= s.Right; ++c)
      for (int r = s.Top; r <= s.Bottom; ++r)
        fillCell(c, r, value);
    EndPaste();
  } else if (n > 1 && (s.Left == s.Right || s.Top == s.Bottom)) {
    const bool column = s.Left == s.Right;
    const std::string first = Cells(RealColIndex(s.Left), s.Top);
    // The first two cells, as the paste left them, define the series.
    const std::string second =
        column ? Cells(RealColIndex(s.Left), s.Top + 1) : Cells(RealColIndex(s.Left + 1), s.Top);
    // The cells of the selection in fill order: column by column, top to bottom.
    std::vector<std::pair<int, int>> order;
    for (int c = s.Left; c <= s.Right; ++c)
      for (int r = s.Top; r <= s.Bottom; ++r)
        order.emplace_back(c, r);
    bool series = true;
    try {
      // Dates step by the year, month and day differences of the first two values and by their raw
      // difference, through AdvanceDate. The values are written as times only when the first value
      // has no date separator.
      if (IsDateOrTime(first) && IsDateOrTime(second)) {
        const double a = AsDateTime(first), b = AsDateTime(second);
        const TDateParts pa = DecodeDateTime(a), pb = DecodeDateTime(b);
        const bool timeOnly = first.find(FormatSettings().DateSeparator) == std::string::npos;
        double v = a;
        for (auto [c, r] : order) {
          fillCell(c, r, timeOnly ? TimeToStr(v) : DateToStr(v));
          v = AdvanceDate(pb.Year - pa.Year, pb.Month - pa.Month, pb.Day - pa.Day, b - a, v);
        }
      } else if (first.find(FormatSettings().DecimalSeparator) != std::string::npos ||
                 second.find(FormatSettings().DecimalSeparator) != std::string::npos) {
        // Numbers with a decimal separator follow a + (b - a) * i; 1.5 and 2.0 give 1.5, 2.0, 2.5,
        // 3.0, written with FFloatFormat.
        const std::optional<double> a = AsNumber(first), b = AsNumber(second);
        if (!a || !b) throw EConvertError("not a number");
        for (std::size_t i = 0; i < order.size(); ++i)
          fillCell(order[i].first, order[i].second,
                   Format(FFloatFormat, {*a + (*b - *a) * static_cast<double>(i)}));
      } else if (AsInteger(first) && AsInteger(second)) {
        // For integers, 10 and 7 give 10, 7, 4, 1. Later cells are left as they are once a value
        // leaves the long long range.
        const long long a = *AsInteger(first), b = *AsInteger(second);
        // Worked out wide: the series ends where its values leave the 64-bit range.
        const __int128 step = static_cast<__int128>(b) - a;
        for (std::size_t i = 0; i < order.size(); ++i) {
          const __int128 v = a + step * static_cast<__int128>(i);
          if (v > std::numeric_limits<long long>::max() || v < std::numeric_limits<long long>::min()) break;
          fillCell(order[i].first, order[i].second, std::to_string(static_cast<long long>(v)));
        }
      } else {
        // Anything else is text, handled by repeating the pasted block below.
        series = false;
      }
    } catch (const std::exception&) {
      // A value that does not convert ends the series where it is.
    }
    if (series) {
      CellsChanged(TRect{RealColIndex(s.Left), s.Top, RealColIndex(s.Right), s.Bottom});
      return;
    }
    // Text: the pasted block repeats; its period is the number of pasted values in that direction.
    const int period = std::max(1, column ? pasted.cy : pasted.cx);
    if (column) {
      for (int r = s.Top + period; r <= s.Bottom; ++r)
        fillCell(s.Left, r, Cells(RealColIndex(s.Left), r - period));
    } else {
      for (int c = s.Left + period; c <= s.Right; ++c)
        fillCell(c, s.Top, Cells(RealColIndex(c - period), s.Top));
    }
    // The whole selection is reported as one paste from its top-left corner.
    CellsPasted({s.Left, s.Top}, s, FClipLastOp);
  } else if (s.Left != s.Right && s.Top != s.Bottom) {
    // In a rectangle, a single pasted line is pasted again at each lower row and a single field
    // again along the top row. These calls overwrite lines and fields, which is why their first
    // values were kept above.
    if (pastedLines == 1)
      for (int r = s.Top + 1; r <= s.Bottom; ++r)
        PasteAt(x, r, lines, fields);
    if (pastedFields == 1)
      for (int c = s.Left + 1; c <= s.Right; ++c)
        PasteAt(c, s.Top, lines, fields);
    // The selection read at the start is set back after the repeated pastes.
    SetSelection(s);
  }
  ImportNotification(isImportDone, -1);
  CellsChanged(TRect{RealColIndex(s.Left), s.Top, RealColIndex(s.Right), s.Bottom});
  CellsLoaded();
}

// FEditDisable is held true for the whole paste and restored to its earlier value on both the
// normal path and the exception path.
void TProStringGrid::FillFromResizedSelection() {
  const bool was = FEditDisable;
  FEditDisable = true;
  try {
    PasteSelectionFromClipboard();
  } catch (...) {
    FEditDisable = was;
    throw;
  }
  FEditDisable = was;
}
