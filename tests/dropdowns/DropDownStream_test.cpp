// Drop-down edits of every kind written to component images and read back: what an image stores,
// the two style numbers, and damaged images that change nothing.
#include "DropDownFixture.h"

#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMemoDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/ProTimePickerDropDown.h"
#include "dropdowns/ProTrackBarDropDown.h"
#include "platform/Dialogs.h"
#include "platform/ui/Menus.h"
#include "support/DropDownEditImage.h"
#include "support/DropDownImage.h"

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using ProMultiColumnDropDown::TProMultiColumnDropDown;
using TStoredNames = std::set<std::string>;

// A kind: how to make one, what a new one stores, the base's settings it does not publish, and a
// change of each of its own settings with the names that change stores.
struct TKindRow {
  // The display name, used in the traces and matched by KindOf.
  std::string Kind;
  // Makes a control of the kind owned by the given component, with no parent yet.
  std::function<TProCustomDropDown*(TComponent*)> Make;
  // What a new control stores besides the style numbers and place names, which FreshNames adds.
  TStoredNames Fresh;
  // The base settings this kind leaves out. ChangedBaseNames is given them, so they are not
  // expected in a changed image.
  TStoredNames Unpublished;
  // Moves each of the kind's own settings off the value a new control has.
  std::function<void(TProCustomDropDown&)> ChangeOwn;
  // Exactly the names that ChangeOwn makes the image store.
  TStoredNames Own;
};

// A cast of a reference to another kind throws std::bad_cast, so a wrong index into Kinds fails at
// once.
template <class T> T& As(TProCustomDropDown& D) {
  return dynamic_cast<T&>(D);
}

// Every item colour and the items' font off a new appearance's values.
void ChangeItemAppearance(TItemAppearance& A) {
  // Each colour gets 0x020301 more than the one before: 0x030402, then 0x050703, and so on. All
  // sixteen differ from each other.
  TColor next = 0x010101;
  for (TColor* c : {&A.BorderColor, &A.BorderColorTop, &A.BorderColorBottom, &A.BorderColorHot,
                    &A.BorderColorSelected, &A.ColorHot, &A.ColorHotTo, &A.ColorHotText, &A.ColorMirrorHot,
                    &A.ColorMirrorHotTo, &A.ColorSelected, &A.ColorSelectedTo, &A.ColorMirrorSelected,
                    &A.ColorMirrorSelectedTo, &A.ColorSelectedText, &A.EdgeColor})
    *c = next += 0x020301;
  A.Font().SetName("Courier New");
  A.Font().SetStyle(fsBold);
}

// The names ChangeItemAppearance makes an image store.
TStoredNames ChangedItemAppearanceNames() {
  // ChangeItemAppearance changes only the font's name and style, so only these two font names join
  // the sixteen colours.
  TStoredNames names{"ItemAppearance.Font.Name", "ItemAppearance.Font.Style"};
  for (const char* c :
       {"BorderColor", "BorderColorTop", "BorderColorBottom", "BorderColorHot", "BorderColorSelected",
        "ColorHot", "ColorHotTo", "ColorHotText", "ColorMirrorHot", "ColorMirrorHotTo", "ColorSelected",
        "ColorSelectedTo", "ColorMirrorSelected", "ColorMirrorSelectedTo", "ColorSelectedText", "EdgeColor"})
    names.insert(std::string("ItemAppearance.") + c);
  return names;
}

// Every colour of the calculator's keys and their font off a new look's values; the names that
// stores.
TStoredNames ChangeCalcButtons(TButtonAppearance& A) {
  using A_ = TButtonAppearance;
  // Each pair ties a stored name to its setter, so one loop both sets the colour and records the
  // name.
  const std::pair<const char*, void (A_::*)(TColor)> colours[] = {
      {"BorderColor", &A_::SetBorderColor},
      {"BorderColorHot", &A_::SetBorderColorHot},
      {"BorderColorDown", &A_::SetBorderColorDown},
      {"Color", &A_::SetColor},
      {"ColorTo", &A_::SetColorTo},
      {"ColorDown", &A_::SetColorDown},
      {"ColorDownTo", &A_::SetColorDownTo},
      {"ColorHot", &A_::SetColorHot},
      {"ColorHotTo", &A_::SetColorHotTo},
      {"GlowColorHot", &A_::SetGlowColorHot},
      {"GlowColorDown", &A_::SetGlowColorDown},
      {"ShineColor", &A_::SetShineColor},
      {"TextColor", &A_::SetTextColor},
      {"SpecialTextColor", &A_::SetSpecialTextColor}};
  TStoredNames names{"CalcButtonAppearance.Font.Name"};
  // The first colour set is 0x040404, the second 0x050607, each one 0x010203 past the last.
  TColor next = 0x030201;
  for (const auto& [name, set] : colours) {
    (A.*set)(next += 0x010203);
    names.insert(std::string("CalcButtonAppearance.") + name);
  }
  // Only the font name changes, so Font.Name is the only font entry among the names.
  A.Font().SetName("Courier New");
  return names;
}

// Every setting of the clock face's look and live clock off a new one's values; the names that
// stores.
TStoredNames ChangeWatch(TWatchAppearance& W, TWatchSettings& S) {
  using W_ = TWatchAppearance;
  // The colour setters get 0x112131, 0x122232 and so on, from 0x102030 going up by 0x010101.
  const std::pair<const char*, void (W_::*)(TColor)> colours[] = {
      {"BackgroundColor", &W_::SetBackgroundColor},
      {"BackgroundColorTo", &W_::SetBackgroundColorTo},
      {"BorderColor", &W_::SetBorderColor},
      {"HourColor", &W_::SetHourColor},
      {"MinuteColor", &W_::SetMinuteColor},
      {"HourPointer", &W_::SetHourPointer},
      {"HourPointerShadow", &W_::SetHourPointerShadow},
      {"MinutePointer", &W_::SetMinutePointer},
      {"MinutePointerShadow", &W_::SetMinutePointerShadow},
      {"SecondPointer", &W_::SetSecondPointer},
      {"CenterPointColor", &W_::SetCenterPointColor},
      {"CenterPointBorderColor", &W_::SetCenterPointBorderColor},
      {"CenterPointOuterBorderColor", &W_::SetCenterPointOuterBorderColor},
      {"AMPMColor", &W_::SetAMPMColor},
      {"AMPMBorderColor", &W_::SetAMPMBorderColor}};
  // The byte setters get 11 to 18 in this order, because size is raised before each call.
  const std::pair<const char*, void (W_::*)(std::uint8_t)> bytes[] = {
      {"HourMarkLength", &W_::SetHourMarkLength},       {"HourMarkWidth", &W_::SetHourMarkWidth},
      {"MinuteMarkLength", &W_::SetMinuteMarkLength},   {"MinuteMarkWidth", &W_::SetMinuteMarkWidth},
      {"HourPointerSize", &W_::SetHourPointerSize},     {"MinutePointerSize", &W_::SetMinutePointerSize},
      {"SecondPointerSize", &W_::SetSecondPointerSize}, {"CenterPointSize", &W_::SetCenterPointSize}};
  // These names carry no prefix yet. The calls below this loop change exactly these settings.
  TStoredNames names{"Size",         "Shape",          "BackgroundGradient", "BorderWidth",
                     "Picture.Data", "HourFont.Name",  "HourMarkStyle",      "TickMarks",
                     "PointerStyle", "AMPMFont.Style", "AMPMFrame"};
  TColor next = 0x102030;
  for (const auto& [name, set] : colours) {
    (W.*set)(next += 0x010101);
    names.insert(name);
  }
  std::uint8_t size = 10;
  for (const auto& [name, set] : bytes) {
    (W.*set)(++size);
    names.insert(name);
  }
  W.SetSize(120);
  W.SetShape(wsRoundRect);
  W.SetBackgroundGradient(wgDiagonalBackward);
  W.SetBorderWidth(7);
  W.SetPicture(FourColours(4));
  W.HourFont().SetName("Courier New");
  W.SetHourMarkStyle(hmsQuartDblLine);
  W.SetTickMarks(tmQuartHours);
  W.SetPointerStyle(psLineArrow);
  W.AMPMFont().SetStyle(fsItalic);
  W.SetAMPMFrame(apRoundRect);
  // The WatchAppearance prefix is added only here, after the colours and bytes have joined names,
  // so every look name carries it.
  TStoredNames all;
  for (const std::string& name : names)
    all.insert("WatchAppearance." + name);
  // The live clock's names are added with their prefix already on, after the renaming loop.
  S.SetAuto(true);
  S.SetTimeOffset(-90);
  S.SetSecond(false);
  for (const char* name : {"WatchSettings.Auto", "WatchSettings.TimeOffset", "WatchSettings.Second"})
    all.insert(name);
  return all;
}

