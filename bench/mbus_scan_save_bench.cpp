// Saving a full wired scan (251 slaves of 50 records) as the network file, against pugixml building
// and saving the same document directly. Ours goes through the atomic writer (flush to disk and
// rename); the anchor saves straight to its file.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "mbus/ScanSave.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

// 251 slaves, with primary addresses 0 to 250 and 50 records each, built once on the first call
// and shared by both sides, so neither Run pays for them.
const std::vector<TSlave_MBus>& Full_Scan() {
  static const std::vector<TSlave_MBus> slaves = [] {
    std::vector<TSlave_MBus> out(251);
    for (std::size_t i = 0; i < out.size(); ++i) {
      TSlave_MBus& s = out[i];
      s.Primary_Addresss = static_cast<std::uint16_t>(i);
      s.Secondary_Addresss = std::to_string(10000000 + i);
      s.descManufacture = "ABC";
      s.List_Var.resize(50);
      for (std::size_t k = 0; k < s.List_Var.size(); ++k) {
        TVariable_MBus& v = s.List_Var[k];
        // Dimensions run from 1 to 7 (k = 8 gives 1 + 1 = 2), so they stay inside the anchor's
        // eight-entry tables.
        v.dimension = static_cast<std::uint8_t>(1 + k % 7);
        v.Desc_Type_Data = "Energy";
        v.device = 1;
        v.storage_number = static_cast<std::int64_t>(k);
        v.type_data = 4;
      }
    }
    return out;
  }();
  return slaves;
}

// A false return from the save becomes a benchmark failure rather than a time for a file that was
// not written.
struct TScanSaveOurs {
  TBenchFolder Folder{"velmaric_scan_save"};
  TSaveConfXML Options;
  TScanSaveOurs() { Options.File_Name = Folder.File("scan.xml"); }
  void Run() {
    if (!Save_XML_Conf_Wired(Full_Scan(), Options, false)) throw TBenchFailure("not written");
  }
};

struct TScanSaveAnchor {
  TBenchFolder Folder{"velmaric_scan_save_anchor"};
  const std::string File = Folder.File("scan.xml");
  void Run() {
    // dims maps a record's dimension to its Dim value; regs gives how many registers that
    // dimension takes, and ModReg is their running sum: dimensions 1, 2 and 3 give Dim 0, 1 and 4
    // and ModReg 1, 2 and 3, and the next record starts at 5.
    static constexpr int dims[] = {255, 0, 1, 4, 2, 6, 5, 3};
    static constexpr int regs[] = {0, 1, 1, 2, 2, 2, 3, 4};
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("M-Bus_Network");
    // The register counter is not reset for each slave, so ModReg keeps counting across the whole
    // network while Position restarts at 1 for each slave.
    int r = 1;
    for (const TSlave_MBus& s : Full_Scan()) {
      pugi::xml_node n = root.append_child("Nodo");
      n.append_attribute("Node_Enable") = "1";
      n.append_attribute("ID_Primary") = s.Primary_Addresss;
      n.append_attribute("ID_Secondary") = s.Secondary_Addresss.c_str();
      n.append_attribute("Node_ID_Type") = 0;
      n.append_attribute("Descrizione") = s.descManufacture.c_str();
      n.append_attribute("Send_SND_NKE") = "0";
      n.append_attribute("Reset_App") = "0";
      n.append_attribute("Cut_After") = 3;
      int position = 0;
      for (const TVariable_MBus& v : s.List_Var) {
        pugi::xml_node x = n.append_child("Variabile");
        x.append_attribute("Enable") = "1";
        x.append_attribute("Position") = ++position;
        // The description is the type text followed by U with the device, S with the storage
        // number and T with the tariff, in parentheses.
        const std::string desc = v.Desc_Type_Data + " (U" + std::to_string(v.device) + "S" +
                                 std::to_string(v.storage_number) + "T" + std::to_string(v.tarif) + ")";
        x.append_attribute("Desc") = desc.c_str();
        x.append_attribute("Type") = v.type_data;
        x.append_attribute("VIF_ASCII") = "";
        x.append_attribute("Fun_Field") = v.function_fild;
        x.append_attribute("Length") = 0;
        x.append_attribute("ModReg") = r;
        x.append_attribute("Dim") = dims[v.dimension];
        x.append_attribute("Unit") = v.device;
        x.append_attribute("StoNumber") = static_cast<long long>(v.storage_number);
        x.append_attribute("Tariff") = v.tarif;
        x.append_attribute("VIFE") = v.Type_Data_Vife;
        x.append_attribute("ModScale") = "0";
        x.append_attribute("BCDtoINT") = "0";
        x.append_attribute("SWAP") = "0";
        r += regs[v.dimension];
      }
    }
    // Saved straight to its file, tab-indented and without the declaration; a failed save ends the
    // run as a failure, as on our side.
    if (!doc.save_file(File.c_str(), "\t", pugi::format_indent | pugi::format_no_declaration))
      throw TBenchFailure("not written");
  }
};

} // namespace

[[maybe_unused]] const bool MBusScanSave_Pair =
    Register_Pair<TScanSaveOurs, TScanSaveAnchor>("MBusScanSave", benchmark::kMillisecond);
