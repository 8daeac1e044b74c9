// Text output and measuring: TextOut, TextRect, extents and DrawText with its flags.
#include "platform/ui/Fonts.h"
#include "platform/ui/GraphicsImpl.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The three ASCII dots that mark shortened text; their length of 3 also enters the underline shift
// in PathEllipsis.
const QString Ellipsis = QStringLiteral("...");

// Measures and draws one line of a canvas's font; tabs expand to stops of eight average
// character widths when asked.
struct TTextTool {
  TCanvas& Canvas;
  // When false, every metric is estimated from EmSize with fixed ratios, and Draw paints nothing.
  bool Real; // a GUI application exists: real faces
  bool ExpandTabs = false;
  // Overwritten in the constructor from the canvas font. In the estimated case, an EmSize of 11
  // gives ascent lround(10.208) = 10, descent lround(2.596) = 3, a line height of 13 and an
  // average width of lround(6.05) = 6.
  int EmSize = 11;

  explicit TTextTool(TCanvas& canvas) : Canvas(canvas), Real(FontsAvailable()) {
    EmSize = FontPixelSize(canvas.Font());
  }

  // Asked for every line: the font's metrics are read once.
  int Ascent() {
    // -1 means not read yet. Each tool in this file is a local of one call, so the cached value
    // never outlives that call's font.
    if (FAscent < 0)
      FAscent = Real ? Canvas.impl().Metrics().ascent() : static_cast<int>(std::lround(EmSize * 0.928));
    return FAscent;
  }
  int Descent() {
    if (FDescent < 0)
      FDescent = Real ? Canvas.impl().Metrics().descent() : static_cast<int>(std::lround(EmSize * 0.236));
    return FDescent;
  }
  int LineHeight() { return Ascent() + Descent(); }
  int AveCharWidth() {
    // Kept at least 1, so TabWidth is never 0 and the tab-stop divisions in Width and Draw never
    // divide by zero.
    return Real ? std::max(1, Canvas.impl().Metrics().averageCharWidth())
                : std::max(1, static_cast<int>(std::lround(EmSize * 0.55)));
  }
  int TabWidth() { return 8 * AveCharWidth(); }

  int Plain(const QString& s) {
    if (s.isEmpty()) return 0;
    // Without real faces, each UTF-16 unit counts one average width, so a surrogate pair counts
    // two.
    if (!Real) return static_cast<int>(s.size()) * AveCharWidth();
    // Real faces are measured through the canvas's font cache, which also keeps the shaped layout
    // that Draw can reuse.
    return Canvas.impl().TextAdvance(s);
  }

  int Width(const QString& s) {
    if (!ExpandTabs || !s.contains(QLatin1Char('\t'))) return Plain(s);
    int x = 0;
    const int tab = TabWidth();
    const QStringList parts = s.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
      // A tab moves x to the next multiple of the tab width that lies strictly beyond x. In the
      // estimated case (tab 48, width 6), "ab\tc" gives 12, then 48, then 54; an x of exactly 48
      // at a tab goes on to 96.
      if (i > 0) x = (x / tab + 1) * tab;
      x += Plain(parts[i]);
    }
    return x;
  }

  // Draws s with its cell's top-left at (x, y).
  void Draw(QPainter& p, int x, int y, const QString& s) {
    if (s.isEmpty() || !Real) return;
    // The cell's top is at y, so the baseline lies one ascent lower.
    const int base = y + Ascent();
    if (!ExpandTabs || !s.contains(QLatin1Char('\t'))) {
      if (const QTextLayout* laid = Canvas.impl().ShapedText(s)) {
        // Shaped when measured: its baseline put where drawText puts it.
        const QTextLine line = laid->lineAt(0);
        // QTextLine::draw places the line's top, so the layout's own ascent is subtracted to land
        // on the same baseline as drawText.
        line.draw(&p, QPointF(x, base - line.ascent()));
        return;
      }
      p.drawText(QPoint(x, base), s);
      return;
    }
    const int tab = TabWidth();
    int cx = 0;
    const QStringList parts = s.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) cx = (cx / tab + 1) * tab;
      // Empty parts between consecutive tabs draw nothing but still take their tab stop, exactly
      // as Width counts them.
      if (!parts[i].isEmpty()) p.drawText(QPoint(x + cx, base), parts[i]);
      cx += Plain(parts[i]);
    }
  }

