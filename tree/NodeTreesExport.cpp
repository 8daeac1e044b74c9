// The string tree's exports. Texts from the application are escaped in HTML; every fixed fragment
// is written exactly as documented, so other programs read the output as before.
#include "tree/NodeTreesExport.h"

#include "controls/HTMLEntities.h"

#include "platform/AtomicFile.h"
#include "platform/Colors.h"
#include "platform/Locale.h"
#include "platform/TextCodec.h"
#include "platform/ui/DataObject.h"
#include "platform/ui/Graphics.h"
#include "tree/StringTree.h"
#include "tree/Utf16Text.h"
#include "tree/VTColumns.h"
#include "tree/VTHeader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

// ---------------------------------------------------------------- settings and helpers

namespace {

// The buffer is sized for the whole export after 64 rows and checked again whenever the row
// count doubles, as texts may grow longer further down.
class TRowProjection {
public:
  // FStart remembers where this export began in the buffer, so the projection covers only the rows
  // written after it.
  TRowProjection(const TBufferedString& b, std::size_t total) : FStart(b.Size()), FTotal(total) {}
  void RowDone(TBufferedString& b) {
    // Checks fall on rows 64, 128, 256 and so on. Each one asks the buffer to reserve for all
    // FTotal rows from the average size of the FRows written since FStart.
    if (++FRows == FNextCheck) {
      b.ReserveForRows(FStart, FRows, FTotal);
      FNextCheck *= 2;
    }
  }

private:
  std::size_t FStart, FTotal, FRows = 0, FNextCheck = 64;
};

TExportLocale FromEnvironment() {
  TExportLocale locale;
  // A comma decimal separator moves the list separator to a semicolon, so numbers like 1,5 do not
  // split into two CSV fields.
  locale.ListSeparator = FormatSettings().DecimalSeparator == ',' ? ";" : ",";
  const char* names[] = {"LC_ALL", "LC_MEASUREMENT", "LANG"};
  // The first variable that is set and non-empty decides, in this order. For example,
  // LC_ALL=de_DE.UTF-8 gives metric even when LANG=en_US. If all three are unset, Metric keeps its
  // default.
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string v(value);
    // The United States, Liberia and Myanmar measure in inches.
    locale.Metric = v.find("_US") == std::string::npos && v.find("_LR") == std::string::npos &&
                    v.find("_MM") == std::string::npos;
    break;
  }
  return locale;
}

// ExportLocale fills this slot from the environment on first use. SetExportLocale overrides it,
// and ResetExportLocale empties it so that the next use reads the environment again.
std::optional<TExportLocale>& LocaleSlot() {
  static std::optional<TExportLocale> slot;
  return slot;
}

std::string HtmlColor(TColor color) {
  // ColorToRGB comes first, so system colours such as clBtnFace become real RGB values. Pure red
  // gives "#FF0000".
  const TColor rgb = ColorToRGB(color);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return buffer;
}

std::string Num(long long value) {
  return std::to_string(value);
}

void AppendCSSStyle(TBufferedString& b, const std::string& Name, const TFont& Font) {
  // A name gives a class rule like ".header{...}". An empty name gives an inline style attribute,
  // whose closing quote is added at the end.
  if (!Name.empty())
    b.Add("." + Name + "{");
  else
    b.Add(" style=\"{");
  b.Add("font-family: '" + HtmlEscape(Font.Name()) + "'; ");
  // A negative size is written as the font height in pixels; otherwise the size is written in
  // points.
  if (Font.Size() < 0)
    b.Add("font-size: " + Num(Font.Height()) + "px; ");
  else
    b.Add("font-size: " + Num(Font.Size()) + "pt; ");
  b.Add(std::string("font-style: ") + ((Font.Style() & fsItalic) ? "italic" : "normal") + "; ");
  b.Add(std::string("font-weight: ") + ((Font.Style() & fsBold) ? "bold" : "normal") + "; ");
  b.Add(std::string("text-decoration: ") + ((Font.Style() & fsUnderline) ? "underline" : "none") + "; ");
  b.Add("color: " + HtmlColor(Font.Color()) + ";}");
  if (Name.empty()) b.Add("\"");
}

TAlignment Swapped(TAlignment a, TBiDiMode bidi) {
  // Only left and right swap for right-to-left text; centre stays centre.
  if (bidi == bdLeftToRight) return a;
  if (a == taLeftJustify) return taRightJustify;
  if (a == taRightJustify) return taLeftJustify;
  return a;
}

// One UTF-16 code unit of RTF text: a line feed as a paragraph, a carriage return as nothing,
// anything else as \uN\'3f (at most 13 bytes).
char* AppendUnit(char* p, char16_t unit) {
  if (unit == 10) return std::copy_n("{\\par}", 6, p);
  if (unit == 13) return p;
  p = std::copy_n("\\u", 2, p);
  p = std::to_chars(p, p + 6, static_cast<std::int16_t>(unit)).ptr;
  return std::copy_n("\\'3f", 4, p);
}

