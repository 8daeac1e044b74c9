// A drop-down edit as the runtime streams a component: one image ("TPF0") of the control's class
// holding each published setting that differs from its streaming default (but where the edit sits,
// its bounds and, placed on a parent, its Tab order, which are always written), its value as "Text"
// after the settings that move it, then two plain numbers that are always written:
// "SelectionColorStyle" (the selection preset) and "ZUZStyle" (the colour style). They are read
// back as they stand, whatever the number; the preset is not applied. What an image may name that
// no setting here keeps (handlers, image lists, the edit's 3-D look ...) is read and left out; any
// other name the control does not publish makes the image no stream of ours.
//
// Every kind names its settings once (TProCustomDropDown::PublishSettings): the base lists its
// own, a kind keeps those it publishes, gives one another default and adds its own. The same list
// writes and reads.
#pragma once

#include "platform/Collection.h"
#include "platform/ComponentStream.h"
#include "platform/EnumNames.h"
#include "platform/StreamProperties.h"
#include "platform/Streams.h"
#include "platform/ui/Classes.h"
#include "platform/ui/Graphics.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class TProCustomDropDown;

// The settings a control publishes, in the order they are written and applied. A setting is
// stored where it differs from its streaming default, and an image that leaves it out gives it
// that default: whatever a control was, the image alone decides its settings. Reading checks each
// value and gives back the step that applies it; the steps run only after the whole image was
// read, so a damaged image changes nothing.
class TPublishedSettings {
public:
  using TApply = std::function<void()>;
  struct TSetting {
    std::string Name;
    std::function<bool()> IsDefault;
    std::function<void(TComponentWriter&)> Write;
    // The step for the value in the image (or the default); empty for nothing to do.
    std::function<TApply(TStreamProperties&)> Read;
  };

