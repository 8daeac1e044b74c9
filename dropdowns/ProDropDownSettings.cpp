// The base's published settings with their streaming defaults, and the two numbers every image
// ends with: the selection preset and the colour style, stored as they stand.
#include "dropdowns/DropDownStream.h"
#include "dropdowns/ProDropDown.h"
#include "platform/Dialogs.h"
#include "platform/ui/Menus.h"

#include <string_view>
#include <type_traits>
#include <vector>

// Gives names to enums that P.Enum publishes below: the drop position, gradient direction, button
// alignment and label position.
VELMARIC_ENUM_NAMES(TDropPosition, "dpAuto", "dpDown", "dpUp");
VELMARIC_ENUM_NAMES(TGradientDirection, "gdHorizontal", "gdVertical");
VELMARIC_ENUM_NAMES(TButtonAlignment, "baLeft", "baRight");
VELMARIC_ENUM_NAMES(TLabelPosition, "lpLeftTop", "lpLeftCenter", "lpLeftBottom", "lpTopLeft", "lpBottomLeft",
                    "lpLeftTopLeft", "lpLeftCenterLeft", "lpLeftBottomLeft", "lpTopCenter", "lpBottomCenter",
                    "lpRightTop", "lpRightCenter", "lpRighBottom", "lpTopRight", "lpBottomRight");

