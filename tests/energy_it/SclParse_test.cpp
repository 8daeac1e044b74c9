/*
 * Feeds SCL texts built from small string pieces to Decode_IEC_Device and Create_IEC_Device, then
 * checks the resulting tree of logical devices, nodes, data objects and attributes, mostly as
 * Dump_Device text or as the Leaves list. Scl wraps IEDs and a template section, Ied wraps logical
 * devices in one access point and server, and BreakerLD is the shared device that cases patch by
 * insertion or replacement. Beyond the plain tree, the tests cover FCDA lookup, GOOSE names on
 * datasets, first-IED-only reading, duplicate template ids, template cycles, the depth and object
 * limits, broken input, encodings and external entities.
 */
#include "energy_it/UIEC_Client_Decode.h"

#include "SclDump.h"
#include "platform/TextCodec.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

// Element i of a parsed list; a list shorter than the test expects fails the test (gtest reports
// the exception) instead of reading past its end.
template <class TList> decltype(auto) Item(const TList& list, std::size_t i) {
  if (i >= list.size()) throw std::out_of_range("the list holds " + std::to_string(list.size()));
  // decltype(auto) returns the element as a reference, as operator[] gives it, so lists of
  // pointers yield the stored pointer itself.
  return list[i];
}

// The common templates: a breaker position (Enum, Quality, Struct), a measured value with a Struct,
// a wye with sub-data objects, and a DAType sharing the Enum's id to show Enum types stay leaves.
constexpr std::string_view Templates = R"(
<DataTypeTemplates>
  <LNodeType id="LLN0_T" lnClass="LLN0"><DO name="Mod" type="ENC_T"/></LNodeType>
  <LNodeType id="XCBR_T" lnClass="XCBR">
    <DO name="Pos" type="DPC_T"/><DO name="TotW" type="MV_T"/><DO name="A" type="WYE_T"/>
  </LNodeType>
  <DOType id="ENC_T" cdc="ENC"><DA name="stVal" bType="Enum" type="Beh" fc="ST"/></DOType>
  <DOType id="DPC_T" cdc="DPC">
    <DA name="stVal" bType="Enum" type="Dbpos" fc="ST"/>
    <DA name="q" bType="Quality" fc="ST"/>
    <DA name="origin" bType="Struct" type="Originator" fc="ST"/>
  </DOType>
  <DOType id="MV_T" cdc="MV"><DA name="mag" bType="Struct" type="AnalogueValue" fc="MX"/><DA name="q" bType="Quality" fc="MX"/></DOType>
  <DOType id="CMV_T" cdc="CMV"><DA name="cVal" bType="Struct" type="Vector" fc="MX"/></DOType>
  <DOType id="WYE_T" cdc="WYE"><SDO name="phsA" type="CMV_T"/><SDO name="phsB" type="CMV_T"/></DOType>
  <DAType id="AnalogueValue"><BDA name="f" bType="FLOAT32"/></DAType>
  <DAType id="Vector"><BDA name="mag" bType="Struct" type="AnalogueValue"/></DAType>
  <DAType id="Originator"><BDA name="orCat" bType="Enum" type="orCat"/><BDA name="orIdent" bType="Octet64"/></DAType>
  <DAType id="Dbpos"><BDA name="never" bType="BOOLEAN"/></DAType>
  <EnumType id="Dbpos"><EnumVal ord="0">intermediate</EnumVal></EnumType>
</DataTypeTemplates>)";

// The XML declaration and namespace are fixed, and ieds comes before templates, so a test can pass
// a patched template section or one of its own.
std::string Scl(std::string_view ieds, std::string_view templates = Templates) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SCL xmlns=\"http://www.iec.ch/61850/2003/SCL\">" +
         std::string(ieds) + std::string(templates) + "</SCL>";
}

// Only the IED name varies: the access point is always S1 holding one Server, so lds must be
// LDevice elements.
std::string Ied(std::string_view name, std::string_view lds) {
  return "<IED name=\"" + std::string(name) + "\"><AccessPoint name=\"S1\"><Server>" + std::string(lds) +
         "</Server></AccessPoint></IED>";
}

// One device holding LLN0 and two XCBR nodes of the same type, one unprefixed with instance 1 and
// one prefixed Q0 with instance 2. DS1's FCDAs cover an unnamed instance, a named one, a dotted
// data object, a prefixed node and a data object no type has. Only DS1 is named by a GSEControl.
constexpr std::string_view BreakerLD = R"(
<LDevice inst="LD0">
  <LN0 lnClass="LLN0" lnType="LLN0_T" inst="">
    <DataSet name="DS1">
      <FCDA ldInst="LD0" lnClass="XCBR" doName="Pos" fc="ST"/>
      <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="TotW" daName="mag.f" fc="MX"/>
      <FCDA ldInst="LD0" lnClass="XCBR" doName="A.phsA" daName="cVal.mag.f" fc="MX"/>
      <FCDA ldInst="LD0" prefix="Q0" lnClass="XCBR" lnInst="2" doName="Pos" daName="stVal" fc="ST"/>
      <FCDA ldInst="LD0" lnClass="XCBR" doName="Nothing" fc="ST"/>
    </DataSet>
    <GSEControl name="GC1" datSet="DS1" appID="IED1_GC1"/>
  </LN0>
  <LN lnClass="XCBR" inst="1" lnType="XCBR_T"/>
  <LN prefix="Q0" lnClass="XCBR" inst="2" lnType="XCBR_T">
    <DataSet name="DS2"><FCDA ldInst="LD0" lnClass="XCBR" doName="Pos" daName="q" fc="ST"/></DataSet>
  </LN>
