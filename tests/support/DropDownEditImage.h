// Rows for the edit's own settings in a drop-down edit's component image: where it sits, its
// border and bevel, hints, dragging, Tab order and value, as every kind publishes them; an image as
// the runtime writes one; and an image without a label caption.
#pragma once

#include "support/DropDownImage.h"

#include "platform/ui/Menus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// One of the edit's own settings: its name in an image, a change off its streaming default, and
// what a user meets of it as text.
struct TEditSettingRow {
  std::string Name;
  std::function<void(TProCustomDropDown&, TPopupMenu&)> Change;
  std::function<std::string(TProCustomDropDown&)> Shown;
};

inline const std::vector<TEditSettingRow>& EditSettingRows() {
  using D = TProCustomDropDown;
  static const std::vector<TEditSettingRow> rows{
      {"Left", [](D& d, TPopupMenu&) { d.SetLeft(33); }, [](D& d) { return std::to_string(d.Left()); }},
      {"Top", [](D& d, TPopupMenu&) { d.SetTop(44); }, [](D& d) { return std::to_string(d.Top()); }},
      {"Width", [](D& d, TPopupMenu&) { d.SetWidth(155); }, [](D& d) { return std::to_string(d.Width()); }},
      {"Height", [](D& d, TPopupMenu&) { d.SetHeight(23); }, [](D& d) { return std::to_string(d.Height()); }},
      {"Align", [](D& d, TPopupMenu&) { d.SetAlign(alCustom); },
       [](D& d) { return std::to_string(d.Align()); }},
      {"Anchors", [](D& d, TPopupMenu&) { d.SetAnchors(akRight | akBottom); },
       [](D& d) { return std::to_string(d.Anchors()); }},
      {"BevelEdges", [](D& d, TPopupMenu&) { d.SetBevelEdges(beTop | beBottom); },
       [](D& d) { return std::to_string(d.BevelEdges()); }},
      {"BevelInner", [](D& d, TPopupMenu&) { d.SetBevelInner(bvSpace); },
       [](D& d) { return std::to_string(d.BevelInner()); }},
      {"BevelKind", [](D& d, TPopupMenu&) { d.SetBevelKind(bkSoft); },
       [](D& d) { return std::to_string(d.BevelKind()); }},
      {"BevelOuter", [](D& d, TPopupMenu&) { d.SetBevelOuter(bvNone); },
       [](D& d) { return std::to_string(d.BevelOuter()); }},
      {"BorderStyle", [](D& d, TPopupMenu&) { d.SetBorderStyle(bsNone); },
       [](D& d) { return std::to_string(d.BorderStyle()); }},
      {"ParentColor", [](D& d, TPopupMenu&) { d.SetParentColor(true); },
       [](D& d) { return std::to_string(d.ParentColor()) + " " + std::to_string(d.Color()); }},
      {"Cursor", [](D& d, TPopupMenu&) { d.SetCursor(crHandPoint); },
       [](D& d) { return std::to_string(d.Cursor()); }},
      // A cursor of the program's own has no name: it is stored as its number.
      {"DragCursor", [](D& d, TPopupMenu&) { d.SetDragCursor(3); },
       [](D& d) { return std::to_string(d.DragCursor()); }},
      {"DragKind", [](D& d, TPopupMenu&) { d.SetDragKind(dkDock); },
       [](D& d) { return std::to_string(d.DragKind()); }},
      {"DragMode", [](D& d, TPopupMenu&) { d.SetDragMode(dmAutomatic); },
       [](D& d) { return std::to_string(d.DragMode()); }},
      {"Hint", [](D& d, TPopupMenu&) { d.SetHint("Gateway|The gateway the values come from"); },
       [](D& d) { return d.Hint(); }},
      {"ShowHint", [](D& d, TPopupMenu&) { d.SetShowHint(true); },
       [](D& d) { return std::to_string(d.ShowHint()) + " " + std::to_string(d.ParentShowHint()); }},
      {"PopupMenu", [](D& d, TPopupMenu& m) { d.SetPopupMenu(&m); },
       [](D& d) { return std::string(d.PopupMenu() ? d.PopupMenu()->Name() : "none"); }},
      {"TabOrder", [](D& d, TPopupMenu&) { d.SetTabOrder(0); },
       [](D& d) { return std::to_string(d.TabOrder()); }},
      {"TabStop", [](D& d, TPopupMenu&) { d.SetTabStop(false); },
       [](D& d) { return std::to_string(d.TabStop()); }},
      {"Visible", [](D& d, TPopupMenu&) { d.SetVisible(false); },
       [](D& d) { return std::to_string(d.Visible()); }},
      // Last: the other settings may move it. Only for a kind whose value is its text.
      {"Text", [](D& d, TPopupMenu&) { d.SetText("7"); }, [](D& d) { return d.Text(); }},
  };
  return rows;
}

