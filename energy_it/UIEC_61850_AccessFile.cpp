/*
 * Converts IEC_61850_Client.xml between an XML document and the plain table. Reading walks the
 * three lists under the root in order, filling the catalog files, the attribute rows and the
 * datasets with their members; writing rebuilds the same three lists from the table. Reading
 * counts a 1-based row per list and reports only the first required attribute that is missing, so
 * a caller can name one row and one attribute. Member items hold bType and Reference as optional,
 * so items read without them are written back without them.
 */
#include "energy_it/UIEC_61850_AccessFile.h"

namespace {

// A required attribute: its value, or empty with the first miss remembered.
std::string Required(const TXmlNode& item, std::string_view name, int row,
                     std::optional<TIEC_Client_Missing>* missing) {
  // Only the first miss is kept: once *missing holds a value, later misses leave it as it is, and
  // a null missing pointer skips the report.
  if (item.HasAttribute(name)) return item.Attribute(name);
  if (missing && !*missing) *missing = TIEC_Client_Missing{row, std::string(name)};
  return {};
}

// Absence comes back as nullopt rather than an empty string, so writing can tell an attribute that
// was never there from an empty one.
std::optional<std::string> Optional(const TXmlNode& item, std::string_view name) {
  if (!item.HasAttribute(name)) return std::nullopt;
  return item.Attribute(name);
}

} // namespace

TIEC_Client_Table IEC_Client_From_Document(const TXmlDocument& doc,
                                           std::optional<TIEC_Client_Missing>* missing) {
  TIEC_Client_Table table;
  TXmlNode root = doc.DocumentElement();
  // A document without a root, or with another root name, gives an empty table and reports
  // nothing.
  if (!root || root.Name() != IEC_Client_Root) return table;

  for (TXmlNode file = root.Child("List_ICD_Files").FirstChildElement(); file;
       file = file.NextSiblingElement())
    table.ICD_Files.push_back({file.Attribute("Name"), file.Attribute("FileName")});

  // Rows count from 1 to match the grid rows, so a miss in the third DA_Item is reported as row 3.
  int row = 0;
  for (TXmlNode item = root.Child("List_DA_Selected").FirstChildElement(); item;
       item = item.NextSiblingElement()) {
    ++row;
    std::array<std::string, 18> cells;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string_view name = IEC_DA_Attributes[c];
      // StartByte and NumByte are read as they are and never reported when missing; each other of
      // the 18 attributes is required.
      cells[c] = name == "StartByte" || name == "NumByte" ? item.Attribute(name)
                                                          : Required(item, name, row, missing);
    }
    table.DA_Rows.push_back(std::move(cells));
  }

  // The count restarts for the datasets, whose rows are those of the dataset grid.
  row = 0;
  for (TXmlNode item = root.Child("List_DataSet_Selected").FirstChildElement(); item;
       item = item.NextSiblingElement()) {
    ++row;
    TIEC_DataSet_Item dataset;
    for (std::size_t c = 0; c < dataset.Cells.size(); ++c)
      dataset.Cells[c] = Required(item, IEC_DataSet_Attributes[c], row, missing);
    for (TXmlNode m = item.Child("DataSet_List_DAs").FirstChildElement(); m; m = m.NextSiblingElement())
      dataset.Members.push_back({Optional(m, "bType"), Optional(m, "Reference"), m.Attribute("Position"),
                                 m.Attribute("StartBit"), m.Attribute("Convertion"), m.Attribute("MoltFact"),
                                 m.Attribute("Mnemonic")});
    table.DataSets.push_back(std::move(dataset));
  }
  return table;
}

void IEC_Client_To_Document(const TIEC_Client_Table& table, TXmlDocument& doc) {
  TXmlNode root = doc.CreateRoot(IEC_Client_Root);
  doc.AddCommentAfterRoot(IEC_Client_Version);
  TXmlNode files = root.AddChild("List_ICD_Files");
  for (const TIEC_ICD_File& file : table.ICD_Files) {
    TXmlNode item = files.AddChild("ICD_File");
    item.SetAttribute("Name", file.Name);
    item.SetAttribute("FileName", file.FileName);
  }
  TXmlNode das = root.AddChild("List_DA_Selected");
  for (const auto& cells : table.DA_Rows) {
    TXmlNode item = das.AddChild("DA_Item");
    for (std::size_t c = 0; c < cells.size(); ++c)
      item.SetAttribute(IEC_DA_Attributes[c], cells[c]);
  }
  TXmlNode datasets = root.AddChild("List_DataSet_Selected");
  for (const TIEC_DataSet_Item& dataset : table.DataSets) {
    TXmlNode item = datasets.AddChild("DataSet_Item");
    for (std::size_t c = 0; c < dataset.Cells.size(); ++c)
      item.SetAttribute(IEC_DataSet_Attributes[c], dataset.Cells[c]);
    TXmlNode members = item.AddChild("DataSet_List_DAs");
    for (const TIEC_Member_Item& m : dataset.Members) {
      TXmlNode member = members.AddChild("DataSet_DA_Item");
      // Items kept from a file as they came may lack these two; the tree's members always have them.
      if (m.bType) member.SetAttribute("bType", *m.bType);
      if (m.Reference) member.SetAttribute("Reference", *m.Reference);
      member.SetAttribute("Position", m.Position);
      member.SetAttribute("StartBit", m.StartBit);
      member.SetAttribute("Convertion", m.Convertion);
      member.SetAttribute("MoltFact", m.MoltFact);
      member.SetAttribute("Mnemonic", m.Mnemonic);
    }
  }
}
