// Reading an SCL file into a device tree, against pugixml parsing the same bytes: SclParse, a
// generated substation file with one IED of 2,000 logical nodes on templates five levels deep and
// 200 datasets (0.5 MB); SclParseLarge, 40 such IEDs (21 MB), of which the reader expands the first
// and the XML layer parses all. Each side generates its bytes before its timing loop. Aim: within
// 3x of the anchor, same run.
// Figures (RelWithDebInfo; callgrind, one parse, freeing included): SclParse ours 24.3 M
// instructions against pugixml's 6.0 M (4.1x; 51.9 M, 8.7x, before the objects went into blocks).
// CPU medians of 3, shared 8-core machine at load 40 to 60: SclParse ours 2.0 to 3.2 ms against 0.34
// to 0.39 ms (6 to 9x; 17x before), SclParseLarge 46 to 52 ms against 22 ms (2.1 to 2.3x). What
// changed: the 24,000 data objects and attributes one file expands to, their lists and their
// reference texts were an allocation each (about 60,000 allocations and frees a parse); they now
// live in 64 KB blocks of the device's store, the names, types and constraints are views of the
// templates kept there, the dataset members are looked up from the file's own views, and the
// logical nodes of one type are counted once. Where SclParse's instructions go: the XML layer's
// load 7.4 M (pugixml's parse 6.0 M, then the check for repeated attributes and the text's copy),
// the structure 8.3 M (2,000 logical nodes, 24,000 objects with their references, about 200
// instructions an object), the count that refuses files too complex 1.9 M, the dataset pass 4.5 M
// (the node index 1.3 M, attribute reads 1.2 M, element names 0.7 M) and freeing 0.6 M. Above the
// aim: the anchor builds no objects; and the CPU ratio stays above the instruction ratio, as
// pugixml's scanning loops run more instructions a second than building and linking 2.5 MB of
// objects (this virtual machine offers no counters to say more).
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

// The file's bytes, made by each benchmark for itself before its timing loop.
void Parse_Ours(benchmark::State& state, int ieds) {
  const std::string scd = Generated_Scd(ieds);
  for (auto _ : state) {
    TSclResult result = Decode_IEC_Device(scd, "/bench/substation.scd");
    if (!result || result.Device->List_LDevice.size() != 10) {
      state.SkipWithError("not parsed");
      break;
    }
    benchmark::DoNotOptimize(result);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scd.size()));
}

void Parse_Anchor(benchmark::State& state, int ieds) {
  const std::string scd = Generated_Scd(ieds);
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_buffer(scd.data(), scd.size())) {
      state.SkipWithError("not parsed");
      break;
    }
    benchmark::DoNotOptimize(doc);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * scd.size()));
}

// One IED of 2,000 logical nodes (0.5 MB); and 40 of them (21 MB), of which the reader expands the
// first, as the client editor shows one IED per file.
constexpr int Large_IEDs = 40;

void SclParse_ours(benchmark::State& state) {
  Parse_Ours(state, 1);
}
void SclParse_anchor(benchmark::State& state) {
  Parse_Anchor(state, 1);
}
void SclParseLarge_ours(benchmark::State& state) {
  Parse_Ours(state, Large_IEDs);
}
void SclParseLarge_anchor(benchmark::State& state) {
  Parse_Anchor(state, Large_IEDs);
}

} // namespace

BENCHMARK(SclParse_ours)->Name("SclParse/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SclParse_anchor)->Name("SclParse/anchor")->Unit(benchmark::kMillisecond);
BENCHMARK(SclParseLarge_ours)->Name("SclParseLarge/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(SclParseLarge_anchor)->Name("SclParseLarge/anchor")->Unit(benchmark::kMillisecond);
