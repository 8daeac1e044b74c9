// Helpers for the rows that write drop-down edits to component images and read them back: the
// names an image stores, and one change of every setting the base publishes.
#pragma once

#include "dropdowns/DropDownStream.h"
#include "dropdowns/ProDropDown.h"
#include "dropdowns/ProMultiColumnDropDown.h"
#include "platform/ComponentStream.h"
#include "platform/Streams.h"
#include "platform/ui/Forms.h"

#include "support/UiTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A form that the rows place their drop-downs on, one below the other.
class TDropDownImageTest : public TUiTest {
protected:
  void SetUp() override {
    TUiTest::SetUp();
    Form.reset(new TForm(nullptr));
    Form->SetBounds(100, 100, 400, 300);
  }
  void TearDown() override {
    Form.reset();
    TUiTest::TearDown();
  }
  template <class T> T& Place(T* D) {
    D->SetParent(Form.get());
    D->SetBounds(80, 40 + 30 * Made++, 200, 21);
    return *D;
  }
  TOwned<TForm> Form;
  int Made = 0;
};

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

// What every image holds of where the control sits, as the runtime writes it.
inline const std::set<std::string> kPlaceNames{"Left", "Top", "Width", "Height", "TabOrder"};

// The item colours that the colour style a new control takes moves off a new appearance's.
inline const std::set<std::string> kItemStyleNames{"ItemAppearance.BorderColor",
                                                   "ItemAppearance.ColorHot",
                                                   "ItemAppearance.ColorHotTo",
                                                   "ItemAppearance.ColorMirrorHot",
                                                   "ItemAppearance.ColorMirrorHotTo",
                                                   "ItemAppearance.ColorMirrorSelected",
                                                   "ItemAppearance.ColorMirrorSelectedTo",
                                                   "ItemAppearance.ColorSelected",
                                                   "ItemAppearance.ColorSelectedTo"};

// --- Pictures ----------------------------------------------------------------------------------

