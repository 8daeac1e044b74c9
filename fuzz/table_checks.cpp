// The table windows' checks fed by a loaded table file: the file goes where the window of its
// layout reads it (the layout named on a seed's first line, as in table_file, else picked by the
// first byte among the layouts of a table window), the window shows it, and OK runs the column checks and the
// window's own rules. A failure names a grid, a row of it and a text; a table that OK accepted and saved is
// accepted again when the window shows it anew.
#include "app/Composition.h"
#include "app/TableEditor.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "platform/Dialogs.h"
#include "platform/ui/Application.h"
#include "platform/ui/Headless.h"
#include "support/FuzzSupport.h"

#include <map>
#include <vector>

namespace {

// Every table window of the program by its layout, made once.
const std::map<const TTableLayout*, TTableEditorForm*>& Windows() {
  static const std::map<const TTableLayout*, TTableEditorForm*> windows = [] {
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
    std::map<const TTableLayout*, TTableEditorForm*> found;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* form = dynamic_cast<TTableEditorForm*>(Screen->Forms(i)))
        found.emplace(&form->Layout(), form);
    return found;
  }();
  return windows;
}

// Shows the window on its file and presses OK; whether OK accepted and saved the table.
bool ShowAndOk(TTableEditorForm& form) {
  form.SetModalResult(mrNone);
  form.Show();
  Application->ProcessMessages();
  TLbButton* ok = form.Button(TTableButtonKind::OK);
  FuzzCheck(ok != nullptr, "a table window has OK");
  ok->Click();
  Application->ProcessMessages();
  const bool accepted = form.ModalResult() == mrOk;
  if (!accepted) {
    const TCheckFailure& f = form.Last_Failure;
    if (f) {
      FuzzCheck(f.Grid >= 0 && f.Grid < form.Grid_Count(), "a failure names a grid of the window");
      FuzzCheck(f.Row >= 1 && f.Row <= form.Grid_Rows(f.Grid), "a failure names a row of its grid",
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
  // Layouts of windows of their own (no table window) are read by the table_file target only.
  static const std::vector<const TTableLayout*> withWindow = [&] {
    std::vector<const TTableLayout*> found;
    for (const TTableLayout* candidate : layouts)
      if (windows.count(candidate)) found.push_back(candidate);
    return found;
  }();
  if (withWindow.empty()) return 0;
  const TTableLayout& layout = named ? *named : *withWindow[data[0] % withWindow.size()];
  const auto window = windows.find(&layout);
  if (window == windows.end()) return 0;
  const std::size_t skip = named ? named->Name.size() + 1 : 1;
  WriteFuzzFile(std::string(layout.Name), input.substr(skip));
  TTableEditorForm& form = *window->second;
  if (ShowAndOk(form))
    FuzzCheck(ShowAndOk(form), "a table OK saved is accepted again", std::string(layout.Name));
  return 0;
}
