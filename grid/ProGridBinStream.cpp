// The binary cell stream: a header record, then per cell a cell record, its properties and its
// graphic with the graphic's object, each record a component image. The reader takes the whole
// stream apart and checks it before the grid changes.
#include "grid/FilePicture.h"
#include "grid/GridBinStream.h"
#include "grid/GridColumns.h"
#include "grid/GridFileText.h"
#include "grid/ProGrid.h"
#include "platform/ColorNames.h"
#include "platform/ComponentStream.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/StreamProperties.h"
#include "platform/StreamedPicture.h"
#include "platform/TaskNumber.h"
#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <bitset>
#include <mutex>
#include <optional>
#include <set>

namespace {

// Marked noreturn so callers such as CheckedBool can go on to dereference a value after the check;
// every failed check in this reader ends up here.
[[noreturn]] void Invalid() {
  InvalidStream();
}

// The properties of one record, taken by name; a record of another class is no stream of ours.
class TRecordReader : public TStreamProperties {
public:
  // The whole record is read from the stream before its class name is compared, so a record of
  // another class makes the stream invalid instead of being read as this one.
  TRecordReader(TStream& Stream, std::string_view ClassName) : TStreamProperties(Take(Stream, ClassName)) {}

private:
  static std::vector<TStreamProperty> Take(TStream& Stream, std::string_view ClassName) {
    TComponentImage image = ReadComponentImage(Stream);
    if (image.ClassName != ClassName) Invalid();
    return std::move(image.Properties);
  }
};

// For properties the stream must carry: a missing value counts as a damaged stream, while optional
// properties elsewhere fall back through value_or.
bool CheckedBool(std::optional<bool> v) {
  if (!v) Invalid();
  return *v;
}

// The picture out of a bitmap's or a picture's streamed data.
std::unique_ptr<TBitmap> PictureFrom(std::string_view data, void (*read)(std::string_view, TBitmap&)) {
  // A fresh bitmap each call; the read function picks the decoding: ReadBitmapData for bitmaps,
  // glyphs and icons, ReadPictureData for pictures.
  auto bitmap = std::make_unique<TBitmap>();
  read(data, *bitmap);
  return bitmap;
}

// For example {64, 20, 0} gives "64,20,0"; an empty vector gives an empty string, which
// GridStreamHeaderImage then leaves out of the header.
std::string JoinInts(const std::vector<int>& values) {
  std::string out;
  for (std::size_t i = 0; i < values.size(); ++i)
    out += (i ? "," : "") + std::to_string(values[i]);
  return out;
}

// The comma list of a full-grid header: exactly Count sizes of 0 .. 65535.
std::vector<int> SizeList(const std::string& text, int count) {
  std::vector<int> sizes;
  std::size_t start = 0;
  // Reading up to count + 1 items lets a list that is too long fail the size check below, and
  // start <= size lets an empty item after a trailing comma be read. For "64,20" and count 2 the
  // items are "64" then "20", start passes the end, and two sizes match.
  while (start <= text.size() && static_cast<int>(sizes.size()) <= count) {
    // min turns a missing comma (npos) into the end of the text, so the last item runs to the end.
    std::size_t comma = std::min(text.find(',', start), text.size());
    std::optional<int> v = gridfile::StrictInt(std::string_view(text).substr(start, comma - start));
    if (!v || *v < 0 || *v > 65535)
      throw EProGridError("The stream's column widths or row heights are damaged");
    sizes.push_back(*v);
    start = comma + 1;
  }
  if (static_cast<int>(sizes.size()) != count)
    throw EProGridError("The stream's column widths or row heights do not match its size");
  return sizes;
}

// ---- What one cell of a stream holds, read before anything is applied.

struct TPropRecord {
  // Every field is optional: a property the record lacks stays empty here, and LoadBinStream then
  // leaves the target cell's own value in place.
  std::optional<bool> IsBaseCell;
  std::optional<int> CellSpanX, CellSpanY, BorderWidth, FontSize, NodeLevel;
  std::optional<TAlignment> Alignment;
  std::optional<TColor> BorderColor, BrushColor, BrushColorTo, FontColor;
  std::optional<TBrushStyle> BrushStyle;
  std::optional<std::string> FontName;
  std::optional<TFontStyles> FontStyle;
  std::optional<TEditorType> Editor;
  std::optional<TCellGradientDirection> GradientDirection;
  std::optional<bool> ReadOnly, WordWrap;
  std::optional<TVAlignment> VAlignment;
};

// Unlike TPropRecord, these fields have plain defaults, so a property the stream lacks becomes its
// default when applied instead of keeping the target's value.
struct TGraphicRecord {
  TCellType CellType = ctNone;
  TCellVAlign CellVAlign = vaTop;
  TCellHAlign CellHAlign = haLeft;
  int CellIndex = 0, CellAngle = 0, CellErrFrom = 0, CellErrLen = 0;
  bool CellTransparent = false, CellBoolean = false;
  TCheckBoxState CellCheckBoxState = cbUnchecked;
  double CellValue = 0;
  std::string CellText;
  std::unique_ptr<TBitmap> Picture; // bitmap, glyph, icon or picture
  std::vector<std::string> Strings; // radio items
  std::vector<int> Images;
  std::string Filename;
};

// Props is set only when the cell record said HasProp, and Graphic only when the properties record
// also said HasGraphic.
struct TCellRecord {
  int Col = 0, Row = 0;
  std::string Text;
  std::optional<TPropRecord> Props;
  std::optional<TGraphicRecord> Graphic;
};

// Property names in the stream are dotted; P joins prefix and name, so P(kProps, "FontSize") gives
// "CellProperties.FontSize".
const char kProps[] = "CellProperties.";
const char kGraphic[] = "CellGraphic.";

std::string P(const char* prefix, const char* name) {
  return std::string(prefix) + name;
}

TPropRecord ReadProps(TRecordReader& r) {
  TPropRecord p;
  p.IsBaseCell = r.Bool(P(kProps, "IsBaseCell"));
  // An absent span stays absent instead of being bounded, so the merge test in LoadBinStream can
  // tell a missing span from a stored one.
  auto span = [&](const char* n) -> std::optional<int> {
    auto v = r.Int(P(kProps, n));
    if (!v) return std::nullopt;
    return CheckedInt(v, -1, 65535);
  };
  p.CellSpanX = span("CellSpanX");
  p.CellSpanY = span("CellSpanY");
  p.Alignment = r.Enum<TAlignment>(P(kProps, "Alignment"));
  p.BorderColor = r.Color(P(kProps, "BorderColor"));
  if (auto v = r.Int(P(kProps, "BorderWidth"))) p.BorderWidth = CheckedInt(v, 0, 255);
  p.BrushColor = r.Color(P(kProps, "BrushColor"));
  p.BrushColorTo = r.Color(P(kProps, "BrushColorTo"));
  p.BrushStyle = r.Enum<TBrushStyle>(P(kProps, "BrushStyle"));
  p.FontColor = r.Color(P(kProps, "FontColor"));
  p.FontName = r.Text(P(kProps, "FontName"));
  if (auto v = r.Int(P(kProps, "FontSize"))) p.FontSize = CheckedInt(v, -1638, 1638);
  p.FontStyle = r.FontStyles(P(kProps, "FontStyle"));
  p.Editor = r.Enum<TEditorType>(P(kProps, "Editor"));
  p.GradientDirection = r.Enum<TCellGradientDirection>(P(kProps, "GradientDirection"));
  p.ReadOnly = r.Bool(P(kProps, "ReadOnly"));
  p.VAlignment = r.Enum<TVAlignment>(P(kProps, "VAlignment"));
  if (auto v = r.Int(P(kProps, "NodeLevel"))) p.NodeLevel = CheckedInt(v, 0, 65535);
  p.WordWrap = r.Bool(P(kProps, "WordWrap"));
  return p;
}

TGraphicRecord ReadGraphic(TRecordReader& r) {
  // Every field starts from its default: nothing carries over from an earlier cell.
  TGraphicRecord g;
  // A missing type reads as ctNone, for which ObjectRecordOf gives nothing, so no object record is
  // then expected after this one.
  g.CellType = r.Enum<TCellType>(P(kGraphic, "CellType")).value_or(ctNone);
  g.CellVAlign = r.Enum<TCellVAlign>(P(kGraphic, "CellVAlign")).value_or(vaTop);
  g.CellHAlign = r.Enum<TCellHAlign>(P(kGraphic, "CellHAlign")).value_or(haLeft);
  g.CellIndex = CheckedInt(r.Int(P(kGraphic, "CellIndex")).value_or(0));
  g.CellTransparent = r.Bool(P(kGraphic, "CellTransparent")).value_or(false);
  r.Bool(P(kGraphic, "CellCreated")); // the loaded graphic owns what it is given
  g.CellBoolean = r.Bool(P(kGraphic, "CellBoolean")).value_or(false);
  g.CellCheckBoxState = r.Enum<TCheckBoxState>(P(kGraphic, "CellCheckBoxState")).value_or(cbUnchecked);
  g.CellAngle = CheckedInt(r.Int(P(kGraphic, "CellAngle")).value_or(0));
  g.CellValue = r.Float(P(kGraphic, "CellValue")).value_or(0);
  g.CellErrFrom = CheckedInt(r.Int(P(kGraphic, "CellErrFrom")).value_or(0));
  g.CellErrLen = CheckedInt(r.Int(P(kGraphic, "CellErrLen")).value_or(0));
  g.CellText = r.Text(P(kGraphic, "CellText")).value_or("");
  return g;
}

// The record that follows a graphic of the type, and the name of its property.
struct TObjectRecord {
  const char* ClassName;
  const char* Property;
};

// The one table shared by the writer, the reader and the HasGraphic decision in WriteBinStream, so
// both sides agree which cell types are followed by an object record and what class and property
// it has.
std::optional<TObjectRecord> ObjectRecordOf(TCellType Type) {
  switch (Type) {
  case ctBitmap:
  case ctBitButton:
    return TObjectRecord{"TGridBMPIO", "Bitmap.Data"};
  case ctIcon:
    return TObjectRecord{"TGridIconIO", "Icon.Data"};
  case ctRadio:
  case ctImages:
    return TObjectRecord{"TGridSLIO", "Strings.Strings"};
  case ctPicture:
    return TObjectRecord{"TGridPicIO", "Picture.Data"};
  case ctFilePicture:
    return TObjectRecord{"TGridFilePicIO", "Picture.Filename"};
  default:
    return std::nullopt;
  }
}

// The image indexes as the grid keeps them: whole numbers only.
std::vector<int> ImageIndexes(const std::vector<std::string>& items) {
  // Any item that is not a whole number makes the whole stream invalid; {"3", "7"} gives {3, 7}.
  std::vector<int> out;
  for (const std::string& s : items) {
    std::optional<int> v = gridfile::StrictInt(s);
    if (!v) Invalid();
    out.push_back(*v);
  }
  return out;
}

void ReadGraphicObject(TStream& Stream, TGraphicRecord& g) {
  const std::optional<TObjectRecord> rec = ObjectRecordOf(g.CellType);
  // Types without an object record have nothing after the graphic record, so nothing more is read.
  if (!rec) return;
  // The record is read whenever the type has one, even if its property turns out to be absent,
  // since GraphicObjectImage always writes it for those types.
  TRecordReader r(Stream, rec->ClassName);
  switch (g.CellType) {
  case ctBitmap:
  case ctBitButton:
  case ctIcon:
    // Icons are decoded with ReadBitmapData as bitmaps are; with no data Picture stays null and
    // LoadBinStream gives the graphic no bitmap.
    if (auto data = r.Binary(rec->Property)) g.Picture = PictureFrom(*data, ReadBitmapData);
    break;
  case ctRadio:
    g.Strings = r.Strings(rec->Property).value_or(std::vector<std::string>{});
    break;
  case ctImages:
    g.Images = ImageIndexes(r.Strings(rec->Property).value_or(std::vector<std::string>{}));
    break;
  case ctPicture:
    if (auto data = r.Binary(rec->Property)) g.Picture = PictureFrom(*data, ReadPictureData);
    break;
  case ctFilePicture:
    g.Filename = r.Text(rec->Property).value_or("");
    break;
  default:
    break;
  }
  r.Done();
}

TCellRecord ReadCell(TStream& Stream) {
  // Records come in the order the writer emits them: cell, then properties, then graphic, then the
  // graphic's object; each later one exists only if the earlier one says so.
  TCellRecord cell;
  bool hasProp = false;
  {
    // Each reader lives in its own block so it is done with its record before the next record is
    // read from the same stream.
    TRecordReader r(Stream, "TGridCellIO");
    // Coordinates are bounded below by 0; they are the saving grid's positions and are only moved
    // into this grid by LoadBinStream.
    cell.Col = CheckedInt(r.Int("Col"), 0);
    cell.Row = CheckedInt(r.Int("Row"), 0);
    cell.Text = r.Text("Cell").value_or("");
    hasProp = CheckedBool(r.Bool("HasProp"));
    r.Done();
  }
  if (!hasProp) return cell;
  bool hasGraphic = false;
  {
    TRecordReader r(Stream, "TGridCellPropIO");
    cell.Props = ReadProps(r);
    // A control of the saving program is nothing here: never resolved.
    r.Find(P(kProps, "Control"));
    r.Find(P(kProps, "CellObject"));
    hasGraphic = CheckedBool(r.Bool("HasGraphic"));
    r.Done();
  }
  if (!hasGraphic) return cell;
  {
    TRecordReader r(Stream, "TGridGraphicIO");
    cell.Graphic = ReadGraphic(r);
    r.Done();
  }
  // The object record follows the graphic record directly; its class depends on the CellType just
  // read.
  ReadGraphicObject(Stream, *cell.Graphic);
  return cell;
}

// ---- Writing

void WriteColor(TComponentWriter& w, const std::string& name, TColor c) {
  // Colors with a name go out as identifiers, all others as their integer value; an empty ident
  // means the color has no name.
  std::string_view ident = ColorToIdent(c);
  if (!ident.empty())
    w.WriteIdent(name, ident);
  else
    w.WriteInteger(name, static_cast<std::int32_t>(c));
}

// Every property is written except an empty FontName; HasGraphic comes last and tells the reader
// whether a graphic record follows.
std::string PropsImage(const TCellProperties& p, bool hasGraphic) {
  TComponentWriter w("TGridCellPropIO");
  w.WriteBoolean(P(kProps, "IsBaseCell"), p.IsBaseCell());
  w.WriteInteger(P(kProps, "CellSpanX"), p.CellSpanX());
  w.WriteInteger(P(kProps, "CellSpanY"), p.CellSpanY());
  w.WriteIdent(P(kProps, "Alignment"), EnumName(p.Alignment()));
  WriteColor(w, P(kProps, "BorderColor"), p.BorderColor());
  w.WriteInteger(P(kProps, "BorderWidth"), p.BorderWidth());
  WriteColor(w, P(kProps, "BrushColor"), p.BrushColor());
  WriteColor(w, P(kProps, "BrushColorTo"), p.BrushColorTo());
  w.WriteIdent(P(kProps, "BrushStyle"), EnumName(p.BrushStyle()));
  // CellObject is the program's own pointer and Control a window of this process: neither means
  // anything in a stream.
  WriteColor(w, P(kProps, "FontColor"), p.FontColor());
  if (!p.FontName().empty()) w.WriteString(P(kProps, "FontName"), p.FontName());
  w.WriteInteger(P(kProps, "FontSize"), p.FontSize());
  std::vector<std::string> styles;
  // Bit i of the style set stands for FontStyleNames[i]; with bits 0 and 2 set, the first and
  // third names go into the set.
  for (std::size_t i = 0; i < FontStyleNames.size(); ++i)
    if (p.FontStyle() & (1u << i)) styles.emplace_back(FontStyleNames[i]);
  w.WriteSet(P(kProps, "FontStyle"), styles);
  w.WriteIdent(P(kProps, "Editor"), EnumName(p.Editor()));
  w.WriteIdent(P(kProps, "GradientDirection"), EnumName(p.GradientDirection()));
  w.WriteBoolean(P(kProps, "ReadOnly"), p.ReadOnly());
  w.WriteIdent(P(kProps, "VAlignment"), EnumName(p.VAlignment()));
  w.WriteBoolean(P(kProps, "WordWrap"), p.WordWrap());
  w.WriteInteger(P(kProps, "NodeLevel"), p.NodeLevel());
  w.WriteBoolean("HasGraphic", hasGraphic);
  return w.Finish();
}

std::string GraphicImage(const TCellGraphic& g) {
  TComponentWriter w("TGridGraphicIO");
  w.WriteIdent(P(kGraphic, "CellType"), EnumName(g.CellType()));
  w.WriteIdent(P(kGraphic, "CellVAlign"), EnumName(g.CellVAlign()));
  w.WriteIdent(P(kGraphic, "CellHAlign"), EnumName(g.CellHAlign()));
  w.WriteInteger(P(kGraphic, "CellIndex"), g.CellIndex());
  w.WriteBoolean(P(kGraphic, "CellTransparent"), g.CellTransparent());
  w.WriteBoolean(P(kGraphic, "CellCreated"), g.CellCreated());
  w.WriteBoolean(P(kGraphic, "CellBoolean"), g.CellBoolean());
  w.WriteIdent(P(kGraphic, "CellCheckBoxState"), EnumName(g.CellCheckBoxState()));
  w.WriteInteger(P(kGraphic, "CellAngle"), g.CellAngle());
  // CellValue 0 and an empty CellText are left out; ReadGraphic's value_or defaults turn their
  // absence back into the same values.
  if (g.CellValue() != 0) w.WriteFloat(P(kGraphic, "CellValue"), g.CellValue());
  w.WriteInteger(P(kGraphic, "CellErrFrom"), g.CellErrFrom());
  w.WriteInteger(P(kGraphic, "CellErrLen"), g.CellErrLen());
  if (!g.CellText().empty()) w.WriteString(P(kGraphic, "CellText"), g.CellText());
  return w.Finish();
}

// Types without an object record get an empty string, so WriteBinStream appends nothing; for the
// others the record is written even with its property left out, because ReadGraphicObject always
// expects one.
std::string GraphicObjectImage(const TCellGraphic& g) {
  const std::optional<TObjectRecord> rec = ObjectRecordOf(g.CellType());
  if (!rec) return {};
  TComponentWriter w(rec->ClassName);
  // A null bitmap gives empty data, and the callers below then write no property.
  auto bitmapData = [](const TBitmap* b, const char* format) {
    return b ? BitmapData(*b, format) : std::string();
  };
  switch (g.CellType()) {
  case ctBitmap:
  case ctBitButton:
    if (std::string d = bitmapData(g.CellBitmap(), "BMP"); !d.empty()) w.WriteBinary(rec->Property, d);
    break;
  case ctIcon:
    if (std::string d = bitmapData(g.CellIcon(), "ICO"); !d.empty()) w.WriteBinary(rec->Property, d);
    break;
  case ctRadio: {
    std::vector<std::string> items;
    if (const TStringList* sl = g.CellStrings())
      for (int i = 0; i < sl->Count(); ++i)
        items.push_back(sl->Strings(i));
    if (!items.empty()) w.WriteStringList(rec->Property, items);
    break;
  }
  case ctImages:
    if (const TIntList* list = g.CellIntList(); list && list->Count() > 0) {
      std::vector<std::string> items;
      for (int v : list->ToVector())
        items.push_back(std::to_string(v));
      w.WriteStringList(rec->Property, items);
    }
    break;
  case ctPicture:
    if (const TPicture* pic = g.CellPicture(); pic && !pic->Empty())
      if (std::string d = PictureData(pic->Bitmap()); !d.empty()) w.WriteBinary(rec->Property, d);
    break;
  case ctFilePicture:
    if (const TFilePicture* fp = g.CellFilePicture(); fp && !fp->Filename().empty())
      w.WriteString(rec->Property, fp->Filename());
    break;
  default:
    break;
  }
  return w.Finish();
}

// The numbers of the live grids: blocks of 1024, each under a task number no other process holds
// meanwhile (the process's own for the first block, a waiting thread's for each further one).
struct TIDBlock {
  // The task number under which this block's 1024 IDs are handed out.
  std::uint32_t Number = 0;
  std::unique_ptr<TTaskNumberHold> Hold; // none for the process's own block
  // Bit i set means slot i is held by a live TGridStreamID.
  std::bitset<1024> Used;
};

// Guards IDBlocks in both the constructor and destructor of TGridStreamID, which may run on
// different threads.
std::mutex gIDLock;
// Kept to the end of the process: a grid may go after the statics.
std::vector<TIDBlock>& IDBlocks() {
  // Allocated and never freed, so a destructor that runs during static teardown still finds the
  // vector.
  static auto* blocks = new std::vector<TIDBlock>;
  return *blocks;
}

} // namespace