// The colours of the keys that the colour style a new calculator takes moves off a new look's.
const TStoredNames kCalcStyleNames{
    "CalcButtonAppearance.BorderColor",    "CalcButtonAppearance.BorderColorDown",
    "CalcButtonAppearance.BorderColorHot", "CalcButtonAppearance.Color",
    "CalcButtonAppearance.ColorDown",      "CalcButtonAppearance.ColorDownTo",
    "CalcButtonAppearance.ColorHot",       "CalcButtonAppearance.ColorHotTo",
    "CalcButtonAppearance.ColorTo",        "CalcButtonAppearance.GlowColorHot"};

// a is taken by value, so the caller's set stays as it was.
TStoredNames Union(TStoredNames a, const TStoredNames& b) {
  a.insert(b.begin(), b.end());
  return a;
}

const std::vector<TKindRow>& Kinds() {
  // Built once and shared by every test. Other tests reach rows by index: 0 track bar, 1 memo, 2
  // calculator, 3 time picker, 4 colour picker, 5 image picker, 6 detail, 7 multi-column.
  static const std::vector<TKindRow> rows{
      {"track bar",
       [](TComponent* o) { return new TProTrackBarDropDown(o); },
       // A new track bar has the editor off (the stored default is on), hides the pop-up's bars and
       // shows its position as its text.
       {"DropDownHeader.Visible", "DropDownFooter.Visible", "EditorEnabled", "Text"},
       {"DropDownColor"},
       [](TProCustomDropDown& d) {
         auto& t = As<TProTrackBarDropDown>(d);
         // Min -5, Max 50 and Position 20, read back one by one in KindSettingsReadBackByValue.
         t.SetMin(-5);
         t.SetMax(50);
         t.SetPosition(20);
         t.SetPageSize(5);
         t.SetFrequency(10);
       },
       {"Min", "Max", "Position", "PageSize", "Frequency"}},
      {"memo",
       [](TComponent* o) { return new TProMemoDropDown(o); },
       {},
       {"DropDownColor", "DropDownEnabled"},
       [](TProCustomDropDown& d) {
         auto& m = As<TProMemoDropDown>(d);
         m.SetAutoDrop(true);
         // Two lines, read back as that very vector in KindSettingsReadBackByValue.
         m.SetMemoText({"first", "second line"});
         m.SetMemoScrollBars(ssBoth);
         m.SetMemoReadOnly(true);
       },
       {"AutoDrop", "MemoText.Strings", "MemoScrollBars", "MemoReadOnly"}},
      {"calculator",
       [](TComponent* o) { return new TProCalculatorDropdown(o); },
       // A new calculator's pop-up is 230 wide (the stored default is 0, automatic), its text is
       // its value, and its colour style colours its keys.
       Union({"DropDownHeader.Visible", "DropDownFooter.Visible", "DropDownWidth", "Text"}, kCalcStyleNames),
       {"BorderColor", "DisabledBorder", "FocusBorderColor", "DropDownEnabled", "LabelCaption",
        "LabelPosition", "LabelMargin", "LabelTransparent", "LabelAlwaysEnabled", "LabelFont"},
       [](TProCustomDropDown& d) {
         auto& c = As<TProCalculatorDropdown>(d);
         c.SetPrecision(4);
         ChangeCalcButtons(c.CalcButtonAppearance());
         c.SetShowThousandSeparator(true);
       },
       Union({"Precision", "ShowThousandSeparator"},
             [] {
               // A scratch appearance gives the same names without touching a control, so Own can
               // be built with the table.
               TButtonAppearance scratch;
               return ChangeCalcButtons(scratch);
             }())},
      {"time picker",
       [](TComponent* o) { return new TProTimePickerDropDown(o); },
       {"DropDownHeader.Visible", "DropDownFooter.Visible", "DropDownColor", "EditorEnabled"},
       {"ReadOnly", "DropDownEnabled"},
       [](TProCustomDropDown& d) {
         auto& t = As<TProTimePickerDropDown>(d);
         // Time 0.75 and ShowSeconds false are read back in KindSettingsReadBackByValue.
         t.SetTime(0.75);
         t.SetShowSeconds(false);
         t.SetShowTimePicker(true);
         ChangeWatch(t.WatchAppearance(), t.WatchSettings());
         t.SetShowWatchAMPM(false);
         t.SetShowWatchNumbers(false);
         t.SetAnimation(false);
         t.SetAnimationFactor(3);
       },
       Union({"Time", "ShowSeconds", "ShowTimePicker", "ShowWatchAMPM", "ShowWatchNumbers", "Animation",
              "AnimationFactor"},
             [] {
               // Scratch objects give the names ChangeWatch stores, as for the calculator.
               TWatchAppearance look;
               TWatchSettings live;
               return ChangeWatch(look, live);
             }())},
      {"colour picker",
       [](TComponent* o) { return new TProColorPickerDropDown(o); },
       // Its cursor is the arrow (the stored default is the control's own), and its colour style
       // colours its items.
       Union(
           {"DropDownHeader.Visible", "DropDownFooter.Visible", "DropDownColor", "DropDownHeight", "Cursor"},
           kItemStyleNames),
       {"ReadOnly", "EditorEnabled", "DropDownEnabled"},
       [](TProCustomDropDown& d) {
         auto& c = As<TProColorPickerDropDown>(d);
         c.SetColorSelectionStyle(csSpectrum);
         c.SetColumns(4);
         c.SetLayout(ilCaptionBottom);
         c.SetColorBoxWidth(20);
         c.SetColorBoxHeight(10);
         ChangeItemAppearance(c.ItemAppearance());
         c.SetColorValueText(cvtHTML);
         c.SetShowText(false);
       },
       Union({"ColorSelectionStyle", "Columns", "Layout", "ColorBoxWidth", "ColorBoxHeight", "ColorValueText",
              "ShowText"},
             ChangedItemAppearanceNames())},
      {"image picker",
       [](TComponent* o) { return new TProImagePickerDropDown(o); },
       // Its cursor is the arrow too.
       Union({"DropDownColor", "Cursor"}, kItemStyleNames),
       {"ReadOnly", "EditorEnabled", "DropDownEnabled"},
       [](TProCustomDropDown& d) {
         auto& i = As<TProImagePickerDropDown>(d);
         i.SetColumns(3);
         i.SetLayout(ilCaptionLeft);
         ChangeItemAppearance(i.ItemAppearance());
       },
       Union({"Columns", "Layout"}, ChangedItemAppearanceNames())},
      {"detail",
       [](TComponent* o) { return new TProDetailDropDown(o); },
       Union({"DropDownColor"}, kItemStyleNames),
       {"ReadOnly", "DropDownSizeable", "DropDownEnabled"},
       [](TProCustomDropDown& d) {
         auto& e = As<TProDetailDropDown>(d);
         e.SetItemHeight(30);
         e.SetLayout(ilCaptionTop);
         ChangeItemAppearance(e.ItemAppearance());
         e.CaptionFont().SetName("Courier New");
         e.NotesFont().SetStyle(fsItalic);
       },
       Union({"ItemHeight", "Layout", "CaptionFont.Name", "NotesFont.Style"}, ChangedItemAppearanceNames())},
      {"multi-column",
       [](TComponent* o) { return new TProMultiColumnDropDown(o); },
       // A new one's pop-up is 200 high and its table colours come from its colour style, the line
       // colour too, not from the stored default $808080.
       {"DropDownColor", "DropDownHeight", "FixedLineColor", "HeaderColor", "HeaderColorTo",
        "HeaderFont.Color", "LineColor"},
       {"DropDownEnabled"},
       [](TProCustomDropDown& d) {
         auto& m = As<TProMultiColumnDropDown>(d);
         m.SetSelectionColor(clAqua);
         m.SetSelectionColorTo(clTeal);
         m.SetLookupColumn(2);
         // The multi-column kind's table settings are fields assigned directly, each one listed in
         // Own.
         m.HeaderColor = clSilver;
         m.HeaderColorTo = clPurple;
         m.HeaderHeight = 30;
         m.HeaderFont.SetStyle(fsUnderline);
         m.LineColor = clOlive;
         m.FixedLineColor = clNavy;
         m.SelectionTextColor = clWhite;
         m.DropDownRowHeight = 18;
         m.DropDownAutoWidth = false;
         m.ColumnSizing = true;
         m.ColumnSizeWithDropDown = false;
         m.CaseSensitive = true;
       },
       {"SelectionColor", "SelectionColorTo", "LookupColumn", "HeaderColor", "HeaderColorTo", "HeaderHeight",
        "HeaderFont.Style", "LineColor", "FixedLineColor", "SelectionTextColor", "DropDownRowHeight",
        "DropDownAutoWidth", "ColumnSizing", "ColumnSizeWithDropDown", "CaseSensitive"}},
  };
  return rows;
}

