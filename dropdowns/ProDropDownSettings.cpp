// The base's published settings with their streaming defaults, and the two numbers every image
// ends with: the selection preset and the colour style, stored as they stand.
#include "dropdowns/DropDownStream.h"
#include "dropdowns/ProDropDown.h"

VELMARIC_ENUM_NAMES(TDropPosition, "dpAuto", "dpDown", "dpUp");
VELMARIC_ENUM_NAMES(TLabelPosition, "lpLeftTop", "lpLeftCenter", "lpLeftBottom", "lpTopLeft", "lpBottomLeft",
                    "lpLeftTopLeft", "lpLeftCenterLeft", "lpLeftBottomLeft", "lpTopCenter", "lpBottomCenter",
                    "lpRightTop", "lpRightCenter", "lpRighBottom", "lpTopRight", "lpBottomRight");

void TProCustomDropDown::PublishSettings(TPublishedSettings& P) {
  // The edit's own.
  P.Color(
      "Color", clWindow, [this] { return Color(); }, [this](TColor v) { SetColor(v); });
  P.Bool(
      "Enabled", true, [this] { return Enabled(); }, [this](bool v) { SetEnabled(v); });
  // No negative length: 0 is no limit.
  P.Int(
      "MaxLength", 0, [this] { return MaxLength(); }, [this](int v) { SetMaxLength(v); }, 0, INT32_MAX);
  P.Bool(
      "ReadOnly", false, [this] { return ReadOnly(); }, [this](bool v) { SetReadOnly(v); });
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
  P.Int(
      "DropDownBorderWidth", 1, [this] { return DropDownBorderWidth(); },
      [this](int v) { SetDropDownBorderWidth(v); });
  P.Bool(
      "DropDownShadow", true, [this] { return DropDownShadow(); }, [this](bool v) { SetDropDownShadow(v); });
  P.Int(
      "DropDownWidth", 0, [this] { return DropDownWidth(); }, [this](int v) { SetDropDownWidth(v); });
  P.Int(
      "DropDownHeight", 0, [this] { return DropDownHeight(); }, [this](int v) { SetDropDownHeight(v); });
  P.Enum<TDropPosition>(
      "DropPosition", dpAuto, [this] { return DropPosition(); },
      [this](TDropPosition v) { SetDropPosition(v); });
  P.Int(
      "DropDownButtonWidth", 17, [this] { return DropDownButtonWidth(); },
      [this](int v) { SetDropDownButtonWidth(v); });
  P.Text(
      "DropDownButtonHint", "", [this] { return DropDownButtonHint(); },
      [this](const std::string& v) { SetDropDownButtonHint(v); });
  P.Bool(
      "DropDownSizeable", true, [this] { return DropDownSizeable(); },
      [this](bool v) { SetDropDownSizeable(v); });
  P.Derived("Version");
  P.Bool(
      "DropDownEnabled", false, [this] { return DropDownEnabled(); },
      [this](bool v) { SetDropDownEnabled(v); });
  P.Bool(
      "EditorEnabled", true, [this] { return EditorEnabled(); }, [this](bool v) { SetEditorEnabled(v); });
  P.Color(
      "DropDownColor", clWhite, [this] { return DropDownColor(); },
      [this](TColor v) { SetDropDownColor(v); });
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
}

// Stored as they stand: reading one back applies no preset.
void TProCustomDropDown::DefineSettings(TPublishedSettings& P) {
  P.Number(
      "SelectionColorStyle", [this] { return static_cast<int>(FSelectionColorStyle); },
      [this](int v) { FSelectionColorStyle = static_cast<TSelectionColorStyle>(v); });
  P.Number(
      "ZUZStyle", [this] { return static_cast<int>(FZUZStyle); },
      [this](int v) { FZUZStyle = static_cast<TZUZStyle>(v); });
}