// The ASCII units written out once (at most 9 bytes each), with their length in the last of 16
// bytes: a character is one copy of 16 bytes, the next character writing over what this one did
// not use.
struct alignas(16) TRTFUnit {
  // Text holds at most MaxAsciiUnit bytes for any ASCII code. The 15 bytes leave room, so Size
  // always sits in byte 16, beyond any text.
  char Text[15];
  std::uint8_t Size;
};
static_assert(sizeof(TRTFUnit) == 16);
constexpr std::size_t MaxAsciiUnit = 9;
const std::array<TRTFUnit, 128>& AsciiUnits() {
  // The table is built once, on first use, from AppendUnit itself, so the fast path writes exactly
  // what the slow path would.
  static const std::array<TRTFUnit, 128> units = [] {
    std::array<TRTFUnit, 128> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
      char text[16];
      char* end = AppendUnit(text, static_cast<char16_t>(c));
      table[c].Size = static_cast<std::uint8_t>(end - text);
      std::copy(text, end, table[c].Text);
    }
    return table;
  }();
  return units;
}

// Whether a text holds a character HTML escapes, in one pass over it without a branch a character.
bool NeedsHtmlEscape(std::string_view text) {
  static const std::array<bool, 256> escaped = [] {
    std::array<bool, 256> table{};
    // Only these four bytes are flagged. Any other text goes into HTML unchanged.
    for (const unsigned char c : {'<', '>', '&', '"'})
      table[c] = true;
    return table;
  }();
  bool any = false;
  // OR-ing the flags avoids an early exit, so each byte costs the same and no branch depends on
  // the text.
  for (const char c : text)
    any |= escaped[static_cast<unsigned char>(c)];
  return any;
}

// The font, colour and size switches of an RTF body, written only when they change.
struct TRTFState {
  std::vector<std::string> Fonts;
  std::vector<TColor> Colors;
  // A value of -1 means nothing has been written yet, so the first cell always emits its font,
  // colour and size switches.
  int CurrentFont = -1, CurrentColor = -1, CurrentSize = -1;
  // The point size of the last font height asked for: the size is a rounding of the height.
  int SizeHeight = 0, SizeOfHeight = 0;
  bool HasSizeHeight = false;

  // This compares ASCII letters without regard to case, so "Arial" and "arial" share one font
  // table entry.
  static bool SameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
        return false;
    return true;
  }
  void SelectFont(TBufferedString& b, const std::string& name) {
    // The usual case: the font of the last cell.
    if (CurrentFont >= 0 && Fonts[static_cast<std::size_t>(CurrentFont)] == name) return;
    int index = -1;
    for (std::size_t i = 0; i < Fonts.size(); ++i)
      if (SameText(Fonts[i], name)) index = static_cast<int>(i);
    if (index < 0) {
      Fonts.push_back(name);
      index = static_cast<int>(Fonts.size()) - 1;
    }
    // A new entry is never the current one.
    if (index != CurrentFont) {
      // A font's index in Fonts becomes its \fN number, and the prologue later writes the table in
      // the same order.
      b.Add("\\f");
      b.AddNumber(index);
    }
    CurrentFont = index;
  }
  void SelectColor(TBufferedString& b, TColor color) {
    if (CurrentColor >= 0 && Colors[static_cast<std::size_t>(CurrentColor)] == color) return;
    int index = -1;
    for (std::size_t i = 0; i < Colors.size(); ++i)
      if (Colors[i] == color) index = static_cast<int>(i);
    if (index < 0) {
      Colors.push_back(color);
      index = static_cast<int>(Colors.size()) - 1;
    }
    if (index != CurrentColor) {
      b.Add("\\cf");
      // The index is shifted by one because the colour table the prologue writes begins with an
      // empty default entry. The first colour is therefore \cf1.
      b.AddNumber(index + 1);
    }
    CurrentColor = index;
  }
  int SizeOf(const TFont& Font) {
    // The point size is recomputed only when the height changes, since most cells share one font.
    if (!HasSizeHeight || Font.Height() != SizeHeight) {
      SizeHeight = Font.Height();
      SizeOfHeight = Font.Size();
      HasSizeHeight = true;
    }
    return SizeOfHeight;
  }
  void AppendText(TBufferedString& b, std::string_view Text, const TFont& Font) {
    // Empty text writes nothing, not even font, colour or style switches. This keeps the
    // prologue's tables limited to fonts that some text really uses.
    if (Text.empty()) return;
    const TFontStyles style = Font.Style();
    if (style & fsUnderline) b.Add("\\ul");
    if (style & fsItalic) b.Add("\\i");
    if (style & fsBold) b.Add("\\b");
    SelectFont(b, Font.Name());
    SelectColor(b, Font.Color());
    if (const int size = SizeOf(Font); size != CurrentSize) {
      b.Add("\\fs");
      // \fs counts half-points, so a 10 pt font is written as \fs20.
      b.AddNumber(2 * size);
      CurrentSize = size;
    }
    // Each code unit as \uN\'3f, written in place: first as if the text were ASCII, which it
    // mostly is, and written again from UTF-16 when it was not.
    const auto& units = AsciiUnits();
    // The room covers a space, nine bytes per byte of text, and one spare 16-byte unit. The spare
    // is needed because each memcpy writes all 16 bytes even when only a few are kept.
    char* p = b.Room(1 + Text.size() * MaxAsciiUnit + sizeof(TRTFUnit));
    *p++ = ' ';
    unsigned char bits = 0;
    for (const char c : Text) {
      const auto byte = static_cast<unsigned char>(c);
      // Any byte with the high bit set marks the text as non-ASCII. The masking on the next line
      // only keeps the table index in range for the pass that will be discarded.
      bits |= byte;
      const TRTFUnit& unit = units[byte & 0x7F];
      std::memcpy(p, &unit, sizeof unit);
      p += unit.Size;
    }
    if ((bits & 0x80) == 0) {
      // The ASCII pass is committed only when no byte had the high bit set. Otherwise it is left
      // uncommitted and the text is written again from UTF-16, allowing up to 13 bytes per unit.
      b.Commit(p);
    } else {
      const std::u16string wide = Utf8ToUtf16(Text);
      p = b.Room(1 + wide.size() * 13);
      *p++ = ' ';
      for (const char16_t unit : wide)
        p = AppendUnit(p, unit);
      b.Commit(p);
    }
    // The styles are turned off after the text, so they do not leak into the next cell.
    if (style & fsUnderline) b.Add("\\ul0");
    if (style & fsItalic) b.Add("\\i0");
    if (style & fsBold) b.Add("\\b0");
  }
};