class DropDownStreamTest : public TDropDownImageTest {
protected:
  // Passes a new control owned by the test form to Place and returns the reference that Place
  // gives back.
  TProCustomDropDown& Make(const TKindRow& Row) { return Place(Row.Make(Form.get())); }
};

// What a new control of the kind stores.
TStoredNames FreshNames(const TKindRow& Row) {
  // The style numbers, the place names and the kind's own Fresh names, in one set.
  return Union(Union(kStyleNames, kPlaceNames), Row.Fresh);
}

// A new control of each kind stores only the two style numbers and the settings its constructor
// moves off their streaming defaults (the colour style it takes, and a kind's own sizes and
// switches); it reads back into another new one unchanged.
TEST_F(DropDownStreamTest, EachKindStoresNothingForItsDefaults) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    TProCustomDropDown& d = Make(row);
    // The class name heads the image, and only the fresh names are stored.
    const std::string image = SaveImage(d);
    EXPECT_EQ(ParseImage(image).ClassName, d.ClassName());
    EXPECT_EQ(StoredNames(image), FreshNames(row));
    TProCustomDropDown& other = Make(row);
    LoadImage(other, image);
    // Saving the control that was read must give the same image again.
    EXPECT_EQ(SaveImage(other), image);
  }
}

// Every published setting changed: each is stored (the base's a kind does not publish are not),
// beside what a new one stores, and a new control reading the image stores the same image again.
TEST_F(DropDownStreamTest, EachKindReadsBackItsChangedSettings) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    TProCustomDropDown& d = Make(row);
    ChangeBaseSettings(d);
    row.ChangeOwn(d);
    const std::string image = SaveImage(d);
    // Expected: the changed base names without those the kind leaves out, the kind's own names,
    // and what a new control stores anyway.
    EXPECT_EQ(StoredNames(image), Union(Union(ChangedBaseNames(row.Unpublished), row.Own), FreshNames(row)));
    TProCustomDropDown& other = Make(row);
    LoadImage(other, image);
    EXPECT_EQ(SaveImage(other), image);
    // These checks expect the hint, drop position and glyph that ChangeBaseSettings left on the
    // source.
    EXPECT_EQ(other.DropDownButtonHint(), "Open the list");
    EXPECT_EQ(other.DropPosition(), dpUp);
    ASSERT_NE(other.DropDownButtonGlyph(), nullptr);
    EXPECT_EQ(Shown(*other.DropDownButtonGlyph()), Shown(FourColours(5)));
    // The calculator leaves out the label settings, so for it these checks are skipped.
    if (!row.Unpublished.count("LabelMargin")) {
      EXPECT_EQ(other.LabelMargin(), 9);
      EXPECT_EQ(other.LabelCaption(), "Name:");
      EXPECT_EQ(other.LabelFont().Name(), "Courier New");
    }
  }
}

TEST_F(DropDownStreamTest, ALabelMarginOfFourStoresNothingAndReadsBackFour) {
  // Index 1 is the memo.
  TProCustomDropDown& d = Make(Kinds().at(1));
  // A margin of 9 is stored. Setting it back to 4 must remove it from the image.
  d.SetLabelMargin(9);
  EXPECT_TRUE(StoredNames(SaveImage(d)).count("LabelMargin"));
  d.SetLabelMargin(4);
  const std::string image = SaveImage(d);
  EXPECT_FALSE(StoredNames(image).count("LabelMargin"));
  TProCustomDropDown& other = Make(Kinds().at(1));
  LoadImage(other, image);
  EXPECT_EQ(other.LabelMargin(), 4);
}

// A setting moved back to its streaming default is not stored; reading the image gives it that
// default again, also where a new control or the one read into holds another value.
TEST_F(DropDownStreamTest, ASettingBackAtItsDefaultReadsBackAsTheDefault) {
  struct TRow {
    std::string What;
    std::size_t Kind;
    std::function<void(TProCustomDropDown&, bool)> Set; // false: the default, true: another value
    std::function<bool(TProCustomDropDown&)> AtDefault;
  };
  // Kinds 7, 1, 0, 1 and 1: multi-column, memo, track bar, memo and memo.
  const TRow rows[] = {
      {"line colour $808080", 7,
       [](TProCustomDropDown& d, bool other) {
         As<TProMultiColumnDropDown>(d).LineColor = other ? clRed : 0x808080;
       },
       [](TProCustomDropDown& d) { return As<TProMultiColumnDropDown>(d).LineColor == 0x808080; }},
      {"pop-up border black", 1,
       [](TProCustomDropDown& d, bool other) { d.SetDropDownBorderColor(other ? clRed : clBlack); },
       [](TProCustomDropDown& d) { return d.DropDownBorderColor() == clBlack; }},
      {"editor on", 0, [](TProCustomDropDown& d, bool other) { d.SetEditorEnabled(!other); },
       [](TProCustomDropDown& d) { return d.EditorEnabled(); }},
      {"label margin 4", 1, [](TProCustomDropDown& d, bool other) { d.SetLabelMargin(other ? 9 : 4); },
       [](TProCustomDropDown& d) { return d.LabelMargin() == 4; }},
      {"no memo text", 1,
       [](TProCustomDropDown& d, bool other) {
         As<TProMemoDropDown>(d).SetMemoText(other ? std::vector<std::string>{"x"}
                                                   : std::vector<std::string>{});
       },
       [](TProCustomDropDown& d) { return As<TProMemoDropDown>(d).MemoText().empty(); }},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.What);
    const TKindRow& kind = Kinds().at(row.Kind);
    TProCustomDropDown& d = Make(kind);
    // The image is written with the setting at its default, so it does not hold the setting.
    row.Set(d, false);
    const std::string image = SaveImage(d);
    TProCustomDropDown& fresh = Make(kind);
    LoadImage(fresh, image);
    EXPECT_TRUE(row.AtDefault(fresh));
    // This control is moved to the other value first. Loading must bring it back to the default
    // rather than keep what it held.
    TProCustomDropDown& changed = Make(kind);
    row.Set(changed, true);
    LoadImage(changed, image);
    EXPECT_TRUE(row.AtDefault(changed));
    EXPECT_EQ(SaveImage(changed), image);
  }
}