</LDevice>)";

// The default path matters only for the file name the device keeps; the dump shows it reduced to
// IED1.icd.
TSclResult Parse(std::string_view text, const std::string& name = "/x/IED1.icd") {
  return Decode_IEC_Device(text, name);
}

// Lists every attribute without members as its reference and functional constraint, in tree order,
// with an object's sub-objects before its own attributes.
std::vector<std::string> Leaves(const TIEC_Device& device) {
  std::vector<std::string> out;
  // std::function lets each lambda call itself recursively, which a plain auto lambda cannot do by
  // name.
  std::function<void(const TIEC_DA&)> walk = [&](const TIEC_DA& da) {
    if (da.List_DA.empty()) out.push_back(std::string(da.fReference) + " " + std::string(da.fFC));
    for (auto& m : da.List_DA)
      walk(*m);
  };
  std::function<void(const TIEC_DO&)> object = [&](const TIEC_DO& o) {
    for (auto& s : o.List_DO)
      object(*s);
    for (auto& d : o.List_DA)
      walk(*d);
  };
  // Datasets are not walked, so each attribute appears once, under its own object.
  for (auto& ld : device.List_LDevice)
    for (auto& ln : ld->List_LN)
      for (auto& o : ln->List_DO)
        object(*o);
  return out;
}

TEST(SclParse, BreakerDeviceGivesItsReferencesDatasetsAndGooseName) {
  TSclResult result = Parse(Scl(Ied("IED1", BreakerLD)));
  ASSERT_TRUE(result) << result.Error->Reason;
  const TIEC_Device& device = *result.Device;
  // A reference is IED name, LDevice inst, '/', prefix, class, instance, then the dotted path. The
  // FCDA naming Nothing is absent from DS1, and DS2 under Q0XCBR2 is referenced by LDevice and
  // class alone (IED1LD0/XCBR.DS2).
  EXPECT_EQ(Dump_Device(device), R"(IED IED1 (IED1.icd)
 LD LD0
  LN |LLN0| LLN0_T
   DO Mod
    DA stVal Enum [ST] IED1LD0/LLN0.Mod.stVal
   DS IED1LD0/LLN0.DS1 goose=GC1
    = IED1LD0/XCBR1.Pos.stVal [ST]
    = IED1LD0/XCBR1.TotW.mag.f [MX]
    = IED1LD0/XCBR1.A.phsA.cVal.mag.f [MX]
    = IED1LD0/Q0XCBR2.Pos.stVal [ST]
  LN |XCBR|1 XCBR_T
   DO Pos
    DA stVal Enum [ST] IED1LD0/XCBR1.Pos.stVal
    DA q Quality [ST] IED1LD0/XCBR1.Pos.q
    DA origin Struct [ST] IED1LD0/XCBR1.Pos.origin
     DA orCat Enum [ST] IED1LD0/XCBR1.Pos.origin.orCat
     DA orIdent Octet64 [ST] IED1LD0/XCBR1.Pos.origin.orIdent
   DO TotW
    DA mag Struct [MX] IED1LD0/XCBR1.TotW.mag
     DA f FLOAT32 [MX] IED1LD0/XCBR1.TotW.mag.f
    DA q Quality [MX] IED1LD0/XCBR1.TotW.q
   DO A
    DO phsA
     DA cVal Struct [MX] IED1LD0/XCBR1.A.phsA.cVal
      DA mag Struct [MX] IED1LD0/XCBR1.A.phsA.cVal.mag
       DA f FLOAT32 [MX] IED1LD0/XCBR1.A.phsA.cVal.mag.f
    DO phsB
     DA cVal Struct [MX] IED1LD0/XCBR1.A.phsB.cVal
      DA mag Struct [MX] IED1LD0/XCBR1.A.phsB.cVal.mag
       DA f FLOAT32 [MX] IED1LD0/XCBR1.A.phsB.cVal.mag.f
  LN Q0|XCBR|2 XCBR_T
   DO Pos
    DA stVal Enum [ST] IED1LD0/Q0XCBR2.Pos.stVal
    DA q Quality [ST] IED1LD0/Q0XCBR2.Pos.q
    DA origin Struct [ST] IED1LD0/Q0XCBR2.Pos.origin
     DA orCat Enum [ST] IED1LD0/Q0XCBR2.Pos.origin.orCat
     DA orIdent Octet64 [ST] IED1LD0/Q0XCBR2.Pos.origin.orIdent
   DO TotW
    DA mag Struct [MX] IED1LD0/Q0XCBR2.TotW.mag
     DA f FLOAT32 [MX] IED1LD0/Q0XCBR2.TotW.mag.f
    DA q Quality [MX] IED1LD0/Q0XCBR2.TotW.q
   DO A
    DO phsA
     DA cVal Struct [MX] IED1LD0/Q0XCBR2.A.phsA.cVal
      DA mag Struct [MX] IED1LD0/Q0XCBR2.A.phsA.cVal.mag
       DA f FLOAT32 [MX] IED1LD0/Q0XCBR2.A.phsA.cVal.mag.f
    DO phsB
     DA cVal Struct [MX] IED1LD0/Q0XCBR2.A.phsB.cVal
      DA mag Struct [MX] IED1LD0/Q0XCBR2.A.phsB.cVal.mag
       DA f FLOAT32 [MX] IED1LD0/Q0XCBR2.A.phsB.cVal.mag.f
   DS IED1LD0/XCBR.DS2 goose=
    = IED1LD0/XCBR1.Pos.q [ST]
)");
}