namespace {

// The look of the pop-up's header or footer bar, as "<Name>.<setting>".
void PublishBar(TPublishedSettings& P, const std::string& Name, std::function<TBarAppearance&()> Bar) {
  // Builds a dotted key. For example, Name "DropDownHeader" with "Color" gives
  // "DropDownHeader.Color".
  const auto n = [&](const char* Setting) { return Name + "." + Setting; };
  // Each getter and setter captures the accessor by copy and calls Bar() every time, so it reaches
  // whatever appearance the accessor returns when the setting is read or written.
  P.Color(
      n("Color"), 0xC0C0C0, [=] { return Bar().Color(); }, [=](TColor v) { Bar().SetColor(v); });
  P.Color(
      n("ColorTo"), 0xFFFFFF, [=] { return Bar().ColorTo(); }, [=](TColor v) { Bar().SetColorTo(v); });
  P.Enum<TGradientDirection>(
      n("GradientDirection"), gdVertical, [=] { return Bar().GradientDirection(); },
      [=](TGradientDirection v) { Bar().SetGradientDirection(v); });
  P.Text(
      n("Caption"), "", [=] { return Bar().Caption(); }, [=](const std::string& v) { Bar().SetCaption(v); });
  // A font is published by reference and has no default here.
  P.Font(n("Font"), [=]() -> TFont& { return Bar().Font(); });
  // A visible bar is created by the form's InitializeAndUpdate, while an existing bar that is
  // stored hidden is only hidden.
  P.Bool(
      n("Visible"), true, [=] { return Bar().Visible(); }, [=](bool v) { Bar().SetVisible(v); });
  // The form sets a bar's height from this only when it creates the bar. SizeDropDown also adds it
  // when DropDownHeight is 0 and the bar is visible.
  P.Int(
      n("Height"), 22, [=] { return Bar().Height(); }, [=](int v) { Bar().SetHeight(v); });
  P.Color(
      n("BorderColor"), 0, [=] { return Bar().BorderColor(); }, [=](TColor v) { Bar().SetBorderColor(v); });
  P.Int(
      n("BorderWidth"), 1, [=] { return Bar().BorderWidth(); }, [=](int v) { Bar().SetBorderWidth(v); });
  P.Int(
      n("ImageIndex"), -1, [=] { return Bar().ImageIndex(); }, [=](int v) { Bar().SetImageIndex(v); });
  P.Enum<TButtonAlignment>(
      n("ButtonAlignment"), baRight, [=] { return Bar().ButtonAlignment(); },
      [=](TButtonAlignment v) { Bar().SetButtonAlignment(v); });
}

// The buttons of the pop-up's header or footer bar ("<Name>.Buttons"); a footer's button also
// carries the modal result that closes the pop-up.
template <class TButton>
void PublishBarButtons(TPublishedSettings& P, const std::string& Name,
                       std::function<TCollection&()> Buttons) {
  // Each item of the collection is published through its own settings object with unprefixed keys,
  // reached through an accessor for that item.
  P.Collection<TButton>(
      Name + ".Buttons", std::move(Buttons), [](TPublishedSettings& B, std::function<TButton&()> Button) {
        B.Text(
            "Caption", "", [=] { return Button().Caption(); },
            [=](const std::string& v) { Button().SetCaption(v); });
        B.Int(
            "ImageIndex", -1, [=] { return Button().ImageIndex(); },
            [=](int v) { Button().SetImageIndex(v); });
        B.Bool(
            "Enabled", true, [=] { return Button().Enabled(); }, [=](bool v) { Button().SetEnabled(v); });
        B.Int(
            "Width", 0, [=] { return Button().Width(); }, [=](int v) { Button().SetWidth(v); });
        B.Int(
            "Height", 0, [=] { return Button().Height(); }, [=](int v) { Button().SetHeight(v); });
        // Only the footer-button version compiles this, so header buttons never store a
        // ModalResult key.
        if constexpr (std::is_same_v<TButton, TFooterButton>)
          B.Int(
              "ModalResult", mrNone, [=] { return Button().ModalResult(); },
              [=](int v) { Button().SetModalResult(v); });
      });
}

// The look of the buttons of the pop-up's bars.
void PublishButtons(TPublishedSettings& P, std::function<TProButtonAppearance&()> A) {
  using TGet = TColor (TProButtonAppearance::*)() const;
  using TSet = void (TProButtonAppearance::*)(TColor);
  // A table of names, defaults and member-function pointers lets the twelve colour settings share
  // one registration loop.
  const struct {
    const char* Name;
    TColor Default;
    TGet Get;
    TSet Set;
  } colors[] = {
      {"Color", clNone, &TProButtonAppearance::Color, &TProButtonAppearance::SetColor},
      {"ColorTo", clNone, &TProButtonAppearance::ColorTo, &TProButtonAppearance::SetColorTo},
      {"ColorHot", 0xF5F0E1, &TProButtonAppearance::ColorHot, &TProButtonAppearance::SetColorHot},
      {"ColorHotTo", 0xF9D2B2, &TProButtonAppearance::ColorHotTo, &TProButtonAppearance::SetColorHotTo},
      {"ColorDown", 0xF5D8CA, &TProButtonAppearance::ColorDown, &TProButtonAppearance::SetColorDown},
      {"ColorDownTo", 0xF9BDA0, &TProButtonAppearance::ColorDownTo, &TProButtonAppearance::SetColorDownTo},
      {"ColorDisabled", 0xF2F2F2, &TProButtonAppearance::ColorDisabled,
       &TProButtonAppearance::SetColorDisabled},
      {"ColorDisabledTo", clNone, &TProButtonAppearance::ColorDisabledTo,
       &TProButtonAppearance::SetColorDisabledTo},
      {"BorderColor", clNone, &TProButtonAppearance::BorderColor, &TProButtonAppearance::SetBorderColor},
      {"BorderColorHot", 0x808080, &TProButtonAppearance::BorderColorHot,
       &TProButtonAppearance::SetBorderColorHot},
      {"BorderColorDown", 0x800000, &TProButtonAppearance::BorderColorDown,
       &TProButtonAppearance::SetBorderColorDown},
      {"BorderColorDisabled", 0x808080, &TProButtonAppearance::BorderColorDisabled,
       &TProButtonAppearance::SetBorderColorDisabled},
  };
  // Each lambda copies its member pointer (get = c.Get, set = c.Set) instead of referring to the
  // local table, which is gone once this function returns. Keys come out as
  // "ButtonAppearance.ColorHot" and so on.
  for (const auto& c : colors)
    P.Color(
        std::string("ButtonAppearance.") + c.Name, c.Default, [=, get = c.Get] { return (A().*get)(); },
        [=, set = c.Set](TColor v) { (A().*set)(v); });
  // Gradient is outside the table because it is a TGradientDirection, not a TColor.
  P.Enum<TGradientDirection>(
      "ButtonAppearance.Gradient", gdVertical, [=] { return A().Gradient(); },
      [=](TGradientDirection v) { A().SetGradient(v); });
  P.Font("ButtonAppearance.Font", [=]() -> TFont& { return A().Font(); });
}

} // namespace

