// The IEC 61850 client's SCL catalog: the folder ICD_Catalog of the configuration with copies of
// the SCL files the user added, parsed into the device list. Window-free; the editor asks the
// overwrite question and shows the messages.
#pragma once

#include "energy_it/UIEC_61850_AccessFile.h"
#include "energy_it/UIEC_Client_Decode.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

std::string ICD_Catalog_Folder(const std::string& projectPath);

// One entry of the device list; a placeholder stands for a catalog file that is missing or cannot
// be read, so that later devices keep their index. It has an empty tree and is saved as stored.
struct TIEC_Catalog_Device {
  std::unique_ptr<TIEC_Device> Device;
  bool Placeholder = false;
  TIEC_ICD_File Stored; // how a placeholder is written back
};

struct TIEC_Catalog_Load {
  std::vector<TIEC_Catalog_Device> Devices;
  std::optional<std::string> Failed_File; // the first file that became a placeholder
};

// Parses the catalog file of every entry, in order. Only the file-name part of a stored name counts,
// and it must stay in the folder.
TIEC_Catalog_Load Load_Catalog_Devices(const std::string& catalogFolder,
                                       const std::vector<TIEC_ICD_File>& files);

// The entry written for a device of the list.
TIEC_ICD_File Catalog_Entry(const TIEC_Catalog_Device& device);

enum class TCatalogAnswer { Yes, No, Cancel };

struct TCatalogAdd {
  bool Cancelled = false;
  std::unique_ptr<TIEC_Device> Device;  // the parsed copy, when all went well
  std::optional<TSclError> Parse_Error; // the file the parser rejected; nothing stays copied
  std::string Write_Error;              // the folder or the copy could not be written
};

// Adds a file to the catalog: creates the folder when missing; when a copy of that name is there
// asks `overwrite` (Yes replaces it, No parses the copy there, Cancel stops). A new copy is written
// only once its content parsed, so a rejected file leaves no copy behind.
TCatalogAdd Add_To_Catalog(const std::string& catalogFolder, const std::string& source,
                           const std::function<TCatalogAnswer()>& overwrite);