// A menu of the form is stored by its name and found again on the form of the control read into.
TEST_F(DropDownStreamTest, TheMemoMenuIsStoredByNameAndFoundOnTheForm) {
  // Both menus and the edit are owned by the form, where the reader looks names up.
  auto* menu = new TPopupMenu(Form.get());
  menu->SetName("MemoMenu");
  auto* other = new TPopupMenu(Form.get());
  other->SetName("OtherMenu");
  auto* edit = new TEdit(Form.get());
  edit->SetName("SomeEdit");
  const TKindRow& memoKind = Kinds().at(1);
  auto& memo = As<TProMemoDropDown>(Make(memoKind));
  memo.SetMemoPopup(menu);
  const std::string image = SaveImage(memo);
  // The menu is stored by its name as an identifier, not as a reference.
  EXPECT_EQ(StoredValue(image, "MemoPopup").Text, "MemoMenu");
  auto& read = As<TProMemoDropDown>(Make(memoKind));
  LoadImage(read, image);
  EXPECT_EQ(read.MemoPopup(), menu);
  EXPECT_EQ(SaveImage(read), image);

  struct TRow {
    std::string What;
    std::function<void(TComponentWriter&)> Write;
    bool Taken;
  };
  // An identifier naming nothing on the form, or naming a component that is no menu, is taken and
  // clears the menu. The same name as a text is refused.
  const TRow rows[] = {
      {"a name the form does not hold", [](TComponentWriter& w) { w.WriteIdent("MemoPopup", "Nowhere"); },
       true},
      {"the name of an edit", [](TComponentWriter& w) { w.WriteIdent("MemoPopup", "SomeEdit"); }, true},
      {"a text for the name", [](TComponentWriter& w) { w.WriteString("MemoPopup", "MemoMenu"); }, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.What);
    auto& d = As<TProMemoDropDown>(Make(memoKind));
    // A menu is set first, so each row shows whether a read clears it or keeps it.
    d.SetMemoPopup(other);
    TComponentWriter w(d.ClassName());
    row.Write(w);
    if (row.Taken) {
      LoadImage(d, w.Finish());
      EXPECT_EQ(d.MemoPopup(), nullptr);
    } else {
      EXPECT_THROW(LoadImage(d, w.Finish()), EReadError);
      EXPECT_EQ(d.MemoPopup(), other);
    }
  }
  // A menu with no name cannot be stored by name, so the image leaves the setting out.
  auto* unnamed = new TPopupMenu(Form.get());
  memo.SetMemoPopup(unnamed);
  EXPECT_FALSE(StoredNames(SaveImage(memo)).count("MemoPopup")) << "one without a name cannot be found again";
}

// A kind's own setting taken by value: the values a new one has and the changed ones.
TEST_F(DropDownStreamTest, KindSettingsReadBackByValue) {
  // The track bar, memo and time picker settings are compared by value on the read control, not
  // only through the saved image.
  const TKindRow& track = Kinds().at(0);
  TProCustomDropDown& t = Make(track);
  track.ChangeOwn(t);
  auto& tr = As<TProTrackBarDropDown>(Make(track));
  LoadImage(tr, SaveImage(t));
  EXPECT_EQ(tr.Min(), -5);
  EXPECT_EQ(tr.Max(), 50);
  EXPECT_EQ(tr.Position(), 20);
  EXPECT_EQ(tr.Frequency(), 10);

  const TKindRow& memo = Kinds().at(1);
  TProCustomDropDown& m = Make(memo);
  memo.ChangeOwn(m);
  auto& mr = As<TProMemoDropDown>(Make(memo));
  LoadImage(mr, SaveImage(m));
  EXPECT_EQ(mr.MemoText(), (std::vector<std::string>{"first", "second line"}));
  EXPECT_EQ(mr.MemoScrollBars(), ssBoth);

  // Index 3 is the time picker.
  const TKindRow& clock = Kinds().at(3);
  TProCustomDropDown& c = Make(clock);
  clock.ChangeOwn(c);
  auto& cr = As<TProTimePickerDropDown>(Make(clock));
  LoadImage(cr, SaveImage(c));
  EXPECT_DOUBLE_EQ(cr.Time(), 0.75);
  EXPECT_FALSE(cr.ShowSeconds());
}

// --- The edit's own settings -------------------------------------------------------------------

TEST_F(DropDownStreamTest, EachKindReadsBackTheEditsOwnSettings) {
  // The form-owned menu named EditMenu is handed to the helper for each kind.
  auto* menu = new TPopupMenu(Form.get());
  menu->SetName("EditMenu");
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    CheckEditSettingsReadBack([&]() -> TProCustomDropDown& { return Make(row); }, *menu);
  }
}

TEST_F(DropDownStreamTest, EachKindReadsAnImageAsTheRuntimeWritesIt) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    CheckRuntimeImageReads([&]() -> TProCustomDropDown& { return Make(row); });
  }
}

// A drop-down with no parent has no place in a Tab order: its image holds none, and placed on
// the form it holds its place.
TEST_F(DropDownStreamTest, ADropDownWithNoParentStoresNoTabOrder) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    // Made without Place, so the control has no parent.
    TProCustomDropDown& d = *row.Make(Form.get());
    ASSERT_EQ(d.Parent(), nullptr);
    const std::string image = SaveImage(d);
    EXPECT_FALSE(StoredNames(image).count("TabOrder"));
    EXPECT_TRUE(StoredNames(image).count("Left")) << "where it sits is stored";
    TProCustomDropDown& read = *row.Make(Form.get());
    LoadImage(read, image);
    EXPECT_EQ(SaveImage(read), image);
    // Once placed, the control has a parent and TabOrder is stored.
    Place(&d);
    EXPECT_TRUE(StoredNames(SaveImage(d)).count("TabOrder"));
  }
}

TEST_F(DropDownStreamTest, AnImageWithoutBoundsOrTabOrderLeavesThemAsTheyAre) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    CheckImageWithoutPlaceReads([&]() -> TProCustomDropDown& { return Make(row); });
  }
}

TEST_F(DropDownStreamTest, AnImageWithoutALabelCaptionMakesNoLabel) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    CheckNoLabelWithoutCaption([&]() -> TProCustomDropDown& { return Make(row); });
  }
}

// --- Item lists --------------------------------------------------------------------------------

template <class T> std::string Joined(const T& Parts) {
  // Each part is followed by a bar, so empty parts still show: {"a", ""} gives "a||".
  std::string s;
  for (const auto& p : Parts)
    s += p + "|";
  return s;
}

const std::vector<TItemListRow>& ItemLists() {
  // Each row gives the kind name, the collection's name, a filler that adds three items, and ways
  // to count, choose, read the chosen index and describe an item.
  static const std::vector<TItemListRow> rows{
      {"colour picker", "Colors",
       [](TProCustomDropDown& d) {
         auto& c = As<TProColorPickerDropDown>(d);
         // The third colour has an empty caption and its hint is "hint " alone, so empty captions
         // are read back too.
         const std::pair<const char*, TColor> colours[] = {
             {"Red", clRed}, {"Sea", 0x804020}, {"", clBtnFace}};
         for (const auto& [caption, colour] : colours) {
           TColorItem* item = c.Colors().Add();
           item->SetCaption(caption);
           item->SetColor(colour);
           item->SetHint(std::string("hint ") + caption);
         }
       },
       [](TProCustomDropDown& d) { return As<TProColorPickerDropDown>(d).Colors().Count(); },
       [](TProCustomDropDown& d) { return As<TProColorPickerDropDown>(d).ItemIndex(); },
       [](TProCustomDropDown& d, int i) { As<TProColorPickerDropDown>(d).SetItemIndex(i); },
       [](TProCustomDropDown& d, int i) {
         const TColorItem* item = As<TProColorPickerDropDown>(d).Colors().Items(i);
         return Joined(
             std::vector<std::string>{item->Caption(), std::to_string(item->Color()), item->Hint()});
       }},
      {"image picker", "Items",
       [](TProCustomDropDown& d) {
         auto& p = As<TProImagePickerDropDown>(d);
         // Image indexes are 4, 5 and 6. Items 0 and 2 get pictures, and item 1 has an empty hint,
         // so the items differ in what they store.
         for (int i = 0; i < 3; ++i) {
           TImageItem* item = p.Items().Add();
           item->SetCaption("Image " + std::to_string(i));
           item->SetImageIndex(i + 4);
           if (i != 1) item->SetImage(FourColours(i + 2));
           item->SetHint(i == 1 ? "" : "the " + std::to_string(i));
         }
       },
       [](TProCustomDropDown& d) { return As<TProImagePickerDropDown>(d).Items().Count(); },
       [](TProCustomDropDown& d) { return As<TProImagePickerDropDown>(d).ItemIndex(); },
       [](TProCustomDropDown& d, int i) { As<TProImagePickerDropDown>(d).SetItemIndex(i); },
       [](TProCustomDropDown& d, int i) {
         const TImageItem* item = As<TProImagePickerDropDown>(d).Items().Items(i);
         return Joined(std::vector<std::string>{item->Caption(), std::to_string(item->ImageIndex()),
                                                Shown(item->Image()), item->Hint()});
       }},
      {"detail", "Items",
       [](TProCustomDropDown& d) {
         auto& e = As<TProDetailDropDown>(d);
         for (int i = 0; i < 3; ++i) {
           TDetailItem* item = e.Items().Add();
           item->SetCaption("Gateway " + std::to_string(i));
           item->SetNotes("<b>notes</b> " + std::to_string(i));
           // Image indexes are 0, 1 and -1. Items 1 and 2 get pictures, and the tags are -50, 50
           // and 150, one of them negative.
           item->SetImageIndex(i == 2 ? -1 : i);
           if (i != 0) item->SetImage(FourColours(4 - i));
           item->SetTag(100 * i - 50);
         }
       },
       [](TProCustomDropDown& d) { return As<TProDetailDropDown>(d).Items().Count(); },
       [](TProCustomDropDown& d) { return As<TProDetailDropDown>(d).ItemIndex(); },
       [](TProCustomDropDown& d, int i) { As<TProDetailDropDown>(d).SetItemIndex(i); },
       [](TProCustomDropDown& d, int i) {
         const TDetailItem* item = As<TProDetailDropDown>(d).Items().Items(i);
         return Joined(std::vector<std::string>{item->Caption(), item->Notes(),
                                                std::to_string(item->ImageIndex()), Shown(item->Image()),
                                                std::to_string(item->Tag())});
       }},
      {"multi-column", "Items",
       [](TProCustomDropDown& d) {
         auto& m = As<TProMultiColumnDropDown>(d);
         // Two texts, three texts and none; the image indexes are -1, 1 and 2.
         const std::vector<std::string> texts[] = {{"Apple", "red"}, {"Lime", "green", "sour"}, {}};
         for (int i = 0; i < 3; ++i) {
           ProMultiColumnDropDown::TDropDownItem* item = m.Items().Add();
           item->ImageIndex = i == 0 ? -1 : i;
           item->Text() = texts[i];
         }
       },
       [](TProCustomDropDown& d) { return As<TProMultiColumnDropDown>(d).Items().Count(); },
       [](TProCustomDropDown& d) { return As<TProMultiColumnDropDown>(d).ItemIndex(); },
       [](TProCustomDropDown& d, int i) { As<TProMultiColumnDropDown>(d).SetItemIndex(i); },
       [](TProCustomDropDown& d, int i) {
         const auto* item = As<TProMultiColumnDropDown>(d).Items().Items(i);
         // The image index, a colon, then the texts, each followed by a bar.
         return std::to_string(item->ImageIndex) + ":" + Joined(item->Text());
       }},
  };
  return rows;
}