// Every setting of the edit changed on one control: each is stored, and a new control of the kind
// on the same form reads the image back to the same settings and the same image.
inline void CheckEditSettingsReadBack(const TMakeDropDown& Make, TPopupMenu& Menu) {
  TProCustomDropDown& source = Make();
  TProCustomDropDown& fresh = Make();
  for (const TEditSettingRow& row : EditSettingRows())
    if (row.Name != "Text" || source.PublishesText()) row.Change(source, Menu);
  const std::string image = SaveImage(source);
  // As they stand when written: the one read into takes the first place in Tab order after.
  std::vector<std::string> written;
  for (const TEditSettingRow& row : EditSettingRows())
    written.push_back(row.Shown(source));
  TProCustomDropDown& read = Make();
  LoadImage(read, image);
  for (std::size_t i = 0; i < EditSettingRows().size(); ++i) {
    const TEditSettingRow& row = EditSettingRows()[i];
    if (row.Name == "Text" && !source.PublishesText()) continue;
    SCOPED_TRACE(row.Name);
    EXPECT_TRUE(StoredNames(image).count(row.Name));
    EXPECT_NE(row.Shown(fresh), written[i]) << "the row changes nothing";
    EXPECT_EQ(row.Shown(read), written[i]);
  }
  EXPECT_EQ(SaveImage(read), image);
}

// An image as the runtime writes one: the bounds and the Tab order always, the edit's settings
// beside the drop-down's, the button's picture, the name of a handler, and settings this system
// keeps none for (3-D look, reading order, input method, size limits, an image list).
inline std::string RuntimeImage(const TProCustomDropDown& D) {
  TComponentWriter w(D.ClassName());
  w.WriteInteger("Left", 33);
  w.WriteInteger("Top", 44);
  w.WriteInteger("Width", 155);
  w.WriteInteger("Height", 23);
  w.WriteIdent("BiDiMode", "bdRightToLeft");
  w.WriteInteger("Constraints.MinWidth", 100);
  w.WriteInteger("Constraints.MaxHeight", 40);
  w.WriteBoolean("Ctl3D", false);
  w.WriteBinary("DropDownButtonGlyph.Data", RuntimeBitmapData(RuntimeBitmapFile(3)));
  w.WriteString("Hint", "Pick a gateway");
  w.WriteIdent("Images", "ImageList1");
  w.WriteIdent("ImeMode", "imDisable");
  w.WriteString("ImeName", "Input");
  w.WriteBoolean("ParentBiDiMode", false);
  w.WriteBoolean("ParentCtl3D", false);
  w.WriteBoolean("ParentFont", true);
  w.WriteBoolean("ParentShowHint", false);
  w.WriteBoolean("ShowHint", true);
  w.WriteInteger("TabOrder", 0);
  w.WriteBoolean("TabStop", false);
  if (D.PublishesText()) w.WriteString("Text", "12");
  w.WriteIdent("OnChange", "GatewayFormGatewayChange");
  w.WriteInteger("SelectionColorStyle", 1);
  w.WriteInteger("ZUZStyle", 3);
  return w.Finish();
}

// Such an image reads, and the control takes what the image says of the edit and its button: its
// value as if set to the text (a calculator's with its decimals), the button's picture.
inline void CheckRuntimeImageReads(const TMakeDropDown& Make) {
  TProCustomDropDown& set = Make();
  const std::string fresh = set.Text();
  set.SetText("12");
  TProCustomDropDown& d = Make();
  ASSERT_NO_THROW(LoadImage(d, RuntimeImage(d)));
  EXPECT_EQ(d.Left(), 33);
  EXPECT_EQ(d.Top(), 44);
  EXPECT_EQ(d.Width(), 155);
  EXPECT_EQ(d.Height(), 23);
  EXPECT_EQ(d.Hint(), "Pick a gateway");
  EXPECT_TRUE(d.ShowHint());
  EXPECT_FALSE(d.TabStop());
  EXPECT_EQ(d.TabOrder(), 0);
  ASSERT_NE(d.DropDownButtonGlyph(), nullptr);
  const TBitmap& glyph = *d.DropDownButtonGlyph();
  EXPECT_EQ(glyph.Width(), 3);
  EXPECT_EQ(glyph.Height(), 2);
  EXPECT_EQ(glyph.Pixel(0, 0), clRed);
  EXPECT_EQ(glyph.Pixel(2, 1), clBlue);
  if (d.PublishesText()) {
    EXPECT_NE(set.Text(), fresh);
    EXPECT_EQ(d.Text(), set.Text());
  }
}

// An image written before the edit's own settings were stored (no bounds, no Tab order) still
// reads, and leaves the control where it is.
inline void CheckImageWithoutPlaceReads(const TMakeDropDown& Make) {
  Make();
  TProCustomDropDown& d = Make();
  d.SetBounds(60, 70, 180, 25);
  const int tabOrder = d.TabOrder();
  ASSERT_GT(tabOrder, 0);
  TComponentWriter w(d.ClassName());
  w.WriteInteger("DropDownBorderWidth", 2);
  w.WriteInteger("SelectionColorStyle", 1);
  w.WriteInteger("ZUZStyle", 3);
  ASSERT_NO_THROW(LoadImage(d, w.Finish()));
  EXPECT_EQ(d.DropDownBorderWidth(), 2);
  EXPECT_EQ(d.BoundsRect(), Bounds(60, 70, 180, 25));
  EXPECT_EQ(d.TabOrder(), tabOrder);
}

// A control reading an image without a label caption makes no label.
inline void CheckNoLabelWithoutCaption(const TMakeDropDown& Make) {
  TProCustomDropDown& source = Make();
  source.SetLabelMargin(9);
  TProCustomDropDown& d = Make();
  LoadImage(d, SaveImage(source));
  EXPECT_EQ(d.Label(), nullptr);
  EXPECT_EQ(d.LabelCaption(), "");
}