// Finds of the device tree, and how an FCDA resolves: the Part's rule where neither prefix nor
// instance is named, exact nodes where they are, dotted names walked, the constraint matched.
TEST(SclParse, FcdaResolution) {
  TSclResult result = Parse(Scl(Ied("IED1", BreakerLD)));
  ASSERT_TRUE(result);
  TIEC_Device& device = *result.Device;
  // A null result compares as an empty reference. Examples: Pos with no daName or fc gives its
  // first attribute, stVal; with fc MX nothing matches. daName orIdent alone still reaches
  // origin.orIdent. phsB as doName is found under A and gives its first leaf cVal.mag.f. Prefix Q0
  // with instance 1, or no prefix with instance 2, names no node.
  struct TCase {
    TFCDA fcda;
    std::string reference; // empty: nothing
  } cases[] = {
      {{"LD0", "", "XCBR", "", "Pos", "", ""}, "IED1LD0/XCBR1.Pos.stVal"},
      {{"LD0", "", "XCBR", "", "Pos", "", "MX"}, ""},
      {{"LD0", "", "XCBR", "", "Pos", "origin", "ST"}, "IED1LD0/XCBR1.Pos.origin"},
      {{"LD0", "", "XCBR", "", "Pos", "orIdent", ""}, "IED1LD0/XCBR1.Pos.origin.orIdent"},
      {{"LD0", "", "XCBR", "", "Pos", "origin.orIdent", ""}, "IED1LD0/XCBR1.Pos.origin.orIdent"},
      {{"LD0", "", "XCBR", "", "Pos", "stVal", "MX"}, ""},
      {{"LD0", "Q0", "XCBR", "2", "TotW", "mag.f", "MX"}, "IED1LD0/Q0XCBR2.TotW.mag.f"},
      {{"LD0", "Q0", "XCBR", "1", "TotW", "mag.f", "MX"}, ""},
      {{"LD0", "", "XCBR", "2", "TotW", "mag.f", "MX"}, ""},
      {{"LD0", "", "XCBR", "", "phsB", "", ""}, "IED1LD0/XCBR1.A.phsB.cVal.mag.f"},
      {{"LD0", "", "XCBR", "", "A.phsB", "cVal.mag", ""}, "IED1LD0/XCBR1.A.phsB.cVal.mag"},
      {{"LD0", "", "XCBR", "", "A.phsC", "cVal", ""}, ""},
      {{"LD0", "", "XCBR", "", "A", "", ""}, ""}, // no attributes of its own
      {{"LD0", "", "XCBR", "", "Pos", "mag.f", ""}, ""},
      {{"LD1", "", "XCBR", "", "Pos", "", ""}, ""},
      {{"LD0", "", "MMXU", "", "Pos", "", ""}, ""},
      {{"", "", "XCBR", "", "Pos", "", ""}, ""},
  };
  for (const TCase& c : cases) {
    TIEC_DA* da = Resolve_FCDA(device, c.fcda);
    EXPECT_EQ(da ? da->fReference : "", c.reference) << c.fcda.doName << " / " << c.fcda.daName;
  }
  // The class alone gives XCBR1, the first XCBR in the file, ahead of Q0XCBR2.
  TIEC_LDevice* ld0 = device.Find_LDevice("LD0");
  ASSERT_NE(ld0, nullptr);
  TIEC_LN* xcbr = ld0->Find_LN("XCBR");
  ASSERT_NE(xcbr, nullptr);
  EXPECT_EQ(xcbr->fInst, "1");
  const TIEC_LN* q0 = ld0->Find_LN("XCBR", "Q0", "2");
  ASSERT_NE(q0, nullptr);
  EXPECT_EQ(q0->fPrefix, "Q0");
  // phsB sits under A, so Find_DO searches into sub-objects.
  const TIEC_DO* phsB = xcbr->Find_DO("phsB");
  ASSERT_NE(phsB, nullptr);
  EXPECT_EQ(phsB->fName, "phsB");
  TIEC_DO* pos = xcbr->Find_DO("Pos");
  ASSERT_NE(pos, nullptr);
  // The first attribute in template order, stVal, not the first leaf.
  const TIEC_DA* first = pos->Find_First_DA();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->fName, "stVal");
  // An unknown instance gives null.
  EXPECT_EQ(device.Find_LDevice("LDx"), nullptr);
}