// ---- Header and grid numbers

std::string GridStreamHeaderImage(const TGridStreamHeader& Header) {
  // Empty width and height lists are left out; ReadGridStreamHeader reads them back as empty
  // strings.
  TComponentWriter w("TGridPropIO");
  w.WriteInteger("ColCount", Header.ColCount);
  w.WriteInteger("RowCount", Header.RowCount);
  if (!Header.ColWidths.empty()) w.WriteString("ColWidths", Header.ColWidths);
  if (!Header.RowHeights.empty()) w.WriteString("RowHeights", Header.RowHeights);
  w.WriteBoolean("FullGrid", Header.FullGrid);
  w.WriteInteger("ID", Header.ID);
  return w.Finish();
}

// Counts, FullGrid and ID must be present; widths and heights may be missing, and SizeList rejects
// them later only for a full grid.
TGridStreamHeader ReadGridStreamHeader(TStream& Stream) {
  TRecordReader r(Stream, "TGridPropIO");
  TGridStreamHeader h;
  h.ColCount = CheckedInt(r.Int("ColCount"));
  h.RowCount = CheckedInt(r.Int("RowCount"));
  h.ColWidths = r.Text("ColWidths").value_or("");
  h.RowHeights = r.Text("RowHeights").value_or("");
  h.FullGrid = CheckedBool(r.Bool("FullGrid"));
  h.ID = CheckedInt(r.Int("ID"));
  r.Done();
  if (h.ColCount < 0 || h.RowCount < 0) throw EProGridError("The stream's size is negative");
  return h;
}

