// What each drop-down kind publishes: the part of the base's settings it shows, and its own, each
// with its streaming default.
#include "dropdowns/DropDownStream.h"
#include "dropdowns/ProCalculatorDropdown.h"
#include "dropdowns/ProColorPickerDropDown.h"
#include "dropdowns/ProDetailDropDown.h"
#include "dropdowns/ProImagePickerDropDown.h"
#include "dropdowns/ProMemoDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "dropdowns/ProTimePickerDropDown.h"
#include "dropdowns/ProTrackBarDropDown.h"
#include "platform/ui/Menus.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>

// Names for the values of TItemLayout, the type that the Layout settings of the colour, image and
// detail kinds publish through P.Enum.
VELMARIC_ENUM_NAMES(TItemLayout, "ilCaptionLeft", "ilCaptionRight", "ilCaptionTop", "ilCaptionBottom");
VELMARIC_ENUM_NAMES(TGridScrollBars, "ssNone", "ssHorizontal", "ssVertical", "ssBoth");
// Names for TColorSelectionStyle. The colour picker's ColorSelectionStyle setting uses this type,
// with csList as its default.
VELMARIC_ENUM_NAMES(TColorSelectionStyle, "csList", "csDiscrete", "csColorCube", "csSpectrum");
// Names for the multi-column kind's column type, used by each column's ColumnType setting with
// ctText as its default.
VELMARIC_ENUM_NAMES(ProMultiColumnDropDown::TColumnType, "ctText", "ctImage");
// The same names the grid's columns store.
VELMARIC_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter");
// Names for TColorValueText, published by the colour picker as ColorValueText with cvtNone as its
// default.
VELMARIC_ENUM_NAMES(TColorValueText, "cvtNone", "cvtHex", "cvtWebName", "cvtRGB", "cvtHTML");
// This line and the five below name the clock face's enumerated settings, all published by
// PublishWatchAppearance.
VELMARIC_ENUM_NAMES(TWatchShape, "wsCircle", "wsRect", "wsRoundRect");
VELMARIC_ENUM_NAMES(TWatchGradient, "wgRadial", "wgVertical", "wgDiagonalForward", "wgDiagonalBackward");
VELMARIC_ENUM_NAMES(THourMarkStyle, "hmsLine", "hmsQuartDblLine");
VELMARIC_ENUM_NAMES(TTickMarks, "tmAll", "tmHours", "tmQuartHours", "tmNone");
VELMARIC_ENUM_NAMES(TPointerStyle, "psLine", "psShortLine", "psPointer", "psLineArrow");
VELMARIC_ENUM_NAMES(TAMPMFrame, "apRect", "apRoundRect");

