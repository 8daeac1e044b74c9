// The PROFINET GSDML step: the three values of ParGen.xml, the folder from a save dialog and the
// description written whole under the name the file-name dialog built.
#pragma once

#include "app/DescriptionFile.h"
#include "building_industrial/GsdmlText.h"

#include <string>

// The station name and the two lengths; defaults for a missing file, element or number. An
// unreadable file is reported by the result.
TDescriptionResult Read_PROFINET_Parameters(TProfinetParameters& values);

// Reads the parameters and writes the GSDML text to FileName whole.
TDescriptionResult Write_GSDML_File(const std::string& FileName);

// Asks for the target folder (a name typed in the dialog only picks the folder) and writes
// FileName there; an existing file is replaced only on Yes (text 4808).
void Save_PROFINET_XML(const std::string& FileName);

// The main window's step: the file-name dialog, then Save_PROFINET_XML with its name.
void PROFINET_XML();