// A picture file as the runtime's bitmaps hold one: 24 bits a pixel, rows bottom up, each padded
// to four bytes; Width x 2 pixels, the top row red, the bottom row blue.
inline std::string RuntimeBitmapFile(int Width) {
  const int stride = (Width * 3 + 3) / 4 * 4;
  const int pixels = stride * 2;
  std::string f;
  auto put = [&f](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      f += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  f += "BM";
  put(54 + pixels, 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(static_cast<std::uint32_t>(Width), 4);
  put(2, 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(static_cast<std::uint32_t>(pixels), 4);
  put(2835, 4);
  put(2835, 4);
  put(0, 4);
  put(0, 4);
  // Blue, then red: the bottom row first, each pixel's bytes blue, green, red.
  for (const std::uint32_t pixel : {0x0000FFu, 0xFF0000u}) {
    for (int x = 0; x < Width; ++x)
      put(pixel, 3);
    put(0, stride - Width * 3);
  }
  return f;
}

// A bitmap's data as the runtime streams it: the file's size in four bytes, then the file.
inline std::string RuntimeBitmapData(const std::string& File) {
  std::string d;
  const auto n = static_cast<std::uint32_t>(File.size());
  for (int i = 0; i < 4; ++i)
    d += static_cast<char>((n >> (8 * i)) & 0xFF);
  return d + File;
}

// A picture's data: the class of its graphic as a short string, then the graphic's data.
inline std::string RuntimePictureData(const std::string& Graphic, const std::string& File) {
  return std::string(1, static_cast<char>(Graphic.size())) + Graphic + RuntimeBitmapData(File);
}

// A bitmap as a user sees it: its size and the colours of its corners.
inline std::string Shown(const TBitmap& B) {
  if (B.Empty()) return "empty";
  const int r = B.Width() - 1, b = B.Height() - 1;
  return std::to_string(B.Width()) + "x" + std::to_string(B.Height()) + " " + std::to_string(B.Pixel(0, 0)) +
         " " + std::to_string(B.Pixel(r, 0)) + " " + std::to_string(B.Pixel(0, b)) + " " +
         std::to_string(B.Pixel(r, b));
}

// A bitmap of four colours, Width x 3 pixels.
inline TBitmap FourColours(int Width) {
  TBitmap b;
  b.SetSize(Width, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < Width; ++x)
      b.SetPixel(x, y, y == 0 ? (x == 0 ? clRed : clLime) : (x == 0 ? clBlue : 0x336699));
  return b;
}

// Every setting the base publishes, each moved off its streaming default; where the edit sits, its
// look as an edit, hints, dragging and value are the rows of DropDownEditImage.h.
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
  D.SetDropDownButtonGlyph(FourColours(5));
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
                              "DropDownFooter.Font.Style",
                              "DropDownButtonGlyph.Data"};
  for (const std::string& part : FontParts("LabelFont"))
    names.insert(part);
  std::erase_if(names, [&](const std::string& n) {
    return Unpublished.count(n) || (n.starts_with("LabelFont.") && Unpublished.count("LabelFont"));
  });
  return names;
}

// --- Item lists --------------------------------------------------------------------------------

// A kind that publishes a list of items: the list's name in an image, a fill of three items with
// each item setting off its default, how many items there are, the chosen one, and one item's
// settings as text.
struct TItemListRow {
  std::string Kind;
  std::string Items;
  std::function<void(TProCustomDropDown&)> Fill;
  std::function<int(TProCustomDropDown&)> Count;
  std::function<int(TProCustomDropDown&)> Index;
  std::function<void(TProCustomDropDown&, int)> Choose;
  std::function<std::string(TProCustomDropDown&, int)> Item;
};

using TMakeDropDown = std::function<TProCustomDropDown&()>;

// An image of the kind's class holding Items empty items and, unless nullopt, the chosen one.
inline std::string ItemListImage(TProCustomDropDown& D, const TItemListRow& Row, int Items,
                                 std::optional<std::int64_t> Index) {
  TComponentWriter w(D.ClassName());
  w.BeginCollection(Row.Items);
  for (int i = 0; i < Items; ++i) {
    w.BeginItem();
    w.EndItem();
  }
  w.EndCollection();
  if (Index) w.WriteInteger("ItemIndex", *Index);
  return w.Finish();
}

// The items and the chosen one read back the same; an empty list stores nothing, and an image
// without a list empties the control's and chooses none.
inline void CheckItemListReadsBack(const TItemListRow& Row, const TMakeDropDown& Make) {
  SCOPED_TRACE(Row.Kind);
  TProCustomDropDown& d = Make();
  const std::string empty = SaveImage(d);
  EXPECT_FALSE(StoredNames(empty).count(Row.Items));
  EXPECT_FALSE(StoredNames(empty).count("ItemIndex"));
  Row.Fill(d);
  Row.Choose(d, 1);
  ASSERT_EQ(Row.Count(d), 3);
  ASSERT_EQ(Row.Index(d), 1);
  const std::string image = SaveImage(d);
  EXPECT_TRUE(StoredNames(image).count(Row.Items));
  EXPECT_EQ(StoredValue(image, "ItemIndex").Int, 1);
  TProCustomDropDown& other = Make();
  LoadImage(other, image);
  ASSERT_EQ(Row.Count(other), 3);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Row.Item(other, i), Row.Item(d, i)) << "item " << i;
  EXPECT_EQ(Row.Index(other), 1);
  EXPECT_EQ(other.Text(), d.Text());
  EXPECT_EQ(SaveImage(other), image);
  LoadImage(other, empty);
  EXPECT_EQ(Row.Count(other), 0);
  EXPECT_EQ(Row.Index(other), -1);
  EXPECT_EQ(SaveImage(other), empty);
}

