// The J1939 receive table's round trip: a file of 10,000 rows loaded into the window on show (its
// table raised to 10,000 rows for the run), checked with the running byte total and saved, against
// pugixml parsing the same file and writing it back. Aim: ours within 3x of the anchor, same run.
#include "app/UComon.h"
#include "fieldbus/PgnTables.h"
#include "fieldbus/UReceiveJ1939.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int Rows = 10000;

struct TJ1939Trip {
  std::string Folder;
  std::string Anchor_Out;
  TFReceiveJ1939* Form = nullptr;

  TJ1939Trip() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Folder = (std::filesystem::temp_directory_path() / ("velmaric_j1939_bench_" + std::to_string(::getpid())))
                 .string();
    ForceDirectories(Folder);
    Project_Path = Folder;
    Set_Files();
    Anchor_Out = Folder + "/anchor.xml";
    // Transport rows keeping no byte, and every 100th a whole frame: the total stays in the area.
    TTableData data;
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(J1939_Rec_Frames_Layout.Grids[0]);
    for (int i = 0; i < Rows; ++i) {
      const int r = s.Add_Row();
      const bool frame = i % 100 == 0;
      s.Cell(r, J1939_Rec::DP) = std::to_string(i % 2);
      s.Cell(r, J1939_Rec::PGN) = std::to_string(i % 65536);
      s.Cell(r, J1939_Rec::SA) = std::to_string(i % 240);
      s.Cell(r, J1939_Rec::TP) = frame ? "N" : "Y";
      s.Cell(r, J1939_Rec::Start) = frame ? "" : "0";
      s.Cell(r, J1939_Rec::NByte) = frame ? "" : "0";
      s.Cell(r, J1939_Rec::Delete) = "N";
      s.Cell(r, J1939_Rec::On_Request) = i % 3 ? "N" : "Y";
      s.Cell(r, J1939_Rec::Time) = "1000";
      s.Cell(r, J1939_Rec::Mnemonic) = "Group " + std::to_string(i);
    }
    Write_Table_File(J1939_Rec_Frames_Layout, data, FileName_J1939_Rec_Frames);
    Form = new TFReceiveJ1939(nullptr);
    Form->AfterConstruction();
    Form->Set_Grid_Rows(0, Rows);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TJ1939Trip() {
    Form->Free();
    std::filesystem::remove_all(Folder);
  }
};

TJ1939Trip& Trip() {
  static TJ1939Trip trip;
  return trip;
}

void J1939ReceiveRoundTripOurs(benchmark::State& state) {
  TFReceiveJ1939* form = Trip().Form;
  for (auto _ : state) {
    form->FormShow(form);
    form->SetModalResult(mrNone);
    form->Btn_OKClick(form);
    if (form->ModalResult() != mrOk) state.SkipWithError("the table did not save");
  }
}

void J1939ReceiveRoundTripAnchor(benchmark::State& state) {
  const std::string& path = FileName_J1939_Rec_Frames;
  Trip();
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments))
      state.SkipWithError("parse");
    if (!doc.save_file(Trip().Anchor_Out.c_str(), "\t", pugi::format_indent | pugi::format_no_declaration))
      state.SkipWithError("save");
  }
}

} // namespace

BENCHMARK(J1939ReceiveRoundTripOurs)->Name("J1939ReceiveRoundTrip/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(J1939ReceiveRoundTripAnchor)->Name("J1939ReceiveRoundTrip/anchor")->Unit(benchmark::kMillisecond);
