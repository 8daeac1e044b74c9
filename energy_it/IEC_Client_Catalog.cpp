/*
 * Keeps the SCL catalog folder in step with the device list. Load_Catalog_Devices parses each
 * stored entry in order and puts a placeholder in for any that fail, so indexes stay stable.
 * Catalog_Entry turns a list entry back into what is saved. Add_To_Catalog copies a new file in,
 * parsing its bytes before anything is written.
 */
#include "energy_it/IEC_Client_Catalog.h"

#include "platform/AtomicFile.h"
#include "platform/Files.h"

std::string ICD_Catalog_Folder(const std::string& projectPath) {
  return JoinPath(projectPath, "ICD_Catalog");
}

TIEC_Catalog_Load Load_Catalog_Devices(const std::string& catalogFolder,
                                       const std::vector<TIEC_ICD_File>& files) {
  TIEC_Catalog_Load load;
  for (const TIEC_ICD_File& file : files) {
    // Any directory part of the stored name is dropped. A name that IsSafeFileName rejects, or a
    // file that is absent, leaves parsed default-constructed, which leads to the placeholder
    // branch.
    const std::string name = ExtractFileName(file.FileName);
    const std::string path = JoinPath(catalogFolder, name);
    TSclResult parsed;
    if (IsSafeFileName(name) && FileExists(path)) parsed = Create_IEC_Device(path);
    TIEC_Catalog_Device entry;
    entry.Stored = file;
    if (parsed) {
      entry.Device = std::move(parsed.Device);
    } else {
      entry.Placeholder = true;
      entry.Device = std::make_unique<TIEC_Device>();
      entry.Device->fName = file.Name;
      entry.Device->fFileName = file.FileName;
      // Only the first failing file is recorded; later failures still become placeholders but are
      // not reported.
      if (!load.Failed_File) load.Failed_File = file.FileName;
    }
    load.Devices.push_back(std::move(entry));
  }
  return load;
}

TIEC_ICD_File Catalog_Entry(const TIEC_Catalog_Device& device) {
  // A placeholder's device holds only name fields, so the stored entry is written back unchanged
  // rather than rebuilt from it.
  if (device.Placeholder) return device.Stored;
  return {device.Device->fName, device.Device->fFileName};
}

TCatalogAdd Add_To_Catalog(const std::string& catalogFolder, const std::string& source,
                           const std::function<TCatalogAnswer()>& overwrite) {
  TCatalogAdd add;
  std::string reason;
  if (!DirectoryExists(catalogFolder) && !ForceDirectories(catalogFolder, &reason)) {
    add.Write_Error = "The folder \"" + catalogFolder + "\" cannot be created (" + reason + ")";
    return add;
  }
  const std::string target = JoinPath(catalogFolder, ExtractFileName(source));
  if (FileExists(target)) {
    // The question is asked only when a file of that name is already in the folder.
    switch (overwrite()) {
    case TCatalogAnswer::Cancel:
      add.Cancelled = true;
      return add;
    case TCatalogAnswer::No: {
      // The existing copy is parsed as it is and the source is not read. The result may carry a
      // null Device together with a Parse_Error.
      TSclResult parsed = Create_IEC_Device(target);
      add.Device = std::move(parsed.Device);
      add.Parse_Error = std::move(parsed.Error);
      return add;
    }
    case TCatalogAnswer::Yes:
      break;
    }
  }
  std::string bytes;
  if (!ReadFileBytes(source, bytes)) {
    add.Write_Error = "The file \"" + source + "\" cannot be read";
    return add;
  }
  // Parsing happens before the write, so a rejected file never reaches the folder and an existing
  // copy stays intact.
  TSclResult parsed = Decode_IEC_Device(bytes, target);
  if (!parsed) {
    add.Parse_Error = std::move(parsed.Error);
    return add;
  }
  // Write_Error stays empty on every path that returns a Device.
  if (TWriteResult written = WriteFileAtomic(target, bytes); !written) {
    add.Write_Error = written.Error;
    return add;
  }
  add.Device = std::move(parsed.Device);
  return add;
}