namespace {

// The colours and the font of a list's items (the detail, image and colour kinds), each with the
// value a new appearance has as its default.
void PublishItemAppearance(TPublishedSettings& P, std::function<TItemAppearance&()> A) {
  // Built once, on the first call, and shared by every later call. Its colours and its font are
  // the defaults handed to P for every list kind that calls this.
  static const TItemAppearance fresh;
  using TField = TColor TItemAppearance::*;
  // Each entry pairs a setting name with a pointer to a TColor member, so one loop publishes all
  // sixteen colours. Adding a colour takes one more entry here.
  static constexpr std::pair<const char*, TField> colours[] = {
      {"BorderColor", &TItemAppearance::BorderColor},
      {"BorderColorTop", &TItemAppearance::BorderColorTop},
      {"BorderColorBottom", &TItemAppearance::BorderColorBottom},
      {"BorderColorHot", &TItemAppearance::BorderColorHot},
      {"BorderColorSelected", &TItemAppearance::BorderColorSelected},
      {"ColorHot", &TItemAppearance::ColorHot},
      {"ColorHotTo", &TItemAppearance::ColorHotTo},
      {"ColorHotText", &TItemAppearance::ColorHotText},
      {"ColorMirrorHot", &TItemAppearance::ColorMirrorHot},
      {"ColorMirrorHotTo", &TItemAppearance::ColorMirrorHotTo},
      {"ColorSelected", &TItemAppearance::ColorSelected},
      {"ColorSelectedTo", &TItemAppearance::ColorSelectedTo},
      {"ColorMirrorSelected", &TItemAppearance::ColorMirrorSelected},
      {"ColorMirrorSelectedTo", &TItemAppearance::ColorMirrorSelectedTo},
      {"ColorSelectedText", &TItemAppearance::ColorSelectedText},
      {"EdgeColor", &TItemAppearance::EdgeColor},
  };
  // Names get the "ItemAppearance." prefix, e.g. "ItemAppearance.ColorHot". f = field is an
  // init-capture because a structured binding cannot be captured by name before C++20. Both
  // lambdas copy A and call it on every read or write, so they reach whatever appearance A returns
  // at that moment.
  for (const auto& [name, field] : colours)
    P.Color(
        std::string("ItemAppearance.") + name, fresh.*field, [=, f = field] { return A().*f; },
        [=, f = field](TColor v) { A().*f = v; });
  // The font is handed over by reference, with the address of the static object's font as its
  // default. That address stays valid for the whole run because fresh is static.
  P.Font(
      "ItemAppearance.Font", [=]() -> TFont& { return A().Font(); }, &fresh.Font());
}

// Colours of a look object, by their getters and setters, each with a new object's value as its
// default.
template <class TLook>
void PublishColors(
    TPublishedSettings& P, const std::string& Prefix, TLook& L,
    std::initializer_list<std::tuple<const char*, TColor (TLook::*)() const, void (TLook::*)(TColor)>>
        Colors) {
  // One default object per TLook instantiation, built on first use and shared by every later call
  // for that type.
  static const TLook fresh;
  // The default comes from calling the getter on the fresh object, e.g. (fresh.*get)() for
  // "BorderColor". L and both member pointers go to P.Member, so reads and writes reach the live
  // object.
  for (const auto& [name, get, set] : Colors)
    P.Member(Prefix + name, (fresh.*get)(), L, get, set);
}

// The look of the calculator's keys.
void PublishCalcButtons(TPublishedSettings& P, TButtonAppearance& A) {
  using A_ = TButtonAppearance;
  // Key colours come first, then the font, then the text colours. Splitting the colours over two
  // PublishColors calls keeps Font between them in the published order.
  PublishColors<A_>(P, "CalcButtonAppearance.", A,
                    {{"BorderColor", &A_::BorderColor, &A_::SetBorderColor},
                     {"BorderColorHot", &A_::BorderColorHot, &A_::SetBorderColorHot},
                     {"BorderColorDown", &A_::BorderColorDown, &A_::SetBorderColorDown},
                     {"Color", &A_::Color, &A_::SetColor},
                     {"ColorTo", &A_::ColorTo, &A_::SetColorTo},
                     {"ColorDown", &A_::ColorDown, &A_::SetColorDown},
                     {"ColorDownTo", &A_::ColorDownTo, &A_::SetColorDownTo},
                     {"ColorHot", &A_::ColorHot, &A_::SetColorHot},
                     {"ColorHotTo", &A_::ColorHotTo, &A_::SetColorHotTo},
                     {"GlowColorHot", &A_::GlowColorHot, &A_::SetGlowColorHot},
                     {"GlowColorDown", &A_::GlowColorDown, &A_::SetGlowColorDown},
                     {"ShineColor", &A_::ShineColor, &A_::SetShineColor}});
  // A static object separate from the one inside PublishColors<TButtonAppearance>; it only
  // supplies the default font.
  static const A_ fresh;
  // Captures A by reference. The appearance the calculator passes from CalcButtonAppearance() must
  // therefore outlive the published settings.
  P.Font(
      "CalcButtonAppearance.Font", [&A]() -> TFont& { return A.Font(); }, &fresh.Font());
  PublishColors<A_>(P, "CalcButtonAppearance.", A,
                    {{"TextColor", &A_::TextColor, &A_::SetTextColor},
                     {"SpecialTextColor", &A_::SpecialTextColor, &A_::SetSpecialTextColor}});
}

// The look of the time picker's clock face.
void PublishWatchAppearance(TPublishedSettings& P, TWatchAppearance& W) {
  using W_ = TWatchAppearance;
  // Every clock-face setting except Picture takes its default from this one object's getters.
  static const W_ fresh;
  // Every name below starts with this, e.g. "WatchAppearance.HourMarkLength".
  const std::string prefix = "WatchAppearance.";
  // Publishes an eight-bit member as an int. This lambda captures by reference but is only called
  // inside the function. The getter and setter it builds capture W by reference and the member
  // pointers by value, but not prefix, so they don't rely on this function's locals after it
  // returns.
  const auto byte = [&](const char* Name, std::uint8_t (W_::*Get)() const, void (W_::*Set)(std::uint8_t)) {
    // The getter widens the byte to int. The setter narrows with static_cast, which keeps only the
    // low eight bits (300 would become 44). The 0 and 255 passed here match that range.
    P.Int(
        prefix + Name, (fresh.*Get)(), [&W, Get] { return static_cast<int>((W.*Get)()); },
        [&W, Set](int v) { (W.*Set)(static_cast<std::uint8_t>(v)); }, 0, 255);
  };
  // No bounds are passed for Size, unlike the byte-sized settings below.
  P.Int(
      prefix + "Size", fresh.Size(), [&W] { return W.Size(); }, [&W](int v) { W.SetSize(v); });
  P.Enum<TWatchShape>(
      prefix + "Shape", fresh.Shape(), [&W] { return W.Shape(); }, [&W](TWatchShape v) { W.SetShape(v); });
  PublishColors<W_>(P, prefix, W,
                    {{"BackgroundColor", &W_::BackgroundColor, &W_::SetBackgroundColor},
                     {"BackgroundColorTo", &W_::BackgroundColorTo, &W_::SetBackgroundColorTo}});
  P.Enum<TWatchGradient>(
      prefix + "BackgroundGradient", fresh.BackgroundGradient(), [&W] { return W.BackgroundGradient(); },
      [&W](TWatchGradient v) { W.SetBackgroundGradient(v); });
  PublishColors<W_>(P, prefix, W, {{"BorderColor", &W_::BorderColor, &W_::SetBorderColor}});
  P.Int(
      prefix + "BorderWidth", fresh.BorderWidth(), [&W] { return W.BorderWidth(); },
      [&W](int v) { W.SetBorderWidth(v); });
  // No default is passed for the picture. The getter reads the bitmap held in W.Picture(), and the
  // setter hands a whole bitmap to SetPicture.
  P.Picture(
      prefix + "Picture", [&W]() -> const TBitmap& { return W.Picture().Bitmap(); },
      [&W](const TBitmap& v) { W.SetPicture(v); });
  P.Font(
      prefix + "HourFont", [&W]() -> TFont& { return W.HourFont(); }, &fresh.HourFont());
  // Colours are published one to three at a time so that they fall between the byte and enum
  // settings in the order written here.
  PublishColors<W_>(P, prefix, W, {{"HourColor", &W_::HourColor, &W_::SetHourColor}});
  byte("HourMarkLength", &W_::HourMarkLength, &W_::SetHourMarkLength);
  byte("HourMarkWidth", &W_::HourMarkWidth, &W_::SetHourMarkWidth);
  P.Enum<THourMarkStyle>(
      prefix + "HourMarkStyle", fresh.HourMarkStyle(), [&W] { return W.HourMarkStyle(); },
      [&W](THourMarkStyle v) { W.SetHourMarkStyle(v); });
  PublishColors<W_>(P, prefix, W, {{"MinuteColor", &W_::MinuteColor, &W_::SetMinuteColor}});
  byte("MinuteMarkLength", &W_::MinuteMarkLength, &W_::SetMinuteMarkLength);
  byte("MinuteMarkWidth", &W_::MinuteMarkWidth, &W_::SetMinuteMarkWidth);
  P.Enum<TTickMarks>(
      prefix + "TickMarks", fresh.TickMarks(), [&W] { return W.TickMarks(); },
      [&W](TTickMarks v) { W.SetTickMarks(v); });
  PublishColors<W_>(P, prefix, W,
                    {{"HourPointer", &W_::HourPointer, &W_::SetHourPointer},
                     {"HourPointerShadow", &W_::HourPointerShadow, &W_::SetHourPointerShadow}});
  byte("HourPointerSize", &W_::HourPointerSize, &W_::SetHourPointerSize);
  PublishColors<W_>(P, prefix, W,
                    {{"MinutePointer", &W_::MinutePointer, &W_::SetMinutePointer},
                     {"MinutePointerShadow", &W_::MinutePointerShadow, &W_::SetMinutePointerShadow}});
  byte("MinutePointerSize", &W_::MinutePointerSize, &W_::SetMinutePointerSize);
  PublishColors<W_>(P, prefix, W, {{"SecondPointer", &W_::SecondPointer, &W_::SetSecondPointer}});
  byte("SecondPointerSize", &W_::SecondPointerSize, &W_::SetSecondPointerSize);
  P.Enum<TPointerStyle>(
      prefix + "PointerStyle", fresh.PointerStyle(), [&W] { return W.PointerStyle(); },
      [&W](TPointerStyle v) { W.SetPointerStyle(v); });
  byte("CenterPointSize", &W_::CenterPointSize, &W_::SetCenterPointSize);
  PublishColors<W_>(P, prefix, W,
                    {{"CenterPointColor", &W_::CenterPointColor, &W_::SetCenterPointColor},
                     {"CenterPointBorderColor", &W_::CenterPointBorderColor, &W_::SetCenterPointBorderColor},
                     {"CenterPointOuterBorderColor", &W_::CenterPointOuterBorderColor,
                      &W_::SetCenterPointOuterBorderColor}});
  P.Font(
      prefix + "AMPMFont", [&W]() -> TFont& { return W.AMPMFont(); }, &fresh.AMPMFont());
  PublishColors<W_>(P, prefix, W,
                    {{"AMPMColor", &W_::AMPMColor, &W_::SetAMPMColor},
                     {"AMPMBorderColor", &W_::AMPMBorderColor, &W_::SetAMPMBorderColor}});
  P.Enum<TAMPMFrame>(
      prefix + "AMPMFrame", fresh.AMPMFrame(), [&W] { return W.AMPMFrame(); },
      [&W](TAMPMFrame v) { W.SetAMPMFrame(v); });
}

// The live-clock settings of the time picker's clock face.
void PublishWatchSettings(TPublishedSettings& P, TWatchSettings& S) {
  // Unlike the appearance, these defaults are literals rather than a fresh object's values: Auto
  // off, a time offset of 0, and Second on.
  P.Bool(
      "WatchSettings.Auto", false, [&S] { return S.Auto(); }, [&S](bool v) { S.SetAuto(v); });
  P.Int(
      "WatchSettings.TimeOffset", 0, [&S] { return S.TimeOffset(); }, [&S](int v) { S.SetTimeOffset(v); });
  P.Bool(
      "WatchSettings.Second", true, [&S] { return S.Second(); }, [&S](bool v) { S.SetSecond(v); });
}

// An item's own picture, as its Image.
template <class TItem> void PublishItemPicture(TPublishedSettings& I, std::function<TItem&()> Item) {
  // Published under the bare name "Image" within the item's own settings, with no default passed.
  // Item is copied into both lambdas, so each call fetches the item again.
  I.Picture(
      "Image", [=]() -> const TBitmap& { return Item().Image(); },
      [=](const TBitmap& v) { Item().SetImage(v); });
}

} // namespace

