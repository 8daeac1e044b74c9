/*
 * Saves and loads a grid's column collection as a component-style property stream. TColumnWriter
 * writes a property only when it differs from its default, except fonts and the plain Color, with
 * one "Items" entry per column. ReadColumnStream checks the class name, adds a column per entry,
 * and TColumnReader applies each present property through the column's setter, range-checking
 * integers. Names and defaults in WriteColumn must match a fresh column, since an omitted property
 * keeps whatever the new column starts with.
 */
#include "grid/GridColumnStream.h"

#include "grid/ProCGrid.h"

#include "grid/EditLink.h"
#include "grid/GridBinStream.h"
#include "platform/ColorNames.h"
#include "platform/ComponentStream.h"
#include "platform/StreamProperties.h"
#include "platform/ui/Menus.h"

#include <array>
#include <utility>

// The stream stores pen modes and styles by these names, so renaming one breaks reading streams
// written before.
VELMARIC_ENUM_NAMES(TPenStyle, "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear",
                    "psInsideFrame");
VELMARIC_ENUM_NAMES(TPenMode, "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot",
                    "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask",
                    "pmNotMask", "pmXor", "pmNotXor");

namespace {

// Read streams must carry exactly this class name, or InvalidStream is called.
constexpr std::string_view kClassName = "TProColumnGridIO";
// Far above any form's columns; stops a damaged stream from making columns without end.
constexpr std::size_t kMaxColumns = 100000;

// The default for PrintBorders, so a column printing all four borders writes nothing for them.
constexpr TCellBorders kAllBorders{cbTop, cbLeft, cbRight, cbBottom};

// Builds a sub-property path: "BorderPen" and "Color" give "BorderPen.Color".
std::string Sub(std::string_view Object, std::string_view Property) {
  return std::string(Object) + "." + std::string(Property);
}

// --- Writing ---------------------------------------------------------------------------------

class TColumnWriter {
public:
  explicit TColumnWriter(TComponentWriter& W) : FW(W) {}