// Nodes of one type are built alike, yet each member is its own node's attribute; the same names
// in a node of another type lead elsewhere or nowhere.
TEST(SclParse, DatasetMembersAreTheirOwnNodesAttributes) {
  std::string ld(BreakerLD);
  // DS3 is inserted just before DS2, so it becomes Q0XCBR2's first dataset, the index 0 read
  // below.
  ld.replace(ld.find("<DataSet name=\"DS2\">"), 0,
             R"(<DataSet name="DS3">
                  <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" daName="q" fc="ST"/>
                  <FCDA ldInst="LD0" prefix="Q0" lnClass="XCBR" lnInst="2" doName="Pos" daName="q" fc="ST"/>
                  <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Pos" daName="none" fc="ST"/>
                  <FCDA ldInst="LD0" prefix="Q0" lnClass="XCBR" lnInst="2" doName="Pos" daName="none" fc="ST"/>
                  <FCDA ldInst="LD0" prefix="Q0" lnClass="XCBR" lnInst="2" doName="A.phsB" daName="cVal.mag.f" fc="MX"/>
                  <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="A.phsB" daName="cVal.mag.f" fc="MX"/>
                  <FCDA ldInst="LD0" lnClass="LLN0" doName="Mod" daName="stVal" fc="ST"/>
                  <FCDA ldInst="LD0" lnClass="XCBR" lnInst="1" doName="Mod" daName="stVal" fc="ST"/>
                </DataSet>)");
  TSclResult result = Parse(Scl(Ied("IED1", ld)));
  ASSERT_TRUE(result);
  // Node 2 of LD0 is Q0XCBR2: LLN0 is node 0 and XCBR1 is node 1.
  const TIEC_LN& q0 = *result.Device->List_LDevice.at(0)->List_LN.at(2);
  ASSERT_EQ(q0.List_DataSet.size(), 2u);
  std::vector<std::string> members;
  for (const TIEC_DA* da : q0.List_DataSet[0]->List_DA)
    members.emplace_back(da->fReference);
  // Of the eight FCDAs, five remain. The two daName none members resolve to nothing and are
  // dropped, and so is Mod on XCBR1, whose type has no Mod. Each Pos.q and phsB member keeps its
  // own node's reference.
  EXPECT_EQ(members, (std::vector<std::string>{"IED1LD0/XCBR1.Pos.q", "IED1LD0/Q0XCBR2.Pos.q",
                                               "IED1LD0/Q0XCBR2.A.phsB.cVal.mag.f",
                                               "IED1LD0/XCBR1.A.phsB.cVal.mag.f", "IED1LD0/LLN0.Mod.stVal"}));
}