// Starts from everything the base class publishes, then edits that list.
void TProTrackBarDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // The track bar drops the drop-down colour from its settings.
  P.Remove({"DropDownColor"});
  // The other kinds below remove DropDownEnabled; this one publishes it with true as its default.
  P.Bool(
      "DropDownEnabled", true, [this] { return DropDownEnabled(); },
      [this](bool v) { SetDropDownEnabled(v); });
  // With the defaults below, the bar runs from 0 to 10 at position 0, with PageSize 2 and
  // Frequency 1.
  P.Int(
      "Min", 0, [this] { return Min(); }, [this](int v) { SetMin(v); });
  P.Int(
      "Max", 10, [this] { return Max(); }, [this](int v) { SetMax(v); });
  P.Int(
      "Position", 0, [this] { return Position(); }, [this](int v) { SetPosition(v); });
  P.Int(
      "PageSize", 2, [this] { return PageSize(); }, [this](int v) { SetPageSize(v); });
  P.Int(
      "Frequency", 1, [this] { return Frequency(); }, [this](int v) { SetFrequency(v); });
}

void TProMemoDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // The memo drops the drop-down colour and DropDownEnabled.
  P.Remove({"DropDownColor", "DropDownEnabled"});
  P.Bool(
      "AutoDrop", false, [this] { return AutoDrop(); }, [this](bool v) { SetAutoDrop(v); });
  // MemoText has no default passed and is published as a list of lines.
  P.Lines(
      "MemoText", [this] { return MemoText(); },
      [this](const std::vector<std::string>& v) { SetMemoText(v); });
  // Besides the getter and setter of the menu pointer, this reference setting takes the control
  // itself.
  P.Reference<TPopupMenu>(
      "MemoPopup", *this, [this] { return MemoPopup(); }, [this](TPopupMenu* v) { SetMemoPopup(v); });
  P.Enum<TScrollStyle>(
      "MemoScrollBars", ssNone, [this] { return MemoScrollBars(); },
      [this](TScrollStyle v) { SetMemoScrollBars(v); });
  P.Bool(
      "MemoReadOnly", false, [this] { return MemoReadOnly(); }, [this](bool v) { SetMemoReadOnly(v); });
}

