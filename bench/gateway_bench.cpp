// The update step compiles both device images before every update: Compile_Bin over a
// configuration with 256 uplink and 256 downlink rules, from the files and from parsed rules.
#include "bench/BenchFixtures.h"
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "gateway/ParGenFile.h"
#include "gateway/SaveBin.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

// A configuration folder of the benchmark's own that lives as long as its run.
struct TGatewayFiles : TBenchFolder {
  std::string ParGen = File("ParGen.xml");
  std::string Rules = File("LoRaWAN_SetAccess.xml");

  explicit TGatewayFiles(const std::string& name) : TBenchFolder(name) {
    TParGen values = New_ParGen();
    values.LoRa_FPort = "Variable";
    values.LoRa_JoinEUI = "70B3D57ED0000001";
    values.LoRa_Device_Address = "26011BDA";
    values.LoRa_Network_Session_Key = "2B7E151628AED2A6ABF7158809CF4F3C";
    values.LoRa_Application_Session_Key = "000102030405060708090A0B0C0D0E0F";
    Save_ParGen(ParGen, values);
    TLoRaWANSetAccess rules;
    for (int i = 0; i < LoRaWAN_Table_Slots; ++i) {
      TLoRaUplinkRule up;
      up.StartByte = std::to_string(i * 6);
      up.NumByte = "6";
      up.OnChange = "Y";
      up.OnTimer = "Y";
      up.Time = "3600";
      up.FPort = std::to_string(1 + i % 223);
      up.Mnemonic = "Meter " + std::to_string(i);
      rules.Uplink.push_back(up);
      TLoRaDownlinkRule down;
      down.StartByte = std::to_string(i * 4);
      down.NumByte = "4";
      down.FPort = "10";
      down.Mnemonic = "Set point " + std::to_string(i);
      rules.Downlink.push_back(down);
    }
    // Written in fixed-port layout so that all 256 rows of each section stay in the file.
    Save_LoRaWAN_SetAccess(Rules, rules, true);
  }
};

// Both files read, checked and compiled, against pugixml only parsing the same two files.
struct TCompileFromFilesOurs {
  TGatewayFiles Config{"velmaric_gateway_bench"};
  void Run() {
    TCompileResult result = Compile_Bin(Config.ParGen, Config.Rules);
    if (!result) throw TBenchFailure(result.Message);
    benchmark::DoNotOptimize(result.Images.Bank2.data());
  }
};

struct TCompileFromFilesAnchor {
  TGatewayFiles Config{"velmaric_gateway_bench_anchor"};
  void Run() {
    pugi::xml_document parGen, rules;
    if (!parGen.load_file(Config.ParGen.c_str()) || !rules.load_file(Config.Rules.c_str()))
      throw TBenchFailure("pugixml cannot read the files");
    benchmark::DoNotOptimize(rules.first_child().internal_object());
  }
};

void CompileParsedRules(benchmark::State& state) {
  TGatewayFiles config("velmaric_gateway_parsed_bench");
  TLoRaWANLoad rules = Load_LoRaWAN_SetAccess(config.Rules);
  TXmlFile parGen = Load_Xml_File(config.ParGen);
  TDeviceImages images;
  for (auto _ : state) {
    TBank1 bank1;
    TBank2 bank2;
    Init_Bank1(bank1);
    Init_LoRaWAN_Bank(bank2);
    Read_ParGen_To_Banks(parGen.Root, bank1, bank2);
    Read_LoRaWAN_Rules(&rules.Rules, LoRaWAN_Bank_Address, bank2);
    Build_Bank1(bank1, 0, images.Bank1);
    Build_Bank2(bank2, 0, images.Bank2);
    benchmark::DoNotOptimize(images.Bank2.data());
  }
}

} // namespace

// Figures (RelWithDebInfo, shared 8-core machine, CPU time, median of 5): ours 215 to 220 us against
// pugixml's 125 to 128 us, 1.7 times, under load average 9 to 17; counted in instructions
// (callgrind) ours is 1.92 M a compile against pugixml's 0.75 M. Before: 364 us against 128 us
// (2.8 times; 2.56 M instructions, 3.3 times). What changed: pugixml is linked statically, the
// attributes of a row are walked once inside the XML facade (following the library's attribute
// record once it is checked to hold) and compared a word at a time, the repeated-attribute check
// compares only names whose first byte came before, the rows go from the document straight into
// the table slots (no list of rules, so the heap no longer grows and shrinks on every compile),
// short plain numbers are read without the general path, and a file that loads is not asked
// whether it exists.
// Measured again later (callgrind, per compile): ours 1.91 M instructions against pugixml's
// 0.75 M loading both files (2.5x); CPU time 143 us against 57 us under load average 14 (2.5x).
// The static link made the anchor faster as well, so the earlier 1.7 times no longer holds. Of
// ours, 0.74 M is the same parse; the duplicate-attribute check (which the parser does not make)
// takes 0.25 M and reading the 3,584 attributes of the 512 rows into the table slots 0.76 M.
// Now (callgrind, per compile): ours 1.36 M instructions against pugixml's 0.74 M (1.84x; before
// 1.91 M, 2.6x). Of ours 0.74 M is the parse, 0.11 M the repeated-attribute check, 0.30 M reading
// the rows' attributes into views and about 0.12 M their numbers and flags. What changed: the tree is
// walked through the library's node records as well (checked once, like the attribute record),
// a name still in the parsed text is compared in place without measuring it, the rows are read
// without a callback per row or a copy of each rule, plain digits are read in line, and the bank
// words, key bytes and parameter octets are written and looked up without building texts. CPU time
// under load average 35: ours 4.6 ms against 4.6 ms, user time 0.8 s against 0.75 s for about 700
// compiles; on this machine the kernel's share (the heap growing and shrinking each time) is most
// of both, so the instruction counts are the figure to compare.
[[maybe_unused]] const bool CompileFromFiles_Pair =
    Register_Pair<TCompileFromFilesOurs, TCompileFromFilesAnchor>("CompileFromFiles",
                                                                  benchmark::kMicrosecond);
BENCHMARK(CompileParsedRules)->Unit(benchmark::kMicrosecond);
