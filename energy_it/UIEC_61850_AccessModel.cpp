/*
 * Links the stored client table to the devices parsed from the catalog. Load_IEC_Client reads the
 * file, loads the catalog devices named in its ICD list, then matches each stored dataset against
 * them, so load.DataSets lines up index for index with load.Table.DataSets. Member_Items turns a
 * dataset back into member items for writing, and datasets of placeholder devices carry their
 * stored members through unchanged.
 */
#include "energy_it/UIEC_61850_AccessModel.h"

#include "platform/Files.h"
#include "platform/StrToInt.h"

TIEC_DataSet* Get_DataSet(const TIEC_Devices& devices, int index, std::string_view reference) {
  // An index out of range finds nothing; otherwise the first dataset with a matching reference
  // wins, walking logical devices and then nodes in order.
  if (index < 0 || static_cast<std::size_t>(index) >= devices.size()) return nullptr;
  for (auto& ld : devices[static_cast<std::size_t>(index)].Device->List_LDevice)
    for (auto& ln : ld->List_LN)
      for (auto& ds : ln->List_DataSet)
        if (ds->fReference == reference) return ds.get();
  return nullptr;
}

std::unique_ptr<TDataSet> New_DataSet(TIEC_DataSet& dataset) {
  auto chosen = std::make_unique<TDataSet>();
  chosen->Select_DataSet = &dataset;
  for (TIEC_DA* member : dataset.List_DA) {
    auto item = std::make_unique<TDataSet_DA>();
    item->Select_DA = member;
    chosen->List_DAs.push_back(std::move(item));
  }
  return chosen;
}

std::unique_ptr<TDataSet> Match_DataSet(const TIEC_Devices& devices, const TIEC_DataSet_Item& item) {
  auto chosen = std::make_unique<TDataSet>();
  int index = -1;
  // An index that doesn't parse becomes -1, so the dataset ends up as an empty TDataSet with
  // neither a dataset nor kept members.
  if (!TryStrToInt(item.Cells[0], index)) index = -1;
  if (index >= 0 && static_cast<std::size_t>(index) < devices.size() &&
      devices[static_cast<std::size_t>(index)].Placeholder) {
    chosen->Kept_Members = item.Members;
    return chosen;
  }
  TIEC_DataSet* dataset = Get_DataSet(devices, index, item.Cells[1]);
  if (!dataset) return chosen;
  // Every member keeps its place; a stored item that no longer matches the member at its place
  // loses its settings, so the members after it still line up when the file is read again.
  chosen = New_DataSet(*dataset);
  // Three stored items against a dataset of two members run k = 0..1, and the third item is
  // dropped.
  for (std::size_t k = 0; k < item.Members.size() && k < chosen->List_DAs.size(); ++k) {
    const TIEC_Member_Item& stored = item.Members[k];
    TDataSet_DA& member = *chosen->List_DAs[k];
    if (stored.bType != member.Select_DA->fbType || stored.Reference != member.Select_DA->fReference)
      continue;
    member.Position = stored.Position;
    member.bitAddress = stored.StartBit;
    member.conversion = stored.Convertion;
    member.multFactor = stored.MoltFact;
    member.Mnemonic = stored.Mnemonic;
  }
  return chosen;
}

std::vector<TIEC_Member_Item> Member_Items(const TDataSet& dataset) {
  // Placeholder or unmatched datasets give back their kept members, which are empty when nothing
  // was matched.
  if (!dataset.Select_DataSet) return dataset.Kept_Members;
  std::vector<TIEC_Member_Item> items;
  for (auto& m : dataset.List_DAs)
    items.push_back({m->Select_DA ? std::string(m->Select_DA->fbType) : "",
                     m->Select_DA ? std::string(m->Select_DA->fReference) : "", m->Position, m->bitAddress,
                     m->conversion, m->multFactor, m->Mnemonic});
  return items;
}

TIEC_Client_Load Load_IEC_Client(const std::string& path, const std::string& catalogFolder) {
  TIEC_Client_Load load;
  TXmlDocument doc;
  if (TXmlLoadResult loaded = doc.LoadFromFile(path); !loaded) {
    // A missing file is not an error: the load comes back untouched, with no table or catalog.
    if (!FileExists(path)) return load;
    load.State = TIEC_Client_State::Unreadable;
    load.Error = loaded.Error;
    return load;
  }
  load.State = TIEC_Client_State::Loaded;
  load.Table = IEC_Client_From_Document(doc, &load.Missing_Value);
  load.Catalog = Load_Catalog_Devices(catalogFolder, load.Table.ICD_Files);
  for (const TIEC_DataSet_Item& item : load.Table.DataSets)
    load.DataSets.push_back(Match_DataSet(load.Catalog.Devices, item));
  return load;
}
