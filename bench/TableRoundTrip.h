// What the table editors' round-trip benchmarks share: a configuration folder of their own with
// the program's file paths set to it for the run, the window made and freed with its side, its
// show (its load) and OK (its check and save) per run; and the anchor: pugixml parsing the same
// file, written into a folder of the anchor's own, and writing it back. Both are sides of a pair
// (bench/BenchSide.h).
#pragma once

#include "app/TableFile.h"
#include "app/UComon.h"
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <optional>
#include <string>

// The configuration of one side: the program's files point into a folder of its own, and back to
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

// A window of the side: made (OnCreate fired), given its tables' sizes by `prepare`, shown, and
// freed with the side.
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

// The window's file written for the side; throws when it cannot be.
inline void Write_Bench_Table(const TTableLayout& layout, const TTableData& data, const std::string& path) {
  if (!Write_Table_File(layout, data, path)) throw TBenchFailure("the table file was not written");
}

// Ours: the window over its files, written by `write` once the configuration stands (so that the
// program's file paths point into it), or over one table file written from `data` at `path`. Show
// and OK are the window's own handlers (their names differ from window to window).
template <class TWindow> class TWindowRoundTrip {
public:
  template <class TWrite, class TPrepare>
  TWindowRoundTrip(const std::string& name, TWrite write, TPrepare prepare) : Configuration(name) {
    write();
    Window.emplace(prepare);
  }
  template <class TPrepare>
  TWindowRoundTrip(const std::string& name, const TTableLayout& layout, const TTableData& data,
                   const std::string& path, TPrepare prepare)
      : TWindowRoundTrip(
            name, [&] { Write_Bench_Table(layout, data, path); }, prepare) {}

protected:
  // Whether OK saved the tables.
  template <class TShow, class TOK> bool Saved(TShow show, TOK ok) {
    TWindow& form = *Window->Form;
    show(form);
    form.SetModalResult(mrNone);
    ok(form);
    return form.ModalResult() == mrOk;
  }
  template <class TShow, class TOK> void Round_Trip(TShow show, TOK ok) {
    if (!Saved(show, ok)) throw TBenchFailure("the tables did not save");
  }

  TBenchConfiguration Configuration;
  std::optional<TBenchWindow<TWindow>> Window;
};

// The anchor over a file of the anchor's own: parsed and written back each run.
class TPugixmlRoundTrip {
public:
  TPugixmlRoundTrip(const std::string& folder, const std::string& file)
      : Folder(folder), Path(Folder.File(file)) {}

  void Run() {
    pugi::xml_document doc;
    if (!doc.load_file(Path.c_str(), pugi::parse_default | pugi::parse_comments))
      throw TBenchFailure("parse");
    if (!doc.save_file(Out.c_str(), "\t", pugi::format_indent | pugi::format_no_declaration))
      throw TBenchFailure("save");
  }

protected:
  TBenchFolder Folder;
  const std::string Path;
  const std::string Out = Folder.File("anchor.xml");
};

// The anchor of a table file: the same rows written by the program's writer into the anchor's
// folder, then parsed and written back.
class TPugixmlTableRoundTrip : public TPugixmlRoundTrip {
public:
  TPugixmlTableRoundTrip(const std::string& name, const TTableLayout& layout, const TTableData& data)
      : TPugixmlRoundTrip(name + "_anchor", "table.xml") {
    Write_Bench_Table(layout, data, Path);
  }
};
