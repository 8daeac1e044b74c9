// What the table editors' round-trip benchmarks share: a configuration folder of their own with
// the program's file paths set to it, the window's show (its load) and OK (its check and save) per
// iteration, and the anchor: pugixml parsing the same file and writing it back.
#pragma once

#include "app/UComon.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Forms.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

struct TBenchConfiguration {
  explicit TBenchConfiguration(const std::string& name) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Folder = (std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))).string();
    ForceDirectories(Folder);
    Project_Path = Folder;
    Set_Files();
    Anchor_Out = Folder + "/anchor.xml";
  }
  ~TBenchConfiguration() { std::filesystem::remove_all(Folder); }
  TBenchConfiguration(const TBenchConfiguration&) = delete;
  TBenchConfiguration& operator=(const TBenchConfiguration&) = delete;

  std::string Folder;
  std::string Anchor_Out;
};

// Show and OK are the window's own handlers (their names differ from window to window).
template <class TWindow, class TShow, class TOK>
void Table_Round_Trip(benchmark::State& state, TWindow* form, TShow show, TOK ok) {
  for (auto _ : state) {
    show(*form);
    form->SetModalResult(mrNone);
    ok(*form);
    if (form->ModalResult() != mrOk) state.SkipWithError("the tables did not save");
  }
}

inline void Pugixml_Round_Trip(benchmark::State& state, const std::string& path, const std::string& out) {
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments))
      state.SkipWithError("parse");
    if (!doc.save_file(out.c_str(), "\t", pugi::format_indent | pugi::format_no_declaration))
      state.SkipWithError("save");
  }
}