void TProCalculatorDropdown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // Where the other kinds pass the names to remove, the calculator passes the names of the base
  // settings it keeps.
  P.Keep({"Color",
          "Enabled",
          "Font",
          "MaxLength",
          "ReadOnly",
          "ParentColor",
          "Left",
          "Top",
          "Width",
          "Height",
          "Align",
          "Anchors",
          "BevelEdges",
          "BevelInner",
          "BevelKind",
          "BevelOuter",
          "BorderStyle",
          "Cursor",
          "DragCursor",
          "DragKind",
          "DragMode",
          "Hint",
          "ParentShowHint",
          "ShowHint",
          "PopupMenu",
          "TabOrder",
          "TabStop",
          "Visible",
          "DropDownColor",
          "DropDownBorderColor",
          "DropDownBorderWidth",
          "DropDownShadow",
          "DropDownWidth",
          "DropDownHeight",
          "DropPosition",
          "DropDownButtonWidth",
          "DropDownButtonHint",
          "DropDownButtonGlyph",
          "DropDownSizeable",
          "EditorEnabled",
          "Version",
          "ButtonAppearance",
          "DropDownHeader",
          "DropDownFooter"});
  // The number of decimals is a small integer.
  P.Int(
      "Precision", 2, [this] { return Precision(); }, [this](int v) { SetPrecision(v); }, INT16_MIN,
      INT16_MAX);
  // The key look is published by reference through CalcButtonAppearance(), between Precision and
  // ShowThousandSeparator.
  PublishCalcButtons(P, CalcButtonAppearance());
  P.Bool(
      "ShowThousandSeparator", false, [this] { return ShowThousandSeparator(); },
      [this](bool v) { SetShowThousandSeparator(v); });
}

void TProTimePickerDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // The time picker drops ReadOnly and DropDownEnabled.
  P.Remove({"ReadOnly", "DropDownEnabled"});
  // The time is published as a double, with 0 as its default.
  P.Float(
      "Time", 0, [this] { return Time(); }, [this](double v) { SetTime(v); });
  P.Bool(
      "ShowSeconds", true, [this] { return ShowSeconds(); }, [this](bool v) { SetShowSeconds(v); });
  P.Bool(
      "ShowTimePicker", false, [this] { return ShowTimePicker(); }, [this](bool v) { SetShowTimePicker(v); });
  // Both clock-face groups are published by reference into the objects that WatchAppearance() and
  // WatchSettings() return.
  PublishWatchAppearance(P, WatchAppearance());
  PublishWatchSettings(P, WatchSettings());
  P.Bool(
      "ShowWatchAMPM", true, [this] { return ShowWatchAMPM(); }, [this](bool v) { SetShowWatchAMPM(v); });
  P.Bool(
      "ShowWatchNumbers", true, [this] { return ShowWatchNumbers(); },
      [this](bool v) { SetShowWatchNumbers(v); });
  P.Bool(
      "Animation", true, [this] { return Animation(); }, [this](bool v) { SetAnimation(v); });
  // AnimationFactor defaults to 10; Animation above defaults to on.
  P.Int(
      "AnimationFactor", 10, [this] { return AnimationFactor(); }, [this](int v) { SetAnimationFactor(v); });
}

void TProColorPickerDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // The colour picker drops ReadOnly, EditorEnabled and DropDownEnabled.
  P.Remove({"ReadOnly", "EditorEnabled", "DropDownEnabled"});
  P.Enum<TColorSelectionStyle>(
      "ColorSelectionStyle", csList, [this] { return ColorSelectionStyle(); },
      [this](TColorSelectionStyle v) { SetColorSelectionStyle(v); });
  // Each item of "Colors" gets its own settings list I. Item is a getter copied into every lambda,
  // and each call runs it again instead of holding the item itself.
  P.Collection<TColorItem>(
      "Colors", [this]() -> TCollection& { return Colors(); },
      [](TPublishedSettings& I, std::function<TColorItem&()> Item) {
        I.Text(
            "Caption", "", [=] { return Item().Caption(); },
            [=](const std::string& v) { Item().SetCaption(v); });
        // An item's colour defaults to clNone; its caption and hint default to empty text.
        I.Color(
            "Color", clNone, [=] { return Item().Color(); }, [=](TColor v) { Item().SetColor(v); });
        I.Text(
            "Hint", "", [=] { return Item().Hint(); }, [=](const std::string& v) { Item().SetHint(v); });
      });
  // ItemIndex is tied by name to the "Colors" collection published above.
  P.ItemIndex(
      "ItemIndex", "Colors", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  P.Int(
      "Columns", 1, [this] { return Columns(); }, [this](int v) { SetColumns(v); });
  P.Enum<TItemLayout>(
      "Layout", ilCaptionRight, [this] { return Layout(); }, [this](TItemLayout v) { SetLayout(v); });
  // The colour boxes default to 14 by 14.
  P.Int(
      "ColorBoxWidth", 14, [this] { return ColorBoxWidth(); }, [this](int v) { SetColorBoxWidth(v); });
  P.Int(
      "ColorBoxHeight", 14, [this] { return ColorBoxHeight(); }, [this](int v) { SetColorBoxHeight(v); });
  // Publishes the same sixteen colours and font as the image and detail kinds.
  PublishItemAppearance(P, [this]() -> TItemAppearance& { return ItemAppearance(); });
  P.Enum<TColorValueText>(
      "ColorValueText", cvtNone, [this] { return ColorValueText(); },
      [this](TColorValueText v) { SetColorValueText(v); });
  P.Bool(
      "ShowText", true, [this] { return ShowText(); }, [this](bool v) { SetShowText(v); });
}

void TProImagePickerDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // The image picker drops the same three settings as the colour picker.
  P.Remove({"ReadOnly", "EditorEnabled", "DropDownEnabled"});
  P.Collection<TImageItem>(
      "Items", [this]() -> TCollection& { return Items(); },
      [](TPublishedSettings& I, std::function<TImageItem&()> Item) {
        I.Text(
            "Caption", "", [=] { return Item().Caption(); },
            [=](const std::string& v) { Item().SetCaption(v); });
        // An image index of -1 is the default. The item's own picture follows as "Image".
        I.Int(
            "ImageIndex", -1, [=] { return Item().ImageIndex(); }, [=](int v) { Item().SetImageIndex(v); });
        PublishItemPicture(I, Item);
        I.Text(
            "Hint", "", [=] { return Item().Hint(); }, [=](const std::string& v) { Item().SetHint(v); });
      });
  // Here ItemIndex is tied to the "Items" collection rather than "Colors".
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  P.Int(
      "Columns", 1, [this] { return Columns(); }, [this](int v) { SetColumns(v); });
  P.Enum<TItemLayout>(
      "Layout", ilCaptionRight, [this] { return Layout(); }, [this](TItemLayout v) { SetLayout(v); });
  PublishItemAppearance(P, [this]() -> TItemAppearance& { return ItemAppearance(); });
}

void TProDetailDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // The detail kind drops ReadOnly, DropDownSizeable and DropDownEnabled.
  P.Remove({"ReadOnly", "DropDownSizeable", "DropDownEnabled"});
  P.Collection<TDetailItem>(
      "Items", [this]() -> TCollection& { return Items(); },
      [](TPublishedSettings& I, std::function<TDetailItem&()> Item) {
        I.Text(
            "Caption", "", [=] { return Item().Caption(); },
            [=](const std::string& v) { Item().SetCaption(v); });
        I.Text(
            "Notes", "", [=] { return Item().Notes(); }, [=](const std::string& v) { Item().SetNotes(v); });
        I.Int(
            "ImageIndex", -1, [=] { return Item().ImageIndex(); }, [=](int v) { Item().SetImageIndex(v); });
        PublishItemPicture(I, Item);
        // Tag is a plain integer with 0 as its default.
        I.Int(
            "Tag", 0, [=] { return Item().Tag(); }, [=](int v) { Item().SetTag(v); });
      });
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  // Each row defaults to 22 high.
  P.Int(
      "ItemHeight", 22, [this] { return ItemHeight(); }, [this](int v) { SetItemHeight(v); });
  P.Enum<TItemLayout>(
      "Layout", ilCaptionRight, [this] { return Layout(); }, [this](TItemLayout v) { SetLayout(v); });
  PublishItemAppearance(P, [this]() -> TItemAppearance& { return ItemAppearance(); });
  // CaptionFont and NotesFont are passed without a default font, unlike ItemAppearance.Font.
  P.Font("CaptionFont", [this]() -> TFont& { return CaptionFont(); });
  P.Font("NotesFont", [this]() -> TFont& { return NotesFont(); });
}

// Publishes the multi-column kind's items. The collection getter is handed on with std::move, and
// each item publishes an image index and its lines of text.
void ProMultiColumnDropDown::PublishItems(TPublishedSettings& P, std::function<TCollection&()> Items) {
  P.Collection<TDropDownItem>(
      "Items", std::move(Items), [](TPublishedSettings& I, std::function<TDropDownItem&()> Item) {
        // ImageIndex is a plain field, read and written directly, with -1 as its default.
        I.Int(
            "ImageIndex", -1, [=] { return Item().ImageIndex; }, [=](int v) { Item().ImageIndex = v; });
        // The setter assigns the new lines through the result of Text(), replacing the old list as
        // a whole.
        I.Lines(
            "Text", [=] { return Item().Text(); },
            [=](const std::vector<std::string>& v) { Item().Text() = v; });
      });
}

// Each column's fields are read and written directly on the column, except Header, which is set
// through SetHeader.
void ProMultiColumnDropDown::PublishColumns(TPublishedSettings& P, std::function<TCollection&()> Columns) {
  P.Collection<TDropDownColumn>(
      "Columns", std::move(Columns), [](TPublishedSettings& C, std::function<TDropDownColumn&()> Column) {
        C.Int(
            "Width", 80, [=] { return Column().Width; }, [=](int v) { Column().Width = v; });
        // The default colour has every colour bit set, which is white.
        C.Color(
            "Color", 0xFFFFFF, [=] { return Column().Color; }, [=](TColor v) { Column().Color = v; });
        C.Enum<TAlignment>(
            "Alignment", taLeftJustify, [=] { return Column().Alignment; },
            [=](TAlignment v) { Column().Alignment = v; });
        C.Bool(
            "Ellipsis", false, [=] { return Column().Ellipsis; }, [=](bool v) { Column().Ellipsis = v; });
        // The column font has no default passed.
        C.Font("Font", [=]() -> TFont& { return Column().Font; });
        C.Enum<TColumnType>(
            "ColumnType", ctText, [=] { return Column().ColumnType; },
            [=](TColumnType v) { Column().ColumnType = v; });
        C.Text(
            "Header", "", [=] { return Column().Header; },
            [=](const std::string& v) { Column().SetHeader(v); });
        C.Bool(
            "Wordwrap", false, [=] { return Column().Wordwrap; }, [=](bool v) { Column().Wordwrap = v; });
        C.Bool(
            "AutoSize", false, [=] { return Column().AutoSize; }, [=](bool v) { Column().AutoSize = v; });
      });
}

// Qualified through ProMultiColumnDropDown, which also scopes PublishItems, PublishColumns and
// TColumnType; that is why they appear unqualified in this file.
void ProMultiColumnDropDown::TProMultiColumnDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  // Only DropDownEnabled is removed here, so the multi-column kind keeps ReadOnly and the
  // drop-down colour.
  P.Remove({"DropDownEnabled"});
  PublishItems(P, [this]() -> TCollection& { return Items(); });
  PublishColumns(P, [this]() -> TCollection& { return Columns(); });
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  // The row look is published from the control itself, after ItemIndex and before ColumnSizing.
  PublishRowsLook(P, *this);
  // ColumnSizing is a field rather than a getter and setter pair. It is read and written directly,
  // with false as its default.
  P.Bool(
      "ColumnSizing", false, [this] { return ColumnSizing; }, [this](bool v) { ColumnSizing = v; });
}
