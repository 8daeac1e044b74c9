// Text pasted and typed into a grid cell being edited, with every editor a cell can have: the text
// editor of each kind, the edit-button editors and the drop-down editors, after Alt+Down or not
// (which opens a drop-down's pop-up and moves a text editor to the next row), within a column
// length limit or none, ended by Enter, Tab, Down or Esc. Nothing escapes the grid's handling,
// neither Alt+Down nor an edit the user did not make changes the cell, Esc leaves it as it was,
// and a text editor leaves a cell within its limit.
#include "grid/GridDropDownEditors.h"
#include "grid/InplaceEditFilter.h"
#include "grid/ProCGrid.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/TextPositions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Headless.h"
#include "platform/ui/ImageList.h"
#include "support/FuzzSupport.h"

#include <algorithm>
#include <iterator>

namespace {

using ProMultiColumnDropDown::TDropDownItem;

constexpr TEditorType kKinds[] = {edNormal,
                                  edNumeric,
                                  edPositiveNumeric,
                                  edFloat,
                                  edPositiveFloat,
                                  edCapital,
                                  edMixedCase,
                                  edPassword,
                                  edLowerCase,
                                  edUpperCase,
                                  edValidChars,
                                  edEditBtn,
                                  edNumericEditBtn,
                                  edFloatEditBtn,
                                  edUnitEditBtn,
                                  edTrackbarDropDown,
                                  edMemoDropDown,
                                  edCalculatorDropDown,
                                  edTimePickerDropDown,
                                  edDetailDropDown,
                                  edGridDropDown,
                                  edColorPickerDropDown,
                                  edImagePickerDropDown,
                                  edProGridDropDown};
constexpr int kCols = static_cast<int>(std::size(kKinds));

// The kinds the grid's own text editor serves, the first eleven of the list.
bool TextKind(TEditorType kind) {
  return std::find(kKinds, kKinds + 11, kind) != kKinds + 11;
}

struct TPlace {
  TForm* Form = nullptr;
  TProColumnGrid* Grid = nullptr;
  TImageList* Images = nullptr;
};

TPlace& Place() {
  static TPlace place = [] {
    EnsureFuzzGui();
    Application->Initialize();
    // Driver failures (a control that cannot take the focus) end no run: the input goes on.
    Headless::SetFailureReporter([](const std::string&) {});
    SetMessageHandler([](const TMessageRequest&) { return mrOk; });
    SetClipboardBackend(NewMemoryClipboard());
    TPlace p;
    p.Form = new TForm(nullptr);
    p.Form->SetClientWidth(900);
    p.Form->SetClientHeight(300);
    p.Grid = new TProColumnGrid(p.Form);
    p.Grid->SetParent(p.Form);
    p.Grid->SetBounds(0, 0, 880, 200);
    p.Grid->SetColCount(kCols);
    p.Grid->SetRowCount(3);
    p.Grid->SetDefaultColWidth(36);
    p.Grid->SetOptions(p.Grid->Options() | goEditing);
    for (int c = 0; c < kCols; ++c)
      p.Grid->Columns().Items(c)->SetEditor(kKinds[c]);
    p.Grid->SetValidChars("0123456789abcXYZ-. ");
    p.Grid->TrackbarDropDown()->SetMax(100);
    for (const char* caption : {"Alpha", "Beta", "Gamma"})
      p.Grid->DetailPickerDropDown()->Items().Add()->SetCaption(caption);
    auto* list = p.Grid->GridDropDown();
    list->Columns().Add()->SetHeader("Code");
    list->Columns().Add()->SetHeader("Name");
    for (auto [code, name] : {std::pair{"A1", "Anna"}, {"B2", "Bert"}, {"C3", "Cleo"}})
      list->Items().Add()->Text() = {code, name};
    list->SetLookupColumn(1);
    auto* table = p.Grid->ProGridDropDown();
    table->Columns().Add()->SetHeader("City");
    for (const char* city : {"Oslo", "Rome", "Kyiv"})
      table->Items().Add()->Text() = {city};
    p.Images = new TImageList();
    for (int i = 0; i < 3; ++i) {
      TBitmap b;
      b.SetSize(16, 16);
      p.Images->Add(b);
    }
    p.Grid->SetGridImages(p.Images);
    p.Form->Show();
    Application->ProcessMessages();
    return p;
  }();
  return place;
}

int Chars(const std::string& text) {
  return CharCount(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPlace& p = Place();
  TProColumnGrid& grid = *p.Grid;
  FuzzedDataProvider in(data, size);
  const int col = in.ConsumeIntegralInRange(0, kCols - 1);
  const TEditorType kind = kKinds[col];
  const unsigned flags = in.ConsumeIntegral<std::uint8_t>();
  const int limit = in.ConsumeIntegralInRange(0, 12);
  // A cell holds UTF-8 without control characters but line breaks and tabs, as the readers that
  // fill one give it.
  std::string before = Utf32ToUtf8(Utf8ToUtf32(in.ConsumeRandomLengthString(16)));
  for (char& c : before)
    if (static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n' && c != '\t') c = '?';
  const std::string clip = in.ConsumeRandomLengthString(64);
  const std::string typed = TypedKeys(in.ConsumeRemainingBytesAsString());

  grid.Columns().Items(col)->SetEditLength(limit);
  grid.SetCells(col, 1, before);
  grid.SetFocus();
  grid.GotoCell(col, 1);
  Headless::PressKey(grid, VK_F2);
  // Alt+Down opens a drop-down editor's pop-up; on a text editor it moves to the next row.
  const bool popup = (flags & 1) && GridDropDownKind(kind);
  if (flags & 1) {
    Headless::PressKey(*p.Form, VK_DOWN, ssAlt);
    FuzzCheck(grid.Cells(col, 1) == before, "Alt+Down leaves the cell as it was",
              before + " | " + grid.Cells(col, 1));
  }
  if (flags & 2) {
    Clipboard()->SetAsText(clip);
    if (TWinControl* focused = Screen->ActiveControl()) focused->Perform(WM_PASTE);
    Application->ProcessMessages();
  }
  Headless::TypeText(*p.Form, typed);
  // Alt+Down on a text editor ended this cell's edit with the move to the next row.
  const bool editing =
      Screen->ActiveControl() && Screen->ActiveControl() != &grid && grid.Row() == 1 && grid.Col() == col;
  static constexpr std::uint16_t kClosing[] = {VK_ESCAPE, VK_RETURN, VK_TAB, VK_DOWN};
  const std::uint16_t closing = kClosing[(flags >> 2) % 4];
  Headless::PressKey(*p.Form, closing);
  // An open pop-up takes the first closing key for itself.
  if (popup) Headless::PressKey(*p.Form, closing);
  grid.HideInplaceEdit();
  Application->ProcessMessages();

  const std::string after = grid.Cells(col, 1);
  if (TextKind(kind) && typed.empty() && !(flags & 3))
    FuzzCheck(after == before, "an edit the user did not make leaves the cell as it was",
              before + " | " + after);
  if (closing == VK_ESCAPE && editing)
    FuzzCheck(after == before, "Esc leaves the cell as it was", before + " | " + after);
  // A cell of several lines is stored with its breaks as the editor writes them (CR LF), so only a
  // one-line cell is held to the limit as it stood.
  if (TextKind(kind) && limit > 0 && Chars(before) <= limit &&
      before.find_first_of("\r\n") == std::string::npos)
    FuzzCheck(Chars(after) <= limit, "a text editor keeps the cell within its limit", after);
  grid.SetCells(col, 1, "");
  return 0;
}