TGridStreamID::TGridStreamID() {
  std::lock_guard<std::mutex> lock(gIDLock);
  std::vector<TIDBlock>& blocks = IDBlocks();
  // The first block always uses the process ID as its number and holds no TTaskNumberHold.
  if (blocks.empty()) blocks.push_back({CurrentProcessId(), nullptr, {}});
  // The first block with a free slot is used; a new block with its own held task number is added
  // only when all are full.
  auto block = std::find_if(blocks.begin(), blocks.end(), [](const TIDBlock& b) { return !b.Used.all(); });
  if (block == blocks.end()) {
    auto hold = std::make_unique<TTaskNumberHold>();
    const std::uint32_t number = hold->Value();
    block = blocks.insert(blocks.end(), TIDBlock{number, std::move(hold), {}});
  }
  std::size_t slot = 0;
  // The lowest free slot; the chosen block always has one, because full blocks were skipped.
  while (block->Used.test(slot))
    ++slot;
  block->Used.set(slot);
  // Task numbers stay below 2^22, so the number and the slot fill the 32 bits.
  FValue = static_cast<std::int32_t>(((block->Number & 0x3FFFFFu) << 10) | static_cast<std::uint32_t>(slot));
}

TGridStreamID::~TGridStreamID() {
  std::lock_guard<std::mutex> lock(gIDLock);
  std::vector<TIDBlock>& blocks = IDBlocks();
  // Undoes the packing: for ID 5123 the number is 5123 >> 10 = 5 and the slot below is 5123 &
  // 0x3FF = 3.
  const auto number = static_cast<std::uint32_t>(FValue) >> 10;
  auto block =
      std::find_if(blocks.begin(), blocks.end(), [&](const TIDBlock& b) { return b.Number == number; });
  // An ID whose block is no longer listed is ignored.
  if (block == blocks.end()) return;
  block->Used.reset(static_cast<std::size_t>(FValue & 0x3FF));
  // A further block gives its number back once it is empty.
  if (block->Hold && block->Used.none()) blocks.erase(block);
}