private:
  int FAscent = -1, FDescent = -1;
};

struct TLine {
  QString Text;
  // UTF-16 positions in Text after the prefixes are removed; every later step that cuts or shifts
  // Text must remap these.
  std::vector<qsizetype> Underlined; // indices into Text
};

// Removes "&" prefixes: "&&" is "&", "&x" is x underlined, a lone "&" at the end vanishes.
TLine StripPrefixes(const QString& s, bool keepUnderlines) {
  // With no "&" the text goes back as it is. For example, "&File" becomes "File" with index 0
  // underlined, and "A&&B" becomes "A&B" with nothing underlined.
  if (!s.contains(QLatin1Char('&'))) return {s, {}}; // most texts: nothing to take out
  TLine line;
  line.Text.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i] != QLatin1Char('&')) {
      line.Text += s[i];
      continue;
    }
    if (i + 1 >= s.size()) break;
    ++i;
    // When underlines are hidden the character is still kept; only its index goes unrecorded.
    if (s[i] != QLatin1Char('&') && keepUnderlines) line.Underlined.push_back(line.Text.size());
    line.Text += s[i];
  }
  return line;
}

// Cut positions never split a surrogate pair.
qsizetype SafeCut(const QString& s, qsizetype n) {
  // A cut landing between a high and a low surrogate moves one back. For "a" followed by a pair, n
  // = 2 becomes 1, so the pair stays whole.
  if (n > 0 && n < s.size() && s[n].isLowSurrogate()) --n;
  return n;
}

// Longest n such that head.left(n) + tail fits into width (0 when none does).
qsizetype FitPrefix(TTextTool& tool, const QString& head, const QString& tail, int width) {
  qsizetype lo = 0, hi = head.size();
  while (lo < hi) {
    // Rounding mid upward makes lo = mid always progress, so the search ends. It takes a longer
    // prefix to measure no narrower than a shorter one. With head "abcdef", tail "...", width 6
    // per character and a limit of 30, it tests 3 (36, too wide), then 1 (24) and 2 (30), and
    // returns 2.
    const qsizetype mid = (lo + hi + 1) / 2;
    if (tool.Width(head.left(SafeCut(head, mid)) + tail) <= width)
      lo = mid;
    else
      hi = mid - 1;
  }
  // The cut is made safe again, because inside the loop mid was adjusted only for measuring.
  return SafeCut(head, lo);
}

void EndEllipsis(TTextTool& tool, TLine& line, int width) {
  if (tool.Width(line.Text) <= width) return;
  // When even the dots alone are too wide, n is 0 and the line becomes just "...", still wider
  // than the box.
  const qsizetype n = FitPrefix(tool, line.Text, Ellipsis, width);
  line.Text = line.Text.left(n) + Ellipsis;
  // Underlines on characters that were cut away are dropped.
  std::erase_if(line.Underlined, [n](qsizetype i) { return i >= n; });
}

