// The chosen datasets of the IEC 61850 client with their members' settings, and loading the whole
// table file with its catalog. Window-free: the editor shows what this holds.
#pragma once

#include "energy_it/IEC_Client_Catalog.h"
#include "energy_it/UIEC_61850_AccessFile.h"
#include "energy_it/UIEC_Client_Decode.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One member of a chosen dataset.
class TDataSet_DA {
public:
  TIEC_DA* Select_DA = nullptr; // in a device tree, not owned
  std::string Position;
  std::string bitAddress;
  std::string conversion;
  std::string multFactor;
  std::string Mnemonic;
};

// One chosen dataset, one per row of the dataset grid.
class TDataSet {
public:
  TIEC_DataSet* Select_DataSet = nullptr; // none when a loaded row's dataset was not found
  std::vector<std::unique_ptr<TDataSet_DA>> List_DAs;
  // Members stored for a row whose device is a placeholder: written back as they came.
  std::vector<TIEC_Member_Item> Kept_Members;
};

using TIEC_Devices = std::vector<TIEC_Catalog_Device>;

// The first dataset of the device with this reference (logical devices, nodes, datasets in order).
TIEC_DataSet* Get_DataSet(const TIEC_Devices& devices, int index, std::string_view reference);
// A new choice of a dataset: one empty member per attribute it holds.
std::unique_ptr<TDataSet> New_DataSet(TIEC_DataSet& dataset);
// A stored row's dataset, one member per attribute it holds now: a stored item whose type and
// reference match the member at its place gives it its settings; the others are dropped.
std::unique_ptr<TDataSet> Match_DataSet(const TIEC_Devices& devices, const TIEC_DataSet_Item& item);
// The member items written for a dataset.
std::vector<TIEC_Member_Item> Member_Items(const TDataSet& dataset);

enum class TIEC_Client_State { Missing, Loaded, Unreadable };

struct TIEC_Client_Load {
  TIEC_Client_State State = TIEC_Client_State::Missing;
  std::string Error; // why an unreadable file could not be used
  TIEC_Client_Table Table;
  std::optional<TIEC_Client_Missing> Missing_Value;
  TIEC_Catalog_Load Catalog;
  std::vector<std::unique_ptr<TDataSet>> DataSets; // one per stored dataset row
};

// Reads the table file and parses the catalog files it names.
TIEC_Client_Load Load_IEC_Client(const std::string& path, const std::string& catalogFolder);
