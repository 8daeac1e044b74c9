// The objects a grid uses but does not own (image list, cell checker, the grid kept in step):
// each freed first, the grid paints and edits on; the kept-in-step grid follows moves.
#include "ProGridFixture.h"

#include "grid/ProStringGridCheck.h"
#include "platform/ui/Headless.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Messages.h"
#include "support/ControlPicture.h"
#include "support/PixelTools.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>

namespace {

// A 5 x 6 white, editable grid shared by the companion tests; ProGridSync builds on it and adds a
// second grid.
class ProGridCompanions : public TProGridTest<> {
protected:
  void SetUp() override {
    TProGridTest::SetUp();
    Grid->SetColCount(5);
    Grid->SetRowCount(6);
    // The white background means red pixels counted in a cell can come only from a drawn image.
    Grid->SetColor(clWhite);
    Grid->SetOptions(Grid->Options() | goEditing);
  }
  // Types into a cell's editor and commits it with Enter, as a user does.
  void EditCell(int ACol, int ARow, const std::string& Text) {
    // An ASSERT failure here returns from EditCell only, so the calling test goes on after a
    // missing editor.
    TProInplaceEdit* e = OpenNormalEdit(*Grid, ACol, ARow);
    ASSERT_NE(e, nullptr);
    // SelectAll makes the typed text replace whatever the cell already held.
    e->SelectAll();
    Headless::TypeText(*e, Text);
    Headless::PressKey(*e, VK_RETURN);
    // Pending messages are processed so the Enter commit has reached the grid before the caller
    // reads the cell.
    Application->ProcessMessages();
  }
  // Builds a 16 x 16 list whose image 0 is solid red. The caller owns the list and decides when it
  // is freed.
  static std::unique_ptr<TImageList> RedImages() {
    auto images = std::make_unique<TImageList>(16, 16);
    TBitmap red(16, 16);
    red.Canvas().Brush().SetColor(clRed);
    red.Canvas().FillRect(Rect(0, 0, 16, 16));
    images->Add(red);
    return images;
  }
};

// More than 100 red pixels confirm the image before the list is freed. Afterwards the grid reports
// no list, draws no red, GetImageIdx finds nothing, and editing still works.
TEST_F(ProGridCompanions, FreedImageListIsLetGoAndTheGridPaintsAndEditsOn) {
  auto images = RedImages();
  Grid->SetGridImages(images.get());
  Grid->AddImageIdx(1, 1, 0, haLeft, vaTop);
  const TRect cell = Grid->CellRect(1, 1);
  EXPECT_GT(CountColor(RenderPicture(*Grid), clRed, cell), 100) << "the picture shows first";

  images.reset();
  EXPECT_EQ(Grid->GridImages(), nullptr);
  EXPECT_EQ(CountColor(RenderPicture(*Grid), clRed, cell), 0);
  int idx = -1;
  EXPECT_FALSE(Grid->GetImageIdx(1, 1, idx));
  EditCell(2, 2, "after");
  EXPECT_EQ(Grid->Cells(2, 2), "after");
}

TEST_F(ProGridCompanions, ImageListOutlivingTheGridCallsNothingOnIt) {
  auto images = RedImages();
  Grid->SetGridImages(images.get());
  // Destroys the grid's form while the list lives on; Grid is set to null because it would now
  // point at a freed object.
  Place.reset();
  Grid = nullptr;
  images->Add(TBitmap(16, 16)); // a change tells only live users
  images.reset();
  SUCCEED();
}

// Starting from an empty list, no red shows. Adding a red image makes the next picture show it.
// The list is detached before it goes out of scope, which happens ahead of the grid.
TEST_F(ProGridCompanions, ImageListChangeRepaintsTheCell) {
  TImageList images(16, 16);
  Grid->SetGridImages(&images);
  Grid->AddImageIdx(1, 1, 0, haLeft, vaTop);
  const TRect cell = Grid->CellRect(1, 1);
  EXPECT_EQ(CountColor(RenderPicture(*Grid), clRed, cell), 0);
  TBitmap red(16, 16);
  red.Canvas().Brush().SetColor(clRed);
  red.Canvas().FillRect(Rect(0, 0, 16, 16));
  images.Add(red);
  EXPECT_GT(CountColor(RenderPicture(*Grid), clRed, cell), 100);
  Grid->SetGridImages(nullptr);
}

TEST_F(ProGridCompanions, FreedCellCheckerIsLetGo) {
  // Created with no owner, so only the Free call below destroys it.
  auto* checker = new TProStringGridCheck(nullptr);
  Grid->SetCellChecker(checker);
  EXPECT_EQ(Grid->CellChecker(), checker);
  checker->Free();
  EXPECT_EQ(Grid->CellChecker(), nullptr);
  EditCell(1, 1, "checked");
  EXPECT_EQ(Grid->Cells(1, 1), "checked");
  RenderPicture(*Grid);
}

// A checker that upper-cases what it corrects and brackets what it marks.
class TUpperChecker : public TProStringGridCheck {
public:
  using TProStringGridCheck::TProStringGridCheck;
  // Upper-cases byte by byte; the cast to unsigned char keeps toupper defined for bytes above 127.
  std::string Correct(int, int, const std::string& s) override {
    std::string u = s;
    for (char& c : u)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
  }
  std::string MarkError(int, int, const std::string& s) override { return "[" + s + "]"; }
};

// AutoCorrect upper-cases the value before OnCellValidate sees it. AutoMarkError brackets only the
// stored text, as the Validated and Stored columns show.
TEST_F(ProGridCompanions, AnEditedCellPassesTheCheckerAsItsSwitchesSay) {
  struct {
    bool AutoCorrect, AutoMarkError;
    const char* Validated; // what the program's validation sees
    const char* Stored;
  } cases[] = {
      {false, false, "abc", "abc"},
      {true, false, "ABC", "ABC"},
      {false, true, "abc", "[abc]"},
      {true, true, "ABC", "[ABC]"},
  };
  // Owned by the form, unlike the checker freed by hand in the earlier test.
  auto* checker = new TUpperChecker(Form);
  Grid->SetCellChecker(checker);
  std::string seen;
  Grid->OnCellValidate = [&](TObject*, int, int, std::string& Value, bool&) { seen = Value; };
  for (const auto& c : cases) {
    checker->SetAutoCorrect(c.AutoCorrect);
    checker->SetAutoMarkError(c.AutoMarkError);
    // The cell is cleared each round so the stored value comes from this edit alone.
    Grid->SetCells(1, 1, "");
    seen.clear();
    EditCell(1, 1, "abc");
    EXPECT_EQ(seen, c.Validated) << c.AutoCorrect << c.AutoMarkError;
    EXPECT_EQ(Grid->Cells(1, 1), c.Stored) << c.AutoCorrect << c.AutoMarkError;
  }
}

// Adds the form-owned grid Other at left 260. Grid is narrowed to 250 so the two grids do not
// overlap.
class ProGridSync : public ProGridCompanions {
protected:
  void SetUp() override {
    ProGridCompanions::SetUp();
    Other = new TProStringGrid(Form);
    Other->SetParent(Form);
    Other->SetLeft(260);
    Other->SetColCount(5);
    Other->SetRowCount(6);
    Grid->SetWidth(250);
  }
  TProStringGrid* Other = nullptr;
};

// SelectionColumn makes Other follow column moves and SelectionRow makes it follow row moves. A
// right arrow moves Other only with SelCol, and a down arrow only with SelRow.
TEST_F(ProGridSync, MovesFollowAsTheFlagsSay) {
  struct {
    bool SelCol, SelRow;
    std::uint16_t Key;
    TGridCoord Expected; // the other grid's cell after the key (it starts at 1,1)
  } cases[] = {
      {true, false, VK_RIGHT, {2, 1}}, {true, false, VK_DOWN, {1, 1}}, {false, true, VK_DOWN, {1, 2}},
      {false, true, VK_RIGHT, {1, 1}}, {true, true, VK_DOWN, {1, 2}},  {false, false, VK_DOWN, {1, 1}},
  };
  for (const auto& c : cases) {
    // The link is dropped before both grids go back to 1,1, so resetting Grid's cell does not move
    // Other.
    Grid->SyncGrid().SetGrid(nullptr);
    Grid->GotoCell(1, 1);
    Other->GotoCell(1, 1);
    Grid->SyncGrid().SetGrid(Other);
    Grid->SyncGrid().SetSelectionColumn(c.SelCol);
    Grid->SyncGrid().SetSelectionRow(c.SelRow);
    Grid->SetFocus();
    Headless::PressKey(*Grid, c.Key);
    Application->ProcessMessages();
    EXPECT_EQ(Other->Col(), c.Expected.X) << c.SelCol << c.SelRow << " key " << c.Key;
    EXPECT_EQ(Other->Row(), c.Expected.Y) << c.SelCol << c.SelRow << " key " << c.Key;
  }
}

// The two grids are linked both ways, and a move on either still reaches the other and stops.
// Linking a grid to itself is refused. Row 5 is missing once Other has only 3 rows, so Other stays
// at row 2.
TEST_F(ProGridSync, GridsFollowingEachOtherStopAndACellOutsideTheOtherIsNotForced) {
  for (TProStringGrid* g : {Grid, Other}) {
    g->SyncGrid().SetSelectionColumn(true);
    g->SyncGrid().SetSelectionRow(true);
  }
  Grid->SyncGrid().SetGrid(Other);
  Other->SyncGrid().SetGrid(Other);
  EXPECT_EQ(Other->SyncGrid().Grid(), nullptr) << "never kept in step with itself";
  Other->SyncGrid().SetGrid(Grid);
  Grid->GotoCell(3, 4);
  EXPECT_EQ(Other->Col(), 3);
  EXPECT_EQ(Other->Row(), 4);
  Other->GotoCell(2, 2);
  EXPECT_EQ(Grid->Col(), 2);
  EXPECT_EQ(Grid->Row(), 2);
  Other->SetRowCount(3);
  Grid->GotoCell(2, 5);
  EXPECT_EQ(Other->Row(), 2) << "a row the other grid lacks leaves it where it is";
}

// Assign copies MoveRow from source but not source's grid, because that grid is Grid itself. A
// direct SetGrid(Grid) is refused in the same way.
TEST_F(ProGridSync, AssignTakesTheGridButNeverTheOwnerItself) {
  TSyncGrid source(nullptr);
  source.SetGrid(Grid);
  source.SetMoveRow(true);
  Grid->SyncGrid().SetGrid(Other);
  Grid->SyncGrid().Assign(&source);
  EXPECT_EQ(Grid->SyncGrid().Grid(), Other) << "its own grid is refused";
  EXPECT_TRUE(Grid->SyncGrid().MoveRow());
  Grid->SyncGrid().SetGrid(Grid);
  EXPECT_EQ(Grid->SyncGrid().Grid(), Other);
  Grid->SyncGrid().SetGrid(nullptr);
}

// Assign copies the sync link to the new grid. Freeing Other then clears the link in both Grid and
// the copy, and keys, edits and painting go on without a target.
TEST_F(ProGridSync, AssignCopiesAndAFreedGridIsLetGo) {
  Grid->SyncGrid().SetGrid(Other);
  Grid->SyncGrid().SetSelectionRow(true);
  auto* copy = new TProStringGrid(Form);
  copy->SetParent(Form);
  copy->SetRowCount(6);
  copy->Assign(Grid);
  EXPECT_EQ(copy->SyncGrid().Grid(), Other);
  EXPECT_TRUE(copy->SyncGrid().SelectionRow());

  Other->Free();
  Other = nullptr;
  EXPECT_EQ(Grid->SyncGrid().Grid(), nullptr);
  EXPECT_EQ(copy->SyncGrid().Grid(), nullptr);
  Grid->SetFocus();
  Headless::PressKey(*Grid, VK_DOWN);
  copy->GotoCell(1, 3);
  EditCell(1, 3, "on");
  EXPECT_EQ(Grid->Cells(1, 3), "on");
  RenderPicture(*Grid);
  RenderPicture(*copy);
}

} // namespace