// The kind's row of Kinds().
const TKindRow& KindOf(const TItemListRow& Row) {
  // Finds the row by name and throws std::logic_error when the name is not in Kinds.
  for (const TKindRow& k : Kinds())
    if (k.Kind == Row.Kind) return k;
  throw std::logic_error("no kind " + Row.Kind);
}

TEST_F(DropDownStreamTest, EachItemListReadsBackWithItsChosenItem) {
  for (const TItemListRow& row : ItemLists())
    CheckItemListReadsBack(row, [&]() -> TProCustomDropDown& { return Make(KindOf(row)); });
}

TEST_F(DropDownStreamTest, TheChosenItemIsNoneOrAnItemOfTheImage) {
  for (const TItemListRow& row : ItemLists())
    CheckItemIndexLimits(row, [&]() -> TProCustomDropDown& { return Make(KindOf(row)); });
}

TEST_F(DropDownStreamTest, ADamagedItemListRaisesAndChangesNothing) {
  for (const TItemListRow& row : ItemLists())
    CheckDamagedItemListChangesNothing(row, [&]() -> TProCustomDropDown& { return Make(KindOf(row)); });
}

// --- Items' pictures and colours --------------------------------------------------------------

// The kinds whose items carry pictures, and how to read an item's and the items' colours.
struct TPictureKind {
  // An index into Kinds.
  std::size_t Kind;
  std::function<int(TProCustomDropDown&)> Count;
  std::function<const TBitmap&(TProCustomDropDown&, int)> Picture;
};

const std::vector<TPictureKind>& PictureKinds() {
  // Rows for kinds 5 and 6 in that order, since the picture test reaches them with kind - 5.
  static const std::vector<TPictureKind> rows{
      {5, [](TProCustomDropDown& d) { return As<TProImagePickerDropDown>(d).Items().Count(); },
       [](TProCustomDropDown& d, int i) -> const TBitmap& {
         return As<TProImagePickerDropDown>(d).Items().Items(i)->Image();
       }},
      {6, [](TProCustomDropDown& d) { return As<TProDetailDropDown>(d).Items().Count(); },
       [](TProCustomDropDown& d, int i) -> const TBitmap& {
         return As<TProDetailDropDown>(d).Items().Items(i)->Image();
       }},
  };
  return rows;
}

// Tries the colour picker and the image picker, then falls back to As, which throws for any kind
// without item colours.
TItemAppearance& ItemColours(TProCustomDropDown& D) {
  if (auto* c = dynamic_cast<TProColorPickerDropDown*>(&D)) return c->ItemAppearance();
  if (auto* i = dynamic_cast<TProImagePickerDropDown*>(&D)) return i->ItemAppearance();
  return As<TProDetailDropDown>(D).ItemAppearance();
}

// An image of the kind's class with two items, the first with the picture data given, and (for
// the kinds with item colours) two of them and the items' font, as the runtime writes them.
std::string RuntimeItemsImage(const TProCustomDropDown& D, const std::string& Data, bool Items) {
  TComponentWriter w(D.ClassName());
  // The colour picker is given no Items collection, since its items carry no pictures.
  if (Items) {
    w.BeginCollection("Items");
    w.BeginItem();
    w.WriteString("Caption", "With a picture");
    w.WriteBinary("Image.Data", Data);
    w.EndItem();
    w.BeginItem();
    w.WriteString("Caption", "Without");
    w.EndItem();
    w.EndCollection();
  }
  // One colour is given as an identifier and one as a number, so both forms are read.
  w.WriteIdent("ItemAppearance.BorderColor", "clRed");
  w.WriteInteger("ItemAppearance.ColorSelected", 0x123456);
  w.WriteString("ItemAppearance.Font.Name", "Courier New");
  // Both style numbers are written as the runtime writes them.
  w.WriteInteger("SelectionColorStyle", 1);
  w.WriteInteger("ZUZStyle", 3);
  return w.Finish();
}

// Items with pictures and the item colours, as the runtime writes them, read: each picture as it
// was drawn, each colour as it was set. The graphics a picture may hold whose files the system
// reads are bitmaps, icons, JPEG and GIF pictures.
TEST_F(DropDownStreamTest, ItemPicturesAndColoursAsTheRuntimeWritesThemRead) {
  const std::string file = RuntimeBitmapFile(3);
  for (const std::size_t kind : {std::size_t{4}, std::size_t{5}, std::size_t{6}}) {
    SCOPED_TRACE(Kinds().at(kind).Kind);
    TProCustomDropDown& d = Make(Kinds().at(kind));
    // Kind 4, the colour picker, only checks the item colours.
    const bool items = kind != 4;
    ASSERT_NO_THROW(LoadImage(d, RuntimeItemsImage(d, RuntimePictureData("TBitmap", file), items)));
    EXPECT_EQ(ItemColours(d).BorderColor, clRed);
    EXPECT_EQ(ItemColours(d).ColorSelected, 0x123456u);
    EXPECT_EQ(ItemColours(d).Font().Name(), "Courier New");
    if (!items) continue;
    // Kind 5 uses row 0 and kind 6 uses row 1.
    const TPictureKind& p = PictureKinds().at(kind - 5);
    ASSERT_EQ(p.Count(d), 2);
    const TBitmap& picture = p.Picture(d, 0);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.Pixel(0, 0), clRed);
    EXPECT_EQ(picture.Pixel(2, 1), clBlue);
    EXPECT_TRUE(p.Picture(d, 1).Empty());
    // Picture data naming these other graphic classes over the same file is read, and the picture
    // is still 3 wide.
    for (const char* graphic : {"TIcon", "TJPEGImage", "TGIFImage"}) {
      SCOPED_TRACE(graphic);
      EXPECT_NO_THROW(LoadImage(d, RuntimeItemsImage(d, RuntimePictureData(graphic, file), items)));
      EXPECT_EQ(p.Picture(d, 0).Width(), 3);
    }
    // A bitmap emptied in the runtime is written with no bytes: the item has no picture.
    LoadImage(d, RuntimeItemsImage(d, RuntimePictureData("TBitmap", ""), items));
    EXPECT_TRUE(p.Picture(d, 0).Empty());
  }
}

