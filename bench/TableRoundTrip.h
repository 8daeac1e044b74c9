// What the table editors' round-trip benchmarks share: a configuration folder of their own with
// the program's file paths set to it for the run, the window made and freed within the run, its
// show (its load) and OK (its check and save) per iteration; and the anchor: pugixml parsing the
// same file, written into a folder of the anchor's own, and writing it back.
#pragma once

#include "app/TableFile.h"
#include "app/UComon.h"
#include "bench/BenchFixtures.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

// The configuration of one run: the program's files point into a folder of its own, and back to
// the earlier configuration after.
class TBenchConfiguration : public TBenchFolder {
public:
  explicit TBenchConfiguration(const std::string& name) : TBenchFolder(name), FEarlier(Project_Path) {
    Ensure_Bench_Application();
    Project_Path = Path();
    Set_Files();
  }
  ~TBenchConfiguration() {
    Project_Path = FEarlier;
    Set_Files();
  }

private:
  std::string FEarlier;
};

// A window of the run: made (OnCreate fired), given its tables' sizes by `prepare`, shown, and
// freed when the run ends.
template <class TWindow> class TBenchWindow {
public:
  template <class TPrepare> explicit TBenchWindow(TPrepare prepare) : Form(new TWindow(nullptr)) {
    Form->AfterConstruction();
    prepare(*Form);
    Form->Show();
    Application->ProcessMessages();
  }
  TBenchWindow() : TBenchWindow([](TWindow&) {}) {}
  ~TBenchWindow() { Form->Free(); }
  TBenchWindow(const TBenchWindow&) = delete;
  TBenchWindow& operator=(const TBenchWindow&) = delete;

  TWindow* const Form;
};

// Show and OK are the window's own handlers (their names differ from window to window).
template <class TWindow, class TShow, class TOK>
void Table_Round_Trip(benchmark::State& state, TWindow* form, TShow show, TOK ok) {
  for (auto _ : state) {
    show(*form);
    form->SetModalResult(mrNone);
    ok(*form);
    if (form->ModalResult() != mrOk) {
      state.SkipWithError("the tables did not save");
      break;
    }
  }
}

// The anchor over a file of the anchor's own: parsed and written back each iteration.
inline void Pugixml_Round_Trip(benchmark::State& state, const TBenchFolder& folder, const std::string& path) {
  const std::string out = folder.File("anchor.xml");
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments)) {
      state.SkipWithError("parse");
      break;
    }
    if (!doc.save_file(out.c_str(), "\t", pugi::format_indent | pugi::format_no_declaration)) {
      state.SkipWithError("save");
      break;
    }
  }
}

// The window's file written for the run; false (the run skipped) when it cannot be.
inline bool Write_Bench_Table(benchmark::State& state, const TTableLayout& layout, const TTableData& data,
                              const std::string& path) {
  if (Write_Table_File(layout, data, path)) return true;
  state.SkipWithError("the table file was not written");
  return false;
}

// The anchor of a table file: the same rows written by the program's writer into the anchor's
// folder, then parsed and written back.
inline void Pugixml_Table_Round_Trip(benchmark::State& state, const std::string& name,
                                     const TTableLayout& layout, const TTableData& data) {
  TBenchFolder folder(name + "_anchor");
  const std::string path = folder.File("table.xml");
  if (Write_Bench_Table(state, layout, data, path)) Pugixml_Round_Trip(state, folder, path);
}
