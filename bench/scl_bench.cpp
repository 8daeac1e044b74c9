// Reading an SCL file into a device tree, against pugixml parsing the same bytes: SclParse, a
// generated substation file with one IED of 2,000 logical nodes on templates five levels deep and
// 200 datasets (0.5 MB); SclParseLarge, 40 such IEDs (21 MB), of which the reader expands the first
// and the XML layer parses all. Each side generates its bytes before its timing loop. Aim: within
// 3x of the anchor, same run.
// Figures (RelWithDebInfo; callgrind, one parse, freeing included): SclParse ours 12.9 M
// instructions against pugixml's 6.0 M (2.1x; 24.3 M before this round, 51.9 M before the objects
// went into blocks). CPU medians of 3 on a shared 8-core machine (load 15 to 25): the two pairs
// alone, SclParse ours 1.0 to 1.35 ms against 0.33 to 0.38 ms (2.7 to 3.3x plainly and interleaved;
// 7 to 10x before), SclParseLarge 42 to 56 ms against 21 to 45 ms (1.2 to 2.2x); in the whole
// program's run (`/(ours|anchor)$`), SclParse 1.43 against 0.40 ms plainly (3.5x) and 1.33 against
// 0.35 ms interleaved (3.8x), SclParseLarge 1.7x and 1.95x. What changed: every logical node of a type
// expands alike, so each type is laid out once (its objects, lists and references as runs with suffixes) and
// each node is a copy of it into the store's blocks, made in place; a structure's reference is the start of
// its first leaf's; the LN0/LN elements are read once (their attributes, their type, whether they hold
// datasets) for the count, the build and the dataset pass; a dataset member is looked up once per node type
// and names; the XML bytes are parsed in one copy of their own. Where SclParse's time goes: the XML layer 6.9
// M (pugixml's parse 5.6 M, the repeated-attribute check 0.7 M, the UTF-8 and NUL check 0.2 M), the LN
// elements read 1.6 M, the build 2.1 M (2,000 nodes, 24,000 objects and their lists and references
// written: 2.5 MB), the datasets 1.4 M (attribute reads 0.6 M, lookups 0.8 M), freeing 0.6 M. Above the aim
// in the whole run, and why the CPU ratio stays above the instruction ratio: after pugixml has written
// its 1.7 MB of records, each later pass over them (the check, the LN and FCDA reads) and the 2.5 MB the tree
// is written to miss the caches, where pugixml's parse streams; after the other benchmarks have left the heap
// and the caches full, ours takes about 30% longer than alone and pugixml's parse does not. The plain-order
// figure also moves with the allocator: when the heap's top is handed back after each parse (it depends on
// what small blocks happen to lie above), every parse faults 4 MB in again (1.8 ms).
#include "bench/BenchSide.h"
#include "bench/RatioPair.h"
#include "energy_it/UIEC_Client_Decode.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {
const char* const Classes[] = {"GGIO", "MMXU", "XCBR", "XSWI", "CSWI",
                               "PTOC", "PTRC", "MSQI", "TCTR", "TVTR"};

// One IED of ten logical devices of 200 logical nodes each, with 20 datasets of 5 members per device.
void Append_IED(std::string& s, const std::string& name) {
  s += "<IED name=\"" + name + "\"><AccessPoint name=\"S1\"><Server><Authentication/>\n";
  int ln = 0;
  for (int ld = 0; ld < 10; ++ld) {
    s += "<LDevice inst=\"LD" + std::to_string(ld) + "\"><LN0 lnClass=\"LLN0\" lnType=\"LLN0_T\" inst=\"\">";
    for (int d = 0; d < 20; ++d) {
      s += "<DataSet name=\"DS" + std::to_string(d) + "\">";
      for (int m = 0; m < 5; ++m) {
        const int target = ld * 200 + d * 10 + m;
        s += "<FCDA ldInst=\"LD" + std::to_string(ld) + "\" prefix=\"P\" lnClass=\"" + Classes[target % 10] +
             "\" lnInst=\"" + std::to_string(target) + "\" doName=\"D1.S\" daName=\"a.b.c\" fc=\"MX\"/>";
      }
      s += "</DataSet>";
    }
    s += "<GSEControl name=\"GC1\" datSet=\"DS0\" appID=\"A\"/></LN0>";
    for (int i = 0; i < 200; ++i, ++ln)
      s += "<LN prefix=\"P\" lnClass=\"" + std::string(Classes[ln % 10]) + "\" inst=\"" + std::to_string(ln) +
           "\" lnType=\"T_" + Classes[ln % 10] + "\"><DOI name=\"D1\"><SDI name=\"S\"><DAI name=\"a\"><Val>" +
           std::to_string(ln) + "</Val></DAI></SDI></DOI></LN>";
    s += "</LDevice>";
  }
  s += "</Server></AccessPoint></IED>\n";
}