// The chosen item is none (-1) or one of the image's items: -1 and the last item are taken, -2 and
// the first past the last are refused and change nothing.
inline void CheckItemIndexLimits(const TItemListRow& Row, const TMakeDropDown& Make) {
  SCOPED_TRACE(Row.Kind);
  struct TCase {
    int Items;
    std::int64_t Index;
    bool Taken;
  };
  const TCase cases[] = {{3, -1, true}, {3, 2, true},  {3, -2, false}, {3, 3, false},
                         {0, -1, true}, {0, 0, false}, {1, 0, true},   {1, 1, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Items) + " items, index " + std::to_string(c.Index));
    TProCustomDropDown& d = Make();
    const std::string image = ItemListImage(d, Row, c.Items, c.Index);
    const std::string before = SaveImage(d);
    if (c.Taken) {
      LoadImage(d, image);
      EXPECT_EQ(Row.Count(d), c.Items);
      EXPECT_EQ(Row.Index(d), c.Index);
    } else {
      EXPECT_THROW(LoadImage(d, image), EReadError);
      EXPECT_EQ(SaveImage(d), before);
    }
  }
}

// An image whose list is cut or holds an item the kind cannot read raises the reader's error; the
// control keeps its items and its choice.
inline void CheckDamagedItemListChangesNothing(const TItemListRow& Row, const TMakeDropDown& Make) {
  SCOPED_TRACE(Row.Kind);
  TProCustomDropDown& source = Make();
  Row.Fill(source);
  Row.Choose(source, 2);
  const std::string image = SaveImage(source);
  TProCustomDropDown& d = Make();
  Row.Fill(d);
  Row.Choose(d, 1);
  const std::string before = SaveImage(d);
  // From the list's name to the byte before the chosen item.
  const std::size_t first = image.find(Row.Items), last = image.find("ItemIndex");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(last, std::string::npos);
  ASSERT_LT(first, last);
  for (std::size_t length = first; length < last; ++length) {
    SCOPED_TRACE(length);
    EXPECT_THROW(LoadImage(d, image.substr(0, length)), EReadError);
  }
  auto faulty = [&](const std::function<void(TComponentWriter&)>& Second) {
    TComponentWriter w(d.ClassName());
    w.BeginCollection(Row.Items);
    w.BeginItem();
    w.EndItem();
    w.BeginItem();
    Second(w);
    w.EndItem();
    w.EndCollection();
    return w.Finish();
  };
  const std::pair<const char*, std::string> rows[] = {
      {"an item setting no item has", faulty([](TComponentWriter& w) { w.WriteBoolean("Checked", true); })},
      {"an item setting of the wrong kind",
       faulty([](TComponentWriter& w) { w.WriteString("ImageIndex", "1"); })},
      {"an item setting given twice", faulty([](TComponentWriter& w) {
         w.WriteInteger("ImageIndex", 1);
         w.WriteInteger("ImageIndex", 2);
       })},
      {"a list that is no collection",
       [&] {
         TComponentWriter w(d.ClassName());
         w.WriteStringList(Row.Items, {"a", "b"});
         return w.Finish();
       }()},
  };
  for (const auto& [what, bytes] : rows) {
    SCOPED_TRACE(what);
    EXPECT_THROW(LoadImage(d, bytes), EReadError);
  }
  EXPECT_EQ(Row.Count(d), 3);
  EXPECT_EQ(Row.Index(d), 1);
  EXPECT_EQ(SaveImage(d), before);
}

// --- Table columns -----------------------------------------------------------------------------

// A column's settings as text.
inline std::string ColumnText(const ProMultiColumnDropDown::TDropDownColumn& C) {
  return std::to_string(C.Width) + "|" + std::to_string(C.Color) + "|" + std::to_string(C.Alignment) + "|" +
         std::to_string(C.Ellipsis) + "|" + C.Font.Name() + "/" + std::to_string(C.Font.Height()) + "/" +
         std::to_string(C.Font.Style()) + "/" + std::to_string(C.Font.Color()) + "|" +
         std::to_string(C.ColumnType) + "|" + C.Header + "|" + std::to_string(C.Wordwrap) + "|" +
         std::to_string(C.AutoSize);
}