// A GSEControl names the publisher of a dataset its own node holds, before or after it; one naming
// a dataset the node does not hold changes nothing, a later one for the same dataset wins, and
// a node without lnType gets no datasets.
TEST(SclParse, GooseControlsNameTheirOwnNodesDatasets) {
  const struct {
    const char* Name;
    std::string LN0; // the children of LD0's LN0
    std::vector<std::string> Datasets;
    // Defaults to LLN0_T; the last case sets it empty so LN0 is written without lnType.
    std::string LN0Type = "LLN0_T";
  } cases[] = {
      {"after its dataset",
       R"(<DataSet name="D"/><GSEControl name="G" datSet="D"/>)",
       {"IED1LD0/LLN0.D goose=G", "IED1LD0/XCBR.X goose="}},
      {"before its dataset",
       R"(<GSEControl name="G" datSet="D"/><DataSet name="D"/>)",
       {"IED1LD0/LLN0.D goose=G", "IED1LD0/XCBR.X goose="}},
      {"no dataset of its own, naming another node's",
       R"(<GSEControl name="G" datSet="X"/>)",
       {"IED1LD0/XCBR.X goose="}},
      {"a later control for the same dataset",
       R"(<DataSet name="D"/><GSEControl name="G" datSet="D"/><GSEControl name="H" datSet="D"/>)",
       {"IED1LD0/LLN0.D goose=H", "IED1LD0/XCBR.X goose="}},
      {"the first of two datasets of one name",
       R"(<DataSet name="D"/><DataSet name="D"/><GSEControl name="G" datSet="D"/>)",
       {"IED1LD0/LLN0.D goose=G", "IED1LD0/LLN0.D goose=", "IED1LD0/XCBR.X goose="}},
      {"a control without a name or without a dataset",
       R"(<DataSet name="D"/><GSEControl datSet="D"/><GSEControl name="G"/>)",
       {"IED1LD0/LLN0.D goose=", "IED1LD0/XCBR.X goose="}},
      {"a node without lnType",
       R"(<DataSet name="D"/><GSEControl name="G" datSet="D"/>)",
       {"IED1LD0/XCBR.X goose="},
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // An empty type omits the attribute entirely instead of writing lnType with an empty value.
    const std::string type = c.LN0Type.empty() ? "" : " lnType=\"" + c.LN0Type + "\"";
    // XCBR1 always holds dataset X, a fixed last entry. The third case shows that an LN0 control
    // naming X leaves X without a GOOSE name.
    const std::string ld =
        "<LDevice inst=\"LD0\"><LN0 lnClass=\"LLN0\"" + type + ">" + c.LN0 +
        "</LN0><LN lnClass=\"XCBR\" inst=\"1\" lnType=\"XCBR_T\"><DataSet name=\"X\"/></LN>"
        "</LDevice>";
    TSclResult result = Parse(Scl(Ied("IED1", ld)));
    ASSERT_TRUE(result);
    std::vector<std::string> datasets;
    // Datasets are gathered across all nodes in document order, so each expected list is LN0's
    // datasets first, then X.
    for (const auto& device : result.Device->List_LDevice)
      for (const auto& ln : device->List_LN)
        for (const auto& ds : ln->List_DataSet)
          datasets.push_back(ds->fReference + " goose=" + ds->fGooseName);
    EXPECT_EQ(datasets, c.Datasets);
  }
}

TEST(SclParse, OnlyTheFirstIedAndAccessPointCountAndCommentsKeepThePairing) {
  // The first IED holds two access points and is followed by a second IED, with comments between
  // the LDevice, LN0 and LN elements.
  const std::string second =
      R"(<IED name="IED1"><AccessPoint name="S1"><Server><!-- first -->
         <LDevice inst="A"><!-- c --><LN0 lnClass="LLN0" lnType="LLN0_T"><DataSet name="D"/></LN0>
           <!-- c --><LN lnClass="XCBR" inst="1" lnType="XCBR_T"><DataSet name="X"/></LN></LDevice>
         <!-- between --><LDevice inst="B"><LN0 lnClass="LLN0" lnType="LLN0_T"><DataSet name="E"/></LN0></LDevice>
       </Server></AccessPoint>
       <AccessPoint name="S2"><Server><LDevice inst="C"/></Server></AccessPoint></IED>)" +
      Ied("IED2", R"(<LDevice inst="Z"/>)");
  TSclResult result = Parse(Scl(second));
  ASSERT_TRUE(result);
  EXPECT_EQ(result.Device->fName, "IED1");
  // Only S1's devices A and B are read; C in S2 and IED2's Z are not.
  ASSERT_EQ(result.Device->List_LDevice.size(), 2u);
  // Each dataset stays with the node that holds it, despite the comments around them.
  EXPECT_EQ(result.Device->List_LDevice.at(0)->List_LN.at(0)->List_DataSet.at(0)->fReference, "IED1A/LLN0.D");
  EXPECT_EQ(result.Device->List_LDevice.at(0)->List_LN.at(1)->List_DataSet.at(0)->fReference, "IED1A/XCBR.X");
  EXPECT_EQ(result.Device->List_LDevice.at(1)->List_LN.at(0)->List_DataSet.at(0)->fReference, "IED1B/LLN0.E");
}

TEST(SclParse, DuplicatedIdsExpandEachTemplate) {
  std::string templates(Templates);
  // A second AnalogueValue and a second ENC_T are appended after the first definitions of those
  // ids.
  templates.insert(templates.find("</DataTypeTemplates>"),
                   R"(<DAType id="AnalogueValue"><BDA name="i" bType="INT32"/></DAType>
                      <DOType id="ENC_T"><DA name="q" bType="Quality" fc="ST"/></DOType>)");
  TSclResult result = Parse(Scl(Ied("IED1", BreakerLD), templates));
  ASSERT_TRUE(result);
  TIEC_LN& xcbr = *result.Device->List_LDevice.at(0)->List_LN.at(1);
  const TIEC_DO* totW = xcbr.Find_DO("TotW");
  ASSERT_NE(totW, nullptr);
  // mag now has two members, f from the first AnalogueValue and i from the second, so every
  // definition of one id is expanded, in file order.
  ASSERT_EQ(Item(totW->List_DA, 0)->List_DA.size(), 2u);
  EXPECT_EQ(Item(Item(totW->List_DA, 0)->List_DA, 1)->fReference, "IED1LD0/XCBR1.TotW.mag.i");
  // Likewise, Mod gets stVal from the first ENC_T and then q from the second.
  EXPECT_EQ(Leaves(*result.Device).at(0), "IED1LD0/LLN0.Mod.stVal ST");
  EXPECT_EQ(Leaves(*result.Device).at(1), "IED1LD0/LLN0.Mod.q ST");
}

std::string Loop_Templates(std::string_view types) {
  // Every loop test starts at node type L, whose single object X has type A, so the types string
  // must define A.
  return R"(<DataTypeTemplates><LNodeType id="L"><DO name="X" type="A"/></LNodeType>)" + std::string(types) +
         "</DataTypeTemplates>";
}