// ---- The grid's stream

void TProStringGrid::SaveRectToBinStream(const TGridRect& Rect, TStream& Stream) {
  // Display columns: the rectangle is read through DisplToRealCol.
  WriteBinStream(Rect, Stream, false);
}

void TProStringGrid::WriteBinStream(const TGridRect& Rect, TStream& Stream, bool RealColumns) {
  // Only cells of the grid are written.
  const int cols = RealColumns ? TotalColCount() : ColCount();
  TGridRect R = Rect;
  // The rectangle is clamped to the grid; one lying wholly outside gives counts of 0 through the
  // max below.
  R.Left = std::max(R.Left, 0);
  R.Top = std::max(R.Top, 0);
  R.Right = std::min(R.Right, cols - 1);
  R.Bottom = std::min(R.Bottom, RowCount() - 1);
  TGridStreamHeader h;
  h.ColCount = std::max(0, R.Right - R.Left + 1);
  h.RowCount = std::max(0, R.Bottom - R.Top + 1);
  // FullGrid means the rectangle covers the whole grid, or all of it but the fixed rows and
  // columns when fixed cells are not saved; only then does a loader resize to it.
  if (FSaveFixedCells)
    h.FullGrid = RowCount() == h.RowCount && cols == h.ColCount;
  else
    h.FullGrid = RowCount() - FixedRows() == h.RowCount && cols - FixedCols() == h.ColCount;
  h.ID = StreamID();
  std::vector<int> widths, heights;
  for (int c = R.Left; c <= R.Right; ++c)
    widths.push_back(RealColumns ? AllColWidths(c) : ColWidths(c));
  for (int r = R.Top; r <= R.Bottom; ++r)
    heights.push_back(RowHeights(r));
  h.ColWidths = JoinInts(widths);
  h.RowHeights = JoinInts(heights);

  // The stream is built in memory and written in one call at the end, so nothing reaches Stream if
  // a step before that throws.
  std::string out = GridStreamHeaderImage(h);
  ExportNotification(esExportStart, R.Top);
  int last = -1;
  for (int r = R.Top; r <= R.Bottom; ++r) {
    ExportNotification(esExportNextRow, r);
    for (int c = R.Left; c <= R.Right; ++c) {
      // Columns go out by display index, read from the real column behind each, or all of them
      // under their real index.
      const int rc = RealColumns ? c : std::max(0, DisplToRealCol(c));
      const TCellProperties* props = FindCellProperties(rc, r);
      TComponentWriter cell("TGridCellIO");
      // The stored position is the loop index c, not the real column rc, so a loader places cells
      // by the saved layout.
      cell.WriteInteger("Col", c);
      cell.WriteInteger("Row", r);
      const std::string text = Cells(rc, r);
      if (!text.empty()) cell.WriteString("Cell", text);
      cell.WriteBoolean("HasProp", props != nullptr);
      out += cell.Finish();
      if (!props) continue;
      const auto* g = dynamic_cast<const TCellGraphic*>(props->GraphicObject());
      // A graphic whose object the program handed in goes without it: only made objects travel.
      bool hasGraphic = g != nullptr && g->CellType() != ctEmpty;
      // For types that carry an object, a graphic whose object was not made by the grid
      // (CellCreated false) is saved as no graphic at all, and its properties record says
      // HasGraphic false.
      if (hasGraphic && ObjectRecordOf(g->CellType())) hasGraphic = g->CellCreated();
      out += PropsImage(*props, hasGraphic);
      if (!hasGraphic) continue;
      out += GraphicImage(*g);
      out += GraphicObjectImage(*g);
    }
    if (OnFileProgress) {
      int p = gridfile::Percent(r - R.Top, std::max(1, R.Bottom - R.Top));
      // Progress is reported only when the percentage changes, not for every row.
      if (p != last) OnFileProgress(this, static_cast<std::int16_t>(last = p));
    }
  }
  ExportNotification(esExportDone, -1);
  Stream.WriteBuffer(out);
}

