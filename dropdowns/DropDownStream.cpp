/*
 * Implements the registration methods of TPublishedSettings and the two entry points that stream a
 * drop-down through them. Each registration adds a TSetting holding a name, a test for "equals its
 * default", a writer and a reader. The reader checks the image's value and hands back a deferred
 * step instead of changing the control. WriteDropDownStream builds the list from PublishSettings
 * then DefineProperties and writes every non-default setting in list order. ReadDropDownStream
 * builds the same list, lets every setting read, calls Done, then runs the steps in order and
 * calls Loaded. A collection's read count is shared through FReadCounts with the ItemIndex
 * registered after it, so the collection has to be published first.
 */
#include "dropdowns/DropDownStream.h"

#include "dropdowns/ProDropDown.h"
#include "platform/ColorNames.h"
#include "platform/StreamedPicture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <utility>

namespace {

// Far above any form's items; stops a damaged image from making items without end.
constexpr std::size_t kMaxItems = 100000;

// Joins a property and its part: Sub("Font", "Color") gives "Font.Color".
std::string Sub(std::string_view Object, std::string_view Property) {
  return std::string(Object) + "." + std::string(Property);
}

// The standard cursors by the names the runtime writes for them: the cursor of each is minus its
// place here (crDefault 0, crNone -1 ... crSizeAll -22).
constexpr std::array<std::string_view, 23> kCursorNames{
    "crDefault",  "crNone",     "crArrow",    "crCross",     "crIBeam",     "crSize",
    "crSizeNESW", "crSizeNS",   "crSizeNWSE", "crSizeWE",    "crUpArrow",   "crHourGlass",
    "crDrag",     "crNoDrop",   "crHSplit",   "crVSplit",    "crMultiDrag", "crSQLWait",
    "crNo",       "crAppStart", "crHelp",     "crHandPoint", "crSizeAll"};

bool IsPartOf(const std::string& Name, std::string_view Of) {
  // Matches the name itself or any dotted part of it: for "Glyph", both "Glyph" and "Glyph.Data"
  // match but "GlyphX" does not.
  return Name == Of || (Name.size() > Of.size() && Name.starts_with(Of) && Name[Of.size()] == '.');
}

void WriteColor(TComponentWriter& W, std::string_view Name, TColor Value) {
  // A colour with a known identifier is written by name, anything else as a signed 32-bit number,
  // so values with the top bit set come out negative.
  if (const std::string_view ident = ColorToIdent(Value); !ident.empty())
    W.WriteIdent(Name, ident);
  else
    W.WriteInteger(Name, static_cast<std::int32_t>(Value));
}

} // namespace

void TPublishedSettings::Add(TSetting Setting) {
  const auto same = std::find_if(FSettings.begin(), FSettings.end(),
                                 [&](const TSetting& s) { return s.Name == Setting.Name; });
  // Replacing in place keeps the setting where it was first listed, so a kind that restates a base
  // setting's default does not change the writing and applying order.
  if (same != FSettings.end())
    *same = std::move(Setting);
  else
    FSettings.push_back(std::move(Setting));
}

void TPublishedSettings::Int(std::string_view Name, int Default, std::function<int()> Get,
                             std::function<void(int)> Set, std::int64_t Lo, std::int64_t Hi) {
  Setting<int>(
      Name, Default, Get, Set, [](TComponentWriter& W, const std::string& N, int V) { W.WriteInteger(N, V); },
      [=](TStreamProperties& P, const std::string& N) -> std::optional<int> {
        // The image's number is handed to CheckedInt with this setting's bounds; a missing value
        // falls back to Default in Setting.
        if (auto v = P.Int(N)) return CheckedInt(v, Lo, Hi);
        return std::nullopt;
      });
}

void TPublishedSettings::Number(std::string_view Name, std::function<int()> Get, std::function<void(int)> Set,
                                std::function<bool()> Stored) {
  Setting<int>(
      Name, std::nullopt, Get, Set,
      [](TComponentWriter& W, const std::string& N, int V) { W.WriteInteger(N, V); },
      [](TStreamProperties& P, const std::string& N) -> std::optional<int> {
        if (auto v = P.Int(N)) return CheckedInt(v);
        return std::nullopt;
      });
  // Without Stored, Default is empty, so IsDefault is always false and the number is always
  // written. With Stored, the setting appended last is given a test that makes it written only
  // while Stored returns true.
  if (Stored) FSettings.back().IsDefault = [Stored] { return !Stored(); };
}