// Picture data that is no picture of ours raises the reader's error and changes nothing: the size
// must be what follows (one byte more or less is refused), the class one whose files the system
// reads, the file one it decodes.
TEST_F(DropDownStreamTest, DamagedItemPicturesRaiseAndChangeNothing) {
  const std::string file = RuntimeBitmapFile(3);
  // Each damaged row is built from this good picture data or its file.
  const std::string good = RuntimePictureData("TBitmap", file);
  std::string longer = good, shorter = good;
  // The two size rows below are made by raising and lowering one byte of the good data.
  longer[8] = static_cast<char>(longer[8] + 1);
  shorter[8] = static_cast<char>(shorter[8] - 1);
  const std::pair<const char*, std::string> rows[] = {
      {"a size one more than follows", longer},
      {"a size one less than follows", shorter},
      {"no size", std::string("\x07TBitmap\x01\x00", 10)},
      {"no class", ""},
      {"a class name longer than the data", std::string("\x20TBitmap")},
      {"a metafile", RuntimePictureData("TMetafile", file)},
      {"a file that is no picture", RuntimePictureData("TBitmap", "BM this is not a picture")},
  };
  for (const TPictureKind& p : PictureKinds()) {
    const TKindRow& kind = Kinds().at(p.Kind);
    TProCustomDropDown& d = Make(kind);
    // The control first reads the good picture, and the image saved after that is what every
    // refused row must leave untouched.
    LoadImage(d, RuntimeItemsImage(d, good, true));
    const std::string before = SaveImage(d);
    for (const auto& [what, data] : rows) {
      SCOPED_TRACE(kind.Kind + ", " + what);
      EXPECT_THROW(LoadImage(d, RuntimeItemsImage(d, data, true)), EReadError);
      EXPECT_EQ(SaveImage(d), before);
    }
  }
}

// The time picker's clock face and the calculator's keys, as the runtime writes them, read.
TEST_F(DropDownStreamTest, TheClockFaceAndTheKeysAsTheRuntimeWritesThemRead) {
  auto& clock = As<TProTimePickerDropDown>(Make(Kinds().at(3)));
  TComponentWriter w(clock.ClassName());
  // The clock face's shape, picture, mark width and AM/PM font are read, as are the live clock's
  // settings.
  w.WriteIdent("WatchAppearance.Shape", "wsRect");
  w.WriteBinary("WatchAppearance.Picture.Data", RuntimePictureData("TBitmap", RuntimeBitmapFile(3)));
  w.WriteInteger("WatchAppearance.HourMarkWidth", 3);
  w.WriteString("WatchAppearance.AMPMFont.Name", "Courier New");
  w.WriteBoolean("WatchSettings.Auto", true);
  w.WriteInteger("WatchSettings.TimeOffset", 60);
  ASSERT_NO_THROW(LoadImage(clock, w.Finish()));
  EXPECT_EQ(clock.WatchAppearance().Shape(), wsRect);
  EXPECT_EQ(clock.WatchAppearance().Picture().Bitmap().Pixel(0, 0), clRed);
  EXPECT_EQ(clock.WatchAppearance().HourMarkWidth(), 3);
  EXPECT_EQ(clock.WatchAppearance().AMPMFont().Name(), "Courier New");
  EXPECT_TRUE(clock.WatchSettings().Auto());
  EXPECT_EQ(clock.WatchSettings().TimeOffset(), 60);

  auto& calculator = As<TProCalculatorDropdown>(Make(Kinds().at(2)));
  TComponentWriter c(calculator.ClassName());
  // The key colours and font are given as identifiers and as a style set.
  c.WriteIdent("CalcButtonAppearance.Color", "clTeal");
  c.WriteIdent("CalcButtonAppearance.Font.Color", "clWhite");
  c.WriteSet("CalcButtonAppearance.Font.Style", {"fsBold"});
  c.WriteIdent("CalcButtonAppearance.SpecialTextColor", "clMaroon");
  ASSERT_NO_THROW(LoadImage(calculator, c.Finish()));
  EXPECT_EQ(calculator.CalcButtonAppearance().Color(), clTeal);
  EXPECT_EQ(calculator.CalcButtonAppearance().Font().Color(), clWhite);
  EXPECT_EQ(calculator.CalcButtonAppearance().SpecialTextColor(), clMaroon);
}

TEST_F(DropDownStreamTest, TheMultiColumnTablesColumnsReadBack) {
  const TKindRow& kind = Kinds().at(7);
  ASSERT_EQ(kind.Kind, "multi-column");
  // Gives the helpers the multi-column kind's columns of any control made by the factory.
  const TColumnsOf columns = [](TProCustomDropDown& d) -> ProMultiColumnDropDown::TDropDownColumns& {
    return As<TProMultiColumnDropDown>(d).Columns();
  };
  CheckColumnsReadBack(columns, [&]() -> TProCustomDropDown& { return Make(kind); });
  CheckColumnNames(columns, [&]() -> TProCustomDropDown& { return Make(kind); });
}

// A control read from an image is ready as one read with its form: typed text completes from the
// items the image brought.
TEST_F(DropDownStreamTest, AReadMultiColumnCompletesFromTheItemsItRead) {
  const TKindRow& kind = Kinds().at(7);
  ASSERT_EQ(kind.Kind, "multi-column");
  auto& source = As<TProMultiColumnDropDown>(Make(kind));
  // One column named Name and the two items Apple and Banana.
  source.Columns().Add()->SetHeader("Name");
  for (const char* name : {"Apple", "Banana"})
    source.Items().Add()->Text() = {name};
  auto& read = As<TProMultiColumnDropDown>(Make(kind));
  LoadImage(read, SaveImage(source));
  Form->Show();
  read.SetFocus();
  // Typing b finds Banana at index 1 only if the items read are already in place for completing.
  Headless::TypeText(read, "b");
  EXPECT_EQ(read.Text(), "Banana");
  EXPECT_EQ(read.ItemIndex(), 1);
}

// --- The edit's font ---------------------------------------------------------------------------

// A control following its form's font stores none; one with its own stores it whole and reads
// back with that font, no longer following the form's; an image without a font makes it follow
// the form's again.
TEST_F(DropDownStreamTest, TheEditsOwnFontIsStoredWhole) {
  // The form's font is Tahoma with height -13, which a control following it takes.
  Form->Font().SetName("Tahoma");
  Form->Font().SetHeight(-13);
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    TProCustomDropDown& d = Make(row);
    ASSERT_TRUE(d.ParentFont());
    const std::string fresh = SaveImage(d);
    EXPECT_FALSE(StoredNames(fresh).count("Font.Name"));
    d.Font().SetName("Courier New");
    d.Font().SetStyle(fsBold);
    // Name and style are set on the control's font, but its height stays the -13 taken from the
    // form, which the read control must show.
    d.SetParentFont(false);
    const std::string image = SaveImage(d);
    // A font of its own is stored with all five parts, not only the changed name and style.
    for (const char* part : {"Font.Charset", "Font.Color", "Font.Height", "Font.Name", "Font.Style"})
      EXPECT_TRUE(StoredNames(image).count(part)) << part;
    TProCustomDropDown& other = Make(row);
    LoadImage(other, image);
    EXPECT_FALSE(other.ParentFont());
    EXPECT_EQ(other.Font().Name(), "Courier New");
    EXPECT_EQ(other.Font().Height(), -13);
    EXPECT_EQ(other.Font().Style(), TFontStyles(fsBold));
    EXPECT_EQ(SaveImage(other), image);
    // The fresh image holds no font, so reading it makes the control follow the form's Tahoma
    // again.
    LoadImage(other, fresh);
    EXPECT_TRUE(other.ParentFont());
    EXPECT_EQ(other.Font().Name(), "Tahoma");
    EXPECT_EQ(SaveImage(other), fresh);
  }
}

// --- The bars' buttons -------------------------------------------------------------------------