std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    // Each double quote is doubled and the whole field is wrapped in quotes. For example, say "hi"
    // becomes "say ""hi""".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

} // namespace

const TExportLocale& ExportLocale() {
  auto& slot = LocaleSlot();
  if (!slot) slot = FromEnvironment();
  return *slot;
}

void SetExportLocale(const TExportLocale& Locale) {
  LocaleSlot() = Locale;
}

void ResetExportLocale() {
  LocaleSlot().reset();
}

// The buffer grows by at least 64 KiB past its current size. When the needed size still fits in
// capacity, it is held to capacity so that std::string does not reallocate.
void TBufferedString::Grow(std::size_t N) {
  // The room is zeroed when it is made: a step at a time it is zeroed in cache, just before the
  // text lands there, and never far past the end of the text.
  constexpr std::size_t Step = 64 * 1024;
  const std::size_t need = FSize + N;
  std::size_t room = std::max(need, FText.size() + Step);
  if (room > FText.capacity() && need <= FText.capacity()) room = FText.capacity();
  FText.resize(room);
}

std::string HtmlEscape(std::string_view Text) {
  return EncodeHTMLText(Text, false);
}

void WrapCFHTML(std::string& Html) {
  // StartHTML equals the header length: 13 + 20 + 18 + 24 + 22 = 97 bytes. The fixed text before
  // the fragment adds 172, giving 269. The closing tags add 32 after the fragment, giving n + 301.
  const long long n = static_cast<long long>(Html.size());
  char line[64];
  std::string header = "Version:1.0\r\n";
  const std::pair<const char*, long long> keys[] = {
      {"StartHTML:", 97}, {"EndHTML:", n + 301}, {"StartFragment:", 269}, {"EndFragment:", n + 269}};
  for (const auto& [key, value] : keys) {
    // %.8lld pads every number to eight digits. This keeps the header 97 bytes long whatever n is,
    // which the fixed offsets rely on.
    std::snprintf(line, sizeof line, "%s%.8lld\r\n", key, value);
    header += line;
  }
  Html = header + "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">" +
         "<html><head><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></head><body><!--"
         "StartFragment-->" +
         Html + "<!--EndFragment--></body></html>";
}

// ---------------------------------------------------------------- the tree's side

struct TCustomNodeStringTree::TExportCell {
  TColumnIndex Column;
  TAlignment Alignment;
  TBiDiMode BiDi;
  TNodeTreeColumn* Col;
};

std::vector<TCustomNodeStringTree::TExportCell> TCustomNodeStringTree::ExportCells() {
  std::vector<TExportCell> cells;
  // A tree without columns exports a single cell with NoColumn and the tree's own alignment, and
  // Col is null in that case.
  if (Header().UseColumns()) {
    for (TNodeTreeColumn* c : Header().Columns().GetVisibleColumns())
      cells.push_back({c->Index(), c->Alignment(), c->BiDiMode(), c});
  } else {
    cells.push_back({NoColumn, Alignment(), BiDiMode(), nullptr});
  }
  return cells;
}

// Next receives the step function that matches the start function. Every export loop walks the
// nodes through this pair.
PVNode TCustomNodeStringTree::GetSourceStart(TVSTTextSourceType Source, TSourceStep& Next) {
  switch (Source) {
  case tstInitialized:
    Next = &TCustomNodeStringTree::NextInitialized;
    return GetFirstInitialized();
  case tstSelected:
    Next = &TCustomNodeStringTree::NextSelected;
    return GetFirstSelected();
  case tstCutCopySet:
    Next = &TCustomNodeStringTree::NextCutCopy;
    return GetFirstCutCopy();
  case tstVisible:
    Next = &TCustomNodeStringTree::NextVisible;
    return GetFirstVisible(nullptr, true, false);
  case tstChecked:
    Next = &TCustomNodeStringTree::NextChecked;
    return GetFirstChecked(csCheckedNormal);
  default:
    Next = &TCustomNodeStringTree::NextAll;
    return GetFirst();
  }
}

