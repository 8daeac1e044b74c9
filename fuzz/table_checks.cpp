// The table windows' checks (and the OPC UA server window's, which has a grid of its own) fed by a
// loaded table file: the file goes where the window of its
// layout reads it (the layout named on a seed's first line, as in table_file, else picked by the
// first byte), the window shows it, and OK runs the column checks and the
// window's own rules. A failure names a grid, a row of it and a text; a table that OK accepted and saved is
// accepted again when the window shows it anew.
#include "app/Composition.h"
#include "app/TableEditor.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "energy_it/OpcUaServerLayout.h"
#include "energy_it/UOPC_UA_Server_Access.h"
#include "platform/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/FuzzSupport.h"

#include <map>

namespace {

// A window that edits a table file: a table window, or one with a grid and OK of its own.
struct TTableWindow {
  TForm* Form = nullptr;
  TLbButton* Ok = nullptr;
  TTableEditorForm* Table = nullptr; // null for a window of its own
};

// Every window of the program that edits a table file, by the file's layout, made once.
const std::map<const TTableLayout*, TTableWindow>& Windows() {
  static const std::map<const TTableLayout*, TTableWindow> windows = [] {
    LoadProgramTexts();
    EnsureFuzzGui();
    Application->Initialize();
    Headless::SetFailureReporter([](const std::string&) {});
    // Questions are answered Yes, so a damaged file is loaded as far as it goes.
    SetMessageHandler([](const TMessageRequest&) { return mrYes; });
    Reset_Shared_State();
    Set_Model_Identity();
    Project_Path = FuzzFolder();
    Set_Files();
    // The main window (the first) is not needed: the table windows work on the shared state.
    const auto create = Composition().Windows;
    for (std::size_t i = 1; i < create.size(); ++i)
      create[i](TWindowOwner::Free, TWindowCreation::Now);
    std::map<const TTableLayout*, TTableWindow> found;
    for (int i = 0; i < Screen->FormCount(); ++i) {
      if (auto* form = dynamic_cast<TTableEditorForm*>(Screen->Forms(i)))
        found.emplace(&form->Layout(), TTableWindow{form, form->Button(TTableButtonKind::OK), form});
      if (auto* form = dynamic_cast<TFOPC_UA_Server_Access*>(Screen->Forms(i)))
        found.emplace(&OPC_UA_Server_Layout, TTableWindow{form, form->Btn_OK, nullptr});
    }
    return found;
  }();
  return windows;
}

// Shows the window on its file and presses OK; whether OK accepted and saved the table.
bool ShowAndOk(const TTableWindow& window) {
  TForm& form = *window.Form;
  form.SetModalResult(mrNone);
  form.Show();
  Application->ProcessMessages();
  FuzzCheck(window.Ok != nullptr, "a table window has OK");
  window.Ok->Click();
  Application->ProcessMessages();
  const bool accepted = form.ModalResult() == mrOk;
  if (!accepted && window.Table) {
    const TTableEditorForm& table = *window.Table;
    const TCheckFailure& f = table.Last_Failure;
    if (f) {
      FuzzCheck(f.Grid >= 0 && f.Grid < table.Grid_Count(), "a failure names a grid of the window");
      FuzzCheck(f.Row >= 1 && f.Row <= table.Grid_Rows(f.Grid), "a failure names a row of its grid",
                std::to_string(f.Row));
      FuzzCheck(!f.Message.empty(), "a failure says why");
    }
  }
  form.Hide();
  Application->ProcessMessages();
  return accepted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& windows = Windows();
  const std::span<const TTableLayout* const> layouts = Composition().Table_Layouts;
  if (size == 0 || layouts.empty()) return 0;
  const std::string_view input = AsText(data, size);
  const TTableLayout* named = nullptr;
  for (const TTableLayout* candidate : layouts)
    if (input.size() > candidate->Name.size() && input.substr(0, candidate->Name.size()) == candidate->Name &&
        input[candidate->Name.size()] == '\n')
      named = candidate;
  const TTableLayout& layout = named ? *named : *layouts[data[0] % layouts.size()];
  const auto window = windows.find(&layout);
  FuzzCheck(window != windows.end(), "every layout has its window", std::string(layout.Name));
  const std::size_t skip = named ? named->Name.size() + 1 : 1;
  WriteFuzzFile(std::string(layout.Name), input.substr(skip));
  if (ShowAndOk(window->second))
    FuzzCheck(ShowAndOk(window->second), "a table OK saved is accepted again", std::string(layout.Name));
  return 0;
}