// One GGIO node of instance 1 typed L, so every reference begins IED1LD0/GGIO1.X.
constexpr std::string_view LoopLD =
    R"(<LDevice inst="LD0"><LN lnClass="GGIO" inst="1" lnType="L"/></LDevice>)";

// Templates reaching themselves end as leaves where the chain repeats.
TEST(SclParse, SelfAndMutuallyReferencingTemplatesEnd) {
  // In the second case, B's t would reach A again and adds no leaf; only X.s.v remains. In the
  // DAType cases, the repeating struct attribute (self, or t.s) is kept without members, so it
  // appears as a leaf.
  struct TCase {
    std::string types;
    std::vector<std::string> leaves;
  } cases[] = {
      {R"(<DOType id="A"><SDO name="s" type="A"/><DA name="v" bType="BOOLEAN" fc="ST"/></DOType>)",
       {"IED1LD0/GGIO1.X.v ST"}},
      {R"(<DOType id="A"><SDO name="s" type="B"/></DOType><DOType id="B"><SDO name="t" type="A"/>
          <DA name="v" bType="BOOLEAN" fc="ST"/></DOType>)",
       {"IED1LD0/GGIO1.X.s.v ST"}},
      {R"(<DOType id="A"><DA name="d" bType="Struct" type="S" fc="MX"/></DOType>
          <DAType id="S"><BDA name="self" bType="Struct" type="S"/></DAType>)",
       {"IED1LD0/GGIO1.X.d.self MX"}},
      {R"(<DOType id="A"><DA name="d" bType="Struct" type="S" fc="MX"/></DOType>
          <DAType id="S"><BDA name="t" bType="Struct" type="T"/></DAType>
          <DAType id="T"><BDA name="s" bType="Struct" type="S"/><BDA name="f" bType="FLOAT32"/></DAType>)",
       {"IED1LD0/GGIO1.X.d.t.s MX", "IED1LD0/GGIO1.X.d.t.f MX"}},
  };
  for (const TCase& c : cases) {
    TSclResult result = Parse(Scl(Ied("IED1", LoopLD), Loop_Templates(c.types)));
    ASSERT_TRUE(result) << c.types;
    EXPECT_EQ(Leaves(*result.Device), c.leaves) << c.types;
  }
}

TEST(SclParse, DeepNestingIsCutAtTheDepthLimit) {
  std::string types;
  // A chain of 100 DOType ids A, T1, T2 and so on, each with one sub-object of the next type; T100
  // is never defined.
  for (int i = 0; i < 100; ++i)
    types += "<DOType id=\"" + std::string(i == 0 ? "A" : "T" + std::to_string(i)) +
             "\"><SDO name=\"s\" type=\"T" + std::to_string(i + 1) + "\"/></DOType>";
  TSclResult result = Parse(Scl(Ied("IED1", LoopLD), Loop_Templates(types)));
  ASSERT_TRUE(result);
  std::size_t depth = 0;
  // Follows the first sub-object at each level, counting X itself.
  for (TIEC_DO* o = Item(result.Device->List_LDevice.at(0)->List_LN.at(0)->List_DO, 0); o;
       o = o->List_DO.empty() ? nullptr : o->List_DO[0])
    ++depth;
  EXPECT_EQ(depth, SclDepthLimit + 1);
}

TEST(SclParse, ExponentialExpansionStopsAsTooComplex) {
  // 30 levels of two sub-objects each would be a thousand million objects.
  std::string types;
  // Each type holds two sub-objects of the next type and one attribute, so the object count
  // doubles at every level.
  for (int i = 0; i < 30; ++i) {
    const std::string id = i == 0 ? "A" : "T" + std::to_string(i), next = "T" + std::to_string(i + 1);
    types += "<DOType id=\"" + id + "\"><SDO name=\"a\" type=\"" + next + "\"/><SDO name=\"b\" type=\"" +
             next + "\"/><DA name=\"v\" bType=\"BOOLEAN\" fc=\"ST\"/></DOType>";
  }
  // The elapsed-time check fails the test when the parse takes 20 seconds or more, even if it ends
  // by refusing the file.
  const auto start = std::chrono::steady_clock::now();
  TSclResult result = Parse(Scl(Ied("IED1", LoopLD), Loop_Templates(types)), "/cat/big.scd");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "ends, never hangs";
  EXPECT_FALSE(result);
  ASSERT_TRUE(result.Error);
  // The error carries the full path given to Parse, not just the file name a device would keep.
  EXPECT_EQ(result.Error->Reason, "file too complex");
  EXPECT_EQ(result.Error->File, "/cat/big.scd");

  // Just below the limit it is built.
  std::string small;
  // Ten doubling levels without attributes give at most 1 + 2 + ... + 1,024 = 2,047 objects.
  for (int i = 0; i < 10; ++i) {
    const std::string id = i == 0 ? "A" : "T" + std::to_string(i), next = "T" + std::to_string(i + 1);
    small += "<DOType id=\"" + id + "\"><SDO name=\"a\" type=\"" + next + "\"/><SDO name=\"b\" type=\"" +
             next + "\"/></DOType>";
  }
  EXPECT_TRUE(Parse(Scl(Ied("IED1", LoopLD), Loop_Templates(small))));
}