void PathEllipsis(TTextTool& tool, TLine& line, int width) {
  if (tool.Width(line.Text) <= width) return;
  const qsizetype sep =
      std::max(line.Text.lastIndexOf(QLatin1Char('/')), line.Text.lastIndexOf(QLatin1Char('\\')));
  // With no separator, or only one at index 0, there is no directory part to shorten.
  if (sep <= 0) return EndEllipsis(tool, line, width);
  const QString head = line.Text.left(sep), tail = line.Text.mid(sep);
  if (tool.Width(Ellipsis + tail) > width) {
    // Not even the last part fits: keep its start.
    line.Text = Ellipsis + tail;
    // The underline positions no longer match the rebuilt text, so they are cleared before it is
    // cut at the end.
    line.Underlined.clear();
    return EndEllipsis(tool, line, width);
  }
  const qsizetype n = FitPrefix(tool, head, Ellipsis + tail, width);
  line.Text = head.left(n) + Ellipsis + tail;
  // Kept head positions stay and positions from the separator on move by shift. For
  // "C:/long/dir/file.txt", sep is 11; with n = 4 the text becomes "C:/l.../file.txt", shift is 4
  // + 3 - 11 = -4, and an underline on "f" at 12 moves to 8. Positions in the dropped middle
  // vanish.
  const qsizetype shift = n + Ellipsis.size() - sep;
  std::vector<qsizetype> kept;
  for (qsizetype i : line.Underlined) {
    if (i < n)
      kept.push_back(i);
    else if (i >= sep)
      kept.push_back(i + shift);
  }
  line.Underlined = kept;
}

// Greedy word wrap at blanks; a word wider than the width stays whole unless breakWords.
void WrapLine(TTextTool& tool, const TLine& line, int width, bool breakWords, std::vector<TLine>& out) {
  const QString& s = line.Text;
  auto take = [&](qsizetype from, qsizetype to) {
    qsizetype end = to;
    // Trailing blanks are trimmed from each produced line, and underlines falling in them are
    // dropped.
    while (end > from && s[end - 1] == QLatin1Char(' '))
      --end;
    TLine l;
    l.Text = s.mid(from, end - from);
    for (qsizetype i : line.Underlined)
      if (i >= from && i < end) l.Underlined.push_back(i - from);
    out.push_back(std::move(l));
  };
  if (s.isEmpty()) {
    // An empty hard line stays as one empty line, so blank lines keep their height.
    out.push_back(line);
    return;
  }
  // Most lines fit whole: one measure instead of one for each word's prefix. (Widths grow with
  // every word added, so the walk below would take the whole line as well.)
  qsizetype lastWordEnd = s.size();
  // Trailing blanks are left out of the measurement, so spaces alone never force a wrap.
  while (lastWordEnd > 0 && s[lastWordEnd - 1] == QLatin1Char(' '))
    --lastWordEnd;
  if (tool.Width(lastWordEnd == s.size() ? s : s.left(lastWordEnd)) <= width) {
    take(0, s.size());
    return;
  }
  qsizetype start = 0;
  while (start < s.size()) {
    // Candidate ends: after each run of blanks, and the end of the text.
    qsizetype fitEnd = -1;
    qsizetype i = start;
    while (i < s.size()) {
      qsizetype wordEnd = i;
      while (wordEnd < s.size() && s[wordEnd] != QLatin1Char(' '))
        ++wordEnd;
      qsizetype next = wordEnd;
      while (next < s.size() && s[next] == QLatin1Char(' '))
        ++next;
      // Only the words themselves are measured. fitEnd still includes the blanks after them, so
      // take trims those and the next line starts at a word.
      if (tool.Width(s.mid(start, wordEnd - start)) <= width) {
        fitEnd = next;
        i = next;
      } else {
        break;
      }
    }
    if (fitEnd < 0) {
      // The first word alone is too wide.
      qsizetype wordEnd = start;
      while (wordEnd < s.size() && s[wordEnd] != QLatin1Char(' '))
        ++wordEnd;
      if (wordEnd == start) { // leading blanks wider than the box
        while (wordEnd < s.size() && s[wordEnd] == QLatin1Char(' '))
          ++wordEnd;
        // The blanks become an empty line and start moves past them, so the outer loop always
        // advances.
        fitEnd = wordEnd;
      } else if (breakWords) {
        qsizetype n = FitPrefix(tool, s.mid(start, wordEnd - start), QString(), width);
        // At least one character, or a whole surrogate pair, is taken, so a box narrower than any
        // character still makes progress.
        if (n == 0) n = s[start].isHighSurrogate() && start + 1 < s.size() ? 2 : 1; // at least one character
        fitEnd = start + n;
      } else {
        // The oversized word stays whole on its own line and overflows the box; the blanks after
        // it go with it.
        fitEnd = wordEnd;
        while (fitEnd < s.size() && s[fitEnd] == QLatin1Char(' '))
          ++fitEnd;
      }
    }
    take(start, fitEnd);
    start = fitEnd;
  }
}

} // namespace

