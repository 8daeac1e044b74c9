// The IEC 61850 client's table file IEC_61850_Client.xml as plain data: the catalog files of the
// device list, the chosen attributes and the chosen datasets with their members' settings.
#pragma once

#include "platform/Xml.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view IEC_Client_Root = "IEC_68850_Client";
inline constexpr std::string_view IEC_Client_Version = "SW_VERSION = 1.000";

// Attributes of a `DA_Item`, the columns 1..18 of the attribute grid in order.
inline constexpr std::array<std::string_view, 18> IEC_DA_Attributes = {
    "Index", "bType",   "fc",   "Reference", "StartByte", "NumByte",   "IPAddress",  "Port",     "OnChange",
    "OnCMD", "OnTimer", "Time", "Position",  "StartBit",  "ReadWrite", "Convertion", "MoltFact", "Mnemonic"};
// Attributes of a `DataSet_Item`, the columns 1..8 of the dataset grid.
inline constexpr std::array<std::string_view, 8> IEC_DataSet_Attributes = {
    "Index", "Reference", "GooseName", "EnGoose", "IPAddress", "Port", "Time", "Mnemonic"};

struct TIEC_ICD_File {
  std::string Name;     // the IED name
  std::string FileName; // the catalog file name, as stored
  bool operator==(const TIEC_ICD_File&) const = default;
};

// One `DataSet_DA_Item`: the member it was stored for and the settings of it.
struct TIEC_Member_Item {
  std::optional<std::string> bType, Reference;
  std::string Position, StartBit, Convertion, MoltFact, Mnemonic;
  bool operator==(const TIEC_Member_Item&) const = default;
};

struct TIEC_DataSet_Item {
  std::array<std::string, 8> Cells; // Index .. Mnemonic
  std::vector<TIEC_Member_Item> Members;
  bool operator==(const TIEC_DataSet_Item&) const = default;
};

struct TIEC_Client_Table {
  std::vector<TIEC_ICD_File> ICD_Files;
  std::vector<std::array<std::string, 18>> DA_Rows;
  std::vector<TIEC_DataSet_Item> DataSets;
  bool operator==(const TIEC_Client_Table&) const = default;
};

// The first required value a file lacks: its 1-based row of its grid and the attribute.
struct TIEC_Client_Missing {
  int Row = 0;
  std::string Attribute;
};

// Reads below the document: the root must be `IEC_68850_Client`, else the table is empty. Missing
// required values leave their cell empty; the first one is reported through `missing`.
TIEC_Client_Table IEC_Client_From_Document(const TXmlDocument& doc,
                                           std::optional<TIEC_Client_Missing>* missing);
// The whole file: root, version comment after it, the three lists always.
void IEC_Client_To_Document(const TIEC_Client_Table& table, TXmlDocument& doc);