void TProStringGrid::SaveToBinStream(TStream& Stream) {
  // With SaveHiddenCells every real column goes out, as in the other files; they load visible.
  const bool all = FFileOptions.SaveHiddenCells;
  // The end column is moved right by the number of hidden columns so that the range, now taken as
  // real indexes, reaches every column.
  const int h = all ? NumHiddenColumns() : 0;
  WriteBinStream({SaveStartCol(), SaveStartRow(), SaveEndCol() + h, SaveEndRow()}, Stream, all);
}

void TProStringGrid::SaveToBinFile(const std::string& FileName) {
  TMemoryStream stream;
  SaveToBinStream(stream);
  // The whole stream is built in memory first; a write failure is raised with the error text the
  // file layer gave.
  TWriteResult written = stream.SaveToFile(FileName);
  if (!written) throw EProGridError(written.Error);
}

void TProStringGrid::LoadFromBinFile(const std::string& FileName) {
  TMemoryStream stream;
  if (!stream.LoadFromFile(FileName)) throw EFOpenError("Cannot open file \"" + FileName + "\"");
  LoadFromBinStream(stream);
}

void TProStringGrid::LoadFromBinStream(TStream& Stream) {
  // Loaded at the top-left with FullGrid honoured; node cells in column 0 are then counted again
  // so FNumNodes matches the loaded content.
  LoadAtPointFromBinStream({0, 0}, Stream);
  int nodes = 0;
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (GetCellType(0, r) == ctNode) ++nodes;
  FNumNodes = nodes;
  if (nodes > 0) RepaintCol(0);
}