void TPublishedSettings::OwnBool(std::string_view Name, std::function<bool()> Follows,
                                 std::function<bool()> Get, std::function<void(bool)> Set) {
  const std::string n(Name);
  Add({n, Follows, [=](TComponentWriter& W) { W.WriteBoolean(n, Get()); },
       [=](TStreamProperties& P) -> TApply {
         // A missing value gives an empty step, leaving the value as the earlier setting that
         // decides whether it follows left it.
         const std::optional<bool> v = P.Bool(n);
         if (!v) return {};
         return [=] { Set(*v); };
       }});
}

void TPublishedSettings::Choice(std::string_view Name, int Default, std::vector<std::string_view> Names,
                                std::function<int()> Get, std::function<void(int)> Set) {
  Setting<int>(
      Name, Default, Get, Set,
      [Names](TComponentWriter& W, const std::string& N, int V) {
        // Names.at throws std::out_of_range for a value outside Names rather than writing a wrong
        // identifier.
        W.WriteIdent(N, Names.at(static_cast<std::size_t>(V)));
      },
      [Names](TStreamProperties& P, const std::string& N) -> std::optional<int> {
        const TStreamValue* v = P.Find(N);
        if (!v) return std::nullopt;
        const auto it = std::find(Names.begin(), Names.end(), v->Text);
        // The value must be an identifier and one of Names; anything else raises through
        // InvalidStream.
        if (v->Type != vaIdent || it == Names.end()) InvalidStream();
        return static_cast<int>(it - Names.begin());
      });
}

void TPublishedSettings::Flags(std::string_view Name, unsigned Default, std::vector<std::string_view> Names,
                               std::function<unsigned()> Get, std::function<void(unsigned)> Set) {
  Setting<unsigned>(
      Name, Default, Get, Set,
      [Names](TComponentWriter& W, const std::string& N, unsigned V) {
        std::vector<std::string> members;
        // Bit i stands for Names[i]: V = 5 writes Names[0] and Names[2], and bits past
        // Names.size() are not written.
        for (std::size_t i = 0; i < Names.size(); ++i)
          if (V & (1u << i)) members.emplace_back(Names[i]);
        W.WriteSet(N, members);
      },
      [Names](TStreamProperties& P, const std::string& N) { return P.Set(N, Names); });
}

void TPublishedSettings::Cursor(std::string_view Name, int Default, std::function<int()> Get,
                                std::function<void(int)> Set) {
  Setting<int>(
      Name, Default, Get, Set,
      [](TComponentWriter& W, const std::string& N, int V) {
        // Only 0 down to -22 have names: -21 writes "crHandPoint", while -23 or 5 write the
        // number. Widening to 64 bits keeps the negation from overflowing for INT_MIN.
        if (V <= 0 && -static_cast<std::int64_t>(V) < static_cast<std::int64_t>(kCursorNames.size()))
          W.WriteIdent(N, kCursorNames[static_cast<std::size_t>(-V)]);
        else
          W.WriteInteger(N, V);
      },
      [](TStreamProperties& P, const std::string& N) -> std::optional<int> {
        const TStreamValue* v = P.Find(N);
        if (!v) return std::nullopt;
        // A number is accepted without the name table, so non-standard cursors round-trip.
        if (v->IsInteger()) return CheckedInt(v->Int);
        const auto it = std::find(kCursorNames.begin(), kCursorNames.end(), v->Text);
        if (v->Type != vaIdent || it == kCursorNames.end()) InvalidStream();
        // A name reads as minus its place: "crHandPoint", at index 21, gives -21.
        return -static_cast<int>(it - kCursorNames.begin());
      });
}

void TPublishedSettings::Bool(std::string_view Name, bool Default, std::function<bool()> Get,
                              std::function<void(bool)> Set) {
  Setting<bool>(
      Name, Default, Get, Set,
      [](TComponentWriter& W, const std::string& N, bool V) { W.WriteBoolean(N, V); },
      [](TStreamProperties& P, const std::string& N) { return P.Bool(N); });
}

void TPublishedSettings::Float(std::string_view Name, double Default, std::function<double()> Get,
                               std::function<void(double)> Set) {
  Setting<double>(
      Name, Default, Get, Set,
      [](TComponentWriter& W, const std::string& N, double V) { W.WriteFloat(N, V); },
      [](TStreamProperties& P, const std::string& N) { return P.Float(N); });
}