  void Int(std::string_view Name, int Default, std::function<int()> Get, std::function<void(int)> Set,
           std::int64_t Lo = INT32_MIN, std::int64_t Hi = INT32_MAX);
  // A number always written (while Stored says so, when given); an image without it leaves the
  // control's.
  void Number(std::string_view Name, std::function<int()> Get, std::function<void(int)> Set,
              std::function<bool()> Stored = {});
  void Bool(std::string_view Name, bool Default, std::function<bool()> Get, std::function<void(bool)> Set);
  // A truth value that follows another control's while Follows: stored only while it does not. An
  // image without it leaves it to the setting published before it that decides whether it follows.
  void OwnBool(std::string_view Name, std::function<bool()> Follows, std::function<bool()> Get,
               std::function<void(bool)> Set);
  // One of Names, stored by its name; the value is its index.
  void Choice(std::string_view Name, int Default, std::vector<std::string_view> Names,
              std::function<int()> Get, std::function<void(int)> Set);
  // A set of Names, bit i for Names[i].
  void Flags(std::string_view Name, unsigned Default, std::vector<std::string_view> Names,
             std::function<unsigned()> Get, std::function<void(unsigned)> Set);
  // A mouse cursor, by the name the runtime writes for a standard one, else as a number.
  void Cursor(std::string_view Name, int Default, std::function<int()> Get, std::function<void(int)> Set);
  void Float(std::string_view Name, double Default, std::function<double()> Get,
             std::function<void(double)> Set);
  void Text(std::string_view Name, std::string Default, std::function<std::string()> Get,
            std::function<void(std::string)> Set);
  // A string list, stored as its "Strings"; empty by default.
  void Lines(std::string_view Name, std::function<std::vector<std::string>()> Get,
             std::function<void(std::vector<std::string>)> Set);
  void Color(std::string_view Name, TColor Default, std::function<TColor()> Get,
             std::function<void(TColor)> Set);
  template <class E>
  void Enum(std::string_view Name, E Default, std::function<E()> Get, std::function<void(E)> Set) {
    Setting<E>(
        Name, Default, Get, Set,
        [](TComponentWriter& W, const std::string& N, E Value) { W.WriteIdent(N, EnumName(Value)); },
        [](TStreamProperties& P, const std::string& N) { return P.Enum<E>(N); });
  }
  // A setting of the object O by its getter and setter, stored as its kind is: a truth value, a
  // number, a colour, a text or a named enumeration.
  template <class TObj, class TValue>
  void Member(std::string_view Name, std::decay_t<TValue> Default, TObj& O, TValue (TObj::*Get)() const,
              void (TObj::*Set)(TValue)) {
    using T = std::decay_t<TValue>;
    const auto get = [&O, Get] { return T((O.*Get)()); };
    const auto set = [&O, Set](T v) { (O.*Set)(v); };
    if constexpr (std::is_same_v<T, bool>)
      Bool(Name, Default, get, set);
    else if constexpr (std::is_same_v<T, int>)
      Int(Name, Default, get, set);
    else if constexpr (std::is_same_v<T, TColor>)
      Color(Name, Default, get, set);
    else if constexpr (std::is_same_v<T, std::string>)
      Text(Name, Default, get, set);
    else
      Enum<T>(Name, Default, get, set);
  }
  // Another component of the form by its name; none by default. One without a name cannot be
  // found again and is not stored; a name the form does not hold, or holds for a component of
  // another class, reads as none.
  template <class T>
  void Reference(std::string_view Name, const TComponent& Control, std::function<T*()> Get,
                 std::function<void(T*)> Set) {
    const TComponent* control = &Control;
    const std::string n(Name);
    Add({n, [=] { return !Get() || Get()->Name().empty(); },
         [=](TComponentWriter& W) { W.WriteIdent(n, Get()->Name()); },
         [=](TStreamProperties& P) -> TApply {
           std::string name;
           if (const TStreamValue* v = P.Find(n)) {
             if (v->Type != vaIdent) InvalidStream();
             name = v->Text;
           }
           return [=] {
             const TComponent* form = control->Owner();
             Set(form && !name.empty() ? dynamic_cast<T*>(form->FindComponent(name)) : nullptr);
           };
         }});
  }
  // A font's parts ("Name.Color" ...), each with its value in Fresh (a new font when none is
  // given; else the font a new object of the owner has) as its default.
  void Font(std::string_view Name, std::function<TFont&()> Get, const TFont* Fresh = nullptr);
  // The same for a font handed out for reading only: each part is set through a copy.
  void Font(std::string_view Name, std::function<const TFont&()> Get, std::function<void(const TFont&)> Set,
            const TFont* Fresh = nullptr);
  // A bitmap (the button's glyph) as "<Name>.Data": its size in four bytes and the picture's file,
  // as the runtime streams a bitmap. An empty one is not stored, and an image without it empties it.
  void Bitmap(std::string_view Name, std::function<const TBitmap&()> Get,
              std::function<void(const TBitmap&)> Set);
  // A picture (an item's own) as "<Name>.Data": the class of its graphic, then the graphic's data;
  // the same rules.
  void Picture(std::string_view Name, std::function<const TBitmap&()> Get,
               std::function<void(const TBitmap&)> Set);
  // A collection, stored while it holds items: per item the settings Item publishes for it (each
  // where it differs from a new item's). Reading makes the collection hold the image's items.
  template <class TItem>
  void Collection(std::string_view Name, std::function<TCollection&()> Get,
                  std::function<void(TPublishedSettings&, std::function<TItem&()>)> Item) {
    AddCollection(Name, std::move(Get), [Item](TPublishedSettings& P, std::function<TCollectionItem&()> Of) {
      Item(P, [Of]() -> TItem& { return static_cast<TItem&>(Of()); });
    });
  }
  // The chosen item of the collection Of (published before it): -1 for none, the default. An
  // image naming no item of its own collection is refused, unless Elsewhere says that the image
  // chooses among rows it does not hold (a grid the application fills): then any number from -1.
  void ItemIndex(std::string_view Name, std::string_view Of, std::function<int()> Get,
                 std::function<void(int)> Set, std::function<bool(const TStreamProperties&)> Elsewhere = {});
  // A control's font, which follows its parent's while Parented: stored whole (every part) when
  // the control has its own, nothing otherwise. An image without it makes the control follow its
  // parent's font again.
  void ParentedFont(std::string_view Name, std::function<TFont&()> Get, std::function<bool()> Parented,
                    std::function<void(bool)> SetParented);
  // A setting read and not stored: it follows from the class ("Version").
  void Derived(std::string_view Name);
  // Settings an image may hold that this system has no counterpart for: each name (and a name's
  // parts, "Name.<part>") is read, whatever its value, and left out.
  void Skipped(std::initializer_list<std::string_view> Names);
  // The handlers an image names ("OnChange = Form1Change"): the program binds its own, so each name
  // of a handler ("On..." with a method's name) is read and left out.
  void SkippedHandlers();