QString TextFor(const TCanvas& canvas, const std::string& text) {
  const bool symbol = IsSymbolFontName(canvas.Font().Name());
  // Symbol-face text is converted by SymbolTextToUnicode; all other text is read as UTF-8.
  return QString::fromStdString(symbol ? SymbolTextToUnicode(text) : text);
}

void PrepareTextPainter(TCanvas& canvas, QPainter& p) {
  // Plain source-over is set whatever composition earlier pen drawing left; with no brush, the
  // text fills no boxes.
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (FontsAvailable()) p.setFont(canvas.impl().Font()); // faces need the GUI application
  p.setPen(QColor(ToQRgb(canvas.Font().Color())));
  p.setBrush(Qt::NoBrush);
}

TSize TCanvas::TextExtent(const std::string& text) const {
  // Measuring fills the canvas's font cache, so the tool needs a non-const canvas. Tabs are not
  // expanded and line breaks are not split. An empty text still reports a full line height with
  // width 0.
  TTextTool tool(const_cast<TCanvas&>(*this));
  return {tool.Plain(TextFor(*this, text)), tool.LineHeight()};
}

int TCanvas::TextWidth(const std::string& text) const {
  return TextExtent(text).cx;
}
// A line's height does not depend on its text: nothing to shape.
int TCanvas::TextHeight(const std::string&) const {
  TTextTool tool(const_cast<TCanvas&>(*this));
  return tool.LineHeight();
}