void TPublishedSettings::Text(std::string_view Name, std::string Default, std::function<std::string()> Get,
                              std::function<void(std::string)> Set) {
  Setting<std::string>(
      Name, Default, Get, Set,
      [](TComponentWriter& W, const std::string& N, const std::string& V) { W.WriteString(N, V); },
      [](TStreamProperties& P, const std::string& N) { return P.Text(N); });
}

void TPublishedSettings::Lines(std::string_view Name, std::function<std::vector<std::string>()> Get,
                               std::function<void(std::vector<std::string>)> Set) {
  using TLines = std::vector<std::string>;
  // The list is stored under "<Name>.Strings" with an empty default, so an empty list is not
  // written and an image without it empties the list.
  Setting<TLines>(
      Sub(Name, "Strings"), TLines{}, Get, Set,
      [](TComponentWriter& W, const std::string& N, const TLines& V) { W.WriteStringList(N, V); },
      [](TStreamProperties& P, const std::string& N) { return P.Strings(N); });
}

void TPublishedSettings::Color(std::string_view Name, TColor Default, std::function<TColor()> Get,
                               std::function<void(TColor)> Set) {
  Setting<TColor>(
      Name, Default, Get, Set,
      [](TComponentWriter& W, const std::string& N, TColor V) { WriteColor(W, N, V); },
      [](TStreamProperties& P, const std::string& N) { return P.Color(N); });
}

void TPublishedSettings::Font(std::string_view Name, std::function<TFont&()> Get, const TFont* Fresh) {
  // The mutable font is set by assigning into the same object Get returns.
  Font(
      Name, [Get]() -> const TFont& { return Get(); }, [Get](const TFont& F) { Get().Assign(F); }, Fresh);
}

void TPublishedSettings::Font(std::string_view Name, std::function<const TFont&()> Get,
                              std::function<void(const TFont&)> Set, const TFont* Fresh) {
  // A default-constructed font, made once, supplies the defaults when no Fresh font is given.
  static const TFont newFont;
  const TFont& fresh = Fresh ? *Fresh : newFont;
  const std::string n(Name);
  // A part set on a copy of the font, which then goes back whole.
  const auto part = [Get, Set](auto Change) {
    return [=](auto v) {
      TFont f;
      f.Assign(Get());
      Change(f, v);
      Set(f);
    };
  };
  // The charset is written by name when CharsetIdent knows it, else as a number.
  Setting<int>(
      Sub(n, "Charset"), fresh.Charset(), [=] { return Get().Charset(); },
      part([](TFont& f, int v) { f.SetCharset(v); }),
      [](TComponentWriter& W, const std::string& N, int V) {
        if (const std::string_view ident = CharsetIdent(V); !ident.empty())
          W.WriteIdent(N, ident);
        else
          W.WriteInteger(N, V);
      },
      [](TStreamProperties& P, const std::string& N) { return P.Charset(N); });
  Color(
      Sub(n, "Color"), fresh.Color(), [=] { return Get().Color(); },
      part([](TFont& f, TColor c) { f.SetColor(c); }));
  // Heights outside -10000..10000 are refused when read.
  Int(
      Sub(n, "Height"), fresh.Height(), [=] { return Get().Height(); },
      part([](TFont& f, int h) { f.SetHeight(h); }), -10000, 10000);
  Text(
      Sub(n, "Name"), fresh.Name(), [=] { return Get().Name(); },
      part([](TFont& f, const std::string& s) { f.SetName(s); }));
  Enum<TFontPitch>(
      Sub(n, "Pitch"), fresh.Pitch(), [=] { return Get().Pitch(); },
      part([](TFont& f, TFontPitch p) { f.SetPitch(p); }));
  Setting<TFontStyles>(
      Sub(n, "Style"), fresh.Style(), [=] { return Get().Style(); },
      part([](TFont& f, TFontStyles s) { f.SetStyle(s); }),
      [](TComponentWriter& W, const std::string& N, TFontStyles V) {
        std::vector<std::string> styles;
        // Bit i of the style is FontStyleNames[i], as in Flags.
        for (std::size_t i = 0; i < FontStyleNames.size(); ++i)
          if (V & (1u << i)) styles.emplace_back(FontStyleNames[i]);
        W.WriteSet(N, styles);
      },
      [](TStreamProperties& P, const std::string& N) { return P.FontStyles(N); });
}

void TPublishedSettings::Bitmap(std::string_view Name, std::function<const TBitmap&()> Get,
                                std::function<void(const TBitmap&)> Set) {
  Graphic(
      Name, std::move(Get), std::move(Set), [](const TBitmap& B) { return BitmapData(B); }, ReadBitmapData);
}