// A substation file of `ieds` IEDs on shared templates; each logical node class's node type nests
// DO > SDO > DA > BDA > BDA.
std::string Generated_Scd(int ieds) {
  std::string s = R"(<?xml version="1.0" encoding="UTF-8"?>
<SCL xmlns="http://www.iec.ch/61850/2003/SCL" version="2007" revision="B">
<Header id="bench" nameStructure="IEDName"/>
<Substation name="S1"><VoltageLevel name="V1"><Bay name="B1"><LNode iedName="IED1" ldInst="LD0" lnClass="XCBR" lnInst="1"/></Bay></VoltageLevel></Substation>
<Communication><SubNetwork name="N1">)";
  for (int i = 1; i <= ieds; ++i)
    s += "<ConnectedAP iedName=\"IED" + std::to_string(i) + "\" apName=\"S1\"><Address><P type=\"IP\">10.0." +
         std::to_string(i / 250) + "." + std::to_string(i % 250) + "</P></Address></ConnectedAP>";
  s += "</SubNetwork></Communication>\n";
  for (int i = 1; i <= ieds; ++i)
    Append_IED(s, "IED" + std::to_string(i));
  s += "<DataTypeTemplates><LNodeType id=\"LLN0_T\" lnClass=\"LLN0\"/>";
  for (const char* c : Classes)
    s += "<LNodeType id=\"T_" + std::string(c) + "\" lnClass=\"" + c +
         "\"><DO name=\"D1\" type=\"DO1\"/><DO name=\"D2\" type=\"DO2\"/></LNodeType>";
  s += R"(<DOType id="DO1"><SDO name="S" type="DO2"/><DA name="q" bType="Quality" fc="ST"/></DOType>
<DOType id="DO2"><DA name="a" bType="Struct" type="A1" fc="MX"/></DOType>
<DAType id="A1"><BDA name="b" bType="Struct" type="A2"/></DAType>
<DAType id="A2"><BDA name="c" bType="FLOAT32"/><BDA name="e" bType="Enum" type="E"/></DAType>
<EnumType id="E"><EnumVal ord="0">x</EnumVal></EnumType></DataTypeTemplates></SCL>
)";
  return s;
}

// The file's bytes, made by each side for itself before its timing.
template <int IEDs> struct TSclParseOurs {
  const std::string Scd = Generated_Scd(IEDs);
  void Run() {
    TSclResult result = Decode_IEC_Device(Scd, "/bench/substation.scd");
    if (!result || result.Device->List_LDevice.size() != 10) throw TBenchFailure("not parsed");
    benchmark::DoNotOptimize(result);
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Scd.size()));
  }
};

template <int IEDs> struct TSclParseAnchor {
  const std::string Scd = Generated_Scd(IEDs);
  void Run() {
    pugi::xml_document doc;
    if (!doc.load_buffer(Scd.data(), Scd.size())) throw TBenchFailure("not parsed");
    benchmark::DoNotOptimize(doc);
  }
  void Report(benchmark::State& state) const {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Scd.size()));
  }
};

// One IED of 2,000 logical nodes (0.5 MB); and 40 of them (21 MB), of which the reader expands the
// first, as the client editor shows one IED per file.
constexpr int Large_IEDs = 40;

} // namespace

[[maybe_unused]] const bool SclParse_Pair =
    Register_Pair<TSclParseOurs<1>, TSclParseAnchor<1>>("SclParse", benchmark::kMillisecond);
[[maybe_unused]] const bool SclParseLarge_Pair =
    Register_Pair<TSclParseOurs<Large_IEDs>, TSclParseAnchor<Large_IEDs>>("SclParseLarge",
                                                                          benchmark::kMillisecond);