bool TCustomNodeStringTree::PassesExportMode(PVNode Node) {
  switch (TreeOptions().ExportMode()) {
  case emChecked:
    return Node->CheckState == csCheckedNormal;
  case emUnchecked:
    return Node->CheckState == csUncheckedNormal;
  case emVisibleDueToExpansion:
    // A node passes this mode when it is top-level or its parent is expanded; deeper ancestors are
    // not checked.
    return Node->Parent == FRoot || Expanded(Node->Parent);
  case emSelected:
    return Selected(Node);
  default:
    return true;
  }
}

std::string TCustomNodeStringTree::ContentToHTML(TVSTTextSourceType Source, const std::string& Caption) {
  StartOperation(okExport);
  // EndOperation runs on every exit, including an exception from a handler.
  struct TEnd {
    TCustomNodeStringTree* T;
    ~TEnd() { T->EndOperation(okExport); }
  } end{this};
  TBufferedString b;
  TBitmap surface;
  TCanvas& canvas = surface.Canvas();
  const auto cells = ExportCells();
  const bool useColumns = Header().UseColumns();
  const TColumnIndex mainColumn = MainColumn();
  const std::string P = "padding-left: " + Num(Margin()) + "px; padding-right: " + Num(Margin()) + "px;";
  std::string A = " ";
  if (!Caption.empty()) A += "caption=\"" + HtmlEscape(Caption) + "\"";
  // The border attribute is one more than BorderWidth, so a width of 0 still gives border="1".
  if (BorderStyle() != bsNone) A += " border=\"" + Num(BorderWidth() + 1) + "\" frame=box";
  const std::string L = LineStyle() == lsSolid ? "solid;" : "dotted;";

  b.Add("<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">");
  b.Add("<style type=\"text/css\">");
  b.AddNewLine();
  AppendCSSStyle(b, "default", Font());
  b.AddNewLine();
  AppendCSSStyle(b, "header", Header().Font());
  b.AddNewLine();
  if (Has(toShowHorzGridLines)) {
    b.Add(".noborder{");
    b.Add(" border-bottom:1px; border-left: 0px; border-right: 0px; border-top: 1px;");
    b.Add("border-style:");
    b.Add(L);
  } else {
    b.Add(".noborder{border-style: none;");
  }
  b.Add(P);
  b.Add("}");
  b.AddNewLine();
  b.Add(".normalborder {vertical-align: top; ");
  b.Add(Has(toShowVertGridLines) ? "border-right: 1px; border-left: 1px; "
                                 : "border-right: none; border-left:none; ");
  b.Add(Has(toShowHorzGridLines) ? "border-top: 1px; border-bottom: 1px; "
                                 : "border-top:none; border-bottom: none;");
  b.Add("border-width: thin; border-style: ");
  b.Add(L);
  b.Add(P);
  b.Add("}");
  b.Add("</style>");
  b.AddNewLine();
  b.Add("<table class=\"default\" style=\"border-collapse: collapse;\" bgcolor=" + HtmlColor(Color()) + A +
        " cellspacing=\"0\">");
  b.AddNewLine();

  TSourceStep next;
  std::uint32_t maxLevel = 0;
  std::size_t total = 0;
  // This first pass counts the rows and finds the deepest level among the nodes that will be
  // exported. Both numbers are needed before the header is written.
  for (PVNode run = GetSourceStart(Source, next); run && !OperationCanceled(); run = (this->*next)(run))
    if (PassesExportMode(run)) {
      maxLevel = std::max(maxLevel, GetNodeLevel(run));
      ++total;
    }

  auto alignAttribute = [&](TAlignment a, TBiDiMode bidi) {
    a = Swapped(a, bidi);
    if (bidi != bdLeftToRight) b.Add(" dir=\"rtl\"");
    b.Add(a == taRightJustify ? " align=right" : a == taCenter ? " align=center" : " align=left");
  };

  if (useColumns) {
    if (OnBeforeHeaderExport) OnBeforeHeaderExport(this, etHTML);
    b.Add("<tr class=\"header\" style=\"" + P + "\">");
    b.AddNewLine();
    for (const TExportCell& cell : cells) {
      if (OnBeforeColumnExport) OnBeforeColumnExport(this, etHTML, cell.Col);
      b.Add("<th height=\"" + Num(Header().Height()) + "px\"");
      alignAttribute(cell.Col->CaptionAlignment(), cell.BiDi);
      // The main column's header spans maxLevel + 1 columns, covering the indent cells of the
      // deepest rows as well.
      if (maxLevel > 0 && cell.Column == mainColumn) b.Add(" colspan=\"" + Num(maxLevel + 1) + "\"");
      b.Add(" bgcolor=" + HtmlColor(clBtnFace) + " width=\"" + Num(cell.Col->Width()) + "px\">");
      if (!cell.Col->Text().empty()) b.Add(HtmlEscape(cell.Col->Text()));
      b.Add("</th>");
      if (OnAfterColumnExport) OnAfterColumnExport(this, etHTML, cell.Col);
    }
    b.Add("</tr>");
    b.AddNewLine();
    if (OnAfterHeaderExport) OnAfterHeaderExport(this, etHTML);
  }

  // What every row writes alike for a cell: the end of its height and its alignment, its colour.
  std::vector<std::string> cellAlign, cellColour;
  for (const TExportCell& cell : cells) {
    TBufferedString part;
    // Each cached part starts by closing the height attribute, so the row only has to insert its
    // height before it.
    part.Add("px\"");
    const TAlignment a = Swapped(cell.Alignment, cell.BiDi);
    if (cell.BiDi != bdLeftToRight) part.Add(" dir=\"rtl\"");
    part.Add(a == taRightJustify ? " align=right" : a == taCenter ? " align=center" : " align=left");
    cellAlign.push_back(part.Take());
    const bool parentColor = !cell.Col || cell.Col->Options().Has(coParentColor);
    // Only a column without coParentColor gets its own background; the tree-wide cell has none.
    cellColour.push_back(cell.Col && !parentColor ? " bgcolor=" + HtmlColor(cell.Col->Color()) + ">" : ">");
  }
  // A cell's opening up to its alignment, made again only when a row's height differs from the
  // last one's (rows mostly share one height).
  std::vector<std::string> cellOpen(cells.size());
  std::string H;
  std::uint32_t openHeight = 0;
  bool hasOpen = false;
  TVSTGetCellTextEventArgs args = TVSTGetCellTextEventArgs::Create(nullptr, NoColumn, etHTML);
  TRowProjection projection(b, total);
  for (PVNode node = GetSourceStart(Source, next); node && !OperationCanceled(); node = (this->*next)(node)) {
    if (!PassesExportMode(node)) continue;
    if (OnBeforeNodeExport && !OnBeforeNodeExport(this, etHTML, node)) continue;
    projection.RowDone(b);
    const std::uint32_t level = GetNodeLevel(node);
    // With rows of the same height, the cell openings from the previous row are reused as they
    // are.
    if (const std::uint32_t height = NodeHeight(node); !hasOpen || height != openHeight) {
      openHeight = height;
      hasOpen = true;
      H = Num(height);
      for (std::size_t k = 0; k < cells.size(); ++k)
        cellOpen[k] = " <td class=\"normalborder\"  height=\"" + H + cellAlign[k];
    }
    b.Add(" <tr class=\"default\">");
    b.AddNewLine();
    for (const TExportCell& cell : cells) {
      // FFontChanged is reset for each cell. It is set only when OnPaintText left the canvas font
      // different from the tree's, and then the cell gets its own inline style.
      FFontChanged = false;
      if (OnPaintText) {
        canvas.Font().Assign(Font());
        DoPaintText(node, canvas, cell.Column, ttNormal);
        FFontChanged = !canvas.Font().SameAs(Font());
      }
      const bool parentColor = !cell.Col || cell.Col->Options().Has(coParentColor);
      if (cell.Column == mainColumn && level > 0) {
        // A node at level L gets L indent cells before its main cell. The first one carries the
        // border when the column uses the parent's colour.
        for (std::uint32_t i = 0; i < level; ++i) {
          if (parentColor)
            b.Add(i == 0 ? " <td height=\"" + H + "px\" class=\"normalborder\">&nbsp;</td>"
                         : " <td>&nbsp;</td>");
          else
            b.Add("<td class=\"noborder\" width=\"" + Num(Indent()) + "\" height=\"" + H +
                  "px\" bgcolor=" + HtmlColor(cell.Col->Color()) + ">&nbsp;</td>");
        }
      }
      const std::size_t k = static_cast<std::size_t>(&cell - cells.data());
      if (FFontChanged) {
        b.Add(" <td class=\"normalborder\" ");
        AppendCSSStyle(b, "", canvas.Font());
        b.Add(" height=\"");
        b.Add(H);
        b.Add(cellAlign[k]);
      } else {
        b.Add(cellOpen[k]);
      }
      // Together with the indent cells this gives every row maxLevel + 1 cells under the main
      // header. With maxLevel 2, a level-1 row has one indent cell plus colspan 2. A row at
      // maxLevel gets no colspan.
      if (maxLevel > 0 && cell.Column == mainColumn && level < maxLevel)
        b.Add(" colspan=\"" + Num(maxLevel - level + 1) + "\"");
      b.Add(cellColour[k]);
      // Both texts start empty for every cell: a handler that sets none exports an empty cell.
      args.Node = node;
      args.Column = cell.Column;
      args.CellText.clear();
      args.StaticText.clear();
      DoGetText(args);
      if (Has(toShowStaticText) && !args.StaticText.empty()) args.CellText += " " + args.StaticText;
      // Texts without a character to escape (the usual case) go in as they are.
      if (!NeedsHtmlEscape(args.CellText))
        b.Add(args.CellText);
      else
        b.Add(HtmlEscape(args.CellText));
      b.Add("</td>");
    }
    if (OnAfterNodeExport) OnAfterNodeExport(this, etHTML, node);
    b.Add(" </tr>");
    b.AddNewLine();
  }
  b.Add("</table>");
  return b.Take();
}

namespace {

std::string RTFPrologue(const TRTFState& rtf) {
  // The font names are converted to Windows-1252 to match the \ansicpg1252 code page the prologue
  // declares.
  std::string prologue = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1043{\\fonttbl";
  for (std::size_t i = 0; i < rtf.Fonts.size(); ++i)
    prologue += "{\\f" + Num(static_cast<long long>(i)) + " " + Utf8ToWindows1252(rtf.Fonts[i]) + ";}";
  prologue += "}{\\colortbl;";
  for (TColor c : rtf.Colors) {
    const TColor rgb = ColorToRGB(c);
    prologue += "\\red" + Num(GetRValue(rgb)) + "\\green" + Num(GetGValue(rgb)) + "\\blue" +
                Num(GetBValue(rgb)) + ";";
  }
  prologue += "}";
  // Paper sizes and margins are in twips, 1440 to the inch, so each margin of 720 is half an inch.
  prologue += ExportLocale().Metric ? "\\paperw16840\\paperh11907" : "\\paperw15840\\paperh12240";
  prologue += "\\margl720\\margr720\\margt720\\margb720";
  return prologue;
}

} // namespace

std::string TCustomNodeStringTree::ContentToRTF(TVSTTextSourceType Source) {
  StartOperation(okExport);
  struct TEnd {
    TCustomNodeStringTree* T;
    ~TEnd() { T->EndOperation(okExport); }
  } end{this};
  TBufferedString b;
  TRTFState rtf;
  TBitmap surface;
  TCanvas& canvas = surface.Canvas();
  const auto cells = ExportCells();
  const TColumnIndex mainColumn = MainColumn();
  // The prologue names the fonts and colours in the order the body first uses them. Without an
  // OnPaintText handler they are foreseeable (the header's, then the tree's): the body is written
  // behind the foreseen prologue and copied only when the guess was wrong.
  TRTFState guess;
  // The guess mirrors the first uses the body will make. The header font comes first, but only if
  // some caption has text, since AppendText skips empty text. The tree font follows unless its
  // name matches.
  if (!OnPaintText) {
    if (Header().UseColumns())
      for (const TExportCell& cell : cells)
        if (!cell.Col->Text().empty()) {
          guess.Fonts.push_back(Header().Font().Name());
          guess.Colors.push_back(Header().Font().Color());
          break;
        }
    if (guess.Fonts.empty() || !TRTFState::SameText(guess.Fonts.front(), Font().Name()))
      guess.Fonts.push_back(Font().Name());
    if (guess.Colors.empty() || guess.Colors.front() != Font().Color())
      guess.Colors.push_back(Font().Color());
  }
  // With OnPaintText the guess stays empty, so the body always ends up copied behind the real
  // prologue.
  const std::string guessed = OnPaintText ? std::string() : RTFPrologue(guess);
  b.Add(guessed);
  b.Add("\\uc1\\trowd\\trgaph70");
  if (Header().UseColumns()) {
    long long x = 0;
    for (const TExportCell& cell : cells) {
      // Each \cellx is a cumulative right edge in twips. At 96 pixels per inch, columns 100 and
      // 150 wide give \cellx1500 and \cellx3750.
      x += cell.Col->Width();
      b.Add("\\cellx" + Num(static_cast<long long>(std::nearbyint(x * 1440.0 / ScreenPixelsPerInch))));
    }
    if (OnBeforeHeaderExport) OnBeforeHeaderExport(this, etRTF);
    b.Add("\\pard\\intbl");
    for (const TExportCell& cell : cells) {
      if (OnBeforeColumnExport) OnBeforeColumnExport(this, etRTF, cell.Col);
      const TAlignment a = Swapped(cell.Col->CaptionAlignment(), cell.BiDi);
      b.Add(a == taLeftJustify ? "\\ql" : a == taRightJustify ? "\\qr" : "\\qc");
      rtf.AppendText(b, cell.Col->Text(), Header().Font());
      b.Add("\\cell");
      if (OnAfterColumnExport) OnAfterColumnExport(this, etRTF, cell.Col);
    }
    b.Add("\\row");
    if (OnAfterHeaderExport) OnAfterHeaderExport(this, etRTF);
  } else {
    b.Add("\\cellx" +
          Num(static_cast<long long>(std::nearbyint(ClientWidth() * 1440.0 / ScreenPixelsPerInch))));
  }

  TVSTGetCellTextEventArgs args = TVSTGetCellTextEventArgs::Create(nullptr, NoColumn, etRTF);
  std::uint32_t cachedLevel = 0;
  std::string tabs;
  TSourceStep next;
  std::size_t total = 0;
  // This count applies the export mode but not OnBeforeNodeExport, so the projected row total can
  // exceed the rows actually written.
  for (PVNode run = GetSourceStart(Source, next); run && !OperationCanceled(); run = (this->*next)(run))
    if (PassesExportMode(run)) ++total;
  TRowProjection projection(b, total);
  for (PVNode node = GetSourceStart(Source, next); node && !OperationCanceled(); node = (this->*next)(node)) {
    if (!PassesExportMode(node)) continue;
    if (OnBeforeNodeExport && !OnBeforeNodeExport(this, etRTF, node)) continue;
    projection.RowDone(b);
    const std::uint32_t level = GetNodeLevel(node);
    for (const TExportCell& cell : cells) {
      args.Node = node;
      args.Column = cell.Column;
      args.CellText.clear();
      args.StaticText.clear();
      DoGetText(args);
      b.Add("\\pard\\intbl");
      const TAlignment a = Swapped(cell.Alignment, cell.BiDi);
      if (a == taRightJustify) b.Add("\\qr");
      if (a == taCenter) b.Add("\\qc");
      // Without an OnPaintText handler the cell's font is the tree's.
      const TFont* font = &Font();
      if (OnPaintText) {
        canvas.Font().Assign(Font());
        DoPaintText(node, canvas, cell.Column, ttNormal);
        FFontChanged = !canvas.Font().SameAs(Font());
        font = &canvas.Font();
      }
      if (cell.Column == mainColumn && level >= 1) {
        // The tab run is rebuilt only when the level changes. A level-2 node writes \tab\tab
        // followed by a space before its text.
        if (level != cachedLevel) {
          cachedLevel = level;
          tabs.clear();
          for (std::uint32_t i = 0; i < level; ++i)
            tabs += "\\tab";
        }
        b.Add(tabs);
        b.Add(" ");
      }
      rtf.AppendText(b, args.CellText, *font);
      if (Has(toShowStaticText) && !args.StaticText.empty()) {
        // The static text is painted in ttStatic mode. The font is then read through the same
        // canvas, so any change the handler made shows up in the static part.
        if (OnPaintText) DoPaintText(node, canvas, cell.Column, ttStatic);
        rtf.AppendText(b, " " + args.StaticText, *font);
      }
      b.Add("\\cell");
    }
    b.Add("\\row");
    b.AddNewLine();
    if (OnAfterNodeExport) OnAfterNodeExport(this, etRTF, node);
  }
  b.Add("\\pard\\par");

  const std::string prologue = RTFPrologue(rtf);
  std::string text = b.Take();
  // When the guess matched, the body already sits behind the right prologue and only the closing
  // brace is added.
  if (!guessed.empty() && prologue == guessed) {
    text += '}';
    return text;
  }
  // The body is copied once, behind the prologue.
  std::string result;
  result.reserve(prologue.size() + text.size() - guessed.size() + 1);
  result += prologue;
  // The guessed prologue at the front is skipped; when it is empty, the whole body is copied.
  result.append(text, guessed.size());
  result += '}';
  return result;
}

std::string TCustomNodeStringTree::ContentToText(TVSTTextSourceType Source, const std::string& Separator) {
  StartOperation(okExport);
  struct TEnd {
    TCustomNodeStringTree* T;
    ~TEnd() { T->EndOperation(okExport); }
  } end{this};
  TBufferedString b;
  const auto cells = ExportCells();
  const bool useColumns = Header().UseColumns();
  const TColumnIndex mainColumn = MainColumn();
  TSourceStep next;
  std::uint32_t maxLevel = 0;
  std::size_t total = 0;
  // This export counts and writes every node from the source, with no export-mode filter and no
  // OnBeforeNodeExport. The level and row totals cover all of those nodes.
  for (PVNode run = GetSourceStart(Source, next); run && !OperationCanceled(); run = (this->*next)(run)) {
    maxLevel = std::max(maxLevel, GetNodeLevel(run));
    ++total;
  }
  auto repeat = [&](std::uint32_t n) {
    std::string s;
    for (std::uint32_t i = 0; i < n; ++i)
      s += Separator;
    return s;
  };
  // The main column's header is followed by maxLevel separators, so it lines up with the widest
  // row.
  const std::string indent = repeat(maxLevel);
  auto field = [&](const std::string& text) {
    // A field is quoted only when it contains the separator; an empty separator never triggers
    // quoting.
    if (!Separator.empty() && text.find(Separator) != std::string::npos)
      b.Add(Quoted(text));
    else
      b.Add(text);
  };
  if (useColumns) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      b.Add(cells[i].Col->Text());
      if (i + 1 < cells.size()) {
        if (cells[i].Column == mainColumn) b.Add(indent);
        b.Add(Separator);
      }
    }
    b.AddNewLine();
  }
  TVSTGetCellTextEventArgs args = TVSTGetCellTextEventArgs::Create(nullptr, NoColumn, etText);
  TRowProjection projection(b, total);
  for (PVNode node = GetSourceStart(Source, next); node && !OperationCanceled(); node = (this->*next)(node)) {
    projection.RowDone(b);
    const std::uint32_t level = GetNodeLevel(node);
    if (useColumns) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        args.Node = node;
        args.Column = cells[i].Column;
        args.CellText.clear();
        args.StaticText.clear();
        DoGetText(args);
        const bool main = cells[i].Column == mainColumn;
        // A node at level L is framed by L separators before and maxLevel − L after. The next
        // column therefore starts at the same field for every row: with maxLevel 2, a level-1 row
        // gets one before and one after.
        if (main) b.Add(repeat(level));
        std::string text = args.CellText;
        if (Has(toShowStaticText) && !args.StaticText.empty()) text += " " + args.StaticText;
        field(text);
        if (main) b.Add(repeat(maxLevel - level));
        if (i + 1 < cells.size()) b.Add(Separator);
      }
    } else {
      args.Node = node;
      args.Column = NoColumn;
      args.CellText.clear();
      args.StaticText.clear();
      DoGetText(args);
      // Without columns each row is its level in separators followed by the raw text, with no
      // quoting and no static text.
      b.Add(repeat(level));
      b.Add(args.CellText);
    }
    b.AddNewLine();
  }
  return b.Take();
}