  // Values equal to the default are left out. Reading restores them only if a fresh column starts
  // with that same value.
  void Int(std::string_view Name, int Value, int Default) {
    if (Value != Default) FW.WriteInteger(Name, Value);
  }
  void Bool(std::string_view Name, bool Value, bool Default) {
    if (Value != Default) FW.WriteBoolean(Name, Value);
  }
  void Text(std::string_view Name, const std::string& Value, std::string_view Default) {
    if (Value != Default) FW.WriteString(Name, Value);
  }
  template <class E> void Enum(std::string_view Name, E Value, E Default) {
    if (Value != Default) FW.WriteIdent(Name, EnumName(Value));
  }
  // Written always: as an identifier when ColorToIdent knows the colour, otherwise as its int32
  // number.
  void Color(std::string_view Name, TColor Value) {
    const std::string_view ident = ColorToIdent(Value);
    if (!ident.empty())
      FW.WriteIdent(Name, ident);
    else
      FW.WriteInteger(Name, static_cast<std::int32_t>(Value));
  }
  void Color(std::string_view Name, TColor Value, TColor Default) {
    if (Value != Default) Color(Name, Value);
  }
  // Writes the set by names in bit order cbTop, cbLeft, cbRight, cbBottom, the order the reader
  // maps back. An empty set is written whenever the default is not empty.
  void Borders(std::string_view Name, TCellBorders Value, TCellBorders Default) {
    if (Value == Default) return;
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
      if (Value.Contains(static_cast<TCellBorder>(i))) names.emplace_back(EnumNameAt<TCellBorder>(i));
    FW.WriteSet(Name, names);
  }
  // Empty lists are left out. The name gets a ".Strings" suffix, as in "ComboItems.Strings".
  void Strings(std::string_view Name, const TStringList& List) {
    if (List.Count() == 0) return;
    std::vector<std::string> items;
    for (int i = 0; i < List.Count(); ++i)
      items.push_back(List[i]);
    FW.WriteStringList(Sub(Name, "Strings"), items);
  }
  // Four sub-properties, each with its own default. Only the colour default differs between the
  // border and print pens.
  void Pen(std::string_view Name, const TPen& P, TColor DefaultColor) {
    Color(Sub(Name, "Color"), P.Color(), DefaultColor);
    Enum(Sub(Name, "Mode"), P.Mode(), pmCopy);
    Enum(Sub(Name, "Style"), P.Style(), psSolid);
    Int(Sub(Name, "Width"), P.Width(), 1);
  }
  // A font is written whole: a fresh column's font is its grid's.
  void Font(std::string_view Name, const TFont& F) { WriteFont(FW, Name, F); }
  // Another component by its name; one without a name cannot be found again and is left out.
  void Reference(std::string_view Name, const TComponent* C) {
    if (C && !C->Name().empty()) FW.WriteIdent(Name, C->Name());
  }

private:
  TComponentWriter& FW;
};

// Each property's name must match the one ReadColumn reads. Width comes from Width() while the
// column has a grid and from StoredWidth otherwise, and 50 is left out.
void WriteColumn(TColumnWriter& w, const TGridColumnItem& c) {
  w.Int("AutoMinSize", c.AutoMinSize(), 0);
  w.Int("AutoMaxSize", c.AutoMaxSize(), 0);
  w.Enum("Alignment", c.Alignment(), taLeftJustify);
  w.Borders("Borders", c.Borders(), {});
  w.Pen("BorderPen", c.BorderPen(), clSilver);
  w.Text("CheckFalse", c.CheckFalse(), "N");
  w.Text("CheckTrue", c.CheckTrue(), "Y");
  w.Color("Color", c.Color());
  w.Reference("ColumnPopup", c.ColumnPopup());
  w.Enum("ColumnPopupType", c.ColumnPopupType(), cpFixedCellsRClick);
  w.Strings("ComboItems", c.ComboItems());
  w.Int("DropDownCount", c.DropDownCount(), 8);
  w.Int("EditLength", c.EditLength(), 0);
  w.Reference("EditLink", c.EditLink());
  w.Text("EditMask", c.EditMask(), "");
  w.Enum("Editor", c.Editor(), edNormal);
  w.Strings("Filter", c.Filter());
  w.Bool("FilterCaseSensitive", c.FilterCaseSensitive(), false);
  w.Bool("Fixed", c.Fixed(), false);
  w.Text("FloatFormat", c.FloatFormat(), "");
  w.Font("Font", c.Font());
  w.Text("Header", c.Header(), "");
  w.Enum("HeaderAlignment", c.HeaderAlignment(), taLeftJustify);
  w.Font("HeaderFont", c.HeaderFont());
  w.Int("MinSize", c.MinSize(), 0);
  w.Int("MaxSize", c.MaxSize(), 0);
  w.Text("Name", c.Name(), "");
  w.Bool("Password", c.Password(), false);
  w.Bool("PrintBorderCustom", c.PrintBorderCustom(), true);
  w.Borders("PrintBorders", c.PrintBorders(), kAllBorders);
  w.Pen("PrintBorderPen", c.PrintBorderPen(), clBlack);
  w.Color("PrintColor", c.PrintColor(), clWhite);
  w.Bool("PrintFontCustom", c.PrintFontCustom(), true);
  w.Font("PrintFont", c.PrintFont());
  w.Bool("ReadOnly", c.ReadOnly(), false);
  w.Bool("ShowBands", c.ShowBands(), false);
  w.Enum("SortStyle", c.SortStyle(), ssAutomatic);
  w.Text("SortPrefix", c.SortPrefix(), "");
  w.Text("SortSuffix", c.SortSuffix(), "");
  w.Int("SpinMax", c.SpinMax(), 0);
  w.Int("SpinMin", c.SpinMin(), 0);
  w.Int("SpinStep", c.SpinStep(), 1);
  w.Int("Tag", c.Tag(), 0);
  w.Int("Width", c.Grid() ? c.Width() : c.StoredWidth(), 50);
}

// --- Reading ---------------------------------------------------------------------------------

class TColumnReader {
public:
  // The reader owns its copy of the properties. Item is held by reference and must outlive the
  // reader.
  TColumnReader(std::vector<TStreamProperty> Properties, TGridColumnItem& Item)
      : FP(std::move(Properties)), FC(Item) {}