void TPublishedSettings::Picture(std::string_view Name, std::function<const TBitmap&()> Get,
                                 std::function<void(const TBitmap&)> Set) {
  Graphic(Name, std::move(Get), std::move(Set), PictureData, ReadPictureData);
}

void TPublishedSettings::Graphic(std::string_view Name, std::function<const TBitmap&()> Get,
                                 std::function<void(const TBitmap&)> Set, std::string (*Data)(const TBitmap&),
                                 void (*Read)(std::string_view, TBitmap&)) {
  const std::string n = Sub(Name, "Data");
  Add({n, [=] { return Get().Empty(); }, [=](TComponentWriter& W) { W.WriteBinary(n, Data(Get())); },
       [=](TStreamProperties& P) -> TApply {
         // The bitmap lives behind a shared_ptr so the copyable step shares it. When the image
         // holds no data it stays empty, and the step still runs, emptying the control's bitmap.
         auto read = std::make_shared<TBitmap>();
         if (const std::optional<std::string> data = P.Binary(n)) Read(*data, *read);
         return [=] { Set(*read); };
       }});
}

void TPublishedSettings::AddCollection(std::string_view Name, std::function<TCollection&()> Get,
                                       TItemSettings Item) {
  const std::string n(Name);
  // The count is registered under the collection's name now, so an ItemIndex published later finds
  // it.
  auto count = std::make_shared<int>(0);
  FReadCounts[n] = count;
  Add({n, [=] { return Get().Count() == 0; },
       [=](TComponentWriter& W) {
         TCollection& c = Get();
         W.BeginCollection(n);
         for (int i = 0; i < c.Count(); ++i) {
           W.BeginItem();
           // Each item gets a settings list of its own, built by Item for that item, and only its
           // non-default parts are written.
           TPublishedSettings item;
           Item(item, [&c, i]() -> TCollectionItem& { return *c.Items(i); });
           for (const TSetting& s : item.Settings())
             if (!s.IsDefault()) s.Write(W);
           W.EndItem();
         }
         W.EndCollection();
       },
       [=](TStreamProperties& P) -> TApply {
         const TStreamValue* v = P.Find(n);
         const std::size_t items = v ? v->Collection.size() : 0;
         // An absent collection reads as zero items, so its step still clears the collection. A
         // value that is not a collection, or one with more than kMaxItems items, is refused.
         if (v && (v->Type != vaCollection || items > kMaxItems)) InvalidStream();
         *count = static_cast<int>(items);
         std::vector<TApply> steps;
         for (std::size_t i = 0; i < items; ++i) {
           TStreamProperties properties(v->Collection[i]);
           TPublishedSettings item;
           // The item is looked up only when the step runs. By then the apply step below has
           // cleared the collection and added this many items.
           Item(item, [=]() -> TCollectionItem& { return *Get().Items(static_cast<int>(i)); });
           for (const TSetting& s : item.Settings())
             if (TApply step = s.Read(properties)) steps.push_back(std::move(step));
           properties.Done();
         }
         // Clearing, adding the read number of items and then running every item's steps happens
         // inside one BeginUpdate/EndUpdate pair.
         return [=] {
           TCollection& c = Get();
           c.BeginUpdate();
           c.Clear();
           for (std::size_t i = 0; i < items; ++i)
             c.Add();
           for (const TApply& step : steps)
             step();
           c.EndUpdate();
         };
       }});
}

void TPublishedSettings::ItemIndex(std::string_view Name, std::string_view Of, std::function<int()> Get,
                                   std::function<void(int)> Set,
                                   std::function<bool(const TStreamProperties&)> Elsewhere) {
  const auto of = FReadCounts.find(Of);
  // When Of names no collection registered so far, a count of zero is used, so only -1 passes
  // unless Elsewhere holds.
  const std::shared_ptr<int> count = of != FReadCounts.end() ? of->second : std::make_shared<int>(0);
  Setting<int>(
      Name, -1, Get, Set, [](TComponentWriter& W, const std::string& N, int V) { W.WriteInteger(N, V); },
      [=](TStreamProperties& P, const std::string& N) -> std::optional<int> {
        const bool elsewhere = Elsewhere && Elsewhere(P);
        // With 3 items read, -1..2 pass and 3 is refused; when Elsewhere says the rows are held
        // elsewhere, any number from -1 up passes.
        if (auto v = P.Int(N)) return CheckedInt(v, -1, elsewhere ? INT32_MAX : *count - 1);
        return std::nullopt;
      });
}