void TCustomNodeStringTree::ContentToCustom(TVSTTextSourceType Source) {
  StartOperation(okExport);
  struct TEnd {
    TCustomNodeStringTree* T;
    ~TEnd() { T->EndOperation(okExport); }
  } end{this};
  if (OnBeforeTreeExport) OnBeforeTreeExport(this, etCustom);
  // Column events fire only when the header uses columns and is visible.
  if (Header().UseColumns() && Header().Options().Has(hoVisible)) {
    if (OnBeforeHeaderExport) OnBeforeHeaderExport(this, etCustom);
    for (TNodeTreeColumn* c : Header().Columns().GetVisibleColumns()) {
      if (OnBeforeColumnExport) OnBeforeColumnExport(this, etCustom, c);
      if (OnColumnExport) OnColumnExport(this, etCustom, c);
      if (OnAfterColumnExport) OnAfterColumnExport(this, etCustom, c);
    }
    if (OnAfterHeaderExport) OnAfterHeaderExport(this, etCustom);
  }
  TSourceStep next;
  for (PVNode node = GetSourceStart(Source, next); node && !OperationCanceled(); node = (this->*next)(node)) {
    if (!PassesExportMode(node)) continue;
    // Here the result of OnBeforeNodeExport is not used, so it cannot skip a node.
    if (OnBeforeNodeExport) OnBeforeNodeExport(this, etCustom, node);
    if (OnNodeExport) OnNodeExport(this, etCustom, node);
    if (OnAfterNodeExport) OnAfterNodeExport(this, etCustom, node);
  }
  if (OnAfterTreeExport) OnAfterTreeExport(this, etCustom);
}