// Each registration binds a key, usually a default, and getter and setter lambdas to this edit.
// The settings inherited from the edit come first and the drop-down's own follow.
void TProCustomDropDown::PublishSettings(TPublishedSettings& P) {
  // The edit's own.
  P.Color(
      "Color", clWindow, [this] { return Color(); }, [this](TColor v) { SetColor(v); });
  P.Bool(
      "Enabled", true, [this] { return Enabled(); }, [this](bool v) { SetEnabled(v); });
  // The font is published together with the ParentFont flag's getter and setter, not as a separate
  // setting.
  P.ParentedFont(
      "Font", [this]() -> TFont& { return Font(); }, [this] { return ParentFont(); },
      [this](bool v) { SetParentFont(v); });
  // No negative length: 0 is no limit.
  P.Int(
      "MaxLength", 0, [this] { return MaxLength(); }, [this](int v) { SetMaxLength(v); }, 0, INT32_MAX);
  P.Bool(
      "ReadOnly", false, [this] { return ReadOnly(); }, [this](bool v) { SetReadOnly(v); });
  P.Bool(
      "ParentColor", false, [this] { return ParentColor(); }, [this](bool v) { SetParentColor(v); });
  // Where it sits (after the font, which sets its least height): the bounds and the Tab order are
  // always written, and an image without them leaves the control where it is.
  P.Number(
      "Left", [this] { return Left(); }, [this](int v) { SetLeft(v); });
  P.Number(
      "Top", [this] { return Top(); }, [this](int v) { SetTop(v); });
  P.Number(
      "Width", [this] { return Width(); }, [this](int v) { SetWidth(v); });
  P.Number(
      "Height", [this] { return Height(); }, [this](int v) { SetHeight(v); });
  // Align passes through the store as an int, cast from TAlign on reading and back on writing.
  P.Choice(
      "Align", alNone, {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom"},
      [this] { return static_cast<int>(Align()); }, [this](int v) { SetAlign(static_cast<TAlign>(v)); });
  // Anchors are a bit set whose default is left plus top.
  P.Flags(
      "Anchors", akLeft | akTop, {"akLeft", "akTop", "akRight", "akBottom"}, [this] { return Anchors(); },
      [this](unsigned v) { SetAnchors(v); });
  P.Flags(
      "BevelEdges", beLeft | beTop | beRight | beBottom, {"beLeft", "beTop", "beRight", "beBottom"},
      [this] { return BevelEdges(); }, [this](unsigned v) { SetBevelEdges(v); });
  // The static list is built once and shared by BevelInner and BevelOuter, which differ only in
  // their defaults.
  static const std::vector<std::string_view> cuts{"bvNone", "bvLowered", "bvRaised", "bvSpace"};
  P.Choice(
      "BevelInner", bvRaised, cuts, [this] { return static_cast<int>(BevelInner()); },
      [this](int v) { SetBevelInner(static_cast<TBevelCut>(v)); });
  P.Choice(
      "BevelKind", bkNone, {"bkNone", "bkTile", "bkSoft", "bkFlat"},
      [this] { return static_cast<int>(BevelKind()); },
      [this](int v) { SetBevelKind(static_cast<TBevelKind>(v)); });
  P.Choice(
      "BevelOuter", bvLowered, cuts, [this] { return static_cast<int>(BevelOuter()); },
      [this](int v) { SetBevelOuter(static_cast<TBevelCut>(v)); });
  // An edit has a single border or none.
  P.Choice(
      "BorderStyle", bsSingle, {"bsNone", "bsSingle"}, [this] { return static_cast<int>(BorderStyle()); },
      [this](int v) { SetBorderStyle(static_cast<TBorderStyle>(v)); });
  P.Cursor(
      "Cursor", crDefault, [this] { return Cursor(); }, [this](int v) { SetCursor(v); });
  P.Cursor(
      "DragCursor", crDrag, [this] { return DragCursor(); }, [this](int v) { SetDragCursor(v); });
  P.Choice(
      "DragKind", dkDrag, {"dkDrag", "dkDock"}, [this] { return static_cast<int>(DragKind()); },
      [this](int v) { SetDragKind(static_cast<TDragKind>(v)); });
  P.Choice(
      "DragMode", dmManual, {"dmManual", "dmAutomatic"}, [this] { return static_cast<int>(DragMode()); },
      [this](int v) { SetDragMode(static_cast<TDragMode>(v)); });
  P.Text(
      "Hint", "", [this] { return Hint(); }, [this](const std::string& v) { SetHint(v); });
  P.Bool(
      "ParentShowHint", true, [this] { return ParentShowHint(); }, [this](bool v) { SetParentShowHint(v); });
  // ShowHint is registered with ParentShowHint's getter alongside its own.
  P.OwnBool(
      "ShowHint", [this] { return ParentShowHint(); }, [this] { return ShowHint(); },
      [this](bool v) { SetShowHint(v); });
  // The menu is stored as a reference found relative to this edit, and the pointer passed to the
  // setter may be null.
  P.Reference<TPopupMenu>(
      "PopupMenu", *this, [this] { return PopupMenu(); }, [this](TPopupMenu* v) { SetPopupMenu(v); });
  // The extra lambda is a condition that holds only while the edit has a parent.
  P.Number(
      "TabOrder", [this] { return TabOrder(); }, [this](int v) { SetTabOrder(v); },
      [this] { return Parent() != nullptr; });
  P.Bool(
      "TabStop", true, [this] { return TabStop(); }, [this](bool v) { SetTabStop(v); });
  P.Bool(
      "Visible", true, [this] { return Visible(); }, [this](bool v) { SetVisible(v); });
  // The drop-down's.
  P.Color(
      "BorderColor", clNone, [this] { return BorderColor(); }, [this](TColor v) { SetBorderColor(v); });
  P.Bool(
      "DisabledBorder", true, [this] { return DisabledBorder(); }, [this](bool v) { SetDisabledBorder(v); });
  P.Color(
      "FocusBorderColor", clNone, [this] { return FocusBorderColor(); },
      [this](TColor v) { SetFocusBorderColor(v); });
  P.Color(
      "DropDownBorderColor", clBlack, [this] { return DropDownBorderColor(); },
      [this](TColor v) { SetDropDownBorderColor(v); });
  // The form uses this width to inset AlignRect, to draw the border and fill, and SizeDropDown
  // adds it twice to an automatic height.
  P.Int(
      "DropDownBorderWidth", 1, [this] { return DropDownBorderWidth(); },
      [this](int v) { SetDropDownBorderWidth(v); });
  // DoShowDropDown copies this into the form's Shadow at each opening.
  P.Bool(
      "DropDownShadow", true, [this] { return DropDownShadow(); }, [this](bool v) { SetDropDownShadow(v); });
  P.Int(
      "DropDownWidth", 0, [this] { return DropDownWidth(); }, [this](int v) { SetDropDownWidth(v); });
  // A value of 0 means automatic height, summed by SizeDropDown. For example, border 1, visible
  // 22-pixel header and footer, and 100 pixels of content give 2 + 22 + 22 + 100 = 146. A size the
  // user dragged still overrides it at opening.
  P.Int(
      "DropDownHeight", 0, [this] { return DropDownHeight(); }, [this](int v) { SetDropDownHeight(v); });
  // With dpAuto, DoShowDropDown opens below unless the pop-up would pass the screen's height, and
  // otherwise above the edit.
  P.Enum<TDropPosition>(
      "DropPosition", dpAuto, [this] { return DropPosition(); },
      [this](TDropPosition v) { SetDropPosition(v); });
  P.Int(
      "DropDownButtonWidth", 17, [this] { return DropDownButtonWidth(); },
      [this](int v) { SetDropDownButtonWidth(v); });
  P.Text(
      "DropDownButtonHint", "", [this] { return DropDownButtonHint(); },
      [this](const std::string& v) { SetDropDownButtonHint(v); });
  // A control without a button has no glyph to keep.
  static const TBitmap none;
  // The static empty bitmap lets the getter always return a reference, even when the edit has no
  // glyph.
  P.Bitmap(
      "DropDownButtonGlyph",
      [this]() -> const TBitmap& { return DropDownButtonGlyph() ? *DropDownButtonGlyph() : none; },
      [this](const TBitmap& v) { SetDropDownButtonGlyph(v); });
  P.Bool(
      "DropDownSizeable", true, [this] { return DropDownSizeable(); },
      [this](bool v) { SetDropDownSizeable(v); });
  // Version is registered by name alone, with no getter or setter here.
  P.Derived("Version");
  P.Bool(
      "DropDownEnabled", false, [this] { return DropDownEnabled(); },
      [this](bool v) { SetDropDownEnabled(v); });
  P.Bool(
      "EditorEnabled", true, [this] { return EditorEnabled(); }, [this](bool v) { SetEditorEnabled(v); });
  // PaintSurface fills with this colour, or draws gradient bands to DropDownColorTo when neither
  // is clNone.
  P.Color(
      "DropDownColor", clWhite, [this] { return DropDownColor(); },
      [this](TColor v) { SetDropDownColor(v); });
  // An empty caption is passed on only when a label already exists. Reading "" clears an existing
  // label's caption but creates none.
  P.Text(
      "LabelCaption", "", [this] { return LabelCaption(); },
      [this](const std::string& v) {
        // No label is made for an empty caption.
        if (!v.empty() || Label()) SetLabelCaption(v);
      });
  P.Enum<TLabelPosition>(
      "LabelPosition", lpLeftTop, [this] { return LabelPosition(); },
      [this](TLabelPosition v) { SetLabelPosition(v); });
  P.Int(
      "LabelMargin", 4, [this] { return LabelMargin(); }, [this](int v) { SetLabelMargin(v); });
  P.Bool(
      "LabelTransparent", false, [this] { return LabelTransparent(); },
      [this](bool v) { SetLabelTransparent(v); });
  P.Bool(
      "LabelAlwaysEnabled", false, [this] { return LabelAlwaysEnabled(); },
      [this](bool v) { SetLabelAlwaysEnabled(v); });
  P.Font("LabelFont", [this]() -> TFont& { return LabelFont(); });
  // Button colours, gradient and font all get keys under "ButtonAppearance.".
  PublishButtons(P, [this]() -> TProButtonAppearance& { return ButtonAppearance(); });
  // The header and footer go through the same helpers and differ only by key prefix and button
  // type.
  PublishBar(P, "DropDownHeader", [this]() -> TBarAppearance& { return DropDownHeader(); });
  PublishBarButtons<THeaderButton>(P, "DropDownHeader",
                                   [this]() -> TCollection& { return DropDownHeader().Buttons(); });
  PublishBar(P, "DropDownFooter", [this]() -> TBarAppearance& { return DropDownFooter(); });
  PublishBarButtons<TFooterButton>(P, "DropDownFooter",
                                   [this]() -> TCollection& { return DropDownFooter().Buttons(); });
  // SizeGrip belongs to the footer alone, so it is registered outside PublishBar.
  P.Bool(
      "DropDownFooter.SizeGrip", true, [this] { return DropDownFooter().SizeGrip(); },
      [this](bool v) { DropDownFooter().SetSizeGrip(v); });
}

// Registers names to skip, then skipped handlers, then the text, then the two stored numbers, in
// that order.
void TProCustomDropDown::DefineProperties(TPublishedSettings& P) {
  // Settings of the edit this system has no counterpart for, and the image lists, which are no
  // components of a form here and so have no name to be found again by.
  P.Skipped({"Ctl3D", "ParentCtl3D", "BiDiMode", "ParentBiDiMode", "ImeMode", "ImeName", "ParentFont",
             "Constraints", "Images"});
  P.SkippedHandlers();
  // The value last: the settings before it may set it (a chosen item its text).
  if (PublishesText())
    P.Text(
        "Text", "", [this] { return Text(); }, [this](const std::string& v) { SetText(v); });
  // Stored as they stand: reading one back applies no preset.
  P.Number(
      "SelectionColorStyle", [this] { return static_cast<int>(FSelectionColorStyle); },
      [this](int v) { FSelectionColorStyle = static_cast<TSelectionColorStyle>(v); });
  // Like the line before, this writes the field directly rather than through a setter.
  P.Number(
      "ZUZStyle", [this] { return static_cast<int>(FZUZStyle); },
      [this](int v) { FZUZStyle = static_cast<TZUZStyle>(v); });
}
