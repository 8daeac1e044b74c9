// Named pictures in mini-HTML cells and hints: <IMG src="name"> draws the grid's picture
// container's picture and a freed container is let go of; hints keep to HintMaxWidth.
#include "ProGridFixture.h"

#include "controls/PictureContainer.h"
#include "grid/GridAuxWindows.h"
#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

namespace {

// Encodes a size by size red square as BMP bytes, so a cell drawing it whole holds size*size red
// pixels, 256 for 16.
std::string RedSquare(int size) {
  TBitmap b(size, size);
  b.Canvas().Brush().SetColor(clRed);
  b.Canvas().FillRect(Rect(0, 0, size, size));
  return b.SaveToBytes("BMP");
}

class ProGridCellPictures : public TProGridTest<> {
protected:
  // White grid, 80-wide columns and 30-high rows; the container is created with Form as owner and
  // holds one picture named "Logo".
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetColor(clWhite);
    Grid->SetDefaultColWidth(80);
    Grid->SetDefaultRowHeight(30);
    Container = new TPictureContainer(Form);
    TPictureItem* item = Container->Items().Add();
    item->SetName("Logo");
    item->Picture().LoadFromBytes(RedSquare(16));
  }
  // Counts red pixels inside the cell on a fresh rendering of the whole grid.
  int RedIn(int ACol, int ARow) {
    return CountColor(RenderPicture(*Grid), clRed, Grid->CellRect(ACol, ARow));
  }
  TPictureContainer* Container = nullptr;
};

TEST_F(ProGridCellPictures, AnImgTagNamingAContainerPictureDrawsItInTheCell) {
  // The tag says "logo" while the item is named "Logo", and the picture still draws, so the name
  // lookup ignores case.
  Grid->SetCells(1, 1, "<IMG src=\"logo\">");
  Grid->SetCells(2, 1, "<IMG src=\"other\">");
  EXPECT_EQ(RedIn(1, 1), 0) << "no container yet";
  Grid->SetPictureContainer(Container);
  EXPECT_EQ(RedIn(1, 1), 16 * 16);
  EXPECT_EQ(RedIn(2, 1), 0) << "a name the container lacks draws nothing";
  // The picture makes room in the measured text.
  EXPECT_GE(Grid->GetCellTextSize(1, 1, false, false).cx, 16);
  EXPECT_GE(Grid->GetCellTextSize(1, 1, false, false).cy, 16);
  // A name the container lacks adds no picture width.
  EXPECT_LT(Grid->GetCellTextSize(2, 1, false, false).cx, 16);
}

TEST_F(ProGridCellPictures, AFreedContainerIsLetGoAndTheGridPaintsOn) {
  Grid->SetPictureContainer(Container);
  Grid->SetCells(1, 1, "a<IMG src=\"Logo\">b");
  EXPECT_EQ(RedIn(1, 1), 16 * 16);
  // Freeing the container clears the grid's reference, and painting goes on without the picture.
  Container->Free();
  Container = nullptr;
  EXPECT_EQ(Grid->PictureContainer(), nullptr);
  EXPECT_EQ(RedIn(1, 1), 0);
}

TEST_F(ProGridCellPictures, HintsOfTheGridMeasureItsPicturesAndKeepToHintMaxWidth) {
  Grid->SetPictureContainer(Container);
  TOwned<THTMLHintWindow> window(new THTMLHintWindow(nullptr));
  THTMLHintWindow& hint = *window;
  const TRect plain = hint.CalcHintRect(1008, "<IMG src=\"logo\">", nullptr);
  EXPECT_EQ(plain.Width(), 0) << "a hint without the grid knows no pictures";
  const TRect withGrid = hint.CalcHintRect(1008, "<IMG src=\"logo\">", Grid);
  // With the grid given, the 16-pixel picture alone sets the hint width.
  EXPECT_EQ(withGrid.Width(), 16);

  const std::string words = "one two three four five six seven eight nine ten eleven twelve";
  const int wide = hint.CalcHintRect(1008, words, Grid).Width();
  // HintMaxWidth 60 wraps the words, so the rectangle stays within 60 and is narrower than without
  // the limit.
  Grid->ControlLook().SetHintMaxWidth(60);
  const TRect narrow = hint.CalcHintRect(1008, words, Grid);
  EXPECT_LE(narrow.Width(), 60);
  EXPECT_LT(narrow.Width(), wide);
  // The grid freed first: the window lets it go.
  Place.reset();
  Grid = nullptr;
  EXPECT_EQ(hint.CalcHintRect(1008, "<IMG src=\"logo\">", nullptr).Width(), 0);
}

// On CM_HINTSHOW the grid names THTMLHintWindow as the window class, with itself as HintData, only
// when the internal hint class is on and the text has mark-up; the hint text passes through
// unchanged in every case.
TEST_F(ProGridCellPictures, MarkUpHintsOfCellsComeInTheGridsOwnWindow) {
  struct {
    const char* Text;
    bool Internal;
    bool Own; // the grid names its hint window
  } cases[] = {
      {"<b>bold</b>", true, true},
      {"plain", true, false},
      {"<b>bold</b>", false, false},
  };
  for (const auto& c : cases) {
    Grid->SetUseInternalHintClass(c.Internal);
    Grid->OnGridHint = [&](TObject*, int, int, std::string& hint) { hint = c.Text; };
    THintInfo info;
    info.HintControl = Grid;
    const TRect cell = Grid->CellRect(2, 2);
    info.CursorPos = {cell.Left + 3, cell.Top + 3};
    Grid->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.HintStr, c.Text);
    EXPECT_EQ(static_cast<bool>(info.HintWindowClass), c.Own) << c.Text << " " << c.Internal;
    if (c.Own) {
      EXPECT_EQ(info.HintData, Grid);
      TOwned<THintWindow> w(info.HintWindowClass());
      EXPECT_NE(dynamic_cast<THTMLHintWindow*>(w.get()), nullptr);
    }
  }
}

} // namespace
