// The drop-down editors in their cells: a column grid with a column per kind, opened, edited and
// left by keys and the mouse as a user would.
#include "grid/GridDropDownEditors.h"

#include "EditGridFixture.h"
#include "dropdowns/ProWatch.h"
#include "dropdowns/TimeOfDay.h"
#include "platform/ui/Headless.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TrackBar.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ProMultiColumnDropDown::TDropDownItem;

class DropDownEditorsTest : public TEditGridTest {
protected:
  static constexpr int TrackCol = 1, MemoCol = 2, CalcCol = 3, TimeCol = 4, DetailCol = 5, ListCol = 6,
                       ColorCol = 7, ImageCol = 8;
  static constexpr int Kinds = 8;

  DropDownEditorsTest() : TEditGridTest({700, 220, 10, 6, 300}) {}
  void SetUp() override {
    TEditGridTest::SetUp();
    Form->SetClientWidth(720);
    Grid->SetDefaultColWidth(70);
    const std::pair<int, TEditorType> kinds[] = {
        {TrackCol, edTrackbarDropDown},       {MemoCol, edMemoDropDown},  {CalcCol, edCalculatorDropDown},
        {TimeCol, edTimePickerDropDown},      {DetailCol, edDetailDropDown}, {ListCol, edGridDropDown},
        {ColorCol, edColorPickerDropDown},    {ImageCol, edImagePickerDropDown}};
    for (auto [col, kind] : kinds)
      Grid->Columns().Items(col)->SetEditor(kind);
    Grid->OnEditingDone = [this](TObject*) { Log.push_back("done"); };
    Grid->TrackbarDropDown()->SetMax(100);
    TProDetailDropDown* detail = Grid->DetailPickerDropDown();
    for (const char* caption : {"Alpha", "Beta", "Gamma"})
      detail->Items().Add()->SetCaption(caption);
    auto* list = Grid->GridDropDown();
    list->Columns().Add()->SetHeader("Code");
    list->Columns().Add()->SetHeader("Name");
    for (auto [code, name] : {std::pair{"A1", "Anna"}, {"B2", "Bert"}, {"C3", "Cleo"}}) {
      TDropDownItem* item = list->Items().Add();
      item->Text() = {code, name};
    }
    list->SetLookupColumn(1);
    for (int i = 0; i < 3; ++i) {
      TBitmap b;
      b.SetSize(16, 16);
      Images.Add(b);
    }
    Grid->SetGridImages(&Images);
  }
public:
  // Opens the cell's editor with F2 and answers the drop-down shown.
  TProCustomDropDown* OpenF2(int ACol, int ARow) {
    Grid->SetFocus();
    Grid->GotoCell(ACol, ARow);
    Log.clear();
    Press(*Grid, VK_F2);
    return Shown();
  }
  TProCustomDropDown* Shown() {
    TProCustomDropDown* dd = Grid->DropDownEditor(Grid->EditControl());
    return dd && dd->Visible() ? dd : nullptr;
  }
  void Press(TWinControl& c, std::uint16_t key, TShiftState shift = 0) {
    Headless::PressKey(c, key, shift);
    Application->ProcessMessages();
  }
  void Type(TWinControl& c, const std::string& text) {
    Headless::TypeText(c, text);
    Application->ProcessMessages();
  }
  void ClickCell(int ACol, int ARow) {
    const TRect r = Grid->CellRect(ACol, ARow);
    const TPoint at{r.Left + 30, r.Top + r.Height() / 2};
    Headless::MouseMove(*Grid, at);
    Headless::MouseDown(*Grid, at);
    Headless::MouseUp(*Grid, at);
    Application->ProcessMessages();
  }
  TImageList Images;
};

// ---- one edit per kind: opened, changed as a user would, committed with Enter

struct TEditCase {
  const char* Name;
  int Col;
  const char* Start;
  std::function<void(DropDownEditorsTest&, TProCustomDropDown&)> Edit;
  const char* Expected;
};