void TProStringGrid::LoadAtPointFromBinStream(TPoint Point, TStream& Stream) {
  // Cells go to Point with FullGrid honoured, so a full-grid stream still resizes the grid.
  LoadBinStream(Point, Stream, true, false);
}

void TProStringGrid::LoadBinStream(TPoint Point, TStream& Stream, bool FullGridApplies, bool CheckOnly) {
  // Kept so a stream that fails to parse can be rewound for the caller.
  const std::int64_t start = Stream.Position();
  std::vector<TCellRecord> cells;
  TGridStreamHeader h;
  try {
    h = ReadGridStreamHeader(Stream);
    // A lone byte at the end is no record.
    while (Stream.Size() - Stream.Position() >= 2)
      cells.push_back(ReadCell(Stream));
  } catch (...) {
    // On any failure the stream goes back to where reading began, and the error goes on to the
    // caller.
    Stream.SetPosition(start);
    throw;
  }
  if (!FullGridApplies) h.FullGrid = false;

  // Everything is checked before the grid changes.
  const TPoint origin = h.FullGrid || cells.empty() ? TPoint{0, 0} : TPoint{cells[0].Col, cells[0].Row};
  std::vector<int> widths, heights;
  long long newCols = ColCount(), newRows = RowCount();
  TPoint first{0, 0}; // where a full grid's own cells begin: after its fixed cells when it left them out
  if (h.FullGrid) {
    if (h.ColCount < 1 || h.RowCount < 1) throw EProGridError("The stream holds no cells");
    if (!cells.empty()) first = {cells[0].Col, cells[0].Row};
    // Sums are taken in long long so huge stored counts cannot overflow before the limit check;
    // first (1,1) and ColCount 4 give 5 columns.
    newCols = static_cast<long long>(first.X) + h.ColCount;
    newRows = static_cast<long long>(first.Y) + h.RowCount;
    if (newCols > FFileOptions.MaxLoadColCount || newRows > FFileOptions.MaxLoadRowCount)
      throw EProGridError("The stream holds more columns or rows than the grid loads");
    widths = SizeList(h.ColWidths, h.ColCount);
    heights = SizeList(h.RowHeights, h.RowCount);
  }
  // A check-only call stops here, after every test a real load would make.
  if (CheckOnly) return;

  if (h.FullGrid) {
    // The grid is cleared and resized only now, when the header, sizes and every cell record have
    // passed their checks.
    Clear();
    SetColCount(static_cast<int>(newCols));
    SetRowCount(static_cast<int>(newRows));
    for (int i = 0; i < h.ColCount; ++i)
      SetColWidths(first.X + i, widths[i]);
    for (int i = 0; i < h.RowCount; ++i)
      SetRowHeights(first.Y + i, heights[i]);
  }

  int last = -1, lastRow = -1;
  std::vector<std::pair<TPoint, TPoint>> merges; // base cell and extent
  for (TCellRecord& cell : cells) {
    const long long tc = static_cast<long long>(cell.Col) + Point.X - origin.X;
    const long long tr = static_cast<long long>(cell.Row) + Point.Y - origin.Y;
    // Cells that fall outside the grid are dropped.
    if (tc < 0 || tr < 0 || tc >= ColCount() || tr >= RowCount()) continue;
    // Targets are display positions turned into real columns; a cell whose position maps to no
    // real column is dropped.
    const int r = static_cast<int>(tr), c = DisplToRealCol(static_cast<int>(tc));
    if (c < 0) continue;
    SetCells(c, r, cell.Text);
    if (r != lastRow && OnFileProgress) {
      lastRow = r;
      int p = gridfile::Percent(r - Point.Y, std::max(1, h.RowCount));
      if (p != last) OnFileProgress(this, static_cast<std::int16_t>(last = p));
    }
    if (!cell.Props) continue;
    // What the stream leaves out keeps the target's value.
    TCellProperties* p = CellProperties(c, r);
    if (!p) continue;
    const TPropRecord& s = *cell.Props;
    if (s.Alignment) p->SetAlignment(*s.Alignment);
    if (s.BorderColor) p->SetBorderColor(*s.BorderColor);
    if (s.BorderWidth) p->SetBorderWidth(*s.BorderWidth);
    if (s.BrushColor) p->SetBrushColor(*s.BrushColor);
    if (s.BrushColorTo) p->SetBrushColorTo(*s.BrushColorTo);
    if (s.BrushStyle) p->SetBrushStyle(*s.BrushStyle);
    if (s.FontColor) p->SetFontColor(*s.FontColor);
    if (s.FontName) p->SetFontName(*s.FontName);
    if (s.FontSize) p->SetFontSize(*s.FontSize);
    if (s.FontStyle) p->SetFontStyle(*s.FontStyle);
    if (s.Editor) p->SetEditor(*s.Editor);
    if (s.GradientDirection) p->SetGradientDirection(*s.GradientDirection);
    if (s.ReadOnly) p->SetReadOnly(*s.ReadOnly);
    if (s.WordWrap) p->SetWordWrap(*s.WordWrap);
    if (s.VAlignment) p->SetVAlignment(*s.VAlignment);
    if (s.NodeLevel) p->SetNodeLevel(*s.NodeLevel);
    // Merged areas are made again once every cell is in, and only where they fit.
    if (s.IsBaseCell.value_or(true) && s.CellSpanX.value_or(-1) >= 0 && s.CellSpanY.value_or(-1) >= 0 &&
        (*s.CellSpanX > 0 || *s.CellSpanY > 0))
      merges.push_back({{c, r}, {*s.CellSpanX + 1, *s.CellSpanY + 1}});
    if (!cell.Graphic) continue;
    TGraphicRecord& gr = *cell.Graphic;
    // Shared check boxes belong to the grid and an interfaced cell's object to the program: a
    // stream can bring neither.
    if (TCellGraphic::IsShared(gr.CellType) || gr.CellType == ctInterface) continue;
    // A cell whose graphic cannot be made keeps its text and properties but gets no graphic.
    TCellGraphic* g = CreateCellGraphic(c, r);
    if (!g) continue;
    g->SetCellType(gr.CellType);
    g->SetCellVAlign(gr.CellVAlign);
    g->SetCellHAlign(gr.CellHAlign);
    g->SetCellIndex(gr.CellIndex);
    g->SetCellTransparent(gr.CellTransparent);
    g->SetCellBoolean(gr.CellBoolean);
    g->SetCellCheckBoxState(gr.CellCheckBoxState);
    g->SetCellAngle(gr.CellAngle);
    g->SetCellValue(gr.CellValue);
    g->SetCellErrFrom(gr.CellErrFrom);
    g->SetCellErrLen(gr.CellErrLen);
    g->SetCellText(gr.CellText);
    switch (gr.CellType) {
    case ctBitmap:
    case ctBitButton:
      // release hands ownership of the decoded bitmap to the graphic; gr.Picture is null
      // afterwards.
      if (gr.Picture) g->SetCellObjectSlot(gr.Picture.release());
      break;
    case ctIcon:
      if (gr.Picture) g->SetCellIcon(gr.Picture.release());
      break;
    case ctRadio: {
      auto sl = std::make_unique<TStringList>();
      sl->AddStrings(gr.Strings);
      g->SetCellObjectSlot(sl.release());
      break;
    }
    case ctImages: {
      auto list = std::make_unique<TIntList>(c, r);
      for (int v : gr.Images)
        list->Add(v);
      // The list repaints its own cell whenever it changes after loading.
      list->OnChange = [this](TObject*, int lc, int lr) { RepaintGraphicCell(lc, lr); };
      g->SetCellObjectSlot(list.release());
      break;
    }
    case ctPicture: {
      auto pic = std::make_unique<TPicture>();
      // The picture copies the decoded bitmap, which gr.Picture then frees when the records go.
      if (gr.Picture) pic->Assign(*gr.Picture);
      g->SetCellObjectSlot(pic.release());
      break;
    }
    case ctFilePicture: {
      // The file is not opened while the stream is read; painting looks at it later.
      auto fp = std::make_unique<TFilePicture>();
      fp->SetFilenameUnopened(gr.Filename);
      g->SetCellObjectSlot(fp.release());
      break;
    }
    default:
      break;
    }
    // Marking the graphic as made by the grid lets a later save write its object, which
    // WriteBinStream does only for created graphics.
    g->MarkCreated();
  }
  // Merges are done only after every cell is in, so text and properties written to cells inside a
  // merged area land before the area is joined.
  for (auto [base, span] : merges)
    MergeCells(base.X, base.Y, span.X, span.Y);
  Invalidate();
}