// Each kind stores the buttons of its pop-up's header and footer, each button's changed settings
// only (the footer's with its modal result), and reads them back; a header button has no modal
// result, and an image giving one is refused and changes nothing.
TEST_F(DropDownStreamTest, TheBarButtonsReadBack) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    TProCustomDropDown& d = Make(row);
    // The first header button has five settings changed, so its stored item holds five entries.
    // The second button is untouched and stored empty.
    THeaderButton* first = d.DropDownHeader().Buttons().Add();
    first->SetCaption("Clear");
    first->SetImageIndex(3);
    first->SetEnabled(false);
    first->SetWidth(40);
    first->SetHeight(18);
    d.DropDownHeader().Buttons().Add();
    // The footer button changes only its modal result, the single entry expected in its stored
    // item.
    d.DropDownFooter().Buttons().Add()->SetModalResult(mrOk);
    const std::string image = SaveImage(d);
    const TStreamValue header = StoredValue(image, "DropDownHeader.Buttons");
    ASSERT_EQ(header.Collection.size(), 2u);
    EXPECT_EQ(header.Collection[0].size(), 5u);
    EXPECT_TRUE(header.Collection[1].empty());
    const TStreamValue footer = StoredValue(image, "DropDownFooter.Buttons");
    ASSERT_EQ(footer.Collection.size(), 1u);
    ASSERT_EQ(footer.Collection[0].size(), 1u);
    EXPECT_EQ(footer.Collection[0][0].Name, "ModalResult");
    TProCustomDropDown& other = Make(row);
    LoadImage(other, image);
    ASSERT_EQ(other.DropDownHeader().Buttons().Count(), 2);
    const THeaderButton* read = other.DropDownHeader().Buttons().Items(0);
    EXPECT_EQ(read->Caption(), "Clear");
    EXPECT_EQ(read->ImageIndex(), 3);
    EXPECT_FALSE(read->Enabled());
    EXPECT_EQ(read->Width(), 40);
    EXPECT_EQ(read->Height(), 18);
    ASSERT_EQ(other.DropDownFooter().Buttons().Count(), 1);
    EXPECT_EQ(other.DropDownFooter().Buttons().Items(0)->ModalResult(), mrOk);
    EXPECT_EQ(SaveImage(other), image);

    // A header button with a modal result must be refused, and the buttons already read stay.
    TComponentWriter w(d.ClassName());
    w.BeginCollection("DropDownHeader.Buttons");
    w.BeginItem();
    w.WriteInteger("ModalResult", mrOk);
    w.EndItem();
    w.EndCollection();
    EXPECT_THROW(LoadImage(other, w.Finish()), EReadError);
    EXPECT_EQ(SaveImage(other), image);
    // A new control's image holds no buttons, and reading it empties both lists.
    LoadImage(other, SaveImage(Make(row)));
    EXPECT_EQ(other.DropDownHeader().Buttons().Count(), 0);
    EXPECT_EQ(other.DropDownFooter().Buttons().Count(), 0);
  }
}

// --- The two style numbers ---------------------------------------------------------------------

// Any number is taken as it stands and written again; no preset is applied: the selection and
// pop-up colours stay. Rows: both ends of each type, the first numbers past them, negative and
// large numbers.
TEST_F(DropDownStreamTest, TheStyleNumbersReadBackUnchangedWithoutAPreset) {
  // Each pair is a selection colour style and a component style. The rows cover both ends of each
  // range, the first numbers past them, negative numbers and the 32-bit limits.
  const std::pair<std::int64_t, std::int64_t> rows[] = {
      {scCustom, tsOffice2003Blue},
      {scWindows7, tsOffice2010Black},
      {scWindows7 + 1, tsOffice2010Black + 1},
      {-1, -1},
      {-7, -100},
      {1000000, 65536},
      {INT32_MAX, INT32_MIN},
      {INT32_MIN, INT32_MAX},
      {scWindowsVista, tsCustom},
  };
  for (const TKindRow& kind : Kinds())
    for (const auto& [selection, style] : rows) {
      SCOPED_TRACE(kind.Kind + " " + std::to_string(selection) + " " + std::to_string(style));
      TProCustomDropDown& d = Make(kind);
      // Distinct colours set before loading would be overwritten if a preset were applied.
      d.SetSelectionColor(0x010203);
      d.SetSelectionColorTo(0x040506);
      d.SetDropDownColor(0x070809);
      d.SetDropDownColorTo(0x0D0E0F);
      d.SetDropDownBorderColor(0x0A0B0C);
      // The button colour is recorded to show that the style numbers do not recolour the buttons
      // either.
      const TColor button = d.ButtonAppearance().Color();
      // WithStyleNumbers gives the saved image with its two style numbers replaced.
      LoadImage(d, WithStyleNumbers(SaveImage(d), selection, style));
      EXPECT_EQ(static_cast<std::int64_t>(d.SelectionColorStyle()), selection);
      EXPECT_EQ(static_cast<std::int64_t>(d.GetComponentStyle()), style);
      EXPECT_EQ(d.SelectionColor(), 0x010203u);
      EXPECT_EQ(d.SelectionColorTo(), 0x040506u);
      EXPECT_EQ(d.DropDownColor(), 0x070809u);
      EXPECT_EQ(d.DropDownColorTo(), 0x0D0E0Fu);
      EXPECT_EQ(d.DropDownBorderColor(), 0x0A0B0Cu);
      EXPECT_EQ(d.ButtonAppearance().Color(), button);
      const std::string again = SaveImage(d);
      const TStreamValue s = StoredValue(again, "SelectionColorStyle");
      const TStreamValue z = StoredValue(again, "ZUZStyle");
      // Both numbers are written back as integers, even those outside the named styles.
      EXPECT_TRUE(s.IsInteger());
      EXPECT_EQ(s.Int, selection);
      EXPECT_TRUE(z.IsInteger());
      EXPECT_EQ(z.Int, style);
    }
}

TEST_F(DropDownStreamTest, TheStyleNumbersAreWrittenEvenAtTheirDefaults) {
  // Index 1 is the memo.
  TProCustomDropDown& d = Make(Kinds().at(1));
  const std::string image = SaveImage(d);
  // A new control's styles are scOffice2007 and tsOffice2007Luna, and both are written anyway.
  EXPECT_EQ(StoredValue(image, "SelectionColorStyle").Int, scOffice2007);
  EXPECT_EQ(StoredValue(image, "ZUZStyle").Int, tsOffice2007Luna);
}

// --- Damaged images ----------------------------------------------------------------------------

// An image cut anywhere raises the reader's error, and the control keeps every setting.
TEST_F(DropDownStreamTest, ACutImageRaisesAndChangesNothing) {
  for (const TKindRow& row : Kinds()) {
    SCOPED_TRACE(row.Kind);
    TProCustomDropDown& source = Make(row);
    ChangeBaseSettings(source);
    row.ChangeOwn(source);
    const std::string image = SaveImage(source);
    TProCustomDropDown& d = Make(row);
    const std::string before = SaveImage(d);
    ASSERT_GT(image.size(), 20u);
    // The image is over 20 bytes, so these eight lengths all differ and all stop short of the
    // whole image: 0, 1, 4, 5, a third, a half, and two and one bytes short.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{4}, std::size_t{5},
                               image.size() / 3, image.size() / 2, image.size() - 2, image.size() - 1}) {
      SCOPED_TRACE(length);
      EXPECT_THROW(LoadImage(d, image.substr(0, length)), EReadError);
      EXPECT_EQ(SaveImage(d), before);
    }
  }
}