// Logical devices, logical nodes, data objects and attributes all count: a device of exactly
// SclNodeLimit is built, one more of any of them refuses the file.
TEST(SclParse, TheObjectLimitTakesItsLastObjectAndRefusesTheNext) {
  // One device of 1,001 nodes of type L, each expanding to the object X and its 997 attributes:
  // 1 + 1,001 * (1 + 1 + 997) = 1,000,000. Type M has one attribute more.
  std::string attributes;
  // A and B share these 997 attributes, and B adds w, so a node typed M costs one object more than
  // a node typed L.
  for (int i = 0; i < 997; ++i)
    attributes += "<DA name=\"v" + std::to_string(i) + "\" bType=\"BOOLEAN\" fc=\"ST\"/>";
  const std::string templates = Loop_Templates(
      "<LNodeType id=\"M\"><DO name=\"X\" type=\"B\"/></LNodeType><DOType id=\"A\">" + attributes +
      "</DOType><DOType id=\"B\">" + attributes + "<DA name=\"w\" bType=\"BOOLEAN\" fc=\"ST\"/></DOType>");
  std::string nodes;
  // Instances 0 to 999 give 1,000 typed nodes, so each case's last element is the 1,001st.
  for (int i = 0; i < 1000; ++i)
    nodes += "<LN lnClass=\"GGIO\" inst=\"" + std::to_string(i) + "\" lnType=\"L\"/>";
  ASSERT_EQ(SclNodeLimit, 1'000'000u);
  // A server of LDevice and LN elements alone, nothing expanded: LD0 with 999,998 untyped nodes and
  // what the case adds inside and after it.
  std::string untyped;
  // Plain layouts count 1 device plus 999,998 nodes; one more LN reaches 1,000,000 with 999,999
  // nodes, and two more, or LD1 with one LN, reach 1,000,001.
  for (int i = 0; i < 999'998; ++i)
    untyped += "<LN/>";
  const auto plain = [&](std::string_view inside, std::string_view after) {
    return "<LDevice inst=\"LD0\">" + untyped + std::string(inside) + "</LDevice>" + std::string(after);
  };
  // In the typed cases, a 1,001st node typed L is exactly the limit. An extra untyped node, an
  // empty LD1, or typing the last node M each add one object and refuse the file.
  const struct {
    std::string last, device;
    bool built;
    std::string server{}; // instead of LD0 with the typed nodes, last and device
    // The node count expected in LD0 when the file is built; the typed cases hold 1,001.
    std::size_t lns = 1001;
  } cases[] = {
      {"<LN lnClass=\"GGIO\" inst=\"z\" lnType=\"L\"/>", "", true},
      {"<LN lnClass=\"GGIO\" inst=\"z\" lnType=\"L\"/><LN lnClass=\"GGIO\" inst=\"x\"/>", "", false},
      {"<LN lnClass=\"GGIO\" inst=\"z\" lnType=\"L\"/>", "<LDevice inst=\"LD1\"/>", false},
      {"<LN lnClass=\"GGIO\" inst=\"z\" lnType=\"M\"/>", "", false},
      // The elements alone: exactly the limit, and one more.
      {"node 1,000,000", "", true, plain("<LN/>", ""), 999'999},
      {"node 1,000,001", "", false, plain("<LN/><LN/>", "")},
      {"node 1,000,001 after a second device", "", false, plain("", "<LDevice inst=\"LD1\"><LN/></LDevice>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last + c.device);
    const std::string server =
        c.server.empty() ? "<LDevice inst=\"LD0\">" + nodes + c.last + "</LDevice>" + c.device : c.server;
    TSclResult result = Parse(Scl(Ied("IED1", server), templates));
    EXPECT_EQ(bool(result), c.built);
    if (!c.built) {
      ASSERT_TRUE(result.Error);
      EXPECT_EQ(result.Error->Reason, SclTooComplex);
      continue;
    }
    ASSERT_TRUE(result);
    ASSERT_EQ(result.Device->List_LDevice.size(), 1u);
    const auto& built = result.Device->List_LDevice[0]->List_LN;
    ASSERT_EQ(built.size(), c.lns);
    // Plain layouts hold no typed nodes, so the per-node check below applies only to the typed
    // layout.
    if (!c.server.empty()) continue;
    // Index 1000 is the last node, z, typed L: one object X with its 997 attributes.
    ASSERT_EQ(built[1000]->List_DO.size(), 1u);
    EXPECT_EQ(built[1000]->List_DO[0]->List_DA.size(), 997u);
  }
}

// What an incomplete or broken file gives: the Part's empty or named device, or the error.
TEST(SclParse, IncompleteAndBrokenFiles) {
  const std::string tmpl(Templates);
  // error expects a parse error; otherwise name and lds are the device name and its LDevice count.
  // A wrong root element, or a file without templates, gives a nameless device with no LDevices
  // even when it holds an IED. A truncated or empty text, or any duplicated attribute, is an
  // error.
  struct TCase {
    std::string text;
    bool error;
    std::string name;
    std::size_t lds;
  } cases[] = {
      {"<SCL><IED name=\"I\">", true, "", 0},
      {"", true, "", 0},
      {"<Other>" + Ied("I", BreakerLD) + tmpl + "</Other>", false, "", 0},
      {"<SCL>" + tmpl + "</SCL>", false, "", 0},
      {"<SCL>" + Ied("I", BreakerLD) + "</SCL>", false, "", 0},
      {"<SCL><IED name=\"I\"/>" + tmpl + "</SCL>", false, "I", 0},
      {"<SCL><IED name=\"I\"><AccessPoint name=\"P\"/></IED>" + tmpl + "</SCL>", false, "I", 0},
      {Scl(Ied("I", BreakerLD)), false, "I", 1},
      {"<SCL><IED><AccessPoint><Server><LDevice/></Server></AccessPoint></IED><DataTypeTemplates/></SCL>",
       false, "", 1},
      // An attribute named twice, in an element the reader reads and in one it passes over.
      {"<SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"A\" inst=\"B\"/></Server></AccessPoint>"
       "</IED><DataTypeTemplates/></SCL>",
       true, "", 0},
      {"<SCL><Header id=\"x\" id=\"x\"/>" + Ied("I", BreakerLD) + tmpl + "</SCL>", true, "", 0},
  };
  for (const TCase& c : cases) {
    TSclResult result = Parse(c.text);
    EXPECT_EQ(bool(result.Error), c.error) << c.text;
    if (c.error) {
      EXPECT_FALSE(result.Device);
      EXPECT_FALSE(result.Error->Reason.empty());
      // The error names the path given to Parse, here the default.
      EXPECT_EQ(result.Error->File, "/x/IED1.icd");
      continue;
    }
    ASSERT_TRUE(result.Device) << c.text;
    EXPECT_EQ(result.Device->fName, c.name) << c.text;
    EXPECT_EQ(result.Device->List_LDevice.size(), c.lds) << c.text;
  }
  TSclResult broken = Parse("<SCL>\n<IED name=\"I\">\n<Bad></IED></SCL>");
  ASSERT_TRUE(broken.Error);
  EXPECT_NE(broken.Error->Position.find("line 3"), std::string::npos) << broken.Error->Position;
}

TEST(SclParse, FilesInOtherEncodingsAndMissingFiles) {
  TTempDir dir;
  const std::string utf8 = Scl(Ied("IED\xC3\xA9", BreakerLD));
  std::string utf16 = "\xFF\xFE";
  // UTF-16LE with its mark, from the UTF-8 text (é is the one non-ASCII letter).
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xC3) {
      utf16 += '\xE9';
      utf16 += '\0';
      ++i;
      continue;
    }
    utf16 += static_cast<char>(c);
    utf16 += '\0';
  }
  std::string latin1 = Scl(Ied("IED\xE9", BreakerLD));
  // The declaration names ISO-8859-1, so the single E9 byte is read as é.
  latin1.replace(latin1.find("UTF-8"), 5, "ISO-8859-1");
  // All three encodings must give the same UTF-8 name and the breaker device's 17 leaves: 1 under
  // LLN0 and 8 in each XCBR node.
  for (const std::string& bytes : {utf8, utf16, latin1}) {
    TSclResult result = Create_IEC_Device(dir.Write("dev.icd", bytes));
    ASSERT_TRUE(result) << (result.Error ? result.Error->Reason : "");
    EXPECT_EQ(result.Device->fName, "IED\xC3\xA9");
    // The device keeps only the file name, without the temporary directory.
    EXPECT_EQ(result.Device->fFileName, "dev.icd");
    EXPECT_EQ(Leaves(*result.Device).size(), 17u);
  }
  // A missing file is not an error; it gives an empty, nameless device.
  TSclResult missing = Create_IEC_Device(dir.File("none.icd"));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing.Device->fName, "");
  EXPECT_TRUE(missing.Device->List_LDevice.empty());
}

TEST(SclParse, ExternalEntitiesAreNeverFetched) {
  TTempDir dir;
  const std::string secret = dir.Write("secret.txt", "LEAKED");
  // The entity x names the file holding LEAKED and is used inside the IED name. substr(39) drops
  // Scl's own 39-character XML declaration and newline, so this text's declaration and DOCTYPE
  // come first.
  const std::string text = "<?xml version=\"1.0\"?>\n<!DOCTYPE SCL [<!ENTITY x SYSTEM \"file://" + secret +
                           "\">]>\n" + Scl(Ied("A&x;B", BreakerLD)).substr(39);
  TSclResult result = Parse(text);
  // A refused file passes too; the test fails only if a parsed name contains the file's text.
  if (result) {
    EXPECT_EQ(result.Device->fName.find("LEAKED"), std::string::npos) << result.Device->fName;
  }
}

} // namespace