bool TCustomNodeStringTree::ContentToClipboard(TClipFormat Format, TVSTTextSourceType Source,
                                               std::string& Block) {
  Block.clear();
  // The text block is terminated with a NUL, and so are the CSV, RTF and HTML blocks below.
  if (Format == CF_TEXT) {
    // Text and CSV go as UTF-8: the ANSI code page would lose every character it lacks.
    Block = ContentToText(Source, "\t");
    Block.push_back('\0');
  } else if (Format == CF_UNICODETEXT) {
    Block = UnicodeTextBlock(ContentToText(Source, "\t"));
  } else if (Format == cfCSV()) {
    // CSV uses the locale's list separator, so a comma-decimal locale gets semicolons.
    Block = ContentToText(Source, ExportLocale().ListSeparator);
    Block.push_back('\0');
  } else if (Format == cfRichText() || Format == cfRichTextNoObjects()) {
    Block = ContentToRTF(Source);
    Block.push_back('\0');
  } else if (Format == cfHTMLFormat()) {
    Block = ContentToHTML(Source);
    WrapCFHTML(Block);
    Block.push_back('\0');
  } else {
    // For an unknown format, Block stays empty and the caller gets false.
    return false;
  }
  return true;
}

HRESULT TCustomNodeStringTree::RenderOLEFormat(const TFormatEtc& FormatEtcIn, TStgMedium& Medium,
                                               bool ForClipboard) {
  // The base class renders its own formats first. Only when it fails, with a negative HRESULT, are
  // the text formats tried.
  HRESULT result = TBaseNodeTree::RenderOLEFormat(FormatEtcIn, Medium, ForClipboard);
  if (result >= 0) return result;
  try {
    std::string block;
    // The clipboard takes the cut/copy set and a drag takes the selection. A format that
    // ContentToClipboard rejects keeps the base class's failure code.
    if (ContentToClipboard(FormatEtcIn.cfFormat, ForClipboard ? tstCutCopySet : tstSelected, block)) {
      Medium = TStgMedium{};
      Medium.tymed = TYMED_HGLOBAL;
      Medium.Global = std::move(block);
      result = S_OK;
    }
  } catch (...) {
    Medium = TStgMedium{};
    result = E_FAIL;
  }
  return result;
}