  // Absent properties leave the column untouched. Present ones are passed through CheckedInt
  // against Lo..Hi, which defaults to the full int32 range.
  void Int(std::string_view Name, void (TGridColumnItem::*Set)(int), std::int64_t Lo = INT32_MIN,
           std::int64_t Hi = INT32_MAX) {
    if (auto v = FP.Int(Name)) (FC.*Set)(CheckedInt(v, Lo, Hi));
  }
  void Bool(std::string_view Name, void (TGridColumnItem::*Set)(bool)) {
    if (auto v = FP.Bool(Name)) (FC.*Set)(*v);
  }
  void Text(std::string_view Name, void (TGridColumnItem::*Set)(const std::string&)) {
    if (auto v = FP.Text(Name)) (FC.*Set)(*v);
  }
  template <class E> void Enum(std::string_view Name, void (TGridColumnItem::*Set)(E)) {
    if (auto v = FP.Enum<E>(Name)) (FC.*Set)(*v);
  }
  void Color(std::string_view Name, void (TGridColumnItem::*Set)(TColor)) {
    if (auto v = FP.Color(Name)) (FC.*Set)(*v);
  }
  void Borders(std::string_view Name, void (TGridColumnItem::*Set)(TCellBorders)) {
    // Bit i stands for the i-th name: {cbLeft, cbBottom} gives bits 1 and 3, which include borders
    // 1 and 3.
    auto bits = FP.Set(Name, {"cbTop", "cbLeft", "cbRight", "cbBottom"});
    if (!bits) return;
    TCellBorders b;
    for (int i = 0; i < 4; ++i)
      if (*bits & (1u << i)) b.Include(static_cast<TCellBorder>(i));
    (FC.*Set)(b);
  }
  // Read items are appended without clearing, so items already in the list stay in front.
  void Strings(std::string_view Name, TStringList& List) {
    if (auto v = FP.Strings(Sub(Name, "Strings")))
      for (const std::string& s : *v)
        List.Add(s);
  }
  void Pen(std::string_view Name, TPen& P) {
    if (auto v = FP.Color(Sub(Name, "Color"))) P.SetColor(*v);
    if (auto v = FP.Enum<TPenMode>(Sub(Name, "Mode"))) P.SetMode(*v);
    if (auto v = FP.Enum<TPenStyle>(Sub(Name, "Style"))) P.SetStyle(*v);
    // Pen width is limited to 0..10000.
    if (auto v = FP.Int(Sub(Name, "Width"))) P.SetWidth(CheckedInt(v, 0, 10000));
  }
  void Font(std::string_view Name, TFont& F) { FP.Font(Name, F); }
  // A reference names a component of the form: the one of that name on the grid's form, when
  // there is one of the right class; none otherwise.
  template <class T> void Reference(std::string_view Name, void (TGridColumnItem::*Set)(T*)) {
    // An absent reference leaves the setter uncalled, and a non-identifier is invalid. With no
    // grid or owner, no component of that name, or one of another class, the setter gets nullptr.
    const TStreamValue* v = FP.Find(Name);
    if (!v) return;
    if (v->Type != vaIdent) InvalidStream();
    const TComponent* form = FC.Grid() ? FC.Grid()->Owner() : nullptr;
    (FC.*Set)(form ? dynamic_cast<T*>(form->FindComponent(v->Text)) : nullptr);
  }
  void Done() const { FP.Done(); }
  TGridColumnItem& Item() { return FC; }
  TStreamProperties& Properties() { return FP; }

private:
  TStreamProperties FP;
  TGridColumnItem& FC;
};

// Reads the same names WriteColumn writes. Header and Width go through StoreHeader and StoreWidth,
// and r.Done() follows the last property.
void ReadColumn(TColumnReader& r) {
  using C = TGridColumnItem;
  C& c = r.Item();
  r.Int("AutoMinSize", &C::SetAutoMinSize);
  r.Int("AutoMaxSize", &C::SetAutoMaxSize);
  r.Enum<TAlignment>("Alignment", &C::SetAlignment);
  r.Borders("Borders", &C::SetBorders);
  r.Pen("BorderPen", c.BorderPen());
  r.Text("CheckFalse", &C::SetCheckFalse);
  r.Text("CheckTrue", &C::SetCheckTrue);
  r.Color("Color", &C::SetColor);
  r.Reference<TPopupMenu>("ColumnPopup", &C::SetColumnPopup);
  r.Enum<TColumnPopupType>("ColumnPopupType", &C::SetColumnPopupType);
  r.Strings("ComboItems", c.ComboItems());
  r.Int("DropDownCount", &C::SetDropDownCount);
  r.Int("EditLength", &C::SetEditLength);
  r.Reference<TEditLink>("EditLink", &C::SetEditLink);
  r.Text("EditMask", &C::SetEditMask);
  r.Enum<TEditorType>("Editor", &C::SetEditor);
  r.Strings("Filter", c.Filter());
  r.Bool("FilterCaseSensitive", &C::SetFilterCaseSensitive);
  r.Bool("Fixed", &C::SetFixed);
  r.Text("FloatFormat", &C::SetFloatFormat);
  r.Font("Font", c.Font());
  r.Text("Header", &C::StoreHeader);
  r.Enum<TAlignment>("HeaderAlignment", &C::SetHeaderAlignment);
  r.Font("HeaderFont", c.HeaderFont());
  r.Int("MinSize", &C::SetMinSize);
  r.Int("MaxSize", &C::SetMaxSize);
  r.Text("Name", &C::SetName);
  r.Bool("Password", &C::SetPassword);
  r.Bool("PrintBorderCustom", &C::SetPrintBorderCustom);
  r.Borders("PrintBorders", &C::SetPrintBorders);
  r.Pen("PrintBorderPen", c.PrintBorderPen());
  r.Color("PrintColor", &C::SetPrintColor);
  r.Bool("PrintFontCustom", &C::SetPrintFontCustom);
  r.Font("PrintFont", c.PrintFont());
  r.Bool("ReadOnly", &C::SetReadOnly);
  r.Bool("ShowBands", &C::SetShowBands);
  r.Enum<TSortStyle>("SortStyle", &C::SetSortStyle);
  r.Text("SortPrefix", &C::SetSortPrefix);
  r.Text("SortSuffix", &C::SetSortSuffix);
  r.Int("SpinMax", &C::SetSpinMax);
  r.Int("SpinMin", &C::SetSpinMin);
  r.Int("SpinStep", &C::SetSpinStep);
  r.Int("Tag", &C::SetTag);
  // Width is read within 0..INT32_MAX, so a negative width in the stream is rejected.
  r.Int("Width", &C::StoreWidth, 0, INT32_MAX);
  r.Done();
}

} // namespace

