// A rich-text cell of a grid: any stored text (as it is, inside an RTF document, or as encoded wide
// text) is drawn and opened in the cell's rich editor, edited (typed text, the selection raised or
// lowered) and the edit ended by leaving the cell or by Esc. Esc and an edit that changes nothing leave the
// cell as it was, and what an edit stored shows the same text and offsets when opened again.
#include "controls/ProUtilCellText.h"
#include "grid/ProCGrid.h"
#include "grid/ProRichEdit.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/FuzzSupport.h"

#include <string>
#include <vector>

namespace {

struct TPlace {
  TForm* Form = nullptr;
  TProColumnGrid* Grid = nullptr;
};

TPlace& Place() {
  static TPlace place = [] {
    EnsureFuzzGui();
    Application->Initialize();
    Headless::SetFailureReporter([](const std::string&) {});
    SetMessageHandler([](const TMessageRequest&) { return mrOk; });
    TPlace p;
    p.Form = new TForm(nullptr);
    p.Form->SetClientWidth(500);
    p.Form->SetClientHeight(200);
    p.Grid = new TProColumnGrid(p.Form);
    p.Grid->SetParent(p.Form);
    p.Grid->SetBounds(0, 0, 480, 180);
    p.Grid->SetColCount(2);
    p.Grid->SetRowCount(3);
    p.Grid->SetDefaultColWidth(200);
    p.Grid->SetOptions(p.Grid->Options() | goEditing);
    p.Grid->Columns().Items(1)->SetEditor(edRichEdit);
    p.Form->Show();
    Application->ProcessMessages();
    return p;
  }();
  return place;
}

// Opens the cell's rich editor; the editor, or null when it did not open.
TProRichEdit* Open(TProColumnGrid& grid) {
  grid.SetFocus();
  grid.GotoCell(1, 1);
  Headless::PressKey(grid, VK_F2);
  Application->ProcessMessages();
  TProRichEdit* rich = grid.InplaceRichEdit();
  return rich->Visible() ? rich : nullptr;
}

// Ends the edit: Esc, or the focus back on the grid (the rich editor takes Enter as a line break).
void Close(TPlace& p, bool escape) {
  if (escape)
    Headless::PressKey(*p.Form, VK_ESCAPE);
  else
    p.Grid->SetFocus();
  p.Grid->HideInplaceEdit();
  Application->ProcessMessages();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TPlace& p = Place();
  TProColumnGrid& grid = *p.Grid;
  FuzzedDataProvider in(data, size);
  const unsigned flags = in.ConsumeIntegral<std::uint8_t>();
  const std::string text = in.ConsumeRandomLengthString(512);
  const std::string typed = TypedKeys(in.ConsumeRemainingBytesAsString());
  std::string stored;
  switch (flags & 3) {
  case 1:
    stored = "{\\rtf1 " + text + "}";
    break;
  case 2:
    stored = EncodeWideCellText(Utf32ToUtf8(Utf8ToUtf32(text)));
    break;
  default:
    stored = text;
    break;
  }
  grid.SetCells(1, 1, stored);
  grid.Repaint();
  Application->ProcessMessages();

  TProRichEdit* rich = Open(grid);
  FuzzCheck(rich != nullptr, "a rich-text cell opens its editor");
  FuzzCheck(rich->Offsets().size() == Utf8ToUtf32(rich->Text()).size(), "one offset per character");
  const unsigned action = (flags >> 2) & 3;
  if (action == 1 || action == 3) Headless::TypeText(*p.Form, typed);
  if (action == 2) {
    rich->SelectAll();
    (flags & 16) ? rich->SelSuperscript() : rich->SelSubscript();
  }
  const std::string edited = rich->Text();
  const std::vector<int> offsets = rich->Offsets();
  const bool escape = action == 3;
  Close(p, escape);
  const std::string after = grid.Cells(1, 1);
  if (escape || action == 0)
    FuzzCheck(after == stored, "Esc, or an edit of nothing, leaves the cell as it was");
  grid.Repaint();
  Application->ProcessMessages();

  if (!escape && after != stored) {
    TProRichEdit* again = Open(grid);
    FuzzCheck(again != nullptr, "an edited rich-text cell opens its editor");
    FuzzCheck(again->Text() == edited && again->Offsets() == offsets,
              "an edit stored shows the same text and offsets when opened again",
              edited + " | " + again->Text());
    Close(p, true);
  }
  grid.SetCells(1, 1, "");
  return 0;
}