TTextMetric TCanvas::TextMetric() const {
  TTextTool tool(const_cast<TCanvas&>(*this));
  TTextMetric m;
  m.tmAscent = tool.Ascent();
  m.tmDescent = tool.Descent();
  m.tmHeight = m.tmAscent + m.tmDescent;
  // Whatever the cell height exceeds the em size by, clamped at 0. In the estimated case with
  // EmSize 11: height 13, internal leading 2, and a maximum width of twice 6.
  m.tmInternalLeading = std::max(0, m.tmHeight - tool.EmSize);
  m.tmExternalLeading = tool.Real ? std::max(0, d->Metrics().leading()) : 0;
  m.tmAveCharWidth = tool.AveCharWidth();
  m.tmMaxCharWidth = tool.Real ? d->Metrics().maxWidth() : 2 * tool.AveCharWidth();
  return m;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  // A text call is recorded at its logical start point before the mapped path is chosen, so scaled
  // drawing is recorded too.
  TDrawCallScope call(*this, TDrawCallKind::Text, {x, y, x, y}, text);
  if (d->Scaled()) return MappedTextOut(*this, x, y, text);
  TTextTool tool(*this);
  const QString s = TextFor(*this, text);
  // The width is measured even without a painter, because the pen position below advances by it
  // either way.
  const int width = tool.Plain(s);
  if (QPainter* p = d->Painter(); p && !s.isEmpty()) {
    // The brush is synced before BkMode is read, since a brush change since the last call resets
    // the background mode and colour.
    d->SyncBrush();
    if (d->BkMode == OPAQUE) {
      p->setCompositionMode(QPainter::CompositionMode_SourceOver);
      // Only the text's own box of width by line height is filled, in the background colour.
      p->fillRect(QRect(x, y, width, tool.LineHeight()), QColor(ToQRgb(d->BkColor)));
    }
    PrepareTextPainter(*this, *p);
    tool.Draw(*p, x, y, s);
  }
  // The pen ends at the right end of the text on the same y; an empty text leaves it at (x, y).
  FPenPos = {x + width, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  TDrawCallScope call(*this, TDrawCallKind::Text, {x, y, x, y}, text);
  if (d->Scaled()) return MappedTextRect(*this, r, x, y, text);
  QPainter* p = d->Painter();
  if (!p || r.IsEmpty()) return;
  // save/restore keeps the clip on r from outliving this call.
  p->save();
  p->setClipRect(ToQRect(r), Qt::IntersectClip);
  // The box is filled with the brush colour, not the background colour, and not at all for
  // bsClear; TStringGrid relies on this to draw over an already painted cell. The pen position is
  // not moved.
  if (FBrush.Style() != bsClear) {
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->fillRect(ToQRect(r), QColor(ToQRgb(FBrush.Color())));
  }
  TTextTool tool(*this);
  PrepareTextPainter(*this, *p);
  tool.Draw(*p, x, y, TextFor(*this, text));
  p->restore();
}

namespace {

// The lines DrawText shows: prefixes taken out, wrapped and shortened as the flags ask.
std::vector<TLine> LayoutLines(TCanvas& canvas, TTextTool& tool, const std::string& text, int width,
                               unsigned flags) {
  tool.ExpandTabs = (flags & DT_EXPANDTABS) != 0;
  const bool single = (flags & DT_SINGLELINE) != 0;
  std::vector<TLine> lines;
  if (text.empty()) return lines;
  QString s = TextFor(canvas, text);
  // Without DT_EXPANDTABS, each tab counts as one blank for measuring and wrapping.
  if (!tool.ExpandTabs) s.replace(QLatin1Char('\t'), QLatin1Char(' '));

  QStringList hard;
  if (single) {
    // Single-line mode drops CR and LF outright, so the two sides join with no blank between them.
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    hard << s;
  } else if (!s.contains(QLatin1Char('\n')) && !s.contains(QLatin1Char('\r'))) {
    hard << s;
  } else {
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    hard = s.split(QLatin1Char('\n'));
    // For example, "a\n" gives one line "a", and "\n" alone gives one empty line.
    if (hard.size() > 1 && hard.constLast().isEmpty()) hard.removeLast(); // a final line break adds no line
  }

  const bool prefixes = (flags & DT_NOPREFIX) == 0;
  // DT_HIDEPREFIX still removes the "&" marks but records no underlines.
  const bool underline = prefixes && (flags & DT_HIDEPREFIX) == 0;
  for (const QString& h : hard) {
    TLine line = prefixes ? StripPrefixes(h, underline) : TLine{h, {}};
    if ((flags & DT_WORDBREAK) && !single)
      WrapLine(tool, line, width, (flags & DT_EDITCONTROL) != 0, lines);
    else
      lines.push_back(std::move(line));
  }
  for (TLine& line : lines) {
    // Ellipses apply per line after wrapping; the path style wins over the end style, and word
    // ellipsis is treated as end ellipsis.
    if (flags & DT_PATH_ELLIPSIS)
      PathEllipsis(tool, line, width);
    else if (flags & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
      EndEllipsis(tool, line, width);
  }
  return lines;
}

} // namespace

std::vector<std::string> DrawTextLines(TCanvas& canvas, const std::string& text, const TRect& r,
                                       unsigned flags) {
  TTextTool tool(canvas);
  std::vector<std::string> out;
  for (const TLine& line : LayoutLines(canvas, tool, text, r.Right - r.Left, flags))
    out.push_back(line.Text.toStdString());
  return out;
}

int TCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  std::optional<TDrawCallScope> call;
  // Measuring with DT_CALCRECT is not recorded as a drawing call.
  if (!(flags & DT_CALCRECT)) call.emplace(*this, TDrawCallKind::Text, r, text);
  if (d->Scaled()) return MappedDrawText(*this, text, r, flags);
  TTextTool tool(*this);
  const bool single = (flags & DT_SINGLELINE) != 0;
  const int width = r.Right - r.Left;
  const std::vector<TLine> lines = LayoutLines(*this, tool, text, width, flags);

  int lineHeight = tool.LineHeight();
  if (flags & DT_EXTERNALLEADING) lineHeight += TextMetric().tmExternalLeading;
  const int total = lineHeight * static_cast<int>(lines.size());
  std::vector<int> widths;
  int widest = 0;
  for (const TLine& line : lines) {
    widths.push_back(tool.Width(line.Text));
    widest = std::max(widest, widths.back());
  }

  // r keeps its left and top; its right and bottom grow or shrink to the widest line and the total
  // height.
  if (flags & DT_CALCRECT) {
    r.Right = r.Left + widest;
    r.Bottom = r.Top + total;
    return total;
  }

  int top = r.Top;
  if (single && (flags & DT_VCENTER))
    top = r.Top + (r.Bottom - r.Top - total) / 2;
  else if (single && (flags & DT_BOTTOM))
    top = r.Bottom - total;
  // Vertical placement applies to single-line text only. With r from 0 to 20 and one line of 13,
  // DT_VCENTER puts top at 3 and returns 16; DT_BOTTOM puts top at 7 and returns 20.
  const int result = (single && (flags & (DT_VCENTER | DT_BOTTOM))) ? top + total - r.Top : total;

  QPainter* p = d->Painter();
  if (!p || lines.empty()) return result;
  p->save();
  if (!(flags & DT_NOCLIP)) {
    // An empty rectangle that clips would show nothing, so drawing stops there.
    if (r.IsEmpty()) {
      p->restore();
      return result;
    }
    p->setClipRect(ToQRect(r), Qt::IntersectClip);
  }
  d->SyncBrush();
  const bool opaque = d->BkMode == OPAQUE;
  const QColor textColor(ToQRgb(FFont.Color()));
  const int ascent = tool.Ascent();
  const int underlineOffset = tool.Real ? std::max(1, d->Metrics().underlinePos()) : 1;
  const int underlineWidth = tool.Real ? std::max(1, d->Metrics().lineWidth()) : 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TLine& line = lines[i];
    const int y = top + static_cast<int>(i) * lineHeight;
    int x = r.Left;
    if (flags & DT_CENTER)
      x = r.Left + (width - widths[i]) / 2;
    else if (flags & DT_RIGHT)
      x = r.Right - widths[i];
    // DT_PREFIXONLY paints only the underlines, with no background and no text.
    if (opaque && widths[i] > 0 && !(flags & DT_PREFIXONLY)) {
      p->setCompositionMode(QPainter::CompositionMode_SourceOver);
      p->fillRect(QRect(x, y, widths[i], lineHeight), QColor(ToQRgb(d->BkColor)));
    }
    PrepareTextPainter(*this, *p);
    if (!(flags & DT_PREFIXONLY)) tool.Draw(*p, x, y, line.Text);
    for (qsizetype u : line.Underlined) {
      // An underline spans from the width of the text before the character to the width that
      // includes it, at least 1 pixel wide, and lies underlineOffset below the baseline.
      const int x0 = x + tool.Width(line.Text.left(u));
      const int x1 = x + tool.Width(line.Text.left(u + 1));
      p->fillRect(QRect(x0, y + ascent + underlineOffset, std::max(1, x1 - x0), underlineWidth), textColor);
    }
  }
  p->restore();
  return result;
}

int DrawText(TCanvas& canvas, const std::string& text, TRect& r, unsigned flags) {
  // A free form of the canvas method, for callers that hold only a canvas.
  return canvas.DrawText(text, r, flags);
}
