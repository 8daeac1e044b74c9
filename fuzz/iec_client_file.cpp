// IEC_61850_Client.xml over a small fixed catalog: any file loads or is reported; every stored
// dataset row gets its dataset entry with one member per attribute of a dataset found, and what
// loads saves and loads back the same.
#include "energy_it/UIEC_61850_AccessModel.h"
#include "platform/Files.h"
#include "support/FuzzSupport.h"

namespace {

constexpr std::string_view Catalog_Scl = R"(<SCL><IED name="IED1"><AccessPoint name="S1"><Server>
<LDevice inst="LD0"><LN0 lnClass="LLN0" lnType="L0"><DataSet name="DS1">
<FCDA ldInst="LD0" lnClass="GGIO" doName="Ind" fc="ST"/><FCDA ldInst="LD0" lnClass="GGIO" doName="Ind" daName="q" fc="ST"/>
</DataSet><GSEControl name="GC" datSet="DS1"/></LN0><LN lnClass="GGIO" inst="1" lnType="G"/></LDevice>
</Server></AccessPoint></IED><DataTypeTemplates><LNodeType id="L0"/><LNodeType id="G"><DO name="Ind" type="SPS"/></LNodeType>
<DOType id="SPS"><DA name="stVal" bType="BOOLEAN" fc="ST"/><DA name="q" bType="Quality" fc="ST"/></DOType>
</DataTypeTemplates></SCL>)";

const std::string& Catalog() {
  static const std::string folder = [] {
    const std::string path = JoinPath(FuzzFolder(), "ICD_Catalog");
    ForceDirectories(path);
    WriteFuzzFile("ICD_Catalog/dev.icd", Catalog_Scl);
    return path;
  }();
  return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& catalog = Catalog();
  // Loads the fuzzed bytes, written as the client file, against the catalog folder; the checks
  // below run whether the load succeeded or not.
  TIEC_Client_Load load = Load_IEC_Client(WriteFuzzFile("IEC_61850_Client.xml", AsText(data, size)), catalog);
  // Only the unreadable state is required to carry an error text; other states may leave it empty.
  if (load.State == TIEC_Client_State::Unreadable)
    FuzzCheck(!load.Error.empty(), "an unreadable file is reported");
  FuzzCheck(load.DataSets.size() == load.Table.DataSets.size(), "one dataset entry per row");
  FuzzCheck(load.Catalog.Devices.size() == load.Table.ICD_Files.size(), "one device per catalog entry");
  // Only datasets resolved in the catalog are compared member for member; a row whose dataset was
  // not found has no Select_DataSet to count against.
  for (const auto& dataset : load.DataSets)
    if (dataset->Select_DataSet)
      FuzzCheck(dataset->List_DAs.size() == dataset->Select_DataSet->List_DA.size(), "one entry per member");

  // The copy gets its members rebuilt from each loaded dataset entry, so what is saved is what the
  // load resolved; index i pairs entry and row through the one-to-one count checked above.
  TIEC_Client_Table table = load.Table;
  for (std::size_t i = 0; i < load.DataSets.size(); ++i)
    table.DataSets[i].Members = Member_Items(*load.DataSets[i]);
  TXmlDocument doc;
  IEC_Client_To_Document(table, doc);
  TXmlDocument back;
  // The save is parsed back from its own text, so the round trip goes through the written form and
  // not the in-memory document.
  FuzzCheck(back.LoadFromString(doc.SaveToString()).Ok, "a written file parses");
  std::optional<TIEC_Client_Missing> missing;
  // Besides equality, the missing report must stay unset: a file this code wrote must lack nothing
  // the reader asks for.
  FuzzCheck(IEC_Client_From_Document(back, &missing) == table, "save then load keeps the table");
  FuzzCheck(!missing, "a written file lacks nothing");
  return 0;
}
