// Helpers for the rows that write drop-down edits to component images and read them back: the
// names an image stores, and one change of every setting the base publishes.
#pragma once

#include "dropdowns/DropDownStream.h"
#include "dropdowns/ProDropDown.h"
#include "platform/ComponentStream.h"
#include "platform/Streams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

inline std::string SaveImage(TProCustomDropDown& D) {
  return WriteDropDownStream(D);
}

inline void LoadImage(TProCustomDropDown& D, std::string_view Bytes) {
  TMemoryStream s;
  s.WriteBuffer(Bytes);
  s.SetPosition(0);
  ReadDropDownStream(s, D);
}

inline TComponentImage ParseImage(std::string_view Bytes) {
  TMemoryStream s;
  s.WriteBuffer(Bytes);
  s.SetPosition(0);
  return ReadComponentImage(s);
}

// The names an image stores, sorted.
inline std::set<std::string> StoredNames(std::string_view Bytes) {
  std::set<std::string> names;
  for (const TStreamProperty& p : ParseImage(Bytes).Properties)
    names.insert(p.Name);
  return names;
}

// The value stored under Name; a failure and an empty value when there is none.
inline TStreamValue StoredValue(std::string_view Bytes, std::string_view Name) {
  const TComponentImage image = ParseImage(Bytes);
  const auto it = std::find_if(image.Properties.begin(), image.Properties.end(),
                               [&](const TStreamProperty& p) { return p.Name == Name; });
  if (it == image.Properties.end()) {
    ADD_FAILURE() << "nothing stored under " << Name;
    return {};
  }
  return it->Value;
}

// The image with other numbers for "SelectionColorStyle" and "ZUZStyle" (its last two values).
inline std::string WithStyleNumbers(const std::string& Image, std::int64_t Selection, std::int64_t Style) {
  const std::string className = ParseImage(Image).ClassName;
  TComponentWriter w(className);
  w.WriteInteger("SelectionColorStyle", Selection);
  w.WriteInteger("ZUZStyle", Style);
  const std::string numbers = w.Finish();
  // "TPF0", the class name and the empty component name before the values.
  const std::size_t header = 4 + 1 + className.size() + 1;
  const std::size_t at = Image.find("\x13SelectionColorStyle");
  if (at == std::string::npos) {
    ADD_FAILURE() << "no style numbers in the image";
    return Image;
  }
  return Image.substr(0, at) + numbers.substr(header);
}

// What the colour style a new control takes moves off the streaming defaults: the pop-up's border,
// its bars' colours and the bar buttons' colours.
inline const std::set<std::string> kStyleNames{"DropDownBorderColor",
                                               "DropDownHeader.BorderColor",
                                               "DropDownHeader.Color",
                                               "DropDownHeader.ColorTo",
                                               "DropDownHeader.Font.Color",
                                               "DropDownFooter.BorderColor",
                                               "DropDownFooter.Color",
                                               "DropDownFooter.ColorTo",
                                               "DropDownFooter.Font.Color",
                                               "ButtonAppearance.Color",
                                               "ButtonAppearance.ColorTo",
                                               "ButtonAppearance.ColorHot",
                                               "ButtonAppearance.ColorHotTo",
                                               "ButtonAppearance.ColorDown",
                                               "ButtonAppearance.ColorDownTo",
                                               "ButtonAppearance.ColorDisabledTo",
                                               "ButtonAppearance.BorderColorHot",
                                               "ButtonAppearance.BorderColorDown",
                                               "SelectionColorStyle",
                                               "ZUZStyle"};

// Every setting the base publishes, each moved off its streaming default.
inline void ChangeBaseSettings(TProCustomDropDown& D) {
  D.SetColor(clInfoBk);
  D.SetEnabled(false);
  D.SetMaxLength(12);
  D.SetReadOnly(true);
  D.SetBorderColor(clRed);
  D.SetDisabledBorder(false);
  D.SetFocusBorderColor(clBlue);
  D.SetDropDownBorderColor(clGreen);
  D.SetDropDownBorderWidth(3);
  D.SetDropDownShadow(false);
  D.SetDropDownWidth(250);
  D.SetDropDownHeight(150);
  D.SetDropPosition(dpUp);
  D.SetDropDownButtonWidth(20);
  D.SetDropDownButtonHint("Open the list");
  D.SetDropDownSizeable(false);
  D.SetDropDownEnabled(!D.DropDownEnabled());
  D.SetEditorEnabled(false);
  D.SetDropDownColor(0x00FFFF);
  D.SetLabelCaption("Name:");
  D.SetLabelPosition(lpBottomRight);
  D.SetLabelMargin(9);
  D.SetLabelTransparent(true);
  D.SetLabelAlwaysEnabled(true);
  D.LabelFont().SetName("Courier New");
  D.LabelFont().SetHeight(-15);
  D.LabelFont().SetColor(clMaroon);
  D.LabelFont().SetStyle(fsBold);
  D.LabelFont().SetCharset(0);
  D.LabelFont().SetPitch(fpFixed);
  D.ButtonAppearance().SetGradient(gdHorizontal);
  D.ButtonAppearance().SetBorderColorDisabled(clFuchsia);
  D.DropDownHeader().SetCaption("Pick one");
  D.DropDownHeader().SetHeight(30);
  D.DropDownHeader().SetButtonAlignment(baLeft);
  D.DropDownFooter().SetImageIndex(2);
  D.DropDownFooter().SetSizeGrip(false);
  D.DropDownFooter().Font().SetStyle(fsItalic);
}

// The names of a font's parts in an image.
inline std::vector<std::string> FontParts(const std::string& Font) {
  std::vector<std::string> parts;
  for (const char* p : {"Charset", "Color", "Height", "Name", "Pitch", "Style"})
    parts.push_back(Font + "." + p);
  return parts;
}

// The names ChangeBaseSettings makes an image store, but for the ones a kind does not publish.
inline std::set<std::string> ChangedBaseNames(const std::set<std::string>& Unpublished) {
  std::set<std::string> names{"Color",
                              "Enabled",
                              "MaxLength",
                              "ReadOnly",
                              "BorderColor",
                              "DisabledBorder",
                              "FocusBorderColor",
                              "DropDownBorderColor",
                              "DropDownBorderWidth",
                              "DropDownShadow",
                              "DropDownWidth",
                              "DropDownHeight",
                              "DropPosition",
                              "DropDownButtonWidth",
                              "DropDownButtonHint",
                              "DropDownSizeable",
                              "DropDownEnabled",
                              "EditorEnabled",
                              "DropDownColor",
                              "LabelCaption",
                              "LabelPosition",
                              "LabelMargin",
                              "LabelTransparent",
                              "LabelAlwaysEnabled",
                              "SelectionColorStyle",
                              "ZUZStyle",
                              "ButtonAppearance.Gradient",
                              "ButtonAppearance.BorderColorDisabled",
                              "DropDownHeader.Caption",
                              "DropDownHeader.Height",
                              "DropDownHeader.ButtonAlignment",
                              "DropDownFooter.ImageIndex",
                              "DropDownFooter.SizeGrip",
                              "DropDownFooter.Font.Style"};
  for (const std::string& part : FontParts("LabelFont"))
    names.insert(part);
  std::erase_if(names, [&](const std::string& n) {
    return Unpublished.count(n) || (n.starts_with("LabelFont.") && Unpublished.count("LabelFont"));
  });
  return names;
}