// Columns are written in index order, one collection item each.
std::string WriteColumnStream(const TGridColumnCollection& Columns) {
  TComponentWriter w(kClassName);
  TColumnWriter cw(w);
  w.BeginCollection("Items");
  for (int i = 0; i < Columns.Count(); ++i) {
    w.BeginItem();
    WriteColumn(cw, *Columns.Items(i));
    w.EndItem();
  }
  w.EndCollection();
  return w.Finish();
}

// Columns are appended to Into without clearing it. With no "Items" nothing is added. A wrong type
// or more than kMaxColumns items is rejected before any column is added, but a bad later item
// leaves the columns already added.
void ReadColumnStream(TStream& S, TGridColumnCollection& Into) {
  TComponentImage image = ReadComponentImage(S);
  if (image.ClassName != kClassName) InvalidStream();
  TStreamProperties props(std::move(image.Properties));
  const TStreamValue* items = props.Find("Items");
  props.Done();
  if (!items) return;
  if (items->Type != vaCollection || items->Collection.size() > kMaxColumns) InvalidStream();
  for (const std::vector<TStreamProperty>& item : items->Collection) {
    // Each stream item makes one new column through the collection's Add and fills it in place.
    TColumnReader r(item, *static_cast<TGridColumnItem*>(Into.TCollection::Add()));
    ReadColumn(r);
  }
}