TEST_F(DropDownEditorsTest, EachKindOpensEditsAndEnterWritesItsValue) {
  auto openPopup = [](DropDownEditorsTest& t, TProCustomDropDown& dd) {
    t.Press(dd, VK_DOWN, ssAlt);
    ASSERT_TRUE(dd.DroppedDown());
  };
  const TEditCase cases[] = {
      {"slider moved", TrackCol, "12 kg",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         t.Press(*static_cast<TGridTrackbarDropDown&>(dd).TrackBar(), VK_RIGHT);
       },
       "13"},
      {"memo lines", MemoCol, "one",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         TMemo& memo = *static_cast<TGridMemoDropDown&>(dd).Memo();
         memo.SetSelStart(3);
         t.Press(memo, VK_RETURN);
         t.Type(memo, "two");
         t.Press(memo, VK_F4);
       },
       "one\r\ntwo"},
      {"pending sum", CalcCol, "12",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) { t.Type(dd, "+30"); }, "42.00"},
      {"face set", TimeCol, "08:20:00",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         auto& time = static_cast<TGridTimepickerDropDown&>(dd);
         time.SetAnimation(false);
         openPopup(t, dd);
         TProWatch& watch = *time.Watch();
         const TPoint c = watch.Center();
         for (TPoint p : {TPoint{c.X - 20, c.Y + 35}, TPoint{c.X, watch.Height() - 2}}) {
           Headless::MouseMove(watch, p);
           Headless::MouseDown(watch, p);
           Headless::MouseUp(watch, p);
         }
       },
       "07:30:00"},
      {"detail picked", DetailCol, "Alpha",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         t.Press(dd, VK_DOWN);
       },
       "Beta"},
      {"list picked", ListCol, "Anna",
       [&](DropDownEditorsTest& t, TProCustomDropDown& dd) {
         openPopup(t, dd);
         t.Press(*static_cast<TGridGridDropDown&>(dd).Grid(), VK_DOWN);
         t.Press(*static_cast<TGridGridDropDown&>(dd).Grid(), VK_DOWN);
       },
       "Cleo"},
  };
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Grid->SetCells(c.Col, 1, c.Start);
    TProCustomDropDown* dd = OpenF2(c.Col, 1);
    ASSERT_NE(dd, nullptr);
    c.Edit(*this, *dd);
    Press(*dd, VK_RETURN);
    EXPECT_FALSE(dd->Visible());
    EXPECT_EQ(Grid->Cells(c.Col, 1), c.Expected);
    EXPECT_EQ(std::count(Log.begin(), Log.end(), "done"), 1);
    EXPECT_EQ(Cell().X, c.Col) << "Enter without AdvanceOnEnter stays";
  }
}

// ---- leaving without a change, and Esc after one, keep the cell byte for byte

TEST_F(DropDownEditorsTest, UntouchedOrEscapedEditorsLeaveTheCellAsItWas) {
  const std::pair<int, const char*> cells[] = {
      {TrackCol, "12 kg"},      {CalcCol, "3.14159"},       {CalcCol, "abc"},
      {MemoCol, "a\nb\rc"},     {MemoCol, "<b>x</b>\r\ny"}, {TimeCol, "7:5"},
      {DetailCol, "Nobody"},    {ListCol, "Zed"},           {ColorCol, "my colour"},
      {ImageCol, "no image"},   {MemoCol, ""},
  };
  int selected = 0;
  Grid->OnColorSelected = [&](TObject*, int, int, TColor&, std::string&) { ++selected; };
  Grid->OnImageSelected = [&](TObject*, int, int, int&) { ++selected; };
  for (bool esc : {false, true}) {
    for (auto [col, text] : cells) {
      SCOPED_TRACE(std::string(text) + (esc ? " Esc" : " left"));
      Grid->SetCells(col, 2, text);
      TProCustomDropDown* dd = OpenF2(col, 2);
      ASSERT_NE(dd, nullptr);
      if (esc) {
        // A change first, then Esc.
        Press(*dd, VK_DOWN, ssAlt);
        Press(*dd, VK_DOWN, ssAlt);
        if (dd->EditorEnabled()) Type(*dd, "9");
        Press(*dd, VK_ESCAPE);
        EXPECT_FALSE(dd->Visible());
      } else {
        Leave();
      }
      EXPECT_EQ(Grid->Cells(col, 2), text);
    }
  }
  EXPECT_EQ(selected, 0);
}

TEST_F(DropDownEditorsTest, ALongMemoCellStaysByteForByteWhenUntouched) {
  std::string text;
  for (int i = 0; text.size() < 40000; ++i)
    text += "line " + std::to_string(i) + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
  Grid->SetCells(MemoCol, 1, text);
  TProCustomDropDown* dd = OpenF2(MemoCol, 1);
  ASSERT_NE(dd, nullptr);
  Press(*dd, VK_DOWN, ssAlt);
  Press(*dd, VK_UP, ssAlt);
  Leave();
  EXPECT_EQ(Grid->Cells(MemoCol, 1), text);
}

} // namespace