bool TCustomNodeStringTree::SaveToCSVFile(const std::string& FileNameWithPath, bool IncludeHeading,
                                          std::string* Error) {
  // An empty path returns false without setting Error.
  if (FileNameWithPath.empty()) return false;
  std::string text;
  const TNodeTreeColumns& columns = Header().Columns();
  if (IncludeHeading) {
    // The heading lists every column, hidden ones included, and each name is quoted.
    for (TColumnIndex i = 0; i < columns.Count(); ++i) {
      if (i > 0) text += ",";
      text += Quoted(columns[i]->Text());
    }
    text += "\r\n";
  }
  // Only top-level nodes are written, walked sibling by sibling. Each row has every column, and an
  // empty cell is written as a quoted space.
  for (PVNode node = GetFirst(); node; node = GetNextSibling(node)) {
    for (TColumnIndex i = 0; i < columns.Count(); ++i) {
      if (i > 0) text += ",";
      std::string cell = Text(node, i);
      text += Quoted(cell.empty() ? " " : cell);
    }
    text += "\r\n";
  }
  const std::string ansi = Utf8ToWindows1252(text);
  // Text that survives a round trip through Windows-1252 is saved in that code page; anything else
  // is saved as UTF-8 with a byte-order mark. "Café" stays in 1252, while a CJK name gets the
  // mark.
  const std::string bytes = Windows1252ToUtf8(ansi) == text ? ansi : "\xEF\xBB\xBF" + text;
  const TWriteResult written = WriteFileAtomic(FileNameWithPath, bytes);
  // Error is filled only on failure, and only when the caller passed a pointer.
  if (!written && Error) *Error = written.Error;
  return written.Ok;
}