using TColumnsOf = std::function<ProMultiColumnDropDown::TDropDownColumns&(TProCustomDropDown&)>;

// Two columns, the first with every setting changed and the second a new one's, read back the
// same; no columns store nothing, and an image without them leaves none.
inline void CheckColumnsReadBack(const TColumnsOf& Columns, const TMakeDropDown& Make) {
  using namespace ProMultiColumnDropDown;
  TProCustomDropDown& d = Make();
  const std::string empty = SaveImage(d);
  EXPECT_FALSE(StoredNames(empty).count("Columns"));
  TDropDownColumn* c = Columns(d).Add();
  c->Width = 120;
  c->Color = clYellow;
  c->Alignment = taCenter;
  c->Ellipsis = true;
  c->Font.SetName("Courier New");
  c->Font.SetHeight(-17);
  c->Font.SetStyle(fsBold | fsItalic);
  c->Font.SetColor(clNavy);
  c->ColumnType = ctImage;
  c->SetHeader("Name");
  c->Wordwrap = true;
  c->AutoSize = true;
  Columns(d).Add();
  const std::string image = SaveImage(d);
  EXPECT_TRUE(StoredNames(image).count("Columns"));
  const TStreamValue stored = StoredValue(image, "Columns");
  ASSERT_EQ(stored.Collection.size(), 2u);
  EXPECT_EQ(stored.Collection[0].size(), 12u) << "each changed setting, the font by its four changed parts";
  EXPECT_TRUE(stored.Collection[1].empty()) << "a new column stores nothing";
  TProCustomDropDown& other = Make();
  LoadImage(other, image);
  ASSERT_EQ(Columns(other).Count(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(ColumnText(*Columns(other).Items(i)), ColumnText(*Columns(d).Items(i))) << "column " << i;
  EXPECT_EQ(SaveImage(other), image);
  LoadImage(other, empty);
  EXPECT_EQ(Columns(other).Count(), 0);
}

// The named values of a column: the first and last name are taken, one past them is not; a
// refused image leaves the columns as they were.
inline void CheckColumnNames(const TColumnsOf& Columns, const TMakeDropDown& Make) {
  struct TCase {
    const char* Name;
    const char* Value;
    bool Taken;
  };
  const TCase cases[] = {{"Alignment", "taLeftJustify", true}, {"Alignment", "taCenter", true},
                         {"Alignment", "taJustify", false},    {"ColumnType", "ctText", true},
                         {"ColumnType", "ctImage", true},      {"ColumnType", "ctCheck", false},
                         {"Font.Style", "fsStrikeOut", true},  {"Width", "80", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + c.Value);
    TProCustomDropDown& d = Make();
    Columns(d).Add()->SetHeader("kept");
    const std::string before = SaveImage(d);
    TComponentWriter w(d.ClassName());
    w.BeginCollection("Columns");
    w.BeginItem();
    w.EndItem();
    w.BeginItem();
    if (std::string_view(c.Name) == "Font.Style")
      w.WriteSet(c.Name, {c.Value});
    else
      w.WriteIdent(c.Name, c.Value);
    w.EndItem();
    w.EndCollection();
    const std::string image = w.Finish();
    if (c.Taken) {
      LoadImage(d, image);
      EXPECT_EQ(Columns(d).Count(), 2);
    } else {
      EXPECT_THROW(LoadImage(d, image), EReadError);
      EXPECT_EQ(SaveImage(d), before);
      ASSERT_EQ(Columns(d).Count(), 1);
      EXPECT_EQ(Columns(d).Items(0)->Header, "kept");
    }
  }
}
