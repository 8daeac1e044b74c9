// The SNMP manager table's round trip: a file of 10,000 requests loaded into its window on show
// (the table raised to 10,000 rows for the run), checked and saved, against pugixml parsing the
// same file and writing it back. Aim: ours within 3x of the anchor, same run.
#include "app/Composition.h"
#include "app/UComon.h"
#include "app/ULanguage.h"
#include "energy_it/SnmpManagerLayout.h"
#include "energy_it/USNMPManagerAccess.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/ui/Application.h"
#include "program/Composition.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int Rows = 10000;

std::string Last_Message;

struct TRoundTrip {
  std::string Folder;
  std::string Anchor_Out;
  TFSNMPManagerAccess* Form = nullptr;

  TRoundTrip() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize();
    Set_Composition(Velmaric_Composition());
    Load_Default_Texts();
    Folder = (std::filesystem::temp_directory_path() / ("velmaric_snmp_bench_" + std::to_string(::getpid())))
                 .string();
    ForceDirectories(Folder);
    Project_Path = Folder;
    Set_Files();
    Anchor_Out = Folder + "/anchor.xml";
    TTableData data;
    TTableSection& s = data.Sections.emplace_back();
    s.Columns = Table_Columns(SNMP_Manager_Layout.Grids[0]);
    for (int i = 0; i < Rows; ++i) {
      const int r = s.Add_Row();
      const std::string cells[] = {std::to_string(r + 1),
                                   i % 7 ? "Y" : "N",
                                   "10.0." + std::to_string(i / 250) + "." + std::to_string(i % 250),
                                   i % 3 ? "2" : "3",
                                   "public",
                                   "1." + std::to_string(i % 10), // short: 10,000 OIDs fit the storage
                                   "Int",
                                   "Get",
                                   "N",
                                   "N",
                                   "Y",
                                   "1000",
                                   std::to_string(i % 1440),
                                   "4",
                                   "None",
                                   "N",
                                   "",
                                   "",
                                   "",
                                   "NoAuth NoPriv",
                                   "",
                                   "",
                                   "Request " + std::to_string(i)};
      for (int c = 0; c < s.Columns; ++c)
        s.Cell(r, c) = cells[c];
    }
    Write_Table_File(SNMP_Manager_Layout, data, FileName_SNMP_Manager);
    SetMessageHandler([](const TMessageRequest& request) {
      Last_Message = request.Text;
      return mrOk;
    });
    Form = new TFSNMPManagerAccess(nullptr);
    Form->AfterConstruction();
    Form->Set_Grid_Rows(0, Rows);
    Form->Show();
    Application->ProcessMessages();
  }
  ~TRoundTrip() {
    Form->Free();
    std::filesystem::remove_all(Folder);
  }
};

TRoundTrip& Trip() {
  static TRoundTrip trip;
  return trip;
}

void SnmpManagerRoundTripOurs(benchmark::State& state) {
  TFSNMPManagerAccess* form = Trip().Form;
  for (auto _ : state) {
    form->FormShow(form);
    form->SetModalResult(mrNone);
    form->Btn_OKClick(form);
    if (form->ModalResult() != mrOk) {
      state.SkipWithError(("the table did not save: " + Last_Message).c_str());
      break;
    }
  }
}

void SnmpManagerRoundTripAnchor(benchmark::State& state) {
  const std::string& path = FileName_SNMP_Manager;
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_comments))
      state.SkipWithError("parse");
    if (!doc.save_file(Trip().Anchor_Out.c_str(), "\t", pugi::format_indent | pugi::format_no_declaration))
      state.SkipWithError("save");
  }
}

} // namespace

BENCHMARK(SnmpManagerRoundTripOurs)->Name("SnmpManagerRoundTrip/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SnmpManagerRoundTripAnchor)->Name("SnmpManagerRoundTrip/anchor")->Unit(benchmark::kMillisecond);