  // Only the named ones of the settings so far stay (a font by its name keeps its parts).
  void Keep(std::initializer_list<std::string_view> Names);
  void Remove(std::initializer_list<std::string_view> Names);
  const std::vector<TSetting>& Settings() const { return FSettings; }

private:
  using TItemSettings = std::function<void(TPublishedSettings&, std::function<TCollectionItem&()>)>;
  void Graphic(std::string_view Name, std::function<const TBitmap&()> Get,
               std::function<void(const TBitmap&)> Set, std::string (*Data)(const TBitmap&),
               void (*Read)(std::string_view, TBitmap&));
  void AddCollection(std::string_view Name, std::function<TCollection&()> Get, TItemSettings Item);
  // A setting of a name already there takes its place (a kind's own default).
  void Add(TSetting Setting);
  // Without a default a setting is always written, and an image without it changes nothing.
  template <class T, class TWrite, class TTake>
  void Setting(std::string_view Name, std::optional<T> Default, std::function<T()> Get,
               std::function<void(T)> Set, TWrite Write, TTake Take) {
    const std::string n(Name);
    Add({n, [=] { return Default && Get() == *Default; }, [=](TComponentWriter& W) { Write(W, n, Get()); },
         [=](TStreamProperties& P) -> TApply {
           std::optional<T> value = Take(P, n);
           if (!value) value = Default;
           if (!value) return {};
           return [=, v = *value] { Set(v); };
         }});
  }
  std::vector<TSetting> FSettings;
  // The number of items each collection's reading found, for the index that follows it.
  std::map<std::string, std::shared_ptr<int>, std::less<>> FReadCounts;
};

// The look of a drop-down that shows its items as rows under a header (the multi-column and the
// grid kinds), each setting with its streaming default. The two kinds stand apart but name these
// the same.
template <class T> void PublishRowsLook(TPublishedSettings& P, T& D) {
  P.Color(
      "SelectionColor", 0xD7FFFD, [&D] { return D.SelectionColor(); },
      [&D](TColor v) { D.SetSelectionColor(v); });
  P.Color(
      "SelectionColorTo", 0x58D4FC, [&D] { return D.SelectionColorTo(); },
      [&D](TColor v) { D.SetSelectionColorTo(v); });
  P.Int(
      "LookupColumn", 0, [&D] { return D.LookupColumn(); }, [&D](int v) { D.SetLookupColumn(v); });
  P.Color(
      "HeaderColor", 0xFFFFFF, [&D] { return D.HeaderColor; }, [&D](TColor v) { D.HeaderColor = v; });
  P.Color(
      "HeaderColorTo", 0x808080, [&D] { return D.HeaderColorTo; }, [&D](TColor v) { D.HeaderColorTo = v; });
  P.Int(
      "HeaderHeight", 25, [&D] { return D.HeaderHeight; }, [&D](int v) { D.HeaderHeight = v; });
  P.Font("HeaderFont", [&D]() -> TFont& { return D.HeaderFont; });
  // A new control takes its line colour from its preset; the stored default is another.
  P.Color(
      "LineColor", 0x808080, [&D] { return D.LineColor; }, [&D](TColor v) { D.LineColor = v; });
  P.Color(
      "FixedLineColor", 0xD1BBA4, [&D] { return D.FixedLineColor; },
      [&D](TColor v) { D.FixedLineColor = v; });
  P.Color(
      "SelectionTextColor", 0, [&D] { return D.SelectionTextColor; },
      [&D](TColor v) { D.SelectionTextColor = v; });
  P.Int(
      "DropDownRowHeight", 22, [&D] { return D.DropDownRowHeight; },
      [&D](int v) { D.DropDownRowHeight = v; });
  P.Bool(
      "DropDownAutoWidth", true, [&D] { return D.DropDownAutoWidth; },
      [&D](bool v) { D.DropDownAutoWidth = v; });
  P.Bool(
      "ColumnSizeWithDropDown", true, [&D] { return D.ColumnSizeWithDropDown; },
      [&D](bool v) { D.ColumnSizeWithDropDown = v; });
  P.Bool(
      "CaseSensitive", false, [&D] { return D.CaseSensitive; }, [&D](bool v) { D.CaseSensitive = v; });
}

// The image of the control.
std::string WriteDropDownStream(TProCustomDropDown& D);
// Reads one image at the stream's position into D: an image of D's class whose every setting D
// publishes, each of the right kind. Anything else raises EReadError and leaves D as it was.
void ReadDropDownStream(TStream& S, TProCustomDropDown& D);