// An image whose every byte is in place but whose content is no setting of the control: the
// settings before the fault are not applied either.
TEST_F(DropDownStreamTest, AnImageWithAFaultLateInItChangesNothing) {
  const TKindRow& memo = Kinds().at(1);
  const std::string cls = "TProMemoDropDown";
  // Every image starts with border width 5 and label margin 11, so a fault in its tail must keep
  // even these earlier settings from applying.
  auto image = [&](const std::function<void(TComponentWriter&)>& Tail) {
    TComponentWriter w(cls);
    w.WriteInteger("DropDownBorderWidth", 5);
    w.WriteInteger("LabelMargin", 11);
    Tail(w);
    return w.Finish();
  };
  const std::pair<const char*, std::string> rows[] = {
      {"another class",
       [] {
         // A track bar image read into the memo is refused by its class name.
         TComponentWriter w("TProTrackBarDropDown");
         w.WriteInteger("LabelMargin", 11);
         return w.Finish();
       }()},
      {"a name the kind does not publish", image([](TComponentWriter& w) { w.WriteString("Caption", "x"); })},
      {"a setting of the base the kind leaves out",
       image([](TComponentWriter& w) { w.WriteIdent("DropDownColor", "clRed"); })},
      {"a style number as text", image([](TComponentWriter& w) { w.WriteString("ZUZStyle", "4"); })},
      {"a selection number as a truth value",
       image([](TComponentWriter& w) { w.WriteBoolean("SelectionColorStyle", true); })},
      {"a margin as text",
       [] {
         // Written without the helper, so LabelMargin appears once, as text.
         TComponentWriter w("TProMemoDropDown");
         w.WriteInteger("DropDownBorderWidth", 5);
         w.WriteString("LabelMargin", "11");
         return w.Finish();
       }()},
      {"a number for a truth value", image([](TComponentWriter& w) { w.WriteInteger("MemoReadOnly", 1); })},
      {"no such label position",
       image([](TComponentWriter& w) { w.WriteIdent("LabelPosition", "lpRightBottom"); })},
      {"no such drop position", image([](TComponentWriter& w) { w.WriteIdent("DropPosition", "dpLeft"); })},
      {"a font style of no font",
       image([](TComponentWriter& w) { w.WriteSet("LabelFont.Style", {"fsShadow"}); })},
      {"a setting given twice", image([](TComponentWriter& w) { w.WriteInteger("LabelMargin", 12); })},
      {"no such anchor", image([](TComponentWriter& w) {
         w.WriteSet("Anchors", {"akLeft", "akCenter"});
       })},
      {"no such bevel edge", image([](TComponentWriter& w) { w.WriteSet("BevelEdges", {"beMiddle"}); })},
      {"a width as text", image([](TComponentWriter& w) { w.WriteString("Width", "155"); })},
      {"a Tab order as a truth value", image([](TComponentWriter& w) { w.WriteBoolean("TabOrder", true); })},
      {"a hint as a number", image([](TComponentWriter& w) { w.WriteInteger("Hint", 5); })},
      {"a number for showing hints", image([](TComponentWriter& w) { w.WriteInteger("ShowHint", 1); })},
      {"a cursor of no name", image([](TComponentWriter& w) { w.WriteIdent("Cursor", "crPointer"); })},
      {"a handler named by a text",
       image([](TComponentWriter& w) { w.WriteString("OnChange", "GatewayFormGatewayChange"); })},
      {"the text of a memo", image([](TComponentWriter& w) { w.WriteString("Text", "x"); })},
  };
  for (const auto& [what, bytes] : rows) {
    SCOPED_TRACE(what);
    TProCustomDropDown& d = Make(memo);
    const std::string before = SaveImage(d);
    EXPECT_THROW(LoadImage(d, bytes), EReadError);
    // 4 and 1 are the new memo's margin and border width, so neither value from the image was
    // applied.
    EXPECT_EQ(d.LabelMargin(), 4);
    EXPECT_EQ(d.DropDownBorderWidth(), 1);
    EXPECT_EQ(SaveImage(d), before);
  }
}

// Named values: the first and last name of each list are taken, a name past them is not.
TEST_F(DropDownStreamTest, NamedValuesAreTakenFromFirstToLastName) {
  struct TRow {
    const char* Name;
    const char* Value;
    bool Taken;
  };
  // For each list the rows give its first and last names and names past them.
  const TRow rows[] = {
      {"LabelPosition", "lpLeftTop", true},
      {"LabelPosition", "lpBottomRight", true},
      {"LabelPosition", "lpRighBottom", true},
      {"LabelPosition", "lpRightBottom", false},
      {"LabelPosition", "lpBottomRightX", false},
      {"DropPosition", "dpAuto", true},
      {"DropPosition", "dpUp", true},
      {"DropPosition", "dpLeft", false},
      {"MemoScrollBars", "ssNone", true},
      {"MemoScrollBars", "ssBoth", true},
      {"MemoScrollBars", "ssAutoBoth", false},
      {"Align", "alNone", true},
      {"Align", "alCustom", true},
      {"Align", "alCenter", false},
      {"BevelInner", "bvNone", true},
      {"BevelInner", "bvSpace", true},
      {"BevelOuter", "bvNone", true},
      {"BevelOuter", "bvSpace", true},
      {"BevelOuter", "bvRaisedX", false},
      {"BevelKind", "bkNone", true},
      {"BevelKind", "bkFlat", true},
      {"BevelKind", "bkRaised", false},
      // An edit has a single border or none.
      {"BorderStyle", "bsNone", true},
      {"BorderStyle", "bsSingle", true},
      {"BorderStyle", "bsSizeable", false},
      {"Cursor", "crDefault", true},
      {"Cursor", "crSizeAll", true},
      {"DragCursor", "crSize", true},
      {"DragCursor", "crSizeAllX", false},
      {"DragKind", "dkDrag", true},
      {"DragKind", "dkDock", true},
      {"DragKind", "dkFloat", false},
      {"DragMode", "dmManual", true},
      {"DragMode", "dmAutomatic", true},
      {"DragMode", "dmAuto", false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.Name) + " " + row.Value);
    TProCustomDropDown& d = Make(Kinds().at(1));
    TComponentWriter w(d.ClassName());
    w.WriteIdent(row.Name, row.Value);
    const std::string image = w.Finish();
    if (row.Taken)
      EXPECT_NO_THROW(LoadImage(d, image));
    else
      EXPECT_THROW(LoadImage(d, image), EReadError);
  }
}

// Limits of numbers the settings state: the calculator's decimals are a small integer, an edit's
// length limit is not negative (0: none), a font's character set and the clock face's widths are
// bytes.
TEST_F(DropDownStreamTest, NumberLimitsTakeTheLastValueAndRefuseTheFirstPast) {
  using TGet = std::function<std::int64_t(TProCustomDropDown&)>;
  // Each getter reads the setting a row writes, so a taken value can be compared as written.
  const TGet precision = [](TProCustomDropDown& d) { return d.Precision(); };
  const TGet charset = [](TProCustomDropDown& d) { return d.LabelFont().Charset(); };
  const TGet maxLength = [](TProCustomDropDown& d) { return d.MaxLength(); };
  const TGet height = [](TProCustomDropDown& d) { return d.Font().Height(); };
  const TGet hourMark = [](TProCustomDropDown& d) {
    return As<TProTimePickerDropDown>(d).WatchAppearance().HourMarkWidth();
  };
  struct TRow {
    std::size_t Kind;
    const char* Name;
    TGet Get;
    std::int64_t Value;
    bool Taken;
  };
  // Precision is taken from -32768 to 32767. MaxLength is taken from 0 up. The charset and the
  // hour mark width are taken from 0 to 255. Font height is taken from -10000 to 10000. The first
  // value past each end is refused.
  const TRow rows[] = {
      {2, "Precision", precision, -32768, true},
      {2, "Precision", precision, -32769, false},
      {2, "Precision", precision, 32767, true},
      {2, "Precision", precision, 32768, false},
      {1, "MaxLength", maxLength, 0, true},
      {1, "MaxLength", maxLength, -1, false},
      {1, "LabelFont.Charset", charset, 0, true},
      {1, "LabelFont.Charset", charset, -1, false},
      {1, "LabelFont.Charset", charset, 255, true},
      {1, "LabelFont.Charset", charset, 256, false},
      {1, "Font.Height", height, -10000, true},
      {1, "Font.Height", height, -10001, false},
      {1, "Font.Height", height, 10000, true},
      {1, "Font.Height", height, 10001, false},
      {3, "WatchAppearance.HourMarkWidth", hourMark, 0, true},
      {3, "WatchAppearance.HourMarkWidth", hourMark, -1, false},
      {3, "WatchAppearance.HourMarkWidth", hourMark, 255, true},
      {3, "WatchAppearance.HourMarkWidth", hourMark, 256, false},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(std::string(row.Name) + " " + std::to_string(row.Value));
    TProCustomDropDown& d = Make(Kinds().at(row.Kind));
    TComponentWriter w(d.ClassName());
    w.WriteInteger(row.Name, row.Value);
    const std::string image = w.Finish();
    // Saved before loading, so a refused number can be shown to leave the whole control as it was.
    const std::string before = SaveImage(d);
    if (row.Taken) {
      LoadImage(d, image);
      EXPECT_EQ(row.Get(d), row.Value);
    } else {
      EXPECT_THROW(LoadImage(d, image), EReadError);
      EXPECT_EQ(SaveImage(d), before);
    }
  }
}

} // namespace