void TPublishedSettings::ParentedFont(std::string_view Name, std::function<TFont&()> Get,
                                      std::function<bool()> Parented, std::function<void(bool)> SetParented) {
  const std::string n(Name);
  Add({n, Parented, [=](TComponentWriter& W) { WriteFont(W, n, Get()); },
       [=](TStreamProperties& P) -> TApply {
         TFont font;
         // No font in the image gives a step that makes the control follow its parent again.
         if (!P.Font(n, font)) return [=] { SetParented(true); };
         return [=] {
           Get().Assign(font);
           SetParented(false);
         };
       }});
}

void TPublishedSettings::Derived(std::string_view Name) {
  const std::string n(Name);
  // The setting counts as default, so it is never written; reading only takes the value by its
  // name and gives no step.
  Add({n, [] { return true; }, [](TComponentWriter&) {},
       [=](TStreamProperties& P) -> TApply {
         P.Text(n);
         return {};
       }});
}

void TPublishedSettings::Skipped(std::initializer_list<std::string_view> Names) {
  for (std::string_view name : Names) {
    const std::string n(name);
    Add({n, [] { return true; }, [](TComponentWriter&) {},
         [=](TStreamProperties& P) -> TApply {
           // The matching names are gathered while walking Properties() and looked up with Find
           // afterwards, which is how each one is read here.
           std::vector<std::string> parts;
           for (const TStreamProperty& p : P.Properties())
             if (IsPartOf(p.Name, n)) parts.push_back(p.Name);
           for (const std::string& part : parts)
             P.Find(part);
           return {};
         }});
  }
}

void TPublishedSettings::SkippedHandlers() {
  Add({"On", [] { return true; }, [](TComponentWriter&) {},
       [](TStreamProperties& P) -> TApply {
         std::vector<std::string> handlers;
         for (const TStreamProperty& p : P.Properties())
           if (p.Name.size() > 2 && p.Name.starts_with("On") &&
               std::isupper(static_cast<unsigned char>(p.Name[2])) && p.Name.find('.') == std::string::npos)
             handlers.push_back(p.Name);
         for (const std::string& name : handlers)
           if (P.Find(name)->Type != vaIdent) InvalidStream();
         return {};
       }});
}

void TPublishedSettings::Keep(std::initializer_list<std::string_view> Names) {
  // Keep({"Font"}) keeps "Font" and "Font.Color" but drops "FontSize", since only an exact name or
  // a dotted part counts.
  std::erase_if(FSettings, [&](const TSetting& s) {
    return std::none_of(Names.begin(), Names.end(), [&](std::string_view n) {
      return s.Name == n || s.Name.starts_with(std::string(n) + ".");
    });
  });
}

void TPublishedSettings::Remove(std::initializer_list<std::string_view> Names) {
  std::erase_if(FSettings, [&](const TSetting& s) {
    return std::any_of(Names.begin(), Names.end(), [&](std::string_view n) {
      return s.Name == n || s.Name.starts_with(std::string(n) + ".");
    });
  });
}

std::string WriteDropDownStream(TProCustomDropDown& D) {
  TPublishedSettings settings;
  D.PublishSettings(settings);
  // DefineProperties runs after PublishSettings, so its settings come later in the list and can
  // take the place of earlier ones of the same name.
  D.DefineProperties(settings);
  TComponentWriter w(D.ClassName());
  for (const TPublishedSettings::TSetting& s : settings.Settings())
    if (!s.IsDefault()) s.Write(w);
  return w.Finish();
}

void ReadDropDownStream(TStream& S, TProCustomDropDown& D) {
  TComponentImage image = ReadComponentImage(S);
  // An image of another class is refused before any setting is read.
  if (image.ClassName != D.ClassName()) InvalidStream();
  TPublishedSettings settings;
  D.PublishSettings(settings);
  D.DefineProperties(settings);
  TStreamProperties properties(std::move(image.Properties));
  std::vector<TPublishedSettings::TApply> steps;
  for (const TPublishedSettings::TSetting& s : settings.Settings())
    if (TPublishedSettings::TApply step = s.Read(properties)) steps.push_back(std::move(step));
  // Done comes after every setting has had its chance to read and before any step runs, so nothing
  // changes unless the whole image was accepted.
  properties.Done();
  // Steps run in list order, so a collection is refilled before the steps of settings listed after
  // it.
  for (const TPublishedSettings::TApply& step : steps)
    step();
  // Reading ends as reading a form does: the control settles what it makes of its settings (a
  // multi-column drop-down its completion texts from the items it read).
  D.Loaded();
}
