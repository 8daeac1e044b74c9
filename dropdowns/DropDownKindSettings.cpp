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

VELMARIC_ENUM_NAMES(TItemLayout, "ilCaptionLeft", "ilCaptionRight", "ilCaptionTop", "ilCaptionBottom");
VELMARIC_ENUM_NAMES(TGridScrollBars, "ssNone", "ssHorizontal", "ssVertical", "ssBoth");
VELMARIC_ENUM_NAMES(TColorSelectionStyle, "csList", "csDiscrete", "csColorCube", "csSpectrum");
VELMARIC_ENUM_NAMES(ProMultiColumnDropDown::TColumnType, "ctText", "ctImage");
// The same names the grid's columns store.
VELMARIC_ENUM_NAMES(TAlignment, "taLeftJustify", "taRightJustify", "taCenter");
VELMARIC_ENUM_NAMES(TColorValueText, "cvtNone", "cvtHex", "cvtWebName", "cvtRGB", "cvtHTML");

namespace {

// The colours and the font of a list's items (the detail, image and colour kinds), each with the
// value a new appearance has as its default.
void PublishItemAppearance(TPublishedSettings& P, std::function<TItemAppearance&()> A) {
  static const TItemAppearance fresh;
  using TField = TColor TItemAppearance::*;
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
  for (const auto& [name, field] : colours)
    P.Color(
        std::string("ItemAppearance.") + name, fresh.*field, [=, f = field] { return A().*f; },
        [=, f = field](TColor v) { A().*f = v; });
  P.Font("ItemAppearance.Font", [=]() -> TFont& { return A().Font(); });
}

// An item's own picture, as its Image.
template <class TItem> void PublishItemPicture(TPublishedSettings& I, std::function<TItem&()> Item) {
  I.Picture(
      "Image", [=]() -> const TBitmap& { return Item().Image(); },
      [=](const TBitmap& v) { Item().SetImage(v); });
}

} // namespace

void TProTrackBarDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  P.Remove({"DropDownColor"});
  P.Bool(
      "DropDownEnabled", true, [this] { return DropDownEnabled(); },
      [this](bool v) { SetDropDownEnabled(v); });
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
  P.Remove({"DropDownColor", "DropDownEnabled"});
  P.Bool(
      "AutoDrop", false, [this] { return AutoDrop(); }, [this](bool v) { SetAutoDrop(v); });
  P.Lines(
      "MemoText", [this] { return MemoText(); },
      [this](const std::vector<std::string>& v) { SetMemoText(v); });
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
  P.Bool(
      "ShowThousandSeparator", false, [this] { return ShowThousandSeparator(); },
      [this](bool v) { SetShowThousandSeparator(v); });
}

void TProTimePickerDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  P.Remove({"ReadOnly", "DropDownEnabled"});
  P.Float(
      "Time", 0, [this] { return Time(); }, [this](double v) { SetTime(v); });
  P.Bool(
      "ShowSeconds", true, [this] { return ShowSeconds(); }, [this](bool v) { SetShowSeconds(v); });
  P.Bool(
      "ShowTimePicker", false, [this] { return ShowTimePicker(); }, [this](bool v) { SetShowTimePicker(v); });
  P.Bool(
      "ShowWatchAMPM", true, [this] { return ShowWatchAMPM(); }, [this](bool v) { SetShowWatchAMPM(v); });
  P.Bool(
      "ShowWatchNumbers", true, [this] { return ShowWatchNumbers(); },
      [this](bool v) { SetShowWatchNumbers(v); });
  P.Bool(
      "Animation", true, [this] { return Animation(); }, [this](bool v) { SetAnimation(v); });
  P.Int(
      "AnimationFactor", 10, [this] { return AnimationFactor(); }, [this](int v) { SetAnimationFactor(v); });
}

void TProColorPickerDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  P.Remove({"ReadOnly", "EditorEnabled", "DropDownEnabled"});
  P.Enum<TColorSelectionStyle>(
      "ColorSelectionStyle", csList, [this] { return ColorSelectionStyle(); },
      [this](TColorSelectionStyle v) { SetColorSelectionStyle(v); });
  P.Collection<TColorItem>(
      "Colors", [this]() -> TCollection& { return Colors(); },
      [](TPublishedSettings& I, std::function<TColorItem&()> Item) {
        I.Text(
            "Caption", "", [=] { return Item().Caption(); },
            [=](const std::string& v) { Item().SetCaption(v); });
        I.Color(
            "Color", clNone, [=] { return Item().Color(); }, [=](TColor v) { Item().SetColor(v); });
        I.Text(
            "Hint", "", [=] { return Item().Hint(); }, [=](const std::string& v) { Item().SetHint(v); });
      });
  P.ItemIndex(
      "ItemIndex", "Colors", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  P.Int(
      "Columns", 1, [this] { return Columns(); }, [this](int v) { SetColumns(v); });
  P.Enum<TItemLayout>(
      "Layout", ilCaptionRight, [this] { return Layout(); }, [this](TItemLayout v) { SetLayout(v); });
  P.Int(
      "ColorBoxWidth", 14, [this] { return ColorBoxWidth(); }, [this](int v) { SetColorBoxWidth(v); });
  P.Int(
      "ColorBoxHeight", 14, [this] { return ColorBoxHeight(); }, [this](int v) { SetColorBoxHeight(v); });
  PublishItemAppearance(P, [this]() -> TItemAppearance& { return ItemAppearance(); });
  P.Enum<TColorValueText>(
      "ColorValueText", cvtNone, [this] { return ColorValueText(); },
      [this](TColorValueText v) { SetColorValueText(v); });
  P.Bool(
      "ShowText", true, [this] { return ShowText(); }, [this](bool v) { SetShowText(v); });
}

void TProImagePickerDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  P.Remove({"ReadOnly", "EditorEnabled", "DropDownEnabled"});
  P.Collection<TImageItem>(
      "Items", [this]() -> TCollection& { return Items(); },
      [](TPublishedSettings& I, std::function<TImageItem&()> Item) {
        I.Text(
            "Caption", "", [=] { return Item().Caption(); },
            [=](const std::string& v) { Item().SetCaption(v); });
        I.Int(
            "ImageIndex", -1, [=] { return Item().ImageIndex(); }, [=](int v) { Item().SetImageIndex(v); });
        PublishItemPicture(I, Item);
        I.Text(
            "Hint", "", [=] { return Item().Hint(); }, [=](const std::string& v) { Item().SetHint(v); });
      });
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
        I.Int(
            "Tag", 0, [=] { return Item().Tag(); }, [=](int v) { Item().SetTag(v); });
      });
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  P.Int(
      "ItemHeight", 22, [this] { return ItemHeight(); }, [this](int v) { SetItemHeight(v); });
  P.Enum<TItemLayout>(
      "Layout", ilCaptionRight, [this] { return Layout(); }, [this](TItemLayout v) { SetLayout(v); });
  PublishItemAppearance(P, [this]() -> TItemAppearance& { return ItemAppearance(); });
  P.Font("CaptionFont", [this]() -> TFont& { return CaptionFont(); });
  P.Font("NotesFont", [this]() -> TFont& { return NotesFont(); });
}

void ProMultiColumnDropDown::PublishItems(TPublishedSettings& P, std::function<TCollection&()> Items) {
  P.Collection<TDropDownItem>(
      "Items", std::move(Items), [](TPublishedSettings& I, std::function<TDropDownItem&()> Item) {
        I.Int(
            "ImageIndex", -1, [=] { return Item().ImageIndex; }, [=](int v) { Item().ImageIndex = v; });
        I.Lines(
            "Text", [=] { return Item().Text(); },
            [=](const std::vector<std::string>& v) { Item().Text() = v; });
      });
}

void ProMultiColumnDropDown::PublishColumns(TPublishedSettings& P, std::function<TCollection&()> Columns) {
  P.Collection<TDropDownColumn>(
      "Columns", std::move(Columns), [](TPublishedSettings& C, std::function<TDropDownColumn&()> Column) {
        C.Int(
            "Width", 80, [=] { return Column().Width; }, [=](int v) { Column().Width = v; });
        C.Color(
            "Color", 0xFFFFFF, [=] { return Column().Color; }, [=](TColor v) { Column().Color = v; });
        C.Enum<TAlignment>(
            "Alignment", taLeftJustify, [=] { return Column().Alignment; },
            [=](TAlignment v) { Column().Alignment = v; });
        C.Bool(
            "Ellipsis", false, [=] { return Column().Ellipsis; }, [=](bool v) { Column().Ellipsis = v; });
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

void ProMultiColumnDropDown::TProMultiColumnDropDown::PublishSettings(TPublishedSettings& P) {
  TProCustomDropDown::PublishSettings(P);
  P.Remove({"DropDownEnabled"});
  PublishItems(P, [this]() -> TCollection& { return Items(); });
  PublishColumns(P, [this]() -> TCollection& { return Columns(); });
  P.ItemIndex(
      "ItemIndex", "Items", [this] { return ItemIndex(); }, [this](int v) { SetItemIndex(v); });
  PublishRowsLook(P, *this);
  P.Bool(
      "ColumnSizing", false, [this] { return ColumnSizing; }, [this](bool v) { ColumnSizing = v; });
}
